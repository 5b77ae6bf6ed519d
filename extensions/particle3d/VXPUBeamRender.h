#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "extensions/particle3d/VXPUBillboardChain.h"
#include "extensions/particle3d/VXPUListener.h"
#include "extensions/particle3d/VXPURender.h"
#include "vexel/core/VXRef.h"

namespace vexel {

// The beam of one particle slot: its chain and the intermediate points, as drawn and as aimed at.
class PUParticle3DBeamVisualData : public Ref {
public:
    static constexpr size_t MAX_BEAM_SEGMENTS = 100;

    PUParticle3DBeamVisualData(size_t chainIndex, PUBillboardChain* chain) : chainIndex(chainIndex), chain(chain) {}

    // Every element of the beam gets the width, or 0 when hidden.
    void setVisible(bool visible, float width);

    size_t chainIndex;
    Vec3 currentPoints[MAX_BEAM_SEGMENTS];
    Vec3 targetPoints[MAX_BEAM_SEGMENTS];
    float timeUntilUpdate = 0;
    PUBillboardChain* chain; // the render's
};

// "Beam": a flickering strip from the technique's origin to every visual particle, along a spline
// through a few points that wander beside the straight line. Each particle slot has a chain; a
// particle takes a free one when it is emitted and gives it back when it expires.
class PUBeamRender : public PURender, public PUListener {
public:
    static PUBeamRender* create(const std::string& textureFile = std::string());

    ~PUBeamRender() override;

    void render(Renderer* renderer, const Mat4& transform, ParticleSystem3D* system) override;
    void prepareResources() override;
    void releaseResources() override;
    void updateParticle(PUParticle3D* particle, float dt, bool firstParticle) override;
    PURender* clone() override;

    void onParticleEmitted(PUParticleSystem3D* system, PUParticle3D* particle) override;
    void onParticleExpired(PUParticleSystem3D* system, PUParticle3D* particle) override;

    bool isUseVertexColours() const { return _useVertexColours; }
    // Vertex colours and texture coordinates are exclusive on a beam.
    void setUseVertexColours(bool useVertexColours);
    size_t getMaxElements() const { return _maxElements; }
    void setMaxElements(size_t maxElements) { _maxElements = maxElements; }
    float getUpdateInterval() const { return _updateInterval; }
    void setUpdateInterval(float interval) { _updateInterval = interval; }
    float getDeviation() const { return _deviation; }
    void setDeviation(float deviation) { _deviation = deviation; }
    size_t getNumberOfSegments() const { return _numberOfSegments; }
    // At most MAX_BEAM_SEGMENTS: each point has a fixed place in the visual data.
    void setNumberOfSegments(size_t segments);
    bool isJumpSegments() const { return _jumpSegments; }
    void setJumpSegments(bool jump) { _jumpSegments = jump; }
    PUChainTexCoordDirection getTexCoordDirection() const { return _texCoordDirection; }
    void setTexCoordDirection(PUChainTexCoordDirection direction) { _texCoordDirection = direction; }

    const std::string& getTextureFile() const { return _textureFile; }
    PUBillboardChain* getChain() const { return _chain; }
    size_t getFreeVisualDataCount() const { return _freeVisualData.size(); }

protected:
    PUBeamRender() : PURender(true) {}

    // The elements each beam has: the chain may hold fewer than asked (its 16-bit limit).
    size_t beamElements() const { return _chain ? _chain->getChainCapacity() : 0; }
    float beamWidth() const;

    std::string _textureFile;
    PUBillboardChain* _chain = nullptr; // owned
    std::vector<PUParticle3DBeamVisualData*> _visualData; // owned
    std::vector<PUParticle3DBeamVisualData*> _freeVisualData;
    size_t _quota = 0;
    bool _listening = false; // registered with the technique
    bool _useVertexColours = false;
    size_t _maxElements = 10;
    float _updateInterval = 0.1f;
    float _deviation = 300;
    size_t _numberOfSegments = 2;
    bool _jumpSegments = false;
    PUChainTexCoordDirection _texCoordDirection = ALONG_V;
};

} // namespace vexel
