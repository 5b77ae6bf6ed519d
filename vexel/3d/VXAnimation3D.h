#pragma once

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
        Curve() = default;
        Curve(const Curve&) = delete;
        Curve& operator=(const Curve&) = delete;
        ~Curve();

        AnimationCurve<3>* translationCurve = nullptr; // retained
        AnimationCurve<4>* rotationCurve = nullptr;    // retained
        AnimationCurve<3>* scaleCurve = nullptr;       // retained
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
