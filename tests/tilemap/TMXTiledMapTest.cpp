#include "tests/support/DirectorGLTest.h"
#include "tests/renderer/LogCapture.h"
#include "tests/tilemap/TMXFixtures.h"

#include <cmath>
#include <string>
#include <vector>

#include "hostkit/uikit/ImageEncoding.h"
#include "vexel/core/VXLimits.h"
#include "vexel/core/VXLog.h"
#include "vexel/renderer/VXGLProgram.h"
#include "vexel/renderer/VXGLProgramCache.h"
#include "vexel/renderer/VXTextureAtlas.h"
#include "vexel/scene/VXScene.h"
#include "vexel/scene/VXSprite.h"
#include "vexel/tilemap/VXTMXLayer.h"
#include "vexel/tilemap/VXTMXTiledMap.h"
#include "vexel/tilemap/VXTMXXMLParser.h"

using vexel::FlipDiagonal;
using vexel::FlipHorizontal;
using vexel::FlipVertical;
using vexel::TMXLayer;
using vexel::TMXTiledMap;
using vexel::Vec2;
using vexel_test::DirectorGLTest;
namespace fx = tmx_fixtures;

namespace {

using Rgba = std::array<uint8_t, 4>;
const Rgba kRed{255, 0, 0, 255};
const Rgba kGreen{0, 255, 0, 255};
const Rgba kBlue{0, 0, 255, 255};
const Rgba kWhite{255, 255, 255, 255};
const Rgba kYellow{255, 255, 0, 255};
const Rgba kBlack{0, 0, 0, 255};

std::vector<std::string> gLogLines;
void keepLogLine(const char* line)
{
    gLogLines.emplace_back(line);
}

bool logged(const std::string& part)
{
    for (const std::string& line : gLogLines) {
        if (line.find(part) != std::string::npos) return true;
    }
    return false;
}

// A sheet of opaque tiles side by side, each tile filled by its function of the pixel inside it.
using TilePainter = Rgba (*)(int x, int y, int width, int height);

Rgba quadrants(int x, int y, int width, int height)
{
    const bool right = x >= width / 2, bottom = y >= height / 2;
    if (!bottom) return right ? kGreen : kRed;
    return right ? kWhite : kBlue;
}
Rgba yellow(int, int, int, int) { return kYellow; }
Rgba red(int, int, int, int) { return kRed; }
Rgba blue(int, int, int, int) { return kBlue; }

void writeSheet(const std::string& path, int tileWidth, int tileHeight, const std::vector<TilePainter>& tiles)
{
    const int width = tileWidth * static_cast<int>(tiles.size());
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * tileHeight * 4);
    for (int y = 0; y < tileHeight; ++y) {
        for (int x = 0; x < width; ++x) {
            const Rgba c = tiles[static_cast<size_t>(x / tileWidth)](x % tileWidth, y, tileWidth, tileHeight);
            std::copy(c.begin(), c.end(), &pixels[(static_cast<size_t>(y) * width + x) * 4]);
        }
    }
    const std::vector<uint8_t> png = hostkit::encodePNG(pixels.data(), width, tileHeight, 4);
    fx::writeFile(path, std::string(png.begin(), png.end()));
}

std::string tileset(int tileWidth, int tileHeight, int imageWidth, int imageHeight, const std::string& image = "tiles.png",
                    int firstGid = 1)
{
    return "<tileset firstgid=\"" + std::to_string(firstGid) + "\" name=\"sheet\" tilewidth=\"" +
           std::to_string(tileWidth) + "\" tileheight=\"" + std::to_string(tileHeight) + "\"><image source=\"" + image +
           "\" width=\"" + std::to_string(imageWidth) + "\" height=\"" + std::to_string(imageHeight) + "\"/></tileset>";
}

// 16 x 16 tiles: GID 1 has red, green, blue and white quadrants (top left, top right, bottom left,
// bottom right), GID 2 is yellow.
class TiledMapTest : public DirectorGLTest {
protected:
    void SetUp() override
    {
        DirectorGLTest::SetUp();
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = fx::freshFolder(std::string("nodes-") + info->name());
        scope.reset(new fx::SearchPathScope(folder));
        writeSheet(folder + "/tiles.png", 16, 16, {quadrants, yellow});
        director->setClearColor(vexel::Color4F(0, 0, 0, 1));
        scene = vexel::Scene::create();
        director->runWithScene(scene);
        gLogLines.clear();
        vexel::setLogSink(keepLogLine);
    }

    void TearDown() override
    {
        vexel::setLogSink(nullptr);
        scope.reset();
        DirectorGLTest::TearDown();
    }

