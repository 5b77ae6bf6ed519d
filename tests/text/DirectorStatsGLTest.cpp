#include <vector>

#include "tests/support/DirectorGLTest.h"
#include "vexel/scene/VXScene.h"

using vexel_test::DirectorGLTestOf;

namespace {

using StatsTest = DirectorGLTestOf<160, 80>;

int whitePixelsInRows(const std::vector<uint8_t>& rgba, int width, int fromRow, int toRow)
{
    int count = 0;
    for (int y = fromRow; y < toRow; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = &rgba[(y * width + x) * 4];
            if (p[0] > 200 && p[1] > 200 && p[2] > 200) ++count;
        }
    }
    return count;
}

} // namespace

TEST_F(StatsTest, DirectorDrawsItsThreeStatisticsLabelsWhenEnabled)
{
    director->runWithScene(vexel::Scene::create());
    tick(2);
    EXPECT_EQ(whitePixelsInRows(readAll(), kViewWidth, 0, kViewHeight), 0);

    director->setDisplayStats(true);
    tick(10);
    const std::vector<uint8_t> frame = readAll();
    // The rows of the frame-rate label, the draw-call label (22 up) and the vertex label (44 up).
    EXPECT_GT(whitePixelsInRows(frame, kViewWidth, 0, 22), 20);
    EXPECT_GT(whitePixelsInRows(frame, kViewWidth, 22, 44), 20);
    EXPECT_GT(whitePixelsInRows(frame, kViewWidth, 44, 76), 20);

    director->setDisplayStats(false);
    tick(1);
    EXPECT_EQ(whitePixelsInRows(readAll(), kViewWidth, 0, kViewHeight), 0);
}
