#pragma once

// The UI bindings' calls that take a byte count from script with a text: the count is kept within
// the text, so the engine never copies bytes past its end.

#include <cstddef>
#include <string>

namespace vexel {
class Size;
class TextFieldTTF;
namespace ui {
class EditBox;
class Scale9Sprite;
class ScrollView;
class ScrollViewBar;
class UIVXTextField;
} // namespace ui
} // namespace vexel

// The count of bytes of `text` that a script's count may name: at most the text's length.
size_t uiTextByteCount(const std::string& text, size_t count);

void uiTextFieldInsertText(vexel::ui::UIVXTextField* field, const std::string& text, size_t count);
bool uiTextFieldOnInsertText(vexel::ui::UIVXTextField* field, vexel::TextFieldTTF* sender, const std::string& text,
                             size_t count);
bool uiTextFieldDeleteBackward(vexel::ui::UIVXTextField* field, vexel::TextFieldTTF* sender,
                               const std::string& text, size_t count);

// The edit box of the sprite forms with pressed and disabled sprites: the box draws only the normal
// one, the others are checked and then have no effect.
vexel::ui::EditBox* uiEditBoxCreate(const vexel::Size& size, vexel::ui::Scale9Sprite* normal,
                                    vexel::ui::Scale9Sprite* pressed, vexel::ui::Scale9Sprite* disabled = nullptr);

// Scroll bars that scripts make keep their scroll view while they live (the view's own bars, its
// children, do not): a script's bar may outlive the view it reads when it is scrolled.
// uiNewScrollViewBar is the script constructor's (not initialised, not autoreleased).
vexel::ui::ScrollViewBar* uiNewScrollViewBar(vexel::ui::ScrollView* parent, int direction);
vexel::ui::ScrollViewBar* uiCreateScrollViewBar(vexel::ui::ScrollView* parent, int direction);
