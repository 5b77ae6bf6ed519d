#include "tests/3d/CameraSceneTest.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include "tests/3d/TerrainTestSupport.h"
#include "tests/renderer/LogCapture.h"
#include "tests/3d/ThreeDTestSupport.h"
#include "tests/renderer/LogCapture.h"
#include "vexel/3d/VXTerrain.h"
#include "vexel/math/VXQuaternion.h"
#include "vexel/renderer/VXRenderer.h"
#include "vexel/renderer/VXTexture2D.h"
#include "vexel/scene/VXCamera.h"
#include "vexel/scene/VXScene.h"

using vexel::Camera;
using vexel::Mat4;
using vexel::Ray;
using vexel::Size;
using vexel::Terrain;
using vexel::Vec2;
using vexel::Vec3;
using vexel_test::Pixel;
using vexel_test::nearPixel;
using vexel_test::readPixel;
using Sample = std::function<uint8_t(int, int)>;

namespace {

const Pixel kGroundGreen{0, 255, 0, 255};

class TerrainTest : public vexel_test::CameraSceneTest {
protected:
    static std::string heightMap(const std::string& name, int width, int height, const Sample& sample)
    {
        const std::string path = vexel_test::ownFolder() + "/" + name;
        EXPECT_TRUE(vexel_test::writeGreyPNG(path, width, height, sample)) << path;
        return path;
    }

    // Map height 25.5: a sample s lies at 0.1 s - 12.75.
    static Terrain::TerrainData data(const std::string& map, float chunk, float mapScale = 1.0f, float mapHeight = 25.5f)
    {
        Terrain::TerrainData d;
        d._heightMapSrc = map;
        d._chunkSize = Size(chunk, chunk);
        d._mapScale = mapScale;
        d._mapHeight = mapHeight;
        d._detailMaps[0] = Terrain::DetailMap(vexel_test::writeFlatImage("ground.png", kGroundGreen, 4));
        d._detailMapAmount = 1;
        return d;
    }

    Terrain* addTerrain(const Terrain::TerrainData& d, Terrain::CrackFixMode mode = Terrain::CrackFixMode::SKIRT)
    {
        return addSeen(Terrain::create(d, mode));
    }

    // Above the point, looking straight down with -z up the screen.
    void lookDownFrom(const Vec3& eye)
    {
        camera->setPosition3D(eye);
        camera->lookAt(Vec3(eye.x, eye.y - 10, eye.z), Vec3(0, 0, -1));
    }

    static float heightOf(int sample) { return static_cast<float>(sample / 255.0 * 25.5 - 12.75); }
};

// A ridge along z, highest (200) at column 32, falling by 6 a column to either side.
uint8_t ridge(int x, int)
{
    return static_cast<uint8_t>(200 - 6 * std::abs(x - 32));
}

} // namespace

TEST_F(TerrainTest, TakesHeightMapsOf2nOr2nPlus1SamplesAndUsableChunkSizes)
{
    const Sample flat = [](int, int) { return uint8_t(100); };
    struct Case {
        int width, height;
        float chunk;
        Terrain::CrackFixMode mode;
        int rows, columns; // 0: refused
    };
    const Case cases[] = {
        {129, 129, 32, Terrain::CrackFixMode::SKIRT, 4, 4},
        {128, 128, 32, Terrain::CrackFixMode::SKIRT, 4, 4},
        {130, 130, 32, Terrain::CrackFixMode::SKIRT, 0, 0},
        {65, 33, 32, Terrain::CrackFixMode::STITCH, 1, 2},
        {129, 65, 16, Terrain::CrackFixMode::SKIRT, 4, 8},
        {33, 33, 0, Terrain::CrackFixMode::SKIRT, 0, 0},
        {33, 33, 64, Terrain::CrackFixMode::SKIRT, 0, 0},  // no chunk fits
        {513, 513, 1, Terrain::CrackFixMode::SKIRT, 0, 0}, // more than 256 x 256 chunks
        // The LOD-0 list of a chunk must fit 65,535 indices: 102 a side with skirts, 104 without.
        {129, 129, 102, Terrain::CrackFixMode::SKIRT, 1, 1},
        {129, 129, 103, Terrain::CrackFixMode::SKIRT, 0, 0},
        {129, 129, 104, Terrain::CrackFixMode::STITCH, 1, 1},
        {129, 129, 105, Terrain::CrackFixMode::STITCH, 0, 0},
        {33, 33, 2147483648.0f, Terrain::CrackFixMode::SKIRT, 0, 0}, // 2^31: refused before it is multiplied
        // The longest side and the widest chunk grid taken; a side beyond them is refused.
        {1025, 17, 4, Terrain::CrackFixMode::SKIRT, 4, 256},
        {1025, 17, 4, Terrain::CrackFixMode::STITCH, 4, 256},
        {2049, 17, 16, Terrain::CrackFixMode::SKIRT, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + ", chunk " + std::to_string(c.chunk));
        const std::string map = heightMap("map.png", c.width, c.height, flat);
        Terrain* terrain = Terrain::create(data(map, c.chunk), c.mode);
        if (c.rows == 0) {
            EXPECT_EQ(terrain, nullptr);
            continue;
        }
        ASSERT_NE(terrain, nullptr);
        EXPECT_EQ(terrain->getChunkRows(), c.rows);
        EXPECT_EQ(terrain->getChunkColumns(), c.columns);
        EXPECT_EQ(terrain->getTerrainSize().width, c.width);
        EXPECT_EQ(terrain->getTerrainSize().height, c.height);
        // Each chunk sits in a leaf of the tree, whatever the shape of the grid.
        for (int r = 0; r < c.rows; ++r) {
            for (int col = 0; col < c.columns; ++col) ASSERT_NE(terrain->getChunk(r, col)->getParent(), nullptr);
        }
        EXPECT_EQ(terrain->getChunk(c.rows, 0), nullptr);
    }
    EXPECT_EQ(Terrain::create(data(vexel_test::ownFolder() + "/none.png", 32)), nullptr);
    {
        LogCapture log;
        EXPECT_EQ(Terrain::create(data(heightMap("odd.png", 130, 129, flat), 32)), nullptr);
        EXPECT_TRUE(log.contains("is 130 x 129: its sides must be a power of two, or one more than one"));
    }
    Terrain::TerrainData nan = data(heightMap("map.png", 33, 33, flat), 32);
    nan._mapScale = NAN;
    EXPECT_EQ(Terrain::create(nan), nullptr);
}

