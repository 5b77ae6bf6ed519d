#pragma once

#include <cstddef>

namespace vexel {

// The director's statistics glyphs: a PNG of one row of 12 x 32 pixel cells, one per ASCII
// character from '.' upward.
extern const unsigned char kDirectorStatsImagePNG[];
extern const size_t kDirectorStatsImagePNGLength;

} // namespace vexel
