#pragma once

#include <vector>

#include <string>

#include "vexel/core/VXDelegateLink.h"
#include "vexel/core/VXIMEDelegate.h"
#include "vexel/math/VXTypes.h"
#include "vexel/ui/VXWidget.h"

namespace vexel {

class Label;
class Renderer;

namespace ui {

class EditBox;
class Scale9Sprite;

// Told what became of an edit box's editing.
class EditBoxDelegate {
public:
    virtual ~EditBoxDelegate() = default;
    virtual void editBoxEditingDidBegin(EditBox* editBox) { (void)editBox; }
    virtual void editBoxEditingDidEnd(EditBox* editBox) { (void)editBox; }
    virtual void editBoxTextChanged(EditBox* editBox, const std::string& text)
    {
        (void)editBox;
        (void)text;
    }
    virtual void editBoxReturn(EditBox* editBox) = 0;
};

// The platform side of an edit box.
class EditBoxImpl {
public:
    explicit EditBoxImpl(EditBox* editBox) : _editBox(editBox) {}
    virtual ~EditBoxImpl() = default;

    virtual bool initWithBoxSize(const Size& size) = 0;
    virtual void setFont(const char* fontName, int fontSize) = 0;
    virtual void setFontColor(const Color4B& color) = 0;
    virtual void setPlaceholderFont(const char* fontName, int fontSize) = 0;
    virtual void setPlaceholderFontColor(const Color4B& color) = 0;
    virtual void setInputMode(int inputMode) = 0;
    virtual void setInputFlag(int inputFlag) = 0;
    virtual void setMaxLength(int maxLength) = 0;
    virtual int getMaxLength() = 0;
    virtual void setReturnType(int returnType) = 0;
    virtual bool isEditState() = 0;
    virtual void setText(const char* text) = 0;
    virtual const char* getText() = 0;
    virtual void setPlaceHolder(const char* placeHolder) = 0;
    virtual void doAnimationWhenKeyboardMove(float duration, float distance) = 0;
    virtual void openKeyboard() = 0;
    virtual void closeKeyboard() = 0;
    virtual void setPosition(const Vec2& position) = 0;
    virtual void setVisible(bool visible) = 0;
    virtual void setContentSize(const Size& size) = 0;
    virtual void setAnchorPoint(const Vec2& anchorPoint) = 0;
    virtual void trackPosition(float dt) = 0;
    virtual void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) = 0;
    virtual void onEnter() = 0;

    void setDelegate(EditBoxDelegate* delegate) { _delegateLink.set(delegate); }
    EditBoxDelegate* getDelegate() const { return _delegate; }
    EditBox* getEditBox() const { return _editBox; }

protected:
    EditBoxDelegate* _delegate = nullptr;
    DelegateLink<EditBoxDelegate> _delegateLink{&_delegate};
    // The box owns its implementation: it outlives it.
    EditBox* _editBox = nullptr;
};

// Made by the platform back end for every edit box.
EditBoxImpl* createSystemEditBox(EditBox* editBox);

// A one-line text input edited through the platform's own text field, over a nine-slice
// background. A release on the box opens the keyboard; the view moves up when the keyboard would
// cover the box.
class EditBox : public Widget, public IMEDelegate {
public:
    enum class KeyboardReturnType { DEFAULT = 0, DONE = 1, SEND = 2, SEARCH = 3, GO = 4 };
    enum class InputMode { ANY = 0, EMAIL_ADDRESS = 1, NUMERIC = 2, PHONE_NUMBER = 3, URL = 4, DECIMAL = 5, SINGLE_LINE = 6 };
    enum class InputFlag { PASSWORD = 0, SENSITIVE = 1, INITIAL_CAPS_WORD = 2, INITIAL_CAPS_SENTENCE = 3, INITIAL_CAPS_ALL_CHARACTERS = 4 };

    static EditBox* create(const Size& size, const std::string& normalSprite,
                           TextureResType texType = TextureResType::FILE);
    static EditBox* create(const Size& size, Scale9Sprite* normalSprite);
    ~EditBox() override;

    bool initWithSizeAndBackgroundSprite(const Size& size, const std::string& normalSprite,
                                         TextureResType texType = TextureResType::FILE);
    bool initWithSizeAndBackgroundSprite(const Size& size, Scale9Sprite* normalSprite);

