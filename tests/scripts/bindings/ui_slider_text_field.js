// vxui.Slider, vxui.TextField, vxui.UIVXTextField and vxui.TextBMFont: tables, refusals, the text
// field's placeholder, password mode and length limit, and the slider's and text field's events.
// "grid.fnt" is a bitmap font of the letters a and b.

(function sliders() {
    assertThrows(function () { vxui.Slider.create('red.png'); }, 'js_vexel_ui_Slider_create : wrong number of arguments');
    assertThrows(function () { vxui.Slider.create('red.png', {}); }, 'js_vexel_ui_Slider_create : wrong number of arguments');
    var slider = vxui.Slider.create('red.png', 'green.png');
    assert(slider instanceof vxui.Slider, 'two names: image files');
    assertEq(slider.getContentSize(), {width: 8, height: 8});
    assertThrows(function () { slider.loadSlidBallTextures(); },
                 'js_vexel_ui_Slider_loadSlidBallTextures : wrong number of arguments: 0, was expecting 1');
    slider.loadSlidBallTextures('green.png');
    vx.SpriteFrameCache.getInstance().addSpriteFrame(vx.SpriteFrame.create('green.png', {x: 0, y: 0, width: 4, height: 4}), 'smallGreen');
    slider.loadBarTexture('smallGreen', 1);
    assertEq(slider.getContentSize(), {width: 4, height: 4}, 'the sprite frame of that name');
    slider.setScale9Enabled('on');
    assertEq(slider.isScale9Enabled(), true, 'a non-empty string');
    [0, '', null, undefined].forEach(function (off) {
        slider.setScale9Enabled(true);
        slider.setScale9Enabled(off);
        assertEq(slider.isScale9Enabled(), false, 'off with ' + off);
    });
    slider.setCapInsetProgressBarRebderer({x: 1, y: 1, width: 1, height: 1});
    assert('getCapInsetsProgressBarRebderer' in slider, 'spelled as the engine spells it');
    slider.setMaxPercent(200);
    slider.setPercent(150);
    assertEq([slider.getMaxPercent(), slider.getPercent()], [200, 150]);
    slider.setZoomScale(0.25);
    assertEq(slider.getZoomScale(), 0.25);
    var made = new vxui.Slider();
    assertThrows(function () { made.loadBarTexture('red.png'); }, 'js_vexel_ui_Slider_loadBarTexture : Invalid Native Object',
                 'its parts are made by init');
    assertThrows(function () { made.setContentSize(4, 4); }, 'Invalid Native Object', 'inherited methods too');
    assertThrows(function () { vxui.ListView.create().pushBackCustomItem(made); },
                 'js_vexel_ui_ListView_pushBackCustomItem : Error processing arguments', 'as an argument too');
    assertEq(made._init(), true);
    made.loadBarTexture('red.png');
    assertEq(made.getContentSize(), {width: 8, height: 8}, 'usable once initialised');
})();

(function textFields() {
    assertThrows(function () { vxui.UIVXTextField.create('a', 'b'); }, 'js_vexel_ui_UIVXTextField_create : wrong number of arguments');
    assertThrows(function () { vxui.UIVXTextField.create('a', 'b', 'big'); }, 'js_vexel_ui_UIVXTextField_create : Error processing arguments');
    assertThrows(function () { vxui.TextField.create('a', 'b', 'big'); }, 'js_vexel_ui_TextField_create : wrong number of arguments');
    var field = vxui.TextField.create('name', 'Arial', 14);
    assert(field instanceof vxui.Widget, 'a widget');
    assertEq([field.getPlaceHolder(), field.getFontName(), field.getFontSize(), field.getString(), field.getPasswordStyleText()],
             ['name', 'Arial', 14, '', '']);
    var renderer = field.getVirtualRenderer();
    assert(renderer instanceof vxui.UIVXTextField && renderer instanceof vx.TextFieldTTF, 'the renderer by its class');
    field.setPlaceHolderColor({r: 1, g: 2, b: 3});
    assertEq(field.getPlaceHolderColor(), {r: 1, g: 2, b: 3, a: 0}, 'the four-component form, alpha 0');
    assertThrows(function () { field.setPlaceHolderColor(5); }, 'js_vexel_ui_TextField_setPlaceHolderColor : wrong number of arguments');
    field.setMaxLengthEnabled(true);
    field.setMaxLength(4);
    field.setString('héllo wörld');
    assertEq([field.getString(), field.getStringLength()], ['héll', 4], 'the limit counts characters');
    field.setPasswordEnabled(true);
    field.setPasswordStyleText('#');
    assertEq([field.getPasswordStyleText(), renderer.getString()], ['#', 'héll']);
    field.setTouchSize({width: 20, height: 10});
    assertEq(field.getTouchSize(), {width: 20, height: 10});
    field.setAttachWithIME(true);
    assertEq([field.getAttachWithIME(), renderer.getAttachWithIME()], [true, true], 'the renderer\'s flags');
})();

