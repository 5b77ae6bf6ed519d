#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "vexel/core/VXRef.h"
#include "vexel/core/VXScheduler.h"
#include "vexel/core/VXVector.h"
#include "vexel/math/VXAffineTransform.h"
#include "vexel/math/VXGeometry.h"
#include "vexel/math/VXMat4.h"
#include "vexel/math/VXQuaternion.h"
#include "vexel/math/VXTypes.h"
#include "vexel/math/VXVec2.h"
#include "vexel/math/VXVec3.h"
#include "vexel/core/VXRefLink.h"

namespace vexel {

class Action;
class ActionManager;
class Camera;
class Component;
class ComponentContainer;
class Director;
class EventDispatcher;
class GLProgram;
class GLProgramState;
class PhysicsBody;
class PhysicsWorld;
class Renderer;
class Scene;
class Touch;

// Bits of the word passed down the visit.
enum : uint32_t {
    FLAGS_TRANSFORM_DIRTY = 1 << 0,
    FLAGS_CONTENT_SIZE_DIRTY = 1 << 1,
    FLAGS_RENDER_AS_3D = 1 << 3,
    FLAGS_DIRTY_MASK = FLAGS_TRANSFORM_DIRTY | FLAGS_CONTENT_SIZE_DIRTY,
};

// The base of everything in the scene graph: an ordered list of retained children, a placement
// turned lazily into matrices, look-up by tag and name, and the glue to the scheduler, the action
// manager, the event dispatcher and the script host. Main thread only.
class Node : public Ref {
public:
    struct Extras;

    // The tag of a node that was never tagged.
    static constexpr int INVALID_TAG = -1;
    // The bytes of a node that a frame's visit reads, which it asks for ahead of the visit: Node's
    // own visited fields (up to _globalZOrder), and the range where a drawing subclass keeps what
    // its draw reads (Sprite's command, quad and texture, checked where Sprite declares them).
    static constexpr size_t VISIT_FIELDS_END = 320;
    static constexpr size_t VISIT_DRAW_FIELDS_BEGIN = 512;
    static constexpr size_t VISIT_DRAW_FIELDS_END = 768;
    // The bytes a sprite batch reads of each sprite it places: Node's placement fields with the
    // parent, and the range where Sprite keeps its batch fields, flags and quad.
    static constexpr size_t PLACEMENT_FIELDS_END = 384;
    static constexpr size_t PLACEMENT_SPRITE_FIELDS_BEGIN = 448;
    static constexpr size_t PLACEMENT_SPRITE_FIELDS_END = 640;

    static Node* create();

    ~Node() override;
    virtual std::string getDescription() const;

    // Z order.
    virtual void setLocalZOrder(int localZOrder);
    virtual void setZOrder(int localZOrder) { setLocalZOrder(localZOrder); }
    // Stores the order only; for classes that order their children themselves.
    virtual void setLocalZOrderValue(int localZOrder) { _localZOrder = localZOrder; }
    virtual int getLocalZOrder() const { return _localZOrder; }
    virtual int getZOrder() const { return getLocalZOrder(); }
    virtual void setGlobalZOrder(float globalZOrder);
    virtual float getGlobalZOrder() const { return _globalZOrder; }
    int getOrderOfArrival() const { return _orderOfArrival; }
    void setOrderOfArrival(int orderOfArrival) { _orderOfArrival = orderOfArrival; }

    // Scale.
    virtual void setScaleX(float scaleX);
    virtual float getScaleX() const { return _scaleX; }
    virtual void setScaleY(float scaleY);
    virtual float getScaleY() const { return _scaleY; }
    virtual void setScaleZ(float scaleZ);
    virtual float getScaleZ() const { return _scaleZ; }
    virtual void setScale(float scale);
    virtual float getScale() const { return _scaleX; }
    virtual void setScale(float scaleX, float scaleY);

