#pragma once

#include <string>

#include "vexel/3d/VXSkyboxCube.h"
#include "vexel/core/VXRef.h"
#include "vexel/math/VXTypes.h"

namespace vexel {

class Camera;
class GLProgramState;
class TextureCube;

// How a camera prepares its viewport before its pass: the scene calls drawBackground right after
// applying the camera's frame buffer and viewport, before the camera's commands run. The plain
// brush leaves the frame as it is; the depth brush resets the depth of the viewport, the colour
// brush its colour as well, the sky-box brush paints a cube texture turned with the camera and
// pushes the depth to the far plane. Every camera starts with a depth brush of depth 1.
class CameraBackgroundBrush : public Ref {
public:
    enum class BrushType : int {
        NONE = 0,
        DEPTH = 1,
        COLOR = 2,
        SKYBOX = 3,
    };

    static CameraBackgroundBrush* createNoneBrush();
    static class CameraBackgroundDepthBrush* createDepthBrush(float depth);
    static class CameraBackgroundColorBrush* createColorBrush(const Color4F& color, float depth);
    // Null when the cube texture cannot be made from the six images (positive x, negative x,
    // positive y, negative y, positive z, negative z).
    static class CameraBackgroundSkyBoxBrush* createSkyboxBrush(const std::string& positiveX, const std::string& negativeX,
                                                                const std::string& positiveY, const std::string& negativeY,
                                                                const std::string& positiveZ, const std::string& negativeZ);

    ~CameraBackgroundBrush() override;

    virtual BrushType getBrushType() const { return BrushType::NONE; }
    virtual void drawBackground(Camera* camera) { (void)camera; }
    virtual bool init() { return true; }

    // Null until the brush first meets a GL view (at init, at its first draw, or for a depth brush
    // when first asked).
    virtual GLProgramState* getGLProgramState() const { return _glProgramState; }

protected:
    CameraBackgroundBrush() = default;
    // True when a GL view (and so a current context) exists to build GL objects in.
    static bool hasGLView();

    GLProgramState* _glProgramState = nullptr; // retained
};

// Writes one depth over the whole viewport and nothing else; the depth is in clip space, so 1 is
// the far plane. The depth test, its function and the depth write mask are as they were afterwards;
// colour writes are all on and the stencil write mask is 0xFFFFF.
class CameraBackgroundDepthBrush : public CameraBackgroundBrush {
public:
    static CameraBackgroundDepthBrush* create(float depth);

    BrushType getBrushType() const override { return BrushType::DEPTH; }
    void drawBackground(Camera* camera) override;
    bool init() override;

    void setDepth(float depth) { _depth = depth; }
    float getDepth() const { return _depth; }
    GLProgramState* getGLProgramState() const override;

protected:
    CameraBackgroundDepthBrush() = default;
    // The shared state of the camera-clear program, taken once a GL view exists.
    bool ensureProgramState();
    // The quad over the viewport at the brush's depth, colour masked by the clear-colour flag.
    void drawQuad();

    float _depth = 0.0f;
    bool _clearColor = false;
    // Clip-space corners; the colour brush's colour lives in their vertex colours.
    V3F_C4B_T2F_Quad _quad;
};

// The depth brush with colour writes on: one flat colour (its alpha is not used: alpha 1 is
// written) and the depth.
class CameraBackgroundColorBrush : public CameraBackgroundDepthBrush {
public:
    static CameraBackgroundColorBrush* create(const Color4F& color, float depth);

    BrushType getBrushType() const override { return BrushType::COLOR; }
    bool init() override;

    // Changes the vertex colours only.
    void setColor(const Color4F& color);

protected:
    CameraBackgroundColorBrush() = default;
};

// Paints the cube texture on the far plane turned with the camera's rotation (never its position),
// with the depth test forced to pass and depth written. The depth function GL_ALWAYS, back-face
// culling and blending off stay in force afterwards, recorded in the renderer's default state block.
class CameraBackgroundSkyBoxBrush : public CameraBackgroundBrush {
public:
    // A brush without a texture: it draws the cube all the same, black.
    static CameraBackgroundSkyBoxBrush* create();
    static CameraBackgroundSkyBoxBrush* create(const std::string& positiveX, const std::string& negativeX,
                                               const std::string& positiveY, const std::string& negativeY,
                                               const std::string& positiveZ, const std::string& negativeZ);
    ~CameraBackgroundSkyBoxBrush() override;

    BrushType getBrushType() const override { return BrushType::SKYBOX; }
    void drawBackground(Camera* camera) override;
    bool init() override;

    // Retains the new texture, releases the old one and gives it to the program state as "u_Env";
    // null leaves the brush without one.
    void setTexture(TextureCube* texture);
    TextureCube* getTexture() const { return _texture; }

protected:
    CameraBackgroundSkyBoxBrush() = default;
    // The program state and the cube, made once a GL view exists.
    bool ensureGLObjects();
    void buildCube();

    SkyboxCube _cube;
    TextureCube* _texture = nullptr; // retained
};

} // namespace vexel
