// Natives handed to scripts: one script object each, of the most derived bound class.

var white = {r: 255, g: 255, b: 255};

(function sameNativeGivesTheSameObject() {
    var parent = vx.Node.create();
    var child = vx.Node.create();
    parent.addChild(child);
    assert(child.getParent() === parent, 'the parent comes back as its own object');
    var count = __bind.proxyCount();
    assert(parent.getChildren()[0] === child);
    assert(parent.getChildren()[0] === parent.getChildren()[0]);
    assertEq(__bind.proxyCount(), count, 'handing a known native out again makes nothing');
    assert(parent.getChildren() !== parent.getChildren(), 'each call makes a new array');
    assertEq(vx.Node.create().getChildren(), []);
})();

(function mostDerivedBoundClassWins() {
    var parent = vx.Node.create();
    var kinds = [vx.DirectionLight.create({x: 0, y: 0, z: -1}, white), vx.PointLight.create({x: 0, y: 0, z: 0}, white, 1)];
    kinds.forEach(function (light) { parent.addChild(light); });
    kinds = null;
    __bind.gc();
    var children = parent.getChildren();
    assert(children[0] instanceof vx.DirectionLight, 'a light read through a Node result is a DirectionLight');
    assert(children[1] instanceof vx.PointLight);
    assertEq(children[1].getRange(), 1);
})();

(function unboundSubclassGetsTheStaticClass() {
    var node = __bind.unboundNode();
    assert(node instanceof vx.Node, 'a node subclass without a script class is a vx.Node');
    assertEq(Object.getPrototypeOf(node), vx.Node.prototype);
    assertEq(node.getTag(), -1);
    var count = __bind.proxyCount();
    assertEq(__bind.unboundRef(), null, 'a Ref of no bound class has no script object');
    assertEq(__bind.proxyCount(), count, 'and nothing is filed for it');
})();

(function scriptObjectSurvivesCollectionWhileItsNativeLives() {
    var parent = vx.Node.create();
    (function () {
        var child = vx.Node.create();
        child.mark = 'kept';
        parent.addChild(child);
    })();
    __bind.gc();
    __bind.gc();
    assertEq(parent.getChildren()[0].mark, 'kept', 'the same object, with its own properties');
})();

(function objectArgumentsAreCheckedAgainstTheirClass() {
    var node = vx.Node.create();
    assertThrows(function () { node.addChild(new vx.Touch()); }, 'js_vexel_Node_addChild : wrong number of arguments',
                 'a touch is no node');
    assertThrows(function () { node.addChild(null); }, 'js_vexel_Node_addChild : wrong number of arguments',
                 'a null child is refused');
    assertThrows(function () { node.addChild({}); }, 'Invalid Native Object');
    assertThrows(function () { node.reorderChild(null, 1); }, 'js_vexel_Node_reorderChild : Error processing arguments');
    node.setParent(null);
    assertEq(node.getParent(), null);
})();

(function nativeObjPropertyReadsTrueOnEveryBoundObject() {
    [vx.Node.create(), new vx.Touch(), new vx.Event(6), new vx.EventTouch(), new vx.Texture2D(),
     vx.AmbientLight.create(white)].forEach(function (o) {
        assertEq(o.__nativeObj, true);
    });
    var d = Object.getOwnPropertyDescriptor(vx.Node.prototype, '__nativeObj');
    assertEq([typeof d.get, d.enumerable, d.configurable], ['function', true, false]);
    var m = Object.getOwnPropertyDescriptor(vx.Node.prototype, 'getTag');
    assertEq([m.enumerable, m.configurable], [true, false], 'methods are enumerable and permanent');
})();

(function ctorRefusesASecondNative() {
    var node = new vx.Node();
    node.setTag(4);
    assertThrows(function () { node.ctor(); }, 'js_vexel_Node_ctor : the object already has a native object');
    assertEq(node.getTag(), 4, 'the first native stays');
})();
