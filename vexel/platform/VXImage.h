#pragma once

#include <cstdint>
#include <string>

#include <sys/types.h>

#include "vexel/core/VXLimits.h"
#include "vexel/core/VXRef.h"
#include "vexel/renderer/VXTexture2D.h"

namespace vexel {

// A level of mipmapped texture data: its address and byte length.
struct MipmapInfo {
    unsigned char* address = nullptr;
    int len = 0;
};

// Turns the bytes of an image file into pixel data (or compressed texture data) for a texture:
// undoes gzip and VXZ compression, recognises the format by its first bytes and decodes PNG, JPEG,
// TIFF, WebP and TGA, or reads the PVR, PKM, DDS and KTX texture containers. Every reader is bounded
// by the bytes it is given and by the pixel limit: a malformed file, a file that declares more than
// it holds and a library's report of missing or corrupt data give false and one log line naming the
// file and why. Decoded pixels are converted (premultiplied) as they are read, into the image's own
// buffer. Also saves PNG and JPEG. Decoding may run on the texture loader thread.
class Image : public Ref {
public:
    enum class Format {
        JPG = 0,
        PNG = 1,
        TIFF = 2,
        WEBP = 3,
        PVR = 4,
        ETC = 5,
        S3TC = 6,
        ATITC = 7,
        TGA = 8,
        UNKNOWN = 10, // 9 is not assigned
    };

    // Levels a texture container may hold.
    static constexpr int MIPMAP_MAX = 16;

    Image();
    ~Image() override;

    // Resolves the name through the search paths, reads the file and decodes it.
    bool initWithImageFile(const std::string& path);
    // The same for a full path, without resolving: for the texture loader thread.
    bool initWithImageFileThreadSafe(const std::string& fullpath);
    bool initWithImageData(const unsigned char* data, ssize_t dataLen);
    // width x height RGBA8888 pixels copied from data; dataLen and bitsPerComponent take no part.
    bool initWithRawData(const unsigned char* data, ssize_t dataLen, int width, int height, int bitsPerComponent,
                         bool preMulti = false);

    // Writes PNG when ".png" occurs in the lower-cased name, otherwise JPEG, to a temporary file
    // beside the target that is then renamed over it. False when encoding or writing fails.
    bool saveToFile(const std::string& filename, bool isToRGB = true);

    // The process-wide flag: whether PVR version 2 files hold premultiplied alpha.
    static void setPVRImagesHavePremultipliedAlpha(bool haveAlphaPremultiplied);

    unsigned char* getData() const { return _data; }
    ssize_t getDataLen() const { return _dataLen; }
    Format getFileType() const { return _fileType; }
    Texture2D::PixelFormat getRenderFormat() const { return _renderFormat; }
    int getWidth() const { return _width; }
    int getHeight() const { return _height; }
    int getNumberOfMipmaps() const { return _numberOfMipmaps; }
    const MipmapInfo* getMipmaps() const { return _mipmaps; }
    bool hasPremultipliedAlpha() const { return _hasPremultipliedAlpha; }
    const std::string& getFilePath() const { return _filePath; }
    bool isUnpacked() const { return _unpack; }

    bool hasAlpha() const;
    int getBitPerPixel() const;
    bool isCompressed() const;

    // Format detection by the first bytes, as initWithImageData does it after unpacking.
    static Format detectFormat(const unsigned char* data, ssize_t dataLen);
    static bool isPng(const unsigned char* data, ssize_t dataLen);
    static bool isJpg(const unsigned char* data, ssize_t dataLen);
    static bool isTiff(const unsigned char* data, ssize_t dataLen);
    static bool isWebp(const unsigned char* data, ssize_t dataLen);
    static bool isPvr(const unsigned char* data, ssize_t dataLen);
    static bool isEtc(const unsigned char* data, ssize_t dataLen);
    static bool isS3TC(const unsigned char* data, ssize_t dataLen);
    static bool isATITC(const unsigned char* data, ssize_t dataLen);

    // The loaders, each over the given bytes.
    bool initWithPngData(const unsigned char* data, ssize_t dataLen);
    bool initWithJpgData(const unsigned char* data, ssize_t dataLen);
    bool initWithTiffData(const unsigned char* data, ssize_t dataLen);
    bool initWithWebpData(const unsigned char* data, ssize_t dataLen);
    bool initWithTGAData(const unsigned char* data, ssize_t dataLen);
    // The texture containers.
    bool initWithPVRData(const unsigned char* data, ssize_t dataLen);
    bool initWithPVRv2Data(const unsigned char* data, ssize_t dataLen);
    bool initWithPVRv3Data(const unsigned char* data, ssize_t dataLen);
    bool initWithETCData(const unsigned char* data, ssize_t dataLen);
    bool initWithS3TCData(const unsigned char* data, ssize_t dataLen);
    bool initWithATITCData(const unsigned char* data, ssize_t dataLen);

private:
    static bool pvrImagesHavePremultipliedAlpha();
    bool decodeUnpacked(const unsigned char* data, ssize_t dataLen);
    // Copies the level data of a PVR file and records (and, where the GPU lacks the format, decodes)
    // its levels; levelCount -1 reads levels until levelDataLength bytes are used.
    bool readPVRLevels(Texture2D::PixelFormat sourceFormat, Texture2D::PixelFormat deviceFormat, int width, int height,
                       const unsigned char* levels, size_t levelsLength, size_t levelDataLength, int levelCount);
    // Frees what a failed loader left and returns the image to its state at construction.
    void resetContents();
    // Logs, once for the load, why the file is refused ("Image: <file>: <why>"); answers false.
    bool refuse(const char* format, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 2, 3)))
#endif
        ;
    // The size a header gives, refused (with the limit's line) past the pixel limit, or past the
    // lower one of pictures that cost more by the pixel.
    bool withinPixelLimit(long long width, long long height, const char* what = "pixel count",
                          long long limit = limits::kMaxImagePixels);
    // The bytes of samples a file stores for its picture, refused past their limit.
    bool withinStoredLimit(long long bytes);
    // What the log lines call the image: its file, or the data's length for bytes without one.
    std::string describe() const;
    bool saveImageToPNG(const std::string& filePath, bool isToRGB);
    bool saveImageToJPG(const std::string& filePath);

    unsigned char* _data = nullptr;
    ssize_t _dataLen = 0;
    int _width = 0;
    int _height = 0;
    bool _unpack = false;
    Format _fileType = Format::UNKNOWN;
    Texture2D::PixelFormat _renderFormat = Texture2D::PixelFormat::NONE;
    MipmapInfo _mipmaps[MIPMAP_MAX];
    int _numberOfMipmaps = 0;
    bool _hasPremultipliedAlpha = true;
    std::string _filePath;
    // Whether this load has said why it was refused.
    bool _refusalSaid = false;
    // The length of the bytes being decoded, for describe.
    ssize_t _decodingLength = 0;
};

} // namespace vexel
