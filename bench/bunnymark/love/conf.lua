-- The bunnymark's window: the client's frame size, no vertical sync, only the modules it draws with.
function love.conf(t)
    t.identity = "vexel-bunnymark"
    t.window.title = "bunnymark"
    t.window.width = 960
    t.window.height = 640
    t.window.vsync = 0
    t.modules.audio = false
    t.modules.sound = false
    t.modules.joystick = false
    t.modules.physics = false
    t.modules.video = false
    t.modules.touch = false
end
