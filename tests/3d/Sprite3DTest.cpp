#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <future>
#include <thread>

#include "tests/3d/Sprite3DTestSupport.h"
#include "tests/renderer/LogCapture.h"
#include "tests/support/CountingFileUtils.h"
#include "vexel/3d/VXAttachNode.h"
#include "vexel/3d/VXMesh.h"
#include "vexel/3d/VXSkeleton3D.h"
#include "vexel/actions/VXActionInterval.h"
#include "vexel/core/VXAsyncTaskPool.h"
#include "vexel/renderer/VXGLProgram.h"
#include "vexel/renderer/VXGLProgramCache.h"
#include "vexel/renderer/VXGLProgramState.h"
#include "vexel/renderer/VXMaterial.h"
#include "vexel/renderer/VXTextureCache.h"
#include "vexel/scene/VXClippingNode.h"
#include "vexel/scene/VXLight.h"

using namespace vexel;
using vexel_test::modelFixture;
using vexel_test::writeOwnFile;

namespace {

using Sprite3DTest = vexel_test::Sprite3DSceneTest;

bool isRed(const std::array<uint8_t, 4>& p)
{
    return p[0] > 200 && p[1] < 40 && p[2] < 40;
}

GLProgram* programOf(Mesh* mesh)
{
    GLProgramState* state = mesh ? mesh->getGLProgramState() : nullptr;
    return state ? state->getGLProgram() : nullptr;
}

GLProgram* builtIn(const char* key)
{
    return GLProgramCache::getInstance()->getGLProgram(key);
}

// A node that runs a callback once it has left the scene, as a script's onExit does.
struct ExitProbe : Node {
    std::function<void()> leaving;
    void onExit() override
    {
        Node::onExit();
        if (leaving) leaving();
    }
};

// One triangle and a skeleton of two bones, "hand" and "foot".
const char* const kLimbs =
    "{\"version\": \"0.7\", \"meshes\": [{\"attributes\": [{\"size\": 3, \"type\": \"GL_FLOAT\","
    " \"attribute\": \"VERTEX_ATTRIB_POSITION\"}], \"vertices\": [0, 0, 0, 1, 0, 0, 0, 1, 0],"
    " \"parts\": [{\"id\": \"p\", \"indices\": [0, 1, 2]}]}], \"materials\": [],"
    " \"nodes\": [{\"id\": \"body\", \"parts\": [{\"meshpartid\": \"p\", \"materialid\": \"m\"}]},"
    "             {\"id\": \"hand\", \"skeleton\": true}, {\"id\": \"foot\", \"skeleton\": true}]}";

} // namespace

// The lower triangle of the unit square is red in every form the model is written in; in the newer
// ones the upper triangle is a transparent white mesh of its own.
TEST_F(Sprite3DTest, ShowsTheModelFromEveryFormWithItsTextures)
{
    for (const char* file : {"static-0.7.v3b", "static-0.7.v3t", "static-0.1.v3b", "static-1.2.v3t", "cube.obj"}) {
        SCOPED_TRACE(file);
        Sprite3D* sprite = show(file);
        ASSERT_NE(sprite, nullptr);
        tick();
        EXPECT_TRUE(isRed(pixel(20, 20)));
        if (std::string(file) == "static-0.7.v3b") {
            EXPECT_EQ(sprite->getName(), "square");
            ASSERT_EQ(sprite->getMeshCount(), 2);
            EXPECT_TRUE(sprite->getMeshByIndex(1)->isTransparent());
            EXPECT_EQ(pixel(44, 44)[1], 255);
            EXPECT_EQ(programOf(sprite->getMesh()), builtIn(GLProgram::SHADER_3D_POSITION_TEXTURE));
        }
        sprite->removeFromParent();
    }
    LogCapture logs;
    EXPECT_EQ(Sprite3D::create("static-0.7.dae"), nullptr);
    EXPECT_EQ(Sprite3D::create("missing.v3b"), nullptr);
    EXPECT_TRUE(logs.contains("cannot load the model missing.v3b"));
}

