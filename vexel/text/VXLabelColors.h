#pragma once

#include <cstdint>

#include "vexel/math/VXTypes.h"

namespace vexel {

// The vertex colour of a label's quads: the displayed colour and opacity, the colour multiplied by
// the opacity (truncated) when the texture's alpha is premultiplied.
inline Color4B labelQuadColor(const Color3B& displayedColor, uint8_t displayedOpacity, bool opacityModifiesRGB)
{
    Color4B colour(displayedColor.r, displayedColor.g, displayedColor.b, displayedOpacity);
    if (opacityModifiesRGB) {
        colour.r = static_cast<uint8_t>(colour.r * displayedOpacity / 255);
        colour.g = static_cast<uint8_t>(colour.g * displayedOpacity / 255);
        colour.b = static_cast<uint8_t>(colour.b * displayedOpacity / 255);
    }
    return colour;
}

inline void paintLabelQuad(V3F_C4B_T2F_Quad& quad, const Color4B& colour)
{
    quad.bl.colors = colour;
    quad.br.colors = colour;
    quad.tl.colors = colour;
    quad.tr.colors = colour;
}

} // namespace vexel
