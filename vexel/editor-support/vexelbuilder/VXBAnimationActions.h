#pragma once

// The actions the animation manager builds its tracks from, besides the engine's own.

#include <new>
#include <string>

#include "vexel/actions/VXActionEase.h"
#include "vexel/actions/VXActionInstant.h"
#include "vexel/actions/VXActionInterval.h"

namespace vexel {
class SpriteFrame;
}

namespace vexelbuilder {

class VXBSetSpriteFrame : public vexel::ActionInstant {
public:
    static VXBSetSpriteFrame* create(vexel::SpriteFrame* spriteFrame);
    ~VXBSetSpriteFrame() override;

    void update(float time) override;
    VXBSetSpriteFrame* clone() const override;
    VXBSetSpriteFrame* reverse() const override { return clone(); }

private:
    vexel::SpriteFrame* _spriteFrame = nullptr;
};

// Plays its file once. The pitch, pan and gain a document gives are kept but, as in the editor's own
// player, not used: the effect always plays at pitch 1, pan 0 and gain 1.
class VXBSoundEffect : public vexel::ActionInstant {
public:
    static VXBSoundEffect* actionWithSoundFile(const std::string& file, float pitch, float pan, float gain);

    void update(float time) override;
    VXBSoundEffect* clone() const override;
    VXBSoundEffect* reverse() const override { return clone(); }

private:
    std::string _soundFile;
    float _pitch = 1.0f;
    float _pan = 0.0f;
    float _gain = 1.0f;
};

// Turns one of the node's angles linearly to a target, without normalising: 350 to 10 degrees runs
// back through 340 degrees.
class VXBRotateTo : public vexel::ActionInterval {
public:
    enum class Angle { Rotation, RotationX, RotationY };

    static VXBRotateTo* create(float duration, float angle);

    void startWithTarget(vexel::Node* target) override;
    void update(float time) override;
    VXBRotateTo* clone() const override;
    VXBRotateTo* reverse() const override { return nullptr; }

protected:
    // None when the duration cannot be set.
    template <class T>
    static T* createRotation(float duration, float angle, Angle which)
    {
        auto* action = new (std::nothrow) T();
        if (!action || !action->initWithDuration(duration, angle, which)) {
            delete action;
            return nullptr;
        }
        action->autorelease();
        return action;
    }
    bool initWithDuration(float duration, float angle, Angle which);
    float angleOf(vexel::Node* node) const;
    void setAngleOf(vexel::Node* node, float angle) const;

    Angle _which = Angle::Rotation;
    float _startAngle = 0.0f;
    float _dstAngle = 0.0f;
    float _diffAngle = 0.0f;
};

class VXBRotateXTo : public VXBRotateTo {
public:
    static VXBRotateXTo* create(float duration, float angle);
    VXBRotateXTo* clone() const override;
};

class VXBRotateYTo : public VXBRotateTo {
public:
    static VXBRotateYTo* create(float duration, float angle);
    VXBRotateYTo* clone() const override;
};

// Jumps: the inner action is at its end as soon as the segment starts.
class VXBEaseInstant : public vexel::ActionEase {
public:
    static VXBEaseInstant* create(vexel::ActionInterval* action);

    void update(float time) override;
    VXBEaseInstant* clone() const override;
    VXBEaseInstant* reverse() const override;
};

} // namespace vexelbuilder
