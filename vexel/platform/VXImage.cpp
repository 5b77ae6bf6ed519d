#include "vexel/platform/VXImage.h"

#include <atomic>
#include <cstdarg>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>
#include <jerror.h>
#include <png.h>
#include <tiffio.h>
#include <webp/decode.h>

#include "vexel/core/VXLimits.h"
#include "vexel/core/VXLog.h"
#include "vexel/core/VXZipUtils.h"
#include "vexel/platform/VXETC1.h"
#include "vexel/platform/VXFileUtils.h"
#include "vexel/platform/VXTGAlib.h"

namespace vexel {

namespace image_detail {

// PNG is read from memory through this cursor; a read past the end is a library error.
struct PngSource {
    const unsigned char* data;
    size_t size;
    size_t offset;
};

void pngReaderCallback(png_structp png, png_bytep out, png_size_t length)
{
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    if (source->offset > source->size || length > source->size - source->offset) {
        png_error(png, "pngReaderCallback failed");
    }
    std::memcpy(out, source->data + source->offset, length);
    source->offset += length;
}

// The library's error ends the load: its message is kept for the one line the image logs, and the
// jump goes back to the loader. Warnings (an unknown ancillary chunk, a bad profile) are passed over.
struct LibraryMessage {
    char text[JMSG_LENGTH_MAX > 200 ? JMSG_LENGTH_MAX : 200] = "";
};

void pngError(png_structp png, png_const_charp message)
{
    auto* kept = static_cast<LibraryMessage*>(png_get_error_ptr(png));
    if (kept && !kept->text[0]) std::snprintf(kept->text, sizeof kept->text, "%s", message ? message : "");
    png_longjmp(png, 1);
}

void pngWarning(png_structp, png_const_charp)
{
}

uint32_t bigEndian32(const unsigned char* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

// Bytes of image data (the IDAT chunks) a PNG holds, by walking the chunks' lengths; a chunk cut
// short by the end of the file counts what is there.
uint64_t pngImageDataBytes(const unsigned char* data, size_t size)
{
    uint64_t total = 0;
    size_t offset = 8;
    while (offset <= size && size - offset >= 8) {
        const uint64_t length = bigEndian32(data + offset);
        const bool imageData = std::memcmp(data + offset + 4, "IDAT", 4) == 0;
        if (std::memcmp(data + offset + 4, "IEND", 4) == 0) break;
        const uint64_t present = size - offset - 8;
        if (imageData) total += length < present ? length : present;
        if (length + 12 > size - offset) break;
        offset += static_cast<size_t>(length) + 12;
    }
    return total;
}

// Deflate turns at most 258 bytes into two bits: compressed data cannot hold more than this many
// times its length (the bound zlib's authors give, with room for the stream's ends).
constexpr uint64_t kDeflateMostExpansion = 1032;
constexpr uint64_t kDeflateStreamSlack = 1024;

// In place, each colour byte c of a pixel with alpha a becomes c × (a + 1) >> 8.
void premultiplyRGBA(unsigned char* pixels, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        unsigned char* p = pixels + i * 4;
        const unsigned a = p[3] + 1u;
        p[0] = static_cast<unsigned char>((p[0] * a) >> 8);
        p[1] = static_cast<unsigned char>((p[1] * a) >> 8);
        p[2] = static_cast<unsigned char>((p[2] * a) >> 8);
    }
}

// libjpeg reports errors through error_exit, which must not return: it jumps back to the loader.
// Its warnings of missing or corrupt entropy data (a file that ends early, a segment cut short, codes
// that decode to nothing) would have it fill the rest of the picture with grey: they end the load
// the same way. Other warnings (stray bytes between markers, an unknown JFIF revision) are passed over.
struct JpegErrorManager {
    jpeg_error_mgr base;
    jmp_buf jump;
    LibraryMessage message;
};

[[noreturn]] void jpegFail(j_common_ptr info)
{
    auto* manager = reinterpret_cast<JpegErrorManager*>(info->err);
    if (!manager->message.text[0]) (*info->err->format_message)(info, manager->message.text);
    std::longjmp(manager->jump, 1);
}

void jpegErrorExit(j_common_ptr info)
{
    jpegFail(info);
}

void jpegEmitMessage(j_common_ptr info, int level)
{
    if (level >= 0) return; // trace messages
    switch (info->err->msg_code) {
    case JWRN_JPEG_EOF:
    case JWRN_HIT_MARKER:
    case JWRN_HUFF_BAD_CODE:
    case JWRN_ARITH_BAD_CODE:
    case JWRN_MUST_RESYNC:
    case JWRN_NOT_SEQUENTIAL:
    case JWRN_BOGUS_PROGRESSION:
        jpegFail(info);
    default:
        break;
    }
}

// Each scan of a progressive file walks every block of the picture again: a few bytes a scan can
// make a small file cost many passes over the largest picture.
void jpegProgress(j_common_ptr info)
{
    if (!info->is_decompressor) return;
    const auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
    if (decompress->input_scan_number > limits::kMaxJpegScans) {
        auto* manager = reinterpret_cast<JpegErrorManager*>(info->err);
        std::snprintf(manager->message.text, sizeof manager->message.text, "more than %d scans",
                      limits::kMaxJpegScans);
        std::longjmp(manager->jump, 1);
    }
}

// The TIFF is read from memory; positions stay inside [0, size].
struct TiffSource {
    const unsigned char* data;
    toff_t size;
    toff_t offset;
};

tmsize_t tiffRead(thandle_t handle, void* out, tmsize_t length)
{
    auto* source = static_cast<TiffSource*>(handle);
    if (length <= 0 || source->offset >= source->size) return 0;
    const toff_t left = source->size - source->offset;
    const toff_t count = static_cast<toff_t>(length) < left ? static_cast<toff_t>(length) : left;
    std::memcpy(out, source->data + source->offset, static_cast<size_t>(count));
    source->offset += count;
    return static_cast<tmsize_t>(count);
}

tmsize_t tiffWrite(thandle_t, void*, tmsize_t)
{
    return 0;
}

toff_t tiffSeek(thandle_t handle, toff_t offset, int whence)
{
    auto* source = static_cast<TiffSource*>(handle);
    // Offsets arrive unsigned; relative seeks carry negative distances in two's complement.
    const int64_t distance = static_cast<int64_t>(offset);
    int64_t target;
    switch (whence) {
    case SEEK_CUR:
        target = static_cast<int64_t>(source->offset) + distance;
        break;
    case SEEK_END:
        target = static_cast<int64_t>(source->size) + distance;
        break;
    default:
        target = distance;
        break;
    }
    if (target < 0 || static_cast<uint64_t>(target) > source->size) return static_cast<toff_t>(-1);
    source->offset = static_cast<toff_t>(target);
    return source->offset;
}

int tiffClose(thandle_t)
{
    return 0;
}

toff_t tiffSize(thandle_t handle)
{
    return static_cast<TiffSource*>(handle)->size;
}

int tiffMapFile(thandle_t, void**, toff_t*)
{
    return 0;
}

void tiffUnmapFile(thandle_t, void*, toff_t)
{
}

// The library's first error is kept for the one line the image logs; its warnings (tags it does not
// know) are passed over. Both answer that they handled the message, so the library prints nothing.
int tiffError(TIFF*, void* user, const char*, const char* format, va_list values)
{
    auto* kept = static_cast<LibraryMessage*>(user);
    if (kept && !kept->text[0]) std::vsnprintf(kept->text, sizeof kept->text, format, values);
    return 1;
}

int tiffWarning(TIFF*, void*, const char*, const char*, va_list)
{
    return 1;
}

bool hasBytesAt(const unsigned char* data, ssize_t dataLen, ssize_t offset, const char* bytes, size_t count)
{
    return dataLen >= offset + static_cast<ssize_t>(count) && std::memcmp(data + offset, bytes, count) == 0;
}

std::atomic<bool> g_pvrHavePremultipliedAlpha{false};

const char* webpStatusText(VP8StatusCode status)
{
    switch (status) {
    case VP8_STATUS_OUT_OF_MEMORY: return "out of memory";
    case VP8_STATUS_INVALID_PARAM: return "invalid parameter";
    case VP8_STATUS_BITSTREAM_ERROR: return "corrupt data";
    case VP8_STATUS_UNSUPPORTED_FEATURE: return "a feature the decoder lacks";
    case VP8_STATUS_SUSPENDED:
    case VP8_STATUS_NOT_ENOUGH_DATA: return "its data ends before its pixels";
    default: return "an unknown error";
    }
}

} // namespace image_detail

bool Image::pvrImagesHavePremultipliedAlpha()
{
    return image_detail::g_pvrHavePremultipliedAlpha.load(std::memory_order_relaxed);
}

Image::Image() = default;

Image::~Image()
{
    resetContents();
}

void Image::resetContents()
{
    if (_unpack) {
        for (int i = 0; i < _numberOfMipmaps; ++i) std::free(_mipmaps[i].address);
    } else {
        std::free(_data);
    }
    _data = nullptr;
    _dataLen = 0;
    _width = 0;
    _height = 0;
    _unpack = false;
    _renderFormat = Texture2D::PixelFormat::NONE;
    for (auto& level : _mipmaps) level = MipmapInfo{};
    _numberOfMipmaps = 0;
    _hasPremultipliedAlpha = true;
}

void Image::setPVRImagesHavePremultipliedAlpha(bool haveAlphaPremultiplied)
{
    image_detail::g_pvrHavePremultipliedAlpha.store(haveAlphaPremultiplied, std::memory_order_relaxed);
}

bool Image::hasAlpha() const
{
    const auto* info = Texture2D::getPixelFormatInfo(_renderFormat);
    return info && info->alpha;
}

int Image::getBitPerPixel() const
{
    return static_cast<int>(Texture2D::getBitsPerPixelForFormat(_renderFormat));
}

bool Image::isCompressed() const
{
    const auto* info = Texture2D::getPixelFormatInfo(_renderFormat);
    return info && info->compressed;
}

bool Image::initWithRawData(const unsigned char* data, ssize_t dataLen, int width, int height, int bitsPerComponent,
                            bool preMulti)
{
    if (!data || width <= 0 || height <= 0) return false;
    resetContents();
    const size_t size = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    _data = static_cast<unsigned char*>(std::malloc(size));
    if (!_data) return false;
    std::memcpy(_data, data, size);
    _dataLen = static_cast<ssize_t>(size);
    _width = width;
    _height = height;
    _renderFormat = Texture2D::PixelFormat::RGBA8888;
    _hasPremultipliedAlpha = preMulti;
    return true;
}

bool Image::initWithImageFile(const std::string& path)
{
    _filePath = FileUtils::getInstance()->fullPathForFilename(path);
    const Data data = FileUtils::getInstance()->getDataFromFile(_filePath);
    if (data.isNull()) return false;
    return initWithImageData(data.getBytes(), data.getSize());
}

bool Image::initWithImageFileThreadSafe(const std::string& fullpath)
{
    _filePath = fullpath;
    const Data data = FileUtils::getInstance()->getDataFromFile(fullpath);
    if (data.isNull()) return false;
    return initWithImageData(data.getBytes(), data.getSize());
}

bool Image::initWithImageData(const unsigned char* data, ssize_t dataLen)
{
    if (!data || dataLen <= 0) return false;
    resetContents();
    _refusalSaid = false;
    _decodingLength = dataLen;

    unsigned char* unpacked = nullptr;
    ssize_t unpackedLen = 0;
    if (ZipUtils::isVXZBuffer(data, dataLen)) {
        // An encrypted container is decoded in place: work on a copy, the bytes are the caller's.
        unsigned char* copy = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(dataLen)));
        if (!copy) return refuse("no memory to unpack a VXZ container");
        std::memcpy(copy, data, static_cast<size_t>(dataLen));
        const int length = ZipUtils::inflateVXZBuffer(copy, dataLen, &unpacked, limits::kMaxInflatedImageBytes);
        std::free(copy);
        if (length < 0 || !unpacked) {
            _refusalSaid = true; // the container's reader said why
            return false;
        }
        unpackedLen = length;
    } else if (ZipUtils::isGZipBuffer(data, dataLen)) {
        unpackedLen = ZipUtils::inflateMemoryBounded(data, dataLen, &unpacked, ZipUtils::kDefaultInflateHint,
                                                     limits::kMaxInflatedImageBytes);
        if (unpackedLen <= 0 || !unpacked) {
            std::free(unpacked);
            return refuse("gzip data could not be inflated within %lld bytes", limits::kMaxInflatedImageBytes);
        }
    }

    const unsigned char* bytes = unpacked ? unpacked : data;
    const ssize_t length = unpacked ? unpackedLen : dataLen;
    const bool ok = decodeUnpacked(bytes, length);
    std::free(unpacked);
    if (!ok) {
        resetContents();
        refuse("could not be decoded (format %d, %zd bytes)", static_cast<int>(_fileType), length);
    }
    return ok;
}

