#include "tests/support/DirectorGLTest.h"

#include "vexel/scene/VXScene.h"

using vexel_test::DirectorGLTest;

TEST_F(DirectorGLTest, RunningSceneClearsTheViewToTheDirectorsColour)
{
    director->setClearColor(vexel::Color4F(0, 1, 0, 1));
    director->runWithScene(vexel::Scene::create());
    tick(2);
    EXPECT_EQ(pixel(0, 0), (std::array<uint8_t, 4>{0, 255, 0, 255}));
    EXPECT_EQ(pixel(kViewWidth - 1, kViewHeight - 1), (std::array<uint8_t, 4>{0, 255, 0, 255}));
    EXPECT_EQ(view->swaps, 2);
}
