#include "vexel/core/VXDrawingPrimitives.h"

#include <GLES2/gl2.h>

#include "vexel/core/VXDirector.h"
#include "vexel/renderer/VXGLProgram.h"
#include "vexel/renderer/VXGLProgramCache.h"
#include "vexel/renderer/VXGLStateCache.h"
#include "vexel/renderer/VXRenderer.h"

namespace vexel {

namespace {

struct DrawPrimitivesState {
    bool initialized = false;
    GLProgram* shader = nullptr; // retained
    GLint colorLocation = -1;
    GLint pointSizeLocation = -1;
    GLfloat color[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    GLfloat pointSize = 1.0f;
};

DrawPrimitivesState& drawPrimitivesState()
{
    static DrawPrimitivesState state;
    return state;
}

bool lazyInitDrawPrimitives()
{
    DrawPrimitivesState& state = drawPrimitivesState();
    if (state.initialized) return true;
    GLProgram* shader = GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_NAME_POSITION_U_COLOR);
    if (!shader) return false;
    shader->retain();
    state.shader = shader;
    state.colorLocation = shader->getUniformLocation("u_color");
    state.pointSizeLocation = shader->getUniformLocation("u_pointSize");
    state.initialized = true;
    return true;
}

// Everything a draw shares before its glDrawArrays; false when the program is unavailable.
bool prepareDrawPrimitives(const GLfloat* vertices)
{
    if (!lazyInitDrawPrimitives()) return false;
    DrawPrimitivesState& state = drawPrimitivesState();
    GLStateCache::enableVertexAttribs(GLStateCache::VERTEX_ATTRIB_FLAG_POSITION);
    state.shader->use();
    state.shader->setUniformsForBuiltins();
    state.shader->setUniformLocationWith4fv(state.colorLocation, state.color, 1);
    GLStateCache::bindVAO(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 2, GL_FLOAT, GL_FALSE, 0, vertices);
    return true;
}

void countDrawPrimitives(unsigned int vertices)
{
    Director* director = Director::getInstanceIfCreated();
    if (Renderer* renderer = director ? director->getRenderer() : nullptr) {
        renderer->addDrawCalls(1);
        renderer->addDrawnIndices(vertices);
    }
}

} // namespace

void DrawPrimitives::drawPoint(const Vec2& point)
{
    const GLfloat vertex[2] = {point.x, point.y};
    if (!prepareDrawPrimitives(vertex)) return;
    DrawPrimitivesState& state = drawPrimitivesState();
    state.shader->setUniformLocationWith1f(state.pointSizeLocation, state.pointSize);
    glDrawArrays(GL_POINTS, 0, 1);
    countDrawPrimitives(1);
}

void DrawPrimitives::drawLine(const Vec2& origin, const Vec2& destination)
{
    const GLfloat vertices[4] = {origin.x, origin.y, destination.x, destination.y};
    if (!prepareDrawPrimitives(vertices)) return;
    glDrawArrays(GL_LINES, 0, 2);
    countDrawPrimitives(2);
}

void DrawPrimitives::drawPoly(const Vec2* vertices, unsigned int numberOfPoints, bool closePolygon)
{
    if (!vertices || numberOfPoints == 0) return;
    static_assert(sizeof(Vec2) == 2 * sizeof(GLfloat), "Vec2 is two packed floats");
    if (!prepareDrawPrimitives(&vertices[0].x)) return;
    glDrawArrays(closePolygon ? GL_LINE_LOOP : GL_LINE_STRIP, 0, static_cast<GLsizei>(numberOfPoints));
    countDrawPrimitives(numberOfPoints);
}

void DrawPrimitives::setPointSize(float pointSize)
{
    drawPrimitivesState().pointSize = pointSize * Director::getContentScaleFactorOrOne();
}

void DrawPrimitives::setDrawColor4B(uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    GLfloat* color = drawPrimitivesState().color;
    color[0] = r / 255.0f;
    color[1] = g / 255.0f;
    color[2] = b / 255.0f;
    color[3] = a / 255.0f;
}

void DrawPrimitives::drawPrimitivesFree()
{
    DrawPrimitivesState& state = drawPrimitivesState();
    VX_SAFE_RELEASE_NULL(state.shader);
    state.initialized = false;
}

} // namespace vexel
