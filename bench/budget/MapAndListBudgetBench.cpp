// The worst tile maps and property lists inside their limits, against the budget (Budget.h): the
// largest map the limits of a whole map admit, in each layer encoding, a map of a script's text past
// them (refused), and the largest and the most self-sharing property lists.

#include <string>
#include <vector>

#include "bench/budget/Budget.h"
#include "tests/tilemap/TMXText.h"
#include "vexel/core/VXLimits.h"
#include "vexel/platform/VXFileUtils.h"
#include "vexel/tilemap/VXTMXObjectGroup.h"
#include "vexel/tilemap/VXTMXXMLParser.h"

namespace {

namespace limits = vexel::limits;
using namespace tmx_fixtures;

const char* kGround =
    "<tileset firstgid=\"1\" name=\"ground\" tilewidth=\"8\" tileheight=\"8\"><image source=\"g.png\"/></tileset>";

std::string repeated(const std::string& item, long long count)
{
    std::string out;
    out.reserve(item.size() * static_cast<size_t>(count));
    for (long long i = 0; i < count; ++i) out += item;
    return out;
}

// `layers` layers of 2048 x 2048 cells, every cell GID 1, as zlib-compressed or plain base64.
std::string mapOfFullLayers(int layers, bool compressed)
{
    const std::string bytes = gidBytes(std::vector<uint32_t>(2048 * 2048, 1));
    const std::string data = compressed ? base64Data(zlibOf(bytes), "zlib") : base64Data(bytes);
    std::string body = kGround;
    for (int i = 0; i < layers; ++i) body += layer("l" + std::to_string(i), 2048, 2048, data);
    return map("orthogonal", 2048, 2048, 8, 8, body);
}

// Parses the text as a script's createWithXML does; answers the bytes of the cells it returns.
long long parseMap(const std::string& text)
{
    vexel::TMXMapInfo* info = vexel::TMXMapInfo::createWithXML(text, "");
    if (!info) return 0;
    long long cells = 0;
    for (vexel::TMXLayerInfo* layer : info->getLayers()) cells += static_cast<long long>(layer->getCellCount());
    return cells * 4;
}

void prepareFiles()
{
    vexel::FileUtils::getInstance();
}

void mapBuilt(benchmark::State& state, const std::string& text, long long cells)
{
    budget::run(state, prepareFiles, [&] { return parseMap(text) == cells * 4 ? cells * 4 : -1ll; });
}

void TmxMapOfTheCellLimitCompressed(benchmark::State& state)
{
    mapBuilt(state, mapOfFullLayers(2, true), limits::kMaxTileMapCells);
}
BUDGET_CASE(TmxMapOfTheCellLimitCompressed);

void TmxMapOfTheCellLimitInPlainBase64(benchmark::State& state)
{
    mapBuilt(state, mapOfFullLayers(2, false), limits::kMaxTileMapCells);
}
BUDGET_CASE(TmxMapOfTheCellLimitInPlainBase64);

// The script's 48 layers in a few tens of kilobytes: refused at the third.
void TmxRefusesFortyEightFullLayers(benchmark::State& state)
{
    const std::string text = mapOfFullLayers(48, true);
    budget::run(state, prepareFiles, [&] { return parseMap(text) == 0 ? 0ll : -1ll; });
}
BUDGET_CASE(TmxRefusesFortyEightFullLayers);

// A layer of one XML element a tile, as many as the limit of tags allows.
void TmxMapOfTheTagLimitInXmlTiles(benchmark::State& state)
{
    // The side whose square, with the map's few other tags, keeps to the limit.
    int side = 1;
    while (static_cast<long long>(side + 1) * (side + 1) + 16 <= limits::kMaxTileMapElements) ++side;
    const std::string text = map("orthogonal", side, side, 8, 8,
                                 std::string(kGround) + layer("xml", side, side, xmlTileData(std::vector<uint32_t>(
                                                                                     side * side, 1))));
    mapBuilt(state, text, static_cast<long long>(side) * side);
}
BUDGET_CASE(TmxMapOfTheTagLimitInXmlTiles);

// Every object, point and property the limits allow, in one object group.
void TmxMapOfTheObjectPointAndPropertyLimits(benchmark::State& state)
{
    const long long pointsEach = limits::kMaxTileMapPoints / limits::kMaxTileMapObjects;
    const std::string object = "<object name=\"o\" type=\"t\" x=\"1\" y=\"2\" width=\"3\" height=\"4\"><properties>"
                               "<property name=\"p\" value=\"v\"/></properties><polygon points=\"" +
                               repeated("1,2 ", pointsEach - 1) + "3,4\"/></object>";
    const std::string text = map("orthogonal", 4, 4, 8, 8,
                                 "<objectgroup name=\"g\">" + repeated(object, limits::kMaxTileMapObjects - 1) +
                                     "</objectgroup>");
    budget::run(state, prepareFiles, [&] {
        vexel::TMXMapInfo* info = vexel::TMXMapInfo::createWithXML(text, "");
        return info && info->getObjectGroups().at(0)->getObjects().size() ==
                           static_cast<size_t>(limits::kMaxTileMapObjects - 1)
                   ? 0ll
                   : -1ll;
    });
}
BUDGET_CASE(TmxMapOfTheObjectPointAndPropertyLimits);

std::string plist(const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + body + "</plist>\n";
}

long long readList(const std::string& bytes)
{
    return static_cast<long long>(
        vexel::FileUtils::getInstance()->getValueMapFromData(bytes.data(), static_cast<int>(bytes.size())).size());
}

// A dictionary of as many entries as the object limit allows (a string value each).
void PlistOfTheObjectLimit(benchmark::State& state)
{
    std::string body = "<dict>";
    const long long entries = limits::kMaxPropertyListObjects - 1;
    for (long long i = 0; i < entries; ++i) body += "<key>k" + std::to_string(i) + "</key><string>v</string>";
    const std::string text = plist(body + "</dict>");
    budget::run(state, prepareFiles, [&] { return readList(text) == entries ? 0ll : -1ll; });
}
BUDGET_CASE(PlistOfTheObjectLimit);

// One string of nearly the text limit in a list of the byte limit... as XML the text is the file:
// a dictionary whose one value is 16 MB of text.
void PlistOfTheByteLimitInOneString(benchmark::State& state)
{
    const std::string head = "<dict><key>a</key><string>", tail = "</string></dict>";
    const std::string frame = plist(head + tail);
    const std::string text = plist(head + std::string(limits::kMaxPropertyListBytes - frame.size(), 'x') + tail);
    budget::run(state, prepareFiles, [&] { return readList(text) == 1 ? 0ll : -1ll; });
}
BUDGET_CASE(PlistOfTheByteLimitInOneString);

void putBig(std::string& out, uint64_t value, int width)
{
    for (int k = width - 1; k >= 0; --k) out.push_back(static_cast<char>(value >> (8 * k)));
}

// The offset table (4-byte offsets) and the trailer of a binary list whose objects, referenced by
// one byte, start at `offsets`; its top object is the first.
void appendTrailer(std::string& file, const std::vector<uint64_t>& offsets)
{
    const uint64_t table = file.size();
    for (uint64_t offset : offsets) putBig(file, offset, 4);
    file.append(6, '\0');
    file.push_back(4);
    file.push_back(1);
    putBig(file, offsets.size(), 8);
    putBig(file, 0, 8);
    putBig(file, table, 8);
}

// A binary list of 160 kB whose arrays share references four levels deep (40,000^4 objects copied):
// refused at the object limit.
void PlistRefusesSharedReferencesFourLevelsDeep(benchmark::State& state)
{
    std::string file = "bplist00";
    std::vector<uint64_t> offsets;
    offsets.push_back(file.size());
    file += "\xD1\x01\x02";
    offsets.push_back(file.size());
    file += "\x51"
            "a";
    const uint32_t count = 40000;
    for (int level = 0; level < 4; ++level) {
        offsets.push_back(file.size());
        file += "\xAF\x12";
        putBig(file, count, 4);
        file.append(count, static_cast<char>(3 + level));
    }
    offsets.push_back(file.size());
    file += "\x10\x07";
    appendTrailer(file, offsets);
    budget::run(state, prepareFiles, [&] { return readList(file) == 0 ? 0ll : -1ll; });
}
BUDGET_CASE(PlistRefusesSharedReferencesFourLevelsDeep);

// A binary list sharing one string of 64 kB from every slot of an array: copied until the text limit.
void PlistRefusesASharedStringPastTheTextLimit(benchmark::State& state)
{
    std::string file = "bplist00";
    std::vector<uint64_t> offsets;
    offsets.push_back(file.size()); // 0: {"a": [s, s, ...]}
    file += "\xD1\x01\x02";
    offsets.push_back(file.size()); // 1
    file += "\x51"
            "a";
    const uint32_t count = 4096;
    offsets.push_back(file.size()); // 2: the array
    file += "\xAF\x12";
    putBig(file, count, 4);
    file.append(count, '\x03');
    offsets.push_back(file.size()); // 3: the string
    file += "\x5F\x12";
    putBig(file, 65536, 4);
    file.append(65536, 's');
    appendTrailer(file, offsets);
    budget::run(state, prepareFiles, [&] { return readList(file) == 0 ? 0ll : -1ll; });
}
BUDGET_CASE(PlistRefusesASharedStringPastTheTextLimit);

} // namespace
