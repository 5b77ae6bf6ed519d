#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/renderer/LogCapture.h"
#include "tests/tilemap/TMXFixtures.h"
#include "vexel/core/VXDirector.h"
#include "tests/support/CountingFileUtils.h"
#include "tests/support/ScratchFolder.h"
#include "vexel/tilemap/VXTMXObjectGroup.h"
#include "vexel/tilemap/VXTMXXMLParser.h"

using vexel::TMXLayerInfo;
using vexel::TMXMapInfo;
using vexel::TMXObjectGroup;
using vexel::TMXTilesetInfo;
using vexel::Value;
using vexel::ValueMap;
using vexel::ValueVector;
using namespace tmx_fixtures;

namespace {

const char* kTileset =
    "<tileset firstgid=\"1\" name=\"ground\" tilewidth=\"32\" tileheight=\"32\" spacing=\"2\" margin=\"1\">"
    "<image source=\"ground.png\" width=\"100\" height=\"100\"/></tileset>";

std::vector<uint32_t> layerTiles(TMXLayerInfo* layer)
{
    if (!layer || !layer->_tiles) return {};
    return std::vector<uint32_t>(layer->_tiles, layer->_tiles + layer->getCellCount());
}

// A 3×2 map of one layer per data element given.
TMXMapInfo* parseLayers(const std::vector<std::string>& dataElements)
{
    std::string body = kTileset;
    for (size_t i = 0; i < dataElements.size(); ++i) body += layer("l" + std::to_string(i), 3, 2, dataElements[i]);
    return TMXMapInfo::createWithXML(map("orthogonal", 3, 2, 32, 32, body), "res");
}

} // namespace

TEST(TMXMapInfo, EveryLayerEncodingGivesTheSameGidsWithTheirFlags)
{
    const std::vector<uint32_t> gids = {1, 0, 3, 0x80000002u, 0x40000001u | 0x20000000u, 0xE0000004u};
    const std::string bytes = gidBytes(gids);
    TMXMapInfo* info = parseLayers({xmlTileData(gids), base64Data(bytes), base64Data(zlibOf(bytes), "zlib"),
                                    base64Data(gzipOf(bytes), "gzip")});
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->getLayers().size(), 4);
    for (TMXLayerInfo* layer : info->getLayers()) EXPECT_EQ(layerTiles(layer), gids) << layer->_name;
    // The text of one base64 layer does not leak into the next.
    EXPECT_TRUE(info->getCurrentString().empty());
    EXPECT_FALSE(info->isStoringCharacters());
}

TEST(TMXMapInfo, ReadsMapLayerAndTilesetAttributes)
{
    const std::string body = std::string(kTileset) +
                             layer("ground", 3, 2, xmlTileData({1, 1, 1, 1, 1, 1})) +
                             layer("hidden", 3, 2, "", " visible=\"0\" opacity=\"0.5\" x=\"2\" y=\"-1\"") +
                             layer("loud", 3, 2, "", " opacity=\"7\"");
    TMXMapInfo* info = TMXMapInfo::createWithXML(map("isometric", 3, 2, 64, 32, body), "res");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->getOrientation(), vexel::Isometric);
    EXPECT_EQ(info->getMapSize().width, 3);
    EXPECT_EQ(info->getMapSize().height, 2);
    EXPECT_EQ(info->getTileSize().width, 64);
    EXPECT_EQ(info->getTileSize().height, 32);

    ASSERT_EQ(info->getTilesets().size(), 1);
    TMXTilesetInfo* tileset = info->getTilesets().at(0);
    EXPECT_EQ(tileset->_name, "ground");
    EXPECT_EQ(tileset->_firstGid, 1u);
    EXPECT_EQ(tileset->_spacing, 2);
    EXPECT_EQ(tileset->_margin, 1);
    EXPECT_EQ(tileset->_tileSize.width, 32);
    EXPECT_EQ(tileset->_sourceImage, "res/ground.png");
    EXPECT_EQ(tileset->_imageSize.width, 0);

    ASSERT_EQ(info->getLayers().size(), 3);
    TMXLayerInfo* ground = info->getLayers().at(0);
    EXPECT_TRUE(ground->_visible);
    EXPECT_EQ(ground->_opacity, 255);
    EXPECT_EQ(ground->_offset.x, 0);
    TMXLayerInfo* hidden = info->getLayers().at(1);
    EXPECT_FALSE(hidden->_visible);
    EXPECT_EQ(hidden->_opacity, 127);
    EXPECT_EQ(hidden->_offset.x, 2);
    EXPECT_EQ(hidden->_offset.y, -1);
    EXPECT_EQ(hidden->_tiles, nullptr);
    EXPECT_EQ(info->getLayers().at(2)->_opacity, 255);
}

