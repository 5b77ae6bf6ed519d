#include "vexel/ui/VXButton.h"

#include <algorithm>
#include <cctype>
#include <new>

#include "vexel/actions/VXActionTransform.h"
#include "vexel/core/VXLimits.h"
#include "vexel/platform/VXFileUtils.h"
#include "vexel/scene/VXSprite.h"
#include "vexel/text/VXLabel.h"
#include "vexel/ui/VXHelper.h"
#include "vexel/ui/VXScale9Sprite.h"

namespace vexel {
namespace ui {

namespace {

constexpr int kButtonRendererZ = -2;
constexpr int kButtonTitleZ = -1;
constexpr int kButtonRendererTag = -1;
// Seconds of the press zoom.
constexpr float kZoomActionTime = 0.05f;

} // namespace

Button::Button()
{
    setTouchEnabled(true);
}

Button* Button::create()
{
    return createAutoreleased(new (std::nothrow) Button(), [](Button* b) { return b->init(); });
}

Button* Button::create(const std::string& normalImage, const std::string& selectedImage,
                       const std::string& disableImage, TextureResType texType)
{
    return createAutoreleased(new (std::nothrow) Button(), [&](Button* b) {
        return b->init(normalImage, selectedImage, disableImage, texType);
    });
}

Ref* Button::createInstance()
{
    return create();
}

bool Button::init()
{
    return Widget::init();
}

bool Button::init(const std::string& normalImage, const std::string& selectedImage, const std::string& disableImage,
                  TextureResType texType)
{
    if (!Widget::init()) return false;
    loadTextures(normalImage, selectedImage, disableImage, texType);
    return true;
}

void Button::initRenderer()
{
    _buttonNormalRenderer = Scale9Sprite::create();
    _buttonClickedRenderer = Scale9Sprite::create();
    _buttonDisabledRenderer = Scale9Sprite::create();
    for (Scale9Sprite* renderer : {_buttonNormalRenderer, _buttonClickedRenderer, _buttonDisabledRenderer}) {
        if (!renderer) continue;
        renderer->setScale9Enabled(false);
        keepRenderer(renderer);
        addProtectedChild(renderer, kButtonRendererZ, kButtonRendererTag);
    }
}

// ---- Images

void Button::loadTextures(const std::string& normal, const std::string& selected, const std::string& disabled,
                          TextureResType texType)
{
    loadTextureNormal(normal, texType);
    loadTexturePressed(selected, texType);
    loadTextureDisabled(disabled, texType);
}

void Button::loadTextureNormal(const std::string& normal, TextureResType texType)
{
    if (normal.empty() || !loadTextureInto(_buttonNormalRenderer, normal, texType)) return;
    applyNormalTexture();
}

void Button::loadTexturePressed(const std::string& selected, TextureResType texType)
{
    if (selected.empty() || !loadTextureInto(_buttonClickedRenderer, selected, texType)) return;
    applyPressedTexture();
}

void Button::loadTextureDisabled(const std::string& disabled, TextureResType texType)
{
    if (disabled.empty() || !loadTextureInto(_buttonDisabledRenderer, disabled, texType)) return;
    applyDisabledTexture();
}

void Button::applyNormalTexture()
{
    _normalTextureSize = _buttonNormalRenderer->getContentSize();
    _customSize = _normalTextureSize;
    refreshColorAndOpacity();
    if (_unifySize) {
        if (!_scale9Enabled) fitContentSizeToRenderer(getNormalAndTitleSize());
    } else {
        fitContentSizeToRenderer(_normalTextureSize);
    }
    _normalTextureLoaded = true;
    _normalTextureAdaptDirty = true;
}

void Button::applyPressedTexture()
{
    _pressedTextureSize = _buttonClickedRenderer->getContentSize();
    refreshColorAndOpacity();
    _pressedTextureLoaded = true;
    _pressedTextureAdaptDirty = true;
}

void Button::applyDisabledTexture()
{
    _disabledTextureSize = _buttonDisabledRenderer->getContentSize();
    refreshColorAndOpacity();
    _disabledTextureLoaded = true;
    _disabledTextureAdaptDirty = true;
}

void Button::setCapInsets(const Rect& capInsets)
{
    setCapInsetsNormalRenderer(capInsets);
    setCapInsetsPressedRenderer(capInsets);
    setCapInsetsDisabledRenderer(capInsets);
}

void Button::setCapInsetsNormalRenderer(const Rect& capInsets)
{
    _capInsetsNormal = Helper::restrictCapInsetRect(capInsets, _normalTextureSize);
    if (_scale9Enabled && _buttonNormalRenderer) _buttonNormalRenderer->setCapInsets(_capInsetsNormal);
}

void Button::setCapInsetsPressedRenderer(const Rect& capInsets)
{
    _capInsetsPressed = Helper::restrictCapInsetRect(capInsets, _pressedTextureSize);
    if (_scale9Enabled && _buttonClickedRenderer) _buttonClickedRenderer->setCapInsets(_capInsetsPressed);
}

void Button::setCapInsetsDisabledRenderer(const Rect& capInsets)
{
    _capInsetsDisabled = Helper::restrictCapInsetRect(capInsets, _disabledTextureSize);
    if (_scale9Enabled && _buttonDisabledRenderer) _buttonDisabledRenderer->setCapInsets(_capInsetsDisabled);
}

void Button::setScale9Enabled(bool enabled)
{
    if (_scale9Enabled == enabled) return;
    _scale9Enabled = enabled;
    for (Scale9Sprite* renderer : {_buttonNormalRenderer, _buttonClickedRenderer, _buttonDisabledRenderer}) {
        if (renderer) renderer->setScale9Enabled(enabled);
    }
    if (_scale9Enabled) {
        const bool ignoreBefore = _ignoreSize;
        ignoreContentAdaptWithSize(false);
        _prevIgnoreSize = ignoreBefore;
    } else {
        ignoreContentAdaptWithSize(_prevIgnoreSize);
    }
    setCapInsetsNormalRenderer(_capInsetsNormal);
    setCapInsetsPressedRenderer(_capInsetsPressed);
    setCapInsetsDisabledRenderer(_capInsetsDisabled);
    _brightStyle = BrightStyle::NONE;
    setBright(_bright);
    _normalTextureAdaptDirty = _pressedTextureAdaptDirty = _disabledTextureAdaptDirty = true;
}

void Button::ignoreContentAdaptWithSize(bool ignore)
{
    if (_unifySize) {
        refreshContentSize();
        return;
    }
    if (_scale9Enabled && ignore) return;
    Widget::ignoreContentAdaptWithSize(ignore);
    _prevIgnoreSize = ignore;
}

// ---- Fitting

void Button::onSizeChanged()
{
    Widget::onSizeChanged();
    if (_titleRenderer) _titleRenderer->setPosition(Vec2(_contentSize.width / 2, _contentSize.height / 2));
    _normalTextureAdaptDirty = _pressedTextureAdaptDirty = _disabledTextureAdaptDirty = true;
}

void Button::adaptRenderers()
{
    if (_normalTextureAdaptDirty) {
        fitRenderer(_buttonNormalRenderer, _normalTextureSize, &_normalTextureScaleXInSize,
                    &_normalTextureScaleYInSize, false);
        _normalTextureAdaptDirty = false;
    }
    if (_pressedTextureAdaptDirty) {
        fitRenderer(_buttonClickedRenderer, _pressedTextureSize, &_pressedTextureScaleXInSize,
                    &_pressedTextureScaleYInSize, false);
        _pressedTextureAdaptDirty = false;
    }
    if (_disabledTextureAdaptDirty) {
        fitRenderer(_buttonDisabledRenderer, _disabledTextureSize, nullptr, nullptr, true);
        _disabledTextureAdaptDirty = false;
    }
}

// One fit for the three images; the disabled one stores no scale and, nine-sliced, is set to
// scale 1 before its preferred size.
void Button::fitRenderer(Scale9Sprite* renderer, const Size& textureSize, float* scaleX, float* scaleY,
                         bool scaleFirst)
{
    if (!renderer) return;
    auto storeScale = [&](float x, float y) {
        if (scaleX) *scaleX = x;
        if (scaleY) *scaleY = y;
    };
    if (_ignoreSize && !_unifySize) {
        if (!_scale9Enabled) {
            renderer->setScale(1.0f);
            storeScale(1, 1);
        }
    } else if (_scale9Enabled) {
        if (scaleFirst) renderer->setScale(1.0f);
        renderer->setPreferredSize(_contentSize);
        storeScale(1, 1);
        renderer->setScale(1.0f);
    } else {
        if (textureSize.width <= 0 || textureSize.height <= 0) {
            renderer->setScale(1.0f);
            return;
        }
        const float sx = _contentSize.width / textureSize.width;
        const float sy = _contentSize.height / textureSize.height;
        renderer->setScaleX(sx);
        renderer->setScaleY(sy);
        storeScale(sx, sy);
    }
    renderer->setPosition(Vec2(_contentSize.width / 2, _contentSize.height / 2));
}

Size Button::getNormalAndTitleSize() const
{
    Size title;
    if (_titleRenderer) title = _titleRenderer->getContentSize();
    const Size& normal = _buttonNormalRenderer ? _buttonNormalRenderer->getContentSize() : Size::ZERO;
    return Size(std::max(title.width, normal.width), std::max(title.height, normal.height));
}

Node* Button::getVirtualRenderer()
{
    if (!_bright) return _buttonDisabledRenderer;
    switch (_brightStyle) {
    case BrightStyle::NORMAL:
        return _buttonNormalRenderer;
    case BrightStyle::HIGHLIGHT:
        return _buttonClickedRenderer;
    default:
        return nullptr;
    }
}

Size Button::getVirtualRendererSize() const
{
    if (_unifySize) return getNormalAndTitleSize();
    if (_titleRenderer && !_normalTextureLoaded && !_titleRenderer->getString().empty()) {
        return _titleRenderer->getContentSize();
    }
    return _normalTextureSize;
}

void Button::refreshContentSize()
{
    if (_unifySize) {
        ProtectedNode::setContentSize(_scale9Enabled ? _customSize : getNormalAndTitleSize());
        onSizeChanged();
        return;
    }
    if (_ignoreSize) setContentSize(getVirtualRendererSize());
}

// ---- Press states

void Button::onPressStateChangedToNormal()
{
    _buttonNormalRenderer->setVisible(true);
    _buttonClickedRenderer->setVisible(false);
    _buttonDisabledRenderer->setVisible(false);
    _buttonNormalRenderer->setState(Scale9Sprite::State::NORMAL);
    if (_pressedTextureLoaded) {
        if (!_pressedActionEnabled) return;
        _buttonNormalRenderer->stopAllActions();
        _buttonClickedRenderer->stopAllActions();
        _buttonNormalRenderer->setScale(_normalTextureScaleXInSize, _normalTextureScaleYInSize);
        _buttonClickedRenderer->setScale(_pressedTextureScaleXInSize, _pressedTextureScaleYInSize);
        if (_titleRenderer) {
            _titleRenderer->stopAllActions();
            if (_unifySize) {
                _titleRenderer->runAction(ScaleTo::create(kZoomActionTime, 1.0f, 1.0f));
            } else {
                _titleRenderer->setScaleX(1.0f);
                _titleRenderer->setScaleY(1.0f);
            }
        }
        return;
    }
    _buttonNormalRenderer->stopAllActions();
    _buttonNormalRenderer->setScale(_normalTextureScaleXInSize, _normalTextureScaleYInSize);
    if (_titleRenderer) {
        _titleRenderer->stopAllActions();
        _titleRenderer->setScaleX(1.0f);
        _titleRenderer->setScaleY(1.0f);
    }
}

void Button::onPressStateChangedToPressed()
{
    _buttonNormalRenderer->setState(Scale9Sprite::State::NORMAL);
    if (_pressedTextureLoaded) {
        _buttonNormalRenderer->setVisible(false);
        _buttonClickedRenderer->setVisible(true);
        _buttonDisabledRenderer->setVisible(false);
        if (!_pressedActionEnabled) return;
        _buttonNormalRenderer->stopAllActions();
        _buttonClickedRenderer->stopAllActions();
        const float sx = _pressedTextureScaleXInSize + _zoomScale;
        const float sy = _pressedTextureScaleYInSize + _zoomScale;
        _buttonClickedRenderer->runAction(ScaleTo::create(kZoomActionTime, sx, sy));
        _buttonNormalRenderer->setScale(sx, sy);
        if (_titleRenderer) {
            _titleRenderer->stopAllActions();
            _titleRenderer->runAction(ScaleTo::create(kZoomActionTime, 1.0f + _zoomScale, 1.0f + _zoomScale));
        }
        return;
    }
    _buttonNormalRenderer->setVisible(true);
    _buttonClickedRenderer->setVisible(true);
    _buttonDisabledRenderer->setVisible(false);
    _buttonNormalRenderer->stopAllActions();
    _buttonNormalRenderer->setScale(_normalTextureScaleXInSize + _zoomScale, _normalTextureScaleYInSize + _zoomScale);
    if (_titleRenderer) {
        _titleRenderer->stopAllActions();
        _titleRenderer->setScaleX(1.0f + _zoomScale);
        _titleRenderer->setScaleY(1.0f + _zoomScale);
    }
}

void Button::onPressStateChangedToDisabled()
{
    if (_disabledTextureLoaded) {
        _buttonNormalRenderer->setVisible(false);
        _buttonDisabledRenderer->setVisible(true);
    } else if (_normalTextureLoaded) {
        _buttonNormalRenderer->setState(Scale9Sprite::State::GRAY);
    }
    _buttonClickedRenderer->setVisible(false);
    _buttonNormalRenderer->setScale(_normalTextureScaleXInSize, _normalTextureScaleYInSize);
    _buttonClickedRenderer->setScale(_pressedTextureScaleXInSize, _pressedTextureScaleYInSize);
}

// ---- Title

void Button::createTitleRendererIfNull()
{
    if (_titleRenderer) return;
    _titleRenderer = Label::create();
    if (!_titleRenderer) return;
    _titleRenderer->setAnchorPoint(Vec2(0.5f, 0.5f));
    keepRenderer(_titleRenderer);
    addProtectedChild(_titleRenderer, kButtonTitleZ, kButtonRendererTag);
}

void Button::setTitleText(const std::string& text)
{
    if (text == getTitleText()) return;
    createTitleRendererIfNull();
    if (!_titleRenderer) return;
    _titleRenderer->setString(text);
    setTitleFontSize(static_cast<float>(_fontSize));
    refreshContentSize();
}

std::string Button::getTitleText() const
{
    return _titleRenderer ? _titleRenderer->getString() : std::string();
}

void Button::setTitleColor(const Color3B& color)
{
    createTitleRendererIfNull();
    if (_titleRenderer) _titleRenderer->setTextColor(Color4B(color.r, color.g, color.b, 255));
}

Color3B Button::getTitleColor() const
{
    if (!_titleRenderer) return Color3B::WHITE;
    const Color4B& c = _titleRenderer->getTextColor();
    return Color3B(c.r, c.g, c.b);
}

void Button::setTitleFontSize(float size)
{
    if (!limits::withinMeasureLimit("Button", "title font size", size, limits::kMaxFontSize)) return;
    createTitleRendererIfNull();
    if (!_titleRenderer) return;
    _fontSize = static_cast<int>(size);
    switch (_type) {
    case FontType::SYSTEM:
        _titleRenderer->setSystemFontSize(static_cast<float>(_fontSize));
        break;
    case FontType::TTF: {
        TTFConfig config = _titleRenderer->getTTFConfig();
        config.fontSize = _fontSize;
        _titleRenderer->setTTFConfig(config);
        break;
    }
    case FontType::BMFONT:
        return;
    }
    refreshContentSize();
}

void Button::setTitleFontName(const std::string& fontName)
{
    createTitleRendererIfNull();
    if (!_titleRenderer) return;
    if (FileUtils::getInstance()->isFileExist(fontName)) {
        std::string lower = fontName;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (lower.find(".fnt") != std::string::npos) {
            _titleRenderer->setBMFontFilePath(fontName, Vec2::ZERO);
            _type = FontType::BMFONT;
        } else {
            TTFConfig config = _titleRenderer->getTTFConfig();
            config.fontFilePath = fontName;
            config.fontSize = _fontSize;
            _titleRenderer->setTTFConfig(config);
            _type = FontType::TTF;
        }
    } else {
        _titleRenderer->setSystemFontName(fontName);
        if (_type == FontType::TTF) _titleRenderer->requestSystemFontRefresh();
        _titleRenderer->setSystemFontSize(static_cast<float>(_fontSize));
        _type = FontType::SYSTEM;
    }
    refreshContentSize();
}

std::string Button::getTitleFontName() const
{
    if (!_titleRenderer) return std::string();
    switch (_type) {
    case FontType::SYSTEM:
        return _titleRenderer->getSystemFontName();
    case FontType::TTF:
        return _titleRenderer->getTTFConfig().fontFilePath;
    case FontType::BMFONT:
        return _titleRenderer->getBMFontFilePath();
    }
    return std::string();
}

void Button::setTitleAlignment(TextHAlignment hAlignment)
{
    createTitleRendererIfNull();
    if (_titleRenderer) _titleRenderer->setAlignment(hAlignment, _titleRenderer->getVerticalAlignment());
}

void Button::setTitleAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    createTitleRendererIfNull();
    if (_titleRenderer) _titleRenderer->setAlignment(hAlignment, vAlignment);
}

// ---- Cloning

Widget* Button::createCloneInstance()
{
    return Button::create();
}

void Button::copySpecialProperties(Widget* widget)
{
    auto* model = dynamic_cast<Button*>(widget);
    if (!model) return;
    _prevIgnoreSize = model->_prevIgnoreSize;
    setScale9Enabled(model->_scale9Enabled);
    if (copyTextureInto(_buttonNormalRenderer, model->_buttonNormalRenderer)) applyNormalTexture();
    if (copyTextureInto(_buttonClickedRenderer, model->_buttonClickedRenderer)) applyPressedTexture();
    if (copyTextureInto(_buttonDisabledRenderer, model->_buttonDisabledRenderer)) applyDisabledTexture();
    setCapInsetsNormalRenderer(model->_capInsetsNormal);
    setCapInsetsPressedRenderer(model->_capInsetsPressed);
    setCapInsetsDisabledRenderer(model->_capInsetsDisabled);
    if (model->_titleRenderer) {
        setTitleText(model->getTitleText());
        setTitleFontName(model->getTitleFontName());
        setTitleFontSize(model->getTitleFontSize());
        setTitleColor(model->getTitleColor());
    }
    setPressedActionEnabled(model->_pressedActionEnabled);
    setZoomScale(model->_zoomScale);
}

} // namespace ui
} // namespace vexel
