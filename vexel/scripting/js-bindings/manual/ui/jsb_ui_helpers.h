#pragma once

// The UI bindings' calls that take a byte count from script with a text: the count is kept within
// the text, so the engine never copies bytes past its end.

#include <cstddef>
#include <string>

namespace vexel {
class TextFieldTTF;
namespace ui {
class UIVXTextField;
}
} // namespace vexel

// The count of bytes of `text` that a script's count may name: at most the text's length.
size_t uiTextByteCount(const std::string& text, size_t count);

void uiTextFieldInsertText(vexel::ui::UIVXTextField* field, const std::string& text, size_t count);
bool uiTextFieldOnInsertText(vexel::ui::UIVXTextField* field, vexel::TextFieldTTF* sender, const std::string& text,
                             size_t count);
bool uiTextFieldDeleteBackward(vexel::ui::UIVXTextField* field, vexel::TextFieldTTF* sender,
                               const std::string& text, size_t count);
