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
    {"Colour", make<PUColorAffector>},
    {"GeometryRotator", make<PUGeometryRotator>},
    {"Gravity", make<PUGravityAffector>},
    {"Jet", make<PUJetAffector>},
    {"LinearForce", make<PULinearForceAffector>},
    {"Randomiser", make<PURandomiser>},
    {"Scale", make<PUScaleAffector>},
    {"ScaleVelocity", make<PUScaleVelocityAffector>},
    {"SineForce", make<PUSineForceAffector>},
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
        {"Dummy01", &_baseForceAffectorTranslator},
        {"Colour", &_colorAffectorTranslator},
        {"GeometryRotator", &_geometryRotatorTranslator},
        {"Gravity", &_gravityAffectorTranslator},
        {"Jet", &_jetAffectorTranslator},
        {"LinearForce", &_linearForceAffectorTranslator},
        {"Randomiser", &_randomiserTranslator},
        {"Scale", &_scaleAffectorTranslator},
        {"ScaleVelocity", &_scaleVelocityAffectorTranslator},
        {"SineForce", &_sineForceAffectorTranslator},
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
