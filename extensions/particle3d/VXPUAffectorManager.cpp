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
    {"BoxCollider", make<PUBoxCollider>},
    {"Colour", make<PUColorAffector>},
    {"GeometryRotator", make<PUGeometryRotator>},
    {"Gravity", make<PUGravityAffector>},
    {"InterParticleCollider", make<PUParticle3DInterParticleCollider>},
    {"Jet", make<PUJetAffector>},
    {"LinearForce", make<PULinearForceAffector>},
    {"PlaneCollider", make<PUPlaneCollider>},
    {"Randomiser", make<PURandomiser>},
    {"Scale", make<PUScaleAffector>},
    {"ScaleVelocity", make<PUScaleVelocityAffector>},
    {"SineForce", make<PUSineForceAffector>},
    {"SphereCollider", make<PUSphereCollider>},
    {"TextureAnimator", make<PUTextureAnimator>},
    {"TextureRotator", make<PUTextureRotator>},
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
        {"Dummy02", &_baseColliderTranslator},
        {"Dummy01", &_baseForceAffectorTranslator},
        {"BoxCollider", &_boxColliderTranslator},
        {"Colour", &_colorAffectorTranslator},
        {"GeometryRotator", &_geometryRotatorTranslator},
        {"Gravity", &_gravityAffectorTranslator},
        {"InterParticleCollider", &_interParticleColliderTranslator},
        {"Jet", &_jetAffectorTranslator},
        {"LinearForce", &_linearForceAffectorTranslator},
        {"PlaneCollider", &_planeColliderTranslator},
        {"Randomiser", &_randomiserTranslator},
        {"Scale", &_scaleAffectorTranslator},
        {"ScaleVelocity", &_scaleVelocityAffectorTranslator},
        {"SineForce", &_sineForceAffectorTranslator},
        {"SphereCollider", &_sphereColliderTranslator},
        {"TextureAnimator", &_textureAnimatorTranslator},
        {"TextureRotator", &_textureRotatorTranslator},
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
