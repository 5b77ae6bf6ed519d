// Spine atlas text: pages are looked up in a folder of this process's own that holds the page
// images the fixture atlas names; every region found is looked up again by name.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/fuzz/FuzzFiles.h"
#include "tests/support/OffscreenSurface.h"
#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/editor-support/spine/VXSpineAtlas.h"
#include "vexel/platform/VXImage.h"

namespace {
// The page images as files, written once; the folder they lie in.
std::string writePages()
{
    std::vector<unsigned char> pixels(4 * 4 * 4, 255);
    auto* image = new vexel::Image();
    image->initWithRawData(pixels.data(), static_cast<ssize_t>(pixels.size()), 4, 4, 8, false);
    const std::string hero = vexel_fuzz::writeInputFile(nullptr, 0, "hero.png");
    image->saveToFile(hero, false);
    image->saveToFile(hero.substr(0, hero.size() - 8) + "cape.png", false);
    image->release();
    return hero.substr(0, hero.size() - 9);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Page textures are made in a context that stays current for the whole run.
    static vexel_test::OffscreenSurface* surface = new vexel_test::OffscreenSurface(4, 4);
    static const std::string folder = writePages();
    (void)surface;
    if (spAtlas* atlas = spAtlas_create(reinterpret_cast<const char*>(data), static_cast<int>(size), folder.c_str(), nullptr)) {
        for (spAtlasRegion* region = atlas->regions; region; region = region->next) {
            volatile float sink = region->u + region->v2;
            (void)sink;
            spAtlas_findRegion(atlas, region->name);
        }
        spAtlas_dispose(atlas);
    }
    vexel::PoolManager::getInstance()->getCurrentPool()->clear();
    return 0;
}
