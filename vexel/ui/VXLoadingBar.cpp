#include "vexel/ui/VXLoadingBar.h"

#include <new>

#include "vexel/scene/VXSprite.h"
#include "vexel/scene/VXSpriteFrame.h"
#include "vexel/ui/VXHelper.h"
#include "vexel/ui/VXScale9Sprite.h"

namespace vexel {
namespace ui {

namespace {

constexpr int kLoadingBarRendererZ = -1;
constexpr int kLoadingBarRendererTag = -1;

} // namespace

LoadingBar* LoadingBar::create()
{
    return createAutoreleased(new (std::nothrow) LoadingBar(), [](LoadingBar* b) { return b->init(); });
}

LoadingBar* LoadingBar::create(const std::string& textureName, float percentage)
{
    return create(textureName, TextureResType::FILE, percentage);
}

LoadingBar* LoadingBar::create(const std::string& textureName, TextureResType texType, float percentage)
{
    LoadingBar* bar = create();
    if (!bar) return nullptr;
    bar->loadTexture(textureName, texType);
    bar->setPercent(percentage);
    return bar;
}

Ref* LoadingBar::createInstance()
{
    return create();
}

void LoadingBar::initRenderer()
{
    _barRenderer = Scale9Sprite::create();
    _barRenderer->setScale9Enabled(false);
    keepRenderer(_barRenderer);
    addProtectedChild(_barRenderer, kLoadingBarRendererZ, kLoadingBarRendererTag);
    _barRenderer->setAnchorPoint(Vec2(0.0f, 0.5f));
}

Node* LoadingBar::getVirtualRenderer()
{
    return _barRenderer;
}

// Anchors and flips the bar for the direction; other direction values place nothing.
void LoadingBar::placeForDirection(bool withPosition)
{
    Sprite* sprite = _scale9Enabled ? nullptr : _barRenderer->getSprite();
    switch (_direction) {
    case Direction::LEFT:
        _barRenderer->setAnchorPoint(Vec2(0.0f, 0.5f));
        if (withPosition) _barRenderer->setPosition(Vec2(0.0f, _contentSize.height / 2));
        if (sprite) sprite->setFlippedX(false);
        break;
    case Direction::RIGHT:
        _barRenderer->setAnchorPoint(Vec2(1.0f, 0.5f));
        if (withPosition) _barRenderer->setPosition(Vec2(_totalLength, _contentSize.height / 2));
        if (sprite) sprite->setFlippedX(true);
        break;
    }
}

void LoadingBar::setDirection(Direction direction)
{
    if (_direction == direction) return;
    _direction = direction;
    placeForDirection(true);
}

void LoadingBar::loadTexture(const std::string& texture, TextureResType texType)
{
    if (texture.empty()) return;
    _renderBarTexType = texType;
    loadTextureInto(_barRenderer, texture, texType);
    applyBarTexture();
}

void LoadingBar::applyBarTexture()
{
    _barRendererTextureSize = _barRenderer->getContentSize();
    placeForDirection(false);
    _barRenderer->setCapInsets(_capInsets);
    refreshColorAndOpacity();
    barRendererScaleChangedWithSize();
    fitContentSizeToRenderer(_barRendererTextureSize);
    refreshProgressBar();
    _barRendererAdaptDirty = true;
}

void LoadingBar::setScale9Enabled(bool enabled)
{
    if (_scale9Enabled == enabled) return;
    _scale9Enabled = enabled;
    _barRenderer->setScale9Enabled(enabled);
    if (_scale9Enabled) {
        const bool ignoreBefore = _ignoreSize;
        ignoreContentAdaptWithSize(false);
        _prevIgnoreSize = ignoreBefore;
    } else {
        ignoreContentAdaptWithSize(_prevIgnoreSize);
    }
    setCapInsets(_capInsets);
    refreshProgressBar();
    _barRendererAdaptDirty = true;
}

void LoadingBar::setCapInsets(const Rect& capInsets)
{
    _capInsets = Helper::restrictCapInsetRect(capInsets, _barRendererTextureSize);
    if (_scale9Enabled) _barRenderer->setCapInsets(_capInsets);
}

void LoadingBar::setPercent(float percent)
{
    if (percent > 100) percent = 100;
    if (percent < 0) percent = 0;
    if (_percent == percent) return;
    _percent = percent;
    if (_totalLength <= 0) return;
    refreshProgressBar();
}

void LoadingBar::refreshProgressBar()
{
    if (_scale9Enabled) {
        resizeScale9Bar();
        return;
    }
    Sprite* sprite = _barRenderer->getSprite();
    if (!sprite) return;
    Rect rect = sprite->getTextureRect();
    rect.size.width = _barRendererTextureSize.width * (_percent / 100.0f);
    sprite->setTextureRect(rect, sprite->isTextureRectRotated(), rect.size);
}

void LoadingBar::resizeScale9Bar()
{
    _barRenderer->setPreferredSize(Size(_percent / 100.0f * _totalLength, _contentSize.height));
}

void LoadingBar::ignoreContentAdaptWithSize(bool ignore)
{
    if (_scale9Enabled && ignore) return;
    Widget::ignoreContentAdaptWithSize(ignore);
    _prevIgnoreSize = ignore;
}

void LoadingBar::onSizeChanged()
{
    Widget::onSizeChanged();
    _barRendererAdaptDirty = true;
}

void LoadingBar::adaptRenderers()
{
    if (!_barRendererAdaptDirty) return;
    barRendererScaleChangedWithSize();
    _barRendererAdaptDirty = false;
}

void LoadingBar::barRendererScaleChangedWithSize()
{
    if (_unifySize) {
        _totalLength = _contentSize.width;
        refreshProgressBar();
    } else if (_ignoreSize) {
        if (!_scale9Enabled) {
            _totalLength = _barRendererTextureSize.width;
            _barRenderer->setScale(1.0f);
        }
    } else {
        _totalLength = _contentSize.width;
        if (_scale9Enabled) {
            resizeScale9Bar();
            _barRenderer->setScale(1.0f);
        } else {
            const Size& textureSize = _barRendererTextureSize;
            if (textureSize.width <= 0 || textureSize.height <= 0) {
                _barRenderer->setScale(1.0f);
                return;
            }
            _barRenderer->setScaleX(_contentSize.width / textureSize.width);
            _barRenderer->setScaleY(_contentSize.height / textureSize.height);
        }
    }
    placeForDirection(true);
}

Widget* LoadingBar::createCloneInstance()
{
    return LoadingBar::create();
}

void LoadingBar::copySpecialProperties(Widget* widget)
{
    auto* model = dynamic_cast<LoadingBar*>(widget);
    if (!model) return;
    _prevIgnoreSize = model->_prevIgnoreSize;
    setScale9Enabled(model->_scale9Enabled);
    if (copyTextureInto(_barRenderer, model->_barRenderer)) applyBarTexture();
    setCapInsets(model->_capInsets);
    setPercent(model->_percent);
    setDirection(model->_direction);
}

} // namespace ui
} // namespace vexel
