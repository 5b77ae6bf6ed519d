// vx.Menu and its items, with the script callbacks that activation calls.

var red = {r: 255, g: 0, b: 0, a: 255};

(function activationCallsTheScriptWithTheItem() {
    var item = new vx.MenuItem();
    assertEq([item.isEnabled(), item.isSelected()], [false, false], 'made without initialisation');
    var calls = [];
    assertEq(item.initWithCallback(function (sender) { calls.push([this === item, arguments.length, sender === item]); }),
             true);
    assertEq(item.isEnabled(), true);
    item.activate();
    assertEq(calls, [[true, 1, true]]);
    item.setEnabled(false);
    item.activate();
    assertEq(calls.length, 1, 'a disabled item calls nothing');
    item.setEnabled(1);
    item.selected();
    assertEq(item.isSelected(), true);
    item.unselected();
    assertEq(item.isSelected(), false);
})();

(function valuesThatAreNoFunctionLeaveNoCallback() {
    [null, undefined, 3, {}].forEach(function (value) {
        var item = new vx.MenuItem();
        __bind.log(true);
        assertEq(item.initWithCallback(value), true, String(value));
        item.activate();
        assertEq(__bind.log(), '', 'nothing reported for ' + String(value));
    });
})();

(function aThrowingCallbackIsReportedAndCalledAgain() {
    var item = new vx.MenuItem();
    var count = 0;
    item.initWithCallback(function () { ++count; throw new Error('menu failed'); });
    __bind.log(true);
    item.activate();
    var log = __bind.log(true);
    assertEq(log.split('menu failed').length - 1, 1, 'reported once: ' + log);
    item.activate();
    assertEq(count, 2, 'the item keeps working');
})();

(function aSecondInitialisationReplacesTheCallback() {
    var item = new vx.MenuItem();
    var seen = [];
    item.initWithCallback(function () { seen.push('first'); });
    item.initWithCallback(function () { seen.push('second'); });
    __bind.gc();
    item.activate();
    assertEq(seen, ['second']);
})();

(function itemRectangles() {
    // A 40 x 20 colour layer sizes the item.
    var item = new vx.MenuItemLabel();
    assertEq(item.initWithLabel(vx.LayerColor.create(red, 40, 20), null), true);
    item.setPositionX(100);
    item.setPositionY(50);
    assertEq(item.rect(), {x: 80, y: 40, width: 40, height: 20});
})();

(function labelItems() {
    var label = vx.Label.createWithBMFont('grid.fnt', 'ab');
    var item = new vx.MenuItemLabel();
    var hits = 0;
    assertEq(item.initWithLabel(label, function () { ++hits; }), true);
    assert(item.getLabel() === label);
    item.activate();
    assertEq(hits, 1);
    item.setString('abc');
    assertEq(label.getString(), 'abc');
    item.setDisabledColor({r: 1, g: 2, b: 3});
    assertEq(item.getDisabledColor(), {r: 1, g: 2, b: 3});
    item.setLabel(null);
    assertEq(item.getLabel(), null);
    item.setString('no label');

    var other = new vx.MenuItemLabel();
    var called = false;
    assertThrows(function () { other.initWithLabel({}, function () { called = true; }); }, 'Invalid Native Object');
    assertThrows(function () { other.initWithLabel(5, function () { called = true; }); },
                 'js_vexel_MenuItemLabel_initWithLabel : Error processing arguments');
    other.activate();
    assertEq([called, other.isEnabled()], [false, false], 'a failed initialisation installs nothing');
    assertThrows(function () { other.setLabel({}); }, 'Invalid Native Object');
    assertThrows(function () { other.setLabel('text'); }, 'js_vexel_MenuItemLabel_setLabel : Error processing arguments');
})();

(function atlasFontItemsTakeTheLowByteOfTheFirstCharacter() {
    var item = new vx.MenuItemAtlasFont();
    // 304 is 48 ('0') plus 256: the character map starts at '0' and "9" shows its white cell.
    assertEq(item.initWithString('9', 'digits.png', 8, 16, 304, null), true);
    item.setPositionX(20);
    item.setPositionY(20);
    show(item);
    assertEq(rgb(20, 20), [255, 255, 255]);
    assertEq(item.initWithString('9', 'digits.png', 8, 16, 200, null), true);
    __bind.tick();
    assertEq(rgb(20, 20), [0, 0, 0], 'byte 200 maps "9" to a black cell');
    assertThrows(function () { item.initWithString('9', 'digits.png', 8, 16, 48); },
                 'js_vexel_MenuItemAtlasFont_initWithString : wrong number of arguments: 5, was expecting 6');
})();

