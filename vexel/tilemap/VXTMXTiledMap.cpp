#include "vexel/tilemap/VXTMXTiledMap.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <string>

#include "vexel/core/VXLimits.h"
#include "vexel/core/VXLog.h"
#include "vexel/tilemap/VXTMXLayer.h"

namespace vexel {

TMXTiledMap* TMXTiledMap::create(const std::string& tmxFile)
{
    return createAutoreleased(new (std::nothrow) TMXTiledMap(),
                              [&](TMXTiledMap* map) { return map->initWithTMXFile(tmxFile); });
}

TMXTiledMap* TMXTiledMap::createWithXML(const std::string& tmxString, const std::string& resourcePath)
{
    return createAutoreleased(new (std::nothrow) TMXTiledMap(), [&](TMXTiledMap* map) {
        return map->initWithXML(tmxString, resourcePath);
    });
}

TMXTiledMap::~TMXTiledMap() = default;

bool TMXTiledMap::initWithTMXFile(const std::string& tmxFile)
{
    setContentSize(Size::ZERO);
    // A map the reader refuses has had its line.
    TMXMapInfo* mapInfo = TMXMapInfo::create(tmxFile);
    if (!mapInfo) return false;
    return buildFromMapInfo(mapInfo);
}

bool TMXTiledMap::initWithXML(const std::string& tmxString, const std::string& resourcePath)
{
    setContentSize(Size::ZERO);
    TMXMapInfo* mapInfo = TMXMapInfo::createWithXML(tmxString, resourcePath);
    if (!mapInfo) return false;
    return buildFromMapInfo(mapInfo);
}

bool TMXTiledMap::buildFromMapInfo(TMXMapInfo* mapInfo)
{
    // Every tile a layer draws is a quad in memory and again in a GL buffer, up to the quads one
    // layer draws: their sum is bounded before any layer is built.
    long long drawn = 0;
    for (TMXLayerInfo* layerInfo : mapInfo->getLayers()) {
        if (!layerInfo->_visible || !layerInfo->_tiles) continue;
        const size_t cells = layerInfo->getCellCount();
        long long tiles = 0;
        for (size_t cell = 0; cell < cells; ++cell) tiles += layerInfo->_tiles[cell] != 0;
        drawn += std::min<long long>(tiles, TMXLayer::MAX_QUADS);
    }
    const std::string where = "TMXTiledMap: " + mapInfo->mapName();
    if (!limits::withinLimit(where.c_str(), "tiles drawn by all layers", drawn, limits::kMaxTileMapQuads)) return false;

    _mapSize = mapInfo->getMapSize();
    _tileSize = mapInfo->getTileSize();
    _mapOrientation = mapInfo->getOrientation();
    _objectGroups = mapInfo->getObjectGroups();
    _properties = mapInfo->getProperties();
    _tileProperties = mapInfo->getTileProperties();

    int index = 0;
    for (TMXLayerInfo* layerInfo : mapInfo->getLayers()) {
        if (!layerInfo->_visible) continue;
        if (TMXLayer* layer = createLayerNode(layerInfo, mapInfo)) {
            Node::addChild(layer, index, index);
            const Size& layerSize = layer->getContentSize();
            setContentSize(Size(std::max(_contentSize.width, layerSize.width),
                                std::max(_contentSize.height, layerSize.height)));
        }
        ++index;
    }
    return true;
}

TMXLayer* TMXTiledMap::createLayerNode(TMXLayerInfo* layerInfo, TMXMapInfo* mapInfo)
{
    TMXTilesetInfo* tileset = findTilesetForLayer(layerInfo, mapInfo);
    if (!tileset) {
        log("TMXTiledMap: layer %s has no tiles of any tile set; it is not shown", layerInfo->_name.c_str());
        return nullptr;
    }
    TMXLayer* layer = TMXLayer::create(tileset, layerInfo, mapInfo);
    if (!layer) return nullptr;
    layer->setupTiles();
    return layer;
}

TMXTilesetInfo* TMXTiledMap::findTilesetForLayer(TMXLayerInfo* layerInfo, TMXMapInfo* mapInfo) const
{
    const size_t cells = layerInfo->getCellCount();
    if (!layerInfo->_tiles || cells == 0) return nullptr;
    // The last tile set that some tile of the layer reaches: the one whose first GID is at most the
    // layer's largest. One pass over the tiles, one over the tile sets.
    uint32_t largest = 0;
    for (size_t cell = 0; cell < cells; ++cell) largest = std::max(largest, layerInfo->_tiles[cell] & GidMask);
    if (largest == 0) return nullptr;
    const Vector<TMXTilesetInfo*>& tilesets = mapInfo->getTilesets();
    for (ssize_t i = tilesets.size() - 1; i >= 0; --i) {
        TMXTilesetInfo* tileset = tilesets.at(i);
        if (tileset && largest >= tileset->_firstGid) return tileset;
    }
    return nullptr;
}

TMXLayer* TMXTiledMap::getLayer(const std::string& layerName) const
{
    for (Node* child : _children) {
        TMXLayer* layer = dynamic_cast<TMXLayer*>(child);
        if (layer && layer->getLayerName() == layerName) return layer;
    }
    return nullptr;
}

TMXObjectGroup* TMXTiledMap::getObjectGroup(const std::string& groupName) const
{
    for (TMXObjectGroup* group : _objectGroups) {
        if (group && group->getGroupName() == groupName) return group;
    }
    return nullptr;
}

Value TMXTiledMap::getProperty(const std::string& propertyName) const
{
    auto found = _properties.find(propertyName);
    return found == _properties.end() ? Value() : found->second;
}

Value TMXTiledMap::getPropertiesForGID(int gid) const
{
    auto found = _tileProperties.find(gid);
    return found == _tileProperties.end() ? Value() : found->second;
}

bool TMXTiledMap::getPropertiesForGID(int gid, Value** value)
{
    auto found = _tileProperties.find(gid);
    if (found == _tileProperties.end()) return false;
    if (value) *value = &found->second;
    return true;
}

std::string TMXTiledMap::getDescription() const
{
    char text[96];
    // No closing bracket: scripts compare the text as it has always been.
    std::snprintf(text, sizeof(text), "<TMXTiledMap | Tag = %d, Layers = %d", _tag, static_cast<int>(_children.size()));
    return text;
}

} // namespace vexel
