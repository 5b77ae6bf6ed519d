// Node's walks over its tree that need no visit matrices: the lifecycle, the cascades of colour,
// opacity and camera mask, placements and physics, name searches, and letting go of a dead node's
// children. Each takes the nodes that run Node's (or ProtectedNode's) own code in a loop, in the
// order the nested calls of the plain recursion would make, and calls only the others.

#include "vexel/scene/VXNodeWalks.h"

#include <pthread.h>

#include <algorithm>
#include <new>
#include <typeinfo>
#include <vector>

#include "vexel/core/VXLog.h"
#include "vexel/core/VXScriptEngineManager.h"
#include "vexel/physics/VXPhysicsBody.h"
#include "vexel/scene/VXComponentContainer.h"
#include "vexel/scene/VXProtectedNode.h"

namespace vexel {

namespace node_detail {

// Lifecycle hooks of the script host, by the node's script kind: kind 2 offers the event first and
// skips the native work when the script took it; kind 1 is told afterwards.
bool offerToJavascript(Node* node, int scriptType, int action)
{
    return scriptType == kScriptTypeJavascript && ScriptEngineManager::sendNodeEventToScript(node, action);
}

void tellLua(Node* node, int scriptType, int action)
{
    if (scriptType == kScriptTypeLua) ScriptEngineManager::sendNodeEventUnconditionally(node, action);
}

uint8_t scaleChannel(uint8_t value, uint8_t parent)
{
    return static_cast<uint8_t>(static_cast<double>(value) * parent / 255.0);
}

} // namespace node_detail

namespace {

// ---- Whose code a node runs

// Plain instances of the two classes whose code the walks run themselves: what their tables hold
// for a walk is that code.
struct NodeProbe final : Node {};
struct ProtectedNodeProbe final : ProtectedNode {};

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
// The code a call of the walk's operation on the node would run (GCC's bound member functions).
const void* codeOf(const Node* constNode, NodeWalks::Walk walk)
{
    Node* node = const_cast<Node*>(constNode);
    switch (walk) {
    case NodeWalks::kEnter:
        return reinterpret_cast<const void*>(node->*(&Node::onEnter));
    case NodeWalks::kEnterTransitionDidFinish:
        return reinterpret_cast<const void*>(node->*(&Node::onEnterTransitionDidFinish));
    case NodeWalks::kExitTransitionDidStart:
        return reinterpret_cast<const void*>(node->*(&Node::onExitTransitionDidStart));
    case NodeWalks::kExit:
        return reinterpret_cast<const void*>(node->*(&Node::onExit));
    case NodeWalks::kCleanup:
        return reinterpret_cast<const void*>(node->*(&Node::cleanup));
    case NodeWalks::kVisit:
        return reinterpret_cast<const void*>(
            node->*static_cast<void (Node::*)(Renderer*, const Mat4&, uint32_t)>(&Node::visit));
    case NodeWalks::kDisplayedOpacity:
        return reinterpret_cast<const void*>(node->*(&Node::updateDisplayedOpacity));
    case NodeWalks::kDisplayedColor:
        return reinterpret_cast<const void*>(node->*(&Node::updateDisplayedColor));
    case NodeWalks::kCameraMask:
        return reinterpret_cast<const void*>(node->*(&Node::setCameraMask));
    case NodeWalks::kUpdateTransform:
        return reinterpret_cast<const void*>(node->*(&Node::updateTransform));
    case NodeWalks::kWalkCount:
        break;
    }
    return nullptr;
}
#pragma GCC diagnostic pop

struct CodeTable {
    const void* node[NodeWalks::kWalkCount];
    const void* protectedNode[NodeWalks::kWalkCount];
};

const CodeTable& codeTable()
{
    static const CodeTable table = [] {
        CodeTable made{};
        Node* plain = new (std::nothrow) NodeProbe();
        Node* guarded = new (std::nothrow) ProtectedNodeProbe();
        for (int walk = 0; walk < NodeWalks::kWalkCount; ++walk) {
            if (plain) made.node[walk] = codeOf(plain, static_cast<NodeWalks::Walk>(walk));
            if (guarded) made.protectedNode[walk] = codeOf(guarded, static_cast<NodeWalks::Walk>(walk));
        }
        if (plain) plain->release();
        if (guarded) guarded->release();
        return made;
    }();
    return table;
}
#endif

} // namespace

const void* NodeWalks::s_nodeVisit = nullptr;
const void* NodeWalks::s_protectedNodeVisit = nullptr;

void NodeWalks::readVisitCodes()
{
#if defined(__GNUC__) && !defined(__clang__)
    s_protectedNodeVisit = codeTable().protectedNode[kVisit];
    s_nodeVisit = codeTable().node[kVisit];
#endif
}

NodeWalks::Code NodeWalks::codeFor(const Node* node, Walk walk)
{
#if defined(__GNUC__) && !defined(__clang__)
    static const CodeTable& table = codeTable();
    const void* code = codeOf(node, walk);
    if (code && code == table.node[walk]) return Code::node;
    if (code && code == table.protectedNode[walk]) return Code::protectedNode;
    return Code::own;
#else
    // Without a way to read which code a call runs, only the two classes themselves are known.
    const std::type_info& type = typeid(*node);
    if (type == typeid(Node)) return Code::node;
    if (type != typeid(ProtectedNode)) return Code::own;
    switch (walk) {
    case kUpdateTransform:
        return Code::node;
    default:
        return Code::protectedNode;
    }
#endif
}

// ---- The native stack

namespace {

// Kept free below the deepest call a walk makes: room for the call's own frames (the sanitizer
// build's are several times larger) and for what it calls, such as a draw or a log line.
constexpr uintptr_t kStackReserve = 512 * 1024;

uintptr_t stackFloor()
{
    pthread_attr_t attributes;
    if (pthread_getattr_np(pthread_self(), &attributes) != 0) return 0;
    void* low = nullptr;
    size_t size = 0;
    const bool known = pthread_attr_getstack(&attributes, &low, &size) == 0;
    pthread_attr_destroy(&attributes);
    return known ? reinterpret_cast<uintptr_t>(low) + kStackReserve : 0;
}

} // namespace

bool NodeWalks::stackHasRoom()
{
    // Walks run on the main thread only.
    static const uintptr_t floor = stackFloor();
    if (reinterpret_cast<uintptr_t>(__builtin_frame_address(0)) > floor) return true;
    static bool logged = false;
    if (!logged) {
        log("Node: the classes of a subtree nest their walks deeper than the native stack holds; "
            "what lies below is left out");
        logged = true;
    }
    return false;
}

bool Node::nativeStackHasRoom()
{
    return NodeWalks::stackHasRoom();
}

// ---- Lifecycle

namespace {

constexpr int kScriptAction[] = {kNodeOnEnter, kNodeOnEnterTransitionDidFinish, kNodeOnExitTransitionDidStart,
                                 kNodeOnExit, kNodeOnCleanup};

// A node whose children a lifecycle walk is going through: the children present when it started,
// retained in the walks' shared list from `begin` to `end`; a protected node goes on to its
// protected children once Node's part is done.
struct LifecycleFrame {
    Node* node;
    size_t begin;
    size_t end;
    size_t next;
    bool protectedNode;
    bool protectedPhase;
};

// Shared by the walks under way, which nest (a callback may start one): each takes what it pushes
// off again before it ends, and indexes rather than holds references, since a nested walk may move
// the storage.
std::vector<LifecycleFrame> s_lifecycleFrames;
std::vector<Node*> s_lifecycleChildren;

size_t snapshot(const Vector<Node*>& children)
{
    const size_t begin = s_lifecycleChildren.size();
    for (Node* child : children) {
        child->retain();
        s_lifecycleChildren.push_back(child);
    }
    return begin;
}

void releaseSnapshot(size_t begin)
{
    // A release may destroy a node, and what that calls may start a walk: it finds the list as long
    // as it is and leaves it so.
    const size_t end = s_lifecycleChildren.size();
    for (size_t i = begin; i < end; ++i) s_lifecycleChildren[i]->release();
    s_lifecycleChildren.resize(begin);
}

} // namespace

struct NodeLifecycle {
    static void before(Node* node, NodeWalks::Walk walk)
    {
        Node::Extras* extra = node->_extras;
        switch (walk) {
        case NodeWalks::kEnter:
            if (extra) {
                // Copied: the callback may replace itself.
                if (std::function<void()> callback = extra->onEnterCallback) callback();
                ComponentContainer* components = node->_extras ? node->_extras->componentContainer : nullptr;
                if (components && !components->isEmpty()) components->onEnter();
            }
            node->_isTransitionFinished = false;
            break;
        case NodeWalks::kEnterTransitionDidFinish:
            if (extra) {
                if (std::function<void()> callback = extra->onEnterTransitionDidFinishCallback) callback();
            }
            node->_isTransitionFinished = true;
            break;
        case NodeWalks::kExitTransitionDidStart:
            if (extra) {
                if (std::function<void()> callback = extra->onExitTransitionDidStartCallback) callback();
            }
            break;
        case NodeWalks::kExit:
            if (extra) {
                if (std::function<void()> callback = extra->onExitCallback) callback();
                ComponentContainer* components = node->_extras ? node->_extras->componentContainer : nullptr;
                if (components && !components->isEmpty()) components->onExit();
            }
            node->pause();
            node->_running = false;
            break;
        case NodeWalks::kCleanup:
            node_detail::tellLua(node, node->_scriptType, kNodeOnCleanup);
            node->stopAllActions();
            node->unscheduleAllCallbacks();
            break;
        default:
            break;
        }
    }

