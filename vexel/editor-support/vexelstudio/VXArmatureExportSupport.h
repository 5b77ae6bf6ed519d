#pragma once

// What the three armature export readers share: ownership of the records they make, publication in
// the registry, and the track fix-ups of the older export versions.

#include <new>
#include <string>

#include "vexel/core/VXLimits.h"
#include "vexel/editor-support/vexelstudio/VXArmatureDataManager.h"
#include "vexel/editor-support/vexelstudio/VXArmatureDatas.h"
#include "vexel/editor-support/vexelstudio/VXDataReaderHelper.h"

namespace vexelstudio {
namespace export_support {

// One reference to a record a reader made, given up when the reader is done with it: the
// containers it was added to stay its only owners.
template <typename T>
class NewRecord {
public:
    NewRecord() : _record(new (std::nothrow) T()) {}
    ~NewRecord() { VX_SAFE_RELEASE(_record); }
    NewRecord(const NewRecord&) = delete;
    NewRecord& operator=(const NewRecord&) = delete;

    T* get() const { return _record; }
    T* operator->() const { return _record; }
    T& operator*() const { return *_record; }
    explicit operator bool() const { return _record != nullptr; }

private:
    T* _record;
};

// An armature whose bones would nest past the limit is refused, with one line.
inline void publish(ArmatureData* armature, const DataReaderHelper::LoadContext& context)
{
    const std::string where = "Armature data " + armature->name;
    if (!vexel::limits::withinLimit(where.c_str(), "levels of bones", armature->boneTreeDepth(),
                                    vexel::limits::kMaxBoneDepth))
        return;
    ArmatureDataManager::getInstance()->addArmatureData(armature->name, armature, context.filename);
}

inline void publish(AnimationData* animation, const DataReaderHelper::LoadContext& context)
{
    ArmatureDataManager::getInstance()->addAnimationData(animation->name, animation, context.filename);
}

inline void publish(TextureData* texture, const DataReaderHelper::LoadContext& context)
{
    ArmatureDataManager::getInstance()->addTextureData(texture->name, texture, context.filename);
}

// Walking neighbouring keyframes from the last pair to the first, an earlier keyframe whose skew
// differs from the next one's by more than half a turn moves a full turn towards it, so that the
// tween takes the short way.
void unwrapRotations(MovementBoneData& track);
// Appends a copy of the last keyframe at the track's end (older exports leave it implicit).
void appendClosingFrame(MovementBoneData& track);
// The text without everything from its last ".".
std::string stemOf(const std::string& text);
// A number of a file as an int frame count, saturating (a float outside the int range is undefined
// to convert).
int frameCount(double value);

} // namespace export_support
} // namespace vexelstudio
