// Animation files: both formats of animation dictionary and the sprite sheets they name.
#include <cstddef>
#include <cstdint>

#include "vexel/actions/VXAnimationCache.h"
#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/platform/VXFileUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const vexel::ValueMap dictionary =
        vexel::FileUtils::getInstance()->getValueMapFromData(reinterpret_cast<const char*>(data), static_cast<int>(size));
    if (dictionary.empty()) return 0;
    vexel::AnimationCache::getInstance()->addAnimationsWithDictionary(dictionary, "/tmp/vexel-fuzz-animations/a.plist");
    vexel::AnimationCache::destroyInstance();
    vexel::PoolManager::getInstance()->getCurrentPool()->clear();
    return 0;
}