bool Image::withinStoredLimit(long long bytes)
{
    const std::string where = "Image: " + describe();
    if (limits::withinLimit(where.c_str(), "stored sample bytes", bytes, limits::kMaxImageStoredBytes)) return true;
    _refusalSaid = true;
    return false;
}

std::string Image::describe() const
{
    if (!_filePath.empty()) return _filePath;
    return "image data of " + std::to_string(_decodingLength) + " bytes";
}

bool Image::refuse(const char* format, ...)
{
    if (_refusalSaid) return false;
    _refusalSaid = true;
    char why[320];
    va_list values;
    va_start(values, format);
    std::vsnprintf(why, sizeof why, format, values);
    va_end(values);
    log("Image: %s: %s", describe().c_str(), why);
    return false;
}

bool Image::withinPixelLimit(long long width, long long height, const char* what, long long limit)
{
    const std::string where = "Image: " + describe();
    if (limits::withinLimit(where.c_str(), what, width * height, limit)) return true;
    _refusalSaid = true;
    return false;
}

bool Image::decodeUnpacked(const unsigned char* data, ssize_t dataLen)
{
    _fileType = detectFormat(data, dataLen);
    switch (_fileType) {
    case Format::PNG:
        return initWithPngData(data, dataLen);
    case Format::JPG:
        return initWithJpgData(data, dataLen);
    case Format::TIFF:
        return initWithTiffData(data, dataLen);
    case Format::WEBP:
        return initWithWebpData(data, dataLen);
    case Format::PVR:
        return initWithPVRData(data, dataLen);
    case Format::ETC:
        return initWithETCData(data, dataLen);
    case Format::S3TC:
        return initWithS3TCData(data, dataLen);
    case Format::ATITC:
        return initWithATITCData(data, dataLen);
    default:
        return initWithTGAData(data, dataLen);
    }
}

