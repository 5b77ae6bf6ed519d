#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/core/VXEventDispatcher.h"
#include "vexel/physics/VXPhysicsWorld.h"

namespace physics_test {

constexpr float kStep = 1.0f / 60.0f;

// A world with its own dispatcher, as a scene would give it, and helpers to step it.
class WorldTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        world = vexel::PhysicsWorld::construct(nullptr);
        ASSERT_NE(world, nullptr);
        dispatcher = new vexel::EventDispatcher();
        dispatcher->setEnabled(true);
        world->setEventDispatcher(dispatcher);
    }
    void TearDown() override
    {
        delete world;
        dispatcher->release();
        vexel::PoolManager::getInstance()->getCurrentPool()->clear();
    }
    void step(int frames)
    {
        for (int i = 0; i < frames; ++i) world->update(kStep, true);
    }
    vexel::PhysicsBody* addBody(vexel::PhysicsBody* body, const vexel::Vec2& position)
    {
        body->setPosition(position);
        world->addBody(body);
        return body;
    }
    vexel::PhysicsBody* addFloor(float y = 0.0f)
    {
        auto* floor = vexel::PhysicsBody::createEdgeSegment(vexel::Vec2(-500, y), vexel::Vec2(500, y));
        floor->setContactTestBitmask(-1);
        world->addBody(floor);
        return floor;
    }
    // Records every contact phase as "<code>:<tagA>-<tagB>".
    vexel::EventListenerPhysicsContact* recordContacts(int priority = 1)
    {
        auto* listener = vexel::EventListenerPhysicsContact::create();
        auto name = [](vexel::PhysicsContact& c, const char* phase) {
            return std::string(phase) + ":" + std::to_string(c.getShapeA()->getBody()->getTag()) + "-" +
                   std::to_string(c.getShapeB()->getBody()->getTag());
        };
        listener->onContactBegin = [this, name](vexel::PhysicsContact& c) {
            events.push_back(name(c, "begin"));
            return true;
        };
        listener->onContactPreSolve = [this](vexel::PhysicsContact&, vexel::PhysicsContactPreSolve&) {
            presolves++;
            return true;
        };
        listener->onContactPostSolve = [this](vexel::PhysicsContact&, const vexel::PhysicsContactPostSolve&) {
            postsolves++;
        };
        listener->onContactSeparate = [this, name](vexel::PhysicsContact& c) { events.push_back(name(c, "separate")); };
        dispatcher->addEventListenerWithFixedPriority(listener, priority);
        return listener;
    }

    vexel::PhysicsWorld* world = nullptr;
    vexel::EventDispatcher* dispatcher = nullptr;
    std::vector<std::string> events;
    int presolves = 0;
    int postsolves = 0;
};

} // namespace physics_test
