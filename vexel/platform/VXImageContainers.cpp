// The texture container readers of Image: PVR (versions 2 and 3), PKM, DDS and KTX. Every offset
// and level size is checked against the bytes given before it is read, at most MIPMAP_MAX levels
// are recorded, and a size past the pixel limit of every image is refused before anything is made
// (blocks of a few bits a pixel decode to four bytes a pixel).

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "vexel/core/VXLimits.h"
#include "vexel/core/VXLog.h"
#include "vexel/platform/VXATITC.h"
#include "vexel/platform/VXETC1.h"
#include "vexel/core/VXGPUTextureSupport.h"
#include "vexel/platform/VXImage.h"
#include "vexel/platform/VXPVRTC.h"
#include "vexel/platform/VXS3TC.h"

namespace vexel {

namespace image_containers_detail {

using PF = Texture2D::PixelFormat;

constexpr ssize_t kPVRHeaderSize = 52;
constexpr ssize_t kDDSHeaderSize = 128;
constexpr ssize_t kKTXHeaderSize = 64;

uint32_t read32(const unsigned char* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

uint64_t read64(const unsigned char* p)
{
    return static_cast<uint64_t>(read32(p)) | (static_cast<uint64_t>(read32(p + 4)) << 32);
}

bool isPowerOfTwo(uint32_t v)
{
    return v != 0 && (v & (v - 1)) == 0;
}

bool isPVRTC(PF format)
{
    return format == PF::PVRTC2 || format == PF::PVRTC2A || format == PF::PVRTC4 || format == PF::PVRTC4A;
}

bool isPVRTC2(PF format)
{
    return format == PF::PVRTC2 || format == PF::PVRTC2A;
}

// The format a texture is made in: compressions the GPU lacks are decoded to plain pixels.
PF getDevicePixelFormat(PF format, const GPUTextureSupport& support)
{
    if (isPVRTC(format)) return support.pvrtc ? format : PF::RGBA8888;
    if (format == PF::ETC) return support.etc ? format : PF::RGB888;
    return format;
}

PF pvrV2Format(uint32_t pixelType)
{
    switch (pixelType) {
    case 0x10: return PF::RGBA4444;
    case 0x11: return PF::RGB5A1;
    case 0x12: return PF::RGBA8888;
    case 0x13: return PF::RGB565;
    case 0x15: return PF::RGB888;
    case 0x16: return PF::I8;
    case 0x17: return PF::AI88;
    case 0x18: return PF::PVRTC2A;
    case 0x19: return PF::PVRTC4A;
    case 0x1A: return PF::BGRA8888;
    case 0x1B: return PF::A8;
    default: return PF::NONE;
    }
}

// Uncompressed version 3 formats: channel letters in the low four bytes, bits per channel in the
// high four.
constexpr uint64_t pvrV3Channels(char c0, char c1, char c2, char c3, int b0, int b1, int b2, int b3)
{
    return static_cast<uint64_t>(static_cast<uint8_t>(c0)) | (static_cast<uint64_t>(static_cast<uint8_t>(c1)) << 8) |
           (static_cast<uint64_t>(static_cast<uint8_t>(c2)) << 16) | (static_cast<uint64_t>(static_cast<uint8_t>(c3)) << 24) |
           (static_cast<uint64_t>(b0) << 32) | (static_cast<uint64_t>(b1) << 40) | (static_cast<uint64_t>(b2) << 48) |
           (static_cast<uint64_t>(b3) << 56);
}

PF pvrV3Format(uint64_t pixelFormat)
{
    switch (pixelFormat) {
    case 0: return PF::PVRTC2;
    case 1: return PF::PVRTC2A;
    case 2: return PF::PVRTC4;
    case 3: return PF::PVRTC4A;
    case 6: return PF::ETC;
    case pvrV3Channels('b', 'g', 'r', 'a', 8, 8, 8, 8): return PF::BGRA8888;
    case pvrV3Channels('r', 'g', 'b', 'a', 8, 8, 8, 8): return PF::RGBA8888;
    case pvrV3Channels('r', 'g', 'b', 'a', 4, 4, 4, 4): return PF::RGBA4444;
    case pvrV3Channels('r', 'g', 'b', 'a', 5, 5, 5, 1): return PF::RGB5A1;
    case pvrV3Channels('r', 'g', 'b', 0, 5, 6, 5, 0): return PF::RGB565;
    case pvrV3Channels('r', 'g', 'b', 0, 8, 8, 8, 0): return PF::RGB888;
    case pvrV3Channels('a', 0, 0, 0, 8, 0, 0, 0): return PF::A8;
    case pvrV3Channels('l', 0, 0, 0, 8, 0, 0, 0): return PF::I8;
    case pvrV3Channels('l', 'a', 0, 0, 8, 8, 0, 0): return PF::AI88;
    default: return PF::NONE;
    }
}

// Walks the levels of a PVR file: sizes each, checks it against what is left, decodes it when the
// GPU lacks its compression, and records it in the image's level table.
struct PVRLevelWalker {
    PF sourceFormat;     // as stored in the file
    PF deviceFormat;     // what the texture will hold
    int bitsPerPixel;    // of the device format, for sizing uncompressed data
    const unsigned char* data;
    ssize_t dataLength;
    MipmapInfo* levels;
    int* levelCount;
    bool unpacked = false;
    // Why the walk stopped, for the image's one line.
    const char* failure = nullptr;

    bool addLevel(ssize_t& offset, int width, int height)
    {
        if (*levelCount >= Image::MIPMAP_MAX) {
            failure = "a PVR file holds more than 16 levels";
            return false;
        }
        int blockWidth = 1, blockHeight = 1, bpp = bitsPerPixel;
        const bool decodePVRTC = isPVRTC(sourceFormat) && !isPVRTC(deviceFormat);
        const bool decodeETC = sourceFormat == PF::ETC && deviceFormat != PF::ETC;
        if (isPVRTC(sourceFormat)) {
            blockWidth = isPVRTC2(sourceFormat) ? 8 : 4;
            blockHeight = 4;
            bpp = isPVRTC2(sourceFormat) ? 2 : 4;
        } else if (sourceFormat == PF::ETC) {
            blockWidth = 4;
            blockHeight = 4;
            bpp = 4;
        }
        const int64_t blocksAcross = width / blockWidth < 2 ? 2 : width / blockWidth;
        const int64_t blocksDown = height / blockHeight < 2 ? 2 : height / blockHeight;
        const int64_t left = dataLength - offset;
        // Both counts are below 2^31, so their product fits; a grid too large to size in bytes is
        // longer than any file and is clamped to what is left below.
        const int64_t blocks = blocksAcross * blocksDown;
        const int64_t bytesPerBlock = blockWidth * blockHeight * bpp / 8;
        const int64_t levelSize = blocks <= INT64_MAX / 64 ? blocks * bytesPerBlock : INT64_MAX;
        const int64_t packet = levelSize < left ? levelSize : left;
        // What the level must hold to be read: whole blocks for compressed data, every pixel for the rest.
        const int64_t pixels = static_cast<int64_t>(width) * height;
        const int64_t needed = (isPVRTC(sourceFormat) || sourceFormat == PF::ETC) ? levelSize
                               : pixels <= INT64_MAX / 64                        ? (pixels * bpp + 7) / 8
                                                                                 : INT64_MAX;
        if (packet < needed || packet > INT32_MAX) {
            failure = "a PVR level is shorter than its size";
            return false;
        }
        MipmapInfo& level = levels[*levelCount];
        if (decodePVRTC || decodeETC) {
            const size_t channels = decodeETC ? 3 : 4;
            const size_t size = static_cast<size_t>(width) * static_cast<size_t>(height) * channels;
            unsigned char* pixels = static_cast<unsigned char*>(std::calloc(size, 1));
            if (!pixels) {
                failure = "no memory to decode a PVR level";
                return false;
            }
            const bool ok = decodeETC
                                ? etc1DecodeImage(data + offset, static_cast<size_t>(packet), pixels, width, height, 3,
                                                  static_cast<unsigned int>(width) * 3) == 0
                                : pvrtcDecompress(data + offset, static_cast<size_t>(packet), width, height, pixels,
                                                  isPVRTC2(sourceFormat)) >= 0;
            if (!ok) {
                std::free(pixels);
                failure = "a PVR level could not be decoded";
                return false;
            }
            unpacked = true;
            level.address = pixels;
            level.len = static_cast<int>(size);
        } else {
            level.address = const_cast<unsigned char*>(data) + offset;
            level.len = static_cast<int>(packet);
        }
        ++*levelCount;
        offset += packet;
        return true;
    }
};

} // namespace image_containers_detail

bool Image::readPVRLevels(Texture2D::PixelFormat sourceFormat, Texture2D::PixelFormat deviceFormat, int width, int height,
                          const unsigned char* levels, size_t levelsLength, size_t levelDataLength, int levelCount)
{
    using namespace image_containers_detail;
    // Levels the GPU takes as stored point into the image's own copy of the level data; levels it
    // lacks the compression of are decoded straight from the file's bytes into buffers of their own.
    const bool decoded = (isPVRTC(sourceFormat) && !isPVRTC(deviceFormat)) ||
                         (sourceFormat == PF::ETC && deviceFormat != PF::ETC);
    const unsigned char* walked = levels;
    if (!decoded) {
        unsigned char* copy = static_cast<unsigned char*>(std::malloc(levelsLength ? levelsLength : 1));
        if (!copy) return refuse("no memory for %zu bytes of PVR levels", levelsLength);
        std::memcpy(copy, levels, levelsLength);
        _data = copy;
        _dataLen = static_cast<ssize_t>(levelsLength);
        walked = copy;
    }
    _renderFormat = deviceFormat;
    _width = width;
    _height = height;

    PVRLevelWalker walker{sourceFormat, deviceFormat, Texture2D::getPixelFormatInfo(deviceFormat)->bpp, walked,
                          static_cast<ssize_t>(levelDataLength), _mipmaps, &_numberOfMipmaps};
    ssize_t offset = 0;
    int w = width, h = height;
    bool ok = true;
    // A level count below 0 reads levels until the level data ends.
    for (int i = 0; ok && (levelCount < 0 ? offset < static_cast<ssize_t>(levelDataLength) : i < levelCount); ++i) {
        ok = walker.addLevel(offset, w, h);
        w = w / 2 > 1 ? w / 2 : 1;
        h = h / 2 > 1 ? h / 2 : 1;
    }
    if (walker.unpacked) _unpack = true;
    if (!ok) return walker.failure ? refuse("%s", walker.failure) : false;
    if (_numberOfMipmaps == 0) return refuse("a PVR file holds no level");
    if (_unpack) {
        // Decoded levels own their buffers; the first of them becomes the image data.
        _data = _mipmaps[0].address;
        _dataLen = _mipmaps[0].len;
    }
    return true;
}

bool Image::initWithPVRData(const unsigned char* data, ssize_t dataLen)
{
    // Version 2 declines only files without its tag; a tagged file that fails is not retried as 3.
    if (data && dataLen >= image_containers_detail::kPVRHeaderSize && std::memcmp(data + 44, "PVR!", 4) == 0) {
        return initWithPVRv2Data(data, dataLen);
    }
    return initWithPVRv3Data(data, dataLen);
}

bool Image::initWithPVRv2Data(const unsigned char* data, ssize_t dataLen)
{
    using namespace image_containers_detail;
    if (!data || dataLen < kPVRHeaderSize || std::memcmp(data + 44, "PVR!", 4) != 0) return false;
    const GPUTextureSupport support = getGPUTextureSupport();
    _hasPremultipliedAlpha = pvrImagesHavePremultipliedAlpha();

    const uint32_t height = read32(data + 4);
    const uint32_t width = read32(data + 8);
    const uint32_t pixelType = read32(data + 16) & 0xFF;
    const uint32_t dataLength = read32(data + 20);
    if (width == 0 || height == 0 || width > INT32_MAX || height > INT32_MAX) {
        return refuse("a PVR file of %u x %u pixels", width, height);
    }
    if (!withinPixelLimit(width, height)) return false;
    if (!support.npot && (!isPowerOfTwo(width) || !isPowerOfTwo(height))) {
        return refuse("a PVR of %u x %u pixels, not powers of two, which the GPU needs", width, height);
    }
    const PF sourceFormat = pvrV2Format(pixelType);
    if (sourceFormat == PF::NONE) return refuse("a PVR file of pixel type 0x%X, which the engine does not read", pixelType);
    const PF deviceFormat = getDevicePixelFormat(sourceFormat, support);
    const Texture2D::PixelFormatInfo* info = Texture2D::getPixelFormatInfo(deviceFormat);
    if (!info) return refuse("a PVR file of a format no texture takes");
    if (deviceFormat == PF::BGRA8888 && !support.bgra8888) return refuse("a BGRA8888 PVR, which the GPU lacks");
    if (static_cast<uint64_t>(dataLength) > static_cast<uint64_t>(dataLen - kPVRHeaderSize)) {
        return refuse("a PVR file is shorter than its header says");
    }

    return readPVRLevels(sourceFormat, deviceFormat, static_cast<int>(width), static_cast<int>(height),
                         data + kPVRHeaderSize, static_cast<size_t>(dataLen - kPVRHeaderSize), dataLength, -1);
}

bool Image::initWithPVRv3Data(const unsigned char* data, ssize_t dataLen)
{
    using namespace image_containers_detail;
    static const unsigned char kVersion3[] = {0x50, 0x56, 0x52, 0x03};
    if (!data || dataLen < kPVRHeaderSize || std::memcmp(data, kVersion3, 4) != 0) return false;
    const GPUTextureSupport support = getGPUTextureSupport();

    const uint32_t flags = read32(data + 4);
    const PF sourceFormat = pvrV3Format(read64(data + 8));
    if (sourceFormat == PF::BGRA8888 && !support.bgra8888) return refuse("a BGRA8888 PVR, which the GPU lacks");
    if (sourceFormat == PF::NONE) return refuse("a PVR file of a pixel format the engine does not read");
    const PF deviceFormat = getDevicePixelFormat(sourceFormat, support);
    const Texture2D::PixelFormatInfo* info = Texture2D::getPixelFormatInfo(deviceFormat);
    if (!info) return refuse("a PVR file of a format no texture takes");
    if (flags & 2) _hasPremultipliedAlpha = true;

    const uint32_t height = read32(data + 24);
    const uint32_t width = read32(data + 28);
    const uint32_t levelCount = read32(data + 44);
    const uint32_t metadataLength = read32(data + 48);
    if (width == 0 || height == 0 || width > INT32_MAX || height > INT32_MAX) {
        return refuse("a PVR file of %u x %u pixels", width, height);
    }
    if (!withinPixelLimit(width, height)) return false;
    if (levelCount == 0 || levelCount > static_cast<uint32_t>(MIPMAP_MAX)) {
        return refuse("a PVR file declares %u levels", levelCount);
    }
    if (static_cast<uint64_t>(metadataLength) > static_cast<uint64_t>(dataLen - kPVRHeaderSize)) {
        return refuse("a PVR file is shorter than its metadata");
    }

    const ssize_t start = kPVRHeaderSize + static_cast<ssize_t>(metadataLength);
    const size_t levelsLength = static_cast<size_t>(dataLen - start);
    return readPVRLevels(sourceFormat, deviceFormat, static_cast<int>(width), static_cast<int>(height), data + start,
                         levelsLength, levelsLength, static_cast<int>(levelCount));
}

bool Image::initWithETCData(const unsigned char* data, ssize_t dataLen)
{
    if (!data || dataLen < static_cast<ssize_t>(ETC_PKM_HEADER_SIZE) || !etc1PkmIsValid(data)) return false;
    const unsigned int width = etc1PkmGetWidth(data);
    const unsigned int height = etc1PkmGetHeight(data);
    if (width == 0 || height == 0) return refuse("a PKM file of no pixels");
    if (!withinPixelLimit(width, height)) return false;
    if (etc1GetEncodedDataSize(width, height) > static_cast<size_t>(dataLen) - ETC_PKM_HEADER_SIZE) {
        return refuse("a PKM file is shorter than its blocks");
    }
    const size_t size = static_cast<size_t>(width) * height * 3;
    unsigned char* pixels = static_cast<unsigned char*>(std::malloc(size));
    if (!pixels) return refuse("no memory for %zu bytes of pixels", size);
    if (etc1DecodeImage(data + ETC_PKM_HEADER_SIZE, static_cast<size_t>(dataLen) - ETC_PKM_HEADER_SIZE, pixels, width,
                        height, 3, width * 3) != 0) {
        std::free(pixels);
        return refuse("a PKM file is shorter than its blocks");
    }
    _data = pixels;
    _dataLen = static_cast<ssize_t>(size);
    _width = static_cast<int>(width);
    _height = static_cast<int>(height);
    _renderFormat = Texture2D::PixelFormat::RGB888;
    return true;
}

bool Image::initWithS3TCData(const unsigned char* data, ssize_t dataLen)
{
    using namespace image_containers_detail;
    if (!data || dataLen < kDDSHeaderSize || std::memcmp(data, "DDS", 3) != 0) {
        return refuse("a DDS file is shorter than its header");
    }
    const uint32_t height = read32(data + 12);
    const uint32_t width = read32(data + 16);
    const uint32_t declaredLevels = read32(data + 28);
    const uint32_t levelCount = declaredLevels < 2 ? 1 : declaredLevels;
    S3TCDecodeFlag type;
    if (std::memcmp(data + 84, "DXT1", 4) == 0) {
        type = S3TCDecodeFlag::DXT1;
    } else if (std::memcmp(data + 84, "DXT3", 4) == 0) {
        type = S3TCDecodeFlag::DXT3;
    } else if (std::memcmp(data + 84, "DXT5", 4) == 0) {
        type = S3TCDecodeFlag::DXT5;
    } else {
        return refuse("a DDS file holds neither DXT1, DXT3 nor DXT5");
    }
    if (width == 0 || height == 0 || width > 65536 || height > 65536 || levelCount > static_cast<uint32_t>(MIPMAP_MAX)) {
        return refuse("a DDS file has a size or level count that cannot be read");
    }
    if (!withinPixelLimit(width, height)) return false;

    // Every level's blocks must be present before anything is allocated for them.
    const size_t blockSize = s3tcBlockSize(type);
    const size_t available = static_cast<size_t>(dataLen - kDDSHeaderSize);
    size_t compressedTotal = 0, decodedTotal = 0;
    uint32_t w = width, h = height;
    for (uint32_t i = 0; i < levelCount; ++i) {
        compressedTotal += ((w + 3) / 4) * ((h + 3) / 4) * blockSize;
        decodedTotal += static_cast<size_t>(w) * h * 4;
        w = w / 2 > 1 ? w / 2 : 1;
        h = h / 2 > 1 ? h / 2 : 1;
    }
    if (compressedTotal > available) {
        return refuse("a DDS file is shorter than its levels");
    }
    if (decodedTotal > INT32_MAX) return refuse("levels of %zu bytes in all", decodedTotal);
    // Levels below 4 x 4 decode to nothing: their bytes stay zero.
    _data = static_cast<unsigned char*>(std::calloc(decodedTotal, 1));
    if (!_data) return refuse("no memory for the pixels");
    _dataLen = static_cast<ssize_t>(decodedTotal);
    _width = static_cast<int>(width);
    _height = static_cast<int>(height);
    _renderFormat = Texture2D::PixelFormat::RGBA8888;

    const unsigned char* blocks = data + kDDSHeaderSize;
    size_t decodedOffset = 0;
    w = width;
    h = height;
    for (uint32_t i = 0; i < levelCount; ++i) {
        const size_t compressed = ((w + 3) / 4) * ((h + 3) / 4) * blockSize;
        const size_t decoded = static_cast<size_t>(w) * h * 4;
        s3tcDecode(blocks, compressed, _data + decodedOffset, static_cast<int>(w), static_cast<int>(h), type);
        _mipmaps[i].address = _data + decodedOffset;
        _mipmaps[i].len = static_cast<int>(decoded);
        blocks += compressed;
        decodedOffset += decoded;
        w = w / 2 > 1 ? w / 2 : 1;
        h = h / 2 > 1 ? h / 2 : 1;
    }
    _numberOfMipmaps = static_cast<int>(levelCount);
    return true;
}

bool Image::initWithATITCData(const unsigned char* data, ssize_t dataLen)
{
    using namespace image_containers_detail;
    if (!data || dataLen < kKTXHeaderSize || std::memcmp(data + 1, "KTX", 3) != 0) {
        return refuse("a KTX file is shorter than its header");
    }
    const uint32_t internalFormat = read32(data + 28);
    const uint32_t width = read32(data + 36);
    const uint32_t height = read32(data + 40);
    const uint32_t declaredLevels = read32(data + 56);
    const uint32_t keyValueLength = read32(data + 60);
    const uint32_t levelCount = declaredLevels == 0 ? 1 : declaredLevels;

    ATITCDecodeFlag type;
    PF compressedFormat;
    switch (internalFormat) {
    case 0x8C92:
        type = ATITCDecodeFlag::ATC_RGB;
        compressedFormat = PF::ATC_RGB;
        break;
    case 0x8C93:
        type = ATITCDecodeFlag::ATC_EXPLICIT_ALPHA;
        compressedFormat = PF::ATC_EXPLICIT_ALPHA;
        break;
    case 0x87EE:
        type = ATITCDecodeFlag::ATC_INTERPOLATED_ALPHA;
        compressedFormat = PF::ATC_INTERPOLATED_ALPHA;
        break;
    default:
        return refuse("a KTX file holds no ATC format (0x%X)", internalFormat);
    }
    if (width == 0 || height == 0 || width > 65536 || height > 65536 || levelCount > static_cast<uint32_t>(MIPMAP_MAX)) {
        return refuse("a KTX file has a size or level count that cannot be read");
    }
    if (!withinPixelLimit(width, height)) return false;
    // The first level's blocks follow the key-value data and the level's 4-byte size.
    if (static_cast<uint64_t>(keyValueLength) + 4 > static_cast<uint64_t>(dataLen - kKTXHeaderSize)) {
        return refuse("a KTX file is shorter than its key-value data");
    }
    const size_t start = static_cast<size_t>(kKTXHeaderSize) + keyValueLength + 4;
    const size_t available = static_cast<size_t>(dataLen) - start;
    const size_t blockSize = atitcBlockSize(type);

    // Level i begins after the blocks of the levels before it and their size words.
    size_t levelOffsets[MIPMAP_MAX];
    size_t levelSizes[MIPMAP_MAX];
    size_t offset = 0, decodedTotal = 0;
    uint32_t w = width, h = height;
    for (uint32_t i = 0; i < levelCount; ++i) {
        levelSizes[i] = ((w + 3) / 4) * ((h + 3) / 4) * blockSize;
        levelOffsets[i] = offset;
        if (offset > available || levelSizes[i] > available - offset) {
            return refuse("a KTX file is shorter than its levels");
        }
        offset += levelSizes[i] + 4;
        decodedTotal += static_cast<size_t>(w) * h * 4;
        w = w / 2 > 1 ? w / 2 : 1;
        h = h / 2 > 1 ? h / 2 : 1;
    }
    _width = static_cast<int>(width);
    _height = static_cast<int>(height);

    if (getGPUTextureSupport().atitc) {
        _data = static_cast<unsigned char*>(std::malloc(available ? available : 1));
        if (!_data) return refuse("no memory for the pixels");
        std::memcpy(_data, data + start, available);
        _dataLen = static_cast<ssize_t>(available);
        _renderFormat = compressedFormat;
        for (uint32_t i = 0; i < levelCount; ++i) {
            _mipmaps[i].address = _data + levelOffsets[i];
            _mipmaps[i].len = static_cast<int>(levelSizes[i]);
        }
        _numberOfMipmaps = static_cast<int>(levelCount);
        return true;
    }

    if (decodedTotal > INT32_MAX) return refuse("levels of %zu bytes in all", decodedTotal);
    _data = static_cast<unsigned char*>(std::calloc(decodedTotal, 1));
    if (!_data) return refuse("no memory for the pixels");
    _dataLen = static_cast<ssize_t>(decodedTotal);
    _renderFormat = Texture2D::PixelFormat::RGBA8888;
    size_t decodedOffset = 0;
    w = width;
    h = height;
    for (uint32_t i = 0; i < levelCount; ++i) {
        const size_t decoded = static_cast<size_t>(w) * h * 4;
        atitcDecode(data + start + levelOffsets[i], levelSizes[i], _data + decodedOffset, static_cast<int>(w),
                    static_cast<int>(h), type);
        _mipmaps[i].address = _data + decodedOffset;
        _mipmaps[i].len = static_cast<int>(decoded);
        decodedOffset += decoded;
        w = w / 2 > 1 ? w / 2 : 1;
        h = h / 2 > 1 ? h / 2 : 1;
    }
    _numberOfMipmaps = static_cast<int>(levelCount);
    return true;
}

} // namespace vexel
