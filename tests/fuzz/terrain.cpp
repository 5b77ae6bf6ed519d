// Terrain height maps: any image file as the height map, at the chunk size, crack-fix mode and map
// scale the first byte picks; a terrain that is made then answers height, normal and ray queries.
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/FuzzFiles.h"
#include "tests/support/OffscreenSurface.h"
#include "vexel/3d/VXTerrain.h"
#include "vexel/core/VXAutoreleasePool.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The chunks upload their buffers: a context stays current for the whole run.
    static vexel_test::OffscreenSurface* surface = new vexel_test::OffscreenSurface(4, 4);
    (void)surface;
    if (size < 1) return 0;
    static const float chunkSizes[8] = {1, 2, 3, 4, 8, 12, 16, 32};
    const uint8_t choice = data[0];
    vexel::Terrain::TerrainData terrainData;
    terrainData._heightMapSrc = vexel_fuzz::writeInputFile(data + 1, size - 1, "heightmap");
    terrainData._chunkSize = vexel::Size(chunkSizes[choice & 7], chunkSizes[(choice >> 5) & 7]);
    terrainData._mapScale = (choice & 16) ? 0.5f : 3.0f;
    const auto mode = (choice & 8) ? vexel::Terrain::CrackFixMode::STITCH : vexel::Terrain::CrackFixMode::SKIRT;
    if (vexel::Terrain* terrain = vexel::Terrain::create(terrainData, mode)) {
        volatile float sink = terrain->getHeight(0.3f, -0.7f) + terrain->getImageHeight(0, 0);
        const vexel::Size size2 = terrain->getTerrainSize();
        sink = sink + terrain->getNormal(static_cast<int>(size2.width) - 2, static_cast<int>(size2.height) - 2).x;
        const vexel::Vec3 hit = terrain->getIntersectionPoint(vexel::Ray(vexel::Vec3(5, 40, -3), vexel::Vec3(-0.2f, -1, 0.1f)));
        sink = sink + hit.y;
        terrain->updateChunkLods(vexel::Vec3(1, 2, 3));
        (void)sink;
    }
    vexel::PoolManager::getInstance()->getCurrentPool()->clear();
    return 0;
}
