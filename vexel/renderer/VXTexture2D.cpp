#include "vexel/renderer/VXTexture2D.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "vexel/core/VXLog.h"
#include "vexel/platform/VXDevice.h"
#include "vexel/core/VXGPUTextureSupport.h"
#include "vexel/platform/VXImage.h"
#include "vexel/core/VXConfiguration.h"
#include "vexel/core/VXDirector.h"
#include "vexel/renderer/VXGLProgram.h"
#include "vexel/renderer/VXGLProgramCache.h"
#include "vexel/renderer/VXGLStateCache.h"

namespace vexel {

namespace {
// The GL format and type of compressed rows are never passed to GL.
constexpr uint32_t kNotAGLEnum = 0xFFFFFFFFu;
} // namespace

const Texture2D::PixelFormatInfoMap& Texture2D::getPixelFormatInfoMap()
{
    using PF = PixelFormat;
    static const PixelFormatInfoMap table = {
        {PF::BGRA8888, {GL_BGRA_EXT, GL_BGRA_EXT, GL_UNSIGNED_BYTE, 32, false, true}},
        {PF::RGBA8888, {GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE, 32, false, true}},
        {PF::RGB888, {GL_RGB, GL_RGB, GL_UNSIGNED_BYTE, 24, false, false}},
        {PF::RGB565, {GL_RGB, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 16, false, false}},
        // An alpha-only format, yet marked without alpha: callers that ask hasAlpha rely on it.
        {PF::A8, {GL_ALPHA, GL_ALPHA, GL_UNSIGNED_BYTE, 8, false, false}},
        {PF::I8, {GL_LUMINANCE, GL_LUMINANCE, GL_UNSIGNED_BYTE, 8, false, false}},
        {PF::AI88, {GL_LUMINANCE_ALPHA, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, 16, false, true}},
        {PF::RGBA4444, {GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, 16, false, true}},
        {PF::RGB5A1, {GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1, 16, false, true}},
        {PF::PVRTC4, {GL_COMPRESSED_RGB_PVRTC_4BPPV1_IMG, kNotAGLEnum, kNotAGLEnum, 4, true, false}},
        {PF::PVRTC4A, {GL_COMPRESSED_RGBA_PVRTC_4BPPV1_IMG, kNotAGLEnum, kNotAGLEnum, 4, true, true}},
        {PF::PVRTC2, {GL_COMPRESSED_RGB_PVRTC_2BPPV1_IMG, kNotAGLEnum, kNotAGLEnum, 2, true, false}},
        {PF::PVRTC2A, {GL_COMPRESSED_RGBA_PVRTC_2BPPV1_IMG, kNotAGLEnum, kNotAGLEnum, 2, true, true}},
    };
    return table;
}

const Texture2D::PixelFormatInfo* Texture2D::getPixelFormatInfo(PixelFormat format)
{
    const auto& table = getPixelFormatInfoMap();
    auto it = table.find(format);
    return it == table.end() ? nullptr : &it->second;
}

unsigned int Texture2D::getBitsPerPixelForFormat(PixelFormat format)
{
    const PixelFormatInfo* info = getPixelFormatInfo(format);
    return info ? static_cast<unsigned int>(info->bpp) : 0u;
}


// ---- pixel conversion ----

namespace texture2DConversion {

using PF = Texture2D::PixelFormat;

struct Pixel {
    unsigned r, g, b, a;
};

inline unsigned luminance(const Pixel& p) { return (299 * p.r + 587 * p.g + 114 * p.b + 500) / 1000; }

inline void storeShort(unsigned char* out, uint16_t value) { std::memcpy(out, &value, sizeof(value)); }

// One reader and one writer per format, each known to the compiler: a conversion is then one loop
// per pair of formats, with nothing asked per pixel but the pixel (a grey writer alone weighs the
// colours, a grey reader fills all three).
template <PF F>
struct Format;

template <>
struct Format<PF::RGBA8888> {
    static constexpr size_t kBytes = 4;
    static Pixel read(const unsigned char* in) { return {in[0], in[1], in[2], in[3]}; }
    static void write(const Pixel& p, unsigned char* out)
    {
        out[0] = static_cast<unsigned char>(p.r);
        out[1] = static_cast<unsigned char>(p.g);
        out[2] = static_cast<unsigned char>(p.b);
        out[3] = static_cast<unsigned char>(p.a);
    }
};

template <>
struct Format<PF::RGB888> {
    static constexpr size_t kBytes = 3;
    static Pixel read(const unsigned char* in) { return {in[0], in[1], in[2], 255}; }
    static void write(const Pixel& p, unsigned char* out)
    {
        out[0] = static_cast<unsigned char>(p.r);
        out[1] = static_cast<unsigned char>(p.g);
        out[2] = static_cast<unsigned char>(p.b);
    }
};

template <>
struct Format<PF::I8> {
    static constexpr size_t kBytes = 1;
    static Pixel read(const unsigned char* in) { return {in[0], in[0], in[0], 255}; }
    static void write(const Pixel& p, unsigned char* out) { out[0] = static_cast<unsigned char>(luminance(p)); }
};

template <>
struct Format<PF::AI88> {
    static constexpr size_t kBytes = 2;
    static Pixel read(const unsigned char* in) { return {in[0], in[0], in[0], in[1]}; }
    static void write(const Pixel& p, unsigned char* out)
    {
        out[0] = static_cast<unsigned char>(luminance(p));
        out[1] = static_cast<unsigned char>(p.a);
    }
};

template <>
struct Format<PF::A8> {
    static constexpr size_t kBytes = 1;
    static void write(const Pixel& p, unsigned char* out) { out[0] = static_cast<unsigned char>(p.a); }
};

template <>
struct Format<PF::RGB565> {
    static constexpr size_t kBytes = 2;
    static void write(const Pixel& p, unsigned char* out)
    {
        storeShort(out, static_cast<uint16_t>((p.r >> 3) << 11 | (p.g >> 2) << 5 | (p.b >> 3)));
    }
};

template <>
struct Format<PF::RGBA4444> {
    static constexpr size_t kBytes = 2;
    static void write(const Pixel& p, unsigned char* out)
    {
        storeShort(out, static_cast<uint16_t>((p.r >> 4) << 12 | (p.g >> 4) << 8 | (p.b >> 4) << 4 | (p.a >> 4)));
    }
};

template <>
struct Format<PF::RGB5A1> {
    static constexpr size_t kBytes = 2;
    static void write(const Pixel& p, unsigned char* out)
    {
        storeShort(out, static_cast<uint16_t>((p.r >> 3) << 11 | (p.g >> 3) << 6 | (p.b >> 3) << 1 | (p.a >> 7)));
    }
};

template <PF Source, PF Target>
void convertRun(const unsigned char* in, unsigned char* out, size_t count)
{
    for (size_t p = 0; p < count; ++p) {
        Format<Target>::write(Format<Source>::read(in), out);
        in += Format<Source>::kBytes;
        out += Format<Target>::kBytes;
    }
}

struct Conversion {
    PF source;
    PF target;
    size_t sourceBytes;
    size_t targetBytes;
    void (*run)(const unsigned char* in, unsigned char* out, size_t count);
};

template <PF Source, PF Target>
constexpr Conversion conversion()
{
    return {Source, Target, Format<Source>::kBytes, Format<Target>::kBytes, &convertRun<Source, Target>};
}

// The pairs the engine converts between. Grey sources take their grey for R, G and B; a colour
// source reduced to grey takes the luminance.
constexpr Conversion kConversions[] = {
    conversion<PF::I8, PF::RGBA8888>(),       conversion<PF::I8, PF::RGB888>(),
    conversion<PF::I8, PF::RGB565>(),         conversion<PF::I8, PF::AI88>(),
    conversion<PF::I8, PF::RGBA4444>(),       conversion<PF::I8, PF::RGB5A1>(),
    conversion<PF::AI88, PF::RGBA8888>(),     conversion<PF::AI88, PF::RGB888>(),
    conversion<PF::AI88, PF::RGB565>(),       conversion<PF::AI88, PF::A8>(),
    conversion<PF::AI88, PF::I8>(),           conversion<PF::AI88, PF::RGBA4444>(),
    conversion<PF::AI88, PF::RGB5A1>(),       conversion<PF::RGB888, PF::RGBA8888>(),
    conversion<PF::RGB888, PF::RGB565>(),     conversion<PF::RGB888, PF::I8>(),
    conversion<PF::RGB888, PF::AI88>(),       conversion<PF::RGB888, PF::RGBA4444>(),
    conversion<PF::RGB888, PF::RGB5A1>(),     conversion<PF::RGBA8888, PF::RGB888>(),
    conversion<PF::RGBA8888, PF::RGB565>(),   conversion<PF::RGBA8888, PF::A8>(),
    conversion<PF::RGBA8888, PF::I8>(),       conversion<PF::RGBA8888, PF::AI88>(),
    conversion<PF::RGBA8888, PF::RGBA4444>(), conversion<PF::RGBA8888, PF::RGB5A1>(),
};

// The conversion of the pair, or null when there is none (the same format, AUTO, a compressed one).
const Conversion* conversionOf(PF source, PF target)
{
    for (const Conversion& c : kConversions) {
        if (c.source == source && c.target == target) return &c;
    }
    return nullptr;
}

// Bytes of converted rows written into the texture at a time: small enough to stay in the cache.
constexpr size_t kStripBytes = 256 * 1024;

Texture2D::PixelFormat g_defaultAlphaPixelFormat = PF::AUTO;

} // namespace texture2DConversion

Texture2D::PixelFormat Texture2D::convertDataToFormat(const unsigned char* data, size_t dataLen, PixelFormat source,
                                                      PixelFormat target, unsigned char** outData,
                                                      size_t* outDataLen)
{
    using namespace texture2DConversion;
    *outData = const_cast<unsigned char*>(data);
    *outDataLen = dataLen;
    const Conversion* conversion = conversionOf(source, target);
    if (!conversion) return source;
    const size_t pixels = dataLen / conversion->sourceBytes; // a trailing incomplete pixel is ignored
    const size_t outBytes = conversion->targetBytes;
    unsigned char* converted = new (std::nothrow) unsigned char[pixels * outBytes > 0 ? pixels * outBytes : 1];
    if (!converted) {
        log("Texture2D: no memory to convert %zu pixels", pixels);
        return source;
    }
    conversion->run(data, converted, pixels);
    *outData = converted;
    *outDataLen = pixels * outBytes;
    return target;
}

void Texture2D::setDefaultAlphaPixelFormat(PixelFormat format) { texture2DConversion::g_defaultAlphaPixelFormat = format; }

Texture2D::PixelFormat Texture2D::getDefaultAlphaPixelFormat() { return texture2DConversion::g_defaultAlphaPixelFormat; }

// ---- the texture ----

Texture2D::Texture2D() = default;

Texture2D::~Texture2D()
{
    VX_SAFE_RELEASE(_shaderProgram);
    delete _ninePatchInfo;
    if (_name) GLStateCache::deleteTexture(_name);
}

std::string Texture2D::getDescription() const
{
    char text[160];
    std::snprintf(text, sizeof(text), "<Texture2D | Name = %u | Dimensions = %ld x %ld | Coordinates = (%.2f, %.2f)>",
                  _name, static_cast<long>(_pixelsWide), static_cast<long>(_pixelsHigh), _maxS, _maxT);
    return text;
}

bool Texture2D::initWithData(const void* data, size_t dataLen, PixelFormat pixelFormat, int pixelsWide,
                             int pixelsHigh, const Size&)
{
    MipmapInfo level;
    level.address = static_cast<unsigned char*>(const_cast<void*>(data));
    level.len = static_cast<int>(dataLen);
    return initWithMipmaps(&level, 1, pixelFormat, pixelsWide, pixelsHigh);
}

bool Texture2D::initWithMipmaps(const MipmapInfo* mipmaps, int mipmapsNum, PixelFormat pixelFormat, int pixelsWide,
                                int pixelsHigh)
{
    if (!mipmaps || mipmapsNum < 1) return false;
    const PixelFormatInfo* info = getPixelFormatInfo(pixelFormat);
    if (!info) return false;
    if (pixelsWide <= 0 || pixelsHigh <= 0) return false;
    if (info->compressed) {
        GPUTextureSupport support = getGPUTextureSupport();
        if (!support.pvrtc && !support.etc && !support.s3tc && !support.atitc) return false;
    }

    GLint alignment = 1;
    if (mipmapsNum == 1 && !info->compressed) {
        const unsigned bytesPerRow = static_cast<unsigned>(pixelsWide) * static_cast<unsigned>(info->bpp) / 8;
        if (bytesPerRow % 8 == 0) alignment = 8;
        else if (bytesPerRow % 4 == 0) alignment = 4;
        else if (bytesPerRow % 2 == 0) alignment = 2;
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);

    if (_name) {
        GLStateCache::deleteTexture(_name);
        _name = 0;
    }
    glGenTextures(1, &_name);
    GLStateCache::bindTexture2D(_name);

    GLint minFilter = mipmapsNum == 1 ? (_antialiasEnabled ? GL_LINEAR : GL_NEAREST)
                                      : (_antialiasEnabled ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, _antialiasEnabled ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    GLenum pending = glGetError();
    if (pending != GL_NO_ERROR) {
        log("OpenGL error 0x%04X in %s %s %d\n", pending, "renderer/VXTexture2D", "initWithMipmaps", __LINE__);
    }

    int width = pixelsWide;
    int height = pixelsHigh;
    for (int i = 0; i < mipmapsNum; ++i) {
        const MipmapInfo& level = mipmaps[i];
        if (info->compressed) {
            glCompressedTexImage2D(GL_TEXTURE_2D, i, info->internalFormat, width, height, 0, level.len, level.address);
        } else {
            glTexImage2D(GL_TEXTURE_2D, i, static_cast<GLint>(info->internalFormat), width, height, 0, info->format,
                         info->type, level.address);
        }
        GLenum error = glGetError();
        if (error != GL_NO_ERROR) {
            log("Texture2D: level %d of %d x %d failed to upload: OpenGL error 0x%04X", i, width, height, error);
            return false;
        }
        width = width / 2 > 1 ? width / 2 : 1;
        height = height / 2 > 1 ? height / 2 : 1;
    }

    _contentSize = Size(static_cast<float>(pixelsWide), static_cast<float>(pixelsHigh));
    _pixelsWide = pixelsWide;
    _pixelsHigh = pixelsHigh;
    _pixelFormat = pixelFormat;
    _maxS = 1.0f;
    _maxT = 1.0f;
    _hasPremultipliedAlpha = false;
    _hasMipmaps = mipmapsNum > 1;
    setGLProgram(GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE));
    return true;
}

bool Texture2D::initWithImage(Image* image) { return initWithImage(image, getDefaultAlphaPixelFormat()); }

bool Texture2D::initWithImage(Image* image, PixelFormat format)
{
    if (!image) return false;
    int maxSize = Configuration::getInstance()->getMaxTextureSize();
    // Before a GL view made the configuration read the GPU's limits, the current context's.
    if (maxSize <= 0) glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    if (image->getWidth() > maxSize || image->getHeight() > maxSize) {
        log("Texture2D: image of %d x %d is larger than the maximum texture size %d", image->getWidth(),
            image->getHeight(), maxSize);
        return false;
    }
    const PixelFormat imageFormat = image->getRenderFormat();
    const PixelFormat target = (format == PixelFormat::AUTO || format == PixelFormat::NONE) ? imageFormat : format;

    if (image->getNumberOfMipmaps() > 1) {
        return initWithMipmaps(image->getMipmaps(), image->getNumberOfMipmaps(), imageFormat, image->getWidth(),
                               image->getHeight());
    }
    if (image->isCompressed()) {
        return initWithData(image->getData(), static_cast<size_t>(image->getDataLen()), imageFormat,
                            image->getWidth(), image->getHeight(), Size());
    }

    const bool ok = initWithConvertedData(image->getData(), static_cast<size_t>(image->getDataLen()), imageFormat,
                                          target, image->getWidth(), image->getHeight());
    if (ok) _hasPremultipliedAlpha = image->hasPremultipliedAlpha();
    return ok;
}

bool Texture2D::initWithConvertedData(const unsigned char* data, size_t dataLen, PixelFormat source, PixelFormat target,
                                      int pixelsWide, int pixelsHigh)
{
    using namespace texture2DConversion;
    const Conversion* conversion = conversionOf(source, target);
    if (!conversion) return initWithData(data, dataLen, source, pixelsWide, pixelsHigh, Size());
    if (!data || pixelsWide <= 0 || pixelsHigh <= 0) return false;
    const size_t inBytes = conversion->sourceBytes;
    const size_t outBytes = conversion->targetBytes;
    const size_t width = static_cast<size_t>(pixelsWide);
    if (dataLen / inBytes / width < static_cast<size_t>(pixelsHigh)) {
        log("Texture2D: %zu bytes hold fewer than %d x %d pixels", dataLen, pixelsWide, pixelsHigh);
        return false;
    }
    // The storage is made empty, then filled strip by strip.
    MipmapInfo empty;
    if (!initWithMipmaps(&empty, 1, target, pixelsWide, pixelsHigh)) return false;
    const PixelFormatInfo* info = getPixelFormatInfo(target);
    GLStateCache::bindTexture2D(_name);
    const size_t stripRows = std::max<size_t>(1, kStripBytes / (width * outBytes));
    std::vector<unsigned char> strip(stripRows * width * outBytes);
    for (size_t y = 0; y < static_cast<size_t>(pixelsHigh); y += stripRows) {
        const size_t rows = std::min(stripRows, static_cast<size_t>(pixelsHigh) - y);
        conversion->run(data + y * width * inBytes, strip.data(), rows * width);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, static_cast<GLint>(y), pixelsWide, static_cast<GLsizei>(rows),
                        info->format, info->type, strip.data());
    }
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR) {
        log("Texture2D: %d x %d converted pixels failed to upload: OpenGL error 0x%04X", pixelsWide, pixelsHigh, error);
        return false;
    }
    return true;
}

