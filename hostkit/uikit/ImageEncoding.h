#pragma once

#include <cstdint>
#include <vector>

namespace hostkit {

// PNG encoding of 8-bit RGB (3 channels) or RGBA (4 channels) pixels, rows top to bottom.
// Empty on failure.
std::vector<uint8_t> encodePNG(const uint8_t* pixels, int width, int height, int channels);

// JPEG encoding of 8-bit RGB pixels, rows top to bottom, at a quality from 0 to 1 (1 is the best).
// Empty on failure.
std::vector<uint8_t> encodeJPEG(const uint8_t* pixels, int width, int height, float quality);

} // namespace hostkit