TEST_F(TerrainTest, HeightsComeFromTheFirstByteOfEachPixel)
{
    const Sample samples = [](int x, int y) { return static_cast<uint8_t>(x == 0 && y == 0 ? 0 : (x * 16 + y * 7) % 256); };
    const std::string grey = heightMap("grey.png", 17, 17, samples);
    Terrain* terrain = Terrain::create(data(grey, 16, 1.0f, 2.0f));
    ASSERT_NE(terrain, nullptr);
    const std::vector<float> heights = terrain->getHeightData();
    ASSERT_EQ(heights.size(), 17u * 17u);
    float low = 1e9f, high = -1e9f;
    for (int y = 0; y < 17; ++y) {
        for (int x = 0; x < 17; ++x) {
            const float expected = static_cast<float>(samples(x, y) / 255.0 * 2.0 - 1.0);
            EXPECT_NEAR(terrain->getImageHeight(x, y), expected, 1e-6f);
            EXPECT_NEAR(heights[static_cast<size_t>(y) * 17 + x], expected, 1e-6f);
            low = std::min(low, expected);
            high = std::max(high, expected);
        }
    }
    EXPECT_FLOAT_EQ(terrain->getImageHeight(0, 0), -1.0f) << "sample 0 at -map height / 2";
    EXPECT_NEAR(terrain->getImageHeight(8, 0), 0.0039f, 1e-4f) << "sample 128";
    EXPECT_FLOAT_EQ(terrain->getMinHeight(), low);
    EXPECT_FLOAT_EQ(terrain->getMaxHeight(), high);
    EXPECT_EQ(terrain->getImageHeight(17, 0), 0.0f) << "outside the map";
    EXPECT_EQ(terrain->getImageHeight(-1, 3), 0.0f);
    EXPECT_EQ(terrain->getNormal(16, 0).length(), 0.0f) << "no neighbour towards +x";

    // An RGB map is read from its red channel.
    std::vector<uint8_t> rgba;
    for (int y = 0; y < 17; ++y) {
        for (int x = 0; x < 17; ++x) rgba.insert(rgba.end(), {samples(x, y), uint8_t(255 - samples(x, y)), 7, 255});
    }
    const std::string rgb = vexel_test::writeRGBAImage("rgb.png", 17, 17, rgba, false);
    Terrain* fromRGB = Terrain::create(data(rgb, 16, 1.0f, 2.0f));
    ASSERT_NE(fromRGB, nullptr);
    EXPECT_EQ(fromRGB->getHeightData(), heights);

    // A flat map: one height, level normals.
    Terrain* flat = Terrain::create(data(heightMap("flat.png", 17, 17, [](int, int) { return uint8_t(90); }), 16));
    ASSERT_NE(flat, nullptr);
    EXPECT_EQ(flat->getMinHeight(), flat->getMaxHeight());
    Vec3 normal;
    flat->getHeight(1.5f, -2.25f, &normal);
    EXPECT_NEAR(normal.y, 1.0f, 1e-6f);
    EXPECT_NEAR(flat->getNormal(3, 4).y, 1.0f, 1e-6f);
}

