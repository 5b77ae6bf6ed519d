#include <string>
#include <vector>

#include "LabelTestHelpers.h"
#include "tests/support/DirectorGLTest.h"
#include "vexel/core/VXStringUtils.h"
#include "vexel/renderer/VXTextureAtlas.h"
#include "vexel/scene/VXSpriteBatchNode.h"
#include "vexel/text/VXLabel.h"
#include "vexel/text/VXLabelLetter.h"

using vexel::Label;
using vexel::TextHAlignment;
using vexel::TextVAlignment;
using vexel_test::DirectorGLTest;

namespace {

struct LetterPlace {
    int index;
    float x;    // left of the cell before alignment, points
    int line;
};

struct LayoutCase {
    const char* name;
    std::u16string text;
    float width;   // label dimensions (0: none)
    float height;
    float maxLineWidth;
    bool breakWithoutSpace;
    TextHAlignment alignment;
    int lines;
    float contentWidth;
    float contentHeight;
    std::vector<LetterPlace> places;
};

std::string utf8(const std::u16string& text)
{
    std::string out;
    vexel::StringUtils::UTF16ToUTF8(text, out);
    return out;
}

} // namespace

// Letters of the grid font: 10 wide, advance 10; space advance 5 without a cell; lines 16 high.
TEST_F(DirectorGLTest, LabelLayoutBreaksAlignsAndSizesTheText)
{
    const std::string font = labeltest::writeGridFont("grid");
    const std::vector<LayoutCase> cases = {
        {"by word the second word moves whole", u"ab cd", 0, 0, 35, false, TextHAlignment::LEFT, 2, 20, 32,
         {{0, 0, 0}, {1, 10, 0}, {3, 0, 1}, {4, 10, 1}}},
        {"by letter only the letter that does not fit moves", u"ab cd", 0, 0, 35, true, TextHAlignment::LEFT, 2, 35,
         32, {{3, 25, 0}, {4, 0, 1}}},
        {"a word wider than the line stays whole in word mode", u"abcdef", 0, 0, 30, false, TextHAlignment::LEFT, 1,
         60, 16, {{5, 50, 0}}},
        {"a word wider than the line breaks in letter mode", u"abcdef", 0, 0, 30, true, TextHAlignment::LEFT, 2, 30,
         32, {{2, 20, 0}, {3, 0, 1}, {5, 20, 1}}},
        {"two newlines leave an empty line", u"a\n\nb", 0, 0, 0, false, TextHAlignment::LEFT, 3, 10, 48,
         {{3, 0, 2}}},
        {"a trailing newline adds a line", u"a\n", 0, 0, 0, false, TextHAlignment::LEFT, 2, 10, 32, {{0, 0, 0}}},
        {"ideographs break between any two", u"\u4E00\u4E8C\u4E09", 0, 0, 25, false, TextHAlignment::LEFT, 2, 20, 32,
         {{1, 10, 0}, {2, 0, 1}}},
        {"dimensions fix the content size and wrap at their width", u"ab cd", 35, 40, 0, false,
         TextHAlignment::LEFT, 2, 35, 40, {{3, 0, 1}}},
        {"a zero height grows with the lines", u"ab cd ef", 25, 0, 0, false, TextHAlignment::LEFT, 3, 25, 48,
         {{6, 0, 2}}},
        {"an empty text has no size", u"", 0, 0, 0, false, TextHAlignment::LEFT, 0, 0, 0, {}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        Label* label = Label::createWithBMFont(font, utf8(c.text), c.alignment);
        ASSERT_NE(label, nullptr);
        label->setDimensions(c.width, c.height);
        label->setMaxLineWidth(c.maxLineWidth);
        label->setLineBreakWithoutSpace(c.breakWithoutSpace);
        EXPECT_EQ(label->getContentSize().width, c.contentWidth);
        EXPECT_EQ(label->getContentSize().height, c.contentHeight);
        if (!c.text.empty()) {
            EXPECT_EQ(label->getStringNumLines(), c.lines);
        }
        for (const LetterPlace& place : c.places) {
            ASSERT_LT(static_cast<size_t>(place.index), label->getLettersInfo().size());
            const Label::LetterInfo& info = label->getLettersInfo()[place.index];
            EXPECT_EQ(info.positionX, place.x) << "letter " << place.index;
            EXPECT_EQ(info.lineIndex, place.line) << "letter " << place.index;
            EXPECT_EQ(info.positionY, -2.0f - 16.0f * place.line) << "letter " << place.index;
        }
    }
}

TEST_F(DirectorGLTest, LabelAlignmentShiftsLinesInsideTheContentWidth)
{
    const std::string font = labeltest::writeGridFont("grid");
    const struct {
        TextHAlignment alignment;
        float offset;
    } cases[] = {{TextHAlignment::LEFT, 0}, {TextHAlignment::CENTER, 20}, {TextHAlignment::RIGHT, 40}};
    for (const auto& c : cases) {
        Label* label = Label::createWithBMFont(font, "abcdef", c.alignment);
        ASSERT_NE(label, nullptr);
        label->setDimensions(100, 0);
        ASSERT_EQ(label->getContentSize().width, 100);
        ASSERT_EQ(label->getLinesOffsetX().size(), 1u);
        EXPECT_EQ(label->getLinesOffsetX()[0], c.offset);
        // The letter sprite sits at the centre of its aligned cell.
        vexel::LabelLetter* first = label->getLetter(0);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->getPosition().x, c.offset + 5);
    }
}

