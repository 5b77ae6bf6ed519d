#pragma once

#include <chipmunk/chipmunk.h>

#include "vexel/scene/VXDrawNode.h"

namespace vexel {
namespace extension {

// Redraws every shape and constraint of a Chipmunk space that scripts made directly, each frame it
// is drawn. The space is not owned; without one nothing is drawn at all.
class PhysicsDebugNode : public DrawNode {
public:
    static PhysicsDebugNode* create(cpSpace* space);

    PhysicsDebugNode() = default;
    ~PhysicsDebugNode() override = default;

    cpSpace* getSpace() const { return _space; }
    void setSpace(cpSpace* space) { _space = space; }

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
    using DrawNode::draw;

    // The debug colours of the shapes of a body: grey when it is outside a space or asleep, darker
    // once it has rested past the space's sleep threshold, red while it moves.
    static Color4F colorForBody(const cpBody* body);

protected:
    void drawCPShape(const cpShape* shape);
    void drawCPConstraint(const cpConstraint* constraint);

    cpSpace* _space = nullptr; // not owned
};

} // namespace extension
} // namespace vexel
