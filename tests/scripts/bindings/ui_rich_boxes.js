// vxui.Helper, rich text, the layout boxes and vxui.Scale9Sprite: their forms, refusals and what the
// nine-slice sprite draws.

(function helpers() {
    assertEq(vxui.Helper.prototype.seekWidgetByTag, undefined, 'static functions only');
    var root = vxui.Layout.create();
    var button = vxui.Button.create('red.png');
    button.setTag(7);
    button.setName('go');
    button.setActionTag(9);
    root.addChild(button);
    assert(vxui.Helper.seekWidgetByTag(root, 7) === button, 'found by tag, the same object');
    assert(vxui.Helper.seekWidgetByName(root, 'go') instanceof vxui.Button, 'a Button object');
    assert(vxui.Helper.seekActionWidgetByActionTag(root, 9) === button, 'found by action tag');
    assertEq([vxui.Helper.seekWidgetByTag(null, 7), vxui.Helper.seekWidgetByName(root, 'none')], [null, null]);
    assertThrows(function () { vxui.Helper.seekWidgetByName(5, 'go'); }, 'js_vexel_ui_Helper_seekWidgetByName : Error processing arguments');
    assertThrows(function () { vxui.Helper.seekWidgetByTag(root); }, 'js_vexel_ui_Helper_seekWidgetByTag : wrong number of arguments');
    var text = 'a\u00e9cde';
    assertEq([vxui.Helper.getSubStringOfUTF8String(text, 1, 3), vxui.Helper.getSubStringOfUTF8String(text, '1', -1),
              vxui.Helper.getSubStringOfUTF8String(text, 1, 0), vxui.Helper.getSubStringOfUTF8String(text, 5, 2),
              vxui.Helper.getSubStringOfUTF8String(text, 'x', 2.9)],
             ['\u00e9cd', '\u00e9cde', '', '', 'a\u00e9']);
    assertEq(vxui.Helper.restrictCapInsetRect({x: 5, y: 5, width: 20, height: 10}, {width: 10, height: 40}),
             {x: 0, y: 5, width: 0, height: 10});
    vxui.Helper.doLayout(null);
    vxui.Helper.changeLayoutSystemActiveState(false);
    vxui.Helper.changeLayoutSystemActiveState(true);
    assertEq(vxui.Helper.convertBoundingBoxToScreen(null), {x: 0, y: 0, width: 0, height: 0});
})();

(function richText() {
    var rich = vxui.RichText.create();
    assertThrows(function () { vxui.RichElementText.create(1, {r: 0, g: 0, b: 0}, 255, 'a', 'Arial'); },
                 'js_vexel_ui_RichElementText_create : wrong number of arguments');
    assertThrows(function () { vxui.RichElementText.create(1, {r: 0, g: 0, b: 0}, 255, 'a', 'Arial', NaN); },
                 'js_vexel_ui_RichElementText_create : Error processing arguments');
    var a = vxui.RichElementText.create(1, {r: 255, g: 0, b: 0}, 255, 'ab', 'Arial', 12);
    var b = vxui.RichElementImage.create(2, {r: 255, g: 255, b: 255}, 300, 'green.png');
    var c = vxui.RichElementCustomNode.create(3, {r: 255, g: 255, b: 255}, 255, vx.Node.create());
    assert(a instanceof vxui.RichElement && b instanceof vxui.RichElement && c instanceof vxui.RichElementCustomNode);
    var made = new vxui.RichElement();
    assertEq(made.init(4, {r: 1, g: 2, b: 3}, 511), true);
    rich.pushBackElement(a);
    rich.pushBackElement(null);
    rich.insertElement(b, 0);
    rich.insertElement(c, 9);
    rich.insertElement(c, 2);
    assertThrows(function () { rich.insertElement(c); },
                 'js_vexel_ui_RichText_insertElement : wrong number of arguments: 1, was expecting 2');
    rich.setVerticalSpace(2);
    rich.formatText();
    rich.removeElement(null);
    rich.removeElement('1');
    rich.removeElement(7);
    rich.removeElement(b);
    assertThrows(function () { rich.removeElement(undefined); }, 'js_vexel_ui_RichText_removeElement : wrong number of arguments');
    var scene = new vx.Scene();
    scene.addChild(rich);
    __bind.runScene(scene);
    __bind.drain();
    rich.formatText();
    __bind.tick();
    assertEq(c.init(3, {r: 0, g: 0, b: 0}, 255, vx.Node.create()), true, 'the kept element outlives the frame');
    assertThrows(function () { a.init(1, {r: 0, g: 0, b: 0}, 255, 'cd', 'Arial', 10); }, 'Invalid Native Object', 'the removed one does not');
})();

