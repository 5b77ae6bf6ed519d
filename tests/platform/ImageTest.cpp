#include <gtest/gtest.h>

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "tests/platform/ImageTestSupport.h"
#include "tests/renderer/LogCapture.h"
#include "vexel/core/VXLimits.h"
#include "vexel/platform/VXImage.h"
#include "vexel/platform/VXTGAlib.h"

using namespace vexel;
using namespace vexel_test;
using PF = Texture2D::PixelFormat;

namespace {

constexpr int kW = 13;
constexpr int kH = 7;

// Writes the pattern as raw RGBA and has ImageMagick turn it into `file` with the given options.
std::string makeWithImageMagick(const std::string& dir, const std::string& file, const std::string& options)
{
    const std::string raw = dir + "/pattern.rgba";
    writeBytes(raw, makePattern(kW, kH));
    const std::string out = dir + "/" + file;
    EXPECT_TRUE(convert("-size " + std::to_string(kW) + "x" + std::to_string(kH) + " -depth 8 rgba:'" + raw + "' " +
                        options + " '" + out + "'"))
        << file;
    return out;
}

// ImageMagick's own decoding of a file, as 8-bit channels of the given map ("rgba", "rgb", "gray").
std::vector<uint8_t> decodeWithImageMagick(const std::string& dir, const std::string& file, const std::string& map)
{
    const std::string out = dir + "/decoded." + map;
    EXPECT_TRUE(convert("'" + file + "' -depth 8 " + map + ":'" + out + "'"));
    return readBytes(out);
}

bool decodeFile(Image& image, const std::string& path)
{
    std::vector<uint8_t> bytes = readBytes(path);
    return image.initWithImageData(bytes.data(), static_cast<ssize_t>(bytes.size()));
}

} // namespace

TEST(ImageDecoding, MatchesImageMagickForEveryFileFormat)
{
    struct Case {
        const char* file;
        const char* options;
        Image::Format type;
        PF format;
        const char* map;      // channels of the reference decoding
        bool premultiplied;   // the image reports premultiplied alpha (and the reference is premultiplied)
        int tolerance;
    };
    // ImageMagick writes TGA rows in the order it holds them, marked bottom-first, and reads them
    // back in file order keeping the orientation as a tag; our reader gives the bottom row first, so
    // both are in file order.
    const Case cases[] = {
        {"rgba.png", "", Image::Format::PNG, PF::RGBA8888, "rgba", true, 0},
        {"rgb.png", "-alpha off", Image::Format::PNG, PF::RGB888, "rgb", false, 0},
        {"grey16.png", "-alpha off -colorspace Gray -define png:bit-depth=16 -define png:color-type=0",
         Image::Format::PNG, PF::I8, "gray", false, 1},
        {"grey-alpha.png", "-colorspace Gray -define png:color-type=4", Image::Format::PNG, PF::AI88, "ia", false, 0},
        {"colour.jpg", "-alpha off -quality 95", Image::Format::JPG, PF::RGB888, "rgb", false, 2},
        {"grey.jpg", "-alpha off -colorspace Gray -quality 95", Image::Format::JPG, PF::I8, "gray", false, 2},
        {"rgba.tif", "-compress lzw", Image::Format::TIFF, PF::RGBA8888, "rgba", true, 1},
        {"lossless.webp", "-define webp:lossless=true", Image::Format::WEBP, PF::RGBA8888, "rgba", false, 0},
        {"rgba.tga", "", Image::Format::TGA, PF::RGBA8888, "rgba", false, 0},
        {"rle.tga", "-compress RLE", Image::Format::TGA, PF::RGBA8888, "rgba", false, 0},
        {"rgb.tga", "-alpha off", Image::Format::TGA, PF::RGB888, "rgb", false, 0},
    };
    const std::string dir = scratchDir("image-formats");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = makeWithImageMagick(dir, c.file, c.options);
        std::vector<uint8_t> reference;
        if (std::string(c.map) == "ia") {
            // ImageMagick has no grey-alpha raw map: take grey and alpha apart and interleave them.
            std::vector<uint8_t> rgba = decodeWithImageMagick(dir, path, "rgba");
            for (size_t i = 0; i < rgba.size(); i += 4) {
                reference.push_back(rgba[i]);
                reference.push_back(rgba[i + 3]);
            }
        } else {
            reference = decodeWithImageMagick(dir, path, c.map);
        }
        if (c.premultiplied) reference = premultiplied(reference);

        Image image;
        ASSERT_TRUE(decodeFile(image, path));
        EXPECT_EQ(image.getFileType(), c.type);
        EXPECT_EQ(image.getRenderFormat(), c.format);
        EXPECT_EQ(image.getWidth(), kW);
        EXPECT_EQ(image.getHeight(), kH);
        EXPECT_EQ(image.hasPremultipliedAlpha(), c.premultiplied);
        ASSERT_EQ(image.getDataLen(), static_cast<ssize_t>(reference.size()));
        EXPECT_LE(maxDifference(image.getData(), reference), c.tolerance);
    }
}

