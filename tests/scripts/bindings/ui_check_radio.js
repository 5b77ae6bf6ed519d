// vxui.AbstractCheckButton, vxui.CheckBox, vxui.RadioButton and vxui.RadioButtonGroup.

(function checkBoxes() {
    assertEq(vxui.AbstractCheckButton.create, undefined, 'the abstract class has no create');
    assertThrows(function () { vxui.CheckBox.create('a', 'b', 'c', 'd'); }, 'js_vexel_ui_CheckBox_create : wrong number of arguments');
    assertThrows(function () { vxui.CheckBox.create('a', 'b', 'x'); }, 'js_vexel_ui_CheckBox_create : wrong number of arguments');
    var two = vxui.CheckBox.create('red.png', 'green.png');
    assert(two instanceof vxui.AbstractCheckButton && two instanceof vxui.CheckBox, 'a check box');
    assertEq(two.getRendererBackground().getContentSize(), {width: 8, height: 8});
    assertEq(two.getRendererBackgroundSelected().getContentSize(), {width: 0, height: 0}, 'selected stays empty');
    assert(vxui.CheckBox.create().getRendererFrontCross() instanceof vx.Sprite, 'create makes the renderers');
    assertEq(new vxui.CheckBox().getRendererFrontCross(), null, 'not yet initialised');
    assertThrows(function () { two.loadTextures('a', 'b'); },
                 'js_vexel_ui_AbstractCheckButton_loadTextures : wrong number of arguments: 2, was expecting 5');
    var events = [];
    two.addEventListener(function (sender, type) { events.push(type); });
    two.setSelected(true);
    assertEq([two.isSelected(), events], [true, []], 'setSelected sends no event');
    two.setZoomScale(0.5);
    assertEq(two.getZoomScale(), 0.5);
    assertThrows(function () { two.addEventListener(); }, 'Invalid number of arguments');
    assert(vxui.RadioButton.create() instanceof vxui.RadioButton, 'a radio button');
    assertEq(vxui.RadioButton.prototype.addEventListener, undefined, 'radio buttons have no listener');
})();

(function radioGroups() {
    var group = vxui.RadioButtonGroup.create();
    assertEq(group.getSelectedButtonIndex(), -1);
    assertEq([group.getRadioButtonByIndex(-1), group.getRadioButtonByIndex(0)], [null, null]);
    var a = vxui.RadioButton.create(), b = vxui.RadioButton.create();
    group.addRadioButton(a);
    group.addRadioButton(b);
    group.addRadioButton(null);
    assertEq(group.getNumberOfRadioButtons(), 2);
    assert(group.getRadioButtonByIndex(1) === b, 'the same script object');
    assertThrows(function () { group.addRadioButton(5); },
                 'js_vexel_ui_RadioButtonGroup_addRadioButton : Error processing arguments');
    assertThrows(function () { group.addRadioButton(undefined); },
                 'js_vexel_ui_RadioButtonGroup_addRadioButton : Error processing arguments');
    assertThrows(function () { group.addRadioButton(vxui.CheckBox.create()); },
                 'js_vexel_ui_RadioButtonGroup_addRadioButton : Error processing arguments');
    group.setSelectedButton(1);
    assertEq(group.getSelectedButtonIndex(), 1);
    group.setSelectedButton('0');
    assertEq(group.getSelectedButtonIndex(), 0);
    assertThrows(function () { group.setSelectedButton('x'); },
                 'js_vexel_ui_RadioButtonGroup_setSelectedButton : wrong number of arguments');
    [[5, 'setSelectedButton'], [2, 'setSelectedButton'], [-3, 'setSelectedButtonWithoutEvent']].forEach(function (c) {
        assertThrows(function () { group[c[1]](c[0]); },
                     'js_vexel_ui_RadioButtonGroup_' + c[1] + ' : Error processing arguments', 'index ' + c[0]);
    });
    assertEq(group.getSelectedButtonIndex(), 0, 'an index outside the group selects nothing');
    group.setAllowedNoSelection(true);
    assertEq(group.isAllowedNoSelection(), true);
    group.setSelectedButton(null);
    assertEq(group.getSelectedButtonIndex(), -1, 'null clears the selection');
    group.setSelectedButtonWithoutEvent(b);
    assertEq([group.getSelectedButtonIndex(), b.isSelected()], [1, true]);
    group.removeAllRadioButtons();
    assertEq(group.getNumberOfRadioButtons(), 0);
})();
