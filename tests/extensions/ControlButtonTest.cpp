#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "extensions/gui/VXControlButton.h"
#include "tests/extensions/ControlTestSupport.h"
#include "vexel/text/VXLabel.h"
#include "vexel/ui/VXScale9Sprite.h"

using namespace vexel;
using namespace vexel::extension;
using vexel_test::ControlGLTest;

namespace {

constexpr int kNormal = static_cast<int>(ControlState::Normal);
constexpr int kHighlighted = static_cast<int>(ControlState::Highlighted);
constexpr int kDisabled = static_cast<int>(ControlState::Disabled);

class ControlButtonTest : public ControlGLTest {
protected:
    // A button over a red background, preferred 60 x 30, centred at (100, 60): it covers x 70
    // to 130 and y 45 to 75.
    ControlButton* addButton()
    {
        ui::Scale9Sprite* red = ui::Scale9Sprite::create(solidPng("button-red.png", 12, 12, 255, 0, 0));
        ControlButton* button = ControlButton::create(Label::createWithSystemFont("Go", "Helvetica", 12), red);
        button->setPreferredSize(Size(60, 30));
        button->setPosition(Vec2(100, 60));
        scene->addChild(button);
        listen(button, 0x1ff);
        tick();
        return button;
    }
};

} // namespace

TEST_F(ControlButtonTest, ADefaultButtonWrapsItsEmptyTitleInTheMargins)
{
    ControlButton* button = ControlButton::create();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getTitleForState(kNormal), "");
    EXPECT_EQ(button->getCurrentTitleColor(), Color3B::WHITE);
    EXPECT_EQ(button->getTitleTTFForState(kNormal), "Helvetica");
    EXPECT_EQ(button->getTitleTTFSizeForState(kNormal), 12);
    EXPECT_TRUE(button->doesAdjustBackgroundImage());
    EXPECT_TRUE(button->getZoomOnTouchDown());
    EXPECT_FLOAT_EQ(button->getScaleRatio(), 1.1f);
    const Size title = button->getTitleLabel()->getBoundingBox().size;
    const Size background = button->getBackgroundSprite()->getContentSize();
    EXPECT_FLOAT_EQ(background.width, title.width + 16);
    EXPECT_FLOAT_EQ(background.height, title.height + 4);
    EXPECT_FLOAT_EQ(button->getContentSize().width, background.width);
    EXPECT_FLOAT_EQ(button->getContentSize().height, background.height);
}

TEST_F(ControlButtonTest, StatesWithoutTheirOwnPiecesShowTheNormalOnes)
{
    ControlButton* button = ControlButton::create("Play", "Helvetica", 12);
    EXPECT_EQ(button->getTitleForState(kHighlighted), "Play");
    EXPECT_EQ(button->getTitleLabelForState(kHighlighted), button->getTitleLabelForState(kNormal));
    EXPECT_EQ(button->getBackgroundSpriteForState(kDisabled), button->getBackgroundSpriteForState(kNormal));

    button->setTitleForState("Wait", kDisabled);
    button->setTitleColorForState(Color3B(10, 20, 30), kDisabled);
    button->setEnabled(false);
    EXPECT_EQ(button->getCurrentTitle(), "Wait");
    EXPECT_EQ(button->getTitleLabel()->getColor(), Color3B(10, 20, 30));
    EXPECT_EQ(static_cast<Label*>(button->getTitleLabel())->getString(), "Wait");
    // An empty title takes the state's own away again.
    button->setTitleForState("", kDisabled);
    EXPECT_EQ(button->getCurrentTitle(), "Play");

    // Nothing for the normal state either: no title, white, no nodes.
    button->setTitleForState("", kNormal);
    button->setTitleLabelForState(nullptr, kNormal);
    EXPECT_EQ(button->getTitleForState(7), "");
    EXPECT_EQ(button->getTitleColorForState(7), Color3B::WHITE);
    EXPECT_EQ(button->getTitleLabelForState(7), nullptr);
    EXPECT_EQ(button->getTitleTTFForState(7), "");
    EXPECT_EQ(button->getTitleTTFSizeForState(7), 0);
}

TEST_F(ControlButtonTest, APreferredSizeStopsTheStretchAroundTheTitle)
{
    ControlButton* button = ControlButton::create("Play", "Helvetica", 12);
    ui::Scale9Sprite* other = ui::Scale9Sprite::create(solidPng("button-blue.png", 8, 8, 0, 0, 255));
    button->setBackgroundSpriteForState(other, kHighlighted);
    button->setPreferredSize(Size(80, 50));
    EXPECT_FALSE(button->doesAdjustBackgroundImage());
    EXPECT_TRUE(other->getPreferredSize().equals(Size(80, 50)));
    EXPECT_TRUE(button->getBackgroundSprite()->getContentSize().equals(Size(80, 50)));

    const float titleWidth = button->getTitleLabel()->getBoundingBox().size.width;
    button->setPreferredSize(Size::ZERO);
    EXPECT_TRUE(button->doesAdjustBackgroundImage());
    button->setPreferredSize(Size(0, 40));
    EXPECT_FALSE(button->doesAdjustBackgroundImage());
    EXPECT_FLOAT_EQ(button->getBackgroundSprite()->getContentSize().width, titleWidth);
    EXPECT_FLOAT_EQ(button->getBackgroundSprite()->getContentSize().height, 40);
}

