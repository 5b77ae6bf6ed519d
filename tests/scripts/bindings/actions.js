// vx.Action, vx.FiniteTimeAction, vx.Speed and vx.Follow.

function near(actual, expected, message) {
    if (Math.abs(actual - expected) > 1e-3) fail((message ? message + ': ' : '') + 'got ' + actual + ', expected ' + expected);
}

(function theBaseStateAndTargets() {
    var a = vx.MoveBy.create(1, {x: 10, y: 0});
    assert(a instanceof vx.Action && a instanceof vx.FiniteTimeAction && a instanceof vx.ActionInterval);
    assertEq(a.getTag(), -1);
    assertEq(a.getFlags(), 0);
    a.setTag(7);
    a.setFlags(0xffffffff);
    assertEq(a.getTag(), 7);
    assertEq(a.getFlags(), 4294967295, 'flags come back unsigned');
    var node = vx.Node.create();
    assertEq(a.getTarget(), null);
    a.setTarget(node);
    a.setOriginalTarget(node);
    assert(a.getTarget() === node && a.getOriginalTarget() === node, 'the node\'s own script object');
    a.setTarget(null);
    assertEq(a.getTarget(), null);
    a.setDuration(0);
    assertEq(a.getDuration(), 0, 'a duration is stored as given');
    a.setDuration(2);
    assertEq(a.getDuration(), 2);
    assertThrows(function () { a.setTag(); }, 'js_vexel_Action_setTag : wrong number of arguments: 0, was expecting 1');
    assertThrows(function () { a.setTarget(5); }, 'js_vexel_Action_setTarget : Error processing arguments');
})();

(function steppingByHandAndClones() {
    var node = vx.Node.create();
    var a = vx.MoveBy.create(1, {x: 10, y: 20});
    a.startWithTarget(node);
    a.update(0.5);
    assertEq(node.getPosition(), {x: 5, y: 10});
    assertEq(a.isDone(), false);
    a.update(1);
    a.stop();
    assertEq(node.getPosition(), {x: 10, y: 20});
    var copy = a.clone();
    assert(copy instanceof vx.MoveBy && copy !== a, 'a clone comes back as its own class');
    var back = vx.MoveTo.create(1, {x: 3, y: 4}).clone();
    assert(back instanceof vx.MoveTo && back instanceof vx.MoveBy);
    var r = a.reverse();
    assert(r instanceof vx.MoveBy);
    r.startWithTarget(node);
    r.update(1);
    assertEq(node.getPosition(), {x: 0, y: 0});
    a.startWithTarget(null);
    a.update(1);
})();

(function speed() {
    var s = new vx.Speed();
    assertEq(s._getSpeed(), 0);
    assertEq(s.getInnerAction(), null);
    // Never initialised: nothing to copy, and running it reaches no inner action.
    assertEq(s.clone(), null);
    assertEq(s.reverse(), null);
    var node = vx.Node.create();
    s.startWithTarget(node);
    s.step(0.1);
    assertEq(s.isDone(), true);

    var a = vx.MoveBy.create(1, {x: 10, y: 0});
    var fast = vx.Speed.create(a, 2);
    assert(fast instanceof vx.Speed && fast instanceof vx.Action && !(fast instanceof vx.FiniteTimeAction));
    assertEq(fast._getSpeed(), 2);
    assert(fast.getInnerAction() === a, 'the inner action is the same script object');
    fast.startWithTarget(node);
    fast.step(0);
    fast.step(0.25);
    near(node.getPositionX(), 5, 'a quarter second at double speed is half the move');
    fast._setSpeed(4);
    assertEq(fast._getSpeed(), 4);
    fast.step(0.125);
    near(node.getPositionX(), 10);
    assertEq(fast.isDone(), true);
    var b = vx.RotateBy.create(1, 90);
    fast.setInnerAction(b);
    assert(fast.getInnerAction() === b);
    assert(fast.clone() instanceof vx.Speed);

    assertEq(s.initWithAction(a, 3), true);
    assertEq(s._getSpeed(), 3);
    assertThrows(function () { vx.Speed.create(a); }, 'js_vexel_Speed_create : wrong number of arguments');
    assertThrows(function () { vx.Speed.create(null, 2); }, 'js_vexel_Speed_create : Error processing arguments');
    assertThrows(function () { vx.Speed.create(a, NaN); }, 'js_vexel_Speed_create : Error processing arguments');
    assertThrows(function () { vx.Speed.create(5, 2); }, 'js_vexel_Speed_create : Error processing arguments');
    assertThrows(function () { vx.Speed.create(vx.Node.create(), 2); }, 'js_vexel_Speed_create : Error processing arguments',
                 'a node is no interval action');
    assertThrows(function () { s.initWithAction(null, 1); }, 'js_vexel_Speed_initWithAction : Error processing arguments');
})();

(function follow() {
    assertEq(new vx.Follow().isBoundarySet(), false);
    var n = vx.Node.create();
    var cases = [
        [[n], false],
        [[n, {x: 0, y: 0, width: 0, height: 0}], false],
        [[n, {x: 0, y: 0, width: 2000, height: 1000}], true],
    ];
    cases.forEach(function (c) {
        var f = vx.Follow.create.apply(vx.Follow, c[0]);
        assert(f instanceof vx.Follow);
        assertEq(f.isBoundarySet(), c[1], JSON.stringify(c[0].slice(1)));
    });
    var f = vx.Follow.create(n);
    f.setBoundarySet(true);
    assertEq(f.isBoundarySet(), true);
    var g = new vx.Follow();
    assertEq(g.initWithTarget(n, {x: 0, y: 0, width: 10, height: 10}), true);
    assertEq(g.isBoundarySet(), true);
    assertEq(g.initWithTarget(n), true);
    assertEq(g.isBoundarySet(), false);
    assert(g.clone() instanceof vx.Follow);

    assertThrows(function () { vx.Follow.create(n, 5); }, 'js_vexel_Follow_create : Error processing arguments');
    assertThrows(function () { vx.Follow.create(5); }, 'js_vexel_Follow_create : Error processing arguments');
    assertThrows(function () { vx.Follow.create(null); }, 'js_vexel_Follow_create : Error processing arguments');
    assertThrows(function () { vx.Follow.create(); }, 'js_vexel_Follow_create : wrong number of arguments');
    assertThrows(function () { g.initWithTarget(n, {x: 0, y: 0, width: 1, height: 1}, 3); },
                 'js_vexel_Follow_initWithTarget : wrong number of arguments: 3, was expecting 1');
    var dead = vx.Node.create();
    __bind.drain();
    assertThrows(function () { vx.Follow.create(dead); }, 'Invalid Native Object');
})();

(function followKeepsTheFollowedNodeCentred() {
    // The view is 64 x 64: the layer moves so that the hero sits at (32, 32).
    var scene = vx.Scene.create();
    var layer = vx.Node.create();
    var hero = vx.Node.create();
    scene.addChild(layer);
    layer.addChild(hero);
    hero.setPositionX(100);
    hero.setPositionY(40);
    layer.runAction(vx.Follow.create(hero));
    var bounded = vx.Node.create();
    scene.addChild(bounded);
    bounded.runAction(vx.Follow.create(hero, {x: 0, y: 0, width: 80, height: 64}));
    __bind.runScene(scene);
    __bind.tick(2);
    assertEq(layer.getPosition(), {x: -68, y: -8});
    assertEq(bounded.getPosition(), {x: -16, y: 0}, 'clamped to the world rectangle');
})();
