#pragma once

#include <GLES2/gl2.h>

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>

#include "vexel/core/VXRef.h"
#include "vexel/math/VXGeometry.h"
#include "vexel/text/VXFontDefinition.h"

namespace vexel {

class GLProgram;
class Image;
class SpriteFrame;
struct MipmapInfo;

// Cap insets of a nine-patch texture: one for the whole texture, one per sprite frame cut from it.
struct NinePatchInfo {
    Rect capInsetSize;
    std::unordered_map<SpriteFrame*, Rect> capInsetMap;
};

// The engine's GL texture object: one GL_TEXTURE_2D name with its pixel format, size, coordinate
// extent, premultiplied-alpha and mipmap flags and the program that draws it alone. Created from
// decoded images, raw pixels or text, on the main thread with the context current. It also owns the
// pixel-format table that textures and the image decoders share.
class Texture2D : public Ref {
public:
    // Formats of texture storage and of decoded image data. Codes are stable: files and scripts
    // use the numbers.
    enum class PixelFormat : int32_t {
        AUTO = 0, // the image's own format
        BGRA8888 = 1,
        RGBA8888 = 2,
        RGB888 = 3,
        RGB565 = 4,
        A8 = 5,
        I8 = 6,
        AI88 = 7,
        RGBA4444 = 8,
        RGB5A1 = 9,
        PVRTC4 = 10,
        PVRTC4A = 11,
        PVRTC2 = 12,
        PVRTC2A = 13,
        ETC = 14,
        S3TC_DXT1 = 15,
        S3TC_DXT3 = 16,
        S3TC_DXT5 = 17,
        ATC_RGB = 18,
        ATC_EXPLICIT_ALPHA = 19,
        ATC_INTERPOLATED_ALPHA = 20,
        DEFAULT = AUTO,
        NONE = -1,
    };

    struct PixelFormatInfo {
        uint32_t internalFormat; // GL enums
        uint32_t format;
        uint32_t type;
        int bpp;
        bool compressed;
        bool alpha;
    };

    using PixelFormatInfoMap = std::map<PixelFormat, const PixelFormatInfo>;

    struct TexParams {
        GLenum minFilter;
        GLenum magFilter;
        GLenum wrapS;
        GLenum wrapT;
    };

    // The formats this platform can hold in a texture; a format without a row cannot be uploaded.
    static const PixelFormatInfoMap& getPixelFormatInfoMap();
    // The table's row for the format, or null when it has none (AUTO, NONE, ETC, S3TC, ATC).
    static const PixelFormatInfo* getPixelFormatInfo(PixelFormat format);
    // Bits per pixel from the table; 0 for a format without a row.
    static unsigned int getBitsPerPixelForFormat(PixelFormat format);

    // The target of initWithImage without a format and of text textures (AUTO at start; the
    // director sets it from "vexel.x.texture.pixel_format_for_png").
    static void setDefaultAlphaPixelFormat(PixelFormat format);
    static PixelFormat getDefaultAlphaPixelFormat();

    // Converts `data` (`dataLen` bytes of `source` pixels) into `target`. Answers the format of
    // `*outData`: `target` with a new buffer (new[], the caller deletes it) when the pair is
    // supported, else `source` with `*outData` = `data` unchanged.
    static PixelFormat convertDataToFormat(const unsigned char* data, size_t dataLen, PixelFormat source,
                                           PixelFormat target, unsigned char** outData, size_t* outDataLen);

    Texture2D();
    ~Texture2D() override;

    virtual std::string getDescription() const;

    bool initWithMipmaps(const MipmapInfo* mipmaps, int mipmapsNum, PixelFormat pixelFormat, int pixelsWide,
                         int pixelsHigh);
    bool initWithData(const void* data, size_t dataLen, PixelFormat pixelFormat, int pixelsWide, int pixelsHigh,
                      const Size& contentSize);
    bool initWithImage(Image* image);
    bool initWithImage(Image* image, PixelFormat format);
    bool initWithString(const char* text, const std::string& fontName, float fontSize,
                        const Size& dimensions = Size(0, 0), TextHAlignment hAlignment = TextHAlignment::CENTER,
                        TextVAlignment vAlignment = TextVAlignment::TOP);
    bool initWithString(const char* text, const FontDefinition& textDefinition);

    bool updateWithData(const void* data, int offsetX, int offsetY, int width, int height);
    void generateMipmap();
    void setTexParameters(const TexParams& params);
    void setAntiAliasTexParameters();
    void setAliasTexParameters();
    void releaseGLTexture();

    void drawAtPoint(const Vec2& point);
    void drawInRect(const Rect& rect);

    PixelFormat getPixelFormat() const { return _pixelFormat; }
    int getPixelsWide() const { return _pixelsWide; }
    int getPixelsHigh() const { return _pixelsHigh; }
    GLuint getName() const { return _name; }
    const Size& getContentSizeInPixels() const { return _contentSize; }
    // In points: pixels divided by the director's content scale factor.
    Size getContentSize() const;
    float getMaxS() const { return _maxS; }
    float getMaxT() const { return _maxT; }
    void setMaxS(float maxS) { _maxS = maxS; }
    void setMaxT(float maxT) { _maxT = maxT; }
    bool hasPremultipliedAlpha() const { return _hasPremultipliedAlpha; }
    bool hasMipmaps() const { return _hasMipmaps; }
    GLProgram* getGLProgram() const { return _shaderProgram; }
    void setGLProgram(GLProgram* program);

    unsigned int getBitsPerPixelForFormat() const { return getBitsPerPixelForFormat(_pixelFormat); }
    // Null for formats without a name (PVRTC4A and every code outside RGBA8888..PVRTC2).
    const char* getStringForFormat() const;

    void addSpriteFrameCapInset(SpriteFrame* spriteFrame, const Rect& capInsets);
    bool hasNinePatchInfo() const { return _ninePatchInfo != nullptr; }
    // The frame's insets, else the texture-wide ones; a zero rectangle without nine-patch data.
    Rect getSpriteFrameCapInset(SpriteFrame* spriteFrame) const;
    void removeSpriteFrameCapInset(SpriteFrame* spriteFrame);

protected:
    // One level of `source` pixels made a texture of `target` (when the conversion table has the
    // pair, else of `source`): rows are converted a strip at a time into a small buffer and written
    // into the texture's storage, so no converted copy of the whole picture is ever made.
    bool initWithConvertedData(const unsigned char* data, size_t dataLen, PixelFormat source, PixelFormat target,
                               int pixelsWide, int pixelsHigh);

    PixelFormat _pixelFormat = PixelFormat::AUTO;
    int _pixelsWide = 0;
    int _pixelsHigh = 0;
    GLuint _name = 0;
    float _maxS = 0.0f;
    float _maxT = 0.0f;
    Size _contentSize;
    bool _hasPremultipliedAlpha = false;
    bool _hasMipmaps = false;
    GLProgram* _shaderProgram = nullptr;
    bool _antialiasEnabled = true;
    NinePatchInfo* _ninePatchInfo = nullptr;
};

} // namespace vexel
