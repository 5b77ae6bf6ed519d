#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "hostkit/eagl/EAGLContext.h"
#include "hostkit/foundation/RunLoop.h"
#include "hostkit/uikit/ImageEncoding.h"
#include "tests/support/ScratchFolder.h"
#include "vexel/actions/VXActionInterval.h"
#include "vexel/actions/VXActionManager.h"
#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/core/VXConfiguration.h"
#include "vexel/core/VXConsole.h"
#include "vexel/core/VXDirector.h"
#include "vexel/core/VXEventCustom.h"
#include "vexel/core/VXEventDispatcher.h"
#include "vexel/core/VXEventListenerCustom.h"
#include "vexel/core/VXScheduler.h"
#include "vexel/core/VXScriptEngineManager.h"
#include "vexel/platform/VXFileUtils.h"
#include "vexel/platform/VXGLView.h"
#include "vexel/platform/ios/VXFileUtilsApple.h"
#include "vexel/renderer/VXCustomCommand.h"
#include "vexel/renderer/VXGLProgram.h"
#include "vexel/renderer/VXGLProgramCache.h"
#include "vexel/renderer/VXRenderer.h"
#include "vexel/renderer/VXTextureCache.h"
#include "vexel/scene/VXScene.h"

using namespace vexel;

namespace {

struct TestGLView : GLView {
    // Like the platform's view, ending gives up the director's reference.
    void end() override
    {
        ended = true;
        release();
    }
    bool isOpenGLReady() override { return true; }
    void swapBuffers() override { ++swaps; }
    void setIMEKeyboardState(bool) override {}
    bool ended = false;
    int swaps = 0;
};

class JournalScene : public Scene {
public:
    static JournalScene* create(const std::string& label, std::vector<std::string>* journal)
    {
        auto* scene = new JournalScene();
        scene->init();
        scene->_label = label;
        scene->_journal = journal;
        scene->autorelease();
        return scene;
    }
    void draw(Renderer*, const Mat4&, uint32_t) override { _journal->push_back("draw " + _label); }
    void onEnter() override
    {
        _journal->push_back("enter " + _label);
        Scene::onEnter();
    }
    void onEnterTransitionDidFinish() override
    {
        _journal->push_back("finish " + _label);
        Scene::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override
    {
        _journal->push_back("exitStart " + _label);
        Scene::onExitTransitionDidStart();
    }
    void onExit() override
    {
        _journal->push_back("exit " + _label);
        Scene::onExit();
    }
    void cleanup() override
    {
        _journal->push_back("cleanup " + _label);
        Scene::cleanup();
    }
    void update(float dt) override
    {
        _journal->push_back("update " + _label);
        lastDelta = dt;
    }

    std::string _label;
    std::vector<std::string>* _journal = nullptr;
    float lastDelta = -1.0f;
};

class StepProbe : public ActionInterval {
public:
    explicit StepProbe(std::vector<std::string>* journal) : _journal(journal) { initWithDuration(100); }
    void step(float dt) override
    {
        _journal->push_back("action step");
        ActionInterval::step(dt);
    }
    std::vector<std::string>* _journal;
};

class DirectorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        context = hostkit::EAGLContext::create(hostkit::EAGLContext::API::OpenGLES2);
        ASSERT_TRUE(context);
        ASSERT_TRUE(hostkit::EAGLContext::setCurrentContext(context.get()));
        // The frame buffer bound when the view is set becomes the director's default one.
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glGenRenderbuffers(1, &color);
        glBindRenderbuffer(GL_RENDERBUFFER, color);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA4, 32, 32);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
        ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
        hostkit::RunLoop::main().setManualMode(true);
        director = Director::getInstance();
        view = new TestGLView();
        view->setFrameSize(960, 640);
        view->setDesignResolutionSize(960, 640, ResolutionPolicy::SHOW_ALL);
        director->setOpenGLView(view);
        for (const char* name : {Director::EVENT_AFTER_UPDATE, Director::EVENT_AFTER_VISIT, Director::EVENT_AFTER_DRAW}) {
            std::string event = name;
            auto* listener = EventListenerCustom::create(event, [this, event](EventCustom* e) {
                journal.push_back(event);
                EXPECT_EQ(e->getUserData(), director);
            });
            director->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
        }
    }
    void TearDown() override
    {
        // Every test ends the director, so the next one starts with a fresh one.
        if (Director::getInstanceIfCreated()) {
            director->end();
            director->mainLoop();
        }
        if (view) view->release();
        PoolManager::getInstance()->getCurrentPool()->clear();
        hostkit::RunLoop::main().setManualMode(false);
        glDeleteRenderbuffers(1, &color);
        glDeleteFramebuffers(1, &fbo);
    }

    // One display-link tick after one refresh of the manual clock.
    void tick()
    {
        hostkit::RunLoop::main().runOnce();
        director->mainLoop();
    }

    std::unique_ptr<hostkit::EAGLContext> context;
    Director* director = nullptr;
    TestGLView* view = nullptr;
    GLuint fbo = 0;
    GLuint color = 0;
    std::vector<std::string> journal;
};

} // namespace

