#include "tests/support/DirectorGLTest.h"
#include "tests/tilemap/TMXFixtures.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "hostkit/uikit/ImageEncoding.h"
#include "vexel/renderer/VXTextureAtlas.h"
#include "vexel/scene/VXScene.h"
#include "vexel/tilemap/VXTileMapAtlas.h"

using vexel::Color3B;
using vexel::TileMapAtlas;
using vexel::Vec2;
using vexel_test::DirectorGLTest;
namespace fx = tmx_fixtures;

namespace {

using Rgba = std::array<uint8_t, 4>;

// Tile i of the sheet is one solid colour that names it.
Rgba tileColour(int i)
{
    return {static_cast<uint8_t>(i * 16 + 8), static_cast<uint8_t>(255 - i * 16), 128, 255};
}

// 16 x 16 tiles, 8 a row, 2 rows.
void writeSheet(const std::string& path)
{
    const int width = 128, height = 32;
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Rgba c = tileColour(x / 16 + 8 * (y / 16));
            std::copy(c.begin(), c.end(), &pixels[(static_cast<size_t>(y) * width + x) * 4]);
        }
    }
    const std::vector<uint8_t> png = hostkit::encodePNG(pixels.data(), width, height, 4);
    fx::writeFile(path, std::string(png.begin(), png.end()));
}

// An uncompressed true-colour TGA, bottom row first; each cell gives the red byte, green and blue
// carry the cell's position.
std::string tga(int width, int height, const std::vector<uint8_t>& reds, int depth = 24)
{
    std::string bytes(18, '\0');
    bytes[2] = depth == 8 ? 3 : 2;
    bytes[12] = static_cast<char>(width);
    bytes[14] = static_cast<char>(height);
    bytes[16] = static_cast<char>(depth);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint8_t red = reds[static_cast<size_t>(x + y * width)];
            if (depth == 8) {
                bytes.push_back(static_cast<char>(red));
                continue;
            }
            bytes.push_back(static_cast<char>(y)); // blue
            bytes.push_back(static_cast<char>(x)); // green
            bytes.push_back(static_cast<char>(red));
            if (depth == 32) bytes.push_back(static_cast<char>(0xFF));
        }
    }
    return bytes;
}

// 4 x 3 cells, five filled: (0, 0) tile 1, (3, 0) tile 7, (2, 1) tile 10, (1, 2) tile 15, (3, 2) tile 3.
const std::vector<uint8_t> kCells = {
    1, 0, 0, 7,
    0, 0, 10, 0,
    0, 15, 0, 3,
};

class TileMapAtlasTest : public DirectorGLTest {
protected:
    void SetUp() override
    {
        DirectorGLTest::SetUp();
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = fx::freshFolder(std::string("atlas-") + info->name());
        writeSheet(folder + "/sheet.png");
        director->setClearColor(vexel::Color4F(0, 0, 0, 1));
        scene = vexel::Scene::create();
        director->runWithScene(scene);
    }

    TileMapAtlas* load(const std::string& mapBytes)
    {
        fx::writeFile(folder + "/map.tga", mapBytes);
        return TileMapAtlas::create(folder + "/sheet.png", folder + "/map.tga", 16, 16);
    }

    // The centre of cell (x, y); row 0 is the bottom one.
    static Rgba cellPixel(int x, int y) { return pixel(16 * x + 8, 16 * y + 8); }

    std::string folder;
    vexel::Scene* scene = nullptr;
};

} // namespace

