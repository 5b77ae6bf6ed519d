// vx.Control and vx.ControlButton. Touches are made in view coordinates of the 64 x 64 view (y down).

function touchAt(x, y) {
    var touch = new vx.Touch();
    touch.setTouchInfo(1, x, y);
    return touch;
}

(function aScriptConstructedControlHasNotRunItsInit() {
    var bare = new vx.Control();
    assertEq([bare.isEnabled(), bare.getState()], [false, 1], 'the constructor runs no init');
    assert(bare instanceof vx.Control && bare instanceof vx.Layer);
    assertEq(vx.Control.create().isEnabled(), true, 'create runs it');
    assertEq(bare.init(), true, 'the inherited init runs the control\'s own');
    assertEq(bare.isEnabled(), true);
    assertThrows(function () { vx.Control.create(1); }, 'js_vexel_extension_Control_create : wrong number of arguments');
})();

(function argumentsConvertAsTheirKinds() {
    var c = vx.Control.create();
    c.setEnabled('false');
    assertEq(c.isEnabled(), true, 'a string that is not empty is true');
    c.setEnabled(0);
    assertEq([c.isEnabled(), c.getState()], [false, 4], 'disabled');
    c.setSelected({});
    c.setHighlighted('');
    assertEq([c.isSelected(), c.isHighlighted()], [true, false]);
    assertThrows(function () { c.setEnabled(); },
                 'js_vexel_extension_Control_setEnabled : wrong number of arguments: 0, was expecting 1');
    assertThrows(function () { vx.Control.prototype.isEnabled.call({}); },
                 'js_vexel_extension_Control_isEnabled : Invalid Native Object');
    assertThrows(function () { vx.Control.prototype.isEnabled.call(vx.Node.create()); },
                 'js_vexel_extension_Control_isEnabled : Invalid Native Object', 'a node is no control');
})();

(function eventMasksPassUnchanged() {
    var c = vx.Control.create();
    __ext.recordEvents(c);
    c.sendActionsForControlEvents(1.9);
    assertEq(__ext.recorded(c), [1], 'truncated toward zero');
    c.sendActionsForControlEvents(256 | 32 | 1);
    assertEq(__ext.recorded(c), [1, 32, 256], 'each set bit, lowest first');
    c.sendActionsForControlEvents(-1);
    assertEq(__ext.recorded(c).length, 9, 'only the nine event bits exist');
    __bind.log(true);
    assertThrows(function () { c.sendActionsForControlEvents(NaN); },
                 'js_vexel_extension_Control_sendActionsForControlEvents : Error processing arguments');
    assert(__bind.log().indexOf('jsb: ERROR: File vexel/scripting/js-bindings/auto/jsb_vexel_extension_auto') === 0,
           'the failure line names the module\'s source');
})();

(function touchesAreCheckedAndNeverNull() {
    var c = vx.Control.create();
    c.setContentSize(20, 20);
    assertEq([c.isTouchInside(touchAt(10, 54)), c.isTouchInside(touchAt(40, 10))], [true, false]);
    c.setPosition(30, 0);
    var local = c.getTouchLocation(touchAt(35, 60));
    assertEq([Math.round(local.x), Math.round(local.y)], [5, 4], 'in the control\'s own space');
    assertThrows(function () { c.isTouchInside(5); }, 'js_vexel_extension_Control_isTouchInside : Error processing arguments');
    assertThrows(function () { c.isTouchInside(null); }, 'js_vexel_extension_Control_isTouchInside : Error processing arguments');
    assertThrows(function () { c.getTouchLocation(vx.Node.create()); },
                 'js_vexel_extension_Control_getTouchLocation : Error processing arguments', 'a node is no touch');
    __bind.log(true);
    assertThrows(function () { c.isTouchInside({}); }, 'Invalid Native Object');
    assert(/Function: js_vexel_extension_Control_isTouchInside\nInvalid Native Object\n/.test(__bind.log()),
           'logged with the wrapper\'s name, reported bare');
    var parent = vx.Node.create();
    parent.setVisible(false);
    parent.addChild(c);
    assertEq(c.hasVisibleParents(), false);
})();

