// Sprite sheets: every format of frame dictionary, over a texture without pixels.
#include <cstddef>
#include <cstdint>

#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/platform/VXFileUtils.h"
#include "vexel/renderer/VXTexture2D.h"
#include "vexel/scene/VXSpriteFrameCache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const vexel::ValueMap dictionary =
        vexel::FileUtils::getInstance()->getValueMapFromData(reinterpret_cast<const char*>(data), static_cast<int>(size));
    if (dictionary.empty()) return 0;
    auto* texture = new vexel::Texture2D();
    vexel::SpriteFrameCache* cache = vexel::SpriteFrameCache::getInstance();
    cache->addSpriteFramesWithDictionary(dictionary, texture, "/sheets/fuzz.plist");
    cache->removeSpriteFrames();
    texture->release();
    vexel::PoolManager::getInstance()->getCurrentPool()->clear();
    return 0;
}