TEST_F(TileMapAtlasTest, NonEmptyCellsDrawTheirTilesInOneCall)
{
    for (int depth : {24, 32}) {
        SCOPED_TRACE(depth);
        TileMapAtlas* atlas = load(tga(4, 3, kCells, depth));
        ASSERT_NE(atlas, nullptr);
        EXPECT_TRUE(atlas->getContentSize().equals(vexel::Size(64, 48)));
        ASSERT_EQ(atlas->getTextureAtlas()->getTotalQuads(), 5);
        scene->addChild(atlas);
        tick();
        EXPECT_EQ(nodeDrawCalls(), 1u);
        EXPECT_EQ(cellPixel(0, 0), tileColour(1));
        EXPECT_EQ(cellPixel(3, 0), tileColour(7));
        EXPECT_EQ(cellPixel(2, 1), tileColour(10));
        EXPECT_EQ(cellPixel(1, 2), tileColour(15));
        EXPECT_EQ(cellPixel(3, 2), tileColour(3));
        EXPECT_EQ(cellPixel(1, 1), (Rgba{0, 0, 0, 255}));
        EXPECT_EQ(cellPixel(1, 3), (Rgba{0, 0, 0, 255}));

        // Quads follow the cells column by column: cell (2, 1) is the third.
        const vexel::V3F_C4B_T2F_Quad& quad = atlas->getTextureAtlas()->getQuads()[2];
        EXPECT_EQ(quad.bl.vertices, vexel::Vec3(32, 16, 0));
        EXPECT_EQ(quad.tr.vertices, vexel::Vec3(48, 32, 0));
        // Tile 10 of 8 a row: column 2 of row 1.
        EXPECT_FLOAT_EQ(quad.tl.texCoords.u, 0.25f);
        EXPECT_FLOAT_EQ(quad.tl.texCoords.v, 0.5f);
        EXPECT_FLOAT_EQ(quad.br.texCoords.u, 0.375f);
        EXPECT_FLOAT_EQ(quad.br.texCoords.v, 1.0f);
        EXPECT_EQ(atlas->getTileAt(Vec2(2, 1)), Color3B(10, 2, 1));
        atlas->removeFromParent();
    }
}

TEST_F(TileMapAtlasTest, SettingACellRewritesOnlyItsQuadAndEmptyCellsStayEmpty)
{
    TileMapAtlas* atlas = load(tga(4, 3, kCells));
    ASSERT_NE(atlas, nullptr);
    scene->addChild(atlas);
    std::vector<vexel::V3F_C4B_T2F_Quad> before(atlas->getTextureAtlas()->getQuads(),
                                                atlas->getTextureAtlas()->getQuads() + 5);
    atlas->setTile(Color3B(4, 9, 9), Vec2(2, 1));
    EXPECT_EQ(atlas->getTileAt(Vec2(2, 1)), Color3B(4, 9, 9));
    const vexel::V3F_C4B_T2F_Quad* after = atlas->getTextureAtlas()->getQuads();
    for (int i : {0, 1, 3, 4}) {
        EXPECT_EQ(std::memcmp(&before[static_cast<size_t>(i)], &after[i], sizeof(after[i])), 0) << i;
    }
    EXPECT_NE(std::memcmp(&before[2], &after[2], sizeof(after[2])), 0);

    atlas->setTile(Color3B(5, 0, 0), Vec2(1, 1));
    EXPECT_EQ(atlas->getTileAt(Vec2(1, 1)), Color3B(0, 1, 1));
    tick();
    EXPECT_EQ(cellPixel(2, 1), tileColour(4));
    EXPECT_EQ(cellPixel(1, 1), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(atlas->getTextureAtlas()->getTotalQuads(), 5);

    // Cells outside the map are refused.
    for (const Vec2& cell : {Vec2(-1, 0), Vec2(4, 0), Vec2(0, 3), Vec2(-0.5f, 0), Vec2(NAN, 0), Vec2(1e30f, 0)}) {
        EXPECT_EQ(atlas->getTileAt(cell), Color3B::BLACK);
        atlas->setTile(Color3B(2, 0, 0), cell);
    }
    atlas->releaseMap();
    EXPECT_EQ(atlas->getTileAt(Vec2(0, 0)), Color3B::BLACK);
    atlas->setTile(Color3B(2, 0, 0), Vec2(0, 0));
}

TEST_F(TileMapAtlasTest, UnreadableSheetsAndMapsGiveNoAtlas)
{
    const std::string good = tga(4, 3, kCells);
    const struct {
        const char* name;
        std::string map;
    } cases[] = {
        {"short pixel data", good.substr(0, good.size() - 5)},
        {"header only", good.substr(0, 10)},
        {"grey pixels", tga(4, 3, kCells, 8)},
        {"empty file", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(load(c.map), nullptr);
    }
    fx::writeFile(folder + "/map.tga", good);
    EXPECT_EQ(TileMapAtlas::create(folder + "/none.png", folder + "/map.tga", 16, 16), nullptr);
    EXPECT_EQ(TileMapAtlas::create(folder + "/sheet.png", folder + "/none.tga", 16, 16), nullptr);
    EXPECT_EQ(TileMapAtlas::create(folder + "/sheet.png", folder + "/map.tga", 0, 16), nullptr);
}
