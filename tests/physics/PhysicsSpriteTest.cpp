#include "tests/support/DirectorGLTest.h"

#include <chipmunk/chipmunk.h>

#include <cmath>
#include <limits>
#include <new>
#include <vector>

#include "vexel/core/VXEventDispatcher.h"
#include "vexel/physics/VXPhysicsSprite.h"
#include "vexel/renderer/VXTexture2D.h"
#include "vexel/scene/VXScene.h"

using vexel::Vec2;
using vexel::extension::PhysicsSprite;

namespace {

// Counts the transform rebuilds the after-update event asks for.
class CountingPhysicsSprite : public PhysicsSprite {
public:
    void syncPhysicsTransform() override
    {
        ++syncs;
        PhysicsSprite::syncPhysicsTransform();
    }
    int syncs = 0;
};

template <typename T>
T* makeSprite()
{
    auto* sprite = new (std::nothrow) T();
    if (!sprite || !sprite->init()) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

class PhysicsSpriteTest : public vexel_test::DirectorGLTest {
protected:
    void SetUp() override
    {
        vexel_test::DirectorGLTest::SetUp();
        director->setClearColor(vexel::Color4F(0, 0, 0, 1));
        scene = vexel::Scene::create();
        director->runWithScene(scene);
        // The scene enters on the first frame.
        tick();
        body = cpBodyNew(1.0, 1.0);
    }
    void TearDown() override
    {
        vexel_test::DirectorGLTest::TearDown();
        cpBodyFree(body);
    }
    void afterUpdate() { director->getEventDispatcher()->dispatchCustomEvent(vexel::Director::EVENT_AFTER_UPDATE); }

    vexel::Scene* scene = nullptr;
    cpBody* body = nullptr;
};

} // namespace

TEST_F(PhysicsSpriteTest, PositionAndRotationAreThoseOfTheBody)
{
    PhysicsSprite* sprite = makeSprite<PhysicsSprite>();
    ASSERT_NE(sprite, nullptr);
    sprite->setCPBody(body);

    sprite->setPosition(Vec2(12.5f, -3.0f));
    EXPECT_EQ(cpBodyGetPosition(body).x, 12.5);
    EXPECT_EQ(cpBodyGetPosition(body).y, -3.0);
    EXPECT_EQ(sprite->Node::getPosition(), Vec2::ZERO);

    cpBodySetPosition(body, cpv(40, 41));
    EXPECT_EQ(sprite->getPosition(), Vec2(40, 41));
    EXPECT_EQ(sprite->getPositionX(), 40.0f);
    EXPECT_EQ(sprite->getPositionY(), 41.0f);
    float x = 0, y = -1;
    sprite->getPosition(&x, nullptr);
    EXPECT_EQ(x, 0.0f);
    sprite->getPosition(&x, &y);
    EXPECT_EQ(x, 40.0f);
    EXPECT_EQ(y, 41.0f);
    sprite->setPositionX(7);
    EXPECT_EQ(sprite->getPosition(), Vec2(7, 41));

    sprite->setRotation(90);
    EXPECT_NEAR(cpBodyGetAngle(body), -M_PI / 2, 1e-6);
    EXPECT_NEAR(sprite->getRotation(), 90.0f, 1e-4f);
    EXPECT_EQ(sprite->Node::getRotation(), 0.0f);

    // Chipmunk aborts on a body placed at a position or angle that is not a number.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    sprite->setPosition(Vec2(nan, 1));
    sprite->setRotation(std::numeric_limits<float>::infinity());
    EXPECT_EQ(sprite->getPosition(), Vec2(7, 41));
    EXPECT_NEAR(sprite->getRotation(), 90.0f, 1e-4f);

    sprite->setIgnoreBodyRotation(true);
    sprite->setRotation(30);
    EXPECT_EQ(sprite->getRotation(), 30.0f);
    EXPECT_NEAR(cpBodyGetAngle(body), -M_PI / 2, 1e-6);
    EXPECT_TRUE(sprite->isDirty());
}

TEST_F(PhysicsSpriteTest, TransformIsRebuiltFromTheBodyAfterEachUpdate)
{
    struct Case {
        const char* name;
        double angle;
        bool ignoreBodyRotation;
        float scale;
        bool ignoreAnchor;
        float m0, m1, tx, ty;
    };
    const Case cases[] = {
        {"anchored at its centre", 0, false, 1, false, 1, 0, 90, 45},
        {"body turned a quarter", M_PI / 2, false, 1, false, 0, 1, 105, 40},
        {"body's turn ignored", M_PI / 2, true, 1, false, 1, 0, 90, 45},
        {"scaled twice", 0, false, 2, false, 2, 0, 80, 40},
        {"anchor ignored for position", 0, false, 1, true, 1, 0, 100, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsSprite* sprite = makeSprite<PhysicsSprite>();
        ASSERT_NE(sprite, nullptr);
        sprite->setContentSize(vexel::Size(20, 10));
        sprite->setAnchorPoint(Vec2(0.5f, 0.5f));
        sprite->setScale(c.scale);
        sprite->ignoreAnchorPointForPosition(c.ignoreAnchor);
        sprite->setIgnoreBodyRotation(c.ignoreBodyRotation);
        sprite->setCPBody(body);
        cpBodySetPosition(body, cpv(100, 50));
        cpBodySetAngle(body, c.angle);
        scene->addChild(sprite);
        tick();
        const float* m = sprite->getNodeToParentTransform().m;
        EXPECT_NEAR(m[0], c.m0, 1e-5f);
        EXPECT_NEAR(m[1], c.m1, 1e-5f);
        EXPECT_NEAR(m[4], -c.m1, 1e-5f);
        EXPECT_NEAR(m[5], c.m0, 1e-5f);
        EXPECT_NEAR(m[12], c.tx, 1e-4f);
        EXPECT_NEAR(m[13], c.ty, 1e-4f);
        sprite->removeFromParent();
    }
}

TEST_F(PhysicsSpriteTest, EachEnterInstallsOneListenerAndEachExitRemovesIt)
{
    CountingPhysicsSprite* sprite = makeSprite<CountingPhysicsSprite>();
    ASSERT_NE(sprite, nullptr);
    sprite->setCPBody(body);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        sprite->syncs = 0;
        scene->addChild(sprite);
        afterUpdate();
        EXPECT_EQ(sprite->syncs, 1);
        sprite->removeFromParent();
        afterUpdate();
        EXPECT_EQ(sprite->syncs, 1);
    }
}

TEST_F(PhysicsSpriteTest, WithoutABodyItIsAPlainSprite)
{
    PhysicsSprite* sprite = makeSprite<PhysicsSprite>();
    ASSERT_NE(sprite, nullptr);
    sprite->setContentSize(vexel::Size(20, 10));
    sprite->setAnchorPoint(Vec2(0.5f, 0.5f));
    sprite->setPosition(Vec2(30, 20));
    sprite->setRotation(45);
    scene->addChild(sprite);
    tick();
    EXPECT_EQ(sprite->getPosition(), Vec2(30, 20));
    EXPECT_EQ(sprite->getRotation(), 45.0f);
    const float* m = sprite->getNodeToParentTransform().m;
    EXPECT_NEAR(m[0], std::cos(M_PI / 4), 1e-5f);
    EXPECT_NEAR(m[1], -std::sin(M_PI / 4), 1e-5f);
}

TEST_F(PhysicsSpriteTest, IsDrawnWhereItsBodyIsEachFrame)
{
    std::vector<uint8_t> texels(4u * 8 * 8, 0);
    for (size_t i = 2; i < texels.size(); i += 4) texels[i] = texels[i + 1] = 255;
    auto* texture = new vexel::Texture2D();
    ASSERT_TRUE(texture->initWithData(texels.data(), texels.size(), vexel::Texture2D::PixelFormat::RGBA8888, 8, 8,
                                      vexel::Size(8, 8)));
    PhysicsSprite* sprite = makeSprite<PhysicsSprite>();
    ASSERT_NE(sprite, nullptr);
    ASSERT_TRUE(sprite->initWithTexture(texture));
    texture->release();
    sprite->setCPBody(body);
    sprite->setPosition(Vec2(16, 16));
    scene->addChild(sprite);
    tick();
    EXPECT_EQ(pixel(16, 16), (std::array<uint8_t, 4>{0, 0, 255, 255}));
    EXPECT_EQ(pixel(48, 48), (std::array<uint8_t, 4>{0, 0, 0, 255}));

    cpBodySetPosition(body, cpv(48, 48));
    tick();
    EXPECT_EQ(pixel(16, 16), (std::array<uint8_t, 4>{0, 0, 0, 255}));
    EXPECT_EQ(pixel(48, 48), (std::array<uint8_t, 4>{0, 0, 255, 255}));
}
