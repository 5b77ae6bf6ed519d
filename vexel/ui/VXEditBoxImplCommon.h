#pragma once

#include <string>

#include "vexel/ui/VXEditBox.h"

namespace vexel {

class Label;

namespace ui {

// The platform-independent half of an edit box's implementation: it keeps the text and the place
// holder, shows them with two labels while the box is idle, and turns the native field's reports
// into the box delegate's calls. The native operations are the platform's.
class EditBoxImplCommon : public EditBoxImpl {
public:
    explicit EditBoxImplCommon(EditBox* editBox) : EditBoxImpl(editBox) {}
    ~EditBoxImplCommon() override;

    bool initWithBoxSize(const Size& size) override;
    void setFont(const char* fontName, int fontSize) override;
    void setFontColor(const Color4B& color) override;
    void setPlaceholderFont(const char* fontName, int fontSize) override;
    void setPlaceholderFontColor(const Color4B& color) override;
    void setInputMode(int inputMode) override;
    void setInputFlag(int inputFlag) override;
    void setMaxLength(int maxLength) override;
    int getMaxLength() override { return _maxLength; }
    void setReturnType(int returnType) override;
    void setText(const char* text) override;
    const char* getText() override { return _text.c_str(); }
    void setPlaceHolder(const char* placeHolder) override;
    void openKeyboard() override;
    void closeKeyboard() override;
    void setPosition(const Vec2& position) override { (void)position; }
    void setVisible(bool visible) override;
    void setContentSize(const Size& size) override;
    void setAnchorPoint(const Vec2& anchorPoint) override { (void)anchorPoint; }
    void trackPosition(float dt) override { (void)dt; }
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
    void onEnter() override;

    virtual void refreshIdleText();
    virtual void finishEditing(const std::string& text);

    // Called by the platform part from its native field.
    void reportEditingBegan();
    void reportTextChanged(const std::string& text);
    void reportEditingEnded(const std::string& text);

    Label* getTextLabel() const { return _label; }
    Label* getPlaceholderLabel() const { return _labelPlaceHolder; }
    int getInputFlag() const { return _editBoxInputFlag; }

protected:
    virtual void createNativeField(const Rect& frame) = 0;
    virtual void applyNativeFont(const char* fontName, int fontSize) = 0;
    virtual void applyNativeFontColor(const Color4B& color) = 0;
    virtual void applyNativePlaceholderFont(const char* fontName, int fontSize) = 0;
    virtual void applyNativePlaceholderFontColor(const Color4B& color) = 0;
    virtual void applyNativeInputMode(int inputMode) = 0;
    virtual void applyNativeInputFlag(int inputFlag) = 0;
    virtual void applyNativeReturnType(int returnType) = 0;
    virtual void applyNativeText(const char* text) = 0;
    virtual void applyNativePlaceHolder(const char* placeHolder) = 0;
    virtual void applyNativeVisible(bool visible) = 0;
    virtual void applyNativeFrame(const Rect& frame) = 0;
    virtual void applyNativeContentSize(const Size& size) = 0;
    virtual std::string nativeDefaultFontName() = 0;
    virtual void openNativeKeyboard() = 0;
    virtual void closeNativeKeyboard() = 0;
    virtual void applyNativeMaxLength(int maxLength) { (void)maxLength; }

    void initInactiveLabels(const Size& size);
    void showIdleText(const std::string& text);

    // Children of the box, and retained here too: a script that removes the box's children does not
    // free them under the implementation.
    Label* _label = nullptr;
    Label* _labelPlaceHolder = nullptr;
    int _editBoxInputMode = 6;
    int _editBoxInputFlag = 4;
    int _keyboardReturnType = 0;
    std::string _text;
    std::string _placeHolder;
    int _maxLength = -1;
    Size _contentSize;
};

} // namespace ui
} // namespace vexel
