#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "extensions/gui/VXControlColourPicker.h"
#include "extensions/gui/VXControlHuePicker.h"
#include "extensions/gui/VXControlSaturationBrightnessPicker.h"
#include "extensions/gui/VXControlUtils.h"
#include "tests/extensions/ControlTestSupport.h"
#include "vexel/platform/VXFileUtils.h"
#include "vexel/scene/VXSpriteFrameCache.h"

using namespace vexel;
using namespace vexel::extension;

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

void expectRgba(const RgbaValue& v, double r, double g, double b)
{
    EXPECT_NEAR(v.r, r, 1e-9);
    EXPECT_NEAR(v.g, g, 1e-9);
    EXPECT_NEAR(v.b, b, 1e-9);
    EXPECT_EQ(v.a, 1.0);
}

} // namespace

TEST(ControlUtils, ConvertsRgbToHsv)
{
    const struct {
        double r, g, b, h, s, v;
    } cases[] = {{1, 0, 0, 0, 1, 1}, {0, 0, 1, 240, 1, 1}, {0, 1, 0, 120, 1, 1}, {1, 0, 1, 300, 1, 1},
                 {0, 0, 0, -1, 0, 0}};
    for (const auto& c : cases) {
        const HsvValue hsv = ControlUtils::hsvFromRgb(RgbaValue{c.r, c.g, c.b, 1});
        EXPECT_NEAR(hsv.h, c.h, 1e-9);
        EXPECT_NEAR(hsv.s, c.s, 1e-9);
        EXPECT_NEAR(hsv.v, c.v, 1e-9);
    }
    const HsvValue grey = ControlUtils::hsvFromRgb(RgbaValue{0.5, 0.5, 0.5, 1});
    EXPECT_TRUE(std::isnan(grey.h));
    EXPECT_EQ(grey.s, 0);
    EXPECT_EQ(grey.v, 0.5);
}

TEST(ControlUtils, ConvertsHsvToRgbAndTreatsOddHuesSafely)
{
    expectRgba(ControlUtils::rgbFromHsv(HsvValue{120, 1, 1}), 0, 1, 0);
    expectRgba(ControlUtils::rgbFromHsv(HsvValue{360, 1, 1}), 1, 0, 0);
    expectRgba(ControlUtils::rgbFromHsv(HsvValue{270, 1, 1}), 0.5, 0, 1);
    expectRgba(ControlUtils::rgbFromHsv(HsvValue{30, 0, 1}), 0, 0, 0);
    expectRgba(ControlUtils::rgbFromHsv(HsvValue{kNaN, 0, 0.5}), 0.5, 0.5, 0.5);
    // No sector for these: they count as hue 0 or fall in the last case, never an undefined cast.
    expectRgba(ControlUtils::rgbFromHsv(HsvValue{kNaN, 1, 1}), 1, 0, 0);
    expectRgba(ControlUtils::rgbFromHsv(HsvValue{-1, 1, 1}), 1, 0, 0);
    const RgbaValue huge = ControlUtils::rgbFromHsv(HsvValue{1e300, 1, 1});
    EXPECT_EQ(huge.r, 1);
}

TEST(ControlUtils, UnitesRectangles)
{
    const Rect united = ControlUtils::rectUnion(Rect(0, 0, 10, 10), Rect(5, -5, 10, 10));
    EXPECT_TRUE(united.equals(Rect(0, -5, 15, 15)));
}