bool Texture2D::initWithString(const char* text, const std::string& fontName, float fontSize, const Size& dimensions,
                               TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    FontDefinition definition;
    definition._fontName = fontName;
    definition._fontSize = static_cast<int>(fontSize);
    definition._dimensions = dimensions;
    definition._alignment = hAlignment;
    definition._vertAlignment = vAlignment;
    definition._fontFillColor = Color3B::WHITE;
    return initWithString(text, definition);
}

bool Texture2D::initWithString(const char* text, const FontDefinition& textDefinition)
{
    if (!text || !*text) return false;
    int align = 0;
    switch (textDefinition._vertAlignment) {
    case TextVAlignment::TOP: align = 0x13; break;
    case TextVAlignment::CENTER: align = 0x33; break;
    case TextVAlignment::BOTTOM: align = 0x23; break;
    default: return false;
    }
    if (textDefinition._alignment == TextHAlignment::LEFT) align -= 2;
    else if (textDefinition._alignment == TextHAlignment::RIGHT) align -= 1;

    const float scale = Director::getContentScaleFactorOrOne();
    FontDefinition scaled = textDefinition;
    scaled._fontSize = static_cast<int>(static_cast<float>(scaled._fontSize) * scale);
    scaled._dimensions.width *= scale;
    scaled._dimensions.height *= scale;
    scaled._stroke._strokeSize *= scale;
    scaled._shadow._shadowEnabled = false;

    int width = 0;
    int height = 0;
    bool premultiplied = false;
    Data bitmap = Device::getTextureDataForText(text, scaled, static_cast<Device::TextAlign>(align), width, height,
                                                premultiplied);
    if (bitmap.isNull() || width <= 0 || height <= 0) return false;

    PixelFormat target = getDefaultAlphaPixelFormat();
    if (target == PixelFormat::AUTO) target = PixelFormat::RGBA8888;
    const bool ok = initWithConvertedData(bitmap.getBytes(), static_cast<size_t>(bitmap.getSize()),
                                          PixelFormat::RGBA8888, target, width, height);
    if (ok) _hasPremultipliedAlpha = premultiplied;
    return ok;
}

