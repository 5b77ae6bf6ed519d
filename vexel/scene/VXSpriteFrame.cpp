#include "vexel/scene/VXSpriteFrame.h"

#include <new>

#include "vexel/core/VXDirector.h"
#include "vexel/renderer/VXTexture2D.h"
#include "vexel/renderer/VXTextureCache.h"

namespace vexel {

namespace sprite_frame_detail {

Rect pixelsToPoints(const Rect& r)
{
    const float f = Director::getContentScaleFactorOrOne();
    return Rect(r.origin.x / f, r.origin.y / f, r.size.width / f, r.size.height / f);
}

Rect pointsToPixels(const Rect& r)
{
    const float f = Director::getContentScaleFactorOrOne();
    return Rect(r.origin.x * f, r.origin.y * f, r.size.width * f, r.size.height * f);
}

} // namespace sprite_frame_detail

SpriteFrame* SpriteFrame::create(const std::string& filename, const Rect& rect)
{
    return createAutoreleased(new (std::nothrow) SpriteFrame(),
                              [&](SpriteFrame* f) { return f->initWithTextureFilename(filename, rect); });
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect)
{
    return createAutoreleased(new (std::nothrow) SpriteFrame(),
                              [&](SpriteFrame* f) { return f->initWithTexture(texture, rect); });
}

SpriteFrame* SpriteFrame::create(const std::string& filename, const Rect& rect, bool rotated, const Vec2& offset,
                                 const Size& originalSize)
{
    return createAutoreleased(new (std::nothrow) SpriteFrame(), [&](SpriteFrame* f) {
        return f->initWithTextureFilename(filename, rect, rotated, offset, originalSize);
    });
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                            const Size& originalSize)
{
    return createAutoreleased(new (std::nothrow) SpriteFrame(), [&](SpriteFrame* f) {
        return f->initWithTexture(texture, rect, rotated, offset, originalSize);
    });
}

SpriteFrame::~SpriteFrame()
{
    VX_SAFE_RELEASE(_texture);
}

bool SpriteFrame::initWithTexture(Texture2D* texture, const Rect& rect)
{
    const Rect inPixels = sprite_frame_detail::pointsToPixels(rect);
    return initWithTexture(texture, inPixels, false, Vec2::ZERO, inPixels.size);
}

bool SpriteFrame::initWithTextureFilename(const std::string& filename, const Rect& rect)
{
    const Rect inPixels = sprite_frame_detail::pointsToPixels(rect);
    return initWithTextureFilename(filename, inPixels, false, Vec2::ZERO, inPixels.size);
}

bool SpriteFrame::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                  const Size& originalSize)
{
    setTexture(texture);
    const float f = Director::getContentScaleFactorOrOne();
    _rectInPixels = rect;
    _rect = sprite_frame_detail::pixelsToPoints(rect);
    _offsetInPixels = offset;
    _offset = Vec2(offset.x / f, offset.y / f);
    _originalSizeInPixels = originalSize;
    _originalSize = Size(originalSize.width / f, originalSize.height / f);
    _rotated = rotated;
    return true;
}

bool SpriteFrame::initWithTextureFilename(const std::string& filename, const Rect& rect, bool rotated,
                                          const Vec2& offset, const Size& originalSize)
{
    initWithTexture(nullptr, rect, rotated, offset, originalSize);
    _textureFilename = filename;
    return true;
}

SpriteFrame* SpriteFrame::clone() const
{
    SpriteFrame* copy = SpriteFrame::create(_textureFilename, _rectInPixels, _rotated, _offsetInPixels,
                                            _originalSizeInPixels);
    if (copy) copy->setTexture(_texture);
    return copy;
}

void SpriteFrame::setRect(const Rect& rect)
{
    _rect = rect;
    _rectInPixels = sprite_frame_detail::pointsToPixels(rect);
}

void SpriteFrame::setRectInPixels(const Rect& rectInPixels)
{
    _rectInPixels = rectInPixels;
    _rect = sprite_frame_detail::pixelsToPoints(rectInPixels);
}

void SpriteFrame::setOffset(const Vec2& offset)
{
    const float f = Director::getContentScaleFactorOrOne();
    _offset = offset;
    _offsetInPixels = Vec2(offset.x * f, offset.y * f);
}

void SpriteFrame::setOffsetInPixels(const Vec2& offsetInPixels)
{
    const float f = Director::getContentScaleFactorOrOne();
    _offsetInPixels = offsetInPixels;
    _offset = Vec2(offsetInPixels.x / f, offsetInPixels.y / f);
}

Texture2D* SpriteFrame::getTexture() const
{
    if (_texture) return _texture;
    if (_textureFilename.empty()) return nullptr;
    Director* director = Director::getInstanceIfCreated();
    TextureCache* cache = director ? director->getTextureCache() : nullptr;
    return cache ? cache->addImage(_textureFilename) : nullptr;
}

void SpriteFrame::setTexture(Texture2D* texture)
{
    if (_texture == texture) return;
    VX_SAFE_RETAIN(texture);
    VX_SAFE_RELEASE(_texture);
    _texture = texture;
}

} // namespace vexel