TEST(TMXMapInfo, OrientationNamesMapToTheirNumbers)
{
    const struct {
        const char* name;
        int expected;
    } cases[] = {{"orthogonal", 0}, {"hexagonal", 1}, {"isometric", 2}, {"staggered", 3}, {"diagonal", 0}};
    for (const auto& c : cases) {
        TMXMapInfo* info = TMXMapInfo::createWithXML(map(c.name, 1, 1, 8, 8, ""), "");
        ASSERT_NE(info, nullptr) << c.name;
        EXPECT_EQ(info->getOrientation(), c.expected) << c.name;
    }
}

TEST(TMXMapInfo, TileRectanglesSkipMarginAndSpacingAndIgnoreFlags)
{
    TMXTilesetInfo* tileset = TMXTilesetInfo::create();
    tileset->_firstGid = 5;
    tileset->_tileSize = vexel::Size(32, 32);
    tileset->_spacing = 2;
    tileset->_margin = 1;
    tileset->_imageSize = vexel::Size(100, 100);
    // int((100 - 1 + 2) / 34) = 2 columns: the fourth tile sits in column 1 of row 1.
    const vexel::Rect plain = tileset->getRectForGID(5 + 3);
    EXPECT_EQ(plain.origin.x, 35);
    EXPECT_EQ(plain.origin.y, 35);
    EXPECT_EQ(plain.size.width, 32);
    EXPECT_EQ(plain.size.height, 32);
    const vexel::Rect flipped = tileset->getRectForGID((5 + 3) | vexel::FlipHorizontal | vexel::FlipDiagonal);
    EXPECT_EQ(flipped.origin.x, plain.origin.x);
    EXPECT_EQ(flipped.origin.y, plain.origin.y);

    // An image narrower than one tile has no columns: the tile index becomes the column.
    tileset->_imageSize = vexel::Size(10, 10);
    EXPECT_EQ(tileset->getRectForGID(5 + 2).origin.x, 2 * 34 + 1);
    EXPECT_EQ(tileset->getRectForGID(5 + 2).origin.y, 1);
    // Sizes from a broken file give a rectangle, not a division by zero.
    tileset->_tileSize = vexel::Size(0, 0);
    tileset->_spacing = 0;
    EXPECT_EQ(tileset->getRectForGID(5 + 2).origin.x, 1);
}

TEST(TMXMapInfo, PropertiesKeepTheFirstOnMapsLayersAndGroupsAndTheLastOnObjectsAndTiles)
{
    const std::string body =
        "<properties><property name=\"p\" value=\"map1\"/><property name=\"p\" value=\"map2\"/></properties>"
        "<tileset firstgid=\"10\" name=\"t\" tilewidth=\"8\" tileheight=\"8\"><image source=\"t.png\"/>"
        "<tile id=\"3\"><properties><property name=\"p\" value=\"tile1\"/><property name=\"p\" value=\"tile2\"/>"
        "</properties></tile></tileset>" +
        layer("l", 1, 1,
              "<properties><property name=\"p\" value=\"layer1\"/><property name=\"p\" value=\"layer2\"/>"
              "<property name=\"bare\"/></properties>" +
                  xmlTileData({10})) +
        "<objectgroup name=\"g\"><properties><property name=\"p\" value=\"group1\"/>"
        "<property name=\"p\" value=\"group2\"/></properties>"
        "<object name=\"o\" x=\"0\" y=\"0\"><properties><property name=\"p\" value=\"object1\"/>"
        "<property name=\"p\" value=\"object2\"/></properties></object></objectgroup>";
    TMXMapInfo* info = TMXMapInfo::createWithXML(map("orthogonal", 1, 1, 8, 8, body), "");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->getProperties()["p"].asString(), "map1");
    ValueMap& layerProperties = info->getLayers().at(0)->getProperties();
    EXPECT_EQ(layerProperties["p"].asString(), "layer1");
    EXPECT_TRUE(layerProperties.count("bare"));
    EXPECT_TRUE(layerProperties["bare"].isNull());

    TMXObjectGroup* group = info->getObjectGroups().at(0);
    EXPECT_EQ(group->getProperty("p").asString(), "group1");
    EXPECT_TRUE(group->getProperty("absent").isNull());
    EXPECT_EQ(group->getObject("o")["p"].asString(), "object2");

    ASSERT_EQ(info->getTileProperties().count(13), 1u);
    EXPECT_EQ(info->getTileProperties()[13].asValueMap()["p"].asString(), "tile2");
    EXPECT_EQ(info->getParentElement(), vexel::PropertyNone);
}

