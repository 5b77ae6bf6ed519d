#pragma once

#include <string>

#include "vexel/3d/VXSkyboxCube.h"
#include "vexel/renderer/VXCustomCommand.h"
#include "vexel/scene/VXNode.h"

namespace vexel {

class TextureCube;

// A node that draws a cube texture behind everything the visiting camera sees: the cube lies on
// the far plane and is drawn with GL_LEQUAL, so the sky shows only where nothing nearer was drawn.
// It turns with the camera's rotation, never with its position, and is tinted by the node's
// displayed colour. Drawn through an opaque 3D command of the camera's queue.
class Skybox : public Node {
public:
    // Null when the program or the GL objects cannot be made.
    static Skybox* create();
    // The six images in the order positive x, negative x, positive y, negative y, positive z,
    // negative z. Null when the cube texture or the node cannot be made; faces whose images cannot
    // be read are left black by the cube texture.
    static Skybox* create(const std::string& positiveX, const std::string& negativeX, const std::string& positiveY,
                          const std::string& negativeY, const std::string& positiveZ, const std::string& negativeZ);

    ~Skybox() override;

    bool init() override;
    bool init(const std::string& positiveX, const std::string& negativeX, const std::string& positiveY,
              const std::string& negativeY, const std::string& positiveZ, const std::string& negativeZ);

    // Retains the new texture and releases the old one; null is ignored.
    void setTexture(TextureCube* texture);
    TextureCube* getTexture() const { return _texture; }

    // Builds the GL objects again after the context lost them (their old names are not deleted).
    void reload();

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

protected:
    Skybox() = default;
    void buildCube();
    void onDraw(const Mat4& transform, uint32_t flags);

    SkyboxCube _cube;
    CustomCommand _customCommand;
    TextureCube* _texture = nullptr; // retained
};

} // namespace vexel
