// vx.SpriteFrame, vx.AnimationFrame and vx.Animation.

function rect(x, y, w, h) {
    return {x: x, y: y, width: w, height: h};
}

(function framesKeepPointsAndPixels() {
    var director = vx.Director.getInstance();
    var scale = director.getContentScaleFactor();
    director.setContentScaleFactor(2);
    try {
        var a = vx.SpriteFrame.create('a.png', rect(1, 2, 10, 20));
        assertEq([a.getRect(), a.getRectInPixels()], [rect(1, 2, 10, 20), rect(2, 4, 20, 40)], 'points form');
        assertEq([a.isRotated(), a.getOffset(), a.getOriginalSize()], [false, {x: 0, y: 0}, {width: 10, height: 20}]);

        var b = vx.SpriteFrame.create('a.png', rect(2, 4, 20, 40), true, {x: 4, y: 6}, {width: 30, height: 50});
        assertEq([b.getRectInPixels(), b.getRect()], [rect(2, 4, 20, 40), rect(1, 2, 10, 20)], 'pixels form');
        assertEq([b.isRotated(), b.getOffset(), b.getOriginalSize(), b.getOriginalSizeInPixels()],
                 [true, {x: 2, y: 3}, {width: 15, height: 25}, {width: 30, height: 50}]);

        b.setOriginalSize({width: 1, height: 1});
        assertEq(b.getOriginalSizeInPixels(), {width: 30, height: 50}, 'the original size is set in one unit only');
        b.setOriginalSizeInPixels({width: 8, height: 8});
        assertEq(b.getOriginalSize(), {width: 1, height: 1});
        b.setRect(rect(0, 0, 5, 5));
        assertEq(b.getRectInPixels(), rect(0, 0, 10, 10));
        b.setRectInPixels(rect(2, 2, 4, 4));
        assertEq(b.getRect(), rect(1, 1, 2, 2));
        b.setOffset({x: 1, y: 1});
        assertEq(b.getOffsetInPixels(), {x: 2, y: 2});
        b.setOffsetInPixels({x: 6, y: 6});
        assertEq(b.getOffset(), {x: 3, y: 3});

        var c = b.clone();
        assert(c instanceof vx.SpriteFrame && c !== b, 'a clone is a new frame');
        assertEq([c.getRect(), c.isRotated()], [b.getRect(), true]);
    } finally {
        director.setContentScaleFactor(scale);
    }
})();

(function frameTexturesAndOverloads() {
    var t = new vx.Texture2D();
    var f = vx.SpriteFrame.createWithTexture(t, rect(0, 0, 4, 4));
    assert(f.getTexture() === t, 'the frame hands back the texture object it got');
    f.setTexture(null);
    assertEq(f.getTexture(), null);

    var g = new vx.SpriteFrame();
    assertEq([g.getRect(), g.getTexture(), g.isRotated()], [rect(0, 0, 0, 0), null, false]);
    assertEq(g.initWithTexture(null, rect(0, 0, 2, 2)), true, 'a null texture is accepted');
    assertEq([g.getTexture(), g.getRect()], [null, rect(0, 0, 2, 2)]);
    assertEq(g.initWithTextureFilename('b.png', rect(0, 0, 3, 3), false, {x: 0, y: 0}, {width: 3, height: 3}), true);

    [[], ['a.png'], ['a.png', rect(0, 0, 1, 1), false], ['a.png', 'nope', false, {x: 0, y: 0}, {width: 1, height: 1}], [{}, rect(0, 0, 1, 1)]]
        .forEach(function (args) {
            assertThrows(function () { vx.SpriteFrame.create.apply(vx.SpriteFrame, args); },
                         'js_vexel_SpriteFrame_create : wrong number of arguments', JSON.stringify(args));
        });
    assertThrows(function () { vx.SpriteFrame.createWithTexture(new vx.Node(), rect(0, 0, 1, 1)); },
                 'js_vexel_SpriteFrame_createWithTexture : wrong number of arguments', 'a node is no texture');
    __bind.log(true);
    assertThrows(function () { vx.SpriteFrame.createWithTexture({}, rect(0, 0, 1, 1)); }, 'Invalid Native Object');
    assert(__bind.log().indexOf('Invalid Native Object') >= 0, 'the missing native is logged');
    assertThrows(function () { g.initWithTexture(5, rect(0, 0, 1, 1)); },
                 'js_vexel_SpriteFrame_initWithTexture : wrong number of arguments');
})();

(function animationFramesCarryUserInfo() {
    var sprite = vx.SpriteFrame.create('a.png', rect(0, 0, 8, 8));
    var f = new vx.AnimationFrame();
    assertEq([f.getSpriteFrame(), f.getDelayUnits(), f.getUserInfo()], [null, 0, {}]);
    f.setSpriteFrame(sprite);
    f.setDelayUnits(1.5);
    assert(f.getSpriteFrame() === sprite);
    f.setUserInfo({a: 1, b: 'x', c: [true]});
    var info = f.getUserInfo();
    assertEq(info, {a: 1, b: 'x', c: [true]});
    info.a = 5;
    assertEq(f.getUserInfo().a, 1, 'the map comes back as a new object each call');
    f.setUserInfo(undefined);
    assertEq(f.getUserInfo(), {});
    f.setUserInfo({a: 1});
    f.setUserInfo(null);
    assertEq(f.getUserInfo(), {}, 'null clears the user info');
    try {
        f.getUserInfo(1);
        fail('getUserInfo(1) did not throw');
    } catch (e) {
        assertEq(e.message, 'js_vexel_AnimationFrame_getUserInfo : wrong number of arguments');
    }

    var g = vx.AnimationFrame.create(sprite, 2, {k: true});
    assertEq([g.getDelayUnits(), g.getUserInfo(), g.getSpriteFrame() === sprite], [2, {k: true}, true]);
    var h = g.clone();
    assert(h !== g && h.getDelayUnits() === 2, 'clone');
    assertThrows(function () { vx.AnimationFrame.create(sprite, 2); },
                 'js_vexel_AnimationFrame_create : wrong number of arguments');
    var seen = 0;
    assertThrows(function () { g.initWithSpriteFrame('x', {valueOf: function () { ++seen; return 1; }}, {}); },
                 'js_vexel_AnimationFrame_initWithSpriteFrame : Error processing arguments');
    assertEq(seen, 1, 'the later arguments are converted before the failure');
})();

