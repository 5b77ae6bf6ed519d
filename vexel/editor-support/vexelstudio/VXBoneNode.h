#pragma once

#include <string>

#include "vexel/core/VXRefLink.h"
#include "vexel/core/VXVector.h"
#include "vexel/math/VXTypes.h"
#include "vexel/math/VXVec2.h"
#include "vexel/math/VXVec3.h"
#include "vexel/renderer/VXCustomCommand.h"
#include "vexel/scene/VXNode.h"
#include "vexel/scene/VXProtocols.h"

namespace vexelstudio {
namespace timeline {

class SkeletonNode;

// One bone of an editor skeleton as a scene node: its children are child bones (other bone nodes)
// and skins (any other node), some of which are shown. It can draw a debug rack, a kite pointing
// along the bone. Under a skeleton it keeps the skeleton's registry and drawing order current and
// leaves the drawing of its skins and rack to the skeleton.
class BoneNode : public vexel::Node, public vexel::BlendProtocol {
public:
    static BoneNode* create();
    static BoneNode* create(int length);
    BoneNode() = default;
    ~BoneNode() override;

    bool init() override;
    void setLocalZOrder(int localZOrder) override;
    void setAnchorPoint(const vexel::Vec2& anchorPoint) override;
    void setContentSize(const vexel::Size& contentSize) override;
    void setVisible(bool visible) override;
    void addChild(vexel::Node* child, int localZOrder, int tag) override;
    void addChild(vexel::Node* child, int localZOrder, const std::string& name) override;
    using vexel::Node::addChild;
    void removeChild(vexel::Node* child, bool cleanup = true) override;
    void sortAllChildren() override;
    void setName(const std::string& name) override;
    void draw(vexel::Renderer* renderer, const vexel::Mat4& transform, uint32_t flags) override;
    void visit(vexel::Renderer* renderer, const vexel::Mat4& parentTransform, uint32_t parentFlags) override;
    using vexel::Node::draw;
    using vexel::Node::visit;
    vexel::Rect getBoundingBox() const override;
    void updateDisplayedOpacity(uint8_t parentOpacity) override;
    void updateDisplayedColor(const vexel::Color3B& parentColor) override;
    void disableCascadeOpacity() override;
    void disableCascadeColor() override;
    void updateColor() override;

    virtual const vexel::Vector<BoneNode*>& getChildBones() const { return _childBones; }
    virtual vexel::Vector<BoneNode*>& getChildBones() { return _childBones; }
    virtual SkeletonNode* getRootSkeletonNode() const { return _rootSkeleton; }
    virtual void addSkin(vexel::Node* skin, bool display);
    virtual void addSkin(vexel::Node* skin, bool display, bool hideOthers);
    virtual void displaySkin(vexel::Node* skin, bool hideOthers);
    virtual void displaySkin(const std::string& skinName, bool hideOthers);
    virtual vexel::Vector<vexel::Node*> getVisibleSkins() const;
    virtual const vexel::Vector<vexel::Node*>& getSkins() const { return _boneSkins; }
    virtual vexel::Vector<vexel::Node*>& getSkins() { return _boneSkins; }
    void setBlendFunc(const vexel::BlendFunc& blendFunc) override;
    const vexel::BlendFunc& getBlendFunc() const override { return _blendFunc; }
    virtual void setDebugDrawEnabled(bool enabled) { _isRackShow = enabled; }
    virtual bool isDebugDrawEnabled() const { return _isRackShow; }
    virtual void setDebugDrawLength(float length);
    virtual float getDebugDrawLength() const { return static_cast<float>(_rackLength); }
    virtual void setDebugDrawWidth(float width);
    virtual float getDebugDrawWidth() const { return static_cast<float>(_rackWidth); }
    virtual void setDebugDrawColor(const vexel::Color4F& color);
    virtual const vexel::Color4F& getDebugDrawColor() const { return _rackColor; }
    virtual vexel::Rect getVisibleSkinsRect() const;

    vexel::Vector<BoneNode*> getAllSubBones() const;
    vexel::Vector<vexel::Node*> getAllSubSkins() const;

protected:
    virtual void trackChild(vexel::Node* child);
    virtual void untrackChild(vexel::Node* child);
    virtual void attachChildBone(BoneNode* bone);
    virtual void detachChildBone(BoneNode* bone);
    virtual void attachSkin(vexel::Node* skin);
    virtual void detachSkin(vexel::Node* skin);
    virtual void updateRackVertices();
    virtual void drawRack(const vexel::Mat4& transform, uint32_t flags);
    // Called on the root skeleton for each of its ordered bones.
    virtual void appendRackToBatch(BoneNode* bone);
    virtual void visitBoneSkins(vexel::Renderer* renderer, BoneNode* bone);
    void markGeometryChanged();
    void setRootSkeleton(SkeletonNode* root);
    // The visit of a bone or a skeleton and the bones and skeletons below it, with a stack of its
    // own rather than a call of visit for each level, in the order their own visits give.
    static void visitTree(vexel::Renderer* renderer, BoneNode* root, const vexel::Mat4& parentTransform,
                          uint32_t parentFlags);

    friend class SkeletonNode;

    vexel::CustomCommand _customCommand;
    vexel::BlendFunc _blendFunc{vexel::BlendFunc::GL_SRC_ALPHA_FACTOR, vexel::BlendFunc::GL_ONE_MINUS_SRC_ALPHA_FACTOR};
    bool _isRackShow = false;
    vexel::Color4F _rackColor{1, 1, 1, 1};
    int _rackLength = 50;
    int _rackWidth = 20;
    vexel::Vector<BoneNode*> _childBones;
    vexel::Vector<vexel::Node*> _boneSkins;
    // The skeleton at the root of the tree, which holds this bone's ancestors: it reads null once the
    // skeleton is gone, for a bone that its registry never held as well.
    SkeletonNode* _rootSkeleton = nullptr;
    vexel::RefPointerLink<SkeletonNode> _rootSkeletonLink{&_rootSkeleton};
    vexel::Vec2 _squareVertices[4];
    vexel::Color4F _squareColors[4];
    vexel::Vec3 _noMVPVertices[4];
};

} // namespace timeline
} // namespace vexelstudio