bool Texture2D::updateWithData(const void* data, int offsetX, int offsetY, int width, int height)
{
    if (!_name) return false;
    const PixelFormatInfo* info = getPixelFormatInfo(_pixelFormat);
    if (!info || info->compressed) return false;
    GLStateCache::bindTexture2D(_name);
    glTexSubImage2D(GL_TEXTURE_2D, 0, offsetX, offsetY, width, height, info->format, info->type, data);
    return true;
}

void Texture2D::generateMipmap()
{
    if (!_name) return;
    GLStateCache::bindTexture2D(_name);
    glGenerateMipmap(GL_TEXTURE_2D);
    _hasMipmaps = true;
}

void Texture2D::setTexParameters(const TexParams& params)
{
    if (!_name) return;
    GLStateCache::bindTexture2D(_name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(params.minFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(params.magFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLint>(params.wrapS));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLint>(params.wrapT));
}

void Texture2D::setAntiAliasTexParameters()
{
    if (_antialiasEnabled) return;
    _antialiasEnabled = true;
    if (!_name) return;
    GLStateCache::bindTexture2D(_name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, _hasMipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

void Texture2D::setAliasTexParameters()
{
    if (!_antialiasEnabled) return;
    _antialiasEnabled = false;
    if (!_name) return;
    GLStateCache::bindTexture2D(_name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, _hasMipmaps ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

void Texture2D::releaseGLTexture()
{
    if (_name) GLStateCache::deleteTexture(_name);
    _name = 0;
}

Size Texture2D::getContentSize() const
{
    const float scale = Director::getContentScaleFactorOrOne();
    return Size(_contentSize.width / scale, _contentSize.height / scale);
}

void Texture2D::setGLProgram(GLProgram* program)
{
    if (program == _shaderProgram) return;
    VX_SAFE_RETAIN(program);
    VX_SAFE_RELEASE(_shaderProgram);
    _shaderProgram = program;
}

const char* Texture2D::getStringForFormat() const
{
    switch (_pixelFormat) {
    case PixelFormat::RGBA8888: return "RGBA8888";
    case PixelFormat::RGB888: return "RGB888";
    case PixelFormat::RGB565: return "RGB565";
    case PixelFormat::A8: return "A8";
    case PixelFormat::I8: return "I8";
    case PixelFormat::AI88: return "AI88";
    case PixelFormat::RGBA4444: return "RGBA4444";
    case PixelFormat::RGB5A1: return "RGB5A1";
    case PixelFormat::PVRTC4: return "PVRTC4";
    case PixelFormat::PVRTC2: return "PVRTC2";
    default: return nullptr;
    }
}

void Texture2D::drawAtPoint(const Vec2& point)
{
    const float width = static_cast<float>(_pixelsWide) * _maxS;
    const float height = static_cast<float>(_pixelsHigh) * _maxT;
    drawInRect(Rect(point.x, point.y, width, height));
}

void Texture2D::drawInRect(const Rect& rect)
{
    if (!_name || !_shaderProgram) return;
    const GLfloat coordinates[] = {0.0f, _maxT, _maxS, _maxT, 0.0f, 0.0f, _maxS, 0.0f};
    const GLfloat vertices[] = {rect.getMinX(), rect.getMinY(), rect.getMaxX(), rect.getMinY(),
                                rect.getMinX(), rect.getMaxY(), rect.getMaxX(), rect.getMaxY()};
    GLStateCache::enableVertexAttribs(GLStateCache::VERTEX_ATTRIB_FLAG_POSITION | GLStateCache::VERTEX_ATTRIB_FLAG_TEX_COORD);
    _shaderProgram->use();
    _shaderProgram->setUniformsForBuiltins();
    GLStateCache::bindTexture2D(_name);
    // The corners live in client memory: no vertex array or buffer may be bound.
    GLStateCache::bindVAO(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 2, GL_FLOAT, GL_FALSE, 0, vertices);
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_TEX_COORD, 2, GL_FLOAT, GL_FALSE, 0, coordinates);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

// ---- nine-patch insets ----

void Texture2D::addSpriteFrameCapInset(SpriteFrame* spriteFrame, const Rect& capInsets)
{
    if (!_ninePatchInfo) {
        _ninePatchInfo = new (std::nothrow) NinePatchInfo;
        if (!_ninePatchInfo) return;
    }
    if (!spriteFrame) _ninePatchInfo->capInsetSize = capInsets;
    else _ninePatchInfo->capInsetMap[spriteFrame] = capInsets;
}

Rect Texture2D::getSpriteFrameCapInset(SpriteFrame* spriteFrame) const
{
    if (!_ninePatchInfo) return Rect();
    if (spriteFrame) {
        auto it = _ninePatchInfo->capInsetMap.find(spriteFrame);
        if (it != _ninePatchInfo->capInsetMap.end()) return it->second;
    }
    return _ninePatchInfo->capInsetSize;
}

void Texture2D::removeSpriteFrameCapInset(SpriteFrame* spriteFrame)
{
    if (_ninePatchInfo) _ninePatchInfo->capInsetMap.erase(spriteFrame);
}

} // namespace vexel
