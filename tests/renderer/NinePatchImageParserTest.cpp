#include <gtest/gtest.h>

#include <vector>

#include "vexel/platform/VXImage.h"
#include "vexel/core/VXDirector.h"
#include "vexel/renderer/VXNinePatchImageParser.h"

using namespace vexel;

namespace {

// A width x height RGBA image, transparent but for the opaque pixels listed.
Image* markedImage(int width, int height, const std::vector<std::pair<int, int>>& opaque)
{
    std::vector<uint8_t> pixels(size_t(width) * height * 4, 0);
    for (auto [x, y] : opaque) pixels[(size_t(y) * width + x) * 4 + 3] = 255;
    auto* image = new Image;
    EXPECT_TRUE(image->initWithRawData(pixels.data(), ssize_t(pixels.size()), width, height, 8, false));
    return image;
}

std::vector<std::pair<int, int>> markers(int fromX, int toX, int fromY, int toY)
{
    std::vector<std::pair<int, int>> points;
    for (int x = fromX; x <= toX; ++x) points.push_back({x, 0});
    for (int y = fromY; y <= toY; ++y) points.push_back({0, y});
    return points;
}

TEST(NinePatchImageParser, RecognisesTheSuffixExactly)
{
    EXPECT_TRUE(NinePatchImageParser::isNinePatchImage("a.9.png"));
    EXPECT_TRUE(NinePatchImageParser::isNinePatchImage("ui/button.9.png"));
    EXPECT_FALSE(NinePatchImageParser::isNinePatchImage(".9.png"));
    EXPECT_FALSE(NinePatchImageParser::isNinePatchImage("a.9.PNG"));
    EXPECT_FALSE(NinePatchImageParser::isNinePatchImage("a.png"));
}

TEST(NinePatchImageParser, ReadsInsetsFromTheMarkersInPoints)
{
    Image* image = markedImage(10, 10, markers(3, 6, 2, 7));
    NinePatchImageParser parser(image, Rect(0, 0, 10, 10), false);
    Rect insets = parser.parseCapInset();
    EXPECT_EQ(insets.origin.x, 3);
    EXPECT_EQ(insets.origin.y, 2);
    EXPECT_EQ(insets.size.width, 4);
    EXPECT_EQ(insets.size.height, 6);

    Director::getInstance()->setContentScaleFactor(2);
    insets = parser.parseCapInset();
    Director::getInstance()->setContentScaleFactor(1);
    EXPECT_EQ(insets.origin.x, 1.5f);
    EXPECT_EQ(insets.origin.y, 1);
    EXPECT_EQ(insets.size.width, 2);
    EXPECT_EQ(insets.size.height, 3);
    image->release();
}

TEST(NinePatchImageParser, EdgeCasesOfTheMarkerScan)
{
    Image* blank = markedImage(10, 10, {});
    Rect none = NinePatchImageParser(blank, Rect(0, 0, 10, 10), false).parseCapInset();
    EXPECT_EQ(none.size.width, 0);
    EXPECT_EQ(none.origin.x, 0);
    blank->release();

    // A marker running to the frame's last column ends one past it, outside the image.
    Image* toEdge = markedImage(10, 10, markers(4, 9, 1, 2));
    Rect insets = NinePatchImageParser(toEdge, Rect(0, 0, 10, 10), false).parseCapInset();
    EXPECT_EQ(insets.origin.x, 4);
    EXPECT_EQ(insets.size.width, 6);
    toEdge->release();

    NinePatchImageParser empty;
    EXPECT_EQ(empty.parseCapInset().size.width, 0) << "no image";
}

} // namespace
