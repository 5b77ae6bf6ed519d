#pragma once

#include <GLES2/gl2.h>

#include <cstdint>

#include "vexel/math/VXTypes.h"
#include "vexel/renderer/VXCustomCommand.h"
#include "vexel/scene/VXNode.h"

namespace vexel {

class GLProgram;
class PointArray;

// Accumulates vector primitives in three client-side vertex buffers (filled triangles, GL points,
// GL lines) and draws them every frame until clear(). Filled shapes keep only the fragments whose
// interpolated texture coordinate lies within the unit circle, which rounds dots and segment caps.
class DrawNode : public Node {
public:
    static constexpr int DEFAULT_LINE_WIDTH = 2;

    static DrawNode* create();

    bool init() override;
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
    using Node::draw;

    // Points: the texture coordinate's x carries the point size.
    void drawPoint(const Vec2& position, float pointSize, const Color4F& color);
    void drawPoints(const Vec2* position, unsigned int numberOfPoints, const Color4F& color);
    void drawPoints(const Vec2* position, unsigned int numberOfPoints, float pointSize, const Color4F& color);

    // Lines, drawn setLineWidth pixels wide.
    void drawLine(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawRect(const Vec2& p1, const Vec2& p2, const Vec2& p3, const Vec2& p4, const Color4F& color);
    void drawPoly(const Vec2* poli, unsigned int numberOfPoints, bool closePolygon, const Color4F& color);
    // Angles in radians, counter-clockwise from the x axis.
    void drawCircle(const Vec2& center, float radius, float angle, unsigned int segments, bool drawLineToCenter,
                    float scaleX, float scaleY, const Color4F& color);
    void drawCircle(const Vec2& center, float radius, float angle, unsigned int segments, bool drawLineToCenter,
                    const Color4F& color);
    void drawQuadBezier(const Vec2& origin, const Vec2& control, const Vec2& destination, unsigned int segments,
                        const Color4F& color);
    void drawCubicBezier(const Vec2& origin, const Vec2& control1, const Vec2& control2, const Vec2& destination,
                         unsigned int segments, const Color4F& color);
    // Through every control point of the array; tension 0.5 is Catmull-Rom.
    void drawCardinalSpline(PointArray* config, float tension, unsigned int segments, const Color4F& color);
    void drawCatmullRom(PointArray* points, unsigned int segments, const Color4F& color);

    // Filled shapes.
    void drawDot(const Vec2& position, float radius, const Color4F& color);
    // A line `radius` thick on each side with semicircular caps.
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    // A fan from the first point (convex polygons), with a border of borderWidth on each side of the
    // outline when the border colour is not transparent.
    void drawPolygon(const Vec2* verts, int count, const Color4F& fillColor, float borderWidth,
                     const Color4F& borderColor);
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawSolidPoly(const Vec2* poli, unsigned int numberOfPoints, const Color4F& color);
    void drawSolidCircle(const Vec2& center, float radius, float angle, unsigned int segments, float scaleX,
                         float scaleY, const Color4F& color);
    void drawSolidCircle(const Vec2& center, float radius, float angle, unsigned int segments, const Color4F& color);
    void drawTriangle(const Vec2& p1, const Vec2& p2, const Vec2& p3, const Color4F& color);

    // Empties the three buffers (their capacity and GL objects stay) and resets the line width.
    void clear();

    const BlendFunc& getBlendFunc() const { return _blendFunc; }
    void setBlendFunc(const BlendFunc& blendFunc) { _blendFunc = blendFunc; }
    void setLineWidth(int lineWidth) { _lineWidth = lineWidth; }
    int getLineWidth() const { return _lineWidth; }

    // The three passes the render commands run; callable directly with a current context.
    void onDraw(const Mat4& transform, uint32_t flags);
    void onDrawGLPoint(const Mat4& transform, uint32_t flags);
    void onDrawGLLine(const Mat4& transform, uint32_t flags);

    // Vertices waiting in each buffer.
    int getTriangleVertexCount() const { return _triangles.count; }
    int getPointVertexCount() const { return _points.count; }
    int getLineVertexCount() const { return _lines.count; }
    int getTriangleCapacity() const { return _triangles.capacity; }

    DrawNode() = default;
    ~DrawNode() override;

private:
    // A client-side vertex array with its GL buffer (and vertex array object when shareable VAOs
    // are in use) and the command that draws it.
    struct Buffer {
        int capacity = 0;
        int count = 0;
        V2F_C4B_T2F* vertices = nullptr;
        bool dirty = true;
        GLuint vao = 0;
        GLuint vbo = 0;
        CustomCommand command;
    };

    // Room for n more vertices; false (with a log line) when it cannot be made.
    bool ensureCapacity(Buffer& buffer, int n);
    void setupBuffer(Buffer& buffer);
    void drawBuffer(Buffer& buffer, GLProgram* program, GLenum primitive, const Mat4& transform);
    void appendTriangle(const V2F_C4B_T2F& a, const V2F_C4B_T2F& b, const V2F_C4B_T2F& c);
    void appendLine(const Vec2& from, const Vec2& to, const Color4B& color);
    // An open line through pointAt(t) for t = 0, 1/segments, ... and then the destination itself.
    template <typename PointAt>
    void drawCurve(unsigned int segments, const Vec2& destination, const Color4F& color, PointAt pointAt);

    Buffer _triangles;
    Buffer _points;
    Buffer _lines;
    BlendFunc _blendFunc = BlendFunc::PREMULTIPLIED_ALPHA;
    int _lineWidth = DEFAULT_LINE_WIDTH;
    bool _usesVAO = false;
};

} // namespace vexel
