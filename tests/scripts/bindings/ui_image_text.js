// vxui.ImageView, vxui.Text, vxui.TextAtlas and vxui.LoadingBar: their forms, defaults and refusals,
// and what they draw. "cells.png" is a character map of two 8 x 8 cells, "a" red and "b" green.

var kFont = '/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf';

(function imageViews() {
    var image = vxui.ImageView.create('red.png');
    assert(image instanceof vxui.ImageView && image instanceof vxui.Widget, 'an image view');
    assertEq(image.getContentSize(), {width: 8, height: 8}, 'sized by its texture');
    assertEq(vxui.ImageView.create().getContentSize(), {width: 0, height: 0});
    assertEq(vxui.ImageView.create('missing.png', 1).getContentSize(), {width: 0, height: 0}, 'no such frame');
    assertThrows(function () { vxui.ImageView.create('a', 0, 1); }, 'js_vexel_ui_ImageView_create : wrong number of arguments');
    image.loadTexture('');
    assertEq(image.getContentSize(), {width: 8, height: 8}, 'an empty name is ignored');
    assert(vxui.ImageView.prototype.init !== vxui.ImageView.prototype._init, 'init is a method further up');
    var made = new vxui.ImageView();
    assertEq(made._init('green.png'), true);
    assertEq(made.getContentSize(), {width: 8, height: 8});
    assertThrows(function () { made._init(); }, 'js_vexel_ui_ImageView_init : wrong number of arguments: 0, was expecting 1');
    image.setScale9Enabled(true);
    image.setCapInsets({x: 2, y: 2, width: 4, height: 4});
    assertEq([image.isScale9Enabled(), image.getCapInsets()], [true, {x: 2, y: 2, width: 4, height: 4}]);
    assert(vxui.ImageView.createInstance() instanceof vxui.ImageView, 'createInstance by dynamic type');
})();

(function texts() {
    assertThrows(function () { vxui.Text.create('a', 'b'); }, 'js_vexel_ui_Text_create : wrong number of arguments');
    assertThrows(function () { vxui.Text.create('a', 'b', NaN); }, 'js_vexel_ui_Text_create : wrong number of arguments');
    var text = vxui.Text.create('Hello', 'Arial', 12);
    assertEq([text.getString(), text.getStringLength(), text.getFontName(), text.getFontSize(), text.getType()],
             ['Hello', 5, 'Arial', 12, 0], 'a system font');
    text.setFontName(kFont);
    assertEq(text.getType(), 1, 'a font file is TrueType');
    text.setTextColor({r: 10, g: 20, b: 30, a: 40});
    assertEq(text.getTextColor(), {r: 10, g: 20, b: 30, a: 40});
    text.setTextHorizontalAlignment(2);
    text.setTextVerticalAlignment(1);
    assertEq([text.getTextHorizontalAlignment(), text.getTextVerticalAlignment()], [2, 1]);
    text.setTextAreaSize({width: 50, height: 20});
    assertEq(text.getTextAreaSize(), {width: 50, height: 20});
    text.enableShadow();
    text.enableShadow({r: 1, g: 2, b: 3, a: 4});
    text.enableShadow({r: 1, g: 2, b: 3, a: 4}, {width: 1, height: 1}, 2);
    assertThrows(function () { text.enableShadow({}, {}, 1, 1); },
                 'js_vexel_ui_Text_enableShadow : wrong number of arguments: 4, was expecting 0');
    assertThrows(function () { text.enableOutline(); },
                 'js_vexel_ui_Text_enableOutline : wrong number of arguments: 0, was expecting 1');
    text.enableOutline({r: 255, g: 0, b: 0, a: 255});
    text.disableEffect();
    text.disableEffect(2);
    assertThrows(function () { text.disableEffect('x'); }, 'js_vexel_ui_Text_disableEffect : wrong number of arguments');
    var fresh = new vxui.Text();
    assertEq(fresh.init('Hi', 'Arial', 10), true, 'init, not _init, on a text');
    assertEq(fresh.getString(), 'Hi');
    assert(fresh.getAutoRenderSize().width > 0, 'the label has a size');
    text.setTouchScaleChangeEnabled(true);
    assertEq(text.isTouchScaleChangeEnabled(), true);
})();

