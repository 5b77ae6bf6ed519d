#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hostkit/game_controller/GCController.h"
#include "hostkit/uikit/InputScript.h"
#include "vexel/platform/ios/VXGCControllerConnectionEventHandler.h"

using vexel::GCControllerConnectionEventHandler;

namespace {

// Plays an input script's frames straight to the platform, as the Linux host does each refresh.
void playFrames(const std::string& text, long frames)
{
    hostkit::InputScript script;
    std::string error;
    ASSERT_TRUE(script.parse(text, &error)) << error;
    for (long frame = 1; frame <= frames; ++frame) script.deliverFrame(frame);
}

} // namespace

TEST(GameControllerTest, ConnectAndDisconnectFromTheInputScriptReachTheStoredBlocks)
{
    std::vector<std::string> seen;
    auto note = [&seen](const char* what) {
        return [&seen, what](hostkit::GCController* c) { seen.push_back(std::string(what) + " " + c->vendorName()); };
    };
    GCControllerConnectionEventHandler* handler = GCControllerConnectionEventHandler::getInstance();
    EXPECT_EQ(GCControllerConnectionEventHandler::getInstance(), handler);
    handler->observerConnection(note("first"), note("first gone"));
    // Observing again replaces the blocks and does not observe twice.
    handler->observerConnection(note("connected"), note("disconnected"));

    playFrames("frame 1 controller connect Pad  One\n"
               "frame 2 controller connect Stick\n"
               "frame 3 controller disconnect Pad  One\n"
               "frame 3 controller disconnect Nobody\n",
               3);
    EXPECT_EQ(seen, (std::vector<std::string>{"connected Pad  One", "connected Stick", "disconnected Pad  One"}));
    ASSERT_EQ(hostkit::GCController::controllers().size(), 1u);
    EXPECT_EQ(hostkit::GCController::controllers()[0]->vendorName(), "Stick");

    // Once destroyed, notifications reach nothing.
    GCControllerConnectionEventHandler::destroyInstance();
    EXPECT_TRUE(hostkit::GCController::injectDisconnect("Stick"));
    EXPECT_EQ(seen.size(), 3u);
}

TEST(GameControllerTest, ABlockMayDestroyTheHandlerThatCallsIt)
{
    int calls = 0;
    GCControllerConnectionEventHandler::getInstance()->observerConnection(
        [&calls](hostkit::GCController*) {
            ++calls;
            GCControllerConnectionEventHandler::destroyInstance();
        },
        nullptr);
    hostkit::GCController::injectConnect("Pad");
    hostkit::GCController::injectConnect("Pad");
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(hostkit::GCController::injectDisconnect("Pad"));
    EXPECT_TRUE(hostkit::GCController::injectDisconnect("Pad"));
    EXPECT_FALSE(hostkit::GCController::injectDisconnect("Pad"));
}
