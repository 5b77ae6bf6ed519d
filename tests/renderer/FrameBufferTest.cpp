#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "GLTestContext.h"
#include "vexel/platform/VXGLView.h"
#include "vexel/renderer/VXFrameBuffer.h"

using namespace vexel;
using experimental::FrameBuffer;

namespace {

struct HeadlessGLView : GLView {
    void end() override {}
    bool isOpenGLReady() override { return true; }
    void swapBuffers() override {}
    void setIMEKeyboardState(bool) override {}
};

class FrameBufferTest : public GLTest {};

TEST_F(FrameBufferTest, TheDefaultWrapsTheViewsFrameBufferAndClearsIt)
{
    EXPECT_EQ(FrameBuffer::getOrCreateDefaultFBO(nullptr), nullptr) << "no view: none is created";

    HeadlessGLView view;
    FrameBuffer* frameBuffer = FrameBuffer::getOrCreateDefaultFBO(&view);
    ASSERT_NE(frameBuffer, nullptr);
    frameBuffer->retain();
    EXPECT_TRUE(frameBuffer->isDefaultFBO());
    EXPECT_EQ(frameBuffer->getFBO(), _surface->framebuffer());
    EXPECT_EQ(FrameBuffer::getOrCreateDefaultFBO(&view), frameBuffer);

    frameBuffer->setClearColor(Color4F(0, 1, 0, 1));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    FrameBuffer::clearAllFBOs();
    EXPECT_EQ(GLuint(integer(GL_FRAMEBUFFER_BINDING)), _surface->framebuffer());
    EXPECT_EQ(pixel(5, 5), (std::array<uint8_t, 4>{0, 255, 0, 255}));

    frameBuffer->release();
    PoolManager::getInstance()->getCurrentPool()->clear();
    glBindFramebuffer(GL_FRAMEBUFFER, _surface->framebuffer());
    FrameBuffer* again = FrameBuffer::getOrCreateDefaultFBO(&view);
    ASSERT_NE(again, nullptr) << "destroying the default lets a new one be made";
    EXPECT_EQ(again->getClearColor(), Color4F(0, 0, 0, 1));
}

TEST_F(FrameBufferTest, ClearingAllClearsEachInItsOwnColourAndBindsTheDefaultAfter)
{
    HeadlessGLView view;
    FrameBuffer* defaultFrameBuffer = FrameBuffer::getOrCreateDefaultFBO(&view);
    ASSERT_NE(defaultFrameBuffer, nullptr);
    defaultFrameBuffer->setClearColor(Color4F(0, 0, 1, 1));
    // A few, and more than a frame usually has.
    for (int count : {2, 12}) {
        std::vector<FrameBuffer*> frameBuffers;
        for (int i = 0; i < count; ++i) {
            FrameBuffer* frameBuffer = FrameBuffer::create(4, 4);
            ASSERT_NE(frameBuffer, nullptr);
            frameBuffer->retain();
            frameBuffer->setClearColor(Color4F(float(i) / 16.0f, 1, 0, 1));
            frameBuffers.push_back(frameBuffer);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, frameBuffers[0]->getFBO());
        FrameBuffer::clearAllFBOs();
        EXPECT_EQ(GLuint(integer(GL_FRAMEBUFFER_BINDING)), _surface->framebuffer()) << count;
        EXPECT_EQ(pixel(5, 5), (std::array<uint8_t, 4>{0, 0, 255, 255})) << count;
        for (int i = 0; i < count; ++i) {
            glBindFramebuffer(GL_FRAMEBUFFER, frameBuffers[size_t(i)]->getFBO());
            EXPECT_EQ(pixel(1, 1), (std::array<uint8_t, 4>{uint8_t(std::lround(i / 16.0 * 255)), 255, 0, 255}))
                << count << " frame buffers, the one made " << i;
            frameBuffers[size_t(i)]->release();
        }
        glBindFramebuffer(GL_FRAMEBUFFER, _surface->framebuffer());
    }
    PoolManager::getInstance()->getCurrentPool()->clear();
}

TEST(Viewport, DefaultsToTheWholeBuffer)
{
    Viewport viewport;
    EXPECT_EQ(viewport.width, 1);
    EXPECT_EQ(Viewport(1, 2, 3, 4).bottom, 2);
}

} // namespace
