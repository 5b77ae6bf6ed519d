#pragma once

#include "extensions/particle3d/VXPUEmitter.h"
#include "extensions/particle3d/VXPUScriptTranslator.h"

namespace vexel {

// Emits from a box centred on the emitter that turns with the technique.
class VXPUBoxEmitter : public PUEmitter {
public:
    static constexpr float DEFAULT_SIZE = 100;

    static VXPUBoxEmitter* create();

    void setBoxWidth(float width);
    void setBoxHeight(float height);
    void setBoxDepth(float depth);
    float getBoxWidth() const { return _boxWidth; }
    float getBoxHeight() const { return _boxHeight; }
    float getBoxDepth() const { return _boxDepth; }

    void setupParticlePosition(PUParticle3D* particle) override;
    PUEmitter* clone() override;
    void copyAttributesTo(PUEmitter* target) override;

private:
    float _boxHeight = DEFAULT_SIZE;
    float _boxWidth = DEFAULT_SIZE;
    float _boxDepth = DEFAULT_SIZE;
    float _halfWidth = DEFAULT_SIZE / 2;
    float _halfHeight = DEFAULT_SIZE / 2;
    float _halfDepth = DEFAULT_SIZE / 2;
};

class VXPUBoxEmitterTranslator : public PUScriptTranslator {
public:
    bool applyChildProperty(PUScriptCompiler* compiler, PUAbstractNode* node) override;
};

} // namespace vexel