TEST_F(TerrainTest, HeightQueriesInterpolateBetweenSamples)
{
    const Sample samples = [](int x, int y) { return static_cast<uint8_t>((x * 37 + y * 11) % 256); };
    // 128 x 128 at the origin: vertex (j, i) lies at (j - 64, i - 64) and the query meets it exactly.
    Terrain* even = Terrain::create(data(heightMap("even.png", 128, 128, samples), 32));
    ASSERT_NE(even, nullptr);
    for (auto [j, i] : {std::pair<int, int>{10, 20}, {64, 64}, {100, 3}, {126, 126}}) {
        EXPECT_NEAR(even->getHeight(j - 64.0f, i - 64.0f), heightOf(samples(j, i)), 1e-4f) << j << "," << i;
    }
    EXPECT_EQ(even->getHeight(127 - 64.0f, 0), 0.0f) << "on the last column of samples";
    Vec3 normal(1, 1, 1);
    EXPECT_EQ(even->getHeight(500, 0, &normal), 0.0f);
    EXPECT_EQ(normal, Vec3(0, 0, 0));
    // The normal from the neighbours towards +x and +z.
    even->getHeight(10 - 64.0f, 20 - 64.0f, &normal);
    const float a = heightOf(samples(10, 20)), b = heightOf(samples(10, 21)), c = heightOf(samples(11, 20)),
                d = heightOf(samples(11, 21));
    const Vec3 expected = Vec3(c - b, 2, d - a).getNormalized();
    EXPECT_NEAR(normal.x, expected.x, 1e-5f);
    EXPECT_NEAR(normal.z, expected.z, 1e-5f);

    // 129 x 129: the sampling grid lies half a sample off the vertices, so the query at a vertex
    // is the mean of it and its neighbours towards +x and +z.
    Terrain* odd = Terrain::create(data(heightMap("odd.png", 129, 129, samples), 32));
    ASSERT_NE(odd, nullptr);
    const int j = 40, i = 70;
    const float mean = (heightOf(samples(j, i)) + heightOf(samples(j + 1, i)) + heightOf(samples(j, i + 1)) +
                        heightOf(samples(j + 1, i + 1))) / 4;
    EXPECT_NEAR(odd->getHeight(j - 64.0f, i - 64.0f), mean, 1e-4f);

    // The node's y scale scales what the query answers, not the samples.
    even->setScaleY(2);
    EXPECT_NEAR(even->getHeight(10 - 64.0f, 20 - 64.0f), 2 * heightOf(samples(10, 20)), 1e-4f);
    EXPECT_NEAR(even->getImageHeight(10, 20), heightOf(samples(10, 20)), 1e-5f);
    // Moved, the terrain answers at its new place.
    even->setPosition3D(Vec3(1000, 0, 0));
    EXPECT_NEAR(even->getHeight(1000 + 10 - 64.0f, 20 - 64.0f), 2 * heightOf(samples(10, 20)), 1e-3f);
    const Vec2 pixel = even->convertToTerrainSpace(Vec2(1000 + 10 - 64.0f, 20 - 64.0f));
    EXPECT_NEAR(pixel.x, 10, 1e-4f);
    EXPECT_NEAR(pixel.y, 20, 1e-4f);
}

