#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/UITestSupport.h"
#include "vexel/text/VXLabel.h"
#include "vexel/ui/VXEditBox.h"
#include "vexel/ui/VXScale9Sprite.h"
#include "vexel/ui/ios/VXEditBoxImplIOS.h"

using namespace vexel;
using vexel::ui::EditBox;
using vexel::ui::EditBoxImplIOS;

namespace {

struct RecordingDelegate : ui::EditBoxDelegate {
    void editBoxEditingDidBegin(EditBox*) override { calls.push_back("began"); }
    void editBoxEditingDidEnd(EditBox* box) override
    {
        calls.push_back("ended");
        labelString = label(box)->getString();
    }
    void editBoxTextChanged(EditBox*, const std::string& text) override { calls.push_back("changed " + text); }
    void editBoxReturn(EditBox*) override { calls.push_back("return"); }
    static Label* label(EditBox* box) { return static_cast<EditBoxImplIOS*>(box->getImpl())->getTextLabel(); }
    std::vector<std::string> calls;
    std::string labelString;
};

class EditBoxTest : public vexel_test::UITest {
protected:
    EditBox* makeBox(const Size& size = Size(40, 20))
    {
        const std::string background = vexel_test::writeSolidPng("edit-bg.png", 8, 8, vexel_test::Rgba{0, 0, 255, 255});
        EditBox* box = EditBox::create(size, background);
        box->setPosition(Vec2(32, 32));
        box->setDelegate(&delegate);
        scene->addChild(box);
        tick();
        return box;
    }
    static EditBoxImplIOS* impl(EditBox* box) { return static_cast<EditBoxImplIOS*>(box->getImpl()); }
    static hostkit::UITextField* field(EditBox* box) { return impl(box)->nativeControl()->textField(); }

    RecordingDelegate delegate;
};

TEST_F(EditBoxTest, ATapEditsThroughThePlatformFieldAndTheDelegateHearsEachStep)
{
    EditBox* box = makeBox();
    box->setPlaceHolder("name");
    EXPECT_STREQ(box->getText(), "");
    EXPECT_TRUE(impl(box)->getPlaceholderLabel()->isVisible());
    EXPECT_TRUE(vexel_test::near(at(32, 32), vexel_test::Rgba{0, 0, 255, 255})) << "the background is drawn";

    // A touch released outside the box opens nothing.
    touch(0, 32, 32);
    touch(1, 60, 60);
    touch(2, 60, 60);
    EXPECT_FALSE(impl(box)->isEditState());
    EXPECT_TRUE(field(box)->isHidden());

    tap(32, 32);
    EXPECT_TRUE(impl(box)->isEditState());
    EXPECT_FALSE(field(box)->isHidden());
    EXPECT_TRUE(field(box)->isFirstResponder());
    EXPECT_FALSE(impl(box)->getPlaceholderLabel()->isVisible());
    // The window's keyboard text (from X11 or the input script) goes to the field.
    hostkit::UIWindow window(hostkit::CGRectMake(0, 0, 64, 64));
    EXPECT_TRUE(window.sendText("a"));
    EXPECT_TRUE(window.sendText("b"));
    EXPECT_TRUE(window.sendText("\n"));
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"began", "changed a", "changed ab", "ended", "return"}));
    EXPECT_EQ(delegate.labelString, "ab") << "the idle text is refreshed before the delegate hears the end";
    EXPECT_FALSE(impl(box)->isEditState());
    EXPECT_TRUE(field(box)->isHidden());
    EXPECT_STREQ(box->getText(), "ab");
    EXPECT_TRUE(impl(box)->getTextLabel()->isVisible());
    EXPECT_EQ(impl(box)->getTextLabel()->getString(), "ab");

    // The platform's attachment characters are not part of the text.
    field(box)->setText("a\xef\xbf\xbc" "c");
    EXPECT_STREQ(box->getText(), "ac");
}