TEST_F(Sprite3DTest, MissingTexturesAreLoggedAndDrawnWithTheDummy)
{
    writeOwnFile("lost.mtl", "newmtl m\nmap_Kd nothere.png\n");
    const std::string lost = writeOwnFile(
        "lost.obj", "mtllib lost.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 0\nvt 0 0\nusemtl m\nf 1/1 2/1 3/1\nf 2/1 4/1 3/1\n");
    struct Case {
        const char* what;
        std::function<Sprite3D*()> make;
        const char* logged;
    };
    const Case cases[] = {
        {"a texture given to create", [] { return Sprite3D::create("static-0.7.v3t", "missing.png"); }, "missing.png"},
        {"a texture the model's material names", [&] { return Sprite3D::create(lost); }, "nothere.png"},
    };
    tick();
    for (const Case& c : cases) {
        LogCapture logs;
        Sprite3D* sprite = c.make();
        ASSERT_NE(sprite, nullptr) << c.what;
        EXPECT_TRUE(logs.contains(c.logged)) << c.what;
        EXPECT_TRUE(logs.contains("did not load")) << c.what;
        EXPECT_EQ(sprite->getMesh()->getTexture(),
                  director->getTextureCache()->getTextureForKey(Mesh::kDummyTextureKey)) << c.what;
        place(sprite);
        scene->addChild(sprite);
        tick();
        // An opaque mesh draws without blending: the dummy's one transparent black texel as it is.
        const std::array<uint8_t, 4> dummy{0, 0, 0, 0};
        EXPECT_EQ(pixel(20, 20), dummy) << c.what << ": the transparent dummy, not the model's red";
        sprite->removeFromParent();
    }
}

TEST_F(Sprite3DTest, ASecondCreateOfOnePathReadsNoFile)
{
    const std::string path = writeOwnFile("model.v3b", vexel_test::readBytes(modelFixture("static-0.7.v3b")));
    // The textures the model names sit beside it.
    writeOwnFile("red.png", vexel_test::readBytes(modelFixture("red.png")));
    writeOwnFile("white.png", vexel_test::readBytes(modelFixture("white.png")));
    auto* files = new vexel_test::CountingFileUtils();
    FileUtils::setDelegate(files);
    files->watched = path;
    ASSERT_NE(Sprite3D::create(path), nullptr);
    Sprite3D* second = Sprite3D::create(path);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(files->reads, 1);
    EXPECT_EQ(second->getMeshCount(), 2);
    // Every sprite has program states of its own.
    EXPECT_NE(second->getMesh()->getGLProgramState(), Sprite3D::create(path)->getMesh()->getGLProgramState());
    place(second);
    scene->addChild(second);
    tick();
    EXPECT_TRUE(isRed(pixel(20, 20)));

    // The cache goes by the path as written; a new cache reads again.
    ASSERT_NE(Sprite3D::create(vexel_test::ownFolder() + "/./model.v3b"), nullptr);
    Sprite3DCache::destroyInstance();
    ASSERT_NE(Sprite3D::create(path), nullptr);
    EXPECT_EQ(files->reads, 2);
    Sprite3DCache::getInstance()->removeSprite3DData("not cached");
    FileUtils::destroyInstance();
}

