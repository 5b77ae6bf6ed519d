#pragma once

#include <array>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/DirectorGLTest.h"
#include "tests/support/ScratchFolder.h"
#include "vexel/platform/VXImage.h"
#include "vexel/scene/VXScene.h"

namespace spine_test {

using Rgba = std::array<uint8_t, 4>;

// Writes an RGBA PNG into the test's own folder; colourAt(x, y) gives the pixel, y counted down
// from the top row.
template <typename ColourAt>
inline void writePng(const std::string& path, int width, int height, ColourAt colourAt)
{
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Rgba c = colourAt(x, y);
            for (int k = 0; k < 4; ++k) pixels[(static_cast<size_t>(y) * width + x) * 4 + k] = c[k];
        }
    auto* image = new vexel::Image();
    EXPECT_TRUE(image->initWithRawData(pixels.data(), static_cast<ssize_t>(pixels.size()), width, height, 8, false));
    EXPECT_TRUE(image->saveToFile(path, false));
    image->release();
}

inline void writeText(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

inline std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::string readFixture(const std::string& name)
{
    return readFile(std::string(VX_TEST_FIXTURES) + "/spine/" + name);
}

inline Rgba solid(uint8_t r, uint8_t g, uint8_t b)
{
    return Rgba{r, g, b, 255};
}

} // namespace spine_test
