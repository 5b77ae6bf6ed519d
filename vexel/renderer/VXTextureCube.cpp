#include "vexel/renderer/VXTextureCube.h"

#include <new>

#include "vexel/platform/VXFileUtils.h"
#include "vexel/platform/VXImage.h"
#include "vexel/renderer/VXGLStateCache.h"

namespace vexel {

TextureCube* TextureCube::create(const std::string& positiveX, const std::string& negativeX,
                                 const std::string& positiveY, const std::string& negativeY,
                                 const std::string& positiveZ, const std::string& negativeZ)
{
    return createAutoreleased(new (std::nothrow) TextureCube, [&](TextureCube* cube) {
        return cube->init(positiveX, negativeX, positiveY, negativeY, positiveZ, negativeZ);
    });
}

TextureCube::TextureCube() { _imgPath.resize(6); }

TextureCube::~TextureCube() { _imgPath.clear(); }

bool TextureCube::init(const std::string& positiveX, const std::string& negativeX, const std::string& positiveY,
                       const std::string& negativeY, const std::string& positiveZ, const std::string& negativeZ)
{
    _imgPath = {positiveX, negativeX, positiveY, negativeY, positiveZ, negativeZ};
    return reloadTexture();
}

GLuint TextureCube::createCubeMap() const
{
    GLuint name = 0;
    glGenTextures(1, &name);
    GLStateCache::bindTextureN(0, name, GL_TEXTURE_CUBE_MAP);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (GLenum face = 0; face < 6; ++face) {
        Image* image = new (std::nothrow) Image;
        if (!image) continue;
        const std::string full = FileUtils::getInstance()->fullPathForFilename(_imgPath[face]);
        // A face that is missing, fails to decode or has another pixel format stays without data.
        if (!full.empty() && image->initWithImageFile(full)) {
            GLenum format = 0;
            if (image->getRenderFormat() == PixelFormat::RGBA8888) format = GL_RGBA;
            else if (image->getRenderFormat() == PixelFormat::RGB888) format = GL_RGB;
            if (format != 0) {
                glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, static_cast<GLint>(format), image->getWidth(),
                             image->getHeight(), 0, format, GL_UNSIGNED_BYTE, image->getData());
            }
        }
        image->release();
    }
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    GLStateCache::bindTextureN(0, 0, GL_TEXTURE_CUBE_MAP);
    return name;
}

bool TextureCube::reloadTexture()
{
    // The old name belongs to a context that lost its objects (or is replaced): it is not deleted.
    _name = createCubeMap();
    return true;
}

void TextureCube::setTexParameters(const TexParams& params)
{
    if (_name == 0) return;
    GLStateCache::bindTextureN(0, _name, GL_TEXTURE_CUBE_MAP);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(params.minFilter));
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(params.magFilter));
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, static_cast<GLint>(params.wrapS));
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, static_cast<GLint>(params.wrapT));
    GLStateCache::bindTextureN(0, 0, GL_TEXTURE_CUBE_MAP);
}

} // namespace vexel
