// What the event dispatcher needs from the scene graph: whether a node runs, its children, the
// running scene, the drawing-order ranking of nodes and the per-camera walk.

#include <algorithm>

#include "vexel/core/VXDirector.h"
#include "vexel/core/VXEventDispatcher.h"
#include "vexel/core/VXRefLink.h"
#include "vexel/scene/VXCamera.h"
#include "vexel/scene/VXNode.h"
#include "vexel/scene/VXScene.h"

namespace vexel {

bool EventDispatcher::isNodeRunning(Node* node)
{
    return node && node->isRunning();
}

std::vector<Node*> EventDispatcher::subtreeOf(Node* node)
{
    std::vector<Node*> nodes;
    std::vector<Node*> stack{node};
    while (!stack.empty()) {
        Node* next = stack.back();
        stack.pop_back();
        nodes.push_back(next);
        const Vector<Node*>& children = next->getChildrenToWalk();
        for (ssize_t i = children.size() - 1; i >= 0; --i) stack.push_back(children.at(i));
    }
    return nodes;
}

// Entering a subtree resumes every node of it, children before parents, and each resume marks the
// node's whole subtree: a mark stops at the subtrees marked whole since the dirty nodes were last
// taken, and so entering marks each node once.
void EventDispatcher::setDirtyForNode(Node* node)
{
    if (!node) return;
    const uint64_t generation = Node::getTreeGeneration();
    if (generation != _markedGeneration) {
        _markedSubtrees.clear();
        _markedGeneration = generation;
    }
    // Every node's resume takes this, and most nodes are leaves: a leaf is marked where it stands,
    // without a note of its own, and a stack is made only for a node with children.
    auto mark = [this](Node* next) {
        if (_nodeListenersMap.count(next)) _dirtyNodes.insert(next);
    };
    const Vector<Node*>* children = &node->getChildrenToWalk();
    if (children->empty() || !_markedSubtrees.insert(node).second) {
        if (children->empty()) mark(node);
        return;
    }
    mark(node);
    std::vector<Node*> stack(children->begin(), children->end());
    while (!stack.empty()) {
        Node* next = stack.back();
        stack.pop_back();
        children = &next->getChildrenToWalk();
        if (children->empty()) {
            mark(next);
            continue;
        }
        if (!_markedSubtrees.insert(next).second) continue;
        mark(next);
        stack.insert(stack.end(), children->begin(), children->end());
    }
}

Node* EventDispatcher::getRunningScene()
{
    Director* director = Director::getInstanceIfCreated();
    return director ? director->getRunningScene() : nullptr;
}

// Ranks the nodes that have listeners in drawing order: children with negative local Z, the node,
// the other children; then the groups of equal global Z are numbered in ascending global Z.
void EventDispatcher::visitTarget(Node* root)
{
    struct Frame {
        Node* node;
        ssize_t next;
        bool ranked;
    };
    std::vector<Frame> stack;
    auto open = [&stack](Node* node) {
        node->sortAllChildren();
        stack.push_back({node, 0, false});
    };
    open(root);
    while (!stack.empty()) {
        Frame& frame = stack.back();
        const Vector<Node*>& children = frame.node->getChildrenToWalk();
        if (!frame.ranked) {
            Node* child = frame.next < children.size() ? children.at(frame.next) : nullptr;
            if (child && child->getLocalZOrder() < 0) {
                ++frame.next;
                open(child);
                continue;
            }
            frame.ranked = true;
            if (_nodeListenersMap.find(frame.node) != _nodeListenersMap.end()) {
                _globalZOrderNodeMap[frame.node->getGlobalZOrder()].push_back(frame.node);
            }
            continue;
        }
        if (frame.next < children.size()) {
            Node* child = children.at(frame.next++);
            if (child) open(child);
            continue;
        }
        stack.pop_back();
    }

    std::vector<float> globalZOrders;
    globalZOrders.reserve(_globalZOrderNodeMap.size());
    for (const auto& entry : _globalZOrderNodeMap) globalZOrders.push_back(entry.first);
    std::sort(globalZOrders.begin(), globalZOrders.end());
    for (float globalZOrder : globalZOrders) {
        for (Node* ranked : _globalZOrderNodeMap[globalZOrder]) _nodePriorityMap[ranked] = ++_nodePriorityIndex;
    }
    _globalZOrderNodeMap.clear();
}

// Once per visible camera of the running scene, last camera first, with that camera visiting, so
// hit tests inside the callbacks see the camera they are offered through.
bool EventDispatcher::dispatchToSceneGraphListenersPerCamera(const std::vector<EventListener*>& listeners,
                                                             const ListenerStep& onEvent)
{
    auto* scene = dynamic_cast<Scene*>(getRunningScene());
    if (!scene) return false;
    // Copied and held: a callback may add or remove cameras, and a camera it removes from the scene
    // (which may free it) is offered nothing more.
    CallOutScope holdScene(scene);
    Vector<Camera*> cameras;
    for (Camera* camera : scene->getCameras()) cameras.pushBack(camera);
    bool stopped = false;
    for (ssize_t i = cameras.size() - 1; i >= 0 && !stopped; --i) {
        Camera* camera = cameras.at(i);
        if (!camera->isVisible()) continue;
        const std::vector<Camera*>& current = scene->getCameras();
        if (std::find(current.begin(), current.end(), camera) == current.end()) continue;
        Camera::setVisitingCamera(camera);
        // Flags are read again: an earlier callback may have removed or paused a later listener.
        for (EventListener* listener : listeners) {
            bool callable = listener->isEnabled() && !listener->isPaused() && listener->isRegistered();
            if (callable && onEvent(listener)) {
                stopped = true;
                break;
            }
        }
    }
    Camera::setVisitingCamera(nullptr);
    return stopped;
}

} // namespace vexel
