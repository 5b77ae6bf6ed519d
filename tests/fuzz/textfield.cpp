// Typed input as scripts give it to the text field's editable label: a text of any bytes with a byte
// count of the script's choosing, under the length limit and the password mode. Input: a flag byte
// (1 password, 2 length limit, 4 delete after typing), the limit, a count byte (255: a count far past
// the text, else the count itself), then the text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "tests/fuzz/FuzzSupport.h"
#include "vexel/scripting/js-bindings/manual/ui/jsb_ui_helpers.h"
#include "vexel/ui/VXTextField.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool warmed = (vexel_fuzz::warmFontLookup(), true);
    (void)warmed;
    if (size < 3) return 0;
    const uint8_t flags = data[0];
    const std::string text(reinterpret_cast<const char*>(data + 3), size - 3);
    const size_t count = data[2] == 255 ? static_cast<size_t>(-1) : data[2];
    vexel::ui::UIVXTextField* field = vexel::ui::UIVXTextField::create("", "DejaVu Sans", 12);
    if (!field) return 0;
    field->setPasswordEnabled(flags & 1);
    field->setMaxLengthEnabled(flags & 2);
    field->setMaxLength(data[1]);
    field->setPasswordStyleText(text.substr(0, 1));
    uiTextFieldInsertText(field, text, count);
    uiTextFieldOnInsertText(field, field, text, count);
    if (flags & 4) field->deleteBackward();
    uiTextFieldDeleteBackward(field, nullptr, text, count);
    field->setPasswordText(text);
    vexel::PoolManager::getInstance()->getCurrentPool()->clear();
    return 0;
}
