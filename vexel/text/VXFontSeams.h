#pragma once

#include <string>

#include "vexel/math/VXGeometry.h"

namespace vexel {

class Texture2D;

// What the fonts ask of the director (content scale factor, event dispatcher, texture cache) and of
// textures, each answered in one function here. Without a GL context no page texture is made (null)
// and uploads go nowhere; without a director's texture cache no image loads. The atlases keep their
// CPU-side pages and letter definitions all the same.
namespace FontSeams {

// Director::getContentScaleFactor (pixels per point); while no director exists, the value last set
// here (1 at start).
float contentScaleFactor();
// Director::setContentScaleFactor when a director exists; kept here for the time before it does.
void setContentScaleFactor(float scale);

// EventDispatcher::dispatchCustomEvent of the director's dispatcher, when there is a director.
void dispatchCustomEvent(const std::string& eventName, void* userData);

// Pixel formats of atlas pages, as Texture2D numbers them.
enum class PagePixelFormat { A8 = 5, AI88 = 7 };

// A new page texture (one reference for the caller) from `size` bytes of pixels; null on failure.
Texture2D* createPageTexture(const unsigned char* pixels, size_t size, PagePixelFormat format,
                             int pixelsWide, int pixelsHigh, bool antialias);
// Texture2D::updateWithData: uploads the rectangle from `pixels` (its first row is row y).
void updatePageTexture(Texture2D* texture, const unsigned char* pixels, int x, int y, int width, int height);

// TextureCache::addImage of the director's texture cache: the cached or newly loaded texture (not
// retained for the caller), null when the image cannot be loaded.
Texture2D* addImage(const std::string& path);

void retainTexture(Texture2D* texture);
void releaseTexture(Texture2D* texture);
// Texture2D::getName and Texture2D::getContentSizeInPixels.
unsigned int textureName(Texture2D* texture);
Size textureSizeInPixels(Texture2D* texture);

} // namespace FontSeams

} // namespace vexel
