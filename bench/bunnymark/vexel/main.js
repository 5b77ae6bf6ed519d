// The bunnymark as a game drives the engine: sprites of one sheet added to a scene, each moved with
// setPosition from a callback the scene schedules, the frames drawn by the director's main loop.
// The placement and motion are the bench's (bench/bunnymark/run); config.js, written by the bench,
// says how many sprites of what size and how many frames.
require('config.js');

(function start() {
    var config = bunnymark;
    var count = config.count, w = config.width, h = config.height;
    var screenW = config.screenWidth, screenH = config.screenHeight;
    var director = vx.Director.getInstance();
    // A flat projection (Director::Projection::_2D), as a 2D game sets it: pixels land where the
    // other programs put them.
    director.setProjection(0);
    var texture = director.getTextureCache().addImage('sheet.png');
    if (!texture) throw new Error('bunnymark: no sheet.png');

    // Park and Miller's generator: every product stays below 2^53, so each language gets the same numbers.
    var seed = config.seed;
    function next() {
        seed = seed * 16807 % 2147483647;
        return seed;
    }

    var scene = new vx.Scene();
    var sprites = new Array(count);
    var xs = new Float64Array(count), ys = new Float64Array(count);
    var dxs = new Float64Array(count), dys = new Float64Array(count);
    for (var i = 0; i < count; ++i) {
        xs[i] = 8 + next() % (screenW - 16);
        ys[i] = 8 + next() % (screenH - 16);
        dxs[i] = next() % 7 - 3;
        dys[i] = next() % 5 - 2;
        var f = i % 8;
        var sprite = new vx.Sprite();
        sprite.initWithTexture(texture, {x: f % 4 * 32, y: h > 32 ? 0 : (f >> 2) * 32, width: w, height: h});
        sprite.setPosition(xs[i], ys[i]);
        scene.addChild(sprite);
        sprites[i] = sprite;
    }

    var frame = 0, timedFrom = 0;
    scene.schedule(function () {
        ++frame;
        if (frame === config.warmup + 1) timedFrom = Date.now();
        if (frame === config.warmup + config.timed + 1) {
            var seconds = (Date.now() - timedFrom) / 1000;
            console.log('bunnymark: frames ' + config.timed + ' seconds ' + seconds + ' fps ' + (config.timed / seconds));
        }
        for (var i = 0; i < count; ++i) {
            var x = xs[i] + dxs[i], y = ys[i] + dys[i];
            if (x < 0) x += screenW;
            if (x > screenW) x -= screenW;
            if (y < 0) y += screenH;
            if (y > screenH) y -= screenH;
            xs[i] = x;
            ys[i] = y;
            sprites[i].setPosition(x, y);
        }
    });
    director.runWithScene(scene);
})();
