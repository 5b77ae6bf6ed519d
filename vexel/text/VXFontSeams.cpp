#include "vexel/text/VXFontSeams.h"

#include "vexel/core/VXDirector.h"
#include "vexel/core/VXEventDispatcher.h"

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

Texture2D* createPageTexture(const unsigned char*, size_t, PagePixelFormat, int, int, bool)
{
    return nullptr;
}

void updatePageTexture(Texture2D*, const unsigned char*, int, int, int, int)
{
}

Texture2D* addImage(const std::string&)
{
    return nullptr;
}

void retainTexture(Texture2D*)
{
}

void releaseTexture(Texture2D*)
{
}

unsigned int textureName(Texture2D*)
{
    return 0;
}

Size textureSizeInPixels(Texture2D*)
{
    return Size::ZERO;
}

} // namespace FontSeams

} // namespace vexel
