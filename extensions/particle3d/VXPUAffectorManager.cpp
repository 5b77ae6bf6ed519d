#include "extensions/particle3d/VXPUAffectorManager.h"

namespace vexel {

namespace {

template <typename T>
PUAffector* make()
{
    return T::create();
}

// How an affector of each kind word is made.
const std::pair<const char*, PUAffector* (*)()> affectorKinds[] = {
    {"Align", make<PUAlignAffector>},
    {"BoxCollider", make<PUBoxCollider>},
    {"CollisionAvoidance", make<PUCollisionAvoidanceAffector>},
    {"Colour", make<PUColorAffector>},
    {"FlockCentering", make<PUFlockCenteringAffector>},
    {"ForceField", make<PUForceFieldAffector>},
    {"GeometryRotator", make<PUGeometryRotator>},
    {"Gravity", make<PUGravityAffector>},
    {"InterParticleCollider", make<PUParticle3DInterParticleCollider>},
    {"Jet", make<PUJetAffector>},
    {"Line", make<PULineAffector>},
    {"LinearForce", make<PULinearForceAffector>},
    {"ParticleFollower", make<PUParticleFollower>},
    {"PathFollower", make<PUPathFollower>},
    {"PlaneCollider", make<PUPlaneCollider>},
    {"Randomiser", make<PURandomiser>},
    {"Scale", make<PUScaleAffector>},
    {"ScaleVelocity", make<PUScaleVelocityAffector>},
    {"SineForce", make<PUSineForceAffector>},
    {"SphereCollider", make<PUSphereCollider>},
    {"TextureAnimator", make<PUTextureAnimator>},
    {"TextureRotator", make<PUTextureRotator>},
    {"VelocityMatching", make<PUVelocityMatchingAffector>},
    {"Vortex", make<PUVortexAffector>},
};

} // namespace

PUAffectorManager* PUAffectorManager::getInstance()
{
    static PUAffectorManager instance;
    return &instance;
}

PUScriptTranslator* PUAffectorManager::getTranslator(const std::string& type)
{
    const std::pair<const char*, PUScriptTranslator*> translators[] = {
        {"Align", &_alignAffectorTranslator},
        {"Dummy02", &_baseColliderTranslator},
        {"Dummy01", &_baseForceAffectorTranslator},
        {"BoxCollider", &_boxColliderTranslator},
        {"CollisionAvoidance", &_collisionAvoidanceAffectorTranslator},
        {"Colour", &_colorAffectorTranslator},
        {"FlockCentering", &_flockCenteringAffectorTranslator},
        {"ForceField", &_forceFieldAffectorTranslator},
        {"GeometryRotator", &_geometryRotatorTranslator},
        {"Gravity", &_gravityAffectorTranslator},
        {"InterParticleCollider", &_interParticleColliderTranslator},
        {"Jet", &_jetAffectorTranslator},
        {"Line", &_lineAffectorTranslator},
        {"LinearForce", &_linearForceAffectorTranslator},
        {"ParticleFollower", &_particleFollowerTranslator},
        {"PathFollower", &_pathFollowerTranslator},
        {"PlaneCollider", &_planeColliderTranslator},
        {"Randomiser", &_randomiserTranslator},
        {"Scale", &_scaleAffectorTranslator},
        {"ScaleVelocity", &_scaleVelocityAffectorTranslator},
        {"SineForce", &_sineForceAffectorTranslator},
        {"SphereCollider", &_sphereColliderTranslator},
        {"TextureAnimator", &_textureAnimatorTranslator},
        {"TextureRotator", &_textureRotatorTranslator},
        {"VelocityMatching", &_velocityMatchingAffectorTranslator},
        {"Vortex", &_vortexAffectorTranslator},
    };
    for (const auto& entry : translators)
        if (type == entry.first) return entry.second;
    return nullptr;
}

PUAffector* PUAffectorManager::createAffector(const std::string& type) const
{
    for (const auto& kind : affectorKinds)
        if (type == kind.first) return kind.second();
    return nullptr;
}

} // namespace vexel