    static void after(Node* node, NodeWalks::Walk walk)
    {
        if (walk == NodeWalks::kCleanup) return;
        if (walk == NodeWalks::kEnter) {
            node->resume();
            node->_running = true;
        }
        node_detail::tellLua(node, node->_scriptType, kScriptAction[walk]);
    }

    static void callOwn(Node* node, NodeWalks::Walk walk)
    {
        switch (walk) {
        case NodeWalks::kEnter:
            node->onEnter();
            break;
        case NodeWalks::kEnterTransitionDidFinish:
            node->onEnterTransitionDidFinish();
            break;
        case NodeWalks::kExitTransitionDidStart:
            node->onExitTransitionDidStart();
            break;
        case NodeWalks::kExit:
            node->onExit();
            break;
        case NodeWalks::kCleanup:
            node->cleanup();
            break;
        default:
            break;
        }
    }

    // Node's part on the node, its offer to script made: what comes before its children, then a
    // frame for going through them.
    static void open(Node* node, NodeWalks::Walk walk, bool protectedNode)
    {
        before(node, walk);
        const size_t begin = snapshot(node->_children);
        s_lifecycleFrames.push_back(
            {node, begin, s_lifecycleChildren.size(), begin, protectedNode, false});
    }

    static void openProtectedPhase(Node* node)
    {
        const size_t begin = snapshot(static_cast<ProtectedNode*>(node)->getProtectedChildren());
        s_lifecycleFrames.push_back({node, begin, s_lifecycleChildren.size(), begin, true, true});
    }

