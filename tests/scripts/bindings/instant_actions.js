// The instant actions: creators with their optional and converted arguments, what each does when
// it runs, and the two call actions with their script names.

function runOnce(action, node) {
    node = node || vx.Node.create();
    action.startWithTarget(node);
    action.step(0);
    assertEq(action.isDone(), true, 'done after one step');
    return node;
}

(function visibility() {
    assert(vx.Show.create() instanceof vx.ActionInstant && vx.Show.create() instanceof vx.FiniteTimeAction);
    var node = vx.Node.create();
    node.setVisible(false);
    runOnce(vx.Show.create(), node);
    assertEq(node.isVisible(), true);
    runOnce(vx.Hide.create(), node);
    assertEq(node.isVisible(), false);
    runOnce(vx.ToggleVisibility.create(), node);
    assertEq(node.isVisible(), true);
    runOnce(new vx.ToggleVisibility(), node);
    assertEq(node.isVisible(), false, 'a constructed action works as made');
    assertEq(vx.Show.create().getDuration(), 0);
    assert(vx.Hide.create().reverse() instanceof vx.Show, 'Hide reverses to Show');
    __bind.log(true);
    assertThrows(function () { vx.Show.create(1); }, 'js_vexel_Show_create : wrong number of arguments');
    assertEq(__bind.log(), '');
})();

(function removeSelf() {
    // [creator arguments, cleanup expected]
    var cases = [[[], true], [[false], false], [[0], false], [[undefined], false], [[1], true]];
    cases.forEach(function (c, i) {
        var parent = vx.Node.create();
        var child = vx.Node.create();
        parent.addChild(child);
        child.runAction(vx.RotateBy.create(10, 90));
        var action = vx.RemoveSelf.create.apply(vx.RemoveSelf, c[0]);
        runOnce(action, child);
        assertEq(child.getParent(), null, 'case ' + i + ' removes');
        assertEq(child.getNumberOfRunningActions(), c[1] ? 0 : 1, 'case ' + i + ' cleanup');
        // The manager and a node it runs actions on hold each other: stop them so both can go.
        child.stopAllActions();
    });
    var made = new vx.RemoveSelf();
    var parent = vx.Node.create();
    var child = vx.Node.create();
    parent.addChild(child);
    child.runAction(vx.RotateBy.create(10, 90));
    runOnce(made, child);
    assertEq(child.getNumberOfRunningActions(), 0, 'a constructed RemoveSelf cleans up');
    assertEq(made.init(false), true);
    assertThrows(function () { vx.RemoveSelf.create(false, 1); }, 'js_vexel_RemoveSelf_create : wrong number of arguments');
})();

(function flipsAndPlace() {
    var sprite = __effects.sprite();
    runOnce(vx.FlipX.create(true), sprite);
    assertEq(__effects.flipped(sprite), [true, false]);
    runOnce(vx.FlipY.create(1), sprite);
    assertEq(__effects.flipped(sprite), [true, true]);
    runOnce(vx.FlipX.create(undefined), sprite);
    assertEq(__effects.flipped(sprite), [false, true], 'undefined is false');
    runOnce(new vx.FlipY(), sprite);
    assertEq(__effects.flipped(sprite), [false, false], 'a constructed flip clears the flag');
    var flip = new vx.FlipX();
    assertEq(flip.initWithFlipX(true), true);
    runOnce(flip, sprite);
    assertEq(__effects.flipped(sprite)[0], true);
    assertEq(new vx.FlipY().initWithFlipY(true), true);
    runOnce(vx.FlipX.create(true), vx.Node.create());

    assertEq(runOnce(vx.Place.create({x: 10, y: 20})).getPosition(), {x: 10, y: 20});
    var node = vx.Node.create();
    node.setPositionX(5);
    node.setPositionY(5);
    assertEq(runOnce(new vx.Place(), node).getPosition(), {x: 0, y: 0}, 'a constructed Place puts at the origin');
    var place = new vx.Place();
    assertEq(place.initWithPosition({x: 3, y: 4}), true);
    assertEq(runOnce(place).getPosition(), {x: 3, y: 4});

    var fails = [
        [function () { vx.FlipX.create(); }, 'js_vexel_FlipX_create : wrong number of arguments'],
        [function () { vx.Place.create({x: NaN, y: 0}); }, 'js_vexel_Place_create : Error processing arguments'],
        [function () { place.initWithPosition(5); }, 'js_vexel_Place_initWithPosition : Error processing arguments'],
    ];
    fails.forEach(function (c) { assertThrows(c[0], c[1]); });
})();

(function callActions() {
    assert(vx.CallFunc.prototype instanceof vx._CallFunc && vx._CallFunc.prototype instanceof vx.ActionInstant);
    assertEq(vx.CallFunc.prototype.execute, vx._CallFunc.prototype.execute, 'CallFunc inherits execute');
    // Engine-made call actions get the script class of their native: CallFuncN is CallFunc.
    var withNode = __effects.engineCallFunc(true);
    var plain = __effects.engineCallFunc(false);
    assert(withNode instanceof vx.CallFunc, 'a CallFuncN is a vx.CallFunc');
    assert(plain instanceof vx._CallFunc && !(plain instanceof vx.CallFunc), 'a CallFunc is a vx._CallFunc');

    assertEq(withNode.execute(), undefined);
    assertEq(__effects.callbacks(), [1, null], 'executed outside a run: no target');
    var node = vx.Node.create();
    runOnce(withNode, node);
    assertEq(__effects.callbacks(), [2, node], 'run on a node: the node');
    plain.execute();
    assertEq(__effects.callbacks()[0], 3);

    // Without a callback execute and a run do nothing.
    [new vx.CallFunc(), new vx._CallFunc()].forEach(function (empty) {
        assertEq(empty.execute(), undefined);
        runOnce(empty);
    });
    assertEq(__effects.callbacks()[0], 3);
    assertThrows(function () { plain.execute(1); }, 'js_vexel_CallFunc_execute : wrong number of arguments: 1, was expecting 0');
})();

(function instantActionsInASequenceOfARunningScene() {
    var scene = vx.Scene.create();
    var node = vx.Node.create();
    scene.addChild(node);
    var seq = new vx.Sequence();
    seq.initWithTwoActions(vx.Hide.create(), vx.Place.create({x: 7, y: 8}));
    node.runAction(seq);
    __bind.runScene(scene);
    __bind.tick(3);
    assertEq([node.isVisible(), node.getPosition()], [false, {x: 7, y: 8}]);
})();