TEST(ImageDecoding, PalettePngWithTransparencyIsPremultipliedRGBA)
{
    Image image;
    ASSERT_TRUE(decodeFile(image, std::string(VX_TEST_FIXTURES) + "/images/palette-trns.png"));
    EXPECT_EQ(image.getRenderFormat(), PF::RGBA8888);
    EXPECT_TRUE(image.hasPremultipliedAlpha());
    const std::vector<uint8_t> pixels(image.getData(), image.getData() + image.getDataLen());
    EXPECT_EQ(pixels, (std::vector<uint8_t>{100, 50, 25, 128, 0, 0, 255, 255}));
}

TEST(ImageDecoding, UndoesGzipAndVXZWrappersBeforeDetection)
{
    const std::string dir = scratchDir("image-wrapped");
    const std::string png = makeWithImageMagick(dir, "p.png", "");
    ASSERT_TRUE(run("gzip -n -c '" + png + "' > '" + dir + "/p.png.gz'"));
    // A "VXZ!" container: magic, compression 0, version 2, reserved, big-endian length, zlib stream.
    ASSERT_TRUE(run(VX_TEST_PYTHON " -c \"import sys,zlib,struct; d=open(sys.argv[1],'rb').read(); "
                    "open(sys.argv[2],'wb').write(b'VXZ!'+struct.pack('>HHII',0,2,0,len(d))+zlib.compress(d))\" '" +
                    png + "' '" + dir + "/p.vxz'"));
    Image plain;
    ASSERT_TRUE(decodeFile(plain, png));
    for (const char* wrapped : {"/p.png.gz", "/p.vxz"}) {
        SCOPED_TRACE(wrapped);
        Image image;
        ASSERT_TRUE(decodeFile(image, dir + wrapped));
        EXPECT_EQ(image.getFileType(), Image::Format::PNG);
        ASSERT_EQ(image.getDataLen(), plain.getDataLen());
        EXPECT_EQ(std::memcmp(image.getData(), plain.getData(), static_cast<size_t>(plain.getDataLen())), 0);
    }
    // A broken gzip stream fails as a whole.
    std::vector<uint8_t> gz = readBytes(dir + "/p.png.gz");
    gz.resize(gz.size() / 2);
    Image broken;
    EXPECT_FALSE(broken.initWithImageData(gz.data(), static_cast<ssize_t>(gz.size())));
    EXPECT_EQ(broken.getData(), nullptr);
}