TEST_F(DirectorTest, FrameRunsUpdatesThenSwitchesSceneThenVisitsAndDraws)
{
    JournalScene* scene = JournalScene::create("s", &journal);
    scene->scheduleUpdate();
    director->runWithScene(scene);
    tick();
    EXPECT_EQ(journal, (std::vector<std::string>{Director::EVENT_AFTER_UPDATE, "enter s", "finish s", "draw s",
                                                 Director::EVENT_AFTER_VISIT, Director::EVENT_AFTER_DRAW}));
    EXPECT_EQ(director->getRunningScene(), scene);
    EXPECT_TRUE(scene->isRunning());

    journal.clear();
    tick();
    EXPECT_EQ(journal, (std::vector<std::string>{"update s", Director::EVENT_AFTER_UPDATE, "draw s",
                                                 Director::EVENT_AFTER_VISIT, Director::EVENT_AFTER_DRAW}));
    EXPECT_EQ(director->getTotalFrames(), 2u);
    EXPECT_EQ(view->swaps, 2);
    EXPECT_EQ(director->getMatrixStackDepth(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW), 1u);
}

TEST_F(DirectorTest, ActionsStepBeforeEveryOtherPerFrameUpdate)
{
    JournalScene* scene = JournalScene::create("s", &journal);
    scene->scheduleUpdateWithPriority(INT_MIN + 1);
    director->runWithScene(scene);
    tick();
    auto* probe = new StepProbe(&journal);
    scene->runAction(probe);
    probe->release();
    journal.clear();
    tick();
    ASSERT_GE(journal.size(), 2u);
    EXPECT_EQ(journal[0], "action step");
    EXPECT_EQ(journal[1], "update s");
}

TEST_F(DirectorTest, FrameTimeComesFromTheClockAndIsZeroAfterStartAndResume)
{
    JournalScene* scene = JournalScene::create("s", &journal);
    scene->scheduleUpdate();
    director->runWithScene(scene);
    tick();
    EXPECT_FLOAT_EQ(director->getDeltaTime(), 0.0f) << "first frame after startAnimation";
    tick();
    EXPECT_NEAR(director->getDeltaTime(), 1.0f / 60, 1e-4f);

    director->pause();
    director->pause();
    EXPECT_TRUE(director->isPaused());
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 0.25);
    journal.clear();
    for (int i = 0; i < 30; ++i) tick();
    // Frames are still drawn, but nothing is updated and no after-update event is sent.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "update s"), 0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), Director::EVENT_AFTER_UPDATE), 0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "draw s"), 30);

    director->resume();
    EXPECT_NEAR(director->getAnimationInterval(), 1.0 / 60, 1e-9) << "the interval before the first pause";
    tick();
    EXPECT_FLOAT_EQ(scene->lastDelta, 0.0f);
    tick();
    EXPECT_NEAR(scene->lastDelta, 1.0f / 60, 1e-4f);
}

