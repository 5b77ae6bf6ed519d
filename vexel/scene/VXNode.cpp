#include "vexel/scene/VXNode.h"

#include <cstddef>

#include <algorithm>
#include <new>
#include <regex>

#include "vexel/actions/VXAction.h"
#include "vexel/actions/VXActionManager.h"
#include "vexel/core/VXDirector.h"
#include "vexel/core/VXEventDispatcher.h"
#include "vexel/core/VXLimits.h"
#include "vexel/core/VXLog.h"
#include "vexel/core/VXScriptEngineManager.h"
#include "vexel/core/VXStringUtils.h"
#include "vexel/core/VXTouch.h"
#include "vexel/math/VXMathBase.h"
#include "vexel/renderer/VXGLProgramState.h"
#include "vexel/renderer/VXRenderer.h"
#include "vexel/physics/VXPhysicsBody.h"
#include "vexel/physics/VXPhysicsWorld.h"
#include "vexel/scene/VXCamera.h"
#include "vexel/scene/VXComponent.h"
#include "vexel/scene/VXComponentContainer.h"
#include "vexel/scene/VXNodeWalks.h"
#include "vexel/scene/VXProtectedNode.h"
#include "vexel/scene/VXScene.h"
#include "vexel/scene/VXSpritePass.h"

namespace vexel {

namespace node_detail {

constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kRadiansToDegrees = 57.29578f;

// A walk up that finds a node's level stops at the first noted level: levels are noted at every
// this many levels of a tree, so a walk takes at most as many steps while they stand, and a deep
// tree keeps one side record for this many nodes.
constexpr int kLevelNoteSpacing = 32;

// The children of a node that the tree's walks follow: its own, then a protected node's others.
inline const Vector<Node*>* protectedChildrenOf(const Node* node, bool hasProtected)
{
    return hasProtected ? &static_cast<const ProtectedNode*>(node)->getProtectedChildren() : nullptr;
}

int currentScriptKind()
{
    ScriptEngineManager* manager = ScriptEngineManager::getInstanceIfCreated();
    ScriptEngineProtocol* engine = manager ? manager->getScriptEngine() : nullptr;
    return engine ? engine->getEngineKind() : kScriptTypeNone;
}

} // namespace node_detail

namespace {

const std::function<void()> kNoCallback;

uint8_t scaled(uint8_t value, uint8_t by)
{
    return static_cast<uint8_t>(static_cast<double>(value) * by / 255.0);
}

// A node that takes a child passes its displayed colour and opacity on again. Where they stand as
// they are (this node's parent has not changed them since), only the new child takes them: passing
// them to every child again made adding n children to one node cost n squared.
void cascadeToNewChild(Node* node, Node* child)
{
    const Node* parent = node->getParent();
    if (node->isCascadeColorEnabled()) {
        const Color3B above = parent && parent->isCascadeColorEnabled() ? parent->getDisplayedColor() : Color3B::WHITE;
        const Color3B& own = node->getColor();
        const Color3B& shown = node->getDisplayedColor();
        if (scaled(own.r, above.r) != shown.r || scaled(own.g, above.g) != shown.g || scaled(own.b, above.b) != shown.b)
            node->updateCascadeColor();
        else if (child->getParent() == node)
            child->updateDisplayedColor(shown);
    }
    if (node->isCascadeOpacityEnabled()) {
        const uint8_t above = parent && parent->isCascadeOpacityEnabled() ? parent->getDisplayedOpacity() : 255;
        if (scaled(node->getOpacity(), above) != node->getDisplayedOpacity())
            node->updateCascadeOpacity();
        else if (child->getParent() == node)
            child->updateDisplayedOpacity(node->getDisplayedOpacity());
    }
}

} // namespace

Node::Extras* Node::extras() const
{
    if (!_extras) {
        _extras = new (std::nothrow) Extras();
        if (!_extras) {
            log("Node: out of memory for a node's side record");
            return nullptr;
        }
        if (_emptyNameSet) _extras->hashOfName = std::hash<std::string>()(std::string());
    }
    return _extras;
}

int Node::s_globalOrderOfArrival = 1;
uint64_t Node::s_treeLevelStamp = 1;
uint64_t Node::s_treeGeneration = 1;

Node::Node()
{
    _director = Director::getInstance();
    _scheduler = _director->getScheduler();
    VX_SAFE_RETAIN(_scheduler);
    _actionManager = _director->getActionManager();
    VX_SAFE_RETAIN(_actionManager);
    _eventDispatcher = _director->getEventDispatcher();
    VX_SAFE_RETAIN(_eventDispatcher);
    _scriptType = node_detail::currentScriptKind();
}

Node* Node::create()
{
    return createAutoreleased(new (std::nothrow) Node(), [](Node* node) { return node->init(); });
}

Node::~Node()
{
    // A user object may be a node holding a node...: it goes when the outermost destruction is done.
    if (_extras && _extras->userObject) {
        releaseLater(_extras->userObject);
        _extras->userObject = nullptr;
    }
    VX_SAFE_RELEASE_NULL(_glProgramState);
    for (Node* child : _children) child->_parentLink.set(nullptr);
    // The nodes this one was the parent of (by hand too) are roots now, and what hangs below them
    // has moved up.
    ++s_treeLevelStamp;
    ++s_treeGeneration;
    removeAllComponents();
    if (_extras) {
        delete _extras->componentContainer;
        _extras->componentContainer = nullptr;
    }
    setPhysicsBody(nullptr);
    if (_actionManager) {
        _actionManager->removeAllActionsFromTarget(this);
        VX_SAFE_RELEASE_NULL(_actionManager);
    }
    if (_scheduler) {
        _scheduler->unscheduleAllForTarget(this);
        VX_SAFE_RELEASE_NULL(_scheduler);
    }
    // After the components, actions and children above are let go: they name this node as they go.
    clearLinks();
    if (_eventDispatcher) {
        _eventDispatcher->removeEventListenersForTarget(this);
        VX_SAFE_RELEASE_NULL(_eventDispatcher);
    }
    delete _extras;
    _extras = nullptr;
    releaseChildrenLater(_children);
    releaseWhatWaits();
}

std::string Node::getDescription() const
{
    return StringUtils::format("<Node | Tag = %d", _tag);
}

// ---- Z order

void Node::setLocalZOrder(int localZOrder)
{
    if (_localZOrder == localZOrder) return;
    _localZOrder = localZOrder;
    if (_parent) _parent->reorderChild(this, localZOrder);
    if (_eventDispatcher) _eventDispatcher->setDirtyForNode(this);
}

void Node::setGlobalZOrder(float globalZOrder)
{
    if (_globalZOrder == globalZOrder) return;
    _globalZOrder = globalZOrder;
    if (_eventDispatcher) _eventDispatcher->setDirtyForNode(this);
}

// ---- Placement

void Node::setScaleX(float scaleX)
{
    if (_scaleX == scaleX) return;
    _scaleX = scaleX;
    markTransformDirty();
    notifyPhysicsWorld();
}

void Node::setScaleY(float scaleY)
{
    if (_scaleY == scaleY) return;
    _scaleY = scaleY;
    markTransformDirty();
    notifyPhysicsWorld();
}

void Node::setScaleZ(float scaleZ)
{
    if (_scaleZ == scaleZ) return;
    _scaleZ = scaleZ;
    markTransformDirty();
}

void Node::setScale(float scale)
{
    if (_scaleX == scale && _scaleY == scale && _scaleZ == scale) return;
    _scaleX = _scaleY = _scaleZ = scale;
    markTransformDirty();
    notifyPhysicsWorld();
}

void Node::setScale(float scaleX, float scaleY)
{
    if (_scaleX == scaleX && _scaleY == scaleY) return;
    _scaleX = scaleX;
    _scaleY = scaleY;
    markTransformDirty();
    notifyPhysicsWorld();
}

void Node::setPosition(const Vec2& position)
{
    setPosition(position.x, position.y);
}

void Node::getPosition(float* x, float* y) const
{
    if (x) *x = _position.x;
    if (y) *y = _position.y;
}

void Node::setPositionX(float x)
{
    setPosition(x, _position.y);
}

void Node::setPositionY(float y)
{
    setPosition(_position.x, y);
}

void Node::setPositionZ(float positionZ)
{
    if (_positionZ == positionZ) return;
    _positionZ = positionZ;
    markPositionDirty();
}

void Node::setPosition3D(const Vec3& position)
{
    setPositionZ(position.z);
    setPosition(position.x, position.y);
}

const Vec2& Node::getNormalizedPosition() const
{
    return _extras ? _extras->normalizedPosition : Vec2::ZERO;
}

void Node::setNormalizedPosition(const Vec2& position)
{
    if (getNormalizedPosition().equals(position)) return;
    Extras* extra = extras();
    if (!extra) return;
    extra->normalizedPosition = position;
    _usingNormalizedPosition = true;
    _normalizedPositionDirty = true;
    markPositionDirty();
    notifyPhysicsWorld();
}

void Node::setSkewX(float skewX)
{
    if (_skewX == skewX) return;
    _skewX = skewX;
    markTransformDirty();
}

void Node::setSkewY(float skewY)
{
    if (_skewY == skewY) return;
    _skewY = skewY;
    markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchorPoint)
{
    if (anchorPoint.equals(_anchorPoint)) return;
    _anchorPoint = anchorPoint;
    _anchorPointInPoints = Vec2(_contentSize.width * _anchorPoint.x, _contentSize.height * _anchorPoint.y);
    markTransformDirty();
}

void Node::setContentSize(const Size& contentSize)
{
    if (contentSize.equals(_contentSize)) return;
    _contentSize = contentSize;
    _anchorPointInPoints = Vec2(_contentSize.width * _anchorPoint.x, _contentSize.height * _anchorPoint.y);
    markTransformDirty();
    _contentSizeDirty = true;
}

void Node::setVisible(bool visible)
{
    if (visible == _visible) return;
    _visible = visible;
    if (_visible) markTransformDirty();
}

void Node::ignoreAnchorPointForPosition(bool ignore)
{
    if (ignore == _ignoreAnchorPointForPosition) return;
    _ignoreAnchorPointForPosition = ignore;
    markTransformDirty();
}

// ---- Rotation

void Node::setRotation(float rotation)
{
    if (_rotationZ_X == rotation) return;
    _rotationZ_X = _rotationZ_Y = rotation;
    markTransformDirty();
    updateRotationQuat();
    notifyPhysicsWorld();
}

void Node::setRotationSkewX(float rotationX)
{
    if (_rotationZ_X == rotationX) return;
    _rotationZ_X = rotationX;
    markTransformDirty();
    updateRotationQuat();
}

void Node::setRotationSkewY(float rotationY)
{
    if (_rotationZ_Y == rotationY) return;
    _rotationZ_Y = rotationY;
    markTransformDirty();
    updateRotationQuat();
}

void Node::setRotation3D(const Vec3& rotation)
{
    if (_rotationX == rotation.x && _rotationY == rotation.y && _rotationZ_X == rotation.z) return;
    markTransformDirty();
    _rotationX = rotation.x;
    _rotationY = rotation.y;
    _rotationZ_Y = _rotationZ_X = rotation.z;
    updateRotationQuat();
}

void Node::setRotationQuat(const Quaternion& quat)
{
    _rotationQuat = quat;
    updateRotation3D();
    markTransformDirty();
}

void Node::updateRotationQuat()
{
    // A skewed rotation (different angles for the two axes) stays out of the quaternion and is
    // applied to the matrix on its own.
    float halfRadx = _rotationX * node_detail::kDegreesToRadians / 2.0f;
    float halfRady = _rotationY * node_detail::kDegreesToRadians / 2.0f;
    float halfRadz = _rotationZ_X == _rotationZ_Y ? -_rotationZ_X * node_detail::kDegreesToRadians / 2.0f : 0.0f;
    float coshalfRadx = std::cos(halfRadx), sinhalfRadx = std::sin(halfRadx);
    float coshalfRady = std::cos(halfRady), sinhalfRady = std::sin(halfRady);
    float coshalfRadz = std::cos(halfRadz), sinhalfRadz = std::sin(halfRadz);
    _rotationQuat.x = sinhalfRadx * coshalfRady * coshalfRadz - coshalfRadx * sinhalfRady * sinhalfRadz;
    _rotationQuat.y = coshalfRadx * sinhalfRady * coshalfRadz + sinhalfRadx * coshalfRady * sinhalfRadz;
    _rotationQuat.z = coshalfRadx * coshalfRady * sinhalfRadz - sinhalfRadx * sinhalfRady * coshalfRadz;
    _rotationQuat.w = coshalfRadx * coshalfRady * coshalfRadz + sinhalfRadx * sinhalfRady * sinhalfRadz;
}

void Node::updateRotation3D()
{
    float x = _rotationQuat.x, y = _rotationQuat.y, z = _rotationQuat.z, w = _rotationQuat.w;
    _rotationX = std::atan2(2.0f * (w * x + y * z), 1.0f - 2.0f * (x * x + y * y));
    float sy = 2.0f * (w * y - z * x);
    sy = std::max(-1.0f, std::min(1.0f, sy));
    _rotationY = std::asin(sy);
    _rotationZ_X = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (y * y + z * z));

