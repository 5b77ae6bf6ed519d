// The sizes that scripts hand to the "gl" texture and pixel calls: width, height, format, type and
// alignment from the input, through the byte count that every upload and read is checked against.
// The count must never overflow, shrink as the rectangle grows, or fall short of one row.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "vexel/scripting/js-bindings/manual/opengl/jsb_opengl_checked.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 20) return 0;
    int32_t width = 0, height = 0, alignment = 0;
    uint32_t format = 0, type = 0;
    std::memcpy(&width, data, 4);
    std::memcpy(&height, data + 4, 4);
    std::memcpy(&format, data + 8, 4);
    std::memcpy(&type, data + 12, 4);
    std::memcpy(&alignment, data + 16, 4);
    // Mostly the formats and types the layer knows, so that the arithmetic is reached.
    static const GLenum formats[] = {GL_ALPHA, GL_LUMINANCE, GL_LUMINANCE_ALPHA, GL_RGB, GL_RGBA};
    static const GLenum types[] = {GL_UNSIGNED_BYTE, GL_UNSIGNED_SHORT_5_6_5, GL_FLOAT, GL_UNSIGNED_SHORT};
    if (format & 0x80000000u) format = formats[format % 5];
    if (type & 0x80000000u) type = types[type % 4];
    const int64_t bytes = jsbgl::imageBytes(width, height, format, type, alignment);
    if (bytes == -1 || width <= 0 || height <= 0) return 0;
    if (bytes < width) std::abort();
    const int64_t taller = jsbgl::imageBytes(width, height < INT32_MAX ? height + 1 : height, format, type, alignment);
    if (taller < bytes) std::abort();
    return 0;
}
