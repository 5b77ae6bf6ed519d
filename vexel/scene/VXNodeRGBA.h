#pragma once

#include "vexel/scene/VXNode.h"

namespace vexel {

// The colour and opacity interface older scripts and native code name; every node already answers it.
class __RGBAProtocol {
public:
    virtual ~__RGBAProtocol() = default;
    virtual void setColor(const Color3B& color) = 0;
    virtual const Color3B& getColor() const = 0;
    virtual const Color3B& getDisplayedColor() const = 0;
    virtual uint8_t getDisplayedOpacity() const = 0;
    virtual uint8_t getOpacity() const = 0;
    virtual void setOpacity(uint8_t opacity) = 0;
    virtual void setOpacityModifyRGB(bool value) = 0;
    virtual bool isOpacityModifyRGB() const = 0;
    virtual bool isCascadeColorEnabled() const = 0;
    virtual void setCascadeColorEnabled(bool cascadeColorEnabled) = 0;
    virtual void updateDisplayedColor(const Color3B& parentColor) = 0;
    virtual bool isCascadeOpacityEnabled() const = 0;
    virtual void setCascadeOpacityEnabled(bool cascadeOpacityEnabled) = 0;
    virtual void updateDisplayedOpacity(uint8_t parentOpacity) = 0;
};

// Declares, for a class deriving from a node class and `__RGBAProtocol`, every colour and opacity
// operation as the node's own.
#define VX_RGBA_PROTOCOL_AS(NodeClass)                                                                     \
    void setColor(const Color3B& color) override { NodeClass::setColor(color); }                           \
    const Color3B& getColor() const override { return NodeClass::getColor(); }                             \
    const Color3B& getDisplayedColor() const override { return NodeClass::getDisplayedColor(); }           \
    uint8_t getDisplayedOpacity() const override { return NodeClass::getDisplayedOpacity(); }              \
    uint8_t getOpacity() const override { return NodeClass::getOpacity(); }                                \
    void setOpacity(uint8_t opacity) override { NodeClass::setOpacity(opacity); }                          \
    void setOpacityModifyRGB(bool value) override { NodeClass::setOpacityModifyRGB(value); }               \
    bool isOpacityModifyRGB() const override { return NodeClass::isOpacityModifyRGB(); }                   \
    bool isCascadeColorEnabled() const override { return NodeClass::isCascadeColorEnabled(); }             \
    void setCascadeColorEnabled(bool enabled) override { NodeClass::setCascadeColorEnabled(enabled); }     \
    void updateDisplayedColor(const Color3B& parentColor) override                                         \
    {                                                                                                      \
        NodeClass::updateDisplayedColor(parentColor);                                                      \
    }                                                                                                      \
    bool isCascadeOpacityEnabled() const override { return NodeClass::isCascadeOpacityEnabled(); }         \
    void setCascadeOpacityEnabled(bool enabled) override { NodeClass::setCascadeOpacityEnabled(enabled); } \
    void updateDisplayedOpacity(uint8_t parentOpacity) override                                            \
    {                                                                                                      \
        NodeClass::updateDisplayedOpacity(parentOpacity);                                                  \
    }

// For older scripts: a node whose colour and opacity operations are the node's own.
class __NodeRGBA : public Node, public __RGBAProtocol {
public:
    static __NodeRGBA* create()
    {
        auto* node = new (std::nothrow) __NodeRGBA();
        if (node && node->init()) {
            node->autorelease();
            return node;
        }
        delete node;
        return nullptr;
    }

    VX_RGBA_PROTOCOL_AS(Node)

protected:
    __NodeRGBA() = default;
};

} // namespace vexel