    _rotationX = _rotationX * node_detail::kRadiansToDegrees;
    _rotationY = _rotationY * node_detail::kRadiansToDegrees;
    _rotationZ_X = _rotationZ_Y = -_rotationZ_X * node_detail::kRadiansToDegrees;
}

// ---- Children

void Node::addChild(Node* child)
{
    if (!child) return;
    addChild(child, child->_localZOrder, child->_extras ? child->_extras->name : std::string());
}

void Node::addChild(Node* child, int localZOrder)
{
    if (!child) return;
    addChild(child, localZOrder, child->_extras ? child->_extras->name : std::string());
}

void Node::addChild(Node* child, int localZOrder, int tag)
{
    if (!child) return;
    addChildHelper(child, localZOrder, tag, std::string(), true);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name)
{
    if (!child) return;
    addChildHelper(child, localZOrder, INVALID_TAG, name, false);
}

void Node::insertChild(Node* child, int z)
{
    _transformUpdated = true;
    _reorderChildDirty = true;
    _children.pushBack(child);
    child->_localZOrder = z;
}

bool Node::acceptsChild(const Node* child) const
{
    if (!child) return false;
    if (child == this) {
        log("Node::addChild: a node cannot be its own child");
        return false;
    }
    if (child->_parent) {
        log("Node::addChild: the child already has a parent; remove it from there first");
        return false;
    }
    // A child without a parent can only be this node's ancestor as the root of its tree, and then it
    // is as many levels above this node as its subtree is deep, at most.
    const int height = child->getSubtreeHeight();
    int steps = 1;
    for (const Node* node = _parent; node && steps < height; node = node->_parent, ++steps) {
        if (node == child) {
            log("Node::addChild: the child is an ancestor of this node");
            return false;
        }
    }
    return limits::withinLimit("Node::addChild", "tree depth", static_cast<long long>(getTreeLevel()) + height,
                               limits::kMaxNodeDepth);
}

void Node::adoptChild(Node* parent, Node* child)
{
    child->linkParent(parent);
    child->markTransformDirty();
}

void Node::linkParent(Node* parent)
{
    ++s_treeGeneration;
    if (_parent) _parent->markSubtreeHeightDirty();
    _parentLink.set(parent);
    if (parent) parent->markSubtreeHeightDirty();
    // A leaf moves alone; a move of anything below it moves other nodes' levels too.
    const Vector<Node*>* second = node_detail::protectedChildrenOf(this, _hasProtectedChildren);
    if (!_children.empty() || (second && !second->empty())) {
        ++s_treeLevelStamp;
    } else if (_extras) {
        _extras->treeLevelStamp = 0;
    }
}

void Node::markSubtreeHeightDirty()
{
    for (Node* node = this; node && !node->_subtreeHeightDirty; node = node->_parent) node->_subtreeHeightDirty = true;
}

