// The scene transitions: every create form with its defaults, the failures, and a real switch.

var director = vx.Director.getInstance();
var kinds = ['TransitionRotoZoom', 'TransitionJumpZoom', 'TransitionMoveInL', 'TransitionMoveInR', 'TransitionMoveInT',
             'TransitionMoveInB', 'TransitionSlideInL', 'TransitionSlideInR', 'TransitionSlideInB', 'TransitionSlideInT',
             'TransitionShrinkGrow', 'TransitionCrossFade', 'TransitionTurnOffTiles', 'TransitionSplitCols',
             'TransitionSplitRows', 'TransitionFadeTR', 'TransitionFadeBL', 'TransitionFadeUp', 'TransitionFadeDown',
             'TransitionProgress', 'TransitionProgressRadialCCW', 'TransitionProgressRadialCW',
             'TransitionProgressHorizontal', 'TransitionProgressVertical', 'TransitionProgressInOut',
             'TransitionProgressOutIn'];
var flips = {TransitionFlipX: 1, TransitionFlipY: 0, TransitionFlipAngular: 1, TransitionZoomFlipX: 1,
             TransitionZoomFlipY: 0, TransitionZoomFlipAngular: 1};

(function everyKindSwitchesToItsScene() {
    var first = vx.Scene.create();
    __bind.runScene(first);
    var names = kinds.concat(Object.keys(flips), ['TransitionFade']);
    names.forEach(function (name) {
        var next = vx.Scene.create();
        var t = vx[name].create(0.05, next);
        assert(t instanceof vx[name] && t instanceof vx.TransitionScene && t instanceof vx.Scene, name);
        assert(!(t instanceof vx.TransitionEaseScene), name + ' is no TransitionEaseScene');
        assert(t.getInScene() === next, name + ': the in scene is its own script object');
        assertEq(Math.round(t.getDuration() * 100), 5);
        director.replaceScene(t);
        for (var i = 0; i < 40 && director.getRunningScene() !== next; ++i) __bind.tick(1);
        assert(director.getRunningScene() === next, name + ' hands over to its scene');
    });
    var t = vx.TransitionPageTurn.create(0.05, vx.Scene.create(), '');
    assert(t instanceof vx.TransitionPageTurn);
    assert(vx.TransitionPageTurn.create(0.05, vx.Scene.create(), 'yes') instanceof vx.TransitionPageTurn);
    assert(vx.TransitionSceneOriented.create(0.05, vx.Scene.create(), 1) instanceof vx.TransitionSceneOriented);
})();

(function theFadeGoesThroughItsColour() {
    var white = vx.TransitionFade.create(1, vx.Scene.create(), {r: 255, g: 255, b: 255});
    director.replaceScene(white);
    __bind.tick(1);
    for (var i = 0; i < 30; ++i) __bind.tick(1);
    // Half way the colour layer covers the screen.
    var px = __probe.pixel(32, 32);
    assert(px[0] > 100 && px[0] === px[1] && px[1] === px[2], 'a white fade: ' + px);
    var whiteIn = white.getInScene();
    assert(__probe.framesUntil(function () { return director.getRunningScene() === whiteIn; }, 3000), 'the white fade ends');
    var black = vx.TransitionFade.create(1, vx.Scene.create());
    director.replaceScene(black);
    for (i = 0; i < 31; ++i) __bind.tick(1);
    px = __probe.pixel(32, 32);
    assertEq([px[0], px[1], px[2]], [0, 0, 0], 'a black fade');
    var last = black.getInScene();
    assert(__probe.framesUntil(function () { return director.getRunningScene() === last; }, 3000), 'the fade ends');
    var f = new vx.TransitionFade();
    assertEq(f.initWithDuration(1, vx.Scene.create()), true);
    assertEq(f.initWithDuration(1, vx.Scene.create(), {r: 1, g: 2, b: 3}), true);
    assertThrows(function () { f.initWithDuration(1); }, 'js_vexel_TransitionFade_initWithDuration : wrong number of arguments');
})();