TEST_F(TerrainTest, SkirtedChunksPickTheirDetailByHorizontalDistance)
{
    const Sample samples = [](int x, int y) { return static_cast<uint8_t>((x + y) % 200); };
    for (int side : {129, 128}) {
        Terrain* terrain = Terrain::create(data(heightMap("map.png", side, side, samples), 32));
        ASSERT_NE(terrain, nullptr);
        // Every chunk is full, the last of a 2^n map too: 33 x 33 main vertices and four strips.
        EXPECT_EQ(terrain->getChunk(3, 3)->getVertexCount(), 1089u + 4 * 33) << side;
        EXPECT_EQ(terrain->getChunk(0, 0)->getVertexCount(), 1089u + 4 * 33);
        for (int strip = 0; strip < 4; ++strip) EXPECT_EQ(terrain->getSkirtVerticesOffset(strip), 1089 + 33 * strip);
    }

    Terrain* terrain = addTerrain(data(heightMap("map.png", 129, 129, samples), 32));
    ASSERT_NE(terrain, nullptr);
    terrain->setLODDistance(32, 64, 96);
    const Terrain::Chunk* chunk = terrain->getChunk(1, 2);
    const Vec3 centre = chunk->getParent()->getWorldAABB().getCenter();
    struct Case {
        Vec3 camera;
        int lod;
    };
    const Case cases[] = {{Vec3(50, 999, 0), 1}, {Vec3(0, -40, 32), 0}, {Vec3(96, 0, 0), 2},
                          {Vec3(60, 5, 80), 3}, {Vec3(0, 0, 96.5f), 3}};
    for (const Case& c : cases) {
        terrain->updateChunkLods(centre + c.camera);
        EXPECT_EQ(chunk->getCurrentLod(), c.lod) << c.camera.x << "," << c.camera.y << "," << c.camera.z;
    }

    // Drawn at LOD 0 all chunks share one list of 32 x 32 x 6 + 4 x 32 x 6 indices, at LOD 3 one of 192.
    terrain->setLODDistance(1e6f, 2e6f, 3e6f);
    terrain->setIsEnableFrustumCull(false);
    lookDownFrom(Vec3(0, 60, 0));
    run();
    const GLuint shared = terrain->getChunk(0, 0)->getIndexBuffer()._indices;
    EXPECT_NE(shared, 0u);
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(terrain->getChunk(r, c)->getCurrentLod(), 0);
            EXPECT_EQ(terrain->getChunk(r, c)->getIndexBuffer()._size, 6912);
            EXPECT_EQ(terrain->getChunk(r, c)->getIndexBuffer()._indices, shared);
        }
    }
    EXPECT_EQ(terrain->getChunk(0, 0)->getLODIndices(0).size(), 6912u);
    terrain->setLODDistance(-1, -1, -1);
    lookDownFrom(Vec3(0.5f, 60, 0));
    tick();
    EXPECT_EQ(terrain->getChunk(2, 1)->getCurrentLod(), 3);
    EXPECT_EQ(terrain->getChunk(2, 1)->getIndexBuffer()._size, 192);
    EXPECT_EQ(terrain->getChunk(0, 0)->getIndexBuffer()._indices, terrain->getChunk(3, 2)->getIndexBuffer()._indices);

    // Chunks of 12: a step of 8 does not divide them, so LOD 2 is their coarsest, and every index
    // stays inside the chunk.
    scene->removeChild(terrain, true);
    Terrain* twelve = addTerrain(data(heightMap("twelve.png", 129, 129, samples), 12));
    ASSERT_NE(twelve, nullptr);
    twelve->setLODDistance(-1, -1, -1);
    lookDownFrom(Vec3(0, 60, 0.5f));
    tick();
    const Terrain::Chunk* small = twelve->getChunk(4, 4);
    EXPECT_EQ(small->getCurrentLod(), 2);
    EXPECT_EQ(small->getIndexBuffer()._size, 6 * 3 * 3 + 4 * 3 * 6);
    // The list is built by the first chunk drawn at that LOD and shared by the others.
    for (int r = 0; r < twelve->getChunkRows(); ++r) {
        for (int c = 0; c < twelve->getChunkColumns(); ++c) {
            for (GLushort index : twelve->getChunk(r, c)->getLODIndices(2)) ASSERT_LT(index, small->getVertexCount());
        }
    }
}

TEST_F(TerrainTest, StitchedChunksUseOnlyTheBorderVerticesOfACoarserNeighbour)
{
    // Two chunks side by side: x from -32 to 0 and from 0 to 32.
    Terrain* terrain = addTerrain(data(heightMap("map.png", 65, 33, [](int x, int) { return uint8_t(x * 3); }), 32),
                                  Terrain::CrackFixMode::STITCH);
    ASSERT_NE(terrain, nullptr);
    // Above the right chunk: it is at LOD 1 (distance 0), the left one at LOD 2 (distance 32).
    terrain->setLODDistance(-1, 10, 40);
    lookDownFrom(Vec3(16, 80, 0));
    run();
    const Terrain::Chunk* left = terrain->getChunk(0, 0);
    const Terrain::Chunk* right = terrain->getChunk(0, 1);
    ASSERT_EQ(right->getCurrentLod(), 1);
    ASSERT_EQ(left->getCurrentLod(), 2);
    const std::vector<GLushort>& stitched = right->getLODIndices(1);
    std::set<int> borderRows;
    for (GLushort index : stitched) {
        if (index % 33 == 0) borderRows.insert(index / 33);
    }
    EXPECT_EQ(borderRows.size(), 9u) << "every 4th of the 33 border vertices";
    for (int row : borderRows) EXPECT_EQ(row % 4, 0) << row;
    EXPECT_EQ(right->getIndexBuffer()._size, stitched.size());
    // The left chunk's neighbour is finer: its list is the regular one.
    EXPECT_EQ(left->getLODIndices(2).size(), 6u * 8 * 8);
    EXPECT_EQ(left->getIndexBuffer()._size, 384);
    // The slope tilts the normals: the light factor is (1, 1, 0) . n = 0.67, on alpha too.
    EXPECT_TRUE(nearPixel(readPixel(32, 32), Pixel{0, 171, 0, 171}, 2)) << "the stitched ground is drawn";
}

