#pragma once

#include "vexel/scene/VXNode.h"

namespace vexel {

class Renderer;

// The root of a tree the director runs. Only what the director needs stands here so far: creation
// with the window's size and the per-frame render entry. Cameras, lights and the physics and
// navigation worlds join with the scene's own issue, and `render` then walks the cameras.
class Scene : public Node {
public:
    static Scene* create();

    bool init() override;
    std::string getDescription() const override;

    // Draws the scene for one frame: the whole tree is visited from the identity transform with
    // flags 0 and the renderer then draws what the visit queued.
    virtual void render(Renderer* renderer);

protected:
    Scene();
};

} // namespace vexel
