#pragma once

#include "vexel/core/VXRef.h"

namespace VexelAudio {
namespace ios {

class VALongAudioSource;
class VASoundEngine;
class VASoundSource;

enum VAInterpolationType { kVAInterpolationTypeLinear = 0, kVAInterpolationTypeSCurve = 1, kVAInterpolationTypeExponential = 2 };

// A curve from a start to an end value over t in [0, 1]; an unknown type gives 0.
class VAFloatInterpolator : public vexel::Ref {
public:
    VAFloatInterpolator(int type, float startVal, float endVal);
    float interpolate(float t) const;
    float start() const { return _start; }
    void setStart(float start) { _start = start; }
    float end() const { return _end; }
    void setEnd(float end) { _end = end; }
    int interpolationType() const { return _interpolationType; }
    void setInterpolationType(int type) { _interpolationType = type; }

private:
    float _start;
    float _end;
    int _interpolationType;
};

// Moves one property of an audio object along a curve; the caller passes the elapsed fraction. The
// target is retained.
class VAPropertyModifier : public vexel::Ref {
public:
    VAPropertyModifier(vexel::Ref* target, int interpolationType, float startVal, float endVal);
    ~VAPropertyModifier() override;

    void modify(float t);
    float startValue() const { return _startValue; }
    void setStartValue(float value);
    float endValue() const { return _endValue; }
    void setEndValue(float value);
    int interpolationType() const { return _interpolator->interpolationType(); }
    void setInterpolationType(int type) { _interpolator->setInterpolationType(type); }
    bool stopTargetWhenComplete() const { return _stopTargetWhenComplete; }
    void setStopTargetWhenComplete(bool stop) { _stopTargetWhenComplete = stop; }

protected:
    virtual void _setTargetProperty(float value) {}
    virtual float _getTargetProperty() { return 0.0f; }
    virtual void _stopTarget() {}

    vexel::Ref* _target;

private:
    VAFloatInterpolator* _interpolator;
    float _startValue;
    float _endValue;
    bool _stopTargetWhenComplete = false;
};

// Each subclass takes only its own kind of target. The panner and the pitch bender share the fader's
// target and its stop.
class VASoundSourceFader : public VAPropertyModifier {
public:
    VASoundSourceFader(VASoundSource* target, int type, float startVal, float endVal);

protected:
    void _setTargetProperty(float value) override;
    float _getTargetProperty() override;
    void _stopTarget() override;
    VASoundSource* source() const;
};

class VASoundSourcePanner : public VASoundSourceFader {
public:
    using VASoundSourceFader::VASoundSourceFader;

protected:
    void _setTargetProperty(float value) override;
    float _getTargetProperty() override;
};

class VASoundSourcePitchBender : public VASoundSourceFader {
public:
    using VASoundSourceFader::VASoundSourceFader;

protected:
    void _setTargetProperty(float value) override;
    float _getTargetProperty() override;
};

class VASoundEngineFader : public VAPropertyModifier {
public:
    VASoundEngineFader(VASoundEngine* target, int type, float startVal, float endVal);

protected:
    void _setTargetProperty(float value) override;
    float _getTargetProperty() override;
    void _stopTarget() override;
};

class VALongAudioSourceFader : public VAPropertyModifier {
public:
    VALongAudioSourceFader(VALongAudioSource* target, int type, float startVal, float endVal);

protected:
    void _setTargetProperty(float value) override;
    float _getTargetProperty() override;
    void _stopTarget() override;
};

} // namespace ios
} // namespace VexelAudio
