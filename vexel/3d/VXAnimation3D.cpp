#include "vexel/3d/VXAnimation3D.h"

#include <new>
#include <vector>

#include "vexel/3d/VXBundle3D.h"
#include "vexel/core/VXLog.h"
#include "vexel/platform/VXFileUtils.h"

namespace vexel {

namespace {

Animation3DCache* s_animationCache = nullptr;

std::string cacheKey(const std::string& fileName, const std::string& animationName)
{
    return FileUtils::getInstance()->fullPathForFilename(fileName) + "#" + animationName;
}

template <int N, typename Key, typename Fill>
AnimationCurve<N>* curveOf(const std::vector<Key>& keys, Fill fill)
{
    if (keys.empty()) return nullptr;
    std::vector<float> times;
    std::vector<float> values;
    times.reserve(keys.size());
    values.reserve(keys.size() * N);
    for (const Key& key : keys) {
        times.push_back(key.time);
        fill(key, values);
    }
    AnimationCurve<N>* curve = AnimationCurve<N>::create(times.data(), values.data(), static_cast<int>(keys.size()));
    VX_SAFE_RETAIN(curve);
    return curve;
}

} // namespace

Animation3D::Curve::~Curve()
{
    VX_SAFE_RELEASE(translationCurve);
    VX_SAFE_RELEASE(rotationCurve);
    VX_SAFE_RELEASE(scaleCurve);
}

const Animation3D::Curve::Values& Animation3D::Curve::evaluateNow(float time, AnimationInterpolation translationType,
                                                                  AnimationInterpolation rotationType,
                                                                  AnimationInterpolation scaleType, int* segments) const
{
    if (translationCurve) translationCurve->evaluate(time, _last.translation, translationType, segments[0]);
    if (rotationCurve) rotationCurve->evaluate(time, _last.rotation, rotationType, segments[1]);
    if (scaleCurve) scaleCurve->evaluate(time, _last.scale, scaleType, segments[2]);
    // A game's function may answer differently each time, and types past it leave the values as
    // they were: neither is kept.
    const auto kept = [](AnimationInterpolation type) {
        const int value = static_cast<int>(type);
        return value >= 0 && value < static_cast<int>(AnimationInterpolation::USER_FUNCTION);
    };
    _lastValid = kept(translationType) && kept(rotationType) && kept(scaleType);
    std::memcpy(&_lastTimeBits, &time, sizeof _lastTimeBits);
    _lastTypes = packTypes(translationType, rotationType, scaleType);
    return _last;
}

Animation3D* Animation3D::create(const std::string& fileName, const std::string& animationName)
{
    if (Animation3D* cached = Animation3DCache::getInstance()->getAnimation(cacheKey(fileName, animationName)))
        return cached;
    auto* animation = new (std::nothrow) Animation3D();
    if (!animation) return nullptr;
    if (!animation->initWithFile(fileName, animationName)) {
        delete animation;
        return nullptr;
    }
    animation->autorelease();
    return animation;
}

bool Animation3D::initWithFile(const std::string& fileName, const std::string& animationName)
{
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(fileName);
    Bundle3D* bundle = Bundle3D::createBundle();
    if (!bundle) return false;
    Animation3DData data;
    const bool loaded = bundle->load(fullPath) && bundle->loadAnimationData(animationName, data);
    Bundle3D::destroyBundle(bundle);
    if (!loaded) {
        log("Animation3D: %s has no animation \"%s\"", fileName.c_str(), animationName.c_str());
        return false;
    }
    init(data);
    Animation3DCache::getInstance()->addAnimation(cacheKey(fileName, animationName), this);
    return true;
}

bool Animation3D::init(const Animation3DData& data)
{
    _duration = data.totalTime;
    for (auto& entry : _boneCurves) entry.second->forgetLastValues();
    auto curveFor = [this](const std::string& name) -> Curve* {
        Curve*& curve = _boneCurves[name];
        if (!curve) curve = new Curve();
        return curve;
    };
    using Vec3Key = Animation3DData::Vec3Key;
    using QuatKey = Animation3DData::QuatKey;
    auto fillVec3 = [](const Vec3Key& key, std::vector<float>& out) {
        out.insert(out.end(), {key.value.x, key.value.y, key.value.z});
    };
    auto fillQuat = [](const QuatKey& key, std::vector<float>& out) {
        out.insert(out.end(), {key.value.x, key.value.y, key.value.z, key.value.w});
    };
    for (const auto& entry : data.translationKeys) {
        Curve* curve = curveFor(entry.first);
        VX_SAFE_RELEASE_NULL(curve->translationCurve);
        curve->translationCurve = curveOf<3>(entry.second, fillVec3);
    }
    for (const auto& entry : data.rotationKeys) {
        Curve* curve = curveFor(entry.first);
        VX_SAFE_RELEASE_NULL(curve->rotationCurve);
        curve->rotationCurve = curveOf<4>(entry.second, fillQuat);
    }
    for (const auto& entry : data.scaleKeys) {
        Curve* curve = curveFor(entry.first);
        VX_SAFE_RELEASE_NULL(curve->scaleCurve);
        curve->scaleCurve = curveOf<3>(entry.second, fillVec3);
    }
    return true;
}

Animation3D::Curve* Animation3D::getBoneCurveByName(const std::string& name) const
{
    auto found = _boneCurves.find(name);
    return found == _boneCurves.end() ? nullptr : found->second;
}

Animation3D::~Animation3D()
{
    for (auto& entry : _boneCurves) delete entry.second;
}

Animation3DCache* Animation3DCache::getInstance()
{
    if (!s_animationCache) s_animationCache = new (std::nothrow) Animation3DCache();
    return s_animationCache;
}

void Animation3DCache::destroyInstance()
{
    delete s_animationCache;
    s_animationCache = nullptr;
}

Animation3DCache::~Animation3DCache()
{
    removeAllAnimations();
}

Animation3D* Animation3DCache::getAnimation(const std::string& key) const
{
    auto found = _animations.find(key);
    return found == _animations.end() ? nullptr : found->second;
}

void Animation3DCache::addAnimation(const std::string& key, Animation3D* animation)
{
    if (!animation || _animations.count(key)) return;
    animation->retain();
    _animations.emplace(key, animation);
}

void Animation3DCache::removeAllAnimations()
{
    for (auto& entry : _animations) entry.second->release();
    _animations.clear();
}

} // namespace vexel