    TMXTiledMap* writeAndLoad(const std::string& name, const std::string& text)
    {
        fx::writeFile(folder + "/" + name, text);
        return TMXTiledMap::create(folder + "/" + name);
    }

    // The 4 x 4 orthogonal map filling the view, its top row and second row as given.
    TMXTiledMap* orthogonalMap(const std::vector<uint32_t>& gids, const std::string& layerExtra = "")
    {
        return writeAndLoad("ortho.tmx", fx::map("orthogonal", 4, 4, 16, 16,
                                                 tileset(16, 16, 32, 16) +
                                                     fx::layer("ground", 4, 4, fx::xmlTileData(gids), layerExtra)));
    }

    // Quadrant centres of tile (x, y) of a map of 16-pixel tiles four rows high, in GL pixels.
    static Rgba topLeft(int x, int y) { return pixel(16 * x + 4, 16 * (3 - y) + 12); }
    static Rgba topRight(int x, int y) { return pixel(16 * x + 12, 16 * (3 - y) + 12); }
    static Rgba bottomLeft(int x, int y) { return pixel(16 * x + 4, 16 * (3 - y) + 4); }
    static Rgba bottomRight(int x, int y) { return pixel(16 * x + 12, 16 * (3 - y) + 4); }
    static std::array<Rgba, 4> tileQuadrants(int x, int y)
    {
        return {topLeft(x, y), topRight(x, y), bottomLeft(x, y), bottomRight(x, y)};
    }

    std::string folder;
    std::unique_ptr<fx::SearchPathScope> scope;
    vexel::Scene* scene = nullptr;
};

const std::vector<uint32_t> kFlipRows = {
    1, 1 | FlipHorizontal, 1 | FlipVertical, 1 | FlipHorizontal | FlipVertical,
    1 | FlipDiagonal, 1 | FlipDiagonal | FlipHorizontal, 1 | FlipDiagonal | FlipVertical,
    1 | FlipDiagonal | FlipHorizontal | FlipVertical,
    0, 0, 0, 0,
    2, 0, 0, 2,
};

} // namespace

TEST_F(TiledMapTest, OrthogonalLayerDrawsEveryFlipInOneCall)
{
    TMXTiledMap* map = orthogonalMap(kFlipRows);
    ASSERT_NE(map, nullptr);
    scene->addChild(map);
    tick();
    EXPECT_EQ(nodeDrawCalls(), 1u);
    using Q = std::array<Rgba, 4>;
    // Quadrants in the order top left, top right, bottom left, bottom right.
    EXPECT_EQ(tileQuadrants(0, 0), (Q{kRed, kGreen, kBlue, kWhite}));
    EXPECT_EQ(tileQuadrants(1, 0), (Q{kGreen, kRed, kWhite, kBlue}));
    EXPECT_EQ(tileQuadrants(2, 0), (Q{kBlue, kWhite, kRed, kGreen}));
    EXPECT_EQ(tileQuadrants(3, 0), (Q{kWhite, kBlue, kGreen, kRed}));
    // The diagonal flip mirrors about the top-left to bottom-right diagonal before the other two.
    EXPECT_EQ(tileQuadrants(0, 1), (Q{kRed, kBlue, kGreen, kWhite}));
    EXPECT_EQ(tileQuadrants(1, 1), (Q{kBlue, kRed, kWhite, kGreen}));
    EXPECT_EQ(tileQuadrants(2, 1), (Q{kGreen, kWhite, kRed, kBlue}));
    EXPECT_EQ(tileQuadrants(3, 1), (Q{kWhite, kGreen, kBlue, kRed}));
    EXPECT_EQ(topLeft(0, 2), kBlack);
    EXPECT_EQ(topLeft(0, 3), kYellow);
    EXPECT_EQ(topLeft(1, 3), kBlack);
    EXPECT_EQ(topLeft(3, 3), kYellow);

    TMXLayer* layer = map->getLayer("ground");
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(map->getContentSize().equals(vexel::Size(64, 64)));
    vexel::TMXTileFlags flags;
    EXPECT_EQ(layer->getTileGIDAt(Vec2(3, 1), &flags), 1u);
    EXPECT_EQ(static_cast<uint32_t>(flags), FlipDiagonal | FlipHorizontal | FlipVertical);
    EXPECT_EQ(layer->getTextureAtlas()->getTotalQuads(), 10);
}

