// vx.LabelAtlas, vx.LabelBMFont and vx.LabelTTF, the older label classes.

(function labelAtlasesShowOneCellPerCharacter() {
    var label = vx.LabelAtlas._create('097', 'digits.png', 8, 16, 48);
    assert(label instanceof vx.LabelAtlas && label instanceof vx.AtlasNode, 'an atlas node');
    assertEq(label.getString(), '097');
    label.setPositionX(4);
    label.setPositionY(4);
    show(label);
    assertEq(rgb(8, 12), [0, 0, 0], 'the 0');
    assertEq(rgb(16, 12), [255, 255, 255], 'the 9');
    label.setString('9');
    __bind.tick();
    assertEq(rgb(8, 12), [255, 255, 255]);

    assert(vx.LabelAtlas._create() instanceof vx.LabelAtlas, 'an empty label atlas');
    assertEq(vx.LabelAtlas._create().getString(), '');
    assert(vx.LabelAtlas._create('12', 'digits.plist') instanceof vx.LabelAtlas);
    assertEq(vx.LabelAtlas._create('12', 'missing.plist'), null);
    assertEq(typeof vx.LabelAtlas.create, 'undefined', 'the creator is _create');
    assertThrows(function () { vx.LabelAtlas._create('1', 'digits.png', 8); },
                 'js_vexel_LabelAtlas_create : wrong number of arguments');
    assertThrows(function () { vx.LabelAtlas._create('1', 'digits.png', 8, 16); },
                 'js_vexel_LabelAtlas_create : wrong number of arguments');
    assertThrows(function () { vx.LabelAtlas._create('1', 'digits.png', 8, 'x', 48); },
                 'js_vexel_LabelAtlas_create : wrong number of arguments', 'a failed conversion');
})();

(function labelAtlasInitialisationForms() {
    var texture = vx.LabelAtlas._create('9', 'digits.png', 8, 16, 48).getTexture();
    assert(texture instanceof vx.Texture2D);
    var label = new vx.LabelAtlas();
    assertEq(label.initWithString('9', 'digits.png', 8, 16, 48), true, 'the file form');
    assertEq(label.initWithString('9', texture, 8, 16, 48), true, 'the texture form');
    assertEq(label.initWithString('9', 7, 8, 16, 48), false, 'a number names the image "7"');
    assertEq(label.initWithString('12', 'digits.plist'), true);
    assertEq(label.getString(), '12');
    assertThrows(function () { label.initWithString('9', true, 8, 16, 48); },
                 'js_vexel_LabelAtlas_initWithString : wrong number of arguments');
    assertThrows(function () { label.initWithString('9', {}, 8, 16, 48); }, 'Invalid Native Object');
    assertThrows(function () { label.initWithString('9', null, 8, 16, 48); },
                 'js_vexel_LabelAtlas_initWithString : wrong number of arguments', 'a missing texture is refused');
    assertEq(label.getString(), '12', 'a refused call leaves the label');
    assertThrows(function () { label.initWithString('9'); },
                 'js_vexel_LabelAtlas_initWithString : wrong number of arguments');
})();

(function bitmapFontLabels() {
    var label = vx.LabelBMFont.create('ab', 'grid.fnt');
    assert(label instanceof vx.LabelBMFont);
    assertEq([label.getString(), label.getFntFile()], ['ab', 'grid.fnt']);
    assertEq(label.getContentSize(), {width: 20, height: 16}, 'the inner label\'s size');
    label.setString('abc');
    assertEq(label.getContentSize().width, 30);
    label.setAlignment(1);
    label.setWidth(15);
    label.setLineBreakWithoutSpace(true);
    assert(label.getContentSize().height > 16, 'wrapped on two lines: ' + JSON.stringify(label.getContentSize()));
    label.setBlendFunc({src: 1, dst: 0x0303});
    assertEq(label.getBlendFunc(), {src: 1, dst: 0x0303});
    var letter = label.getLetter(0);
    assert(vx.Sprite ? letter instanceof vx.Sprite && label.getLetter(0) === letter : letter === null,
           'letters cross as sprites');
    assertEq(label.getLetter(3), null);
    label.setFntFile('grid.fnt');
    label.setFntFile('grid.fnt', {x: 0, y: 0});
    show(label);

    assert(vx.LabelBMFont.create() instanceof vx.LabelBMFont);
    assert(vx.LabelBMFont.create('ab', 'grid.fnt', 30, 2, {x: 0, y: 0}) instanceof vx.LabelBMFont);
    assertEq(vx.LabelBMFont.create('ab', 'missing.fnt'), null);
    assertThrows(function () { vx.LabelBMFont.create('ab', 'grid.fnt', 'wide'); },
                 'js_vexel_LabelBMFont_create : wrong number of arguments', 'not Error processing arguments');
    assertThrows(function () { vx.LabelBMFont.create('ab'); }, 'js_vexel_LabelBMFont_create : wrong number of arguments');

    var made = new vx.LabelBMFont();
    assertEq(made.initWithString('ab', 'grid.fnt'), true);
    assertEq(made.getString(), 'ab');
    assertThrows(function () { made.initWithString('ab'); },
                 'js_vexel_LabelBMFont_initWithString : wrong number of arguments: 1, was expecting 2');
    assertThrows(function () { made.setFntFile(); },
                 'js_vexel_LabelBMFont_setFntFile : wrong number of arguments: 0, was expecting 1');
    assertThrows(function () { made.initWithString('ab', 'grid.fnt', NaN); },
                 'js_vexel_LabelBMFont_initWithString : Error processing arguments');
})();