    // Position, in the parent's space.
    virtual void setPosition(const Vec2& position);
    virtual void setNormalizedPosition(const Vec2& position);
    virtual const Vec2& getPosition() const { return _position; }
    virtual const Vec2& getNormalizedPosition() const;
    // Inline: subclasses that extend it (Sprite) call it once a move.
    virtual void setPosition(float x, float y)
    {
        if (_position.x == x && _position.y == y) return;
        _position.x = x;
        _position.y = y;
        markPositionDirty();
        _usingNormalizedPosition = false;
        notifyPhysicsWorld();
    }
    virtual void getPosition(float* x, float* y) const;
    virtual void setPositionX(float x);
    virtual float getPositionX() const { return _position.x; }
    virtual void setPositionY(float y);
    virtual float getPositionY() const { return _position.y; }
    virtual void setPosition3D(const Vec3& position);
    virtual Vec3 getPosition3D() const { return Vec3(_position.x, _position.y, _positionZ); }
    virtual void setPositionZ(float positionZ);
    virtual void setVertexZ(float vertexZ) { setPositionZ(vertexZ); }
    virtual float getPositionZ() const { return _positionZ; }
    virtual float getVertexZ() const { return getPositionZ(); }

    // Skew, degrees.
    virtual void setSkewX(float skewX);
    virtual float getSkewX() const { return _skewX; }
    virtual void setSkewY(float skewY);
    virtual float getSkewY() const { return _skewY; }

    virtual void setAnchorPoint(const Vec2& anchorPoint);
    virtual const Vec2& getAnchorPoint() const { return _anchorPoint; }
    virtual const Vec2& getAnchorPointInPoints() const { return _anchorPointInPoints; }
    virtual void setContentSize(const Size& contentSize);
    virtual const Size& getContentSize() const { return _contentSize; }

    virtual void setVisible(bool visible);
    virtual bool isVisible() const { return _visible; }

    // Rotation, degrees, clockwise on screen.
    virtual void setRotation(float rotation);
    virtual float getRotation() const { return _rotationZ_X; }
    virtual void setRotation3D(const Vec3& rotation);
    virtual Vec3 getRotation3D() const { return Vec3(_rotationX, _rotationY, _rotationZ_X); }
    virtual void setRotationQuat(const Quaternion& quat);
    virtual Quaternion getRotationQuat() const { return _rotationQuat; }
    virtual void setRotationSkewX(float rotationX);
    virtual void setRotationX(float rotationX) { setRotationSkewX(rotationX); }
    virtual float getRotationSkewX() const { return _rotationZ_X; }
    virtual float getRotationX() const { return getRotationSkewX(); }
    virtual void setRotationSkewY(float rotationY);
    virtual void setRotationY(float rotationY) { setRotationSkewY(rotationY); }
    virtual float getRotationSkewY() const { return _rotationZ_Y; }
    virtual float getRotationY() const { return getRotationSkewY(); }

    virtual void ignoreAnchorPointForPosition(bool ignore);
    virtual bool isIgnoreAnchorPointForPosition() const { return _ignoreAnchorPointForPosition; }

    // Children.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    virtual Node* getChildByTag(int tag) const;
    virtual Node* getChildByName(const std::string& name) const;
    // Calls `callback` for every node that the name pattern reaches until it answers true. A
    // leading "//" searches the whole subtree, a trailing "/.." names the parents of the matches,
    // '/' steps one level down; each step is a regular expression matched against whole names.
    virtual void enumerateChildren(const std::string& name, std::function<bool(Node*)> callback) const;
    virtual Vector<Node*>& getChildren() { return _children; }
    virtual const Vector<Node*>& getChildren() const { return _children; }
    virtual ssize_t getChildrenCount() const { return _children.size(); }
    // The children a walk over the whole tree goes down to: getChildren, but for a node whose
    // getChildren answers nodes that are another node's children (a bone's child bones, children of
    // its armature), which the walk reaches there.
    virtual const Vector<Node*>& getChildrenToWalk() const { return getChildren(); }
    virtual void setParent(Node* parent);
    virtual Node* getParent() { return _parent; }
    virtual const Node* getParent() const { return _parent; }
    virtual void removeFromParent();
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    virtual void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    virtual void reorderChild(Node* child, int localZOrder);
    virtual void sortAllChildren();

