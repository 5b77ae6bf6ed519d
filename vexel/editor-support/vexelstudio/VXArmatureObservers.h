#pragma once

namespace vexelstudio {

class Armature;
class Bone;

// What keeps a pointer to a bone it does not own (a tween, a display manager, a collider detector, a
// skin, a nested armature): told when the bone goes, so that it lets go of it.
class BoneObserver {
public:
    virtual void boneGone(Bone* bone) = 0;

protected:
    ~BoneObserver() = default;
};

// What keeps a pointer to an armature it does not own (its bones, movement players): told when the
// armature goes, so that it lets go of it.
class ArmatureObserver {
public:
    virtual void armatureGone(Armature* armature) = 0;

protected:
    ~ArmatureObserver() = default;
};

} // namespace vexelstudio
