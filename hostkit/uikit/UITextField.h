#pragma once

#include <functional>
#include <memory>
#include <string>

#include "hostkit/uikit/UIView.h"

namespace hostkit {

class UITextField;

// A font by name and size. Named look-ups know a fixed set of family names and answer null for
// any other, as the platform does for a font it does not have.
struct UIFont {
    std::string fontName;
    double pointSize = 0;

    static UIFont systemFontOfSize(double size);
    // False when the platform has no font of that name.
    static bool fontWithName(const std::string& name, double size, UIFont* font);
};

struct UIColor {
    double red = 0, green = 0, blue = 0, alpha = 0;
};

struct NSRange {
    size_t location = 0;
    size_t length = 0;
};

enum : int {
    UIKeyboardTypeDefault = 0,
    UIKeyboardTypeURL = 3,
    UIKeyboardTypePhonePad = 5,
    UIKeyboardTypeEmailAddress = 7,
    UIKeyboardTypeDecimalPad = 8,
};
enum : int {
    UIReturnKeyDefault = 0,
    UIReturnKeyGo = 1,
    UIReturnKeySearch = 6,
    UIReturnKeySend = 7,
    UIReturnKeyDone = 9,
};

class UITextFieldDelegate {
public:
    virtual ~UITextFieldDelegate() = default;
    virtual bool textFieldShouldBeginEditing(UITextField* field) { (void)field; return true; }
    virtual bool textFieldShouldEndEditing(UITextField* field) { (void)field; return true; }
    virtual bool textFieldShouldReturn(UITextField* field) { (void)field; return true; }
    // Range and lengths in UTF-16 code units.
    virtual bool shouldChangeCharactersInRange(UITextField* field, NSRange range, const std::string& replacement)
    {
        (void)field; (void)range; (void)replacement;
        return true;
    }
};

// A one-line text field. While it is the first responder the keyboard's text arrives here: every
// change is offered to the delegate first, applied, then reported to the editing-changed target.
// Return asks the delegate; losing the focus asks it whether editing may end.
class UITextField : public UIView, public UITextInput {
public:
    explicit UITextField(CGRect frame);
    ~UITextField() override;
    const char* className() const override { return "UITextField"; }

    const std::string& text() const { return _text; }
    void setText(const std::string& utf8) { _text = utf8; }
    const std::string& placeholder() const { return _placeholder; }
    void setPlaceholder(const std::string& utf8) { _placeholder = utf8; }
    const UIFont& font() const { return _font; }
    void setFont(const UIFont& font) { _font = font; }
    const UIColor& textColor() const { return _textColor; }
    void setTextColor(const UIColor& color) { _textColor = color; }

    int keyboardType = UIKeyboardTypeDefault;
    int returnKeyType = UIReturnKeyDefault;
    bool secureTextEntry = false;
    int autocorrectionType = 0;
    int autocapitalizationType = 0;
    int contentVerticalAlignment = 0;
    int borderStyle = 0;
    bool clearBackground = false;

    void setDelegate(UITextFieldDelegate* delegate) { _delegate = delegate; }
    UITextFieldDelegate* delegate() const { return _delegate; }
    // The target-action of the editing-changed control event.
    void setEditingChangedAction(std::function<void(UITextField*)> action) { _editingChanged = std::move(action); }

    virtual CGRect textRectForBounds(CGRect bounds) const { return bounds; }
    virtual CGRect editingRectForBounds(CGRect bounds) const { return textRectForBounds(bounds); }

    bool canBecomeFirstResponder() override { return true; }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;

    // The keyboard's client: text is appended at the end; "\n" is the return key.
    void insertText(const std::string& utf8) override;
    void deleteBackward() override;
    bool hasText() override { return !_text.empty(); }

    // Replaces a range of UTF-16 units, as a paste or an undo does, through the delegate's filter.
    bool replaceRange(NSRange range, const std::string& utf8);

private:
    std::string _text;
    std::string _placeholder;
    UIFont _font;
    UIColor _textColor;
    bool _editing = false;
    UITextFieldDelegate* _delegate = nullptr;
    std::function<void(UITextField*)> _editingChanged;
    // Lives as long as the field: a delegate call that destroyed the field leaves it expired.
    std::shared_ptr<UITextField*> _self;
};

// UTF-8 and UTF-16 conversions of the platform's strings.
std::u16string utf16FromUtf8(const std::string& utf8);
std::string utf8FromUtf16(const std::u16string& utf16);

} // namespace hostkit
