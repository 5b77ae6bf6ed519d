#pragma once

#include <chipmunk/chipmunk.h>

#include <functional>
#include <vector>

#include "vexel/core/VXVector.h"
#include "vexel/math/VXGeometry.h"
#include "vexel/math/VXVec2.h"
#include "vexel/physics/VXPhysicsBody.h"
#include "vexel/physics/VXPhysicsContact.h"
#include "vexel/physics/VXPhysicsJoint.h"
#include "vexel/physics/VXPhysicsShape.h"

namespace vexel {

class EventDispatcher;
class PhysicsDebugDraw;
class PhysicsWorld;
class Scene;

// A hit of a ray cast: where the ray met a shape, the surface normal there, and the fraction of
// the way from start to end.
struct PhysicsRayCastInfo {
    PhysicsShape* shape = nullptr;
    Vec2 start;
    Vec2 end;
    Vec2 contact;
    Vec2 normal;
    float fraction = 0.0f;
    void* data = nullptr;
};

// Query callbacks answer false to hear of no further shapes.
using PhysicsRayCastCallbackFunc = std::function<bool(PhysicsWorld& world, const PhysicsRayCastInfo& info, void* data)>;
using PhysicsQueryRectCallbackFunc = std::function<bool(PhysicsWorld& world, PhysicsShape& shape, void* data)>;
using PhysicsQueryPointCallbackFunc = PhysicsQueryRectCallbackFunc;

// The 2D physics world of a scene: one Chipmunk space holding the scene's bodies and joints.
// Bodies and joints enter the space only at the start of an update, when Chipmunk lets the space
// change; removals made while it steps wait for the same moment.
class PhysicsWorld {
public:
    static constexpr int DEBUGDRAW_NONE = 0;
    static constexpr int DEBUGDRAW_SHAPE = 1;
    static constexpr int DEBUGDRAW_JOINT = 2;
    static constexpr int DEBUGDRAW_ALL = DEBUGDRAW_SHAPE | DEBUGDRAW_JOINT;

    // A new world, or null when its space cannot be made. The scene owns it.
    static PhysicsWorld* construct(Scene* scene);
    virtual ~PhysicsWorld();

    virtual void addJoint(PhysicsJoint* joint);
    virtual void removeJoint(PhysicsJoint* joint, bool destroy = true);
    virtual void removeAllJoints(bool destroy = true);
    virtual void removeBody(PhysicsBody* body);
    virtual void removeBody(int tag);
    virtual void removeAllBodies();
    virtual void addBody(PhysicsBody* body);
    virtual void addShape(PhysicsShape* shape);
    virtual void removeShape(PhysicsShape* shape);
    // Steps the world by delta seconds; a user call steps at once, ignoring rate and substeps.
    virtual void update(float delta, bool userCall = false);
    virtual void debugDraw();
    virtual bool collisionBeginCallback(PhysicsContact& contact);
    virtual bool collisionPreSolveCallback(PhysicsContact& contact);
    virtual void collisionPostSolveCallback(PhysicsContact& contact);
    virtual void collisionSeparateCallback(PhysicsContact& contact);

    void rayCast(const PhysicsRayCastCallbackFunc& func, const Vec2& start, const Vec2& end, void* data);
    void queryRect(const PhysicsQueryRectCallbackFunc& func, const Rect& rect, void* data);
    void queryPoint(const PhysicsQueryPointCallbackFunc& func, const Vec2& point, void* data);
    Vector<PhysicsShape*> getShapes(const Vec2& point) const;
    PhysicsShape* getShape(const Vec2& point) const;

    const Vector<PhysicsBody*>& getAllBodies() const { return _bodies; }
    PhysicsBody* getBody(int tag) const;
    const std::vector<PhysicsJoint*>& getAllJoints() const { return _joints; }

    Scene* getScene() const { return _scene; }
    cpSpace* getCPSpace() const { return _space; }