TEST_F(TiledMapTest, EveryLayerEncodingAndAnExternalTilesetDrawTheSameTiles)
{
    const std::vector<uint32_t> gids = kFlipRows;
    const std::string bytes = fx::gidBytes(gids);
    fx::writeFile(folder + "/sheet.tsx", "<?xml version=\"1.0\"?>\n" + tileset(16, 16, 32, 16, "tiles.png", 5));
    const struct {
        const char* name;
        std::string tilesets;
        std::string data;
    } cases[] = {
        {"xml", tileset(16, 16, 32, 16), fx::xmlTileData(gids)},
        {"base64", tileset(16, 16, 32, 16), fx::base64Data(bytes)},
        {"zlib", tileset(16, 16, 32, 16), fx::base64Data(fx::zlibOf(bytes), "zlib")},
        {"gzip", tileset(16, 16, 32, 16), fx::base64Data(fx::gzipOf(bytes), "gzip")},
        {"external", "<tileset firstgid=\"1\" source=\"sheet.tsx\"/>", fx::base64Data(fx::zlibOf(bytes), "zlib")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TMXTiledMap* map = writeAndLoad(std::string(c.name) + ".tmx",
                                        fx::map("orthogonal", 4, 4, 16, 16, c.tilesets + fx::layer("ground", 4, 4, c.data)));
        ASSERT_NE(map, nullptr);
        scene->addChild(map);
        tick();
        EXPECT_EQ(tileQuadrants(0, 0), (std::array<Rgba, 4>{kRed, kGreen, kBlue, kWhite}));
        EXPECT_EQ(tileQuadrants(1, 1), (std::array<Rgba, 4>{kBlue, kRed, kWhite, kGreen}));
        EXPECT_EQ(topLeft(3, 3), kYellow);
        EXPECT_EQ(topLeft(2, 3), kBlack);
        TMXLayer* layer = map->getLayer("ground");
        ASSERT_NE(layer, nullptr);
        vexel::TMXTileFlags flags;
        EXPECT_EQ(layer->getTileGIDAt(Vec2(2, 1), &flags), 1u);
        EXPECT_EQ(static_cast<uint32_t>(flags), FlipDiagonal | FlipVertical);
        EXPECT_EQ(layer->getTileSet()->_firstGid, 1u);
        map->removeFromParent();
    }
}

TEST_F(TiledMapTest, IsometricLayerDrawsTilesAtTheirDiamondPositions)
{
    writeSheet(folder + "/iso.png", 32, 16, {red, blue});
    // 2 x 2 tiles of 32 x 16: tile (0, 0) at (16, 16), (1, 0) at (32, 8), (0, 1) at (0, 8), (1, 1) at (16, 0).
    TMXTiledMap* map = writeAndLoad("iso.tmx", fx::map("isometric", 2, 2, 32, 16,
                                                        tileset(32, 16, 64, 16, "iso.png") +
                                                            fx::layer("iso", 2, 2, fx::xmlTileData({1, 0, 0, 2}))));
    ASSERT_NE(map, nullptr);
    scene->addChild(map);
    tick();
    EXPECT_EQ(pixel(20, 28), kRed);
    EXPECT_EQ(pixel(44, 20), kRed);
    EXPECT_EQ(pixel(20, 4), kBlue);
    EXPECT_EQ(pixel(44, 12), kBlue);
    EXPECT_EQ(pixel(4, 12), kBlack);
    EXPECT_EQ(pixel(60, 12), kBlack);
    EXPECT_EQ(pixel(20, 40), kBlack);
    EXPECT_TRUE(map->getContentSize().equals(vexel::Size(64, 32)));
}

TEST_F(TiledMapTest, TilePositionsFollowTheOrientation)
{
    const struct {
        const char* orientation;
        int tileWidth, tileHeight;
        Vec2 tile, position;
    } cases[] = {
        {"orthogonal", 32, 32, Vec2(0, 0), Vec2(0, 288)},
        {"orthogonal", 32, 32, Vec2(9, 9), Vec2(288, 0)},
        {"isometric", 64, 32, Vec2(0, 0), Vec2(288, 288)},
        {"isometric", 64, 32, Vec2(9, 9), Vec2(288, 0)},
        {"isometric", 64, 32, Vec2(3, 1), Vec2(352, 224)},
        {"hexagonal", 32, 32, Vec2(1, 0), Vec2(24, 272)},
        {"hexagonal", 32, 32, Vec2(2, 3), Vec2(48, 192)},
        {"staggered", 64, 32, Vec2(0, 1), Vec2(32, 128)},
        {"staggered", 64, 32, Vec2(3, 2), Vec2(192, 112)},
    };
    std::vector<uint32_t> gids(100, 0);
    gids[0] = 2;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.orientation) + " " + std::to_string(c.tile.x) + "," + std::to_string(c.tile.y));
        TMXTiledMap* map = writeAndLoad("positions.tmx", fx::map(c.orientation, 10, 10, c.tileWidth, c.tileHeight,
                                                                 tileset(16, 16, 32, 16) +
                                                                     fx::layer("l", 10, 10, fx::xmlTileData(gids))));
        ASSERT_NE(map, nullptr);
        TMXLayer* layer = map->getLayer("l");
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->getPositionAt(c.tile), c.position);
    }
}

