#include "vexel/audio/ios/VXAudioModifiers.h"

#include <cmath>

#include "vexel/audio/ios/VXAudioManager.h"
#include "vexel/audio/ios/VXSoundEngine.h"

namespace VexelAudio {
namespace ios {

VAFloatInterpolator::VAFloatInterpolator(int type, float startVal, float endVal)
    : _start(startVal), _end(endVal), _interpolationType(type)
{
}

float VAFloatInterpolator::interpolate(float t) const
{
    if (!(t < 1.0f)) return _end; // also for NaN
    switch (_interpolationType) {
    case kVAInterpolationTypeLinear: return _start + (_end - _start) * t;
    case kVAInterpolationTypeSCurve: {
        float v = static_cast<float>(static_cast<double>(t) * t * (3.0 - 2.0 * t));
        return _start + (_end - _start) * v;
    }
    case kVAInterpolationTypeExponential: {
        float v;
        if (_end > _start) v = t == 0.0f ? 0.0f : static_cast<float>(std::pow(2.0, 10.0 * (t - 1.0)) - 0.001);
        else v = static_cast<float>(1.0 - std::pow(2.0, -10.0 * t));
        return _start + (_end - _start) * v;
    }
    default: return 0.0f;
    }
}

VAPropertyModifier::VAPropertyModifier(vexel::Ref* target, int interpolationType, float startVal, float endVal)
    : _target(target), _interpolator(new VAFloatInterpolator(interpolationType, startVal, endVal)),
      _startValue(startVal), _endValue(endVal)
{
    if (_target) _target->retain();
}

VAPropertyModifier::~VAPropertyModifier()
{
    if (_target) _target->release();
    _interpolator->release();
}

void VAPropertyModifier::modify(float t)
{
    if (t < 1.0f) {
        _setTargetProperty(_interpolator->interpolate(t));
        return;
    }
    _setTargetProperty(_endValue);
    if (_stopTargetWhenComplete) _stopTarget();
}

void VAPropertyModifier::setStartValue(float value)
{
    _startValue = value;
    _interpolator->setStart(value);
}

void VAPropertyModifier::setEndValue(float value)
{
    _endValue = value;
    _interpolator->setEnd(value);
}

VASoundSourceFader::VASoundSourceFader(VASoundSource* target, int type, float startVal, float endVal)
    : VAPropertyModifier(target, type, startVal, endVal)
{
}

VASoundSource* VASoundSourceFader::source() const
{
    return static_cast<VASoundSource*>(_target);
}

void VASoundSourceFader::_setTargetProperty(float value)
{
    if (source()) source()->setGain(value);
}

float VASoundSourceFader::_getTargetProperty()
{
    return source() ? source()->gain() : 0.0f;
}

void VASoundSourceFader::_stopTarget()
{
    if (source()) source()->stop();
}

void VASoundSourcePanner::_setTargetProperty(float value)
{
    if (source()) source()->setPan(value);
}

float VASoundSourcePanner::_getTargetProperty()
{
    return source() ? source()->pan() : 0.0f;
}

void VASoundSourcePitchBender::_setTargetProperty(float value)
{
    if (source()) source()->setPitch(value);
}

float VASoundSourcePitchBender::_getTargetProperty()
{
    return source() ? source()->pitch() : 0.0f;
}

VASoundEngineFader::VASoundEngineFader(VASoundEngine* target, int type, float startVal, float endVal)
    : VAPropertyModifier(target, type, startVal, endVal)
{
}

void VASoundEngineFader::_setTargetProperty(float value)
{
    if (_target) static_cast<VASoundEngine*>(_target)->setMasterGain(value);
}

float VASoundEngineFader::_getTargetProperty()
{
    return _target ? static_cast<VASoundEngine*>(_target)->masterGain() : 0.0f;
}

void VASoundEngineFader::_stopTarget()
{
    if (_target) static_cast<VASoundEngine*>(_target)->stopAllSounds();
}

VALongAudioSourceFader::VALongAudioSourceFader(VALongAudioSource* target, int type, float startVal, float endVal)
    : VAPropertyModifier(target, type, startVal, endVal)
{
}

void VALongAudioSourceFader::_setTargetProperty(float value)
{
    if (_target) static_cast<VALongAudioSource*>(_target)->setVolume(value);
}

float VALongAudioSourceFader::_getTargetProperty()
{
    return _target ? static_cast<VALongAudioSource*>(_target)->volume() : 0.0f;
}

void VALongAudioSourceFader::_stopTarget()
{
    if (_target) static_cast<VALongAudioSource*>(_target)->pause();
}

} // namespace ios
} // namespace VexelAudio
