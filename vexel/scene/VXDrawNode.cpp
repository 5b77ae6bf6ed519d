#include "vexel/scene/VXDrawNode.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <new>
#include <vector>

#include "vexel/actions/VXActionCatmullRom.h"
#include "vexel/core/VXConfiguration.h"
#include "vexel/core/VXDirector.h"
#include "vexel/core/VXLimits.h"
#include "vexel/core/VXLog.h"
#include "vexel/renderer/VXGLExtensions.h"
#include "vexel/renderer/VXGLProgram.h"
#include "vexel/renderer/VXGLProgramCache.h"
#include "vexel/renderer/VXGLProgramState.h"
#include "vexel/renderer/VXGLStateCache.h"
#include "vexel/renderer/VXRenderer.h"

namespace vexel {

namespace draw_node {

constexpr int kTriangleCapacity = 512;
constexpr int kPointCapacity = 64;
constexpr int kLineCapacity = 256;
constexpr GLsizei kStride = sizeof(V2F_C4B_T2F);
// 2π as the float the circle formulas use.
constexpr float kTwoPi = 6.2831855f;

V2F_C4B_T2F vertex(const Vec2& position, const Color4B& color, const Tex2F& texCoords = Tex2F())
{
    return V2F_C4B_T2F{position, color, texCoords};
}

Tex2F tex(const Vec2& v)
{
    return Tex2F(v.x, v.y);
}

void setAttribPointers()
{
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 2, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<const void*>(offsetof(V2F_C4B_T2F, vertices)));
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, kStride,
                          reinterpret_cast<const void*>(offsetof(V2F_C4B_T2F, colors)));
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_TEX_COORD, 2, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<const void*>(offsetof(V2F_C4B_T2F, texCoords)));
}

constexpr int64_t kMaxVertices = std::numeric_limits<int>::max() / kStride;

// Curves and circles make one point a segment: past the limit they are refused before anything is
// made of them.
bool segmentsFit(unsigned int segments)
{
    return segments > 0 && limits::withinLimit("DrawNode", "segment count", segments, limits::kMaxDrawSegments);
}

// The points of a circle (segments of them, plus the closing point when closing is asked for).
std::vector<Vec2> circlePoints(const Vec2& center, float radius, float angle, unsigned int segments, bool closing,
                               float scaleX, float scaleY)
{
    std::vector<Vec2> points;
    const float step = kTwoPi / static_cast<float>(segments);
    const unsigned int last = closing ? segments : segments - 1;
    points.reserve(static_cast<size_t>(last) + 2);
    for (unsigned int i = 0; i <= last; ++i) {
        const float a = step * static_cast<float>(i) + angle;
        points.emplace_back(radius * std::cos(a) * scaleX + center.x, radius * std::sin(a) * scaleY + center.y);
    }
    return points;
}

} // namespace draw_node

DrawNode* DrawNode::create()
{
    return createAutoreleased(new (std::nothrow) DrawNode(), [](DrawNode* node) { return node->init(); });
}

DrawNode::~DrawNode()
{
    std::free(_triangles.vertices);
    std::free(_points.vertices);
    std::free(_lines.vertices);
    for (Buffer* buffer : {&_triangles, &_points, &_lines}) {
        if (buffer->vbo) glDeleteBuffers(1, &buffer->vbo);
    }
    if (_usesVAO) {
        GLStateCache::bindVAO(0);
        for (Buffer* buffer : {&_triangles, &_points, &_lines}) {
            if (buffer->vao) GLExtensions::deleteVertexArrays(1, &buffer->vao);
        }
    }
}

bool DrawNode::init()
{
    _blendFunc = BlendFunc::PREMULTIPLIED_ALPHA;
    setGLProgramState(GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_POSITION_LENGTH_TEXTURE_COLOR));
    if (!ensureCapacity(_triangles, draw_node::kTriangleCapacity) || !ensureCapacity(_points, draw_node::kPointCapacity) ||
        !ensureCapacity(_lines, draw_node::kLineCapacity))
        return false;
    _usesVAO = Configuration::getInstance()->supportsShareableVAO();
    for (Buffer* buffer : {&_triangles, &_points, &_lines}) {
        setupBuffer(*buffer);
        buffer->dirty = true;
    }
    if (_usesVAO) GLStateCache::bindVAO(0);
    return true;
}

