#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/DirectorGLTest.h"
#include "tests/support/ScratchFolder.h"
#include "vexel/core/VXConsole.h"
#include "vexel/core/VXLog.h"
#include "vexel/core/VXScheduler.h"
#include "vexel/platform/VXFileUtils.h"
#include "vexel/platform/VXGLView.h"
#include "vexel/platform/VXImage.h"
#include "vexel/renderer/VXTexture2D.h"
#include "vexel/renderer/VXTextureCache.h"
#include "vexel/scene/VXScene.h"
#include "vexel/scene/VXSprite.h"

using namespace vexel;

namespace {

// The real director's GL view, noting the touches it is handed.
struct ConsoleGLView : vexel_test::OffscreenGLView {
    std::vector<std::string> touches;
    void note(const char* phase, float x, float y)
    {
        char text[64];
        std::snprintf(text, sizeof text, "%s %g %g", phase, x, y);
        touches.push_back(text);
    }
    void handleTouchesBegin(int, intptr_t[], float xs[], float ys[]) override { note("began", xs[0], ys[0]); }
    void handleTouchesMove(int, intptr_t[], float xs[], float ys[]) override { note("moved", xs[0], ys[0]); }
    void handleTouchesEnd(int, intptr_t[], float xs[], float ys[]) override { note("ended", xs[0], ys[0]); }
};

// The director's own console, driven over a socket pair. Engine-thread work waits on the director's
// scheduler until the test runs a frame.
struct ConsoleTest : vexel_test::DirectorGLTest {
    ConsoleGLView* consoleView = nullptr;
    Console* console = nullptr;
    int client = -1; // the test's end of the connection
    int server = -1; // the console's end

    void SetUp() override
    {
        vexel_test::DirectorGLTest::SetUp();
        consoleView = new ConsoleGLView();
        consoleView->setFrameSize(kViewWidth, kViewHeight);
        consoleView->setDesignResolutionSize(kViewWidth, kViewHeight, ResolutionPolicy::SHOW_ALL);
        director->setOpenGLView(consoleView);
        view->release();
        view = consoleView;
        console = director->getConsole();
        ASSERT_NE(console, nullptr);
        int fds[2];
        ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
        client = fds[0];
        server = fds[1];
        fcntl(client, F_SETFL, O_NONBLOCK);
    }
    void TearDown() override
    {
        close(client);
        if (server >= 0) close(server);
        vexel_test::DirectorGLTest::TearDown();
    }
    void runQueued() { director->getScheduler()->update(0); }
    std::string run(const std::string& name, const std::string& args = "")
    {
        EXPECT_TRUE(console->executeCommand(server, name, args));
        return received();
    }
    std::string received()
    {
        std::string out;
        char buffer[4096];
        ssize_t n;
        while ((n = read(client, buffer, sizeof buffer)) > 0) out.append(buffer, static_cast<size_t>(n));
        return out;
    }
    void sendToConsole(const std::string& bytes) { ASSERT_EQ(write(client, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size())); }
};

} // namespace

TEST_F(ConsoleTest, HelpListsTheCommandsInNameOrder)
{
    const std::string help = run("help");
    ASSERT_EQ(help.compare(0, 22, std::string("\nAvailable commands:\n\0", 22)), 0);
    EXPECT_NE(help.find("\tfps\t\t\tTurn on / off the FPS. Args: [on | off] \n"), std::string::npos);
    EXPECT_NE(help.find("\tscenegraph\t\tPrint the scene graph\n"), std::string::npos);
    EXPECT_LT(help.find("\tallocator"), help.find("\tversion"));
    EXPECT_EQ(console->getCommands().size(), 15u);
    EXPECT_FALSE(console->executeCommand(server, "nosuch", ""));
}