namespace {

// Opens the slider checks to the tests, so that ring distances are exact.
class OpenHuePicker : public ControlHuePicker {
public:
    static OpenHuePicker* create(Node* target, Vec2 pos)
    {
        return createAutoreleased(new OpenHuePicker(), [&](OpenHuePicker* p) { return p->initWithTargetAndPos(target, pos); });
    }
    using ControlHuePicker::checkSliderPosition;
};

// A 240 x 200 window with the picker centred at (120, 100): the panel's corner is at (22, 12),
// the ring and the disc are centred at (110, 100), the picking box spans (85, 75) to (145, 135).
class ControlColourPickerTest : public vexel_test::ControlGLTestOf<240, 200> {
protected:
    void SetUp() override
    {
        ControlGLTestOf::SetUp();
        FileUtils::getInstance()->addSearchPath(VX_TEST_FIXTURES, true);
    }
    void TearDown() override
    {
        std::vector<std::string> paths = FileUtils::getInstance()->getSearchPaths();
        paths.erase(paths.begin());
        FileUtils::getInstance()->setSearchPaths(paths);
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        ControlGLTestOf::TearDown();
    }
    ControlColourPicker* addPicker()
    {
        ControlColourPicker* picker = ControlColourPicker::create();
        EXPECT_NE(picker, nullptr);
        if (!picker) return nullptr;
        picker->setPosition(Vec2(120, 100));
        scene->addChild(picker);
        listen(picker, ControlEvent::ValueChanged);
        tick();
        return picker;
    }
    static void expectAt(const Node* node, float x, float y, float tolerance = 1e-3f)
    {
        EXPECT_NEAR(node->getPosition().x, x, tolerance);
        EXPECT_NEAR(node->getPosition().y, y, tolerance);
    }
};

} // namespace

TEST_F(ControlColourPickerTest, BuildsItsPanelRingAndDiscFromTheSheetAndTakesNoTouchItself)
{
    ControlColourPicker* picker = addPicker();
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(picker->getContentSize().equals(Size(196, 176)));
    ASSERT_NE(picker->getHuePicker(), nullptr);
    ASSERT_NE(picker->getcolourPicker(), nullptr);
    EXPECT_EQ(picker->getHuePicker()->getStartPos(), Vec2(-90, -80));
    EXPECT_EQ(picker->getcolourPicker()->getStartPos(), Vec2(-70, -60));
    Touch touch;
    EXPECT_FALSE(picker->onTouchBegan(&touch, nullptr));

    const auto panel = pixel(25, 15);
    EXPECT_EQ(panel[0], 90);
    EXPECT_EQ(panel[2], 96);
    // The ring's band on the right is cyan (hue 180); the knob sits on the left (hue 0).
    const auto ringRight = pixel(110 + 70, 100);
    EXPECT_LT(ringRight[0], 60);
    EXPECT_GT(ringRight[1], 200);
    EXPECT_GT(ringRight[2], 200);
}

TEST_F(ControlColourPickerTest, SettingAColourPlacesBothKnobsWithoutSending)
{
    ControlColourPicker* picker = addPicker();
    ASSERT_NE(picker, nullptr);
    picker->setColor(Color3B(255, 0, 0));
    EXPECT_EQ(picker->getHsv().h, 0);
    EXPECT_EQ(picker->getHsv().s, 1);
    EXPECT_EQ(picker->getHsv().v, 1);
    expectAt(picker->getHuePicker()->getSlider(), -75, 0); // the left of the ring
    expectAt(picker->getcolourPicker()->getSlider(), -35, 35);
    EXPECT_EQ(picker->getcolourPicker()->getBackground()->getColor(), Color3B(255, 0, 0));
    EXPECT_TRUE(recorder.events.empty());

    // Greys and black have no hue: the knob and the tint take hue 0.
    for (const Color3B grey : {Color3B(128, 128, 128), Color3B(0, 0, 0)}) {
        picker->setColor(grey);
        EXPECT_EQ(picker->getHsv().h, 0);
        expectAt(picker->getHuePicker()->getSlider(), -75, 0);
        EXPECT_EQ(picker->getcolourPicker()->getBackground()->getColor(), Color3B(255, 0, 0));
    }
}

TEST_F(ControlColourPickerTest, TheRingTakesTouchesOnlyInsideItsBand)
{
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(ControlColourPicker::kSpriteSheetPlist);
    Node* target = Node::create();
    scene->addChild(target);
    OpenHuePicker* hue = OpenHuePicker::create(target, Vec2(-90, -80));
    ASSERT_NE(hue, nullptr);
    const struct {
        float x, y;
        bool counts;
    } cases[] = {{-10 + 59, 0, false}, {-10 + 80, 0, false}, {-10, 0, false}, {-10, 70, true}, {-10 - 60, 0, true},
                 {-10 + 79.9f, 0, true}, {-10 + 59.1f, 0, true}};
    for (const auto& c : cases) EXPECT_EQ(hue->checkSliderPosition(Vec2(c.x, c.y)), c.counts) << c.x << ", " << c.y;
}

