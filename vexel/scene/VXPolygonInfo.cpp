#include "vexel/scene/VXAutoPolygon.h"

#include <cstdlib>
#include <cstring>

#include "vexel/core/VXLog.h"
#include "vexel/core/VXRef.h"

namespace vexel {

namespace polygon_info {

// Triangles (tl, bl, tr) and (br, tr, bl) of a quad in the order tl, bl, tr, br.
unsigned short QUAD_INDICES[] = {0, 1, 2, 3, 2, 1};

} // namespace polygon_info

PolygonInfo::PolygonInfo(const PolygonInfo& other)
{
    *this = other;
}

PolygonInfo& PolygonInfo::operator=(const PolygonInfo& other)
{
    if (this == &other)
        return *this;
    releaseVertsAndIndices();
    filename = other.filename;
    rect = other.rect;
    triangles = TrianglesCommand::Triangles();
    _isVertsOwner = true;
    const int64_t vertCount = other.triangles.vertCount > 0 && other.triangles.verts ? other.triangles.vertCount : 0;
    const int64_t indexCount =
        other.triangles.indexCount > 0 && other.triangles.indices ? other.triangles.indexCount : 0;
    if (vertCount == 0 || indexCount == 0)
        return *this;
    auto* verts = static_cast<V3F_C4B_T2F*>(std::malloc(sizeof(V3F_C4B_T2F) * static_cast<size_t>(vertCount)));
    auto* indices = static_cast<unsigned short*>(std::malloc(sizeof(unsigned short) * static_cast<size_t>(indexCount)));
    if (!verts || !indices) {
        std::free(verts);
        std::free(indices);
        log("PolygonInfo: cannot allocate %lld vertices and %lld indices", static_cast<long long>(vertCount),
            static_cast<long long>(indexCount));
        return *this;
    }
    std::memcpy(verts, other.triangles.verts, sizeof(V3F_C4B_T2F) * vertCount);
    std::memcpy(indices, other.triangles.indices, sizeof(unsigned short) * indexCount);
    triangles.verts = verts;
    triangles.indices = indices;
    triangles.vertCount = vertCount;
    triangles.indexCount = indexCount;
    return *this;
}

PolygonInfo::~PolygonInfo()
{
    releaseVertsAndIndices();
}

void PolygonInfo::setQuad(V3F_C4B_T2F_Quad* quad)
{
    releaseVertsAndIndices();
    _isVertsOwner = false;
    triangles.verts = reinterpret_cast<V3F_C4B_T2F*>(quad);
    triangles.indices = polygon_info::QUAD_INDICES;
    triangles.vertCount = 4;
    triangles.indexCount = 6;
}

void PolygonInfo::setTriangles(const TrianglesCommand::Triangles& other)
{
    if (other.verts == triangles.verts && other.indices == triangles.indices) {
        triangles = other;
        return;
    }
    releaseVertsAndIndices();
    _isVertsOwner = true;
    triangles = other;
}

float PolygonInfo::getArea() const
{
    if (!triangles.verts || !triangles.indices)
        return 0.0f;
    float area = 0.0f;
    for (int64_t i = 0; i + 2 < triangles.indexCount; i += 3) {
        const unsigned short ia = triangles.indices[i];
        const unsigned short ib = triangles.indices[i + 1];
        const unsigned short ic = triangles.indices[i + 2];
        if (ia >= triangles.vertCount || ib >= triangles.vertCount || ic >= triangles.vertCount)
            continue;
        const Vec3& a = triangles.verts[ia].vertices;
        const Vec3& b = triangles.verts[ib].vertices;
        const Vec3& c = triangles.verts[ic].vertices;
        area += (a.x * (b.y - c.y) + b.x * (c.y - a.y) + c.x * (a.y - b.y)) / 2.0f;
    }
    return area;
}

void PolygonInfo::releaseVertsAndIndices()
{
    // A sprite's queued draw may still read them: a script drawing in the middle of the render can
    // give the sprite other geometry after its draw was queued.
    if (_isVertsOwner) {
        Ref::freeWhenHoldsEnd(triangles.verts);
        Ref::freeWhenHoldsEnd(triangles.indices);
    }
    triangles.verts = nullptr;
    triangles.indices = nullptr;
    triangles.vertCount = 0;
    triangles.indexCount = 0;
}

} // namespace vexel