TEST_F(TerrainTest, DrawsItsDetailMapsMixedByTheAlphaMapTimesLight)
{
    const std::string flat = heightMap("flat.png", 33, 33, [](int, int) { return uint8_t(128); });
    // Looking straight down from 30 above, the 32-unit square fills the view.
    lookDownFrom(Vec3(0, 30, 0));
    Terrain* plain = addTerrain(data(flat, 32));
    ASSERT_NE(plain, nullptr);
    run();
    EXPECT_EQ(readPixel(32, 32), kGroundGreen) << "detail map 0 alone, lit by a factor of 1";
    EXPECT_EQ(readPixel(3, 60), kGroundGreen);
    EXPECT_EQ(plain->getDetailMapCount(), 1);

    plain->setLightMap(vexel_test::writeFlatImage("light.png", Pixel{128, 128, 128, 255}, 4));
    tick();
    EXPECT_TRUE(nearPixel(readPixel(32, 32), Pixel{0, 128, 0, 255}, 2));
    // Without an alpha map the light factor scales alpha as well.
    plain->setLightDir(Vec3(0, -0.5f, 0));
    tick();
    EXPECT_TRUE(nearPixel(readPixel(32, 32), Pixel{0, 64, 0, 128}, 2));
    scene->removeChild(plain, true);

    // With an alpha map the detail maps mix by its channels: all green picks detail map 1.
    Terrain::TerrainData mixed = data(flat, 32);
    mixed._alphaMapSrc = vexel_test::writeFlatImage("alpha.png", Pixel{0, 255, 0, 255}, 4);
    mixed._detailMaps[0] = Terrain::DetailMap(vexel_test::writeFlatImage("red.png", Pixel{255, 0, 0, 255}, 4), 4);
    mixed._detailMaps[1] = Terrain::DetailMap(vexel_test::writeFlatImage("blue.png", Pixel{0, 0, 255, 255}, 4), 8);
    mixed._detailMapAmount = 2;
    Terrain* blended = addTerrain(mixed);
    ASSERT_NE(blended, nullptr);
    EXPECT_NE(blended->getAlphaMap(), nullptr);
    EXPECT_NE(blended->getDetailMap(1), nullptr);
    EXPECT_EQ(blended->getDetailMap(2), nullptr);
    tick();
    EXPECT_EQ(readPixel(32, 32), (Pixel{0, 0, 255, 255}));
    // The count never exceeds the detail maps loaded.
    blended->setMaxDetailMapAmount(4);
    EXPECT_EQ(blended->getDetailMapCount(), 2);
    blended->setMaxDetailMapAmount(-3);
    EXPECT_EQ(blended->getDetailMapCount(), 0);
}

TEST_F(TerrainTest, DetailMapsThatDoNotLoadAreLoggedAndNotCounted)
{
    const std::string flat = heightMap("flat.png", 33, 33, [](int, int) { return uint8_t(128); });
    lookDownFrom(Vec3(0, 30, 0));
    const std::string missing = vexel_test::ownFolder() + "/missing.png";
    const std::string empty = vexel_test::ownFolder() + "/empty.png";
    { std::ofstream(empty.c_str()); }
    // A green terrain first leaves its texture bound on unit 0.
    Terrain* green = addTerrain(data(flat, 32));
    ASSERT_NE(green, nullptr);
    run();
    ASSERT_EQ(readPixel(32, 32), kGroundGreen);
    scene->removeChild(green, true);

    for (const std::string& file : {missing, std::string("../outside.png"), empty, std::string()}) {
        LogCapture logs;
        Terrain::TerrainData d = data(flat, 32);
        d._detailMaps[0] = Terrain::DetailMap(file);
        Terrain* terrain = addTerrain(d);
        ASSERT_NE(terrain, nullptr) << file;
        EXPECT_TRUE(logs.contains("detail map \"" + file + "\" did not load")) << file;
        EXPECT_EQ(terrain->getDetailMapCount(), 0) << file;
        tick();
        EXPECT_EQ(readPixel(32, 32), (Pixel{0, 0, 0, 255})) << file << ": no texture, not another draw's";
        scene->removeChild(terrain, true);
    }

    // With an alpha map the count stops at the first detail map that did not load.
    LogCapture logs;
    Terrain::TerrainData mixed = data(flat, 32);
    mixed._alphaMapSrc = vexel_test::writeFlatImage("alpha.png", Pixel{255, 0, 0, 255}, 4);
    mixed._detailMaps[1] = Terrain::DetailMap(missing);
    mixed._detailMaps[2] = Terrain::DetailMap(vexel_test::writeFlatImage("blue.png", Pixel{0, 0, 255, 255}, 4));
    mixed._detailMapAmount = 3;
    Terrain* blended = addTerrain(mixed);
    ASSERT_NE(blended, nullptr);
    EXPECT_EQ(blended->getDetailMap(1), nullptr);
    EXPECT_EQ(blended->getDetailMapCount(), 1);
    EXPECT_TRUE(logs.contains("detail map \"" + missing + "\" did not load"));
    tick();
    EXPECT_EQ(readPixel(32, 32), kGroundGreen) << "detail map 0 under the alpha map's red";
}