TEST_F(TiledMapTest, SetAndRemoveTilesKeepQuadsAndTileSpritesInStep)
{
    TMXTiledMap* map = orthogonalMap({1, 2, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    ASSERT_NE(map, nullptr);
    scene->addChild(map);
    TMXLayer* layer = map->getLayer("ground");
    ASSERT_NE(layer, nullptr);

    // A tile sprite takes over its tile's quad: the same sprite on every request.
    vexel::Sprite* last = layer->getTileAt(Vec2(3, 0));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(layer->getTileAt(Vec2(3, 0)), last);
    EXPECT_EQ(layer->getTileAt(Vec2(2, 0)), nullptr);

    // Filling the empty tile before it moves the sprite's quad one slot up.
    layer->setTileGID(2, Vec2(2, 0));
    tick();
    EXPECT_EQ(topLeft(2, 0), kYellow);
    EXPECT_EQ(topLeft(3, 0), kYellow);
    last->setVisible(false);
    tick();
    EXPECT_EQ(topLeft(2, 0), kYellow);
    EXPECT_EQ(topLeft(3, 0), kBlack);

    // Removing a tile without a sprite moves it back down.
    layer->removeTileAt(Vec2(0, 0));
    last->setVisible(true);
    tick();
    EXPECT_EQ(topLeft(0, 0), kBlack);
    EXPECT_EQ(topLeft(1, 0), kYellow);
    EXPECT_EQ(topLeft(3, 0), kYellow);
    EXPECT_EQ(layer->getTileGIDAt(Vec2(0, 0)), 0u);

    // Replacing: a quad without a sprite, then the sprite's own, with and then without flags.
    layer->setTileGID(1, Vec2(1, 0), FlipHorizontal);
    layer->setTileGID(1, Vec2(3, 0), FlipVertical);
    tick();
    EXPECT_EQ(tileQuadrants(1, 0), (std::array<Rgba, 4>{kGreen, kRed, kWhite, kBlue}));
    EXPECT_EQ(tileQuadrants(3, 0), (std::array<Rgba, 4>{kBlue, kWhite, kRed, kGreen}));
    layer->setTileGID(1, Vec2(3, 0));
    tick();
    EXPECT_EQ(tileQuadrants(3, 0), (std::array<Rgba, 4>{kRed, kGreen, kBlue, kWhite}));

    // GID 0 removes, also a tile with a sprite; the same GID and flags again change nothing.
    layer->setTileGID(2, Vec2(2, 0));
    layer->setTileGID(0, Vec2(3, 0));
    tick();
    EXPECT_EQ(topLeft(3, 0), kBlack);
    EXPECT_EQ(topLeft(2, 0), kYellow);
    EXPECT_EQ(layer->getTileGIDAt(Vec2(3, 0)), 0u);
    EXPECT_EQ(layer->getChildrenCount(), 0);
    EXPECT_EQ(layer->getTextureAtlas()->getTotalQuads(), 2);
}

TEST_F(TiledMapTest, TileSpritesKeepTheirTilesFlipsAndTheirRemovalEmptiesTheTile)
{
    TMXTiledMap* map = orthogonalMap({1 | FlipDiagonal | FlipHorizontal, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    ASSERT_NE(map, nullptr);
    scene->addChild(map);
    TMXLayer* layer = map->getLayer("ground");
    vexel::Sprite* turned = layer->getTileAt(Vec2(0, 0));
    ASSERT_NE(turned, nullptr);
    EXPECT_FLOAT_EQ(turned->getRotation(), 90.0f);
    EXPECT_FALSE(turned->isFlippedX());
    tick();
    EXPECT_EQ(tileQuadrants(0, 0), (std::array<Rgba, 4>{kBlue, kRed, kWhite, kGreen}));

    layer->removeChild(layer->getTileAt(Vec2(1, 0)), true);
    tick();
    EXPECT_EQ(topLeft(1, 0), kBlack);
    EXPECT_EQ(layer->getTileGIDAt(Vec2(1, 0)), 0u);
    EXPECT_EQ(tileQuadrants(0, 0), (std::array<Rgba, 4>{kBlue, kRed, kWhite, kGreen}));

    // Removing every tile sprite empties those tiles only.
    layer->setTileGID(2, Vec2(2, 0));
    ASSERT_NE(layer->getTileAt(Vec2(2, 0)), nullptr);
    layer->removeAllChildren();
    tick();
    EXPECT_EQ(topLeft(0, 0), kBlack);
    EXPECT_EQ(topLeft(2, 0), kBlack);
    EXPECT_EQ(layer->getTextureAtlas()->getTotalQuads(), 0);
    layer->setTileGID(2, Vec2(1, 0));
    tick();
    EXPECT_EQ(topLeft(1, 0), kYellow);

    // Tiles enter only through the layer.
    layer->addChild(vexel::Sprite::createWithTexture(layer->getTexture()), 0, 7);
    EXPECT_EQ(layer->getChildByTag(7), nullptr);
}

TEST_F(TiledMapTest, VertexZIsAutomaticPerRowOrFixed)
{
    const std::vector<uint32_t> gids(16, 2);
    TMXTiledMap* automatic = orthogonalMap(gids, "><properties><property name=\"vx_vertexz\" value=\"automatic\"/>"
                                                 "<property name=\"vx_alpha_func\" value=\"0.5\"/></properties");
    ASSERT_NE(automatic, nullptr);
    TMXLayer* layer = automatic->getLayer("ground");
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getTextureAtlas()->getQuads()[0].bl.vertices.z, -4.0f);
    EXPECT_EQ(layer->getTextureAtlas()->getQuads()[15].tr.vertices.z, -1.0f);
    EXPECT_FLOAT_EQ(layer->getTileAt(Vec2(2, 1))->getPositionZ(), -3.0f);
    EXPECT_EQ(layer->getGLProgram(), vexel::GLProgramCache::getInstance()->getGLProgram(
                                          vexel::GLProgram::SHADER_NAME_POSITION_TEXTURE_ALPHA_TEST));

    TMXTiledMap* fixed = orthogonalMap(gids, "><properties><property name=\"vx_vertexz\" value=\"5\"/></properties");
    ASSERT_NE(fixed, nullptr);
    const vexel::V3F_C4B_T2F_Quad* quads = fixed->getLayer("ground")->getTextureAtlas()->getQuads();
    EXPECT_EQ(quads[0].bl.vertices.z, 5.0f);
    EXPECT_EQ(quads[15].tr.vertices.z, 5.0f);
}

TEST_F(TiledMapTest, MapHoldsLayersPropertiesAndObjectGroups)
{
    const std::string body =
        std::string("<properties><property name=\"music\" value=\"theme.ogg\"/></properties>") +
        "<tileset firstgid=\"1\" name=\"sheet\" tilewidth=\"16\" tileheight=\"16\"><image source=\"tiles.png\"/>"
        "<tile id=\"1\"><properties><property name=\"solid\" value=\"yes\"/></properties></tile></tileset>" +
        fx::layer("first", 4, 4, fx::xmlTileData(std::vector<uint32_t>(16, 2)),
                  "><properties><property name=\"depth\" value=\"3\"/></properties") +
        fx::layer("hidden", 4, 4, fx::xmlTileData(std::vector<uint32_t>(16, 1)), " visible=\"0\"") +
        fx::layer("empty", 4, 4, fx::xmlTileData(std::vector<uint32_t>(16, 0))) +
        fx::layer("third", 4, 4, fx::xmlTileData(std::vector<uint32_t>(16, 1))) +
        "<objectgroup name=\"things\"><object name=\"hero\" x=\"10\" y=\"20\" width=\"4\" height=\"6\"/></objectgroup>";
    TMXTiledMap* map = writeAndLoad("all.tmx", fx::map("orthogonal", 4, 4, 16, 16, body));
    ASSERT_NE(map, nullptr);
    // Visible layers count their number even when they make no node.
    ASSERT_EQ(map->getChildrenCount(), 2);
    EXPECT_EQ(map->getChildByTag(0), map->getLayer("first"));
    EXPECT_EQ(map->getChildByTag(2), map->getLayer("third"));
    EXPECT_EQ(map->getLayer("third")->getLocalZOrder(), 2);
    EXPECT_EQ(map->getLayer("hidden"), nullptr);
    EXPECT_EQ(map->getLayer("empty"), nullptr);
    EXPECT_EQ(map->getLayer("first")->getProperty("depth").asInt(), 3);
    EXPECT_TRUE(map->getLayer("first")->getProperty("none").isNull());
    EXPECT_EQ(map->getProperty("music").asString(), "theme.ogg");
    EXPECT_TRUE(map->getProperty("none").isNull());
    EXPECT_EQ(map->getPropertiesForGID(2).asValueMap().at("solid").asString(), "yes");
    vexel::Value* stored = nullptr;
    EXPECT_TRUE(map->getPropertiesForGID(2, &stored));
    EXPECT_EQ(stored->asValueMap().at("solid").asString(), "yes");
    EXPECT_FALSE(map->getPropertiesForGID(1, &stored));
    vexel::TMXObjectGroup* group = map->getObjectGroup("things");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->getObject("hero").at("y").asFloat(), 64.0f - 20 - 6);
    EXPECT_EQ(map->getObjectGroup("nothing"), nullptr);
    EXPECT_EQ(map->getDescription(), "<TMXTiledMap | Tag = -1, Layers = 2");
    EXPECT_EQ(map->getLayer("first")->getDescription(), "<TMXLayer | tag = 0, size = 16,16>");
}

TEST_F(TiledMapTest, BadCoordinatesAndGidsAreRefusedWithALogLine)
{
    TMXTiledMap* map = orthogonalMap({1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    ASSERT_NE(map, nullptr);
    scene->addChild(map);
    TMXLayer* layer = map->getLayer("ground");
    const Vec2 outside[] = {Vec2(-1, 0), Vec2(4, 0), Vec2(0, 4), Vec2(0, -0.5f), Vec2(NAN, 0), Vec2(1e9f, 1e9f)};
    for (const Vec2& tile : outside) {
        SCOPED_TRACE(std::to_string(tile.x) + "," + std::to_string(tile.y));
        gLogLines.clear();
        EXPECT_EQ(layer->getTileAt(tile), nullptr);
        vexel::TMXTileFlags flags = FlipDiagonal;
        EXPECT_EQ(layer->getTileGIDAt(tile, &flags), 0u);
        EXPECT_EQ(static_cast<uint32_t>(flags), 0u);
        layer->setTileGID(2, tile);
        layer->removeTileAt(tile);
        EXPECT_TRUE(logged("outside the layer"));
    }
    // GIDs beyond the two tiles of the sheet are refused; the tile keeps what it had.
    gLogLines.clear();
    layer->setTileGID(3, Vec2(0, 0));
    layer->setTileGID(0x1FFFFFFF, Vec2(2, 0));
    EXPECT_TRUE(logged("is not a tile of tile set"));
    tick();
    EXPECT_EQ(layer->getTileGIDAt(Vec2(0, 0)), 1u);
    EXPECT_EQ(layer->getTileGIDAt(Vec2(2, 0)), 0u);
    EXPECT_EQ(topLeft(0, 0), kRed);
    EXPECT_EQ(layer->getTextureAtlas()->getTotalQuads(), 2);

    // Without a tile set no tile can be made or changed.
    vexel::TMXTilesetInfo* sheet = layer->getTileSet();
    sheet->retain();
    layer->setTileSet(nullptr);
    EXPECT_EQ(layer->getTileAt(Vec2(0, 0)), nullptr);
    layer->setTileGID(2, Vec2(0, 0));
    layer->setTileSet(sheet);
    sheet->release();
    EXPECT_EQ(layer->getTileGIDAt(Vec2(0, 0)), 1u);

    // After the map is released nothing is read or written.
    layer->releaseMap();
    EXPECT_EQ(layer->getTileGIDAt(Vec2(0, 0)), 0u);
    layer->setTileGID(2, Vec2(0, 0));
    EXPECT_EQ(layer->getTileAt(Vec2(0, 0)), nullptr);
}

TEST_F(TiledMapTest, LayersWithShortOrForeignDataMakeNoNode)
{
    const std::string shortData = fx::base64Data(fx::gidBytes({1, 2, 1}));
    std::vector<uint32_t> outsideSheet(16, 0);
    outsideSheet[0] = 9;
    outsideSheet[1] = 2;
    TMXTiledMap* map = writeAndLoad(
        "bad.tmx", fx::map("orthogonal", 4, 4, 16, 16,
                           tileset(16, 16, 32, 16) + fx::layer("short", 4, 4, shortData) +
                               fx::layer("huge", 100000, 100000, fx::xmlTileData({1})) +
                               fx::layer("beyond", 4, 4, fx::xmlTileData(outsideSheet))));
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getLayer("short"), nullptr);
    EXPECT_EQ(map->getLayer("huge"), nullptr);
    // GIDs past the sheet are not drawn, the rest of the layer is.
    TMXLayer* beyond = map->getLayer("beyond");
    ASSERT_NE(beyond, nullptr);
    EXPECT_EQ(beyond->getTextureAtlas()->getTotalQuads(), 1);
    EXPECT_TRUE(logged("beyond tile set"));

    EXPECT_EQ(TMXTiledMap::create(folder + "/missing.tmx"), nullptr);
    EXPECT_EQ(TMXTiledMap::createWithXML("<map", folder), nullptr);
    // A sheet that cannot be loaded leaves the layer out, not the map.
    TMXTiledMap* noImage = writeAndLoad("noimage.tmx", fx::map("orthogonal", 4, 4, 16, 16,
                                                               tileset(16, 16, 32, 16, "gone.png") +
                                                                   fx::layer("l", 4, 4, fx::xmlTileData({1}))));
    ASSERT_NE(noImage, nullptr);
    EXPECT_EQ(noImage->getChildrenCount(), 0);
}

TEST_F(TiledMapTest, TilesBeyondWhatALayerCanDrawAreLeftOutWithALogLine)
{
    const int side = 130;
    const std::vector<uint32_t> gids(static_cast<size_t>(side * side), 2);
    TMXTiledMap* map = writeAndLoad("large.tmx", fx::map("orthogonal", side, side, 16, 16,
                                                         tileset(16, 16, 32, 16) +
                                                             fx::layer("l", side, side, fx::base64Data(fx::gidBytes(gids)))));
    ASSERT_NE(map, nullptr);
    TMXLayer* layer = map->getLayer("l");
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getTextureAtlas()->getTotalQuads(), vexel::SpriteBatchNode::MAX_QUADS);
    EXPECT_TRUE(logged("left out"));
    const Vec2 lastTile(side - 1, side - 1);
    EXPECT_EQ(layer->getTileGIDAt(Vec2(0, 0)), 2u);
    EXPECT_EQ(layer->getTileGIDAt(lastTile), 0u);

    // A full layer refuses another tile; a freed slot takes it.
    gLogLines.clear();
    layer->setTileGID(2, lastTile);
    EXPECT_TRUE(logged("no room"));
    EXPECT_EQ(layer->getTileGIDAt(lastTile), 0u);
    layer->removeTileAt(Vec2(0, 0));
    layer->setTileGID(1, lastTile);
    EXPECT_EQ(layer->getTileGIDAt(lastTile), 1u);
    EXPECT_EQ(layer->getTextureAtlas()->getTotalQuads(), vexel::SpriteBatchNode::MAX_QUADS);
    ASSERT_NE(layer->getTileAt(lastTile), nullptr);
    EXPECT_EQ(layer->getTileAt(lastTile)->getAtlasIndex(), vexel::SpriteBatchNode::MAX_QUADS - 1);
}

TEST_F(TiledMapTest, TheTilesAllLayersDrawAreBoundedBeforeALayerIsBuilt)
{
    // Full layers of 128 x 128 draw 16,384 tiles each, as many as a layer draws: the limit's worth of
    // them and one tile more is refused with one line, and no layer node is made.
    const long long fullLayers = vexel::limits::kMaxTileMapQuads / vexel::SpriteBatchNode::MAX_QUADS;
    const std::string full = fx::base64Data(fx::zlibOf(fx::gidBytes(std::vector<uint32_t>(128 * 128, 2))), "zlib");
    std::string body = tileset(16, 16, 32, 16);
    for (long long i = 0; i < fullLayers; ++i) body += fx::layer("l" + std::to_string(i), 128, 128, full);
    const std::string oneTile = fx::layer("one", 1, 1, fx::base64Data(fx::gidBytes({1})));
    EXPECT_EQ(writeAndLoad("over.tmx", fx::map("orthogonal", 128, 128, 16, 16, body + oneTile)), nullptr);
    ASSERT_EQ(gLogLines.size(), 1u);
    EXPECT_TRUE(logged("over.tmx: tiles drawn by all layers " + std::to_string(vexel::limits::kMaxTileMapQuads + 1) +
                       " is over the limit of " + std::to_string(vexel::limits::kMaxTileMapQuads)))
        << gLogLines[0];

    // A layer counts the tiles it draws, not its cells, and a hidden layer draws none.
    gLogLines.clear();
    const std::string huge = fx::base64Data(fx::zlibOf(fx::gidBytes(std::vector<uint32_t>(2048 * 2048, 2))), "zlib");
    TMXTiledMap* map = writeAndLoad(
        "inside.tmx", fx::map("orthogonal", 2048, 2048, 16, 16,
                              tileset(16, 16, 32, 16) + fx::layer("a", 2048, 2048, huge) +
                                  fx::layer("hidden", 128, 128, full, " visible=\"0\"") + oneTile));
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getChildrenCount(), 2);
    EXPECT_EQ(map->getLayer("a")->getTextureAtlas()->getTotalQuads(), vexel::SpriteBatchNode::MAX_QUADS);
    EXPECT_NE(map->getLayer("one"), nullptr);
}

TEST_F(TiledMapTest, LayerOffsetsFollowTheOrientationAndOpacityReachesEveryTile)
{
    const struct {
        const char* orientation;
        int tileWidth, tileHeight;
        const char* offset;
        Vec2 position;
    } cases[] = {
        {"orthogonal", 16, 16, " x=\"1\" y=\"2\"", Vec2(16, -32)},
        {"isometric", 32, 16, " x=\"1\" y=\"2\"", Vec2(-16, -24)},
        {"staggered", 32, 16, " x=\"1\" y=\"1\"", Vec2(48, -8)},
        {"hexagonal", 32, 16, " x=\"1\" y=\"1\"", Vec2(0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.orientation);
        TMXTiledMap* map = writeAndLoad(
            "offset.tmx", fx::map(c.orientation, 2, 2, c.tileWidth, c.tileHeight,
                                  tileset(16, 16, 32, 16) +
                                      fx::layer("l", 2, 2, fx::xmlTileData({2, 2, 0, 1}),
                                                std::string(c.offset) + " opacity=\"0.5\"")));
        ASSERT_NE(map, nullptr);
        TMXLayer* layer = map->getLayer("l");
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->getPosition(), c.position);
        const vexel::V3F_C4B_T2F_Quad* quads = layer->getTextureAtlas()->getQuads();
        for (int i = 0; i < 3; ++i) EXPECT_EQ(quads[i].tr.colors.a, 127) << i;
    }
}

// A layer works on its own copy of the description's tiles: two layers of one description, and the
// description itself, can change and end in any order.
TEST_F(TiledMapTest, LayersOfOneDescriptionKeepTheirOwnTiles)
{
    fx::writeFile(folder + "/shared.tmx", fx::map("orthogonal", 2, 1, 16, 16,
                                                  tileset(16, 16, 32, 16) + fx::layer("ground", 2, 1, fx::xmlTileData({1, 2}))));
    vexel::TMXMapInfo* info = vexel::TMXMapInfo::create(folder + "/shared.tmx");
    ASSERT_NE(info, nullptr);
    info->retain();
    vexel::TMXLayerInfo* layerInfo = info->getLayers().at(0);
    vexel::TMXTilesetInfo* tileset = info->getTilesets().at(0);
    TMXLayer* first = TMXLayer::create(tileset, layerInfo, info);
    TMXLayer* second = TMXLayer::create(tileset, layerInfo, info);
    ASSERT_TRUE(first && second);
    first->retain();
    second->retain();
    first->setupTiles();
    second->setupTiles();
    first->setTileGID(2, Vec2(0, 0));
    EXPECT_EQ(first->getTileGIDAt(Vec2(0, 0)), 2u);
    EXPECT_EQ(second->getTileGIDAt(Vec2(0, 0)), 1u) << "the other layer keeps its tile";
    EXPECT_EQ(layerInfo->_tiles[0], 1u) << "the description keeps its tile";
    first->releaseMap();
    first->release();
    EXPECT_EQ(second->getTileGIDAt(Vec2(1, 0)), 2u);
    info->release();
    EXPECT_EQ(second->getTileGIDAt(Vec2(1, 0)), 2u) << "the layer outlives its description";
    second->release();
}

// The layer size is a plain setter: set larger than the tile array, the set-up reads only the
// tiles the array holds.
TEST_F(TiledMapTest, SetUpOfALayerSizedPastItsTilesStaysInsideThem)
{
    TMXTiledMap* map = orthogonalMap(std::vector<uint32_t>(16, 1));
    ASSERT_NE(map, nullptr);
    TMXLayer* layer = map->getLayer("ground");
    ASSERT_NE(layer, nullptr);
    const ssize_t before = layer->getTextureAtlas()->getTotalQuads();
    LogCapture log;
    layer->setLayerSize(vexel::Size(64, 64));
    layer->setupTiles();
    EXPECT_TRUE(log.contains("is larger than its 16 tiles"));
    EXPECT_LE(layer->getTextureAtlas()->getTotalQuads(), before * 2) << "no quad for a tile past the array";
}