int Node::getSubtreeHeight() const
{
    if (!_subtreeHeightDirty) return _subtreeHeight;
    // Over the marked nodes only, children first: a node left unmarked keeps its height.
    struct Frame {
        const Node* node;
        const Vector<Node*>* second;
        int height;
        ssize_t next;
    };
    auto frameFor = [](const Node* node) {
        return Frame{node, node_detail::protectedChildrenOf(node, node->_hasProtectedChildren), 1, 0};
    };
    std::vector<Frame> stack;
    stack.push_back(frameFor(this));
    while (!stack.empty()) {
        Frame& frame = stack.back();
        const Vector<Node*>& children = frame.node->_children;
        const ssize_t count = children.size() + (frame.second ? frame.second->size() : 0);
        if (frame.next < count) {
            const ssize_t i = frame.next++;
            const Node* child = i < children.size() ? children.at(i) : frame.second->at(i - children.size());
            if (!child) continue;
            if (child->_subtreeHeightDirty) {
                stack.push_back(frameFor(child));
            } else {
                frame.height = std::max(frame.height, child->_subtreeHeight + 1);
            }
            continue;
        }
        const int height = std::min(frame.height, 0xffff);
        frame.node->_subtreeHeight = static_cast<uint16_t>(height);
        frame.node->_subtreeHeightDirty = false;
        stack.pop_back();
        if (!stack.empty()) stack.back().height = std::max(stack.back().height, height + 1);
    }
    return _subtreeHeight;
}

int Node::getTreeLevel() const
{
    return locateInTree().level;
}

Node::TreePlace Node::locateInTree() const
{
    const uint64_t stamp = s_treeLevelStamp;
    auto noted = [stamp](const Node* node) {
        return node->_extras && node->_extras->treeLevelStamp == stamp ? node->_extras : nullptr;
    };
    // Up to the first node whose place stands noted, or the root; then the notes of the way back.
    int steps = 0;
    const Node* node = this;
    const Extras* note = nullptr;
    for (; !(note = noted(node)) && node->_parent; node = node->_parent) ++steps;
    const TreePlace place{(note ? note->treeLevel : 1) + steps, note ? note->treeRoot : node};
    if (steps >= node_detail::kLevelNoteSpacing) {
        int at = place.level;
        for (const Node* step = this; at > place.level - steps; step = step->_parent, --at) {
            if (at % node_detail::kLevelNoteSpacing != 0) continue;
            if (Extras* extra = step->extras()) {
                extra->treeLevel = at;
                extra->treeRoot = place.root;
                extra->treeLevelStamp = stamp;
            }
        }
    }
    return place;
}

bool Node::subtreeFitsUnder(const Node* parent, const Node* subtree)
{
    if (!subtree) return false;
    return levelsFitUnder(parent, subtree->getSubtreeHeight());
}

bool Node::levelsFitUnder(const Node* parent, long long levels)
{
    if (levels < 0) return false;
    return (parent ? parent->getTreeLevel() : 0) + levels <= limits::kMaxNodeDepth;
}

void Node::addChildHelper(Node* child, int localZOrder, int tag, const std::string& name, bool setTag)
{
    if (!acceptsChild(child)) return;
    if (_children.empty()) childrenAlloc();
    insertChild(child, localZOrder);
    if (setTag) {
        child->setTag(tag);
    } else {
        child->setName(name);
    }
    adoptChild(this, child);
    child->setOrderOfArrival(s_globalOrderOfArrival++);

    if (child->_physicsBodyCount > 0) {
        for (Node* node = this; node; node = node->_parent) node->_physicsBodyCount += child->_physicsBodyCount;
    }
    auto* scene = Scene::anyHasPhysicsWorld() ? dynamic_cast<Scene*>(const_cast<Node*>(locateInTree().root)) : nullptr;
    if (scene && scene->getPhysicsWorld()) scene->addSubtreeToPhysicsWorld(child);

    // The child's enter callbacks may let go of this node, or of the child: both are held to the end.
    CallOutScope hold(_running && _referenceCount > 0 ? this : nullptr, _running ? child : nullptr);
    if (_running) {
        child->onEnter();
        if (_isTransitionFinished) child->onEnterTransitionDidFinish();
    }
    cascadeToNewChild(this, child);
}

