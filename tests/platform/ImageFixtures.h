#pragma once

// Image files made in memory, for the image tests and the budget benchmark: valid pictures of any
// size (written a row at a time, so a large one never exists whole as pixels) and files whose headers
// declare more than their bytes hold.

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include <jpeglib.h>

#include "hostkit/uikit/ImageEncoding.h"

namespace image_fixtures {

inline void put32(std::vector<uint8_t>& out, uint32_t value, bool bigEndian)
{
    for (int k = 0; k < 4; ++k) out.push_back(static_cast<uint8_t>(value >> (bigEndian ? 24 - 8 * k : 8 * k)));
}

inline void put16(std::vector<uint8_t>& out, uint32_t value)
{
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

// A PNG ("colourType" 0 grey, 2 RGB, 6 RGBA) of `depth`-bit samples; `row` fills row y of
// width × channels × depth / 8 bytes, which the decoder reads through the row filter `filter` (0 for
// none). Rows are deflated as they are made; `level` is zlib's.
struct PngForm {
    int colourType = 6;
    int depth = 8;
    int filter = 0;
    int level = 6;
};

inline std::vector<uint8_t> png(uint32_t width, uint32_t height, PngForm form,
                                const std::function<void(uint32_t y, uint8_t* row)>& row)
{
    const int colourType = form.colourType;
    const uint32_t channels = colourType == 6 ? 4 : colourType == 2 ? 3 : 1;
    std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const auto chunk = [&](const char* type, const uint8_t* data, size_t size) {
        put32(file, static_cast<uint32_t>(size), true);
        const size_t start = file.size();
        file.insert(file.end(), type, type + 4);
        if (size) file.insert(file.end(), data, data + size);
        put32(file, static_cast<uint32_t>(crc32(0, file.data() + start, static_cast<uInt>(file.size() - start))), true);
    };
    std::vector<uint8_t> header;
    put32(header, width, true);
    put32(header, height, true);
    header.insert(header.end(), {static_cast<uint8_t>(form.depth), static_cast<uint8_t>(colourType), 0, 0, 0});
    chunk("IHDR", header.data(), header.size());

    z_stream stream{};
    deflateInit(&stream, form.level);
    std::vector<uint8_t> line(1 + static_cast<size_t>(width) * channels * form.depth / 8);
    std::vector<uint8_t> packed(1 << 20);
    const auto drain = [&](int flush) {
        do {
            stream.next_out = packed.data();
            stream.avail_out = static_cast<uInt>(packed.size());
            deflate(&stream, flush);
            const size_t made = packed.size() - stream.avail_out;
            if (made) chunk("IDAT", packed.data(), made);
        } while (stream.avail_out == 0);
    };
    for (uint32_t y = 0; y < height; ++y) {
        line[0] = static_cast<uint8_t>(form.filter);
        row(y, line.data() + 1);
        stream.next_in = line.data();
        stream.avail_in = static_cast<uInt>(line.size());
        drain(Z_NO_FLUSH);
    }
    stream.avail_in = 0;
    drain(Z_FINISH);
    deflateEnd(&stream);
    chunk("IEND", nullptr, 0);
    return file;
}

inline std::vector<uint8_t> png(uint32_t width, uint32_t height, int colourType,
                                const std::function<void(uint32_t y, uint8_t* row)>& row, int level = 6)
{
    PngForm form;
    form.colourType = colourType;
    form.level = level;
    return png(width, height, form, row);
}

// The PNG with its header made to declare `height` rows, whatever rows its data holds.
inline std::vector<uint8_t> pngDeclaringHeight(std::vector<uint8_t> file, uint32_t height)
{
    for (int k = 0; k < 4; ++k) file[20 + k] = static_cast<uint8_t>(height >> (24 - 8 * k));
    const uLong crc = crc32(0, file.data() + 12, 17); // the header chunk's type and data
    for (int k = 0; k < 4; ++k) file[29 + k] = static_cast<uint8_t>(crc >> (24 - 8 * k));
    return file;
}

// The JPEG with its frame header (baseline, progressive or arithmetic-coded) made to declare
// width × height, whatever its entropy data holds.
inline std::vector<uint8_t> jpegDeclaringSize(std::vector<uint8_t> file, uint32_t width, uint32_t height)
{
    for (size_t at = 2; at + 9 < file.size(); ++at) {
        const uint8_t marker = file[at + 1];
        if (file[at] != 0xFF || (marker & 0xF0) != 0xC0 || marker == 0xC4 || marker == 0xC8 || marker == 0xCC) continue;
        file[at + 5] = static_cast<uint8_t>(height >> 8);
        file[at + 6] = static_cast<uint8_t>(height);
        file[at + 7] = static_cast<uint8_t>(width >> 8);
        file[at + 8] = static_cast<uint8_t>(width);
        break;
    }
    return file;
}

// A small baseline JPEG whose frame header is made to declare width × height: its entropy data
// holds a few blocks, and the file ends there.
inline std::vector<uint8_t> jpegDeclaring(uint32_t width, uint32_t height)
{
    std::vector<uint8_t> pixels(16 * 16 * 3, 128);
    return jpegDeclaringSize(hostkit::encodeJPEG(pixels.data(), 16, 16, 0.5f), width, height);
}

// How a noise JPEG is coded. With no DC scans it is sequential; else progressive, the DC
// coefficients of all three components taken from their top bits down a bit a scan (a first scan at
// a shift of dcScans - 1, then refinements), then each component's 63 AC coefficients the same way
// in acScans scans: dcScans + 3 × acScans scans, each carrying as much as a scan can.
struct JpegForm {
    int dcScans = 0;
    int acScans = 0;
    bool arithmetic = false; // else Huffman-coded
};

// A JPEG of noise at quality 100 without subsampling: the most entropy data a picture of its size
// can hold. Written a row at a time.
inline std::vector<uint8_t> noiseJpeg(uint32_t width, uint32_t height, JpegForm form)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* bytes = nullptr;
    unsigned long length = 0;
    jpeg_mem_dest(&info, &bytes, &length);
    info.image_width = width;
    info.image_height = height;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    for (int c = 0; c < 3; ++c) info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
    std::vector<jpeg_scan_info> scans;
    if (form.dcScans > 0) {
        scans.push_back({3, {0, 1, 2, 0}, 0, 0, 0, form.dcScans - 1});
        for (int bit = form.dcScans - 1; bit > 0; --bit) scans.push_back({3, {0, 1, 2, 0}, 0, 0, bit, bit - 1});
        for (int c = 0; c < 3; ++c) {
            scans.push_back({1, {c, 0, 0, 0}, 1, 63, 0, form.acScans - 1});
            for (int bit = form.acScans - 1; bit > 0; --bit) scans.push_back({1, {c, 0, 0, 0}, 1, 63, bit, bit - 1});
        }
        info.scan_info = scans.data();
        info.num_scans = static_cast<int>(scans.size());
    }
    info.arith_code = form.arithmetic;
    jpeg_start_compress(&info, TRUE);
    uint32_t state = 3;
    std::vector<uint8_t> row(static_cast<size_t>(width) * 3);
    while (info.next_scanline < info.image_height) {
        for (uint8_t& sample : row) {
            state = state * 1664525u + 1013904223u;
            sample = static_cast<uint8_t>(state >> 24);
        }
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::vector<uint8_t> file(bytes, bytes + length);
    std::free(bytes);
    return file;
}

// A little-endian TIFF of 8-bit RGB, uncompressed, one row a strip, declaring width × height: the
// strips' offsets and byte counts are all there, but the file ends after the first row's bytes.
inline std::vector<uint8_t> tiffDeclaring(uint32_t width, uint32_t height)
{
    std::vector<uint8_t> file = {'I', 'I', 42, 0};
    const uint32_t rowBytes = width * 3;
    const uint16_t entries = 10;
    const uint32_t ifd = 8;
    const uint32_t bitsAt = ifd + 2 + entries * 12 + 4;
    const uint32_t offsetsAt = bitsAt + 6;
    const uint32_t countsAt = offsetsAt + 4 * height;
    const uint32_t pixelsAt = countsAt + 4 * height;
    put32(file, ifd, false);
    put16(file, entries);
    const auto entry = [&](uint16_t tag, uint16_t type, uint32_t count, uint32_t value) {
        put16(file, tag);
        put16(file, type);
        put32(file, count, false);
        put32(file, value, false);
    };
    entry(256, 4, 1, width);         // ImageWidth
    entry(257, 4, 1, height);        // ImageLength
    entry(258, 3, 3, bitsAt);        // BitsPerSample 8, 8, 8
    entry(259, 3, 1, 1);             // no compression
    entry(262, 3, 1, 2);             // RGB
    entry(273, 4, height, offsetsAt); // StripOffsets
    entry(277, 3, 1, 3);             // SamplesPerPixel
    entry(278, 4, 1, 1);             // RowsPerStrip
    entry(279, 4, height, countsAt); // StripByteCounts
    entry(284, 3, 1, 1);             // chunky
    put32(file, 0, false);           // no next directory
    for (int k = 0; k < 3; ++k) put16(file, 8);
    for (uint32_t y = 0; y < height; ++y) put32(file, pixelsAt + y * rowBytes, false);
    for (uint32_t y = 0; y < height; ++y) put32(file, rowBytes, false);
    file.insert(file.end(), rowBytes, 0x80);
    return file;
}

// Bits written least significant first, as VP8L reads them.
class BitWriter {
public:
    void put(uint32_t value, int bits)
    {
        for (int i = 0; i < bits; ++i) {
            if (_used % 8 == 0) _bytes.push_back(0);
            if ((value >> i) & 1) _bytes.back() |= static_cast<uint8_t>(1u << (_used % 8));
            ++_used;
        }
    }
    const std::vector<uint8_t>& bytes() const { return _bytes; }

private:
    std::vector<uint8_t> _bytes;
    size_t _used = 0;
};

// A lossless WebP of width × height pixels of one colour: each of its five prefix codes holds one
// symbol, so a pixel costs no bits and the file is a few dozen bytes whatever its size. With
// headerOnly the stream stops after the image header: the file declares pixels it does not hold.
inline std::vector<uint8_t> webpOneColour(uint32_t width, uint32_t height, uint8_t r, uint8_t g, uint8_t b,
                                          uint8_t a, bool headerOnly = false)
{
    BitWriter bits;
    bits.put(0x2F, 8);
    bits.put(width - 1, 14);
    bits.put(height - 1, 14);
    bits.put(1, 1); // alpha is used
    bits.put(0, 3); // version
    if (!headerOnly) {
        bits.put(0, 1); // no transform
        bits.put(0, 1); // no colour cache
        bits.put(0, 1); // no meta prefix codes
        for (uint8_t symbol : {g, r, b, a}) {
            bits.put(1, 1); // simple code
            bits.put(0, 1); // of one symbol
            bits.put(1, 1); // of eight bits
            bits.put(symbol, 8);
        }
        bits.put(1, 1); // the distance code: one symbol of one bit, never read
        bits.put(0, 1);
        bits.put(0, 1);
        bits.put(0, 1);
    }
    std::vector<uint8_t> stream = bits.bytes();
    if (stream.size() % 2) stream.push_back(0);
    std::vector<uint8_t> file = {'R', 'I', 'F', 'F'};
    put32(file, static_cast<uint32_t>(4 + 8 + stream.size()), false);
    file.insert(file.end(), {'W', 'E', 'B', 'P', 'V', 'P', '8', 'L'});
    put32(file, static_cast<uint32_t>(bits.bytes().size()), false);
    file.insert(file.end(), stream.begin(), stream.end());
    return file;
}

} // namespace image_fixtures