TEST_F(DirectorGLTest, LabelVerticalAlignmentPlacesTheBlockInsideTheContentHeight)
{
    const std::string font = labeltest::writeGridFont("grid");
    const struct {
        TextVAlignment alignment;
        float centreY; // of letter a, one line of 16 in a height of 40
    } cases[] = {{TextVAlignment::TOP, 40 - 2 - 6}, {TextVAlignment::CENTER, 28 - 2 - 6}, {TextVAlignment::BOTTOM, 16 - 2 - 6}};
    for (const auto& c : cases) {
        Label* label = Label::createWithBMFont(font, "a");
        ASSERT_NE(label, nullptr);
        label->setDimensions(40, 40);
        label->setVerticalAlignment(c.alignment);
        vexel::LabelLetter* letter = label->getLetter(0);
        ASSERT_NE(letter, nullptr);
        EXPECT_EQ(letter->getPosition().y, c.centreY);
    }
}

TEST_F(DirectorGLTest, LabelKerningLineHeightAndAdditionalKerningMoveThePen)
{
    Label* kerned = Label::createWithBMFont(labeltest::writeGridFont("kerned", true), "ab");
    ASSERT_NE(kerned, nullptr);
    kerned->getContentSize();
    EXPECT_EQ(kerned->getLettersInfo()[1].positionX, 8);

    Label* spaced = Label::createWithBMFont(labeltest::writeGridFont("grid"), "ab\nc");
    ASSERT_NE(spaced, nullptr);
    spaced->setAdditionalKerning(3);
    spaced->setLineHeight(20);
    EXPECT_EQ(spaced->getContentSize().height, 40);
    EXPECT_EQ(spaced->getLettersInfo()[1].positionX, 13);
    EXPECT_EQ(spaced->getLettersInfo()[3].positionY, -22);
}

TEST_F(DirectorGLTest, LabelHeightClipsLettersToItsBand)
{
    Label* label = Label::createWithBMFont(labeltest::writeGridFont("grid"), "a\nb\nc");
    ASSERT_NE(label, nullptr);
    label->setDimensions(40, 20);
    ASSERT_EQ(label->getContentSize().height, 20);
    ASSERT_EQ(label->getBatchNodes().size(), 1u);
    vexel::TextureAtlas* atlas = label->getBatchNodes().at(0)->getTextureAtlas();
    // Line one whole, line two cut to the 2 points above the bottom, line three dropped.
    ASSERT_EQ(atlas->getTotalQuads(), 2);
    const vexel::V3F_C4B_T2F_Quad& cut = atlas->getQuads()[1];
    EXPECT_FLOAT_EQ(cut.tl.vertices.y - cut.bl.vertices.y, 2);
    EXPECT_FLOAT_EQ(cut.bl.vertices.y, 0);
    // A clipped letter still hands out its sprite, which has no quad to write.
    vexel::LabelLetter* dropped = label->getLetter(4);
    ASSERT_NE(dropped, nullptr);
    dropped->setPosition(1, 1);
    dropped->updateTransform();
    EXPECT_EQ(atlas->getTotalQuads(), 2);
}

TEST_F(DirectorGLTest, SystemFontLabelCountsLinesWithoutATrailingNewline)
{
    Label* label = Label::createWithSystemFont("a\n", "DejaVu Sans", 12);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getStringNumLines(), 1);
    EXPECT_EQ(Label::computeStringNumLines(u"a\nb\n\nc"), 4);
    EXPECT_EQ(Label::computeStringNumLines(u""), 0);
}