bool Image::isPng(const unsigned char* data, ssize_t dataLen)
{
    static const unsigned char kSignature[] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
    return dataLen > 8 && std::memcmp(data, kSignature, sizeof kSignature) == 0;
}

bool Image::isJpg(const unsigned char* data, ssize_t dataLen)
{
    return dataLen >= 5 && data[0] == 0xFF && data[1] == 0xD8;
}

bool Image::isTiff(const unsigned char* data, ssize_t dataLen)
{
    if (dataLen <= 4) return false;
    return (data[0] == 'I' && data[1] == 'I' && data[2] == 42 && data[3] == 0) ||
           (data[0] == 'M' && data[1] == 'M' && data[2] == 0 && data[3] == 42);
}

bool Image::isWebp(const unsigned char* data, ssize_t dataLen)
{
    return dataLen > 12 && std::memcmp(data, "RIFF", 4) == 0 && std::memcmp(data + 8, "WEBP", 4) == 0;
}

bool Image::isPvr(const unsigned char* data, ssize_t dataLen)
{
    static const unsigned char kVersion3[] = {0x50, 0x56, 0x52, 0x03};
    return dataLen > 51 && (std::memcmp(data + 44, "PVR!", 4) == 0 || std::memcmp(data, kVersion3, 4) == 0);
}