    // Not retained: a delegate that is a reference-counted object clears itself here when it dies.
    void setDelegate(EditBoxDelegate* delegate);
    EditBoxDelegate* getDelegate() const { return _delegate; }
    // The delegate's reference-counted object, for holding it through a call; null for a delegate
    // that is none.
    Ref* getDelegateRef() const { return _delegateLink.ref(); }

    void setText(const char* text);
    const char* getText() const;
    void setFont(const char* fontName, int fontSize);
    void setFontName(const char* fontName);
    void setFontSize(int fontSize);
    void setFontColor(const Color3B& color);
    void setFontColor(const Color4B& color);
    void setPlaceholderFont(const char* fontName, int fontSize);
    void setPlaceholderFontName(const char* fontName);
    void setPlaceholderFontSize(int fontSize);
    void setPlaceholderFontColor(const Color3B& color);
    void setPlaceholderFontColor(const Color4B& color);
    void setPlaceHolder(const char* text);
    const char* getPlaceHolder() const { return _placeHolder.c_str(); }
    void setInputMode(InputMode mode);
    void setInputFlag(InputFlag flag);
    void setMaxLength(int maxLength);
    int getMaxLength() const { return _maxLength; }
    void setReturnType(KeyboardReturnType returnType);

    const std::string& getFontName() const { return _fontName; }
    int getFontSize() const { return _fontSize; }
    const std::string& getPlaceholderFontName() const { return _placeholderFontName; }
    int getPlaceholderFontSize() const { return _placeholderFontSize; }
    float getKeyboardAdjustment() const { return _adjustHeight; }
    EditBoxImpl* getImpl() const { return _editBoxImpl; }
    // While an implementation made by a new initialisation takes over an edit the one it replaced
    // had begun: the edit's begin has been told already, and its end is still to come.
    bool takesOverEdit() const { return _takingOverEdit; }
    Scale9Sprite* getBackground() const { return _backgroundSprite; }

    // Held by the implementation while it calls out (the native field, the delegate): a delegate that
    // initialises the box again replaces the implementation, and the one whose call is running is
    // deleted only once the outermost such call has returned.
    class ImplCall {
    public:
        explicit ImplCall(EditBox* box) : _box(box) { ++_box->_implCallDepth; }
        ~ImplCall() { _box->endImplCall(); }
        ImplCall(const ImplCall&) = delete;
        ImplCall& operator=(const ImplCall&) = delete;

    private:
        EditBox* _box;
    };

    using Widget::setPosition;
    void setPosition(const Vec2& position) override;
    void setVisible(bool visible) override;
    void setContentSize(const Size& size) override;
    void setAnchorPoint(const Vec2& anchorPoint) override;
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
    void onEnter() override;
    void onExit() override;
    std::string getDescription() const override { return "EditBox"; }

    // Keyboard notifications from the IME dispatcher.
    void keyboardWillShow(IMEKeyboardNotificationInfo& info) override;
    void keyboardDidShow(IMEKeyboardNotificationInfo& info) override { (void)info; }
    void keyboardWillHide(IMEKeyboardNotificationInfo& info) override;
    void keyboardDidHide(IMEKeyboardNotificationInfo& info) override { (void)info; }

protected:
    EditBox() = default;

    bool initWithBackground(const Size& size, Scale9Sprite* background);
    void adaptRenderers() override;
    void touchDownAction(Ref* sender, TouchEventType type);
    void updatePosition(float dt);

    void endImplCall();

    EditBoxImpl* _editBoxImpl = nullptr;
    int _implCallDepth = 0;
    std::vector<EditBoxImpl*> _retiredImpls;
    EditBoxDelegate* _delegate = nullptr;
    DelegateLink<EditBoxDelegate> _delegateLink{&_delegate};
    InputMode _editBoxInputMode = InputMode::SINGLE_LINE;
    InputFlag _editBoxInputFlag = InputFlag::INITIAL_CAPS_ALL_CHARACTERS;
    Scale9Sprite* _backgroundSprite = nullptr;
    std::string _placeHolder;
    std::string _fontName;
    std::string _placeholderFontName;
    int _fontSize = -1;
    int _placeholderFontSize = -1;
    Color4B _colText = Color4B::WHITE;
    Color4B _colPlaceHolder = Color4B(166, 166, 166, 255);
    int _maxLength = 0;
    float _adjustHeight = 0;
    bool _backgroundDirty = true;
    bool _takingOverEdit = false;
};

} // namespace ui
} // namespace vexel
