// Getters of value types (points, sizes, rectangles, colours) make each result in an object of the
// script's own: every call a new plain object whose properties are enumerable, writable and
// permanent, in the order of the type's fields, as any converted result has.

function assertPlainResult(result, keys, what) {
    assertEq(Object.getPrototypeOf(result), Object.prototype, what + ': a plain object');
    assertEq(Object.keys(result), keys, what + ': its properties in order');
    keys.forEach(function (key) {
        var d = Object.getOwnPropertyDescriptor(result, key);
        assertEq([d.enumerable, d.writable, d.configurable], [true, true, false], what + ': ' + key);
    });
    assertEq(Object.isExtensible(result), true, what + ': extensible');
}

(function everyKindOfValueResult() {
    var node = vx.Node.create();
    node.setPosition(3, -4.5);
    node.setContentSize(20, 10);
    node.setAnchorPoint(0.25, 1);
    node.setColor({r: 1, g: 2, b: 3});
    var cases = [
        ['getPosition', ['x', 'y'], {x: 3, y: -4.5}],
        ['getContentSize', ['width', 'height'], {width: 20, height: 10}],
        ['getAnchorPoint', ['x', 'y'], {x: 0.25, y: 1}],
        ['getBoundingBox', ['x', 'y', 'width', 'height'], {x: -2, y: -14.5, width: 20, height: 10}],
        ['getColor', ['r', 'g', 'b'], {r: 1, g: 2, b: 3}],
    ];
    cases.forEach(function (c) {
        var a = node[c[0]](), b = node[c[0]]();
        assertEq(a, c[2], c[0]);
        assertPlainResult(a, c[1], c[0]);
        assertEq(a !== b, true, c[0] + ': a new object every call');
    });
})();

(function resultsBelongToTheScript() {
    var node = vx.Node.create();
    node.setPosition(1, 2);
    var kept = node.getPosition();
    kept.x = 'changed';
    kept.z = 3;
    assertEq(delete kept.y, false, 'a permanent property stays');
    assertEq(kept, {x: 'changed', y: 2, z: 3});
    assertEq(node.getPosition(), {x: 1, y: 2}, 'a later result is untouched');
    assertEq(JSON.stringify(node.getPosition()), '{"x":1,"y":2}');
    var many = [];
    for (var i = 0; i < 2000; ++i) { node.setPosition(i, -i); many.push(node.getPosition()); }
    assertEq(many.every(function (p, i) { return p.x === i && p.y === -i; }), true, 'each keeps its own values');
})();

(function theMethodsLookLikeTheOtherMethods() {
    var proto = vx.Node.prototype;
    ['getPosition', 'getContentSize', 'getBoundingBox', 'getColor'].forEach(function (name) {
        var method = proto[name];
        assertEq([typeof method, method.name, method.length], ['function', name, 0], name);
        assertEq(method.hasOwnProperty('prototype'), false, name + ' has no prototype of its own');
        assertThrows(function () { new method(); }, 'is not a constructor', name + ' constructs nothing');
        var d = Object.getOwnPropertyDescriptor(proto, name);
        assertEq([d.enumerable, d.configurable], [true, false], name + ' is defined as the others');
    });
    // A module's script forms are made together: each class's forms call its own natives.
    var gradient = vx.LayerGradient.create({r: 1, g: 2, b: 3, a: 255}, {r: 7, g: 8, b: 9, a: 255}, {x: 0, y: 1});
    [[proto, 'getPosition'], [vx.LayerGradient.prototype, 'getStartColor'],
     [vx.LayerGradient.prototype, 'getEndColor'], [vx.LayerGradient.prototype, 'getVector']].forEach(function (c) {
        var source = Function.prototype.toString.call(c[0][c[1]]);
        assertEq(/\[native code\]/.test(source) || source.indexOf(c[1] + '()') !== 0, false,
                 c[1] + ' is its script form');
    });
    assertEq([gradient.getStartColor(), gradient.getEndColor(), gradient.getVector()],
             [{r: 1, g: 2, b: 3}, {r: 7, g: 8, b: 9}, {x: 0, y: 1}], 'each form answers for its own getter');
    assertThrows(function () { proto.getPosition.call(7); }, 'js_vexel_Node_getPosition : Invalid Native Object');
    assertThrows(function () { proto.getContentSize(); }, 'js_vexel_Node_getContentSize : Invalid Native Object');
    assertThrows(function () { vx.Node.create().getContentSize(1, 2); },
                 'js_vexel_Node_getContentSize : wrong number of arguments: 2, was expecting 0');
})();

(function subclassesOverrideAndCallTheBase() {
    var Shifted = vx.Node.extend({
        getPosition: function () { var p = this._super(); p.x += 100; return p; }
    });
    var node = new Shifted();
    node.setPosition(1, 2);
    assertEq(node.getPosition(), {x: 101, y: 2});
    assertEq(vx.Node.prototype.getPosition.call(node), {x: 1, y: 2});
    var sprite = vx.Sprite.create();
    sprite.setPosition(5, 6);
    assertEq(sprite.getPosition(), {x: 5, y: 6}, 'an inherited getter');
})();
