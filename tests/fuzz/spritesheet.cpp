// Sprite sheets: every format of frame list, read from its text, over a texture without pixels.
#include <cstddef>
#include <cstdint>
#include <string>

#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/renderer/VXTexture2D.h"
#include "vexel/scene/VXSpriteFrameCache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto* texture = new vexel::Texture2D();
    vexel::SpriteFrameCache* cache = vexel::SpriteFrameCache::getInstance();
    cache->addSpriteFramesWithFileContent(std::string(reinterpret_cast<const char*>(data), size), texture);
    cache->removeSpriteFrames();
    texture->release();
    vexel::PoolManager::getInstance()->getCurrentPool()->clear();
    return 0;
}
