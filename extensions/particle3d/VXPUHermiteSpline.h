#pragma once

#include <cstdint>
#include <vector>

#include "vexel/math/VXMat4.h"
#include "vexel/math/VXVec3.h"

namespace vexel {

// A cubic Hermite spline through points; tangents are made from the neighbours (a closed curve,
// whose first and last points are equal, gets matching end tangents).
class PUHermiteSpline {
public:
    PUHermiteSpline();

    void addPoint(const Vec3& point);
    const Vec3& getPoint(unsigned index) const;
    uint16_t getNumPoints() const { return static_cast<uint16_t>(_points.size()); }
    void clear();
    // t runs from 0 to 1 over the whole spline; values outside are clamped.
    Vec3 interpolate(float t) const;
    Vec3 interpolate(unsigned fromIndex, float t) const;
    void computeTangents();
    const std::vector<Vec3>& getTangents() const { return _tangents; }

private:
    Vec3 tangentAt(size_t i) const;

    bool _autoComputeTangents = true;
    bool _full = false; // a point was refused: logged once
    std::vector<Vec3> _points;
    std::vector<Vec3> _tangents;
    Mat4 _coefficients;
};

} // namespace vexel