void DrawNode::setupBuffer(Buffer& buffer)
{
    if (_usesVAO) {
        GLExtensions::genVertexArrays(1, &buffer.vao);
        GLStateCache::bindVAO(buffer.vao);
    }
    glGenBuffers(1, &buffer.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, buffer.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(buffer.capacity) * draw_node::kStride, buffer.vertices,
                 GL_STREAM_DRAW);
    if (_usesVAO) {
        glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_POSITION);
        glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_COLOR);
        glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_TEX_COORD);
        draw_node::setAttribPointers();
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

bool DrawNode::ensureCapacity(Buffer& buffer, int n)
{
    if (n <= 0 || buffer.count + static_cast<int64_t>(n) <= buffer.capacity)
        return n >= 0;
    const int64_t capacity = buffer.capacity + std::max<int64_t>(buffer.capacity, n);
    void* grown = capacity <= draw_node::kMaxVertices
                      ? std::realloc(buffer.vertices, static_cast<size_t>(capacity) * draw_node::kStride)
                      : nullptr;
    if (!grown) {
        log("DrawNode: cannot grow a buffer of %d vertices by %d", buffer.capacity, n);
        return false;
    }
    buffer.vertices = static_cast<V2F_C4B_T2F*>(grown);
    // Uploads send the whole capacity; the unused tail is kept defined.
    std::fill(buffer.vertices + buffer.capacity, buffer.vertices + capacity, V2F_C4B_T2F{});
    buffer.capacity = static_cast<int>(capacity);
    return true;
}

void DrawNode::draw(Renderer* renderer, const Mat4& transform, uint32_t flags)
{
    if (!renderer)
        return;
    struct Pass {
        Buffer& buffer;
        void (DrawNode::*run)(const Mat4&, uint32_t);
    };
    for (const Pass& pass : {Pass{_triangles, &DrawNode::onDraw}, Pass{_points, &DrawNode::onDrawGLPoint},
                             Pass{_lines, &DrawNode::onDrawGLLine}}) {
        if (pass.buffer.count == 0)
            continue;
        pass.buffer.command.init(_globalZOrder, transform, flags);
        auto run = pass.run;
        pass.buffer.command.func = [this, run, transform, flags]() { (this->*run)(transform, flags); };
        renderer->addCommand(&pass.buffer.command);
    }
}

void DrawNode::drawBuffer(Buffer& buffer, GLProgram* program, GLenum primitive, const Mat4& transform)
{
    // A node made without its init (a script's new, whose "_ctor" did not init it) has no GL
    // buffers: its vertices are kept, but nothing is drawn, as a node without a program draws none.
    if (!program || buffer.count == 0 || !buffer.vbo)
        return;
    program->use();
    program->setUniformsForBuiltins(transform);
    GLStateCache::blendFunc(_blendFunc.src, _blendFunc.dst);
    if (buffer.dirty) {
        glBindBuffer(GL_ARRAY_BUFFER, buffer.vbo);
        // Orphan the old storage and send only what is used: a node refilled every frame does not
        // pay for its whole capacity.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(buffer.capacity) * draw_node::kStride, nullptr,
                     GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(buffer.count) * draw_node::kStride,
                        buffer.vertices);
        buffer.dirty = false;
    }
    if (_usesVAO) {
        GLStateCache::bindVAO(buffer.vao);
    } else {
        GLStateCache::bindVAO(0);
        GLStateCache::enableVertexAttribs(GLStateCache::VERTEX_ATTRIB_FLAG_POS_COLOR_TEX);
        glBindBuffer(GL_ARRAY_BUFFER, buffer.vbo);
        draw_node::setAttribPointers();
    }
    glDrawArrays(primitive, 0, buffer.count);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    if (_usesVAO)
        GLStateCache::bindVAO(0);
    Renderer* renderer = _director ? _director->getRenderer() : nullptr;
    if (renderer) {
        renderer->addDrawCalls(1);
        renderer->addDrawnIndices(static_cast<uint64_t>(buffer.count));
    }
}

void DrawNode::onDraw(const Mat4& transform, uint32_t /*flags*/)
{
    drawBuffer(_triangles, getGLProgram(), GL_TRIANGLES, transform);
}

void DrawNode::onDrawGLPoint(const Mat4& transform, uint32_t /*flags*/)
{
    GLProgram* program =
        GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_NAME_POSITION_COLOR_TEXASPOINTSIZE);
    drawBuffer(_points, program, GL_POINTS, transform);
}

void DrawNode::onDrawGLLine(const Mat4& transform, uint32_t /*flags*/)
{
    GLProgram* program =
        GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_NAME_POSITION_LENGTH_TEXTURE_COLOR);
    if (_lines.count > 0)
        glLineWidth(static_cast<GLfloat>(_lineWidth));
    drawBuffer(_lines, program, GL_LINES, transform);
}

