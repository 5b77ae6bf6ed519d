// The extension module's registration: sixteen classes join the core classes on "vx", each after
// its parent, with extend where subclassing is allowed.

var extensionClasses = ['AssetsManager', 'Control', 'ControlHuePicker', 'TableViewCell', 'ControlStepper',
                        'ControlColourPicker', 'ControlButton', 'ControlSlider', 'ControlSaturationBrightnessPicker',
                        'ScrollView', 'Manifest', 'ControlPotentiometer', 'EventAssetsManager', 'TableView',
                        'EventListenerAssetsManager', 'ControlSwitch'];

(function everyClassIsAConstructorOfVx() {
    extensionClasses.forEach(function (name) {
        assertEq(typeof vx[name], 'function', name);
        assertEq(vx[name].prototype.__nativeObj, true, name + ' carries __nativeObj');
    });
    assertEq(typeof vx.Node, 'function', 'the core classes stay');
})();

(function parentsComeFromTheirOwnRegistrations() {
    var parentOf = function (C) { return Object.getPrototypeOf(C.prototype); };
    ['ControlHuePicker', 'ControlSaturationBrightnessPicker', 'ControlColourPicker', 'ControlPotentiometer',
     'ControlSlider', 'ControlStepper', 'ControlSwitch', 'ControlButton'].forEach(function (name) {
        assert(parentOf(vx[name]) === vx.Control.prototype, name + ' extends vx.Control');
    });
    assert(parentOf(vx.Control) === vx.Layer.prototype, 'vx.Control extends vx.Layer');
    assert(parentOf(vx.ScrollView) === vx.Layer.prototype, 'vx.ScrollView extends vx.Layer');
    assert(parentOf(vx.TableView) === vx.ScrollView.prototype, 'vx.TableView extends this module\'s scroll view');
    assert(parentOf(vx.TableViewCell) === vx.Node.prototype);
    assert(parentOf(vx.EventAssetsManager) === vx.EventCustom.prototype);
    assert(parentOf(vx.EventListenerAssetsManager) === vx.EventListenerCustom.prototype);
    assert(parentOf(vx.Manifest) === Object.prototype && parentOf(vx.AssetsManager) === Object.prototype,
           'the manifest and the manager have no engine class above them');
    var stepper = new vx.ControlStepper();
    assert(stepper instanceof vx.Control && stepper instanceof vx.Layer && stepper instanceof vx.Node);
    assertEq(typeof stepper.setContentSize, 'function', 'a Node method through three parents');
})();

(function extendIsWhatTheClassFrameworkHeld() {
    ['TableViewCell', 'ControlStepper', 'ControlColourPicker', 'ControlButton', 'ControlSlider', 'ScrollView',
     'ControlPotentiometer', 'TableView', 'ControlSwitch'].forEach(function (name) {
        assert(vx[name].extend === vx.Class.extend, name + '.extend');
    });
    ['Control', 'ControlHuePicker', 'ControlSaturationBrightnessPicker', 'AssetsManager', 'Manifest',
     'EventAssetsManager', 'EventListenerAssetsManager'].forEach(function (name) {
        assert(!Object.prototype.hasOwnProperty.call(vx[name], 'extend'), name + ' gets no extend');
    });
})();

(function nativesGetTheClassOfTheirOwnType() {
    // The colour picker makes its two pickers natively; the core's child list is typed Node.
    var picker = vx.ControlColourPicker.create();
    var children = picker.getChildren();
    assert(children.indexOf(picker.getHuePicker()) >= 0, 'the same script object through both wrappers');
    var kinds = children.map(function (child) { return Object.getPrototypeOf(child); });
    assert(kinds.indexOf(vx.ControlHuePicker.prototype) >= 0, 'a hue picker, not a plain node');
    assert(kinds.indexOf(vx.ControlSaturationBrightnessPicker.prototype) >= 0);
})();
