#pragma once

#include "vexel/core/VXRef.h"
#include "vexel/math/VXMat4.h"
#include "vexel/math/VXTypes.h"
#include "vexel/math/VXVec3.h"
#include "vexel/renderer/VXRenderState.h"

namespace vexel {

class ParticleSystem3D;
class Renderer;

// Draws the particles of a 3D particle system. The cull, depth and blend settings live in a state
// block that copies share (copyAttributesTo hands over the block itself).
class Particle3DRender : public Ref {
public:
    Particle3DRender();
    ~Particle3DRender() override;

    virtual void render(Renderer* renderer, const Mat4& transform, ParticleSystem3D* system) = 0;
    virtual void handleSystemStart() { _visible = true; }
    virtual void handleSystemStop() { _visible = false; }
    virtual void setRendererScale(const Vec3& scale) { _rendererScale = scale; }

    void setDepthTest(bool enabled);
    void setDepthWrite(bool enabled);
    void setBlendFunc(const BlendFunc& blendFunc);
    bool isDepthTest() const { return _depthTest; }
    bool isDepthWrite() const { return _depthWrite; }
    bool isVisible() const { return _visible; }
    const Vec3& getRendererScale() const { return _rendererScale; }
    RenderState::StateBlock* getStateBlock() const { return _stateBlock; }
    ParticleSystem3D* getParticleSystem() const { return _particleSystem; }
    void setParticleSystem(ParticleSystem3D* system) { _particleSystem = system; }

    void copyAttributesTo(Particle3DRender* target) const;

    // A new state block as particle meshes start: no culling (culled side GL_BACK), no depth test
    // or write, blending on. Retained for the caller; null when it cannot be made.
    static RenderState::StateBlock* createParticleStateBlock();

protected:
    // Its draws are queued with the scene's commands, with its buffers and state.
    bool keptByDeleteHolds() const override { return true; }

    ParticleSystem3D* _particleSystem = nullptr; // the owner, not retained
    RenderState::StateBlock* _stateBlock = nullptr; // retained
    bool _visible = true;
    Vec3 _rendererScale = Vec3(1, 1, 1);
    bool _depthTest = true;
    bool _depthWrite = false;
};

} // namespace vexel