TEST_F(ConsoleTest, RepliesOfTheSimpleCommands)
{
    director->setProjection(Director::Projection::CUSTOM);
    EXPECT_EQ(run("version"), "vexel-3.8\n");
    EXPECT_EQ(run("debugmsg"), "Debug message is: off\n");
    EXPECT_EQ(run("fps", "maybe"), "FPS is: off\n");
    EXPECT_EQ(run("projection"), "Current projection: custom\n");
    EXPECT_EQ(run("projection", "4d"), "Unsupported argument: '4d'. Supported arguments: '2d' or '3d'\n");
    EXPECT_EQ(run("texture", "x"), "Unsupported argument: 'x'. Supported arguments: 'flush' or nothing");
    EXPECT_EQ(run("director", "help").size(), 329u);
    EXPECT_EQ(run("touch", "-h").size(), 132u);

    EXPECT_EQ(run("scenegraph"), ""); // queued to the engine thread
    runQueued();
    EXPECT_EQ(received(), "\nTotal Nodes: 0\n> "); // no running scene yet
    Scene* scene = Scene::create();
    Node* child = Node::create();
    child->setTag(7);
    child->addChild(Node::create(), 0, 8);
    scene->addChild(child);
    director->runWithScene(scene);
    tick();
    run("scenegraph");
    runQueued();
    // The scene's default camera is its first child.
    EXPECT_EQ(received(), "\n <Scene | tag = -1>\n- <Node | Tag = -1\n- <Node | Tag = 7\n-- <Node | Tag = 8\nTotal Nodes: 4\n> ");

    consoleView->setFrameSize(128, 128);
    consoleView->setDesignResolutionSize(64, 64, ResolutionPolicy::SHOW_ALL);
    director->setContentScaleFactor(2);
    EXPECT_EQ(run("resolution"), "Window Size:\n\t64 x 64 (points)\n\t128 x 128 (pixels)\n\t64 x 64 (design resolution)\n"
                                 "Resolution Policy: 2\nVisible Rect:\n\torigin: 0 x 0\n\tsize: 64 x 64\n");
    run("resolution", "32 16 0");
    runQueued();
    EXPECT_FLOAT_EQ(consoleView->getDesignResolutionSize().width, 32);
    EXPECT_EQ(consoleView->getResolutionPolicy(), ResolutionPolicy::EXACT_FIT);
    director->setContentScaleFactor(1);
}

TEST_F(ConsoleTest, StateChangesRunOnTheEngineThread)
{
    run("director", "pause");
    run("director", "dance");
    run("projection", "2d");
    run("fps", "on");
    EXPECT_FALSE(director->isPaused());
    EXPECT_EQ(director->getProjection(), Director::Projection::_3D);
    runQueued();
    EXPECT_TRUE(director->isPaused());
    EXPECT_EQ(director->getProjection(), Director::Projection::_2D);
    EXPECT_TRUE(director->isDisplayStats());
    EXPECT_EQ(run("fps"), "FPS is: on\n");
    run("director", "resume");
    runQueued();
    EXPECT_FALSE(director->isPaused());
}

TEST_F(ConsoleTest, TextureReportAndFlushReachTheDirectorsCache)
{
    TextureCache* cache = director->getTextureCache();
    Image* image = new Image();
    const unsigned char pixels[16] = {255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255};
    ASSERT_TRUE(image->initWithRawData(pixels, sizeof pixels, 2, 2, 8));
    ASSERT_NE(cache->addImage(image, "console-red"), nullptr);
    image->release();

    EXPECT_EQ(run("texture"), "");
    runQueued();
    const std::string report = received();
    EXPECT_EQ(report, cache->getCachedTextureInfo() + "> ");
    EXPECT_NE(report.find("\"console-red\""), std::string::npos);

    run("texture", "flush");
    EXPECT_NE(cache->getTextureForKey("console-red"), nullptr); // not before the engine thread runs it
    runQueued();
    EXPECT_EQ(cache->getTextureForKey("console-red"), nullptr);
}

TEST_F(ConsoleTest, LogHandsLinesToTheDirectorsConsole)
{
    EXPECT_EQ(Console::getLogConsole(), console);
    // A console made apart from the director does not take the log over.
    Console* other = Console::create();
    other->executeCommand(server, "debugmsg", "on");
    run("debugmsg", "on");
    vexel::log("to the director's %d", 1);
    EXPECT_EQ(console->getDebugStrings(), (std::vector<std::string>{"to the director's 1\n"}));
    EXPECT_TRUE(other->getDebugStrings().empty());
    other->release();
    EXPECT_EQ(Console::getLogConsole(), console);
}

TEST_F(ConsoleTest, DebugMessagesAreKeptOnlyWhileForwardingIsOn)
{
    vexel::log("before %d", 1);
    EXPECT_TRUE(console->getDebugStrings().empty());
    run("debugmsg", "on");
    vexel::log("during %d", 2);
    run("debugmsg", "off");
    vexel::log("after %d", 3);
    EXPECT_EQ(console->getDebugStrings(), (std::vector<std::string>{"during 2\n"}));
}