(function buttonsAndTheirStates() {
    var b = vx.ControlButton.create('Go', 'Arial', 12);
    assert(b instanceof vx.ControlButton && b instanceof vx.Control, 'a button');
    assertEq([b.getCurrentTitle(), b.isEnabled(), b.getZoomOnTouchDown()], ['Go', true, true]);
    b.setTitleForState(42, 1);
    assertEq([b.getTitleForState(1), b.getCurrentTitle()], ['42', '42'], 'a number in its string form');
    assertEq(b.getTitleForState(2), '42', 'a state without a title shows the normal one');
    b.setTitleForState('Hold', 2);
    b.setHighlighted(true);
    assertEq([b.getState(), b.getCurrentTitle()], [2, 'Hold'], 'the button\'s own override is reached');
    b.setHighlighted(false);
    // The press zoom would wait for ever on a button that is never shown.
    b.stopAllActions();
    assertThrows(function () { b.setTitleForState('x'); },
                 'js_vexel_extension_ControlButton_setTitleForState : wrong number of arguments: 1, was expecting 2');
    assertThrows(function () { b.getCurrentTitle(1); },
                 'js_vexel_extension_ControlButton_getCurrentTitle : wrong number of arguments');

    b.setTitleColorForState({r: 10, g: 20, b: 300}, 1);
    assertEq([b.getTitleColorForState(1), b.getCurrentTitleColor()], [{r: 10, g: 20, b: 44}, {r: 10, g: 20, b: 44}],
             'components keep their low byte');
    b.setTitleTTFSizeForState(20, 1);
    assertEq([b.getTitleTTFSizeForState(1), b.getTitleTTFForState(1)], [20, 'Arial']);
    b.setMargins(3, 5);
    assertEq([b.getHorizontalOrigin(), b.getVerticalMargin()], [3, 5]);
    b.setPreferredSize({width: 40, height: 20});
    assertEq([b.getPreferredSize(), b.doesAdjustBackgroundImage()], [{width: 40, height: 20}, false]);
    b.setLabelAnchorPoint({x: 0, y: 1});
    assertEq(b.getLabelAnchorPoint(), {x: 0, y: 1});
    b.setScaleRatio(1.5);
    assertEq(b.getScaleRatio(), 1.5);

    var label = b.getTitleLabel();
    assert(Object.getPrototypeOf(label) === vx.Label.prototype, 'the label\'s own class, not a plain node');
    assert(b.getTitleLabelForState(1) === label, 'one script object for the native');
    var other = vx.Label.createWithSystemFont('Other', 'Arial', 10);
    b.setTitleLabelForState(other, 1);
    assert(b.getTitleLabel() === other, 'the normal state shows its new label');
})();

(function buttonCreateFormsGoByCount() {
    assert(vx.ControlButton.create() instanceof vx.ControlButton, 'no arguments');
    ['big', NaN].forEach(function (size) {
        assertThrows(function () { vx.ControlButton.create('a', 'Arial', size); },
                     'js_vexel_extension_ControlButton_create : wrong number of arguments');
    });
    [[5], [1, 2, 3, 4], [vx.Node.create(), 5]].forEach(function (args) {
        assertThrows(function () { vx.ControlButton.create.apply(null, args); },
                     'js_vexel_extension_ControlButton_create : wrong number of arguments', JSON.stringify(args));
    });
    assertThrows(function () { vx.ControlButton.create({}); }, 'Invalid Native Object');
    assertEq(vx.ControlButton.create(null), null, 'no background: the button\'s init refuses it');
    assertEq(vx.ControlButton.create.length, 0);
    assertEq(vx.ControlButton.prototype.initWithTitleAndFontNameAndFontSize.length, 3);
})();

(function scriptSubclassesInitialiseTheirButton() {
    var Titled = vx.ControlButton.extend({
        _ctor: function (title) { this.initWithTitleAndFontNameAndFontSize(title, 'Arial', 14); }
    });
    var b = new Titled('Sub');
    assert(b instanceof vx.ControlButton);
    assertEq([b.getCurrentTitle(), b.isEnabled()], ['Sub', true]);
    assertThrows(function () { b.ctor(); }, 'already has a native object');
    var bare = new vx.ControlButton();
    assertEq(bare.initWithLabelAndBackgroundSprite(null, null), false, 'the init refuses a missing part');
    assertEq(bare.getTitleLabel(), null);
})();

(function aButtonDrawsTheBackgroundOfItsState() {
    var frame = function (name) { return vx.SpriteFrame.create(name, {x: 0, y: 0, width: 8, height: 8}); };
    var scene = new vx.Scene();
    var b = vx.ControlButton.create('', 'Arial', 12);
    b.setBackgroundSpriteFrameForState(frame('red.png'), 1);
    b.setBackgroundSpriteFrameForState(frame('green.png'), 2);
    b.setPreferredSize({width: 20, height: 20});
    b.setPosition(32, 32);
    scene.addChild(b);
    __bind.runScene(scene);
    assertEq(__bind.pixel(24, 24), [255, 0, 0, 255], 'the normal background');
    assertEq(__bind.pixel(8, 8), [0, 0, 0, 255], 'nothing outside the button');
    b.setZoomOnTouchDown(false);
    b.setHighlighted(true);
    __bind.tick();
    assertEq(__bind.pixel(24, 24), [0, 255, 0, 255], 'the highlighted background');
    b.setBackgroundSpriteFrameForState(null, 2);
    __bind.tick();
    assertEq(__bind.pixel(24, 24), [255, 0, 0, 255], 'a state without a background shows the normal one');
})();
