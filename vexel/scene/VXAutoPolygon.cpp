#include "vexel/scene/VXAutoPolygon.h"

#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>
#include <exception>
#include <unordered_set>

#include "vexel/core/VXDirector.h"
#include "vexel/core/VXLog.h"
#include "vexel/platform/VXImage.h"

namespace vexel {

namespace auto_polygon {

// Clipper works on integers: point coordinates times this, truncated.
constexpr float kClipperScale = 10.0f;

float perpendicularDistance(const Vec2& p, const Vec2& start, const Vec2& end)
{
    if (start.x == end.x)
        return std::fabs(p.x - end.x);
    if (start.y == end.y)
        return std::fabs(p.y - end.y);
    const float slope = (end.y - start.y) / (end.x - start.x);
    const float intercept = start.y - slope * start.x;
    return std::fabs(slope * p.x - p.y + intercept) / std::sqrt(slope * slope + 1.0f);
}

// Ramer-Douglas-Peucker over ranges kept on an explicit stack, so a long outline cannot exhaust
// the call stack; keeps the same points as the recursive split-and-join.
std::vector<Vec2> rdp(const std::vector<Vec2>& points, float epsilon)
{
    if (points.size() < 3)
        return points;
    std::vector<bool> keep(points.size(), false);
    keep.front() = keep.back() = true;
    std::vector<std::pair<size_t, size_t>> ranges{{0, points.size() - 1}};
    while (!ranges.empty()) {
        const auto [first, last] = ranges.back();
        ranges.pop_back();
        if (last - first < 2)
            continue;
        size_t index = first;
        float maxDistance = 0.0f;
        for (size_t i = first + 1; i < last; ++i) {
            const float distance = perpendicularDistance(points[i], points[first], points[last]);
            if (distance > maxDistance) {
                maxDistance = distance;
                index = i;
            }
        }
        if (index != first && maxDistance > epsilon) {
            keep[index] = true;
            ranges.emplace_back(first, index);
            ranges.emplace_back(index, last);
        }
    }
    std::vector<Vec2> result;
    for (size_t i = 0; i < points.size(); ++i) {
        if (keep[i])
            result.push_back(points[i]);
    }
    return result;
}

const ClipperLib::PolyNode* firstOuter(const ClipperLib::PolyTree& tree)
{
    const ClipperLib::PolyNode* node = tree.GetFirst();
    while (node && node->IsHole())
        node = node->GetNext();
    return node;
}

} // namespace auto_polygon

AutoPolygon::AutoPolygon(const std::string& filename) : _filename(filename)
{
    if (Director* director = Director::getInstanceIfCreated())
        _scaleFactor = director->getContentScaleFactor();
    if (!(_scaleFactor > 0.0f) || !std::isfinite(_scaleFactor))
        _scaleFactor = 1.0f;
    _image = new (std::nothrow) Image();
    if (!_image || !_image->initWithImageFile(filename)) {
        log("AUTOPOLYGON: cannot load the image %s", filename.c_str());
        return;
    }
    const int64_t width = _image->getWidth();
    const int64_t height = _image->getHeight();
    // Tracing reads four bytes a pixel: anything else would be read past its end.
    if (_image->getRenderFormat() != Texture2D::PixelFormat::RGBA8888 || width <= 0 || height <= 0 ||
        !_image->getData() || _image->getDataLen() < width * height * 4) {
        log("AUTOPOLYGON: %s is not a 32-bit RGBA image", filename.c_str());
        return;
    }
    _data = _image->getData();
    _width = static_cast<unsigned int>(width);
    _height = static_cast<unsigned int>(height);
}

AutoPolygon::~AutoPolygon()
{
    if (_image)
        _image->release();
}

PolygonInfo AutoPolygon::generatePolygon(const std::string& filename, const Rect& rect, float epsilon,
                                         float threshold)
{
    AutoPolygon autoPolygon(filename);
    return autoPolygon.generateTriangles(rect, epsilon, threshold);
}

PolygonInfo AutoPolygon::generateTriangles(const Rect& rect, float epsilon, float threshold)
{
    PolygonInfo info;
    info.filename = _filename;
    Rect realRect;
    if (!getRealRect(rect, &realRect))
        return info;
    std::vector<Vec2> points = trace(realRect, threshold);
    points = reduce(points, realRect, epsilon);
    points = expand(points, realRect, epsilon);
    TrianglesCommand::Triangles triangles = triangulate(points);
    calculateUV(realRect, triangles.verts, triangles.vertCount);
    info.rect = realRect;
    info.setTriangles(triangles);
    return info;
}

bool AutoPolygon::getRealRect(const Rect& rect, Rect* realRect) const
{
    if (!_data) {
        log("AUTOPOLYGON: no usable image for %s", _filename.c_str());
        return false;
    }
    if (rect.equals(Rect::ZERO)) {
        *realRect = Rect(0, 0, static_cast<float>(_width), static_cast<float>(_height));
        return true;
    }
    const Rect r(rect.origin.x * _scaleFactor, rect.origin.y * _scaleFactor, rect.size.width * _scaleFactor,
                 rect.size.height * _scaleFactor);
    const bool finite = std::isfinite(r.origin.x) && std::isfinite(r.origin.y) && std::isfinite(r.size.width) &&
                        std::isfinite(r.size.height);
    if (!finite || r.size.width < 1.0f || r.size.height < 1.0f || r.origin.x < 0.0f || r.origin.y < 0.0f ||
        r.getMaxX() > static_cast<float>(_width) || r.getMaxY() > static_cast<float>(_height)) {
        log("AUTOPOLYGON: rect (%f, %f, %f, %f) does not lie within %s (%u x %u pixels)", r.origin.x, r.origin.y,
            r.size.width, r.size.height, _filename.c_str(), _width, _height);
        return false;
    }
    *realRect = r;
    return true;
}

unsigned char AutoPolygon::getAlphaByPos(int x, int y) const
{
    if (!_data || x < 0 || y < 0 || static_cast<unsigned int>(x) >= _width || static_cast<unsigned int>(y) >= _height)
        return 0;
    return _data[(static_cast<size_t>(y) * _width + static_cast<size_t>(x)) * 4 + 3];
}

bool AutoPolygon::findFirstOpaquePixel(const Rect& rect, float threshold, int* x, int* y) const
{
    // Rows and columns outside the image hold no pixel: the scan stays within it.
    const float endY = std::min(rect.origin.y + rect.size.height, static_cast<float>(_height));
    const float endX = std::min(rect.origin.x + rect.size.width, static_cast<float>(_width));
    const int startY = static_cast<int>(std::max(rect.origin.y, 0.0f));
    const int startX = static_cast<int>(std::max(rect.origin.x, 0.0f));
    for (int row = startY; row < endY; ++row) {
        for (int column = startX; column < endX; ++column) {
            if (getAlphaByPos(column, row) > threshold) {
                *x = column;
                *y = row;
                return true;
            }
        }
    }
    return false;
}

unsigned int AutoPolygon::getSquareValue(int x, int y, const Rect& rect, float threshold) const
{
    const Rect testRect(rect.origin.x, rect.origin.y, rect.size.width - 2, rect.size.height - 2);
    auto opaque = [&](int px, int py) {
        return testRect.containsPoint(Vec2(static_cast<float>(px), static_cast<float>(py))) &&
               getAlphaByPos(px, py) > threshold;
    };
    unsigned int value = 0;
    if (opaque(x - 1, y - 1))
        value += 1;
    if (opaque(x, y - 1))
        value += 2;
    if (opaque(x - 1, y))
        value += 4;
    if (opaque(x, y))
        value += 8;
    return value;
}

std::vector<Vec2> AutoPolygon::trace(const Rect& rect, float threshold)
{
    int x = 0;
    int y = 0;
    if (!_data || !findFirstOpaquePixel(rect, threshold, &x, &y)) {
        log("AUTOPOLYGON: no pixel of %s in the rect has an alpha above %f", _filename.c_str(), threshold);
        return {};
    }
    return marchSquare(rect, x, y + 1, threshold);
}

std::vector<Vec2> AutoPolygon::marchSquare(const Rect& rect, int startX, int startY, float threshold) const
{
    const unsigned int startValue = getSquareValue(startX, startY, rect, threshold);
    // An empty or full start square has no edge to follow and would never come back.
    if (startValue == 0 || startValue == 15) {
        log("AUTOPOLYGON: cannot trace %s from (%d, %d): the first opaque pixel lies on the rect's edge",
            _filename.c_str(), startX, startY);
        return {};
    }
    // A closed walk crosses each lattice edge at most once in each direction, and it only meets
    // edges next to pixels of the image.
    const int64_t spanX = static_cast<int64_t>(std::min(rect.size.width, static_cast<float>(_width)));
    const int64_t spanY = static_cast<int64_t>(std::min(rect.size.height, static_cast<float>(_height)));
    const int64_t maxSteps = 4 * (spanX + 2) * (spanY + 2);
    std::vector<Vec2> points;
    std::unordered_set<int64_t> case9s;
    std::unordered_set<int64_t> case6s;
    int x = startX;
    int y = startY;
    int stepX = 0;
    int stepY = 0;
    int prevX = 0;
    int prevY = 0;
    for (int64_t steps = 0;; ++steps) {
        if (steps >= maxSteps) {
            log("AUTOPOLYGON: tracing %s did not close after %lld steps", _filename.c_str(),
                static_cast<long long>(maxSteps));
            return {};
        }
        const int64_t position = static_cast<int64_t>(y) * _width + x;
        switch (getSquareValue(x, y, rect, threshold)) {
        case 1: case 5: case 13:
            stepX = 0; stepY = -1;
            break;
        case 8: case 10: case 11:
            stepX = 0; stepY = 1;
            break;
        case 4: case 12: case 14:
            stepX = -1; stepY = 0;
            break;
        case 2: case 3: case 7:
            stepX = 1; stepY = 0;
            break;
        case 9:
            if (case9s.erase(position)) {
                stepX = 0; stepY = 1;
            } else {
                case9s.insert(position);
                stepX = 0; stepY = -1;
            }
            break;
        case 6:
            if (case6s.erase(position)) {
                stepX = -1; stepY = 0;
            } else {
                case6s.insert(position);
                stepX = 1; stepY = 0;
            }
            break;
        default: // 0 and 15 keep the previous step
            break;
        }
        x += stepX;
        y += stepY;
        const Vec2 point((static_cast<float>(x) - rect.origin.x) / _scaleFactor,
                         (rect.size.height - static_cast<float>(y) + rect.origin.y) / _scaleFactor);
        if (stepX == prevX && stepY == prevY && !points.empty())
            points.back() = point;
        else
            points.push_back(point);
        prevX = stepX;
        prevY = stepY;
        if (x == startX && y == startY)
            return points;
    }
}

std::vector<Vec2> AutoPolygon::reduce(const std::vector<Vec2>& points, const Rect& rect, float epsilon)
{
    const size_t size = points.size();
    if (size < 3) {
        log("AUTOPOLYGON: cannot reduce points for %s that has less than 3 points in input, e: %f",
            _filename.c_str(), epsilon);
        return {};
    }
    if (size < 9) {
        log("AUTOPOLYGON: cannot reduce points for %s e: %f", _filename.c_str(), epsilon);
        return points;
    }
    const float maxEp = std::max(0.0f, std::min(rect.size.width, rect.size.height) / _scaleFactor / 2.0f);
    const float ep = std::clamp(epsilon, 0.0f, maxEp);
    std::vector<Vec2> result = auto_polygon::rdp(points, ep);
    const Vec2 first = result.front();
    const Vec2 last = result.back();
    if (result.size() > 1 && last.y > first.y && last.distance(first) < ep * 0.5f) {
        result.front().y = last.y;
        result.pop_back();
    }
    return result;
}

std::vector<Vec2> AutoPolygon::expand(const std::vector<Vec2>& points, const Rect& rect, float epsilon)
{
    if (points.size() < 3) {
        log("AUTOPOLYGON: cannot expand points for %s with less than 3 points, e: %f", _filename.c_str(), epsilon);
        return {};
    }
    using namespace ClipperLib;
    const float scale = auto_polygon::kClipperScale;
    try {
        Path subject;
        for (const Vec2& p : points)
            subject.emplace_back(static_cast<cInt>(p.x * scale), static_cast<cInt>(p.y * scale));
        ClipperOffset offset(2.0, 0.25);
        offset.AddPath(subject, jtMiter, etClosedPolygon);
        PolyTree expanded;
        offset.Execute(expanded, epsilon * scale);
        const PolyNode* outer = auto_polygon::firstOuter(expanded);
        if (!expanded.GetFirst() || !outer) {
            log("AUTOPOLYGON: Clipper failed to expand the points");
            return points;
        }
        const cInt w = static_cast<cInt>(rect.size.width / _scaleFactor * scale);
        const cInt h = static_cast<cInt>(rect.size.height / _scaleFactor * scale);
        const Path clipRect{IntPoint(0, 0), IntPoint(w, 0), IntPoint(w, h), IntPoint(0, h)};
        Clipper clipper;
        clipper.StrictlySimple(true);
        clipper.AddPath(outer->Contour, ptSubject, true);
        clipper.AddPath(clipRect, ptClip, true);
        PolyTree clipped;
        clipper.Execute(ctIntersection, clipped, pftEvenOdd, pftEvenOdd);
        const PolyNode* inside = auto_polygon::firstOuter(clipped);
        if (!inside) {
            log("AUTOPOLYGON: the expanded outline of %s lies outside its rect", _filename.c_str());
            return {};
        }
        std::vector<Vec2> result;
        result.reserve(inside->Contour.size());
        for (const IntPoint& p : inside->Contour)
            result.emplace_back(static_cast<float>(p.X) / scale, static_cast<float>(p.Y) / scale);
        return result;
    } catch (const std::exception& e) {
        log("AUTOPOLYGON: Clipper failed on %s: %s", _filename.c_str(), e.what());
        return {};
    }
}

void AutoPolygon::calculateUV(const Rect& rect, V3F_C4B_T2F* verts, int64_t count)
{
    if (!verts || _width == 0 || _height == 0)
        return;
    for (int64_t i = 0; i < count; ++i) {
        const Vec3& p = verts[i].vertices;
        verts[i].texCoords.u = (p.x * _scaleFactor + rect.origin.x) / static_cast<float>(_width);
        verts[i].texCoords.v = (rect.origin.y + rect.size.height - p.y * _scaleFactor) / static_cast<float>(_height);
    }
}

} // namespace vexel