TEST_F(DirectorTest, StoppedAnimationDrawsNothing)
{
    JournalScene* scene = JournalScene::create("s", &journal);
    director->runWithScene(scene);
    tick();
    director->stopAnimation();
    journal.clear();
    tick();
    EXPECT_TRUE(journal.empty());
    director->startAnimation();
    tick();
    EXPECT_FLOAT_EQ(director->getDeltaTime(), 0.0f);
}

TEST_F(DirectorTest, ReplacingTwiceInOneFrameCleansUpTheFirstPendingScene)
{
    JournalScene* first = JournalScene::create("a", &journal);
    director->runWithScene(first);
    tick();
    journal.clear();
    director->replaceScene(JournalScene::create("b", &journal));
    director->replaceScene(JournalScene::create("c", &journal));
    EXPECT_EQ(journal, (std::vector<std::string>{"cleanup b"}));
    journal.clear();
    tick();
    EXPECT_EQ(journal, (std::vector<std::string>{Director::EVENT_AFTER_UPDATE, "exitStart a", "exit a", "cleanup a",
                                                 "enter c", "finish c", "draw c", Director::EVENT_AFTER_VISIT,
                                                 Director::EVENT_AFTER_DRAW}));
}

// The scene leaving a replacement may call out to script from its exit, which may replace the
// scene again and let go of the scene the outer replacement was given (a script holds none of its
// own): that scene is held until the stack holds it, and the replacement that finishes last wins.
TEST_F(DirectorTest, AReplacementFromTheExitOfTheSceneItReplacesFreesNothingInUse)
{
    JournalScene* running = JournalScene::create("a", &journal);
    director->runWithScene(running);
    tick();
    // The running scene is the pending one too: the next replacement exits it at once.
    director->replaceScene(running);
    auto* wanted = new JournalScene();
    wanted->init();
    wanted->_label = "wanted";
    wanted->_journal = &journal;
    JournalScene* other = JournalScene::create("other", &journal);
    int exits = 0;
    running->setOnExitCallback([&] {
        if (++exits > 1) return;
        director->replaceScene(wanted);
        wanted->release(); // the stack holds the only reference now...
        director->replaceScene(other); // ...which this lets go of
    });
    journal.clear();
    director->replaceScene(wanted);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"exit a", "cleanup wanted", "cleanup a", "cleanup other"}));
    journal.clear();
    tick();
    EXPECT_EQ(director->getRunningScene(), wanted);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "enter wanted"), journal.end());
}

// Unwinding the stack calls each scene's exit, from which a script may push, pop or replace scenes:
// every scene above the level still leaves once, and the stack ends at the level.
TEST_F(DirectorTest, UnwindingTheStackWhileAnExitChangesItEndsAtTheLevel)
{
    JournalScene* root = JournalScene::create("root", &journal);
    director->runWithScene(root);
    tick();
    JournalScene* two = JournalScene::create("two", &journal);
    director->pushScene(two);
    tick();
    director->pushScene(JournalScene::create("three", &journal));
    tick();
    // "two" is not running, but a scene whose exit runs while it unwinds may change the stack.
    two->onEnter();
    int exits = 0;
    two->setOnExitCallback([&] {
        if (++exits > 1) return;
        director->pushScene(JournalScene::create("pushed", &journal));
        director->popScene();
        director->popScene();
    });
    director->popToRootScene();
    EXPECT_EQ(exits, 1);
    tick();
    EXPECT_EQ(director->getRunningScene(), root);
}

TEST_F(DirectorTest, PushedScenesReturnWithoutCleanupAndPopToLevelUnwindsTheStack)
{
    JournalScene* root = JournalScene::create("root", &journal);
    director->runWithScene(root);
    tick();
    director->pushScene(JournalScene::create("two", &journal));
    tick();
    director->pushScene(JournalScene::create("three", &journal));
    tick();
    journal.clear();

    director->popToSceneStackLevel(3);
    director->popToSceneStackLevel(7);
    EXPECT_TRUE(journal.empty());

    // "three" is running: it leaves at the switch; "two", which left the stage when "three" was
    // pushed, is cleaned up now.
    director->popToRootScene();
    EXPECT_EQ(journal, (std::vector<std::string>{"cleanup two"}));
    journal.clear();
    tick();
    EXPECT_EQ(journal[1], "exitStart three");
    EXPECT_EQ(journal[3], "cleanup three");
    EXPECT_EQ(director->getRunningScene(), root);

    director->pushScene(JournalScene::create("top", &journal));
    tick();
    journal.clear();
    director->popScene();
    tick();
    EXPECT_EQ(director->getRunningScene(), root);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "cleanup root"), 0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "cleanup top"), 1);
}