void DrawNode::clear()
{
    for (Buffer* buffer : {&_triangles, &_points, &_lines}) {
        buffer->count = 0;
        buffer->dirty = true;
    }
    _lineWidth = DEFAULT_LINE_WIDTH;
}

// Points.

void DrawNode::drawPoint(const Vec2& position, float pointSize, const Color4F& color)
{
    if (!ensureCapacity(_points, 1))
        return;
    _points.vertices[_points.count++] = draw_node::vertex(position, Color4B(color), Tex2F(pointSize, 0));
    _points.dirty = true;
}

void DrawNode::drawPoints(const Vec2* position, unsigned int numberOfPoints, const Color4F& color)
{
    drawPoints(position, numberOfPoints, 1.0f, color);
}

void DrawNode::drawPoints(const Vec2* position, unsigned int numberOfPoints, float pointSize, const Color4F& color)
{
    if (!position || numberOfPoints == 0 || numberOfPoints > static_cast<unsigned int>(std::numeric_limits<int>::max()))
        return;
    if (!ensureCapacity(_points, static_cast<int>(numberOfPoints)))
        return;
    const Color4B color4B(color);
    for (unsigned int i = 0; i < numberOfPoints; ++i)
        _points.vertices[_points.count++] = draw_node::vertex(position[i], color4B, Tex2F(pointSize, 0));
    _points.dirty = true;
}

// Lines.

void DrawNode::appendLine(const Vec2& from, const Vec2& to, const Color4B& color)
{
    _lines.vertices[_lines.count++] = draw_node::vertex(from, color);
    _lines.vertices[_lines.count++] = draw_node::vertex(to, color);
}

void DrawNode::drawLine(const Vec2& origin, const Vec2& destination, const Color4F& color)
{
    if (!ensureCapacity(_lines, 2))
        return;
    appendLine(origin, destination, Color4B(color));
    _lines.dirty = true;
}

void DrawNode::drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color)
{
    drawRect(origin, Vec2(destination.x, origin.y), destination, Vec2(origin.x, destination.y), color);
}

void DrawNode::drawRect(const Vec2& p1, const Vec2& p2, const Vec2& p3, const Vec2& p4, const Color4F& color)
{
    const Vec2 corners[] = {p1, p2, p3, p4};
    drawPoly(corners, 4, true, color);
}

void DrawNode::drawPoly(const Vec2* poli, unsigned int numberOfPoints, bool closePolygon, const Color4F& color)
{
    if (!poli || numberOfPoints == 0 || numberOfPoints > static_cast<unsigned int>(std::numeric_limits<int>::max() / 2))
        return;
    const int count = static_cast<int>(numberOfPoints);
    const int vertexCount = closePolygon ? 2 * count : 2 * (count - 1);
    if (!ensureCapacity(_lines, vertexCount))
        return;
    const Color4B color4B(color);
    for (int i = 0; i + 1 < count; ++i)
        appendLine(poli[i], poli[i + 1], color4B);
    if (closePolygon)
        appendLine(poli[count - 1], poli[0], color4B);
    _lines.dirty = true;
}

void DrawNode::drawCircle(const Vec2& center, float radius, float angle, unsigned int segments,
                          bool drawLineToCenter, float scaleX, float scaleY, const Color4F& color)
{
    if (!draw_node::segmentsFit(segments))
        return;
    std::vector<Vec2> points = draw_node::circlePoints(center, radius, angle, segments, true, scaleX, scaleY);
    if (drawLineToCenter)
        points.push_back(center);
    drawPoly(points.data(), static_cast<unsigned int>(points.size()), true, color);
}

void DrawNode::drawCircle(const Vec2& center, float radius, float angle, unsigned int segments,
                          bool drawLineToCenter, const Color4F& color)
{
    drawCircle(center, radius, angle, segments, drawLineToCenter, 1.0f, 1.0f, color);
}

template <typename PointAt>
void DrawNode::drawCurve(unsigned int segments, const Vec2& destination, const Color4F& color, PointAt pointAt)
{
    if (!draw_node::segmentsFit(segments))
        return;
    std::vector<Vec2> points;
    points.reserve(static_cast<size_t>(segments) + 1);
    float t = 0.0f;
    for (unsigned int i = 0; i < segments; ++i) {
        points.push_back(pointAt(t));
        t += 1.0f / static_cast<float>(segments);
    }
    points.push_back(destination);
    drawPoly(points.data(), static_cast<unsigned int>(points.size()), false, color);
}

