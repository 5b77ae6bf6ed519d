#pragma once

// Shared by the image tests: scratch folders, files, and ImageMagick as the independent encoder and
// decoder that fixtures are made with and compared against.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "tests/support/ScratchFolder.h"

namespace vexel_test {

inline std::string scratchDir(const std::string& name)
{
    const std::string dir = vexel_test::ownFolder(name);
    vexel_test::freshFolder(dir);
    return dir;
}

inline std::vector<uint8_t> readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline bool run(const std::string& command)
{
    return std::system((command + " 2>/dev/null").c_str()) == 0;
}

// ImageMagick's convert with the arguments as given (paths are quoted by the caller).
inline bool convert(const std::string& arguments)
{
    return run("convert " + arguments);
}

// A width x height RGBA pattern with every channel varying, alpha 0 and 255 included.
inline std::vector<uint8_t> makePattern(int width, int height)
{
    std::vector<uint8_t> p(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t* px = &p[(static_cast<size_t>(y) * width + x) * 4];
            px[0] = static_cast<uint8_t>(x * 19 + 3);
            px[1] = static_cast<uint8_t>(y * 35 + 10);
            px[2] = static_cast<uint8_t>((x * y * 7 + 40) & 0xFF);
            px[3] = static_cast<uint8_t>(x == 0 ? 255 : y == 0 ? 0 : (x * 40 + y * 13) & 0xFF);
        }
    }
    return p;
}

inline std::vector<uint8_t> premultiplied(std::vector<uint8_t> rgba)
{
    for (size_t i = 0; i < rgba.size(); i += 4) {
        const unsigned a = rgba[i + 3] + 1u;
        for (int c = 0; c < 3; ++c) rgba[i + c] = static_cast<uint8_t>((rgba[i + c] * a) >> 8);
    }
    return rgba;
}

inline int maxDifference(const uint8_t* a, const std::vector<uint8_t>& b)
{
    int worst = 0;
    for (size_t i = 0; i < b.size(); ++i) worst = std::max(worst, std::abs(a[i] - b[i]));
    return worst;
}

} // namespace vexel_test
