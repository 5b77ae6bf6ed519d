// Widgets made with new before any init: a call that reaches only what the constructor made
// answers with the constructor's defaults, in the frame the widget was made; a call that would
// reach what init makes (renderers, containers, sprites) is refused.

(function defaultsBeforeInit() {
    var w = new vxui.Widget();
    assertEq([w.isEnabled(), w.isTouchEnabled(), w.getActionTag()], [true, false, 0], 'a widget');
    w.setActionTag(3);
    assertEq(w.getActionTag(), 3, 'plain state can be set');
    assertEq(new vxui.CheckBox().getRendererFrontCross(), null, 'no renderers yet');
    assertEq(new vxui.EditBox().getString(), '', 'no text yet');
    var bar = new vxui.ScrollViewBar(null, 1);
    assertEq([bar.isAutoHideEnabled(), Math.abs(bar.getAutoHideTime() - 0.2) < 1e-6], [true, true], 'the bar');
    // The calls that need init's parts stay refused, inherited ones too.
    assertThrows(function () { bar.setWidth(3); }, 'js_vexel_ui_ScrollViewBar_setWidth : Invalid Native Object');
    assertThrows(function () { new vxui.Button().setEnabled(false); }, 'js_vexel_ui_Widget_setEnabled : Invalid Native Object');
    assertThrows(function () { new vxui.Slider().setContentSize(4, 4); }, 'Invalid Native Object');
})();

(function subclassCtorsCallSetters() {
    var Panel = vxui.Layout.extend({
        ctor: function () {
            this._super();
            this.setLayoutType(1);
        }
    });
    var panel = new Panel();
    assertEq(panel.getLayoutType(), 1, 'a layout whose ctor sets its type');
    assertEq(panel._init(), true);
    assertEq(panel.getLayoutType(), 1, 'init keeps it');

    var Go = vxui.Button.extend({
        ctor: function () {
            this._super();
            this.setTitleText('go');
        }
    });
    assertEq(new Go().getTitleText(), 'go', 'a button whose ctor sets its title');

    // A scroll view keeps its type for the container that its init makes.
    var view = new vxui.ScrollView();
    view.setLayoutType(2);
    assertEq(view.getLayoutType(), 2);
    assertEq(view._init(), true);
    assertEq(view.getLayoutType(), 2, 'the container has it');
})();

(function listenersAndTheDelegateNeedNoInit() {
    // They set what the constructor made: a widget made with new takes them, and hears them after init.
    assertThrows(function () { new vxui.EditBox().setDelegate(); }, 'wrong number of arguments: 0, was expecting 1');
    var calls = [];
    var box = new vxui.EditBox();
    box.setDelegate({editBoxEditingDidBegin: function (b) { calls.push('begin ' + (b === box)); }});
    assertEq(box.initWithSizeAndBackgroundSprite({width: 20, height: 10}, 'red.png'), true);
    __ui.edit(box, 'begin');
    assertEq(calls, ['begin true'], 'the delegate given before init hears the box');

    [new vxui.CheckBox(), new vxui.Slider(), new vxui.TextField(), new vxui.PageView(), new vxui.ScrollView(),
     new vxui.ListView()].forEach(function (w) {
        w.addEventListener(function () {});
        w.addEventListener(function () {}, w);
        w.addTouchEventListener(function () {}, {});
    });
    var widget = new vxui.Widget();
    var touches = [];
    widget.addTouchEventListener(function (sender, type) { touches.push(type + ' ' + (sender === widget)); });
    assertEq(widget._init(), true);
    widget.setTouchEnabled(true);
    widget.setContentSize(64, 64);
    widget.setPosition(32, 32);
    var scene = new vx.Scene();
    scene.addChild(widget);
    __bind.runScene(scene);
    __bind.touch('began', 1, 20, 20);
    __bind.touch('ended', 1, 20, 20);
    assertEq(touches, ['0 true', '2 true'], 'the touch listener given before init');
    assertThrows(function () { vxui.Widget.prototype.addTouchEventListener.call({}, function () {}); },
                 'Invalid Native Object');
})();

(function aWidgetBeforeInitIsHeldWhileItsArgumentsConvert() {
    // Its only owner is the autorelease pool, which a main loop run from the value drains.
    var button = new vxui.Button();
    button.setTitleColor({r: {valueOf: function () { __bind.drain(); garbageCollect(); return 10; }}, g: 20, b: 30});
    assertThrows(function () { button.getTitleColor(); }, 'Invalid Native Object', 'the button went after the call');
})();
