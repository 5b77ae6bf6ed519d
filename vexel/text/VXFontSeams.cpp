#include "vexel/text/VXFontSeams.h"

#include "vexel/core/VXDirector.h"
#include "vexel/core/VXEventDispatcher.h"
#include "vexel/renderer/VXTexture2D.h"
#include "vexel/renderer/VXTextureCache.h"

#include <new>

namespace vexel {

namespace FontSeams {

namespace {
float fontSeamsContentScale = 1.0f;
} // namespace

float contentScaleFactor()
{
    Director* director = Director::getInstanceIfCreated();
    return director ? director->getContentScaleFactor() : fontSeamsContentScale;
}

void setContentScaleFactor(float scale)
{
    if (scale <= 0) return;
    fontSeamsContentScale = scale;
    if (Director* director = Director::getInstanceIfCreated()) director->setContentScaleFactor(scale);
}

void dispatchCustomEvent(const std::string& eventName, void* userData)
{
    Director* director = Director::getInstanceIfCreated();
    EventDispatcher* dispatcher = director ? director->getEventDispatcher() : nullptr;
    if (dispatcher) dispatcher->dispatchCustomEvent(eventName, userData);
}

Texture2D* createPageTexture(const unsigned char* pixels, size_t size, PagePixelFormat format, int pixelsWide,
                             int pixelsHigh, bool antialias)
{
    auto* texture = new (std::nothrow) Texture2D();
    if (!texture) return nullptr;
    const auto pixelFormat = static_cast<Texture2D::PixelFormat>(static_cast<int>(format));
    if (!texture->initWithData(pixels, size, pixelFormat, pixelsWide, pixelsHigh,
                               Size(static_cast<float>(pixelsWide), static_cast<float>(pixelsHigh)))) {
        texture->release();
        return nullptr;
    }
    if (antialias) texture->setAntiAliasTexParameters();
    else texture->setAliasTexParameters();
    return texture;
}

void updatePageTexture(Texture2D* texture, const unsigned char* pixels, int x, int y, int width, int height)
{
    if (texture) texture->updateWithData(pixels, x, y, width, height);
}

Texture2D* addImage(const std::string& path)
{
    Director* director = Director::getInstanceIfCreated();
    TextureCache* cache = director ? director->getTextureCache() : nullptr;
    return cache ? cache->addImage(path) : nullptr;
}

void retainTexture(Texture2D* texture)
{
    VX_SAFE_RETAIN(texture);
}

void releaseTexture(Texture2D* texture)
{
    VX_SAFE_RELEASE(texture);
}

unsigned int textureName(Texture2D* texture)
{
    return texture ? texture->getName() : 0;
}

Size textureSizeInPixels(Texture2D* texture)
{
    return texture ? texture->getContentSizeInPixels() : Size::ZERO;
}

} // namespace FontSeams

} // namespace vexel
