#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "vexel/core/VXConsole.h"
#include "vexel/core/VXLog.h"
#include "vexel/platform/VXDirectorBridge.h"
#include "vexel/platform/VXFileUtils.h"
#include "vexel/platform/VXGLView.h"

using namespace vexel;

namespace {

struct ConsoleGLView : GLView {
    std::vector<std::string> touches;
    void end() override {}
    bool isOpenGLReady() override { return true; }
    void swapBuffers() override {}
    void setIMEKeyboardState(bool) override {}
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

// Engine-thread work waits in a queue until the test runs it, as the scheduler would.
struct ConsoleDirector : DirectorBridge {
    ConsoleGLView* view = nullptr;
    std::vector<std::function<void()>> queued;
    std::vector<std::string> calls;
    GLView* getOpenGLView() override { return view; }
    void mainLoop() override {}
    void drawScene() override {}
    EventDispatcher* getEventDispatcher() override { return nullptr; }
    void performInEngineThread(const std::function<void()>& f) override { queued.push_back(f); }
    void pause() override { calls.push_back("pause"); }
    void end() override { calls.push_back("end"); }
    void setProjection(int p) override { calls.push_back("projection " + std::to_string(p)); }
    int getProjection() override { return 2; }
    Size getWinSize() override { return Size(480, 320); }
    float getContentScaleFactor() override { return 2; }
    int walkSceneGraph(const std::function<void(int, const std::string&)>& visit) override
    {
        visit(0, "<Scene>");
        visit(1, "<Sprite>");
        return 2;
    }
    void runQueued()
    {
        auto work = std::move(queued);
        queued.clear();
        for (auto& f : work) f();
    }
};

struct ConsoleTest : ::testing::Test {
    ConsoleGLView view;
    ConsoleDirector director;
    Console* console = nullptr;
    int client = -1; // the test's end of the connection
    int server = -1; // the console's end

    void SetUp() override
    {
        director.view = &view;
        DirectorBridge::setInstance(&director);
        int fds[2];
        ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
        client = fds[0];
        server = fds[1];
        fcntl(client, F_SETFL, O_NONBLOCK);
        console = Console::create();
    }
    void TearDown() override
    {
        console->release();
        close(client);
        if (server >= 0) close(server);
        DirectorBridge::setInstance(nullptr);
    }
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
    EXPECT_EQ(run("version"), "vexel-3.8\n");
    EXPECT_EQ(run("debugmsg"), "Debug message is: off\n");
    EXPECT_EQ(run("fps", "maybe"), "FPS is: off\n");
    EXPECT_EQ(run("projection"), "Current projection: custom\n");
    EXPECT_EQ(run("projection", "4d"), "Unsupported argument: '4d'. Supported arguments: '2d' or '3d'\n");
    EXPECT_EQ(run("texture", "x"), "Unsupported argument: 'x'. Supported arguments: 'flush' or nothing");
    EXPECT_EQ(run("director", "help").size(), 329u);
    EXPECT_EQ(run("touch", "-h").size(), 132u);
    EXPECT_EQ(run("scenegraph"), ""); // queued to the engine thread
    director.runQueued();
    EXPECT_EQ(received(), "\n <Scene>\n- <Sprite>\nTotal Nodes: 2\n> ");

    view.setFrameSize(960, 640);
    view.setDesignResolutionSize(480, 320, ResolutionPolicy::SHOW_ALL);
    EXPECT_EQ(run("resolution"), "Window Size:\n\t480 x 320 (points)\n\t960 x 640 (pixels)\n\t480 x 320 (design resolution)\n"
                                 "Resolution Policy: 2\nVisible Rect:\n\torigin: 0 x 0\n\tsize: 480 x 320\n");
    run("resolution", "240 160 0");
    director.runQueued();
    EXPECT_FLOAT_EQ(view.getDesignResolutionSize().width, 240);
    EXPECT_EQ(view.getResolutionPolicy(), ResolutionPolicy::EXACT_FIT);
}

TEST_F(ConsoleTest, StateChangesRunOnTheEngineThread)
{
    run("director", "pause");
    run("director", "end");
    run("director", "dance");
    run("projection", "2d");
    EXPECT_TRUE(director.calls.empty());
    director.runQueued();
    EXPECT_EQ(director.calls, (std::vector<std::string>{"pause", "end", "projection 0"}));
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
    EXPECT_TRUE(director.queued.empty());

    run("touch", "swipe 0 0 3 0");
    director.runQueued();
    EXPECT_EQ(view.touches, (std::vector<std::string>{"began 0 0", "moved 1 0", "moved 2 0", "ended 3 0"}));
    view.touches.clear();
    run("touch", "tap 10.5 20");
    director.runQueued();
    EXPECT_EQ(view.touches, (std::vector<std::string>{"began 10.5 20", "ended 10.5 20"}));
}

TEST_F(ConsoleTest, UploadWritesOnlyPlainNamesInsideTheWritablePath)
{
    const std::string writable = std::string(VX_TEST_SCRATCH) + "/console-writable/";
    FileUtils::getInstance()->createDirectory(writable);
    FileUtils::getInstance()->setWritablePath(writable);
    std::remove((writable + "hello.txt").c_str());

    sendToConsole("../escape.txt aGVsbG8=\n");
    EXPECT_EQ(run("upload"), std::string("upload: invalid file name!\n\0", 28));
    EXPECT_FALSE(FileUtils::getInstance()->isFileExist(std::string(VX_TEST_SCRATCH) + "/escape.txt"));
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
    // "fileutils" with no argument prints nothing; "flush" purges on the engine thread.
    EXPECT_EQ(run("fileutils"), "");
    run("fileutils", "flush");
    EXPECT_EQ(director.queued.size(), 1u);
    EXPECT_EQ(run("fileutils", "x"), "Unsupported argument: 'x'. Supported arguments: 'flush' or nothing");
}
