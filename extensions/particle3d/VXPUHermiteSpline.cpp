#include "extensions/particle3d/VXPUHermiteSpline.h"

#include "vexel/core/VXLimits.h"

namespace vexel {

namespace {

const Vec3 kNoPoint;

} // namespace

PUHermiteSpline::PUHermiteSpline()
{
    // The Hermite basis, rows applied to (t^3, t^2, t, 1); Mat4 stores columns.
    const float rows[4][4] = {{2, -2, 1, 1}, {-3, 3, -2, -1}, {0, 0, 1, 0}, {1, 0, 0, 0}};
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) _coefficients.m[column * 4 + row] = rows[row][column];
}

void PUHermiteSpline::addPoint(const Vec3& point)
{
    // Counted in 16 bits: a point past that could not be told.
    if (_points.size() >= size_t(limits::kMaxSplinePoints)) {
        if (!_full) limits::withinLimit("PUHermiteSpline", "points", _points.size() + 1, limits::kMaxSplinePoints);
        _full = true;
        return;
    }
    _points.push_back(point);
    if (!_autoComputeTangents) return;
    const size_t n = _points.size();
    // A new last point changes only the tangents of its neighbour and of the two ends (the first
    // depends on the point before the last once the curve closes): a curve of many points is built
    // in linear time.
    if (n < 3 || _tangents.size() + 1 != n) {
        computeTangents();
        return;
    }
    _tangents.resize(n);
    for (size_t i : {size_t(0), n - 2, n - 1}) _tangents[i] = tangentAt(i);
}

const Vec3& PUHermiteSpline::getPoint(unsigned index) const
{
    return index < _points.size() ? _points[index] : kNoPoint;
}

void PUHermiteSpline::clear()
{
    _points.clear();
    _tangents.clear();
    _full = false;
}

void PUHermiteSpline::computeTangents()
{
    size_t n = _points.size();
    if (n < 2) return;
    _tangents.resize(n);
    for (size_t i = 0; i < n; ++i) _tangents[i] = tangentAt(i);
}

Vec3 PUHermiteSpline::tangentAt(size_t i) const
{
    const size_t n = _points.size();
    const bool closed = _points.front() == _points.back();
    if (i == 0) return closed ? (_points[1] - _points[n - 2]) * 0.5f : (_points[1] - _points[0]) * 0.5f;
    if (i == n - 1) return closed ? tangentAt(0) : (_points[i] - _points[i - 1]) * 0.5f;
    return (_points[i + 1] - _points[i - 1]) * 0.5f;
}

Vec3 PUHermiteSpline::interpolate(float t) const
{
    if (_points.empty()) return Vec3();
    // Negative or NaN t would become an index far outside the points.
    if (!(t > 0)) t = 0;
    if (t > 1) t = 1;
    float f = static_cast<float>(_points.size() - 1) * t;
    auto fromIndex = static_cast<unsigned>(f);
    return interpolate(fromIndex, f - static_cast<float>(fromIndex));
}

Vec3 PUHermiteSpline::interpolate(unsigned fromIndex, float t) const
{
    size_t n = _points.size();
    if (fromIndex >= n) return n ? _points.back() : Vec3();
    if (fromIndex + 1 == n || t == 0) return _points[fromIndex];
    if (t == 1) return _points[fromIndex + 1];
    const Vec3& p0 = _points[fromIndex];
    const Vec3& p1 = _points[fromIndex + 1];
    // Tangents exist once two points do.
    Vec3 m0 = fromIndex < _tangents.size() ? _tangents[fromIndex] : Vec3();
    Vec3 m1 = fromIndex + 1 < _tangents.size() ? _tangents[fromIndex + 1] : Vec3();
    float t2 = t * t;
    float t3 = t2 * t;
    float h1 = 2 * t3 - 3 * t2 + 1;
    float h2 = -2 * t3 + 3 * t2;
    float h3 = t3 - 2 * t2 + t;
    float h4 = t3 - t2;
    return p0 * h1 + p1 * h2 + m0 * h3 + m1 * h4;
}

} // namespace vexel