Node* Node::getChildByTag(int tag) const
{
    for (Node* child : _children) {
        if (child->_tag == tag) return child;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const
{
    size_t hash = std::hash<std::string>()(name);
    for (Node* child : _children) {
        const Extras* extra = child->_extras;
        if (extra ? extra->hashOfName == hash && extra->name == name : child->_emptyNameSet && name.empty()) {
            return child;
        }
    }
    return nullptr;
}

namespace {

// One line a search for the names it leaves out (searches run on the main thread only).
bool longNameSkipped = false;

} // namespace

void Node::enumerateChildren(const std::string& name, std::function<bool(Node*)> callback) const
{
    if (name.length() > limits::kMaxNamePatternLength) {
        log("Node::enumerateChildren: a name pattern of %zu characters is past the limit of %zu",
            name.length(), limits::kMaxNamePatternLength);
        return;
    }
    longNameSkipped = false;
    size_t length = name.length();
    size_t start = 0;
    size_t count = length;
    bool searchRecursively = false;
    if (length > 2 && name[0] == '/' && name[1] == '/') {
        searchRecursively = true;
        start = 2;
        count -= 2;
    }
    bool searchFromParent = false;
    if (length > 3 && name.compare(length - 3, 3, "/..") == 0) {
        searchFromParent = true;
        count = count >= 3 ? count - 3 : 0;
    }
    std::string pattern = name.substr(start, count);
    if (searchFromParent) pattern.insert(0, "[[:alnum:]]+/");

    if (searchRecursively) {
        recursiveSearch(pattern, callback);
    } else {
        levelSearch(pattern, callback);
    }
}


// Answers true when the search must stop: the callback asked for it, or a pattern was not a valid
// regular expression (logged; the whole enumeration then ends without further matches).
bool Node::levelSearch(const std::string& pattern, const std::function<bool(Node*)>& callback) const
{
    size_t slash = pattern.find('/');
    bool hasRest = slash != std::string::npos;
    std::string head = hasRest ? pattern.substr(0, slash) : pattern;
    std::string rest = hasRest ? pattern.substr(slash + 1) : std::string();
    try {
        std::regex expression(head, std::regex::ECMAScript);
        for (Node* child : _children) {
            const std::string& childName = child->_extras ? child->_extras->name : std::string();
            if (childName.length() > limits::kMaxNamePatternLength) {
                if (!longNameSkipped) {
                    longNameSkipped = true;
                    log("Node::enumerateChildren: names of more than %zu characters match no pattern",
                        limits::kMaxNamePatternLength);
                }
                continue;
            } else if (!std::regex_match(childName, expression)) {
                continue;
            }
            if (hasRest) {
                if (child->levelSearch(rest, callback)) return true;
            } else if (callback(child)) {
                return true;
            }
        }
    } catch (const std::regex_error& error) {
        log("Node::enumerateChildren: bad name pattern \"%s\": %s", head.c_str(), error.what());
        return true;
    }
    return false;
}

void Node::setParent(Node* parent)
{
    // A parent below this node (or this node itself) would make the walk to the root endless.
    for (const Node* node = parent; node; node = node->_parent) {
        if (node == this) {
            log("Node::setParent: the parent is this node or one of its descendants");
            return;
        }
    }
    linkParent(parent);
    markTransformDirty();
}

void Node::removeFromParent()
{
    removeFromParentAndCleanup(true);
}

void Node::removeFromParentAndCleanup(bool cleanup)
{
    // The child's exit can reach script, which may let go of the parent while its removal (an
    // override may go on after the removal itself) still runs: the parent is held for the call.
    Node* parent = _parent;
    if (!parent) return;
    CallOutScope holdParent(parent->_referenceCount > 0 ? parent : nullptr);
    parent->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup)
{
    if (_children.empty()) return;
    ssize_t index = _children.getIndex(child);
    if (index != -1) detachChild(child, index, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup)
{
    Node* child = getChildByTag(tag);
    if (!child) return;
    CallOutScope holdThis(_referenceCount > 0 ? this : nullptr);
    removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup)
{
    Node* child = getChildByName(name);
    if (!child) return;
    CallOutScope holdThis(_referenceCount > 0 ? this : nullptr);
    removeChild(child, cleanup);
}

void Node::removeAllChildren()
{
    removeAllChildrenWithCleanup(true);
}

void Node::removeAllChildrenWithCleanup(bool cleanup)
{
    // The exit and cleanup calls can reach script, which may remove or add children meanwhile: the
    // copy holds the children for the calls, and a child that has already left is passed over.
    const Vector<Node*> children(_children);
    // Script may also let go of this node meanwhile (a destructor that empties itself is not held).
    CallOutScope holdThis(_referenceCount > 0 ? this : nullptr);
    for (Node* child : children) {
        if (child->getParent() != this) continue;
        if (_running) {
            child->onExitTransitionDidStart();
            child->onExit();
        }
        child->removeFromPhysicsWorld();
        if (cleanup) child->cleanup();
        child->setParent(nullptr);
    }
    // A child added by those calls stays.
    Vector<Node*> added;
    for (Node* child : _children) {
        if (child->getParent() == this) added.pushBack(child);
    }
    _children = added;
}

void Node::detachChild(Node* child, ssize_t index, bool doCleanup)
{
    // The exit and cleanup calls can reach script, which may remove this very child (or others):
    // hold it (and this node, which script may let go of too) for the calls, and find it again
    // before taking it out. A destructor that removes its children is not held.
    CallOutScope hold(child, _referenceCount > 0 ? this : nullptr);
    if (_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    child->removeFromPhysicsWorld();
    if (doCleanup) child->cleanup();
    if (index < 0 || index >= _children.size() || _children.at(index) != child) index = _children.getIndex(child);
    if (index != -1) {
        child->setParent(nullptr);
        _children.erase(index);
    }
}

void Node::reorderChild(Node* child, int localZOrder)
{
    if (!child) return;
    _reorderChildDirty = true;
    child->setOrderOfArrival(s_globalOrderOfArrival++);
    child->_localZOrder = localZOrder;
}

void Node::sortAllChildren()
{
    if (!_reorderChildDirty) return;
    std::sort(_children.begin(), _children.end(), [](const Node* a, const Node* b) {
        if (a->_localZOrder != b->_localZOrder) return a->_localZOrder < b->_localZOrder;
        return a->_orderOfArrival < b->_orderOfArrival;
    });
    _reorderChildDirty = false;
}

// ---- Tag, name, user object

std::string Node::getName() const
{
    return _extras ? _extras->name : std::string();
}

void Node::setName(const std::string& name)
{
    // Every child added without a tag is named, mostly with the empty name: that needs no record.
    if (name.empty() && !_extras) {
        _emptyNameSet = true;
        return;
    }
    Extras* extra = extras();
    if (!extra) return;
    extra->name = name;
    extra->hashOfName = std::hash<std::string>()(name);
}

void* Node::getUserData()
{
    return _extras ? _extras->userData : nullptr;
}

const void* Node::getUserData() const
{
    return _extras ? _extras->userData : nullptr;
}

void Node::setUserData(void* userData)
{
    if (!userData && !_extras) return;
    if (Extras* extra = extras()) extra->userData = userData;
}

Ref* Node::getUserObject()
{
    return _extras ? _extras->userObject : nullptr;
}

const Ref* Node::getUserObject() const
{
    return _extras ? _extras->userObject : nullptr;
}

void Node::setUserObject(Ref* userObject)
{
    if (!userObject && !_extras) return;
    Extras* extra = extras();
    if (!extra) return;
    VX_SAFE_RETAIN(userObject);
    VX_SAFE_RELEASE(extra->userObject);
    extra->userObject = userObject;
}

void Node::setGLProgramState(GLProgramState* glProgramState)
{
    if (glProgramState == _glProgramState) return;
    VX_SAFE_RELEASE(_glProgramState);
    _glProgramState = glProgramState;
    if (_glProgramState) {
        _glProgramState->retain();
        _glProgramState->setNodeBinding(this);
    }
}

void Node::setGLProgram(GLProgram* glProgram)
{
    if (_glProgramState && _glProgramState->getGLProgram() == glProgram) return;
    VX_SAFE_RELEASE_NULL(_glProgramState);
    _glProgramState = GLProgramState::getOrCreateWithGLProgram(glProgram);
    if (_glProgramState) {
        _glProgramState->retain();
        _glProgramState->setNodeBinding(this);
    }
}

GLProgram* Node::getGLProgram() const
{
    return _glProgramState ? _glProgramState->getGLProgram() : nullptr;
}

// ---- Lifecycle

void Node::setOnEnterCallback(const std::function<void()>& callback)
{
    if (!callback && !_extras) return;
    if (Extras* extra = extras()) extra->onEnterCallback = callback;
}

const std::function<void()>& Node::getOnEnterCallback() const
{
    return _extras ? _extras->onEnterCallback : kNoCallback;
}

void Node::setOnExitCallback(const std::function<void()>& callback)
{
    if (!callback && !_extras) return;
    if (Extras* extra = extras()) extra->onExitCallback = callback;
}

const std::function<void()>& Node::getOnExitCallback() const
{
    return _extras ? _extras->onExitCallback : kNoCallback;
}

void Node::setonEnterTransitionDidFinishCallback(const std::function<void()>& callback)
{
    if (!callback && !_extras) return;
    if (Extras* extra = extras()) extra->onEnterTransitionDidFinishCallback = callback;
}

const std::function<void()>& Node::getonEnterTransitionDidFinishCallback() const
{
    return _extras ? _extras->onEnterTransitionDidFinishCallback : kNoCallback;
}

void Node::setonExitTransitionDidStartCallback(const std::function<void()>& callback)
{
    if (!callback && !_extras) return;
    if (Extras* extra = extras()) extra->onExitTransitionDidStartCallback = callback;
}

const std::function<void()>& Node::getonExitTransitionDidStartCallback() const
{
    return _extras ? _extras->onExitTransitionDidStartCallback : kNoCallback;
}






// ---- Services

void Node::setEventDispatcher(EventDispatcher* dispatcher)
{
    if (dispatcher == _eventDispatcher) return;
    if (_eventDispatcher) _eventDispatcher->removeEventListenersForTarget(this);
    VX_SAFE_RETAIN(dispatcher);
    VX_SAFE_RELEASE(_eventDispatcher);
    _eventDispatcher = dispatcher;
}

void Node::setActionManager(ActionManager* actionManager)
{
    if (actionManager == _actionManager) return;
    if (_actionManager) _actionManager->removeAllActionsFromTarget(this);
    VX_SAFE_RETAIN(actionManager);
    VX_SAFE_RELEASE(_actionManager);
    _actionManager = actionManager;
}

Action* Node::runAction(Action* action)
{
    if (!action || !_actionManager) return action;
    _actionManager->addAction(action, this, !_running);
    return action;
}

void Node::stopAllActions()
{
    if (_actionManager) _actionManager->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action)
{
    if (_actionManager) _actionManager->removeAction(action);
}

void Node::stopActionByTag(int tag)
{
    if (_actionManager) _actionManager->removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag)
{
    if (_actionManager) _actionManager->removeAllActionsByTag(tag, this);
}

void Node::stopActionsByFlags(unsigned int flags)
{
    if (flags > 0 && _actionManager) _actionManager->removeActionsByFlags(flags, this);
}

Action* Node::getActionByTag(int tag)
{
    return _actionManager ? _actionManager->getActionByTag(tag, this) : nullptr;
}

ssize_t Node::getNumberOfRunningActions() const
{
    return _actionManager ? _actionManager->getNumberOfRunningActionsInTarget(this) : 0;
}

void Node::setScheduler(Scheduler* scheduler)
{
    if (scheduler == _scheduler) return;
    if (_scheduler) _scheduler->unscheduleAllForTarget(this);
    VX_SAFE_RETAIN(scheduler);
    VX_SAFE_RELEASE(_scheduler);
    _scheduler = scheduler;
}

void Node::scheduleUpdateWithPriority(int priority)
{
    if (_scheduler) _scheduler->scheduleUpdate(this, priority, !_running);
}

void Node::unscheduleUpdate()
{
    if (_scheduler) _scheduler->unscheduleUpdate(this);
}

void Node::schedule(ScheduleSelector selector)
{
    schedule(selector, 0.0f, kRepeatForever, 0.0f);
}

void Node::schedule(ScheduleSelector selector, float interval)
{
    schedule(selector, interval, kRepeatForever, 0.0f);
}

void Node::schedule(ScheduleSelector selector, float interval, unsigned int repeat, float delay)
{
    if (!selector) return;
    if (_scheduler) _scheduler->schedule(selector, this, interval, repeat, delay, !_running);
}

void Node::scheduleOnce(ScheduleSelector selector, float delay)
{
    schedule(selector, 0.0f, 0, delay);
}

void Node::unschedule(ScheduleSelector selector)
{
    if (!selector) return;
    if (_scheduler) _scheduler->unschedule(selector, this);
}

void Node::schedule(const std::function<void(float)>& callback, const std::string& key)
{
    if (_scheduler) _scheduler->schedule(callback, this, 0.0f, !_running, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, const std::string& key)
{
    if (_scheduler) _scheduler->schedule(callback, this, interval, !_running, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, unsigned int repeat, float delay,
                    const std::string& key)
{
    if (_scheduler) _scheduler->schedule(callback, this, interval, repeat, delay, !_running, key);
}

void Node::scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key)
{
    if (_scheduler) _scheduler->schedule(callback, this, 0.0f, 0, delay, !_running, key);
}

void Node::unschedule(const std::string& key)
{
    if (_scheduler) _scheduler->unschedule(key, this);
}

void Node::unscheduleAllCallbacks()
{
    if (_scheduler) _scheduler->unscheduleAllForTarget(this);
}

bool Node::isScheduled(const std::string& key) const
{
    return _scheduler && _scheduler->isScheduled(key, const_cast<Node*>(this));
}

void Node::resume()
{
    if (_scheduler) _scheduler->resumeTarget(this);
    if (_actionManager) _actionManager->resumeTarget(this);
    if (_eventDispatcher) _eventDispatcher->resumeEventListenersForTarget(this);
}

void Node::pause()
{
    if (_scheduler) _scheduler->pauseTarget(this);
    if (_actionManager) _actionManager->pauseTarget(this);
    if (_eventDispatcher) _eventDispatcher->pauseEventListenersForTarget(this);
}

void Node::update(float delta)
{
    if (_extras && _extras->componentContainer && !_extras->componentContainer->isEmpty()) {
        _extras->componentContainer->visit(delta);
    }
}


// ---- Components and physics

bool Node::addComponent(Component* component)
{
    Extras* extra = extras();
    if (!extra) return false;
    if (!extra->componentContainer) {
        extra->componentContainer = new (std::nothrow) ComponentContainer(this);
        if (!extra->componentContainer) return false;
    }
    return extra->componentContainer->add(component);
}

bool Node::removeComponent(const std::string& name)
{
    return _extras && _extras->componentContainer ? _extras->componentContainer->remove(name) : false;
}

bool Node::removeComponent(Component* component)
{
    return _extras && _extras->componentContainer ? _extras->componentContainer->remove(component) : false;
}

void Node::removeAllComponents()
{
    if (_extras && _extras->componentContainer) _extras->componentContainer->removeAll();
}

Component* Node::getComponent(const std::string& name) const
{
    return _extras && _extras->componentContainer ? _extras->componentContainer->get(name) : nullptr;
}


void Node::raiseWorldBodyTransformFlag()
{
    _physicsWorld->setBodyTransformDirty(true);
}

void Node::setPhysicsBody(PhysicsBody* body)
{
    if (body == _physicsBody) return;
    if (_physicsBody) {
        PhysicsBody* old = _physicsBody;
        old->removeFromWorld();
        old->_owner = nullptr;
        _physicsBody = nullptr;
        old->release();
        for (Node* node = this; node; node = node->_parent) node->_physicsBodyCount -= 1;
    }
    if (!body) return;
    Extras* extra = extras();
    if (!extra) return;
    if (body->getNode()) body->getNode()->setPhysicsBody(nullptr);
    body->_owner = this;
    body->retain();
    _physicsBody = body;
    extra->bodyStartScaleX = _scaleX;
    extra->bodyStartScaleY = _scaleY;
    extra->bodyRotationOffset = _rotationZ_X;
    for (Node* node = this; node; node = node->_parent) node->_physicsBodyCount += 1;
    Node* top = this;
    while (top->_parent) top = top->_parent;
    auto* scene = dynamic_cast<Scene*>(top);
    if (scene && scene->getPhysicsWorld()) {
        extra->bodyTransformDirty = true;
        scene->getPhysicsWorld()->addBody(body);
    }
}


void Node::updateTransformFromPhysics(const Mat4& parentTransform, uint32_t parentFlags)
{
    // A node with a body always has its side record: attaching made it.
    Extras* extra = _extras;
    if (!_physicsBody || !extra) return;
    PhysicsWorld* world = _physicsWorld;
    bool worldDirty = world && world->isBodyTransformDirty();
    Vec2 p = _physicsBody->getPosition();
    if (parentFlags != 0 || p != _physicsBody->_recordPosition) {
        _physicsBody->_recordPosition = p;
        Vec3 q(p.x, p.y, 0);
        parentTransform.getInversed().transformPoint(&q);
        setPosition(q.x - extra->bodyOffsetX, q.y - extra->bodyOffsetY);
    }
    _bodyRotation = _physicsBody->getRotation();
    setRotation(_bodyRotation - (_parent ? _parent->_bodyRotation : 0.0f) + extra->bodyRotationOffset);
    if (world) world->setBodyTransformDirty(worldDirty);
}

// ---- Colour and opacity

void Node::setOpacity(uint8_t opacity)
{
    _displayedOpacity = _realOpacity = opacity;
    updateCascadeOpacity();
}


void Node::setCascadeOpacityEnabled(bool cascadeOpacityEnabled)
{
    if (_cascadeOpacityEnabled == cascadeOpacityEnabled) return;
    _cascadeOpacityEnabled = cascadeOpacityEnabled;
    if (cascadeOpacityEnabled) {
        updateCascadeOpacity();
    } else {
        disableCascadeOpacity();
    }
}

void Node::updateCascadeOpacity()
{
    uint8_t parentOpacity = 255;
    if (_parent && _parent->isCascadeOpacityEnabled()) parentOpacity = _parent->getDisplayedOpacity();
    updateDisplayedOpacity(parentOpacity);
}


void Node::setColor(const Color3B& color)
{
    _displayedColor = _realColor = color;
    updateCascadeColor();
}


void Node::setCascadeColorEnabled(bool cascadeColorEnabled)
{
    if (_cascadeColorEnabled == cascadeColorEnabled) return;
    _cascadeColorEnabled = cascadeColorEnabled;
    if (cascadeColorEnabled) {
        updateCascadeColor();
    } else {
        disableCascadeColor();
    }
}

void Node::updateCascadeColor()
{
    Color3B parentColor = Color3B::WHITE;
    if (_parent && _parent->isCascadeColorEnabled()) parentColor = _parent->getDisplayedColor();
    updateDisplayedColor(parentColor);
}



Scene* Node::getScene() const
{
    if (!_parent) return nullptr;
    return dynamic_cast<Scene*>(const_cast<Node*>(locateInTree().root));
}

// ---- Transforms

// Only moved since one of the 2D cases of getNodeToParentTransform built the matrix: their
// translation, from the offset they kept, with their figures.
__attribute__((always_inline)) inline void Node::rebuildMovedTransform() const
{
    float x = _position.x;
    float y = _position.y;
    if (_ignoreAnchorPointForPosition) {
        x += _anchorPointInPoints.x;
        y += _anchorPointInPoints.y;
    }
    const Vec2 anchor(_anchorPointInPoints.x * _scaleX, _anchorPointInPoints.y * _scaleY);
    const bool needsSkew = _skewX != 0.0f || _skewY != 0.0f;
    if (!needsSkew && (_anchorPointInPoints.x != 0.0f || _anchorPointInPoints.y != 0.0f)) {
        x -= anchor.x;
        y -= anchor.y;
    }
    float* m = _transform.m;
    m[12] = _anchorOffset.x + (x + anchor.x);
    m[13] = _anchorOffset.y + (y + anchor.y);
    m[14] = _positionZ;
    _transformDirty = false;
}

const Mat4& Node::getNodeToParentTransform() const
{
    if (!_transformDirty) return _transform;
    if (!_rotationScaleDirty) {
        rebuildMovedTransform();
        return _transform;
    }

    float x = _position.x;
    float y = _position.y;
    float z = _positionZ;
    if (_ignoreAnchorPointForPosition) {
        x += _anchorPointInPoints.x;
        y += _anchorPointInPoints.y;
    }
    bool needsSkew = _skewX != 0.0f || _skewY != 0.0f;
    bool hasAnchor = _anchorPointInPoints.x != 0.0f || _anchorPointInPoints.y != 0.0f;
    Vec2 anchor(_anchorPointInPoints.x * _scaleX, _anchorPointInPoints.y * _scaleY);
    if (!needsSkew && hasAnchor) {
        x -= anchor.x;
        y -= anchor.y;
    }

    if (!needsSkew && !_useAdditionalTransform && _rotationZ_X == 0.0f && _rotationZ_Y == 0.0f &&
        _rotationQuat.x == 0.0f && _rotationQuat.y == 0.0f && _rotationQuat.z == 0.0f && _rotationQuat.w == 1.0f) {
        // Neither rotated nor skewed: a scale and a translation. The figures are those of the general
        // product below, with its terms that are zero left out.
        _transform = Mat4::IDENTITY;
        float* m = _transform.m;
        _anchorOffset.set(-anchor.x, -anchor.y);
        m[12] = _anchorOffset.x + (x + anchor.x);
        m[13] = _anchorOffset.y + (y + anchor.y);
        m[14] = z;
        m[0] = _scaleX;
        m[5] = _scaleY;
        m[10] = _scaleZ;
        _transformDirty = false;
        _rotationScaleDirty = false;
        return _transform;
    }

    if (!needsSkew && !_useAdditionalTransform && _rotationZ_X == _rotationZ_Y && _rotationQuat.x == 0.0f &&
        _rotationQuat.y == 0.0f) {
        // Turned about z only: the rotation of the quaternion (0, 0, z, w), moved and scaled, built as
        // the 2D affine it is. The figures are those of the general products below.
        const float zz2 = _rotationQuat.z * (_rotationQuat.z + _rotationQuat.z);
        const float wz2 = _rotationQuat.w * (_rotationQuat.z + _rotationQuat.z);
        const float c = 1.0f - zz2;
        float* m = _transform.m;
        _anchorOffset.set(c * -anchor.x + -wz2 * -anchor.y, wz2 * -anchor.x + c * -anchor.y);
        m[12] = _anchorOffset.x + (x + anchor.x);
        m[13] = _anchorOffset.y + (y + anchor.y);
        m[14] = z;
        m[0] = c * _scaleX;
        m[1] = wz2 * _scaleX;
        m[4] = -wz2 * _scaleY;
        m[5] = c * _scaleY;
        m[10] = _scaleZ;
        m[2] = m[3] = m[6] = m[7] = m[8] = m[9] = m[11] = 0.0f;
        m[15] = 1.0f;
        _transformDirty = false;
        _rotationScaleDirty = false;
        return _transform;
    }

    Mat4::createRotation(_rotationQuat, &_transform);
    if (_rotationZ_X != _rotationZ_Y) {
        float radiansX = -_rotationZ_X * node_detail::kDegreesToRadians;
        float radiansY = -_rotationZ_Y * node_detail::kDegreesToRadians;
        float cx = std::cos(radiansX), sx = std::sin(radiansX);
        float cy = std::cos(radiansY), sy = std::sin(radiansY);
        float* m = _transform.m;
        float m0 = m[0], m1 = m[1], m4 = m[4], m5 = m[5], m8 = m[8], m9 = m[9];
        m[0] = cy * m0 - sx * m1;
        m[4] = cy * m4 - sx * m5;
        m[8] = cy * m8 - sx * m9;
        m[1] = sy * m0 + cx * m1;
        m[5] = sy * m4 + cx * m5;
        m[9] = sy * m8 + cx * m9;
    }

    Mat4 translation;
    Mat4::createTranslation(x + anchor.x, y + anchor.y, z, &translation);
    _transform = translation * _transform;
    _transform.translate(-anchor.x, -anchor.y, 0.0f);

    float* m = _transform.m;
    if (_scaleX != 1.0f) {
        m[0] *= _scaleX;
        m[1] *= _scaleX;
        m[2] *= _scaleX;
    }
    if (_scaleY != 1.0f) {
        m[4] *= _scaleY;
        m[5] *= _scaleY;
        m[6] *= _scaleY;
    }
    if (_scaleZ != 1.0f) {
        m[8] *= _scaleZ;
        m[9] *= _scaleZ;
        m[10] *= _scaleZ;
    }

    if (needsSkew) {
        float skew[] = {1.0f, std::tan(_skewY * node_detail::kDegreesToRadians), 0.0f, 0.0f,
                        std::tan(_skewX * node_detail::kDegreesToRadians), 1.0f, 0.0f, 0.0f,
                        0.0f, 0.0f, 1.0f, 0.0f,
                        0.0f, 0.0f, 0.0f, 1.0f};
        Mat4 skewMatrix;
        std::copy(skew, skew + 16, skewMatrix.m);
        _transform = _transform * skewMatrix;
        if (hasAnchor) {
            m[12] += m[0] * -_anchorPointInPoints.x + m[4] * -_anchorPointInPoints.y;
            m[13] += m[1] * -_anchorPointInPoints.x + m[5] * -_anchorPointInPoints.y;
        }
    }

    if (_useAdditionalTransform && _extras) _transform = _transform * _extras->additionalTransform;
    _transformDirty = false;
    return _transform;
}

AffineTransform Node::getNodeToParentAffineTransform() const
{
    return AffineTransform::fromMat4(getNodeToParentTransform());
}

Mat4 Node::getNodeToParentTransform(Node* ancestor) const
{
    Mat4 t(getNodeToParentTransform());
    for (Node* p = _parent; p && p != ancestor; p = p->getParent()) {
        const Mat4& step = p->getNodeToParentTransform();
        if (step.isAffine2D() && t.isAffine2D()) {
            Mat4::multiplyAffine2D(step, t, &t);
        } else {
            Mat4::multiply(step, t, &t);
        }
    }
    return t;
}

AffineTransform Node::getNodeToParentAffineTransform(Node* ancestor) const
{
    AffineTransform t(getNodeToParentAffineTransform());
    for (Node* p = _parent; p && p != ancestor; p = p->getParent()) {
        t = AffineTransformConcat(t, p->getNodeToParentAffineTransform());
    }
    return t;
}

void Node::setNodeToParentTransform(const Mat4& transform)
{
    _transform = transform;
    _transformDirty = false;
    _rotationScaleDirty = true;
    _transformUpdated = true;
}

const Mat4& Node::getParentToNodeTransform() const
{
    Extras* extra = extras();
    if (!extra) return Mat4::IDENTITY;
    if (_inverseDirty) {
        extra->inverse = getNodeToParentTransform().getInversed();
        _inverseDirty = false;
    }
    return extra->inverse;
}

AffineTransform Node::getParentToNodeAffineTransform() const
{
    return AffineTransform::fromMat4(getParentToNodeTransform());
}

Mat4 Node::getNodeToWorldTransform() const
{
    return getNodeToParentTransform(nullptr);
}

AffineTransform Node::getNodeToWorldAffineTransform() const
{
    return getNodeToParentAffineTransform(nullptr);
}

Mat4 Node::getWorldToNodeTransform() const
{
    return getNodeToWorldTransform().getInversed();
}

AffineTransform Node::getWorldToNodeAffineTransform() const
{
    return AffineTransformInvert(getNodeToWorldAffineTransform());
}

void Node::setAdditionalTransform(const Mat4* additionalTransform)
{
    Extras* extra = additionalTransform ? extras() : nullptr;
    if (extra) {
        extra->additionalTransform = *additionalTransform;
        _useAdditionalTransform = true;
    } else {
        _useAdditionalTransform = false;
    }
    markTransformDirty();
}

void Node::setAdditionalTransform(const AffineTransform& additionalTransform)
{
    Mat4 matrix = additionalTransform.toMat4();
    setAdditionalTransform(&matrix);
}

Mat4 Node::transform(const Mat4& parentTransform) const
{
    return parentTransform * getNodeToParentTransform();
}

Rect Node::getBoundingBox() const
{
    Rect rect(0.0f, 0.0f, _contentSize.width, _contentSize.height);
    return RectApplyAffineTransform(rect, getNodeToParentAffineTransform());
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const
{
    Vec3 point(worldPoint.x, worldPoint.y, 0.0f);
    Vec3 result;
    getWorldToNodeTransform().transformPoint(point, &result);
    return Vec2(result.x, result.y);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const
{
    Vec3 point(nodePoint.x, nodePoint.y, 0.0f);
    Vec3 result;
    getNodeToWorldTransform().transformPoint(point, &result);
    return Vec2(result.x, result.y);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const
{
    return convertToNodeSpace(worldPoint) - _anchorPointInPoints;
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const
{
    return convertToWorldSpace(nodePoint + _anchorPointInPoints);
}

Vec2 Node::convertTouchToNodeSpace(Touch* touch) const
{
    if (!touch) return Vec2::ZERO;
    return convertToNodeSpace(touch->getLocation());
}

Vec2 Node::convertTouchToNodeSpaceAR(Touch* touch) const
{
    return convertTouchToNodeSpace(touch) - _anchorPointInPoints;
}

// ---- Visit

void Node::syncBeforeVisit(const Mat4& parentTransform, uint32_t parentFlags)
{
    if (_physicsBody && _physicsSyncEnabled) updateTransformFromPhysics(parentTransform, parentFlags);
    if (_usingNormalizedPosition && ((parentFlags & FLAGS_CONTENT_SIZE_DIRTY) || _normalizedPositionDirty)) {
        const Size& size = _parent ? _parent->getContentSize() : Size::ZERO;
        const Vec2& normalized = getNormalizedPosition();
        _position.x = normalized.x * size.width;
        _position.y = normalized.y * size.height;
        markPositionDirty();
        _normalizedPositionDirty = false;
    }
}

__attribute__((always_inline)) inline uint32_t Node::updateForVisit(const Mat4& parentTransform, uint32_t parentFlags)
{
    if (__builtin_expect(_physicsBody != nullptr || _usingNormalizedPosition || Renderer::holdsVisits(), 0)) {
        // Visited into a render texture begun between frames: what this node queues waits for
        // the next render, and the node with it.
        if (Renderer::holdsVisits() && _director && _director->getRenderer())
            _director->getRenderer()->holdUntilRendered(this);
        if (_physicsBody || _usingNormalizedPosition) syncBeforeVisit(parentTransform, parentFlags);
    }

    uint32_t flags = parentFlags;
    if (_transformUpdated) flags |= FLAGS_TRANSFORM_DIRTY;
    if (_contentSizeDirty) flags |= FLAGS_CONTENT_SIZE_DIRTY;
    if (flags & FLAGS_DIRTY_MASK) {
        // A move alone is brought into the matrix here, as getNodeToParentTransform would; the
        // call then answers the matrix as it stands.
        if (_transformDirty && !_rotationScaleDirty) rebuildMovedTransform();
        const Mat4& local = getNodeToParentTransform();
        // The 2D cases build 2D affine matrices only.
        const bool localAffine2D = (&local == &_transform && !_rotationScaleDirty) || local.isAffine2D();
        if (localAffine2D && parentTransform.isAffine2D()) {
            Mat4::multiplyAffine2D(parentTransform, local, &_modelViewTransform);
        } else {
            Mat4::multiply(parentTransform, local, &_modelViewTransform);
        }
    }

    // Cleared only where set: a node that did not change leaves its first line clean.
    if (_physicsSyncEnabled) {
        if (_transformUpdated) _transformUpdated = false;
        if (_contentSizeDirty) _contentSizeDirty = false;
    }
    return flags;
}

uint32_t Node::processParentFlags(const Mat4& parentTransform, uint32_t parentFlags)
{
    return updateForVisit(parentTransform, parentFlags);
}

namespace {

// A scene of many sprites visits children that lie apart on the heap, each waiting on memory in
// turn unless its lines are asked for a few children ahead: the node's own visited fields and the
// ones a drawing subclass reads in its draw (see VISIT_DRAW_FIELDS_BEGIN), and no line between,
// which would only take the memory's time from the lines that are read.
constexpr ssize_t kVisitPrefetchAhead = 6;

inline void prefetchVisitedFields(const Node* node)
{
    if (!node) return;
    const char* bytes = reinterpret_cast<const char*>(node);
    // Unrolled: a loop would spend more on its own count than on the requests. A node starts on
    // malloc's 16-byte boundary rather than a line's, so each range's last bytes can lie on one line
    // past those the steps reach: that line is asked for too.
#pragma GCC unroll 16
    for (size_t offset = 0; offset < Node::VISIT_FIELDS_END; offset += 64) __builtin_prefetch(bytes + offset);
    __builtin_prefetch(bytes + Node::VISIT_FIELDS_END - 1);
#pragma GCC unroll 16
    for (size_t offset = Node::VISIT_DRAW_FIELDS_BEGIN; offset < Node::VISIT_DRAW_FIELDS_END; offset += 64) {
        __builtin_prefetch(bytes + offset);
    }
    __builtin_prefetch(bytes + Node::VISIT_DRAW_FIELDS_END - 1);
}

inline bool visitableByVisitingCamera(unsigned short cameraMask)
{
    Camera* camera = Camera::getVisitingCamera();
    return !camera || (camera->getCameraFlag() & cameraMask) != 0;
}

} // namespace

bool Node::isVisitableByVisitingCamera() const
{
    return visitableByVisitingCamera(_cameraMask);
}

// A node whose children the visit is going through. The phases, in order: the leading children
// with a negative Z, a protected node's leading protected ones with a negative Z, the node's own
// draw, the rest of the protected children, the rest of the children.
struct Node::VisitFrame {
    enum Phase : uint8_t { kBehind, kProtectedBehind, kProtectedFront, kFront };
    Node* node;
    uint32_t flags;
    Phase phase;
    bool visibleByCamera;
    bool protectedNode;
    ssize_t next;
    ssize_t nextProtected;
};

std::vector<Node::VisitFrame> Node::s_visitFrames;

void Node::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags)
{
    if (!_visible) return;
    visitTree(renderer, parentTransform, parentFlags, false);
}

void Node::visitTree(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags, bool protectedNode)
{
    NodeWalks::prepareVisitCodes();
    if (s_visitsUnderWay++ == 0) ++s_visitPass;
    // This node as Node's code (or ProtectedNode's) visits it, whatever its class; then the loop
    // over what lies below.
    const size_t base = s_visitFrames.size();
    openVisit(renderer, parentTransform, parentFlags, protectedNode);
    while (s_visitFrames.size() > base) stepVisit(renderer);
    --s_visitsUnderWay;
}

uint32_t Node::s_visitPass = 0;
int Node::s_visitsUnderWay = 0;

bool Node::DrawEdgeGuard::enter(const char* where)
{
    const char* refusal = nullptr;
    if (_drawing) {
        refusal = "what it draws leads back to it; it is not drawn through that again";
    } else {
        if (s_visitsUnderWay == 0) ++s_visitPass;
        if (_pass == s_visitPass) refusal = "it is reached twice in one drawing pass; it draws the first time only";
    }
    if (refusal) {
        if (!_logged) log("%s: %s", where, refusal);
        _logged = true;
        return false;
    }
    if (!nativeStackHasRoom()) return false;
    _pass = s_visitPass;
    _drawing = true;
    ++s_visitsUnderWay;
    return true;
}

void Node::DrawEdgeGuard::leave()
{
    _drawing = false;
    --s_visitsUnderWay;
}

bool Node::acceptsDrawEdgeTo(const Node* target, const char* where, bool refuseDescendant) const
{
    if (!target) return true;
    for (const Node* node = this; node; node = node->_parent) {
        if (node == target) {
            log("%s: the node is this node or one of its ancestors, and would draw itself without end", where);
            return false;
        }
    }
    if (!refuseDescendant) return true;
    for (const Node* node = target->_parent; node; node = node->_parent) {
        if (node == this) {
            log("%s: the node is below this one already, and would be drawn twice over", where);
            return false;
        }
    }
    return true;
}

// Brings the node up to date and draws it when it is a leaf, or gives it a frame for its children.
__attribute__((always_inline)) inline void Node::openVisit(Renderer* renderer, const Mat4& parentTransform,
                                                           uint32_t parentFlags, bool protectedNode)
{
    uint32_t flags = updateForVisit(parentTransform, parentFlags);
    if (protectedNode) {
        _director->pushMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
        _director->loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW, _modelViewTransform);
        sortAllChildren();
        static_cast<ProtectedNode*>(this)->sortAllProtectedChildren();
        s_visitFrames.push_back({this, flags, VisitFrame::kBehind, false, true, 0, 0});
        return;
    }
    _director->pushKeptMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW, _modelViewTransform);
    const bool visibleByCamera = visitableByVisitingCamera(_cameraMask);
    if (_children.empty()) {
        if (visibleByCamera) draw(renderer, _modelViewTransform, flags);
        _director->popMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
        return;
    }
    sortAllChildren();
    s_visitFrames.push_back({this, flags, VisitFrame::kBehind, visibleByCamera, false, 0, 0});
}

// A child met by the visit, as its own visit would take it.
__attribute__((always_inline)) inline void Node::visitChild(Node* child, Renderer* renderer, uint32_t flags)
{
    switch (NodeWalks::visitCodeFor(child)) {
    case NodeWalks::Code::node:
        if (child->_visible) child->openVisit(renderer, _modelViewTransform, flags, false);
        return;
    case NodeWalks::Code::protectedNode:
        if (child->_visible) child->openVisit(renderer, _modelViewTransform, flags, true);
        return;
    case NodeWalks::Code::own:
        if (NodeWalks::stackHasRoom()) child->visit(renderer, _modelViewTransform, flags);
        return;
    }
}

// Many children: those from `next` on are visited in one pass over the plain sprites among them,
// shared out to the frame's workers; the pass visits every other child itself, in order, each in a
// walk of its own. A visit it makes may move the frames.
inline bool Node::visitsInOnePass(Node* node, const Vector<Node*>& nodes, ssize_t next, Renderer* renderer, uint32_t flags)
{
    return nodes.size() - next >= SpritePass::kMinimumChildren && NodeWalks::stackHasRoom() &&
           SpritePass::visitChildren(nodes, next, renderer, node->_modelViewTransform, flags);
}

// The visit at its deepest frame, up to where a child needs a frame of its own, or the frame's
// end. A child a loop takes may push frames, and a nested visit move them: the frame is looked up
// again after every child. The lists are read afresh at every step, as a visit may change them.
void Node::stepVisit(Renderer* renderer)
{
    const size_t depth = s_visitFrames.size();
    VisitFrame* frame = &s_visitFrames.back();
    Node* node = frame->node;
    const uint32_t flags = frame->flags;
    switch (frame->phase) {
    case VisitFrame::kBehind:
    case VisitFrame::kProtectedBehind: {
        const bool ordinary = frame->phase == VisitFrame::kBehind;
        const Vector<Node*>& nodes =
            ordinary ? node->_children : static_cast<ProtectedNode*>(node)->getProtectedChildren();
        for (;;) {
            ssize_t& next = ordinary ? frame->next : frame->nextProtected;
            if (next >= nodes.size()) break;
            Node* child = nodes.at(next);
            if (!child || child->_localZOrder >= 0) break;
            ++next;
            node->visitChild(child, renderer, flags);
            if (s_visitFrames.size() != depth) return;
            frame = &s_visitFrames[depth - 1];
        }
        if (ordinary && frame->protectedNode) {
            frame->phase = VisitFrame::kProtectedBehind;
            return;
        }
        frame->phase = frame->protectedNode ? VisitFrame::kProtectedFront : VisitFrame::kFront;
        // Asked now for a protected node, as its own visit asks; before its children for the others.
        const bool visible = frame->protectedNode ? node->isVisitableByVisitingCamera() : frame->visibleByCamera;
        if (visible) node->draw(renderer, node->_modelViewTransform, flags);
        return;
    }
    case VisitFrame::kProtectedFront: {
        const Vector<Node*>& nodes = static_cast<ProtectedNode*>(node)->getProtectedChildren();
        if (visitsInOnePass(node, nodes, frame->nextProtected, renderer, flags)) {
            frame = &s_visitFrames[depth - 1];
            frame->nextProtected = nodes.size();
        }
        while (frame->nextProtected < nodes.size()) {
            Node* child = nodes.at(frame->nextProtected++);
            if (!child) continue;
            node->visitChild(child, renderer, flags);
            if (s_visitFrames.size() != depth) return;
            frame = &s_visitFrames[depth - 1];
        }
        frame->phase = VisitFrame::kFront;
        return;
    }
    case VisitFrame::kFront: {
        const Vector<Node*>& nodes = node->_children;
        if (visitsInOnePass(node, nodes, frame->next, renderer, flags)) {
            frame = &s_visitFrames[depth - 1];
            frame->next = nodes.size();
        }
        while (frame->next < nodes.size()) {
            const ssize_t i = frame->next++;
            if (i + kVisitPrefetchAhead < nodes.size()) prefetchVisitedFields(nodes.at(i + kVisitPrefetchAhead));
            Node* child = nodes.at(i);
            if (!child) continue;
            node->visitChild(child, renderer, flags);
            if (s_visitFrames.size() != depth) return;
            frame = &s_visitFrames[depth - 1];
        }
        s_visitFrames.pop_back();
        node->_director->popMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
        return;
    }
    }
}

bool Node::offerToScript(int action)
{
    return _scriptType == kScriptTypeJavascript && ScriptEngineManager::sendNodeEventToScriptExtended(this, action);
}

ssize_t Node::visitNodesBehind(const Vector<Node*>& nodes, Renderer* renderer, uint32_t flags)
{
    ssize_t i = 0;
    for (; i < nodes.size(); ++i) {
        Node* node = nodes.at(i);
        if (!node || node->_localZOrder >= 0) break;
        if (nativeStackHasRoom()) node->visit(renderer, _modelViewTransform, flags);
    }
    return i;
}

void Node::visitNodesFrom(const Vector<Node*>& nodes, ssize_t index, Renderer* renderer, uint32_t flags)
{
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
    static_assert(offsetof(Node, _globalZOrder) + sizeof(float) <= VISIT_FIELDS_END &&
                      offsetof(Node, _parent) + sizeof(Node*) <= PLACEMENT_FIELDS_END,
                  "the fields a visit and a batch's placement read lie in the lines they ask for");
#pragma GCC diagnostic pop
    if (visitsInOnePass(this, nodes, index, renderer, flags)) return;
    for (ssize_t i = index; i < nodes.size(); ++i) {
        if (i + kVisitPrefetchAhead < nodes.size()) prefetchVisitedFields(nodes.at(i + kVisitPrefetchAhead));
        Node* node = nodes.at(i);
        if (node && nativeStackHasRoom()) node->visit(renderer, _modelViewTransform, flags);
    }
}

void Node::visit()
{
    visit(_director->getRenderer(), _director->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW),
          FLAGS_TRANSFORM_DIRTY);
}

void Node::draw(Renderer* renderer, const Mat4& transform, uint32_t flags)
{
    (void)renderer;
    (void)transform;
    (void)flags;
}

void Node::draw()
{
    draw(_director->getRenderer(), _modelViewTransform, FLAGS_TRANSFORM_DIRTY);
}

bool isScreenPointInRect(const Vec2& screenPoint, const Camera* camera, const Mat4& worldToLocal, const Rect& rect,
                         Vec3* hitPoint)
{
    if (!camera || !(rect.size.width > 0) || !(rect.size.height > 0)) return false;
    Vec3 nearPoint = camera->unprojectGL(Vec3(screenPoint.x, screenPoint.y, -1));
    Vec3 farPoint = camera->unprojectGL(Vec3(screenPoint.x, screenPoint.y, 1));
    worldToLocal.transformVector(nearPoint.x, nearPoint.y, nearPoint.z, 1.0f, &nearPoint);
    worldToLocal.transformVector(farPoint.x, farPoint.y, farPoint.z, 1.0f, &farPoint);
    Vec3 along = farPoint - nearPoint;
    Vec3 corner(rect.origin.x, rect.origin.y, 0);
    Vec3 normal;
    Vec3::cross(Vec3(rect.size.width, 0, 0), Vec3(0, rect.size.height, 0), &normal);
    float facing = normal.dot(along);
    if (facing == 0.0f) return false;
    float t = (normal.dot(corner) - normal.dot(nearPoint)) / facing;
    Vec3 hit = nearPoint + along * t;
    if (hitPoint) *hitPoint = hit;
    return rect.containsPoint(Vec2(hit.x, hit.y));
}

} // namespace vexel
