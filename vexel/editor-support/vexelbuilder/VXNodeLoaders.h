#pragma once

// The class loaders of the engine's node classes. Each makes its node and handles the property names
// of its class, handing every other name to its base.

#include <new>

#include "vexel/editor-support/vexelbuilder/VXNodeLoader.h"

namespace vexelbuilder {

#define VXB_LOADER_CREATE(Loader)                                  \
    static Loader* create()                                        \
    {                                                              \
        auto* loader = new (std::nothrow) Loader();                \
        if (loader) loader->autorelease();                         \
        return loader;                                             \
    }

#define VXB_APPLY(Operation, ValueType)                                                                         \
    void Operation(vexel::Node* node, vexel::Node* parent, const std::string& name, ValueType value,             \
                   VXBReader* reader) override

class LayerLoader : public NodeLoader {
public:
    VXB_LOADER_CREATE(LayerLoader)

protected:
    vexel::Node* createNode(vexel::Node* parent, VXBReader* reader) override;
    VXB_APPLY(applyCheck, bool);
};

class LayerColorLoader : public LayerLoader {
public:
    VXB_LOADER_CREATE(LayerColorLoader)

protected:
    vexel::Node* createNode(vexel::Node* parent, VXBReader* reader) override;
    VXB_APPLY(applyColor3, const vexel::Color3B&);
    VXB_APPLY(applyByte, unsigned char);
    VXB_APPLY(applyBlendFunc, const vexel::BlendFunc&);
};

class LayerGradientLoader : public LayerLoader {
public:
    VXB_LOADER_CREATE(LayerGradientLoader)

protected:
    vexel::Node* createNode(vexel::Node* parent, VXBReader* reader) override;
    VXB_APPLY(applyColor3, const vexel::Color3B&);
    VXB_APPLY(applyByte, unsigned char);
    VXB_APPLY(applyBlendFunc, const vexel::BlendFunc&);
    VXB_APPLY(applyPoint, const vexel::Vec2&);
};

class MenuLoader : public LayerLoader {
public:
    VXB_LOADER_CREATE(MenuLoader)

protected:
    vexel::Node* createNode(vexel::Node* parent, VXBReader* reader) override;
};

class SpriteLoader : public NodeLoader {
public:
    VXB_LOADER_CREATE(SpriteLoader)

protected:
    vexel::Node* createNode(vexel::Node* parent, VXBReader* reader) override;
    VXB_APPLY(applySpriteFrame, vexel::SpriteFrame*);
    VXB_APPLY(applyFlip, const FlipPair&);
    VXB_APPLY(applyColor3, const vexel::Color3B&);
    VXB_APPLY(applyByte, unsigned char);
    VXB_APPLY(applyBlendFunc, const vexel::BlendFunc&);
};

class LabelBMFontLoader : public NodeLoader {
public:
    VXB_LOADER_CREATE(LabelBMFontLoader)

protected:
    vexel::Node* createNode(vexel::Node* parent, VXBReader* reader) override;
    VXB_APPLY(applyColor3, const vexel::Color3B&);
    VXB_APPLY(applyByte, unsigned char);
    VXB_APPLY(applyBlendFunc, const vexel::BlendFunc&);
    VXB_APPLY(applyFontFile, const std::string&);
    VXB_APPLY(applyText, const std::string&);
};

class LabelTTFLoader : public NodeLoader {
public:
    VXB_LOADER_CREATE(LabelTTFLoader)

protected:
    vexel::Node* createNode(vexel::Node* parent, VXBReader* reader) override;
    VXB_APPLY(applyColor3, const vexel::Color3B&);
    VXB_APPLY(applyByte, unsigned char);
    VXB_APPLY(applyBlendFunc, const vexel::BlendFunc&);
    VXB_APPLY(applyFontName, const std::string&);
    VXB_APPLY(applyText, const std::string&);
    VXB_APPLY(applyFloatScale, float);
    VXB_APPLY(applyIntegerLabeled, int);
    VXB_APPLY(applySize, const vexel::Size&);
};

class Scale9SpriteLoader : public NodeLoader {
public:
    VXB_LOADER_CREATE(Scale9SpriteLoader)

protected:
    vexel::Node* createNode(vexel::Node* parent, VXBReader* reader) override;
    VXB_APPLY(applySpriteFrame, vexel::SpriteFrame*);
    VXB_APPLY(applyColor3, const vexel::Color3B&);
    VXB_APPLY(applyByte, unsigned char);
    VXB_APPLY(applyBlendFunc, const vexel::BlendFunc&);
    VXB_APPLY(applySize, const vexel::Size&);
    VXB_APPLY(applyFloat, float);
};

class ScrollViewLoader : public NodeLoader {
public:
    VXB_LOADER_CREATE(ScrollViewLoader)

protected:
    vexel::Node* createNode(vexel::Node* parent, VXBReader* reader) override;
    VXB_APPLY(applySize, const vexel::Size&);
    VXB_APPLY(applyCheck, bool);
    VXB_APPLY(applySubFile, vexel::Node*);
    VXB_APPLY(applyFloat, float);
    VXB_APPLY(applyIntegerLabeled, int);
};

class VXBFileLoader : public NodeLoader {
public:
    VXB_LOADER_CREATE(VXBFileLoader)

protected:
    vexel::Node* createNode(vexel::Node* parent, VXBReader* reader) override;
    VXB_APPLY(applySubFile, vexel::Node*);
};

class ParticleSystemQuadLoader : public NodeLoader {
public:
    VXB_LOADER_CREATE(ParticleSystemQuadLoader)

protected:
    vexel::Node* createNode(vexel::Node* parent, VXBReader* reader) override;
    VXB_APPLY(applyIntegerLabeled, int);
    VXB_APPLY(applyPoint, const vexel::Vec2&);
    VXB_APPLY(applyFloat, float);
    VXB_APPLY(applyInteger, int);
    VXB_APPLY(applyFloatVar, const FloatPair&);
    VXB_APPLY(applyColor4FVar, const Color4FPair&);
    VXB_APPLY(applyBlendFunc, const vexel::BlendFunc&);
    VXB_APPLY(applyTexture, vexel::Texture2D*);
};

// The menu items' shared names; never made itself.
class MenuItemLoader : public NodeLoader {
protected:
    VXB_APPLY(applyBlock, const BlockBinding*);
    VXB_APPLY(applyCheck, bool);
};

class MenuItemImageLoader : public MenuItemLoader {
public:
    VXB_LOADER_CREATE(MenuItemImageLoader)

protected:
    vexel::Node* createNode(vexel::Node* parent, VXBReader* reader) override;
    VXB_APPLY(applySpriteFrame, vexel::SpriteFrame*);
};

// The controls' shared names; never made itself.
class ControlLoader : public NodeLoader {
protected:
    VXB_APPLY(applyCheck, bool);
    VXB_APPLY(applyBlockControl, const BlockControlBinding&);
};

class ControlButtonLoader : public ControlLoader {
public:
    VXB_LOADER_CREATE(ControlButtonLoader)

protected:
    vexel::Node* createNode(vexel::Node* parent, VXBReader* reader) override;
    VXB_APPLY(applyCheck, bool);
    VXB_APPLY(applyString, const std::string&);
    VXB_APPLY(applyFontName, const std::string&);
    VXB_APPLY(applyFloatScale, float);
    VXB_APPLY(applyPoint, const vexel::Vec2&);
    VXB_APPLY(applySize, const vexel::Size&);
    VXB_APPLY(applySpriteFrame, vexel::SpriteFrame*);
    VXB_APPLY(applyColor3, const vexel::Color3B&);
};

#undef VXB_APPLY
#undef VXB_LOADER_CREATE

} // namespace vexelbuilder
