#include "vexel/ui/VXTextField.h"

#include <new>

#include "vexel/core/VXLimits.h"
#include "vexel/core/VXScriptEngineProtocol.h"
#include "vexel/platform/VXFileUtils.h"
#include "vexel/ui/VXHelper.h"

namespace vexel {
namespace ui {

namespace {

constexpr int kTextFieldRendererZ = -1;
constexpr int kTextFieldRendererTag = -1;

int utf8Count(const std::string& text)
{
    return TextFieldTTF::countUTF8Characters(text);
}

// The first `count` UTF-8 characters of `text`.
std::string utf8Prefix(const std::string& text, int count)
{
    if (count <= 0) return std::string();
    return Helper::getSubStringOfUTF8String(text, 0, static_cast<std::string::size_type>(count));
}

} // namespace

// ---- UIVXTextField

UIVXTextField* UIVXTextField::create(const std::string& placeholder, const std::string& fontName, float fontSize)
{
    return createAutoreleased(new (std::nothrow) UIVXTextField(), [&](UIVXTextField* field) {
        if (!field->initWithPlaceHolder("", fontName, fontSize)) return false;
        if (!placeholder.empty()) field->setPlaceHolder(placeholder);
        return true;
    });
}

void UIVXTextField::onEnter()
{
    TextFieldTTF::onEnter();
    setDelegate(this);
}

void UIVXTextField::insertText(const char* text, size_t len)
{
    if (!text) return;
    std::string copy(text, len);
    if (copy != "\n" && _maxLengthEnabled) {
        const int current = utf8Count(getString());
        if (current >= _maxLength) {
            if (_passwordEnabled) setPasswordText(getString());
            return;
        }
        const int incoming = utf8Count(copy);
        if (current + incoming > _maxLength) {
            copy = utf8Prefix(copy, _maxLength - current);
            len = copy.size();
        }
    }
    TextFieldTTF::insertText(copy.c_str(), len);
    if (_passwordEnabled && getCharCount() > 0) setPasswordText(getString());
}

void UIVXTextField::deleteBackward()
{
    TextFieldTTF::deleteBackward();
    if (getCharCount() > 0 && _passwordEnabled) setPasswordText(getString());
}

void UIVXTextField::setPasswordEnabled(bool enable)
{
    if (_passwordEnabled == enable) return;
    _passwordEnabled = enable;
    if (getString().empty()) return;
    if (_passwordEnabled) {
        setPasswordText(getString());
    } else {
        showInputText();
    }
}

void UIVXTextField::setPasswordStyleText(const std::string& styleText)
{
    if (styleText.size() > 1 || styleText.empty()) return;
    const unsigned char first = static_cast<unsigned char>(styleText[0]);
    if (first < 33 || first > 126) return;
    _passwordStyleText = styleText;
}

void UIVXTextField::setPasswordText(const std::string& text)
{
    int count = utf8Count(text);
    if (_maxLengthEnabled && count > _maxLength) count = _maxLength;
    std::string mask;
    for (int i = 0; i < count; ++i) mask += _passwordStyleText;
    Label::setString(mask);
}

void UIVXTextField::showInputText()
{
    TextFieldTTF::setString(std::string(getString()));
}

bool UIVXTextField::onTextFieldAttachWithIME(TextFieldTTF*)
{
    _attachWithIME = true;
    return false;
}

bool UIVXTextField::onTextFieldDetachWithIME(TextFieldTTF*)
{
    _detachWithIME = true;
    return false;
}

bool UIVXTextField::onTextFieldInsertText(TextFieldTTF*, const char* text, size_t nLen)
{
    if (nLen == 1 && text && text[0] == '\n') return false;
    _insertText = true;
    return _maxLengthEnabled && getCharCount() >= _maxLength;
}

bool UIVXTextField::onTextFieldDeleteBackward(TextFieldTTF*, const char*, size_t)
{
    _deleteBackward = true;
    return false;
}

// ---- TextField

TextField* TextField::create()
{
    return createAutoreleased(new (std::nothrow) TextField(), [](TextField* t) { return t->init(); });
}

TextField* TextField::create(const std::string& placeholder, const std::string& fontName, int fontSize)
{
    if (!limits::withinLimit("TextField", "font size", fontSize, limits::kMaxFontSize)) return nullptr;
    return createAutoreleased(new (std::nothrow) TextField(), [&](TextField* t) {
        if (!t->init()) return false;
        t->setFontName(fontName);
        t->setFontSize(fontSize);
        t->setPlaceHolder(placeholder);
        return true;
    });
}

Ref* TextField::createInstance()
{
    return create();
}

bool TextField::init()
{
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    return true;
}

void TextField::initRenderer()
{
    _textFieldRenderer = UIVXTextField::create("input words here", "Thonburi", 20);
    keepRenderer(_textFieldRenderer);
    addProtectedChild(_textFieldRenderer, kTextFieldRendererZ, kTextFieldRendererTag);
}

void TextField::onEnter()
{
    if (offerToScript(kNodeOnEnter)) return;
    Widget::onEnter();
    scheduleUpdate();
}

void TextField::refitToRenderer()
{
    _textFieldRendererAdaptDirty = true;
    fitContentSizeToRenderer(_textFieldRenderer->getContentSize());
}

// ---- Text

// A programmatic set stores the whole text, newlines included, in either mode and raises no insert
// event: only typing does.
void TextField::setString(const std::string& text)
{
    std::string copy = text;
    if (_textFieldRenderer->isMaxLengthEnabled() && utf8Count(copy) > _textFieldRenderer->getMaxLength()) {
        copy = utf8Prefix(copy, _textFieldRenderer->getMaxLength());
    }
    _textFieldRenderer->TextFieldTTF::setString(copy);
    if (_textFieldRenderer->isPasswordEnabled() && !copy.empty()) _textFieldRenderer->setPasswordText(copy);
    refitToRenderer();
}

const std::string& TextField::getString() const
{
    return _textFieldRenderer->getString();
}

int TextField::getStringLength() const
{
    return _textFieldRenderer->getStringLength();
}

void TextField::setPlaceHolder(const std::string& text)
{
    _textFieldRenderer->setPlaceHolder(text);
    refitToRenderer();
}

const std::string& TextField::getPlaceHolder() const
{
    return _textFieldRenderer->getPlaceHolder();
}

void TextField::setPlaceHolderColor(const Color3B& color)
{
    _textFieldRenderer->setColorSpaceHolder(color);
}

void TextField::setPlaceHolderColor(const Color4B& color)
{
    _textFieldRenderer->setColorSpaceHolder(color);
}

const Color4B& TextField::getPlaceHolderColor() const
{
    return _textFieldRenderer->getColorSpaceHolder();
}

void TextField::setTextColor(const Color4B& color)
{
    _textFieldRenderer->setTextColor(color);
}

const Color4B& TextField::getTextColor() const
{
    return _textFieldRenderer->getTextColor();
}

void TextField::setFontName(const std::string& name)
{
    if (FileUtils::getInstance()->isFileExist(name)) {
        TTFConfig config = _textFieldRenderer->getTTFConfig();
        config.fontFilePath = name;
        config.fontSize = _fontSize;
        _textFieldRenderer->setTTFConfig(config);
        _fontType = FontType::TTF;
    } else {
        _textFieldRenderer->setSystemFontName(name);
        if (_fontType == FontType::TTF) _textFieldRenderer->requestSystemFontRefresh();
        _fontType = FontType::SYSTEM;
    }
    _fontName = name;
    refitToRenderer();
}

void TextField::setFontSize(int size)
{
    if (!limits::withinLimit("TextField", "font size", size, limits::kMaxFontSize)) return;
    if (_fontType == FontType::SYSTEM) {
        _textFieldRenderer->setSystemFontSize(static_cast<float>(size));
    } else {
        TTFConfig config = _textFieldRenderer->getTTFConfig();
        config.fontSize = size;
        _textFieldRenderer->setTTFConfig(config);
    }
    _fontSize = size;
    refitToRenderer();
}

void TextField::setTextHorizontalAlignment(TextHAlignment alignment)
{
    _textFieldRenderer->setAlignment(alignment, _textFieldRenderer->getVerticalAlignment());
}

TextHAlignment TextField::getTextHorizontalAlignment() const
{
    return _textFieldRenderer->getHorizontalAlignment();
}

void TextField::setTextVerticalAlignment(TextVAlignment alignment)
{
    _textFieldRenderer->setAlignment(_textFieldRenderer->getHorizontalAlignment(), alignment);
}

TextVAlignment TextField::getTextVerticalAlignment() const
{
    return _textFieldRenderer->getVerticalAlignment();
}

// ---- Limits and password

void TextField::setMaxLengthEnabled(bool enable)
{
    _textFieldRenderer->setMaxLengthEnabled(enable);
}

bool TextField::isMaxLengthEnabled() const
{
    return _textFieldRenderer->isMaxLengthEnabled();
}

void TextField::setMaxLength(int length)
{
    _textFieldRenderer->setMaxLength(length);
    setString(std::string(getString()));
}

int TextField::getMaxLength() const
{
    return _textFieldRenderer->getMaxLength();
}

void TextField::setPasswordEnabled(bool enable)
{
    _textFieldRenderer->setPasswordEnabled(enable);
}

bool TextField::isPasswordEnabled() const
{
    return _textFieldRenderer->isPasswordEnabled();
}

void TextField::setPasswordStyleText(const std::string& styleText)
{
    _textFieldRenderer->setPasswordStyleText(styleText);
    _passwordStyleText = styleText;
    setString(std::string(getString()));
}

// ---- IME flags

void TextField::setAttachWithIME(bool attach) { _textFieldRenderer->setAttachWithIME(attach); }
bool TextField::getAttachWithIME() const { return _textFieldRenderer->getAttachWithIME(); }
void TextField::setDetachWithIME(bool detach) { _textFieldRenderer->setDetachWithIME(detach); }
bool TextField::getDetachWithIME() const { return _textFieldRenderer->getDetachWithIME(); }
void TextField::setInsertText(bool insert) { _textFieldRenderer->setInsertText(insert); }
bool TextField::getInsertText() const { return _textFieldRenderer->getInsertText(); }
void TextField::setDeleteBackward(bool deleteBackward) { _textFieldRenderer->setDeleteBackward(deleteBackward); }
bool TextField::getDeleteBackward() const { return _textFieldRenderer->getDeleteBackward(); }

void TextField::attachWithIME()
{
    _textFieldRenderer->attachWithIME();
}

void TextField::didNotSelectSelf()
{
    _textFieldRenderer->detachWithIME();
}

// Held through the whole update: a listener may remove the field, whose flags are cleared after it.
void TextField::update(float dt)
{
    (void)dt;
    CallOutScope hold(this);
    if (getDetachWithIME()) {
        sendTextFieldEvent(EventType::DETACH_WITH_IME);
        setDetachWithIME(false);
    }
    if (getAttachWithIME()) {
        sendTextFieldEvent(EventType::ATTACH_WITH_IME);
        setAttachWithIME(false);
    }
    if (getDeleteBackward()) {
        refitToRenderer();
        sendTextFieldEvent(EventType::DELETE_BACKWARD);
        setDeleteBackward(false);
    }
    if (getInsertText()) {
        refitToRenderer();
        sendTextFieldEvent(EventType::INSERT_TEXT);
        setInsertText(false);
    }
}

void TextField::addEventListener(Ref* target, TextFieldSelector selector)
{
    _textFieldEventListenerLink.set(target);
    _textFieldEventSelector = selector;
}

void TextField::sendTextFieldEvent(EventType type)
{
    CallOutScope hold(this, _textFieldEventListener);
    if (_textFieldEventListener && _textFieldEventSelector) (_textFieldEventListener->*_textFieldEventSelector)(this, type);
    if (_eventCallback) _eventCallback(this, type);
    if (_vxsEventCallback) _vxsEventCallback(this, static_cast<int>(type));
}

// ---- Touch

void TextField::setTouchSize(const Size& size)
{
    _touchWidth = size.width;
    _touchHeight = size.height;
}

bool TextField::hitTest(const Vec2& point, const Camera* camera, Vec3* p) const
{
    if (!_useTouchArea) return Widget::hitTest(point, camera, p);
    if (!camera) return false;
    const Vec2 origin((_contentSize.width - _touchWidth) * _anchorPoint.x,
                      (_contentSize.height - _touchHeight) * _anchorPoint.y);
    const Rect rect(origin.x, origin.y, _touchWidth, _touchHeight);
    return isScreenPointInRect(point, camera, getWorldToNodeTransform(), rect, p);
}

bool TextField::onTouchBegan(Touch* touch, Event* event)
{
    const bool claimed = Widget::onTouchBegan(touch, event);
    if (_hitted) {
        _textFieldRenderer->attachWithIME();
    } else {
        didNotSelectSelf();
    }
    return claimed;
}

// ---- Size

Node* TextField::getVirtualRenderer()
{
    return _textFieldRenderer;
}

Size TextField::getVirtualRendererSize() const
{
    return _textFieldRenderer->getContentSize();
}

void TextField::onSizeChanged()
{
    Widget::onSizeChanged();
    _textFieldRendererAdaptDirty = true;
}

void TextField::adaptRenderers()
{
    if (!_textFieldRendererAdaptDirty) return;
    if (!_ignoreSize) _textFieldRenderer->setDimensions(_contentSize.width, _contentSize.height);
    _textFieldRenderer->setPosition(Vec2(_contentSize.width / 2, _contentSize.height / 2));
    _textFieldRendererAdaptDirty = false;
}

Size TextField::getAutoRenderSize()
{
    if (_ignoreSize) return _textFieldRenderer->getContentSize();
    _textFieldRenderer->setDimensions(0, 0);
    const Size size = _textFieldRenderer->getContentSize();
    _textFieldRenderer->setDimensions(_contentSize.width, _contentSize.height);
    return size;
}

// ---- Clone

Widget* TextField::createCloneInstance()
{
    return TextField::create();
}

void TextField::copySpecialProperties(Widget* widget)
{
    auto* model = dynamic_cast<TextField*>(widget);
    if (!model) return;
    setString(model->_textFieldRenderer->getString());
    setPlaceHolder(model->getPlaceHolder());
    setFontSize(model->_fontSize);
    setFontName(model->_fontName);
    setMaxLengthEnabled(model->isMaxLengthEnabled());
    _textFieldRenderer->setMaxLength(model->getMaxLength());
    setString(std::string(getString()));
    setPasswordEnabled(model->isPasswordEnabled());
    setPasswordStyleText(model->_passwordStyleText);
    setAttachWithIME(model->getAttachWithIME());
    setDetachWithIME(model->getDetachWithIME());
    setInsertText(model->getInsertText());
    setDeleteBackward(model->getDeleteBackward());
    _eventCallback = model->_eventCallback;
    _vxsEventCallback = model->_vxsEventCallback;
    _textFieldEventListenerLink.set(model->_textFieldEventListener);
    _textFieldEventSelector = model->_textFieldEventSelector;
}

} // namespace ui
} // namespace vexel
