#include "vexel/physics/VXPhysicsContact.h"

#include <algorithm>
#include <new>

#include "vexel/core/VXLog.h"
#include "vexel/physics/VXPhysicsBody.h"
#include "vexel/physics/VXPhysicsHelper.h"
#include "vexel/physics/VXPhysicsShape.h"

namespace vexel {

const char* const PhysicsContact::EVENT_NAME = "PhysicsContactEvent";

PhysicsContact::PhysicsContact() : EventCustom(EVENT_NAME) {}

PhysicsContact::~PhysicsContact()
{
    delete _contactData;
}

PhysicsContact* PhysicsContact::construct(PhysicsShape* a, PhysicsShape* b)
{
    if (!a || !b) return nullptr;
    auto* contact = new (std::nothrow) PhysicsContact();
    if (!contact) return nullptr;
    contact->_shapeA = a;
    contact->_shapeB = b;
    return contact;
}

void PhysicsContact::setArbiter(cpArbiter* arbiter)
{
    _arbiter = arbiter;
    if (!arbiter || _contactData) return;
    _contactData = new (std::nothrow) PhysicsContactData();
    if (!_contactData) return;
    cpContactPointSet set = cpArbiterGetContactPointSet(arbiter);
    _contactData->count = std::min(set.count, PhysicsContactData::POINT_MAX);
    for (int i = 0; i < _contactData->count; ++i) _contactData->points[i] = PhysicsHelper::cpv2point(set.points[i].pointA);
    _contactData->normal = PhysicsHelper::cpv2point(set.normal);
}

float PhysicsContactPreSolve::getRestitution() const
{
    return PhysicsHelper::cpfloat2float(cpArbiterGetRestitution(_arbiter));
}

float PhysicsContactPreSolve::getFriction() const
{
    return PhysicsHelper::cpfloat2float(cpArbiterGetFriction(_arbiter));
}

Vec2 PhysicsContactPreSolve::getSurfaceVelocity() const
{
    return PhysicsHelper::cpv2point(cpArbiterGetSurfaceVelocity(_arbiter));
}

void PhysicsContactPreSolve::setRestitution(float restitution)
{
    cpArbiterSetRestitution(_arbiter, restitution);
}

void PhysicsContactPreSolve::setFriction(float friction)
{
    cpArbiterSetFriction(_arbiter, friction);
}

void PhysicsContactPreSolve::setSurfaceVelocity(const Vec2& velocity)
{
    cpArbiterSetSurfaceVelocity(_arbiter, PhysicsHelper::point2cpv(velocity));
}

void PhysicsContactPreSolve::ignore()
{
    cpArbiterIgnore(_arbiter);
}

float PhysicsContactPostSolve::getRestitution() const
{
    return PhysicsHelper::cpfloat2float(cpArbiterGetRestitution(_arbiter));
}

float PhysicsContactPostSolve::getFriction() const
{
    return PhysicsHelper::cpfloat2float(cpArbiterGetFriction(_arbiter));
}

Vec2 PhysicsContactPostSolve::getSurfaceVelocity() const
{
    return PhysicsHelper::cpv2point(cpArbiterGetSurfaceVelocity(_arbiter));
}

Vec2 PhysicsContactPostSolve::getTotalImpulse() const
{
    return PhysicsHelper::cpv2point(cpArbiterTotalImpulse(_arbiter));
}

// Listeners

EventListenerPhysicsContact* EventListenerPhysicsContact::create()
{
    return createAutoreleased(new (std::nothrow) EventListenerPhysicsContact(),
                              [](EventListenerPhysicsContact* l) { return l->init(); });
}

bool EventListenerPhysicsContact::init()
{
    return EventListenerCustom::init(PhysicsContact::EVENT_NAME, [this](EventCustom* event) { onEvent(event); });
}

void EventListenerPhysicsContact::onEvent(EventCustom* event)
{
    // Anyone may dispatch a custom event of this name: only the world's contacts are read.
    auto* contact = dynamic_cast<PhysicsContact*>(event);
    if (!contact || !hitTest(contact->getShapeA(), contact->getShapeB())) return;
    switch (contact->getEventCode()) {
    case PhysicsContact::EventCode::BEGIN:
        if (onContactBegin && !onContactBegin(*contact)) contact->setResult(false);
        break;
    case PhysicsContact::EventCode::PRESOLVE:
        if (onContactPreSolve && contact->getArbiter()) {
            PhysicsContactPreSolve solve(contact->getArbiter());
            if (!onContactPreSolve(*contact, solve)) contact->setResult(false);
        }
        break;
    case PhysicsContact::EventCode::POSTSOLVE:
        if (onContactPostSolve && contact->getArbiter()) {
            onContactPostSolve(*contact, PhysicsContactPostSolve(contact->getArbiter()));
        }
        break;
    case PhysicsContact::EventCode::SEPARATE:
        if (onContactSeparate) onContactSeparate(*contact);
        break;
    case PhysicsContact::EventCode::NONE:
        break;
    }
}

bool EventListenerPhysicsContact::hitTest(PhysicsShape*, PhysicsShape*)
{
    return true;
}

bool EventListenerPhysicsContact::checkAvailable()
{
    if (!onContactBegin && !onContactPreSolve && !onContactPostSolve && !onContactSeparate) {
        log("EventListenerPhysicsContact: a contact listener needs at least one callback");
        return false;
    }
    return EventListenerCustom::checkAvailable();
}

void EventListenerPhysicsContact::copyCallbacksTo(EventListenerPhysicsContact* other) const
{
    other->onContactBegin = onContactBegin;
    other->onContactPreSolve = onContactPreSolve;
    other->onContactPostSolve = onContactPostSolve;
    other->onContactSeparate = onContactSeparate;
}

EventListenerPhysicsContact* EventListenerPhysicsContact::clone()
{
    EventListenerPhysicsContact* other = create();
    if (other) copyCallbacksTo(other);
    return other;
}

EventListenerPhysicsContactWithBodies* EventListenerPhysicsContactWithBodies::create(PhysicsBody* bodyA,
                                                                                   PhysicsBody* bodyB)
{
    return createAutoreleased(new (std::nothrow) EventListenerPhysicsContactWithBodies(),
                              [&](EventListenerPhysicsContactWithBodies* l) {
                                  l->_a = bodyA;
                                  l->_b = bodyB;
                                  return l->init();
                              });
}

bool EventListenerPhysicsContactWithBodies::hitTest(PhysicsShape* shapeA, PhysicsShape* shapeB)
{
    PhysicsBody* a = shapeA->getBody();
    PhysicsBody* b = shapeB->getBody();
    return (a == _a && b == _b) || (a == _b && b == _a);
}

EventListenerPhysicsContactWithBodies* EventListenerPhysicsContactWithBodies::clone()
{
    auto* other = create(_a, _b);
    if (other) copyCallbacksTo(other);
    return other;
}

EventListenerPhysicsContactWithShapes* EventListenerPhysicsContactWithShapes::create(PhysicsShape* shapeA,
                                                                                   PhysicsShape* shapeB)
{
    return createAutoreleased(new (std::nothrow) EventListenerPhysicsContactWithShapes(),
                              [&](EventListenerPhysicsContactWithShapes* l) {
                                  l->_a = shapeA;
                                  l->_b = shapeB;
                                  return l->init();
                              });
}

bool EventListenerPhysicsContactWithShapes::hitTest(PhysicsShape* shapeA, PhysicsShape* shapeB)
{
    return (shapeA == _a && shapeB == _b) || (shapeA == _b && shapeB == _a);
}

EventListenerPhysicsContactWithShapes* EventListenerPhysicsContactWithShapes::clone()
{
    auto* other = create(_a, _b);
    if (other) copyCallbacksTo(other);
    return other;
}

EventListenerPhysicsContactWithGroup* EventListenerPhysicsContactWithGroup::create(int group)
{
    return createAutoreleased(new (std::nothrow) EventListenerPhysicsContactWithGroup(),
                              [&](EventListenerPhysicsContactWithGroup* l) {
                                  l->_group = group;
                                  return l->init();
                              });
}

bool EventListenerPhysicsContactWithGroup::hitTest(PhysicsShape* shapeA, PhysicsShape* shapeB)
{
    return shapeA->getGroup() == _group || shapeB->getGroup() == _group;
}

EventListenerPhysicsContactWithGroup* EventListenerPhysicsContactWithGroup::clone()
{
    auto* other = create(_group);
    if (other) copyCallbacksTo(other);
    return other;
}

} // namespace vexel
