#pragma once

#include <string>

#include "vexel/core/VXClonable.h"
#include "vexel/core/VXRef.h"
#include "vexel/core/VXValue.h"
#include "vexel/core/VXVector.h"
#include "vexel/math/VXGeometry.h"

namespace vexel {

class Node;
class SpriteFrame;
class Texture2D;

// One frame of a frame animation: the image, its length in delay units and data that, when not
// empty, makes showing the frame post the frame-displayed event.
class AnimationFrame : public Ref, public Clonable {
public:
    AnimationFrame() = default;
    // The user data of the frame-displayed event: the sprite and the shown frame's user info,
    // valid only during the dispatch.
    struct DisplayedEventInfo {
        Node* target = nullptr;
        const ValueMap* userInfo = nullptr;
    };

    static AnimationFrame* create(SpriteFrame* spriteFrame, float delayUnits, const ValueMap& userInfo);

    ~AnimationFrame() override;

    bool initWithSpriteFrame(SpriteFrame* spriteFrame, float delayUnits, const ValueMap& userInfo);
    SpriteFrame* getSpriteFrame() const { return _spriteFrame; }
    void setSpriteFrame(SpriteFrame* frame);
    float getDelayUnits() const { return _delayUnits; }
    void setDelayUnits(float delayUnits) { _delayUnits = delayUnits; }
    const ValueMap& getUserInfo() const { return _userInfo; }
    ValueMap& getUserInfo() { return _userInfo; }
    void setUserInfo(const ValueMap& userInfo) { _userInfo = userInfo; }

    // With a copy of the sprite frame.
    AnimationFrame* clone() const override;

protected:
    SpriteFrame* _spriteFrame = nullptr;
    float _delayUnits = 0.0f;
    ValueMap _userInfo;
};

using FrameDisplayedInfo = AnimationFrame::DisplayedEventInfo;

// A list of frames with a time per delay unit, a loop count and whether the sprite's earlier frame
// comes back when an Animate of it stops.
class Animation : public Ref, public Clonable {
public:
    // Empty, one loop.
    static Animation* create();
    // Each sprite frame becomes a frame of one delay unit.
    static Animation* createWithSpriteFrames(const Vector<SpriteFrame*>& frames, float delay = 0.0f,
                                             unsigned int loops = 1);
    static Animation* create(const Vector<AnimationFrame*>& frames, float delayPerUnit, unsigned int loops = 1);

    Animation() = default;
    ~Animation() override;

    bool init();
    bool initWithSpriteFrames(const Vector<SpriteFrame*>& frames, float delay = 0.0f, unsigned int loops = 1);
    // Replaces the frames and adds their units to the total, which is not reset.
    bool initWithAnimationFrames(const Vector<AnimationFrame*>& frames, float delayPerUnit, unsigned int loops);

    void addSpriteFrame(SpriteFrame* frame);
    // A frame of the whole image; nothing is added when the image cannot be loaded.
    void addSpriteFrameWithFile(const std::string& filename);
    void addSpriteFrameWithTexture(Texture2D* texture, const Rect& rect);

    // Seconds for one loop.
    float getDuration() const;
    float getTotalDelayUnits() const { return _totalDelayUnits; }
    const Vector<AnimationFrame*>& getFrames() const { return _frames; }
    // The total of delay units is left as it was.
    void setFrames(const Vector<AnimationFrame*>& frames) { _frames = frames; }
    float getDelayPerUnit() const { return _delayPerUnit; }
    void setDelayPerUnit(float delayPerUnit) { _delayPerUnit = delayPerUnit; }
    unsigned int getLoops() const { return _loops; }
    void setLoops(unsigned int loops) { _loops = loops; }
    bool getRestoreOriginalFrame() const { return _restoreOriginalFrame; }
    void setRestoreOriginalFrame(bool restoreOriginalFrame) { _restoreOriginalFrame = restoreOriginalFrame; }

    // Shares the frame objects.
    Animation* clone() const override;

protected:
    float _totalDelayUnits = 0.0f;
    float _delayPerUnit = 0.0f;
    Vector<AnimationFrame*> _frames;
    bool _restoreOriginalFrame = false;
    unsigned int _loops = 0;
};

} // namespace vexel
