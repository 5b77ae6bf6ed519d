#pragma once

#include "vexel/core/VXRef.h"
#include "vexel/core/VXValue.h"

namespace vexelbuilder {

// One point of an animated track: its value (by the track's property type), the sprite frame of a
// frame track, its time and the easing that leads to the next keyframe.
class VXBKeyframe : public vexel::Ref {
public:
    static VXBKeyframe* create();
    ~VXBKeyframe() override;

    const vexel::Value& getValue() const { return _value; }
    void setValue(const vexel::Value& value) { _value = value; }
    vexel::Ref* getObject() const { return _object; }
    void setObject(vexel::Ref* object);
    float getTime() const { return _time; }
    void setTime(float time) { _time = time; }
    int getEasingType() const { return _easingType; }
    void setEasingType(int easingType) { _easingType = easingType; }
    float getEasingOpt() const { return _easingOpt; }
    void setEasingOpt(float easingOpt) { _easingOpt = easingOpt; }

private:
    vexel::Value _value;
    vexel::Ref* _object = nullptr;
    float _time = 0.0f;
    int _easingType = 0;
    float _easingOpt = 0.0f;
};

} // namespace vexelbuilder
