// jsb.Animation3D and jsb.Animate3D: creation forms, the shared transition time, frames.

(function animations() {
    assertEq(jsb.Animation3D.create('missing.v3b'), null, 'a file that does not load');
    assertThrows(function () { jsb.Animation3D.create('missing.v3b', true); },
                 'js_vexel_3d_Animation3D_create : Error processing arguments');
    assertThrows(function () { jsb.Animation3D.create(); }, 'js_vexel_3d_Animation3D_create : wrong number of arguments');
    var animation = new jsb.Animation3D();
    assertEq([animation.getDuration(), animation.getBoneCurveByName('root')], [0, null]);
    assertEq(animation.initWithFile('missing.v3b', ''), false);
    assertEq([animation.initWithFile('wave.v3t', 'wave'), animation.getDuration()], [true, 2]);
    var wave = jsb.Animation3D.create('wave.v3t');
    assertEq(wave.getDuration(), 2, 'the first animation without a name');
    assertEq(wave.getBoneCurveByName('tip'), null, 'an existing curve has no script class either');
    assertEq(jsb.Animation3D.create('wave.v3t', 'other'), null);
    assertThrows(function () { animation.init({}); }, 'js_vexel_3d_Animation3D_init : Error processing arguments');
})();

(function animateForms() {
    var animation = jsb.Animation3D.create('wave.v3t');
    var frames = jsb.Animate3D.createWithFrames(animation, 0, 30);
    assert(frames instanceof jsb.Animate3D && frames instanceof vx.ActionInterval, 'an action');
    assertEq(frames.getDuration(), 1, '30 frames at 30 a second');
    assertEq(jsb.Animate3D.createWithFrames(animation, 0, 30, 60).getDuration(), 0.5);
    assertThrows(function () { jsb.Animate3D.createWithFrames(animation, 0); },
                 'js_vexel_3d_Animate3D_createWithFrames : wrong number of arguments');
    assertThrows(function () { jsb.Animate3D.createWithFrames(animation, 0, NaN); },
                 'js_vexel_3d_Animate3D_createWithFrames : Error processing arguments');
    assertThrows(function () { jsb.Animate3D.createWithFrames({}, 0, 30); }, 'Invalid Native Object');
    var whole = jsb.Animate3D.create(animation);
    assert(whole instanceof jsb.Animate3D, 'the one-argument form');
    assertEq(whole.getDuration(), 2);
    assertEq(jsb.Animate3D.create(animation, 0.5, 1).getDuration(), 1, 'the three-argument form');
    assertEq(jsb.Animate3D.create(animation, 5, 1), null, 'a range past the end');
    assertEq(jsb.Animate3D.create(null), null);
    var made = new jsb.Animate3D();
    assertEq([made.init(animation), made.init(animation, 0, 1), made.getDuration()], [true, true, 1]);
    assertThrows(function () { jsb.Animate3D.create(animation, 'x', 1); }, 'js_vexel_3d_Animate3D_create : wrong number of arguments');
    frames.setSpeed(2);
    frames.setWeight(0.5);
    frames.setQuality(1);
    frames.setOriginInterval(3);
    assertEq([frames.getSpeed(), frames.getWeight(), frames.getQuality(), frames.getOriginInterval()], [2, 0.5, 1, 3]);
    frames.setKeyFrameUserInfo(3, {tag: 'step'});
    assertThrows(function () { frames.setSpeed(); }, 'js_vexel_3d_Animate3D_setSpeed : wrong number of arguments: 0, was expecting 1');
})();

(function transitionTime() {
    var before = jsb.Animate3D.getTransitionTime();
    jsb.Animate3D.setTransitionTime(0.25);
    assertEq(jsb.Animate3D.getTransitionTime(), 0.25);
    jsb.Animate3D.setTransitionTime(-1);
    assertEq(jsb.Animate3D.getTransitionTime(), 0.25, 'a negative time is ignored');
    assertThrows(function () { jsb.Animate3D.setTransitionTime(NaN); },
                 'js_vexel_3d_Animate3D_setTransitionTime : Error processing arguments');
    assertEq(jsb.Animate3D.getTransitionTime(), 0.25);
    jsb.Animate3D.setTransitionTime(before);
})();

// A playing animation initialised with another plays the other's curves from its next frame, and
// the animation before may go with the reference the action held.
(function reinitialisedWhilePlaying() {
    var scene = new vx.Scene();
    var holder = vx.Node.create();
    var tip = vx.Node.create();
    tip.setName('tip');
    holder.addChild(tip);
    scene.addChild(holder);
    __bind.runScene(scene);
    var first = new jsb.Animation3D();
    assert(first.initWithFile('wave.v3t', 'wave'), 'the first animation loads');
    var animate = jsb.Animate3D.create(first);
    holder.runAction(animate);
    // The curves drive the node's additional transform, which its 4 x 4 transform holds; frames
    // take the time they take, so the first is run until the tip has moved.
    var start = Date.now();
    var moved = tip.getNodeToParentTransform3D();
    while (!(moved[12] > 0) && Date.now() - start < 30000) {
        __bind.tick(1);
        moved = tip.getNodeToParentTransform3D();
    }
    assert(moved[12] > 0 && moved[13] === 0, 'the first animation moves the tip along x');
    var second = new jsb.Animation3D();
    assert(second.initWithFile('rise.v3t', 'rise'), 'the second animation loads');
    assert(animate.init(second), 're-initialised while playing');
    first = second = null;
    __bind.gc();
    __bind.drain();
    __bind.gc();
    __bind.tick(2);
    var held = tip.getNodeToParentTransform3D();
    assertEq([held[12], held[13]], [0, 2], 'the second animation holds the tip up');
})();
