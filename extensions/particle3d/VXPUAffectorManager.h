#pragma once

#include <string>

#include "extensions/particle3d/VXPUBaseCollider.h"
#include "extensions/particle3d/VXPUBaseForceAffector.h"
#include "extensions/particle3d/VXPUColorAffector.h"
#include "extensions/particle3d/VXPUForceFieldAffector.h"
#include "extensions/particle3d/VXPUGravityAffector.h"
#include "extensions/particle3d/VXPULineAffector.h"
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

    PUAlignAffectorTranslator _alignAffectorTranslator;
    PUBaseColliderTranslator _baseColliderTranslator;
    PUBaseForceAffectorTranslator _baseForceAffectorTranslator;
    PUBoxColliderTranslator _boxColliderTranslator;
    PUCollisionAvoidanceAffectorTranslator _collisionAvoidanceAffectorTranslator;
    PUColorAffectorTranslator _colorAffectorTranslator;
    PUFlockCenteringAffectorTranslator _flockCenteringAffectorTranslator;
    PUForceFieldAffectorTranslator _forceFieldAffectorTranslator;
    PUGeometryRotatorTranslator _geometryRotatorTranslator;
    PUGravityAffectorTranslator _gravityAffectorTranslator;
    PUInterParticleColliderTranslator _interParticleColliderTranslator;
    PUJetAffectorTranslator _jetAffectorTranslator;
    PULineAffectorTranslator _lineAffectorTranslator;
    PULinearForceAffectorTranslator _linearForceAffectorTranslator;
    PUParticleFollowerTranslator _particleFollowerTranslator;
    PUPathFollowerTranslator _pathFollowerTranslator;
    PUPlaneColliderTranslator _planeColliderTranslator;
    PURandomiserTranslator _randomiserTranslator;
    PUScaleAffectorTranslator _scaleAffectorTranslator;
    PUScaleVelocityAffectorTranslator _scaleVelocityAffectorTranslator;
    PUSineForceAffectorTranslator _sineForceAffectorTranslator;
    PUSphereColliderTranslator _sphereColliderTranslator;
    PUTextureAnimatorTranslator _textureAnimatorTranslator;
    PUTextureRotatorTranslator _textureRotatorTranslator;
    PUVelocityMatchingAffectorTranslator _velocityMatchingAffectorTranslator;
    PUVortexAffectorTranslator _vortexAffectorTranslator;
};

} // namespace vexel
