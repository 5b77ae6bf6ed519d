#pragma once

#include <cstdint>
#include <vector>

#include "extensions/particle3d/VXPUEmitter.h"
#include "extensions/particle3d/VXPUScriptTranslator.h"

namespace vexel {

// Emits at a list of positions around the emitter: at random, or each once in order after a start.
class PUPositionEmitter : public PUEmitter {
public:
    static PUPositionEmitter* create();

    void addPosition(const Vec3& position) { _positionList.push_back(position); }
    void setRandomized(bool randomized) { _randomized = randomized; }
    const std::vector<Vec3>& getPositions() const { return _positionList; }

    void handleSystemStart() override;
    unsigned requestedParticleCount(float dt) override;
    void setupParticlePosition(PUParticle3D* particle) override;
    PUEmitter* clone() override;
    void copyAttributesTo(PUEmitter* target) override;

private:
    std::vector<Vec3> _positionList;
    bool _randomized = true;
    uint64_t _positionIndex = 0;
};

class PUPositionEmitterTranslator : public PUScriptTranslator {
public:
    bool applyChildProperty(PUScriptCompiler* compiler, PUAbstractNode* node) override;
};

} // namespace vexel
