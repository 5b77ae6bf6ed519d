#pragma once

// The plain records of an armature as read from an editor export: bone and keyframe transforms,
// display descriptions, armatures, movements and their per-bone tracks, sub-textures and their
// collider outlines. Angles are radians; a plain rotation r is stored as skewX = r, skewY = -r.

#include <string>
#include <vector>

#include "vexel/core/VXMap.h"
#include "vexel/core/VXRef.h"
#include "vexel/core/VXVector.h"
#include "vexel/math/VXTypes.h"
#include "vexel/math/VXVec2.h"

namespace vexelstudio {

// From this export version on, keyframes are relative to the bone's rest pose and sprite displays
// carry their own skin offset.
constexpr float kVersionCombined = 0.3f;
// Below this version keyframe rotations are unwrapped on reading.
constexpr float kVersionChangeRotationRange = 1.0f;
// From this version on, colours are read from a "color" object.
constexpr float kVersionColorReading = 1.1f;

// The transform and colour of a bone or a keyframe.
class BaseData : public vexel::Ref {
public:
    static BaseData* create();
    BaseData() = default;
    ~BaseData() override = default;

    virtual void copy(const BaseData* other);
    // This record becomes to - from; with limit the skews are folded towards the half-turn range.
    virtual void subtract(BaseData* from, BaseData* to, bool limit);
    virtual void setColor(const vexel::Color4B& color);
    virtual vexel::Color4B getColor();

    float x = 0, y = 0;
    int zOrder = 0;
    float skewX = 0, skewY = 0;
    float scaleX = 1, scaleY = 1;
    float tweenRotate = 0;
    bool isUseColorInfo = false;
    // Signed: differences of colours are stored in the same fields.
    int a = 255, r = 255, g = 255, b = 255;
};

// Display kinds a bone can show.
enum DisplayType { VX_DISPLAY_SPRITE = 0, VX_DISPLAY_ARMATURE = 1, VX_DISPLAY_PARTICLE = 2, VX_DISPLAY_MAX = 3 };

class DisplayData : public vexel::Ref {
public:
    static DisplayData* create();
    DisplayData() = default;
    ~DisplayData() override = default;

    virtual void copy(const DisplayData* other);

    int displayType = VX_DISPLAY_MAX;
    // A sprite frame name, an armature name or a particle plist path, by kind.
    std::string displayName;
};

class SpriteDisplayData : public DisplayData {
public:
    static SpriteDisplayData* create();
    SpriteDisplayData() { displayType = VX_DISPLAY_SPRITE; }
    void copy(const DisplayData* other) override;

    // The sprite image's offset inside its bone (held by value).
    BaseData skinData;
};

class ArmatureDisplayData : public DisplayData {
public:
    static ArmatureDisplayData* create();
    ArmatureDisplayData() { displayType = VX_DISPLAY_ARMATURE; }
};

class ParticleDisplayData : public DisplayData {
public:
    static ParticleDisplayData* create();
    ParticleDisplayData() { displayType = VX_DISPLAY_PARTICLE; }
};

// One bone of an armature; the inherited transform is its rest transform.
class BoneData : public BaseData {
public:
    static BoneData* create();
    virtual bool init() { return true; }

    void addDisplayData(DisplayData* displayData);
    // Null for an index outside the display list.
    DisplayData* getDisplayData(int index);

    std::string name;
    std::string parentName;
    vexel::Vector<DisplayData*> displayDataList;
};

class ArmatureData : public vexel::Ref {
public:
    static ArmatureData* create();
    bool init() { return true; }

    // Replaces (and releases) a bone of the same name.
    void addBoneData(BoneData* boneData);
    BoneData* getBoneData(const std::string& boneName);
    // Levels of the bone tree an armature builds from these records, a top bone at level 1:
    // following parent names, a bone whose parent has no record is a top bone, and a parent met
    // again (a circle) makes the bone it is the parent of one.
    int boneTreeDepth() const;

    std::string name;
    vexel::Map<std::string, BoneData*> boneDataDic;
    float dataVersion = 0.1f;
};

// One keyframe of one bone in one movement.
class FrameData : public BaseData {
public:
    static FrameData* create();
    ~FrameData() override;

    // Copies the transform and, from another keyframe, its timing, easing and blending; never the
    // frame index or the four names.
    void copy(const BaseData* other) override;
    // copy for another keyframe, which the tweens call every time they enter a segment.
    void copy(const FrameData* other);
    // Replaces the easing parameters with a copy of count values.
    void setEasingParams(const float* params, int count);

    int frameIndex = 0;
    int duration = 1;
    int tweenEasing = 0;
    int easingParamCount = 0;
    float* easingParams = nullptr;
    bool isTween = true;
    int displayIndex = 0;
    vexel::BlendFunc blendFunc = {vexel::BlendFunc::GL_ONE_FACTOR, vexel::BlendFunc::GL_ONE_MINUS_SRC_ALPHA_FACTOR};
    std::string eventName;
    std::string movementName;
    std::string soundName;
    std::string soundEffectName;
};

// The keyframes of one bone in one movement.
class MovementBoneData : public vexel::Ref {
public:
    static MovementBoneData* create();
    virtual bool init() { return true; }

    void addFrameData(FrameData* frameData);
    // Null for an index outside the frame list.
    FrameData* getFrameData(int index);

    float delay = 0;
    float scale = 1;
    float duration = 0;
    std::string name;
    vexel::Vector<FrameData*> frameList;
};

// One named movement (an animation clip).
class MovementData : public vexel::Ref {
public:
    static MovementData* create();

    void addMovementBoneData(MovementBoneData* movementBoneData);
    MovementBoneData* getMovementBoneData(const std::string& boneName);

    std::string name;
    int duration = 0;
    float scale = 1;
    int durationTo = 0;
    int durationTween = 0;
    bool loop = true;
    int tweenEasing = 0;
    vexel::Map<std::string, MovementBoneData*> movementBoneDataDic;
};

// Every movement of one armature.
class AnimationData : public vexel::Ref {
public:
    static AnimationData* create();

    // Replaces a movement of the same name; the name is appended to movementNames in any case.
    void addMovement(MovementData* movementData);
    MovementData* getMovement(const std::string& movementName);
    ssize_t getMovementCount() const { return movementDataDic.size(); }

    std::string name;
    vexel::Map<std::string, MovementData*> movementDataDic;
    std::vector<std::string> movementNames;
};

// One collider outline.
class ContourData : public vexel::Ref {
public:
    static ContourData* create();
    virtual bool init() { return true; }
    virtual void addVertex(const vexel::Vec2& vertex) { vertexList.push_back(vertex); }

    std::vector<vexel::Vec2> vertexList;
};

// One sub-texture of an armature's image sheet.
class TextureData : public vexel::Ref {
public:
    static TextureData* create();
    virtual bool init() { return true; }

    void addContourData(ContourData* contourData);
    // Null for an index outside the contour list.
    ContourData* getContourData(int index);

    float height = 0;
    float width = 0;
    float pivotX = 0.5f, pivotY = 0.5f;
    std::string name;
    vexel::Vector<ContourData*> contourDataList;
};

} // namespace vexelstudio
