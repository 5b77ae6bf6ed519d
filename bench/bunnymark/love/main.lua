-- The bunnymark in LÖVE: the same sheet, placement and motion as the Vexel game (bench/bunnymark/run),
-- the sprites in one SpriteBatch, each moved with set every frame and the batch drawn once.
-- Arguments: COUNT WIDTH HEIGHT WARMUP TIMED SEED [SHOT]; SHOT is written (PNG, in the save folder)
-- from the last frame.
local count, w, h, warmup, timed, seed, shot
local screenW, screenH = 960, 640
local xs, ys, dxs, dys, quads, ids = {}, {}, {}, {}, {}, {}
local batch
local frame, timedFrom = 0, 0

-- Park and Miller's generator: every product stays below 2^53, so each language gets the same numbers.
local function nextNumber()
    seed = seed * 16807 % 2147483647
    return seed
end

function love.load(args)
    count, w, h = tonumber(args[1]), tonumber(args[2]), tonumber(args[3])
    warmup, timed, seed, shot = tonumber(args[4]), tonumber(args[5]), tonumber(args[6]), args[7]
    local sheet = love.graphics.newImage("sheet.png")
    for f = 0, 7 do
        quads[f] = love.graphics.newQuad(f % 4 * 32, h > 32 and 0 or math.floor(f / 4) * 32, w, h, 128, 64)
    end
    batch = love.graphics.newSpriteBatch(sheet, count, "stream")
    for i = 1, count do
        xs[i] = 8 + nextNumber() % (screenW - 16)
        ys[i] = 8 + nextNumber() % (screenH - 16)
        dxs[i] = nextNumber() % 7 - 3
        dys[i] = nextNumber() % 5 - 2
        ids[i] = batch:add(quads[(i - 1) % 8], xs[i] - w / 2, screenH - ys[i] - h / 2)
    end
end

function love.update()
    frame = frame + 1
    if frame == warmup + 1 then timedFrom = love.timer.getTime() end
    if frame == warmup + timed + 1 then
        local seconds = love.timer.getTime() - timedFrom
        print(string.format("bunnymark: frames %d seconds %.4f fps %.3f", timed, seconds, timed / seconds))
    end
    for i = 1, count do
        local x, y = xs[i] + dxs[i], ys[i] + dys[i]
        if x < 0 then x = x + screenW end
        if x > screenW then x = x - screenW end
        if y < 0 then y = y + screenH end
        if y > screenH then y = y - screenH end
        xs[i], ys[i] = x, y
        batch:set(ids[i], quads[(i - 1) % 8], x - w / 2, screenH - y - h / 2)
    end
end

function love.draw()
    love.graphics.draw(batch)
    if frame == warmup + timed + 1 then
        if shot then
            love.graphics.captureScreenshot(function(image) image:encode("png", shot) end)
        end
        love.event.quit()
    end
end