    // The shape of the tree, whose depth limits::kMaxNodeDepth bounds: the levels from this node
    // down to its deepest descendant (1 for a leaf), and this node's level in its tree (1 for a
    // root). Both are kept as the tree changes, so asking costs little however deep it is.
    int getSubtreeHeight() const;
    int getTreeLevel() const;
    // Whether `subtree` can become a child of `parent` (null: stand as a root) with its deepest node
    // within limits::kMaxNodeDepth; `levelsFitUnder` asks the same of a subtree of `levels` levels
    // not built yet. They log nothing: for readers that check before they build and say why they
    // refuse. addChild checks the same, and logs its refusal.
    static bool subtreeFitsUnder(const Node* parent, const Node* subtree);
    static bool levelsFitUnder(const Node* parent, long long levels);
    // Changes whenever a node joins, leaves or dies in any tree: what was learnt of a tree's shape
    // at one generation (the event dispatcher's marks) holds while it stands.
    static uint64_t getTreeGeneration() { return s_treeGeneration; }

    // Tag, name, user data, program state.
    virtual int getTag() const { return _tag; }
    virtual void setTag(int tag) { _tag = tag; }
    virtual std::string getName() const;
    virtual void setName(const std::string& name);
    virtual void* getUserData();
    virtual const void* getUserData() const;
    virtual void setUserData(void* userData);
    virtual Ref* getUserObject();
    virtual const Ref* getUserObject() const;
    virtual void setUserObject(Ref* userObject);
    virtual void setGLProgram(GLProgram* glProgram);
    virtual void setGLProgramState(GLProgramState* glProgramState);
    virtual bool isRunning() const { return _running; }

    // Lifecycle.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    virtual void onExitTransitionDidStart();
    virtual void cleanup();
    void setOnEnterCallback(const std::function<void()>& callback);
    const std::function<void()>& getOnEnterCallback() const;
    void setOnExitCallback(const std::function<void()>& callback);
    const std::function<void()>& getOnExitCallback() const;
    void setonEnterTransitionDidFinishCallback(const std::function<void()>& callback);
    const std::function<void()>& getonEnterTransitionDidFinishCallback() const;
    void setonExitTransitionDidStartCallback(const std::function<void()>& callback);
    const std::function<void()>& getonExitTransitionDidStartCallback() const;

    // Drawing and visiting.
    virtual void draw(Renderer* renderer, const Mat4& transform, uint32_t flags);
    virtual void draw();
    virtual void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags);
    virtual void visit();

    virtual Scene* getScene() const;
    virtual Rect getBoundingBox() const;
    virtual Rect boundingBox() const { return getBoundingBox(); }

    // Services.
    virtual void setEventDispatcher(EventDispatcher* dispatcher);
    virtual EventDispatcher* getEventDispatcher() const { return _eventDispatcher; }
    virtual void setActionManager(ActionManager* actionManager);
    virtual ActionManager* getActionManager() { return _actionManager; }
    virtual const ActionManager* getActionManager() const { return _actionManager; }
    virtual Action* runAction(Action* action);
    virtual void setScheduler(Scheduler* scheduler);
    virtual Scheduler* getScheduler() { return _scheduler; }
    virtual const Scheduler* getScheduler() const { return _scheduler; }
    virtual void resume();
    virtual void pause();
    virtual void update(float delta);
    virtual void updateTransform();

