#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "extensions/particle3d/VXPUListener.h"
#include "extensions/particle3d/VXPURender.h"
#include "extensions/particle3d/VXPURibbonTrail.h"
#include "vexel/core/VXRef.h"

namespace vexel {

class Node;

// The trail of one particle slot: a node that stands in for the particle, on the trail while the
// particle lives.
class PURibbonTrailVisualData : public Ref {
public:
    PURibbonTrailVisualData(Node* node, PURibbonTrail* trail, size_t chainIndex);
    ~PURibbonTrailVisualData() override;

    virtual void setVisible(bool visible);

    Node* node; // retained
    bool onTrail = false;
    PURibbonTrail* trail; // the render's
    size_t chainIndex; // the slot it was made for
};

// "RibbonTrail": a fading trail behind every particle. Each particle slot has a node, kept in a
// sibling of the technique's node; every frame the node moves to its particle and the trail
// follows it.
class PURibbonTrailRender : public PURender, public PUListener {
public:
    static PURibbonTrailRender* create(const std::string& textureFile = std::string());

    ~PURibbonTrailRender() override;

    void render(Renderer* renderer, const Mat4& transform, ParticleSystem3D* system) override;
    void setRendererScale(const Vec3& scale) override;
    void prepareResources() override;
    void releaseResources() override;
    void updateParticle(PUParticle3D* particle, float dt, bool firstParticle) override;
    PURender* clone() override;

    void onParticleEmitted(PUParticleSystem3D* system, PUParticle3D* particle) override {}
    void onParticleExpired(PUParticleSystem3D* system, PUParticle3D* particle) override;

    bool isUseVertexColours() const { return _useVertexColours; }
    void setUseVertexColours(bool useVertexColours) { _useVertexColours = useVertexColours; }
    size_t getMaxElements() const { return _maxElements; }
    void setMaxElements(size_t maxElements) { _maxElements = maxElements; }
    float getTrailLength() const { return _trailLength; }
    void setTrailLength(float length);
    float getTrailWidth() const { return _trailWidth; }
    void setTrailWidth(float width);
    bool isRandomInitialColour() const { return _randomInitialColour; }
    void setRandomInitialColour(bool random) { _randomInitialColour = random; }
    const Vec4& getInitialColour() const { return _initialColour; }
    void setInitialColour(const Vec4& colour) { _initialColour = colour; }
    const Vec4& getColourChange() const { return _colourChange; }
    void setColourChange(const Vec4& change) { _colourChange = change; }

    const std::string& getTextureFile() const { return _textureFile; }
    PURibbonTrail* getTrail() const { return _trail; }
    Node* getTrailsNode() const { return _trailsNode; }

protected:
    PURibbonTrailRender() : PURender(false) {}

    // Hands a visual to every live particle of the pool and moves it to the particle.
    void placeVisuals(PUParticle3DPool& pool);

    std::vector<PURibbonTrailVisualData*> _visualData; // owned
    std::vector<PURibbonTrailVisualData*> _freeVisualData;
    size_t _quota = 0;
    unsigned _passUpdates = 0; // calls of updateParticle in the technique's pass so far
    bool _listening = false; // registered with the technique
    PURibbonTrail* _trail = nullptr; // owned
    bool _useVertexColours = true;
    size_t _maxElements = 10;
    float _trailLength = 400;
    float _trailWidth = 5;
    bool _randomInitialColour = true;
    bool _trailLengthSet = false;
    bool _trailWidthSet = false;
    Vec4 _initialColour = Vec4(1, 1, 1, 1);
    Vec4 _colourChange = Vec4(0.5f, 0.5f, 0.5f, 0.5f);
    Node* _trailsNode = nullptr; // retained: its parent may let it go first
    std::string _textureFile;
};

} // namespace vexel
