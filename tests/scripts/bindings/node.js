// vx.Node: the node tree, its forms and defaults, transforms, appearance and their failures.

(function addChildFormsByCountAndConversion() {
    var node = vx.Node.create();
    var a = vx.Node.create(), b = vx.Node.create(), c = vx.Node.create();
    node.addChild(a, 2, '5');
    assertEq([a.getTag(), a.getLocalZOrder(), a.getName()], [5, 2, ''], 'a numeric string selects the tag form');
    node.addChild(b, 2, 'hero');
    assertEq([b.getTag(), b.getName()], [-1, 'hero']);
    node.addChild(c, 7);
    assertEq(c.getLocalZOrder(), 7);
    assertThrows(function () { node.addChild(vx.Node.create(), 'x'); }, 'js_vexel_Node_addChild : wrong number of arguments');
    assertThrows(function () { node.addChild(vx.Node.create(), 1, 2, 3); }, 'js_vexel_Node_addChild : wrong number of arguments');
    assertThrows(function () { node.addChild({}); }, 'Invalid Native Object');
    assertEq(node.getChildrenCount(), 3);
    assertEq(node.getChildByTag(5), a);
    assertEq(node.getChildByName('hero'), b);
    assertEq(node.getChildByTag(99), null);
    assertEq(node.getChildByName('none'), null);
})();

(function removeChildDefaultsToCleanup() {
    var node = vx.Node.create();
    var child = vx.Node.create();
    node.addChild(child);
    child.retain && child.retain();
    node.removeChild(child, false);
    assertEq(node.getChildrenCount(), 0);
    assertThrows(function () { node.removeChild(); }, 'js_vexel_Node_removeChild : wrong number of arguments: 0, was expecting 1');
    assertThrows(function () { node.removeChild(child, true, 1); },
                 'js_vexel_Node_removeChild : wrong number of arguments: 3, was expecting 1');
    node.addChild(vx.Node.create(), 0, 4);
    node.removeChildByTag(4);
    assertEq(node.getChildrenCount(), 0);
    node.addChild(vx.Node.create(), 0, 'n');
    node.removeChildByName('n');
    assertEq(node.getChildrenCount(), 0);
    node.addChild(vx.Node.create());
    node.removeAllChildren();
    assertEq(node.getChildrenCount(), 0);
    assertThrows(function () { node.removeAllChildren(1, 2); },
                 'js_vexel_Node_removeAllChildrenWithCleanup : wrong number of arguments');
    assertThrows(function () { node.removeFromParent(1, 2); },
                 'js_vexel_Node_removeFromParentAndCleanup : wrong number of arguments');
    child.release && child.release();
})();

(function singleFormGettersThatReportWithoutNumbers() {
    var node = vx.Node.create();
    ['getChildren', 'getParent', 'getScheduler', 'getActionManager', 'getPosition'].forEach(function (name) {
        assertThrows(function () { node[name](1); }, 'js_vexel_Node_' + name + ' : wrong number of arguments');
    });
    assertThrows(function () { node.getRotationX(1); },
                 'js_vexel_Node_getRotationSkewX : wrong number of arguments: 1, was expecting 0',
                 'a renamed method reports under its native name');
})();

(function createAndCallbacksReadBack() {
    assertThrows(function () { vx.Node.create(1); }, 'js_vexel_Node_create : wrong number of arguments');
    var node = vx.Node.create();
    assertEq(node.getTag(), -1);
    assertEq(node.init(), true);
    node.setOnExitCallback(function () {});
    ['getOnEnterCallback', 'getOnExitCallback', 'getonEnterTransitionDidFinishCallback',
     'getonExitTransitionDidStartCallback'].forEach(function (name) { assertEq(node[name](), null, name); });
    assertEq(node.getScene(), null, 'a node outside a scene');
    assertEq(node.getPhysicsBody(), null);
})();

(function numbersReachTheEngineAsFloats() {
    var node = vx.Node.create();
    node.setScale(2);
    assertEq([node.getScaleX(), node.getScaleY(), node.getScaleZ()], [2, 2, 2]);
    node.setScale(3, 4);
    assertEq([node.getScaleX(), node.getScaleY(), node.getScaleZ()], [3, 4, 2]);
    assertThrows(function () { node.setScale(); }, 'js_vexel_Node_setScale : wrong number of arguments');
    assertThrows(function () { node.setScale(1, 2, 3); }, 'js_vexel_Node_setScale : wrong number of arguments');
    node.setRotationX(30);
    assertEq(node.getRotationX(), 30);
    node.setPositionX(0.1);
    assertEq(node.getPositionX(), Math.fround(0.1));
    node.setVertexZ(5);
    assertEq(node.getPosition3D().z, 5);
    assertEq(node.getVertexZ(), 5);
    node.setRotationQuat({x: 0, y: 0, z: 0, w: 1});
    assertEq(node.getRotationQuat(), {x: 0, y: 0, z: 0, w: 1});
})();

