#include <gtest/gtest.h>

#include <vector>

#include "extensions/gui/VXControl.h"
#include "tests/extensions/ControlTestSupport.h"
#include "vexel/scene/VXNode.h"

using namespace vexel;
using namespace vexel::extension;
using vexel_test::ControlGLTest;
using vexel_test::EventRecorder;

namespace {

// A control that claims every touch inside it and reports each phase as the matching event.
class TouchReportingControl : public Control {
public:
    static TouchReportingControl* create()
    {
        return createAutoreleased(new TouchReportingControl(), [](TouchReportingControl* c) { return c->init(); });
    }
    bool onTouchBegan(Touch* touch, Event*) override
    {
        if (!isTouchInside(touch)) return false;
        sendActionsForControlEvents(ControlEvent::TouchDown);
        return true;
    }
    void onTouchEnded(Touch*, Event*) override { sendActionsForControlEvents(ControlEvent::TouchUpInside); }
};

// Removes its own invocation while it is being dispatched.
class SelfRemovingTarget : public Ref {
public:
    void fire(Ref* sender, ControlEvent)
    {
        ++calls;
        static_cast<Control*>(sender)->removeTargetWithActionForControlEvents(
            this, VX_CONTROL_SELECTOR(SelfRemovingTarget::fire), ControlEvent::ValueChanged);
    }
    int calls = 0;
};

} // namespace

using ControlBaseTest = ControlGLTest;

TEST_F(ControlBaseTest, SendsEachEventOfASetInBitOrderToItsOwnInvocations)
{
    Control* control = Control::create();
    listen(control, ControlEvent::TouchDown | ControlEvent::TouchUpInside);
    listen(control, ControlEvent::ValueChanged);
    listen(control, ControlEvent::ValueChanged);

    control->sendActionsForControlEvents(static_cast<int>(ControlEvent::TouchUpInside));
    EXPECT_EQ(recorder.events, (std::vector<int>{32}));
    ASSERT_EQ(recorder.senders.size(), 1u);
    EXPECT_EQ(recorder.senders[0], control);

    recorder.events.clear();
    // Bits above 8 are ignored; the doubly registered action runs twice.
    control->sendActionsForControlEvents(256 | 32 | 1 | (1 << 9) | (1 << 20));
    EXPECT_EQ(recorder.events, (std::vector<int>{1, 32, 256, 256}));

    recorder.events.clear();
    control->sendActionsForControlEvents(0);
    control->sendActionsForControlEvents(static_cast<int>(ControlEvent::DragExit));
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_TRUE(control->invocationListForEvent(ControlEvent::DragExit).empty());
}