    const Vec2& getGravity() const { return _gravity; }
    void setGravity(const Vec2& gravity);
    float getSpeed() const { return _speed; }
    void setSpeed(float speed);
    // The space is stepped once every rate updates, with the time of all of them.
    int getUpdateRate() const { return _updateRate; }
    void setUpdateRate(int rate);
    int getSubsteps() const { return _substeps; }
    void setSubsteps(int steps);
    // Whether the scene steps the world each frame; without it the game calls update itself.
    bool isAutoStep() const { return _autoStep; }
    void setAutoStep(bool autoStep) { _autoStep = autoStep; }
    // DEBUGDRAW_SHAPE and DEBUGDRAW_JOINT bits; the scene shows them from the next update on, and
    // DEBUGDRAW_NONE takes the drawing away.
    int getDebugDrawMask() const { return _debugDrawMask; }
    void setDebugDrawMask(int mask);
    // Null until the first drawing.
    PhysicsDebugDraw* getDebugDraw() const { return _debugDraw; }

    // Asks the next update to push node transforms into the bodies.
    bool isBodyTransformDirty() const { return _bodyTransformDirty; }
    void setBodyTransformDirty(bool dirty) { _bodyTransformDirty = dirty; }

    // Seams to the scene graph, which reaches the world through them until its scene wires them:
    // the dispatcher contacts go through, and the pass that pushes node transforms into bodies.
    void setEventDispatcher(EventDispatcher* dispatcher) { _eventDispatcher = dispatcher; }
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher; }
    void setBodyTransformUpdater(std::function<void()> updater) { _bodyTransformUpdater = std::move(updater); }

protected:
    explicit PhysicsWorld(Scene* scene);
    bool init();

    virtual void doAddBody(PhysicsBody* body);
    virtual void doRemoveBody(PhysicsBody* body);
    virtual void doRemoveJoint(PhysicsJoint* joint);
    virtual void addBodyOrDelay(PhysicsBody* body);
    virtual void removeBodyOrDelay(PhysicsBody* body);
    virtual void updateBodies();
    virtual void updateJoints();

    // Drops a dying joint from every list of this world.
    void forgetJoint(PhysicsJoint* joint);
    void dispatchContact(PhysicsContact& contact, PhysicsContact::EventCode code);

    static cpBool beginCallback(cpArbiter* arbiter, cpSpace* space, cpDataPointer data);
    static cpBool preSolveCallback(cpArbiter* arbiter, cpSpace* space, cpDataPointer data);
    static void postSolveCallback(cpArbiter* arbiter, cpSpace* space, cpDataPointer data);
    static void separateCallback(cpArbiter* arbiter, cpSpace* space, cpDataPointer data);

    Vec2 _gravity{0.0f, -98.0f};
    float _speed = 1.0f;
    int _updateRate = 1;
    int _updateRateCounter = 0;
    float _accumulatedTime = 0.0f;
    int _substeps = 1;
    cpSpace* _space = nullptr;
    bool _bodyTransformDirty = false;
    Vector<PhysicsBody*> _bodies;
    std::vector<PhysicsJoint*> _joints; // not retained
    Scene* _scene = nullptr;            // not retained: the scene owns the world
    bool _autoStep = true;
    PhysicsDebugDraw* _debugDraw = nullptr; // owned
    int _debugDrawMask = DEBUGDRAW_NONE;
    Vector<PhysicsBody*> _pendingBodyAdds;
    Vector<PhysicsBody*> _pendingBodyRemovals;
    std::vector<PhysicsJoint*> _pendingJointAdds;
    std::vector<PhysicsJoint*> _pendingJointRemovals;
    EventDispatcher* _eventDispatcher = nullptr;
    std::function<void()> _bodyTransformUpdater;
    bool _destroying = false;

    friend class PhysicsBody;
    friend class PhysicsJoint;
};

} // namespace vexel
