// What the event dispatcher needs from the scene graph: whether a node runs, its children, the
// running scene, the drawing-order ranking of nodes and the per-camera walk. Until nodes, scenes
// and cameras exist no node runs and there is no running scene, so scene-graph listeners stay
// paused until resumed, their sort stays pending, and touch and mouse events reach fixed-priority
// listeners only. Nothing here may dereference a node yet.

#include "vexel/core/VXEventDispatcher.h"

namespace vexel {

bool EventDispatcher::isNodeRunning(Node* node)
{
    return false;
}

std::vector<Node*> EventDispatcher::childrenOf(Node* node)
{
    return {};
}

Node* EventDispatcher::getRunningScene()
{
    return nullptr;
}

// To rank: sort the node's children; visit those with negative local Z; append the node to the
// group of its global Z when it has listeners; visit the rest; at the root, number the groups'
// nodes in ascending global Z and append order into _nodePriorityMap and empty the groups.
void EventDispatcher::visitTarget(Node* node, bool isRoot)
{
    if (isRoot) _globalZOrderNodeMap.clear();
}

// To walk: copy the running scene's camera list, go from the last camera to the first, skip
// invisible ones, make each the visiting camera and call onEvent on every listener in order until
// one answers true; clear the visiting camera afterwards.
bool EventDispatcher::dispatchToSceneGraphListenersPerCamera(const std::vector<EventListener*>& listeners,
                                                             const ListenerStep& onEvent)
{
    return false;
}

} // namespace vexel
