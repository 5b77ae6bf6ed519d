#pragma once

#include <map>
#include <string>
#include <vector>

#include "vexel/core/VXMap.h"
#include "vexel/editor-support/vexelstudio/VXBoneNode.h"

namespace vexelstudio {
namespace timeline {

// The root of an editor skeleton, itself a bone: keeps the registry of its bones by name, named
// skin groups, and one drawing order for every visible bone of the tree. It draws the bones' skins
// in that order and, with debug drawing, its own star and every visible bone's rack in one command.
// A skeleton nested below it keeps the bones below that one to itself and draws them in its own visit.
class SkeletonNode : public BoneNode {
public:
    static SkeletonNode* create();
    SkeletonNode() = default;
    ~SkeletonNode() override;

    bool init() override;
    vexel::Rect getBoundingBox() const override;
    void visit(vexel::Renderer* renderer, const vexel::Mat4& parentTransform, uint32_t parentFlags) override;
    void draw(vexel::Renderer* renderer, const vexel::Mat4& transform, uint32_t flags) override;
    using BoneNode::draw;
    using BoneNode::visit;
    void updateColor() override;

    void changeSkins(const std::map<std::string, std::string>& boneSkinNameMap);
    void changeSkins(const std::string& skinGroupName);
    BoneNode* getBoneNode(const std::string& boneName) const { return _subBonesMap.at(boneName); }
    const vexel::Map<std::string, BoneNode*>& getAllSubBonesMap() const { return _subBonesMap; }
    void addSkinGroup(const std::string& groupName, const std::map<std::string, std::string>& boneSkinNameMap);
    // The visible bones in drawing order, down to the skeletons nested below, refreshed when a bone
    // changed.
    const vexel::Vector<BoneNode*>& getOrderedBones()
    {
        refreshBoneOrder();
        return _subOrderedAllBones;
    }
    size_t getBatchCapacity() const { return _batchedBoneVertices.size(); }
    int getBatchedVertexCount() const { return _batchedVertexCount; }

protected:
    void updateRackVertices() override;
    void drawRack(const vexel::Mat4& transform, uint32_t flags) override;
    void appendRackToBatch(BoneNode* bone) override;
    void visitBoneSkins(vexel::Renderer* renderer, BoneNode* bone) override;

private:
    friend class BoneNode;
    void refreshBoneOrder();
    void collectVisibleBones();
    // What the skeleton's visit draws after its children: the skins of its bones in its order, and
    // with debug drawing its star and the racks.
    void visitOrderedBones(vexel::Renderer* renderer, uint32_t flags, uint32_t parentFlags);
    void drawBatchedRacks(const vexel::Mat4& transform);
    void markBonesChanged()
    {
        _subBonesDirty = true;
        _subBonesOrderDirty = true;
    }
    void markOrderChanged() { _subBonesOrderDirty = true; }

    vexel::Map<std::string, BoneNode*> _subBonesMap;
    vexel::Vec2 _squareVertices[8];
    vexel::Color4F _squareColors[8];
    vexel::Vec3 _noMVPVertices[8];
    std::map<std::string, std::map<std::string, std::string>> _skinGroupMap;
    vexel::Vector<BoneNode*> _subOrderedAllBones;
    bool _subBonesDirty = true;
    bool _subBonesOrderDirty = true;
    std::vector<vexel::Vec3> _batchedBoneVertices;
    std::vector<vexel::Color4F> _batchedBoneColors;
    int _batchedVertexCount = 0;
    vexel::CustomCommand _batchBoneCommand;
};

} // namespace timeline
} // namespace vexelstudio