TEST_F(EditBoxTest, IdleLabelsShowTextPlaceholderOrDotsAndClampToTheBox)
{
    EditBox* box = makeBox();
    Label* text = impl(box)->getTextLabel();
    Label* placeholder = impl(box)->getPlaceholderLabel();
    const std::string dot = "\xe2\x97\x8f";

    box->setText("abc");
    EXPECT_TRUE(text->isVisible());
    EXPECT_FALSE(placeholder->isVisible());
    box->setPlaceHolder("who");
    EXPECT_EQ(placeholder->getString(), "who");
    EXPECT_FALSE(placeholder->isVisible()) << "a box with text keeps its place holder hidden";

    // Switching to password masks the shown text at once: one dot a byte.
    box->setInputFlag(EditBox::InputFlag::PASSWORD);
    EXPECT_EQ(text->getString(), dot + dot + dot);
    box->setText("\xc3\xa9");
    EXPECT_EQ(text->getString(), dot + dot);
    EXPECT_EQ(placeholder->getString(), "who");
    EXPECT_TRUE(field(box)->secureTextEntry);
    box->setInputFlag(EditBox::InputFlag::SENSITIVE);
    EXPECT_TRUE(field(box)->secureTextEntry) << "a flag only ever sets its own property";
    EXPECT_EQ(text->getString(), "\xc3\xa9");

    box->setText("");
    EXPECT_FALSE(text->isVisible());
    EXPECT_TRUE(placeholder->isVisible());

    // A text wider than the box clamps the label to the box; a later short text keeps that.
    box->setText("a rather long text for a small box");
    EXPECT_FLOAT_EQ(text->getDimensions().width, 40);
    box->setText("a");
    EXPECT_FLOAT_EQ(text->getDimensions().width, 40);
}

TEST_F(EditBoxTest, TheMaximumLengthFiltersChangesInUtf16Units)
{
    EditBox* box = makeBox();
    hostkit::UITextField* f = field(box);
    auto* control = impl(box)->nativeControl();
    struct Case {
        int max;
        std::string text;
        hostkit::NSRange range;
        std::string replacement;
        bool allowed;
    };
    const std::vector<Case> cases = {
        {-1, "abcdefgh", {8, 0}, "xyz", true},  // no limit before setMaxLength
        {5, "abcde", {5, 0}, "f", false},       // a sixth character
        {5, "abcde", {1, 2}, "xy", true},       // replacing two with two
        {5, "abc", {2, 5}, "", false},          // a range beyond the text
        {0, "", {0, 0}, "a", false},            // zero refuses every insertion
        {2, "\xf0\x9f\x98\x80", {2, 0}, "a", false}, // one emoji is two units
    };
    for (const Case& c : cases) {
        if (c.max >= 0) box->setMaxLength(c.max);
        f->setText(c.text);
        EXPECT_EQ(control->shouldChangeCharactersInRange(f, c.range, c.replacement), c.allowed)
            << "max " << c.max << " text '" << c.text << "'";
    }
    // A paste past the limit is cut before it is reported.
    box->setMaxLength(3);
    f->setText("abcdef");
    control->textChanged(f);
    EXPECT_EQ(f->text(), "abc");
    EXPECT_EQ(delegate.calls.back(), "changed abc");
}

