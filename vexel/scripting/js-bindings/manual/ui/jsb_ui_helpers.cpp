#include "vexel/scripting/js-bindings/manual/ui/jsb_ui_helpers.h"

#include <algorithm>
#include <new>

#include "vexel/ui/VXEditBox.h"
#include "vexel/ui/VXScrollView.h"
#include "vexel/ui/VXScrollViewBar.h"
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

vexel::ui::EditBox* uiEditBoxCreate(const vexel::Size& size, vexel::ui::Scale9Sprite* normal,
                                    vexel::ui::Scale9Sprite*, vexel::ui::Scale9Sprite*)
{
    return vexel::ui::EditBox::create(size, normal);
}

namespace {

class KeptParentScrollViewBar final : public vexel::ui::ScrollViewBar {
public:
    KeptParentScrollViewBar(vexel::ui::ScrollView* parent, int direction)
        : ScrollViewBar(parent, direction), _kept(parent)
    {
        VX_SAFE_RETAIN(_kept);
    }
    ~KeptParentScrollViewBar() override { VX_SAFE_RELEASE(_kept); }

private:
    vexel::ui::ScrollView* _kept;
};

} // namespace

vexel::ui::ScrollViewBar* uiNewScrollViewBar(vexel::ui::ScrollView* parent, int direction)
{
    return new (std::nothrow) KeptParentScrollViewBar(parent, direction);
}

vexel::ui::ScrollViewBar* uiCreateScrollViewBar(vexel::ui::ScrollView* parent, int direction)
{
    return vexel::createAutoreleased(uiNewScrollViewBar(parent, direction),
                                     [](vexel::ui::ScrollViewBar* bar) { return bar->init(); });
}
