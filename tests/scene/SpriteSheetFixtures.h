#pragma once

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "hostkit/uikit/ImageEncoding.h"
#include "tests/support/ScratchFolder.h"

namespace sprite_fixtures {

// A folder in the running test's own, emptied first.
inline std::string scratchFolder(const std::string& name)
{
    const std::string dir = vexel_test::ownFolder(name);
    vexel_test::freshFolder(dir);
    return dir;
}

inline void writeText(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// A 64 x 64 sheet of four opaque 32 x 32 cells, in image rows from the top: red (left) and green
// (right) above, blue and white below.
inline void writeQuadrantSheet(const std::string& path)
{
    const int size = 64;
    std::vector<uint8_t> pixels(size * size * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            uint8_t* p = &pixels[(y * size + x) * 4];
            const bool right = x >= 32, bottom = y >= 32;
            p[0] = (!bottom && !right) || (bottom && right) ? 255 : 0;
            p[1] = (!bottom && right) || (bottom && right) ? 255 : 0;
            p[2] = bottom ? 255 : 0;
            p[3] = 255;
        }
    }
    const std::vector<uint8_t> png = hostkit::encodePNG(pixels.data(), size, size, 4);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
}

// An XML property list around the body of its top dictionary.
inline std::string plist(const std::string& dictionaryBody)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\"><dict>" +
           dictionaryBody + "</dict></plist>\n";
}

inline std::string metadata(int format, const std::string& textureFileName = "")
{
    std::string body = "<key>metadata</key><dict><key>format</key><integer>" + std::to_string(format) + "</integer>";
    if (!textureFileName.empty()) body += "<key>textureFileName</key><string>" + textureFileName + "</string>";
    return body + "</dict>";
}

// A format-2 frame dictionary entry.
inline std::string frame2(const std::string& name, const std::string& rect, bool rotated = false,
                          const std::string& offset = "{0,0}", const std::string& sourceSize = "")
{
    const std::string source = sourceSize.empty() ? "{32,32}" : sourceSize;
    return "<key>" + name + "</key><dict><key>frame</key><string>" + rect + "</string><key>offset</key><string>" +
           offset + "</string><key>rotated</key><" + (rotated ? "true" : "false") +
           "/><key>sourceSize</key><string>" + source + "</string></dict>";
}

// A sheet of the four quadrants as frames "red", "green", "blue" and "white".
inline std::string quadrantSheet(const std::string& textureFileName)
{
    return plist(metadata(2, textureFileName) + "<key>frames</key><dict>" + frame2("red", "{{0,0},{32,32}}") +
                 frame2("green", "{{32,0},{32,32}}") + frame2("blue", "{{0,32},{32,32}}") +
                 frame2("white", "{{32,32},{32,32}}") + "</dict>");
}

} // namespace sprite_fixtures