bool Image::isEtc(const unsigned char* data, ssize_t dataLen)
{
    return dataLen >= static_cast<ssize_t>(ETC_PKM_HEADER_SIZE) && etc1PkmIsValid(data);
}

bool Image::isS3TC(const unsigned char* data, ssize_t dataLen)
{
    return image_detail::hasBytesAt(data, dataLen, 0, "DDS", 3);
}

bool Image::isATITC(const unsigned char* data, ssize_t dataLen)
{
    return image_detail::hasBytesAt(data, dataLen, 1, "KTX", 3);
}

Image::Format Image::detectFormat(const unsigned char* data, ssize_t dataLen)
{
    if (!data || dataLen <= 0) return Format::UNKNOWN;
    if (isPng(data, dataLen)) return Format::PNG;
    if (isJpg(data, dataLen)) return Format::JPG;
    if (isTiff(data, dataLen)) return Format::TIFF;
    if (isWebp(data, dataLen)) return Format::WEBP;
    if (isPvr(data, dataLen)) return Format::PVR;
    if (isEtc(data, dataLen)) return Format::ETC;
    if (isS3TC(data, dataLen)) return Format::S3TC;
    if (isATITC(data, dataLen)) return Format::ATITC;
    return Format::UNKNOWN;
}

bool Image::initWithPngData(const unsigned char* data, ssize_t dataLen)
{
    if (!data || dataLen < 8 || png_sig_cmp(data, 0, 8) != 0) return refuse("not a PNG file");
    image_detail::LibraryMessage message;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &message, image_detail::pngError,
                                             image_detail::pngWarning);
    if (!png) return refuse("no memory for the PNG decoder");
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return refuse("no memory for the PNG decoder");
    }
    // Errors come back here by longjmp: only plain values live in this function across the jump.
    unsigned char* volatile pixels = nullptr;
    if (setjmp(png_jmpbuf(png))) {
        std::free(pixels);
        png_destroy_read_struct(&png, &info, nullptr);
        return message.text[0] ? refuse("%s", message.text) : false;
    }
    image_detail::PngSource source{data, static_cast<size_t>(dataLen), 0};
    png_set_read_fn(png, &source, image_detail::pngReaderCallback);
    png_read_info(png, info);

    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    if (width == 0 || height == 0 || width > INT32_MAX || height > INT32_MAX) png_error(png, "bad size");
    if (!withinPixelLimit(width, height)) png_longjmp(png, 1);
    // The rows as stored, before any expansion: data too short to inflate to them is refused before
    // any pixel is made.
    const uint64_t storedBytes = static_cast<uint64_t>(png_get_rowbytes(png, info)) * height;
    if (!withinStoredLimit(static_cast<long long>(storedBytes))) png_longjmp(png, 1);
    const uint64_t imageData = image_detail::pngImageDataBytes(data, static_cast<size_t>(dataLen));
    if (storedBytes > imageData * image_detail::kDeflateMostExpansion + image_detail::kDeflateStreamSlack) {
        refuse("declares %u x %u pixels, which its %llu bytes of image data cannot hold", width, height,
               static_cast<unsigned long long>(imageData));
        png_longjmp(png, 1);
    }
    const int bitDepth = png_get_bit_depth(png, info);
    png_uint_32 colorType = png_get_color_type(png, info);
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (bitDepth == 16) {
        png_set_strip_16(png);
    } else if (bitDepth < 8) {
        png_set_packing(png);
    }
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    colorType = png_get_color_type(png, info);

    Texture2D::PixelFormat format;
    switch (colorType) {
    case PNG_COLOR_TYPE_GRAY:
        format = Texture2D::PixelFormat::I8;
        break;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        format = Texture2D::PixelFormat::AI88;
        break;
    case PNG_COLOR_TYPE_RGB:
        format = Texture2D::PixelFormat::RGB888;
        break;
    case PNG_COLOR_TYPE_RGB_ALPHA:
        format = Texture2D::PixelFormat::RGBA8888;
        break;
    default:
        png_error(png, "unexpected colour type");
    }

    const size_t rowBytes = png_get_rowbytes(png, info);
    const size_t size = rowBytes * height;
    pixels = static_cast<unsigned char*>(std::malloc(size));
    if (!pixels) png_error(png, "out of memory");
    // Row by row, so each row is premultiplied while it is still in the cache: an interlaced
    // picture's row is whole once the last pass has read it.
    const bool premultiply = colorType == PNG_COLOR_TYPE_RGB_ALPHA;
    for (int pass = 0; pass < passes; ++pass) {
        const bool lastPass = pass == passes - 1;
        for (png_uint_32 y = 0; y < height; ++y) {
            unsigned char* row = pixels + y * rowBytes;
            png_read_row(png, row, nullptr);
            if (lastPass && premultiply) image_detail::premultiplyRGBA(row, width);
        }
    }
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);

    _data = pixels;
    _dataLen = static_cast<ssize_t>(size);
    _width = static_cast<int>(width);
    _height = static_cast<int>(height);
    _renderFormat = format;
    _hasPremultipliedAlpha = premultiply;
    return true;
}

