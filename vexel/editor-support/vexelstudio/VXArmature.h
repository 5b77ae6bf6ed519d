#pragma once

#include <string>
#include <unordered_set>
#include <vector>

#include "vexel/core/VXMap.h"
#include "vexel/core/VXRefLink.h"
#include "vexel/core/VXVector.h"
#include "vexel/editor-support/vexelstudio/VXArmaturePose.h"
#include "vexel/math/VXTypes.h"
#include "vexel/scene/VXNode.h"
#include "vexel/scene/VXProtocols.h"

namespace vexelstudio {

class ArmatureAnimation;
class ArmatureData;
class BatchNode;
class Bone;

// The scene node of one skeletal animation, built from the armature and animation records of one
// name in the registry: a tree of bones, each showing one display, played by its movement player.
// Its update advances the player and the bone tree; its visit draws every bone's display itself,
// in bone Z order, under the armature's model-view matrix (bones are never visited as nodes).
class Armature : public vexel::Node, public vexel::BlendProtocol {
public:
    static Armature* create();
    static Armature* create(const std::string& name);
    static Armature* create(const std::string& name, Bone* parentBone);
    Armature() = default;
    ~Armature() override;

    void setAnchorPoint(const vexel::Vec2& point) override;
    const vexel::Vec2& getAnchorPointInPoints() const override { return _realAnchorPointInPoints; }
    void onEnter() override;
    void onExit() override;
    void draw(vexel::Renderer* renderer, const vexel::Mat4& transform, uint32_t flags) override;
    void visit(vexel::Renderer* renderer, const vexel::Mat4& parentTransform, uint32_t parentFlags) override;
    vexel::Rect getBoundingBox() const override;
    void update(float dt) override;
    // A bone's z order set from here tells the bone, as its own setter does.
    void reorderChild(vexel::Node* child, int localZOrder) override;
    const vexel::Mat4& getNodeToParentTransform() const override;
    bool init() override { return init(""); }
    using vexel::Node::visit;
    using vexel::Node::draw;

    virtual bool init(const std::string& name);
    virtual bool init(const std::string& name, Bone* parentBone);
    virtual void addBone(Bone* bone, const std::string& parentName);
    virtual Bone* getBone(const std::string& name) const;
    virtual void changeBoneParent(Bone* bone, const std::string& parentName);
    virtual void removeBone(Bone* bone, bool recursion);
    void setBlendFunc(const vexel::BlendFunc& blendFunc) override { _blendFunc = blendFunc; }
    const vexel::BlendFunc& getBlendFunc() const override { return _blendFunc; }
    virtual void updateOffsetPoint();
    virtual const vexel::Vec2& getOffsetPoints() const { return _offsetPoint; }
    virtual void setAnimation(ArmatureAnimation* animation);
    virtual ArmatureAnimation* getAnimation() const { return _animation; }
    virtual bool getArmatureTransformDirty() const { return _armatureTransformDirty; }
    virtual void drawColliderOutlines();
    virtual void setArmatureData(ArmatureData* armatureData);
    virtual ArmatureData* getArmatureData() const { return _armatureData; }
    virtual void setParentBone(Bone* parentBone);
    virtual Bone* getParentBone() const { return _parentBone; }
    virtual void setVersion(float version) { _version = version; }
    virtual float getVersion() const { return _version; }
    virtual void setBatchNode(BatchNode* batchNode);
    virtual BatchNode* getBatchNode() const { return _batchNode; }

    const vexel::Map<std::string, Bone*>& getBoneDic() const { return _boneDic; }
    const vexel::Vector<Bone*>& getTopBoneList() const { return _topBoneList; }
    Bone* getBoneAtPoint(float x, float y) const;
    Bone* createBoneWithParents(const std::string& boneName);
    bool isUpdating() const { return _updating > 0; }
    // The packed pose of the bones, which the update keeps where it can (see ArmaturePose).
    ArmaturePose& pose() { return _pose; }
    const ArmaturePose& pose() const { return _pose; }
    // Writes the pose back to the bones and builds it again at the next update.
    void invalidatePose() { if (_pose.isBuilt() || !_pose.wantsBuild()) _pose.invalidate(); }
    // Off, every update is the general one (for comparing the two).
    void setPackedPoseEnabled(bool enabled);
    bool isPackedPoseEnabled() const { return _packedPoseEnabled; }

private:
    // Retained, unlike the description of the format: the registry may drop the record (a file
    // forgotten, a second empty armature) while bones still read it.
    ArmatureData* _armatureData = nullptr;
    // Neither is owned: the batch node that drew the armature, and the bone of another armature that
    // shows this one. Each reads null once it is gone.
    BatchNode* _batchNode = nullptr;
    vexel::RefPointerLink<BatchNode> _batchNodeLink{&_batchNode};
    Bone* _parentBone = nullptr;
    vexel::RefPointerLink<Bone> _parentBoneLink{&_parentBone};
    float _version = 0;
    mutable bool _armatureTransformDirty = true;
    vexel::Map<std::string, Bone*> _boneDic;
    vexel::Vector<Bone*> _topBoneList;
    vexel::BlendFunc _blendFunc = {vexel::BlendFunc::GL_ONE_FACTOR, vexel::BlendFunc::GL_ONE_MINUS_SRC_ALPHA_FACTOR};
    vexel::Vec2 _offsetPoint;
    vexel::Vec2 _realAnchorPointInPoints;
    ArmatureAnimation* _animation = nullptr; // retained
    // While this armature draws, measures or updates: an armature shown inside itself (directly or
    // through others) is passed over there. A movement listener may update it again from inside.
    bool _drawing = false;
    mutable bool _measuring = false;
    int _updating = 0;
    // While init builds the bones of records whose levels it checked.
    bool _bonesFromCheckedRecords = false;
    ArmaturePose _pose;
    bool _packedPoseEnabled = true;
};

} // namespace vexelstudio