TEST_F(DirectorTest, PoppingTheLastSceneEndsTheDirectorAtTheNextTick)
{
    JournalScene* scene = JournalScene::create("s", &journal);
    director->runWithScene(scene);
    tick();
    ASSERT_NE(Console::getLogConsole(), nullptr);
    director->popScene();
    EXPECT_EQ(Director::getInstanceIfCreated(), director) << "the current frame completes first";
    journal.clear();
    tick();
    EXPECT_EQ(Director::getInstanceIfCreated(), nullptr);
    EXPECT_EQ(Console::getLogConsole(), nullptr) << "the console goes with its director";
    EXPECT_TRUE(view->ended);
    EXPECT_EQ(journal, (std::vector<std::string>{"exit s", "cleanup s"}));
}

namespace {

class RestartRecorder : public ScriptEngineProtocol {
public:
    explicit RestartRecorder(int* restarts) : _restarts(restarts) {}
    int32_t getEngineKind() const override { return kScriptTypeJavascript; }
    void releaseScriptObject(Ref*) override {}
    int32_t handleScriptEvent(ScriptEvent* event) override
    {
        if (event->type == kRestartGame) ++*_restarts;
        return 0;
    }
    void setInScriptCall(bool) override {}
    bool isInScriptCall() const override { return false; }
    int* _restarts;
};

} // namespace

TEST_F(DirectorTest, RestartKeepsTheDirectorRestartsScriptsAndWaitsForAScene)
{
    int restarts = 0;
    ScriptEngineManager::getInstance()->setScriptEngine(new RestartRecorder(&restarts));
    JournalScene* scene = JournalScene::create("s", &journal);
    director->runWithScene(scene);
    tick();
    director->restart();
    tick();
    EXPECT_EQ(Director::getInstanceIfCreated(), director);
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(director->getRunningScene(), nullptr);
    ScriptEngineManager::getInstance()->removeScriptEngine();

    // The action manager is scheduled again; the animation waits for a new scene.
    journal.clear();
    JournalScene* next = JournalScene::create("n", &journal);
    auto* probe = new StepProbe(&journal);
    tick();
    EXPECT_TRUE(journal.empty());
    director->runWithScene(next);
    next->runAction(probe);
    probe->release();
    tick();
    tick();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "action step"), 1);
}

namespace {

// File utilities whose opening of a file takes a while, as slow storage's does, and which note
// whether they were let go while a thread was still inside one.
std::atomic<int> s_slowOpensInFlight{0};
std::atomic<bool> s_slowOpenEntered{false};
std::atomic<bool> s_slowFilesLostDuringOpen{false};

class SlowFiles : public FileUtilsApple {
public:
    static SlowFiles* create()
    {
        auto* files = new SlowFiles();
        if (files->init()) return files;
        delete files;
        return nullptr;
    }
    ~SlowFiles() override
    {
        if (s_slowOpensInFlight.load() > 0) s_slowFilesLostDuringOpen = true;
    }
    std::string getSuitableFOpen(const std::string& name) const override
    {
        ++s_slowOpensInFlight;
        s_slowOpenEntered = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        std::string suitable = FileUtilsApple::getSuitableFOpen(name);
        --s_slowOpensInFlight;
        return suitable;
    }
};

} // namespace

