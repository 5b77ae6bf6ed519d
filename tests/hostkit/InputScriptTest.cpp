#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hostkit/core_motion/MotionManager.h"
#include "hostkit/foundation/RunLoop.h"
#include "hostkit/uikit/InputScript.h"

using namespace hostkit;

namespace {

struct ScriptedView : UIView, UITextInput {
    using UIView::UIView;
    std::vector<std::string> log;
    void touchesBegan(const std::vector<UITouch*>& t, const UIEvent&) override { note("began", t); }
    void touchesMoved(const std::vector<UITouch*>& t, const UIEvent&) override { note("moved", t); }
    void touchesEnded(const std::vector<UITouch*>& t, const UIEvent&) override { note("ended", t); }
    void note(const char* phase, const std::vector<UITouch*>& t)
    {
        const CGPoint p = t[0]->locationInView(this);
        log.push_back(std::string(phase) + " " + std::to_string(t.size()) + " " + std::to_string(static_cast<int>(p.x)));
    }
    bool canBecomeFirstResponder() override { return true; }
    void insertText(const std::string& text) override { log.push_back("text " + text); }
    void deleteBackward() override { log.push_back("backspace"); }
    bool hasText() override { return false; }
};

} // namespace

TEST(InputScriptTest, DeliversEachLineAtItsFrame)
{
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.parse("# a tap and some typing\n"
                             "frame 2 touch began 1 100 200 2 150 200\n"
                             "frame 1 text hi there\n"
                             "\n"
                             "frame 3 touch moved 1 110 200\r\n"
                             "frame 3 key backspace\n"
                             "frame 4 touch ended 1 120 200 2 150 200\n"
                             "frame 4 accel 0.5 0.25 -0.8 1.5\n"
                             "frame 5 background\n",
                             &error))
        << error;
    ASSERT_EQ(script.events().size(), 7u);
    EXPECT_EQ(script.events()[0].frame, 1); // frames are delivered in order, lines of a frame in file order

    UIWindow window(CGRectMake(0, 0, 320, 480));
    ScriptedView view(CGRectMake(0, 0, 320, 480));
    window.addSubview(&view);
    ASSERT_TRUE(view.becomeFirstResponder());
    MotionManager motion;
    std::vector<double> readings;
    motion.startAccelerometerUpdates([&](const AccelerometerData& d) { readings.push_back(d.timestamp); });

    script.setWindow(&window);
    for (long frame = 1; frame <= 5; ++frame) script.deliverFrame(frame);
    EXPECT_EQ(view.log, (std::vector<std::string>{"text hi there", "began 2 100", "moved 1 110", "backspace", "ended 2 120"}));
    EXPECT_EQ(readings, (std::vector<double>{1.5}));
    EXPECT_TRUE(UIApplication::sharedApplication().isInBackground());
    UIApplication::sharedApplication().sendLifecycleEvent(LifecycleEvent::EnterForeground);
    view.resignFirstResponder();
}

TEST(InputScriptTest, PlaysOnTheRunLoopUntilQuit)
{
    InputScript script;
    ASSERT_TRUE(script.parse("frame 3 quit\n", nullptr));
    RunLoop& loop = RunLoop::main();
    loop.setManualMode(true);
    UIWindow window(CGRectMake(0, 0, 10, 10));
    script.play(&window);
    const uint64_t before = loop.passCount();
    loop.run();
    script.stop();
    EXPECT_EQ(loop.passCount() - before, 3u);
    loop.setManualMode(false);
}

TEST(InputScriptTest, MalformedLinesAreRefusedWithTheirLineNumber)
{
    const char* bad[] = {
        "touch began 1 2 3",            // no frame
        "frame 0 quit",                 // frames start at 1
        "frame x quit",
        "frame 1 touch pressed 1 2 3",  // unknown phase
        "frame 1 touch began 1 2",      // incomplete finger
        "frame 1 touch began 1 nan 3",  // not a finite number
        "frame 1 accel 1 2",
        "frame 1 orientation sideways",
        "frame 1 fly",
        "frame 1 controller connect",   // no controller name
        "frame 1 controller plug pad",
    };
    for (const char* line : bad) {
        InputScript script;
        std::string error;
        EXPECT_FALSE(script.parse(std::string("# ok\n") + line + "\n", &error)) << line;
        EXPECT_EQ(error.rfind("line 2: ", 0), 0u) << error;
    }
    std::string many = "frame 1 touch began";
    for (int i = 0; i < 33; ++i) many += " " + std::to_string(i) + " 1 1";
    InputScript script;
    EXPECT_FALSE(script.parse(many, nullptr));
    EXPECT_FALSE(script.loadFile("/nonexistent/input.txt", nullptr));
}
