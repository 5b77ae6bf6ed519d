#include "vexel/scene/VXProtectedNode.h"

#include <algorithm>
#include <new>

#include "vexel/core/VXDirector.h"
#include "vexel/core/VXRefLink.h"
#include "vexel/core/VXScriptEngineProtocol.h"
#include "vexel/physics/VXPhysicsBody.h"
#include "vexel/scene/VXScene.h"

namespace vexel {

ProtectedNode* ProtectedNode::create()
{
    return createAutoreleased(new (std::nothrow) ProtectedNode(), [](ProtectedNode* node) { return node->init(); });
}

ProtectedNode::~ProtectedNode()
{
    for (Node* child : _protectedChildren) child->setParent(nullptr);
    releaseChildrenLater(_protectedChildren);
}

void ProtectedNode::addProtectedChild(Node* child)
{
    if (!child) return;
    addProtectedChild(child, child->getLocalZOrder(), child->getTag());
}

void ProtectedNode::addProtectedChild(Node* child, int localZOrder)
{
    if (!child) return;
    addProtectedChild(child, localZOrder, child->getTag());
}

void ProtectedNode::addProtectedChild(Node* child, int localZOrder, int tag)
{
    if (!acceptsChild(child)) return;
    if (_protectedChildren.empty()) _protectedChildren.reserve(4);
    _reorderProtectedChildDirty = true;
    _protectedChildren.pushBack(child);
    child->setLocalZOrder(localZOrder);
    child->setTag(tag);
    adoptChild(this, child);
    child->setOrderOfArrival(s_globalOrderOfArrival++);

    for (Node* node = Scene::anyHasPhysicsWorld() ? this : nullptr; node; node = node->getParent()) {
        auto* scene = dynamic_cast<Scene*>(node);
        if (scene && scene->getPhysicsWorld()) {
            scene->addSubtreeToPhysicsWorld(child);
            break;
        }
    }

    // The child's enter callbacks may let go of this node, or of the child: both are held to the end.
    CallOutScope hold(_running ? this : nullptr, _running ? child : nullptr);
    if (_running) {
        child->onEnter();
        if (_isTransitionFinished) child->onEnterTransitionDidFinish();
    }
    if (_cascadeColorEnabled) updateCascadeColor();
    if (_cascadeOpacityEnabled) updateCascadeOpacity();
}

Node* ProtectedNode::getProtectedChildByTag(int tag)
{
    for (Node* child : _protectedChildren) {
        if (child && child->getTag() == tag) return child;
    }
    return nullptr;
}

void ProtectedNode::detachProtectedChild(Node* child, bool cleanup)
{
    if (_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (PhysicsBody* body = child->getPhysicsBody()) body->removeFromWorld();
    if (cleanup) child->cleanup();
    child->setParent(nullptr);
}

void ProtectedNode::removeProtectedChild(Node* child, bool cleanup)
{
    if (_protectedChildren.empty()) return;
    ssize_t index = _protectedChildren.getIndex(child);
    if (index == -1) return;
    detachProtectedChild(child, cleanup);
    // Looked up again: the exit and cleanup calls may have changed the list.
    index = _protectedChildren.getIndex(child);
    if (index != -1) _protectedChildren.erase(index);
}

void ProtectedNode::removeProtectedChildByTag(int tag, bool cleanup)
{
    if (Node* child = getProtectedChildByTag(tag)) removeProtectedChild(child, cleanup);
}

void ProtectedNode::removeAllProtectedChildren()
{
    removeAllProtectedChildrenWithCleanup(true);
}

void ProtectedNode::removeAllProtectedChildrenWithCleanup(bool cleanup)
{
    // Kept alive by the copy until every child is detached and the list is cleared.
    Vector<Node*> children(_protectedChildren);
    for (Node* child : children) detachProtectedChild(child, cleanup);
    _protectedChildren.clear();
}

void ProtectedNode::reorderProtectedChild(Node* child, int localZOrder)
{
    if (!child) return;
    _reorderProtectedChildDirty = true;
    child->setOrderOfArrival(s_globalOrderOfArrival++);
    child->setLocalZOrder(localZOrder);
}

void ProtectedNode::sortAllProtectedChildren()
{
    if (!_reorderProtectedChildDirty) return;
    std::sort(_protectedChildren.begin(), _protectedChildren.end(), [](const Node* a, const Node* b) {
        if (a->getLocalZOrder() != b->getLocalZOrder()) return a->getLocalZOrder() < b->getLocalZOrder();
        return a->getOrderOfArrival() < b->getOrderOfArrival();
    });
    _reorderProtectedChildDirty = false;
}

void ProtectedNode::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags)
{
    if (!_visible) return;
    visitTree(renderer, parentTransform, parentFlags, true);
}

void ProtectedNode::disableCascadeOpacity()
{
    _displayedOpacity = _realOpacity;
    for (Node* child : _children) child->updateDisplayedOpacity(255);
    for (Node* child : _protectedChildren) child->updateDisplayedOpacity(255);
}

void ProtectedNode::disableCascadeColor()
{
    for (Node* child : _children) child->updateDisplayedColor(Color3B::WHITE);
    for (Node* child : _protectedChildren) child->updateDisplayedColor(Color3B::WHITE);
}

} // namespace vexel
