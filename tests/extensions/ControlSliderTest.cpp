#include <gtest/gtest.h>

#include <vector>

#include "extensions/gui/VXControlPotentiometer.h"
#include "extensions/gui/VXControlSlider.h"
#include "tests/extensions/ControlTestSupport.h"
#include "vexel/scene/VXProgressTimer.h"

using namespace vexel;
using namespace vexel::extension;
using vexel_test::ControlGLTest;

namespace {

class ControlSliderTest : public ControlGLTest {
protected:
    // A 100 x 10 track (blue) with a red bar and a 10 x 20 white thumb, centred at (100, 60): the
    // track runs from x 50 to 150.
    ControlSlider* addSlider()
    {
        ControlSlider* slider = ControlSlider::create(solidSprite(100, 10, 0, 0, 255), solidSprite(100, 10, 255, 0, 0),
                                                      solidSprite(10, 20));
        slider->setPosition(Vec2(100, 60));
        scene->addChild(slider);
        listen(slider, ControlEvent::ValueChanged);
        tick();
        return slider;
    }
};

} // namespace

TEST_F(ControlSliderTest, DraggingSetsTheValueAndCutsTheBarAtTheThumb)
{
    ControlSlider* slider = addSlider();
    EXPECT_EQ(slider->getValue(), 0);
    EXPECT_TRUE(slider->getContentSize().equals(Size(100, 20)));
    EXPECT_EQ(slider->getMaximumAllowedValue(), 1);

    touch(Began, 60, 60);
    EXPECT_TRUE(slider->isSelected());
    EXPECT_FALSE(slider->getThumbSprite()->isVisible());
    EXPECT_TRUE(slider->getSelectedThumbSprite()->isVisible());
    EXPECT_EQ(slider->getSelectedThumbSprite()->getColor(), Color3B(166, 166, 166));
    touch(Moved, 100, 60);
    EXPECT_FLOAT_EQ(slider->getValue(), 0.5f);
    touch(Ended, 100, 60);
    EXPECT_FALSE(slider->isSelected());
    EXPECT_TRUE(slider->getThumbSprite()->isVisible());
    // Began, moved, and the release at the thumb.
    EXPECT_EQ(recorder.events.size(), 3u);
    EXPECT_FLOAT_EQ(slider->getValue(), 0.5f);

    tick();
    EXPECT_EQ(pixel(75, 60)[0], 255);
    EXPECT_EQ(pixel(75, 60)[2], 0);
    EXPECT_EQ(pixel(125, 60)[0], 0);
    EXPECT_EQ(pixel(125, 60)[2], 255);
}

TEST_F(ControlSliderTest, SetValueClampsToTheRangeAndAlwaysSends)
{
    ControlSlider* slider = addSlider();
    slider->setValue(3);
    EXPECT_EQ(slider->getValue(), 1);
    slider->setValue(1);
    slider->setValue(-1);
    EXPECT_EQ(slider->getValue(), 0);
    EXPECT_EQ(recorder.events.size(), 3u);

    struct Case {
        bool setMinimum;
        float value;
        float min, max, expected;
    };
    for (const Case& c : {Case{true, 5, 5, 6, 5}, Case{false, -2, -3, -2, -2}}) {
        ControlSlider* fresh = ControlSlider::create(solidSprite(100, 10), solidSprite(100, 10), solidSprite(10, 20));
        if (c.setMinimum) fresh->setMinimumValue(c.value);
        else fresh->setMaximumValue(c.value);
        EXPECT_EQ(fresh->getMinimumValue(), c.min);
        EXPECT_EQ(fresh->getMaximumValue(), c.max);
        EXPECT_EQ(fresh->getValue(), c.expected);
    }
}

TEST_F(ControlSliderTest, TouchesKeepToTheAllowedRangeAndReachHalfAThumbBeyondTheTrack)
{
    ControlSlider* slider = addSlider();
    slider->setMinimumAllowedValue(0.2f);
    slider->setMaximumAllowedValue(0.8f);
    touch(Began, 46, 60); // left of the track, within half a thumb
    EXPECT_TRUE(slider->isSelected());
    EXPECT_FLOAT_EQ(slider->getValue(), 0.2f);
    touch(Moved, 190, 60);
    EXPECT_FLOAT_EQ(slider->getValue(), 0.8f);
    touch(Ended, 190, 60);
    slider->setValue(0);
    EXPECT_EQ(slider->getValue(), 0);

    touch(Began, 43, 60); // beyond half a thumb
    EXPECT_FALSE(slider->isSelected());
    touch(Ended, 43, 60);
}

TEST_F(ControlSliderTest, ADisabledSliderIsHalfTransparentAndIgnoresTouches)
{
    ControlSlider* slider = addSlider();
    slider->setEnabled(false);
    EXPECT_EQ(slider->getThumbSprite()->getOpacity(), 128);
    recorder.events.clear();
    tap(100, 60);
    EXPECT_TRUE(recorder.events.empty());
    slider->setEnabled(true);
    EXPECT_EQ(slider->getThumbSprite()->getOpacity(), 255);
}

TEST_F(ControlSliderTest, ACancelledTouchEndsThePressWithoutAnotherValue)
{
    ControlSlider* slider = addSlider();
    touch(Began, 100, 60);
    recorder.events.clear();
    touch(Cancelled, 100, 60);
    EXPECT_FALSE(slider->isSelected());
    EXPECT_TRUE(slider->getThumbSprite()->isVisible());
    EXPECT_FALSE(slider->getSelectedThumbSprite()->isVisible());
    EXPECT_TRUE(recorder.events.empty());
}

