#pragma once

#include <string>
#include <vector>

#include "vexel/math/VXGeometry.h"
#include "vexel/math/VXTypes.h"
#include "vexel/renderer/VXTrianglesCommand.h"

namespace vexel {

// The geometry a sprite draws: indexed triangles with texture coordinates, and the texture
// rectangle (in pixels) and file they came from. Usually it only points at a sprite's quad; a
// polygon sprite's info owns its arrays. Copies always own what they copied.
class PolygonInfo {
public:
    PolygonInfo() = default;
    PolygonInfo(const PolygonInfo& other);
    PolygonInfo& operator=(const PolygonInfo& other);
    ~PolygonInfo();

    // Points at the quad's four vertices (the quad's own memory, which must outlive this record)
    // with the quad indices 0, 1, 2, 3, 2, 1.
    void setQuad(V3F_C4B_T2F_Quad* quad);
    // Takes ownership of arrays allocated with std::malloc (as AutoPolygon::triangulate returns them).
    void setTriangles(const TrianglesCommand::Triangles& other);

    int getVertCount() const { return static_cast<int>(triangles.vertCount); }
    // Spelled so: the name callers know.
    int getTriaglesCount() const { return static_cast<int>(triangles.indexCount / 3); }
    // Signed: the sign follows the winding of the triangles.
    float getArea() const;

    bool isVertsOwner() const { return _isVertsOwner; }

    // First: what a sprite's draw reads.
    TrianglesCommand::Triangles triangles;
    Rect rect;
    std::string filename;

private:
    void releaseVertsAndIndices();

    bool _isVertsOwner = true;
};

class Image;

// Makes a PolygonInfo that covers only the opaque part of an image: marching squares trace the
// outline of the pixels whose alpha byte exceeds a threshold, Ramer-Douglas-Peucker simplifies
// it, Clipper grows it by epsilon and clips it to the rectangle, a constrained Delaunay
// triangulation fills it and texture coordinates are computed from the image size. Lives for one
// generation; the image it decodes goes with it. Failures give empty results with a log line.
class AutoPolygon {
public:
    static constexpr float DEFAULT_EPSILON = 2.0f;
    static constexpr float DEFAULT_THRESHOLD = 0.05f;

    explicit AutoPolygon(const std::string& filename);
    ~AutoPolygon();
    AutoPolygon(const AutoPolygon&) = delete;
    AutoPolygon& operator=(const AutoPolygon&) = delete;

    // rect is in points; the zero rectangle means the whole image.
    static PolygonInfo generatePolygon(const std::string& filename, const Rect& rect = Rect::ZERO,
                                       float epsilon = DEFAULT_EPSILON, float threshold = DEFAULT_THRESHOLD);
    PolygonInfo generateTriangles(const Rect& rect = Rect::ZERO, float epsilon = DEFAULT_EPSILON,
                                  float threshold = DEFAULT_THRESHOLD);

    // The steps of generateTriangles. rect is in pixels; points come out in points, y upwards
    // from the rectangle's bottom edge.
    std::vector<Vec2> trace(const Rect& rect, float threshold = DEFAULT_THRESHOLD);
    std::vector<Vec2> reduce(const std::vector<Vec2>& points, const Rect& rect, float epsilon = DEFAULT_EPSILON);
    std::vector<Vec2> expand(const std::vector<Vec2>& points, const Rect& rect, float epsilon);
    // Arrays allocated with std::malloc, for PolygonInfo::setTriangles; empty on failure.
    TrianglesCommand::Triangles triangulate(const std::vector<Vec2>& points);
    void calculateUV(const Rect& rect, V3F_C4B_T2F* verts, int64_t count);

private:
    // The pixel rectangle for a rectangle in points; false (logged) when it does not lie within
    // the image.
    bool getRealRect(const Rect& rect, Rect* realRect) const;
    bool findFirstOpaquePixel(const Rect& rect, float threshold, int* x, int* y) const;
    std::vector<Vec2> marchSquare(const Rect& rect, int startX, int startY, float threshold) const;
    unsigned int getSquareValue(int x, int y, const Rect& rect, float threshold) const;
    // 0 outside the image.
    unsigned char getAlphaByPos(int x, int y) const;

    Image* _image = nullptr;
    const unsigned char* _data = nullptr; // 4 bytes a pixel, alpha last; null when unusable
    std::string _filename;
    unsigned int _width = 0;
    unsigned int _height = 0;
    float _scaleFactor = 1.0f;
};

} // namespace vexel
