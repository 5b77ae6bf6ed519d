// vx.Label: bitmap-font, character-map and system-font labels, their layout, alignment and effects.
// "grid.fnt" has white 10 x 12 cells for a to h; "digits.png" has ten 8 x 16 cells, only 9 white.

var white = {r: 255, g: 255, b: 255, a: 255};

// A texture of a label atlas: scripts get textures from nodes that hold one.
function digitsTexture() { return vx.LabelAtlas._create('9', 'digits.png', 8, 16, 48).getTexture(); }

(function bitmapFontLabelsDrawTheirLetters() {
    var label = vx.Label.createWithBMFont('grid.fnt', 'ab');
    assert(label instanceof vx.Label && label instanceof vx.Node);
    assert(label.getBMFontFilePath().indexOf('grid.fnt') >= 0, label.getBMFontFilePath());
    assertEq([label.getString(), label.getStringLength(), label.getStringNumLines()], ['ab', 2, 1]);
    assertEq([label.getHorizontalAlignment(), label.getMaxLineWidth()], [0, 0], 'left, no line width');
    label.setPositionX(20);
    label.setPositionY(20);
    show(label);
    label.updateContent();
    // Anchored at its middle: 20 wide and 16 high around (20, 20); each cell starts 2 below the top.
    assertEq(rgb(14, 20), [255, 255, 255], 'the a');
    assertEq(rgb(24, 20), [255, 255, 255], 'the b');
    assertEq(rgb(34, 20), [0, 0, 0], 'beside the text');
    label.setTextColor({r: 255, g: 0, b: 0, a: 255});
    assertEq(label.getTextColor(), {r: 255, g: 0, b: 0, a: 255});

    label.setString('abc\nd');
    assertEq(label.getStringNumLines(), 2);
    assertEq(vx.Label.createWithBMFont('missing.fnt', 'x'), null);
    assertEq(label.setBMFontFilePath('missing.fnt'), false, 'no font atlas');
    assertEq(label.setBMFontFilePath('grid.fnt', {x: 0, y: 0}), true);
    assertThrows(function () { vx.Label.createWithBMFont('grid.fnt'); },
                 'js_vexel_Label_createWithBMFont : wrong number of arguments');
    assertThrows(function () { vx.Label.createWithBMFont('grid.fnt', 'a', 0, 0, {x: 0, y: 0}, 1); },
                 'js_vexel_Label_createWithBMFont : wrong number of arguments');
    assertThrows(function () { vx.Label.createWithBMFont('grid.fnt', 'a', 'right'); },
                 'js_vexel_Label_createWithBMFont : Error processing arguments');
    assertThrows(function () { label.setBMFontFilePath(); },
                 'js_vexel_Label_setBMFontFilePath : wrong number of arguments: 0, was expecting 1');
    assert(vx.Label.createWithBMFont('grid.fnt', 'abcdef', 2, 25) !== null, 'alignment and line width');
})();

(function lettersAreSpritesOfTheLabel() {
    var label = vx.Label.createWithBMFont('grid.fnt', 'abc');
    var letter = label.getLetter(1);
    if (vx.Sprite) {
        assert(letter instanceof vx.Sprite, 'letters cross as sprites');
        assert(label.getLetter(1) === letter, 'the same object again');
    } else {
        assertEq(letter, null, 'no script class for letters');
    }
    assertEq(label.getLetter(-1), null);
    assertEq(label.getLetter(3), null, 'past the text');
    var system = vx.Label.createWithSystemFont('abc', 'Arial', 12);
    assertEq(system.getLetter(0), null, 'system-font labels have no letters');
    label.removeAllChildrenWithCleanup(true);
    assertEq(label.getLetter(5), null);
})();