TEST(ImageDecoding, GzipThatInflatesPastWhatAnImageCanNeedIsRefused)
{
    // A small PNG padded with zeros (which its decoder ignores after the image's end) to one byte
    // more than the bound, deflated a megabyte at a time.
    const std::string dir = scratchDir("image-gzip-bound");
    const std::vector<uint8_t> png = readBytes(makeWithImageMagick(dir, "p.png", ""));
    std::vector<uint8_t> gz;
    z_stream stream{};
    ASSERT_EQ(deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY), Z_OK);
    std::vector<uint8_t> chunk(1 << 16), block(png);
    block.resize(1 << 20);
    ssize_t left = vexel::limits::kMaxInflatedImageBytes + 1;
    while (left > 0) {
        const ssize_t n = std::min<ssize_t>(left, static_cast<ssize_t>(block.size()));
        left -= n;
        stream.next_in = block.data();
        stream.avail_in = static_cast<uInt>(n);
        do {
            stream.next_out = chunk.data();
            stream.avail_out = static_cast<uInt>(chunk.size());
            deflate(&stream, left == 0 ? Z_FINISH : Z_NO_FLUSH);
            gz.insert(gz.end(), chunk.data(), chunk.data() + (chunk.size() - stream.avail_out));
        } while (stream.avail_out == 0);
        std::fill(block.begin(), block.end(), 0);
    }
    deflateEnd(&stream);

    Image image;
    EXPECT_FALSE(image.initWithImageData(gz.data(), static_cast<ssize_t>(gz.size())));
    EXPECT_EQ(image.getData(), nullptr);
}

TEST(ImageDecoding, BadAndTruncatedFilesFailWithoutData)
{
    const std::string dir = scratchDir("image-truncated");
    Image image;
    const unsigned char four[] = {1, 2, 3, 4};
    EXPECT_EQ(Image::detectFormat(four, 4), Image::Format::UNKNOWN);
    EXPECT_FALSE(image.initWithImageData(four, 4));
    EXPECT_FALSE(image.initWithImageData(nullptr, 10));
    EXPECT_FALSE(image.initWithImageData(four, 0));

    for (const char* file : {"t.png", "t.jpg", "t.tif", "t.webp", "t.tga"}) {
        SCOPED_TRACE(file);
        std::vector<uint8_t> bytes = readBytes(makeWithImageMagick(dir, file, "-compress none"));
        ASSERT_GT(bytes.size(), 60u);
        // Cut inside the pixel data, and also just past the signature.
        for (size_t keep : {bytes.size() * 2 / 3, size_t(20)}) {
            std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<long>(keep));
            Image truncated;
            const bool ok = truncated.initWithImageData(cut.data(), static_cast<ssize_t>(cut.size()));
            // Some libraries decode what is there (a JPEG ends its scan early); none reads past the end.
            if (!ok) {
                EXPECT_EQ(truncated.getData(), nullptr);
                EXPECT_EQ(truncated.getDataLen(), 0);
            }
            if (std::string(file) != "t.jpg" && keep == 20) {
                EXPECT_FALSE(ok);
            }
        }
    }
}

