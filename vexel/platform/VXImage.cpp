#include "vexel/platform/VXImage.h"

#include <atomic>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>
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
struct JpegErrorManager {
    jpeg_error_mgr base;
    jmp_buf jump;
};

void jpegErrorExit(j_common_ptr info)
{
    auto* manager = reinterpret_cast<JpegErrorManager*>(info->err);
    char message[JMSG_LENGTH_MAX];
    (*info->err->format_message)(info, message);
    std::longjmp(manager->jump, 1);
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

bool hasBytesAt(const unsigned char* data, ssize_t dataLen, ssize_t offset, const char* bytes, size_t count)
{
    return dataLen >= offset + static_cast<ssize_t>(count) && std::memcmp(data + offset, bytes, count) == 0;
}

std::atomic<bool> g_pvrHavePremultipliedAlpha{false};

// The size a file's header gives, refused past the limit before any pixel is made.
bool sizeWithinLimits(long long width, long long height)
{
    return limits::withinLimit("Image", "pixel count", width * height, limits::kMaxImagePixels);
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

    unsigned char* unpacked = nullptr;
    ssize_t unpackedLen = 0;
    if (ZipUtils::isVXZBuffer(data, dataLen)) {
        // An encrypted container is decoded in place: work on a copy, the bytes are the caller's.
        unsigned char* copy = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(dataLen)));
        if (!copy) return false;
        std::memcpy(copy, data, static_cast<size_t>(dataLen));
        const int length = ZipUtils::inflateVXZBuffer(copy, dataLen, &unpacked);
        std::free(copy);
        if (length < 0 || !unpacked) {
            log("Image: a VXZ container could not be unpacked");
            return false;
        }
        unpackedLen = length;
    } else if (ZipUtils::isGZipBuffer(data, dataLen)) {
        unpackedLen = ZipUtils::inflateMemoryBounded(data, dataLen, &unpacked, ZipUtils::kDefaultInflateHint,
                                                     limits::kMaxInflatedImageBytes);
        if (unpackedLen <= 0 || !unpacked) {
            std::free(unpacked);
            log("Image: gzip data could not be inflated");
            return false;
        }
    }

    const unsigned char* bytes = unpacked ? unpacked : data;
    const ssize_t length = unpacked ? unpackedLen : dataLen;
    const bool ok = decodeUnpacked(bytes, length);
    std::free(unpacked);
    if (!ok) {
        resetContents();
        log("Image: %s%scould not be decoded (format %d, %zd bytes)", _filePath.c_str(), _filePath.empty() ? "" : " ",
            static_cast<int>(_fileType), length);
    }
    return ok;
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
    if (!data || dataLen < 8 || png_sig_cmp(data, 0, 8) != 0) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    // Errors come back here by longjmp: only plain values live in this function across the jump.
    unsigned char* volatile pixels = nullptr;
    png_bytep* volatile rows = nullptr;
    if (setjmp(png_jmpbuf(png))) {
        std::free(pixels);
        std::free(rows);
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    image_detail::PngSource source{data, static_cast<size_t>(dataLen), 0};
    png_set_read_fn(png, &source, image_detail::pngReaderCallback);
    png_read_info(png, info);

    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    if (!image_detail::sizeWithinLimits(width, height)) png_error(png, "too large");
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
    png_set_interlace_handling(png);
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
    if (width == 0 || height == 0 || width > INT32_MAX || height > INT32_MAX) png_error(png, "bad size");
    pixels = static_cast<unsigned char*>(std::malloc(size));
    rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * height));
    if (!pixels || !rows) png_error(png, "out of memory");
    for (png_uint_32 y = 0; y < height; ++y) rows[y] = pixels + y * rowBytes;
    png_read_image(png, rows);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    std::free(rows);

    _data = pixels;
    _dataLen = static_cast<ssize_t>(size);
    _width = static_cast<int>(width);
    _height = static_cast<int>(height);
    _renderFormat = format;
    if (colorType == PNG_COLOR_TYPE_RGB_ALPHA) {
        image_detail::premultiplyRGBA(_data, static_cast<size_t>(_width) * static_cast<size_t>(_height));
        _hasPremultipliedAlpha = true;
    } else {
        _hasPremultipliedAlpha = false;
    }
    return true;
}

