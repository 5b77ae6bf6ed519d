#pragma once

#include <cstdint>
#include <cstring>

#include "vexel/math/VXMat4.h"
#include "vexel/math/VXTypes.h"

namespace vexel {

// The copies of vertices into the renderer's batches, their positions moved through a model view:
// whoever writes a batch's vertices (the renderer as commands arrive, the sprite pass on the frame's
// workers) writes them with these, so that a quad lands on the same figures either way.

// A model view that keeps x-y and z apart, its figures in locals: the matrix is read once, where
// each store through a vertex might otherwise have written over it and had it read again.
struct PlanarModelView {
    explicit PlanarModelView(const float* m)
        : m0(m[0]), m1(m[1]), m4(m[4]), m5(m[5]), m10(m[10]), m12(m[12]), m13(m[13]), m14(m[14])
    {
    }
    static bool fits(const float* m) { return m[2] == 0.0f && m[6] == 0.0f && m[8] == 0.0f && m[9] == 0.0f; }
    void copy(const V3F_C4B_T2F& from, V3F_C4B_T2F& to) const
    {
        const float x = from.vertices.x, y = from.vertices.y, z = from.vertices.z;
        to.vertices.x = x * m0 + y * m4 + m12;
        to.vertices.y = x * m1 + y * m5 + m13;
        to.vertices.z = z * m10 + m14;
        to.colors = from.colors;
        to.texCoords = from.texCoords;
    }
    float m0, m1, m4, m5, m10, m12, m13, m14;
};

// Copies `count` vertices, their positions moved through `mv`. A model view that keeps x-y and z
// apart (no rotation out of the plane) needs only the x-y part and z's own scale and offset; the
// result is the full transform's.
// The vertices never overlap the batch they are copied into.
inline void copyTransformedVertices(const V3F_C4B_T2F* __restrict source, int count, const Mat4& mv,
                                    V3F_C4B_T2F* __restrict destination)
{
    const float* m = mv.m;
    if (PlanarModelView::fits(m)) {
        const PlanarModelView planar(m);
        for (int i = 0; i < count; ++i) planar.copy(source[i], destination[i]);
        return;
    }
    for (int i = 0; i < count; ++i) {
        destination[i] = source[i];
        mv.transformPoint(&destination[i].vertices);
    }
}

// copyTransformedVertices for the four vertices of a sprite's quad, unrolled, with the same figures;
// answers whether every vertex is opaque white, read as it is copied.
inline bool copyTransformedQuad(const V3F_C4B_T2F* __restrict source, const Mat4& mv, V3F_C4B_T2F* __restrict destination)
{
    const float* m = mv.m;
    uint32_t all = 0xFFFFFFFFu;
    if (!PlanarModelView::fits(m)) {
        copyTransformedVertices(source, 4, mv, destination);
#pragma GCC unroll 4
        for (int i = 0; i < 4; ++i) {
            uint32_t colour;
            std::memcpy(&colour, &source[i].colors, sizeof(colour));
            all &= colour;
        }
        return all == 0xFFFFFFFFu;
    }
    const PlanarModelView planar(m);
#pragma GCC unroll 4
    for (int i = 0; i < 4; ++i) {
        planar.copy(source[i], destination[i]);
        uint32_t colour;
        std::memcpy(&colour, &source[i].colors, sizeof(colour));
        all &= colour;
    }
    return all == 0xFFFFFFFFu;
}

// Whether `count` indices are those of one sprite quad of four vertices: 0 1 2, 3 2 1, the pattern
// of the static quad indices, so that a batch of such quads needs no indices of its own.
inline bool isSpriteQuad(const unsigned short* indices, int vertexCount, int indexCount)
{
    return vertexCount == 4 && indexCount == 6 && indices[0] == 0 && indices[1] == 1 && indices[2] == 2 &&
           indices[3] == 3 && indices[4] == 2 && indices[5] == 1;
}

} // namespace vexel
