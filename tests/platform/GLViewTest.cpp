#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include "hostkit/eagl/EAGLContext.h"
#include "vexel/platform/VXDirectorBridge.h"
#include "vexel/platform/VXGLView.h"

using namespace vexel;

namespace {

struct TestGLView : GLView {
    void end() override {}
    bool isOpenGLReady() override { return true; }
    void swapBuffers() override {}
    void setIMEKeyboardState(bool) override {}
};

struct RecordingDirector : DirectorBridge {
    GLView* view = nullptr;
    Size windowSize;
    Rect defaultViewport;
    int resolutionChanges = 0;
    GLView* getOpenGLView() override { return view; }
    void mainLoop() override {}
    void drawScene() override {}
    EventDispatcher* getEventDispatcher() override { return nullptr; }
    void designResolutionChanged(const Size& size) override
    {
        windowSize = size;
        ++resolutionChanges;
    }
    void setDefaultViewport(const Rect& r) override { defaultViewport = r; }
};

struct GLViewTest : ::testing::Test {
    TestGLView view;
    RecordingDirector director;
    void SetUp() override
    {
        director.view = &view;
        DirectorBridge::setInstance(&director);
        view.setFrameSize(1334, 750);
    }
    void TearDown() override { DirectorBridge::setInstance(nullptr); }
};

} // namespace

TEST_F(GLViewTest, ResolutionPoliciesGiveScalesAndViewport)
{
    struct Case {
        ResolutionPolicy policy;
        float scaleX, scaleY;
        Rect viewport;
        Size design;
        Size visibleSize;
        Vec2 visibleOrigin;
    } cases[] = {
        {ResolutionPolicy::SHOW_ALL, 1.171875f, 1.171875f, Rect(104.5f, 0, 1125, 750), Size(960, 640), Size(960, 640), Vec2(0, 0)},
        {ResolutionPolicy::NO_BORDER, 1.3895833f, 1.3895833f, Rect(0, -69.67f, 1334, 889.33f), Size(960, 640),
         Size(960, 539.73f), Vec2(0, 50.13f)},
        {ResolutionPolicy::FIXED_HEIGHT, 1.171875f, 1.171875f, Rect(-0.38f, 0, 1334.77f, 750), Size(1139, 640),
         Size(1139, 640), Vec2(0, 0)},
        {ResolutionPolicy::FIXED_WIDTH, 1.3895833f, 1.3895833f, Rect(0, -0.19f, 1334, 750.38f), Size(960, 540),
         Size(960, 540), Vec2(0, 0)},
        {ResolutionPolicy::EXACT_FIT, 1.3895833f, 1.171875f, Rect(0, 0, 1334, 750), Size(960, 640), Size(960, 640), Vec2(0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.policy));
        view.setFrameSize(1334, 750);
        view.setDesignResolutionSize(960, 640, c.policy);
        EXPECT_NEAR(view.getScaleX(), c.scaleX, 1e-5);
        EXPECT_NEAR(view.getScaleY(), c.scaleY, 1e-5);
        const Rect& vp = view.getViewPortRect();
        EXPECT_NEAR(vp.origin.x, c.viewport.origin.x, 0.01);
        EXPECT_NEAR(vp.origin.y, c.viewport.origin.y, 0.01);
        EXPECT_NEAR(vp.size.width, c.viewport.size.width, 0.01);
        EXPECT_NEAR(vp.size.height, c.viewport.size.height, 0.01);
        EXPECT_FLOAT_EQ(view.getDesignResolutionSize().width, c.design.width);
        EXPECT_FLOAT_EQ(view.getDesignResolutionSize().height, c.design.height);
        EXPECT_NEAR(view.getVisibleSize().width, c.visibleSize.width, 0.01);
        EXPECT_NEAR(view.getVisibleSize().height, c.visibleSize.height, 0.01);
        EXPECT_NEAR(view.getVisibleOrigin().x, c.visibleOrigin.x, 0.01);
        EXPECT_NEAR(view.getVisibleOrigin().y, c.visibleOrigin.y, 0.01);
        EXPECT_FLOAT_EQ(director.windowSize.width, c.design.width);
    }
}

TEST_F(GLViewTest, ZeroOrNegativeSizesChangeNothing)
{
    view.setDesignResolutionSize(960, 640, ResolutionPolicy::SHOW_ALL);
    const int changes = director.resolutionChanges;
    view.setDesignResolutionSize(0, 640, ResolutionPolicy::EXACT_FIT);
    EXPECT_EQ(view.getResolutionPolicy(), ResolutionPolicy::SHOW_ALL);
    EXPECT_FLOAT_EQ(view.getDesignResolutionSize().width, 960);

    // A negative size is stored but leaves scales and viewport as they were.
    view.setDesignResolutionSize(-10, 640, ResolutionPolicy::EXACT_FIT);
    EXPECT_FLOAT_EQ(view.getScaleX(), 1.171875f);
    EXPECT_FLOAT_EQ(view.getViewPortRect().origin.x, 104.5f);
    EXPECT_EQ(director.resolutionChanges, changes);
}

TEST_F(GLViewTest, ViewportAndScissorConvertDesignPointsToPixels)
{
    view.setDesignResolutionSize(960, 640, ResolutionPolicy::SHOW_ALL);
    view.setViewPortInPoints(10, 20, 100, 50);
    EXPECT_NEAR(director.defaultViewport.origin.x, 10 * 1.171875f + 104.5f, 1e-3);
    EXPECT_NEAR(director.defaultViewport.origin.y, 20 * 1.171875f, 1e-3);
    EXPECT_NEAR(director.defaultViewport.size.width, 117.1875f, 1e-3);

    auto context = hostkit::EAGLContext::create(hostkit::EAGLContext::API::OpenGLES2);
    ASSERT_TRUE(context);
    ASSERT_TRUE(hostkit::EAGLContext::setCurrentContext(context.get()));
    EXPECT_FALSE(view.isScissorEnabled());
    glEnable(GL_SCISSOR_TEST);
    EXPECT_TRUE(view.isScissorEnabled());
    view.setScissorInPoints(10, 20, 100, 50);
    GLint box[4];
    glGetIntegerv(GL_SCISSOR_BOX, box);
    EXPECT_EQ(box[0], 116); // 10 × 1.171875 + 104.5, truncated
    EXPECT_EQ(box[1], 23);
    EXPECT_EQ(box[2], 117);
    EXPECT_EQ(box[3], 58);
    const Rect back = view.getScissorRect();
    EXPECT_NEAR(back.origin.x, (116 - 104.5f) / 1.171875f, 1e-3);
    EXPECT_NEAR(back.size.height, 58 / 1.171875f, 1e-3);
    hostkit::EAGLContext::setCurrentContext(nullptr);
}

TEST_F(GLViewTest, ContextAttributesAreProcessWide)
{
    const GLContextAttrs defaults = GLView::getGLContextAttrs();
    EXPECT_EQ(defaults.redBits, 5);
    EXPECT_EQ(defaults.greenBits, 6);
    EXPECT_EQ(defaults.depthBits, 16);
    GLContextAttrs rgba8{8, 8, 8, 8, 24, 8};
    GLView::setGLContextAttrs(rgba8);
    EXPECT_EQ(GLView::getGLContextAttrs().stencilBits, 8);
    GLContextAttrs restore = defaults;
    GLView::setGLContextAttrs(restore);
}