(function boxes() {
    [vxui.HBox, vxui.VBox, vxui.RelativeBox].forEach(function (Box) {
        var box = Box.create({width: 30, height: 20});
        assert(box instanceof vxui.Layout, 'a layout');
        assertEq(box.getContentSize(), {width: 30, height: 20});
        assertEq(Box.create().getContentSize(), {width: 0, height: 0});
        assertThrows(function () { Box.create({width: 1, height: 1}, 2); }, 'wrong number of arguments');
        assertThrows(function () { Box.create(5); }, 'wrong number of arguments');
        var made = new Box();
        assertThrows(function () { made.forceDoLayout(); }, 'Invalid Native Object', 'not initialised');
        assertEq(made.initWithSize({width: 4, height: 5}), true);
        assertEq(made.getContentSize(), {width: 4, height: 5}, 'usable once initialised');
    });
    assertEq([vxui.HBox.create().getLayoutType(), vxui.VBox.create().getLayoutType(), vxui.RelativeBox.create().getLayoutType()],
             [2, 1, 3]);
})();

(function nineSliceSprites() {
    var s = vxui.Scale9Sprite.create('red.png');
    assert(s instanceof vx.Node && s.getSprite() instanceof vx.Sprite, 'a node with its sprite');
    assertEq(s.getOriginalSize(), {width: 8, height: 8});
    assertEq(vxui.Scale9Sprite.create({x: 1, y: 1, width: 2, height: 2}, 'red.png').getCapInsets(), {x: 1, y: 1, width: 2, height: 2},
             '(insets, file)');
    assertEq(vxui.Scale9Sprite.create('red.png', {x: 0, y: 0, width: 4, height: 4}).getOriginalSize(), {width: 4, height: 4},
             '(file, rect)');
    assertEq(vxui.Scale9Sprite.createWithSpriteFrameName('no such frame'), null);
    var made = new vxui.Scale9Sprite();
    assertEq(made.initWithSpriteFrameName('no such frame'), false);
    assertEq(made.init(null, {x: 0, y: 0, width: 0, height: 0}, {x: 0, y: 0, width: 0, height: 0}), true, 'no image');
    assertThrows(function () { made.init(1, 2, 3, 4, 5); }, 'js_vexel_ui_Scale9Sprite_init : wrong number of arguments');
    assertThrows(function () { s.updateWithSprite(1, {}, true, {}); }, 'js_vexel_ui_Scale9Sprite_updateWithSprite : wrong number of arguments');
    s.setInsetLeft('2');
    assertEq(s.getInsetLeft(), 2, 'a numeric string');
    assertThrows(function () { s.setInsetLeft(undefined); }, 'js_vexel_ui_Scale9Sprite_setInsetLeft : Error processing arguments');
    s.setState(1);
    assertEq(s.getState(), 1);
    assert(s.getCapInsets() !== s.getCapInsets(), 'a new object each call');
    assertThrows(function () { s.setSpriteFrame(5); }, 'js_vexel_ui_Scale9Sprite_setSpriteFrame : Error processing arguments');
    assertThrows(function () { s.setSpriteFrame(); },
                 'js_vexel_ui_Scale9Sprite_setSpriteFrame : wrong number of arguments: 0, was expecting 1');
    var frame = vx.SpriteFrame.create('green.png', {x: 0, y: 0, width: 8, height: 8});
    s.setSpriteFrame(frame);
    s.setSpriteFrame(frame, {x: 2, y: 2, width: 4, height: 4});
    var copy = s.resizableSpriteWithCapInsets({x: 3, y: 3, width: 2, height: 2});
    assertEq(copy.getCapInsets(), {x: 3, y: 3, width: 2, height: 2}, 'the copy takes the insets given');

    var scene = new vx.Scene();
    var big = vxui.Scale9Sprite.create({x: 2, y: 2, width: 4, height: 4}, 'green.png');
    big.setPreferredSize({width: 40, height: 20});
    big.setPosition(32, 32);
    scene.addChild(big);
    __bind.runScene(scene);
    assertEq([__bind.pixel(14, 24), __bind.pixel(50, 40), __bind.pixel(32, 32)],
             [[0, 255, 0, 255], [0, 255, 0, 255], [0, 255, 0, 255]], 'stretched to 40 x 20');
    assert(__bind.pixel(10, 32)[1] === 0 && __bind.pixel(32, 44)[1] === 0, 'and no further');
})();
