#include "vexel/core/VXObjectFactory.h"

#include <new>

namespace vexel {

ObjectFactory::TInfo::TInfo(const std::string& type, Instance instance) : _class(type), _fun(instance)
{
    if (ObjectFactory* factory = ObjectFactory::getInstance()) factory->registerType(*this);
}

ObjectFactory::TInfo::TInfo(const std::string& type, InstanceFunc instance)
    : _class(type), _func(std::move(instance))
{
    if (ObjectFactory* factory = ObjectFactory::getInstance()) factory->registerType(*this);
}

ObjectFactory::TInfo::~TInfo()
{
    _class.clear();
    _fun = nullptr;
    _func = nullptr;
}

// Static registration records call getInstance while the program loads, so the pointer must be
// usable before any dynamic initialiser has run; a plain zero-initialised pointer is.
static ObjectFactory* s_objectFactory = nullptr;

ObjectFactory* ObjectFactory::getInstance()
{
    if (!s_objectFactory) s_objectFactory = new (std::nothrow) ObjectFactory();
    return s_objectFactory;
}

ObjectFactory::ObjectFactory()
{
    _typeMap.max_load_factor(1.0f);
}

ObjectFactory::~ObjectFactory() = default;

void ObjectFactory::registerType(const TInfo& info)
{
    // A record without any creation function creates nothing, so it never blocks a real one.
    auto found = _typeMap.find(info._class);
    if (found == _typeMap.end()) {
        _typeMap.emplace(info._class, info);
    } else if (found->second.isEmpty()) {
        found->second = info;
    }
}

Ref* ObjectFactory::createObject(const std::string& name)
{
    auto found = _typeMap.find(name);
    if (found == _typeMap.end()) return nullptr;
    const TInfo& info = found->second;
    if (info._fun) return info._fun();
    if (info._func) return info._func();
    return nullptr;
}

} // namespace vexel