TEST(TMXMapInfo, ObjectsFlipYAndScaleAndPolygonPointsTakeTheGroupOffset)
{
    const std::string body =
        "<objectgroup name=\"walls\">"
        "<object name=\"box\" type=\"solid\" x=\"10\" y=\"20\" width=\"40\" height=\"30\"/>"
        "<object name=\"plain\"/>"
        "<object name=\"tile\" gid=\"3\" x=\"10\" y=\"64\" width=\"32\" height=\"32\"/></objectgroup>"
        "<objectgroup name=\"shapes\" x=\"2\" y=\"0\">"
        "<object name=\"poly\" x=\"0\" y=\"0\"><polygon points=\"0,0 32,0  32,-16\"/></object>"
        "<object name=\"line\" gid=\"7\"><polyline points=\"1,2 5\"/></object></objectgroup>";
    TMXMapInfo* info = TMXMapInfo::createWithXML(map("orthogonal", 10, 10, 32, 32, body), "");
    ASSERT_NE(info, nullptr);
    TMXObjectGroup* walls = info->getObjectGroups().at(0);
    ValueMap box = walls->getObject("box");
    EXPECT_EQ(box["x"].asFloat(), 10);
    EXPECT_EQ(box["y"].asFloat(), 270);
    EXPECT_EQ(box["width"].asFloat(), 40);
    EXPECT_EQ(box["height"].asFloat(), 30);
    EXPECT_EQ(box["type"].asString(), "solid");
    EXPECT_TRUE(box["gid"].isNull());
    EXPECT_EQ(walls->getObject("plain")["y"].asFloat(), 320);
    // A tile object's y is its bottom edge in the file: 320 - 64, not one tile lower.
    EXPECT_EQ(walls->getObject("tile")["y"].asFloat(), 256);
    EXPECT_EQ(walls->getObject("tile")["height"].asFloat(), 32);
    EXPECT_TRUE(walls->getObject("nobody").empty());

    TMXObjectGroup* shapes = info->getObjectGroups().at(1);
    EXPECT_EQ(shapes->getPositionOffset().x, 64);
    ValueMap poly = shapes->getObject("poly");
    const ValueVector& points = poly["points"].asValueVector();
    ASSERT_EQ(points.size(), 3u);
    const int xs[] = {64, 96, 96}, ys[] = {0, 0, -16};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(points[i].asValueMap().at("x").asInt(), xs[i]);
        EXPECT_EQ(points[i].asValueMap().at("y").asInt(), ys[i]);
    }
    ValueMap line = shapes->getObject("line");
    EXPECT_EQ(line["gid"].asString(), "7");
    EXPECT_EQ(line["y"].asFloat(), 320) << "a tile object keeps its bottom-left origin";
    const ValueVector& linePoints = line["polylinePoints"].asValueVector();
    ASSERT_EQ(linePoints.size(), 2u);
    EXPECT_EQ(linePoints[1].asValueMap().at("x").asInt(), 69);
    EXPECT_EQ(linePoints[1].asValueMap().count("y"), 0u);

    // Object positions are in points: at content scale 2 they halve.
    vexel::Director::getInstance()->setContentScaleFactor(2.0f);
    TMXMapInfo* scaled = TMXMapInfo::createWithXML(map("orthogonal", 10, 10, 32, 32, body), "");
    vexel::Director::getInstance()->setContentScaleFactor(1.0f);
    ASSERT_NE(scaled, nullptr);
    ValueMap scaledBox = scaled->getObjectGroups().at(0)->getObject("box");
    EXPECT_EQ(scaledBox["x"].asFloat(), 5);
    EXPECT_EQ(scaledBox["y"].asFloat(), 135);
    EXPECT_EQ(scaledBox["width"].asFloat(), 20);
}

