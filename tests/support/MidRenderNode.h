#pragma once

#include <functional>

#include "vexel/renderer/VXCustomCommand.h"
#include "vexel/renderer/VXRenderer.h"
#include "vexel/scene/VXNode.h"

namespace vexel_test {

// A node whose draw runs `during` in the middle of the render, where a script's GL node draws: the
// nodes drawn after it have queued their commands by then, and what it changes of theirs is read
// by those commands afterwards.
struct MidRenderNode : vexel::Node {
    vexel::CustomCommand command;
    std::function<void()> during;

    static MidRenderNode* make()
    {
        auto* node = new MidRenderNode();
        node->autorelease();
        return node;
    }

    void draw(vexel::Renderer* renderer, const vexel::Mat4&, uint32_t) override
    {
        command.init(_globalZOrder);
        command.func = [this] {
            if (during) during();
        };
        renderer->addCommand(&command);
    }
};

} // namespace vexel_test
