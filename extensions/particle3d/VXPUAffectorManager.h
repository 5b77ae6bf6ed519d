#pragma once

#include <string>

#include "extensions/particle3d/VXPUBaseForceAffector.h"
#include "extensions/particle3d/VXPUColorAffector.h"
#include "extensions/particle3d/VXPUGravityAffector.h"
#include "extensions/particle3d/VXPUTextureAnimator.h"

namespace vexel {

class PUAffector;
class PUScriptTranslator;

// Makes affectors and their kind translators by kind word (exact match); any other word gives
// null. "Dummy01" and "Dummy02" have a translator but make no affector.
class PUAffectorManager {
public:
    static PUAffectorManager* getInstance();

    PUScriptTranslator* getTranslator(const std::string& type);
    PUAffector* createAffector(const std::string& type) const;

private:
    PUAffectorManager() = default;

    PUBaseForceAffectorTranslator _baseForceAffectorTranslator;
    PUColorAffectorTranslator _colorAffectorTranslator;
    PUGeometryRotatorTranslator _geometryRotatorTranslator;
    PUGravityAffectorTranslator _gravityAffectorTranslator;
    PUJetAffectorTranslator _jetAffectorTranslator;
    PULinearForceAffectorTranslator _linearForceAffectorTranslator;
    PURandomiserTranslator _randomiserTranslator;
    PUScaleAffectorTranslator _scaleAffectorTranslator;
    PUScaleVelocityAffectorTranslator _scaleVelocityAffectorTranslator;
    PUSineForceAffectorTranslator _sineForceAffectorTranslator;
    PUTextureAnimatorTranslator _textureAnimatorTranslator;
    PUTextureRotatorTranslator _textureRotatorTranslator;
    PUVortexAffectorTranslator _vortexAffectorTranslator;
};

} // namespace vexel