(function atlasesAndBars() {
    var atlas = vxui.TextAtlas.create('ab', 'cells.png', 8, 8, 'a');
    assertEq([atlas.getString(), atlas.getStringLength(), atlas.getContentSize()], ['ab', 2, {width: 16, height: 8}]);
    atlas.setProperty('b', 'cells.png', 8, 8, '');
    assertEq(atlas.getString(), 'b', 'an empty start string maps from code 0');
    atlas.adaptRenderers();
    assertThrows(function () { vxui.TextAtlas.create('ab', 'cells.png', 8, 8); },
                 'js_vexel_ui_TextAtlas_create : wrong number of arguments');
    assertThrows(function () { atlas.setProperty('a', 'b', 1, 1); },
                 'js_vexel_ui_TextAtlas_setProperty : wrong number of arguments: 4, was expecting 5');

    var byPercent = vxui.LoadingBar.create('green.png', 1);
    assertEq([byPercent.getPercent(), byPercent.getContentSize()], [1, {width: 8, height: 8}], 'a file bar at 1 %');
    var byFrame = vxui.LoadingBar.create('green.png', 1, 50);
    assertEq([byFrame.getPercent(), byFrame.getContentSize()], [50, {width: 0, height: 0}], 'a frame bar: no such frame');
    vx.SpriteFrameCache.getInstance().addSpriteFrame(vx.SpriteFrame.create('green.png', {x: 0, y: 0, width: 8, height: 8}), 'greenFrame');
    assertEq(vxui.LoadingBar.create('greenFrame', 1, 50).getContentSize(), {width: 8, height: 8}, 'the frame loads');
    assertEq(vxui.LoadingBar.create('green.png').getPercent(), 0);
    byPercent.setPercent(140);
    assertEq(byPercent.getPercent(), 100, 'clamped');
    byPercent.setPercent('-3');
    assertEq(byPercent.getPercent(), 0, 'clamped');
    assertThrows(function () { byPercent.setPercent(NaN); }, 'js_vexel_ui_LoadingBar_setPercent : Error processing arguments');
    byPercent.setDirection(1);
    assertEq(byPercent.getDirection(), 1);
})();

(function whatTheyDraw() {
    var scene = new vx.Scene();
    var image = vxui.ImageView.create('red.png');
    image.setScale9Enabled(true);
    image.setContentSize(24, 24);
    image.setPosition(16, 44);
    scene.addChild(image);
    var bar = vxui.LoadingBar.create('green.png', 50);
    bar.setScale9Enabled(true);
    bar.setContentSize(32, 8);
    bar.setPosition(32, 8);
    scene.addChild(bar);
    var atlas = vxui.TextAtlas.create('ba', 'cells.png', 8, 8, 'a');
    atlas.setPosition(48, 44);
    scene.addChild(atlas);
    __bind.runScene(scene);
    assertEq([__bind.pixel(6, 34), __bind.pixel(26, 54)], [[255, 0, 0, 255], [255, 0, 0, 255]], 'stretched to 24 x 24');
    assertEq([__bind.pixel(20, 8), __bind.pixel(44, 8)[1]], [[0, 255, 0, 255], 0], 'the left half filled');
    bar.setDirection(1);
    __bind.tick();
    assertEq([__bind.pixel(20, 8)[1], __bind.pixel(44, 8)], [0, [0, 255, 0, 255]], 'the right half filled');
    assertEq([__bind.pixel(44, 44), __bind.pixel(52, 44)], [[0, 255, 0, 255], [255, 0, 0, 255]], 'the cells of b, a');
})();

(function fontSizesKeepToTheLimitOfFontFiles() {
    var text = vxui.Text.create('a', 'Arial', 12);
    var button = vxui.Button.create('red.png');
    button.setTitleFontSize(14);
    var field = vxui.TextField.create('p', 'Arial', 16);
    [1025, 1e30].forEach(function (size) {
        text.setFontSize(size);
        button.setTitleFontSize(size);
        field.setFontSize(size);
    });
    assertEq([text.getFontSize(), button.getTitleFontSize(), field.getFontSize()], [12, 14, 16]);
    assertEq([vxui.Text.create('a', 'Arial', 2000), vxui.TextField.create('p', 'Arial', 2000)], [null, null],
             'nothing is made with such a size');
    var box = vxui.EditBox.create({width: 20, height: 10}, 'red.png');
    __bind.log(true);
    box.setFontSize(100000);
    box.setPlaceholderFont('Arial', 5000);
    assertEq(__bind.log(), 'EditBox: font size 100000 is over the limit of 1024\n' +
             'EditBox: placeholder font size 5000 is over the limit of 1024\n', 'one line each');
})();
