#pragma once

#include <string>

#include "vexel/core/VXRef.h"
#include "vexel/core/VXValue.h"
#include "vexel/math/VXVec2.h"

namespace vexel {

// One "objectgroup" element of a TMX map: named free-form objects, each a ValueMap of its attributes.
class TMXObjectGroup : public Ref {
public:
    static TMXObjectGroup* create();

    const std::string& getGroupName() const { return _groupName; }
    void setGroupName(const std::string& groupName) { _groupName = groupName; }
    // In pixels.
    const Vec2& getPositionOffset() const { return _positionOffset; }
    void setPositionOffset(const Vec2& offset) { _positionOffset = offset; }
    ValueMap& getProperties() { return _properties; }
    void setProperties(const ValueMap& properties) { _properties = properties; }
    // Each element holds one object's ValueMap.
    ValueVector& getObjects() { return _objects; }
    void setObjects(const ValueVector& objects) { _objects = objects; }

    // A copy of the property, or an empty Value.
    Value getProperty(const std::string& propertyName) const;
    // A copy of the first object whose "name" reads as this name, or an empty map.
    ValueMap getObject(const std::string& objectName) const;

protected:
    TMXObjectGroup() = default;

private:
    std::string _groupName;
    Vec2 _positionOffset;
    ValueMap _properties;
    ValueVector _objects;
};

} // namespace vexel
