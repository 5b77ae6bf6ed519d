#pragma once

// A test-only builder of navigation data: Recast voxelises a few boxes into tile-cache layers, which
// are compressed with the engine's FastLZ codec and written as a tile-cache file; a geometry file
// holds the off-mesh connections. Tests build what they need into their own folder.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "DetourNavMesh.h"
#include "DetourTileCache.h"
#include "DetourTileCacheBuilder.h"
#include "Recast.h"
#include "tests/support/ScratchFolder.h"
#include "vexel/navmesh/VXNavMeshUtils.h"

namespace vexel_test {

// An axis-aligned walkable slab: its top face is the floor.
struct FloorBox {
    float minX, minZ, maxX, maxZ, top;
};

struct NavMeshGeometry {
    // Two floors 20 x 10 at height 0, apart by a 4-unit gap in z: only a link joins them.
    std::vector<FloorBox> floors{{0, 0, 20, 10, 0}, {0, 14, 20, 24, 0}};
    float cellSize = 0.3f;
    float cellHeight = 0.2f;
    int tileSize = 32; // cells, so 9.6 units: the floors span 3 x 3 tiles
    float agentHeight = 2.0f;
    float agentRadius = 0.6f;
    float agentClimb = 0.9f;
    int maxObstacles = 16;
};

struct BuiltTile {
    std::vector<uint8_t> data; // one compressed layer as dtTileCache::addTile takes it
};

// The bytes of a tile-cache file in the engine's format.
struct TileCacheFile {
    dtNavMeshParams meshParams{};
    dtTileCacheParams cacheParams{};
    std::vector<BuiltTile> tiles;

