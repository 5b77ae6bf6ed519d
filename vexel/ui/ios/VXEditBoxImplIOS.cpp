#include "vexel/ui/ios/VXEditBoxImplIOS.h"

#include <new>

#include "vexel/core/VXDirector.h"
#include "vexel/core/VXScheduler.h"
#include "vexel/math/VXAffineTransform.h"
#include "vexel/platform/VXGLView.h"
#include "vexel/platform/ios/VXEAGLView.h"

namespace vexel {
namespace ui {

namespace {

GLView* glView()
{
    Director* director = Director::getInstanceIfCreated();
    return director ? director->getOpenGLView() : nullptr;
}

Vec2 glScale()
{
    GLView* view = glView();
    return view ? Vec2(view->getScaleX(), view->getScaleY()) : Vec2(1, 1);
}

double viewContentScale()
{
    VXEAGLView* view = EditBoxImplIOS::platformView();
    return view && view->contentScaleFactor() > 0 ? view->contentScaleFactor() : 1.0;
}

float directorContentScale()
{
    Director* director = Director::getInstanceIfCreated();
    return director && director->getContentScaleFactor() > 0 ? director->getContentScaleFactor() : 1.0f;
}

int keyboardTypeFor(int inputMode)
{
    switch (inputMode) {
    case 1: return hostkit::UIKeyboardTypeEmailAddress;
    case 2: return hostkit::UIKeyboardTypeDecimalPad;
    case 3: return hostkit::UIKeyboardTypePhonePad;
    case 4: return hostkit::UIKeyboardTypeURL;
    case 5: return hostkit::UIKeyboardTypeDecimalPad;
    default: return hostkit::UIKeyboardTypeDefault;
    }
}

int returnKeyFor(int returnType)
{
    switch (returnType) {
    case 1: return hostkit::UIReturnKeyDone;
    case 2: return hostkit::UIReturnKeySend;
    case 3: return hostkit::UIReturnKeySearch;
    case 4: return hostkit::UIReturnKeyGo;
    default: return hostkit::UIReturnKeyDefault;
    }
}

// The object replacement character that the platform puts into text for attachments.
const char* const kObjectReplacement = "\xef\xbf\xbc";

} // namespace

EditBoxImpl* createSystemEditBox(EditBox* editBox)
{
    return new (std::nothrow) EditBoxImplIOS(editBox);
}

// ---- UICustomUITextField

hostkit::CGRect UICustomUITextField::textRectForBounds(hostkit::CGRect bounds) const
{
    GLView* view = glView();
    const double inset = 5.0 * (view ? view->getScaleX() : 1.0) / (view ? view->getContentScaleFactor() : 1.0);
    return hostkit::CGRectMake(bounds.origin.x + inset, bounds.origin.y + inset, bounds.size.width - 2 * inset,
                               bounds.size.height - 2 * inset);
}

// ---- UIEditBoxImplIOS_objc

UIEditBoxImplIOS_objc::UIEditBoxImplIOS_objc(hostkit::CGRect frame, EditBoxImplIOS* editBox)
    : _textField(std::make_unique<UICustomUITextField>(frame)), _editBox(editBox),
      _self(std::make_shared<UIEditBoxImplIOS_objc*>(this))
{
    _textField->setTextColor(hostkit::UIColor{1, 1, 1, 1});
    _textField->setFont(hostkit::UIFont::systemFontOfSize(frame.size.height * 2 / 3));
    _textField->contentVerticalAlignment = 0;
    _textField->clearBackground = true;
    _textField->borderStyle = 0;
    _textField->setDelegate(this);
    _textField->setHidden(true);
    _textField->returnKeyType = hostkit::UIReturnKeyDefault;
    _textField->setEditingChangedAction([this](hostkit::UITextField* field) { textChanged(field); });
}

UIEditBoxImplIOS_objc::~UIEditBoxImplIOS_objc()
{
    *_self = nullptr;
    _textField->setDelegate(nullptr);
    _textField->resignFirstResponder();
    _textField->removeFromSuperview();
}

void UIEditBoxImplIOS_objc::doAnimationWhenKeyboardMoveWithDuration(float duration, float distance)
{
    if (VXEAGLView* view = EditBoxImplIOS::platformView()) view->doAnimationWhenKeyboardMoveWithDuration(duration, distance);
}

void UIEditBoxImplIOS_objc::setPosition(hostkit::CGPoint position)
{
    hostkit::CGRect frame = _textField->frame();
    frame.origin = position;
    _textField->setFrame(frame);
}

void UIEditBoxImplIOS_objc::setContentSize(hostkit::CGSize size)
{
    hostkit::CGRect frame = _textField->frame();
    frame.size = size;
    _textField->setFrame(frame);
}

void UIEditBoxImplIOS_objc::openKeyboard()
{
    if (VXEAGLView* view = EditBoxImplIOS::platformView()) view->addSubview(_textField.get());
    _textField->becomeFirstResponder();
}

void UIEditBoxImplIOS_objc::closeKeyboard()
{
    _textField->resignFirstResponder();
    _textField->removeFromSuperview();
}

bool UIEditBoxImplIOS_objc::textFieldShouldReturn(hostkit::UITextField* sender)
{
    if (sender == _textField.get()) sender->resignFirstResponder();
    return false;
}

void UIEditBoxImplIOS_objc::animationSelector()
{
    if (VXEAGLView* view = EditBoxImplIOS::platformView()) view->doAnimationWhenAnotherEditBeClicked();
}

void UIEditBoxImplIOS_objc::textChanged(hostkit::UITextField* field)
{
    const int max = _editBox->getMaxLength();
    std::u16string text = hostkit::utf16FromUtf8(field->text());
    if (max >= 0 && text.size() > static_cast<size_t>(max)) {
        text.resize(static_cast<size_t>(max));
        field->setText(hostkit::utf8FromUtf16(text));
    }
    _editBox->reportTextChanged(field->text());
}

bool UIEditBoxImplIOS_objc::textFieldShouldBeginEditing(hostkit::UITextField*)
{
    _editState = true;
    VXEAGLView* view = EditBoxImplIOS::platformView();
    Director* director = Director::getInstanceIfCreated();
    if (view && view->isKeyboardShown() && director) {
        std::weak_ptr<UIEditBoxImplIOS_objc*> self = _self;
        director->getScheduler()->performFunctionInVexelThread([self] {
            if (auto alive = self.lock()) {
                if (*alive) (*alive)->animationSelector();
            }
        });
    }
    _editBox->reportEditingBegan();
    // A delegate that initialised the box again in its begin handed the edit to the new
    // implementation's field, which holds the focus now: this one must not take it back.
    return _editBox->getEditBox()->getImpl() == _editBox;
}

bool UIEditBoxImplIOS_objc::textFieldShouldEndEditing(hostkit::UITextField* sender)
{
    _editState = false;
    _editBox->reportEditingEnded(sender->text());
    return true;
}

bool UIEditBoxImplIOS_objc::shouldChangeCharactersInRange(hostkit::UITextField* sender, hostkit::NSRange range,
                                                          const std::string& replacement)
{
    const int max = _editBox->getMaxLength();
    if (max < 0) return true;
    const size_t current = hostkit::utf16FromUtf8(sender->text()).size();
    if (range.location + range.length > current) return false;
    const size_t next = current - range.length + hostkit::utf16FromUtf8(replacement).size();
    return next <= static_cast<size_t>(max);
}

// ---- EditBoxImplIOS

EditBoxImplIOS::EditBoxImplIOS(EditBox* editBox) : EditBoxImplCommon(editBox) {}

EditBoxImplIOS::~EditBoxImplIOS() = default;

VXEAGLView* EditBoxImplIOS::platformView()
{
    GLView* view = glView();
    return view ? static_cast<VXEAGLView*>(view->getEAGLView()) : nullptr;
}

void EditBoxImplIOS::createNativeField(const Rect& frame)
{
    const Vec2 scale = glScale();
    const float contentScale = directorContentScale();
    const double width = frame.size.width * scale.x / contentScale;
    const double height = frame.size.height * scale.y / contentScale;
    _systemControl = std::make_unique<UIEditBoxImplIOS_objc>(hostkit::CGRectMake(0, 0, width, height), this);
}

bool EditBoxImplIOS::isEditState()
{
    return _systemControl && _systemControl->isEditState();
}

void EditBoxImplIOS::doAnimationWhenKeyboardMove(float duration, float distance)
{
    if (!_systemControl) return;
    if (_systemControl->isEditState() || distance < 0) {
        _systemControl->doAnimationWhenKeyboardMoveWithDuration(duration, distance);
    }
}

void EditBoxImplIOS::applyNativeFont(const char* fontName, int fontSize)
{
    if (!_systemControl) return;
    hostkit::UITextField* field = _systemControl->textField();
    int size = 0;
    if (fontSize == -1) {
        size = static_cast<int>(field->frame().size.height * 2 / 3);
    } else {
        size = static_cast<int>(fontSize * glScale().x / viewContentScale());
    }
    const std::string name = fontName ? fontName : "";
    if (name.empty()) {
        field->setFont(hostkit::UIFont::systemFontOfSize(size));
        return;
    }
    hostkit::UIFont font;
    if (hostkit::UIFont::fontWithName(name, size, &font)) field->setFont(font);
}

void EditBoxImplIOS::applyNativeFontColor(const Color4B& color)
{
    if (!_systemControl) return;
    _systemControl->textField()->setTextColor(
        hostkit::UIColor{color.r / 255.0, color.g / 255.0, color.b / 255.0, color.a / 255.0});
}

void EditBoxImplIOS::applyNativeInputMode(int inputMode)
{
    if (_systemControl) _systemControl->textField()->keyboardType = keyboardTypeFor(inputMode);
}

void EditBoxImplIOS::applyNativeInputFlag(int inputFlag)
{
    if (!_systemControl) return;
    hostkit::UITextField* field = _systemControl->textField();
    switch (inputFlag) {
    case 0: field->secureTextEntry = true; break;
    case 1: field->autocorrectionType = 1; break;
    case 2: field->autocapitalizationType = 1; break;
    case 3: field->autocapitalizationType = 2; break;
    case 4: field->autocapitalizationType = 3; break;
    default: break;
    }
}

void EditBoxImplIOS::applyNativeReturnType(int returnType)
{
    if (_systemControl) _systemControl->textField()->returnKeyType = returnKeyFor(returnType);
}

// One pass, copying the kept stretches: erasing each one in place would move the tail every time.
std::string EditBoxImplIOS::withoutObjectReplacements(const std::string& text)
{
    std::string kept;
    kept.reserve(text.size());
    size_t from = 0;
    for (size_t at = text.find(kObjectReplacement); at != std::string::npos; at = text.find(kObjectReplacement, from)) {
        kept.append(text, from, at - from);
        from = at + 3;
    }
    kept.append(text, from, std::string::npos);
    return kept;
}

const char* EditBoxImplIOS::getText()
{
    if (!_systemControl) return EditBoxImplCommon::getText();
    _nativeText = withoutObjectReplacements(_systemControl->textField()->text());
    return _nativeText.c_str();
}

void EditBoxImplIOS::applyNativeText(const char* text)
{
    if (!_systemControl || !text) return;
    hostkit::UITextField* field = _systemControl->textField();
    if (field->text() != text) field->setText(text);
}

void EditBoxImplIOS::applyNativePlaceHolder(const char* placeHolder)
{
    if (_systemControl && placeHolder) _systemControl->textField()->setPlaceholder(placeHolder);
}

void EditBoxImplIOS::applyNativeVisible(bool visible)
{
    if (_systemControl) _systemControl->textField()->setHidden(!visible);
}

void EditBoxImplIOS::applyNativeContentSize(const Size& size)
{
    if (!_systemControl) return;
    const double scale = viewContentScale();
    _systemControl->setContentSize(hostkit::CGSize{size.width / scale, size.height / scale});
}

std::string EditBoxImplIOS::nativeDefaultFontName()
{
    return _systemControl ? _systemControl->textField()->font().fontName : std::string();
}

void EditBoxImplIOS::openNativeKeyboard()
{
    if (!_systemControl) return;
    _systemControl->textField()->setHidden(false);
    _systemControl->openKeyboard();
}

void EditBoxImplIOS::closeNativeKeyboard()
{
    if (_systemControl) _systemControl->closeKeyboard();
}

hostkit::CGPoint EditBoxImplIOS::fieldOrigin(const Rect& worldRect, const Vec2& scale, const Rect& viewport,
                                             int viewHeight, double contentScale)
{
    const double x = worldRect.origin.x * scale.x + viewport.origin.x;
    const double top = (worldRect.origin.y + worldRect.size.height) * scale.y + viewport.origin.y;
    const double y = viewHeight - top;
    const double divisor = contentScale > 0 ? contentScale : 1.0;
    return hostkit::CGPoint{x / divisor, y / divisor};
}

void EditBoxImplIOS::updateNativeFrame()
{
    if (!_systemControl) return;
    const Size& size = _editBox->getContentSize();
    const Rect world = RectApplyAffineTransform(Rect(0, 0, size.width, size.height),
                                                _editBox->getNodeToWorldAffineTransform());
    GLView* view = glView();
    VXEAGLView* platform = platformView();
    const Rect viewport = view ? view->getViewPortRect() : Rect();
    int height = 0;
    if (platform) {
        height = platform->getHeight();
    } else if (view) {
        height = static_cast<int>(view->getFrameSize().height);
    }
    _systemControl->setPosition(fieldOrigin(world, glScale(), viewport, height, viewContentScale()));
}

void EditBoxImplIOS::setPosition(const Vec2& position)
{
    _position = position;
    updateNativeFrame();
}

void EditBoxImplIOS::setAnchorPoint(const Vec2& anchorPoint)
{
    _anchorPoint = anchorPoint;
    setPosition(_position);
}

void EditBoxImplIOS::trackPosition(float)
{
    if (_systemControl) updateNativeFrame();
}

} // namespace ui
} // namespace vexel