(function systemFontLabels() {
    var label = vx.Label.createWithSystemFont('Hello', 'Arial', 16);
    assertEq(label.getDimensions(), {width: 0, height: 0});
    assertEq([label.getHorizontalAlignment(), label.getVerticalAlignment()], [0, 0], 'left and top');
    assertEq([label.getSystemFontName(), label.getSystemFontSize()], ['Arial', 16]);
    var sized = vx.Label.createWithSystemFont('Hi', 'Arial', 12, {width: 100, height: 40}, 1, 2);
    assertEq([sized.getHorizontalAlignment(), sized.getVerticalAlignment()], [1, 2]);
    assertEq(sized.getDimensions(), {width: 100, height: 40});
    assertThrows(function () { vx.Label.createWithSystemFont('Hi', 'Arial', 'big'); },
                 'js_vexel_Label_createWithSystemFont : Error processing arguments');
    assertThrows(function () { vx.Label.createWithSystemFont('Hi', 'Arial', 12, {width: 1, height: 1}, 0, 0, 0); },
                 'js_vexel_Label_createWithSystemFont : wrong number of arguments');
    label.setSystemFontName('Arial');
    label.setSystemFontSize(20);
    assertEq(label.getSystemFontSize(), 20);
    // Font sizes keep to the limit that fonts from files keep to.
    [1025, 1e30].forEach(function (size) {
        label.setSystemFontSize(size);
        assertEq(label.getSystemFontSize(), 20, 'the size ' + size + ' is refused');
        assertEq(vx.Label.createWithSystemFont('Hi', 'Arial', size), null);
    });
    var ttf = new vx.LabelTTF('old', 'Arial', 12);
    ttf.setFontSize(1e6);
    assertEq(ttf.getFontSize(), 12, 'the older label as well');
    vx.MenuItemFont.setFontSize(40);
    vx.MenuItemFont.setFontSize(100000);
    assertEq(vx.MenuItemFont.getFontSize(), 40, 'the menu items\' size');
    vx.MenuItemFont.setFontSize(32);
    label.requestSystemFontRefresh();
    show(label);
})();

(function characterMapsByPlistFileOrTexture() {
    var byPlist = vx.Label.createWithCharMap('digits.plist');
    assert(byPlist instanceof vx.Label);
    var byFile = vx.Label.createWithCharMap('digits.png', 8, 16, 48);
    assert(byFile instanceof vx.Label);
    var byTexture = vx.Label.createWithCharMap(digitsTexture(), 8, 16, 48);
    assert(byTexture instanceof vx.Label);
    byTexture.setString('9');
    byTexture.setPositionX(32);
    byTexture.setPositionY(32);
    show(byTexture);
    assertEq(rgb(32, 32), [255, 255, 255], 'the 9 cell');
    byTexture.setString('0');
    __bind.tick();
    assertEq(rgb(32, 32), [0, 0, 0], 'the 0 cell is black');
    assertEq(vx.Label.createWithCharMap('missing.plist'), null);

    var label = vx.Label.create();
    assertEq(label.setCharMap('digits.plist'), true);
    assertEq(label.setCharMap('digits.png', 8, 16, 48), true, 'the file form');
    assertEq(label.setCharMap(digitsTexture(), 8, 16, 48), true, 'the texture form');
    assertEq(label.setCharMap(7, 8, 16, 48), false, 'a number names a file');
    assertThrows(function () { label.setCharMap({}, 8, 16, 48); }, 'Invalid Native Object',
                 'no second trial after an object without a native');
    assertThrows(function () { label.setCharMap(null, 8, 16, 48); },
                 'js_vexel_Label_setCharMap : wrong number of arguments', 'a missing texture is refused');
    assertThrows(function () { label.setCharMap('digits.png', 8, 16); },
                 'js_vexel_Label_setCharMap : wrong number of arguments');
    assertThrows(function () { label.setCharMap('digits.png', 8); },
                 'js_vexel_Label_setCharMap : wrong number of arguments');
    assertThrows(function () { vx.Label.createWithCharMap({}, 8, 16, 48); }, 'Invalid Native Object');
    assertThrows(function () { vx.Label.createWithCharMap(); },
                 'js_vexel_Label_createWithCharMap : wrong number of arguments');
})();

