#pragma once

#include <string>

#include "vexel/core/VXRef.h"
#include "vexel/math/VXTypes.h"

namespace vexel {

class Camera;
class GLProgram;
class TextureCube;

// How a camera clears its target before its pass. The plain brush clears nothing; the depth brush
// resets the depth of the camera's viewport, the colour brush its colour as well, the sky-box brush
// draws a cube texture around the camera.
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
    // Null when the cube texture cannot be made from the six images.
    static class CameraBackgroundSkyBoxBrush* createSkyboxBrush(const std::string& positiveX, const std::string& negativeX,
                                                                const std::string& positiveY, const std::string& negativeY,
                                                                const std::string& positiveZ, const std::string& negativeZ);

    virtual BrushType getBrushType() const { return BrushType::NONE; }
    virtual void drawBackground(Camera* camera) { (void)camera; }
    virtual bool init() { return true; }

protected:
    CameraBackgroundBrush() = default;
};

// Draws a quad over the whole viewport that writes only depth, with the depth test forced to pass;
// the depth state is restored afterwards.
class CameraBackgroundDepthBrush : public CameraBackgroundBrush {
public:
    static CameraBackgroundDepthBrush* create(float depth);
    ~CameraBackgroundDepthBrush() override;

    BrushType getBrushType() const override { return BrushType::DEPTH; }
    void drawBackground(Camera* camera) override;
    bool init() override;

    void setDepth(float depth) { _depth = depth; }
    float getDepth() const { return _depth; }

protected:
    CameraBackgroundDepthBrush() = default;

    float _depth = 0.0f;
    GLProgram* _program = nullptr; // retained
    int _depthLocation = -1;
    // The colour brush writes colour too: one RGBA byte colour per corner of the quad.
    bool _writeColor = false;
    uint8_t _cornerColors[16] = {};
};

// The depth brush with colour writing on: it clears its viewport to a colour and a depth.
class CameraBackgroundColorBrush : public CameraBackgroundDepthBrush {
public:
    static CameraBackgroundColorBrush* create(const Color4F& color, float depth);

    BrushType getBrushType() const override { return BrushType::COLOR; }
    bool init() override;

    void setColor(const Color4F& color);

protected:
    CameraBackgroundColorBrush() = default;
};

// Draws a cube texture on the far plane, turned with the camera.
class CameraBackgroundSkyBoxBrush : public CameraBackgroundBrush {
public:
    // A brush without a texture; it draws nothing until one is set.
    static CameraBackgroundSkyBoxBrush* create();
    static CameraBackgroundSkyBoxBrush* create(const std::string& positiveX, const std::string& negativeX,
                                               const std::string& positiveY, const std::string& negativeY,
                                               const std::string& positiveZ, const std::string& negativeZ);
    ~CameraBackgroundSkyBoxBrush() override;

    BrushType getBrushType() const override { return BrushType::SKYBOX; }
    void drawBackground(Camera* camera) override;

    // Retains the new texture and releases the old one; null leaves the brush without one.
    void setTexture(TextureCube* texture);
    TextureCube* getTexture() const { return _texture; }

protected:
    CameraBackgroundSkyBoxBrush() = default;

    TextureCube* _texture = nullptr; // retained
    GLProgram* _program = nullptr;   // retained
};

} // namespace vexel
