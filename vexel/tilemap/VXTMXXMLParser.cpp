#include "vexel/tilemap/VXTMXXMLParser.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>

#include "vexel/core/VXBase64.h"
#include "vexel/core/VXLimits.h"
#include "vexel/core/VXLog.h"
#include "vexel/core/VXZipUtils.h"
#include "vexel/platform/VXFileUtils.h"
#include "vexel/core/VXDirector.h"
#include "vexel/tilemap/VXTMXObjectGroup.h"

namespace vexel {

namespace tmx_xml_parser {

// The most cells one layer may hold.
constexpr double kMaxLayerCells = static_cast<double>(limits::kMaxTileLayerCells);

// The attribute list as string values; when a name repeats, the first value wins.
ValueMap attributeMap(const char** atts)
{
    ValueMap map;
    for (const char** a = atts; a && a[0]; a += 2) map.emplace(a[0], Value(a[1]));
    return map;
}

// An absent attribute reads as an empty Value: 0, 0.0, false or the empty string.
const Value& attributeOf(const ValueMap& attributes, const char* name)
{
    auto found = attributes.find(name);
    return found == attributes.end() ? Value::Null : found->second;
}

// Truncation toward zero, as a cast does, but defined for every float: NaN gives 0 and values beyond
// the int range give its ends.
int truncatedInt(float value)
{
    if (!(value == value)) return 0;
    if (value >= 2147483647.0f) return 2147483647;
    if (value <= -2147483648.0f) return -2147483647 - 1;
    return static_cast<int>(value);
}

// A point coordinate plus its group's offset, held at the ends of the int range.
int offsetCoordinate(const std::string& text, int offset)
{
    const long long sum = static_cast<long long>(Value(text).asInt()) + offset;
    return static_cast<int>(std::min<long long>(INT_MAX, std::max<long long>(INT_MIN, sum)));
}

// Layer data is a run of little-endian 32-bit GIDs; this turns it into host order in place.
void readLittleEndianGids(unsigned char* bytes, size_t count)
{
    auto* gids = reinterpret_cast<uint32_t*>(bytes);
    for (size_t i = 0; i < count; ++i) {
        const unsigned char* b = bytes + i * 4;
        gids[i] = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    }
}

} // namespace tmx_xml_parser

// ---------------------------------------------------------------------------------------------------
// TMXTilesetInfo

TMXTilesetInfo* TMXTilesetInfo::create()
{
    return createAutoreleased(new (std::nothrow) TMXTilesetInfo(), [](TMXTilesetInfo*) { return true; });
}

Rect TMXTilesetInfo::getRectForGID(uint32_t gid) const
{
    const uint32_t local = (gid & GidMask) - _firstGid;
    const float stride = _tileSize.width + static_cast<float>(_spacing);
    // A zero or negative stride (tile width and spacing from the file) gives no columns at all.
    int columns = 0;
    if (stride > 0.0f) {
        columns = tmx_xml_parser::truncatedInt((_imageSize.width - static_cast<float>(_margin) +
                                                static_cast<float>(_spacing)) / stride);
    }
    uint32_t column = local;
    uint32_t row = 0;
    if (columns > 0) {
        column = local % static_cast<uint32_t>(columns);
        row = local / static_cast<uint32_t>(columns);
    }
    return Rect(static_cast<float>(column) * stride + static_cast<float>(_margin),
                static_cast<float>(row) * (_tileSize.height + static_cast<float>(_spacing)) +
                    static_cast<float>(_margin),
                _tileSize.width, _tileSize.height);
}

// ---------------------------------------------------------------------------------------------------
// TMXLayerInfo

TMXLayerInfo* TMXLayerInfo::create()
{
    return createAutoreleased(new (std::nothrow) TMXLayerInfo(), [](TMXLayerInfo*) { return true; });
}

TMXLayerInfo::~TMXLayerInfo()
{
    if (_ownTiles) std::free(_tiles);
}

size_t TMXLayerInfo::getCellCount() const
{
    // Computed in floats and truncated, as the map's sizes are floats.
    const float cells = _layerSize.width * _layerSize.height;
    if (!(_layerSize.width >= 0.0f && _layerSize.height >= 0.0f) || !(cells <= tmx_xml_parser::kMaxLayerCells)) {
        return 0;
    }
    return static_cast<size_t>(cells);
}

void TMXLayerInfo::adoptTiles(uint32_t* tiles)
{
    if (_ownTiles && _tiles != tiles) std::free(_tiles);
    _tiles = tiles;
    _ownTiles = true;
}

// ---------------------------------------------------------------------------------------------------
// TMXMapInfo: set-up and parsing

TMXMapInfo* TMXMapInfo::create(const std::string& tmxFile)
{
    return createAutoreleased(new (std::nothrow) TMXMapInfo(),
                              [&](TMXMapInfo* info) { return info->initWithTMXFile(tmxFile); });
}

TMXMapInfo* TMXMapInfo::createWithXML(const std::string& tmxString, const std::string& resourcePath)
{
    return createAutoreleased(new (std::nothrow) TMXMapInfo(),
                              [&](TMXMapInfo* info) { return info->initWithXML(tmxString, resourcePath); });
}

void TMXMapInfo::internalInit(const std::string& tmxFileName, const std::string& resourcePath)
{
    if (!tmxFileName.empty()) _TMXFileName = FileUtils::getInstance()->fullPathForFilename(tmxFileName);
    if (!resourcePath.empty()) _resources = resourcePath;
    _objectGroups.reserve(4);
    _currentString.clear();
    _storingCharacters = false;
    _layerAttribs = AttribNone;
    _parentElement = PropertyNone;
    _currentFirstGID = -1;
}

bool TMXMapInfo::initWithTMXFile(const std::string& tmxFile)
{
    internalInit(tmxFile, "");
    if (_TMXFileName.empty() || !FileUtils::getInstance()->isFileExist(_TMXFileName)) {
        // Named as it was asked for, for the line.
        if (_TMXFileName.empty()) _TMXFileName = tmxFile.empty() ? std::string("a map without a name") : tmxFile;
        return refuseMap("no such file");
    }
    return parseXMLFile(_TMXFileName);
}

bool TMXMapInfo::initWithXML(const std::string& tmxString, const std::string& resourcePath)
{
    internalInit("", resourcePath);
    return parseXMLString(tmxString);
}

std::string TMXMapInfo::mapName() const
{
    return _TMXFileName.empty() ? std::string("the map text") : _TMXFileName;
}

bool TMXMapInfo::refuseMap(const std::string& why)
{
    if (_refused) return false;
    _refused = true;
    log("TMX: %s: %s", mapName().c_str(), why.c_str());
    return false;
}

bool TMXMapInfo::countWithin(long long& count, long long more, long long limit, const char* what)
{
    if (_refused) return false;
    count += more;
    if (count <= limit) return true;
    return refuseMap(std::string(what) + " " + std::to_string(count) + " is over the limit of " + std::to_string(limit) +
                     " for a map");
}

bool TMXMapInfo::parseText(const char* text, size_t length, const std::string& name)
{
    if (_refused) return false;
    // The whole document is built before its events come: its tags are counted first, by their
    // opening brackets, so a text of more is refused before anything is made of it.
    long long tags = 0;
    for (const char* at = text; (at = static_cast<const char*>(std::memchr(at, '<', length - (at - text)))); ++at) {
        ++tags;
    }
    if (!countWithin(_elements, tags, limits::kMaxTileMapElements, "XML tags")) return false;
    SAXParser parser;
    if (!parser.init("UTF-8")) return false;
    parser.setDelegator(this);
    parser.setReportsErrors(false);
    if (!parser.parse(text, length)) {
        // An unreadable tile set file is said by its tile set; the map's own text is said here.
        if (name == mapName()) return refuseMap(parser.lastError());
        return false;
    }
    return !_refused;
}

bool TMXMapInfo::parseXMLFile(const std::string& xmlFilename)
{
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(xmlFilename);
    if (fullPath.empty()) return refuseMap("cannot find " + xmlFilename);
    // A map that names itself, or a tile set file that comes back to a file still open, would
    // otherwise be parsed into this object without end.
    if (!_filesBeingParsed.insert(fullPath).second) {
        log("TMX: %s is already being read, not reading it again", fullPath.c_str());
        return false;
    }
    const Data data = FileUtils::getInstance()->getDataFromFile(fullPath);
    const bool ok = data.isNull() ? refuseMap("an empty or unreadable file")
                                  : parseText(reinterpret_cast<const char*>(data.getBytes()),
                                              static_cast<size_t>(data.getSize()), mapName());
    _filesBeingParsed.erase(fullPath);
    return ok;
}

bool TMXMapInfo::parseTilesetFile(const std::string& path)
{
    // A map naming itself as a tile set file would be read into itself again.
    if (_filesBeingParsed.count(path)) {
        log("TMX: %s is already being read, not reading it again", path.c_str());
        return false;
    }
    // A map may name one tile set file many times: each file is read once per map.
    auto cached = _tilesetFiles.find(path);
    if (cached == _tilesetFiles.end()) {
        Data data = path.empty() ? Data() : FileUtils::getInstance()->getDataFromFile(path);
        cached = _tilesetFiles.emplace(path, data).first;
    }
    const Data& data = cached->second;
    if (data.isNull()) return false;
    return parseText(reinterpret_cast<const char*>(data.getBytes()), static_cast<size_t>(data.getSize()), path);
}

bool TMXMapInfo::parseXMLString(const std::string& xmlString)
{
    if (xmlString.empty()) return refuseMap("no text");
    return parseText(xmlString.data(), xmlString.size(), mapName());
}

std::string TMXMapInfo::mapDirectory() const
{
    const size_t slash = _TMXFileName.rfind('/');
    if (slash != std::string::npos) return _TMXFileName.substr(0, slash + 1);
    // Without a resource path the name stays relative, so the search paths resolve it.
    return _resources.empty() ? std::string() : _resources + "/";
}

// ---------------------------------------------------------------------------------------------------
// TMXMapInfo: SAX events

void TMXMapInfo::startElement(void* /*ctx*/, const char* name, const char** atts)
{
    if (_refused) return;
    using Handler = void (TMXMapInfo::*)(const ValueMap&);
    static const struct {
        const char* element;
        Handler handler;
    } kStartHandlers[] = {
        {"map", &TMXMapInfo::startMap},
        {"tileset", &TMXMapInfo::startTileset},
        {"tile", &TMXMapInfo::startTile},
        {"layer", &TMXMapInfo::startLayer},
        {"objectgroup", &TMXMapInfo::startObjectGroup},
        {"image", &TMXMapInfo::startImage},
        {"data", &TMXMapInfo::startData},
        {"object", &TMXMapInfo::startObject},
        {"property", &TMXMapInfo::startProperty},
        {"polygon", &TMXMapInfo::startPolygon},
        {"polyline", &TMXMapInfo::startPolyline},
    };
    // Other elements are ignored.
    for (const auto& entry : kStartHandlers) {
        if (std::strcmp(name, entry.element) == 0) {
            (this->*entry.handler)(tmx_xml_parser::attributeMap(atts));
            return;
        }
    }
}

void TMXMapInfo::endElement(void* /*ctx*/, const char* name)
{
    if (_refused) return;
    if (std::strcmp(name, "data") == 0) {
        endData();
    } else if (std::strcmp(name, "map") == 0 || std::strcmp(name, "layer") == 0 ||
               std::strcmp(name, "objectgroup") == 0 || std::strcmp(name, "object") == 0) {
        _parentElement = PropertyNone;
    } else if (std::strcmp(name, "tileset") == 0) {
        _recordFirstGID = true;
    }
}

void TMXMapInfo::textHandler(void* /*ctx*/, const char* s, size_t len)
{
    if (_refused || !_storingCharacters || !s) return;
    _currentString.append(s, strnlen(s, len));
}

void TMXMapInfo::startMap(const ValueMap& attributes)
{
    using tmx_xml_parser::attributeOf;
    // "version" is accepted whatever it says.
    const std::string orientation = attributeOf(attributes, "orientation").asString();
    if (orientation == "orthogonal") {
        _orientation = Orthogonal;
    } else if (orientation == "isometric") {
        _orientation = Isometric;
    } else if (orientation == "hexagonal") {
        _orientation = Hexagonal;
    } else if (orientation == "staggered") {
        _orientation = Staggered;
    }
    _mapSize = Size(attributeOf(attributes, "width").asFloat(), attributeOf(attributes, "height").asFloat());
    _tileSize =
        Size(attributeOf(attributes, "tilewidth").asFloat(), attributeOf(attributes, "tileheight").asFloat());
    _parentElement = PropertyMap;
}

void TMXMapInfo::startTileset(const ValueMap& attributes)
{
    using tmx_xml_parser::attributeOf;
    const std::string source = attributeOf(attributes, "source").asString();
    if (!source.empty()) {
        startExternalTileset(source, attributes);
        return;
    }
    if (!countWithin(_tilesetCount, 1, limits::kMaxTileMapTilesets, "tile sets")) return;
    TMXTilesetInfo* tileset = TMXTilesetInfo::create();
    if (!tileset) return;
    tileset->_name = attributeOf(attributes, "name").asString();
    if (_recordFirstGID) {
        tileset->_firstGid = static_cast<uint32_t>(std::max(0, attributeOf(attributes, "firstgid").asInt()));
    } else {
        tileset->_firstGid = static_cast<uint32_t>(std::max(0, _currentFirstGID));
        _currentFirstGID = 0;
    }
    tileset->_spacing = attributeOf(attributes, "spacing").asInt();
    tileset->_margin = attributeOf(attributes, "margin").asInt();
    tileset->_tileSize =
        Size(attributeOf(attributes, "tilewidth").asFloat(), attributeOf(attributes, "tileheight").asFloat());
    _tilesets.pushBack(tileset);
}

void TMXMapInfo::startExternalTileset(const std::string& source, const ValueMap& attributes)
{
    if (_externalTilesetDepth > 0) {
        log("TMX: tile set file names another tile set file (%s); tile set files do not nest", source.c_str());
        return;
    }
    const std::string confined = FileUtils::getInstance()->confineReference(mapDirectory(), source);
    if (confined.empty()) {
        log("TMX: tile set source %s leaves the game's folders; ignored", source.c_str());
        return;
    }
    const std::string path = FileUtils::getInstance()->fullPathForFilename(confined);
    _currentFirstGID = std::max(0, tmx_xml_parser::attributeOf(attributes, "firstgid").asInt());
    _recordFirstGID = false;
    ++_externalTilesetDepth;
    const bool ok = parseTilesetFile(path);
    --_externalTilesetDepth;
    if (!ok) log("TMX: cannot read tile set file %s", source.c_str());
}

void TMXMapInfo::startTile(const ValueMap& attributes)
{
    using tmx_xml_parser::attributeOf;
    if (_parentElement == PropertyLayer) {
        // A tile of plain XML layer data: only while the layer has an array with room for it.
        TMXLayerInfo* layer = _layers.back();
        if (!layer || !layer->_tiles || _xmlTileIndex < 0) return;
        if (static_cast<size_t>(_xmlTileIndex) >= layer->getCellCount()) return;
        layer->_tiles[_xmlTileIndex++] = static_cast<uint32_t>(attributeOf(attributes, "gid").asInt());
        return;
    }
    TMXTilesetInfo* tileset = _tilesets.back();
    if (!tileset) return;
    if (!countWithin(_propertyCount, 1, limits::kMaxTileMapProperties, "properties and tiles with properties")) return;
    _parentGID = static_cast<int>(tileset->_firstGid + static_cast<uint32_t>(attributeOf(attributes, "id").asInt()));
    _tileProperties[_parentGID] = Value(ValueMap());
    _parentElement = PropertyTile;
}

void TMXMapInfo::startLayer(const ValueMap& attributes)
{
    using tmx_xml_parser::attributeOf;
    if (!countWithin(_layerCount, 1, limits::kMaxTileMapLayers, "layers")) return;
    TMXLayerInfo* layer = TMXLayerInfo::create();
    if (!layer) return;
    layer->_name = attributeOf(attributes, "name").asString();
    layer->_layerSize =
        Size(attributeOf(attributes, "width").asFloat(), attributeOf(attributes, "height").asFloat());
    const double cells = static_cast<double>(layer->_layerSize.width) * layer->_layerSize.height;
    if (!(cells <= tmx_xml_parser::kMaxLayerCells)) {
        // The layer stays in the list without cells, so its data is skipped and no node is made for it.
        log("TMX: layer %s: %g x %g tiles is more than %.0f cells; the layer is refused", layer->_name.c_str(),
            layer->_layerSize.width, layer->_layerSize.height, tmx_xml_parser::kMaxLayerCells);
    } else if (!countWithin(_cells, static_cast<long long>(layer->getCellCount()), limits::kMaxTileMapCells,
                            "cells of all layers")) {
        return;
    }
    const Value& visible = attributeOf(attributes, "visible");
    layer->_visible = visible.isNull() ? true : visible.asBool();
    const Value& opacity = attributeOf(attributes, "opacity");
    if (!opacity.isNull()) {
        // Opacity is a fraction in the file; values outside 0..1 are held at the ends.
        layer->_opacity = static_cast<uint8_t>(std::min(255, std::max(0, tmx_xml_parser::truncatedInt(
                                                                              opacity.asFloat() * 255.0f))));
    }
    layer->_offset = Vec2(attributeOf(attributes, "x").asFloat(), attributeOf(attributes, "y").asFloat());
    _layers.pushBack(layer);
    _parentElement = PropertyLayer;
}

void TMXMapInfo::startObjectGroup(const ValueMap& attributes)
{
    using tmx_xml_parser::attributeOf;
    TMXObjectGroup* group = TMXObjectGroup::create();
    if (!group) return;
    group->setGroupName(attributeOf(attributes, "name").asString());
    group->setPositionOffset(Vec2(attributeOf(attributes, "x").asFloat() * _tileSize.width,
                                  attributeOf(attributes, "y").asFloat() * _tileSize.height));
    _objectGroups.pushBack(group);
    _parentElement = PropertyObjectGroup;
}

void TMXMapInfo::startImage(const ValueMap& attributes)
{
    TMXTilesetInfo* tileset = _tilesets.back();
    if (!tileset) return;
    const std::string source = tmx_xml_parser::attributeOf(attributes, "source").asString();
    // Also inside an external tile set file: the image is found beside the map file.
    const std::string confined = FileUtils::getInstance()->confineReference(mapDirectory(), source);
    if (confined.empty()) {
        log("TMX: tile set image %s leaves the game's folders; ignored", source.c_str());
        return;
    }
    tileset->_sourceImage = confined;
}

void TMXMapInfo::startData(const ValueMap& attributes)
{
    using tmx_xml_parser::attributeOf;
    TMXLayerInfo* layer = _layers.back();
    _storingCharacters = false;
    if (!layer) {
        _layerAttribs = 0;
        return;
    }
    const std::string encoding = attributeOf(attributes, "encoding").asString();
    const std::string compression = attributeOf(attributes, "compression").asString();
    if (encoding.empty()) {
        _layerAttribs = AttribNone;
        const size_t cells = layer->getCellCount();
        layer->adoptTiles(cells ? static_cast<uint32_t*>(std::calloc(cells, sizeof(uint32_t))) : nullptr);
        _xmlTileIndex = 0;
        return;
    }
    if (encoding != "base64") {
        _layerAttribs = 0;
        log("TMX: layer %s: data encoding %s is not supported", layer->_name.c_str(), encoding.c_str());
        return;
    }
    if (compression.empty()) {
        _layerAttribs = AttribBase64;
    } else if (compression == "gzip") {
        _layerAttribs = AttribBase64 | AttribGzip;
    } else if (compression == "zlib") {
        _layerAttribs = AttribBase64 | AttribZlib;
    } else {
        // Taking compressed bytes for GIDs would show garbage.
        _layerAttribs = 0;
        log("TMX: layer %s: data compression %s is not supported", layer->_name.c_str(), compression.c_str());
        return;
    }
    _storingCharacters = true;
}

void TMXMapInfo::endData()
{
    if (!(_layerAttribs & AttribBase64)) {
        if (_layerAttribs & AttribNone) _xmlTileIndex = 0;
        return;
    }
    _storingCharacters = false;
    const std::string text = std::move(_currentString);
    _currentString.clear();
    TMXLayerInfo* layer = _layers.back();
    if (!layer) return;

    const size_t cells = layer->getCellCount();
    if (cells == 0) return;
    unsigned char* bytes = nullptr;
    ssize_t length = base64Decode(reinterpret_cast<const unsigned char*>(text.data()),
                                  static_cast<unsigned int>(std::min<size_t>(text.size(), UINT_MAX)), &bytes);
    if (!bytes) return;
    if (_layerAttribs & (AttribGzip | AttribZlib)) {
        // Inflating stops as soon as the output passes what the layer can hold.
        unsigned char* inflated = nullptr;
        const auto needed = static_cast<ssize_t>(cells * 4);
        length = ZipUtils::inflateMemoryBounded(bytes, length, &inflated, needed, needed);
        std::free(bytes);
        bytes = inflated;
        if (!bytes) {
            log("TMX: layer %s: data cannot be inflated", layer->_name.c_str());
            return;
        }
    }
    // The layer nodes read width × height GIDs: shorter data is refused rather than read past.
    if (static_cast<size_t>(length) < cells * 4) {
        log("TMX: layer %s: data holds %zd bytes, %zu needed", layer->_name.c_str(), length, cells * 4);
        std::free(bytes);
        return;
    }
    tmx_xml_parser::readLittleEndianGids(bytes, static_cast<size_t>(length) / 4);
    layer->adoptTiles(reinterpret_cast<uint32_t*>(bytes));
}

void TMXMapInfo::startObject(const ValueMap& attributes)
{
    using tmx_xml_parser::attributeOf;
    TMXObjectGroup* group = _objectGroups.back();
    if (!group) return;
    if (!countWithin(_objectCount, 1, limits::kMaxTileMapObjects, "objects")) return;
    ValueMap object;
    for (const char* key : {"name", "type", "width", "height", "gid"}) object[key] = attributeOf(attributes, key);

    const float scale = Director::getContentScaleFactorOrOne();
    const float x = static_cast<float>(attributeOf(attributes, "x").asInt());
    const float y = static_cast<float>(attributeOf(attributes, "y").asInt());
    const float width = static_cast<float>(attributeOf(attributes, "width").asInt());
    const float height = static_cast<float>(attributeOf(attributes, "height").asInt());
    const Vec2& offset = group->getPositionOffset();
    // The map's y axis points down, the engine's up.
    object["x"] = Value((offset.x + x) / scale);
    // A rectangle's origin is its top-left corner in the file; a tile object (one with a gid) keeps
    // the editor's bottom-left origin, so only a rectangle moves down by its height.
    const bool tileObject = !attributeOf(attributes, "gid").asString().empty();
    const float bottom = tileObject ? y : y + height;
    object["y"] = Value((_mapSize.height * _tileSize.height - bottom - offset.y) / scale);
    object["width"] = Value(width / scale);
    object["height"] = Value(height / scale);
    group->getObjects().push_back(Value(std::move(object)));
    _parentElement = PropertyObject;
}

ValueMap* TMXMapInfo::lastObject()
{
    TMXObjectGroup* group = _objectGroups.back();
    if (!group || group->getObjects().empty()) return nullptr;
    Value& object = group->getObjects().back();
    return object.getType() == Value::Type::MAP ? &object.asValueMap() : nullptr;
}

void TMXMapInfo::startProperty(const ValueMap& attributes)
{
    using tmx_xml_parser::attributeOf;
    if (!countWithin(_propertyCount, 1, limits::kMaxTileMapProperties, "properties and tiles with properties")) return;
    const std::string name = attributeOf(attributes, "name").asString();
    const Value& value = attributeOf(attributes, "value");
    // On the map, a layer and a group the first definition of a name wins; on objects and tiles the last.
    switch (_parentElement) {
    case PropertyMap:
        _properties.emplace(name, value);
        break;
    case PropertyLayer:
        if (TMXLayerInfo* layer = _layers.back()) layer->getProperties().emplace(name, value);
        break;
    case PropertyObjectGroup:
        if (TMXObjectGroup* group = _objectGroups.back()) group->getProperties().emplace(name, value);
        break;
    case PropertyObject:
        if (ValueMap* object = lastObject()) (*object)[name] = value;
        break;
    case PropertyTile: {
        auto tile = _tileProperties.find(_parentGID);
        if (tile != _tileProperties.end() && tile->second.getType() == Value::Type::MAP) {
            tile->second.asValueMap()[name] = value;
        }
        break;
    }
    default:
        break;
    }
}

void TMXMapInfo::startPolygon(const ValueMap& attributes)
{
    startPoints(attributes, "points");
}

void TMXMapInfo::startPolyline(const ValueMap& attributes)
{
    startPoints(attributes, "polylinePoints");
}

void TMXMapInfo::startPoints(const ValueMap& attributes, const char* key)
{
    ValueMap* object = lastObject();
    if (!object) return;
    const std::string points = tmx_xml_parser::attributeOf(attributes, "points").asString();
    if (points.empty()) return;
    // Each point becomes a dictionary of its own: counted, by its separator, before any is made.
    const long long pairs = std::count(points.begin(), points.end(), ' ') + 1;
    if (!countWithin(_pointCount, pairs, limits::kMaxTileMapPoints, "polygon and polyline points")) return;
    const Vec2& offset = _objectGroups.back()->getPositionOffset();
    const int offsetX = tmx_xml_parser::truncatedInt(offset.x);
    const int offsetY = tmx_xml_parser::truncatedInt(offset.y);

    ValueVector list;
    size_t start = 0;
    while (start < points.size()) {
        size_t end = points.find(' ', start);
        if (end == std::string::npos) end = points.size();
        const std::string pair = points.substr(start, end - start);
        start = end + 1;
        if (pair.empty()) continue;
        const size_t comma = pair.find(',');
        const std::string first = pair.substr(0, comma);
        const std::string second = comma == std::string::npos ? std::string() : pair.substr(comma + 1);
        ValueMap point;
        // No content scaling and no y flip: points are relative to their object.
        if (!first.empty()) point["x"] = Value(tmx_xml_parser::offsetCoordinate(first, offsetX));
        if (!second.empty()) point["y"] = Value(tmx_xml_parser::offsetCoordinate(second, offsetY));
        list.push_back(Value(std::move(point)));
    }
    (*object)[key] = Value(std::move(list));
}

} // namespace vexel