namespace {

// A width x height 8-bit grey PNG, every pixel 128; with pixelRows, a header of that size over the
// pixels of that many rows of one pixel only (a decoder that reads the header first refuses it
// before the pixels).
std::vector<uint8_t> makeGreyPng(uint32_t width, uint32_t height, uint32_t pixelRows = 0)
{
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const auto chunk = [&](const char* type, const std::vector<uint8_t>& data) {
        for (int k = 0; k < 4; ++k) png.push_back(static_cast<uint8_t>(data.size() >> (24 - 8 * k)));
        const size_t start = png.size();
        png.insert(png.end(), type, type + 4);
        png.insert(png.end(), data.begin(), data.end());
        const uLong crc = crc32(0, png.data() + start, static_cast<uInt>(png.size() - start));
        for (int k = 0; k < 4; ++k) png.push_back(static_cast<uint8_t>(crc >> (24 - 8 * k)));
    };
    std::vector<uint8_t> header;
    for (uint32_t value : {width, height})
        for (int k = 0; k < 4; ++k) header.push_back(static_cast<uint8_t>(value >> (24 - 8 * k)));
    header.insert(header.end(), {8, 0, 0, 0, 0});
    std::vector<uint8_t> rows;
    for (uint32_t y = 0; y < (pixelRows ? pixelRows : height); ++y) {
        rows.push_back(0);
        rows.insert(rows.end(), pixelRows ? 1 : width, 128);
    }
    uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
    std::vector<uint8_t> packed(packedSize);
    compress(packed.data(), &packedSize, rows.data(), static_cast<uLong>(rows.size()));
    packed.resize(packedSize);
    chunk("IHDR", header);
    chunk("IDAT", packed);
    chunk("IEND", {});
    return png;
}

// Rewrites the size that an image file's header gives (baseline JPEG, little-endian TIFF), leaving
// its pixels as they are.
void renameSize(std::vector<uint8_t>& bytes, const std::string& file, uint32_t width, uint32_t height)
{
    const std::string type = file.substr(file.rfind('.') + 1);
    if (type == "jpg") {
        for (size_t at = 2; at + 9 < bytes.size(); ++at) {
            if (bytes[at] != 0xFF || bytes[at + 1] != 0xC0) continue;
            for (const auto& [offset, value] : {std::pair<size_t, uint32_t>{5, height}, {7, width}}) {
                bytes[at + offset] = static_cast<uint8_t>(value >> 8);
                bytes[at + offset + 1] = static_cast<uint8_t>(value);
            }
            return;
        }
        ADD_FAILURE() << "no frame header";
    } else if (type == "tif") {
        ASSERT_EQ(bytes[0], 'I');
        const uint32_t ifd = bytes[4] | bytes[5] << 8 | bytes[6] << 16 | uint32_t(bytes[7]) << 24;
        const unsigned entries = bytes[ifd] | bytes[ifd + 1] << 8;
        for (unsigned e = 0; e < entries; ++e) {
            const size_t at = ifd + 2 + 12 * e;
            const unsigned tag = bytes[at] | bytes[at + 1] << 8;
            const bool isLong = (bytes[at + 2] | bytes[at + 3] << 8) == 4;
            if (tag != 256 && tag != 257) continue;
            const uint32_t value = tag == 256 ? width : height;
            for (int k = 0; k < (isLong ? 4 : 2); ++k) bytes[at + 8 + k] = static_cast<uint8_t>(value >> (8 * k));
        }
    }
}

} // namespace

TEST(ImageDecoding, MorePixelsThanTheLimitAreRefusedBeforeAnyIsMade)
{
    const std::string dir = scratchDir("image-pixel-limit");
    // One pixel more than the limit, with every side a 16-bit size can give.
    const uint32_t wide = 16385, high = 16384;
    const std::string over = "pixel count " + std::to_string(uint64_t(wide) * high) + " is over the limit of " +
                             std::to_string(limits::kMaxImagePixels);
    const auto refused = [&](const std::vector<uint8_t>& bytes, const std::string& what) {
        LogCapture logs;
        Image image;
        EXPECT_FALSE(image.initWithImageData(bytes.data(), static_cast<ssize_t>(bytes.size()))) << what;
        EXPECT_TRUE(logs.contains(what)) << what;
        EXPECT_EQ(image.getData(), nullptr);
    };

    // Wider than any texture, but few pixels: decoded.
    {
        LogCapture logs;
        Image image;
        const std::vector<uint8_t> strip = makeGreyPng(20000, 1);
        ASSERT_TRUE(image.initWithImageData(strip.data(), static_cast<ssize_t>(strip.size())));
        EXPECT_EQ(image.getWidth(), 20000);
        EXPECT_FALSE(logs.contains("over the limit"));
    }

    // Small files whose headers are made to name more.
    refused(makeGreyPng(wide, high, 16), over);
    for (const char* file : {"s.jpg", "s.tif"}) {
        SCOPED_TRACE(file);
        const std::string path = dir + "/" + file;
        ASSERT_TRUE(convert("-size 16x16 xc:gray -compress none '" + path + "'"));
        std::vector<uint8_t> bytes = readBytes(path);
        renameSize(bytes, file, wide, high);
        refused(bytes, over);
    }

    // A WebP header alone naming a canvas a few pixels wide and millions tall (a few gigabytes).
    std::vector<uint8_t> webp = {'R', 'I', 'F', 'F', 0x16, 0, 0, 0, 'W', 'E', 'B', 'P', 'V', 'P', '8', 'X', 10, 0, 0, 0,
                                 0x10, 0, 0, 0};
    for (int value : {264 - 1, 5262402 - 1}) {
        for (int shift = 0; shift < 24; shift += 8) webp.push_back(static_cast<uint8_t>(value >> shift));
    }
    webp.push_back('L');
    refused(webp, "pixel count " + std::to_string(264ll * 5262402) + " is over the limit");
}

