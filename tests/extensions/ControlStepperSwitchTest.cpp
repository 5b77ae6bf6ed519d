#include <gtest/gtest.h>

#include <vector>

#include "extensions/gui/VXControlStepper.h"
#include "extensions/gui/VXControlSwitch.h"
#include "tests/extensions/ControlTestSupport.h"
#include "vexel/text/VXLabel.h"

using namespace vexel;
using namespace vexel::extension;
using vexel_test::ControlGLTest;

namespace {

const Color3B kLabelEnabled(55, 55, 55);
const Color3B kLabelDisabled(147, 147, 147);
const Color3B kGrey(166, 166, 166);

class ControlStepperTest : public ControlGLTest {
protected:
    // A 60-wide minus half and a 40-wide plus half, 30 high, centred at (100, 60): minus covers
    // x 50 to 110, plus 110 to 150.
    ControlStepper* addStepper()
    {
        ControlStepper* stepper = ControlStepper::create(solidSprite(60, 30), solidSprite(40, 30));
        stepper->setPosition(Vec2(100, 60));
        scene->addChild(stepper);
        listen(stepper, ControlEvent::ValueChanged);
        tick();
        return stepper;
    }
    static constexpr float kMinusX = 70;
    static constexpr float kPlusX = 130;
};

} // namespace

TEST_F(ControlStepperTest, StartsAtTheMinimumWithItsMinusLabelDimmed)
{
    ControlStepper* stepper = addStepper();
    EXPECT_EQ(stepper->getValue(), 0);
    EXPECT_EQ(stepper->getContentSize().width, 100);
    EXPECT_EQ(stepper->getContentSize().height, 30);
    ASSERT_NE(stepper->getMinusLabel(), nullptr);
    EXPECT_EQ(stepper->getMinusLabel()->getString(), "-");
    EXPECT_EQ(stepper->getMinusLabel()->getColor(), kLabelDisabled);
    EXPECT_EQ(stepper->getPlusLabel()->getColor(), kLabelEnabled);
    EXPECT_TRUE(stepper->isContinuous());
}

TEST_F(ControlStepperTest, ATapStepsOnceAndHoldingRepeatsAfterTheDelay)
{
    ControlStepper* stepper = addStepper();
    touch(Began, kPlusX, 60);
    EXPECT_EQ(stepper->getPlusSprite()->getColor(), kGrey);
    touch(Ended, kPlusX, 60);
    EXPECT_EQ(stepper->getValue(), 1);
    EXPECT_EQ(recorder.events.size(), 1u);
    EXPECT_EQ(stepper->getPlusSprite()->getColor(), Color3B::WHITE);

    // One second held: steps at 0.45 s and 0.90 s, then the release step.
    touch(Began, kPlusX, 60);
    tick(60);
    EXPECT_EQ(stepper->getValue(), 3);
    touch(Ended, kPlusX, 60);
    EXPECT_EQ(stepper->getValue(), 4);
    tick(60);
    EXPECT_EQ(stepper->getValue(), 4);

    touch(Began, kMinusX, 60);
    touch(Ended, kMinusX, 60);
    EXPECT_EQ(stepper->getValue(), 3);
}

TEST_F(ControlStepperTest, AtAnEndTheHalfIsNotPressedAndTheValueStays)
{
    ControlStepper* stepper = addStepper();
    stepper->setValue(100);
    EXPECT_EQ(stepper->getPlusLabel()->getColor(), kLabelDisabled);
    recorder.events.clear();
    touch(Began, kPlusX, 60);
    EXPECT_EQ(stepper->getTouchedPart(), ControlStepper::Part::None);
    EXPECT_EQ(stepper->getPlusSprite()->getColor(), Color3B::WHITE);
    touch(Ended, kPlusX, 60);
    EXPECT_EQ(stepper->getValue(), 100);
    EXPECT_EQ(recorder.events.size(), 1u);
}

