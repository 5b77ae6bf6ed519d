#include "extensions/particle3d/VXPUBeamRender.h"

#include <algorithm>
#include <new>

#include "extensions/particle3d/VXPUHermiteSpline.h"
#include "extensions/particle3d/VXPUParticleSystem3D.h"
#include "extensions/particle3d/VXPURandom.h"

namespace vexel {

void PUParticle3DBeamVisualData::setVisible(bool visible, float width)
{
    const float w = visible ? width : 0;
    for (size_t j = 0; j < chain->getChainCapacity(); ++j) {
        PUChainElement element = chain->getElement(chainIndex, j);
        element.width = w;
        chain->setElement(chainIndex, j, element);
    }
}

PUBeamRender* PUBeamRender::create(const std::string& textureFile)
{
    auto* render = new (std::nothrow) PUBeamRender();
    if (!render) return nullptr;
    render->_textureFile = textureFile;
    render->autorelease();
    return render;
}

PUBeamRender::~PUBeamRender()
{
    // Registered means prepared by a technique that still lives: it releases its render before it goes.
    if (_listening) releaseResources();
}

void PUBeamRender::setUseVertexColours(bool useVertexColours)
{
    _useVertexColours = useVertexColours;
    if (!_chain) return;
    _chain->setVertexColoursEnabled(useVertexColours);
    _chain->setTexCoordsEnabled(!useVertexColours);
}

void PUBeamRender::setNumberOfSegments(size_t segments)
{
    _numberOfSegments = std::min(segments, PUParticle3DBeamVisualData::MAX_BEAM_SEGMENTS);
}

float PUBeamRender::beamWidth() const
{
    PUParticleSystem3D* technique = getTechnique();
    return _rendererScale.x * (technique ? technique->getDefaultWidth() : PUParticleSystem3D::DEFAULT_DIMENSION);
}

void PUBeamRender::prepareResources()
{
    PUParticleSystem3D* technique = getTechnique();
    if (!technique) return;
    if (_chain) releaseResources();
    technique->addListener(this);
    _listening = true;
    _quota = technique->getParticleQuota();

    _chain = new (std::nothrow) PUBillboardChain(_textureFile, 20, 1, true, true, true);
    if (!_chain) return;
    _chain->setDynamic(true);
    _chain->setChainCount(_quota);
    _chain->setChainCapacity(_maxElements);
    _chain->setTexCoordDirection(_texCoordDirection);
    setUseVertexColours(_useVertexColours);
    _chain->setCrossTexCoordRange(0, 1);
    _chain->setDepthTest(_depthTest);
    _chain->setDepthWrite(_depthWrite);

    const PUChainElement rest(Vec3(0, 0, 0), beamWidth(), 0, Vec4(1, 1, 1, 1), Quaternion());
    for (size_t i = 0; i < _quota; ++i) {
        for (size_t j = 0; j < beamElements(); ++j) _chain->pushElement(i, rest);
        auto* data = new (std::nothrow) PUParticle3DBeamVisualData(i, _chain);
        if (!data) break;
        _visualData.push_back(data);
        _freeVisualData.push_back(data);
    }
}

void PUBeamRender::releaseResources()
{
    // A listener that outlives its registration would be told of particles after it is gone.
    if (_listening) {
        if (PUParticleSystem3D* technique = getTechnique()) technique->removeListener(this);
        _listening = false;
    }
    if (!_particleSystem || !_chain) return;
    // The pools outlive this data: no particle may keep pointing at it.
    forgetParticleRenderData();
    // Its draw may be queued still (a script drawing in the middle of the render may stop the system).
    Ref::deleteWhenHoldsEnd(_chain);
    _chain = nullptr;
    for (PUParticle3DBeamVisualData* data : _visualData) data->release();
    _visualData.clear();
    _freeVisualData.clear();
}

void PUBeamRender::onParticleEmitted(PUParticleSystem3D* system, PUParticle3D* particle)
{
    if (!particle || particle->renderData || _freeVisualData.empty() || particle->kind != VISUAL_PARTICLE) return;
    PUParticle3DBeamVisualData* data = _freeVisualData.back();
    _freeVisualData.pop_back();
    particle->renderData = data;
    data->setVisible(true, beamWidth());
}

void PUBeamRender::onParticleExpired(PUParticleSystem3D* system, PUParticle3D* particle)
{
    auto* data = particle ? dynamic_cast<PUParticle3DBeamVisualData*>(particle->renderData) : nullptr;
    if (!data) return;
    data->setVisible(false, 0);
    _freeVisualData.push_back(data);
    particle->renderData = nullptr;
}

void PUBeamRender::updateParticle(PUParticle3D* particle, float dt, bool firstParticle)
{
    auto* data = particle ? dynamic_cast<PUParticle3DBeamVisualData*>(particle->renderData) : nullptr;
    PUParticleSystem3D* technique = getTechnique();
    if (!data || !technique) return;
    data->timeUntilUpdate -= dt;
    if (data->timeUntilUpdate < 0) {
        const Vec3 end = particle->position - technique->getDerivedPosition();
        for (size_t i = 0; i < _numberOfSegments; ++i) {
            const float rx = 2 * puRandomUnit() - 1;
            const float ry = 2 * puRandomUnit() - 1;
            const float rz = 2 * puRandomUnit() - 1;
            Vec3 perp;
            Vec3::cross(end, Vec3(rx, ry, rz), &perp);
            perp.normalize();
            const Vec3 base = end * (static_cast<float>(i + 1) / static_cast<float>(_numberOfSegments + 1));
            data->targetPoints[i] = base + Vec3(_rendererScale.x * _deviation * perp.x,
                                                _rendererScale.y * _deviation * perp.y,
                                                _rendererScale.z * _deviation * perp.z);
        }
        data->timeUntilUpdate += _updateInterval;
    }
    for (size_t i = 0; i < _numberOfSegments; ++i) {
        if (_jumpSegments)
            data->currentPoints[i] = data->targetPoints[i];
        else
            data->currentPoints[i] += (data->targetPoints[i] - data->currentPoints[i]) * dt;
    }
}

void PUBeamRender::render(Renderer* renderer, const Mat4& transform, ParticleSystem3D* system)
{
    auto* technique = dynamic_cast<PUParticleSystem3D*>(system);
    if (!_visible || !technique || technique->getPUParticlePool().empty() || !_chain) return;
    const Vec3 origin = technique->getDerivedPosition();
    const size_t elements = beamElements();
    PUHermiteSpline spline;
    for (PUParticle3D* particle : technique->getPUParticlePool().getActiveParticles()) {
        auto* data = dynamic_cast<PUParticle3DBeamVisualData*>(particle->renderData);
        if (!data) continue;
        spline.clear();
        spline.addPoint(Vec3(0, 0, 0));
        for (size_t i = 0; i < _numberOfSegments; ++i) spline.addPoint(data->currentPoints[i]);
        spline.addPoint(particle->position - origin);
        for (size_t j = 0; j < elements; ++j) {
            PUChainElement element = _chain->getElement(data->chainIndex, j);
            if (particle->hasOwnDimensions) element.width = _rendererScale.x * particle->width;
            // The last element stops short of the particle.
            element.position = spline.interpolate(static_cast<float>(j) / static_cast<float>(elements));
            element.colour = particle->color;
            _chain->setElement(data->chainIndex, j, element);
        }
    }
    // The elements are offsets from the origin in world axes: only the origin's place moves them.
    Mat4 elementToWorld;
    Mat4::createTranslation(origin, &elementToWorld);
    _chain->setElementToWorld(elementToWorld);
    _chain->render(renderer, transform, system);
}

PURender* PUBeamRender::clone()
{
    PUBeamRender* copy = create(_textureFile);
    if (!copy) return nullptr;
    copyAttributesTo(copy);
    copy->setUseVertexColours(_useVertexColours);
    copy->_maxElements = _maxElements;
    copy->_updateInterval = _updateInterval;
    copy->_deviation = _deviation;
    copy->_numberOfSegments = _numberOfSegments;
    copy->_jumpSegments = _jumpSegments;
    copy->_texCoordDirection = _texCoordDirection;
    return copy;
}

} // namespace vexel
