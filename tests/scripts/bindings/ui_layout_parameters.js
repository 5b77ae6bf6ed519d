// vxui.LayoutParameter and its linear and relative kinds, with the hand-written margins.

(function kindsAndDefaults() {
    var linear = new vxui.LinearLayoutParameter();
    assertEq([linear.getLayoutType(), linear.getGravity()], [1, 0]);
    var relative = vxui.RelativeLayoutParameter.create();
    assertEq([relative.getLayoutType(), relative.getAlign(), relative.getRelativeName(),
              relative.getRelativeToWidgetName()], [2, 0, '', '']);
    assertEq(vxui.LayoutParameter.create().getLayoutType(), 0);
    assert(linear instanceof vxui.LayoutParameter, 'the subclasses inherit the base prototype');
    assertEq(linear.__nativeObj, true);
    assertEq(vxui.LinearLayoutParameter.extend, undefined, 'layout parameters are not subclassable');
    assertThrows(function () { vxui.LayoutParameter.create(1); },
                 'js_vexel_ui_LayoutParameter_create : wrong number of arguments');
})();

(function conversions() {
    var linear = new vxui.LinearLayoutParameter();
    linear.setGravity('3');
    assertEq(linear.getGravity(), 3, 'the integer conversion parses strings');
    linear.setGravity(99);
    assertEq(linear.getGravity(), 99, 'gravities are stored unchecked');
    __bind.log(true);
    assertThrows(function () { linear.setGravity(undefined); },
                 'js_vexel_ui_LinearLayoutParameter_setGravity : Error processing arguments');
    var log = __bind.log(true);
    assert(log.indexOf('jsb: ERROR: File vexel/scripting/js-bindings/auto/jsb_vexel_ui_auto: Line: ') >= 0 &&
           log.indexOf('Function: js_vexel_ui_LinearLayoutParameter_setGravity') >= 0, log);
    var relative = new vxui.RelativeLayoutParameter();
    relative.setRelativeName(12);
    assertEq(relative.getRelativeName(), '12');
    assertThrows(function () { relative.setRelativeName(null); },
                 'js_vexel_ui_RelativeLayoutParameter_setRelativeName : Error processing arguments');
    assertThrows(function () { vxui.LayoutParameter.prototype.getLayoutType.call({}); },
                 'js_vexel_ui_LayoutParameter_getLayoutType : Invalid Native Object');
    // A native of another bound class is no layout parameter.
    assertThrows(function () { vxui.LayoutParameter.prototype.getLayoutType.call(new vx.Node()); },
                 'js_vexel_ui_LayoutParameter_getLayoutType : Invalid Native Object');
})();

(function cloneAndCopy() {
    var relative = new vxui.RelativeLayoutParameter();
    relative.setAlign(9);
    relative.setRelativeName('me');
    relative.setRelativeToWidgetName('other');
    relative.setMargin(1, 2, 3, 4);
    var copy = relative.clone();
    assert(copy !== relative && copy instanceof vxui.RelativeLayoutParameter, 'a relative clone');
    assertEq([copy.getAlign(), copy.getRelativeName(), copy.getRelativeToWidgetName(), copy.getMargin()],
             [9, 'me', 'other', {left: 1, top: 2, right: 3, bottom: 4}]);
    assert(relative.createCloneInstance() instanceof vxui.RelativeLayoutParameter, 'of its own class');
    var linear = new vxui.LinearLayoutParameter();
    linear.copyProperties(relative);
    assertEq(linear.getMargin().right, 3, 'the margin is copied from any kind');
    assertThrows(function () { linear.copyProperties(null); },
                 'js_vexel_ui_LayoutParameter_copyProperties : Error processing arguments');
    assertThrows(function () { linear.copyProperties(5); },
                 'js_vexel_ui_LayoutParameter_copyProperties : Error processing arguments');
    assertThrows(function () { linear.copyProperties({}); }, 'Invalid Native Object');
})();

(function margins() {
    var p = new vxui.LayoutParameter();
    p.setMargin({left: 1, top: 2});
    assertEq(p.getMargin(), {left: 1, top: 2, right: 0, bottom: 0});
    p.setMargin(1, 2, 3, 4);
    var fromNumbers = p.getMargin();
    p.setMargin({left: 1, top: 2, right: 3, bottom: 4});
    assertEq(p.getMargin(), fromNumbers);
    var m = p.getMargin();
    m.left = 50;
    assertEq(p.getMargin().left, 1, 'getMargin returns a new object');
    assertThrows(function () { p.setMargin(1, 2); }, 'Invalid number of arguments');
    assertThrows(function () { p.getMargin(1); }, 'Invalid number of arguments');
    assertThrows(function () { vxui.LayoutParameter.prototype.setMargin.call({}, 1, 2, 3, 4); },
                 'Invalid Native Object');
})();
