#include <gtest/gtest.h>

#include "tests/physics/PhysicsTestSupport.h"

namespace vexel {
namespace {

using physics_test::kStep;
using PhysicsContactTest = physics_test::WorldTest;

TEST_F(PhysicsContactTest, ContactPhasesArriveInOrderFromBeginToSeparate)
{
    addFloor()->setTag(1);
    PhysicsBody* ball = addBody(PhysicsBody::createCircle(5), Vec2(0, 20));
    ball->setTag(2);
    ball->setContactTestBitmask(-1);
    // No bounce: one contact from landing to removal.
    ball->getFirstShape()->setRestitution(0);
    recordContacts();
    step(60);

    ASSERT_EQ(events.size(), 1u);
    EXPECT_TRUE(events[0] == "begin:1-2" || events[0] == "begin:2-1") << events[0];
    EXPECT_GT(presolves, 10);
    EXPECT_GT(postsolves, 10);

    world->removeBody(ball);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].rfind("separate:", 0), 0u) << events[1];
}

TEST_F(PhysicsContactTest, ListenersAreCalledInPriorityOrderWithTheSameContact)
{
    addFloor();
    addBody(PhysicsBody::createCircle(5), Vec2(0, 6))->setContactTestBitmask(-1);
    std::vector<std::pair<int, PhysicsContact*>> calls;
    for (int priority : {3, -2, 1}) {
        auto* listener = EventListenerPhysicsContact::create();
        listener->onContactBegin = [&calls, priority](PhysicsContact& contact) {
            calls.emplace_back(priority, &contact);
            EXPECT_EQ(contact.getEventCode(), PhysicsContact::EventCode::BEGIN);
            EXPECT_NE(contact.getContactData(), nullptr);
            return true;
        };
        dispatcher->addEventListenerWithFixedPriority(listener, priority);
    }
    step(2);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].first, -2);
    EXPECT_EQ(calls[1].first, 1);
    EXPECT_EQ(calls[2].first, 3);
    EXPECT_EQ(calls[0].second, calls[2].second);
    EXPECT_EQ(calls[0].second->getWorld(), world);
}

TEST_F(PhysicsContactTest, RejectingTheBeginLetsTheBodyPassAndResetsTheResult)
{
    addFloor();
    PhysicsBody* ball = addBody(PhysicsBody::createCircle(5), Vec2(0, 10));
    ball->setContactTestBitmask(-1);
    auto* listener = EventListenerPhysicsContact::create();
    bool resultAtSeparate = false;
    int presolves = 0;
    listener->onContactBegin = [](PhysicsContact&) { return false; };
    listener->onContactPreSolve = [&](PhysicsContact&, PhysicsContactPreSolve&) { return ++presolves > 0; };
    listener->onContactSeparate = [&](PhysicsContact& contact) { resultAtSeparate = contact.getResult(); };
    dispatcher->addEventListenerWithFixedPriority(listener, 1);
    step(120);

    EXPECT_LT(ball->getPosition().y, -20.0f);
    EXPECT_EQ(presolves, 0);
    EXPECT_TRUE(resultAtSeparate);
}

TEST_F(PhysicsContactTest, PreSolveRejectionSkipsOneStepOnly)
{
    addFloor();
    PhysicsBody* ball = addBody(PhysicsBody::createCircle(5), Vec2(0, 6));
    ball->setContactTestBitmask(-1);
    auto* listener = EventListenerPhysicsContact::create();
    int presolves = 0;
    listener->onContactPreSolve = [&](PhysicsContact&, PhysicsContactPreSolve&) { return ++presolves > 1; };
    dispatcher->addEventListenerWithFixedPriority(listener, 1);
    step(120);
    EXPECT_GT(presolves, 50);
    EXPECT_NEAR(ball->getPosition().y, 6.0f, 0.5f);
}

// Masks and groups decide whether two shapes collide; contact-test masks whether they are reported.
TEST_F(PhysicsContactTest, GroupsAndMasksDecideCollisionAndNotification)
{
    struct Case {
        const char* name;
        int categoryA, collisionA, groupA;
        int categoryB, collisionB, groupB;
        int contactTest;
        bool collides;
        bool notified;
    } cases[] = {
        {"masks match", 1, -1, 0, 2, -1, 0, -1, true, true},
        {"masks exclude", 1, 4, 0, 2, 4, 0, -1, false, true},
        {"same positive group beats masks", 1, 4, 3, 2, 4, 3, -1, true, true},
        {"same negative group never collides", 1, -1, -3, 2, -1, -3, -1, false, true},
        {"different groups use masks", 1, -1, 3, 2, -1, 4, -1, true, true},
        {"no contact test bits", 1, -1, 0, 2, -1, 0, 0, true, false},
    };
    for (const Case& c : cases) {
        delete world;
        world = PhysicsWorld::construct(nullptr);
        world->setEventDispatcher(dispatcher);
        dispatcher->removeAllEventListeners();
        events.clear();
        PhysicsBody* floor = PhysicsBody::createBox(Size(200, 10));
        floor->setDynamic(false);
        addBody(floor, Vec2(0, -5));
        PhysicsBody* ball = addBody(PhysicsBody::createCircle(5), Vec2(0, 10));
        floor->getFirstShape()->setCategoryBitmask(c.categoryA);
        floor->getFirstShape()->setCollisionBitmask(c.collisionA);
        floor->getFirstShape()->setGroup(c.groupA);
        ball->getFirstShape()->setCategoryBitmask(c.categoryB);
        ball->getFirstShape()->setCollisionBitmask(c.collisionB);
        ball->getFirstShape()->setGroup(c.groupB);
        floor->setContactTestBitmask(c.contactTest);
        ball->setContactTestBitmask(c.contactTest);
        recordContacts();
        step(90);
        EXPECT_EQ(ball->getPosition().y > 0.0f, c.collides) << c.name << " y=" << ball->getPosition().y;
        EXPECT_EQ(!events.empty(), c.notified) << c.name;
    }
}

