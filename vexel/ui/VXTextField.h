#pragma once

#include <functional>
#include <string>

#include "vexel/core/VXRefLink.h"
#include "vexel/text/VXTextFieldTTF.h"
#include "vexel/ui/VXButton.h"
#include "vexel/ui/VXWidget.h"

namespace vexel {
namespace ui {

// The text field inside the TextField widget: a TextFieldTTF that is its own delegate, limits its
// input to a number of UTF-8 characters, can show one mask character per character, and only
// raises flags from its IME callbacks; the widget turns them into events on the next frame.
class UIVXTextField : public TextFieldTTF, public TextFieldDelegate {
public:
    static UIVXTextField* create(const std::string& placeholder, const std::string& fontName, float fontSize);

    void onEnter() override;

    void insertText(const char* text, size_t len) override;
    void deleteBackward() override;

    void openIME() { attachWithIME(); }
    void closeIME() { detachWithIME(); }

    void setMaxLengthEnabled(bool enable) { _maxLengthEnabled = enable; }
    bool isMaxLengthEnabled() const { return _maxLengthEnabled; }
    void setMaxLength(int length) { _maxLength = length; }
    int getMaxLength() const { return _maxLength; }
    // Switching the mode re-renders the shown text at once, so no input stays visible in clear.
    void setPasswordEnabled(bool enable);
    bool isPasswordEnabled() const { return _passwordEnabled; }
    // Accepts one printable ASCII character other than the space; anything else keeps the old mask.
    void setPasswordStyleText(const std::string& styleText);
    const std::string& getPasswordStyleText() const { return _passwordStyleText; }
    // Shows the mask, once per character of `text` (at most the maximum length when it is enabled).
    void setPasswordText(const std::string& text);
    // Shows the input text as it is, or the place holder when there is none.
    void showInputText();

    void setAttachWithIME(bool attach) { _attachWithIME = attach; }
    bool getAttachWithIME() const { return _attachWithIME; }
    void setDetachWithIME(bool detach) { _detachWithIME = detach; }
    bool getDetachWithIME() const { return _detachWithIME; }
    void setInsertText(bool insert) { _insertText = insert; }
    bool getInsertText() const { return _insertText; }
    void setDeleteBackward(bool deleteBackward) { _deleteBackward = deleteBackward; }
    bool getDeleteBackward() const { return _deleteBackward; }

    bool onTextFieldAttachWithIME(TextFieldTTF* sender) override;
    bool onTextFieldDetachWithIME(TextFieldTTF* sender) override;
    bool onTextFieldInsertText(TextFieldTTF* sender, const char* text, size_t nLen) override;
    bool onTextFieldDeleteBackward(TextFieldTTF* sender, const char* delText, size_t nLen) override;

protected:
    UIVXTextField() = default;

    bool _maxLengthEnabled = false;
    int _maxLength = 0;
    bool _passwordEnabled = false;
    std::string _passwordStyleText = "*";
    bool _attachWithIME = false;
    bool _detachWithIME = false;
    bool _insertText = false;
    bool _deleteBackward = false;
};

// A single-line text-input widget. Taps on it attach its inner field to the IME, taps elsewhere
// detach it; the field's IME events reach listeners on the frame after the input, in the order
// detach, attach, delete backward, insert.
class TextField : public Widget {
public:
    enum class EventType { ATTACH_WITH_IME = 0, DETACH_WITH_IME = 1, INSERT_TEXT = 2, DELETE_BACKWARD = 3 };
    using ccTextFieldCallback = std::function<void(Ref*, EventType)>;
    using TextFieldSelector = void (Ref::*)(Ref*, EventType);

    static TextField* create();
    static TextField* create(const std::string& placeholder, const std::string& fontName, int fontSize);
    static Ref* createInstance();

    bool init() override;

    void setString(const std::string& text);
    const std::string& getString() const;
    int getStringLength() const;
    void setPlaceHolder(const std::string& text);
    const std::string& getPlaceHolder() const;
    void setPlaceHolderColor(const Color3B& color);
    void setPlaceHolderColor(const Color4B& color);
    const Color4B& getPlaceHolderColor() const;
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const;
    void setFontName(const std::string& name);
    const std::string& getFontName() const { return _fontName; }
    void setFontSize(int size);
    int getFontSize() const { return _fontSize; }

    void setMaxLengthEnabled(bool enable);
    bool isMaxLengthEnabled() const;
    void setMaxLength(int length);
    int getMaxLength() const;
    void setPasswordEnabled(bool enable);
    bool isPasswordEnabled() const;
    void setPasswordStyleText(const std::string& styleText);
    const std::string& getPasswordStyleText() const { return _passwordStyleText; }

    void setAttachWithIME(bool attach);
    bool getAttachWithIME() const;
    void setDetachWithIME(bool detach);
    bool getDetachWithIME() const;
    void setInsertText(bool insert);
    bool getInsertText() const;
    void setDeleteBackward(bool deleteBackward);
    bool getDeleteBackward() const;

    void attachWithIME();
    virtual void didNotSelectSelf();

    void setTouchAreaEnabled(bool enable) { _useTouchArea = enable; }
    void setTouchSize(const Size& size);
    Size getTouchSize() const { return Size(_touchWidth, _touchHeight); }
    void setTextAreaSize(const Size& size) { setContentSize(size); }
    void setTextHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getTextHorizontalAlignment() const;
    void setTextVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getTextVerticalAlignment() const;

    void addEventListener(const ccTextFieldCallback& callback) { _eventCallback = callback; }
    void addEventListener(Ref* target, TextFieldSelector selector);

    virtual Size getAutoRenderSize();

    bool hitTest(const Vec2& point, const Camera* camera, Vec3* p) const override;
    bool onTouchBegan(Touch* touch, Event* event) override;
    Node* getVirtualRenderer() override;
    Size getVirtualRendererSize() const override;
    UIVXTextField* getTextFieldRenderer() const { return _textFieldRenderer; }

    void onEnter() override;
    void update(float dt) override;
    std::string getDescription() const override { return "TextField"; }

protected:
    TextField() = default;

    void initRenderer() override;
    void onSizeChanged() override;
    void adaptRenderers() override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;

    void sendTextFieldEvent(EventType type);
    void refitToRenderer();

    UIVXTextField* _textFieldRenderer = nullptr;
    float _touchWidth = 0;
    float _touchHeight = 0;
    bool _useTouchArea = false;
    // The target of the target-and-selector form: not retained, cleared when it dies.
    Ref* _textFieldEventListener = nullptr;
    RefPointerLink<Ref> _textFieldEventListenerLink{&_textFieldEventListener};
    TextFieldSelector _textFieldEventSelector = nullptr;
    ccTextFieldCallback _eventCallback;
    std::string _passwordStyleText;
    bool _textFieldRendererAdaptDirty = true;
    std::string _fontName = "Thonburi";
    int _fontSize = 10;
    FontType _fontType = FontType::SYSTEM;
};

} // namespace ui
} // namespace vexel