TEST(TMXMapInfo, ExternalTilesetTakesTheReferencingFirstGidAndImagesResolveBesideTheMap)
{
    const std::string dir = freshFolder("external");
    SearchPathScope scope(dir);
    writeFile(dir + "/maps/sets/walls.tsx",
              "<?xml version=\"1.0\"?><tileset firstgid=\"5\" name=\"walls\" tilewidth=\"16\" tileheight=\"16\">"
              "<image source=\"walls.png\"/><tile id=\"2\"><properties><property name=\"kind\" value=\"door\"/>"
              "</properties></tile></tileset>");
    writeFile(dir + "/maps/town.tmx",
              map("staggered", 2, 1, 16, 16,
                  std::string(kTileset) + "<tileset firstgid=\"37\" source=\"sets/walls.tsx\"/>" +
                      layer("l", 2, 1, xmlTileData({1, 38}))));
    TMXMapInfo* info = TMXMapInfo::create("maps/town.tmx");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->getTMXFileName(), dir + "/maps/town.tmx");
    EXPECT_EQ(info->getOrientation(), vexel::Staggered);
    ASSERT_EQ(info->getTilesets().size(), 2);
    TMXTilesetInfo* walls = info->getTilesets().at(1);
    EXPECT_EQ(walls->_name, "walls");
    EXPECT_EQ(walls->_firstGid, 37u);
    EXPECT_EQ(walls->_tileSize.width, 16);
    EXPECT_EQ(walls->_sourceImage, dir + "/maps/walls.png");
    EXPECT_EQ(info->getTilesets().at(0)->_sourceImage, dir + "/maps/ground.png");
    ASSERT_EQ(info->getTileProperties().count(39), 1u);
    EXPECT_EQ(info->getTileProperties()[39].asValueMap()["kind"].asString(), "door");
    EXPECT_EQ(layerTiles(info->getLayers().at(0)), (std::vector<uint32_t>{1, 38}));
}

TEST(TMXMapInfo, ATilesetFileNamedManyTimesIsReadOncePerMap)
{
    auto* files = new vexel_test::CountingFileUtils();
    vexel::FileUtils::setDelegate(files);
    const std::string dir = freshFolder("external-once");
    {
        SearchPathScope scope(dir);
        writeFile(dir + "/walls.tsx", "<tileset name=\"walls\" tilewidth=\"16\" tileheight=\"16\"/>");
        files->watched = dir + "/walls.tsx";
        std::string sets;
        for (int i = 0; i < 3; ++i) sets += "<tileset firstgid=\"" + std::to_string(1 + 10 * i) + "\" source=\"walls.tsx\"/>";
        writeFile(dir + "/many.tmx", map("orthogonal", 1, 1, 16, 16, sets + layer("l", 1, 1, xmlTileData({1}))));
        TMXMapInfo* info = TMXMapInfo::create("many.tmx");
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->getTilesets().size(), 3);
        EXPECT_EQ(info->getTilesets().at(2)->_firstGid, 21u);
        EXPECT_EQ(files->reads, 1);
    }
    vexel::FileUtils::destroyInstance();
}

TEST(TMXMapInfo, ALayerDeclaringMoreCellsThanTheLimitIsRefusedBeforeAllocating)
{
    LogCapture log;
    const std::string text = map("orthogonal", 16384, 16384, 8, 8,
                                 std::string(kTileset) + "<layer name=\"huge\" width=\"16384\" height=\"16384\">"
                                 "<data encoding=\"base64\" compression=\"zlib\">eJwDAAAAAAE=</data></layer>" +
                                 "<layer name=\"xml\" width=\"16384\" height=\"16384\"><data><tile gid=\"1\"/></data></layer>");
    TMXMapInfo* info = TMXMapInfo::createWithXML(text, "");
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->getLayers().size(), 2);
    for (ssize_t i = 0; i < 2; ++i) {
        EXPECT_EQ(info->getLayers().at(i)->getCellCount(), 0u);
        EXPECT_EQ(info->getLayers().at(i)->_tiles, nullptr);
    }
    EXPECT_TRUE(log.contains("TMX: layer huge: 16384 x 16384 tiles is more than 4194304 cells; the layer is refused"));
}