TEST_F(PhysicsContactTest, BodiesJoinedWithoutCollisionProduceNoBegin)
{
    for (bool collide : {false, true}) {
        events.clear();
        dispatcher->removeAllEventListeners();
        PhysicsBody* a = addBody(PhysicsBody::createBox(Size(20, 20)), Vec2(0, 0));
        PhysicsBody* b = addBody(PhysicsBody::createBox(Size(20, 20)), Vec2(10, 0));
        a->setContactTestBitmask(-1);
        b->setContactTestBitmask(-1);
        auto* joint = PhysicsJointPin::construct(a, b, Vec2(5, 0));
        joint->setCollisionEnable(collide);
        world->addJoint(joint);
        recordContacts();
        step(1);
        EXPECT_EQ(events.empty(), !collide) << "collide=" << collide;
        world->removeBody(a);
        world->removeBody(b);
    }
}

TEST_F(PhysicsContactTest, ShapesUnknownToTheWorldCollideWithoutContacts)
{
    // A shape put straight into the space, as a script talking to Chipmunk may do.
    cpBody* raw = cpBodyNew(1, 1);
    cpBodySetPosition(raw, cpv(0, 20));
    cpShape* rawShape = cpCircleShapeNew(raw, 5, cpvzero);
    cpSpaceAddBody(world->getCPSpace(), raw);
    cpSpaceAddShape(world->getCPSpace(), rawShape);
    addFloor();
    recordContacts();
    step(120);
    EXPECT_TRUE(events.empty());
    EXPECT_NEAR(cpBodyGetPosition(raw).y, 6.0, 0.5);
    cpSpaceRemoveShape(world->getCPSpace(), rawShape);
    cpSpaceRemoveBody(world->getCPSpace(), raw);
    cpShapeFree(rawShape);
    cpBodyFree(raw);
}

TEST_F(PhysicsContactTest, FilteredListenersHearOnlyTheirPairs)
{
    addFloor();
    PhysicsBody* left = addBody(PhysicsBody::createCircle(5), Vec2(-50, 6));
    PhysicsBody* right = addBody(PhysicsBody::createCircle(5), Vec2(50, 6));
    left->setContactTestBitmask(-1);
    right->setContactTestBitmask(-1);
    right->setGroup(7);
    int withBodies = 0, withShapes = 0, withGroup = 0;
    auto* byBodies = EventListenerPhysicsContactWithBodies::create(left, world->getAllBodies().at(0));
    byBodies->onContactBegin = [&](PhysicsContact&) { return ++withBodies > 0; };
    auto* byShapes = EventListenerPhysicsContactWithShapes::create(world->getAllBodies().at(0)->getFirstShape(),
                                                                   right->getFirstShape());
    byShapes->onContactBegin = [&](PhysicsContact&) { return ++withShapes > 0; };
    auto* byGroup = EventListenerPhysicsContactWithGroup::create(7);
    byGroup->onContactBegin = [&](PhysicsContact&) { return ++withGroup > 0; };
    dispatcher->addEventListenerWithFixedPriority(byBodies, 1);
    dispatcher->addEventListenerWithFixedPriority(byShapes, 2);
    dispatcher->addEventListenerWithFixedPriority(byGroup, 3);
    step(2);
    EXPECT_EQ(withBodies, 1);
    EXPECT_EQ(withShapes, 1);
    EXPECT_EQ(withGroup, 1);
}

TEST_F(PhysicsContactTest, ACustomEventOfTheContactNameIsNotReadAsAContact)
{
    int calls = 0;
    auto* listener = EventListenerPhysicsContact::create();
    listener->onContactBegin = [&](PhysicsContact&) { return ++calls > 0; };
    dispatcher->addEventListenerWithFixedPriority(listener, 1);
    EventCustom impostor(PhysicsContact::EVENT_NAME);
    dispatcher->dispatchEvent(&impostor);
    EXPECT_EQ(calls, 0);
}

TEST_F(PhysicsContactTest, AListenerWithoutCallbacksIsRefused)
{
    auto* listener = EventListenerPhysicsContact::create();
    EXPECT_FALSE(listener->checkAvailable());
    listener->onContactSeparate = [](PhysicsContact&) {};
    EXPECT_TRUE(listener->checkAvailable());
    auto* copy = listener->clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->checkAvailable());
}

} // namespace
} // namespace vexel
