#include <gtest/gtest.h>

#include "RendererTestSupport.h"
#include "vexel/core/VXDrawingPrimitives.h"

using namespace vexel;

namespace {

class DrawingPrimitivesTest : public vexel_test::RendererGLTest {
protected:
    void TearDown() override
    {
        DrawPrimitives::drawPrimitivesFree();
        DrawPrimitives::setDrawColor4B(255, 255, 255, 255);
        DrawPrimitives::setPointSize(1);
        vexel_test::RendererGLTest::TearDown();
    }

    // Clip-space coordinate of the centre of pixel column or row i.
    static float at(int i) { return (i + 0.5f) * 2.0f / kSize - 1.0f; }
};

TEST_F(DrawingPrimitivesTest, DrawsLinesPolygonsAndPointsInTheDrawColour)
{
    DrawPrimitives::setDrawColor4B(255, 0, 0, 255);
    DrawPrimitives::drawLine(Vec2(at(2), at(4)), Vec2(at(29), at(4)));
    EXPECT_TRUE(near(pixel(16, 4), Color4B::RED));
    EXPECT_EQ(renderer->getDrawCallCount(), 1u);
    EXPECT_EQ(renderer->getDrawnIndexCount(), 2u);

    // Three sides of a square: only the closed form draws the side back to the start.
    const Vec2 square[4] = {Vec2(at(8), at(10)), Vec2(at(24), at(10)), Vec2(at(24), at(26)), Vec2(at(8), at(26))};
    DrawPrimitives::setDrawColor4B(0, 255, 0, 255);
    DrawPrimitives::drawPoly(square, 4, false);
    EXPECT_TRUE(near(pixel(16, 10), Color4B::GREEN));
    EXPECT_FALSE(near(pixel(8, 18), Color4B::GREEN));
    DrawPrimitives::drawPoly(square, 4, true);
    EXPECT_TRUE(near(pixel(8, 18), Color4B::GREEN));
    EXPECT_EQ(renderer->getDrawnIndexCount(), 2u + 4u + 4u);

    DrawPrimitives::setDrawColor4B(0, 0, 255, 255);
    DrawPrimitives::drawPoint(Vec2(at(20), at(20)));
    EXPECT_TRUE(near(pixel(20, 20), Color4B::BLUE));
    EXPECT_EQ(renderer->getDrawCallCount(), 4u);
}

TEST_F(DrawingPrimitivesTest, PointSizeIsScaledAndTheProgramIsTakenAgainAfterFree)
{
    director->setContentScaleFactor(2);
    DrawPrimitives::setPointSize(2);
    DrawPrimitives::drawPoint(Vec2(at(16), at(16)));
    GLProgram* program = GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_NAME_POSITION_U_COLOR);
    ASSERT_NE(program, nullptr);
    GLfloat size = 0;
    glGetUniformfv(program->getProgram(), program->getUniformLocation("u_pointSize"), &size);
    EXPECT_FLOAT_EQ(size, 4);
    EXPECT_TRUE(near(pixel(17, 17), Color4B::WHITE)) << "a 4-pixel point covers its neighbours";

    DrawPrimitives::drawPrimitivesFree();
    glClear(GL_COLOR_BUFFER_BIT);
    DrawPrimitives::drawPoint(Vec2(at(5), at(5)));
    EXPECT_TRUE(near(pixel(5, 5), Color4B::WHITE));
}

} // namespace
