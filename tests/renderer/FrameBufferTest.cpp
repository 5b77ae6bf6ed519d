#include <gtest/gtest.h>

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

TEST(Viewport, DefaultsToTheWholeBuffer)
{
    Viewport viewport;
    EXPECT_EQ(viewport.width, 1);
    EXPECT_EQ(Viewport(1, 2, 3, 4).bottom, 2);
}

} // namespace
