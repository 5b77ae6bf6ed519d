// vxui.Widget: conversions, object arguments, the callback bridges and subclassing with extend.

(function plainMethods() {
    var w = vxui.Widget.create();
    assert(w instanceof vx.ProtectedNode && w instanceof vx.Node, 'a widget is a protected node');
    w.setEnabled('false');
    assertEq(w.isEnabled(), true, 'a non-empty string is true');
    w.setEnabled(0);
    assertEq(w.isEnabled(), false);
    assertThrows(function () { w.setEnabled(); },
                 'js_vexel_ui_Widget_setEnabled : wrong number of arguments: 0, was expecting 1');
    w.setSizePercent({x: 0.5, y: 0.25});
    assertEq(w.getSizePercent(), {x: 0.5, y: 0.25});
    w.setCallbackName('tap');
    assertEq(w.getCallbackName(), 'tap');
    w.updateSizeAndPosition({width: 10, height: 10});
    assertThrows(function () { w.updateSizeAndPosition(5); },
                 'js_vexel_ui_Widget_updateSizeAndPosition : wrong number of arguments');
    assertEq(w.hitTest({x: 1, y: 1}, null, null), false, 'no camera, no hit');
    assertThrows(function () { w.hitTest({x: 1, y: 1}, null, {}); },
                 'js_vexel_ui_Widget_hitTest : Error processing arguments');
    assertThrows(function () { vxui.Widget.create(1); }, 'js_vexel_ui_Widget_create : wrong number of arguments');
    var plain = Object.create(vxui.Widget.prototype);
    assertThrows(function () { plain.setEnabled(true); }, 'js_vexel_ui_Widget_setEnabled : Invalid Native Object');
    assertEq(w.__nativeObj, true);
})();

(function layoutParameters() {
    var w = vxui.Widget.create();
    var p = vxui.LinearLayoutParameter.create();
    p.setGravity(6);
    w.setLayoutParameter(p);
    assert(w.getLayoutParameter() === p, 'the same script object comes back');
    w.setLayoutParameter(null);
    assert(w.getLayoutParameter() === p, 'null changes nothing');
    assertThrows(function () { w.setLayoutParameter(5); },
                 'js_vexel_ui_Widget_setLayoutParameter : Error processing arguments');
    assertThrows(function () { w.setLayoutParameter({}); }, 'Invalid Native Object');
    // A node where a layout parameter is expected is refused, not taken for one.
    assertThrows(function () { w.setLayoutParameter(new vx.Node()); },
                 'js_vexel_ui_Widget_setLayoutParameter : Error processing arguments');
    assertThrows(function () { w.propagateTouchEvent(0, null, null); },
                 'js_vexel_ui_Widget_propagateTouchEvent : Error processing arguments');
})();

(function clonesHaveTheirDynamicClass() {
    var b = vxui.Button.create();
    var c = b.clone();
    assert(c instanceof vxui.Button && c !== b, 'a cloned button is a vxui.Button');
    assert(b.getVirtualRenderer() !== null, 'the renderer');
})();

(function constructedAndSubclassed() {
    var w = new vxui.Widget();
    assertEq(w._init(), true, 'the script constructor leaves init to _init');
    var Panel = vxui.Widget.extend({
        _ctor: function (name) { this.name = name; this.made = true; }
    });
    var p = new Panel('panel');
    assertEq([p.made, p.name], [true, 'panel']);
    assert(p instanceof vxui.Widget, 'a script subclass');
    p._init();
    p.setActionTag(7);
    assertEq(p.getActionTag(), 7, 'the subclass has a native');
    assertThrows(function () { p.ctor(); }, 'js_vexel_ui_Widget_ctor : the object already has a native object');
})();

(function dropsTheNativeAtTheEndOfTheFrame() {
    var w = new vxui.Widget();
    __bind.drain();
    assertThrows(function () { w.isEnabled(); }, 'js_vexel_ui_Widget_isEnabled : Invalid Native Object');
})();

(function aWidgetWhoseDispatcherIsTakenAway() {
    // It hears no touches, and turning them on and off again is no fault.
    [vxui.Widget.create(), vxui.TextField.create('x', 'Arial', 12), vxui.Button.create()].forEach(function (w) {
        w.setEventDispatcher(null);
        assertEq(w.getEventDispatcher(), null);
        w.setTouchEnabled(true);
        assertEq(w.isTouchEnabled(), true);
        w.setTouchEnabled(false);
        w.setTouchEnabled(true);
        w.setEventDispatcher(vx.Director.getInstance().getEventDispatcher());
        w.setTouchEnabled(false);
    });
})();
