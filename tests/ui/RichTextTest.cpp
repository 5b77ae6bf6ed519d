#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/UITestSupport.h"
#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/text/VXLabel.h"
#include "vexel/ui/VXRichText.h"

using namespace vexel;
using vexel::ui::RichElementCustomNode;
using vexel::ui::RichElementImage;
using vexel::ui::RichElementText;
using vexel::ui::RichText;
using vexel_test::Rgba;

namespace {

const std::string kMono = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

class RichTextTest : public vexel_test::UITest {
protected:
    RichText* makeWrapping(const Size& size)
    {
        RichText* text = RichText::create();
        text->ignoreContentAdaptWithSize(false);
        text->setContentSize(size);
        scene->addChild(text);
        return text;
    }
    static Node* box(float width, float height)
    {
        Node* node = Node::create();
        node->setContentSize(Size(width, height));
        return node;
    }
    static RichElementCustomNode* custom(Node* node) { return RichElementCustomNode::create(0, Color3B::WHITE, 255, node); }
    static RichElementText* run(const std::string& text, float size = 10)
    {
        return RichElementText::create(0, Color3B::WHITE, 255, text, kMono, size);
    }
    // The laid-out nodes, in the order they were added.
    static std::vector<Node*> parts(RichText* text)
    {
        std::vector<Node*> nodes;
        for (Node* child : text->getProtectedChildren()) nodes.push_back(child);
        return nodes;
    }
    static std::string textOf(Node* node) { return static_cast<Label*>(node)->getString(); }
};

TEST_F(RichTextTest, WrapsAMonospacedRunAtTheShareThatFits)
{
    // A row as wide as ten characters of a monospaced font.
    const float rowWidth = Label::createWithTTF(std::string(10, 'a'), kMono, 10)->getContentSize().width;
    const float charWidth = Label::createWithTTF("a", kMono, 10)->getContentSize().width;
    ASSERT_GT(charWidth, 0);

    RichText* text = makeWrapping(Size(rowWidth, 100));
    text->pushBackElement(run(std::string(10, 'a') + std::string(10, 'b') + std::string(5, 'c')));
    text->formatText();
    const std::vector<Node*> nodes = parts(text);
    ASSERT_EQ(nodes.size(), 3u);
    EXPECT_EQ(textOf(nodes[0]), std::string(10, 'a'));
    EXPECT_EQ(textOf(nodes[1]), std::string(10, 'b'));
    EXPECT_EQ(textOf(nodes[2]), std::string(5, 'c'));
    EXPECT_GT(nodes[0]->getPositionY(), nodes[1]->getPositionY());
    EXPECT_GT(nodes[1]->getPositionY(), nodes[2]->getPositionY());
    EXPECT_FLOAT_EQ(nodes[2]->getPositionX(), 0);

    // A character wider than the row still goes on it; an empty rest follows on its own row.
    RichText* narrow = makeWrapping(Size(charWidth / 2, 100));
    narrow->pushBackElement(run("x"));
    narrow->formatText();
    ASSERT_EQ(parts(narrow).size(), 2u);
    EXPECT_EQ(textOf(parts(narrow)[0]), "x");
    EXPECT_EQ(textOf(parts(narrow)[1]), "");

    // A run after a node wider than the row starts a row of its own and loses no text.
    RichText* after = makeWrapping(Size(rowWidth, 100));
    after->pushBackElement(custom(box(2 * rowWidth, 10)));
    after->pushBackElement(run("abc"));
    after->formatText();
    ASSERT_EQ(parts(after).size(), 2u);
    EXPECT_EQ(textOf(parts(after)[1]), "abc");
    EXPECT_LT(parts(after)[1]->getPositionY(), parts(after)[0]->getPositionY());
}

TEST_F(RichTextTest, StacksRowsFromTheTopWithTheVerticalSpace)
{
    struct Case {
        std::vector<Size> nodes;
        std::vector<Vec2> positions;
    };
    // Row width 100, height 100, vertical space 5.
    const std::vector<Case> cases = {
        // Two rows of heights 20 and 30: bottoms at 75 and 40.
        {{{60, 20}, {60, 30}}, {{0, 75}, {0, 40}}},
        // An exact fit (remaining width 0) stays on one row.
        {{{40, 10}, {60, 20}}, {{0, 75}, {40, 75}}},
        // A node wider than the row that comes first leaves the first row empty; the next one,
        // with the remaining width negative, starts another row.
        {{{150, 10}, {10, 10}}, {{0, 80}, {0, 65}}},
    };
    for (const Case& c : cases) {
        RichText* text = makeWrapping(Size(100, 100));
        text->setVerticalSpace(5);
        for (const Size& size : c.nodes) text->pushBackElement(custom(box(size.width, size.height)));
        text->formatText();
        const std::vector<Node*> nodes = parts(text);
        ASSERT_EQ(nodes.size(), c.positions.size());
        for (size_t i = 0; i < nodes.size(); ++i) {
            EXPECT_TRUE(nodes[i]->getPosition().equals(c.positions[i]))
                << "node " << i << " at " << nodes[i]->getPositionX() << ", " << nodes[i]->getPositionY();
        }
        EXPECT_TRUE(text->getContentSize().equals(Size(100, 100)));
    }
}

TEST_F(RichTextTest, SingleRowSizesToItsNodesAndColoursThemUnlikeTheWrappingMode)
{
    const std::string red = vexel_test::writeSolidPng("rich-red.png", 6, 4, Rgba{255, 0, 0, 255});
    RichText* text = RichText::create();
    scene->addChild(text);
    text->pushBackElement(custom(box(10, 20)));
    text->pushBackElement(RichElementImage::create(0, Color3B(0, 255, 0), 128, red));
    text->pushBackElement(RichElementImage::create(0, Color3B::WHITE, 255, "no-such-image.png"));
    text->formatText();
    std::vector<Node*> nodes = parts(text);
    ASSERT_EQ(nodes.size(), 2u) << "an image that cannot be loaded is skipped";
    EXPECT_TRUE(text->getContentSize().equals(Size(16, 20)));
    EXPECT_TRUE(nodes[1]->getPosition().equals(Vec2(10, 0)));
    EXPECT_EQ(nodes[1]->getColor(), Color3B(0, 255, 0));
    EXPECT_EQ(nodes[1]->getOpacity(), 128);

    // The wrapping mode leaves images their own colour.
    text->ignoreContentAdaptWithSize(false);
    text->setContentSize(Size(50, 50));
    text->formatText();
    nodes = parts(text);
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(nodes[1]->getColor(), Color3B::WHITE);

    // The vertical space waits for the next change; removing an absent element still counts as one.
    text->setVerticalSpace(10);
    text->formatText();
    EXPECT_FLOAT_EQ(parts(text)[0]->getPositionY(), 30);
    text->removeElement(run("absent"));
    text->formatText();
    EXPECT_FLOAT_EQ(parts(text)[0]->getPositionY(), 20);

    // Out-of-range indices are refused.
    text->removeElement(7);
    text->insertElement(run("x"), 9);
    EXPECT_EQ(text->getElements().size(), 3);
}

TEST_F(RichTextTest, DrawsItsElementsAtTheirPlaces)
{
    const std::string red = vexel_test::writeSolidPng("rich-red.png", 8, 8, Rgba{255, 0, 0, 255});
    const std::string blue = vexel_test::writeSolidPng("rich-blue.png", 8, 8, Rgba{0, 0, 255, 255});
    RichText* text = RichText::create();
    text->setAnchorPoint(Vec2::ZERO);
    text->setPosition(Vec2(10, 10));
    text->pushBackElement(RichElementImage::create(0, Color3B::WHITE, 255, red));
    text->pushBackElement(RichElementImage::create(0, Color3B::WHITE, 255, blue));
    scene->addChild(text);
    tick();
    EXPECT_TRUE(vexel_test::near(at(13, 13), Rgba{255, 0, 0, 255}));
    EXPECT_TRUE(vexel_test::near(at(21, 13), Rgba{0, 0, 255, 255}));
    EXPECT_TRUE(vexel_test::near(at(30, 13), Rgba{0, 0, 0, 255}));
}

} // namespace

