// The worst tile maps inside the limits made into nodes, against the budget (Budget.h): the text a
// script gives TMXTiledMap.createWithXML parsed and built into its layers (each an atlas of quads with
// its GL buffers and a texture from the cache) and put in the running scene. What the load returns is
// the layers' tiles; their quads, in memory and in GL, count against the budget.

#include <cstdio>
#include <string>
#include <vector>

#include <unistd.h>

#include "bench/DirectorStage.h"
#include "bench/budget/Budget.h"
#include "tests/platform/ImageFixtures.h"
#include "tests/tilemap/TMXText.h"
#include "vexel/core/VXDirector.h"
#include "vexel/core/VXLimits.h"
#include "vexel/scene/VXScene.h"
#include "vexel/tilemap/VXTMXLayer.h"
#include "vexel/tilemap/VXTMXTiledMap.h"
#include "vexel/tilemap/VXTileMapAtlas.h"
#include "vexel/renderer/VXTextureAtlas.h"

namespace {

namespace limits = vexel::limits;
using namespace tmx_fixtures;

const char* kGround =
    "<tileset firstgid=\"1\" name=\"ground\" tilewidth=\"8\" tileheight=\"8\"><image source=\"g.png\"/></tileset>";

// A folder of the benchmark's own holding the tile set's picture, 64 x 64 pixels of tiles of 8.
struct TileSetFolder {
    TileSetFolder()
    {
        char name[] = "/tmp/vexel-budget-tiles-XXXXXX";
        if (!mkdtemp(name)) return;
        path = name;
        const std::vector<uint8_t> png = image_fixtures::png(64, 64, 6, [](uint32_t y, uint8_t* row) {
            for (uint32_t x = 0; x < 64 * 4; ++x) row[x] = static_cast<uint8_t>(x * 3 + y);
        });
        FILE* file = std::fopen((path + "/g.png").c_str(), "wb");
        if (!file) return;
        std::fwrite(png.data(), 1, png.size(), file);
        std::fclose(file);
    }
    ~TileSetFolder()
    {
        std::remove((path + "/g.png").c_str());
        rmdir(path.c_str());
    }
    std::string path;
};

// Builds the map from the text into the running scene; answers the layers built, or -1 when the map
// was refused.
long long build(vexel_bench::DirectorStage& stage, const std::string& text, const std::string& folder)
{
    vexel::TMXTiledMap* map = vexel::TMXTiledMap::createWithXML(text, folder);
    if (!map) return -1;
    stage.director->getRunningScene()->addChild(map);
    glFinish();
    return static_cast<long long>(map->getChildrenCount());
}

// A running scene that has drawn a map of one tile: the programs a layer draws with are compiled and
// the tile set's texture is in the cache before the measurement, as in a game that runs.
vexel_bench::DirectorStage* warmStage(const std::string& folder)
{
    auto* stage = new vexel_bench::DirectorStage(64, 64);
    if (!stage->ready()) return stage;
    stage->director->runWithScene(vexel::Scene::create());
    stage->frame();
    build(*stage, map("orthogonal", 1, 1, 8, 8, std::string(kGround) + layer("l", 1, 1, base64Data(gidBytes({1})))),
          folder);
    stage->frame();
    return stage;
}

void mapBuilt(benchmark::State& state, const std::string& text, long long layers, long long tiles)
{
    const TileSetFolder folder;
    vexel_bench::DirectorStage* stage = nullptr;
    budget::run(
        state, [&] { stage = warmStage(folder.path); },
        [&]() -> long long {
            if (!stage->ready()) return -1;
            return build(*stage, text, folder.path) == layers ? tiles * 4 : -1;
        });
}

void mapRefused(benchmark::State& state, const std::string& text)
{
    const TileSetFolder folder;
    vexel_bench::DirectorStage* stage = nullptr;
    budget::run(
        state, [&] { stage = warmStage(folder.path); },
        [&]() -> long long {
            if (!stage->ready()) return -1;
            return build(*stage, text, folder.path) == -1 ? 0 : -1;
        });
}

// The cells of the whole map in two full layers, every tile drawn: each layer's atlas fills to the
// quads a layer draws.
void TmxNodesOfTheCellLimitInTwoLayers(benchmark::State& state)
{
    const std::string data = base64Data(zlibOf(gidBytes(std::vector<uint32_t>(2048 * 2048, 1))), "zlib");
    static_assert(2 * 2048 * 2048 == limits::kMaxTileMapCells, "");
    std::string body = kGround;
    for (int i = 0; i < 2; ++i) body += layer("l" + std::to_string(i), 2048, 2048, data);
    mapBuilt(state, map("orthogonal", 2048, 2048, 8, 8, body), 2, limits::kMaxTileMapCells);
}
BUDGET_CASE(TmxNodesOfTheCellLimitInTwoLayers);

// `layers` layers of `tiles` cells each, every cell a tile (GID 1), zlib-compressed.
std::string mapOfLayers(long long layers, int side)
{
    const std::string data =
        base64Data(zlibOf(gidBytes(std::vector<uint32_t>(static_cast<size_t>(side) * side, 1))), "zlib");
    std::string body = kGround;
    for (long long i = 0; i < layers; ++i) body += layer("l" + std::to_string(i), side, side, data);
    return map("orthogonal", side, side, 8, 8, body);
}

// As many layers as a map may have, of one tile each: a node, an atlas and its GL buffers each.
void TmxNodesOfTheLayerLimitInOneTileLayers(benchmark::State& state)
{
    mapBuilt(state, mapOfLayers(limits::kMaxTileMapLayers, 1), limits::kMaxTileMapLayers, limits::kMaxTileMapLayers);
}
BUDGET_CASE(TmxNodesOfTheLayerLimitInOneTileLayers);

// The tiles a map may draw in full layers (16,384 each, the most one layer draws).
void TmxNodesOfTheDrawnTileLimitInFullLayers(benchmark::State& state)
{
    const long long layers = limits::kMaxTileMapQuads / vexel::TMXLayer::MAX_QUADS;
    mapBuilt(state, mapOfLayers(layers, 128), layers, limits::kMaxTileMapQuads);
}
BUDGET_CASE(TmxNodesOfTheDrawnTileLimitInFullLayers);

// The same tiles spread over every layer a map may have.
void TmxNodesOfTheDrawnTileLimitInTheMostLayers(benchmark::State& state)
{
    static_assert(limits::kMaxTileMapQuads / limits::kMaxTileMapLayers == 512, "layers of 16 x 32 tiles");
    std::string body = kGround;
    const std::string data = base64Data(zlibOf(gidBytes(std::vector<uint32_t>(512, 1))), "zlib");
    for (long long i = 0; i < limits::kMaxTileMapLayers; ++i) body += layer("l" + std::to_string(i), 16, 32, data);
    mapBuilt(state, map("orthogonal", 16, 32, 8, 8, body), limits::kMaxTileMapLayers, limits::kMaxTileMapQuads);
}
BUDGET_CASE(TmxNodesOfTheDrawnTileLimitInTheMostLayers);

// Half as many full layers again past the tiles a map may draw: refused before a layer is built.
void TmxNodesRefusedPastTheDrawnTileLimit(benchmark::State& state)
{
    mapRefused(state, mapOfLayers(limits::kMaxTileMapQuads / vexel::TMXLayer::MAX_QUADS * 3 / 2, 128));
}
BUDGET_CASE(TmxNodesRefusedPastTheDrawnTileLimit);

// The layers the limit of XML tags would allow (four tags a layer), past the layer limit: refused
// while parsing.
void TmxNodesRefusedPastTheLayerLimit(benchmark::State& state)
{
    mapRefused(state, mapOfLayers(limits::kMaxTileMapElements / 4 - 8, 1));
}
BUDGET_CASE(TmxNodesRefusedPastTheLayerLimit);

// A tile map atlas whose map, a run-length TGA of a few kilobytes, fills every cell: a quad each,
// as many as an atlas may hold, written and uploaded.
void TileMapAtlasOfTheAtlasLimit(benchmark::State& state)
{
    const TileSetFolder folder;
    const int width = 1024, height = static_cast<int>(limits::kMaxAtlasQuads / 1024);
    std::vector<uint8_t> tga = {0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, static_cast<uint8_t>(width), static_cast<uint8_t>(width >> 8),
                                static_cast<uint8_t>(height), static_cast<uint8_t>(height >> 8), 24, 0};
    for (long long packet = 0; packet < static_cast<long long>(width) * height / 128; ++packet) {
        tga.insert(tga.end(), {0xFF, 1, 1, 1});
    }
    const std::string map = folder.path + "/map.tga";
    FILE* file = std::fopen(map.c_str(), "wb");
    if (file) {
        std::fwrite(tga.data(), 1, tga.size(), file);
        std::fclose(file);
    }
    vexel_bench::DirectorStage* stage = nullptr;
    budget::run(
        state, [&] { stage = warmStage(folder.path); },
        [&]() -> long long {
            if (!stage->ready()) return -1;
            vexel::TileMapAtlas* atlas = vexel::TileMapAtlas::create(folder.path + "/g.png", map, 8, 8);
            if (!atlas) return -1;
            stage->director->getRunningScene()->addChild(atlas);
            glFinish();
            return atlas->getTextureAtlas()->getTotalQuads() == limits::kMaxAtlasQuads ? 0 : -1;
        });
    std::remove(map.c_str());
}
BUDGET_CASE(TileMapAtlasOfTheAtlasLimit);

} // namespace