bool Image::initWithJpgData(const unsigned char* data, ssize_t dataLen)
{
    if (!data || dataLen <= 0) return false;
    jpeg_decompress_struct info;
    image_detail::JpegErrorManager errors;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = image_detail::jpegErrorExit;
    unsigned char* volatile pixels = nullptr;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        std::free(pixels);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(dataLen));
    jpeg_read_header(&info, TRUE);
    if (!image_detail::sizeWithinLimits(info.image_width, info.image_height)) {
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
        return false;
    }
    pixels = static_cast<unsigned char*>(std::malloc(size));
    if (!pixels) {
        jpeg_destroy_decompress(&info);
        return false;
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
    TIFF* tif = TIFFClientOpen("file.tif", "r", &source, image_detail::tiffRead, image_detail::tiffWrite,
                               image_detail::tiffSeek, image_detail::tiffClose, image_detail::tiffSize,
                               image_detail::tiffMapFile, image_detail::tiffUnmapFile);
    if (!tif) return false;
    uint32_t width = 0, height = 0;
    TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &height);
    if (width == 0 || height == 0 || !image_detail::sizeWithinLimits(width, height)) {
        TIFFClose(tif);
        return false;
    }
    const size_t pixelCount = static_cast<size_t>(width) * height;
    uint32_t* raster = static_cast<uint32_t*>(_TIFFmalloc(static_cast<tmsize_t>(pixelCount * sizeof(uint32_t))));
    bool ok = false;
    // Zeroed first: with errors tolerated, strips the library cannot read leave their rows untouched.
    if (raster) _TIFFmemset(raster, 0, static_cast<tmsize_t>(pixelCount * sizeof(uint32_t)));
    if (raster && TIFFReadRGBAImageOriented(tif, width, height, raster, ORIENTATION_TOPLEFT, 0)) {
        _data = static_cast<unsigned char*>(std::malloc(pixelCount * 4));
        if (_data) {
            // The library's words hold red in the low byte: in memory they are RGBA bytes already.
            std::memcpy(_data, raster, pixelCount * 4);
            ok = true;
        }
    }
    if (raster) _TIFFfree(raster);
    TIFFClose(tif);
    if (!ok) {
        // Pixels that could not be read never become a texture of uninitialised memory.
        log("Image: the TIFF pixels could not be read");
        return false;
    }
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
    if (!WebPInitDecoderConfig(&config)) return false;
    if (WebPGetFeatures(data, static_cast<size_t>(dataLen), &config.input) != VP8_STATUS_OK) return false;
    if (config.input.width <= 0 || config.input.height <= 0) return false;
    if (!image_detail::sizeWithinLimits(config.input.width, config.input.height)) return false;
    const size_t stride = static_cast<size_t>(config.input.width) * 4;
    const size_t size = stride * static_cast<size_t>(config.input.height);
    unsigned char* pixels = static_cast<unsigned char*>(std::malloc(size));
    if (!pixels) return false;
    config.output.colorspace = MODE_RGBA;
    config.output.is_external_memory = 1;
    config.output.u.RGBA.rgba = pixels;
    config.output.u.RGBA.stride = static_cast<int>(stride);
    config.output.u.RGBA.size = size;
    if (WebPDecode(data, static_cast<size_t>(dataLen), &config) != VP8_STATUS_OK) {
        std::free(pixels);
        return false;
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
    TgaImage* tga = tgaLoadBuffer(data, static_cast<size_t>(dataLen));
    if (!tga || tga->status != TGA_STATUS_OK) {
        tgaDestroy(tga);
        return false;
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
        return false;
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