(function fontItemsShareTheClassDefaults() {
    assertEq([vx.MenuItemFont.getFontName(), vx.MenuItemFont.getFontSize()], ['Marker Felt', 32]);
    vx.MenuItemFont.setFontSize(40);
    vx.MenuItemFont.setFontName('Arial');
    var item = new vx.MenuItemFont();
    var hits = 0;
    assertEq(item.initWithString('Play', function () { ++hits; }), true);
    assertEq([item.getFontSize(), item.getFontName()], [40, 'Arial']);
    item.setFontSize(20);
    item.setFontName('Arial');
    assertEq([item.getFontSize(), vx.MenuItemFont.getFontSize()], [20, 40], 'the item\'s own size');
    item.activate();
    assertEq(hits, 1);
    var numbered = new vx.MenuItemFont();
    numbered.initWithString(5, null);
    assertEq(numbered.getLabel().getString(), '5', 'a number in its decimal form');
    assertThrows(function () { numbered.initWithString(null, null); },
                 'js_vexel_MenuItemFont_initWithString : Error processing arguments');
    assertThrows(function () { vx.MenuItemFont.setFontName(); },
                 'js_vexel_MenuItemFont_setFontName : wrong number of arguments');
    assertThrows(function () { vx.MenuItemFont.getFontSize(1); },
                 'js_vexel_MenuItemFont_getFontSize : wrong number of arguments');
    assertThrows(function () { vx.MenuItemFont.setFontSize('big'); },
                 'js_vexel_MenuItemFont_setFontSize : Error processing arguments');
    assertThrows(function () { item.setFontSize(); },
                 'js_vexel_MenuItemFont_setFontSizeObj : wrong number of arguments: 0, was expecting 1');
    vx.MenuItemFont.setFontSize(32);
    vx.MenuItemFont.setFontName('Marker Felt');
    var bare = new vx.MenuItemFont();
    bare.setFontSize(12);
    bare.setFontName('Arial');
})();

(function spriteItemsShowTheImageOfTheirState() {
    var normal = vx.LayerColor.create(red, 10, 10);
    var selected = vx.LayerColor.create(red, 10, 10);
    var item = new vx.MenuItemSprite();
    var hits = 0;
    assertEq(item.initWithNormalSprite(normal, selected, null, function () { ++hits; }), true);
    assert(item.getNormalImage() === normal && item.getSelectedImage() === selected);
    assertEq(item.getDisabledImage(), null);
    item.selected();
    assertEq([normal.isVisible(), selected.isVisible()], [false, true]);
    item.unselected();
    assertEq([normal.isVisible(), selected.isVisible()], [true, false]);
    item.setEnabled(false);
    item.setEnabled(true);
    item.activate();
    assertEq(hits, 1);
    var disabled = vx.LayerColor.create(red, 10, 10);
    item.setDisabledImage(disabled);
    assert(item.getDisabledImage() === disabled);
    item.setSelectedImage(null);
    assertEq(item.getSelectedImage(), null);
    item.setNormalImage(null);
    assert(item.getNormalImage() === normal, 'the item keeps an image to be sized by');
    item.selected();
    assertThrows(function () { item.initWithNormalSprite(normal, {}, null, null); }, 'Invalid Native Object');
    assertThrows(function () { item.initWithNormalSprite(normal, 'x', null, null); },
                 'js_vexel_MenuItemSprite_initWithNormalSprite : Error processing arguments');
})();

(function imageItems() {
    var item = new vx.MenuItemImage();
    assertEq(item.init(), true);
    var hits = 0;
    assertEq(item.initWithNormalImage('white.png', 'white.png', '', function () { ++hits; }), true);
    assert(item.getNormalImage() instanceof vx.Node);
    assertEq(item.getDisabledImage(), null, 'an empty name gives no image');
    assertEq(item.getContentSize(), {width: 16, height: 16});
    item.activate();
    assertEq(hits, 1);
    item.setDisabledSpriteFrame(null);
    item.setSelectedSpriteFrame(null);
    item.setNormalSpriteFrame(null);
    assertThrows(function () { item.setNormalSpriteFrame(vx.Node.create()); },
                 'js_vexel_MenuItemImage_setNormalSpriteFrame : Error processing arguments', 'a node is no frame');
    assertEq(typeof vx.MenuItemImage.create, 'undefined', 'no generated creator');
})();