    // A child met by the walk, as its own operation would take it.
    static void take(Node* child, NodeWalks::Walk walk)
    {
        const int action = kScriptAction[walk];
        switch (NodeWalks::codeFor(child, walk)) {
        case NodeWalks::Code::own:
            if (NodeWalks::stackHasRoom()) callOwn(child, walk);
            return;
        case NodeWalks::Code::node:
            if (node_detail::offerToJavascript(child, child->_scriptType, action)) return;
            open(child, walk, false);
            return;
        case NodeWalks::Code::protectedNode:
            // ProtectedNode's own offer, then Node's, which skips Node's part only.
            if (child->offerToScript(action)) return;
            if (node_detail::offerToJavascript(child, child->_scriptType, action)) {
                openProtectedPhase(child);
            } else {
                open(child, walk, true);
            }
            return;
        }
    }

    static void close(size_t frameIndex, NodeWalks::Walk walk)
    {
        LifecycleFrame frame = s_lifecycleFrames[frameIndex];
        s_lifecycleFrames.pop_back();
        releaseSnapshot(frame.begin);
        if (frame.protectedPhase) return;
        after(frame.node, walk);
        if (frame.protectedNode) openProtectedPhase(frame.node);
    }
};

void NodeWalks::lifecycle(Node* root, Walk walk, Code rootCode)
{
    const size_t base = s_lifecycleFrames.size();
    if (rootCode == Code::protectedNode) {
        // Its own offer was made; Node's, which it makes next, skips Node's part only.
        if (node_detail::offerToJavascript(root, root->_scriptType, kScriptAction[walk])) {
            NodeLifecycle::openProtectedPhase(root);
        } else {
            NodeLifecycle::open(root, walk, true);
        }
    } else {
        NodeLifecycle::open(root, walk, false);
    }
    while (s_lifecycleFrames.size() > base) {
        const size_t top = s_lifecycleFrames.size() - 1;
        LifecycleFrame& frame = s_lifecycleFrames[top];
        if (frame.next < frame.end) {
            Node* child = s_lifecycleChildren[frame.next++];
            NodeLifecycle::take(child, walk);
        } else {
            NodeLifecycle::close(top, walk);
        }
    }
}

void NodeWalks::offerThenWalk(Node* node, Walk walk, Code code)
{
    const int action = kScriptAction[walk];
    if (code == Code::protectedNode ? node->offerToScript(action)
                                    : node_detail::offerToJavascript(node, node->_scriptType, action)) {
        return;
    }
    lifecycle(node, walk, code);
}

void Node::onEnter() { NodeWalks::offerThenWalk(this, NodeWalks::kEnter, NodeWalks::Code::node); }
void Node::onEnterTransitionDidFinish()
{
    NodeWalks::offerThenWalk(this, NodeWalks::kEnterTransitionDidFinish, NodeWalks::Code::node);
}
void Node::onExitTransitionDidStart()
{
    NodeWalks::offerThenWalk(this, NodeWalks::kExitTransitionDidStart, NodeWalks::Code::node);
}
void Node::onExit() { NodeWalks::offerThenWalk(this, NodeWalks::kExit, NodeWalks::Code::node); }
void Node::cleanup() { NodeWalks::offerThenWalk(this, NodeWalks::kCleanup, NodeWalks::Code::node); }

void ProtectedNode::onEnter() { NodeWalks::offerThenWalk(this, NodeWalks::kEnter, NodeWalks::Code::protectedNode); }
void ProtectedNode::onEnterTransitionDidFinish()
{
    NodeWalks::offerThenWalk(this, NodeWalks::kEnterTransitionDidFinish, NodeWalks::Code::protectedNode);
}
void ProtectedNode::onExitTransitionDidStart()
{
    NodeWalks::offerThenWalk(this, NodeWalks::kExitTransitionDidStart, NodeWalks::Code::protectedNode);
}
void ProtectedNode::onExit() { NodeWalks::offerThenWalk(this, NodeWalks::kExit, NodeWalks::Code::protectedNode); }
void ProtectedNode::cleanup() { NodeWalks::offerThenWalk(this, NodeWalks::kCleanup, NodeWalks::Code::protectedNode); }

// ---- Cascades: colour, opacity, camera mask, placement

namespace {

// Pre-order walks with nothing to do after a node's children: a stack of the nodes still to take,
// each with what its parent hands down.
template <class Value>
struct Pending {
    Node* node;
    Value value;
    NodeWalks::Code code;
};

// Pushes the children of a list so that the first comes off first.
template <class Value>
void pushChildren(std::vector<Pending<Value>>& stack, const Vector<Node*>& children, Value value,
                  NodeWalks::Walk walk)
{
    for (ssize_t i = children.size() - 1; i >= 0; --i) {
        Node* child = children.at(i);
        if (child) stack.push_back({child, value, NodeWalks::codeFor(child, walk)});
    }
}

} // namespace

struct NodeCascades {
    static const Vector<Node*>* protectedChildren(Node* node, NodeWalks::Code code)
    {
        return code == NodeWalks::Code::protectedNode ? &static_cast<ProtectedNode*>(node)->getProtectedChildren()
                                                      : nullptr;
    }

