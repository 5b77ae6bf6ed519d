// The UI module's registration: the 34 classes of "vxui" in their fixed order, each after its parent,
// with extend on the subclassable ones; natives reach scripts as their most derived bound class.

var order = ['Widget', 'Layout', 'RelativeBox', 'AbstractCheckButton', 'CheckBox', 'TextAtlas', 'TextBMFont',
             'LoadingBar', 'TextField', 'RichText', 'Scale9Sprite', 'RichElement', 'RichElementCustomNode', 'VBox',
             'Slider', 'RadioButtonGroup', 'ScrollView', 'ListView', 'LayoutComponent', 'Button', 'LayoutParameter',
             'LinearLayoutParameter', 'RadioButton', 'ImageView', 'ScrollViewBar', 'HBox', 'RichElementText',
             'PageView', 'Helper', 'EditBox', 'Text', 'RichElementImage', 'RelativeLayoutParameter', 'UIVXTextField'];

(function everyClassInItsPlace() {
    var classes = Object.getOwnPropertyNames(vxui).filter(function (k) { return typeof vxui[k] === 'function'; });
    assertEq(classes, order, 'the registration order');
    var parents = {
        Widget: vx.ProtectedNode, Layout: vxui.Widget, RelativeBox: vxui.Layout, AbstractCheckButton: vxui.Widget,
        CheckBox: vxui.AbstractCheckButton, RadioButton: vxui.AbstractCheckButton, RichText: vxui.Widget,
        Scale9Sprite: vx.Node, RichElement: null, RichElementCustomNode: vxui.RichElement,
        RichElementText: vxui.RichElement, RichElementImage: vxui.RichElement, VBox: vxui.Layout,
        HBox: vxui.Layout, ScrollView: vxui.Layout, ListView: vxui.ScrollView, PageView: vxui.Layout,
        LayoutComponent: vx.Component, ScrollViewBar: vx.ProtectedNode, LayoutParameter: null,
        LinearLayoutParameter: vxui.LayoutParameter, RelativeLayoutParameter: vxui.LayoutParameter, Helper: null,
        EditBox: vxui.Widget, UIVXTextField: vx.TextFieldTTF
    };
    order.forEach(function (name) {
        var parent = parents.hasOwnProperty(name) ? parents[name] : vxui.Widget;
        var expected = parent ? parent.prototype : Object.prototype;
        assert(Object.getPrototypeOf(vxui[name].prototype) === expected, name + ' after its parent');
        assertEq(vxui[name].prototype.__nativeObj, true, name + ' carries __nativeObj');
    });
    var fixed = ['AbstractCheckButton', 'LayoutParameter', 'LinearLayoutParameter', 'RelativeLayoutParameter',
                 'Helper', 'UIVXTextField'];
    order.forEach(function (name) {
        var subclassable = fixed.indexOf(name) < 0;
        assertEq(vxui[name].extend === vx.Class.extend, subclassable, name + '.extend');
        assertEq(vxui[name].prototype.hasOwnProperty('ctor'), subclassable, name + '.ctor');
    });
})();

(function nativesReachScriptsAsTheirMostDerivedClass() {
    var root = vxui.Layout.create();
    var kinds = [vxui.Button.create(), vxui.HBox.create(), vxui.ListView.create(), vxui.EditBox.create({width: 4, height: 4}, 'red.png'),
                 vxui.RichText.create(), vxui.PageView.create()];
    kinds.forEach(function (w, i) { w.setTag(100 + i); root.addChild(w); });
    var scene = new vx.Scene();
    scene.addChild(root);
    __bind.runScene(scene);
    kinds.forEach(function (w, i) {
        var found = vxui.Helper.seekWidgetByTag(root, 100 + i);
        assert(found === w, 'the same object, of class ' + Object.getPrototypeOf(w).constructor.name);
    });
    var fresh = vxui.Layout.create();
    fresh.addChild(vxui.ScrollView.createInstance());
    assert(fresh.getChildren()[0] instanceof vxui.ScrollView, 'a child by its dynamic type');
    assert(vxui.Button.createInstance() instanceof vxui.Button && vxui.Slider.createInstance() instanceof vxui.Slider);
    var list = vxui.ListView.create();
    list.setItemModel(vxui.CheckBox.create());
    list.pushBackDefaultItem();
    assert(list.getItem(0) instanceof vxui.CheckBox, 'a clone made natively comes as a CheckBox');
})();
