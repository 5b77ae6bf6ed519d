#pragma once

#include <cstdint>
#include <string>

#include "vexel/core/VXRefLink.h"
#include "vexel/math/VXMat4.h"
#include "vexel/math/VXTypes.h"
#include "vexel/scene/VXNode.h"

namespace vexelstudio {

class Armature;
class BaseData;
class BoneData;
class ColliderDetector;
class DisplayData;
class DisplayManager;
class FrameData;
class Tween;

// One joint of an armature: its description, the pose its tween writes every frame, its displays
// and its armature-space transform. A scene child of its armature, but never visited as a node: its
// position, scale, skew and rotation act as an offset added to the animated pose, and the armature
// draws its display. A child bone is a scene child of the armature and a hierarchy child of its
// parent bone at once: getChildren of a bone answers its child bones, which are kept apart from the
// node's own scene children so that no node is ever entered, exited or cleaned up twice.
class Bone : public vexel::Node {
public:
    static Bone* create();
    static Bone* create(const std::string& name);
    Bone() = default;
    ~Bone() override;

    bool init() override { return init(""); }
    void setLocalZOrder(int localZOrder) override;
    void setLocalZOrderValue(int localZOrder) override;
    // Its z order, blend, display index or display choice changed: the packed pose no longer
    // knows what entering a keyframe would change.
    void keyStateChanged();
    void update(float dt) override;
    // This bone's transform and display, without its children.
    void updateSelf(float dt);
    vexel::Mat4 getNodeToWorldTransform() const override;
    void updateColor() override;

    virtual bool init(const std::string& name);
    virtual void setTransformDirty(bool dirty);
    virtual bool isTransformDirty() const;
    virtual vexel::Mat4 getNodeToArmatureTransform() const;
    virtual ColliderDetector* getColliderDetector() const;
    virtual void setBoneData(BoneData* boneData);
    virtual BoneData* getBoneData() const { return _boneData; }
    virtual void setArmature(Armature* armature);
    virtual Armature* getArmature() const { return _armature; }
    virtual void setChildArmature(Armature* armature);
    virtual Armature* getChildArmature() const { return _childArmature; }
    virtual DisplayManager* getDisplayManager() const { return _displayManager; }
    virtual void setIgnoreMovementBoneData(bool ignore) { _ignoreMovementBoneData = ignore; }
    virtual bool isIgnoreMovementBoneData() const { return _ignoreMovementBoneData; }
    virtual bool ignoresMovementBoneData() const { return isIgnoreMovementBoneData(); }
    virtual void setBlendFunc(const vexel::BlendFunc& blendFunc);
    virtual const vexel::BlendFunc& getBlendFunc() const { return _blendFunc; }
    virtual void setBlendDirty(bool dirty) { _blendDirty = dirty; }
    virtual bool isBlendDirty() const { return _blendDirty; }
    // Both may be written through: the armature's packed pose lets go of what they hold.
    virtual FrameData* getTweenData() const;
    virtual BaseData* getWorldInfo() const;

    // The node offsets added to the animated pose: the armature's packed pose reads them again.
    // (The other position setters come here; a normalized position is applied in a visit only.)
    void setPosition(float x, float y) override;
    using vexel::Node::setPosition;
    void setScaleX(float scaleX) override;
    void setScaleY(float scaleY) override;
    void setScale(float scale) override;
    void setScale(float scaleX, float scaleY) override;
    using vexel::Node::setScale;
    void setSkewX(float skewX) override;
    void setSkewY(float skewY) override;
    void setRotation(float rotation) override;
    void setRotationSkewX(float rotationX) override;
    void setRotationSkewY(float rotationY) override;
    void setRotation3D(const vexel::Vec3& rotation) override;
    void setRotationQuat(const vexel::Quaternion& quat) override;
    // Something the armature's packed pose copied from this bone changed: the pose is built again.
    void poseChanged();
    // Brings the bone's tween pose, world info and matrix up to date with the armature's pose.
    void syncPose() const;