// Two model nodes make two child sprites; a skeleton node with a part hangs a sprite on its attach
// node; a part naming no mesh part is left out.
TEST_F(Sprite3DTest, BuildsChildSpritesEmptyNodesAndAttachNodesFromTheNodeTree)
{
    LogCapture logs;
    const std::string mesh =
        "\"meshes\": [{\"attributes\": [{\"size\": 3, \"type\": \"GL_FLOAT\", \"attribute\": \"VERTEX_ATTRIB_POSITION\"}],"
        " \"vertices\": [0, 0, 0, 1, 0, 0, 0, 1, 0], \"parts\": [{\"id\": \"p\", \"indices\": [0, 1, 2]}]}],"
        " \"materials\": [],";
    const std::string nodes =
        "\"nodes\": [{\"id\": \"left\", \"transform\": [1,0,0,0, 0,1,0,0, 0,0,1,0, 5,0,0,1],"
        "             \"parts\": [{\"meshpartid\": \"p\", \"materialid\": \"m\"}]},"
        "            {\"id\": \"right\", \"parts\": [{\"meshpartid\": \"p\", \"materialid\": \"m\"}],"
        "             \"children\": [{\"id\": \"empty\"}]},"
        "            {\"id\": \"ghost\", \"parts\": [{\"meshpartid\": \"nothing\", \"materialid\": \"m\"}]},"
        "            {\"id\": \"hand\", \"skeleton\": true, \"parts\": [{\"meshpartid\": \"p\", \"materialid\": \"m\"}]}]";
    const std::string path = writeOwnFile("tree.v3t", "{\"version\": \"0.7\", " + mesh + nodes + "}");
    Sprite3D* sprite = Sprite3D::create(path);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getMeshCount(), 0);
    EXPECT_EQ(sprite->getMesh(), nullptr);
    EXPECT_EQ(sprite->getAABB()._min.x, 99999.0f); // no mesh: the empty box
    auto* left = dynamic_cast<Sprite3D*>(sprite->getChildByName("left"));
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->getMeshCount(), 1);
    EXPECT_EQ(left->getPosition3D().x, 5.0f);
    auto* right = dynamic_cast<Sprite3D*>(sprite->getChildByName("right"));
    ASSERT_NE(right, nullptr);
    ASSERT_NE(right->getChildByName("empty"), nullptr);
    EXPECT_EQ(sprite->getChildByName("ghost"), nullptr);
    EXPECT_TRUE(logs.contains("\"nothing\""));
    AttachNode* hand = sprite->getAttachNode("hand");
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->getChildrenCount(), 1);
    EXPECT_EQ(sprite->getAttachNode("hand"), hand);
    EXPECT_EQ(sprite->getAttachNode("no bone"), nullptr);
    sprite->removeAttachNode("hand");
    EXPECT_EQ(hand->getParent(), nullptr);
}

// A node below an attach node may call back into its sprite while it leaves the scene (a script's
// onExit may): taking every attach node away, or asking for one, from there. Each attach node then
// leaves once and is let go once, and the one asked for in between stays on the sprite.
TEST_F(Sprite3DTest, AttachNodesLeaveOnceWhenOneLeavingCallsBackIntoTheSprite)
{
    Sprite3D* sprite = Sprite3D::create(writeOwnFile("limbs.v3t", kLimbs));
    ASSERT_NE(sprite, nullptr);
    scene->addChild(sprite);
    AttachNode* hand = sprite->getAttachNode("hand");
    AttachNode* foot = sprite->getAttachNode("foot");
    ASSERT_NE(hand, nullptr);
    ASSERT_NE(foot, nullptr);
    hand->retain();
    foot->retain();
    auto* probe = new ExitProbe();
    probe->autorelease();
    int exits = 0;
    AttachNode* asked = nullptr;
    probe->leaving = [&] {
        ++exits;
        sprite->removeAllAttachNode();
        asked = sprite->getAttachNode("foot");
    };
    hand->addChild(probe);

    sprite->removeAllAttachNode();
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(hand->getParent(), nullptr);
    EXPECT_EQ(foot->getParent(), nullptr);
    tick(); // the frame lets go of what its autorelease pool held
    EXPECT_EQ(hand->getReferenceCount(), 1u) << "only the test holds it";
    EXPECT_EQ(foot->getReferenceCount(), 1u);
    ASSERT_NE(asked, nullptr);
    EXPECT_NE(asked, foot);
    EXPECT_EQ(asked->getParent(), sprite);
    EXPECT_EQ(sprite->getAttachNode("foot"), asked);
    hand->release();
    foot->release();
}

