#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "extensions/particle3d/VXPUEmitter.h"
#include "extensions/particle3d/VXPUScriptTranslator.h"

namespace vexel {

// Emits from the surface of a named mesh. This engine has no source of mesh geometry for it: the
// triangle list stays empty, so particles are counted and emitted but get no position from here.
class PUMeshSurfaceEmitter : public PUEmitter {
public:
    enum MeshDistribution : int32_t { HOMOGENEOUS = 0, HETEROGENEOUS_1 = 1, HETEROGENEOUS_2 = 2, VERTEX = 3, EDGE = 4 };

    struct PUMeshSurfaceInfo {
        std::vector<Vec3> triangles;
        MeshDistribution distribution = HOMOGENEOUS;
    };

    static PUMeshSurfaceEmitter* create();

    void setMeshName(const std::string& name, bool build = true);
    const std::string& getMeshName() const { return _meshName; }
    void setDistribution(MeshDistribution distribution) { _distribution = distribution; }
    MeshDistribution getDistribution() const { return _distribution; }
    void setMeshScale(const Vec3& scale) { _meshScale = scale; }
    const Vec3& getMeshScale() const { return _meshScale; }
    void buildMeshInfo();

    void prepareResources() override;
    void releaseResources() override { PUEmitter::releaseResources(); }
    unsigned requestedParticleCount(float dt) override;
    void setupParticlePosition(PUParticle3D* particle) override;
    void setupParticleDirection(PUParticle3D* particle) override;
    PUEmitter* clone() override;
    void copyAttributesTo(PUEmitter* target) override;

private:
    std::string _meshName;
    Quaternion _meshOrientation;
    Vec3 _meshScale = Vec3(1, 1, 1);
    MeshDistribution _distribution = HOMOGENEOUS;
    std::unique_ptr<PUMeshSurfaceInfo> _meshInfo;
    uint64_t _triangleIndex = 0;
    bool _directionSet = false;
};

class PUMeshSurfaceEmitterTranslator : public PUScriptTranslator {
public:
    bool applyChildProperty(PUScriptCompiler* compiler, PUAbstractNode* node) override;
};

} // namespace vexel
