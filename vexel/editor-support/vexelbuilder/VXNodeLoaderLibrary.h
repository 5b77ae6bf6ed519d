#pragma once

#include <map>
#include <string>

#include "vexel/core/VXRef.h"

namespace vexelbuilder {

class NodeLoader;

// Class name to node loader. The shared library knows the engine's node classes; the script layer
// adds its own loaders.
class NodeLoaderLibrary : public vexel::Ref {
public:
    static NodeLoaderLibrary* getInstance();
    static NodeLoaderLibrary* create();
    ~NodeLoaderLibrary() override;

    void registerDefaultNodeLoaders();
    // A name already registered keeps its first loader.
    void registerNodeLoader(const std::string& className, NodeLoader* loader);
    NodeLoader* getNodeLoader(const std::string& className) const;
    void purge(bool releaseNodeLoaders);

private:
    std::map<std::string, NodeLoader*> _loaders;
};

} // namespace vexelbuilder
