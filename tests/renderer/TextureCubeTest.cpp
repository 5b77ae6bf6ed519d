#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "RendererTestSupport.h"
#include "hostkit/uikit/ImageEncoding.h"
#include "vexel/renderer/VXGLStateCache.h"
#include "vexel/renderer/VXTextureCube.h"
#include "tests/support/ScratchFolder.h"

using namespace vexel;

namespace {

class TextureCubeTest : public vexel_test::RendererGLTest {
protected:
    void SetUp() override
    {
        vexel_test::RendererGLTest::SetUp();
        _dir = vexel_test::ownFolder("texture-cube");
    }

    // Six faces of 4 x 4, face i coloured (40 i, 255 - 40 i, 7, 255); PNG with alpha or JPEG.
    std::vector<std::string> writeFaces(bool jpeg)
    {
        std::vector<std::string> paths;
        for (int face = 0; face < 6; ++face) {
            std::vector<uint8_t> pixels;
            for (int i = 0; i < 16; ++i) {
                pixels.insert(pixels.end(), {uint8_t(40 * face), uint8_t(255 - 40 * face), 7});
                if (!jpeg) pixels.push_back(255);
            }
            std::vector<uint8_t> bytes = jpeg ? hostkit::encodeJPEG(pixels.data(), 4, 4, 1.0f)
                                              : hostkit::encodePNG(pixels.data(), 4, 4, 4);
            paths.push_back(_dir + "/face" + std::to_string(face) + (jpeg ? ".jpg" : ".png"));
            std::ofstream(paths.back(), std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        }
        return paths;
    }

    // Reads the first pixel of one face by attaching it to a frame buffer; false when the face has
    // no storage.
    bool facePixel(GLuint cube, int face, std::array<uint8_t, 4>* rgba)
    {
        GLuint fbo = 0;
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, cube, 0);
        bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        if (complete) glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba->data());
        glBindFramebuffer(GL_FRAMEBUFFER, _surface->framebuffer());
        glDeleteFramebuffers(1, &fbo);
        return complete;
    }

    std::string _dir;
};

TEST_F(TextureCubeTest, UploadsSixFacesInOrder)
{
    for (bool jpeg : {false, true}) {
        std::vector<std::string> p = writeFaces(jpeg);
        TextureCube* cube = TextureCube::create(p[0], p[1], p[2], p[3], p[4], p[5]);
        ASSERT_NE(cube, nullptr);
        ASSERT_NE(cube->getName(), 0u);
        EXPECT_EQ(cube->getFacePaths(), p);
        for (int face = 0; face < 6; ++face) {
            std::array<uint8_t, 4> rgba{};
            ASSERT_TRUE(facePixel(cube->getName(), face, &rgba)) << face;
            EXPECT_TRUE(near(rgba, Color4B(uint8_t(40 * face), uint8_t(255 - 40 * face), 7, 255), jpeg ? 6 : 0))
                << "face " << face << (jpeg ? " jpeg" : " png");
        }
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }
}

TEST_F(TextureCubeTest, AMissingFaceStaysEmptyAndParametersLeaveNothingBound)
{
    std::vector<std::string> p = writeFaces(false);
    TextureCube* cube = TextureCube::create(p[0], p[1], _dir + "/missing.png", p[3], p[4], p[5]);
    ASSERT_NE(cube, nullptr);
    std::array<uint8_t, 4> rgba{};
    EXPECT_FALSE(facePixel(cube->getName(), 2, &rgba));
    EXPECT_TRUE(facePixel(cube->getName(), 3, &rgba));

    cube->setTexParameters({GL_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE});
    glActiveTexture(GL_TEXTURE0);
    EXPECT_EQ(integer(GL_TEXTURE_BINDING_CUBE_MAP), 0);

    const GLuint before = cube->getName();
    EXPECT_TRUE(cube->reloadTexture());
    EXPECT_NE(cube->getName(), before);
    GLStateCache::deleteTexture(before);
}

} // namespace