    std::vector<uint8_t> bytes(int declaredTileCount = -1) const
    {
        std::vector<uint8_t> out;
        auto put = [&out](const void* data, size_t size) {
            const auto* p = static_cast<const uint8_t*>(data);
            out.insert(out.end(), p, p + size);
        };
        const uint32_t magic = 'T' << 24 | 'S' << 16 | 'E' << 8 | 'T';
        const int32_t version = 1;
        const int32_t count = declaredTileCount < 0 ? static_cast<int32_t>(tiles.size()) : declaredTileCount;
        put(&magic, 4);
        put(&version, 4);
        put(&count, 4);
        put(&meshParams, sizeof(meshParams));
        put(&cacheParams, sizeof(cacheParams));
        for (size_t i = 0; i < tiles.size(); ++i) {
            const uint32_t reference = static_cast<uint32_t>(i + 1);
            const int32_t size = static_cast<int32_t>(tiles[i].data.size());
            put(&reference, 4);
            put(&size, 4);
            put(tiles[i].data.data(), tiles[i].data.size());
        }
        return out;
    }
};

namespace detail {

// The two triangles of each floor's top face.
inline void floorTriangles(const std::vector<FloorBox>& floors, std::vector<float>& vertices, std::vector<int>& triangles)
{
    for (const FloorBox& f : floors) {
        const int base = static_cast<int>(vertices.size() / 3);
        const float corners[12] = {f.minX, f.top, f.minZ, f.minX, f.top, f.maxZ, f.maxX, f.top, f.maxZ, f.maxX, f.top, f.minZ};
        vertices.insert(vertices.end(), corners, corners + 12);
        const int faces[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
        triangles.insert(triangles.end(), faces, faces + 6);
    }
}

} // namespace detail

// Voxelises the floors tile by tile into compressed tile-cache layers.
// The layers are compressed with the engine's FastLZ codec unless another compressor is given (a
// benchmark's baseline, which shares no engine code, gives its own).
inline TileCacheFile buildTileCache(const NavMeshGeometry& geometry = NavMeshGeometry(),
                                    dtTileCacheCompressor* layerCompressor = nullptr)
{
    std::vector<float> vertices;
    std::vector<int> triangles;
    detail::floorTriangles(geometry.floors, vertices, triangles);
    float bmin[3];
    float bmax[3];
    rcCalcBounds(vertices.data(), static_cast<int>(vertices.size() / 3), bmin, bmax);
    bmax[1] += geometry.agentHeight;

    const float cs = geometry.cellSize;
    const float ch = geometry.cellHeight;
    const int walkableHeight = static_cast<int>(std::ceil(geometry.agentHeight / ch));
    const int walkableClimb = static_cast<int>(std::floor(geometry.agentClimb / ch));
    const int walkableRadius = static_cast<int>(std::ceil(geometry.agentRadius / cs));
    const int borderSize = walkableRadius + 3;
    const int tileSize = geometry.tileSize;
    int gridWidth = 0;
    int gridHeight = 0;
    rcCalcGridSize(bmin, bmax, cs, &gridWidth, &gridHeight);
    const int tilesX = (gridWidth + tileSize - 1) / tileSize;
    const int tilesZ = (gridHeight + tileSize - 1) / tileSize;
    const float tileWorld = tileSize * cs;

    TileCacheFile file;
    file.cacheParams.orig[0] = bmin[0];
    file.cacheParams.orig[1] = bmin[1];
    file.cacheParams.orig[2] = bmin[2];
    file.cacheParams.cs = cs;
    file.cacheParams.ch = ch;
    file.cacheParams.width = tileSize;
    file.cacheParams.height = tileSize;
    file.cacheParams.walkableHeight = geometry.agentHeight;
    file.cacheParams.walkableRadius = geometry.agentRadius;
    file.cacheParams.walkableClimb = geometry.agentClimb;
    file.cacheParams.maxSimplificationError = 1.3f;
    file.cacheParams.maxTiles = tilesX * tilesZ * 4;
    file.cacheParams.maxObstacles = geometry.maxObstacles;
    std::memcpy(file.meshParams.orig, bmin, sizeof(bmin));
    file.meshParams.tileWidth = tileWorld;
    file.meshParams.tileHeight = tileWorld;
    file.meshParams.maxTiles = file.cacheParams.maxTiles;
    file.meshParams.maxPolys = 1 << 12;

    rcContext context(false);
    vexel::FastLZCompressor fastLZ;
    dtTileCacheCompressor& compressor = layerCompressor ? *layerCompressor : fastLZ;
    const int nTriangles = static_cast<int>(triangles.size() / 3);
    std::vector<unsigned char> areas(static_cast<size_t>(nTriangles), 0);
    rcMarkWalkableTriangles(&context, 45.0f, vertices.data(), static_cast<int>(vertices.size() / 3), triangles.data(),
                            nTriangles, areas.data());
    for (int tz = 0; tz < tilesZ; ++tz) {
        for (int tx = 0; tx < tilesX; ++tx) {
            float tileMin[3] = {bmin[0] + tx * tileWorld - borderSize * cs, bmin[1], bmin[2] + tz * tileWorld - borderSize * cs};
            float tileMax[3] = {bmin[0] + (tx + 1) * tileWorld + borderSize * cs, bmax[1],
                                bmin[2] + (tz + 1) * tileWorld + borderSize * cs};
            const int cells = tileSize + borderSize * 2;
            rcHeightfield* solid = rcAllocHeightfield();
            rcCreateHeightfield(&context, *solid, cells, cells, tileMin, tileMax, cs, ch);
            rcRasterizeTriangles(&context, vertices.data(), static_cast<int>(vertices.size() / 3), triangles.data(),
                                 areas.data(), nTriangles, *solid, walkableClimb);
            rcFilterLowHangingWalkableObstacles(&context, walkableClimb, *solid);
            rcFilterLedgeSpans(&context, walkableHeight, walkableClimb, *solid);
            rcFilterWalkableLowHeightSpans(&context, walkableHeight, *solid);
            rcCompactHeightfield* compact = rcAllocCompactHeightfield();
            rcBuildCompactHeightfield(&context, walkableHeight, walkableClimb, *solid, *compact);
            rcFreeHeightField(solid);
            rcErodeWalkableArea(&context, walkableRadius, *compact);
            rcHeightfieldLayerSet* layers = rcAllocHeightfieldLayerSet();
            rcBuildHeightfieldLayers(&context, *compact, borderSize, walkableHeight, *layers);
            rcFreeCompactHeightfield(compact);
            for (int i = 0; i < layers->nlayers; ++i) {
                const rcHeightfieldLayer& layer = layers->layers[i];
                dtTileCacheLayerHeader header{};
                header.magic = DT_TILECACHE_MAGIC;
                header.version = DT_TILECACHE_VERSION;
                header.tx = tx;
                header.ty = tz;
                header.tlayer = i;
                std::memcpy(header.bmin, layer.bmin, sizeof(header.bmin));
                std::memcpy(header.bmax, layer.bmax, sizeof(header.bmax));
                header.width = static_cast<unsigned char>(layer.width);
                header.height = static_cast<unsigned char>(layer.height);
                header.minx = static_cast<unsigned char>(layer.minx);
                header.maxx = static_cast<unsigned char>(layer.maxx);
                header.miny = static_cast<unsigned char>(layer.miny);
                header.maxy = static_cast<unsigned char>(layer.maxy);
                header.hmin = static_cast<unsigned short>(layer.hmin);
                header.hmax = static_cast<unsigned short>(layer.hmax);
                unsigned char* data = nullptr;
                int size = 0;
                if (dtStatusSucceed(dtBuildTileCacheLayer(&compressor, &header, layer.heights, layer.areas, layer.cons,
                                                          &data, &size))) {
                    file.tiles.push_back(BuiltTile{std::vector<uint8_t>(data, data + size)});
                    dtFree(data);
                }
            }
            rcFreeHeightfieldLayerSet(layers);
        }
    }
    return file;
}

#ifdef VX_TEST_SCRATCH
// Into the test's own folder (a benchmark building tiles writes its files itself).
inline std::string writeBytes(const std::string& name, const std::vector<uint8_t>& bytes)
{
    const std::string path = ownFolder() + "/" + name;
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

inline std::string writeText(const std::string& name, const std::string& text)
{
    return writeBytes(name, std::vector<uint8_t>(text.begin(), text.end()));
}
#endif

// The link across the gap of the default geometry, both ways.
inline const char* kGapLink = "c 5 0 9 5 0 15 0.6 1 0 1\n";

} // namespace vexel_test
