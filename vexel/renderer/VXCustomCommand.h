#pragma once

#include <functional>

#include "vexel/renderer/VXRenderCommand.h"

namespace vexel {

// Runs its own GL code at its place in the queue; the renderer flushes its batches first.
class CustomCommand : public RenderCommand {
public:
    CustomCommand();

    using RenderCommand::init;
    void init(float globalOrder);

    void execute();

    std::function<void()> func;
};

} // namespace vexel
