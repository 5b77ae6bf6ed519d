#include "vexel/scripting/js-bindings/manual/ui/jsb_ui_helpers.h"

#include <algorithm>

#include "vexel/ui/VXTextField.h"

size_t uiTextByteCount(const std::string& text, size_t count)
{
    return std::min(count, text.size());
}

void uiTextFieldInsertText(vexel::ui::UIVXTextField* field, const std::string& text, size_t count)
{
    field->insertText(text.c_str(), uiTextByteCount(text, count));
}

bool uiTextFieldOnInsertText(vexel::ui::UIVXTextField* field, vexel::TextFieldTTF* sender, const std::string& text,
                             size_t count)
{
    return field->onTextFieldInsertText(sender, text.c_str(), uiTextByteCount(text, count));
}

bool uiTextFieldDeleteBackward(vexel::ui::UIVXTextField* field, vexel::TextFieldTTF* sender,
                               const std::string& text, size_t count)
{
    return field->onTextFieldDeleteBackward(sender, text.c_str(), uiTextByteCount(text, count));
}