// A sprite given a model from the exit of one of its attach nodes, while it is being given one: the
// model built in between goes whole, skeleton and all, and the sprite ends with one model.
TEST_F(Sprite3DTest, AModelGivenFromAnAttachNodesExitIsReplacedWhole)
{
    const std::string path = writeOwnFile("limbs.v3t", kLimbs);
    Sprite3D* sprite = Sprite3D::create(path);
    ASSERT_NE(sprite, nullptr);
    scene->addChild(sprite);
    ASSERT_EQ(sprite->getMeshCount(), 1);
    auto* probe = new ExitProbe();
    probe->autorelease();
    Skeleton3D* between = nullptr;
    probe->leaving = [&] {
        ASSERT_TRUE(sprite->initWithFile(path));
        between = sprite->getSkeleton();
        between->retain();
    };
    sprite->getAttachNode("hand")->addChild(probe);

    ASSERT_TRUE(sprite->initWithFile(path));
    ASSERT_NE(between, nullptr);
    EXPECT_EQ(sprite->getMeshCount(), 1);
    EXPECT_NE(sprite->getSkeleton(), between);
    tick(); // the frame lets go of what its autorelease pool held
    EXPECT_EQ(between->getReferenceCount(), 1u) << "only the test holds the skeleton built in between";
    between->release();
}

TEST_F(Sprite3DTest, BoxesCullingAndActionsFollowTheSprite)
{
    Sprite3D* sprite = show("static-0.7.v3b");
    ASSERT_NE(sprite, nullptr);
    const Rect box = sprite->getBoundingBox();
    EXPECT_NEAR(box.origin.x, 16.0f, 1e-4);
    EXPECT_NEAR(box.size.width, 32.0f, 1e-4);
    tick();
    EXPECT_EQ(nodeDrawCalls(), 2u);

    // Out of the camera's view nothing is drawn.
    sprite->setPosition3D(Vec3(5000, 16, 0));
    tick();
    EXPECT_EQ(nodeDrawCalls(), 0u);

    // Every mesh hidden: the box spans the corners of the empty box.
    sprite->setPosition3D(Vec3(0, 0, 0));
    sprite->setScaleX(1);
    sprite->setScaleY(1);
    for (Mesh* mesh : sprite->getMeshes()) mesh->setVisible(false);
    EXPECT_EQ(sprite->getAABB()._min.x, -99999.0f);
    EXPECT_EQ(sprite->getAABB()._max.y, 99999.0f);

    EXPECT_FALSE(sprite->isForceDepthWrite());
    sprite->runAction(DelayTime::create(1));
    EXPECT_TRUE(sprite->isForceDepthWrite());
}

// A clipping node that tests alpha gives its stencil's tree a program, in a material of its own,
// each time it is visited. Here its stencil is the clipping node it lies in, under the sprite: the
// sprite's draw is queued before the inner node takes the sprite's material away, and the stencil
// is not visited again (it is being visited already), so the draw queued is the one drawn. The
// material it was queued with must last until the frame is drawn (the sanitizer run sees a read of
// it once freed).
TEST_F(Sprite3DTest, AMaterialReplacedAfterItsDrawWasQueuedLastsTheFrame)
{
    Sprite3D* sprite = Sprite3D::create("static-0.7.v3b");
    ASSERT_NE(sprite, nullptr);
    place(sprite);
    ClippingNode* outer = ClippingNode::create(Node::create());
    ClippingNode* inner = ClippingNode::create(outer);
    ASSERT_TRUE(outer && inner);
    inner->setAlphaThreshold(0.5f);
    inner->addChild(Node::create());
    sprite->addChild(inner);
    outer->addChild(sprite);
    scene->addChild(outer);
    tick();
    const WeakLink<Material> given(sprite->getMesh()->getMaterial());
    ASSERT_NE(given.get(), nullptr);
    tick();
    EXPECT_EQ(given.get(), nullptr) << "let go in the frame";
    EXPECT_NE(sprite->getMesh()->getMaterial(), nullptr);
    // The inner node holds the outer one, which holds it: the ring is broken for the scene to go.
    inner->setStencil(nullptr);
}

