#include "vexel/ui/VXImageView.h"

#include <new>

#include "vexel/scene/VXSprite.h"
#include "vexel/scene/VXSpriteFrame.h"
#include "vexel/ui/VXHelper.h"
#include "vexel/ui/VXScale9Sprite.h"

namespace vexel {
namespace ui {

namespace {

constexpr int kImageViewRendererZ = -1;
constexpr int kImageViewRendererTag = -1;

} // namespace

ImageView* ImageView::create()
{
    return createAutoreleased(new (std::nothrow) ImageView(), [](ImageView* v) { return v->init(); });
}

ImageView* ImageView::create(const std::string& imageFileName, TextureResType texType)
{
    return createAutoreleased(new (std::nothrow) ImageView(),
                              [&](ImageView* v) { return v->init(imageFileName, texType); });
}

Ref* ImageView::createInstance()
{
    return create();
}

bool ImageView::init()
{
    if (!Widget::init()) return false;
    _imageTexType = TextureResType::FILE;
    return true;
}

bool ImageView::init(const std::string& imageFileName, TextureResType texType)
{
    if (!Widget::init()) return false;
    loadTexture(imageFileName, texType);
    return true;
}

void ImageView::initRenderer()
{
    _imageRenderer = Scale9Sprite::create();
    _imageRenderer->setScale9Enabled(false);
    keepRenderer(_imageRenderer);
    addProtectedChild(_imageRenderer, kImageViewRendererZ, kImageViewRendererTag);
}

Node* ImageView::getVirtualRenderer()
{
    return _imageRenderer;
}

void ImageView::loadTexture(const std::string& fileName, TextureResType texType)
{
    if (fileName.empty()) return;
    _imageTexType = texType;
    loadTextureInto(_imageRenderer, fileName, texType);
    applyImageTexture();
}

void ImageView::applyImageTexture()
{
    _imageTextureSize = _imageRenderer->getContentSize();
    refreshColorAndOpacity();
    fitContentSizeToRenderer(_imageTextureSize);
    _imageRendererAdaptDirty = true;
}

void ImageView::setTextureRect(const Rect& rect)
{
    if (_scale9Enabled) return;
    if (Sprite* sprite = _imageRenderer->getSprite()) sprite->setTextureRect(rect);
}

void ImageView::setScale9Enabled(bool enabled)
{
    if (_scale9Enabled == enabled) return;
    _scale9Enabled = enabled;
    _imageRenderer->setScale9Enabled(enabled);
    if (_scale9Enabled) {
        const bool ignoreBefore = _ignoreSize;
        ignoreContentAdaptWithSize(false);
        _prevIgnoreSize = ignoreBefore;
    } else {
        ignoreContentAdaptWithSize(_prevIgnoreSize);
    }
    setCapInsets(_capInsets);
    _imageRendererAdaptDirty = true;
}

void ImageView::setCapInsets(const Rect& capInsets)
{
    _capInsets = Helper::restrictCapInsetRect(capInsets, _imageTextureSize);
    if (_scale9Enabled) _imageRenderer->setCapInsets(_capInsets);
}

void ImageView::ignoreContentAdaptWithSize(bool ignore)
{
    if (_scale9Enabled && ignore) return;
    Widget::ignoreContentAdaptWithSize(ignore);
    _prevIgnoreSize = ignore;
}

void ImageView::onSizeChanged()
{
    Widget::onSizeChanged();
    _imageRendererAdaptDirty = true;
}

void ImageView::adaptRenderers()
{
    if (!_imageRendererAdaptDirty) return;
    imageTextureScaleChangedWithSize();
    _imageRendererAdaptDirty = false;
}

void ImageView::imageTextureScaleChangedWithSize()
{
    if (_ignoreSize) {
        if (!_scale9Enabled) _imageRenderer->setScale(1.0f);
    } else if (_scale9Enabled) {
        _imageRenderer->setPreferredSize(_contentSize);
        _imageRenderer->setScale(1.0f);
    } else {
        if (_imageTextureSize.width <= 0 || _imageTextureSize.height <= 0) {
            _imageRenderer->setScale(1.0f);
            return;
        }
        _imageRenderer->setScaleX(_contentSize.width / _imageTextureSize.width);
        _imageRenderer->setScaleY(_contentSize.height / _imageTextureSize.height);
    }
    _imageRenderer->setPosition(Vec2(_contentSize.width / 2, _contentSize.height / 2));
}

Widget* ImageView::createCloneInstance()
{
    return ImageView::create();
}

void ImageView::copySpecialProperties(Widget* widget)
{
    auto* model = dynamic_cast<ImageView*>(widget);
    if (!model) return;
    _prevIgnoreSize = model->_prevIgnoreSize;
    setScale9Enabled(model->_scale9Enabled);
    if (copyTextureInto(_imageRenderer, model->_imageRenderer)) applyImageTexture();
    setCapInsets(model->_capInsets);
}

} // namespace ui
} // namespace vexel