// A long run at a width narrower than any character: one character a row, in order, then the empty
// rest; the rows are cut one after another, without a call for each.
TEST_F(RichTextTest, ALongRunAtATinyWidthPutsOneCharacterOnEachRow)
{
    const std::vector<std::string> cycle = {"a", "b", "\xc3\xa9", "d", "e", "f", "g", "h"}; // é: two bytes
    constexpr size_t kCharacters = 5000;
    std::string whole;
    for (size_t i = 0; i < kCharacters; ++i) whole += cycle[i % cycle.size()];

    RichText* text = makeWrapping(Size(1, 100));
    text->pushBackElement(run(whole));
    text->formatText();
    const std::vector<Node*> nodes = parts(text);
    ASSERT_EQ(nodes.size(), kCharacters + 1);
    size_t wrong = 0;
    for (size_t i = 0; i < kCharacters; ++i) {
        if (textOf(nodes[i]) != cycle[i % cycle.size()]) ++wrong;
        if (i > 0 && !(nodes[i]->getPositionY() < nodes[i - 1]->getPositionY())) ++wrong;
    }
    EXPECT_EQ(wrong, 0u);
    EXPECT_EQ(textOf(nodes.back()), "");
}

TEST_F(RichTextTest, ALayoutAskedForFromInsideTheLayoutWaitsForTheNextVisit)
{
    // A custom node whose enter adds an element and lays the text out again, as a script may.
    RichText* text = makeWrapping(Size(100, 40));
    tick();
    ASSERT_TRUE(text->isRunning());
    Node* node = box(8, 8);
    int enters = 0;
    node->setOnEnterCallback([&] {
        if (++enters > 1) return;
        text->pushBackElement(custom(box(6, 6)));
        text->formatText(); // the sanitizer build reports the rows read after they were freed without the fix
    });
    text->pushBackElement(custom(node));
    text->formatText();
    ASSERT_EQ(enters, 1) << "the custom node entered as the text was laid out";
    EXPECT_EQ(parts(text).size(), 1u) << "the layout under way places what it began with";
    tick();
    EXPECT_EQ(parts(text).size(), 2u) << "the next visit lays out the element added meanwhile";
}

TEST_F(RichTextTest, RemovingTheElementThatHeldTheTextLeavesNothingToReadAfterwards)
{
    // The text lies inside the custom node of one of its own elements, which is all that holds it.
    for (bool byIndex : {true, false}) {
        SCOPED_TRACE(byIndex ? "by index" : "by element");
        Node* holder = box(8, 8);
        RichText* text = RichText::create();
        holder->addChild(text);
        RichElementCustomNode* element = custom(holder);
        text->pushBackElement(element);
        vexel::PoolManager::getInstance()->getCurrentPool()->clear();
        ASSERT_EQ(text->getReferenceCount(), 1u);
        // The sanitizer build reports the text written after it was freed without the fix.
        if (byIndex) text->removeElement(0);
        else text->removeElement(element);
    }
}
