#include "vexel/3d/VXAttachNode.h"

#include <new>

#include "vexel/3d/VXSkeleton3D.h"

namespace vexel {

AttachNode* AttachNode::create(Bone3D* attachBone)
{
    auto* node = new (std::nothrow) AttachNode();
    if (!node) return nullptr;
    node->_attachBone = attachBone;
    VX_SAFE_RETAIN(attachBone);
    node->autorelease();
    return node;
}

AttachNode::~AttachNode()
{
    VX_SAFE_RELEASE(_attachBone);
}

const Mat4& AttachNode::getNodeToParentTransform() const
{
    const Mat4& own = Node::getNodeToParentTransform();
    _transformToParent = _attachBone ? _attachBone->getWorldMatrix() * own : own;
    return _transformToParent;
}

Mat4 AttachNode::getNodeToWorldTransform() const
{
    return Node::getNodeToWorldTransform();
}

Mat4 AttachNode::getWorldToNodeTransform() const
{
    return getNodeToWorldTransform().getInversed();
}

void AttachNode::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags)
{
    (void)parentFlags;
    // The bone moves without telling the node: its model-view is rebuilt every frame.
    Node::visit(renderer, parentTransform, FLAGS_TRANSFORM_DIRTY | FLAGS_CONTENT_SIZE_DIRTY);
}

} // namespace vexel
