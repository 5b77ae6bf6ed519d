#pragma once

namespace vexelstudio {

// A skin's rectangle in its own space (its corners, flipped where the texture coordinates are
// not), its z and visibility: what its quad's corners are placed from besides the armature
// transform.
struct SkinBox {
    float x1, y1, x2, y2, z;
    bool visible;
};

} // namespace vexelstudio
