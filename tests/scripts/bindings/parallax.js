// vx.ParallaxNode: children move at their own ratio of the node's position.

(function childrenFollowTheirRatioAndOffset() {
    var scene = new vx.Scene();
    var parallax = vx.ParallaxNode.create();
    assert(parallax instanceof vx.ParallaxNode && parallax instanceof vx.Node);
    var far = vx.Node.create();
    var near = vx.Node.create();
    parallax.addChild(far, 1, {x: 0.5, y: 0}, {x: 10, y: 20});
    parallax.addChild(near, 2, {x: 2, y: 1}, {x: 0, y: 0});
    assertEq(parallax.getChildrenCount(), 2);
    scene.addChild(parallax);
    parallax.setPositionX(100);
    parallax.setPositionY(40);
    __bind.runScene(scene);
    __bind.tick(1);
    // Children counter-move inside the node: in the world, far sits at half the x movement, none of
    // the y, plus its offset; near moves twice as far across.
    assertEq(far.getPosition(), {x: -40, y: -20});
    assertEq(near.getPosition(), {x: 100, y: 0});
    assertEq(parallax.getParallaxArray(), null, 'the array has no script form');
    parallax.removeAllChildrenWithCleanup(0);
    assertEq(parallax.getChildrenCount(), 0);
})();

(function addChildTakesOnlyTheFourArgumentForm() {
    var parallax = new vx.ParallaxNode();
    var child = vx.Node.create();
    [[child], [child, 1]].forEach(function (args) {
        assertThrows(function () { parallax.addChild.apply(parallax, args); },
                     'js_vexel_ParallaxNode_addChild : wrong number of arguments: ' + args.length + ', was expecting 4');
    });
    assertThrows(function () { parallax.addChild(child, 0, {x: NaN, y: 0}, {x: 0, y: 0}); },
                 'js_vexel_ParallaxNode_addChild : Error processing arguments');
    assertThrows(function () { parallax.addChild(null, 0, {x: 1, y: 1}, {x: 0, y: 0}); },
                 'js_vexel_ParallaxNode_addChild : Error processing arguments', 'a null child never reaches the node');
    assertThrows(function () { parallax.addChild(vx.Node.prototype, 0, {x: 1, y: 1}, {x: 0, y: 0}); },
                 'Invalid Native Object');
    assertEq(parallax.getChildrenCount(), 0);
})();

(function theParallaxArrayCannotBeSetOrAskedWithArguments() {
    var parallax = vx.ParallaxNode.create();
    [5, null, [], {}].forEach(function (value) {
        assertThrows(function () { parallax.setParallaxArray(value); },
                     'js_vexel_ParallaxNode_setParallaxArray : Error processing arguments');
    });
    assertThrows(function () { parallax.setParallaxArray(); },
                 'js_vexel_ParallaxNode_setParallaxArray : wrong number of arguments: 0, was expecting 1');
    assertThrows(function () { parallax.getParallaxArray(1); },
                 'js_vexel_ParallaxNode_getParallaxArray : wrong number of arguments');
})();

(function theConstructorMakesANodeWithoutChildren() {
    var node = new vx.ParallaxNode();
    assert(node instanceof vx.ParallaxNode);
    node.addChild(vx.Node.create(), 0, {x: 1, y: 1}, {x: 0, y: 0});
    assertEq(node.getChildrenCount(), 1);
})();
