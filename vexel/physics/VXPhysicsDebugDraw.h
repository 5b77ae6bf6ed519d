#pragma once

namespace vexel {

class DrawNode;
class PhysicsJoint;
class PhysicsShape;
class Scene;

// Draws a physics world's shapes and joints, in world coordinates, into a DrawNode that it adds
// to the world's scene and takes out again when it goes.
class PhysicsDebugDraw {
public:
    // Null when there is no scene to draw into or the draw node cannot be made.
    static PhysicsDebugDraw* construct(Scene* scene);
    virtual ~PhysicsDebugDraw();

    // Clears the last frame's drawing.
    virtual bool begin();
    virtual void end() {}
    virtual void drawShape(PhysicsShape& shape);
    virtual void drawJoint(PhysicsJoint& joint);
    virtual void drawContact() {}

    DrawNode* getDrawNode() const { return _drawNode; }

protected:
    PhysicsDebugDraw() = default;
    bool init(Scene* scene);

    Scene* _scene = nullptr;       // not retained: the scene owns the world that owns this
    DrawNode* _drawNode = nullptr; // retained, so clearing the scene's children cannot free it under us
};

} // namespace vexel