bool Image::initWithJpgData(const unsigned char* data, ssize_t dataLen)
{
    if (!data || dataLen <= 0) return false;
    jpeg_decompress_struct info;
    image_detail::JpegErrorManager errors;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = image_detail::jpegErrorExit;
    errors.base.emit_message = image_detail::jpegEmitMessage;
    jpeg_progress_mgr progress{};
    progress.progress_monitor = image_detail::jpegProgress;
    unsigned char* volatile pixels = nullptr;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        std::free(pixels);
        return errors.message.text[0] ? refuse("%s", errors.message.text) : false;
    }
    jpeg_create_decompress(&info);
    // The library's own buffers (a progressive file keeps every coefficient of the picture) stay
    // within the budget: past it the library has no backing store and fails.
    info.mem->max_memory_to_use = static_cast<long>(limits::kBudgetBytes);
    info.progress = &progress;
    jpeg_mem_src(&info, data, static_cast<unsigned long>(dataLen));
    jpeg_read_header(&info, TRUE);
    const long long width = info.image_width, height = info.image_height;
    if (!withinPixelLimit(width, height) ||
        (info.progressive_mode &&
         !withinPixelLimit(width, height, "progressive JPEG pixel count", limits::kMaxProgressiveJpegPixels)) ||
        (info.arith_code &&
         !withinPixelLimit(width, height, "arithmetic-coded JPEG pixel count", limits::kMaxArithmeticJpegPixels))) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    Texture2D::PixelFormat format;
    if (info.jpeg_color_space == JCS_GRAYSCALE) {
        format = Texture2D::PixelFormat::I8;
    } else {
        info.out_color_space = JCS_RGB;
        format = Texture2D::PixelFormat::RGB888;
    }
    jpeg_start_decompress(&info);
    const size_t rowBytes = static_cast<size_t>(info.output_width) * static_cast<size_t>(info.output_components);
    const size_t size = rowBytes * info.output_height;
    if (size == 0) {
        jpeg_destroy_decompress(&info);
        return refuse("a JPEG of no pixels");
    }
    pixels = static_cast<unsigned char*>(std::malloc(size));
    if (!pixels) {
        jpeg_destroy_decompress(&info);
        return refuse("no memory for %zu bytes of pixels", size);
    }
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = pixels + rowBytes * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    _width = static_cast<int>(info.output_width);
    _height = static_cast<int>(info.output_height);
    jpeg_destroy_decompress(&info);

    _data = pixels;
    _dataLen = static_cast<ssize_t>(size);
    _renderFormat = format;
    _hasPremultipliedAlpha = false;
    return true;
}

