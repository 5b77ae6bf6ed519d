// A chain of vxui layouts nested by a script, each the only layout in the one before: placed,
// clipped and drawn, and the focus passed down through all of it and up again. The view is 64 x 64,
// pixels in GL coordinates (y up).

var DEPTH = 2000;
var scene = new vx.Scene();
var column = vxui.VBox.create({width: 64, height: 64});
var outer = vxui.Widget.create();
outer.ignoreContentAdaptWithSize(false);
outer.setContentSize(64, 16);
column.addChild(outer);
var last = column;
var first = null;
for (var i = 0; i < DEPTH; ++i) {
    var box = vxui.VBox.create({width: 64, height: 32});
    box.setClippingType(1);
    box.setClippingEnabled(true);
    last.addChild(box);
    if (!first) first = box;
    last = box;
}
var inner = vxui.Widget.create();
inner.ignoreContentAdaptWithSize(false);
inner.setContentSize(64, 8);
last.addChild(inner);
var red = vxui.Layout.create();
red.setContentSize(64, 64);
red.setBackGroundColorType(1);
red.setBackGroundColor({r: 255, g: 0, b: 0});
red.setFocusEnabled(false);
last.addChild(red);
scene.addChild(column);
__bind.runScene(scene);

(function placedAndClipped() {
    assertEq(first.getPosition(), {x: 0, y: 16}, 'the first box stands below the top widget');
    assertEq(last.convertToWorldSpace({x: 0, y: 0}), {x: 0, y: 16}, 'every box below sits in the one above');
    assertEq(__bind.pixel(32, 30), [255, 0, 0, 255], 'the red panel shows inside the innermost box');
    assertEq(__bind.pixel(32, 8), [0, 0, 0, 255], 'and is clipped below it');
})();

(function focusDownAndUp() {
    outer.requestFocus();
    var down = outer.findNextFocusedWidget(3, outer);
    assert(down === inner, 'down from the top widget reaches the innermost one');
    assert(inner.isFocused(), 'which has the focus');
    var up = inner.findNextFocusedWidget(2, inner);
    assert(up === outer, 'up again reaches the top widget');
    assertEq([outer.isFocused(), inner.isFocused()], [true, false]);
})();
