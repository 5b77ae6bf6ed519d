#pragma once

#include <cstdint>
#include <string>

#include <sys/types.h>

#include "vexel/core/VXValue.h"
#include "vexel/math/VXGeometry.h"
#include "vexel/math/VXVec2.h"
#include "vexel/scene/VXSpriteBatchNode.h"
#include "vexel/tilemap/VXTMXXMLParser.h"

namespace vexel {

struct vxCArray;
class Sprite;

// One layer of a TMX map: every non-empty tile is one quad of the batch's texture atlas, written
// through one reused scratch sprite. A sprite exists only for a tile a caller asked for (getTileAt);
// it then owns that tile's quad. The GID array, the atlas quads and the atlas-slot index stay in step
// through every change. Tile coordinates are (column, row) with row 0 at the top; coordinates outside
// the layer are refused with a log line. Main thread only.
class TMXLayer : public SpriteBatchNode {
public:
    static TMXLayer* create(TMXTilesetInfo* tilesetInfo, TMXLayerInfo* layerInfo, TMXMapInfo* mapInfo);

    ~TMXLayer() override;

    bool initWithTilesetInfo(TMXTilesetInfo* tilesetInfo, TMXLayerInfo* layerInfo, TMXMapInfo* mapInfo);
    // Writes the quads of every non-empty tile; runs once, after the layer took over the GID array.
    void setupTiles();
    // Frees the GID array and the atlas-slot index: the tiles can no longer be read or changed.
    void releaseMap();

    // The sprite of a tile (made on first request, the same one afterwards), or null for an empty tile.
    Sprite* getTileAt(const Vec2& tileCoordinate);
    // The plain GID; flags, when given, receive the flip bits.
    uint32_t getTileGIDAt(const Vec2& tileCoordinate, TMXTileFlags* flags = nullptr);
    // GID 0 removes the tile. A GID outside the layer's tile set is refused with a log line.
    void setTileGID(uint32_t gid, const Vec2& tileCoordinate);
    void setTileGID(uint32_t gid, const Vec2& tileCoordinate, TMXTileFlags flags);
    void removeTileAt(const Vec2& tileCoordinate);
    // In points.
    Vec2 getPositionAt(const Vec2& tileCoordinate);
    Value getProperty(const std::string& propertyName) const;

    const std::string& getLayerName() const { return _layerName; }
    void setLayerName(const std::string& layerName) { _layerName = layerName; }
    const Size& getLayerSize() const { return _layerSize; }
    // Refused past limits::kMaxTileLayerCells cells (or a side past it), as a map file's layer is.
    void setLayerSize(const Size& size);
    const Size& getMapTileSize() const { return _mapTileSize; }
    void setMapTileSize(const Size& size) { _mapTileSize = size; }
    uint32_t* getTiles() const { return _tiles; }
    // The layer owns the new array (malloc'd, at least cellCount GIDs) and frees the old one.
    void setTiles(uint32_t* tiles, size_t cellCount);
    // The same for an array of one GID per cell of the layer's size.
    void setTiles(uint32_t* tiles);
    TMXTilesetInfo* getTileSet() const { return _tileSet; }
    void setTileSet(TMXTilesetInfo* tileSet);
    int getLayerOrientation() const { return _layerOrientation; }
    void setLayerOrientation(int orientation) { _layerOrientation = orientation; }
    ValueMap& getProperties() { return _properties; }
    void setProperties(const ValueMap& properties) { _properties = properties; }

    std::string getDescription() const override;
    using SpriteBatchNode::addChild;
    // Tiles enter only through the layer's own operations.
    void addChild(Node* child, int zOrder, int tag) override;
    // Empties the tile under the sprite, then removes it.
    void removeChild(Node* child, bool cleanup = true) override;
    // Removes every tile sprite together with its tile.
    void removeAllChildrenWithCleanup(bool cleanup) override;
    // The atlas order is the tile order, kept by the layer: children never reorder it.
    void sortAllChildren() override;

protected:
    TMXLayer() = default;

private:
    Vec2 layerOffsetFromTiles(const Vec2& offset) const;
    void parseInternalProperties();
    int tileVertexZ(const Vec2& tileCoordinate) const;
    void configureTileSprite(Sprite* sprite, const Vec2& tileCoordinate, uint32_t gid);
    Sprite* prepareScratchTile(const Rect& rect);
    // The tile's rectangle in the tile set image, in points.
    Rect tileRectInPoints(uint32_t gid) const;
    // The tile's z (its index in the GID array), or -1 with a log line for a coordinate outside the layer.
    ssize_t tileIndex(const Vec2& tileCoordinate, const char* operation) const;
    bool isGidOfTileset(uint32_t gid) const;
    ssize_t atlasIndexOfZ(ssize_t z) const;
    ssize_t insertionIndexForZ(ssize_t z) const;
    void shiftChildAtlasIndexes(ssize_t fromIndex, int delta);
    // False when the atlas is full.
    bool appendTileQuad(uint32_t gid, const Vec2& tileCoordinate);
    void insertTileQuad(uint32_t gid, const Vec2& tileCoordinate);
    void replaceTileQuad(uint32_t gid, const Vec2& tileCoordinate);

    std::string _layerName;
    uint8_t _opacity = 255;
    int _fixedVertexZ = 0;
    bool _automaticVertexZ = false;
    Sprite* _scratchTile = nullptr; // retained
    // Entry i is the z of the tile drawn by atlas quad i, ascending.
    vxCArray* _atlasIndexes = nullptr;
    float _contentScale = 1.0f;
    Size _layerSize;
    Size _mapTileSize;
    uint32_t* _tiles = nullptr; // owned
    // GIDs the array holds: every index is checked against it as well as against the layer size.
    size_t _tileCount = 0;
    TMXTilesetInfo* _tileSet = nullptr; // retained
    int _layerOrientation = Orthogonal;
    ValueMap _properties;
};

} // namespace vexel