TEST_F(ConsoleTest, SimulatedTouchesGoThroughTheGLView)
{
    EXPECT_EQ(run("touch", "tap 5"), "touch: invalid arguments.\n");
    EXPECT_EQ(run("touch", "tap 5 x"), "touch: invalid arguments.\n");
    EXPECT_EQ(run("touch", "tap  5 6"), "touch: invalid arguments.\n"); // two spaces: an empty word
    EXPECT_EQ(run("touch", "pinch 1 2"), "");
    runQueued();
    EXPECT_TRUE(consoleView->touches.empty());

    run("touch", "swipe 0 0 3 0");
    runQueued();
    EXPECT_EQ(consoleView->touches, (std::vector<std::string>{"began 0 0", "moved 1 0", "moved 2 0", "ended 3 0"}));
    consoleView->touches.clear();
    run("touch", "tap 10.5 20");
    runQueued();
    EXPECT_EQ(consoleView->touches, (std::vector<std::string>{"began 10.5 20", "ended 10.5 20"}));
}

TEST_F(ConsoleTest, UploadWritesOnlyPlainNamesInsideTheWritablePath)
{
    const std::string writable = vexel_test::ownFolder("console-writable") + "/";
    FileUtils::getInstance()->createDirectory(writable);
    FileUtils::getInstance()->setWritablePath(writable);
    std::remove((writable + "hello.txt").c_str());

    sendToConsole("../escape.txt aGVsbG8=\n");
    EXPECT_EQ(run("upload"), std::string("upload: invalid file name!\n\0", 28));
    EXPECT_FALSE(FileUtils::getInstance()->isFileExist(vexel_test::ownFolder() + "/escape.txt"));
    received();
    // Drain what the refused upload left unread before the next one.
    char rest[64];
    ssize_t ignored = read(server, rest, sizeof rest);
    (void)ignored;

    sendToConsole(".. aGVsbG8=\n");
    EXPECT_EQ(run("upload"), std::string("upload: invalid file name!\n\0", 28));
    ignored = read(server, rest, sizeof rest);

    sendToConsole("hello.txt aGVsbG8gd29ybGQh\n");
    EXPECT_EQ(run("upload"), "");
    std::ifstream file(writable + "hello.txt", std::ios::binary);
    std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content, "hello world!");
}

TEST_F(ConsoleTest, ReadlineStopsAtNewlineOrAtTheLimit)
{
    sendToConsole("ab\ncdefg");
    char buffer[8] = {};
    bool more = true;
    EXPECT_EQ(Console::readline(server, buffer, 8, &more), 2);
    EXPECT_FALSE(more);
    EXPECT_EQ(std::string(buffer, 3), "ab\n");
    EXPECT_EQ(Console::readline(server, buffer, 4, &more), 4);
    EXPECT_TRUE(more);
    EXPECT_EQ(std::string(buffer, 4), "cdef");
    shutdown(client, SHUT_WR);
    EXPECT_EQ(Console::readline(server, buffer, 4, &more), 0); // "g" then the end of input
    EXPECT_FALSE(more);
}

TEST_F(ConsoleTest, ExitClosesTheClientConnection)
{
    run("exit");
    server = -1;
    char c;
    EXPECT_EQ(read(client, &c, 1), 0);
}

TEST_F(ConsoleTest, FileUtilsReportListsPathsAndTheCache)
{
    FileUtils* files = FileUtils::getInstance();
    files->setWritablePath("/tmp/writable/");
    Console::printFileUtils(server);
    const std::string report = received();
    EXPECT_EQ(report.rfind("\nSearch Paths:\n", 0), 0u);
    EXPECT_NE(report.find("\nResolution Order:\n"), std::string::npos);
    EXPECT_NE(report.find("\nWriteble Path:\n/tmp/writable/\n\nFull Path Cache:\n"), std::string::npos);
    EXPECT_EQ(report.substr(report.size() - 2), "> ");
    // "fileutils" with no argument queues the same report; "flush" purges on the engine thread.
    EXPECT_EQ(run("fileutils"), "");
    runQueued();
    EXPECT_EQ(received(), report);
    const std::string probeFolder = vexel_test::ownFolder("console-probe") + "/";
    files->createDirectory(probeFolder);
    std::ofstream(probeFolder + "probe.txt") << "x";
    files->addSearchPath(probeFolder);
    ASSERT_FALSE(files->fullPathForFilename("probe.txt").empty());
    run("fileutils", "flush");
    EXPECT_FALSE(files->getFullPathCache().empty());
    runQueued();
    EXPECT_TRUE(files->getFullPathCache().empty());
    EXPECT_EQ(run("fileutils", "x"), "Unsupported argument: 'x'. Supported arguments: 'flush' or nothing");
}