// A detail map that did not load draws black under the alpha map, whatever textures and samplers
// an earlier draw of the shared terrain program left behind.
TEST_F(TerrainTest, AbsentDetailMapsDrawTheSameWhateverWasDrawnBefore)
{
    director->setClearColor(vexel::Color4F(0.5f, 0.5f, 0.5f, 1)); // black ground shows against it
    const std::string flat = heightMap("flat.png", 33, 33, [](int, int) { return uint8_t(128); });
    lookDownFrom(Vec3(0, 30, 0));
    run();
    const std::string missing = vexel_test::ownFolder() + "/missing.png";
    // Earlier ground that binds a texture on each of the four detail units, through every sampler,
    // and keeps them alive (hidden) while the ground under test draws.
    Terrain* other = nullptr;
    auto drawOther = [&](const Pixel (&colours)[4]) {
        Terrain::TerrainData d = data(flat, 32);
        d._alphaMapSrc = vexel_test::writeFlatImage("quarter.png", Pixel{64, 64, 64, 191}, 4);
        const char* names[4] = {"c0.png", "c1.png", "c2.png", "c3.png"};
        for (int i = 0; i < 4; ++i) d._detailMaps[i] = Terrain::DetailMap(vexel_test::writeFlatImage(names[i], colours[i], 4));
        d._detailMapAmount = 4;
        other = addTerrain(d);
        ASSERT_NE(other, nullptr);
        tick();
        ASSERT_EQ(other->getDetailMapCount(), 4);
        ASSERT_NE(readPixel(32, 32), (Pixel{128, 128, 128, 255})) << "the earlier ground is drawn";
        other->setVisible(false);
    };
    const Pixel first[4] = {{255, 0, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 255}, {255, 0, 255, 255}};
    const Pixel second[4] = {{0, 255, 255, 255}, {255, 255, 255, 255}, {255, 128, 0, 255}, {0, 128, 255, 255}};

    struct Case {
        const char* what;
        Pixel alpha;
        std::string detail0;
        Pixel expected;
    } cases[] = {
        {"detail map 1 alone, which did not load", Pixel{0, 255, 0, 255},
         vexel_test::writeFlatImage("red.png", Pixel{255, 0, 0, 255}, 4), Pixel{0, 0, 0, 255}},
        {"detail maps 0 to 2, of which 0 alone loaded", Pixel{255, 255, 255, 255},
         vexel_test::writeFlatImage("green.png", kGroundGreen, 4), kGroundGreen},
        {"detail maps 0 to 2, none loaded", Pixel{255, 255, 255, 255}, missing, Pixel{0, 0, 0, 255}},
    };
    for (const Case& c : cases) {
        for (const auto* before : {&first, &second}) {
            drawOther(*before);
            // Detail maps 1 and 2 did not load.
            Terrain::TerrainData d = data(flat, 32);
            d._alphaMapSrc = vexel_test::writeFlatImage("alpha.png", c.alpha, 4);
            d._detailMaps[0] = Terrain::DetailMap(c.detail0);
            d._detailMaps[1] = Terrain::DetailMap(missing);
            d._detailMaps[2] = Terrain::DetailMap(missing);
            d._detailMapAmount = 3;
            Terrain* terrain = addTerrain(d);
            ASSERT_NE(terrain, nullptr);
            tick();
            EXPECT_EQ(readPixel(32, 32), c.expected) << c.what << (before == &first ? ", after the first" : ", after the second");
            EXPECT_EQ(readPixel(3, 60), c.expected) << c.what;
            scene->removeChild(terrain, true);
            scene->removeChild(other, true);
        }
    }
}

TEST_F(TerrainTest, CullsItsChunksOnlyWhenTheCameraViewChanges)
{
    Terrain* terrain = addTerrain(data(heightMap("map.png", 129, 129, [](int, int) { return uint8_t(128); }), 32));
    ASSERT_NE(terrain, nullptr);
    auto drawnLeaves = [terrain]() {
        int drawn = 0;
        for (int r = 0; r < 4; ++r) {
            for (int c = 0; c < 4; ++c) drawn += terrain->getChunk(r, c)->getParent()->needsDraw() ? 1 : 0;
        }
        return drawn;
    };
    // Low over the -x, -z corner, looking down: a few chunks are in view.
    lookDownFrom(Vec3(-48, 20, -48));
    run();
    const int seen = drawnLeaves();
    EXPECT_GT(seen, 0);
    EXPECT_LT(seen, 16);
    // Moving the terrain under a still camera culls nothing anew; a turn of the camera does.
    terrain->setPosition3D(Vec3(64, 0, 64));
    tick();
    EXPECT_EQ(drawnLeaves(), seen);
    camera->setRotationQuat(camera->getRotationQuat() * vexel::Quaternion(Vec3(0, 1, 0), 0.01f));
    tick();
    EXPECT_NE(drawnLeaves(), seen);

    terrain->setIsEnableFrustumCull(false);
    lookDownFrom(Vec3(-48, 20, -40));
    tick();
    EXPECT_EQ(drawnLeaves(), 16);
}

