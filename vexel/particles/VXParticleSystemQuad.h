#pragma once

#include <GLES2/gl2.h>

#include <string>

#include "vexel/particles/VXParticleSystem.h"
#include "vexel/renderer/VXQuadCommand.h"

namespace vexel {

class EventCustom;
class SpriteFrame;

// The drawable particle system: every live particle becomes one textured, coloured, rotated square,
// and all of them draw with one quad command a frame. Inside a ParticleBatchNode the quads live in
// the batch node's atlas instead, and the system has no buffers of its own.
class ParticleSystemQuad : public ParticleSystem {
public:
    static ParticleSystemQuad* create();
    static ParticleSystemQuad* create(const std::string& plistFile);
    static ParticleSystemQuad* create(ValueMap& dictionary);
    static ParticleSystemQuad* createWithTotalParticles(int numberOfParticles);

    ParticleSystemQuad();
    ~ParticleSystemQuad() override;

    bool initWithTotalParticles(int numberOfParticles) override;

    void setTexture(Texture2D* texture) override;
    // The texture with only the rectangle (in points) mapped onto each particle.
    void setTextureWithRect(Texture2D* texture, const Rect& rect);
    // Takes the frame's whole texture, not only the frame's rectangle.
    void setDisplayFrame(SpriteFrame* spriteFrame);

    void updateQuadWithParticle(Particle* particle, const Vec2& newPosition) override;
    void postStep() override;
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
    void setBatchNode(ParticleBatchNode* batchNode) override;
    // Growing reallocates the particles and quads and restarts the system. Refused while the system
    // is in a batch node, whose atlas holds exactly the quads the system had when it joined.
    void setTotalParticles(int totalParticles) override;

    // Forgets the GL names of a lost context and builds the buffers again.
    void listenRendererRecreated(EventCustom* event);

    std::string getDescription() const override;

    const V3F_C4B_T2F_Quad* getQuads() const { return _quads; }
    // The quads written by the last update.
    int getQuadCount() const { return _particleIdx; }

protected:
    void initIndices();
    bool allocMemory();
    void setupVBOandVAO();
    void setupVBO();
    void setupBuffers();
    void releaseBuffers();
    void initTexCoordsWithRect(const Rect& rect);
    void updateTexCoords();

    V3F_C4B_T2F_Quad* _quads = nullptr; // malloc'd
    GLushort* _indices = nullptr; // malloc'd
    GLuint _VAOname = 0;
    GLuint _buffersVBO[2] = {0, 0}; // vertices, indices
    QuadCommand _quadCommand;
};

} // namespace vexel