TEST(TMXMapInfo, TilesetFilesThatNameTilesetFilesAreNotFollowed)
{
    const std::string dir = freshFolder("loops");
    SearchPathScope scope(dir);
    LogCapture logs;
    // A tile set file naming itself, one naming another, and a map naming itself.
    writeFile(dir + "/self.tsx", "<tileset firstgid=\"1\" source=\"self.tsx\"/>");
    writeFile(dir + "/outer.tsx",
              "<tileset firstgid=\"1\" source=\"inner.tsx\"/><tileset name=\"outer\" tilewidth=\"8\"/>");
    writeFile(dir + "/inner.tsx", "<tileset name=\"inner\" tilewidth=\"8\"/>");
    writeFile(dir + "/loop.tmx", map("orthogonal", 1, 1, 8, 8,
                                     "<tileset firstgid=\"1\" source=\"self.tsx\"/>"
                                     "<tileset firstgid=\"9\" source=\"outer.tsx\"/>"
                                     "<tileset firstgid=\"20\" source=\"loop.tmx\"/>" +
                                         layer("l", 1, 1, xmlTileData({9}))));
    TMXMapInfo* info = TMXMapInfo::create("loop.tmx");
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->getTilesets().size(), 1);
    EXPECT_EQ(info->getTilesets().at(0)->_name, "outer");
    EXPECT_EQ(info->getLayers().size(), 1);
    EXPECT_TRUE(logs.contains("do not nest"));
    EXPECT_TRUE(logs.contains("already being read"));
}

TEST(TMXMapInfo, SourcesMayClimbInsideTheGameButNotLeaveIt)
{
    // A game laid out as the editor's examples are: maps, tile set files and images side by side.
    const std::string game = vexel_test::ownFolder("game");
    SearchPathScope scope(game);
    LogCapture logs;
    writeFile(game + "/tilesets/shared.tsx", "<tileset name=\"shared\" tilewidth=\"8\" tileheight=\"8\">"
                                            "<image source=\"../images/shared.png\"/></tileset>");
    writeFile(game + "/maps/inside.tsx", "<tileset name=\"inside\" tilewidth=\"8\"><image source=\"/etc/x.png\"/>"
                                         "</tileset>");
    std::string outOfTheGame; // up to the file system's root
    for (int i = 0; i < 40; ++i) outOfTheGame += "../";
    writeFile(game + "/maps/m.tmx",
              map("orthogonal", 1, 1, 8, 8,
                  "<tileset firstgid=\"1\" source=\"../tilesets/shared.tsx\"/>"
                  "<tileset firstgid=\"2\" source=\"" + game + "/tilesets/shared.tsx\"/>"
                  "<tileset firstgid=\"3\" source=\"" + outOfTheGame + "tmp/secret.tsx\"/>"
                  "<tileset firstgid=\"4\" source=\"inside.tsx\"/>"
                  "<tileset firstgid=\"5\" name=\"up\"><image source=\"sub/../../images/up.png\"/></tileset>"
                  "<tileset firstgid=\"6\" name=\"out\"><image source=\"" + outOfTheGame + "etc/x.png\"/></tileset>" +
                  layer("ground", 1, 1, xmlTileData({1}))));
    TMXMapInfo* info = TMXMapInfo::create("maps/m.tmx");
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->getTilesets().size(), 4);
    EXPECT_EQ(info->getTilesets().at(0)->_name, "shared");
    EXPECT_EQ(info->getTilesets().at(0)->_firstGid, 1u);
    // Images inside a tile set file resolve beside the map.
    EXPECT_EQ(info->getTilesets().at(0)->_sourceImage, game + "/images/shared.png");
    EXPECT_EQ(info->getTilesets().at(1)->_name, "inside");
    EXPECT_EQ(info->getTilesets().at(1)->_sourceImage, "");
    EXPECT_EQ(info->getTilesets().at(2)->_sourceImage, game + "/images/up.png");
    EXPECT_EQ(info->getTilesets().at(3)->_sourceImage, "");
    EXPECT_EQ(info->getLayers().size(), 1);
    EXPECT_TRUE(logs.contains("leaves the game's folders"));
}

