#include <gtest/gtest.h>

#include <string>

#include "tests/ui/UITestSupport.h"
#include "vexel/core/VXObjectFactory.h"
#include "vexel/scene/VXSprite.h"
#include "vexel/ui/VXCheckBox.h"
#include "vexel/ui/VXRadioButton.h"

using namespace vexel;
using vexel::ui::CheckBox;
using vexel::ui::RadioButton;
using vexel::ui::RadioButtonGroup;
using vexel::ui::Widget;
using vexel_test::near;
using vexel_test::Rgba;

namespace {

const Rgba kWhite{255, 255, 255, 255};
const Rgba kGreen{0, 255, 0, 255};

class CheckButtonTest : public vexel_test::UITest {
protected:
    void SetUp() override
    {
        vexel_test::UITest::SetUp();
        box = vexel_test::writeSolidPng("check-box.png", 16, 16, kWhite);
        cross = vexel_test::writeSolidPng("check-cross.png", 8, 8, kGreen);
        pressedBox = vexel_test::writeSolidPng("check-pressed.png", 16, 16, Rgba{0, 0, 255, 255});
    }
    template <typename T>
    T* place(T* widget, float x = 32, float y = 32)
    {
        widget->setPosition(Vec2(x, y));
        scene->addChild(widget);
        return widget;
    }
    std::string box, cross, pressedBox;
    std::string log;
};

TEST_F(CheckButtonTest, ATouchTogglesTheCheckBoxAndReportsAfterTheTouchCallbacks)
{
    CheckBox* check = place(CheckBox::create(box, cross));
    check->addTouchEventListener([this, check](Ref*, Widget::TouchEventType type) {
        log += type == Widget::TouchEventType::ENDED ? (check->isSelected() ? "E+" : "E-") : "";
        if (type == Widget::TouchEventType::CANCELLED) log += "C";
    });
    check->addClickEventListener([this](Ref*) { log += "k"; });
    check->addEventListener([this](Ref*, CheckBox::EventType type) {
        log += type == CheckBox::EventType::SELECTED ? "S" : "U";
    });
    tick();
    EXPECT_FALSE(check->isSelected());
    EXPECT_TRUE(near(at(32, 32), kWhite));

    tap(32, 32);
    EXPECT_EQ(log, "E+kS");
    tick();
    EXPECT_TRUE(near(at(32, 32), kGreen));

    // Dragged off and released there: it still toggles, but the touch is cancelled.
    log.clear();
    touch(0, 32, 32);
    touch(1, 60, 60);
    touch(2, 60, 60);
    EXPECT_EQ(log, "CU");
    EXPECT_FALSE(check->isSelected());

    // Setting the selection sends nothing; a cancelled touch does not toggle.
    log.clear();
    check->setSelected(true);
    touch(0, 32, 32);
    touch(3, 32, 32);
    EXPECT_EQ(log, "C");
    EXPECT_TRUE(check->isSelected());
}

TEST_F(CheckButtonTest, PressingScalesTheBoxOrShowsThePressedImage)
{
    CheckBox* plain = place(CheckBox::create(box, cross), 16, 32);
    CheckBox* withPressed = place(CheckBox::create(box, pressedBox, cross, "", ""), 48, 32);
    tick();
    touch(0, 16, 32);
    EXPECT_FLOAT_EQ(plain->getRendererBackground()->getScaleX(), 1.1f);
    EXPECT_FLOAT_EQ(plain->getRendererFrontCross()->getScaleX(), 1.1f);
    touch(2, 16, 32);

    touch(0, 48, 32);
    tick();
    EXPECT_TRUE(near(at(48, 32), Rgba{0, 0, 255, 255}));
    EXPECT_FLOAT_EQ(withPressed->getRendererBackground()->getScaleX(), 1.0f);
    touch(2, 48, 32);
}

TEST_F(CheckButtonTest, DisablingASelectedBoxWithoutDisabledImagesHidesTheMark)
{
    CheckBox* check = place(CheckBox::create(box, cross));
    check->setSelected(true);
    tick();
    check->setEnabled(false);
    tick();
    EXPECT_FALSE(check->getRendererFrontCross()->isVisible());
    EXPECT_TRUE(check->getRendererFrontCrossDisabled()->isVisible());
    const Rgba grey = at(32, 32);
    EXPECT_EQ(grey[0], grey[1]);
    EXPECT_EQ(grey[1], grey[2]);
}

TEST_F(CheckButtonTest, ACloneKeepsImagesSelectionAndListeners)
{
    CheckBox* model = CheckBox::create(box, cross);
    model->setSelected(true);
    int events = 0;
    model->addEventListener([&events](Ref*, CheckBox::EventType) { ++events; });
    auto* copy = dynamic_cast<CheckBox*>(model->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->isSelected());
    EXPECT_TRUE(copy->getContentSize().equals(Size(16, 16)));
    place(copy);
    tick();
    EXPECT_TRUE(near(at(32, 32), kGreen));
    tap(32, 32);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(ObjectFactory::getInstance()->createObject("CheckBox") != nullptr, true);
}

// ---- Radio buttons

class RadioButtonTest : public CheckButtonTest {
protected:
    RadioButton* radio(float x, const std::string& name)
    {
        RadioButton* button = place(RadioButton::create(box, cross), x, 32);
        button->addEventListener([this, name](RadioButton*, RadioButton::EventType type) {
            log += name + (type == RadioButton::EventType::SELECTED ? "+" : "-") + " ";
        });
        return button;
    }
    RadioButtonGroup* group(std::initializer_list<RadioButton*> buttons)
    {
        RadioButtonGroup* g = RadioButtonGroup::create();
        scene->addChild(g);
        for (RadioButton* b : buttons) g->addRadioButton(b);
        g->addEventListener([this](RadioButton*, int index, RadioButtonGroup::EventType) {
            log += "group" + std::to_string(index) + " ";
        });
        return g;
    }
};

TEST_F(RadioButtonTest, AGroupKeepsOneSelectionAndReportsInOrder)
{
    RadioButton* a = radio(12, "a");
    RadioButton* b = radio(40, "b");
    RadioButtonGroup* g = group({a, b});
    tick();
    EXPECT_EQ(g->getSelectedButtonIndex(), 0); // the first member is selected silently
    EXPECT_TRUE(a->isSelected());
    EXPECT_EQ(log, "");

    int clicks = 0;
    b->addClickEventListener([&clicks](Ref*) { ++clicks; });
    tap(40, 32);
    EXPECT_EQ(log, "b+ a- group1 ");
    EXPECT_TRUE(b->isSelected());
    EXPECT_FALSE(a->isSelected());

    log.clear();
    tap(40, 32); // touching the selected button again
    EXPECT_EQ(log, "");
    EXPECT_EQ(clicks, 2);

    g->setSelectedButton(b);
    EXPECT_EQ(log, "group1 ");
}

TEST_F(RadioButtonTest, NoSelectionRemovalAndIndicesAtTheEdges)
{
    RadioButton* a = radio(12, "a");
    RadioButton* b = radio(40, "b");
    RadioButtonGroup* g = group({a, b});
    g->setAllowedNoSelection(true);
    g->setSelectedButton(nullptr);
    EXPECT_EQ(log, "a- group-1 ");
    EXPECT_EQ(g->getSelectedButtonIndex(), -1);

    EXPECT_EQ(g->getRadioButtonByIndex(-1), nullptr);
    EXPECT_EQ(g->getRadioButtonByIndex(2), nullptr);
    g->setSelectedButton(5);
    g->setSelectedButtonWithoutEvent(-3);
    EXPECT_EQ(g->getSelectedButtonIndex(), -1);

    log.clear();
    g->setAllowedNoSelection(false);
    EXPECT_EQ(log, "group0 ");
    log.clear();
    g->removeRadioButton(a);
    EXPECT_EQ(log, "a- ");
    EXPECT_EQ(g->getSelectedButtonIndex(), 0);
    EXPECT_EQ(g->getRadioButtonByIndex(0), b);
    EXPECT_EQ(a->getGroup(), nullptr);

    g->addRadioButton(b);
    EXPECT_EQ(g->getNumberOfRadioButtons(), 2);
    g->removeRadioButton(b);
    EXPECT_EQ(g->getNumberOfRadioButtons(), 1);
    g->removeAllRadioButtons();
    EXPECT_EQ(g->getNumberOfRadioButtons(), 0);
}

TEST_F(RadioButtonTest, ADestroyedGroupLeavesNoButtonPointingAtIt)
{
    RadioButton* a = radio(12, "a");
    RadioButtonGroup* g = group({a});
    tick();
    EXPECT_EQ(a->getGroup(), g);
    scene->removeChild(g);
    EXPECT_EQ(a->getGroup(), nullptr);
    a->setSelected(false);
    tap(12, 32); // selecting it now tells no group
    EXPECT_TRUE(a->isSelected());
}

} // namespace
