#include "extensions/particle3d/VXPUMeshSurfaceEmitter.h"

#include <new>

#include "extensions/particle3d/VXPUEmitterKinds.h"
#include "extensions/particle3d/VXPUPropertyRules.h"

namespace vexel {

PUMeshSurfaceEmitter* PUMeshSurfaceEmitter::create()
{
    return createEmitterOf<PUMeshSurfaceEmitter>();
}

void PUMeshSurfaceEmitter::setMeshName(const std::string& name, bool build)
{
    _meshName = name;
    if (build) buildMeshInfo();
}

void PUMeshSurfaceEmitter::buildMeshInfo()
{
    _meshInfo.reset(new (std::nothrow) PUMeshSurfaceInfo());
    if (_meshInfo) _meshInfo->distribution = _distribution;
}

void PUMeshSurfaceEmitter::prepareResources()
{
    PUEmitter::prepareResources();
    if (!_meshName.empty()) buildMeshInfo();
}

unsigned PUMeshSurfaceEmitter::requestedParticleCount(float dt)
{
    return _meshInfo ? PUEmitter::requestedParticleCount(dt) : 0;
}

void PUMeshSurfaceEmitter::setupParticlePosition(PUParticle3D*)
{
    _directionSet = false;
}

void PUMeshSurfaceEmitter::setupParticleDirection(PUParticle3D* particle)
{
    if (!_directionSet) PUEmitter::setupParticleDirection(particle);
}

PUEmitter* PUMeshSurfaceEmitter::clone()
{
    return cloneEmitter(this);
}

void PUMeshSurfaceEmitter::copyAttributesTo(PUEmitter* target)
{
    PUEmitter::copyAttributesTo(target);
    auto* mesh = static_cast<PUMeshSurfaceEmitter*>(target);
    mesh->_meshName = _meshName;
    mesh->_distribution = _distribution;
    mesh->_meshOrientation = _meshOrientation;
    mesh->_meshScale = _meshScale;
}

namespace {

using MeshSurface = PUMeshSurfaceEmitter;

void applyMeshName(MeshSurface* emitter, PUPropertyAbstractNode* property)
{
    std::string name;
    if (PUScriptTranslator::readSingle(property, &name)) emitter->setMeshName(name, true);
}

void applyDistribution(MeshSurface* emitter, PUPropertyAbstractNode* property)
{
    std::string word;
    if (!PUScriptTranslator::readSingle(property, &word)) return;
    const std::pair<const char*, MeshSurface::MeshDistribution> words[] = {{"homogeneous", MeshSurface::HOMOGENEOUS},
                                                                   {"heterogeneous_1", MeshSurface::HETEROGENEOUS_1},
                                                                   {"heterogeneous_2", MeshSurface::HETEROGENEOUS_2},
                                                                   {"edge", MeshSurface::EDGE}};
    for (const auto& entry : words)
        if (word == entry.first) emitter->setDistribution(entry.second);
}

const PUPropertyRule<MeshSurface> meshRules[] = {
    {"mesh_name", applyMeshName},
    {"mesh_surface_mesh_name", applyMeshName},
    {"mesh_surface_distribution", applyDistribution},
    {"mesh_surface_scale", applyVector3<MeshSurface, &MeshSurface::setMeshScale>},
};

} // namespace

bool PUMeshSurfaceEmitterTranslator::applyChildProperty(PUScriptCompiler*, PUAbstractNode* node)
{
    auto* emitter = emitterOfProperty<PUMeshSurfaceEmitter>(node);
    return emitter && applyPropertyRule(meshRules, emitter, static_cast<PUPropertyAbstractNode*>(node));
}

} // namespace vexel
