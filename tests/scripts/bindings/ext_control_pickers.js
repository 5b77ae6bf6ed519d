// The colour pickers, the potentiometer and the slider. The colour picker's sheet comes from the
// fixtures folder; a slider is drawn and read back (the view is 64 x 64, pixels in GL coordinates).

(function colourPickerAndItsParts() {
    var picker = vx.ControlColourPicker.create();
    assert(picker instanceof vx.ControlColourPicker, 'the sheet was found');
    var hue = picker.getHuePicker();
    assert(Object.getPrototypeOf(hue) === vx.ControlHuePicker.prototype, 'a hue picker');
    assert(picker.getHuePicker() === hue, 'one script object while the picker lives');
    var disc = picker.getcolourPicker();
    assert(Object.getPrototypeOf(disc) === vx.ControlSaturationBrightnessPicker.prototype);
    assert(picker.getBackground() instanceof vx.Sprite && disc.getShadow() instanceof vx.Sprite);
    assertEq([disc.getSaturation() >= 0, disc.getBrightness() >= 0], [true, true]);

    __ext.recordEvents(picker);
    hue.setHue('120');
    assertEq(hue.getHue(), 120, 'a numeric string');
    picker.hueSliderValueChanged(hue, 256);
    assertEq(__ext.recorded(picker), [256], 'the picker took the hue and said so');
    assertThrows(function () { hue.setHue(undefined); }, 'js_vexel_extension_ControlHuePicker_setHue : Error processing arguments');
    // The sender is the picker that the engine reads: another control is refused.
    assertThrows(function () { picker.hueSliderValueChanged(disc, 256); },
                 'js_vexel_extension_ControlColourPicker_hueSliderValueChanged : Error processing arguments');
    assertThrows(function () { picker.colourSliderValueChanged(hue, 256); },
                 'js_vexel_extension_ControlColourPicker_colourSliderValueChanged : Error processing arguments');
    picker.colourSliderValueChanged(null, 256);
    assertEq(__ext.recorded(picker), [], 'without a sender nothing is read');
    hue.setHuePercentage(0.5);
    assertEq(hue.getHuePercentage(), 0.5);
})();

(function pickerCreateChecksItsArguments() {
    var target = vx.Node.create();
    var hue = vx.ControlHuePicker.create(target, {x: 3, y: 4});
    assertEq(hue.getStartPos(), {x: 3, y: 4});
    assert(hue.getSlider().getParent() === target, 'the parts live in the target');
    assertThrows(function () { vx.ControlHuePicker.create(target); },
                 'js_vexel_extension_ControlHuePicker_create : wrong number of arguments');
    assertThrows(function () { vx.ControlHuePicker.create('node', {x: 0, y: 0}); },
                 'js_vexel_extension_ControlHuePicker_create : Error processing arguments');
    assertThrows(function () { vx.ControlHuePicker.create(target, {x: 'left', y: 0}); },
                 'js_vexel_extension_ControlHuePicker_create : Error processing arguments');
    assertThrows(function () { vx.ControlSaturationBrightnessPicker.create(target, 5); },
                 'js_vexel_extension_ControlSaturationBrightnessPicker_create : Error processing arguments');
    assertEq(vx.ControlHuePicker.create(null, {x: 0, y: 0}), null, 'without a target there are no parts');
    var bare = new vx.ControlHuePicker();
    assertEq(bare.initWithTargetAndPos(vx.Node.create(), {x: 1, y: 1}), true, 'a script-made picker initialised');
})();

