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

std::vector<Node*> EventDispatcher::childrenOf(Node* node)
{
    if (!node) return {};
    const Vector<Node*>& children = node->getChildren();
    return std::vector<Node*>(children.begin(), children.end());
}

Node* EventDispatcher::getRunningScene()
{
    Director* director = Director::getInstanceIfCreated();
    return director ? director->getRunningScene() : nullptr;
}

// Ranks the nodes that have listeners in drawing order: children with negative local Z, the node,
// the other children; at the root the groups of equal global Z are numbered in ascending global Z.
void EventDispatcher::visitTarget(Node* node, bool isRoot)
{
    node->sortAllChildren();
    const Vector<Node*>& children = node->getChildren();
    ssize_t count = children.size();
    ssize_t i = 0;
    for (; i < count; ++i) {
        Node* child = children.at(i);
        if (!child || child->getLocalZOrder() >= 0) break;
        visitTarget(child, false);
    }
    if (_nodeListenersMap.find(node) != _nodeListenersMap.end()) {
        _globalZOrderNodeMap[node->getGlobalZOrder()].push_back(node);
    }
    for (; i < count; ++i) {
        if (Node* child = children.at(i)) visitTarget(child, false);
    }

    if (!isRoot) return;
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
