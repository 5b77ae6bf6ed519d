#pragma once

// Native calls of the UI tables ("vxui") that check what the engine takes unchecked. The helpers
// named "[checked]" in the tables answer false for arguments the engine cannot take, which fails the
// script call with "Error processing arguments".

#include "vexel/ui/VXRadioButton.h"

// A radio button, or null to clear the selection (the engine refuses that when no selection is not
// allowed): always taken.
inline bool radioGroupSelect(vexel::ui::RadioButtonGroup* group, vexel::ui::RadioButton* button)
{
    group->setSelectedButton(button);
    return true;
}

inline bool radioGroupSelectWithoutEvent(vexel::ui::RadioButtonGroup* group, vexel::ui::RadioButton* button)
{
    group->setSelectedButtonWithoutEvent(button);
    return true;
}

// An index names one of the group's buttons.
inline bool radioGroupSelect(vexel::ui::RadioButtonGroup* group, int index)
{
    if (index < 0 || index >= group->getNumberOfRadioButtons()) return false;
    group->setSelectedButton(index);
    return true;
}

inline bool radioGroupSelectWithoutEvent(vexel::ui::RadioButtonGroup* group, int index)
{
    if (index < 0 || index >= group->getNumberOfRadioButtons()) return false;
    group->setSelectedButtonWithoutEvent(index);
    return true;
}