bool Image::initWithTiffData(const unsigned char* data, ssize_t dataLen)
{
    if (!data || dataLen <= 0) return false;
    image_detail::TiffSource source{data, static_cast<toff_t>(dataLen), 0};
    image_detail::LibraryMessage message;
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    if (options) {
        TIFFOpenOptionsSetErrorHandlerExtR(options, image_detail::tiffError, &message);
        TIFFOpenOptionsSetWarningHandlerExtR(options, image_detail::tiffWarning, nullptr);
        // The library's own buffers (a strip, a tile) stay within the budget.
        TIFFOpenOptionsSetMaxSingleMemAlloc(options, static_cast<tmsize_t>(limits::kBudgetBytes));
    }
    TIFF* tif = TIFFClientOpenExt("file.tif", "r", &source, image_detail::tiffRead, image_detail::tiffWrite,
                                  image_detail::tiffSeek, image_detail::tiffClose, image_detail::tiffSize,
                                  image_detail::tiffMapFile, image_detail::tiffUnmapFile, options);
    if (options) TIFFOpenOptionsFree(options);
    if (!tif) return message.text[0] ? refuse("%s", message.text) : refuse("the TIFF cannot be opened");
    uint32_t width = 0, height = 0;
    TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &height);
    uint16_t samples = 1, bits = 1;
    TIFFGetField(tif, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetField(tif, TIFFTAG_BITSPERSAMPLE, &bits);
    if (width == 0 || height == 0 || !withinPixelLimit(width, height) ||
        !withinStoredLimit(static_cast<long long>(width) * height * samples * bits / 8)) {
        TIFFClose(tif);
        return width == 0 || height == 0 ? refuse("a TIFF of no pixels") : false;
    }
    const size_t pixelCount = static_cast<size_t>(width) * height;
    // The library's words hold red in the low byte: in memory they are RGBA bytes already, so the
    // raster it fills is the image's data.
    auto* raster = static_cast<uint32_t*>(std::malloc(pixelCount * sizeof(uint32_t)));
    // A strip or tile the library cannot read (the file ends before it, its data is corrupt) stops
    // the read: pixels that were never read do not become a picture.
    const bool ok = raster && TIFFReadRGBAImageOriented(tif, width, height, raster, ORIENTATION_TOPLEFT, 1);
    TIFFClose(tif);
    if (!ok) {
        std::free(raster);
        if (!raster) return refuse("no memory for %zu pixels", pixelCount);
        return refuse("the TIFF pixels could not be read%s%s", message.text[0] ? ": " : "", message.text);
    }
    _data = reinterpret_cast<unsigned char*>(raster);
    _dataLen = static_cast<ssize_t>(pixelCount * 4);
    _width = static_cast<int>(width);
    _height = static_cast<int>(height);
    _renderFormat = Texture2D::PixelFormat::RGBA8888;
    _hasPremultipliedAlpha = true;
    return true;
}