TEST_F(DirectorTest, RestartStopsTheTextureLoaderBeforeTheFileUtilitiesGo)
{
    const std::string path = vexel_test::ownFolder() + "/loaded.png";
    const uint8_t pixels[16] = {255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255};
    const std::vector<uint8_t> png = hostkit::encodePNG(pixels, 2, 2, 4);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));

    SlowFiles* files = SlowFiles::create();
    ASSERT_NE(files, nullptr);
    FileUtils::setDelegate(files);
    director->getTextureCache()->addImageAsync(path, [](Texture2D*) {});
    for (int i = 0; i < 2000 && !s_slowOpenEntered; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(s_slowOpenEntered) << "the loader thread never opened the file";

    // The loader is inside the file utilities as the restart lets them go.
    director->restart();
    tick();
    EXPECT_FALSE(s_slowFilesLostDuringOpen);
    EXPECT_EQ(s_slowOpensInFlight.load(), 0);
    EXPECT_NE(FileUtils::getInstance(), nullptr);
}

TEST_F(DirectorTest, MatrixStacksIgnoreUnknownKindsAndStartOneIdentityDeep)
{
    director->resetMatrixStack();
    auto unknown = static_cast<MATRIX_STACK_TYPE>(5);
    for (auto kind : {MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW, MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION,
                      MATRIX_STACK_TYPE::MATRIX_STACK_TEXTURE}) {
        EXPECT_EQ(director->getMatrixStackDepth(kind), 1u);
        EXPECT_EQ(director->getMatrix(kind), Mat4::IDENTITY);
    }
    Mat4 shift;
    Mat4::createTranslation(1, 2, 3, &shift);
    Mat4 scale;
    Mat4::createScale(2, 2, 2, &scale);
    director->loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW, shift);
    director->pushMatrix(unknown);
    director->popMatrix(unknown);
    EXPECT_EQ(director->getMatrix(unknown), shift);
    director->pushMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
    director->multiplyMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW, scale);
    EXPECT_EQ(director->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW), shift * scale);
    director->popMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
    EXPECT_EQ(director->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW), shift);
    director->loadIdentityMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
    EXPECT_EQ(director->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW), Mat4::IDENTITY);

    // A popped-empty stack refuses further use rather than reading a missing top.
    director->popMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_TEXTURE);
    EXPECT_EQ(director->getMatrixStackDepth(MATRIX_STACK_TYPE::MATRIX_STACK_TEXTURE), 0u);
    director->pushMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_TEXTURE);
    director->loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_TEXTURE, shift);
    EXPECT_EQ(director->getMatrixStackDepth(MATRIX_STACK_TYPE::MATRIX_STACK_TEXTURE), 0u);
    director->resetMatrixStack();
}

// A node that, while it draws, checks the model-view top against its own matrix and writes the
// stack as drawing code does.
struct StackProbe : Node {
    std::vector<std::string> failures;
    void draw(Renderer*, const Mat4& transform, uint32_t) override
    {
        Director* director = Director::getInstance();
        const auto mv = MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW;
        const Mat4 own = getModelViewMatrix();
        if (!(transform == own) || !(director->getMatrix(mv) == own)) failures.push_back("top is not the model view");
        Mat4 shift;
        Mat4::createTranslation(5, 6, 7, &shift);
        director->pushMatrix(mv);
        if (!(director->getMatrix(mv) == own)) failures.push_back("pushed copy differs");
        director->multiplyMatrix(mv, shift);
        if (!(director->getMatrix(mv) == own * shift)) failures.push_back("multiplied top");
        director->popMatrix(mv);
        director->loadMatrix(mv, shift);
        if (!(director->getMatrix(mv) == shift)) failures.push_back("loaded top");
        director->loadMatrix(mv, director->getMatrix(mv) * shift);
        director->loadIdentityMatrix(mv);
        if (!(director->getMatrix(mv) == Mat4::IDENTITY)) failures.push_back("identity top");
        if (!(getModelViewMatrix() == own)) failures.push_back("writing the top changed the node");
    }
};