    // The displayed opacity or colour handed down: `own` for a node with code of its own, `take` for
    // the others, answering whether the node's children take it too (its protected children always do).
    template <class Value, class Own, class Take>
    static void cascade(Node* root, const Value& parentValue, NodeWalks::Code rootCode, NodeWalks::Walk walk,
                        Own own, Take take)
    {
        // The root is taken first, and a stack made only for children to hand down to: setting a
        // colour or an opacity (an action does, every frame) is mostly a node without any.
        std::vector<Pending<Value>> stack;
        Pending<Value> item{root, parentValue, rootCode};
        for (bool first = true; first || !stack.empty(); first = false) {
            if (!first) {
                item = stack.back();
                stack.pop_back();
            }
            Node* node = item.node;
            if (item.code == NodeWalks::Code::own) {
                if (NodeWalks::stackHasRoom()) own(node, item.value);
                continue;
            }
            const Value displayed = take(node, item.value);
            node->updateColor();
            // After its others, which come off the stack first.
            if (const Vector<Node*>* second = protectedChildren(node, item.code)) {
                pushChildren(stack, *second, displayed, walk);
            }
            const bool cascades = walk == NodeWalks::kDisplayedOpacity ? node->_cascadeOpacityEnabled
                                                                       : node->_cascadeColorEnabled;
            if (cascades) pushChildren(stack, node->_children, displayed, walk);
        }
    }