TEST(ImageDecoding, TiffWhosePixelsCannotBeReadFails)
{
    // The library's RGBA reader refuses 32-bit samples: the load fails instead of handing on
    // an unfilled buffer.
    const std::string dir = scratchDir("image-tiff-deep");
    const std::string path = makeWithImageMagick(dir, "deep.tif", "-depth 32");
    Image image;
    EXPECT_FALSE(decodeFile(image, path));
    EXPECT_EQ(image.getData(), nullptr);
}

TEST(ImageDecoding, ReadsFilesByPathAndKeepsTheFullPath)
{
    const std::string dir = scratchDir("image-files");
    const std::string png = makeWithImageMagick(dir, "p.png", "");
    const std::string tgaPath = makeWithImageMagick(dir, "p.tga", "");
    Image image;
    ASSERT_TRUE(image.initWithImageFile(png));
    EXPECT_EQ(image.getFilePath(), png);
    EXPECT_EQ(image.getWidth(), kW);
    Image threadSafe;
    ASSERT_TRUE(threadSafe.initWithImageFileThreadSafe(png));
    EXPECT_EQ(threadSafe.getFilePath(), png);
    Image missing;
    EXPECT_FALSE(missing.initWithImageFile(dir + "/missing.png"));
    EXPECT_FALSE(missing.initWithImageFileThreadSafe(dir + "/missing.png"));

    TgaImage* tga = tgaLoad(tgaPath);
    ASSERT_NE(tga, nullptr);
    EXPECT_EQ(tga->status, TGA_STATUS_OK);
    EXPECT_EQ(tga->width, kW);
    tgaDestroy(tga);
    EXPECT_EQ(tgaLoad(dir + "/missing.tga"), nullptr);
}

TEST(ImageDecoding, RawDataIsCopiedAsRGBA)
{
    std::vector<uint8_t> pixels = makePattern(3, 2);
    Image image;
    EXPECT_FALSE(image.initWithRawData(pixels.data(), 24, 0, 2, 8, true));
    ASSERT_TRUE(image.initWithRawData(pixels.data(), 0, 3, 2, 8, true));
    EXPECT_EQ(image.getRenderFormat(), PF::RGBA8888);
    EXPECT_TRUE(image.hasPremultipliedAlpha());
    EXPECT_EQ(image.getDataLen(), 24);
    EXPECT_EQ(std::memcmp(image.getData(), pixels.data(), 24), 0);
    EXPECT_TRUE(image.hasAlpha());
    EXPECT_EQ(image.getBitPerPixel(), 32);
    EXPECT_FALSE(image.isCompressed());
}

