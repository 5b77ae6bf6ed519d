// The native of `this` and of object arguments is read only from objects of bound classes: the
// engine's own objects keep raw pointers and numbers in slots of theirs and have no native.

(function engineObjectsHaveNoNative() {
    var foreign = [
        ['a typed array at an offset', function () { return new Uint8Array(new ArrayBuffer(16), 8); }],
        ['a typed array', function () { return new Float64Array(4); }],
        ['a data view', function () { return new DataView(new ArrayBuffer(16), 4); }],
        ['an array buffer', function () { return new ArrayBuffer(8); }],
        ['a date', function () { var d = new Date(0); d.getFullYear(); return d; }],
        ['a map', function () { return new Map([[1, 2]]); }],
    ];
    var parent = vx.Node.create();
    foreign.forEach(function (entry) {
        var what = entry[0], obj = entry[1]();
        assertThrows(function () { vx.Node.prototype.setScale.call(obj, 2, 3); },
                     'js_vexel_Node_setScale : Invalid Native Object', what + ' as this of a generated method');
        assertThrows(function () { vx.Node.prototype.getPosition.call(obj); },
                     'js_vexel_Node_getPosition : Invalid Native Object', what);
        assertThrows(function () { vx.Node.prototype.setPosition.call(obj, 1, 2); }, 'Invalid Native Object',
                     what + ' as this of a hand-written method');
        assertThrows(function () { parent.addChild(obj); }, 'Invalid Native Object', what + ' as an argument');
    });
    assertEq(parent.getChildrenCount(), 0);
})();

(function aNativeBoundToAnEngineObjectLeavesItsData() {
    var view = new Uint8Array(new ArrayBuffer(16), 8);
    view[0] = 7;
    vx.Node.prototype.ctor.call(view);
    vx.Node.prototype.setPosition.call(view, 3, 4);
    assertEq(vx.Node.prototype.getPosition.call(view), {x: 3, y: 4}, 'the object answers for its native');
    assertEq([view.byteOffset, view.length, view[0]], [8, 8, 7], 'the typed array is as it was');
})();
