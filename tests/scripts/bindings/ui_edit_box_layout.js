// vxui.EditBox and vxui.LayoutComponent: their forms, refusals and what they keep.

(function editBoxes() {
    var size = {width: 60, height: 20};
    var box = vxui.EditBox.create(size, 'red.png');
    assert(box instanceof vxui.Widget, 'a widget');
    assertEq([box.getString(), box.getMaxLength()], ['', 0]);
    box.setString(42);
    box.setPlaceHolder('name');
    assertEq([box.getString(), box.getPlaceHolder()], ['42', 'name'], 'numbers in their string form');
    box.setFontColor({r: 1, g: 2, b: 3});
    box.setFontColor({r: 1, g: 2, b: 3, a: 4});
    assertThrows(function () { box.setFontColor(5); }, 'js_vexel_ui_EditBox_setFontColor : wrong number of arguments');
    assertThrows(function () { box.setFont('Arial'); }, 'js_vexel_ui_EditBox_setFont : wrong number of arguments: 1, was expecting 2');
    assertThrows(function () { box.setFont(null, 'big'); }, 'js_vexel_ui_EditBox_setFont : Error processing arguments');
    box.setFont('Arial', 14);
    box.setPlaceholderFont('Arial', 10);
    box.setMaxLength(8);
    box.setInputMode(2);
    box.setInputFlag(0);
    box.setReturnType(1);
    assertEq(box.getMaxLength(), 8);
    var sprite = vxui.Scale9Sprite.create('green.png');
    assert(vxui.EditBox.create(size, sprite) instanceof vxui.EditBox, 'the sprite form');
    assert(vxui.EditBox.create(size, sprite, null, sprite) instanceof vxui.EditBox, 'pressed and disabled sprites');
    assertThrows(function () { vxui.EditBox.create(size, sprite, sprite, {}); }, 'Invalid Native Object');
    assertThrows(function () { vxui.EditBox.create(size); }, 'js_vexel_ui_EditBox_create : wrong number of arguments');
    var made = new vxui.EditBox();
    assertThrows(function () { made.setContentSize(3, 3); }, 'Invalid Native Object', 'not initialised');
    assertThrows(function () { made.initWithSizeAndBackgroundSprite(size, {}); }, 'Invalid Native Object');
    assertEq(made.initWithSizeAndBackgroundSprite(size, 'red.png'), true);
    made.setFontSize(3);
    assertEq(made.getString(), '', 'usable once initialised');
})();

(function layoutComponents() {
    assertThrows(function () { vxui.LayoutComponent.create(1); }, 'js_vexel_ui_LayoutComponent_create : wrong number of arguments');
    var parent = vx.Node.create();
    parent.setContentSize(100, 50);
    var node = vx.Node.create();
    parent.addChild(node);
    var layout = vxui.LayoutComponent.bindLayoutComponent(node);
    assert(layout instanceof vx.Component && vxui.LayoutComponent.bindLayoutComponent(node) === layout, 'one per node');
    layout.setPercentWidth('50');
    assertEq([layout.getPercentWidth(), layout.getPercentHeight()], [50, 0], 'both percentages read back');
    assertThrows(function () { layout.setPercentWidth('abc'); }, 'js_vexel_ui_LayoutComponent_setPercentWidth : Error processing arguments');
    [0, '', null, undefined].forEach(function (off) {
        layout.setStretchWidthEnabled(off);
        assertEq(layout.isStretchWidthEnabled(), false, 'off with ' + off);
    });
    layout.setPosition({x: NaN, y: 1});
    assertThrows(function () { layout.setPercentContentSize({x: NaN, y: 1}); },
                 'js_vexel_ui_LayoutComponent_setPercentContentSize : Error processing arguments');
    layout.setPercentWidthEnabled(true);
    layout.setPercentWidth(0.5);
    layout.setHorizontalEdge(1);
    layout.setLeftMargin(10);
    layout.refreshLayout();
    assertEq([node.getContentSize().width, layout.getHorizontalEdge(), layout.getLeftMargin()], [50, 1, 10]);
    assert(vxui.LayoutComponent.create() instanceof vxui.LayoutComponent);
})();

(function scrollViewBars() {
    assertThrows(function () { new vxui.ScrollViewBar(); }, 'js_vexel_ui_ScrollViewBar_constructor : Error processing arguments');
    assertThrows(function () { vxui.ScrollViewBar.create(null); }, 'js_vexel_ui_ScrollViewBar_create : wrong number of arguments');
    assertThrows(function () { vxui.ScrollViewBar.create('view', 1); }, 'js_vexel_ui_ScrollViewBar_create : Error processing arguments');
    var loose = new vxui.ScrollViewBar(null, 1);
    assertThrows(function () { loose.setWidth(3); }, 'js_vexel_ui_ScrollViewBar_setWidth : Invalid Native Object', 'no sprites yet');
    assertEq(loose.init(), true);
    loose.onScrolled({x: 0, y: 4});
    assertEq([loose.isAutoHideEnabled(), Math.abs(loose.getAutoHideTime() - 0.2) < 1e-6], [true, true], 'the defaults');
    assertThrows(function () { loose.setWidth(); }, 'js_vexel_ui_ScrollViewBar_setWidth : wrong number of arguments: 0, was expecting 1');
    loose.setWidth(6);
    assertEq(loose.getWidth(), 6);
    var view = vxui.ScrollView.create();
    var bar = vxui.ScrollViewBar.create(view, 2);
    bar.retain();
    __bind.drain();
    assert(view.getInnerContainer() !== null, 'the bar keeps its view past the frame');
    bar.onScrolled({x: 3, y: 0});
    bar.setPositionFromCorner({x: 2, y: 3});
    assertEq(bar.getPositionFromCorner(), {x: 2, y: 3});
    bar.release();
    __bind.drain();
    assertThrows(function () { view.getInnerContainer(); }, 'Invalid Native Object', 'and lets it go with itself');
})();

(function editBoxDelegates() {
    var box = vxui.EditBox.create({width: 60, height: 20}, 'red.png');
    var calls = [];
    var delegate = {
        editBoxEditingDidBegin: function (b) { calls.push('begin ' + (b === box)); },
        editBoxTextChanged: function (b, text) { calls.push('text ' + text); },
        editBoxEditingDidEnd: function (b) { calls.push('end'); },
        editBoxReturn: function (b) { calls.push('return'); }
    };
    assertThrows(function () { box.setDelegate(); }, 'wrong number of arguments: 0, was expecting 1');
    assertThrows(function () { vxui.EditBox.prototype.setDelegate.call({}, delegate); }, 'Invalid Native Object');
    box.setDelegate(delegate);
    __bind.gc();
    __ui.edit(box, 'begin');
    __ui.edit(box, 'type', 'a');
    __ui.edit(box, 'type', 'ab');
    __ui.edit(box, 'end', 'ab');
    assertEq(calls, ['begin true', 'text a', 'text ab', 'end', 'return'], 'each step, the end before the return');
    calls.length = 0;
    box.setDelegate({editBoxEditingDidEnd: function () { calls.push('only end'); }});
    __ui.edit(box, 'end', 'ab');
    assertEq(calls, ['only end'], 'the new delegate replaces the old; a missing function is passed over');
    calls.length = 0;
    box.removeComponent('JSB_Callbacks');
    __bind.gc();
    __ui.edit(box, 'end', 'ab');
    assertEq(calls, [], 'taken off with its component: nothing dangles');
})();
