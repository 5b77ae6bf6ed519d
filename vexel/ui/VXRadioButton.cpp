#include "vexel/core/VXRefLink.h"
#include "vexel/ui/VXRadioButton.h"

#include <new>

namespace vexel {
namespace ui {

// ---- RadioButton

RadioButton* RadioButton::create()
{
    return createAutoreleased(new (std::nothrow) RadioButton(), [](RadioButton* r) { return r->init(); });
}

RadioButton* RadioButton::create(const std::string& backGround, const std::string& backGroundSelected,
                                 const std::string& cross, const std::string& backGroundDisabled,
                                 const std::string& frontCrossDisabled, TextureResType texType)
{
    return createAutoreleased(new (std::nothrow) RadioButton(), [&](RadioButton* r) {
        return r->init(backGround, backGroundSelected, cross, backGroundDisabled, frontCrossDisabled, texType);
    });
}

RadioButton* RadioButton::create(const std::string& backGround, const std::string& cross, TextureResType texType)
{
    return create(backGround, "", cross, "", "", texType);
}

Ref* RadioButton::createInstance()
{
    return create();
}

RadioButton::~RadioButton()
{
    _radioButtonEventCallback = nullptr;
    _groupLink.set(nullptr);
}

void RadioButton::releaseUpEvent()
{
    Widget::releaseUpEvent();
    if (_isSelected) return;
    setSelected(true);
    sendSelectEvent(true);
}

void RadioButton::sendSelectEvent(bool selected)
{
    CallOutScope hold(this);
    const EventType type = selected ? EventType::SELECTED : EventType::UNSELECTED;
    if (_radioButtonEventCallback) _radioButtonEventCallback(this, type);
    if (_vxsEventCallback) _vxsEventCallback(this, static_cast<int>(type));
    if (selected && _group) _group->onChangedRadioButtonSelect(this);
}

Widget* RadioButton::createCloneInstance()
{
    return RadioButton::create();
}

void RadioButton::copySpecialProperties(Widget* widget)
{
    auto* model = dynamic_cast<RadioButton*>(widget);
    if (!model) return;
    AbstractCheckButton::copySpecialProperties(model);
    _radioButtonEventCallback = model->_radioButtonEventCallback;
    _vxsEventCallback = model->_vxsEventCallback;
    // The clone is no member of the model's group, so the group could not clear a link to itself
    // when it goes: the clone starts without one.
    _groupLink.set(nullptr);
}

// ---- RadioButtonGroup

RadioButtonGroup* RadioButtonGroup::create()
{
    return createAutoreleased(new (std::nothrow) RadioButtonGroup(), [](RadioButtonGroup* g) { return g->init(); });
}

RadioButtonGroup::~RadioButtonGroup()
{
    _radioButtonGroupEventCallback = nullptr;
    _selectedRadioButtonLink.set(nullptr);
    for (RadioButton* button : _radioButtons) {
        if (button->_group == this) button->_groupLink.set(nullptr);
    }
    _radioButtons.clear();
}

void RadioButtonGroup::addRadioButton(RadioButton* radioButton)
{
    if (!radioButton) return;
    radioButton->_groupLink.set(this);
    _radioButtons.pushBack(radioButton);
    if (!_allowedNoSelection && !_selectedRadioButton) setSelectedButtonWithoutEvent(radioButton);
}

void RadioButtonGroup::removeRadioButton(RadioButton* radioButton)
{
    if (!radioButton) return;
    const ssize_t index = _radioButtons.getIndex(radioButton);
    if (index < 0) return;
    radioButton->_groupLink.set(nullptr);
    if (radioButton == _selectedRadioButton) deselect();
    _radioButtons.erase(index);
    if (!_allowedNoSelection && !_selectedRadioButton && !_radioButtons.empty()) setSelectedButtonWithoutEvent(0);
}

void RadioButtonGroup::removeAllRadioButtons()
{
    while (!_radioButtons.empty()) removeRadioButton(_radioButtons.at(0));
}

RadioButton* RadioButtonGroup::getRadioButtonByIndex(int index) const
{
    if (index < 0 || index >= _radioButtons.size()) return nullptr;
    return _radioButtons.at(index);
}

int RadioButtonGroup::getSelectedButtonIndex() const
{
    return static_cast<int>(_radioButtons.getIndex(_selectedRadioButton));
}

void RadioButtonGroup::setSelectedButton(int index)
{
    if (index < 0 || index >= _radioButtons.size()) return;
    setSelectedButton(_radioButtons.at(index));
}

void RadioButtonGroup::setSelectedButton(RadioButton* radioButton)
{
    setSelectedButtonWithoutEvent(radioButton);
    onChangedRadioButtonSelect(_selectedRadioButton);
}

void RadioButtonGroup::setSelectedButtonWithoutEvent(int index)
{
    if (index < 0 || index >= _radioButtons.size()) return;
    setSelectedButtonWithoutEvent(_radioButtons.at(index));
}

void RadioButtonGroup::setSelectedButtonWithoutEvent(RadioButton* radioButton)
{
    if (!_allowedNoSelection && !radioButton) return;
    if (_selectedRadioButton == radioButton) return;
    if (!radioButton) {
        deselect();
        return;
    }
    if (_radioButtons.getIndex(radioButton) < 0) return;
    deselect();
    _selectedRadioButtonLink.set(radioButton);
    _selectedRadioButton->setSelected(true);
}

void RadioButtonGroup::setAllowedNoSelection(bool allowed)
{
    _allowedNoSelection = allowed;
    if (!_allowedNoSelection && !_selectedRadioButton && !_radioButtons.empty()) {
        setSelectedButton(_radioButtons.at(0));
    }
}

void RadioButtonGroup::deselect()
{
    if (_selectedRadioButton) {
        _selectedRadioButton->setSelected(false);
        _selectedRadioButton->sendSelectEvent(false);
    }
    _selectedRadioButtonLink.set(nullptr);
}

void RadioButtonGroup::onChangedRadioButtonSelect(RadioButton* radioButton)
{
    if (_selectedRadioButton != radioButton) {
        deselect();
        _selectedRadioButtonLink.set(radioButton);
    }
    CallOutScope hold(this, _selectedRadioButton);
    if (_radioButtonGroupEventCallback) {
        _radioButtonGroupEventCallback(_selectedRadioButton, getSelectedButtonIndex(), EventType::SELECT_CHANGED);
    }
    if (_vxsEventCallback) _vxsEventCallback(this, static_cast<int>(EventType::SELECT_CHANGED));
}

Widget* RadioButtonGroup::createCloneInstance()
{
    return RadioButtonGroup::create();
}

void RadioButtonGroup::copySpecialProperties(Widget* widget)
{
    auto* model = dynamic_cast<RadioButtonGroup*>(widget);
    if (!model) return;
    _radioButtonGroupEventCallback = model->_radioButtonGroupEventCallback;
    _vxsEventCallback = model->_vxsEventCallback;
    _selectedRadioButtonLink.set(model->_selectedRadioButton);
    _allowedNoSelection = model->_allowedNoSelection;
    _radioButtons.clear();
    for (RadioButton* button : model->_radioButtons) _radioButtons.pushBack(button);
}

} // namespace ui
} // namespace vexel