TEST_F(DirectorTest, AVisitedNodesModelViewIsTheStackTopUntilDrawingCodeWritesIt)
{
    director->resetMatrixStack();
    const auto mv = MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW;
    Mat4 base;
    Mat4::createTranslation(1, 2, 3, &base);
    director->loadMatrix(mv, base);

    Node* parent = Node::create();
    parent->setPosition(10, 20);
    auto* child = new StackProbe();
    child->autorelease();
    child->setPosition(3, 4);
    child->setRotation(30);
    auto* grandchild = new StackProbe();
    grandchild->autorelease();
    grandchild->setScale(2);
    child->addChild(grandchild);
    parent->addChild(child);
    for (int frame = 0; frame < 2; ++frame) {
        parent->visit(nullptr, base, 0);
        child->setPositionX(static_cast<float>(frame + 5));
    }
    EXPECT_EQ(child->failures, std::vector<std::string>{});
    EXPECT_EQ(grandchild->failures, std::vector<std::string>{});
    EXPECT_EQ(director->getMatrixStackDepth(mv), 1u);
    EXPECT_EQ(director->getMatrix(mv), base);

    // Deeper than any stack so far, so the stack's storage grows under kept and written entries.
    std::vector<Mat4> kept(200);
    for (size_t i = 0; i < kept.size(); ++i) {
        Mat4::createTranslation(static_cast<float>(i), 0, 0, &kept[i]);
        if (i % 2) {
            director->pushKeptMatrix(mv, kept[i]);
        } else {
            director->pushMatrix(mv);
            director->loadMatrix(mv, kept[i]);
        }
    }
    for (size_t i = kept.size(); i-- > 0;) {
        ASSERT_EQ(director->getMatrix(mv), kept[i]) << i;
        director->popMatrix(mv);
    }
    EXPECT_EQ(director->getMatrix(mv), base);
    director->resetMatrixStack();
}

TEST_F(DirectorTest, ProjectionsFillTheStacksAndAnnounceThemselves)
{
    int announced = 0;
    auto* listener = EventListenerCustom::create(Director::EVENT_PROJECTION_CHANGED, [&](EventCustom*) { ++announced; });
    director->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);

    director->setProjection(Director::Projection::_3D);
    EXPECT_FLOAT_EQ(director->getZEye(), 640 / 1.1566f);
    Mat4 perspective;
    Mat4 lookAt;
    float zeye = 640 / 1.1566f;
    Mat4::createPerspective(60, 960.0f / 640, 10, zeye + 320, &perspective);
    Mat4::createLookAt(Vec3(480, 320, zeye), Vec3(480, 320, 0), Vec3(0, 1, 0), &lookAt);
    EXPECT_EQ(director->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION), perspective * lookAt);
    EXPECT_EQ(director->getProjection(), Director::Projection::_3D);
    EXPECT_EQ(director->getGLToClipTransform(), perspective * lookAt);

    for (Director::Projection kind : {Director::Projection::_2D, Director::Projection::_3D}) {
        director->setProjection(kind);
        for (Vec2 p : {Vec2(0, 0), Vec2(480, 320), Vec2(100, 600), Vec2(959, 1)}) {
            Vec2 back = director->convertToUI(director->convertToGL(p));
            EXPECT_NEAR(back.x, p.x, 0.05f);
            EXPECT_NEAR(back.y, p.y, 0.05f);
        }
    }
    director->setProjection(Director::Projection::_2D);
    Vec2 gl = director->convertToGL(Vec2(100, 40));
    EXPECT_NEAR(gl.x, 100, 1e-3f);
    EXPECT_NEAR(gl.y, 600, 1e-3f);

    Mat4 before = director->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION);
    int beforeCount = announced;
    director->setProjection(Director::Projection::CUSTOM);
    EXPECT_EQ(director->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION), before);
    EXPECT_EQ(announced, beforeCount + 1);
    EXPECT_EQ(director->getWinSizeInPixels().width, 960);
}

TEST_F(DirectorTest, ServiceSettersRetainTheNewAndReleaseTheOld)
{
    auto* scheduler = new Scheduler();
    Scheduler* old = director->getScheduler();
    old->retain();
    director->setScheduler(scheduler);
    EXPECT_EQ(scheduler->getReferenceCount(), 2u);
    director->setScheduler(scheduler);
    EXPECT_EQ(scheduler->getReferenceCount(), 2u);
    director->setScheduler(old);
    EXPECT_EQ(scheduler->getReferenceCount(), 1u);
    scheduler->release();
    old->release();

    Node* node = Node::create();
    director->setNotificationNode(node);
    EXPECT_EQ(director->getNotificationNode(), node);
    director->setNotificationNode(nullptr);
}

