// vx.TextFieldTTF: placeholder, colours, secure entry and the keyboard.

(function createPicksItsFormByTheCount() {
    var field = vx.TextFieldTTF.create('name?', 'Arial', 20);
    assert(field instanceof vx.TextFieldTTF && field instanceof vx.Label);
    assertEq(field.getPlaceHolder(), 'name?');
    assertEq(field.getCharCount(), 0);
    var boxed = vx.TextFieldTTF.create('boxed', {width: 100, height: 30}, 1, 'Arial', 12);
    assert(boxed instanceof vx.TextFieldTTF);
    [['x', 'Arial', NaN], ['x', 'Arial', 20, 1], ['x']].forEach(function (args) {
        assertThrows(function () { vx.TextFieldTTF.create.apply(null, args); },
                     'js_vexel_TextFieldTTF_textFieldWithPlaceHolder : wrong number of arguments', JSON.stringify(args));
    });
    var made = new vx.TextFieldTTF();
    assertEq(made.initWithPlaceHolder('later', 'Arial', 14), true);
    assertEq(made.getPlaceHolder(), 'later');
    assertEq(made.initWithPlaceHolder('wide', {width: 50, height: 20}, 0, 'Arial', 14), true);
    assertThrows(function () { made.initWithPlaceHolder('x', 'Arial'); },
                 'js_vexel_TextFieldTTF_initWithPlaceHolder : wrong number of arguments');
})();

(function placeholderColourAndSecureEntry() {
    var field = vx.TextFieldTTF.create('pin', 'Arial', 20);
    field.setColorSpaceHolder({r: 10, g: 20, b: 30});
    assertEq(field.getColorSpaceHolder(), {r: 10, g: 20, b: 30, a: 0}, 'a missing alpha reads 0');
    field.setColorSpaceHolder({r: 1, g: 2, b: 3, a: 4});
    assertEq(field.getColorSpaceHolder(), {r: 1, g: 2, b: 3, a: 4});
    assertThrows(function () { field.setColorSpaceHolder(7); },
                 'js_vexel_TextFieldTTF_setColorSpaceHolder : wrong number of arguments');
    field.setSecureTextEntry(1);
    assertEq(field.isSecureTextEntry(), true);
    field.setSecureTextEntry('');
    assertEq(field.isSecureTextEntry(), false);
    field.setPlaceHolder(42);
    assertEq(field.getPlaceHolder(), '42');
    assertEq(typeof field.attachWithIME(), 'boolean');
    assertEq(typeof field.detachWithIME(), 'boolean');
    assertThrows(function () { vx.TextFieldTTF.prototype.getPlaceHolder(); },
                 'js_vexel_TextFieldTTF_getPlaceHolder : Invalid Native Object');
})();