void DrawNode::drawQuadBezier(const Vec2& origin, const Vec2& control, const Vec2& destination,
                              unsigned int segments, const Color4F& color)
{
    drawCurve(segments, destination, color, [&](float t) {
        const float u = 1.0f - t;
        return origin * (u * u) + control * (2.0f * u * t) + destination * (t * t);
    });
}

void DrawNode::drawCubicBezier(const Vec2& origin, const Vec2& control1, const Vec2& control2,
                               const Vec2& destination, unsigned int segments, const Color4F& color)
{
    drawCurve(segments, destination, color, [&](float t) {
        const float u = 1.0f - t;
        return origin * (u * u * u) + control1 * (3.0f * u * u * t) + control2 * (3.0f * u * t * t) +
               destination * (t * t * t);
    });
}

void DrawNode::drawCardinalSpline(PointArray* config, float tension, unsigned int segments, const Color4F& color)
{
    if (!config || config->count() == 0 || !draw_node::segmentsFit(segments))
        return;
    const ssize_t n = config->count();
    const float deltaT = 1.0f / static_cast<float>(n);
    std::vector<Vec2> points;
    points.reserve(static_cast<size_t>(segments) + 1);
    for (unsigned int i = 0; i <= segments; ++i) {
        const float dt = static_cast<float>(i) / static_cast<float>(segments);
        ssize_t p = n - 1;
        float lt = 1.0f;
        if (dt != 1.0f) {
            p = static_cast<ssize_t>(dt / deltaT);
            lt = (dt - deltaT * static_cast<float>(p)) / deltaT;
        }
        points.push_back(cardinalSplineAt(config->getControlPointAtIndex(p - 1), config->getControlPointAtIndex(p),
                                          config->getControlPointAtIndex(p + 1),
                                          config->getControlPointAtIndex(p + 2), tension, lt));
    }
    drawPoly(points.data(), static_cast<unsigned int>(points.size()), false, color);
}

void DrawNode::drawCatmullRom(PointArray* points, unsigned int segments, const Color4F& color)
{
    drawCardinalSpline(points, 0.5f, segments, color);
}

// Triangles.

void DrawNode::appendTriangle(const V2F_C4B_T2F& a, const V2F_C4B_T2F& b, const V2F_C4B_T2F& c)
{
    _triangles.vertices[_triangles.count++] = a;
    _triangles.vertices[_triangles.count++] = b;
    _triangles.vertices[_triangles.count++] = c;
}

void DrawNode::drawDot(const Vec2& position, float radius, const Color4F& color)
{
    if (!ensureCapacity(_triangles, 6))
        return;
    const Color4B c(color);
    const V2F_C4B_T2F a = draw_node::vertex(Vec2(position.x - radius, position.y - radius), c, Tex2F(-1, -1));
    const V2F_C4B_T2F b = draw_node::vertex(Vec2(position.x - radius, position.y + radius), c, Tex2F(-1, 1));
    const V2F_C4B_T2F cc = draw_node::vertex(Vec2(position.x + radius, position.y + radius), c, Tex2F(1, 1));
    const V2F_C4B_T2F d = draw_node::vertex(Vec2(position.x + radius, position.y - radius), c, Tex2F(1, -1));
    appendTriangle(a, b, cc);
    appendTriangle(a, cc, d);
    _triangles.dirty = true;
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color)
{
    if (!ensureCapacity(_triangles, 18))
        return;
    using draw_node::tex;
    using draw_node::vertex;
    const Color4B c(color);
    const Vec2& a = from;
    const Vec2& b = to;
    const Vec2 n = (b - a).getPerp().getNormalized();
    const Vec2 t = n.getPerp();
    const Vec2 nw = n * radius;
    const Vec2 tw = t * radius;
    const Vec2 v0 = b - (nw + tw);
    const Vec2 v1 = b + (nw - tw);
    const Vec2 v2 = b - nw;
    const Vec2 v3 = b + nw;
    const Vec2 v4 = a - nw;
    const Vec2 v5 = a + nw;
    const Vec2 v6 = a - (nw - tw);
    const Vec2 v7 = a + (nw + tw);
    appendTriangle(vertex(v0, c, tex(-(n + t))), vertex(v1, c, tex(n - t)), vertex(v2, c, tex(-n)));
    appendTriangle(vertex(v3, c, tex(n)), vertex(v1, c, tex(n - t)), vertex(v2, c, tex(-n)));
    appendTriangle(vertex(v3, c, tex(n)), vertex(v4, c, tex(-n)), vertex(v2, c, tex(-n)));
    appendTriangle(vertex(v3, c, tex(n)), vertex(v4, c, tex(-n)), vertex(v5, c, tex(n)));
    appendTriangle(vertex(v6, c, tex(t - n)), vertex(v4, c, tex(-n)), vertex(v5, c, tex(n)));
    appendTriangle(vertex(v6, c, tex(t - n)), vertex(v7, c, tex(t + n)), vertex(v5, c, tex(n)));
    _triangles.dirty = true;
}