TEST_F(DirectorTest, FramesStillDrawAfterAServiceWasSetToNull)
{
    EventDispatcher* dispatcher = director->getEventDispatcher();
    Scheduler* scheduler = director->getScheduler();
    ActionManager* actions = director->getActionManager();
    dispatcher->retain();
    scheduler->retain();
    actions->retain();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    director->setEventDispatcher(nullptr);
    director->setScheduler(nullptr);
    director->setActionManager(nullptr);
    // Nodes made now have no services; scheduling through them does nothing.
    Node* late = Node::create();
    late->scheduleUpdate();
    late->schedule([](float) {}, 0.5f, "late");
    EXPECT_FALSE(late->isScheduled("late"));
    scene->addChild(late);
    tick();
    tick();
    director->setEventDispatcher(dispatcher);
    director->setScheduler(scheduler);
    director->setActionManager(actions);
    dispatcher->release();
    scheduler->release();
    actions->release();
    tick();
}

namespace {

// Draws by queueing a command that fills its scissored square with its colour.
class FillNode : public Node {
public:
    static FillNode* create(int x, GLfloat red)
    {
        auto* node = new FillNode();
        node->_x = x;
        node->_red = red;
        node->autorelease();
        return node;
    }
    void draw(Renderer* renderer, const Mat4&, uint32_t) override
    {
        _command.init(_globalZOrder);
        _command.func = [this] {
            glEnable(GL_SCISSOR_TEST);
            glScissor(_x, 0, 8, 8);
            glClearColor(_red, 0, 1, 1);
            glClear(GL_COLOR_BUFFER_BIT);
            glDisable(GL_SCISSOR_TEST);
        };
        renderer->addCommand(&_command);
    }
    CustomCommand _command;
    int _x = 0;
    GLfloat _red = 0;
};

} // namespace

TEST_F(DirectorTest, FrameDrawsWhatTheVisitQueuedThroughTheRenderer)
{
    Scene* scene = Scene::create();
    scene->addChild(FillNode::create(0, 1));
    // The notification node is drawn after the scene, outside it.
    director->setNotificationNode(FillNode::create(16, 0));
    director->runWithScene(scene);
    tick();

    GLubyte pixels[4 * 32 * 32] = {};
    glReadPixels(0, 0, 32, 32, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    auto at = [&](int x, int y) { return &pixels[4 * (y * 32 + x)]; };
    EXPECT_EQ(at(2, 2)[0], 255);
    EXPECT_EQ(at(2, 2)[2], 255);
    EXPECT_EQ(at(18, 2)[0], 0);
    EXPECT_EQ(at(18, 2)[2], 255);
    EXPECT_EQ(at(12, 2)[2], 0) << "nothing drawn between the two squares";
    director->setNotificationNode(nullptr);
}

TEST_F(DirectorTest, ConfigurationFileRebuildsTheLitProgramsForItsLightCounts)
{
    GLProgramCache* cache = GLProgramCache::getInstance();
    ValueMap metadata;
    metadata["format"] = Value(1);
    ValueMap data;
    data["vexel.x.3d.max_point_light_in_shader"] = Value(3);
    ValueMap file;
    file["metadata"] = Value(metadata);
    file["data"] = Value(data);
    const std::string path = vexel_test::ownFolder() + "/director-lights.plist";
    ASSERT_TRUE(FileUtils::getInstance()->writeToFile(file, path));

    Configuration::getInstance()->loadConfigFile(path);
    GLProgram* lit = cache->getGLProgram("Shader3DPositionNormal");
    ASSERT_TRUE(lit);
    ASSERT_TRUE(lit->getUniform("u_PointLightSourcePosition"));
    EXPECT_EQ(lit->getUniform("u_PointLightSourcePosition")->size, 3);
}
