#include <gtest/gtest.h>

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <atomic>

#include "hostkit/display_link/DisplayLink.h"
#include "hostkit/eagl/EAGLContext.h"
#include "hostkit/foundation/RunLoop.h"
#include "tests/support/DrawableFramebuffer.h"

using hostkit::EAGLContext;
using vexel_test::DrawableFramebuffer;

TEST(EAGLContextTest, ClearColourReadsBackFromTheDrawable)
{
    auto context = EAGLContext::create(EAGLContext::API::OpenGLES2);
    ASSERT_TRUE(context);
    ASSERT_TRUE(EAGLContext::setCurrentContext(context.get()));
    EXPECT_EQ(EAGLContext::currentContext(), context.get());

    DrawableFramebuffer target(*context, 64, 32);
    ASSERT_TRUE(target.complete());

    glViewport(0, 0, 64, 32);
    glClearColor(1.0f, 0.5f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // A scissored clear proves that the read-back is per pixel, not one colour for the whole target.
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 8, 8);
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    EXPECT_TRUE(context->presentRenderbuffer());
    EXPECT_EQ(context->presentedFrames(), 1u);

    std::vector<uint8_t> corner = hostkit::readPixels(0, 0, 1, 1);
    std::vector<uint8_t> far = hostkit::readPixels(63, 31, 1, 1);
    ASSERT_EQ(corner.size(), 4u);
    EXPECT_EQ(corner, (std::vector<uint8_t>{0, 0, 255, 255}));
    EXPECT_EQ(far[0], 255);
    EXPECT_NEAR(far[1], 128, 1);
    EXPECT_EQ(far[2], 0);
}

// Its own suite, so its own process: the display is initialised ahead (and the first context made
// on that thread) before any context exists, as the client does; the step asked for after loading
// has run by the time a context is handed out, and contexts made after (the one made ahead first)
// draw as ever.
TEST(DisplayAheadTest, ContextsMadeAfterDrawAndReadBack)
{
    std::atomic<int> afterLoading{0};
    EXPECT_TRUE(EAGLContext::initializeDisplayAhead([&afterLoading] { ++afterLoading; }));
    EXPECT_FALSE(EAGLContext::initializeDisplayAhead([&afterLoading] { afterLoading += 10; }));
    for (int round = 0; round < 2; ++round) {
        auto context = EAGLContext::create(EAGLContext::API::OpenGLES2);
        ASSERT_TRUE(context);
        EXPECT_EQ(afterLoading.load(), 1);
        ASSERT_TRUE(EAGLContext::setCurrentContext(context.get()));
        {
            DrawableFramebuffer target(*context, 16, 16);
            ASSERT_TRUE(target.complete());
            glViewport(0, 0, 16, 16);
            glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
            EXPECT_EQ(hostkit::readPixels(8, 8, 1, 1), (std::vector<uint8_t>{0, 255, 0, 255}));
        }
        EAGLContext::setCurrentContext(nullptr);
        // With a context made, initialising ahead again does nothing.
        EXPECT_FALSE(EAGLContext::initializeDisplayAhead());
    }
}

TEST(EAGLContextTest, StorageNeedsCurrentContextAndPositiveSize)
{
    auto context = EAGLContext::create(EAGLContext::API::OpenGLES2);
    ASSERT_TRUE(context);
    hostkit::EAGLDrawable drawable;
    drawable.width = 16;
    drawable.height = 16;
    EXPECT_FALSE(context->renderbufferStorageFromDrawable(drawable)); // not current
    ASSERT_TRUE(EAGLContext::setCurrentContext(context.get()));
    drawable.width = 0;
    EXPECT_FALSE(context->renderbufferStorageFromDrawable(drawable));
    EAGLContext::setCurrentContext(nullptr);
}

TEST(DisplayLinkTest, TicksOnEveryNthRefreshOfTheManualRunLoop)
{
    hostkit::RunLoop& loop = hostkit::RunLoop::main();
    loop.setManualMode(true);
    struct Case {
        int interval;
        int refreshes;
        long ticks;
    };
    const Case cases[] = {{1, 6, 6}, {2, 6, 3}, {15, 30, 2}, {0, 3, 3}};
    for (const Case& c : cases) {
        std::vector<double> stamps;
        hostkit::DisplayLink link([&](hostkit::DisplayLink& l) { stamps.push_back(l.timestamp()); });
        link.setFrameInterval(c.interval);
        link.addToRunLoop();
        EXPECT_TRUE(link.isRunning());
        for (int i = 0; i < c.refreshes; ++i) loop.runOnce();
        EXPECT_EQ(link.ticks(), c.ticks) << "interval " << c.interval;
        if (stamps.size() >= 2) {
            EXPECT_NEAR(stamps[1] - stamps[0], std::max(1, c.interval) / 60.0, 1e-9);
        }
        link.invalidate();
        loop.runOnce();
        EXPECT_EQ(link.ticks(), c.ticks);
    }
}

TEST(DisplayLinkTest, RunStopsAtPassLimitOrOnStop)
{
    hostkit::RunLoop& loop = hostkit::RunLoop::main();
    loop.setManualMode(true);
    int ticks = 0;
    hostkit::DisplayLink link([&](hostkit::DisplayLink&) {
        if (++ticks == 4) hostkit::RunLoop::main().stop();
    });
    link.addToRunLoop();
    loop.run();
    EXPECT_EQ(ticks, 4);
    link.invalidate();
}