TEST(ImageSaving, EncoderFollowsTheLowerCasedNameAndFailuresAreReported)
{
    const std::string dir = scratchDir("image-saving");
    std::vector<uint8_t> pattern = makePattern(kW, kH);
    Image image;
    ASSERT_TRUE(image.initWithRawData(premultiplied(pattern).data(), 0, kW, kH, 8, true));

    // ".png" anywhere in the lower-cased name writes PNG; here with alpha, straightened again.
    ASSERT_TRUE(image.saveToFile(dir + "/shot.PNG.jpg", false));
    std::vector<uint8_t> png = readBytes(dir + "/shot.PNG.jpg");
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png[1], 'P');
    std::vector<uint8_t> back = decodeWithImageMagick(dir, dir + "/shot.PNG.jpg", "rgba");
    ASSERT_EQ(back.size(), pattern.size());
    for (size_t i = 0; i < pattern.size(); i += 4) {
        EXPECT_EQ(back[i + 3], pattern[i + 3]);
        // Colours survive to within what premultiplying at this alpha keeps.
        if (pattern[i + 3] >= 64) {
            for (int c = 0; c < 3; ++c) EXPECT_NEAR(back[i + c], pattern[i + c], 256 / pattern[i + 3] + 1) << i;
        }
    }

    ASSERT_TRUE(image.saveToFile(dir + "/shot.jpg"));
    Image jpeg;
    ASSERT_TRUE(decodeFile(jpeg, dir + "/shot.jpg"));
    EXPECT_EQ(jpeg.getFileType(), Image::Format::JPG);
    EXPECT_EQ(jpeg.getBitPerPixel(), 24);

    // to-RGB drops alpha from a PNG.
    ASSERT_TRUE(image.saveToFile(dir + "/opaque.png", true));
    Image opaque;
    ASSERT_TRUE(decodeFile(opaque, dir + "/opaque.png"));
    EXPECT_EQ(opaque.getRenderFormat(), PF::RGB888);

    EXPECT_FALSE(image.saveToFile(dir + "/missing-folder/shot.png"));
    EXPECT_FALSE(Image().saveToFile(dir + "/empty.png"));
    EXPECT_TRUE(run("test -z \"$(ls -A '" + dir + "' | grep -v -e shot -e opaque -e decoded)\""))
        << "a temporary file was left behind";
}