TEST_F(ControlSliderTest, MissingSpritesGiveNoSlider)
{
    EXPECT_EQ(ControlSlider::create(nullptr, solidSprite(10, 10), solidSprite(10, 10)), nullptr);
    EXPECT_EQ(ControlSlider::create(solidSprite(10, 10), solidSprite(10, 10), nullptr), nullptr);
    EXPECT_EQ(ControlSlider::create("no-such-track.png", "no-such-bar.png", "no-such-thumb.png"), nullptr);
}

namespace {

// Built from sprites made in memory; the file factory is for shipped images.
class TestPotentiometer : public ControlPotentiometer {
public:
    static TestPotentiometer* create(Sprite* track, ProgressTimer* progress, Sprite* thumb)
    {
        return createAutoreleased(new TestPotentiometer(), [&](TestPotentiometer* knob) {
            return knob->initWithTrackSprite_ProgressTimer_ThumbSprite(track, progress, thumb);
        });
    }
};

class ControlPotentiometerTest : public ControlGLTest {
protected:
    // A 60 x 60 knob with its lower-left corner at (70, 30) and its timer in the middle: the
    // centre is at (100, 60).
    ControlPotentiometer* addKnob()
    {
        ProgressTimer* progress = ProgressTimer::create(solidSprite(60, 60, 255, 0, 0));
        progress->setPosition(Vec2(30, 30));
        ControlPotentiometer* knob = TestPotentiometer::create(solidSprite(60, 60, 0, 0, 255), progress,
                                                               solidSprite(8, 30));
        knob->setPosition(Vec2(70, 30));
        scene->addChild(knob);
        listen(knob, ControlEvent::ValueChanged);
        tick();
        return knob;
    }
};

} // namespace

TEST_F(ControlPotentiometerTest, StartsAtZeroAndShowsTheValueAsPercentageAndRotation)
{
    ControlPotentiometer* knob = addKnob();
    EXPECT_EQ(knob->getValue(), 0);
    EXPECT_EQ(knob->getProgressTimer()->getPercentage(), 0);
    EXPECT_EQ(knob->getThumbSprite()->getRotation(), 0);
    EXPECT_EQ(knob->getThumbSprite()->getPosition(), Vec2(30, 30));
    knob->setValue(0.25f);
    EXPECT_FLOAT_EQ(knob->getProgressTimer()->getPercentage(), 25);
    EXPECT_FLOAT_EQ(knob->getThumbSprite()->getRotation(), 90);
    EXPECT_EQ(recorder.events.size(), 1u);
}

TEST_F(ControlPotentiometerTest, TurningClockwiseAddsTheTurnedShareOfTheRangeAndClampsAtTheEnd)
{
    ControlPotentiometer* knob = addKnob();
    touch(Began, 100, 80); // twelve o'clock
    EXPECT_TRUE(knob->isSelected());
    EXPECT_EQ(knob->getThumbSprite()->getColor(), Color3B(166, 166, 166));
    const struct {
        float x, y, value;
    } steps[] = {{120, 60, 0.25f}, {100, 40, 0.5f}, {80, 60, 0.75f}, {100, 80, 1.0f}, {120, 60, 1.0f}};
    for (const auto& step : steps) {
        touch(Moved, step.x, step.y);
        EXPECT_NEAR(knob->getValue(), step.value, 1e-5);
    }
    // Back a quarter, across nothing: the clamp kept the value, so the turn counts from there.
    touch(Moved, 100, 80);
    EXPECT_NEAR(knob->getValue(), 0.75f, 1e-5);
    touch(Ended, 100, 80);
    EXPECT_FALSE(knob->isSelected());
    EXPECT_EQ(knob->getThumbSprite()->getColor(), Color3B::WHITE);
}

TEST_F(ControlPotentiometerTest, RangeChangesMoveTheValueToTheOppositeEnd)
{
    ControlPotentiometer* knob = addKnob();
    knob->setValue(0.5f);
    knob->setMinimumValue(0.2f);
    EXPECT_FLOAT_EQ(knob->getValue(), 1.0f);
    knob->setMaximumValue(0.1f);
    EXPECT_FLOAT_EQ(knob->getMinimumValue(), -0.9f);
    EXPECT_FLOAT_EQ(knob->getValue(), -0.9f);
}

TEST_F(ControlPotentiometerTest, RefusesTouchesOutsideItsCircleOrWhileDisabled)
{
    ControlPotentiometer* knob = addKnob();
    touch(Began, 73, 33); // inside the box, outside the circle
    EXPECT_FALSE(knob->isSelected());
    touch(Ended, 73, 33);
    knob->setEnabled(false);
    EXPECT_EQ(knob->getThumbSprite()->getOpacity(), 128);
    touch(Began, 100, 70);
    EXPECT_FALSE(knob->isSelected());
    touch(Ended, 100, 70);
}

TEST_F(ControlPotentiometerTest, ACancelledTurnEndsLikeARelease)
{
    ControlPotentiometer* knob = addKnob();
    touch(Began, 100, 80);
    touch(Cancelled, 100, 80);
    EXPECT_FALSE(knob->isSelected());
    EXPECT_EQ(knob->getThumbSprite()->getColor(), Color3B::WHITE);
    EXPECT_EQ(ControlPotentiometer::create("no-track.png", "no-bar.png", "no-thumb.png"), nullptr);
}
