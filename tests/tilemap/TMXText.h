#pragma once

// The text of TMX maps, made in memory: layer data in each encoding, layers and maps. Shared by the
// tile map tests and the budget benchmark.

#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "vexel/core/VXBase64.h"

namespace tmx_fixtures {

// GIDs as the little-endian bytes of layer data.
inline std::string gidBytes(const std::vector<uint32_t>& gids)
{
    std::string bytes;
    for (uint32_t gid : gids) {
        for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<char>((gid >> shift) & 0xFF));
    }
    return bytes;
}

inline std::string base64Of(const std::string& bytes)
{
    char* text = nullptr;
    const int length = vexel::base64Encode(reinterpret_cast<const unsigned char*>(bytes.data()),
                                           static_cast<unsigned int>(bytes.size()), &text);
    std::string result(text ? text : "", text ? static_cast<size_t>(length) : 0);
    std::free(text);
    return result;
}

// windowBits 15 writes a zlib stream, 15 + 16 a gzip one.
inline std::string deflated(const std::string& bytes, int windowBits)
{
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&stream, bytes.size()) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(&out[0]);
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

inline std::string zlibOf(const std::string& bytes) { return deflated(bytes, 15); }
inline std::string gzipOf(const std::string& bytes) { return deflated(bytes, 15 + 16); }

// The "data" element of a layer in each encoding the format allows.
inline std::string xmlTileData(const std::vector<uint32_t>& gids)
{
    std::string data = "<data>";
    for (uint32_t gid : gids) data += "<tile gid=\"" + std::to_string(gid) + "\"/>";
    return data + "</data>";
}

inline std::string base64Data(const std::string& bytes, const std::string& compression = "")
{
    const std::string attribute = compression.empty() ? "" : " compression=\"" + compression + "\"";
    // Tiled breaks the text over lines; the decoder skips the white space.
    return "<data encoding=\"base64\"" + attribute + ">\n   " + base64Of(bytes) + "\n  </data>";
}

inline std::string layer(const std::string& name, int width, int height, const std::string& data,
                         const std::string& extra = "")
{
    return "<layer name=\"" + name + "\" width=\"" + std::to_string(width) + "\" height=\"" +
           std::to_string(height) + "\"" + extra + ">" + data + "</layer>";
}

inline std::string map(const std::string& orientation, int width, int height, int tileWidth, int tileHeight,
                       const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.0\" orientation=\"" + orientation +
           "\" width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) + "\" tilewidth=\"" +
           std::to_string(tileWidth) + "\" tileheight=\"" + std::to_string(tileHeight) + "\">\n" + body +
           "\n</map>\n";
}

} // namespace tmx_fixtures
