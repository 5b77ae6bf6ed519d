// Particle files: a property list read into a value map and made into a particle system.
#include <cstddef>
#include <cstdint>

#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/particles/VXParticleSystemQuad.h"
#include "vexel/platform/VXFileUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vexel::ValueMap dictionary =
        vexel::FileUtils::getInstance()->getValueMapFromData(reinterpret_cast<const char*>(data), static_cast<int>(size));
    if (dictionary.empty()) return 0;
    if (vexel::ParticleSystemQuad* system = vexel::ParticleSystemQuad::create(dictionary)) {
        system->update(1.0f / 60);
        system->update(0.5f);
    }
    vexel::PoolManager::getInstance()->getCurrentPool()->clear();
    return 0;
}