void DrawNode::drawPolygon(const Vec2* verts, int count, const Color4F& fillColor, float borderWidth,
                           const Color4F& borderColor)
{
    if (!verts || count < 2 || count > std::numeric_limits<int>::max() / 9)
        return;
    using draw_node::tex;
    using draw_node::vertex;
    const bool outline = borderColor.a > 0.0f && borderWidth > 0.0f;
    const int triangleCount = outline ? 3 * count - 2 : count - 2;
    if (!ensureCapacity(_triangles, 3 * triangleCount))
        return;
    const Color4B fill(fillColor);
    for (int i = 0; i + 2 < count; ++i)
        appendTriangle(vertex(verts[0], fill), vertex(verts[i + 1], fill), vertex(verts[i + 2], fill));
    if (outline) {
        const Color4B border(borderColor);
        std::vector<Vec2> offsets(static_cast<size_t>(count));
        std::vector<Vec2> normals(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            const Vec2& a = verts[(i - 1 + count) % count];
            const Vec2& b = verts[i];
            const Vec2& c = verts[(i + 1) % count];
            const Vec2 n1 = (b - a).getPerp().getNormalized();
            const Vec2 n2 = (c - b).getPerp().getNormalized();
            offsets[i] = (n1 + n2) * (1.0f / (n1.dot(n2) + 1.0f));
            normals[i] = n2;
        }
        for (int i = 0; i < count; ++i) {
            const int j = (i + 1) % count;
            const Vec2 inner0 = verts[i] - offsets[i] * borderWidth;
            const Vec2 inner1 = verts[j] - offsets[j] * borderWidth;
            const Vec2 outer0 = verts[i] + offsets[i] * borderWidth;
            const Vec2 outer1 = verts[j] + offsets[j] * borderWidth;
            const Vec2& n = normals[i];
            appendTriangle(vertex(inner0, border, tex(-n)), vertex(inner1, border, tex(-n)),
                           vertex(outer1, border, tex(n)));
            appendTriangle(vertex(inner0, border, tex(-n)), vertex(outer0, border, tex(n)),
                           vertex(outer1, border, tex(n)));
        }
    }
    _triangles.dirty = true;
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color)
{
    const Vec2 corners[] = {origin, Vec2(destination.x, origin.y), destination, Vec2(origin.x, destination.y)};
    drawPolygon(corners, 4, color, 0.0f, Color4F(0, 0, 0, 0));
}

void DrawNode::drawSolidPoly(const Vec2* poli, unsigned int numberOfPoints, const Color4F& color)
{
    if (numberOfPoints > static_cast<unsigned int>(std::numeric_limits<int>::max()))
        return;
    drawPolygon(poli, static_cast<int>(numberOfPoints), color, 0.0f, Color4F(0, 0, 0, 0));
}

void DrawNode::drawSolidCircle(const Vec2& center, float radius, float angle, unsigned int segments, float scaleX,
                               float scaleY, const Color4F& color)
{
    if (!draw_node::segmentsFit(segments))
        return;
    const std::vector<Vec2> points = draw_node::circlePoints(center, radius, angle, segments, false, scaleX, scaleY);
    drawSolidPoly(points.data(), static_cast<unsigned int>(points.size()), color);
}

void DrawNode::drawSolidCircle(const Vec2& center, float radius, float angle, unsigned int segments,
                               const Color4F& color)
{
    drawSolidCircle(center, radius, angle, segments, 1.0f, 1.0f, color);
}

void DrawNode::drawTriangle(const Vec2& p1, const Vec2& p2, const Vec2& p3, const Color4F& color)
{
    if (!ensureCapacity(_triangles, 3))
        return;
    const Color4B c(color);
    appendTriangle(draw_node::vertex(p1, c), draw_node::vertex(p2, c), draw_node::vertex(p3, c));
    _triangles.dirty = true;
}

} // namespace vexel
