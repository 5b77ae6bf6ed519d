#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "vexel/core/VXData.h"
#include "vexel/core/VXRef.h"
#include "vexel/core/VXValue.h"
#include "vexel/core/VXVector.h"
#include "vexel/math/VXGeometry.h"
#include "vexel/math/VXVec2.h"
#include "vexel/platform/VXSAXParser.h"
#include "vexel/tilemap/VXTMXObjectGroup.h"

namespace vexel {


// The top three bits of a layer's 32-bit global tile id (GID) say how the tile is mirrored.
enum TMXTileFlags : uint32_t {
    FlipHorizontal = 0x80000000u,
    FlipVertical = 0x40000000u,
    FlipDiagonal = 0x20000000u,
    FlipMask = FlipHorizontal | FlipVertical | FlipDiagonal,
    GidMask = 0x1FFFFFFFu,
};

// The numbers are what scripts read from getOrientation.
enum MapOrientation {
    Orthogonal = 0,
    Hexagonal = 1,
    Isometric = 2,
    Staggered = 3,
};

// Bits of TMXMapInfo::layerAttribs: how the current "data" element is encoded.
enum LayerAttrib {
    AttribNone = 1 << 0,
    AttribBase64 = 1 << 1,
    AttribGzip = 1 << 2,
    AttribZlib = 1 << 3,
};

// Which record a following "property" element belongs to.
enum ParentElement {
    PropertyNone = 0,
    PropertyMap = 1,
    PropertyLayer = 2,
    PropertyObjectGroup = 3,
    PropertyObject = 4,
    PropertyTile = 5,
};

// One "tileset" element: an image cut into tiles of one size.
class TMXTilesetInfo : public Ref {
public:
    static TMXTilesetInfo* create();

    // The pixel rectangle of a tile (flags ignored) in the tile set image.
    Rect getRectForGID(uint32_t gid) const;

    std::string _name;
    uint32_t _firstGid = 0;
    Size _tileSize;
    int _spacing = 0;
    int _margin = 0;
    std::string _sourceImage;
    // Zero after parsing; a layer fills it in from the loaded texture.
    Size _imageSize;
};

// One "layer" element: a grid of GIDs, row by row from the top row.
class TMXLayerInfo : public Ref {
public:
    static TMXLayerInfo* create();
    ~TMXLayerInfo() override;

    ValueMap& getProperties() { return _properties; }
    void setProperties(const ValueMap& properties) { _properties = properties; }

    // The number of GIDs a layer of this size holds, or 0 for a size that is negative, not a number or
    // too large to allocate.
    size_t getCellCount() const;
    // Replaces the GID array (malloc'd, or null); the record owns the new one.
    void adoptTiles(uint32_t* tiles);

    std::string _name;
    Size _layerSize;
    // layerSize.width × layerSize.height GIDs (malloc'd), or null for a layer without tile data.
    uint32_t* _tiles = nullptr;
    bool _visible = true;
    uint8_t _opacity = 255;
    // Whether the destructor frees _tiles; a layer node that takes the array over clears it.
    bool _ownTiles = true;
    // In tiles.
    Vec2 _offset;

private:
    ValueMap _properties;
};

// The records of one TMX map, filled by SAX events from the map file (or map text) and from the
// external tile set files it names.
class TMXMapInfo : public Ref, public SAXDelegator {
public:
    static TMXMapInfo* create(const std::string& tmxFile);
    static TMXMapInfo* createWithXML(const std::string& tmxString, const std::string& resourcePath);

    bool initWithTMXFile(const std::string& tmxFile);
    bool initWithXML(const std::string& tmxString, const std::string& resourcePath);
    bool parseXMLFile(const std::string& xmlFilename);
    bool parseXMLString(const std::string& xmlString);
    // An external tile set file, from this map's copy of its bytes.
    bool parseTilesetFile(const std::string& path);

    void startElement(void* ctx, const char* name, const char** atts) override;
    void endElement(void* ctx, const char* name) override;
    void textHandler(void* ctx, const char* s, size_t len) override;