    // Transforms.
    virtual const Mat4& getNodeToParentTransform() const;
    virtual AffineTransform getNodeToParentAffineTransform() const;
    virtual Mat4 getNodeToParentTransform(Node* ancestor) const;
    virtual AffineTransform getNodeToParentAffineTransform(Node* ancestor) const;
    virtual void setNodeToParentTransform(const Mat4& transform);
    virtual AffineTransform nodeToParentTransform() const { return getNodeToParentAffineTransform(); }
    virtual const Mat4& getParentToNodeTransform() const;
    virtual AffineTransform getParentToNodeAffineTransform() const;
    virtual AffineTransform parentToNodeTransform() const { return getParentToNodeAffineTransform(); }
    virtual Mat4 getNodeToWorldTransform() const;
    virtual AffineTransform getNodeToWorldAffineTransform() const;
    virtual AffineTransform nodeToWorldTransform() const { return getNodeToWorldAffineTransform(); }
    virtual Mat4 getWorldToNodeTransform() const;
    virtual AffineTransform getWorldToNodeAffineTransform() const;
    virtual AffineTransform worldToNodeTransform() const { return getWorldToNodeAffineTransform(); }

    // Components: the container is made on the first add; a name already taken is refused.
    virtual bool addComponent(Component* component);
    virtual bool removeComponent(const std::string& name);
    virtual bool removeComponent(Component* component);
    virtual void removeAllComponents();
    virtual void updatePhysicsBodyTransform(const Mat4& parentTransform, uint32_t parentFlags,
                                            float parentScaleX, float parentScaleY);

    // Colour and opacity.
    virtual uint8_t getOpacity() const { return _realOpacity; }
    virtual uint8_t getDisplayedOpacity() const { return _displayedOpacity; }
    virtual void setOpacity(uint8_t opacity);
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual bool isCascadeOpacityEnabled() const { return _cascadeOpacityEnabled; }
    virtual void setCascadeOpacityEnabled(bool cascadeOpacityEnabled);
    virtual const Color3B& getColor() const { return _realColor; }
    virtual const Color3B& getDisplayedColor() const { return _displayedColor; }
    virtual void setColor(const Color3B& color);
    virtual void updateDisplayedColor(const Color3B& parentColor);
    virtual bool isCascadeColorEnabled() const { return _cascadeColorEnabled; }
    virtual void setCascadeColorEnabled(bool cascadeColorEnabled);
    virtual void setOpacityModifyRGB(bool value) { (void)value; }
    virtual bool isOpacityModifyRGB() const { return false; }

    virtual void setCameraMask(unsigned short mask, bool applyChildren = true);
    virtual bool init() { return true; }
    virtual void updateCascadeOpacity();
    virtual void disableCascadeOpacity();
    virtual void updateCascadeColor();
    virtual void disableCascadeColor();
    virtual void updateColor() {}

    unsigned short getCameraMask() const { return _cameraMask; }
    Component* getComponent(const std::string& name) const;
    PhysicsBody* getPhysicsBody() const { return _physicsBody; }
    // Attaches a body (retained), taking it from any node that had it; null detaches.
    void setPhysicsBody(PhysicsBody* body);
    // Takes the bodies of this subtree out of their world.
    void removeFromPhysicsWorld();
    // Copies the body's placement into the node.
    void updateTransformFromPhysics(const Mat4& parentTransform, uint32_t parentFlags);
    GLProgramState* getGLProgramState() const { return _glProgramState; }
    GLProgram* getGLProgram() const;

    // Actions of this node.
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    void stopActionsByFlags(unsigned int flags);
    Action* getActionByTag(int tag);
    ssize_t getNumberOfRunningActions() const;

    // Schedules of this node; paused while the node is not running.
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    void schedule(ScheduleSelector selector);
    void schedule(ScheduleSelector selector, float interval);
    void schedule(ScheduleSelector selector, float interval, unsigned int repeat, float delay);
    void scheduleOnce(ScheduleSelector selector, float delay);
    void unschedule(ScheduleSelector selector);
    void schedule(const std::function<void(float)>& callback, const std::string& key);
    void schedule(const std::function<void(float)>& callback, float interval, const std::string& key);
    void schedule(const std::function<void(float)>& callback, float interval, unsigned int repeat, float delay,
                  const std::string& key);
    void scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;

    // Additional matrix applied after the node's own placement.
    void setAdditionalTransform(const Mat4* additionalTransform);
    void setAdditionalTransform(const AffineTransform& additionalTransform);
    Mat4 transform(const Mat4& parentTransform) const;

