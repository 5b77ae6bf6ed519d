#pragma once

#include "vexel/scene/VXNode.h"

namespace vexel {

// For older scripts: a node whose colour and opacity operations are the node's own.
class __NodeRGBA : public Node {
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

protected:
    __NodeRGBA() = default;
};

} // namespace vexel
