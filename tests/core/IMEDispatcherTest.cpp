#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "vexel/core/VXIMEDispatcher.h"

using namespace vexel;

namespace {

// Records every call under its name and answers the attach and detach questions as configured.
class RecordingDelegate : public IMEDelegate {
public:
    RecordingDelegate(std::string name, std::vector<std::string>* log, bool canAttach = true, bool canDetach = true)
        : name(std::move(name)), log(log), canAttach(canAttach), canDetach(canDetach) {}

    std::string name;
    std::vector<std::string>* log;
    bool canAttach;
    bool canDetach;
    std::function<void()> onWillHide;

protected:
    bool canAttachWithIME() override { return canAttach; }
    bool canDetachWithIME() override { return canDetach; }
    void didAttachWithIME() override { log->push_back(name + " attached"); }
    void didDetachWithIME() override { log->push_back(name + " detached"); }
    void insertText(const char* text, size_t len) override { log->push_back(name + " text " + std::string(text, len)); }
    void deleteBackward() override { log->push_back(name + " backspace"); }
    void keyboardWillShow(IMEKeyboardNotificationInfo& info) override
    {
        log->push_back(name + " will show " + std::to_string(static_cast<int>(info.end.size.height)));
    }
    void keyboardWillHide(IMEKeyboardNotificationInfo&) override
    {
        log->push_back(name + " will hide");
        if (onWillHide) onWillHide();
    }
};

// Keeps every base answer: can never be attached.
class PlainDelegate : public IMEDelegate {};

IMEDispatcher* ime()
{
    return IMEDispatcher::sharedDispatcher();
}

TEST(IMEDispatcherTest, TextGoesOnlyToTheAttachedDelegate)
{
    std::vector<std::string> log;
    RecordingDelegate a("A", &log);
    RecordingDelegate b("B", &log);
    ime()->dispatchInsertText("lost", 4);
    ASSERT_TRUE(a.attachWithIME());
    ime()->dispatchInsertText("hi there", 2);
    ime()->dispatchInsertText("ignored", 0);
    ime()->dispatchInsertText(nullptr, 3);
    ime()->dispatchDeleteBackward();
    EXPECT_EQ(log, (std::vector<std::string>{"A attached", "A text hi", "A backspace"}));
    EXPECT_TRUE(a.detachWithIME());
    EXPECT_FALSE(a.detachWithIME()) << "no longer attached";
    ime()->dispatchDeleteBackward();
    EXPECT_EQ(log.back(), "A detached");
}

TEST(IMEDispatcherTest, KeyboardNotificationsReachEveryDelegateNewestFirst)
{
    std::vector<std::string> log;
    RecordingDelegate a("A", &log);
    RecordingDelegate b("B", &log);
    IMEKeyboardNotificationInfo info;
    info.end = Rect(0, 0, 320, 216);
    ime()->dispatchKeyboardWillShow(info);
    EXPECT_EQ(log, (std::vector<std::string>{"B will show 216", "A will show 216"}));
}

TEST(IMEDispatcherTest, AttachingNeedsTheOldOneToLetGoAndTheNewOneToAccept)
{
    std::vector<std::string> log;
    RecordingDelegate a("A", &log, true, false);
    RecordingDelegate b("B", &log);
    RecordingDelegate refuses("R", &log, false, true);
    ASSERT_TRUE(a.attachWithIME());
    EXPECT_FALSE(b.attachWithIME()) << "A will not detach";
    ime()->dispatchInsertText("x", 1);
    EXPECT_EQ(log, (std::vector<std::string>{"A attached", "A text x"}));

    a.canDetach = true;
    EXPECT_FALSE(refuses.attachWithIME());
    ime()->dispatchInsertText("y", 1);
    EXPECT_EQ(log.back(), "A text y") << "a refusing newcomer leaves A attached";

    log.clear();
    EXPECT_TRUE(a.attachWithIME());
    EXPECT_EQ(log, (std::vector<std::string>{"A detached", "A attached"})) << "re-attaching detaches first";
    log.clear();
    EXPECT_TRUE(b.attachWithIME());
    EXPECT_EQ(log, (std::vector<std::string>{"A detached", "B attached"}));
    b.canDetach = false;
    EXPECT_FALSE(b.detachWithIME());
}

TEST(IMEDispatcherTest, DestroyingTheAttachedDelegateLeavesNoneAttachedSilently)
{
    std::vector<std::string> log;
    RecordingDelegate survivor("S", &log);
    {
        auto attached = std::make_unique<RecordingDelegate>("A", &log);
        ASSERT_TRUE(attached->attachWithIME());
    }
    ime()->dispatchInsertText("x", 1);
    EXPECT_EQ(log, (std::vector<std::string>{"A attached"}));
    EXPECT_TRUE(survivor.attachWithIME()) << "nothing is attached to refuse";
}

TEST(IMEDispatcherTest, ADelegateKeepingTheBaseAnswersCannotAttach)
{
    PlainDelegate plain;
    EXPECT_FALSE(plain.attachWithIME());
    EXPECT_FALSE(plain.detachWithIME());
}

TEST(IMEDispatcherTest, ADelegateMayGoAwayDuringANotification)
{
    std::vector<std::string> log;
    auto older = std::make_unique<RecordingDelegate>("old", &log);
    RecordingDelegate newer("new", &log);
    newer.onWillHide = [&] { older.reset(); };
    IMEKeyboardNotificationInfo info;
    ime()->dispatchKeyboardWillHide(info);
    EXPECT_EQ(log, (std::vector<std::string>{"new will hide"}));
}

} // namespace