(function togglesCycleTheirSubItems() {
    var toggle = new vx.MenuItemToggle();
    assertEq(toggle.getSelectedIndex(), 0);
    assertEq(toggle.getSelectedItem(), null);
    toggle.selected();
    toggle.unselected();
    toggle.setSelectedIndex(5);
    var a = new vx.MenuItem(), b = new vx.MenuItem(), c = new vx.MenuItem();
    [a, b, c].forEach(function (item) { item.initWithCallback(null); });
    assertEq(toggle.initWithItem(a), true);
    assert(toggle.getSelectedItem() === a);
    toggle.setSubItems([a, 'x', {}, b, c]);
    toggle.setSelectedIndex(2.7);
    assertEq(toggle.getSelectedIndex(), 2, 'truncated');
    assert(toggle.getSelectedItem() === c, 'the elements that are no items were passed over');
    toggle.setSelectedIndex(-1);
    assertEq(toggle.getSelectedIndex(), 0, 'negative numbers give 0');
    toggle.setSelectedIndex(9);
    assertEq(toggle.getSelectedIndex(), 0, 'past the sub-items changes nothing');
    toggle.activate();
    assertEq(toggle.getSelectedIndex(), 1, 'activation advances');
    toggle.addSubItem(null);
    toggle.addSubItem(new vx.MenuItem());
    assertThrows(function () { toggle.setSubItems('abc'); },
                 'js_vexel_MenuItemToggle_setSubItems : Error processing arguments');
    assertThrows(function () { toggle.setSubItems(null); },
                 'js_vexel_MenuItemToggle_setSubItems : Error processing arguments');
    assertThrows(function () { toggle.addSubItem(vx.Node.create()); },
                 'js_vexel_MenuItemToggle_addSubItem : Error processing arguments', 'a node is no item');
    assertEq(new vx.MenuItemToggle().initWithItem(null), true);
})();

(function menusLayOutTheirItems() {
    var first = new vx.MenuItemLabel(), second = new vx.MenuItemLabel();
    first.initWithLabel(vx.LayerColor.create(red, 10, 10), null);
    second.initWithLabel(vx.LayerColor.create(red, 10, 10), null);
    var menu = new vx.Menu();
    assertEq(menu.initWithArray([first, 'x', second]), true);
    assertEq(menu.getChildrenCount(), 2, 'the string is passed over');
    assertEq(menu.isEnabled(), true);
    menu.setEnabled(false);
    assertEq(menu.isEnabled(), false);
    menu.alignItemsHorizontallyWithPadding(10);
    assertEq([first.getPositionX(), second.getPositionX(), first.getPositionY()], [-10, 10, 0]);
    menu.alignItemsVerticallyWithPadding(4);
    assertEq([first.getPositionY(), second.getPositionY(), first.getPositionX()], [7, -7, 0]);
    menu.alignItemsHorizontally();
    assertEq(second.getPositionX() - first.getPositionX(), 15, 'the default gap of 5');
    menu.alignItemsVertically();
    assertEq(first.getPositionY() - second.getPositionY(), 15);
    assertThrows(function () { menu.alignItemsVertically(1); },
                 'js_vexel_Menu_alignItemsVertically : wrong number of arguments: 1, was expecting 0');
    assertThrows(function () { new vx.Menu().initWithArray(first); },
                 'js_vexel_Menu_initWithArray : Error processing arguments');
    show(menu);
})();

(function subclassesAndLengths() {
    vx.MenuItemLabel.prototype._ctor = function (onTap) { this.initWithLabel(vx.LayerColor.create(red, 4, 4), onTap); };
    var tapped = null;
    var button = new vx.MenuItemLabel(function (sender) { tapped = sender; });
    delete vx.MenuItemLabel.prototype._ctor;
    button.activate();
    assert(tapped === button, 'the item made by the constructor is the sender');
    [vx.MenuItem, vx.MenuItemLabel, vx.MenuItemAtlasFont, vx.MenuItemFont, vx.MenuItemSprite, vx.MenuItemImage,
     vx.MenuItemToggle, vx.Menu].forEach(function (cls) {
        assertEq([typeof cls.extend, cls.prototype.hasOwnProperty('ctor')], ['function', true]);
    });
    assertEq([vx.MenuItemAtlasFont.prototype.initWithString.length, vx.MenuItemSprite.prototype.initWithNormalSprite.length,
              vx.MenuItemImage.prototype.initWithNormalImage.length, vx.MenuItemLabel.prototype.initWithLabel.length,
              vx.MenuItemFont.prototype.initWithString.length, vx.MenuItem.prototype.ctor.length], [6, 4, 4, 2, 2, 0]);
    assert(vx.Menu.prototype instanceof vx.Layer.prototype.constructor, 'a menu is a layer');
})();