    static void displayedOpacity(Node* root, uint8_t parentOpacity, NodeWalks::Code rootCode)
    {
        cascade(
            root, parentOpacity, rootCode, NodeWalks::kDisplayedOpacity,
            [](Node* node, uint8_t value) { node->updateDisplayedOpacity(value); },
            [](Node* node, uint8_t value) {
                node->_displayedOpacity = node_detail::scaleChannel(node->_realOpacity, value);
                return node->_displayedOpacity;
            });
    }

    static void displayedColor(Node* root, const Color3B& parentColor, NodeWalks::Code rootCode)
    {
        cascade(
            root, parentColor, rootCode, NodeWalks::kDisplayedColor,
            [](Node* node, const Color3B& value) { node->updateDisplayedColor(value); },
            [](Node* node, const Color3B& value) {
                node->_displayedColor.r = node_detail::scaleChannel(node->_realColor.r, value.r);
                node->_displayedColor.g = node_detail::scaleChannel(node->_realColor.g, value.g);
                node->_displayedColor.b = node_detail::scaleChannel(node->_realColor.b, value.b);
                return node->_displayedColor;
            });
    }

    static void cameraMask(Node* root, unsigned short mask, bool applyChildren, NodeWalks::Code rootCode)
    {
        std::vector<Pending<bool>> stack;
        stack.push_back({root, applyChildren, rootCode});
        while (!stack.empty()) {
            const Pending<bool> item = stack.back();
            stack.pop_back();
            Node* node = item.node;
            if (item.code == NodeWalks::Code::own) {
                if (NodeWalks::stackHasRoom()) node->setCameraMask(mask, item.value);
                continue;
            }
            node->_cameraMask = mask;
            if (!item.value) continue;
            if (const Vector<Node*>* second = protectedChildren(node, item.code)) {
                pushChildren(stack, *second, true, NodeWalks::kCameraMask);
            }
            pushChildren(stack, node->_children, true, NodeWalks::kCameraMask);
        }
    }

    static void updateTransform(Node* root)
    {
        std::vector<Pending<bool>> stack;
        pushChildren(stack, root->_children, true, NodeWalks::kUpdateTransform);
        while (!stack.empty()) {
            const Pending<bool> item = stack.back();
            stack.pop_back();
            if (item.code == NodeWalks::Code::own) {
                if (NodeWalks::stackHasRoom()) item.node->updateTransform();
                continue;
            }
            pushChildren(stack, item.node->_children, true, NodeWalks::kUpdateTransform);
        }
    }
};

void Node::updateDisplayedOpacity(uint8_t parentOpacity)
{
    NodeCascades::displayedOpacity(this, parentOpacity, NodeWalks::Code::node);
}

void Node::disableCascadeOpacity()
{
    _displayedOpacity = _realOpacity;
    for (Node* child : _children) child->updateDisplayedOpacity(255);
}

void Node::updateDisplayedColor(const Color3B& parentColor)
{
    NodeCascades::displayedColor(this, parentColor, NodeWalks::Code::node);
}

void Node::disableCascadeColor()
{
    for (Node* child : _children) child->updateDisplayedColor(Color3B::WHITE);
}

void Node::setCameraMask(unsigned short mask, bool applyChildren)
{
    NodeCascades::cameraMask(this, mask, applyChildren, NodeWalks::Code::node);
}

void Node::updateTransform()
{
    NodeCascades::updateTransform(this);
}

void ProtectedNode::updateDisplayedOpacity(uint8_t parentOpacity)
{
    NodeCascades::displayedOpacity(this, parentOpacity, NodeWalks::Code::protectedNode);
}

void ProtectedNode::updateDisplayedColor(const Color3B& parentColor)
{
    NodeCascades::displayedColor(this, parentColor, NodeWalks::Code::protectedNode);
}

void ProtectedNode::setCameraMask(unsigned short mask, bool applyChildren)
{
    NodeCascades::cameraMask(this, mask, applyChildren, NodeWalks::Code::protectedNode);
}

// ---- Physics and searches

void Node::removeFromPhysicsWorld()
{
    // Every removal takes this: a stack is made only for a node with children.
    if (_physicsBody) _physicsBody->removeFromWorld();
    // A node out of the scene no longer tells that scene's world of its moves: the world may go first.
    _physicsWorld = nullptr;
    if (_children.empty()) return;
    std::vector<Node*> stack(_children.rbegin(), _children.rend());
    while (!stack.empty()) {
        Node* node = stack.back();
        stack.pop_back();
        if (node->_physicsBody) node->_physicsBody->removeFromWorld();
        node->_physicsWorld = nullptr;
        stack.insert(stack.end(), node->_children.rbegin(), node->_children.rend());
    }
}

bool Node::recursiveSearch(const std::string& pattern, const std::function<bool(Node*)>& callback) const
{
    // Each node's own level first, then its children's searches in order. The callbacks may change
    // the tree: the nodes under way are held, and every list is read afresh.
    struct Frame {
        Node* node;
        ssize_t next;
    };
    std::vector<Frame> stack;
    Node* self = const_cast<Node*>(this);
    auto open = [&](Node* node) {
        node->retain();
        stack.push_back({node, 0});
        return node->levelSearch(pattern, callback);
    };
    bool stopped = open(self);
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (!stopped && frame.next < frame.node->_children.size()) {
            Node* child = frame.node->_children.at(frame.next++);
            stopped = open(child);
            continue;
        }
        Node* done = frame.node;
        stack.pop_back();
        done->release();
    }
    return stopped;
}

