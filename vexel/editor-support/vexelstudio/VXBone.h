#pragma once

#include <string>
#include <vector>

#include "vexel/editor-support/vexelstudio/VXArmatureObservers.h"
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
class Bone : public vexel::Node, public ArmatureObserver {
public:
    static Bone* create();
    static Bone* create(const std::string& name);
    Bone() = default;
    ~Bone() override;

    bool init() override { return init(""); }
    void setLocalZOrder(int localZOrder) override;
    void update(float dt) override;
    // This bone's transform and display, without its children.
    void updateSelf(float dt);
    vexel::Mat4 getNodeToWorldTransform() const override;
    void updateColor() override;

    virtual bool init(const std::string& name);
    virtual void setTransformDirty(bool dirty) { _boneTransformDirty = dirty; }
    virtual bool isTransformDirty() const { return _boneTransformDirty; }
    virtual vexel::Mat4 getNodeToArmatureTransform() const { return _worldTransform; }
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
    virtual FrameData* getTweenData() const { return _tweenData; }
    virtual BaseData* getWorldInfo() const { return _worldInfo; }

    void addChildBone(Bone* child);
    void removeChildBone(Bone* child, bool recursion);
    void removeFromParent(bool recursion);
    using vexel::Node::removeFromParent;
    // Through the parent's child list, which is what clears the link when the parent goes.
    void setParentBone(Bone* parent);
    Bone* getParentBone() const { return _parentBone; }
    Tween* getTween() const { return _tween; }
    void updateZOrder();
    void composeWithParent(const Bone* parent);
    // Whether bone is this bone or one of its parent bones.
    bool descendsFrom(const Bone* bone) const;
    void addObserver(BoneObserver* observer);
    void removeObserver(BoneObserver* observer);
    void armatureGone(Armature* armature) override;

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

private:
    BoneData* _boneData = nullptr;             // retained
    Armature* _armature = nullptr;
    Armature* _childArmature = nullptr;        // retained
    DisplayManager* _displayManager = nullptr; // owned
    bool _ignoreMovementBoneData = false;
    vexel::BlendFunc _blendFunc = {vexel::BlendFunc::GL_ONE_FACTOR, vexel::BlendFunc::GL_ONE_MINUS_SRC_ALPHA_FACTOR};
    bool _blendDirty = false;
    Tween* _tween = nullptr;                   // owned
    FrameData* _tweenData = nullptr;           // owned
    Bone* _parentBone = nullptr;
    bool _boneTransformDirty = true;
    vexel::Mat4 _worldTransform;
    BaseData* _worldInfo = nullptr;            // owned
    Bone* _armatureParentBone = nullptr;
    float _dataVersion = 0;
    vexel::Vector<vexel::Node*> _childBones;
    std::vector<BoneObserver*> _observers;
};

} // namespace vexelstudio
