#pragma once

#include <functional>
#include <string>

#include "vexel/core/VXRefLink.h"
#include "vexel/core/VXVector.h"
#include "vexel/ui/VXCheckBox.h"

namespace vexel {
namespace ui {

class RadioButtonGroup;

// A two-state button that a touch selects but never unselects; in a group at most one is selected.
class RadioButton : public AbstractCheckButton {
public:
    enum class EventType { SELECTED = 0, UNSELECTED = 1 };
    using RadioButtonCallback = std::function<void(RadioButton*, EventType)>;

    static RadioButton* create();
    static RadioButton* create(const std::string& backGround, const std::string& backGroundSelected,
                               const std::string& cross, const std::string& backGroundDisabled,
                               const std::string& frontCrossDisabled, TextureResType texType = TextureResType::FILE);
    static RadioButton* create(const std::string& backGround, const std::string& cross,
                               TextureResType texType = TextureResType::FILE);
    static Ref* createInstance();
    ~RadioButton() override;

    void addEventListener(const RadioButtonCallback& callback) { _radioButtonEventCallback = callback; }
    RadioButtonGroup* getGroup() const { return _group; }
    std::string getDescription() const override { return "RadioButton"; }

protected:
    RadioButton() = default;

    void releaseUpEvent() override;
    void sendSelectEvent(bool selected) override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;

    RadioButtonCallback _radioButtonEventCallback;
    RadioButtonGroup* _group = nullptr;
    RefPointerLink<RadioButtonGroup> _groupLink{&_group};

    friend class RadioButtonGroup;
};

// An invisible widget keeping an ordered list of radio buttons, at most one selected.
class RadioButtonGroup : public Widget {
public:
    enum class EventType { SELECT_CHANGED = 0 };
    using RadioButtonGroupCallback = std::function<void(RadioButton*, int, EventType)>;

    static RadioButtonGroup* create();
    ~RadioButtonGroup() override;

    void addEventListener(const RadioButtonGroupCallback& callback) { _radioButtonGroupEventCallback = callback; }

    virtual int getSelectedButtonIndex() const;
    // Indices outside the list are ignored.
    virtual void setSelectedButton(int index);
    virtual void setSelectedButton(RadioButton* radioButton);
    virtual void setSelectedButtonWithoutEvent(int index);
    virtual void setSelectedButtonWithoutEvent(RadioButton* radioButton);
    virtual void addRadioButton(RadioButton* radioButton);
    virtual void removeRadioButton(RadioButton* radioButton);
    virtual void removeAllRadioButtons();

    ssize_t getNumberOfRadioButtons() const { return _radioButtons.size(); }
    RadioButton* getRadioButtonByIndex(int index) const;
    void setAllowedNoSelection(bool allowed);
    bool isAllowedNoSelection() const { return _allowedNoSelection; }
    std::string getDescription() const override { return "RadioButtonGroup"; }

protected:
    RadioButtonGroup() = default;

    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;

    void onChangedRadioButtonSelect(RadioButton* radioButton);
    void deselect();

    Vector<RadioButton*> _radioButtons;
    RadioButtonGroupCallback _radioButtonGroupEventCallback;
    RadioButton* _selectedRadioButton = nullptr;
    RefPointerLink<RadioButton> _selectedRadioButtonLink{&_selectedRadioButton};
    bool _allowedNoSelection = false;

    friend class RadioButton;
};

} // namespace ui
} // namespace vexel