(function potentiometer() {
    assertEq(vx.ControlPotentiometer.create(1, 2, 3), null, 'numbers are file names, and these files do not exist');
    assertThrows(function () { vx.ControlPotentiometer.create('red.png', 'green.png'); },
                 'js_vexel_extension_ControlPotentiometer_create : wrong number of arguments');
    assertThrows(function () { vx.ControlPotentiometer.create('red.png', {}, 'blue.png'); },
                 'js_vexel_extension_ControlPotentiometer_create : Error processing arguments');
    var knob = vx.ControlPotentiometer.create('red.png', 'green.png', 'blue.png');
    assert(Object.getPrototypeOf(knob.getProgressTimer()) === vx.ProgressTimer.prototype, 'the progress display\'s class');
    knob.setMaximumValue(10);
    knob.setValue(4);
    assertEq([knob.getMinimumValue(), knob.getMaximumValue(), knob.getValue()], [0, 10, 4]);
    knob.setValue(50);
    assertEq(knob.getValue(), 10, 'clamped to the range');
    assertEq(knob.distanceBetweenPointAndPoint({x: 0, y: 0}, {x: 3, y: 4}), 5);
    var up = {x: 0, y: 0}, top = {x: 0, y: 1}, right = {x: 1, y: 0};
    assertEq(Math.round(knob.angleInDegreesBetweenLineFromPoint_toPoint_toLineFromPoint_toPoint(up, right, up, top)), 90,
             'from the second line to the first, clockwise');
    assertThrows(function () { knob.angleInDegreesBetweenLineFromPoint_toPoint_toLineFromPoint_toPoint(up, top, up); },
                 'js_vexel_extension_ControlPotentiometer_angleInDegreesBetweenLineFromPoint_toPoint_toLineFromPoint_toPoint : wrong number of arguments: 3, was expecting 4');
    knob.setPreviousLocation({x: 7, y: 8});
    assertEq(knob.getPreviousLocation(), {x: 7, y: 8});
    var made = new vx.ControlPotentiometer();
    assertEq(made.initWithTrackSprite_ProgressTimer_ThumbSprite(vx.Sprite.create('red.png'), null, null), false);
    assertThrows(function () { made.initWithTrackSprite_ProgressTimer_ThumbSprite(vx.Sprite.create('red.png'),
                                                                                    vx.Sprite.create('red.png'), null); },
                 'js_vexel_extension_ControlPotentiometer_initWithTrackSprite_ProgressTimer_ThumbSprite : Error processing arguments',
                 'a sprite is no progress display');
})();

(function sliderFormsByCountThenKind() {
    var sprite = function (name) { return vx.Sprite.create(name); };
    var fromFiles = vx.ControlSlider.create('red.png', 'green.png', 'blue.png');
    assert(fromFiles instanceof vx.ControlSlider, 'three file names');
    var fromSprites = vx.ControlSlider.create(sprite('red.png'), sprite('green.png'), sprite('blue.png'));
    assert(fromSprites.getBackgroundSprite() instanceof vx.Sprite, 'three sprites');
    assert(vx.ControlSlider.create('red.png', 'green.png', 'blue.png', 'red.png') instanceof vx.ControlSlider, 'four files');
    var four = [sprite('red.png'), sprite('green.png'), sprite('blue.png'), sprite('red.png')];
    assert(vx.ControlSlider.create.apply(null, four).getSelectedThumbSprite() === four[3], 'four sprites');
    [[sprite('red.png'), 'green.png', sprite('blue.png')], ['a', 'b'], [1, 2, 3, 4, 5]].forEach(function (args) {
        assertThrows(function () { vx.ControlSlider.create.apply(null, args); },
                     'js_vexel_extension_ControlSlider_create : wrong number of arguments', String(args.length));
    });
    // Not the file form's count message: the call ends at the object without a native.
    assertThrows(function () { vx.ControlSlider.create(sprite('red.png'), {}, sprite('blue.png')); },
                 'Invalid Native Object');
    assertThrows(function () { fromFiles.initWithSprites(sprite('red.png'), sprite('red.png')); },
                 'js_vexel_extension_ControlSlider_initWithSprites : wrong number of arguments');
    var made = new vx.ControlSlider();
    assertEq(made.initWithSprites(sprite('red.png'), sprite('green.png'), sprite('blue.png')), true);
    assertEq(made.initWithSprites(null, null, null), false);
    assertThrows(function () { made.locationFromTouch(null); },
                 'js_vexel_extension_ControlSlider_locationFromTouch : Error processing arguments');
})();

(function aSliderIsDrawnAtItsValue() {
    __ext.png('track.png', 48, 8, 255, 0, 0);
    __ext.png('bar.png', 48, 8, 0, 255, 0);
    __ext.png('knob.png', 4, 8, 0, 0, 255);
    var scene = new vx.Scene();
    var slider = vx.ControlSlider.create('track.png', 'bar.png', 'knob.png');
    slider.setAnchorPoint(0, 0);
    slider.setPosition(8, 28);
    scene.addChild(slider);
    __ext.recordEvents(slider);
    slider.setValue(0.25);
    assertEq([slider.getValue(), __ext.recorded(slider)], [0.25, [256]]);
    __bind.runScene(scene);
    assertEq(__bind.pixel(12, 32), [0, 255, 0, 255], 'the progress up to the thumb');
    assertEq(__bind.pixel(20, 32), [0, 0, 255, 255], 'the thumb');
    assertEq(__bind.pixel(40, 32), [255, 0, 0, 255], 'the track past it');
    slider.setMinimumAllowedValue(0.5);
    slider.setValue(0.75);
    __bind.tick();
    assertEq(__bind.pixel(40, 32), [0, 255, 0, 255], 'the progress follows the value');
    assertEq(slider.getMinimumAllowedValue(), 0.5);
})();
