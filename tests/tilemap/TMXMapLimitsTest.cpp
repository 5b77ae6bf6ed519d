#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/renderer/LogCapture.h"
#include "tests/tilemap/TMXFixtures.h"
#include "vexel/core/VXLimits.h"
#include "vexel/tilemap/VXTMXXMLParser.h"

using vexel::TMXMapInfo;
using namespace tmx_fixtures;
namespace limits = vexel::limits;

namespace {

const char* kGround =
    "<tileset firstgid=\"1\" name=\"ground\" tilewidth=\"8\" tileheight=\"8\"><image source=\"g.png\"/></tileset>";

// A full 2048 × 2048 layer of GID 1, inflated from a few kilobytes.
std::string fullLayer(const std::string& name)
{
    static const std::string data = base64Data(zlibOf(gidBytes(std::vector<uint32_t>(2048 * 2048, 1))), "zlib");
    return layer(name, 2048, 2048, data);
}

std::string repeated(const std::string& item, long long count)
{
    std::string out;
    out.reserve(item.size() * static_cast<size_t>(count));
    for (long long i = 0; i < count; ++i) out += item;
    return out;
}

} // namespace

TEST(TMXMapLimits, TheCellsOfAllLayersAreBoundedAsAWhole)
{
    static_assert(limits::kMaxTileMapCells == 2 * 2048 * 2048, "two full layers fill the map limit");
    // Inside the limit: every layer is built.
    {
        LogCapture logs;
        TMXMapInfo* info = TMXMapInfo::createWithXML(
            map("orthogonal", 2048, 2048, 8, 8, std::string(kGround) + fullLayer("a") + fullLayer("b")), "");
        ASSERT_NE(info, nullptr);
        ASSERT_EQ(info->getLayers().size(), 2);
        for (ssize_t i = 0; i < 2; ++i) {
            ASSERT_NE(info->getLayers().at(i)->_tiles, nullptr);
            EXPECT_EQ(info->getLayers().at(i)->_tiles[2048 * 2048 - 1], 1u);
        }
        EXPECT_TRUE(LogCapture::lines().empty());
    }
    // A third layer passes it: the map is refused, from its file too, with one line naming it.
    const std::string dir = freshFolder("map-cells");
    const std::string path = dir + "/three.tmx";
    writeFile(path, map("orthogonal", 2048, 2048, 8, 8, std::string(kGround) + fullLayer("a") + fullLayer("b") +
                                                           fullLayer("c")));
    LogCapture logs;
    EXPECT_EQ(TMXMapInfo::create(path), nullptr);
    ASSERT_EQ(LogCapture::lines().size(), 1u);
    EXPECT_TRUE(logs.contains(path));
    EXPECT_TRUE(logs.contains("cells of all layers 12582912 is over the limit of 8388608 for a map"));
}

TEST(TMXMapLimits, CountsPastTheirLimitRefuseTheMapWithOneLine)
{
    const auto over = [](const char* what, long long limit) {
        return std::string(what) + " " + std::to_string(limit + 1) + " is over the limit of " + std::to_string(limit);
    };
    const std::string group = "<objectgroup name=\"g\">";
    const struct {
        const char* name;
        std::string body;
        std::string why;
    } cases[] = {
        {"objects", group + repeated("<object x=\"1\" y=\"2\"/>", limits::kMaxTileMapObjects + 1) + "</objectgroup>",
         over("objects", limits::kMaxTileMapObjects)},
        {"points",
         group + "<object x=\"1\" y=\"2\"><polygon points=\"" + repeated("1,2 ", limits::kMaxTileMapPoints) +
             "3,4\"/></object></objectgroup>",
         over("polygon and polyline points", limits::kMaxTileMapPoints)},
        {"properties",
         "<properties>" + repeated("<property name=\"a\" value=\"b\"/>", limits::kMaxTileMapProperties + 1) +
             "</properties>",
         over("properties and tiles with properties", limits::kMaxTileMapProperties)},
        {"tiles with properties",
         "<tileset firstgid=\"1\" tilewidth=\"8\" tileheight=\"8\">" +
             repeated("<tile id=\"3\"/>", limits::kMaxTileMapProperties + 1) + "</tileset>",
         over("properties and tiles with properties", limits::kMaxTileMapProperties)},
        {"tile sets", repeated("<tileset firstgid=\"1\" tilewidth=\"8\" tileheight=\"8\"/>", limits::kMaxTileMapTilesets + 1),
         over("tile sets", limits::kMaxTileMapTilesets)},
        {"tags", repeated("<x/>", limits::kMaxTileMapElements), std::string("XML tags")},
        {"layers", repeated(layer("l", 1, 1, base64Data(gidBytes({1}))), limits::kMaxTileMapLayers + 1),
         over("layers", limits::kMaxTileMapLayers)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture logs;
        EXPECT_EQ(TMXMapInfo::createWithXML(map("orthogonal", 4, 4, 8, 8, c.body), ""), nullptr);
        ASSERT_EQ(LogCapture::lines().size(), 1u);
        EXPECT_TRUE(logs.contains("TMX: the map text: ")) << LogCapture::lines()[0];
        EXPECT_TRUE(logs.contains(c.why)) << LogCapture::lines()[0];
    }
    // At the limits themselves the map is read.
    LogCapture logs;
    TMXMapInfo* info = TMXMapInfo::createWithXML(
        map("orthogonal", 4, 4, 8, 8,
            group + repeated("<object x=\"1\" y=\"2\"/>", limits::kMaxTileMapObjects) + "</objectgroup>"),
        "");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->getObjectGroups().at(0)->getObjects().size(), static_cast<size_t>(limits::kMaxTileMapObjects));
    EXPECT_TRUE(LogCapture::lines().empty());
}

TEST(TMXMapLimits, UnreadableMapsAreSaidOnceWithTheirName)
{
    const std::string dir = freshFolder("map-unreadable");
    const std::string broken = dir + "/broken.tmx";
    writeFile(broken, "<map><layer></map>");
    for (const std::string& path : {broken, dir + "/missing.tmx"}) {
        SCOPED_TRACE(path);
        LogCapture logs;
        EXPECT_EQ(TMXMapInfo::create(path), nullptr);
        ASSERT_EQ(LogCapture::lines().size(), 1u);
        EXPECT_TRUE(logs.contains("TMX: ")) << LogCapture::lines()[0];
    }
}
