#pragma once

#include <chipmunk/chipmunk.h>

#include <functional>
#include <string>

#include "vexel/core/VXEventCustom.h"
#include "vexel/core/VXEventListenerCustom.h"
#include "vexel/math/VXVec2.h"

namespace vexel {

class PhysicsBody;
class PhysicsShape;
class PhysicsWorld;

// The points where two shapes touch when their contact begins, in world space.
struct PhysicsContactData {
    static constexpr int POINT_MAX = 4;
    Vec2 points[POINT_MAX];
    int count = 0;
    Vec2 normal;
};

// One touching pair of shapes, from the step their contact begins to the step it ends. The world
// dispatches it as the custom event "PhysicsContactEvent" at each phase.
class PhysicsContact : public EventCustom {
public:
    enum class EventCode { NONE, BEGIN, PRESOLVE, POSTSOLVE, SEPARATE };

    static const char* const EVENT_NAME;

    ~PhysicsContact() override;

    PhysicsShape* getShapeA() const { return _shapeA; }
    PhysicsShape* getShapeB() const { return _shapeB; }
    PhysicsWorld* getWorld() const { return _world; }
    EventCode getEventCode() const { return _eventCode; }
    // Null before the contact begins.
    const PhysicsContactData* getContactData() const { return _contactData; }
    cpArbiter* getArbiter() const { return _arbiter; }

    void* getData() const { return _userData; }
    void setData(void* data) { _userData = data; }

    // Listeners clear the result to reject the collision; the next phase starts with it set again.
    bool getResult() const { return _result; }
    void setResult(bool result) { _result = result; }

protected:
    PhysicsContact();
    static PhysicsContact* construct(PhysicsShape* a, PhysicsShape* b);
    void setArbiter(cpArbiter* arbiter);

    PhysicsWorld* _world = nullptr;
    PhysicsShape* _shapeA = nullptr;
    PhysicsShape* _shapeB = nullptr;
    EventCode _eventCode = EventCode::NONE;
    bool _notify = true;
    bool _result = true;
    void* _userData = nullptr;
    cpArbiter* _arbiter = nullptr;
    PhysicsContactData* _contactData = nullptr;

    friend class PhysicsWorld;
};

// What a pre-solve listener may change for this step of a contact.
class PhysicsContactPreSolve {
public:
    explicit PhysicsContactPreSolve(cpArbiter* arbiter) : _arbiter(arbiter) {}
    float getRestitution() const;
    float getFriction() const;
    Vec2 getSurfaceVelocity() const;
    void setRestitution(float restitution);
    void setFriction(float friction);
    void setSurfaceVelocity(const Vec2& velocity);
    // Drops the collision until the shapes separate.
    void ignore();

private:
    cpArbiter* _arbiter;
};

// What a post-solve listener can read of the solved step.
class PhysicsContactPostSolve {
public:
    explicit PhysicsContactPostSolve(cpArbiter* arbiter) : _arbiter(arbiter) {}
    float getRestitution() const;
    float getFriction() const;
    Vec2 getSurfaceVelocity() const;
    Vec2 getTotalImpulse() const;

private:
    cpArbiter* _arbiter;
};

// Receives the contact events of every pair of shapes. A begin or pre-solve callback that answers
// false rejects the collision.
class EventListenerPhysicsContact : public EventListenerCustom {
public:
    static EventListenerPhysicsContact* create();

    bool checkAvailable() override;
    EventListenerPhysicsContact* clone() override;

    std::function<bool(PhysicsContact& contact)> onContactBegin;
    std::function<bool(PhysicsContact& contact, PhysicsContactPreSolve& solve)> onContactPreSolve;
    std::function<void(PhysicsContact& contact, const PhysicsContactPostSolve& solve)> onContactPostSolve;
    std::function<void(PhysicsContact& contact)> onContactSeparate;

protected:
    EventListenerPhysicsContact() = default;
    bool init();
    void onEvent(EventCustom* event);
    // Whether this listener is told about a contact of these shapes.
    virtual bool hitTest(PhysicsShape* shapeA, PhysicsShape* shapeB);
    void copyCallbacksTo(EventListenerPhysicsContact* other) const;
};

// Told only about contacts between these two bodies.
class EventListenerPhysicsContactWithBodies : public EventListenerPhysicsContact {
public:
    static EventListenerPhysicsContactWithBodies* create(PhysicsBody* bodyA, PhysicsBody* bodyB);
    EventListenerPhysicsContactWithBodies* clone() override;

protected:
    bool hitTest(PhysicsShape* shapeA, PhysicsShape* shapeB) override;
    PhysicsBody* _a = nullptr;
    PhysicsBody* _b = nullptr;
};

// Told only about contacts between these two shapes.
class EventListenerPhysicsContactWithShapes : public EventListenerPhysicsContact {
public:
    static EventListenerPhysicsContactWithShapes* create(PhysicsShape* shapeA, PhysicsShape* shapeB);
    EventListenerPhysicsContactWithShapes* clone() override;

protected:
    bool hitTest(PhysicsShape* shapeA, PhysicsShape* shapeB) override;
    PhysicsShape* _a = nullptr;
    PhysicsShape* _b = nullptr;
};

// Told only about contacts where either shape is in the group.
class EventListenerPhysicsContactWithGroup : public EventListenerPhysicsContact {
public:
    static EventListenerPhysicsContactWithGroup* create(int group);
    EventListenerPhysicsContactWithGroup* clone() override;

protected:
    bool hitTest(PhysicsShape* shapeA, PhysicsShape* shapeB) override;
    int _group = 0;
};

} // namespace vexel
