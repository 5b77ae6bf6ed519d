#pragma once

// Bench glue beside the raw baseline: quads an engine bench made in clip space, as the raw
// baseline's pixel vertices of a width x height frame. Made once, before anything is timed.
#include <vector>

#include "bench/RawQuadDraw.h"
#include "vexel/math/VXTypes.h"

namespace vexel_bench {

inline std::vector<RawVertex> rawVerticesFromClip(const std::vector<vexel::V3F_C4B_T2F_Quad>& quads, int width, int height)
{
    std::vector<RawVertex> vertices;
    vertices.reserve(quads.size() * 4);
    for (const vexel::V3F_C4B_T2F_Quad& quad : quads) {
        for (const vexel::V3F_C4B_T2F* v : {&quad.tl, &quad.bl, &quad.tr, &quad.br}) {
            vertices.push_back({(v->vertices.x + 1) * 0.5f * float(width), (v->vertices.y + 1) * 0.5f * float(height),
                                v->texCoords.u, v->texCoords.v});
        }
    }
    return vertices;
}

} // namespace vexel_bench
