#pragma once

#include "vexel/scene/VXNode.h"

namespace vexel {

class PhysicsWorld;
class Renderer;

// The root of a tree the director runs. Only what the director needs stands here so far: creation
// with the window's size and the per-frame render entry. Cameras, lights and the physics and
// navigation worlds join with the scene's own issue, and `render` then walks the cameras.
class Scene : public Node {
public:
    static Scene* create();
    // A scene that owns a 2D physics world and steps it every frame.
    static Scene* createWithPhysics();
    ~Scene() override;

    bool init() override;
    std::string getDescription() const override;

    // Draws the scene for one frame: the whole tree is visited from the identity transform with
    // flags 0 and the renderer then draws what the visit queued.
    virtual void render(Renderer* renderer);

    // False, with the scene left without physics, when the world cannot be made.
    bool initWithPhysics();
    PhysicsWorld* getPhysicsWorld() const { return _physicsWorldOwned; }
    // Gives the node and every node below it this scene's world and adds their bodies to it.
    void addSubtreeToPhysicsWorld(Node* node);
    // The director calls it once a frame before rendering.
    void stepPhysicsAndNavigation(float deltaTime);

protected:
    Scene();

    PhysicsWorld* _physicsWorldOwned = nullptr; // owned
};

} // namespace vexel
