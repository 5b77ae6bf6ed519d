#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "hostkit/audio_toolbox/SystemSound.h"
#include "hostkit/core_motion/MotionManager.h"
#include "hostkit/foundation/Locale.h"
#include "hostkit/foundation/NotificationCenter.h"
#include "hostkit/uikit/UIApplication.h"
#include "hostkit/uikit/UIView.h"

using namespace hostkit;

namespace {

struct RecordingView : UIView, UITextInput {
    using UIView::UIView;
    struct Call {
        UITouchPhase phase;
        std::vector<UITouch*> touches;
        std::vector<CGPoint> locations;
    };
    std::vector<Call> calls;
    std::string typed;
    int deletes = 0;
    bool acceptsFocus = true;

    void record(UITouchPhase phase, const std::vector<UITouch*>& touches)
    {
        Call call{phase, touches, {}};
        for (UITouch* t : touches) call.locations.push_back(t->locationInView(this));
        calls.push_back(call);
    }
    void touchesBegan(const std::vector<UITouch*>& t, const UIEvent&) override { record(UITouchPhase::Began, t); }
    void touchesMoved(const std::vector<UITouch*>& t, const UIEvent&) override { record(UITouchPhase::Moved, t); }
    void touchesEnded(const std::vector<UITouch*>& t, const UIEvent&) override { record(UITouchPhase::Ended, t); }
    void touchesCancelled(const std::vector<UITouch*>& t, const UIEvent&) override { record(UITouchPhase::Cancelled, t); }
    bool canBecomeFirstResponder() override { return acceptsFocus; }
    void insertText(const std::string& text) override { typed += text; }
    void deleteBackward() override { ++deletes; }
    bool hasText() override { return false; }
};

} // namespace

TEST(UIKitTest, TouchesKeepTheirIdentityFromBeginToEnd)
{
    UIWindow window(CGRectMake(0, 0, 320, 480));
    RecordingView view(CGRectMake(10, 20, 300, 400));
    window.addSubview(&view);

    window.sendTouches(UITouchPhase::Began, {{1, 15, 30}, {2, 100, 100}});
    window.sendTouches(UITouchPhase::Began, {{1, 16, 31}}); // already down: ignored
    window.sendTouches(UITouchPhase::Moved, {{2, 110, 120}, {9, 0, 0}});
    window.sendTouches(UITouchPhase::Ended, {{1, 15, 30}, {2, 110, 120}});
    window.sendTouches(UITouchPhase::Ended, {{1, 15, 30}}); // gone: ignored

    ASSERT_EQ(view.calls.size(), 3u);
    ASSERT_EQ(view.calls[0].touches.size(), 2u);
    EXPECT_DOUBLE_EQ(view.calls[0].locations[0].x, 5);
    EXPECT_DOUBLE_EQ(view.calls[0].locations[0].y, 10);
    ASSERT_EQ(view.calls[1].touches.size(), 1u);
    EXPECT_EQ(view.calls[1].touches[0], view.calls[0].touches[1]);
    EXPECT_DOUBLE_EQ(view.calls[1].locations[0].y, 100);
    EXPECT_EQ(view.calls[2].touches[0], view.calls[0].touches[0]);
    EXPECT_EQ(view.calls[2].phase, UITouchPhase::Ended);
}

TEST(UIKitTest, HiddenViewsTakeNoTouches)
{
    UIWindow window(CGRectMake(0, 0, 320, 480));
    RecordingView below(CGRectMake(0, 0, 320, 480));
    RecordingView field(CGRectMake(10, 10, 100, 40));
    RecordingView inField(CGRectMake(0, 0, 100, 40));
    window.addSubview(&below);
    below.addSubview(&field);
    field.addSubview(&inField);

    window.sendTouches(UITouchPhase::Began, {{1, 20, 20}});
    window.sendTouches(UITouchPhase::Ended, {{1, 20, 20}});
    EXPECT_EQ(inField.calls.size(), 2u) << "the top view takes the touch";
    // Hidden, the field and what it holds let the touch through to the view under them.
    field.setHidden(true);
    window.sendTouches(UITouchPhase::Began, {{2, 20, 20}});
    window.sendTouches(UITouchPhase::Ended, {{2, 20, 20}});
    EXPECT_EQ(inField.calls.size(), 2u);
    EXPECT_TRUE(field.calls.empty());
    ASSERT_EQ(below.calls.size(), 2u);
    EXPECT_DOUBLE_EQ(below.calls[0].locations[0].x, 20);
    field.setHidden(false);
    window.sendTouches(UITouchPhase::Began, {{3, 20, 20}});
    EXPECT_EQ(inField.calls.size(), 3u) << "shown again, it takes touches again";
}