void Node::updatePhysicsBodyTransform(const Mat4& parentTransform, uint32_t parentFlags, float parentScaleX,
                                      float parentScaleY)
{
    // Each node hands its children its model-view matrix, flags and scales; nothing follows them.
    struct Pending {
        Node* node;
        const Mat4* parentTransform;
        uint32_t flags;
        float scaleX;
        float scaleY;
    };
    std::vector<Pending> stack{{this, &parentTransform, parentFlags, parentScaleX, parentScaleY}};
    while (!stack.empty()) {
        const Pending item = stack.back();
        stack.pop_back();
        Node* node = item.node;
        node->_physicsSyncEnabled = false;
        uint32_t flags = node->processParentFlags(*item.parentTransform, item.flags);
        node->_physicsSyncEnabled = true;
        float scaleX = item.scaleX * node->_scaleX;
        float scaleY = item.scaleY * node->_scaleY;
        if (node->_parent) node->_bodyRotation = node->_parent->_bodyRotation + node->_rotationZ_X;
        Extras* extra = node->_physicsBody ? node->_extras : nullptr;
        if (extra && ((flags & FLAGS_DIRTY_MASK) || extra->bodyTransformDirty)) {
            extra->bodyTransformDirty = false;
            Vec3 centre(node->_contentSize.width / 2, node->_contentSize.height / 2, 0);
            node->_modelViewTransform.transformPoint(&centre);
            node->_physicsBody->setPosition(Vec2(centre.x, centre.y));
            Vec3 local = centre;
            item.parentTransform->getInversed().transformPoint(&local);
            extra->bodyOffsetX = local.x - node->_position.x;
            extra->bodyOffsetY = local.y - node->_position.y;
            node->_physicsBody->setScale(scaleX / extra->bodyStartScaleX, scaleY / extra->bodyStartScaleY);
            node->_physicsBody->setRotation(node->_bodyRotation - extra->bodyRotationOffset);
        }
        const Vector<Node*>& children = node->_children;
        for (ssize_t i = children.size() - 1; i >= 0; --i) {
            stack.push_back({children.at(i), &node->_modelViewTransform, flags, scaleX, scaleY});
        }
    }
}

// ---- Letting go of a dead node's children

namespace {

// References whose release waits for the outermost destruction under way, so that letting go of a
// deep tree takes a loop rather than a destructor nested in a destructor once a level.
std::vector<Ref*> s_releasesLater;
bool s_releasingLater = false;

} // namespace

void Node::releaseLater(Ref* object)
{
    if (!object) return;
    try {
        s_releasesLater.push_back(object);
    } catch (const std::bad_alloc&) {
        object->release();
    }
}

void Node::releaseChildrenLater(Vector<Node*>& children)
{
    // The last pushed comes off first: the first child goes first, and its subtree before the next.
    for (ssize_t i = children.size() - 1; i >= 0; --i) {
        Node* child = children.at(i);
        child->retain();
        releaseLater(child);
    }
    children.clear();
}

void Node::releaseWhatWaits()
{
    if (s_releasingLater) return;
    s_releasingLater = true;
    while (!s_releasesLater.empty()) {
        Ref* object = s_releasesLater.back();
        s_releasesLater.pop_back();
        object->release();
    }
    s_releasingLater = false;
}

} // namespace vexel
