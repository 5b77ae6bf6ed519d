// vx.ControlStepper and vx.ControlSwitch.

var sprite = function (name) { return vx.Sprite.create(name); };

(function stepperValuesAndWrapping() {
    var stepper = vx.ControlStepper.create(sprite('red.png'), sprite('green.png'));
    assert(stepper instanceof vx.ControlStepper && stepper instanceof vx.Control);
    stepper.setMaximumValue(10);
    stepper.setValue('4');
    stepper.setStepValue(2);
    assertEq([stepper.getValue(), stepper.isContinuous()], [4, true]);
    stepper.setValue(2.5);
    assertEq(stepper.getValue(), 2.5, 'values are doubles');
    __ext.recordEvents(stepper);
    stepper.setValueWithSendingEvent(5, false);
    stepper.setValue(6);
    assertEq([stepper.getValue(), __ext.recorded(stepper)], [6, [256]], 'only the sending form tells');
    stepper.setWraps('');
    stepper.setValue(11);
    assertEq(stepper.getValue(), 10, 'the empty string is false: clamped');
    stepper.setWraps('0');
    stepper.setValue(11);
    assertEq(stepper.getValue(), 0, 'a one-character string is true: past the top wraps to the bottom');
    assertThrows(function () { stepper.setValue('four'); },
                 'js_vexel_extension_ControlStepper_setValue : Error processing arguments');
    assertThrows(function () { stepper.setValue(); },
                 'js_vexel_extension_ControlStepper_setValue : wrong number of arguments: 0, was expecting 1');
    stepper.startAutorepeat();
    stepper.stopAutorepeat();
    stepper.updateLayoutUsingTouchLocation({x: 1, y: 1});
})();

(function stepperPartsKeepTheirScriptObjects() {
    var stepper = vx.ControlStepper.create(sprite('red.png'), sprite('green.png'));
    var minus = stepper.getMinusLabel();
    assert(Object.getPrototypeOf(minus) === vx.Label.prototype, 'a label');
    assert(stepper.getMinusLabel() === minus && stepper.getPlusLabel() !== minus, 'the same object every call');
    var plus = sprite('blue.png');
    stepper.setPlusSprite(plus);
    assert(stepper.getPlusSprite() === plus);
    stepper.setMinusLabel(null);
    assertEq(stepper.getMinusLabel(), null);
    assertThrows(function () { stepper.setPlusLabel(sprite('red.png')); },
                 'js_vexel_extension_ControlStepper_setPlusLabel : Error processing arguments', 'a sprite is no label');
    assertThrows(function () { vx.ControlStepper.create(5, sprite('red.png')); },
                 'js_vexel_extension_ControlStepper_create : Error processing arguments');
    assertThrows(function () { vx.ControlStepper.create(sprite('red.png')); },
                 'js_vexel_extension_ControlStepper_create : wrong number of arguments');
    assertEq(vx.ControlStepper.create(null, null), null, 'no sprites, no stepper');
})();

(function stepperSubclasses() {
    var Stepper = vx.ControlStepper.extend({
        _ctor: function () { this.initWithMinusSpriteAndPlusSprite(sprite('red.png'), sprite('green.png')); }
    });
    var made = new Stepper();
    assert(made instanceof vx.ControlStepper && made.getMinusSprite() instanceof vx.Sprite, 'initialised by _ctor');
    assertEq(made.isEnabled(), true);
    var Bare = vx.ControlStepper.extend({});
    assertEq(new Bare().getMinusSprite(), null, 'the constructor alone gives no sprites');
})();

(function switchOnAndOff() {
    var parts = function () { return [sprite('red.png'), sprite('green.png'), sprite('blue.png'), sprite('red.png')]; };
    var sw = vx.ControlSwitch.create.apply(null, parts());
    assert(sw instanceof vx.ControlSwitch, 'four sprites');
    var labelled = parts().concat([vx.Label.createWithSystemFont('I', 'Arial', 8), vx.Label.createWithSystemFont('O', 'Arial', 8)]);
    assert(vx.ControlSwitch.create.apply(null, labelled) instanceof vx.ControlSwitch, 'with labels');
    assertEq(sw.isOn(), true, 'a new switch is on');
    __ext.recordEvents(sw);
    var picture = sw.getChildren()[0];
    sw.setOn(false);
    assertEq([sw.isOn(), picture.getNumberOfRunningActions(), __ext.recorded(sw)], [false, 0, [256]], 'at once');
    sw.setOn(true, true);
    assertEq([sw.isOn(), picture.getNumberOfRunningActions()], [true, 1], 'animated');
    // It would wait for ever on a switch that is never shown.
    picture.stopAllActions();
    assertEq(sw.hasMoved(), false);
    [[], [1, 2, 3]].forEach(function (args) {
        assertThrows(function () { sw.setOn.apply(sw, args); }, 'js_vexel_extension_ControlSwitch_setOn : wrong number of arguments');
    });
    var p = parts();
    assertThrows(function () { new vx.ControlSwitch().initWithMaskSprite(p[0], p[1], p[2], 5); },
                 'js_vexel_extension_ControlSwitch_initWithMaskSprite : wrong number of arguments', 'a bad argument');
    assertThrows(function () { vx.ControlSwitch.create(p[0], p[1], p[2], p[3], null); },
                 'js_vexel_extension_ControlSwitch_create : wrong number of arguments');
    assertThrows(function () { vx.ControlSwitch.create(p[0], p[1], p[2], {}); }, 'Invalid Native Object');
    var bare = new vx.ControlSwitch();
    assertEq(bare.initWithMaskSprite(null, null, null, null), false, 'the engine refuses missing sprites');
    assertEq(bare.initWithMaskSprite.apply(bare, parts()), true);
    var touch = new vx.Touch();
    touch.setTouchInfo(1, 10, 54);
    sw.setAnchorPoint(0, 0);
    sw.setPosition(4, 4);
    var local = sw.locationFromTouch(touch);
    assertEq([Math.round(local.x), Math.round(local.y)], [6, 6], 'in the switch\'s own space');
    assertThrows(function () { sw.locationFromTouch(null); },
                 'js_vexel_extension_ControlSwitch_locationFromTouch : Error processing arguments');
})();