TEST(UIKitTest, FocusShowsTheKeyboardAndTakesText)
{
    UIWindow window(CGRectMake(0, 0, 320, 480));
    RecordingView view(CGRectMake(0, 0, 320, 480));
    window.addSubview(&view);
    std::vector<std::string> posted;
    std::vector<int> tokens;
    for (const char* name : {UIKeyboardWillShowNotification, UIKeyboardDidShowNotification, UIKeyboardWillHideNotification,
                             UIKeyboardDidHideNotification}) {
        tokens.push_back(NotificationCenter::defaultCenter().addObserver(name, [&](const Notification& n) {
            posted.push_back(n.name);
            EXPECT_GT(n.value<double>(UIKeyboardAnimationDurationUserInfoKey), 0);
        }));
    }

    EXPECT_FALSE(window.sendText("lost"));
    view.acceptsFocus = false;
    EXPECT_FALSE(view.becomeFirstResponder());
    view.acceptsFocus = true;
    ASSERT_TRUE(view.becomeFirstResponder());
    EXPECT_TRUE(UIKeyboard::isVisible());
    EXPECT_TRUE(window.sendText("hé"));
    EXPECT_TRUE(window.sendDeleteBackward());
    EXPECT_TRUE(view.resignFirstResponder());
    EXPECT_FALSE(UIKeyboard::isVisible());
    EXPECT_EQ(view.typed, "hé");
    EXPECT_EQ(view.deletes, 1);
    EXPECT_EQ(posted, (std::vector<std::string>{UIKeyboardWillShowNotification, UIKeyboardDidShowNotification,
                                                UIKeyboardWillHideNotification, UIKeyboardDidHideNotification}));
    for (int token : tokens) NotificationCenter::defaultCenter().removeObserver(token);
}

TEST(UIKitTest, LifecycleEventsReachTheDelegate)
{
    struct Delegate : UIApplicationDelegate {
        std::vector<std::string> calls;
        bool applicationDidFinishLaunching() override { return true; }
        void applicationWillResignActive() override { calls.push_back("resign"); }
        void applicationDidBecomeActive() override { calls.push_back("active"); }
        void applicationDidEnterBackground() override { calls.push_back("background"); }
        void applicationWillEnterForeground() override { calls.push_back("foreground"); }
        void applicationDidReceiveMemoryWarning() override { calls.push_back("memory"); }
    } delegate;
    UIApplication& app = UIApplication::sharedApplication();
    app.setDelegate(&delegate);
    for (LifecycleEvent e : {LifecycleEvent::ResignActive, LifecycleEvent::EnterBackground, LifecycleEvent::EnterForeground,
                             LifecycleEvent::BecomeActive, LifecycleEvent::MemoryWarning}) {
        app.sendLifecycleEvent(e);
    }
    app.setDelegate(nullptr);
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"resign", "background", "foreground", "active", "memory"}));
}

TEST(UIKitTest, OpenURLNeverRunsArbitraryText)
{
    UIApplication& app = UIApplication::sharedApplication();
    EXPECT_FALSE(app.openURL("https://example.com/")); // no opener configured
    app.setURLOpener("true");
    EXPECT_TRUE(app.openURL("https://example.com/?a=1;rm -rf x"));
    EXPECT_FALSE(app.openURL("file:///etc/passwd"));
    EXPECT_FALSE(app.openURL("javascript:alert(1)"));
    app.setURLOpener("");
}

TEST(UIKitTest, PreferredLanguageComesFromTheEnvironment)
{
    struct Case {
        const char* language;
        const char* lang;
        const char* expected;
    } cases[] = {
        {nullptr, "pt_BR.UTF-8", "pt-BR"},
        {"zh_CN:en", "zh_CN.UTF-8", "zh-CN"},
        {nullptr, "C", "en"},
        {"fr", "C.UTF-8", "en"},
    };
    for (const Case& c : cases) {
        unsetenv("LC_ALL");
        unsetenv("LC_MESSAGES");
        if (c.language) setenv("LANGUAGE", c.language, 1);
        else unsetenv("LANGUAGE");
        setenv("LANG", c.lang, 1);
        EXPECT_EQ(preferredLanguages().front(), c.expected) << c.lang;
    }
    setPreferredLanguages({"ja-JP"});
    EXPECT_EQ(preferredLanguages().front(), "ja-JP");
    setPreferredLanguages({});
}

TEST(UIKitTest, MotionAndSystemSoundStandIns)
{
    MotionManager manager;
    EXPECT_DOUBLE_EQ(manager.accelerometerUpdateInterval(), 0.02);
    std::vector<double> xs;
    MotionManager::injectAcceleration({1, 0, 0, 0}); // not started: nothing
    manager.startAccelerometerUpdates([&](const AccelerometerData& d) { xs.push_back(d.x); });
    MotionManager::injectAcceleration({0.5, 0.25, -0.8, 1.5});
    manager.stopAccelerometerUpdates();
    MotionManager::injectAcceleration({2, 0, 0, 0});
    EXPECT_EQ(xs, (std::vector<double>{0.5}));

    const long before = systemSoundPlayCount(kSystemSoundID_Vibrate);
    AudioServicesPlaySystemSound(kSystemSoundID_Vibrate);
    EXPECT_EQ(systemSoundPlayCount(kSystemSoundID_Vibrate), before + 1);
}