TEST_F(TerrainTest, RaysPickTheNearestGroundInWorldSpace)
{
    // 64 x 64 at the origin: image column x lies at world x - 32.
    Terrain* terrain = addTerrain(data(heightMap("ridge.png", 64, 64, ridge), 32));
    ASSERT_NE(terrain, nullptr);
    run();

    // From above, slanting down onto the middle.
    const Ray slanting(Vec3(20, 40, 10), Vec3(-20, -45, -12));
    Vec3 hit;
    ASSERT_TRUE(terrain->getIntersectionPoint(slanting, hit));
    Vec3 along;
    Vec3::cross(hit - slanting._origin, slanting._direction, &along);
    EXPECT_LT(along.length(), 1e-3f) << "on the ray";
    EXPECT_NEAR(hit.y, terrain->getHeight(hit.x, hit.z), 1e-3f) << "on the ground";

    // Straight down: the walk ends after the start cells.
    const Vec3 below = terrain->getIntersectionPoint(Ray(Vec3(-7.5f, 100, 4.25f), Vec3(0, -1, 0)));
    EXPECT_NEAR(below.x, -7.5f, 1e-4f);
    EXPECT_NEAR(below.y, terrain->getHeight(-7.5f, 4.25f), 1e-3f);

    // Level through the ridge: it meets the near face first, from either side. The faces cross the
    // height of sample 110 at columns 17 and 47.
    const float level = heightOf(110);
    hit = terrain->getIntersectionPoint(Ray(Vec3(-60, level, 3.3f), Vec3(1, 0, 0)));
    EXPECT_NEAR(hit.x, 17 - 32.0f, 1e-3f);
    hit = terrain->getIntersectionPoint(Ray(Vec3(60, level, 3.3f), Vec3(-1, 0, 0)));
    EXPECT_NEAR(hit.x, 47 - 32.0f, 1e-3f);

    // Misses give (0, 0, 0), also from very far away.
    EXPECT_EQ(terrain->getIntersectionPoint(Ray(Vec3(0, 50, 0), Vec3(0, 1, 0))), Vec3());
    EXPECT_EQ(terrain->getIntersectionPoint(Ray(Vec3(1000, 5, 0), Vec3(1, 0, 0))), Vec3());
    EXPECT_FALSE(terrain->getIntersectionPoint(Ray(Vec3(-1e30f, 5, 0), Vec3(1, 0.5f, 0)), hit));
    EXPECT_FALSE(terrain->getIntersectionPoint(Ray(Vec3(-1e30f, 0, 3), Vec3(1, 0, 0)), hit)) << "far, yet it ends";

    // Turned a quarter about y and moved after it was built, it still picks its own ground.
    terrain->setRotationQuat(vexel::Quaternion(Vec3(0, 1, 0), vexel_test::kQuarterTurn));
    terrain->setPosition3D(Vec3(100, 5, -20));
    tick();
    hit = terrain->getIntersectionPoint(Ray(Vec3(104, 200, -13), Vec3(0, -1, 0)));
    EXPECT_NEAR(hit.x, 104, 1e-3f);
    EXPECT_NEAR(hit.z, -13, 1e-3f);
    Vec3 local = hit;
    terrain->getWorldToNodeTransform().transformPoint(&local);
    const float column = local.x + 32;
    EXPECT_NEAR(local.y, heightOf(200) - 0.6f * std::abs(column - 32), 1e-3f);
}

TEST_F(TerrainTest, ARefusedHeightMapLeavesAnEmptyTerrainThatCanBeMadeAgain)
{
    const std::string map = heightMap("map.png", 33, 33, [](int, int) { return uint8_t(128); });
    lookDownFrom(Vec3(0, 30, 0));
    Terrain* terrain = addTerrain(data(map, 32));
    ASSERT_NE(terrain, nullptr);
    run();
    const GLushort lod0 = terrain->getChunk(0, 0)->getIndexBuffer()._size;

    EXPECT_FALSE(terrain->resetHeightMap(vexel_test::ownFolder() + "/none.png"));
    EXPECT_EQ(terrain->getChunkRows(), 0);
    EXPECT_EQ(terrain->getQuadTree(), nullptr);
    EXPECT_EQ(terrain->getHeight(0, 0), 0.0f);
    EXPECT_EQ(terrain->getNormal(1, 1), Vec3());
    Vec3 hit;
    EXPECT_FALSE(terrain->getIntersectionPoint(Ray(Vec3(0, 50, 0), Vec3(0, -1, 0)), hit));
    tick();
    EXPECT_EQ(readPixel(32, 32), (Pixel{0, 0, 0, 255})) << "nothing drawn";

    EXPECT_TRUE(terrain->resetHeightMap(map));
    tick();
    EXPECT_EQ(readPixel(32, 32), kGroundGreen);

    // After a context loss the chunks, textures and lists are made again as it draws.
    EXPECT_TRUE(terrain->reload());
    tick();
    EXPECT_EQ(readPixel(32, 32), kGroundGreen);
    EXPECT_EQ(terrain->getChunk(0, 0)->getIndexBuffer()._size, lod0);
}

