// Agents: their parameters, walking to a target with the crowd, turning with their velocity, the
// synchronisation between node and crowd, and crossing off-mesh links by themselves or held.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "tests/navmesh/NavMeshTestSupport.h"
#include "tests/renderer/LogCapture.h"

namespace {

using namespace vexel_test;
using vexel::NavMeshAgent;
using vexel::Vec3;

float distance(const Vec3& a, const Vec3& b)
{
    return (a - b).length();
}

// The direction the node's model faces: the reference axis turned by the node's rotation.
Vec3 facing(const vexel::Node* node, const Vec3& reference = Vec3(0, 0, 1))
{
    vexel::Mat4 rotation;
    vexel::Mat4::createRotation(node->getRotationQuat(), &rotation);
    Vec3 turned;
    rotation.transformVector(reference, &turned);
    turned.normalize();
    return turned;
}

class NavMeshAgentTest : public NavMeshSceneTest {
protected:
    const dtCrowdAgent* crowdAgent(const NavMeshAgent* agent) const
    {
        return navMesh->getCrowd()->getAgent(agent->getAgentID());
    }

    // Steps until the predicate holds; false when it never does within the limit.
    template <typename Predicate>
    bool stepUntil(Predicate predicate, int limit = 900)
    {
        for (int i = 0; i < limit; ++i) {
            if (predicate()) return true;
            step();
        }
        return predicate();
    }
};

TEST(NavMeshAgentParam, StartsWithTheCrowdDefaults)
{
    NavMeshAgent* agent = NavMeshAgent::create(vexel::NavMeshAgentParam());
    ASSERT_NE(agent, nullptr);
    const vexel::NavMeshAgentParam& p = agent->getParam();
    EXPECT_FLOAT_EQ(p.radius, 0.6f);
    EXPECT_FLOAT_EQ(p.height, 2.0f);
    EXPECT_FLOAT_EQ(p.maxAcceleration, 8.0f);
    EXPECT_FLOAT_EQ(p.maxSpeed, 3.5f);
    uint32_t bits = 0;
    std::memcpy(&bits, &p.collisionQueryRange, 4);
    EXPECT_EQ(bits, 0x40E66667u);
    EXPECT_FLOAT_EQ(p.pathOptimizationRange, 18.0f);
    EXPECT_FLOAT_EQ(p.separationWeight, 2.0f);
    EXPECT_EQ(p.updateFlags, 0x1B);
    EXPECT_EQ(p.obstacleAvoidanceType, 3);
    EXPECT_EQ(p.queryFilterType, 0);
    EXPECT_EQ(agent->getSyncFlag(), 3u);
    EXPECT_EQ(agent->getState(), NavMeshAgent::STATE_WALKING);
    EXPECT_EQ(agent->getAgentID(), -1);
    EXPECT_EQ(agent->getName(), "___NavMeshAgentComponent___");
    EXPECT_EQ(agent->getVelocity(), Vec3::ZERO);
    // Off a link and out of a crowd the link operations do nothing.
    agent->completeOffMeshLink();
    agent->setAutoTraverseOffMeshLink(false);
    EXPECT_EQ(agent->getState(), NavMeshAgent::STATE_WALKING);
    EXPECT_EQ(agent->getCurrentOffMeshLinkData().startPosition, Vec3::ZERO);
    EXPECT_EQ(agent->getCurrentOffMeshLinkData().endPosition, Vec3::ZERO);
    agent->pause();
    EXPECT_EQ(agent->getState(), NavMeshAgent::STATE_INVALID);
    agent->stop();
    EXPECT_EQ(agent->getState(), NavMeshAgent::STATE_INVALID);
    agent->resume();
    EXPECT_EQ(agent->getState(), NavMeshAgent::STATE_WALKING);
    agent->stop();
    EXPECT_EQ(agent->getState(), NavMeshAgent::STATE_INVALID);
}

TEST_F(NavMeshAgentTest, WalksToItsTargetFacingWhereItGoes)
{
    NavMeshAgent* agent = nullptr;
    vexel::Node* node = addAgentNode(Vec3(3, 0, 5), &agent);
    const Vec3 target(16, 0, 5);
    agent->move(target);
    bool turned = false;
    ASSERT_TRUE(stepUntil([&] {
        const Vec3 velocity = agent->getVelocity();
        if (velocity.length() > 1.0f) {
            Vec3 heading = velocity;
            heading.normalize();
            turned = turned || facing(node).dot(heading) > 0.99f;
        }
        return distance(node->getPosition3D(), target) < 0.3f;
    }));
    EXPECT_TRUE(turned) << "the node faces along its velocity";
    EXPECT_NEAR(facing(node).x, 1.0f, 0.05f);
    EXPECT_EQ(agent->getCurrentVelocity(), agent->getVelocity());
}

TEST_F(NavMeshAgentTest, TurnsOnlyAboveTheSpeedThreshold)
{
    NavMeshAgent* agent = nullptr;
    vexel::Node* node = addAgentNode(Vec3(3, 0, 5), &agent);
    struct Case {
        const char* name;
        Vec3 velocity;
        bool turns;
        Vec3 faces;
    };
    const Case cases[] = {
        {"slow on every axis", Vec3(0.2f, 0, 0.25f), false, Vec3(0, 0, 1)},
        {"just above on x", Vec3(0.31f, 0, 0), true, Vec3(1, 0, 0)},
        {"against the reference axis", Vec3(0, 0, -2), true, Vec3(0, 0, -1)},
        {"along the reference axis", Vec3(0, 0, 2), true, Vec3(0, 0, 1)},
    };
    for (const Case& c : cases) {
        node->setRotationQuat(vexel::Quaternion::identity());
        dtCrowdAgent* editable = navMesh->getCrowd()->getEditableAgent(agent->getAgentID());
        editable->vel[0] = c.velocity.x;
        editable->vel[1] = c.velocity.y;
        editable->vel[2] = c.velocity.z;
        agent->syncToNode();
        const Vec3 faces = facing(node);
        EXPECT_NEAR(faces.x, c.faces.x, 1e-4f) << c.name;
        EXPECT_NEAR(faces.y, c.faces.y, 1e-4f) << c.name;
        EXPECT_NEAR(faces.z, c.faces.z, 1e-4f) << c.name;
    }
    agent->setAutoOrientation(false);
    node->setRotationQuat(vexel::Quaternion::identity());
    agent->syncToNode();
    EXPECT_NEAR(facing(node).z, 1.0f, 1e-4f);
}

TEST_F(NavMeshAgentTest, ParametersReachTheCrowdAtTheNextSyncToAgent)
{
    NavMeshAgent* agent = nullptr;
    addAgentNode(Vec3(3, 0, 5), &agent);
    step();
    agent->setMaxSpeed(1.25f);
    EXPECT_FLOAT_EQ(agent->getMaxSpeed(), 1.25f);
    EXPECT_FLOAT_EQ(crowdAgent(agent)->params.maxSpeed, 3.5f);
    step();
    EXPECT_FLOAT_EQ(crowdAgent(agent)->params.maxSpeed, 1.25f);

    agent->setSyncFlag(2);
    agent->setRadius(0.4f);
    step(2);
    EXPECT_FLOAT_EQ(crowdAgent(agent)->params.radius, 0.6f) << "sync flag bit 0 off";
    agent->syncToAgent();
    EXPECT_FLOAT_EQ(crowdAgent(agent)->params.radius, 0.4f);

    // Wider than the mesh's agents (its walkable radius, 0.6): the crowd takes it at 0.6, whose grid
    // it would otherwise walk cell by cell over billions of cells.
    for (float radius : {1.0e9f, std::nanf("")}) {
        LogCapture log;
        agent->setRadius(radius);
        agent->syncToAgent();
        EXPECT_FLOAT_EQ(crowdAgent(agent)->params.radius, 0.6f) << radius;
        EXPECT_TRUE(log.contains("is over the mesh's largest agent radius 0.6; the crowd takes 0.6")) << radius;
    }
}

TEST_F(NavMeshAgentTest, AMoveWhilePausedWaitsForResume)
{
    NavMeshAgent* agent = nullptr;
    vexel::Node* node = addAgentNode(Vec3(3, 0, 5), &agent);
    step();
    agent->pause();
    agent->move(Vec3(12, 0, 5));
    step(30);
    EXPECT_EQ(agent->getState(), NavMeshAgent::STATE_INVALID);
    EXPECT_NE(crowdAgent(agent)->targetState, DT_CROWDAGENT_TARGET_NONE) << "the target is set";
    EXPECT_NEAR(node->getPosition3D().x, 3.0f, 0.01f);
    EXPECT_NEAR(node->getPosition3D().z, 5.0f, 0.01f);
    agent->resume();
    ASSERT_TRUE(stepUntil([&] { return distance(node->getPosition3D(), Vec3(12, 0, 5)) < 0.3f; }));
    agent->stop();
    step(2);
    const Vec3 stopped = node->getPosition3D();
    step(10);
    EXPECT_EQ(node->getPosition3D(), stopped);
}

TEST_F(NavMeshAgentTest, TheMoveCallbackCountsTimeSinceTheLastMove)
{
    NavMeshAgent* agent = nullptr;
    addAgentNode(Vec3(3, 0, 5), &agent);
    std::vector<float> times;
    NavMeshAgent::MoveCallback record = [&times](NavMeshAgent*, float time) { times.push_back(time); };
    agent->move(Vec3(5, 0, 5), record);
    step(3); // the first call sees the time before this move; then 1, 2 steps
    agent->move(Vec3(6, 0, 5), record);
    step(2);
    agent->pause();
    step(2); // no calls while paused
    ASSERT_EQ(times.size(), 5u);
    EXPECT_FLOAT_EQ(times[0], kStep);
    EXPECT_FLOAT_EQ(times[1], kStep);
    EXPECT_FLOAT_EQ(times[2], 2 * kStep);
    EXPECT_FLOAT_EQ(times[3], 3 * kStep) << "the step that issues a move still counts from the last";
    EXPECT_FLOAT_EQ(times[4], kStep);

    // A callback that replaces itself with a new move while it runs.
    int calls = 0;
    agent->resume();
    agent->move(Vec3(7, 0, 5), [&](NavMeshAgent* self, float) {
        ++calls;
        self->move(Vec3(8, 0, 5));
    });
    step(3);
    EXPECT_EQ(calls, 1);
}

// Taken off its node from its own move callback: it leaves the crowd, stops and calls back no more.
TEST_F(NavMeshAgentTest, AnAgentTakenOffItsNodeInItsMoveCallbackStops)
{
    NavMeshAgent* agent = nullptr;
    vexel::Node* node = addAgentNode(Vec3(3, 0, 5), &agent);
    int calls = 0;
    agent->move(Vec3(16, 0, 5), [&](NavMeshAgent* self, float) {
        if (++calls == 5) node->removeComponent(self);
    });
    step(20);
    EXPECT_EQ(calls, 5);
    const Vec3 stopped = node->getPosition3D();
    step(10);
    EXPECT_EQ(node->getPosition3D(), stopped);
}

TEST_F(NavMeshAgentTest, WithoutSyncFlagsNodeAndCrowdDriftApart)
{
    NavMeshAgent* agent = nullptr;
    vexel::Node* node = addAgentNode(Vec3(3, 0, 5), &agent);
    step();
    agent->setSyncFlag(0);
    node->setPosition3D(Vec3(6, 0, 6));
    agent->move(Vec3(12, 0, 5));
    step(30);
    EXPECT_EQ(node->getPosition3D(), Vec3(6, 0, 6));
    const float* position = crowdAgent(agent)->npos;
    EXPECT_GT(position[0], 3.5f) << "the crowd walks from where it was";
    agent->syncToNode();
    EXPECT_NEAR(node->getPosition3D().x, position[0], 1e-5f);
    node->setPosition3D(Vec3(4, 0, 4));
    agent->syncToAgent();
    EXPECT_FLOAT_EQ(crowdAgent(agent)->npos[0], 4.0f);
}

TEST_F(NavMeshAgentTest, FollowsAndReportsInItsParentsSpace)
{
    vexel::Node* parent = vexel::Node::create();
    parent->setPosition3D(Vec3(2, 0, 1));
    scene->addChild(parent);
    vexel::Node* node = vexel::Node::create();
    node->setPosition3D(Vec3(1, 0, 4)); // world (3, 0, 5)
    NavMeshAgent* agent = NavMeshAgent::create(vexel::NavMeshAgentParam());
    node->addComponent(agent);
    parent->addChild(node);
    EXPECT_FLOAT_EQ(crowdAgent(agent)->npos[0], 3.0f);
    agent->move(Vec3(10, 0, 5));
    ASSERT_TRUE(stepUntil([&] { return distance(node->getPosition3D(), Vec3(8, 0, 4)) < 0.3f; }));
}

TEST_F(NavMeshAgentTest, CrossesAnOffMeshLinkByItself)
{
    NavMeshAgent* agent = nullptr;
    vexel::Node* node = addAgentNode(Vec3(5, 0, 5), &agent);
    const Vec3 target(5, 0, 20);
    agent->move(target);
    ASSERT_TRUE(stepUntil([&] { return agent->isOnOffMeshLink(); })) << "the only way across the gap";
    const vexel::OffMeshLinkData link = agent->getCurrentOffMeshLinkData();
    EXPECT_LT(distance(link.startPosition, Vec3(5, 0, 9)), 0.5f);
    EXPECT_LT(distance(link.endPosition, Vec3(5, 0, 15)), 0.5f);
    ASSERT_TRUE(stepUntil([&] { return distance(node->getPosition3D(), target) < 0.3f; }));
    EXPECT_FALSE(agent->isOnOffMeshLink());
    EXPECT_EQ(agent->getCurrentOffMeshLinkData().endPosition, Vec3::ZERO);
}

TEST_F(NavMeshAgentTest, WaitsOnALinkUntilTheGameCompletesIt)
{
    NavMeshAgent* agent = nullptr;
    vexel::Node* node = addAgentNode(Vec3(5, 0, 5), &agent);
    const Vec3 target(5, 0, 20);
    agent->move(target);
    ASSERT_TRUE(stepUntil([&] { return agent->isOnOffMeshLink(); }));
    agent->setAutoTraverseOffMeshLink(false);
    const Vec3 held = node->getPosition3D();
    step(120); // longer than the crowd's own traversal
    EXPECT_TRUE(agent->isOnOffMeshLink());
    EXPECT_EQ(node->getPosition3D(), held);
    EXPECT_EQ(agent->getVelocity(), Vec3::ZERO);

    // The game moves the node across itself, then hands the agent back to the crowd.
    const vexel::OffMeshLinkData link = agent->getCurrentOffMeshLinkData();
    node->setPosition3D(link.endPosition);
    agent->completeOffMeshLink();
    EXPECT_FALSE(agent->isOnOffMeshLink());
    ASSERT_TRUE(stepUntil([&] { return distance(node->getPosition3D(), target) < 0.3f; }));
    EXPECT_FALSE(agent->isOnOffMeshLink());
}

} // namespace