// A model with normals switches to the lit programs only for lights of its mask.
TEST_F(Sprite3DTest, SwitchesToLitProgramsForLightsOfItsMask)
{
    const std::string path = writeOwnFile("lit.obj",
        "v 0 0 0\nv 1 0 0\nv 0 1 0\nvn 0 0 1\nvt 0 0\nf 1/1/1 2/1/1 3/1/1\n");
    Sprite3D* sprite = show(path);
    ASSERT_NE(sprite, nullptr);
    DirectionLight* light = DirectionLight::create(Vec3(0, 0, -1), Color3B(0, 255, 0));
    light->setLightFlag(2);
    scene->addChild(light);
    sprite->setLightMask(1);
    tick();
    EXPECT_EQ(programOf(sprite->getMesh()), builtIn(GLProgram::SHADER_3D_POSITION_TEXTURE));
    sprite->setLightMask(3);
    tick();
    EXPECT_EQ(programOf(sprite->getMesh()), builtIn(GLProgram::SHADER_3D_POSITION_NORMAL_TEXTURE));
    // A material of one's own keeps the programs as they are.
    sprite->setMaterial(sprite->getMaterial(0), 0);
    sprite->setLightMask(1);
    tick();
    EXPECT_EQ(programOf(sprite->getMesh()), builtIn(GLProgram::SHADER_3D_POSITION_NORMAL_TEXTURE));
    EXPECT_EQ(sprite->getMaterial(5), nullptr);
}

TEST_F(Sprite3DTest, CreateAsyncDeliversABuiltSpriteOnTheMainThread)
{
    std::vector<Sprite3D*> delivered;
    int argument = 7;
    auto keep = [&](Sprite3D* sprite, void* param) {
        EXPECT_EQ(param, &argument);
        if (sprite) sprite->retain();
        delivered.push_back(sprite);
    };
    Sprite3D::createAsync("skinned-0.7.v3t", keep, &argument);
    Sprite3D::createAsync("skinned-0.7.v3t", "red.png", keep, &argument);
    Sprite3D::createAsync("missing.v3t", keep, &argument);
    EXPECT_TRUE(delivered.empty());
    for (int i = 0; i < 200 && delivered.size() < 3; ++i) {
        tick();
        if (delivered.size() < 3) usleep(5000);
    }
    ASSERT_EQ(delivered.size(), 3u);
    int built = 0;
    for (Sprite3D* sprite : delivered) {
        ASSERT_NE(sprite, nullptr);
        if (sprite->getMeshCount() == 1) ++built;
    }
    EXPECT_EQ(built, 2) << "the missing model gives an empty sprite";
    ASSERT_NE(Sprite3DCache::getInstance()->getCachedModel("skinned-0.7.v3t"), nullptr);

    // Now cached: the callback runs before createAsync returns.
    Sprite3D* immediate = nullptr;
    Sprite3D::createAsync("skinned-0.7.v3t", [&](Sprite3D* sprite, void*) { immediate = sprite; }, nullptr);
    ASSERT_NE(immediate, nullptr);
    EXPECT_EQ(immediate->getMeshCount(), 1);
    ASSERT_NE(immediate->getSkeleton(), nullptr);
    EXPECT_EQ(immediate->getSkeleton()->getBoneCount(), 2);
    for (Sprite3D* sprite : delivered) sprite->release();
}

// Loads the pool drops before they run (here held behind a task that keeps the IO worker busy)
// call back once each, without a sprite, and the sprites made for them go.
TEST_F(Sprite3DTest, CreateAsyncLoadsThatAreDroppedCallBackWithoutASprite)
{
    Sprite3DCache::getInstance()->removeAllSprite3DData();
    AsyncTaskPool* pool = AsyncTaskPool::getInstance();
    ASSERT_NE(pool, nullptr);
    std::promise<void> gate;
    std::shared_future<void> open = gate.get_future().share();
    std::atomic<bool> started{false};
    pool->enqueue(AsyncTaskPool::TaskType::TASK_IO, nullptr, nullptr, [&started, open] {
        started = true;
        open.wait();
    });
    while (!started) std::this_thread::yield();
    std::vector<Sprite3D*> delivered;
    for (int i = 0; i < 20; ++i) {
        Sprite3D::createAsync("skinned-0.7.v3t", [&](Sprite3D* sprite, void*) { delivered.push_back(sprite); }, nullptr);
    }
    pool->stopTasks(AsyncTaskPool::TaskType::TASK_IO);
    gate.set_value();
    for (int i = 0; i < 200 && delivered.size() < 20; ++i) {
        tick();
        if (delivered.size() < 20) usleep(5000);
    }
    tick();
    EXPECT_EQ(delivered, std::vector<Sprite3D*>(20, nullptr));
}
