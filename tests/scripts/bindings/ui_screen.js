// A "vxui" screen driven by injected touches through the GL view: a layout with a button, a check
// box and a radio group; the events the listeners receive and the frames drawn. The view is 64 x 64,
// touches are in view coordinates (y down), pixels in GL coordinates (y up).

var scene = new vx.Scene();
var root = vxui.Layout.create();
root.setContentSize(64, 64);
root.setBackGroundColorType(1);
root.setBackGroundColor({r: 0, g: 0, b: 255});
scene.addChild(root);

var button = vxui.Button.create('red.png', 'green.png');
button.setPosition(16, 48);
root.addChild(button);
var check = vxui.CheckBox.create('red.png', 'green.png');
check.setPosition(48, 48);
root.addChild(check);
var group = vxui.RadioButtonGroup.create();
root.addChild(group);
var radios = [vxui.RadioButton.create('red.png', 'green.png'), vxui.RadioButton.create('red.png', 'green.png')];
radios[0].setPosition(16, 16);
radios[1].setPosition(48, 16);
radios.forEach(function (r) { root.addChild(r); group.addRadioButton(r); });

var events = [];
button.addTouchEventListener(function (sender, type) {
    assert(this === button && sender === button, 'the button is this and the sender');
    events.push('touch ' + type);
});
button.addClickEventListener(function (sender) { events.push('click ' + (sender === button)); });
check.addEventListener(function (sender, type) { events.push('check ' + type + ' ' + (this === check)); });
__bind.runScene(scene);

function tap(id, x, y, held) {
    __bind.touch('began', id, x, y);
    if (held) held();
    __bind.touch('ended', id, x, y);
}

(function buttonTap() {
    assertEq(__bind.pixel(16, 48), [255, 0, 0, 255], 'the button shows its normal image');
    assertEq(__bind.pixel(32, 32), [0, 0, 255, 255], 'the layout draws its background');
    tap(1, 16, 16, function () {
        __bind.tick();
        assertEq(__bind.pixel(16, 48), [0, 255, 0, 255], 'held, the button shows its pressed image');
    });
    assertEq(events, ['touch 0', 'touch 2', 'click true']);
    __bind.tick();
    assertEq(__bind.pixel(16, 48), [255, 0, 0, 255], 'released');
})();

(function checkBoxAndRadios() {
    events.length = 0;
    tap(2, 48, 16);
    tap(3, 48, 16);
    assertEq(events, ['check 0 true', 'check 1 true'], 'selected, then unselected');
    assertEq(group.getSelectedButtonIndex(), 0, 'the first radio button is selected at first');
    tap(4, 48, 48);
    assertEq([group.getSelectedButtonIndex(), radios[0].isSelected(), radios[1].isSelected()], [1, false, true]);
    __bind.tick();
    assertEq(__bind.pixel(48, 16), [0, 255, 0, 255], 'the selected radio button shows its cross');
    assertEq(__bind.pixel(16, 16), [255, 0, 0, 255], 'the other shows its background');
})();

(function listenerReplacedAndThrowing() {
    events.length = 0;
    button.addClickEventListener(null);
    tap(5, 16, 16);
    assertEq(events, ['touch 0', 'touch 2'], 'no click callback any more');
    var target = {name: 'target'};
    var seen = [];
    button.addTouchEventListener(function (sender, type) { seen.push(this.name + ' ' + type); }, target);
    button.addTouchEventListener(function () { throw new Error('listener failed'); });
    __bind.log(true);
    tap(6, 16, 16);
    assertEq(seen, ['target 0', 'target 2'], 'both forms are called');
    assert(__bind.log(true).indexOf('listener failed') >= 0, 'a throwing listener is reported');
    // Taking the component off leaves the widget without its target: nothing dangles.
    button.removeComponent('JSB_Callbacks');
    __bind.gc();
    tap(7, 16, 16);
    assertEq(seen.length, 2, 'the target form is gone with its component');
})();

(function targetListenerThatThrowsIsReported() {
    var target = {hits: 0};
    check.addEventListener(function () { this.hits++; throw new Error('target listener failed'); }, target);
    __bind.log(true);
    tap(8, 48, 16);
    assertEq(target.hits, 1, 'the target is this');
    assert(__bind.log(true).indexOf('target listener failed') >= 0, 'reported, not left pending');
})();

(function layoutParametersPlaceChildren() {
    var column = vxui.Layout.create();
    column.setContentSize(64, 64);
    column.setLayoutType(1);
    var item = vxui.Button.create('red.png');
    var p = vxui.LinearLayoutParameter.create();
    p.setMargin({left: 10, top: 4});
    item.setLayoutParameter(p);
    column.addChild(item);
    column.forceDoLayout();
    assertEq([item.getPositionX(), item.getPositionY()], [14, 56], "placed by its margin");
})();