TEST(TMXMapInfo, UnreadableMapsFail)
{
    LogCapture logs;
    EXPECT_EQ(TMXMapInfo::create("no/such/map.tmx"), nullptr);
    EXPECT_EQ(TMXMapInfo::createWithXML("", "res"), nullptr);
    EXPECT_EQ(TMXMapInfo::createWithXML("<map><layer></map>", "res"), nullptr);
    const std::string dir = freshFolder("empty");
    SearchPathScope scope(dir);
    writeFile(dir + "/empty.tmx", "");
    EXPECT_EQ(TMXMapInfo::create("empty.tmx"), nullptr);
}

// Layer data that would be read past its end, or decoded into garbage, leaves the layer without tiles.
TEST(TMXMapInfo, ShortCorruptOrUnsupportedLayerDataLeavesNoTiles)
{
    LogCapture logs;
    const std::string fiveGids = gidBytes({1, 2, 3, 4, 5});
    TMXMapInfo* info = parseLayers({
        base64Data(fiveGids),
        base64Data(zlibOf(fiveGids), "zlib"),
        base64Data("not zlib at all", "gzip"),
        "<data encoding=\"csv\">1,2,3,4,5,6</data>",
        base64Data(zlibOf(gidBytes({1, 2, 3, 4, 5, 6})), "zstd"),
        "<data encoding=\"base64\">!!!!</data>",
    });
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->getLayers().size(), 6);
    for (TMXLayerInfo* layer : info->getLayers()) EXPECT_EQ(layer->_tiles, nullptr) << layer->_name;
    EXPECT_TRUE(logs.contains("holds 20 bytes, 24 needed"));
    EXPECT_TRUE(logs.contains("cannot be inflated"));
    EXPECT_TRUE(logs.contains("encoding csv is not supported"));
    EXPECT_TRUE(logs.contains("compression zstd is not supported"));
}

// Elements out of place in a hand-made or damaged file are ignored rather than written through a
// missing record.
TEST(TMXMapInfo, ElementsWithoutTheirParentRecordAreIgnored)
{
    const std::string body =
        "<tile gid=\"4\"/><image source=\"x.png\"/><object name=\"o\"/><polygon points=\"1,1\"/>"
        "<data><tile gid=\"1\"/></data><data encoding=\"base64\">AQAAAA==</data>"
        "<objectgroup name=\"g\"><polyline points=\"1,1\"/><property name=\"k\" value=\"v\"/></objectgroup>" +
        layer("before", 2, 1, "<tile gid=\"9\"/>" + xmlTileData({1, 2, 3, 4})) +
        layer("base64", 1, 1, "<data encoding=\"base64\"><tile gid=\"3\"/>" + base64Of(gidBytes({7})) + "</data>") +
        layer("csv", 1, 1, "<data encoding=\"csv\"><tile gid=\"3\"/></data>");
    TMXMapInfo* info = TMXMapInfo::createWithXML(map("orthogonal", 2, 1, 8, 8, body), "");
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->getTilesets().empty());
    ASSERT_EQ(info->getLayers().size(), 3);
    EXPECT_EQ(layerTiles(info->getLayers().at(0)), (std::vector<uint32_t>{1, 2}));
    EXPECT_EQ(layerTiles(info->getLayers().at(1)), (std::vector<uint32_t>{7}));
    EXPECT_EQ(info->getLayers().at(2)->_tiles, nullptr);
    ASSERT_EQ(info->getObjectGroups().size(), 1);
    EXPECT_TRUE(info->getObjectGroups().at(0)->getObjects().empty());
    EXPECT_EQ(info->getObjectGroups().at(0)->getProperty("k").asString(), "v");
}

TEST(TMXMapInfo, LayerSizesThatCannotBeAllocatedGiveNoTiles)
{
    const std::string body = layer("huge", 1000000, 1000000, xmlTileData({1})) +
                             layer("negative", -4, 2, xmlTileData({1})) +
                             "<layer name=\"nan\" width=\"nan\" height=\"2\">" + xmlTileData({1}) + "</layer>";
    TMXMapInfo* info = TMXMapInfo::createWithXML(map("orthogonal", 1, 1, 8, 8, body), "");
    ASSERT_NE(info, nullptr);
    for (TMXLayerInfo* layer : info->getLayers()) {
        EXPECT_EQ(layer->getCellCount(), 0u) << layer->_name;
        EXPECT_EQ(layer->_tiles, nullptr) << layer->_name;
    }
}