TEST_F(ControlButtonTest, ATapSendsTouchDownThenUpInsideAndZoomsWhilePressed)
{
    ControlButton* button = addButton();
    EXPECT_TRUE(button->getContentSize().equals(Size(60, 30)));
    EXPECT_EQ(pixel(72, 60)[0], 255);
    EXPECT_EQ(pixel(66, 60)[0], 0);

    touch(Began, 100, 60);
    EXPECT_TRUE(button->isPushed());
    EXPECT_EQ(button->getState(), ControlState::Highlighted);
    tick(6);
    EXPECT_FLOAT_EQ(button->getScale(), 1.1f);
    EXPECT_EQ(pixel(68, 60)[0], 255); // enlarged past its resting edge
    touch(Ended, 100, 60);
    EXPECT_EQ(recorder.events, (std::vector<int>{1, 32}));
    EXPECT_EQ(button->getState(), ControlState::Normal);
    tick(6);
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
}

TEST_F(ControlButtonTest, DraggingOutAndBackInSendsExitOutsideEnterInside)
{
    ControlButton* button = addButton();
    touch(Began, 100, 60);
    touch(Moved, 180, 60);
    touch(Moved, 185, 60);
    touch(Moved, 100, 60);
    touch(Moved, 105, 60);
    touch(Moved, 180, 60);
    touch(Ended, 180, 60);
    EXPECT_EQ(recorder.events, (std::vector<int>{1, 16, 4, 8, 2, 16, 64}));
    EXPECT_FALSE(button->isHighlighted());

    recorder.events.clear();
    touch(Began, 100, 60);
    touch(Cancelled, 100, 60);
    EXPECT_EQ(recorder.events, (std::vector<int>{1, 128}));
    EXPECT_FALSE(button->isPushed());
}

TEST_F(ControlButtonTest, DisabledHiddenOrSelectedButtonsAreNotClaimedOrEnlarged)
{
    ControlButton* button = addButton();
    const struct {
        const char* name;
        void (*apply)(ControlButton*, Node*);
    } cases[] = {
        {"disabled", [](ControlButton* b, Node*) { b->setEnabled(false); }},
        {"invisible", [](ControlButton* b, Node*) { b->setVisible(false); }},
        {"in an invisible parent", [](ControlButton*, Node* parent) { parent->setVisible(false); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Node* parent = Node::create();
        scene->addChild(parent);
        button->retain();
        button->removeFromParent();
        parent->addChild(button);
        button->release();
        c.apply(button, parent);
        recorder.events.clear();
        tap(100, 60);
        EXPECT_TRUE(recorder.events.empty());
        button->setEnabled(true);
        button->setVisible(true);
    }

    button->setSelected(true);
    button->setHighlighted(true);
    tick(6);
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
}

TEST_F(ControlButtonTest, EachStateShowsItsOwnBackground)
{
    ControlButton* button = addButton();
    button->setBackgroundSpriteForState(ui::Scale9Sprite::create(solidPng("button-blue.png", 8, 8, 0, 0, 255)),
                                        kHighlighted);
    button->setZoomOnTouchDown(false);
    touch(Began, 100, 60);
    tick();
    EXPECT_EQ(pixel(75, 50)[2], 255);
    EXPECT_EQ(pixel(75, 50)[0], 0);
    touch(Ended, 100, 60);
    tick();
    EXPECT_EQ(pixel(75, 50)[0], 255);
    EXPECT_EQ(pixel(75, 50)[2], 0);
}

TEST_F(ControlButtonTest, MissingPiecesGiveNoButton)
{
    EXPECT_EQ(ControlButton::create(nullptr, ui::Scale9Sprite::create()), nullptr);
    EXPECT_EQ(ControlButton::create(static_cast<ui::Scale9Sprite*>(nullptr)), nullptr);
}

namespace {
// Takes the control that tells it out of the scene, as a "close" button does.
struct Remover : Ref {
    void remove(Ref* sender, ControlEvent)
    {
        ++removals;
        static_cast<Node*>(sender)->removeFromParent();
    }
    int removals = 0;
};
} // namespace

TEST_F(ControlButtonTest, AButtonRemovedByItsOwnHandlerFinishesTheTouchAndGoes)
{
    const ssize_t children = scene->getChildrenCount();
    ControlButton* button = addButton();
    Remover remover;
    button->addTargetWithActionForControlEvents(&remover, VX_CONTROL_SELECTOR(Remover::remove),
                                                static_cast<int>(ControlEvent::TouchUpInside));
    tap(100, 60);
    tick(2);
    EXPECT_EQ(remover.removals, 1);
    EXPECT_EQ(scene->getChildrenCount(), children);
}
