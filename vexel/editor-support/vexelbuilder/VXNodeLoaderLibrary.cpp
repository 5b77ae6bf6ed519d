#include "vexel/editor-support/vexelbuilder/VXNodeLoaderLibrary.h"

#include <new>

#include "vexel/editor-support/vexelbuilder/VXNodeLoaders.h"

namespace vexelbuilder {

NodeLoaderLibrary* NodeLoaderLibrary::getInstance()
{
    static NodeLoaderLibrary* shared = [] {
        auto* library = new NodeLoaderLibrary();
        library->registerDefaultNodeLoaders();
        return library;
    }();
    return shared;
}

NodeLoaderLibrary* NodeLoaderLibrary::create()
{
    auto* library = new (std::nothrow) NodeLoaderLibrary();
    if (library) library->autorelease();
    return library;
}

NodeLoaderLibrary::~NodeLoaderLibrary() { purge(true); }

void NodeLoaderLibrary::registerDefaultNodeLoaders()
{
    registerNodeLoader("VXNode", NodeLoader::create());
    registerNodeLoader("VXLayer", LayerLoader::create());
    registerNodeLoader("VXLayerColor", LayerColorLoader::create());
    registerNodeLoader("VXLayerGradient", LayerGradientLoader::create());
    registerNodeLoader("VXSprite", SpriteLoader::create());
    registerNodeLoader("VXLabelBMFont", LabelBMFontLoader::create());
    registerNodeLoader("VXLabelTTF", LabelTTFLoader::create());
    registerNodeLoader("VXScale9Sprite", Scale9SpriteLoader::create());
    registerNodeLoader("VXScrollView", ScrollViewLoader::create());
    registerNodeLoader("VXBFile", VXBFileLoader::create());
    registerNodeLoader("VXMenu", MenuLoader::create());
    registerNodeLoader("VXMenuItemImage", MenuItemImageLoader::create());
    registerNodeLoader("VXControlButton", ControlButtonLoader::create());
    registerNodeLoader("VXParticleSystemQuad", ParticleSystemQuadLoader::create());
}

void NodeLoaderLibrary::registerNodeLoader(const std::string& className, NodeLoader* loader)
{
    if (!loader || _loaders.count(className)) return;
    loader->retain();
    _loaders.emplace(className, loader);
}

NodeLoader* NodeLoaderLibrary::getNodeLoader(const std::string& className) const
{
    auto found = _loaders.find(className);
    return found == _loaders.end() ? nullptr : found->second;
}

void NodeLoaderLibrary::purge(bool releaseNodeLoaders)
{
    if (releaseNodeLoaders)
        for (auto& entry : _loaders) entry.second->release();
    _loaders.clear();
}

} // namespace vexelbuilder