    void addChildBone(Bone* child);
    // Whether the child, with the bones below it, may hang from this bone within the limit on the
    // levels of a bone tree; false with one line.
    bool fitsChildBone(const Bone* child) const;
    void removeChildBone(Bone* child, bool recursion);
    void removeFromParent(bool recursion);
    using vexel::Node::removeFromParent;
    // Through the parent's child list, which is what clears the link when the parent goes.
    void setParentBone(Bone* parent);
    Bone* getParentBone() const { return _parentBone; }
    Tween* getTween() const { return _tween; }
    // Asks for the lines that entering a keyframe reads (display, z order, blend), ahead of it:
    // the first line too, whose table its calls go through.
    void prefetchForKeyFrame() const
    {
        __builtin_prefetch(this);
        __builtin_prefetch(&_displayManager);
        __builtin_prefetch(&_dataVersion);
        __builtin_prefetch(&_blendFunc);
        __builtin_prefetch(&_localZOrder);
    }
    // What entering a keyframe reads of the display manager and the bone's record, once the
    // bone's lines are here.
    void prefetchDisplaysForKeyFrame() const;
    void updateZOrder();
    void composeWithParent(const Bone* parent);
    // Whether bone is this bone or one of its parent bones.
    bool descendsFrom(const Bone* bone) const;

    vexel::Node* getDisplayRenderNode() const;
    int getDisplayRenderNodeType() const;
    void addDisplay(DisplayData* displayData, int index);
    void addDisplay(vexel::Node* display, int index);
    void removeDisplay(int index);
    void changeDisplayWithIndex(int index, bool force);
    void changeDisplayWithName(const std::string& name, bool force);

    // The child bones, in the order they were added.
    vexel::Vector<vexel::Node*>& getChildren() override { return _childBones; }
    const vexel::Vector<vexel::Node*>& getChildren() const override { return _childBones; }
    ssize_t getChildrenCount() const override { return _childBones.size(); }
    // Its child bones are its armature's children too: a walk over the tree meets each there once,
    // and not again below every bone above it (a chain of bones is as flat as the armature's list).
    const vexel::Vector<vexel::Node*>& getChildrenToWalk() const override { return _children; }

private:
    friend class ArmaturePose;
    friend class Armature;

    // addChildBone without the check of the levels, for an armature building bones whose records
    // it checked.
    void linkChildBone(Bone* child);

    BoneData* _boneData = nullptr;             // retained
    // The armature, the parent bone and the bone a nested armature hangs from hold this bone (or the
    // armature that holds it); each reads null once it is gone.
    Armature* _armature = nullptr;
    vexel::RefPointerLink<Armature> _armatureLink{&_armature};
    Armature* _childArmature = nullptr;        // retained
    DisplayManager* _displayManager = nullptr; // owned
    bool _ignoreMovementBoneData = false;
    vexel::BlendFunc _blendFunc = {vexel::BlendFunc::GL_ONE_FACTOR, vexel::BlendFunc::GL_ONE_MINUS_SRC_ALPHA_FACTOR};
    bool _blendDirty = false;
    Tween* _tween = nullptr;                   // owned
    FrameData* _tweenData = nullptr;           // owned
    Bone* _parentBone = nullptr;
    vexel::RefPointerLink<Bone> _parentBoneLink{&_parentBone};
    bool _boneTransformDirty = true;
    // This bone's entry in its armature's packed pose.
    uint32_t _poseIndex = UINT32_MAX;
    mutable vexel::Mat4 _worldTransform;
    BaseData* _worldInfo = nullptr;            // owned
    Bone* _armatureParentBone = nullptr;
    vexel::RefPointerLink<Bone> _armatureParentBoneLink{&_armatureParentBone};
    float _dataVersion = 0;
    vexel::Vector<vexel::Node*> _childBones;
};

} // namespace vexelstudio
