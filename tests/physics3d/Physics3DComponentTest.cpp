// The physics component keeping node and body in step in a scene's 3D world, the physics sprite,
// and the world's debug view drawn into the frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "btBulletDynamicsCommon.h"
#include "tests/support/DirectorGLTest.h"
#include "tests/support/ScratchFolder.h"
#include "vexel/physics3d/VXPhysics3DComponent.h"
#include "vexel/physics3d/VXPhysics3DConstraint.h"
#include "vexel/physics3d/VXPhysics3DDebugDrawer.h"
#include "vexel/physics3d/VXPhysics3DObject.h"
#include "vexel/physics3d/VXPhysics3DShape.h"
#include "vexel/physics3d/VXPhysics3DWorld.h"
#include "vexel/physics3d/VXPhysicsSprite3D.h"
#include "vexel/scene/VXCamera.h"
#include "vexel/scene/VXScene.h"

namespace {

using namespace vexel;
using vexel_test::DirectorGLTest;

Vec3 translationOf(const Mat4& m)
{
    return Vec3(m.m[12], m.m[13], m.m[14]);
}

void expectNear(const Vec3& actual, const Vec3& expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

class Physics3DSceneTest : public DirectorGLTest {
protected:
    void SetUp() override
    {
        DirectorGLTest::SetUp();
        if (HasFatalFailure()) return;
        scene = Scene::createWithPhysics();
        ASSERT_NE(scene, nullptr);
        world = scene->getPhysics3DWorld();
        ASSERT_NE(world, nullptr);
        director->runWithScene(scene);
        tick();
    }

    Physics3DRigidBody* makeBody(float mass = 1, Physics3DShape* shape = nullptr)
    {
        Physics3DRigidBodyDes description;
        description.mass = mass;
        description.shape = shape ? shape : Physics3DShape::createBox(Vec3(1, 1, 1));
        return Physics3DRigidBody::create(&description);
    }

    // A node at `at` carrying a component with a new body, added below `parent` (the scene when null).
    Node* addBodyNode(const Vec3& at, Physics3DComponent** componentOut = nullptr, Node* parent = nullptr, float mass = 1)
    {
        Node* node = Node::create();
        node->setPosition3D(at);
        Physics3DComponent* component = Physics3DComponent::create(makeBody(mass));
        node->addComponent(component);
        (parent ? parent : static_cast<Node*>(scene))->addChild(node);
        if (componentOut) *componentOut = component;
        return node;
    }

    Scene* scene = nullptr;
    Physics3DWorld* world = nullptr;
};

TEST(Physics3DComponentDefaults, NameFlagAndTransforms)
{
    Physics3DComponent* component = Physics3DComponent::create(nullptr);
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(component->getName(), "___Physics3DComponent___");
    EXPECT_EQ(component->getSyncFlag(), Physics3DComponent::BOTH);
    EXPECT_EQ(component->getPhysics3DObject(), nullptr);
    component->syncNodeToPhysics();
    component->syncPhysicsToNode();
    component->addToPhysicsWorld(nullptr);
}

TEST_F(Physics3DSceneTest, TheSceneStepsItsWorldAndTheNodeFollowsItsBody)
{
    EXPECT_EQ(world->getGravity(), Vec3(0, -9.8f, 0));
    Physics3DComponent* component = nullptr;
    Node* node = addBodyNode(Vec3(0, 10, 0), &component);
    EXPECT_EQ(world->getPhysicsObjects().size(), 1u);
    EXPECT_EQ(component->getPhysics3DObject()->getPhysicsWorld(), world);
    tick(30);
    EXPECT_LT(node->getPosition3D().y, 9.0f) << "half a second of falling";
    EXPECT_NEAR(node->getPosition3D().y, translationOf(component->getPhysics3DObject()->getWorldTransform()).y, 1e-4f);
}

TEST_F(Physics3DSceneTest, TheTransformInPhysicsOffsetsNodeFromBody)
{
    Node* node = Node::create();
    Physics3DRigidBody* body = makeBody(0);
    Physics3DComponent* component = Physics3DComponent::create(body, Vec3(0, 1, 0));
    node->addComponent(component);
    scene->addChild(node);
    component->syncPhysicsToNode();
    expectNear(node->getPosition3D(), Vec3(0, 1, 0), "a body at the origin puts its node one up");
    node->setPosition3D(Vec3(0, 1, 0));
    body->setCenterOfMassTransform(Mat4::IDENTITY);
    node->setPosition3D(Vec3(3, 1, 0));
    component->syncNodeToPhysics();
    expectNear(translationOf(body->getWorldTransform()), Vec3(3, 0, 0), "the node one up puts its body at its feet");

    // The node's scale is its own: the body takes rotation and translation only.
    node->setScale(2);
    node->setRotationQuat(Quaternion(Vec3(0, 1, 0), 0.5f));
    component->syncNodeToPhysics();
    const Mat4 bodyWorld = body->getWorldTransform();
    EXPECT_NEAR(Vec3(bodyWorld.m[0], bodyWorld.m[1], bodyWorld.m[2]).length(), 1.0f, 1e-4f);
    component->syncPhysicsToNode();
    EXPECT_FLOAT_EQ(node->getScaleX(), 2.0f);
    EXPECT_NEAR(node->getRotationQuat().y, std::sin(0.25f), 1e-4f);
}

TEST_F(Physics3DSceneTest, TheSyncFlagDecidesWhatIsCopiedAroundAStep)
{
    Physics3DComponent* component = nullptr;
    Node* node = addBodyNode(Vec3(0, 10, 0), &component);
    Physics3DObject* body = component->getPhysics3DObject();
    component->setSyncFlag(Physics3DComponent::NONE);
    node->setPosition3D(Vec3(5, 10, 0));
    tick(10);
    EXPECT_EQ(node->getPosition3D(), Vec3(5, 10, 0)) << "the node is left alone";
    EXPECT_NEAR(translationOf(body->getWorldTransform()).x, 0.0f, 1e-4f) << "and so is the body";
    component->syncNodeToPhysics();
    EXPECT_NEAR(translationOf(body->getWorldTransform()).x, 5.0f, 1e-4f) << "a direct call still copies";

    component->setSyncFlag(Physics3DComponent::NODE_TO_PHYSICS);
    node->setPosition3D(Vec3(-5, 10, 0));
    tick(1);
    EXPECT_NEAR(translationOf(body->getWorldTransform()).x, -5.0f, 1e-3f);
    EXPECT_EQ(node->getPosition3D(), Vec3(-5, 10, 0));
}

TEST_F(Physics3DSceneTest, ChildrenAreKeptInStepBeforeTheirParents)
{
    Physics3DComponent* parentComponent = nullptr;
    Node* parent = addBodyNode(Vec3(0, 5, 0), &parentComponent);
    Physics3DComponent* childComponent = nullptr;
    addBodyNode(Vec3(0, 1, 0), &childComponent, parent);
    ASSERT_EQ(world->getComponents().size(), 2u);
    EXPECT_EQ(world->getComponents()[0], childComponent);
    EXPECT_EQ(world->getComponents()[1], parentComponent);

    // A subtree entering at once: components enter parent first, and still end up child first.
    Node* top = Node::create();
    Physics3DComponent* topComponent = Physics3DComponent::create(makeBody());
    top->addComponent(topComponent);
    Node* below = Node::create();
    Physics3DComponent* belowComponent = Physics3DComponent::create(makeBody());
    below->addComponent(belowComponent);
    top->addChild(below);
    scene->addChild(top);
    const auto& list = world->getComponents();
    EXPECT_LT(std::find(list.begin(), list.end(), belowComponent), std::find(list.begin(), list.end(), topComponent));
}

TEST_F(Physics3DSceneTest, LeavingTheSceneTakesTheBodyOutForGood)
{
    Physics3DComponent* component = nullptr;
    Node* node = addBodyNode(Vec3(0, 5, 0), &component);
    node->retain();
    node->removeFromParent();
    EXPECT_TRUE(world->getPhysicsObjects().empty());
    EXPECT_TRUE(world->getComponents().empty());
    EXPECT_FALSE(component->isEnabled());
    scene->addChild(node);
    EXPECT_TRUE(world->getPhysicsObjects().empty()) << "its world is still set: it is not added again";
    node->release();

    Physics3DComponent* other = nullptr;
    addBodyNode(Vec3(3, 5, 0), &other);
    other->setEnabled(false);
    EXPECT_TRUE(world->getPhysicsObjects().empty());
    other->setEnabled(true);
    EXPECT_EQ(world->getPhysicsObjects().size(), 1u);
}

TEST_F(Physics3DSceneTest, AComponentTakenOffItsNodeIsNoLongerKeptInStep)
{
    Physics3DComponent* component = nullptr;
    Node* node = addBodyNode(Vec3(0, 5, 0), &component);
    ASSERT_EQ(world->getComponents().size(), 1u);
    node->removeComponent(component); // no onExit: the node stays in the scene
    EXPECT_TRUE(world->getComponents().empty());
    tick(3);
}

// A jointed body that leaves with its node (in the frame the node entered) or its disabled
// component takes the joint out of the world: the steps that follow go on.
TEST_F(Physics3DSceneTest, AJointedBodyThatLeavesTakesItsJointAlong)
{
    Physics3DComponent* fixed = nullptr;
    addBodyNode(Vec3(0, 5, 0), &fixed, nullptr, 0);
    auto* anchor = static_cast<Physics3DRigidBody*>(fixed->getPhysics3DObject());
    for (const bool disable : {false, true}) {
        Physics3DComponent* moving = nullptr;
        Node* node = addBodyNode(Vec3(2, 5, 0), &moving);
        auto* weight = static_cast<Physics3DRigidBody*>(moving->getPhysics3DObject());
        auto* joint = Physics3DPointToPointConstraint::create(anchor, weight, Vec3(1, 0, 0), Vec3(-1, 0, 0));
        world->addPhysics3DConstraint(joint);
        EXPECT_EQ(world->getBtWorld()->getNumConstraints(), 1);
        if (disable) {
            moving->setEnabled(false);
        } else {
            node->removeFromParent();
        }
        EXPECT_EQ(world->getBtWorld()->getNumConstraints(), 0) << (disable ? "disabled" : "removed");
        tick(3);
        if (disable) {
            moving->setEnabled(true);
            EXPECT_EQ(world->getBtWorld()->getNumConstraints(), 1) << "back with its body";
            tick(3);
        }
        world->removePhysics3DConstraint(joint);
    }
}

// Taken off its node, and the node out of the scene, from its body's contact callback: the body
// leaves the world and calls back no more.
TEST_F(Physics3DSceneTest, AComponentTakenOffItsNodeInItsContactCallbackStops)
{
    Node* ground = Node::create();
    ground->setPosition3D(Vec3(0, -0.5f, 0));
    ground->addComponent(Physics3DComponent::create(makeBody(0, Physics3DShape::createBox(Vec3(20, 1, 20)))));
    scene->addChild(ground);
    Physics3DComponent* component = nullptr;
    Node* node = addBodyNode(Vec3(0, 1, 0), &component);
    node->retain();
    Physics3DObject* body = component->getPhysics3DObject();
    body->retain();
    int calls = 0;
    body->setCollisionCallback([&](const Physics3DCollisionInfo&) {
        if (++calls > 1) return;
        node->removeComponent(component);
        node->removeFromParent();
    });
    tick(90);
    EXPECT_EQ(calls, 1);
    const auto& objects = world->getPhysicsObjects();
    EXPECT_EQ(std::find(objects.begin(), objects.end(), body), objects.end());
    body->release();
    node->release();
}

// A second initWithPhysics keeps the worlds the scene has, with the bodies that joined them.
TEST_F(Physics3DSceneTest, ASecondInitWithPhysicsKeepsTheWorlds)
{
    addBodyNode(Vec3(0, 5, 0));
    PhysicsWorld* world2D = scene->getPhysicsWorld();
    const unsigned references = world->getReferenceCount();
    EXPECT_TRUE(scene->initWithPhysics());
    EXPECT_EQ(scene->getPhysicsWorld(), world2D);
    EXPECT_EQ(scene->getPhysics3DWorld(), world);
    EXPECT_EQ(world->getReferenceCount(), references);
    EXPECT_EQ(world->getPhysicsObjects().size(), 1u);
    tick(2);
}

TEST_F(Physics3DSceneTest, WithoutA3DWorldEnteringDoesNothing)
{
    Scene* plain = Scene::create();
    EXPECT_EQ(plain->getPhysics3DWorld(), nullptr);
    Node* node = Node::create();
    Physics3DComponent* component = Physics3DComponent::create(makeBody());
    node->addComponent(component);
    plain->addChild(node);
    director->replaceScene(plain);
    tick(2);
    EXPECT_EQ(component->getPhysics3DObject()->getPhysicsWorld(), nullptr);
    EXPECT_FALSE(node->addComponent(Physics3DComponent::create(makeBody()))) << "one per node";
}

TEST_F(Physics3DSceneTest, ThePhysicsSpriteStaysWithItsBody)
{
    const std::string model = vexel_test::ownFolder() + "/cube.obj";
    std::ofstream(model) << "v -0.5 -0.5 0\nv 0.5 -0.5 0\nv 0.5 0.5 0\nv -0.5 0.5 0\nf 1 2 3\nf 1 3 4\n";
    Physics3DRigidBodyDes description;
    description.mass = 1;
    description.shape = Physics3DShape::createBox(Vec3(1, 1, 1));
    description.originalTransform.m[13] = 4;
    PhysicsSprite3D* sprite = PhysicsSprite3D::create(model, &description);
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(sprite->getPhysicsObj(), nullptr);
    EXPECT_GT(sprite->getContentSize().width, 0.0f);
    sprite->syncPhysicsToNode();
    EXPECT_NEAR(sprite->getPosition3D().y, 4.0f, 1e-4f);
    scene->addChild(sprite);
    tick(20);
    EXPECT_LT(sprite->getPosition3D().y, 4.0f);
    EXPECT_NEAR(sprite->getPosition3D().y, translationOf(sprite->getPhysicsObj()->getWorldTransform()).y, 1e-4f);

    description.shape = nullptr;
    PhysicsSprite3D* bodiless = PhysicsSprite3D::create(model, &description);
    ASSERT_NE(bodiless, nullptr);
    EXPECT_EQ(bodiless->getPhysicsObj(), nullptr);
    EXPECT_EQ(PhysicsSprite3D::create(vexel_test::ownFolder() + "/missing.obj", &description), nullptr);
}

TEST_F(Physics3DSceneTest, TheWorldOutlivedByItsComponentsLetsGoOfTheirBodies)
{
    Physics3DComponent* component = nullptr;
    Node* node = addBodyNode(Vec3(0, 5, 0), &component);
    node->retain();
    Physics3DObject* body = component->getPhysics3DObject();
    body->retain();
    director->replaceScene(Scene::create());
    tick(3); // the old scene and its world go
    EXPECT_EQ(body->getPhysicsWorld(), nullptr);
    body->release();
    node->release();
}

class Physics3DDebugDrawerLines : public DirectorGLTest {};

TEST_F(Physics3DDebugDrawerLines, CollectsOpaqueSegmentsInAGrowingBuffer)
{
    Physics3DDebugDrawer drawer;
    EXPECT_EQ(drawer.getCapacity(), 512);
    EXPECT_EQ(drawer.getDebugMode(), 0x1801);
    drawer.drawLine(btVector3(0, 0, 0), btVector3(1, 0, 0), btVector3(1, 0.5f, 0));
    drawer.drawLine(btVector3(0, 0, 0), btVector3(0, 1, 0), btVector3(0, 1, 0), btVector3(1, 0, 0));
    drawer.drawContactPoint(btVector3(1, 1, 1), btVector3(0, 1, 0), -2, 0, btVector3(0, 0, 1));
    ASSERT_EQ(drawer.getVertexCount(), 6);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(drawer.getVertices()[i].color[3], 1.0f);
    EXPECT_EQ(drawer.getVertices()[3].color[0], 0.0f) << "a two-coloured line takes the first colour";
    EXPECT_EQ(drawer.getVertices()[3].color[1], 1.0f);
    EXPECT_FLOAT_EQ(drawer.getVertices()[5].position[1], -1.0f) << "a negative distance points against the normal";
    for (int i = 0; i < 300; ++i) drawer.drawLine(btVector3(0, 0, 0), btVector3(1, 1, 1), btVector3(1, 1, 1));
    EXPECT_EQ(drawer.getCapacity(), 1024);
    drawer.clear();
    EXPECT_EQ(drawer.getVertexCount(), 0);
    EXPECT_EQ(drawer.getCapacity(), 1024);
}

TEST_F(Physics3DSceneTest, TheDebugViewDrawsTheBodiesOutlines)
{
    addBodyNode(Vec3(0, 0, 0), nullptr, nullptr, 0);
    Camera* camera = Camera::createPerspective(60, 1, 0.5f, 100);
    camera->setCameraFlag(2);
    camera->setPosition3D(Vec3(0, 0, 4));
    camera->lookAt(Vec3(0, 0, 0));
    scene->addChild(camera);
    scene->setPhysics3DDebugCamera(camera);
    director->setClearColor(Color4F(0, 0, 0, 1));
    world->setDebugDrawEnable(true);
    Physics3DDebugDrawer* drawer = world->getDebugDrawer();
    world->setDebugDrawEnable(false);
    EXPECT_FALSE(world->isDebugDrawEnabled());
    world->setDebugDrawEnable(true);
    EXPECT_TRUE(world->isDebugDrawEnabled());
    EXPECT_EQ(world->getDebugDrawer(), drawer) << "one drawer throughout";
    tick();
    EXPECT_GE(drawer->getVertexCount(), 24) << "a box's twelve edges";
    // The unit box at the origin seen from 4 away spans about a quarter of the frame around its
    // centre: its left edge is lit, the middle and the corners are not.
    int lit = 0;
    const std::vector<uint8_t> rgba = readAll();
    for (size_t i = 0; i < rgba.size(); i += 4) lit += rgba[i] + rgba[i + 1] + rgba[i + 2] > 60;
    EXPECT_GT(lit, 40);
    EXPECT_LT(lit, kViewWidth * kViewHeight / 4);
    auto litAt = [](int x, int y) {
        const auto p = pixel(x, y);
        return p[0] + p[1] + p[2] > 60;
    };
    EXPECT_FALSE(litAt(32, 32));
    EXPECT_FALSE(litAt(2, 2));
    bool edge = false;
    for (int x = 16; x < 32 && !edge; ++x) edge = litAt(x, 32);
    EXPECT_TRUE(edge);
}

} // namespace