(function opacityIsTheLowByteOfAnUnsignedShort() {
    var node = vx.Node.create();
    [[255, 255], [256, 0], [300, 44], [-1, 255]].forEach(function (c) {
        node.setOpacity(c[0]);
        assertEq(node.getOpacity(), c[1], 'setOpacity(' + c[0] + ')');
    });
    assertThrows(function () { node.setOpacity(NaN); }, 'js_vexel_Node_setOpacity : Error processing arguments');
    node.setCascadeColorEnabled('yes');
    assertEq(node.isCascadeColorEnabled(), true);
    node.updateDisplayedColor({r: 300, g: -1, b: 12.9});
    assertEq(node.getDisplayedColor(), {r: 44, g: 255, b: 12});
})();

(function cameraMaskReachesDescendantsUnlessTold() {
    var node = vx.Node.create();
    var child = vx.Node.create();
    node.addChild(child);
    node.setCameraMask(2);
    assertEq([node.getCameraMask(), child.getCameraMask()], [2, 2]);
    node.setCameraMask(4, false);
    assertEq([node.getCameraMask(), child.getCameraMask()], [4, 2]);
    assertThrows(function () { node.setCameraMask(); }, 'js_vexel_Node_setCameraMask : wrong number of arguments: 0, was expecting 1');
    assertThrows(function () { node.setCameraMask('x', true); }, 'js_vexel_Node_setCameraMask : Error processing arguments');
})();

(function transformsAffineAndMatrix() {
    var node = vx.Node.create();
    var parent = vx.Node.create();
    parent.addChild(node);
    var t = node.getNodeToParentTransform();
    assertEq(Object.keys(t).sort(), ['a', 'b', 'c', 'd', 'tx', 'ty']);
    var m = node.getNodeToParentTransform3D();
    assert(Array.isArray(m) && m.length === 16, 'a matrix is 16 numbers');
    assertEq(node.getNodeToParentTransform(parent).a, 1, 'up to an ancestor');
    assertEq(node.getNodeToParentTransform(null).a, 1);
    assertThrows(function () { node.getNodeToParentTransform(5); },
                 'js_vexel_Node_getNodeToParentAffineTransform : wrong number of arguments');
    assertThrows(function () { node.getNodeToParentTransform3D(1, 2); },
                 'js_vexel_Node_getNodeToParentTransform : wrong number of arguments');
    assertThrows(function () { node.setNodeToParentTransform(m.slice(0, 15)); }, 'array length error: 15, was expecting 16');
    var moved = m.slice();
    moved[12] = 7;
    node.setNodeToParentTransform(moved);
    assertEq(node.getNodeToParentTransform3D()[12], 7);
    assertEq(node.getWorldToNodeTransform3D().length, 16);
    assertEq(node.convertToNodeSpace({x: 0, y: 0}), {x: -7, y: 0});
})();

(function touchesAndRenderersTheEngineNeeds() {
    var node = vx.Node.create();
    var touch = new vx.Touch();
    touch.setTouchInfo(1, 10, 20);
    assertEq(typeof node.convertTouchToNodeSpace(touch).x, 'number');
    assertThrows(function () { node.convertTouchToNodeSpace(null); },
                 'js_vexel_Node_convertTouchToNodeSpace : Error processing arguments', 'a null touch is refused');
    node.visit();
    node.draw();
    node.visit(null, node.getNodeToParentTransform3D(), 1);
    assertThrows(function () { node.visit(1, 2); }, 'js_vexel_Node_visit : wrong number of arguments');
    assertThrows(function () { node.draw(new vx.Touch(), node.getNodeToParentTransform3D(), 1); },
                 'js_vexel_Node_draw : wrong number of arguments', 'a touch is no renderer');
    assertEq(node.getShaderProgram(), null);
    assertEq(node.getGLProgramState(), null);
})();

(function tableOrderAndLengths() {
    // The generated functions come first, up to "ctor"; the hand-written core bindings follow them.
    var names = Object.keys(vx.Node.prototype).filter(function (k) { return k !== '__nativeObj'; });
    names = names.slice(0, names.indexOf('ctor') + 1);
    assertEq(names.length, 140);
    assertEq([names[0], names[1], names[139]], ['addChild', 'removeComponent', 'ctor']);
    assertEq([vx.Node.prototype.removeChild.length, vx.Node.prototype.enumerateChildren.length,
              vx.Node.prototype.updatePhysicsBodyTransform.length, vx.Node.prototype.visit.length,
              vx.Node.create.length], [1, 2, 4, 0, 0]);
})();

(function olderNodeRGBAIsANode() {
    var n = new vx.NodeRGBA();
    assert(n instanceof vx.Node, 'NodeRGBA derives from Node');
    assertEq(Object.keys(vx.NodeRGBA.prototype).sort(), ['__nativeObj', 'ctor'], 'its own table holds only ctor');
    n.setOpacity(10);
    assertEq(n.getOpacity(), 10, 'the Node methods serve it');
    assertEq(typeof vx.NodeRGBA.create, 'undefined', 'no statics');
})();
