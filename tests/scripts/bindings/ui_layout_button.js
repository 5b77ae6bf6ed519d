// vxui.Layout and vxui.Button.

(function layoutBackground() {
    var l = vxui.Layout.create();
    l.setBackGroundColor({r: 1, g: 2, b: 3});
    assertEq(l.getBackGroundColor(), {r: 1, g: 2, b: 3});
    l.setBackGroundColor({r: 4, g: 5, b: 6}, {r: 7, g: 8, b: 9});
    assertEq([l.getBackGroundStartColor(), l.getBackGroundEndColor()], [{r: 4, g: 5, b: 6}, {r: 7, g: 8, b: 9}]);
    assertThrows(function () { l.setBackGroundColor({r: 0, g: 0, b: 0}, {r: 0, g: 0, b: 0}, 1); },
                 'js_vexel_ui_Layout_setBackGroundColor : wrong number of arguments');
    l.setBackGroundImageOpacity(300);
    assertEq(l.getBackGroundImageOpacity(), 44, 'opacities wrap into a byte');
    l.setBackGroundColorOpacity(-1);
    assertEq(l.getBackGroundColorOpacity(), 255);
    l.setBackGroundImage('red.png');
    assertEq(l.getBackGroundImageTextureSize(), {width: 8, height: 8});
    assertThrows(function () { l.setBackGroundImage('red.png', 0, 1); },
                 'js_vexel_ui_Layout_setBackGroundImage : wrong number of arguments: 3, was expecting 1');
    l.setLayoutType(1);
    assertEq(l.getLayoutType(), 1);
    assert(vxui.Layout.createInstance() instanceof vxui.Layout, 'createInstance gives a Layout');
    assert(l instanceof vxui.Widget, 'a layout is a widget');
})();

(function buttons() {
    var plain = vxui.Button.create();
    assertEq(plain.getNormalTextureSize(), {width: 0, height: 0});
    assertEq(plain.getTitleRenderer(), null, 'no title label yet');
    var b = vxui.Button.create('red.png');
    assertEq(b.getNormalTextureSize(), {width: 8, height: 8});
    assertThrows(function () { vxui.Button.create('red.png', true); }, 'js_vexel_ui_Button_create : wrong number of arguments');
    assertThrows(function () { b.init('a', 'b', 'c', 0, 1); },
                 'js_vexel_ui_Button_init : wrong number of arguments: 5, was expecting 1');
    assertThrows(function () { b.loadTextures('a'); },
                 'js_vexel_ui_Button_loadTextures : wrong number of arguments: 1, was expecting 2');
    assertThrows(function () { b.setTitleFontSize('big'); },
                 'js_vexel_ui_Button_setTitleFontSize : Error processing arguments');
    b.setTitleFontSize('20');
    assertEq(b.getTitleFontSize(), 20);
    b.setTitleText('Go');
    assertEq(b.getTitleText(), 'Go');
    assert(b.getTitleRenderer() instanceof vx.Label, 'the title label');
    b.setTitleAlignment(1);
    b.setTitleAlignment(1, 2);
    assertThrows(function () { b.setTitleAlignment('x'); }, 'js_vexel_ui_Button_setTitleAlignment : wrong number of arguments');
    assert(vxui.Button.createInstance() instanceof vxui.Button, 'createInstance gives a Button');
    var Fancy = vxui.Button.extend({ _ctor: function () { this.fancy = true; } });
    var f = new Fancy();
    assertEq([f.fancy, f.init('red.png')], [true, true]);
})();
