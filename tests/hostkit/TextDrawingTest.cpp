#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "hostkit/core_graphics/TextDrawing.h"
#include "hostkit/foundation/Bundle.h"
#include "hostkit/uikit/UIApplication.h"
#include "tests/support/ScratchFolder.h"

using namespace hostkit;

namespace {

// Columns and rows that hold any ink (alpha > 0).
struct InkBounds {
    int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
};

InkBounds inkBounds(const std::vector<uint8_t>& pixels, int width, int height)
{
    InkBounds b;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (pixels[(static_cast<size_t>(y) * width + x) * 4 + 3] == 0) continue;
            b.left = std::min(b.left, x);
            b.right = std::max(b.right, x);
            b.top = std::min(b.top, y);
            b.bottom = std::max(b.bottom, y);
        }
    }
    return b;
}

} // namespace

TEST(TextDrawingTest, FindsFontsOnlyByTheirOwnNames)
{
    auto system = Font::systemFontOfSize(20);
    ASSERT_TRUE(system);
    EXPECT_FLOAT_EQ(system->size(), 20);
    EXPECT_GT(system->lineHeight(), 20);
    EXPECT_TRUE(Font::fontWithName("DejaVu Sans", 16));
    EXPECT_TRUE(Font::fontWithName("dejavu sans", 16));
    EXPECT_FALSE(Font::fontWithName("No Such Typeface", 16));

    // A font the application ships is found by its file name without the extension.
    ASSERT_TRUE(Font::registerFontFile(system->filePath()));
    const std::string path = system->filePath();
    const std::string stem = path.substr(path.rfind('/') + 1, path.rfind('.') - path.rfind('/') - 1);
    EXPECT_TRUE(Font::fontWithName(stem, 16));
    EXPECT_FALSE(Font::registerFontFile("/nonexistent/font.ttf"));
}

TEST(TextDrawingTest, ANameAskedAgainGetsTheSameAnswer)
{
    auto first = Font::fontWithName("DejaVu Sans", 16);
    ASSERT_TRUE(first);
    for (const char* again : {"DejaVu Sans", "DEJAVU SANS"}) {
        auto font = Font::fontWithName(again, 24);
        ASSERT_TRUE(font) << again;
        EXPECT_EQ(font->filePath(), first->filePath()) << again;
        EXPECT_FLOAT_EQ(font->size(), 24);
    }
    EXPECT_EQ(Font::systemFontOfSize(10)->filePath(), Font::systemFontOfSize(30)->filePath());

    // A name that matched no installed font is found once the application registers a font file
    // by that name, and many made-up names leave the names asked for before as they were.
    const std::string scratch = vexel_test::ownFolder();
    EXPECT_FALSE(Font::fontWithName("Shipped Face", 16));
    const std::string shipped = scratch + "/Shipped Face.ttf";
    std::filesystem::copy_file(first->filePath(), shipped, std::filesystem::copy_options::overwrite_existing);
    ASSERT_TRUE(Font::registerFontFile(shipped));
    EXPECT_TRUE(Font::fontWithName("Shipped Face", 16));
    for (int i = 0; i < 100; ++i) EXPECT_FALSE(Font::fontWithName("Made Up " + std::to_string(i), 16));
    EXPECT_TRUE(Font::fontWithName("dejavu sans", 16));
    EXPECT_FALSE(Font::fontWithName("No Such Typeface", 16));
}

// The fonts a game lists in its information file under "UIAppFonts" are known by name once it
// launches, by their file names and family names; a listed file that is missing is left out.
TEST(TextDrawingTest, TheFontsAGameShipsAreKnownByNameFromItsLaunch)
{
    auto installed = Font::fontWithName("DejaVu Sans", 16);
    ASSERT_TRUE(installed);
    const std::string game = vexel_test::ownFolder("game");
    vexel_test::makeFolder(game + "/res/fonts");
    std::filesystem::copy_file(installed->filePath(), game + "/res/fonts/Game Face.ttf",
                               std::filesystem::copy_options::overwrite_existing);
    std::ofstream(game + "/Info.plist")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>UIAppFonts</key>"
           "<array><string>res/fonts/missing.ttf</string><string>res/fonts/Game Face.ttf</string></array>"
           "</dict></plist>\n";
    EXPECT_FALSE(Font::fontWithName("Game Face", 16));
    Bundle& bundle = Bundle::main();
    const std::string previous = bundle.resourcePath();
    bundle.setResourcePath(game);
    registerApplicationFonts();
    bundle.setResourcePath(previous);
    auto shipped = Font::fontWithName("Game Face", 16);
    ASSERT_TRUE(shipped);
    EXPECT_EQ(shipped->filePath(), game + "/res/fonts/Game Face.ttf");
    EXPECT_FALSE(Font::fontWithName("missing", 16));
}

