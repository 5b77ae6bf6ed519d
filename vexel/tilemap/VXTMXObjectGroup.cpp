#include "vexel/tilemap/VXTMXObjectGroup.h"

#include <new>

namespace vexel {

TMXObjectGroup* TMXObjectGroup::create()
{
    return createAutoreleased(new (std::nothrow) TMXObjectGroup(), [](TMXObjectGroup*) { return true; });
}

Value TMXObjectGroup::getProperty(const std::string& propertyName) const
{
    auto found = _properties.find(propertyName);
    return found == _properties.end() ? Value() : found->second;
}

ValueMap TMXObjectGroup::getObject(const std::string& objectName) const
{
    for (const Value& object : _objects) {
        if (object.getType() != Value::Type::MAP) continue;
        const ValueMap& map = object.asValueMap();
        auto name = map.find("name");
        if (name != map.end() && name->second.asString() == objectName) return map;
    }
    return ValueMap();
}

} // namespace vexel