(function animationsFromFrameLists() {
    var f1 = vx.SpriteFrame.create('a.png', rect(0, 0, 8, 8));
    var f2 = vx.SpriteFrame.create('a.png', rect(8, 0, 8, 8));
    var anim = vx.Animation.createWithSpriteFrames([f1, f2]);
    assertEq([anim.getFrames().length, anim.getTotalDelayUnits(), anim.getDelayPerUnit(), anim.getLoops(),
              anim.getDuration()], [2, 2, 0, 1, 0]);
    assertEq(vx.Animation.createWithSpriteFrames([f1, f2], 0.1).getDuration(), Math.fround(0.2),
             'delays are stored as floats');
    assertEq(vx.Animation.createWithSpriteFrames([f1], 0.5, 3).getLoops(), 3);
    assertThrows(function () { vx.Animation.createWithSpriteFrames(); },
                 'js_vexel_Animation_createWithSpriteFrames : wrong number of arguments');
    assertThrows(function () { vx.Animation.createWithSpriteFrames(f1, 0.5); },
                 'js_vexel_Animation_createWithSpriteFrames : Error processing arguments', 'a list must be an array');

    var frames = anim.getFrames();
    var again = anim.getFrames();
    assert(frames !== again && frames[0] === again[0], 'a new array of the same frame objects');
    assert(frames[0].getSpriteFrame() === f1 && frames[1].getSpriteFrame() === f2, 'frames keep their order');
    assertEq(frames[0].getDelayUnits(), 1);

    anim.setFrames([frames[1], 5, 'x', {}, frames[0]]);
    var kept = anim.getFrames();
    assert(kept.length === 2 && kept[0] === frames[1] && kept[1] === frames[0], 'values without a native are skipped');
    assertThrows(function () { anim.setFrames(5); }, 'js_vexel_Animation_setFrames : Error processing arguments');
    assertThrows(function () { anim.setFrames([frames[0], f1]); },
                 'js_vexel_Animation_setFrames : Error processing arguments', 'a sprite frame is no animation frame');
    assertEq(anim.getFrames().length, 2, 'a failed call keeps the frames');
    anim.setFrames([]);
    assertEq(anim.getFrames(), []);

    var empty = vx.Animation.createWithAnimationFrames();
    assertEq([empty.getFrames(), empty.getLoops(), empty.getDelayPerUnit()], [[], 1, 0]);
    assertEq(vx.Animation.createWithAnimationFrames(frames, 0.5).getLoops(), 1);
    var three = vx.Animation.createWithAnimationFrames(frames, 0.25, 4);
    assertEq([three.getLoops(), three.getDelayPerUnit(), three.getFrames().length, three.getDuration()], [4, 0.25, 2, 0.5]);
    [[frames], [frames, 0.5, 1, 2], [5, 0.5]].forEach(function (args) {
        assertThrows(function () { vx.Animation.createWithAnimationFrames.apply(vx.Animation, args); },
                     'js_vexel_Animation_create : wrong number of arguments', String(args.length));
    });

    var made = new vx.Animation();
    assertEq(made.getLoops(), 0, 'a constructed animation has no loops until init');
    assertEq([made.init(), made.getLoops()], [true, 1]);
    assertEq(made.initWithSpriteFrames([f1, f2, f1], 0.5), true);
    assertEq([made.getFrames().length, made.getLoops(), made.getDuration()], [3, 1, 1.5]);
    assertThrows(function () { made.initWithSpriteFrames(); },
                 'js_vexel_Animation_initWithSpriteFrames : wrong number of arguments: 0, was expecting 1');
    made.addSpriteFrame(f2);
    made.setLoops(2);
    made.setRestoreOriginalFrame(true);
    assertEq([made.getFrames().length, made.getLoops(), made.getRestoreOriginalFrame()], [4, 2, true]);
    var copy = made.clone();
    assert(copy !== made && copy.getFrames()[0] === made.getFrames()[0], 'a clone shares the frame objects');
    made.addSpriteFrameWithFile('no-such-image.png');
    assertEq(made.getFrames().length, 4, 'an image that does not load adds nothing');
})();

(function framesFromImageFiles() {
    var anim = new vx.Animation();
    anim.init();
    anim.addSpriteFrameWithFile('../fixtures/images/palette-trns.png');
    assertEq(anim.getFrames().length, 1, 'an image that loads adds one frame');
    var frame = anim.getFrames()[0].getSpriteFrame();
    assert(frame.getTexture() instanceof vx.Texture2D, 'the frame holds the image texture');
    assertEq(frame.getRect(), rect(0, 0, 2, 1), 'the frame covers the image');
})();
