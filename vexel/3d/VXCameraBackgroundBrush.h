#pragma once

#include "vexel/core/VXRef.h"

namespace vexel {

class Camera;
class GLProgram;

// How a camera clears its target before its pass. The plain brush clears nothing; the depth brush
// resets the depth of the camera's viewport. Colour and sky-box brushes belong with the 3D nodes.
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
};

} // namespace vexel
