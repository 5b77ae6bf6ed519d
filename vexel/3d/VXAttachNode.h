#pragma once

#include "vexel/math/VXMat4.h"
#include "vexel/scene/VXNode.h"

namespace vexel {

class Bone3D;

// A child of a Sprite3D that follows one bone of the sprite's skeleton: what is added under it moves
// with the bone. Its transform to the parent is (bone world matrix) x (its own local transform),
// rebuilt at every visit.
class AttachNode : public Node {
public:
    static AttachNode* create(Bone3D* attachBone);
    ~AttachNode() override;

    Bone3D* getAttachBone() const { return _attachBone; }

    const Mat4& getNodeToParentTransform() const override;
    Mat4 getNodeToWorldTransform() const override;
    // The inverse of the node-to-world transform.
    Mat4 getWorldToNodeTransform() const override;
    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;

protected:
    AttachNode() = default;

    // Retained: an attach node a script keeps after its sprite let go of the skeleton still points
    // at a live bone.
    Bone3D* _attachBone = nullptr;
    mutable Mat4 _transformToParent;
};

} // namespace vexel