(function alignmentDimensionsAndLayout() {
    var label = vx.Label.create();
    label.setVerticalAlignment(1);
    label.setAlignment(2);
    assertEq([label.getHorizontalAlignment(), label.getVerticalAlignment()], [2, 1], 'one argument keeps vertical');
    assertEq(label.getTextAlignment(), label.getHorizontalAlignment());
    label.setAlignment(1, 2);
    assertEq([label.getTextAlignment(), label.getVerticalAlignment()], [1, 2]);
    label.setHorizontalAlignment(0);
    assertEq(label.getVerticalAlignment(), 2);
    assertThrows(function () { label.setAlignment(0, 0, 0); }, 'js_vexel_Label_setAlignment : wrong number of arguments');
    assertThrows(function () { label.setAlignment('left'); }, 'js_vexel_Label_setAlignment : wrong number of arguments');

    label.setDimensions(100, 50);
    label.setWidth(80);
    assertEq(label.getDimensions(), {width: 80, height: 50}, 'setWidth keeps the height');
    label.setHeight(20);
    assertEq([label.getWidth(), label.getHeight()], [80, 20], 'setHeight keeps the width');
    label.setLineHeight(18);
    label.setAdditionalKerning(2);
    label.setLineBreakWithoutSpace(true);
    assertEq(label.getAdditionalKerning(), 2);
    var unsized = vx.Label.createWithBMFont('grid.fnt', 'ab');
    unsized.setMaxLineWidth(60);
    assertEq([unsized.getMaxLineWidth(), unsized.getLineHeight()], [60, 16]);
    label.setClipMarginEnabled('');
    assertEq(label.isClipMarginEnabled(), false);
    label.setClipMarginEnabled({});
    assertEq(label.isClipMarginEnabled(), true);
    assertEq(label.getTTFConfig(), null, 'no script form');
    label.setBlendFunc({src: 0x0302, dst: 0x0303});
    assertEq(label.getBlendFunc(), {src: 0x0302, dst: 0x0303});
})();

(function effectsTakeTheirDefaults() {
    var label = vx.Label.createWithBMFont('grid.fnt', 'ab');
    label.enableShadow();
    label.enableShadow(white);
    label.enableShadow(white, {width: 1, height: 1}, 2);
    assertThrows(function () { label.enableShadow(white, {width: 1, height: 1}, 2, 0); },
                 'js_vexel_Label_enableShadow : wrong number of arguments: 4, was expecting 0');
    assertThrows(function () { label.enableShadow(white, 3); }, 'js_vexel_Label_enableShadow : Error processing arguments');
    label.enableOutline(white);
    label.enableOutline(white, 2);
    assertThrows(function () { label.enableOutline(); },
                 'js_vexel_Label_enableOutline : wrong number of arguments: 0, was expecting 1');
    label.enableGlow(white);
    label.disableEffect(2);
    label.disableEffect();
    assertThrows(function () { label.disableEffect('glow'); },
                 'js_vexel_Label_disableEffect : wrong number of arguments');
    assertThrows(function () { label.disableEffect(1, 2); }, 'js_vexel_Label_disableEffect : wrong number of arguments');
    show(label);
})();

(function constructionAndStatics() {
    var made = new vx.Label();
    assertEq([made.getHorizontalAlignment(), made.getVerticalAlignment(), made.getString()], [0, 0, '']);
    vx.Label.prototype._ctor = function (text) { this.setString(text); };
    var title = new vx.Label('abc');
    delete vx.Label.prototype._ctor;
    assertEq(title.getString(), 'abc', 'the constructor ran _ctor');
    assertEq([typeof vx.Label.extend, typeof vx.Label.prototype.ctor], ['function', 'function']);
    assertThrows(function () { vx.Label.create(1); }, 'js_vexel_Label_create : wrong number of arguments');
    assertEq([vx.Label.createWithBMFont.length, vx.Label.createWithSystemFont.length, vx.Label.createWithCharMap.length,
              vx.Label.prototype.enableShadow.length, vx.Label.prototype.enableOutline.length,
              vx.Label.prototype.setCharMap.length, vx.Label.prototype.setDimensions.length], [2, 3, 1, 0, 1, 1, 2]);
})();