    int getOrientation() const { return _orientation; }
    void setOrientation(int orientation) { _orientation = orientation; }
    const Size& getMapSize() const { return _mapSize; }
    void setMapSize(const Size& mapSize) { _mapSize = mapSize; }
    const Size& getTileSize() const { return _tileSize; }
    void setTileSize(const Size& tileSize) { _tileSize = tileSize; }
    Vector<TMXLayerInfo*>& getLayers() { return _layers; }
    void setLayers(const Vector<TMXLayerInfo*>& layers) { _layers = layers; }
    Vector<TMXTilesetInfo*>& getTilesets() { return _tilesets; }
    void setTilesets(const Vector<TMXTilesetInfo*>& tilesets) { _tilesets = tilesets; }
    Vector<TMXObjectGroup*>& getObjectGroups() { return _objectGroups; }
    void setObjectGroups(const Vector<TMXObjectGroup*>& groups) { _objectGroups = groups; }
    int getParentElement() const { return _parentElement; }
    void setParentElement(int element) { _parentElement = element; }
    int getParentGID() const { return _parentGID; }
    void setParentGID(int gid) { _parentGID = gid; }
    int getLayerAttribs() const { return _layerAttribs; }
    void setLayerAttribs(int attribs) { _layerAttribs = attribs; }
    bool isStoringCharacters() const { return _storingCharacters; }
    void setStoringCharacters(bool storing) { _storingCharacters = storing; }
    ValueMap& getProperties() { return _properties; }
    void setProperties(const ValueMap& properties) { _properties = properties; }
    const std::string& getTMXFileName() const { return _TMXFileName; }
    // What the log lines call the map: its file, or "the map text".
    std::string mapName() const;
    void setTMXFileName(const std::string& fileName) { _TMXFileName = fileName; }
    const std::string& getCurrentString() const { return _currentString; }
    void setCurrentString(const std::string& text) { _currentString = text; }
    ValueMapIntKey& getTileProperties() { return _tileProperties; }
    void setTileProperties(const ValueMapIntKey& properties) { _tileProperties = properties; }

protected:
    TMXMapInfo() = default;

    void internalInit(const std::string& tmxFileName, const std::string& resourcePath);

private:
    void startMap(const ValueMap& attributes);
    void startTileset(const ValueMap& attributes);
    void startExternalTileset(const std::string& source, const ValueMap& attributes);
    void startTile(const ValueMap& attributes);
    void startLayer(const ValueMap& attributes);
    void startObjectGroup(const ValueMap& attributes);
    void startImage(const ValueMap& attributes);
    void startData(const ValueMap& attributes);
    void startObject(const ValueMap& attributes);
    void startProperty(const ValueMap& attributes);
    void startPolygon(const ValueMap& attributes);
    void startPolyline(const ValueMap& attributes);
    // The "points" attribute of a polygon or polyline, stored in the last object under this key.
    void startPoints(const ValueMap& attributes, const char* key);
    void endData();
    // The directory that relative names in the map resolve against, with its trailing "/", or the
    // resource path for a map given as text.
    std::string mapDirectory() const;
    ValueMap* lastObject();
    // Parses one text of the map (the map's own, or a tile set file's) after counting its elements
    // against the map's limit; `name` is what a refusal calls it.
    bool parseText(const char* text, size_t length, const std::string& name);
    // Adds `more` to a count of the whole map; past `limit` the map is refused, with one line.
    bool countWithin(long long& count, long long more, long long limit, const char* what);
    // Logs, once for the map, why it is refused; every later event is passed over. Answers false.
    bool refuseMap(const std::string& why);

    int _orientation = Orthogonal;
    Size _mapSize;
    Size _tileSize;
    Vector<TMXLayerInfo*> _layers;
    Vector<TMXTilesetInfo*> _tilesets;
    Vector<TMXObjectGroup*> _objectGroups;
    int _parentElement = PropertyNone;
    int _parentGID = 0;
    int _layerAttribs = AttribNone;
    bool _storingCharacters = false;
    ValueMap _properties;
    int _xmlTileIndex = 0;
    std::string _TMXFileName;
    std::string _resources;
    std::string _currentString;
    ValueMapIntKey _tileProperties;
    int _currentFirstGID = -1;
    bool _recordFirstGID = true;
    // Full paths of the files being parsed right now, and how deep in external tile set files the
    // parse is: a tile set file that names another (or a file already open) is refused.
    std::unordered_set<std::string> _filesBeingParsed;
    // The external tile set files read for this map, by full path (null when unreadable).
    std::unordered_map<std::string, Data> _tilesetFiles;
    int _externalTilesetDepth = 0;
    // What the map has asked for so far, against the limits of one map.
    long long _elements = 0;
    long long _cells = 0;
    long long _layerCount = 0;
    long long _tilesetCount = 0;
    long long _objectCount = 0;
    long long _pointCount = 0;
    long long _propertyCount = 0;
    bool _refused = false;
};

} // namespace vexel
