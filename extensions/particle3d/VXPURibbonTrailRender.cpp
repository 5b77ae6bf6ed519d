#include "extensions/particle3d/VXPURibbonTrailRender.h"

#include <new>

#include "extensions/particle3d/VXPUParticleSystem3D.h"
#include "extensions/particle3d/VXPURandom.h"
#include "vexel/scene/VXNode.h"

namespace vexel {

PURibbonTrailVisualData::PURibbonTrailVisualData(Node* node, PURibbonTrail* trail, size_t chainIndex)
    : node(node), trail(trail), chainIndex(chainIndex)
{
    if (node) node->retain();
}

PURibbonTrailVisualData::~PURibbonTrailVisualData()
{
    if (node) node->release();
}

void PURibbonTrailVisualData::setVisible(bool visible)
{
    if (visible && !onTrail) {
        trail->addNode(node);
        onTrail = true;
    } else if (!visible && onTrail) {
        trail->removeNode(node);
        onTrail = false;
    }
}

PURibbonTrailRender* PURibbonTrailRender::create(const std::string& textureFile)
{
    auto* render = new (std::nothrow) PURibbonTrailRender();
    if (!render) return nullptr;
    render->_textureFile = textureFile;
    render->autorelease();
    return render;
}

PURibbonTrailRender::~PURibbonTrailRender()
{
    // Registered means prepared by a technique that still lives: it releases its render before it goes.
    if (_listening) releaseResources();
}

void PURibbonTrailRender::setTrailLength(float length)
{
    _trailLength = length;
    _trailLengthSet = true;
}

void PURibbonTrailRender::setTrailWidth(float width)
{
    _trailWidth = width;
    _trailWidthSet = true;
}

void PURibbonTrailRender::setRendererScale(const Vec3& scale)
{
    PURender::setRendererScale(scale);
    if (!_trail) return;
    _trail->setTrailLength(scale.y * _trailLength);
    for (size_t chain = 0; chain < _trail->getChainCount(); ++chain)
        _trail->setInitialWidth(chain, scale.x * _trailWidth);
}

void PURibbonTrailRender::prepareResources()
{
    PUParticleSystem3D* technique = getTechnique();
    if (!technique) return;
    if (_trail) releaseResources();
    technique->addListener(this);
    _listening = true;
    _quota = technique->getParticleQuota();

    if (!_trailsNode && technique->getParent()) {
        _trailsNode = Node::create();
        if (!_trailsNode) return;
        _trailsNode->retain();
        technique->getParent()->addChild(_trailsNode);
    }
    if (!_trailsNode) return;

    _trail = new (std::nothrow) PURibbonTrail(_textureFile, 20, 1, true, true);
    if (!_trail) return;
    _trail->setChainCount(_quota);
    _trail->setChainCapacity(_maxElements);
    _trail->setTrailLength(_rendererScale.y * (_trailLengthSet ? _trailLength : technique->getDefaultHeight()));
    _trail->setVertexColoursEnabled(_useVertexColours);

    const float width = _rendererScale.x * (_trailWidthSet ? _trailWidth : technique->getDefaultWidth());
    for (size_t i = 0; i < _quota; ++i) {
        Node* node = Node::create();
        auto* data = node ? new (std::nothrow) PURibbonTrailVisualData(node, _trail, i) : nullptr;
        if (!data) break;
        _trailsNode->addChild(node);
        _visualData.push_back(data);
        _freeVisualData.push_back(data);
        if (_randomInitialColour) {
            const float r = puRandomUnit();
            const float g = puRandomUnit();
            const float b = puRandomUnit();
            _trail->setInitialColour(i, r, g, b, 1);
        } else {
            _trail->setInitialColour(i, _initialColour);
        }
        _trail->setColourChange(i, _colourChange);
        _trail->setInitialWidth(i, width);
    }
    _trail->setSpaceNode(_trailsNode);
    _trail->setDepthTest(_depthTest);
    _trail->setDepthWrite(_depthWrite);
}

void PURibbonTrailRender::releaseResources()
{
    // A listener that outlives its registration would be told of particles after it is gone.
    if (_listening) {
        if (PUParticleSystem3D* technique = getTechnique()) technique->removeListener(this);
        _listening = false;
    }
    if (!_particleSystem || !_trail || !_trailsNode) return;
    // The pools outlive this data: no particle may keep pointing at it.
    forgetParticleRenderData();
    _trail->setSpaceNode(nullptr);
    // Its draw may be queued still (a script drawing in the middle of the render may stop the system).
    Ref::deleteWhenHoldsEnd(_trail);
    _trail = nullptr;
    for (PURibbonTrailVisualData* data : _visualData) data->release();
    _visualData.clear();
    _freeVisualData.clear();
    _trailsNode->removeAllChildren();
    if (Node* parent = _trailsNode->getParent()) parent->removeChild(_trailsNode, true);
    _trailsNode->release();
    _trailsNode = nullptr;
}

void PURibbonTrailRender::updateParticle(PUParticle3D* particle, float dt, bool firstParticle)
{
    if (!_trail) return;
    // The technique calls this for every live particle of a pass, and a whole update of the trail
    // for each made a pass cost particles x trails. The nodes the trail follows move only when they
    // are placed for the draw, so a third following in the same pass changes nothing: by then a node
    // stands on its head (a second one adds the element a first one that ended exactly one element
    // length from the node leaves). The first two calls update the trail whole; every later one
    // moves the shared fade clock on, as its whole update did. Only a node farther from its trail
    // than the whole trail catches up by two walks a frame, where it took one for each particle.
    _passUpdates = firstParticle ? 1 : _passUpdates + 1;
    if (_passUpdates <= 2)
        _trail->update(dt);
    else
        _trail->advanceFadeClock(dt);
}

void PURibbonTrailRender::placeVisuals(PUParticle3DPool& pool)
{
    for (PUParticle3D* particle : pool.getActiveParticles()) {
        auto* data = dynamic_cast<PURibbonTrailVisualData*>(particle->renderData);
        if (!data && !_freeVisualData.empty()) {
            data = _freeVisualData.back();
            _freeVisualData.pop_back();
            particle->renderData = data;
        }
        if (!data) continue;
        data->node->setPosition3D(particle->position);
        if (particle->kind == VISUAL_PARTICLE && particle->hasOwnDimensions)
            _trail->setInitialWidth(data->chainIndex, particle->width);
        data->setVisible(true);
    }
}

void PURibbonTrailRender::render(Renderer* renderer, const Mat4& transform, ParticleSystem3D* system)
{
    auto* technique = dynamic_cast<PUParticleSystem3D*>(system);
    if (!_visible || !_trail || !technique) return;
    // The ageings of the last pass, before new particles restart their trails.
    _trail->applyPendingFades();
    bool handled = false;
    if (!technique->getPUParticlePool().empty()) {
        placeVisuals(technique->getPUParticlePool());
        handled = true;
    }
    for (auto* pools : {&technique->getEmittedEmitterPools(), &technique->getEmittedSystemPools()}) {
        for (auto& entry : *pools) {
            if (entry.second.empty()) continue;
            placeVisuals(entry.second);
            handled = true;
        }
    }
    if (!handled) return;
    // The trail maps its nodes into the trails node's space.
    _trail->setElementToWorld(_trailsNode->getNodeToWorldTransform());
    _trail->render(renderer, transform, system);
}

void PURibbonTrailRender::onParticleExpired(PUParticleSystem3D* system, PUParticle3D* particle)
{
    // The particle keeps its visual for the next time it is emitted.
    auto* data = particle ? dynamic_cast<PURibbonTrailVisualData*>(particle->renderData) : nullptr;
    if (data) data->setVisible(false);
}

PURender* PURibbonTrailRender::clone()
{
    PURibbonTrailRender* copy = create(_textureFile);
    if (!copy) return nullptr;
    copyAttributesTo(copy);
    copy->_useVertexColours = _useVertexColours;
    copy->_maxElements = _maxElements;
    copy->_trailLength = _trailLength;
    copy->_trailWidth = _trailWidth;
    copy->_trailLengthSet = _trailLengthSet;
    copy->_trailWidthSet = _trailWidthSet;
    copy->_randomInitialColour = _randomInitialColour;
    copy->_initialColour = _initialColour;
    copy->_colourChange = _colourChange;
    return copy;
}

} // namespace vexel
