#include <gtest/gtest.h>

#include <string>

#include "tests/ui/UITestSupport.h"
#include "vexel/scene/VXSprite.h"
#include "vexel/ui/VXLoadingBar.h"
#include "vexel/ui/VXScale9Sprite.h"
#include "vexel/ui/VXSlider.h"

using namespace vexel;
using vexel::ui::LoadingBar;
using vexel::ui::Slider;
using vexel::ui::Widget;
using vexel_test::near;
using vexel_test::Rgba;

namespace {

const Rgba kWhite{255, 255, 255, 255};
const Rgba kRed{255, 0, 0, 255};
const Rgba kBlack{0, 0, 0, 255};

class SliderTest : public vexel_test::UITestOf<128, 64> {
protected:
    // A 100 x 10 bar from x 14 to 114 at y 27..37, a red progress image, a 10 x 10 white ball.
    Slider* makeSlider()
    {
        Slider* slider = Slider::create(vexel_test::writeSolidPng("slider-bar.png", 100, 10, Rgba{0, 0, 255, 255}),
                                        vexel_test::writeSolidPng("slider-ball.png", 10, 10, kWhite));
        slider->loadProgressBarTexture(vexel_test::writeSolidPng("slider-progress.png", 100, 10, kRed));
        slider->setPosition(Vec2(64, 32));
        slider->addEventListener([this](Ref*, Slider::EventType type) { events += "PDUC"[static_cast<int>(type)]; });
        scene->addChild(slider);
        tick();
        return slider;
    }
    std::string events;
};

TEST_F(SliderTest, ThePercentIsClampedAndMovesTheBallAndCropsTheProgress)
{
    Slider* slider = makeSlider();
    for (auto [given, stored] : {std::pair{150, 100}, {-5, 0}, {40, 40}}) {
        slider->setPercent(given);
        EXPECT_EQ(slider->getPercent(), stored);
    }
    EXPECT_FLOAT_EQ(slider->getSlidBallRenderer()->getPositionX(), 40);
    EXPECT_FLOAT_EQ(slider->getProgressBarRenderer()->getSprite()->getTextureRect().size.width, 40);
    tick();
    EXPECT_TRUE(near(at(14 + 20, 29), kRed));
    EXPECT_FALSE(near(at(14 + 70, 29), kRed));
    EXPECT_TRUE(events.empty());
}

TEST_F(SliderTest, DraggingTheBallSetsThePercentAndReportsEveryMove)
{
    Slider* slider = makeSlider();
    slider->setPercent(50);
    tick();
    std::string touches;
    slider->addTouchEventListener([&touches](Ref*, Widget::TouchEventType t) { touches += "bmec"[static_cast<int>(t)]; });

    touch(0, 20, 32); // on the bar, not on the ball (at x 64)
    EXPECT_EQ(events, "");
    touch(2, 20, 32);

    touch(0, 64, 32);
    EXPECT_EQ(events, "D");
    EXPECT_EQ(slider->getPercent(), 50);
    touch(1, 14 + 49.5f, 32);
    EXPECT_EQ(slider->getPercent(), 49);
    touch(1, 14 + 49.7f, 32);
    EXPECT_EQ(events, "DPP"); // reported also when the percent stays
    touch(1, 120, 60);        // dragging off the ball keeps the highlight
    EXPECT_EQ(slider->getPercent(), 100);
    touch(2, 120, 60);
    EXPECT_EQ(events, "DPPPU");
    EXPECT_EQ(touches, "be");
}

TEST_F(SliderTest, OlderListenersSeePercentChangedForEveryEvent)
{
    struct Target : Ref {
        std::string seen;
        void onSlider(Ref*, Slider::EventType type) { seen += "PDUC"[static_cast<int>(type)]; }
    };
    Slider* slider = makeSlider();
    auto* target = new Target();
    slider->addEventListener(target, static_cast<Slider::PercentChangedSelector>(&Target::onSlider));
    int vxs = -1;
    slider->addVXSEventListener([&vxs](Ref*, int event) { vxs = event; });
    touch(0, 14, 32);
    touch(3, 14, 32);
    EXPECT_EQ(target->seen, "PP");
    EXPECT_EQ(vxs, 0);
    EXPECT_EQ(events, "DC");
    target->release();
}

TEST_F(SliderTest, NoRangeAndNoBarGiveAPercentOfZero)
{
    Slider* bare = Slider::create();
    bare->loadSlidBallTextureNormal(vexel_test::writeSolidPng("slider-ball.png", 10, 10, kWhite));
    bare->setPosition(Vec2(64, 32));
    scene->addChild(bare);
    tick();
    touch(0, 64, 32); // the bar has no length: no division by zero
    EXPECT_EQ(bare->getPercent(), 0);
    touch(2, 64, 32);

    Slider* slider = makeSlider();
    slider->setMaxPercent(0);
    slider->setPercent(30);
    EXPECT_EQ(slider->getPercent(), 0);
    EXPECT_FLOAT_EQ(slider->getSlidBallRenderer()->getPositionX(), 0);
}

TEST_F(SliderTest, AClonedSliderKeepsImagesAndPercent)
{
    Slider* model = makeSlider();
    model->setPercent(25);
    auto* copy = dynamic_cast<Slider*>(model->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getPercent(), 25);
    EXPECT_TRUE(copy->getContentSize().equals(Size(100, 10)));
}

// ---- Loading bar

class LoadingBarTest : public vexel_test::UITestOf<128, 64> {
protected:
    LoadingBar* makeBar()
    {
        LoadingBar* bar = LoadingBar::create(vexel_test::writeSolidPng("loading.png", 100, 10, kRed), 100);
        bar->setPosition(Vec2(64, 32));
        scene->addChild(bar);
        tick();
        return bar;
    }
};

TEST_F(LoadingBarTest, CropsFromEitherEdge)
{
    LoadingBar* bar = makeBar();
    bar->setPercent(25);
    EXPECT_FLOAT_EQ(bar->getVirtualRendererSize().width, 100);
    tick();
    EXPECT_TRUE(near(at(16, 32), kRed));
    EXPECT_TRUE(near(at(60, 32), kBlack));
    bar->setDirection(LoadingBar::Direction::RIGHT);
    tick();
    EXPECT_TRUE(near(at(110, 32), kRed));
    EXPECT_TRUE(near(at(20, 32), kBlack));
    EXPECT_TRUE(bar->getVirtualRenderer()->getAnchorPoint().equals(Vec2(1, 0.5f)));

    for (auto [given, stored] : {std::pair{150.0f, 100.0f}, {-10.0f, 0.0f}}) {
        bar->setPercent(given);
        EXPECT_EQ(bar->getPercent(), stored);
    }
}

TEST_F(LoadingBarTest, NineSlicedBarsResizeToThePercent)
{
    LoadingBar* bar = makeBar();
    bar->setScale9Enabled(true);
    bar->setContentSize(Size(300, 20));
    bar->setPercent(40);
    tick();
    auto* renderer = static_cast<vexel::ui::Scale9Sprite*>(bar->getVirtualRenderer());
    EXPECT_TRUE(renderer->getPreferredSize().equals(Size(120, 20)));

    LoadingBar* unified = makeBar();
    unified->setUnifySizeEnabled(true);
    unified->setPercent(50);
    unified->setContentSize(Size(60, 10));
    tick();
    EXPECT_FLOAT_EQ(static_cast<vexel::ui::Scale9Sprite*>(unified->getVirtualRenderer())->getSprite()->getTextureRect().size.width, 50);
}

} // namespace