bool Image::initWithWebpData(const unsigned char* data, ssize_t dataLen)
{
    if (!data || dataLen <= 0) return false;
    WebPDecoderConfig config;
    if (!WebPInitDecoderConfig(&config)) return refuse("the WebP decoder cannot be set up");
    const VP8StatusCode features = WebPGetFeatures(data, static_cast<size_t>(dataLen), &config.input);
    if (features != VP8_STATUS_OK) return refuse("the WebP header: %s", image_detail::webpStatusText(features));
    if (config.input.width <= 0 || config.input.height <= 0) return refuse("a WebP of no pixels");
    if (!withinPixelLimit(config.input.width, config.input.height)) return false;
    const size_t stride = static_cast<size_t>(config.input.width) * 4;
    const size_t size = stride * static_cast<size_t>(config.input.height);
    unsigned char* pixels = static_cast<unsigned char*>(std::malloc(size));
    if (!pixels) return refuse("no memory for %zu bytes of pixels", size);
    config.output.colorspace = MODE_RGBA;
    config.output.is_external_memory = 1;
    config.output.u.RGBA.rgba = pixels;
    config.output.u.RGBA.stride = static_cast<int>(stride);
    config.output.u.RGBA.size = size;
    // A file whose data ends before its last row answers NOT_ENOUGH_DATA: refused, not shown part-drawn.
    const VP8StatusCode status = WebPDecode(data, static_cast<size_t>(dataLen), &config);
    if (status != VP8_STATUS_OK) {
        std::free(pixels);
        return refuse("the WebP pixels: %s", image_detail::webpStatusText(status));
    }
    _data = pixels;
    _dataLen = static_cast<ssize_t>(size);
    _width = config.input.width;
    _height = config.input.height;
    _renderFormat = Texture2D::PixelFormat::RGBA8888;
    _hasPremultipliedAlpha = false;
    return true;
}