TEST_F(TerrainTest, ATerrainMadeAgainWithOtherChunksDrawsFromListsOfTheNewChunks)
{
    // The lists of indices a terrain shares between its chunks hold for one chunk size: made again
    // with chunks of 8 in place of 16, a terrain draws each chunk from a list of its own size, as a
    // terrain made with them at once does, never from the larger chunks' lists.
    const std::string map = heightMap("map.png", 33, 33, [](int, int) { return uint8_t(128); });
    lookDownFrom(Vec3(0, 30, 0));
    for (Terrain::CrackFixMode mode : {Terrain::CrackFixMode::SKIRT, Terrain::CrackFixMode::STITCH}) {
        Terrain* terrain = addTerrain(data(map, 16), mode);
        ASSERT_NE(terrain, nullptr);
        terrain->setLODDistance(1e6f, 2e6f, 3e6f);
        run();
        ASSERT_NE(terrain->getChunk(0, 0)->getIndexBuffer()._indices, 0u);

        ASSERT_TRUE(terrain->initWithTerrainData(data(map, 8), mode));
        terrain->setLODDistance(1e6f, 2e6f, 3e6f);
        Terrain* fresh = addTerrain(data(map, 8), mode);
        ASSERT_NE(fresh, nullptr);
        fresh->setLODDistance(1e6f, 2e6f, 3e6f);
        tick();
        ASSERT_EQ(terrain->getChunkRows(), 4);
        for (int r = 0; r < 4; ++r) {
            for (int c = 0; c < 4; ++c) {
                EXPECT_EQ(terrain->getChunk(r, c)->getIndexBuffer()._size, fresh->getChunk(r, c)->getIndexBuffer()._size)
                    << static_cast<int>(mode) << ": " << r << "," << c;
            }
        }
        EXPECT_EQ(readPixel(32, 32), kGroundGreen);
        scene->removeChild(terrain, true);
        scene->removeChild(fresh, true);
    }
}

TEST_F(TerrainTest, StitchedVerticesAreSmoothedForTheLevelTheyAreDrawnAt)
{
    // Four steep chunks in a row; all go to LOD 2, 1, 2 and 1 again, the later lists coming from the
    // cache. At LOD 1 the buffer holds the samples as they are, at LOD 2 the smoothed ones.
    // A checkerboard: the lowest and the highest vertex of each chunk are neighbours, a steep slope.
    const Sample noise = [](int x, int y) { return static_cast<uint8_t>((x + y) % 2 * 255); };
    Terrain* terrain = addTerrain(data(heightMap("noise.png", 129, 33, noise), 32), Terrain::CrackFixMode::STITCH);
    ASSERT_NE(terrain, nullptr);
    auto smoothed = [terrain](int column) {
        const Terrain::Chunk* chunk = terrain->getChunk(0, column);
        const std::vector<Terrain::GridVertex>& drawn = chunk->getCurrentVertices();
        bool differs = false;
        for (size_t i = 0; i < drawn.size(); ++i) {
            differs = differs || drawn[i]._position.y != terrain->getImageHeight(column * 32 + int(i % 33), int(i / 33));
        }
        return differs;
    };
    const float lodTwo[3] = {-1, -1, 1e6f};
    const float lodOne[3] = {-1, 1e6f, 1e6f};
    float eye = 0;
    for (const float* distances : {lodTwo, lodOne, lodTwo, lodOne}) {
        terrain->setLODDistance(distances[0], distances[1], distances[2]);
        lookDownFrom(Vec3(eye += 0.25f, 90, 0));
        if (eye < 0.3f) {
            run();
        } else {
            tick();
        }
        const bool two = distances == lodTwo;
        for (int column = 0; column < 4; ++column) {
            EXPECT_EQ(terrain->getChunk(0, column)->getCurrentLod(), two ? 2 : 1);
            EXPECT_EQ(smoothed(column), two) << "column " << column << ", step " << eye;
        }
    }
}

TEST_F(TerrainTest, PicksAcrossAGridOfSmallChunks)
{
    // 32 x 32 chunks of 4 samples: the walk over the grid must find the far ones as well.
    Terrain* terrain = addTerrain(data(heightMap("map.png", 129, 129, [](int x, int y) { return uint8_t(x + y); }), 4));
    ASSERT_NE(terrain, nullptr);
    for (const Vec2& at : {Vec2(-60.5f, -60.5f), Vec2(55.25f, 58.75f), Vec2(60.5f, -2.5f)}) {
        Vec3 hit;
        ASSERT_TRUE(terrain->getIntersectionPoint(Ray(Vec3(at.x, 50, at.y), Vec3(0, -1, 0)), hit)) << at.x << "," << at.y;
        EXPECT_NEAR(hit.x, at.x, 1e-3f);
        EXPECT_NEAR(hit.z, at.y, 1e-3f);
        // The ground of x + y samples is one plane: sample s at 0.1 s - 12.75.
        EXPECT_NEAR(hit.y, heightOf(0) + 0.1f * (at.x + 64 + at.y + 64), 1e-3f);
    }
    // From outside the terrain, slanting in across many chunks.
    const Vec3 slanted = terrain->getIntersectionPoint(Ray(Vec3(-70, 20, 60), Vec3(1, -0.5f, -0.9f)));
    EXPECT_NEAR(slanted.x, -29.1f, 0.5f);
    EXPECT_NEAR(slanted.y, heightOf(0) + 0.1f * (slanted.x + 64 + slanted.z + 64), 1e-3f);
}
