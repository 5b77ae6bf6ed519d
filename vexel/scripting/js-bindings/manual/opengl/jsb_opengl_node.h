#pragma once

#include <jsapi.h>

#include "vexel/renderer/VXCustomCommand.h"
#include "vexel/scene/VXNode.h"

namespace vexel {

// A node that a script draws: at its place in the frame's render order, the method "draw" of its
// script object runs with the node's model-view transform loaded, and issues GL calls through "gl".
class GLNode : public Node {
public:
    GLNode() = default;
    ~GLNode() override = default;

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
    void onDraw(const Mat4& transform, uint32_t flags);

protected:
    CustomCommand _customCommand;
};

} // namespace vexel

// Registers the script class "GLNode" in the namespace object (after "Node").
void js_register_vexel_GLNode(JSContext* cx, JS::HandleObject ns);