TEST_F(ControlBaseTest, RemovesInvocationsByTargetByActionOrAll)
{
    EventRecorder second;
    struct Case {
        const char* name;
        Ref* target;
        bool byAction;
        std::vector<int> firstLeft;  // recorder.record calls left per send
        size_t secondLeft;           // second.other calls left per send
        size_t otherLeft;            // recorder.other calls left per send
    };
    const Case cases[] = {
        {"everything", nullptr, false, {}, 0, 0},
        {"the recorder's", &recorder, false, {}, 1, 0},
        {"the record action's", nullptr, true, {}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Control* control = Control::create();
        const int event = static_cast<int>(ControlEvent::ValueChanged);
        listen(control, event);
        control->addTargetWithActionForControlEvents(&recorder, VX_CONTROL_SELECTOR(EventRecorder::other), event);
        control->addTargetWithActionForControlEvents(&second, VX_CONTROL_SELECTOR(EventRecorder::other), event);
        control->removeTargetWithActionForControlEvents(
            c.target, c.byAction ? VX_CONTROL_SELECTOR(EventRecorder::record) : nullptr, event);

        recorder.events.clear();
        recorder.others.clear();
        second.others.clear();
        control->sendActionsForControlEvents(event);
        EXPECT_EQ(recorder.events, c.firstLeft);
        EXPECT_EQ(second.others.size(), c.secondLeft);
        EXPECT_EQ(recorder.others.size(), c.otherLeft);
    }
}

TEST_F(ControlBaseTest, AHandlerMayRemoveItselfDuringTheDispatch)
{
    Control* control = Control::create();
    SelfRemovingTarget target;
    control->addTargetWithActionForControlEvents(&target, VX_CONTROL_SELECTOR(SelfRemovingTarget::fire),
                                                 ControlEvent::ValueChanged);
    listen(control, ControlEvent::ValueChanged);
    control->sendActionsForControlEvents(ControlEvent::ValueChanged);
    control->sendActionsForControlEvents(ControlEvent::ValueChanged);
    EXPECT_EQ(target.calls, 1);
    EXPECT_EQ(recorder.events.size(), 2u);
}

TEST_F(ControlBaseTest, AnInvocationWithoutTargetOrActionDoesNothing)
{
    Control* control = Control::create();
    control->addTargetWithActionForControlEvents(nullptr, VX_CONTROL_SELECTOR(EventRecorder::record),
                                                 ControlEvent::ValueChanged);
    control->addTargetWithActionForControlEvents(&recorder, nullptr, ControlEvent::ValueChanged);
    control->sendActionsForControlEvents(ControlEvent::ValueChanged);
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_EQ(control->invocationListForEvent(ControlEvent::ValueChanged).size(), 2);
}

TEST_F(ControlBaseTest, EnablingSetsTheStateWhileSelectionAndHighlightLeaveIt)
{
    Control* control = Control::create();
    EXPECT_TRUE(control->isEnabled());
    EXPECT_EQ(control->getState(), ControlState::Normal);
    control->setHighlighted(true);
    control->setSelected(true);
    EXPECT_EQ(control->getState(), ControlState::Normal);
    control->setEnabled(false);
    EXPECT_EQ(control->getState(), ControlState::Disabled);
    control->setEnabled(true);
    EXPECT_EQ(control->getState(), ControlState::Normal);
    EXPECT_TRUE(control->isHighlighted());
}

TEST_F(ControlBaseTest, HasVisibleParentsLooksAtEveryAncestorButNotItself)
{
    Control* control = Control::create();
    EXPECT_TRUE(control->hasVisibleParents());
    Node* grandparent = Node::create();
    Node* parent = Node::create();
    grandparent->addChild(parent);
    parent->addChild(control);
    control->setVisible(false);
    EXPECT_TRUE(control->hasVisibleParents());
    grandparent->setVisible(false);
    EXPECT_FALSE(control->hasVisibleParents());
}

TEST_F(ControlBaseTest, APlainControlNeverClaimsATouchWhileASubclassGetsItsHooksCalled)
{
    Control* plain = Control::create();
    plain->setContentSize(Size(200, 120));
    listen(plain, ControlEvent::TouchDown | ControlEvent::TouchUpInside);
    scene->addChild(plain);

    TouchReportingControl* reporting = TouchReportingControl::create();
    reporting->ignoreAnchorPointForPosition(false);
    reporting->setContentSize(Size(40, 40));
    reporting->setPosition(Vec2(100, 60));
    EventRecorder reported;
    reporting->addTargetWithActionForControlEvents(&reported, VX_CONTROL_SELECTOR(EventRecorder::record),
                                                   ControlEvent::TouchDown | ControlEvent::TouchUpInside);
    scene->addChild(reporting);
    tick();

    tap(100, 60);
    tap(10, 10);
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_EQ(reported.events, (std::vector<int>{1, 32}));
}

TEST_F(ControlBaseTest, TouchLocationsAreTakenInTheControlsSpaceAndItsParentsForInsideTests)
{
    Node* parent = Node::create();
    parent->setPosition(Vec2(50, 20));
    scene->addChild(parent);
    Control* control = Control::create();
    control->setContentSize(Size(30, 30));
    control->setPosition(Vec2(10, 10));
    parent->addChild(control);

    Touch touch;
    touch.setTouchInfo(0, 70, kViewHeight - 40.0f); // world (70, 40): parent (20, 20), control (10, 10)
    const Vec2 local = control->getTouchLocation(&touch);
    EXPECT_NEAR(local.x, 10, 0.1); // the view-to-GL conversion unprojects in single precision
    EXPECT_NEAR(local.y, 10, 0.1);
    EXPECT_TRUE(control->isTouchInside(&touch));
    touch.setTouchInfo(0, 95, kViewHeight - 40.0f);
    EXPECT_FALSE(control->isTouchInside(&touch));

    // Without a parent the world point is the parent-space point.
    Control* root = Control::create();
    root->setContentSize(Size(30, 30));
    touch.setTouchInfo(0, 10, kViewHeight - 10.0f);
    EXPECT_TRUE(root->isTouchInside(&touch));
}

TEST_F(ControlBaseTest, OpacityModifiesRGBReachesEveryChild)
{
    Control* control = Control::create();
    Sprite* child = solidSprite(4, 4);
    child->setOpacityModifyRGB(false);
    control->addChild(child);
    control->setOpacityModifyRGB(true);
    EXPECT_TRUE(control->isOpacityModifyRGB());
    EXPECT_TRUE(child->isOpacityModifyRGB());
}
