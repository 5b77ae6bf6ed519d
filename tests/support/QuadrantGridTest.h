#pragma once

#include "tests/support/ColorBlocksNode.h"
#include "tests/support/DirectorGLTest.h"

#include <vector>

#include "vexel/scene/VXNodeGrid.h"
#include "vexel/scene/VXScene.h"

namespace vexel_test {

// A running scene whose node grid holds the quadrant picture over the whole 64 x 64 window, on a
// black background; the picture as drawn without any grid is kept for comparison.
class QuadrantGridTest : public DirectorGLTest {
protected:
    void SetUp() override
    {
        DirectorGLTest::SetUp();
        director->setClearColor(vexel::Color4F(0, 0, 0, 1));
        // The window's viewport, which the grid's off-screen pass must give back.
        glViewport(0, 0, kViewWidth, kViewHeight);
        auto* scene = vexel::Scene::create();
        nodeGrid = vexel::NodeGrid::create();
        nodeGrid->addChild(ColorBlocksNode::createQuadrants());
        scene->addChild(nodeGrid);
        director->runWithScene(scene);
        tick();
        restPicture = readAll();
    }

    void expectQuadrants(const quadrants::Pixel& bottomLeft, const quadrants::Pixel& bottomRight,
                         const quadrants::Pixel& topLeft, const quadrants::Pixel& topRight)
    {
        EXPECT_EQ(pixel(16, 16), bottomLeft);
        EXPECT_EQ(pixel(48, 16), bottomRight);
        EXPECT_EQ(pixel(16, 48), topLeft);
        EXPECT_EQ(pixel(48, 48), topRight);
    }

    vexel::NodeGrid* nodeGrid = nullptr;
    std::vector<uint8_t> restPicture;
};

} // namespace vexel_test