    // Space conversions; z is taken as 0.
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(Touch* touch) const;
    Vec2 convertTouchToNodeSpaceAR(Touch* touch) const;

    // The script engine kind installed when the node was made (kScriptTypeJavascript, ...).
    int getScriptType() const { return _scriptType; }

    // The per-node step of the visit: brings the model-view matrix up to date and answers the
    // flags for the children.
    uint32_t processParentFlags(const Mat4& parentTransform, uint32_t parentFlags);
    // Asks the physics world to push node transforms into the bodies at its next update.
    void notifyPhysicsWorld()
    {
        if (_physicsWorld && _physicsBodyCount > 0) raiseWorldBodyTransformFlag();
    }
    bool isVisitableByVisitingCamera() const;
    const Mat4& getModelViewMatrix() const { return _modelViewTransform; }

    friend class Scene;

protected:
    // A renderer's queued commands point into nodes: a delete hold keeps them (see Ref::holdDeletes).
    bool keptByDeleteHolds() const override { return true; }
    Node();

    // False, with a log line, for a child that would make the tree a loop, sit in two child lists or
    // make the tree too deep: null, this node itself, one of its ancestors, a node that already has
    // a parent, or one whose subtree would reach past limits::kMaxNodeDepth under this node.
    bool acceptsChild(const Node* child) const;
    // Gives a child that acceptsChild took its parent, without setParent's walk up the tree.
    static void adoptChild(Node* parent, Node* child);
    // Keeps the tree's shape records as a child joins or leaves this node.
    void linkParent(Node* parent);
    void markSubtreeHeightDirty();
    // This node's level and the root of its tree, found from the nearest level noted above it.
    struct TreePlace {
        int level;
        const Node* root;
    };
    TreePlace locateInTree() const;

    // The walks over the tree, which take the nodes running Node's own code in a loop of their own
    // (VXNodeWalks.h).
    friend struct NodeWalks;
    friend struct NodeLifecycle;
    friend struct NodeCascades;
    // Whether the native stack has room for one more call nested in a walk (once it has not, one log
    // line): a class asks before it follows an edge of its own, a stencil or a target, to a node.
    static bool nativeStackHasRoom();
    // Drops a reference once the outermost node destruction under way is done (at once when none is),
    // so that letting go of a deep tree, or of a long chain of nodes holding nodes, is a loop rather
    // than destructors nested once a level. For what a node's destructor lets go of.
    static void releaseLater(Ref* object);
    static void releaseChildrenLater(Vector<Node*>& children);
    static void releaseWhatWaits();

    // For a node that draws other nodes than its children (a stencil, a grid's target, a render
    // texture's sprite, a transition's scenes): false, with a log line naming `where`, for a node
    // that would close a loop of drawing through the edge (this node or one of its ancestors) or,
    // with `refuseDescendant`, draw twice over (one of this node's descendants).
    bool acceptsDrawEdgeTo(const Node* target, const char* where, bool refuseDescendant) const;
    // Kept by such a node around its visit: the node draws at most once in a pass of drawing (what
    // one visit of a scene, or of a node by hand, draws), never while it is drawing already (which
    // only a loop through its edges makes happen), and not once the native stack runs short; so a
    // frame visits each node a bounded number of times whatever the edges make of the tree.
    class DrawEdgeGuard {
    public:
        // True when the holder may draw now; false otherwise, with one log line the first time.
        bool enter(const char* where);
        void leave();

    private:
        uint32_t _pass = 0;
        bool _drawing = false;
        bool _logged = false;
    };
    // The pass of drawing under way: a visit that starts where none is under way starts a new one.
    static uint32_t s_visitPass;
    static int s_visitsUnderWay;

