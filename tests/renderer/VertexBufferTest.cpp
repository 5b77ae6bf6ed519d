#include <vector>

#include "GLTestContext.h"
#include "vexel/renderer/VXGLProgram.h"
#include "vexel/renderer/VXPrimitive.h"
#include "vexel/renderer/VXVertexIndexBuffer.h"
#include "vexel/renderer/VXVertexIndexData.h"

using namespace vexel;

namespace {

// The clip-space x of the centre of pixel column `px` (and row, for y) of the 32-pixel target.
float pixelCentre(int px)
{
    return (px + 0.5f) / 16.0f - 1.0f;
}

struct Point {
    float x, y;
};

} // namespace

class VertexBufferTest : public GLTest {
protected:
    // Draws every vertex of a buffer of 2D positions as a one-pixel point in `color`.
    void drawPoints(VertexBuffer* buffer, const Vec4& color)
    {
        GLProgramState* state = GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_POSITION_U_COLOR);
        ASSERT_TRUE(state);
        state->setUniformVec4("u_color", color);
        state->setUniformFloat("u_pointSize", 1.0f);
        state->applyGLProgram(Mat4::IDENTITY);
        state->applyUniforms();
        GLStateCache::enableVertexAttribs(GLStateCache::VERTEX_ATTRIB_FLAG_POSITION);
        glBindBuffer(GL_ARRAY_BUFFER, buffer->getVBO());
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, buffer->getSizePerVertex(), nullptr);
        glDrawArrays(GL_POINTS, 0, buffer->getVertexNumber());
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    }
};

TEST_F(VertexBufferTest, CreationNeedsPositiveSizes)
{
    EXPECT_EQ(VertexBuffer::create(0, 10), nullptr);
    EXPECT_EQ(VertexBuffer::create(8, 0), nullptr);
    EXPECT_EQ(VertexBuffer::create(-8, 10), nullptr);
    EXPECT_EQ(IndexBuffer::create(IndexBuffer::IndexType::INDEX_16_BIT, 0), nullptr);
    IndexBuffer* wide = IndexBuffer::create(IndexBuffer::IndexType::INDEX_32_BIT, 6);
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->getSizePerIndex(), 4);
    EXPECT_TRUE(glIsBuffer(wide->getVBO()));
    const uint32_t indices[] = {0, 1, 2};
    EXPECT_FALSE(wide->updateIndices(nullptr, 3, 0));
    EXPECT_FALSE(wide->updateIndices(indices, 0, 0));
    EXPECT_TRUE(wide->updateIndices(indices, 3, 5)); // clamped to the last index
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(VertexBufferTest, UpdatesAreClampedToTheBuffer)
{
    // Ten vertices parked off screen; updates move some of them onto pixel row 16.
    VertexBuffer* buffer = VertexBuffer::create(sizeof(Point), 10, GL_DYNAMIC_DRAW);
    ASSERT_TRUE(buffer);
    std::vector<Point> parked(10, Point{5.0f, 5.0f});
    ASSERT_TRUE(buffer->updateVertices(parked.data(), 10, 0));
    const Point row[] = {{pixelCentre(2), pixelCentre(16)}, {pixelCentre(4), pixelCentre(16)},
                         {pixelCentre(6), pixelCentre(16)}, {pixelCentre(8), pixelCentre(16)}};
    EXPECT_FALSE(buffer->updateVertices(nullptr, 4, 0));
    EXPECT_FALSE(buffer->updateVertices(row, 0, 0));

    // Begin 8, count 4 of 10: only the first two of the four land, in vertices 8 and 9.
    ASSERT_TRUE(buffer->updateVertices(row, 4, 8));
    drawPoints(buffer, Vec4(1, 0, 0, 1));
    expectPixelNear(2, 16, {255, 0, 0, 255});
    expectPixelNear(4, 16, {255, 0, 0, 255});
    expectPixelNear(6, 16, {0, 0, 0, 0});
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    // A negative begin writes from vertex 0.
    glClear(GL_COLOR_BUFFER_BIT);
    ASSERT_TRUE(buffer->updateVertices(parked.data(), 10, 0));
    ASSERT_TRUE(buffer->updateVertices(row, 4, -5));
    drawPoints(buffer, Vec4(0, 1, 0, 1));
    for (int px : {2, 4, 6, 8}) expectPixelNear(px, 16, {0, 255, 0, 255});
}

TEST_F(VertexBufferTest, VertexDataKeepsOneStreamPerSemanticAndPrimitivesDraw)
{
    // Positions of a full quad, and two colour buffers of which the second wins.
    const float positions[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    const float red[] = {1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1};
    const float blue[] = {0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1, 1};
    VertexBuffer* position = VertexBuffer::create(8, 4);
    VertexBuffer* redColors = VertexBuffer::create(16, 4);
    VertexBuffer* blueColors = VertexBuffer::create(16, 4);
    position->updateVertices(positions, 4, 0);
    redColors->updateVertices(red, 4, 0);
    blueColors->updateVertices(blue, 4, 0);

    VertexData* data = VertexData::create();
    VertexStreamAttribute positionStream;
    positionStream.semantic = GLProgram::VERTEX_ATTRIB_POSITION;
    positionStream.size = 2;
    VertexStreamAttribute colorStream;
    colorStream.semantic = GLProgram::VERTEX_ATTRIB_COLOR;
    colorStream.size = 4;
    EXPECT_FALSE(data->setStream(nullptr, positionStream));
    EXPECT_TRUE(data->setStream(position, positionStream));
    EXPECT_TRUE(data->setStream(redColors, colorStream));
    const unsigned redHeld = redColors->getReferenceCount();
    EXPECT_TRUE(data->setStream(blueColors, colorStream));
    EXPECT_EQ(data->getVertexStreamCount(), 2);
    EXPECT_EQ(data->getStreamBuffer(GLProgram::VERTEX_ATTRIB_COLOR), blueColors);
    EXPECT_EQ(redColors->getReferenceCount(), redHeld - 1);

    GLProgramState* state = GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_POSITION_COLOR);
    state->applyGLProgram(Mat4::IDENTITY);

    // Array draw of the first triangle: the lower-left half.
    EXPECT_EQ(Primitive::create(nullptr, nullptr, GL_TRIANGLES), nullptr);
    Primitive* arrays = Primitive::create(data, nullptr, GL_TRIANGLE_STRIP);
    arrays->setCount(3);
    arrays->draw();
    expectPixelNear(4, 4, {0, 0, 255, 255});
    expectPixelNear(28, 28, {0, 0, 0, 0});
    EXPECT_EQ(integer(GL_ARRAY_BUFFER_BINDING), 0);

    // Indexed draw of the other triangle, starting at the second index.
    IndexBuffer* indices = IndexBuffer::create(IndexBuffer::IndexType::INDEX_16_BIT, 4);
    const uint16_t order[] = {0, 1, 2, 3};
    indices->updateIndices(order, 4, 0);
    Primitive* indexed = Primitive::create(data, indices, GL_TRIANGLES);
    indexed->setStart(1);
    indexed->setCount(3);
    indexed->draw();
    expectPixelNear(28, 28, {0, 0, 255, 255});
    EXPECT_EQ(integer(GL_ELEMENT_ARRAY_BUFFER_BINDING), 0);
}