TEST_F(ControlStepperTest, WrappingStepsContinueAtTheOtherEnd)
{
    ControlStepper* stepper = addStepper();
    stepper->setWraps(true);
    EXPECT_EQ(stepper->getMinusLabel()->getColor(), kLabelEnabled);
    tap(kMinusX, 60);
    EXPECT_EQ(stepper->getValue(), 100);
    tap(kPlusX, 60);
    EXPECT_EQ(stepper->getValue(), 0);
}

TEST_F(ControlStepperTest, RangeChangesReclampTheValueAndSend)
{
    ControlStepper* stepper = addStepper();
    stepper->setValue(80);
    recorder.events.clear();
    stepper->setMaximumValue(50);
    EXPECT_EQ(stepper->getValue(), 50);
    stepper->setMinimumValue(60);
    EXPECT_EQ(stepper->getValue(), 60);
    EXPECT_EQ(recorder.events.size(), 2u);
}

TEST_F(ControlStepperTest, LeavingStopsTheRepeatAndComingBackRestartsItFromTheDelay)
{
    ControlStepper* stepper = addStepper();
    touch(Began, kPlusX, 60);
    tick(30); // one step at 0.45 s
    EXPECT_EQ(stepper->getValue(), 1);
    touch(Moved, kPlusX, 100);
    EXPECT_EQ(stepper->getPlusSprite()->getColor(), Color3B::WHITE);
    tick(60);
    EXPECT_EQ(stepper->getValue(), 1);
    touch(Moved, kPlusX, 60);
    tick(20);
    EXPECT_EQ(stepper->getValue(), 1);
    tick(10);
    EXPECT_EQ(stepper->getValue(), 2);
    touch(Ended, kPlusX, 100); // released outside: no release step
    EXPECT_EQ(stepper->getValue(), 2);
}

TEST_F(ControlStepperTest, ACancelledPressStopsTheRepeatWithoutAStep)
{
    ControlStepper* stepper = addStepper();
    touch(Began, kPlusX, 60);
    tick(30);
    touch(Cancelled, kPlusX, 60);
    EXPECT_EQ(stepper->getValue(), 1);
    EXPECT_EQ(stepper->getPlusSprite()->getColor(), Color3B::WHITE);
    tick(90);
    EXPECT_EQ(stepper->getValue(), 1);
    EXPECT_EQ(ControlStepper::create(nullptr, solidSprite(4, 4)), nullptr);
}

namespace {

class ControlSwitchTest : public ControlGLTest {
protected:
    // A 60 x 30 mask over a green on half, a red off half and a 30 x 30 blue thumb, centred at
    // (100, 60): the switch covers x 70 to 130.
    ControlSwitch* addSwitch(bool withLabels = false)
    {
        Label* onLabel = withLabels ? Label::createWithSystemFont("On", "Helvetica", 10) : nullptr;
        Label* offLabel = withLabels ? Label::createWithSystemFont("Off", "Helvetica", 10) : nullptr;
        ControlSwitch* control = ControlSwitch::create(solidSprite(60, 30, 0, 0, 0), solidSprite(60, 30, 0, 255, 0),
                                                       solidSprite(60, 30, 255, 0, 0), solidSprite(30, 30, 0, 0, 255),
                                                       onLabel, offLabel);
        control->setPosition(Vec2(100, 60));
        scene->addChild(control);
        listen(control, ControlEvent::ValueChanged);
        tick();
        return control;
    }
    float slider(ControlSwitch* control) { return control->getSwitchSprite()->getSliderXPosition(); }
    static constexpr float kOff = -45; // thumb width / 2 - on width
};

} // namespace