TEST(TGALoader, HeaderTypesRunLengthsAndRowOrder)
{
    auto header = [](uint8_t type, int width, int height, uint8_t depth, uint8_t descriptor) {
        std::vector<uint8_t> h(18, 0);
        h[2] = type;
        h[12] = static_cast<uint8_t>(width), h[13] = static_cast<uint8_t>(width >> 8);
        h[14] = static_cast<uint8_t>(height), h[15] = static_cast<uint8_t>(height >> 8);
        h[16] = depth;
        h[17] = descriptor;
        return h;
    };
    auto load = [](const std::vector<uint8_t>& bytes) { return tgaLoadBuffer(bytes.data(), bytes.size()); };

    EXPECT_EQ(tgaLoadBuffer(nullptr, 0), nullptr);
    struct StatusCase {
        std::vector<uint8_t> bytes;
        int status;
    };
    std::vector<uint8_t> shortPixels = header(2, 2, 2, 32, 0);
    shortPixels.resize(18 + 15);
    // Packets of 128 equal pixels, enough for 16385 x 16384: a row more than the limit.
    std::vector<uint8_t> runsOverTheLimit = header(10, 16385, 16384, 24, 0);
    runsOverTheLimit.resize(18 + (16385ull * 16384 / 128 + 1) * 4, 0xFF);
    const StatusCase statuses[] = {
        {std::vector<uint8_t>(17, 0), TGA_STATUS_NO_MEMORY},
        {header(1, 2, 2, 8, 0), TGA_STATUS_INDEXED},
        {header(9, 2, 2, 8, 0), TGA_STATUS_UNSUPPORTED_TYPE},
        {header(2, 0, 2, 32, 0), TGA_STATUS_UNSUPPORTED_TYPE},
        {header(2, -3, 2, 32, 0), TGA_STATUS_UNSUPPORTED_TYPE},
        {header(2, 2, 2, 12, 0), TGA_STATUS_UNSUPPORTED_TYPE},
        {shortPixels, TGA_STATUS_SHORT_DATA},
        {header(10, 30000, 30000, 32, 0), TGA_STATUS_SHORT_DATA}, // cannot hold so many pixels
        {runsOverTheLimit, TGA_STATUS_UNSUPPORTED_TYPE},           // holds them in runs, past the limit
    };
    for (const StatusCase& c : statuses) {
        TgaImage* tga = load(c.bytes);
        ASSERT_NE(tga, nullptr);
        EXPECT_EQ(tga->status, c.status);
        EXPECT_EQ(tga->pixels, nullptr);
        tgaDestroy(tga);
    }

    // Uncompressed 32-bit, bit 5 clear: rows keep their order; blue and red are swapped.
    std::vector<uint8_t> plain = header(2, 1, 2, 32, 0);
    plain.insert(plain.end(), {1, 2, 3, 4, 5, 6, 7, 8});
    TgaImage* tga = load(plain);
    ASSERT_EQ(tga->status, TGA_STATUS_OK);
    EXPECT_EQ(std::vector<uint8_t>(tga->pixels, tga->pixels + 8), (std::vector<uint8_t>{3, 2, 1, 4, 7, 6, 5, 8}));
    tgaDestroy(tga);
    plain[17] = 0x20; // top row first: reversed so that the bottom row comes first
    tga = load(plain);
    EXPECT_EQ(std::vector<uint8_t>(tga->pixels, tga->pixels + 8), (std::vector<uint8_t>{7, 6, 5, 8, 3, 2, 1, 4}));
    tgaDestroy(tga);

    // A run-length packet 0x83 and one pixel: four equal pixels.
    std::vector<uint8_t> rle = header(10, 4, 1, 24, 0);
    rle.insert(rle.end(), {0x83, 10, 20, 30});
    tga = load(rle);
    ASSERT_EQ(tga->status, TGA_STATUS_OK);
    EXPECT_EQ(std::vector<uint8_t>(tga->pixels, tga->pixels + 12),
              (std::vector<uint8_t>{30, 20, 10, 30, 20, 10, 30, 20, 10, 30, 20, 10}));
    tgaDestroy(tga);

    // Packets longer than the pixels left are cut (a crafted count never writes past the buffer);
    // a stream that ends before the last pixel declares more than it holds and is short data.
    std::vector<uint8_t> overlong = header(10, 2, 1, 24, 0);
    overlong.insert(overlong.end(), {0xFF, 1, 2, 3});
    tga = load(overlong);
    ASSERT_EQ(tga->status, TGA_STATUS_OK);
    EXPECT_EQ(std::vector<uint8_t>(tga->pixels, tga->pixels + 6), (std::vector<uint8_t>{3, 2, 1, 3, 2, 1}));
    tgaDestroy(tga);
    std::vector<uint8_t> early = header(10, 3, 1, 24, 0);
    early.insert(early.end(), {0x7F, 1, 2, 3});
    tga = load(early);
    EXPECT_EQ(tga->status, TGA_STATUS_SHORT_DATA);
    EXPECT_EQ(tga->pixels, nullptr);
    tgaDestroy(tga);

    // The image takes 8-bit grey only from type 3, and 16-bit true colour as RGB5A1.
    std::vector<uint8_t> grey16 = header(3, 1, 1, 16, 0);
    grey16.insert(grey16.end(), {1, 2});
    Image image;
    EXPECT_FALSE(image.initWithImageData(grey16.data(), static_cast<ssize_t>(grey16.size())));
    std::vector<uint8_t> colour16 = header(2, 1, 1, 16, 0);
    colour16.insert(colour16.end(), {0x34, 0x12});
    ASSERT_TRUE(image.initWithImageData(colour16.data(), static_cast<ssize_t>(colour16.size())));
    EXPECT_EQ(image.getRenderFormat(), PF::RGB5A1);
    EXPECT_EQ(image.getData()[0], 0x34);
    EXPECT_FALSE(image.hasPremultipliedAlpha());
}