bool Image::initWithTGAData(const unsigned char* data, ssize_t dataLen)
{
    if (!data || dataLen <= 0) return false;
    // The size is looked at before the loader makes its buffer, so a refusal says why with the file.
    TgaImage header;
    if (tgaLoadHeader(data, static_cast<size_t>(dataLen), &header) && header.width > 0 && header.height > 0 &&
        !withinPixelLimit(header.width, header.height)) {
        return false;
    }
    TgaImage* tga = tgaLoadBuffer(data, static_cast<size_t>(dataLen));
    if (!tga || tga->status != TGA_STATUS_OK) {
        const int status = tga ? tga->status : TGA_STATUS_NO_MEMORY;
        tgaDestroy(tga);
        switch (status) {
        case TGA_STATUS_SHORT_DATA: return refuse("a TGA whose data ends before its pixels");
        case TGA_STATUS_INDEXED: return refuse("a colour-mapped TGA");
        case TGA_STATUS_UNSUPPORTED_TYPE: return refuse("not an image of a format the engine reads");
        default: return refuse("not an image the engine reads (%zd bytes)", dataLen);
        }
    }
    Texture2D::PixelFormat format = Texture2D::PixelFormat::NONE;
    if (tga->type == 2 || tga->type == 10) {
        if (tga->pixelDepth == 32) format = Texture2D::PixelFormat::RGBA8888;
        if (tga->pixelDepth == 24) format = Texture2D::PixelFormat::RGB888;
        if (tga->pixelDepth == 16) format = Texture2D::PixelFormat::RGB5A1;
    } else if (tga->type == 3 && tga->pixelDepth == 8) {
        format = Texture2D::PixelFormat::I8;
    }
    if (format == Texture2D::PixelFormat::NONE) {
        tgaDestroy(tga);
        return refuse("a TGA of a pixel depth the engine does not read");
    }
    _width = tga->width;
    _height = tga->height;
    _data = tga->pixels;
    tga->pixels = nullptr;
    _dataLen = static_cast<ssize_t>(_width) * _height * tga->pixelDepth / 8;
    _renderFormat = format;
    _fileType = Format::TGA;
    _hasPremultipliedAlpha = false;
    tgaDestroy(tga);
    return true;
}

} // namespace vexel
