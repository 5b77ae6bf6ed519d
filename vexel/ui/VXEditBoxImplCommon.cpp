#include "vexel/ui/VXEditBoxImplCommon.h"

#include "vexel/core/VXDirector.h"
#include "vexel/core/VXRefLink.h"
#include "vexel/platform/VXGLView.h"
#include "vexel/text/VXLabel.h"
#include "vexel/ui/VXHelper.h"

namespace vexel {
namespace ui {

namespace {

constexpr int kLabelZOrder = 9999;
constexpr int kPasswordFlag = 0;
// U+25CF, shown once for every byte of a password.
const char* const kPasswordDot = "\xe2\x97\x8f";

Vec2 glViewScale()
{
    Director* director = Director::getInstanceIfCreated();
    GLView* view = director ? director->getOpenGLView() : nullptr;
    return view ? Vec2(view->getScaleX(), view->getScaleY()) : Vec2(1, 1);
}

} // namespace

EditBoxImplCommon::~EditBoxImplCommon()
{
    VX_SAFE_RELEASE(_label);
    VX_SAFE_RELEASE(_labelPlaceHolder);
}

bool EditBoxImplCommon::initWithBoxSize(const Size& size)
{
    createNativeField(Rect(0, 0, size.width, size.height));
    initInactiveLabels(size);
    setContentSize(size);
    return true;
}

void EditBoxImplCommon::initInactiveLabels(const Size& size)
{
    const std::string font = nativeDefaultFontName();
    _label = Label::create();
    _label->retain();
    _label->setAnchorPoint(Vec2(0, 0.5f));
    _label->setColor(Color3B::WHITE);
    _label->setVisible(false);
    _editBox->addChild(_label, kLabelZOrder);

    _labelPlaceHolder = Label::create();
    _labelPlaceHolder->retain();
    _labelPlaceHolder->setAnchorPoint(Vec2(0, 0.5f));
    _labelPlaceHolder->setColor(Color3B(166, 166, 166));
    _editBox->addChild(_labelPlaceHolder, kLabelZOrder);

    const int fontSize = static_cast<int>(size.height * 2.0f / 3.0f);
    setFont(font.c_str(), fontSize);
    setPlaceholderFont(font.c_str(), fontSize);
}

void EditBoxImplCommon::setFont(const char* fontName, int fontSize)
{
    applyNativeFont(fontName, fontSize);
    if (fontName && fontName[0] != '\0') _label->setSystemFontName(fontName);
    if (fontSize > 0) _label->setSystemFontSize(static_cast<float>(fontSize));
}

void EditBoxImplCommon::setFontColor(const Color4B& color)
{
    applyNativeFontColor(color);
    _label->setTextColor(color);
}

void EditBoxImplCommon::setPlaceholderFont(const char* fontName, int fontSize)
{
    applyNativePlaceholderFont(fontName, fontSize);
    if (fontName && fontName[0] != '\0') _labelPlaceHolder->setSystemFontName(fontName);
    if (fontSize > 0) _labelPlaceHolder->setSystemFontSize(static_cast<float>(fontSize));
}

void EditBoxImplCommon::setPlaceholderFontColor(const Color4B& color)
{
    applyNativePlaceholderFontColor(color);
    _labelPlaceHolder->setTextColor(color);
}

void EditBoxImplCommon::setInputMode(int inputMode)
{
    _editBoxInputMode = inputMode;
    applyNativeInputMode(inputMode);
}

// The idle label follows the flag at once, so a box switched to password shows no clear text.
void EditBoxImplCommon::setInputFlag(int inputFlag)
{
    _editBoxInputFlag = inputFlag;
    applyNativeInputFlag(inputFlag);
    if (!_text.empty()) showIdleText(_text);
}

void EditBoxImplCommon::setMaxLength(int maxLength)
{
    _maxLength = maxLength;
    applyNativeMaxLength(maxLength);
}

void EditBoxImplCommon::setReturnType(int returnType)
{
    _keyboardReturnType = returnType;
    applyNativeReturnType(returnType);
}

void EditBoxImplCommon::setText(const char* text)
{
    if (!text) return;
    applyNativeText(text);
    _text = text;
    refreshIdleText();
}

void EditBoxImplCommon::setPlaceHolder(const char* placeHolder)
{
    if (!placeHolder) return;
    _placeHolder = placeHolder;
    if (!_placeHolder.empty() && _text.empty()) _labelPlaceHolder->setVisible(true);
    _labelPlaceHolder->setString(_placeHolder);
    applyNativePlaceHolder(placeHolder);
}

void EditBoxImplCommon::showIdleText(const std::string& text)
{
    if (_editBoxInputFlag == kPasswordFlag) {
        std::string dots;
        for (size_t i = 0; i < text.size(); ++i) dots += kPasswordDot;
        _label->setString(dots);
    } else {
        _label->setString(text);
    }
    const Size& labelSize = _label->getContentSize();
    if (labelSize.width > _contentSize.width || labelSize.height > _contentSize.height) {
        _label->setDimensions(_contentSize.width, _contentSize.height);
    }
}

void EditBoxImplCommon::refreshIdleText()
{
    showIdleText(_text);
    _label->setVisible(!_text.empty());
    _labelPlaceHolder->setVisible(_text.empty());
}

void EditBoxImplCommon::finishEditing(const std::string& text)
{
    applyNativeVisible(false);
    if (!text.empty()) {
        _label->setVisible(true);
        _labelPlaceHolder->setVisible(false);
        showIdleText(text);
    } else {
        _label->setVisible(false);
        _labelPlaceHolder->setVisible(true);
    }
}

// The native field tells the delegate while it opens or closes, and the delegate may remove the box:
// the box (and this implementation, which it owns) lives until the native field is done.
void EditBoxImplCommon::openKeyboard()
{
    _label->setVisible(false);
    _labelPlaceHolder->setVisible(false);
    CallOutScope hold(_editBox);
    EditBox::ImplCall call(_editBox);
    openNativeKeyboard();
}

void EditBoxImplCommon::closeKeyboard()
{
    CallOutScope hold(_editBox);
    EditBox::ImplCall call(_editBox);
    closeNativeKeyboard();
}

void EditBoxImplCommon::setVisible(bool visible)
{
    applyNativeVisible(visible);
}

void EditBoxImplCommon::setContentSize(const Size& size)
{
    _contentSize = size;
    _label->setPosition(Vec2(5, size.height / 2));
    _labelPlaceHolder->setPosition(Vec2(5, size.height / 2));
    const Vec2 scale = glViewScale();
    applyNativeContentSize(Size(size.width * scale.x, size.height * scale.y));
}

void EditBoxImplCommon::draw(Renderer*, const Mat4&, uint32_t flags)
{
    if (flags != 0) applyNativeFrame(Helper::convertBoundingBoxToScreen(_editBox));
}

void EditBoxImplCommon::onEnter()
{
    const char* text = getText();
    if (text) showIdleText(text);
}

// Each delegate call holds the box and the delegate; the delegate is asked for anew after each call,
// since the call may have replaced it.
// An implementation a new initialisation replaced reports nothing more: its field may still lose
// the focus to the new one, whose edit goes on.
void EditBoxImplCommon::reportEditingBegan()
{
    if (_editBox->getImpl() != this || _editBox->takesOverEdit()) return;
    EditBoxDelegate* delegate = _editBox->getDelegate();
    if (!delegate) return;
    CallOutScope hold(_editBox, _editBox->getDelegateRef());
    EditBox::ImplCall call(_editBox);
    delegate->editBoxEditingDidBegin(_editBox);
}

void EditBoxImplCommon::reportTextChanged(const std::string& text)
{
    if (_editBox->getImpl() != this) return;
    _text = text;
    EditBoxDelegate* delegate = _editBox->getDelegate();
    if (!delegate) return;
    CallOutScope hold(_editBox, _editBox->getDelegateRef());
    EditBox::ImplCall call(_editBox);
    delegate->editBoxTextChanged(_editBox, text);
}

void EditBoxImplCommon::reportEditingEnded(const std::string& endedText)
{
    if (_editBox->getImpl() != this) return;
    // A copy: the native field's text, which the delegate may change.
    const std::string text = endedText;
    _text = text;
    refreshIdleText();
    EditBox* box = _editBox;
    CallOutScope hold(box);
    EditBox::ImplCall call(box);
    if (EditBoxDelegate* delegate = box->getDelegate()) {
        CallOutScope holdDelegate(box->getDelegateRef());
        delegate->editBoxEditingDidEnd(box);
    }
    if (EditBoxDelegate* delegate = box->getDelegate()) {
        CallOutScope holdDelegate(box->getDelegateRef());
        delegate->editBoxReturn(box);
    }
    // A delegate that initialised the box again gave it another implementation: the new one shows
    // the box as it now stands.
    if (box->getImpl() != this) return;
    finishEditing(text);
}

} // namespace ui
} // namespace vexel
