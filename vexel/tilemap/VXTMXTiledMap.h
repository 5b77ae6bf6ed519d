#pragma once

#include <cstdint>
#include <string>

#include "vexel/core/VXValue.h"
#include "vexel/core/VXVector.h"
#include "vexel/math/VXGeometry.h"
#include "vexel/scene/VXNode.h"
#include "vexel/tilemap/VXTMXObjectGroup.h"
#include "vexel/tilemap/VXTMXXMLParser.h"

namespace vexel {

class TMXLayer;

// A TMX map: its sizes, orientation, properties and object groups, and one TMXLayer child per
// visible layer (local Z and tag = the layer's number among the visible layers). Main thread only.
class TMXTiledMap : public Node {
public:
    // Null when the map cannot be read.
    static TMXTiledMap* create(const std::string& tmxFile);
    static TMXTiledMap* createWithXML(const std::string& tmxString, const std::string& resourcePath);

    ~TMXTiledMap() override;

    bool initWithTMXFile(const std::string& tmxFile);
    bool initWithXML(const std::string& tmxString, const std::string& resourcePath);

    // The first layer child of that name, or null.
    TMXLayer* getLayer(const std::string& layerName) const;
    // The first object group of that name, or null.
    TMXObjectGroup* getObjectGroup(const std::string& groupName) const;
    // A copy of the map property, or an empty Value.
    Value getProperty(const std::string& propertyName) const;
    // A copy of the GID's tile properties (a Value holding a ValueMap), or an empty Value.
    Value getPropertiesForGID(int gid) const;
    // Points value at the stored properties of the GID; false when it has none.
    bool getPropertiesForGID(int gid, Value** value);

    const Size& getMapSize() const { return _mapSize; }
    void setMapSize(const Size& mapSize) { _mapSize = mapSize; }
    const Size& getTileSize() const { return _tileSize; }
    void setTileSize(const Size& tileSize) { _tileSize = tileSize; }
    int getMapOrientation() const { return _mapOrientation; }
    void setMapOrientation(int orientation) { _mapOrientation = orientation; }
    const Vector<TMXObjectGroup*>& getObjectGroups() const { return _objectGroups; }
    Vector<TMXObjectGroup*>& getObjectGroups() { return _objectGroups; }
    void setObjectGroups(const Vector<TMXObjectGroup*>& groups) { _objectGroups = groups; }
    ValueMap& getProperties() { return _properties; }
    void setProperties(const ValueMap& properties) { _properties = properties; }

    std::string getDescription() const override;

protected:
    TMXTiledMap() = default;

private:
    // False, with one line, for a map whose layers would draw more tiles than the limit.
    bool buildFromMapInfo(TMXMapInfo* mapInfo);
    TMXLayer* createLayerNode(TMXLayerInfo* layerInfo, TMXMapInfo* mapInfo);
    TMXTilesetInfo* findTilesetForLayer(TMXLayerInfo* layerInfo, TMXMapInfo* mapInfo) const;

    Size _mapSize;
    Size _tileSize;
    int _mapOrientation = Orthogonal;
    Vector<TMXObjectGroup*> _objectGroups;
    ValueMap _properties;
    ValueMapIntKey _tileProperties;
};

} // namespace vexel
