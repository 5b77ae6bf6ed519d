#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "hostkit/uikit/ImageEncoding.h"
#include "tests/support/ScratchFolder.h"

namespace labeltest {

// A folder in the running test's own.
inline std::string scratchFolder(const std::string& name) { return vexel_test::ownFolder(name); }

inline void writeBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// An opaque white image: every letter cell cut from it draws white.
inline void writeWhiteImage(const std::string& path, int width, int height)
{
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4, 255);
    const std::vector<uint8_t> png = hostkit::encodePNG(pixels.data(), width, height, 4);
    writeBytes(path, std::string(png.begin(), png.end()));
}

// A bitmap font whose letters a to h and the ideographs U+4E00, U+4E8C and U+4E09 are 10 x 12 pixel
// cells drawn 2 pixels below the line top and advancing 10; the space has no cell and advances 5;
// lines are 16 high. With `kerning` the pair a, b is 2 pixels tighter. Answers the .fnt path.
inline std::string writeGridFont(const std::string& name, bool kerning = false)
{
    const std::string dir = scratchFolder("label-fonts");
    writeWhiteImage(dir + "/" + name + ".png", 128, 64);
    std::string fnt = "info face=\"Grid\" size=12 padding=0,0,0,0\n"
                      "common lineHeight=16 base=12 scaleW=128 scaleH=64 pages=1\n"
                      "page id=0 file=\"" + name + ".png\"\n"
                      "chars count=12\n"
                      "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=5 page=0 chnl=15\n";
    const std::vector<int> ids = {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 0x4E00, 0x4E8C, 0x4E09};
    for (size_t i = 0; i < ids.size(); ++i) {
        fnt += "char id=" + std::to_string(ids[i]) + " x=" + std::to_string((i % 10) * 12) +
               " y=" + std::to_string((i / 10) * 14) +
               " width=10 height=12 xoffset=0 yoffset=2 xadvance=10 page=0 chnl=15\n";
    }
    if (kerning) fnt += "kernings count=1\nkerning first=97 second=98 amount=-2\n";
    const std::string path = dir + "/" + name + ".fnt";
    writeBytes(path, fnt);
    return path;
}

inline bool isWhite(const std::array<uint8_t, 4>& rgba)
{
    return rgba[0] > 200 && rgba[1] > 200 && rgba[2] > 200;
}

inline bool isBlack(const std::array<uint8_t, 4>& rgba)
{
    return rgba[0] < 40 && rgba[1] < 40 && rgba[2] < 40;
}

} // namespace labeltest
