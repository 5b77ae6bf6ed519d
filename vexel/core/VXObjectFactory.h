#pragma once

#include <functional>
#include <string>
#include <unordered_map>

#include "vexel/core/VXRef.h"

namespace vexel {

// Creates engine objects from a class name given as text. Classes register themselves when the
// program loads, through a static TInfo; look-ups run later on the engine thread.
class ObjectFactory {
public:
    using Instance = Ref* (*)();
    using InstanceFunc = std::function<Ref*()>;

    // A registration record. Constructing one with a name and a creation function registers a copy
    // of it with the factory.
    struct TInfo {
        TInfo() = default;
        TInfo(const std::string& type, Instance instance);
        TInfo(const std::string& type, InstanceFunc instance);
        TInfo(const TInfo& other) = default;
        TInfo& operator=(const TInfo& other) = default;
        ~TInfo();

        bool isEmpty() const { return _fun == nullptr && !_func; }

        std::string _class;
        Instance _fun = nullptr;
        InstanceFunc _func;
    };

    static ObjectFactory* getInstance();
    virtual ~ObjectFactory();

    // The first registration of a name stays; later ones are ignored.
    void registerType(const TInfo& info);
    // Null when the name is not registered.
    Ref* createObject(const std::string& name);

private:
    ObjectFactory();

    std::unordered_map<std::string, TInfo> _typeMap;
};

} // namespace vexel