TEST_F(EditBoxTest, ModesAndReturnTypesPickThePlatformKeyboard)
{
    EditBox* box = makeBox();
    const std::vector<std::pair<int, int>> modes = {{0, 0}, {1, 7}, {2, 8}, {3, 5}, {4, 3}, {5, 8}, {6, 0}, {9, 0}};
    for (const auto& m : modes) {
        box->setInputMode(static_cast<EditBox::InputMode>(m.first));
        EXPECT_EQ(field(box)->keyboardType, m.second) << "mode " << m.first;
    }
    const std::vector<std::pair<int, int>> returns = {{0, 0}, {1, 9}, {2, 7}, {3, 6}, {4, 1}, {7, 0}};
    for (const auto& r : returns) {
        box->setReturnType(static_cast<EditBox::KeyboardReturnType>(r.first));
        EXPECT_EQ(field(box)->returnKeyType, r.second) << "return type " << r.first;
    }
    // Fonts the platform does not know leave the field's font; sizes follow the GL view scale.
    box->setFont("Marker Felt", 12);
    EXPECT_EQ(field(box)->font().fontName, "Marker Felt");
    box->setFont("No Such Font", 30);
    EXPECT_EQ(field(box)->font().fontName, "Marker Felt");
    EXPECT_EQ(box->getFontSize(), 30);
    box->setFontSize(20);
    EXPECT_EQ(box->getFontName(), "No Such Font");
    box->setPlaceholderFontName("Courier");
    EXPECT_EQ(box->getPlaceholderFontSize(), -1);
}

TEST_F(EditBoxTest, TheKeyboardAdjustmentIsTheOverlapWithAMargin)
{
    EditBox* box = makeBox(Size(40, 20)); // world rectangle (12, 22, 40, 20)
    IMEKeyboardNotificationInfo info;
    info.duration = 0.25f;
    info.end = Rect(0, 0, 64, 20); // stops 2 below the box: within the margin
    box->keyboardWillShow(info);
    EXPECT_FLOAT_EQ(box->getKeyboardAdjustment(), 2);
    info.end = Rect(0, 0, 64, 10);
    box->keyboardWillShow(info);
    box->keyboardWillShow(info);
    EXPECT_FLOAT_EQ(box->getKeyboardAdjustment(), 2) << "a keyboard clear of the box keeps the old value";
    box->keyboardWillHide(info);
}

TEST_F(EditBoxTest, TheFieldLiesOverTheBoxInPlatformPoints)
{
    const hostkit::CGPoint origin =
        EditBoxImplIOS::fieldOrigin(Rect(100, 200, 300, 40), Vec2(1, 1), Rect(0, 0, 2048, 1536), 1536, 2.0);
    EXPECT_DOUBLE_EQ(origin.x, 50);
    EXPECT_DOUBLE_EQ(origin.y, 648);
    const hostkit::CGPoint offset =
        EditBoxImplIOS::fieldOrigin(Rect(10, 20, 30, 10), Vec2(2, 2), Rect(4, 6, 100, 100), 200, 1.0);
    EXPECT_DOUBLE_EQ(offset.x, 24);
    EXPECT_DOUBLE_EQ(offset.y, 200 - (30 * 2 + 6));

    // The text area is inset by five points on every side.
    EditBox* box = makeBox();
    const hostkit::CGRect inset = field(box)->textRectForBounds(hostkit::CGRectMake(0, 0, 40, 20));
    EXPECT_DOUBLE_EQ(inset.origin.x, 5);
    EXPECT_DOUBLE_EQ(inset.size.width, 30);
}

} // namespace

TEST_F(EditBoxTest, EveryAttachmentCharacterLeavesTheTextInOnePass)
{
    EditBox* box = makeBox();
    const std::string mark = "\xef\xbf\xbc";
    std::string many;
    std::string letters;
    for (int i = 0; i < 100000; ++i) {
        many += mark;
        if (i % 1000 == 0) {
            many += static_cast<char>('a' + i / 1000 % 26);
            letters += static_cast<char>('a' + i / 1000 % 26);
        }
    }
    const std::vector<std::pair<std::string, std::string>> cases = {
        {mark + "ab" + mark + mark + "c" + mark, "abc"},
        {mark + mark + mark, ""},
        {"\xef\xbf" "a", "\xef\xbf" "a"}, // a cut-off sequence is not the mark
        {many, letters},
    };
    for (const auto& [shown, kept] : cases) {
        field(box)->setText(shown);
        EXPECT_EQ(std::string(box->getText()), kept);
    }
}
