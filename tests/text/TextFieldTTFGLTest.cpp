#include <string>
#include <vector>

#include "tests/support/DirectorGLTest.h"
#include "vexel/core/VXIMEDispatcher.h"
#include "vexel/text/VXTextFieldTTF.h"

using vexel::Color4B;
using vexel::IMEDispatcher;
using vexel::TextFieldTTF;
using vexel_test::DirectorGLTest;

namespace {

// Records what the text field offers and vetoes what it is told to.
struct RecordingDelegate : vexel::TextFieldDelegate {
    bool onTextFieldAttachWithIME(TextFieldTTF*) override { return vetoAttach; }
    bool onTextFieldDetachWithIME(TextFieldTTF*) override { return vetoDetach; }
    bool onTextFieldInsertText(TextFieldTTF*, const char* text, size_t len) override
    {
        inserted.emplace_back(text, len);
        return vetoInsert;
    }
    bool onTextFieldDeleteBackward(TextFieldTTF*, const char* text, size_t len) override
    {
        deleted.emplace_back(text, len);
        return vetoDelete;
    }
    bool vetoAttach = false;
    bool vetoDetach = false;
    bool vetoInsert = false;
    bool vetoDelete = false;
    std::vector<std::string> inserted;
    std::vector<std::string> deleted;
};

const Color4B kGrey(127, 127, 127, 255);

void type(const std::string& text)
{
    IMEDispatcher::sharedDispatcher()->dispatchInsertText(text.data(), text.size());
}

} // namespace

TEST_F(DirectorGLTest, TextFieldTakesTypedTextThroughTheIMEAndALineFeedEndsTheEditing)
{
    TextFieldTTF* field = TextFieldTTF::textFieldWithPlaceHolder("name", "DejaVu Sans", 12);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->Label::getString(), "name");
    EXPECT_EQ(field->getTextColor(), kGrey);
    EXPECT_EQ(field->getString(), "");

    ASSERT_TRUE(field->attachWithIME());
    EXPECT_TRUE(view->keyboardOpen);
    type("ab\ncd");
    EXPECT_EQ(field->getString(), "ab");
    EXPECT_EQ(field->getCharCount(), 2);
    EXPECT_EQ(field->getTextColor(), Color4B::WHITE);
    EXPECT_FALSE(view->keyboardOpen) << "the line feed detaches and closes the keyboard";
    type("zz");
    EXPECT_EQ(field->getString(), "ab") << "a detached field receives nothing";
}

TEST_F(DirectorGLTest, TextFieldDeletesWholeCharactersAndShowsThePlaceHolderWhenEmpty)
{
    TextFieldTTF* field = TextFieldTTF::textFieldWithPlaceHolder("type", "DejaVu Sans", 12);
    ASSERT_TRUE(field->attachWithIME());
    type("\xc3\xa9\xe2\x82\xac"); // é (2 bytes) then € (3 bytes)
    EXPECT_EQ(field->getCharCount(), 2);
    IMEDispatcher::sharedDispatcher()->dispatchDeleteBackward();
    EXPECT_EQ(field->getString(), "\xc3\xa9");
    EXPECT_EQ(field->getCharCount(), 1);
    IMEDispatcher::sharedDispatcher()->dispatchDeleteBackward();
    EXPECT_EQ(field->getString(), "");
    EXPECT_EQ(field->getCharCount(), 0);
    EXPECT_EQ(field->Label::getString(), "type");
    EXPECT_EQ(field->getTextColor(), kGrey);
    IMEDispatcher::sharedDispatcher()->dispatchDeleteBackward();
    EXPECT_EQ(field->Label::getString(), "type");
    field->detachWithIME();
}

TEST_F(DirectorGLTest, TextFieldPasswordModeMasksEveryByteAtOnceAndKeepsTheRealText)
{
    TextFieldTTF* field = TextFieldTTF::textFieldWithPlaceHolder("pin", "DejaVu Sans", 12);
    field->setString("a\xc3\xa9");
    EXPECT_EQ(field->Label::getString(), "a\xc3\xa9");
    field->setSecureTextEntry(true);
    EXPECT_EQ(field->Label::getString(), "\xe2\x80\xa2\xe2\x80\xa2\xe2\x80\xa2") << "masked as soon as switched on";
    EXPECT_EQ(field->getString(), "a\xc3\xa9");
    EXPECT_EQ(field->getCharCount(), 2);
    field->setSecureTextEntry(false);
    EXPECT_EQ(field->Label::getString(), "a\xc3\xa9");
}

TEST_F(DirectorGLTest, TextFieldDelegateVetoesInsertsDeletesAndAttaching)
{
    TextFieldTTF* field = TextFieldTTF::textFieldWithPlaceHolder("", "DejaVu Sans", 12);
    RecordingDelegate delegate;
    field->setDelegate(&delegate);

    delegate.vetoAttach = true;
    EXPECT_FALSE(field->attachWithIME());
    EXPECT_FALSE(view->keyboardOpen);
    delegate.vetoAttach = false;
    ASSERT_TRUE(field->attachWithIME());

    delegate.vetoInsert = true;
    type("xy\n");
    EXPECT_EQ(field->getString(), "");
    EXPECT_EQ(delegate.inserted, (std::vector<std::string>{"xy"})) << "a vetoed text keeps its line feed back";
    EXPECT_TRUE(view->keyboardOpen);

    delegate.vetoInsert = false;
    delegate.inserted.clear();
    type("\n");
    EXPECT_EQ(delegate.inserted, (std::vector<std::string>{"\n"}));
    EXPECT_FALSE(view->keyboardOpen);

    field->setString("ok");
    delegate.vetoDelete = true;
    field->deleteBackward();
    EXPECT_EQ(delegate.deleted, (std::vector<std::string>{"k"}));
    EXPECT_EQ(field->getString(), "ok");
    field->setDelegate(nullptr);
}

TEST_F(DirectorGLTest, TextFieldPlaceHolderColourAppliesOnlyWhileThePlaceHolderShows)
{
    TextFieldTTF* field = TextFieldTTF::textFieldWithPlaceHolder("hint", "DejaVu Sans", 12);
    field->setString("text");
    field->setColorSpaceHolder(vexel::Color3B(0, 0, 255));
    EXPECT_EQ(field->getTextColor(), Color4B::WHITE);
    field->setTextColor(Color4B(0, 255, 0, 255));
    EXPECT_EQ(field->getTextColor(), Color4B(0, 255, 0, 255));
    field->setString("");
    EXPECT_EQ(field->getTextColor(), Color4B(0, 0, 255, 255));
    EXPECT_EQ(field->Label::getString(), "hint");
}