(function createFailures() {
    var s = vx.Scene.create();
    assertThrows(function () { vx.TransitionScene.create(1, s, 2); }, 'js_vexel_TransitionScene_create : wrong number of arguments');
    assertThrows(function () { vx.TransitionFlipX.create(1); }, 'js_vexel_TransitionFlipX_create : wrong number of arguments');
    assertThrows(function () { vx.TransitionScene.create('slow', s); }, 'js_vexel_TransitionScene_create : Error processing arguments');
    assertThrows(function () { vx.TransitionScene.create(1, 5); }, 'js_vexel_TransitionScene_create : Error processing arguments');
    assertThrows(function () { vx.TransitionScene.create('slow', {}); }, 'Invalid Native Object', 'the scene is tested first');
    assertThrows(function () { vx.TransitionFlipX.create(1, 5); }, 'js_vexel_TransitionFlipX_create : wrong number of arguments');
    assertThrows(function () { vx.TransitionFlipX.create('slow', s, 0); }, 'js_vexel_TransitionFlipX_create : wrong number of arguments');
    assertThrows(function () { vx.TransitionFade.create(1, s, 7); }, 'js_vexel_TransitionFade_create : wrong number of arguments');
    assertThrows(function () { vx.TransitionMoveInL.create(1, vx.Node.create()); },
                 'js_vexel_TransitionMoveInL_create : Error processing arguments', 'a node is no scene');
    assertThrows(function () { vx.TransitionPageTurn.create('slow', 4, true); },
                 'js_vexel_TransitionPageTurn_create : Error processing arguments');
    assertEq(vx.TransitionScene.create(1, null), null, 'a transition needs a scene');
    assertEq(vx.TransitionFade.create(1, null, {r: 0, g: 0, b: 0}), null, 'a failed fade is no transition');
    assertEq(vx.TransitionFlipX.create(1, null), null);
    assertEq(vx.TransitionFlipX.create.length, 2);
    assertEq(vx.TransitionPageTurn.create.length, 3);
})();

(function constructedTransitionsAndCtor() {
    var t = new vx.TransitionCrossFade();
    assertEq(t.getInScene(), null);
    assertEq(t.getDuration(), 0);
    assertEq(t.initWithDuration(2, vx.Scene.create()), true);
    assertEq(t.getDuration(), 2);
    assertThrows(function () { t.initWithDuration(2); },
                 'js_vexel_TransitionScene_initWithDuration : wrong number of arguments: 1, was expecting 2');
    var o = new vx.TransitionFlipY();
    assertEq(o.initWithDuration(1, vx.Scene.create(), 1), true);
    assert(vx.TransitionScene.prototype.hasOwnProperty('ctor') && !vx.TransitionFade.prototype.hasOwnProperty('ctor'));
    assertThrows(function () { t.ctor(); }, 'js_vexel_TransitionScene_ctor : the object already has a native object');
    assertEq(typeof vx.TransitionScene.extend, 'function');
    assertEq(typeof vx.TransitionFade.extend, 'undefined', 'only TransitionScene is extendable');
})();

(function actionsOfTheKinds() {
    var stage = vx.Scene.create();
    var right = vx.Node.create(), left = vx.Node.create();
    stage.addChild(right);
    stage.addChild(left);
    __bind.runScene(stage);
    var slideR = vx.TransitionSlideInR.create(1, vx.Scene.create());
    var slideL = vx.TransitionSlideInL.create(1, vx.Scene.create());
    assert(!vx.TransitionSlideInR.prototype.hasOwnProperty('action'));
    var a = slideR.action(), b = slideL.action();
    assert(a instanceof vx.ActionInterval && b instanceof vx.ActionInterval);
    right.runAction(a);
    left.runAction(b);
    __probe.framesUntil(function () { return false; }, 100);
    assert(right.getPositionX() < 0 && left.getPositionX() > 0,
           'the subclass runs its own action: ' + right.getPositionX() + ', ' + left.getPositionX());
    slideL = vx.TransitionSlideInL.create(1, vx.Scene.create());
    assert(vx.TransitionMoveInL.create(1, vx.Scene.create()).easeActionWithAction(vx.MoveBy.create(1, {x: 1, y: 0})) instanceof vx.ActionInterval);
    assertEq(slideL.easeActionWithAction(null), null, 'no action to ease');
    assertThrows(function () { slideL.easeActionWithAction(3); },
                 'js_vexel_TransitionSlideInL_easeActionWithAction : Error processing arguments');
    assertThrows(function () { slideL.easeActionWithAction({}); }, 'Invalid Native Object');
    assert(vx.TransitionFadeBL.create(1, vx.Scene.create()).actionWithSize({width: 4, height: 4}) instanceof vx.ActionInterval);
    assert(vx.TransitionPageTurn.create(1, vx.Scene.create(), false).actionWithSize({width: 4, height: 4}) instanceof vx.ActionInterval);
    assert(vx.TransitionSplitRows.create(1, vx.Scene.create()).action() instanceof vx.ActionInterval);
})();

(function aTransitionWithoutADispatcherStillSwitches() {
    var next = vx.Scene.create();
    var t = vx.TransitionFade.create(0.05, next);
    t.setEventDispatcher(null);
    director.replaceScene(t);
    for (var i = 0; i < 40 && director.getRunningScene() !== next; ++i) __bind.tick(1);
    assert(director.getRunningScene() === next, 'it hands over to its scene');
    assert(director.getEventDispatcher().isEnabled(), 'and input was never turned off');
})();
