#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/UITestSupport.h"
#include "vexel/core/VXIMEDispatcher.h"
#include "vexel/core/VXObjectFactory.h"
#include "vexel/scene/VXCamera.h"
#include "vexel/ui/VXTextField.h"

using namespace vexel;
using vexel::ui::TextField;

namespace {

using Event = TextField::EventType;

void type(const std::string& text)
{
    IMEDispatcher::sharedDispatcher()->dispatchInsertText(text.data(), text.size());
}

void backspace()
{
    IMEDispatcher::sharedDispatcher()->dispatchDeleteBackward();
}

class TextFieldTest : public vexel_test::UITest {
protected:
    // A text field in the scene that has entered it, recording its events.
    TextField* makeField()
    {
        TextField* field = TextField::create("name", "DejaVu Sans", 12);
        field->addEventListener([this](Ref*, Event type) { events.push_back(type); });
        scene->addChild(field);
        tick();
        events.clear();
        return field;
    }
    // What the inner label shows.
    static std::string shown(TextField* field) { return field->getTextFieldRenderer()->Label::getString(); }

    std::vector<Event> events;
};

TEST_F(TextFieldTest, MaxLengthCountsCharactersAndStopsFurtherInsertsSilently)
{
    TextField* field = makeField();
    ASSERT_TRUE(field->getTextFieldRenderer()->attachWithIME());
    field->setMaxLengthEnabled(true);
    field->setMaxLength(5);
    type("abc");
    type("defgh");
    EXPECT_EQ(field->getString(), "abcde");
    tick();
    events.clear();
    type("x");
    tick();
    EXPECT_EQ(field->getString(), "abcde");
    EXPECT_TRUE(events.empty()) << "an insert at the limit raises no event";

    // Characters, not bytes: two of three two-byte characters fit.
    field->setString("");
    field->setMaxLength(2);
    type("\xc3\xa9\xc3\xa8\xc3\xa0");
    EXPECT_EQ(field->getString(), "\xc3\xa9\xc3\xa8");
    EXPECT_EQ(field->getTextFieldRenderer()->getCharCount(), 2);

    // Enabling the limit leaves existing text; setting the length cuts it.
    field->setMaxLengthEnabled(false);
    field->setString("abcdef");
    field->setMaxLengthEnabled(true);
    EXPECT_EQ(field->getString(), "abcdef");
    field->setMaxLength(3);
    EXPECT_EQ(field->getString(), "abc");
}

TEST_F(TextFieldTest, PasswordModeMasksTheShownTextOnlyAndAtOnce)
{
    TextField* field = makeField();
    ASSERT_TRUE(field->getTextFieldRenderer()->attachWithIME());
    field->setPasswordEnabled(true);
    type("abc");
    EXPECT_EQ(shown(field), "***");
    EXPECT_EQ(field->getString(), "abc");
    backspace();
    EXPECT_EQ(shown(field), "**");

    // Switching the mode re-renders at once, both ways.
    field->setPasswordEnabled(false);
    EXPECT_EQ(shown(field), "ab");
    field->setPasswordEnabled(true);
    EXPECT_EQ(shown(field), "**");

    // The mask is one printable character; anything else keeps the old one, while the widget
    // reports the last value given.
    struct Case {
        std::string style;
        std::string mask;
    };
    const std::vector<Case> cases = {{"#", "##"}, {"ab", "##"}, {" ", "##"}, {"", "##"}, {"\x7f", "##"}, {"+", "++"}};
    for (const Case& c : cases) {
        field->setPasswordStyleText(c.style);
        EXPECT_EQ(shown(field), c.mask) << "style '" << c.style << "'";
        EXPECT_EQ(field->getPasswordStyleText(), c.style);
    }

    // The mask never outgrows the limit.
    field->setMaxLengthEnabled(true);
    field->setMaxLength(2);
    type("z");
    EXPECT_EQ(shown(field), "++");
}

TEST_F(TextFieldTest, EventsArriveOnTheNextFrameInAFixedOrder)
{
    TextField* field = makeField();
    ASSERT_TRUE(field->getTextFieldRenderer()->attachWithIME());
    type("a");
    EXPECT_TRUE(events.empty()) << "nothing is sent from inside the IME call";
    tick();
    EXPECT_EQ(events, (std::vector<Event>{Event::ATTACH_WITH_IME, Event::INSERT_TEXT}));
    EXPECT_FLOAT_EQ(field->getContentSize().width, field->getTextFieldRenderer()->getContentSize().width);

    events.clear();
    field->setInsertText(true);
    field->setDeleteBackward(true);
    field->setAttachWithIME(true);
    field->setDetachWithIME(true);
    tick();
    EXPECT_EQ(events, (std::vector<Event>{Event::DETACH_WITH_IME, Event::ATTACH_WITH_IME, Event::DELETE_BACKWARD,
                                          Event::INSERT_TEXT}));

    // Return alone detaches, with no insert event.
    events.clear();
    type("\n");
    tick();
    EXPECT_EQ(events, (std::vector<Event>{Event::DETACH_WITH_IME}));
    EXPECT_EQ(field->getString(), "a");
}

TEST_F(TextFieldTest, SetStringKeepsTheWholeTextAndRaisesNoEventInEitherMode)
{
    TextField* field = makeField();
    for (bool password : {false, true}) {
        field->setPasswordEnabled(password);
        field->setString("ab\ncd");
        tick();
        EXPECT_EQ(field->getString(), "ab\ncd") << "password " << password;
        EXPECT_TRUE(events.empty()) << "password " << password;
    }
    EXPECT_EQ(shown(field), "*****");
}

TEST_F(TextFieldTest, TapsAttachAndDetachAndTheTouchAreaIsCentredOnTheAnchor)
{
    TextField* field = makeField();
    field->ignoreContentAdaptWithSize(false);
    field->setContentSize(Size(40, 20));
    field->setPosition(Vec2(32, 32));
    tick();
    tap(32, 32);
    tick();
    EXPECT_EQ(events, (std::vector<Event>{Event::ATTACH_WITH_IME}));
    events.clear();
    tap(2, 2);
    tick();
    EXPECT_EQ(events, (std::vector<Event>{Event::DETACH_WITH_IME}));

    // Content 200 x 50, touch area 100 x 40, anchor at the centre: the area is (50, 5, 100, 40).
    field->setContentSize(Size(200, 50));
    field->setTouchAreaEnabled(true);
    field->setTouchSize(Size(100, 40));
    field->setPosition(Vec2(0, 0));
    tick();
    // In the world, the node's origin lies at (-100, -25): the area spans x -50..50, y -20..20.
    const Camera* camera = Camera::getDefaultCamera();
    auto hits = [&](float x, float y) { return field->hitTest(Vec2(x, y), camera, nullptr); };
    EXPECT_TRUE(hits(10, 10));
    EXPECT_FALSE(hits(55, 10));
    EXPECT_FALSE(hits(10, 22));
}

TEST_F(TextFieldTest, CloneCopiesTextSettingsAndListenersAndTheFactoryKnowsTheName)
{
    TextField* field = makeField();
    field->setPlaceHolder("who");
    field->setFontSize(14);
    field->setMaxLengthEnabled(true);
    field->setMaxLength(4);
    field->setPasswordEnabled(true);
    field->setPasswordStyleText("#");
    field->setString("secret");

    auto* copy = static_cast<TextField*>(field->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getString(), "secr");
    EXPECT_EQ(copy->getPlaceHolder(), "who");
    EXPECT_EQ(copy->getFontSize(), 14);
    EXPECT_EQ(copy->getFontName(), "DejaVu Sans");
    EXPECT_EQ(copy->getMaxLength(), 4);
    EXPECT_TRUE(copy->isPasswordEnabled());
    EXPECT_EQ(copy->getPasswordStyleText(), "#");
    EXPECT_EQ(shown(copy), "####");
    copy->setInsertText(true);
    scene->addChild(copy);
    tick();
    EXPECT_EQ(events, (std::vector<Event>{Event::INSERT_TEXT}));

    Ref* made = ObjectFactory::getInstance()->createObject("TextField");
    ASSERT_NE(dynamic_cast<TextField*>(made), nullptr);
    EXPECT_EQ(static_cast<TextField*>(made)->getDescription(), "TextField");
}

} // namespace
