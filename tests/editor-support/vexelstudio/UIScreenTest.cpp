// A whole screen written as a UI JSON file (tests/fixtures/editor/screen.json): a panel with a
// list of buttons, a page view and a text field, loaded, drawn, and one of its UI actions played
// without any script.
#include <string>

#include <gtest/gtest.h>

#include "tests/editor-support/vexelstudio/UIFileFixture.h"
#include "vexel/core/VXScheduler.h"
#include "vexel/editor-support/vexelstudio/VXActionManagerEx.h"
#include "vexel/editor-support/vexelstudio/VXGUIReader.h"
#include "vexel/ui/VXButton.h"
#include "vexel/ui/VXHelper.h"
#include "vexel/ui/VXListView.h"
#include "vexel/ui/VXPageView.h"
#include "vexel/ui/VXTextField.h"

using vexel::ui::Widget;

namespace {

class UIScreenTest : public vexel_test::UIFileTestOf<128, 96> {
protected:
    void SetUp() override
    {
        UIFileTestOf<128, 96>::SetUp();
        writeSolidPng("ui/red.png", 16, 16, 255, 0, 0);
        file = writeJson("ui/screen.json", vexel_test::readFileContents(VX_TEST_FIXTURES "/editor/screen.json"));
    }

    template <typename T>
    T* named(Widget* root, const char* name)
    {
        T* widget = dynamic_cast<T*>(vexel::ui::Helper::seekWidgetByName(root, name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    // Whether any pixel of the box (x0..x1, y0..y1, y up) is brighter than the screen's grey.
    static bool anyBright(int x0, int y0, int x1, int y1)
    {
        for (int x = x0; x <= x1; ++x)
            for (int y = y0; y <= y1; ++y)
                if (pixel(x, y)[0] > 160) return true;
        return false;
    }

    std::string file;
};

} // namespace

TEST_F(UIScreenTest, AScreenLoadsAndDrawsAsLaidOut)
{
    Widget* root = vexelstudio::GUIReader::getInstance()->createWidgetFromJsonFile(file);
    ASSERT_NE(root, nullptr);
    auto* menu = named<vexel::ui::ListView>(root, "menu");
    auto* pages = named<vexel::ui::PageView>(root, "pages");
    auto* field = named<vexel::ui::TextField>(root, "name");
    ASSERT_TRUE(menu && pages && field);
    EXPECT_EQ(menu->getItems().size(), 3);
    EXPECT_EQ(menu->getItems().at(0)->getName(), "play");
    EXPECT_EQ(pages->getPages().size(), 2);
    EXPECT_EQ(field->getString(), "ab");
    EXPECT_EQ(field->getMaxLength(), 8);
    EXPECT_TRUE(field->isMaxLengthEnabled());

    scene->addChild(root);
    tick(2);
    // The buttons stand in a column from the top, 4 points apart, centred in the list (probed left
    // of the list's scroll bar).
    EXPECT_TRUE(pixelNear(18, 88, 255, 0, 0));
    EXPECT_TRUE(pixelNear(18, 78, 40, 40, 40));
    EXPECT_TRUE(pixelNear(18, 68, 255, 0, 0));
    EXPECT_TRUE(pixelNear(18, 48, 255, 0, 0));
    EXPECT_TRUE(pixelNear(18, 20, 40, 40, 40));
    EXPECT_TRUE(pixelNear(4, 88, 40, 40, 40));
    // The first page shows; the second lies beyond the clipped view.
    EXPECT_TRUE(pixelNear(88, 28, 0, 255, 0));
    EXPECT_TRUE(pixelNear(124, 28, 40, 40, 40));
    EXPECT_TRUE(anyBright(88, 72, 112, 88)); // the field's text
}

TEST_F(UIScreenTest, OneOfItsUIActionsPlaysWithoutAScript)
{
    Widget* root = vexelstudio::GUIReader::getInstance()->createWidgetFromJsonFile(file);
    ASSERT_NE(root, nullptr);
    scene->addChild(root);
    tick();
    EXPECT_TRUE(pixelNear(60, 20, 0, 255, 0));
    EXPECT_TRUE(pixelNear(60, 84, 40, 40, 40));

    vexelstudio::ActionObject* drop = vexelstudio::ActionManagerEx::getInstance()->playActionByName(file, "drop");
    ASSERT_NE(drop, nullptr);
    EXPECT_TRUE(drop->isPlaying());
    tick(90); // 1.5 s of frames for a 1 s action
    EXPECT_FALSE(drop->isPlaying());
    EXPECT_EQ(named<Widget>(root, "pages")->getPosition(), vexel::Vec2(56, 48));
    EXPECT_TRUE(pixelNear(60, 20, 40, 40, 40));
    EXPECT_TRUE(pixelNear(60, 84, 0, 255, 0));
}
