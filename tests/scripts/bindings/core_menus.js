// Menu and menu-item factories, their callbacks, and the scene and layer natives.

(function creatorsKeepTheCallbackAndTarget() {
    var calls = [];
    var f = function (sender) { calls.push([this, sender]); };
    var t = {name: 't'};
    var item = vx.MenuItemFont.create('Go', f, t);
    assert(__core.slot(item, 0) === f && __core.slot(item, 1) === t);
    __core.activate(item);
    assertEq(calls.length, 1);
    assert(calls[0][0] === t && calls[0][1] === item, 'called on the target with the item');

    var plain = vx.MenuItem.create(f, t, 'u');
    assert(__core.slot(plain, 0) === f, 'the callback');
    assertEq(__core.slot(plain, 1), undefined, 'three arguments give no target');
    __core.activate(plain);
    assert(calls[1][0] === plain, 'without a target the item is this');
    assertThrows(function () { vx.MenuItem.create(); }, 'wrong number of arguments');
    assertThrows(function () { vx.MenuItemFont.create(); }, 'wrong number of arguments: 0, was expecting 1 or 2 or 3');
    assertThrows(function () { vx.MenuItemLabel.create(5); }, 'Invalid Native Object');
    var labelled = vx.MenuItemLabel.create(new vx.Node(), f);
    assert(__core.slot(labelled, 0) === f);
})();

(function creatorsWithoutACallbackGiveNone() {
    var calls = 0;
    var f = function () { calls++; };
    var n = function () { return new vx.Node(); };
    var withOne = vx.MenuItemFont.create('With', f);
    var items = [vx.MenuItemFont.create('Bare'), vx.MenuItem.create(undefined), vx.MenuItemLabel.create(n()),
                 vx.MenuItemSprite.create(n(), n()), vx.MenuItemSprite.create(n(), n(), n()),
                 vx.MenuItemLabel.create(n(), undefined, {})];
    items.forEach(function (item) {
        assertEq(__core.slot(item, 0), undefined, 'no callback kept');
        __core.activate(item);
    });
    assertEq(calls, 0, 'activating them calls nothing');
    __core.activate(withOne);
    assertEq(calls, 1);
})();

(function spriteItemForms() {
    var f = function () {};
    var t = {};
    var n = function () { return new vx.Node(); };
    var five = vx.MenuItemSprite.create(n(), n(), f, t, 'x');
    assert(__core.slot(five, 0) === f);
    assertEq(__core.slot(five, 1), undefined, 'a function third with five arguments uses no target');
    var four = vx.MenuItemSprite.create(n(), n(), f, t);
    assert(__core.slot(four, 1) === t);
    var disabled = vx.MenuItemSprite.create(n(), n(), n(), f, t);
    assert(__core.slot(disabled, 0) === f && __core.slot(disabled, 1) === t);
    assertThrows(function () { vx.MenuItemSprite.create(n()); }, 'Invalid number of arguments. Expecting: 2 <= args <= 5');
    assertThrows(function () { vx.MenuItemSprite.create(n(), 5); }, 'Invalid Native Object');
    assertThrows(function () { vx.MenuItemSprite.create(n(), n(), 5); }, 'Invalid Native Object');
})();

(function setCallbackReplacesAndRemoves() {
    var calls = [];
    var item = vx.MenuItemFont.create('A', function () { calls.push('creator'); });
    item.setCallback(function (sender) { calls.push([this, sender]); }, 7);
    __core.activate(item);
    assertEq(calls.length, 1, 'one callback runs');
    assert(calls[0][0] === item && calls[0][1] === item, 'a target that is no object gives the item itself');
    item.setCallback(5);
    __core.activate(item);
    assertEq(calls.length, 1, 'removed');
    assertThrows(function () { item.setCallback(); },
                 'js_vexel_MenuItem_setCallback : wrong number of arguments: 0, was expecting 1');
})();

(function togglesMenusAndLayouts() {
    var a = vx.MenuItemFont.create('One');
    var b = vx.MenuItemFont.create('Two');
    var toggle = vx.MenuItemToggle._create(a, b);
    assert(toggle instanceof vx.MenuItemToggle);
    assertThrows(function () { vx.MenuItemToggle._create(a, 5); }, 'Invalid Native Object');
    assertThrows(function () { vx.MenuItemToggle._create(); }, 'wrong number of arguments');
    var c = vx.MenuItemFont.create('Three');
    var d = vx.MenuItemFont.create('Four');
    var menu = vx.Menu._create(c, d);
    assertEq(menu.getChildrenCount(), 2);
    menu.alignItemsInColumns(2);
    assertEq(c.getPosition().y, d.getPosition().y, 'one row of two columns');
    assert(c.getPosition().x < d.getPosition().x);
    menu.alignItemsInRows(2);
    assertEq(c.getPosition().x, d.getPosition().x, 'one column of two rows');
    assertEq(vx.Menu._create().getChildrenCount(), 0);
    assertThrows(function () { vx.Menu._create(5); }, 'Invalid Native Object');
})();

(function aClickOnARunningMenuCallsTheItem() {
    var scene = new vx.Scene();
    var clicked = 0;
    var item = vx.MenuItemFont.create('Tap', function () { clicked++; });
    var menu = vx.Menu._create(item);
    scene.addChild(menu);
    __bind.runScene(scene);
    __bind.touch('began', 1, 32, 32);
    __bind.touch('ended', 1, 32, 32);
    assertEq(clicked, 1);
})();

(function scenesAndMultiplexes() {
    var scene = new vx.Scene();
    assertEq(scene.init(), true);
    assertThrows(function () { scene.init(1); }, 'js_vexel_Scene_init : wrong number of arguments: 1, was expecting 0');
    var a = new vx.Layer();
    var b = new vx.Layer();
    var multiplex = vx.LayerMultiplex.create(a, 7, b);
    assert(multiplex instanceof vx.LayerMultiplex);
    assertEq(multiplex.getChildrenCount(), 1, 'the first layer shows');
    assertEq(a.init(), true);
})();