(function editableLabels() {
    var label = vxui.UIVXTextField.create('', 'Arial', 12);
    assertEq([label.onTextFieldInsertText(null, '\n', 1), label.getInsertText()], [false, false], 'a lone line feed');
    assertEq([label.onTextFieldAttachWithIME(null), label.getAttachWithIME()], [false, true]);
    assertThrows(function () { label.onTextFieldDetachWithIME({}); }, 'Invalid Native Object');
    label.insertText('abc', '2');
    assertEq(label.getString(), 'ab', 'a count of digits');
    label.insertText('xyz', 'many');
    assertEq(label.getString(), 'ab', 'a count that is no number is 0');
    label.insertText('cd', 1e9);
    label.insertText('ef', -1);
    assertEq([label.getString(), label.getCharCount()], ['abcdef', 6], 'counts past the text stop at its end');
    label.setMaxLengthEnabled(true);
    label.setMaxLength(6);
    assertEq(label.onTextFieldInsertText(label, 'g', 1), true, 'the limit is reached: refused');
    label.setPasswordEnabled(true);
    label.setPasswordStyleText('  ');
    label.setPasswordStyleText('é');
    label.deleteBackward();
    assertEq([label.getCharCount(), label.isPasswordEnabled()], [5, true]);
    label.setPasswordText('abc');
    assertEq([label.getString(), label.getCharCount()], ['abcde', 5], 'the mask is only shown');
    assertEq(label.onTextFieldDeleteBackward(null, 'zz', 99), false);
    assertEq(label.getDeleteBackward(), true);
})();

(function bitmapFontTexts() {
    assertThrows(function () { vxui.TextBMFont.create('ab'); }, 'js_vexel_ui_TextBMFont_create : wrong number of arguments');
    assertEq(vxui.TextBMFont.create().getStringLength(), 0);
    var text = vxui.TextBMFont.create('ab', 'grid.fnt');
    assertEq([text.getString(), text.getStringLength()], ['ab', 2]);
    assertEq(text.getContentSize().width, 18, 'a cell advancing 10, then the last 8 wide');
    text.setFntFile('');
    text.setString('aba');
    assertEq(text.getContentSize().width, 28, 'the font stays');
})();

(function eventsReachListeners() {
    var scene = new vx.Scene();
    var slider = vxui.Slider.create('red.png', 'green.png');
    slider.setScale9Enabled(true);
    slider.setContentSize(40, 8);
    slider.setPosition(32, 32);
    scene.addChild(slider);
    var field = vxui.TextField.create('type here', 'Arial', 12);
    field.setPosition(32, 56);
    scene.addChild(field);
    __bind.runScene(scene);

    var events = [];
    slider.addEventListener(function (sender, type) {
        assert(this === slider && sender === slider, 'the slider is this and the sender');
        events.push(type + ':' + sender.getPercent());
    });
    __bind.touch('began', 1, 12, 32);
    __bind.touch('moved', 1, 42, 32);
    __bind.touch('ended', 1, 42, 32);
    assertEq(events, ['1:0', '0:74', '2:74'], 'down on the ball, the percentage changed, up');
    events.length = 0;
    var target = {};
    slider.addEventListener(function (sender, type) { events.push(this === target ? 'target ' + type : 'wrong'); }, target);
    __bind.touch('began', 2, 42, 32);
    __bind.touch('moved', 2, 32, 32);
    __bind.touch('cancelled', 2, 32, 32);
    assertEq(events, ['target 0', '1:74', 'target 0', '0:50', 'target 0', '3:50'],
             'both forms; the older one always receives 0');

    var fieldEvents = [];
    field.addEventListener(function (sender, type) { fieldEvents.push(type); });
    var renderer = field.getVirtualRenderer();
    renderer.onTextFieldAttachWithIME(null);
    renderer.onTextFieldInsertText(null, 'a', 1);
    renderer.onTextFieldDeleteBackward(null, 'a', 1);
    renderer.onTextFieldDetachWithIME(null);
    __bind.tick();
    assertEq(fieldEvents, [1, 0, 3, 2], 'detach, attach, delete, insert in one update');
    __bind.tick();
    assertEq(fieldEvents.length, 4, 'the flags are cleared');
})();