(function trueTypeLabelsAndTheirDefinitions() {
    var centred = vx.LabelTTF.create('Hi', 'Arial', 12);
    assertEq([centred.getHorizontalAlignment(), centred.getVerticalAlignment()], [1, 0], 'centre and top');
    assertEq(centred.getDimensions(), {width: 0, height: 0});
    var left = new vx.LabelTTF();
    assertEq(left.initWithString('Hi', 'Arial', 12), true);
    assertEq([left.getHorizontalAlignment(), left.getVerticalAlignment()], [0, 0], 'initWithString aligns left');
    assertEq([left.getString(), left.getFontName(), left.getFontSize()], ['Hi', 'Arial', 12]);
    assert(vx.LabelTTF.create() instanceof vx.LabelTTF);
    assertThrows(function () { vx.LabelTTF.create('Hi', 'Arial'); }, 'js_vexel_LabelTTF_create : wrong number of arguments');
    assertThrows(function () { vx.LabelTTF.create('Hi', 'Arial', 'x'); },
                 'js_vexel_LabelTTF_create : wrong number of arguments');
    assertThrows(function () { left.initWithString('Hi', 'Arial'); },
                 'js_vexel_LabelTTF_initWithString : wrong number of arguments: 2, was expecting 3');

    left.setFontName('Arial');
    left.setFontSize(20);
    left.setDimensions({width: 50, height: 30});
    left.setHorizontalAlignment(2);
    left.setVerticalAlignment(1);
    assertEq([left.getFontSize(), left.getHorizontalAlignment(), left.getVerticalAlignment()], [20, 2, 1]);
    assertEq(left.getDimensions(), {width: 50, height: 30});
    left.setFontFillColor({r: 255, g: 0, b: 0});
    left.setFontFillColor({r: 255, g: 0, b: 0}, false);
    left.enableShadow({width: 2, height: -2}, 0.5, 1);
    left.disableShadow();
    left.enableStroke({r: 0, g: 0, b: 255}, 2);
    left.disableStroke(false);
    left.setFlippedX(true);
    left.setFlippedY('');
    left.setBlendFunc({src: 1, dst: 0x0303});
    assertEq(left.getBlendFunc(), {src: 1, dst: 0x0303});
    assertThrows(function () { left.disableShadow(true, true); },
                 'js_vexel_LabelTTF_disableShadow : wrong number of arguments: 2, was expecting 0');
    assertThrows(function () { left.disableStroke(true, true); },
                 'js_vexel_LabelTTF_disableStroke : wrong number of arguments: 2, was expecting 0');
    assertThrows(function () { left.enableShadow({width: 2, height: -2}, 0.5); },
                 'js_vexel_LabelTTF_enableShadow : wrong number of arguments: 2, was expecting 3');
    assertThrows(function () { left.enableStroke({r: 0, g: 0, b: 0}); },
                 'js_vexel_LabelTTF_enableStroke : wrong number of arguments: 1, was expecting 2');
    assertThrows(function () { left.setFontFillColor(); },
                 'js_vexel_LabelTTF_setFontFillColor : wrong number of arguments: 0, was expecting 1');
    show(left);

    // Definitions: a fresh object each time, built from the label's state.
    left.setTextDefinition({fontName: 'Arial', fontSize: 18, fillStyle: {r: 0, g: 255, b: 0}});
    var first = left.getTextDefinition();
    var second = left.getTextDefinition();
    assert(first !== second, 'a new object per call');
    assertEq([first.fontName, first.fontSize, first.fillStyle], ['Arial', 18, {r: 0, g: 255, b: 0}]);
    left.setTextDefinition({});
    assertEq([left.getTextDefinition().fontName, left.getTextDefinition().fontSize], ['Arial', 32],
             'an empty definition takes the defaults');
    assertThrows(function () { left.setTextDefinition(null); }, 'Not a valid JS object', 'the first report wins');
    assertEq(left.initWithStringAndTextDefinition('Yo', {fontSize: 14}), true);
    assertEq(left.getString(), 'Yo');
    assertThrows(function () { left.initWithStringAndTextDefinition(null, null); }, 'Not a valid JS object');

    var defined = vx.LabelTTF.createWithFontDefinition('Hi', {fontName: 'Arial', fontSize: 22});
    assert(defined instanceof vx.LabelTTF);
    assertEq(defined.getFontSize(), 22);
    assertThrows(function () { vx.LabelTTF.createWithFontDefinition('Hi'); },
                 'js_vexel_LabelTTF_createWithFontDefinition : wrong number of arguments');
    assertThrows(function () { vx.LabelTTF.createWithFontDefinition({}, {}); },
                 'js_vexel_LabelTTF_createWithFontDefinition : Error processing arguments');
})();

(function subclassesAndLengths() {
    [vx.LabelAtlas, vx.LabelBMFont, vx.LabelTTF].forEach(function (cls) {
        assertEq(typeof cls.extend, 'function');
        assertEq(cls.prototype.hasOwnProperty('ctor'), true);
    });
    assertEq([vx.LabelAtlas._create.length, vx.LabelAtlas.prototype.initWithString.length,
              vx.LabelBMFont.prototype.initWithString.length, vx.LabelBMFont.prototype.setFntFile.length,
              vx.LabelTTF.prototype.initWithString.length, vx.LabelTTF.prototype.enableShadow.length,
              vx.LabelTTF.prototype.disableStroke.length, vx.LabelTTF.createWithFontDefinition.length],
             [0, 2, 2, 1, 3, 3, 0, 2]);
})();
