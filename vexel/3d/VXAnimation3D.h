#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_map>

#include "vexel/3d/VXAnimationCurve.h"
#include "vexel/3d/VXBundle3DData.h"
#include "vexel/core/VXRef.h"

namespace vexel {

// One named skeletal animation of a model file: translation, rotation and scale curves per bone
// name. Loaded animations are shared through Animation3DCache.
class Animation3D : public Ref {
public:
    struct Curve {
        // The three channels' values at one time, as AnimationCurve::evaluate writes them (a
        // channel without a curve is left as it was).
        struct Values {
            float translation[3];
            float rotation[4];
            float scale[3];
        };

        Curve() = default;
        Curve(const Curve&) = delete;
        Curve& operator=(const Curve&) = delete;
        ~Curve();

        // Every channel the curve has, at `time`, each blended by its own type; `segments` are the
        // channels' key segments of an earlier call (see AnimationCurve::evaluate). Sprites playing
        // one animation in step ask for the same time one after another: the last answer is kept,
        // by the time's bits and the types, and given back while the curves stay the same.
        const Values& evaluate(float time, AnimationInterpolation translationType, AnimationInterpolation rotationType,
                               AnimationInterpolation scaleType, int* segments) const
        {
            uint32_t bits;
            std::memcpy(&bits, &time, sizeof bits);
            const uint32_t types = packTypes(translationType, rotationType, scaleType);
            if (_lastValid && _lastTimeBits == bits && _lastTypes == types) return _last;
            return evaluateNow(time, translationType, rotationType, scaleType, segments);
        }
        // The curves were replaced: the kept answer goes.
        void forgetLastValues() { _lastValid = false; }

        AnimationCurve<3>* translationCurve = nullptr; // retained
        AnimationCurve<4>* rotationCurve = nullptr;    // retained
        AnimationCurve<3>* scaleCurve = nullptr;       // retained

    private:
        static uint32_t packTypes(AnimationInterpolation t, AnimationInterpolation r, AnimationInterpolation s)
        {
            return static_cast<uint32_t>(t) | static_cast<uint32_t>(r) << 8 | static_cast<uint32_t>(s) << 16;
        }
        const Values& evaluateNow(float time, AnimationInterpolation translationType,
                                  AnimationInterpolation rotationType, AnimationInterpolation scaleType,
                                  int* segments) const;

        // Curves are evaluated on the main thread only.
        mutable Values _last = {};
        mutable uint32_t _lastTimeBits = 0;
        mutable uint32_t _lastTypes = 0;
        mutable bool _lastValid = false;
    };

    // The cached animation of the file and name, or a new one; null (logged) when the file holds
    // no such animation.
    static Animation3D* create(const std::string& fileName, const std::string& animationName = "");

    bool initWithFile(const std::string& fileName, const std::string& animationName);
    bool init(const Animation3DData& data);

    Curve* getBoneCurveByName(const std::string& name) const;
    const std::unordered_map<std::string, Curve*>& getBoneCurves() const { return _boneCurves; }
    float getDuration() const { return _duration; }

    Animation3D() = default;
    ~Animation3D() override;

protected:
    std::unordered_map<std::string, Curve*> _boneCurves; // owned
    float _duration = 0.0f;
};

// Loaded animations by (full path of the file) "#" (animation name), each retained for the life of
// the program.
class Animation3DCache {
public:
    static Animation3DCache* getInstance();
    static void destroyInstance();

    Animation3D* getAnimation(const std::string& key) const;
    // An existing key keeps its animation.
    void addAnimation(const std::string& key, Animation3D* animation);
    void removeAllAnimations();

private:
    Animation3DCache() = default;
    ~Animation3DCache();

    std::unordered_map<std::string, Animation3D*> _animations;
};

} // namespace vexel