TEST_F(ControlSwitchTest, StartsOnAndSetOnMovesTheSliderAtOnceAndAlwaysSends)
{
    ControlSwitch* control = addSwitch();
    EXPECT_TRUE(control->isOn());
    EXPECT_EQ(slider(control), 0);
    EXPECT_EQ(control->getSwitchSprite()->getOffPosition(), kOff);
    tick();
    EXPECT_EQ(pixel(80, 60)[1], 255); // the on half shows
    EXPECT_EQ(pixel(120, 60)[2], 255); // the thumb at the right end

    control->setOn(false);
    EXPECT_FALSE(control->isOn());
    EXPECT_EQ(slider(control), kOff);
    control->setOn(false);
    EXPECT_EQ(recorder.events.size(), 2u);
    tick();
    EXPECT_EQ(pixel(80, 60)[2], 255);  // the thumb at the left end
    EXPECT_EQ(pixel(120, 60)[0], 255); // the off half shows
    EXPECT_EQ(pixel(120, 60)[1], 0);
    EXPECT_EQ(pixel(140, 60)[0], 0);   // nothing outside the mask
}

TEST_F(ControlSwitchTest, ATapTogglesWithATwoTenthsOfASecondSlide)
{
    ControlSwitch* control = addSwitch();
    touch(Began, 100, 60);
    EXPECT_EQ(control->getSwitchSprite()->getThumbSprite()->getColor(), kGrey);
    touch(Ended, 100, 60);
    EXPECT_FALSE(control->isOn());
    EXPECT_FALSE(control->hasMoved());
    EXPECT_EQ(control->getSwitchSprite()->getThumbSprite()->getColor(), Color3B::WHITE);
    EXPECT_EQ(recorder.events.size(), 1u);
    tick(6);
    EXPECT_LT(slider(control), 0);
    EXPECT_GT(slider(control), kOff);
    tick(10);
    EXPECT_EQ(slider(control), kOff);
}

TEST_F(ControlSwitchTest, ADragEndsOnTheHalfWhereTheFingerIsReleased)
{
    ControlSwitch* control = addSwitch();
    const struct {
        float releaseX;
        bool on;
    } cases[] = {{80, false}, {125, true}, {98, false}, {102, true}};
    for (const auto& c : cases) {
        control->setOn(true);
        touch(Began, 110, 60);
        touch(Moved, 90, 60);
        EXPECT_NEAR(slider(control), -20, 0.1);
        touch(Ended, c.releaseX, 60);
        EXPECT_TRUE(control->hasMoved());
        EXPECT_EQ(control->isOn(), c.on) << "released at " << c.releaseX;
        tick(15);
    }
}

TEST_F(ControlSwitchTest, TheSliderStaysBetweenItsEnds)
{
    ControlSwitch* control = addSwitch();
    touch(Began, 100, 60);
    touch(Moved, 190, 60);
    EXPECT_EQ(slider(control), 0);
    touch(Moved, 5, 60);
    EXPECT_EQ(slider(control), kOff);
    // A cancel is a release at the last place.
    touch(Cancelled, 75, 60);
    EXPECT_FALSE(control->isOn());
    EXPECT_EQ(control->getSwitchSprite()->getThumbSprite()->getColor(), Color3B::WHITE);
}

TEST_F(ControlSwitchTest, ADisabledSwitchIsDimmedRefusesTouchesAndKeepsItsState)
{
    ControlSwitch* control = addSwitch();
    control->setEnabled(false);
    EXPECT_FALSE(control->isEnabled());
    EXPECT_EQ(control->getState(), ControlState::Normal);
    EXPECT_EQ(control->getSwitchSprite()->getOpacity(), 128);
    tap(100, 60);
    EXPECT_TRUE(control->isOn());
    EXPECT_TRUE(recorder.events.empty());
}

TEST_F(ControlSwitchTest, LabelsRideBesideTheThumb)
{
    ControlSwitch* control = addSwitch(true);
    ControlSwitchSprite* sprite = control->getSwitchSprite();
    EXPECT_EQ(sprite->getOnLabel()->getPosition(), Vec2(30 - 5, 15));
    EXPECT_EQ(sprite->getOffLabel()->getPosition(), Vec2(90 + 5, 15));
    control->setOn(false);
    EXPECT_EQ(sprite->getOffLabel()->getPosition(), Vec2(90 + 5 + kOff, 15));
    EXPECT_EQ(ControlSwitch::create(nullptr, solidSprite(4, 4), solidSprite(4, 4), solidSprite(4, 4)), nullptr);
}
