#pragma once

#include <memory>
#include <string>

#include "hostkit/uikit/UITextField.h"
#include "vexel/ui/VXEditBoxImplCommon.h"

namespace vexel {

class VXEAGLView;

namespace ui {

class EditBoxImplIOS;

// The platform text field of an edit box, with its text inset from the edges.
class UICustomUITextField : public hostkit::UITextField {
public:
    explicit UICustomUITextField(hostkit::CGRect frame) : hostkit::UITextField(frame) {}
    const char* className() const override { return "UICustomUITextField"; }
    hostkit::CGRect textRectForBounds(hostkit::CGRect bounds) const override;
};

// Owns the text field of one edit box, acts as its delegate and reports back to the box.
class UIEditBoxImplIOS_objc : public hostkit::UITextFieldDelegate {
public:
    UIEditBoxImplIOS_objc(hostkit::CGRect frame, EditBoxImplIOS* editBox);
    ~UIEditBoxImplIOS_objc() override;

    hostkit::UITextField* textField() const { return _textField.get(); }
    EditBoxImplIOS* editBox() const { return _editBox; }
    bool isEditState() const { return _editState; }

    void doAnimationWhenKeyboardMoveWithDuration(float duration, float distance);
    void setPosition(hostkit::CGPoint position);
    void setContentSize(hostkit::CGSize size);
    void openKeyboard();
    void closeKeyboard();
    void animationSelector();
    void textChanged(hostkit::UITextField* field);

    bool textFieldShouldReturn(hostkit::UITextField* sender) override;
    bool textFieldShouldBeginEditing(hostkit::UITextField* sender) override;
    bool textFieldShouldEndEditing(hostkit::UITextField* sender) override;
    bool shouldChangeCharactersInRange(hostkit::UITextField* sender, hostkit::NSRange range,
                                       const std::string& replacement) override;

private:
    bool _editState = false;
    std::unique_ptr<UICustomUITextField> _textField;
    EditBoxImplIOS* _editBox = nullptr;
    // Set while this object lives; a delayed call made after it is gone finds it cleared.
    std::shared_ptr<UIEditBoxImplIOS_objc*> _self;
};

// The edit box implementation over a platform text field laid over the GL view while editing.
class EditBoxImplIOS : public EditBoxImplCommon {
public:
    explicit EditBoxImplIOS(EditBox* editBox);
    ~EditBoxImplIOS() override;

    bool isEditState() override;
    void doAnimationWhenKeyboardMove(float duration, float distance) override;
    const char* getText() override;
    // The platform field's text without the object replacement characters (U+FFFC) it puts in
    // for attachments.
    static std::string withoutObjectReplacements(const std::string& text);
    void setPosition(const Vec2& position) override;
    void setAnchorPoint(const Vec2& anchorPoint) override;
    void trackPosition(float dt) override;

    UIEditBoxImplIOS_objc* nativeControl() const { return _systemControl.get(); }

    // Where a box whose world rectangle is `worldRect` puts the field's origin, in platform points.
    static hostkit::CGPoint fieldOrigin(const Rect& worldRect, const Vec2& glScale, const Rect& viewport,
                                        int viewHeight, double contentScale);
    // The platform view the GL view draws into; null when the GL view has none (headless).
    static VXEAGLView* platformView();

protected:
    void createNativeField(const Rect& frame) override;
    void applyNativeFont(const char* fontName, int fontSize) override;
    void applyNativeFontColor(const Color4B& color) override;
    void applyNativePlaceholderFont(const char*, int) override {}
    void applyNativePlaceholderFontColor(const Color4B&) override {}
    void applyNativeInputMode(int inputMode) override;
    void applyNativeInputFlag(int inputFlag) override;
    void applyNativeReturnType(int returnType) override;
    void applyNativeText(const char* text) override;
    void applyNativePlaceHolder(const char* placeHolder) override;
    void applyNativeVisible(bool visible) override;
    void applyNativeFrame(const Rect&) override {}
    void applyNativeContentSize(const Size& size) override;
    std::string nativeDefaultFontName() override;
    void openNativeKeyboard() override;
    void closeNativeKeyboard() override;

    void updateNativeFrame();

    std::unique_ptr<UIEditBoxImplIOS_objc> _systemControl;
    Vec2 _position;
    Vec2 _anchorPoint = Vec2(0.5f, 0.5f);
    std::string _nativeText;
};

} // namespace ui
} // namespace vexel