    void childrenAlloc() { _children.reserve(4); }
    void insertChild(Node* child, int z);
    void addChildHelper(Node* child, int localZOrder, int tag, const std::string& name, bool setTag);
    void detachChild(Node* child, ssize_t index, bool doCleanup);
    void markTransformDirty()
    {
        markPositionDirty();
        _rotationScaleDirty = true;
    }
    // For a change of position alone: the rotation-scale part of the node-to-parent matrix stays.
    void markPositionDirty()
    {
        _transformUpdated = true;
        _transformDirty = true;
        _inverseDirty = true;
    }
    void raiseWorldBodyTransformFlag();
    // processParentFlags' work, inline in the visit, where it runs once a node. This and the next
    // are defined in VXNode.cpp only: subclasses call processParentFlags and getNodeToParentTransform.
    inline uint32_t updateForVisit(const Mat4& parentTransform, uint32_t parentFlags);
    // The translation of the node-to-parent matrix of a node that only moved since one of the 2D
    // cases built the matrix; inline in the visit.
    inline void rebuildMovedTransform() const;
    // processParentFlags' rare steps: a body's placement and the normalized position.
    void syncBeforeVisit(const Mat4& parentTransform, uint32_t parentFlags);
    // Offers a lifecycle event to the script host first, through its extended send (JavaScript
    // nodes only); true when the script took it and the native step is to be skipped.
    bool offerToScript(int action);
    // The two halves of visiting a Z-sorted list of nodes with this node's transform: those with a
    // negative Z from the front of the list, up to the first that is not, returning where that
    // stopped; then the rest from there. Both read the list afresh: a visit may change it.
    ssize_t visitNodesBehind(const Vector<Node*>& nodes, Renderer* renderer, uint32_t flags);
    // The visit's loop over what lies below a node (VXNode.cpp).
    struct VisitFrame;
    // Shared by the visits under way, which nest (a class's own visit, a render texture's draw, may
    // start one): each takes what it pushes off again before it ends, and indexes rather than holds
    // references, since a nested visit may move the storage.
    static std::vector<VisitFrame> s_visitFrames;
    // This node as Node's visit (or ProtectedNode's) takes it, and what lies below, in a loop.
    void visitTree(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags, bool protectedNode);
    inline void openVisit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags, bool protectedNode);
    inline void visitChild(Node* child, Renderer* renderer, uint32_t flags);
    static void stepVisit(Renderer* renderer);
    static inline bool visitsInOnePass(Node* node, const Vector<Node*>& nodes, ssize_t next, Renderer* renderer,
                                       uint32_t flags);
    void visitNodesFrom(const Vector<Node*>& nodes, ssize_t index, Renderer* renderer, uint32_t flags);
    void updateRotationQuat();
    void updateRotation3D();
    bool levelSearch(const std::string& pattern, const std::function<bool(Node*)>& callback) const;
    bool recursiveSearch(const std::string& pattern, const std::function<bool(Node*)>& callback) const;
    // The side record, made on first use; null only when memory ran out (logged).
    Extras* extras() const;

    // The fields are in the order a frame reads them, so that a visit walks over few cache lines
    // per node. First what every visit reads, moved or not, with the model-view matrix: the flags,
    // Z order and camera mask, the physics hooks, the director, the children; and the position.
    bool _visible = true;
    bool _transformUpdated = true;
    bool _contentSizeDirty = true;
    bool _physicsSyncEnabled = true;
    bool _usingNormalizedPosition = false;
    bool _normalizedPositionDirty = false;
    bool _reorderChildDirty = false;
    // Caches rebuilt by the const getters.
    mutable bool _transformDirty = true;
    mutable bool _inverseDirty = true;
    // False while _transform holds the rotation-scale part of the current rotation, scale, skew and
    // anchor, built by one of the 2D cases of getNodeToParentTransform, and _anchorOffset the image of
    // the scaled anchor under it: a move then rebuilds only the translation. Code that writes
    // _transform itself sets it.
    mutable bool _rotationScaleDirty = true;
    bool _ignoreAnchorPointForPosition = false;
    bool _useAdditionalTransform = false;
    unsigned short _cameraMask = 1;
    // Sprite's batch placement marks (whether its quad, and its children's, need placing again),
    // kept here on the line a move writes anyway: moving a sprite then writes one line of it.
    bool _spriteDirty = false;
    bool _spriteRecursiveDirty = false;
    // Written with the flags above by a move, before the visit.
    Vec2 _position;
    int _localZOrder = 0;
    int _physicsBodyCount = 0;
    PhysicsWorld* _physicsWorld = nullptr;
    PhysicsBody* _physicsBody = nullptr;
    Director* _director = nullptr;
    Vector<Node*> _children;
    // The matrices start on 16-byte boundaries of the object, as malloc aligns it.
    Mat4 _modelViewTransform;
    // Then what a moved node reads to rebuild its node-to-parent matrix.
    mutable Mat4 _transform;
    mutable Vec2 _anchorOffset;
    Vec2 _anchorPointInPoints;
    float _positionZ = 0.0f;
    float _scaleX = 1.0f;
    float _scaleY = 1.0f;
    float _skewX = 0.0f;
    float _skewY = 0.0f;
    // Then what a turned or rescaled one reads as well, what a drawing subclass reads, and the parent.
    float _scaleZ = 1.0f;
    float _rotationZ_X = 0.0f;
    float _rotationZ_Y = 0.0f;
    GLProgramState* _glProgramState = nullptr;
    Size _contentSize;
    float _globalZOrder = 0.0f;
    // Not retained: a parent keeps its children, and one set by hand is forgotten when it dies.
    // Read when a batch places its sprites.
    Node* _parent = nullptr;

    // The rest, rarely read in a frame.
    Quaternion _rotationQuat;
    RefPointerLink<Node> _parentLink{&_parent};
    float _rotationX = 0.0f;
    float _rotationY = 0.0f;
    Vec2 _anchorPoint;
    int _tag = INVALID_TAG;
    int _orderOfArrival = 0;
    Scheduler* _scheduler = nullptr;
    ActionManager* _actionManager = nullptr;
    EventDispatcher* _eventDispatcher = nullptr;
    bool _running = false;
    bool _isTransitionFinished = false;
    // The levels of the subtree (saturated at 65535, past any tree addChild takes), valid while not
    // marked; a marked node's ancestors are all marked.
    mutable uint16_t _subtreeHeight = 1;
    int8_t _scriptType = 0;
    mutable bool _subtreeHeightDirty = false;
    // A ProtectedNode: it has a second list of children, which the tree's walks follow too.
    bool _hasProtectedChildren = false;
    // The rotation on screen that the body-transform pass adds up from the root.
    float _bodyRotation = 0.0f;
    uint8_t _displayedOpacity = 255;
    uint8_t _realOpacity = 255;
    Color3B _displayedColor = Color3B::WHITE;
    Color3B _realColor = Color3B::WHITE;
    bool _cascadeColorEnabled = false;
    bool _cascadeOpacityEnabled = false;
    // Named with the empty name while there is no side record.
    bool _emptyNameSet = false;
    // What most nodes never set (name, user data and object, components, lifecycle callbacks, the
    // inverse and additional matrices, normalized position, a body's placement), kept out of the
    // object a visit walks over. Owned; made on first use.
    mutable Extras* _extras = nullptr;

    // The process-wide arrival counter: starts at 1, never reset.
    static int s_globalOrderOfArrival;
    // The stamp the levels noted in side records hold while they stand: a move of a node with what
    // hangs below it, or any death, takes a new one.
    static uint64_t s_treeLevelStamp;
    static uint64_t s_treeGeneration;
};

// Whether the screen point, cast as a ray through the camera, meets the rectangle (in the space
// that worldToLocal carries world points into) inside it. The meeting point goes to hitPoint when
// one is given. False without a camera, for an empty rectangle, or for a ray parallel to its plane.
bool isScreenPointInRect(const Vec2& screenPoint, const Camera* camera, const Mat4& worldToLocal, const Rect& rect,
                         Vec3* hitPoint);

} // namespace vexel
