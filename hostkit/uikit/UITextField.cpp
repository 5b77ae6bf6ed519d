#include "hostkit/uikit/UITextField.h"

#include <algorithm>
#include <array>
#include <string>

namespace hostkit {

namespace {

const std::array<const char*, 8> kKnownFonts = {
    {"Helvetica", "Arial", "Thonburi", "Marker Felt", "Courier", "DejaVu Sans", "DejaVu Sans Mono", "Times New Roman"}};

} // namespace

UIFont UIFont::systemFontOfSize(double size)
{
    return UIFont{"Helvetica", size};
}

bool UIFont::fontWithName(const std::string& name, double size, UIFont* font)
{
    for (const char* known : kKnownFonts) {
        if (name == known) {
            if (font) *font = UIFont{name, size};
            return true;
        }
    }
    return false;
}

std::u16string utf16FromUtf8(const std::string& utf8)
{
    std::u16string out;
    size_t i = 0;
    while (i < utf8.size()) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        char32_t cp = 0xFFFD;
        size_t extra = 0;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            extra = 2;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            extra = 3;
        }
        bool valid = (c < 0x80 || extra > 0) && i + extra < utf8.size();
        for (size_t k = 1; valid && k <= extra; ++k) {
            const unsigned char next = static_cast<unsigned char>(utf8[i + k]);
            if ((next & 0xC0) != 0x80) valid = false;
            else cp = (cp << 6) | (next & 0x3F);
        }
        if (!valid) {
            cp = 0xFFFD;
            extra = 0;
        }
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
        i += extra + 1;
    }
    return out;
}

std::string utf8FromUtf16(const std::u16string& utf16)
{
    std::string out;
    for (size_t i = 0; i < utf16.size(); ++i) {
        char32_t cp = utf16[i];
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] < 0xE000) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp < 0xE000) {
            cp = 0xFFFD;
        }
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

UITextField::UITextField(CGRect frame)
    : UIView(frame), _font(UIFont::systemFontOfSize(17)), _self(std::make_shared<UITextField*>(this))
{
}

UITextField::~UITextField()
{
    if (isFirstResponder()) UIResponder::resignFirstResponder();
}

// As the platform keeps an object alive through its own method, the field notices a delegate call
// that destroyed it and touches nothing of itself afterwards.
bool UITextField::becomeFirstResponder()
{
    if (isFirstResponder()) return true;
    if (_delegate) {
        const std::weak_ptr<UITextField*> alive = _self;
        const bool mayBegin = _delegate->textFieldShouldBeginEditing(this);
        if (alive.expired() || !mayBegin) return false;
    }
    if (!UIResponder::becomeFirstResponder()) return false;
    _editing = true;
    return true;
}

// An edit ends once: the flag is down before the delegate hears of the end, so that the delegate
// closing the keyboard again (or removing the field's owner) does not end it a second time.
bool UITextField::resignFirstResponder()
{
    if (!isFirstResponder()) return true;
    if (_editing && _delegate) {
        _editing = false;
        const std::weak_ptr<UITextField*> alive = _self;
        const bool mayEnd = _delegate->textFieldShouldEndEditing(this);
        if (alive.expired()) return true;
        if (!mayEnd && isFirstResponder()) {
            _editing = true;
            return false;
        }
    }
    _editing = false;
    return UIResponder::resignFirstResponder();
}

bool UITextField::replaceRange(NSRange range, const std::string& utf8)
{
    if (_delegate && !_delegate->shouldChangeCharactersInRange(this, range, utf8)) return false;
    std::u16string text = utf16FromUtf8(_text);
    if (range.location > text.size()) return false;
    const size_t length = std::min(range.length, text.size() - range.location);
    text.replace(range.location, length, utf16FromUtf8(utf8));
    _text = utf8FromUtf16(text);
    // A copy: the target may destroy the field, and with it the action, while it runs.
    if (_editingChanged) {
        const std::function<void(UITextField*)> changed = _editingChanged;
        changed(this);
    }
    return true;
}

void UITextField::insertText(const std::string& utf8)
{
    if (utf8 == "\n") {
        if (_delegate) _delegate->textFieldShouldReturn(this);
        return;
    }
    replaceRange(NSRange{utf16FromUtf8(_text).size(), 0}, utf8);
}

void UITextField::deleteBackward()
{
    const std::u16string text = utf16FromUtf8(_text);
    if (text.empty()) return;
    size_t length = 1;
    if (text.size() >= 2 && text.back() >= 0xDC00 && text.back() < 0xE000) length = 2;
    replaceRange(NSRange{text.size() - length, length}, "");
}

} // namespace hostkit