TEST_F(ControlColourPickerTest, TouchingTheRingPicksTheHueAndSends)
{
    ControlColourPicker* picker = addPicker();
    ASSERT_NE(picker, nullptr);
    picker->setColor(Color3B(255, 0, 0));
    tap(110, 170); // the top of the ring: hue 270
    ASSERT_EQ(recorder.events.size(), 1u);
    EXPECT_NEAR(picker->getHsv().h, 270, 0.2);
    EXPECT_NEAR(picker->getColor().r, 127, 1);
    EXPECT_EQ(picker->getColor().g, 0);
    EXPECT_EQ(picker->getColor().b, 255);
    const Color3B tint = picker->getcolourPicker()->getBackground()->getColor();
    EXPECT_NEAR(tint.r, 127, 1);
    EXPECT_EQ(tint.b, 255);
    expectAt(picker->getHuePicker()->getSlider(), -10, 65, 0.1f); // the touch came through the view
}

TEST_F(ControlColourPickerTest, TheDiscKnobStaysOnTheDiscAndValuesComeFromTheBox)
{
    ControlColourPicker* picker = addPicker();
    ASSERT_NE(picker, nullptr);
    ControlSaturationBrightnessPicker* disc = picker->getcolourPicker();
    touch(Began, 80, 130); // picker space (-40, 30): on the disc, left of the box
    EXPECT_EQ(recorder.events.size(), 1u);
    EXPECT_NEAR(disc->getSaturation(), 1.0f, 0.01f);
    EXPECT_NEAR(disc->getBrightness(), 55.0f / 60.0f, 0.01f);
    EXPECT_NEAR(disc->getSlider()->getPosition().x, -40, 0.1);
    touch(Moved, 110, 100); // the centre of the disc
    const float saturation = disc->getSaturation();
    const float brightness = disc->getBrightness();
    EXPECT_NEAR(saturation, 1 - 25.0f / 60.0f, 0.01f);
    touch(Moved, 110, 180); // off the disc: nothing changes
    EXPECT_EQ(disc->getSaturation(), saturation);
    EXPECT_EQ(disc->getBrightness(), brightness);
    touch(Ended, 110, 180);
    EXPECT_EQ(recorder.events.size(), 2u);

    // Placing the knob for a colour outside the disc pulls it onto the rim.
    picker->setColor(Color3B(0, 0, 255));
    const Vec2 knob = disc->getSlider()->getPosition();
    EXPECT_LE(std::hypot(knob.x + 10, knob.y), 60.01f);
}

TEST_F(ControlColourPickerTest, DisablingDimsBothKnobsAndStopsTouches)
{
    ControlColourPicker* picker = addPicker();
    ASSERT_NE(picker, nullptr);
    picker->setEnabled(false);
    EXPECT_EQ(picker->getHuePicker()->getSlider()->getOpacity(), 128);
    EXPECT_EQ(picker->getcolourPicker()->getSlider()->getOpacity(), 128);
    tap(110, 170);
    tap(110, 100);
    EXPECT_TRUE(recorder.events.empty());
}

TEST_F(ControlColourPickerTest, AMissingSheetOrFrameGivesNoSprites)
{
    Node* target = Node::create();
    EXPECT_EQ(ControlUtils::addSpriteToTarget("no-such-frame.png", target, Vec2::ZERO, Vec2::ZERO), nullptr);
    EXPECT_TRUE(target->getChildren().empty());
    EXPECT_EQ(ControlHuePicker::create(target, Vec2::ZERO), nullptr);

    // Without its sheet the picker is made all the same, without sub-pickers (init's answer is not
    // looked at).
    std::vector<std::string> paths = FileUtils::getInstance()->getSearchPaths();
    FileUtils::getInstance()->setSearchPaths({});
    ControlColourPicker* bare = ControlColourPicker::create();
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->getHuePicker(), nullptr);
    EXPECT_EQ(bare->getcolourPicker(), nullptr);
    FileUtils::getInstance()->setSearchPaths(paths);
}