// Its own suite, so its own process: the configuration is read ahead before any look-up, as the
// client reads it, and asked for again once read.
TEST(FontConfigurationAheadTest, LookUpsTakeTheConfigurationReadAhead)
{
    Font::loadFontConfigurationAhead();
    Font::loadFontConfigurationAhead();
    auto system = Font::systemFontOfSize(20);
    ASSERT_TRUE(system);
    EXPECT_TRUE(Font::fontWithName("DejaVu Sans", 16));
    EXPECT_FALSE(Font::fontWithName("No Such Typeface", 16));
    // Once a look-up has taken the configuration, reading ahead again does nothing.
    Font::loadFontConfigurationAhead();
    EXPECT_TRUE(Font::systemFontOfSize(12));
}

TEST(TextDrawingTest, WrapsBetweenWordsInsideTheConstraint)
{
    auto font = Font::systemFontOfSize(20);
    ASSERT_TRUE(font);
    const TextExtent one = boundingSizeOfText("hello world", *font, INT_MAX, INT_MAX);
    EXPECT_GT(one.width, 50);
    EXPECT_FLOAT_EQ(one.height, font->lineHeight());

    const float hello = boundingSizeOfText("hello", *font, INT_MAX, INT_MAX).width;
    std::vector<TextLine> lines = layoutText("hello you", *font, hello + 5, INT_MAX);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].characters, U"hello ");
    EXPECT_FLOAT_EQ(lines[0].width, hello); // the trailing space does not count
    EXPECT_EQ(lines[1].characters, U"you");

    // Newlines always break; a word wider than the line breaks between characters.
    EXPECT_EQ(layoutText("a\n\nb", *font, INT_MAX, INT_MAX).size(), 3u);
    EXPECT_GT(layoutText("abcdefghij", *font, hello / 2, INT_MAX).size(), 1u);
    // Only the lines that fit the height are kept, but at least one.
    EXPECT_EQ(layoutText("a\nb\nc", *font, INT_MAX, font->lineHeight() * 2.5f).size(), 2u);
    EXPECT_EQ(layoutText("a\nb\nc", *font, INT_MAX, 1).size(), 1u);
    // Broken UTF-8 does not stop the layout.
    EXPECT_EQ(layoutText("a\xff\xc3", *font, INT_MAX, INT_MAX)[0].characters, U"a\uFFFD\uFFFD");
}

TEST(TextDrawingTest, DrawsPremultipliedAlignedText)
{
    auto font = Font::systemFontOfSize(20);
    ASSERT_TRUE(font);
    const int width = 200, height = 40;
    std::vector<uint8_t> pixels(width * height * 4, 0);
    BitmapContext context(pixels.data(), width, height);
    TextPaint paint;
    paint.colour[0] = 1;
    paint.colour[1] = 0;
    paint.colour[2] = 0;
    paint.colour[3] = 0.5f;
    drawText(context, "Ab", *font, 0, 0, width, height, TextAlignment::Center, paint);

    const InkBounds ink = inkBounds(pixels, width, height);
    ASSERT_GE(ink.right, 0);
    const float inkWidth = boundingSizeOfText("Ab", *font, width, height).width;
    EXPECT_NEAR((ink.left + ink.right) / 2.0f, width / 2.0f, 3);
    EXPECT_LT(ink.right - ink.left, inkWidth + 2);
    EXPECT_LE(ink.bottom, static_cast<int>(font->ascender()) + 1);
    // Every pixel is premultiplied: red never exceeds alpha, and full coverage gives half alpha.
    int maxAlpha = 0;
    for (size_t i = 0; i < pixels.size(); i += 4) {
        EXPECT_LE(pixels[i], pixels[i + 3]);
        EXPECT_EQ(pixels[i + 1], 0);
        maxAlpha = std::max<int>(maxAlpha, pixels[i + 3]);
    }
    EXPECT_NEAR(maxAlpha, 128, 1);

    std::vector<uint8_t> right(width * height * 4, 0);
    BitmapContext rightContext(right.data(), width, height);
    drawText(rightContext, "Ab", *font, 0, 0, width, height, TextAlignment::Right, paint);
    EXPECT_GE(inkBounds(right, width, height).right, width - 4);
}

TEST(TextDrawingTest, StrokeWidensTheInk)
{
    auto font = Font::systemFontOfSize(24);
    ASSERT_TRUE(font);
    const int width = 100, height = 40;
    std::vector<uint8_t> filled(width * height * 4, 0), stroked(width * height * 4, 0);
    BitmapContext fillContext(filled.data(), width, height), strokeContext(stroked.data(), width, height);
    TextPaint fill;
    drawText(fillContext, "I", *font, 10, 5, 80, 35, TextAlignment::Left, fill);
    TextPaint stroke;
    stroke.mode = TextDrawingMode::Stroke;
    stroke.strokeWidth = 4;
    drawText(strokeContext, "I", *font, 10, 5, 80, 35, TextAlignment::Left, stroke);
    const InkBounds f = inkBounds(filled, width, height), s = inkBounds(stroked, width, height);
    ASSERT_GE(f.right, 0);
    ASSERT_GE(s.right, 0);
    EXPECT_NEAR(s.left, f.left - 2, 1);
    EXPECT_NEAR(s.right, f.right + 2, 1);
    EXPECT_LT(s.top, f.top);
}
