#include "vexel/ui/VXEditBox.h"

#include <new>

#include "vexel/core/VXLimits.h"
#include "vexel/core/VXScriptEngineProtocol.h"
#include "vexel/math/VXAffineTransform.h"
#include "vexel/ui/VXScale9Sprite.h"

namespace vexel {
namespace ui {

namespace {

constexpr float kKeyboardMargin = 4;
constexpr float kTrackInterval = 0.1f;
const char* const kTrackKey = "EditBox.trackPosition";

} // namespace

EditBox* EditBox::create(const Size& size, const std::string& normalSprite, TextureResType texType)
{
    return createAutoreleased(new (std::nothrow) EditBox(), [&](EditBox* box) {
        return box->initWithSizeAndBackgroundSprite(size, normalSprite, texType);
    });
}

EditBox* EditBox::create(const Size& size, Scale9Sprite* normalSprite)
{
    return createAutoreleased(new (std::nothrow) EditBox(),
                              [&](EditBox* box) { return box->initWithSizeAndBackgroundSprite(size, normalSprite); });
}

EditBox::~EditBox()
{
    delete _editBoxImpl;
    for (EditBoxImpl* impl : _retiredImpls) delete impl;
}

void EditBox::endImplCall()
{
    if (--_implCallDepth > 0) return;
    std::vector<EditBoxImpl*> retired;
    retired.swap(_retiredImpls);
    for (EditBoxImpl* impl : retired) delete impl;
}

bool EditBox::initWithSizeAndBackgroundSprite(const Size& size, const std::string& normalSprite,
                                              TextureResType texType)
{
    if (!Widget::init()) return false;
    Scale9Sprite* background = texType == TextureResType::FILE ? Scale9Sprite::create(normalSprite)
                                                               : Scale9Sprite::createWithSpriteFrameName(normalSprite);
    return initWithBackground(size, background);
}

bool EditBox::initWithSizeAndBackgroundSprite(const Size& size, Scale9Sprite* normalSprite)
{
    if (!Widget::init()) return false;
    return initWithBackground(size, normalSprite);
}

bool EditBox::initWithBackground(const Size& size, Scale9Sprite* background)
{
    // An edit that began ends once: initialised again while it runs (its delegate's begin among
    // others), the box goes on with it in the new implementation's field, which the user's typing
    // then reaches, instead of losing it with the old field.
    const bool editing = _editBoxImpl && _editBoxImpl->isEditState();
    if (_implCallDepth > 0) {
        if (_editBoxImpl) _retiredImpls.push_back(_editBoxImpl);
    } else {
        delete _editBoxImpl;
    }
    _editBoxImpl = createSystemEditBox(this);
    if (!_editBoxImpl) return false;
    _editBoxImpl->initWithBoxSize(size);
    _editBoxImpl->setInputMode(static_cast<int>(InputMode::ANY));

    _backgroundSprite = background;
    setContentSize(size);
    setPosition(Vec2::ZERO);
    if (_backgroundSprite) {
        _backgroundSprite->setPosition(Vec2(_contentSize.width / 2, _contentSize.height / 2));
        _backgroundSprite->setContentSize(size);
        keepRenderer(_backgroundSprite);
        addProtectedChild(_backgroundSprite);
    }
    setTouchEnabled(true);
    addTouchEventListener([this](Ref* sender, TouchEventType type) { touchDownAction(sender, type); });
    if (editing) {
        _takingOverEdit = true;
        _editBoxImpl->openKeyboard();
        _takingOverEdit = false;
    }
    return true;
}

void EditBox::touchDownAction(Ref*, TouchEventType type)
{
    if (type == TouchEventType::ENDED && _editBoxImpl) _editBoxImpl->openKeyboard();
}

void EditBox::adaptRenderers()
{
    if (!_backgroundDirty) return;
    if (_backgroundSprite) {
        _backgroundSprite->setContentSize(_contentSize);
        _backgroundSprite->setPosition(Vec2(_contentSize.width / 2, _contentSize.height / 2));
    }
    _backgroundDirty = false;
}

// ---- Settings

void EditBox::setDelegate(EditBoxDelegate* delegate)
{
    _delegateLink.set(delegate);
    if (_editBoxImpl) _editBoxImpl->setDelegate(delegate);
}

void EditBox::setText(const char* text)
{
    if (text && _editBoxImpl) _editBoxImpl->setText(text);
}

const char* EditBox::getText() const
{
    if (!_editBoxImpl) return "";
    const char* text = _editBoxImpl->getText();
    return text ? text : "";
}

void EditBox::setFont(const char* fontName, int fontSize)
{
    if (!fontName || !limits::withinLimit("EditBox", "font size", fontSize, limits::kMaxFontSize)) return;
    _fontName = fontName;
    _fontSize = fontSize;
    if (_editBoxImpl) _editBoxImpl->setFont(fontName, fontSize);
}

void EditBox::setFontName(const char* fontName)
{
    if (!fontName) return;
    _fontName = fontName;
    if (_editBoxImpl) _editBoxImpl->setFont(fontName, _fontSize);
}

void EditBox::setFontSize(int fontSize)
{
    if (!limits::withinLimit("EditBox", "font size", fontSize, limits::kMaxFontSize)) return;
    _fontSize = fontSize;
    if (_editBoxImpl) _editBoxImpl->setFont(_fontName.c_str(), _fontSize);
}

void EditBox::setFontColor(const Color3B& color)
{
    setFontColor(Color4B(color.r, color.g, color.b, 255));
}

void EditBox::setFontColor(const Color4B& color)
{
    _colText = color;
    if (_editBoxImpl) _editBoxImpl->setFontColor(color);
}

void EditBox::setPlaceholderFont(const char* fontName, int fontSize)
{
    if (!fontName || !limits::withinLimit("EditBox", "placeholder font size", fontSize, limits::kMaxFontSize)) return;
    _placeholderFontName = fontName;
    _placeholderFontSize = fontSize;
    if (_editBoxImpl) _editBoxImpl->setPlaceholderFont(fontName, fontSize);
}

void EditBox::setPlaceholderFontName(const char* fontName)
{
    if (!fontName) return;
    _placeholderFontName = fontName;
    if (_editBoxImpl) _editBoxImpl->setPlaceholderFont(fontName, _placeholderFontSize);
}

void EditBox::setPlaceholderFontSize(int fontSize)
{
    if (!limits::withinLimit("EditBox", "placeholder font size", fontSize, limits::kMaxFontSize)) return;
    _placeholderFontSize = fontSize;
    if (_editBoxImpl) _editBoxImpl->setPlaceholderFont(_placeholderFontName.c_str(), fontSize);
}

void EditBox::setPlaceholderFontColor(const Color3B& color)
{
    setPlaceholderFontColor(Color4B(color.r, color.g, color.b, 255));
}

void EditBox::setPlaceholderFontColor(const Color4B& color)
{
    _colPlaceHolder = color;
    if (_editBoxImpl) _editBoxImpl->setPlaceholderFontColor(color);
}

void EditBox::setPlaceHolder(const char* text)
{
    if (!text) return;
    _placeHolder = text;
    if (_editBoxImpl) _editBoxImpl->setPlaceHolder(text);
}

void EditBox::setInputMode(InputMode mode)
{
    _editBoxInputMode = mode;
    if (_editBoxImpl) _editBoxImpl->setInputMode(static_cast<int>(mode));
}

void EditBox::setInputFlag(InputFlag flag)
{
    _editBoxInputFlag = flag;
    if (_editBoxImpl) _editBoxImpl->setInputFlag(static_cast<int>(flag));
}

void EditBox::setMaxLength(int maxLength)
{
    _maxLength = maxLength;
    if (_editBoxImpl) _editBoxImpl->setMaxLength(maxLength);
}

void EditBox::setReturnType(KeyboardReturnType returnType)
{
    if (_editBoxImpl) _editBoxImpl->setReturnType(static_cast<int>(returnType));
}

// ---- Node

void EditBox::setPosition(const Vec2& position)
{
    Widget::setPosition(position);
    if (_editBoxImpl) _editBoxImpl->setPosition(position);
}

void EditBox::setVisible(bool visible)
{
    Widget::setVisible(visible);
    if (_editBoxImpl) _editBoxImpl->setVisible(visible);
}

void EditBox::setContentSize(const Size& size)
{
    Widget::setContentSize(size);
    _backgroundDirty = true;
    if (_editBoxImpl) _editBoxImpl->setContentSize(size);
}

void EditBox::setAnchorPoint(const Vec2& anchorPoint)
{
    Widget::setAnchorPoint(anchorPoint);
    if (_editBoxImpl) _editBoxImpl->setAnchorPoint(anchorPoint);
}

void EditBox::draw(Renderer* renderer, const Mat4& transform, uint32_t flags)
{
    Widget::draw(renderer, transform, flags);
    if (_editBoxImpl) _editBoxImpl->draw(renderer, transform, flags & FLAGS_TRANSFORM_DIRTY);
}

void EditBox::onEnter()
{
    if (offerToScript(kNodeOnEnter)) return;
    Widget::onEnter();
    if (_editBoxImpl) _editBoxImpl->onEnter();
    schedule([this](float dt) { updatePosition(dt); }, kTrackInterval, kTrackKey);
}

void EditBox::updatePosition(float dt)
{
    if (_editBoxImpl) _editBoxImpl->trackPosition(dt);
}

void EditBox::onExit()
{
    if (offerToScript(kNodeOnExit)) return;
    Widget::onExit();
    if (_editBoxImpl) _editBoxImpl->closeKeyboard();
}

// ---- Keyboard

void EditBox::keyboardWillShow(IMEKeyboardNotificationInfo& info)
{
    Rect rect = RectApplyAffineTransform(Rect(0, 0, _contentSize.width, _contentSize.height),
                                         getNodeToWorldAffineTransform());
    rect.origin.y -= kKeyboardMargin;
    if (!rect.intersectsRect(info.end)) return;
    _adjustHeight = info.end.getMaxY() - rect.getMinY();
    if (_editBoxImpl) _editBoxImpl->doAnimationWhenKeyboardMove(info.duration, _adjustHeight);
}

void EditBox::keyboardWillHide(IMEKeyboardNotificationInfo& info)
{
    if (_editBoxImpl) _editBoxImpl->doAnimationWhenKeyboardMove(info.duration, -_adjustHeight);
}

} // namespace ui
} // namespace vexel
