#include <gtest/gtest.h>

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <string>
#include <vector>

#include "hostkit/eagl/EAGLContext.h"
#include "hostkit/uikit/UIScreen.h"
#include "hostkit/uikit/UIView.h"
#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/core/VXIMEDispatcher.h"
#include "vexel/platform/VXDirectorBridge.h"
#include "vexel/platform/ios/VXDirectorCaller.h"
#include "vexel/platform/ios/VXEAGLView.h"
#include "vexel/platform/ios/VXES2Renderer.h"
#include "vexel/platform/ios/VXGLViewImpl.h"

using namespace vexel;

namespace {

// Records what the platform view hands to the director's GL view.
struct RecordingGLView : GLView {
    struct Call {
        int phase;
        std::vector<intptr_t> ids;
        std::vector<float> xs, ys;
    };
    std::vector<Call> calls;
    void end() override {}
    bool isOpenGLReady() override { return true; }
    void swapBuffers() override {}
    void setIMEKeyboardState(bool) override {}
    void record(int phase, int n, intptr_t ids[], float xs[], float ys[])
    {
        calls.push_back({phase, std::vector<intptr_t>(ids, ids + n), std::vector<float>(xs, xs + n), std::vector<float>(ys, ys + n)});
    }
    void handleTouchesBegin(int n, intptr_t ids[], float xs[], float ys[]) override { record(0, n, ids, xs, ys); }
    void handleTouchesMove(int n, intptr_t ids[], float xs[], float ys[]) override { record(1, n, ids, xs, ys); }
    void handleTouchesEnd(int n, intptr_t ids[], float xs[], float ys[]) override { record(2, n, ids, xs, ys); }
    void handleTouchesCancel(int n, intptr_t ids[], float xs[], float ys[]) override { record(3, n, ids, xs, ys); }
};

struct RecordingDirector : DirectorBridge {
    GLView* view = nullptr;
    int drawn = 0;
    GLView* getOpenGLView() override { return view; }
    void mainLoop() override {}
    void drawScene() override { ++drawn; }
    EventDispatcher* getEventDispatcher() override { return nullptr; }
};

// A text field of the game: attached to the IME, it receives what is typed into the GL view.
struct RecordingIMEDelegate : IMEDelegate {
    std::vector<std::string> ime;
    std::vector<IMEKeyboardNotificationInfo> keyboard;
    bool canAttachWithIME() override { return true; }
    bool canDetachWithIME() override { return true; }
    void insertText(const char* text, size_t length) override { ime.push_back(std::string(text, length)); }
    void deleteBackward() override { ime.push_back("<delete>"); }
    void keyboardWillShow(IMEKeyboardNotificationInfo& i) override { keyboard.push_back(i); ime.push_back("will-show"); }
    void keyboardDidShow(IMEKeyboardNotificationInfo& i) override { keyboard.push_back(i); ime.push_back("did-show"); }
    void keyboardWillHide(IMEKeyboardNotificationInfo& i) override { keyboard.push_back(i); ime.push_back("will-hide"); }
    void keyboardDidHide(IMEKeyboardNotificationInfo& i) override { keyboard.push_back(i); ime.push_back("did-hide"); }
};

// An edit box's text field, found by its class name.
struct TextField : hostkit::UIView, hostkit::UITextInput {
    using UIView::UIView;
    const char* className() const override { return "VXCustomUITextField"; }
    bool canBecomeFirstResponder() override { return true; }
    void insertText(const std::string&) override {}
    void deleteBackward() override {}
    bool hasText() override { return false; }
};

struct PlatformSurfaceTest : ::testing::Test {
    RecordingDirector director;
    RecordingGLView glView;
    hostkit::UIWindow window{hostkit::CGRectMake(0, 0, 120, 80)};
    void SetUp() override
    {
        director.view = &glView;
        DirectorBridge::setInstance(&director);
        hostkit::UIScreen::mainScreen().setBounds(hostkit::CGRectMake(0, 0, 120, 80));
    }
    void TearDown() override
    {
        PoolManager::getInstance()->getCurrentPool()->clear();
        DirectorBridge::setInstance(nullptr);
        hostkit::UIScreen::mainScreen().setScale(1);
        hostkit::EAGLContext::setCurrentContext(nullptr);
    }
};

std::vector<uint8_t> pixelAt(int x, int y)
{
    return hostkit::readPixels(x, y, 1, 1);
}

} // namespace

TEST_F(PlatformSurfaceTest, ViewDrawsAndPresentsItsColourBuffer)
{
    hostkit::UIScreen::mainScreen().setScale(2);
    GLContextAttrs attrs{8, 8, 8, 8, 24, 8};
    GLView::setGLContextAttrs(attrs);
    GLViewImpl* impl = GLViewImpl::create("client", Rect(0, 0, 60, 40));
    ASSERT_NE(impl, nullptr);
    impl->retain();
    auto* view = static_cast<VXEAGLView*>(impl->getEAGLView());
    EXPECT_EQ(view->pixelFormat(), hostkit::kEAGLColorFormatRGBA8);
    EXPECT_EQ(view->depthFormat(), static_cast<GLenum>(GL_DEPTH24_STENCIL8_OES));
    EXPECT_FLOAT_EQ(impl->getFrameSize().width, 120);
    EXPECT_FLOAT_EQ(impl->getFrameSize().height, 80);
    EXPECT_TRUE(impl->isRetinaDisplay());

    window.addSubview(view);
    window.makeKeyAndVisible(); // lays the view out: buffers sized, one frame drawn at once
    EXPECT_EQ(director.drawn, 1);
    EXPECT_EQ(view->surfaceSize().width, 120);
    EXPECT_EQ(view->renderer()->backingHeight(), 80);
    glBindFramebuffer(GL_FRAMEBUFFER, view->renderer()->defaultFrameBuffer());
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));

    glViewport(0, 0, 120, 80);
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    impl->swapBuffers();
    EXPECT_EQ(view->context()->presentedFrames(), 1u);
    EXPECT_EQ(pixelAt(119, 79), (std::vector<uint8_t>{0, 255, 0, 255}));

    // A new content scale lays the view out again at the new pixel size.
    impl->setContentScaleFactor(1);
    view->setContentScaleFactor(1);
    window.layoutAll();
    EXPECT_EQ(view->renderer()->backingWidth(), 60);
    EXPECT_EQ(director.drawn, 2);

    impl->release();
    GLContextAttrs defaults;
    GLView::setGLContextAttrs(defaults);
}

TEST_F(PlatformSurfaceTest, MultisampledFramesAreResolvedAtPresent)
{
    auto view = VXEAGLView::viewWithFrame(hostkit::CGRectMake(0, 0, 32, 32), hostkit::kEAGLColorFormatRGBA8, 0, false, nullptr,
                                          true, 4);
    ASSERT_TRUE(view);
    window.addSubview(view.get());
    window.layoutAll();
    VXES2Renderer* renderer = view->renderer();
    if (!view->multiSampling()) GTEST_SKIP() << "no multisample render buffers in this GL";
    EXPECT_GT(renderer->samplesToUse(), 0u);
    glBindFramebuffer(GL_FRAMEBUFFER, renderer->msaaFrameBuffer());
    glViewport(0, 0, 32, 32);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    view->swapBuffers();
    glBindFramebuffer(GL_FRAMEBUFFER, renderer->defaultFrameBuffer());
    EXPECT_EQ(pixelAt(5, 5), (std::vector<uint8_t>{255, 0, 0, 255}));
}

TEST_F(PlatformSurfaceTest, AtMostTenTouchesOfAPlatformEventReachTheGLView)
{
    hostkit::UIScreen::mainScreen().setScale(2);
    auto view = VXEAGLView::viewWithFrame(hostkit::CGRectMake(0, 0, 120, 80));
    ASSERT_TRUE(view);
    window.addSubview(view.get());
    std::vector<hostkit::TouchInput> touches;
    for (int i = 0; i < 11; ++i) touches.push_back({i, 1.0 + i, 2.0 + i});
    window.sendTouches(hostkit::UITouchPhase::Began, touches);
    window.sendTouches(hostkit::UITouchPhase::Moved, {{3, 10, 20}});
    window.sendTouches(hostkit::UITouchPhase::Ended, touches);

    ASSERT_EQ(glView.calls.size(), 3u);
    const auto& began = glView.calls[0];
    ASSERT_EQ(began.ids.size(), 10u);
    EXPECT_FLOAT_EQ(began.xs[1], 4); // points × content scale
    EXPECT_FLOAT_EQ(began.ys[1], 6);
    EXPECT_EQ(glView.calls[1].phase, 1);
    EXPECT_EQ(glView.calls[1].ids[0], began.ids[3]); // the same platform touch, the same id
    EXPECT_FLOAT_EQ(glView.calls[1].xs[0], 20);
    EXPECT_EQ(glView.calls[2].phase, 2);
    EXPECT_EQ(glView.calls[2].ids.size(), 10u);
}

TEST_F(PlatformSurfaceTest, KeyboardFollowsTheGLViewAndReportsDesignFrames)
{
    auto view = VXEAGLView::viewWithFrame(hostkit::CGRectMake(0, 0, 120, 80));
    ASSERT_TRUE(view);
    window.addSubview(view.get());
    glView.setFrameSize(120, 80);
    glView.setDesignResolutionSize(240, 160, ResolutionPolicy::SHOW_ALL); // half a point per design unit
    hostkit::UIKeyboard::setHeight(30);
    RecordingIMEDelegate field;
    ASSERT_TRUE(field.attachWithIME());

    // The view refuses the keyboard until the GL view asks for it.
    EXPECT_FALSE(view->canBecomeFirstResponder());
    ASSERT_TRUE(view->becomeFirstResponder());
    EXPECT_TRUE(view->isKeyboardShown());
    ASSERT_EQ(field.keyboard.size(), 2u);
    const IMEKeyboardNotificationInfo& shown = field.keyboard[1];
    // Bottom-left origin in design units: the keyboard's 30 points are 60 design units at y 0.
    EXPECT_FLOAT_EQ(shown.end.origin.y, 0);
    EXPECT_FLOAT_EQ(shown.end.size.height, 60);
    EXPECT_FLOAT_EQ(shown.end.size.width, 240);
    EXPECT_FLOAT_EQ(shown.begin.origin.y, -60);
    EXPECT_FLOAT_EQ(shown.duration, 0.25f);
    EXPECT_NE(view->keyboardShowNotification(), nullptr);
    EXPECT_DOUBLE_EQ(view->caretRect().origin.y, 80 - (0 + 60 + 12));

    window.sendText("ab");
    window.sendDeleteBackward();
    window.sendMarkedText("ni");
    EXPECT_EQ(view->textInRange(), "ni");
    window.sendUnmarkText();
    EXPECT_EQ(view->markedText(), nullptr);

    ASSERT_TRUE(view->resignFirstResponder());
    EXPECT_FALSE(view->isKeyboardShown());
    EXPECT_EQ(view->caretRect(), hostkit::CGRect());
    EXPECT_EQ(field.ime, (std::vector<std::string>{"will-show", "did-show", "ab", "<delete>", "ni", "will-hide", "did-hide"}));
}

TEST_F(PlatformSurfaceTest, TextInputQueriesAnswerEmptyRangesAndTheCaretOfTheShownKeyboard)
{
    auto view = VXEAGLView::viewWithFrame(hostkit::CGRectMake(0, 0, 120, 80));
    ASSERT_TRUE(view);
    window.addSubview(view.get());
    hostkit::UIKeyboard::setHeight(30);
    EXPECT_FALSE(view->markedTextRange());
    EXPECT_TRUE(view->selectedTextRange().isEmpty());
    EXPECT_EQ(view->autocapitalizationType(), hostkit::UITextAutocapitalizationTypeNone);
    EXPECT_TRUE(hostkit::CGRectIsNull(view->firstRectForRange(hostkit::UITextRange())));

    ASSERT_TRUE(view->becomeFirstResponder());
    window.sendMarkedText("ni");
    ASSERT_TRUE(view->markedTextRange());
    EXPECT_TRUE(view->markedTextRange()->isEmpty());
    EXPECT_EQ(view->caretRectForPosition(hostkit::UITextPosition()), view->caretRect());
    EXPECT_FALSE(view->caretRect() == hostkit::CGRect()) << "the shown keyboard places the caret";
    window.sendUnmarkText();
    EXPECT_FALSE(view->markedTextRange());
    ASSERT_TRUE(view->resignFirstResponder());
    EXPECT_EQ(view->caretRectForPosition(hostkit::UITextPosition()), hostkit::CGRect());
}

TEST_F(PlatformSurfaceTest, ViewDecodedFromAnArchiveHasTheDefaultSurfaceAndItsBoundsAsSize)
{
    auto view = VXEAGLView::viewWithCoder(hostkit::NSCoder(hostkit::CGRectMake(10, 20, 64, 32)));
    ASSERT_TRUE(view);
    EXPECT_EQ(view->pixelFormat(), hostkit::kEAGLColorFormatRGB565);
    EXPECT_EQ(view->depthFormat(), 0u);
    EXPECT_FALSE(view->multiSampling());
    EXPECT_EQ(view->surfaceSize().width, 64);
    EXPECT_EQ(view->surfaceSize().height, 32);
    EXPECT_EQ(view->originalRect(), hostkit::CGRectMake(10, 20, 64, 32));

    // The renderer answers through its protocol, sized after the layer once laid out.
    window.addSubview(view.get());
    window.layoutAll();
    const VXESRenderer* renderer = view->renderer();
    EXPECT_EQ(renderer->backingSize().width, 64);
    EXPECT_EQ(renderer->backingSize().height, 32);
    EXPECT_NE(renderer->defaultFrameBuffer(), 0u);
    EXPECT_EQ(renderer->context(), view->context());
    EXPECT_NE(renderer->description().find("size = 64x32"), std::string::npos) << renderer->description();
}

TEST_F(PlatformSurfaceTest, TouchWhileAnEditBoxHasTheKeyboardDismissesItFirst)
{
    auto view = VXEAGLView::viewWithFrame(hostkit::CGRectMake(0, 0, 120, 80));
    ASSERT_TRUE(view);
    window.addSubview(view.get());
    TextField field(hostkit::CGRectMake(0, 0, 50, 10));
    view->addSubview(&field);
    ASSERT_TRUE(field.becomeFirstResponder());
    EXPECT_TRUE(view->isKeyboardShown());

    window.sendTouches(hostkit::UITouchPhase::Began, {{1, 60, 60}});
    EXPECT_FALSE(field.isFirstResponder());
    EXPECT_FALSE(view->isKeyboardShown());
    EXPECT_EQ(view->caretRect(), hostkit::CGRect());
    ASSERT_EQ(glView.calls.size(), 1u);
    field.removeFromSuperview();
}

TEST_F(PlatformSurfaceTest, KeyboardAnimationLiftsTheViewFromItsRestPosition)
{
    auto view = VXEAGLView::viewWithFrame(hostkit::CGRectMake(0, 0, 120, 80));
    ASSERT_TRUE(view);
    glView.setFrameSize(120, 80);
    glView.setDesignResolutionSize(60, 40, ResolutionPolicy::SHOW_ALL); // scale 2
    view->doAnimationWhenKeyboardMoveWithDuration(0.3f, 10);
    EXPECT_DOUBLE_EQ(view->frame().origin.y, -20);
    EXPECT_DOUBLE_EQ(hostkit::UIView::lastAnimationDuration(), 0.3f);
    view->doAnimationWhenKeyboardMoveWithDuration(0.3f, -5);
    EXPECT_DOUBLE_EQ(view->frame().origin.y, 0);

    hostkit::UIGestureRecognizer recognizer;
    recognizer.delaysTouchesBegan = true;
    EXPECT_FALSE(view->gestureRecognizerShouldBegin(recognizer));
    EXPECT_FALSE(recognizer.delaysTouchesBegan);
    EXPECT_FALSE(recognizer.delaysTouchesEnded);
}

TEST_F(PlatformSurfaceTest, ContextAttributesSelectSurfaceFormats)
{
    struct Case {
        GLContextAttrs attrs;
        const char* pixel;
        unsigned int depth;
    } cases[] = {
        {{8, 8, 8, 8, 24, 8}, hostkit::kEAGLColorFormatRGBA8, GL_DEPTH24_STENCIL8_OES},
        {{5, 6, 5, 0, 0, 0}, hostkit::kEAGLColorFormatRGB565, 0},
        {{4, 4, 4, 4, 16, 0}, hostkit::kEAGLColorFormatRGB565, 0}, // unsupported: unchanged
    };
    for (Case& c : cases) {
        GLView::setGLContextAttrs(c.attrs);
        GLViewImpl::convertAttrs();
        EXPECT_EQ(GLViewImpl::getPixelFormat(), c.pixel);
        EXPECT_EQ(GLViewImpl::getDepthFormat(), c.depth);
    }
    GLContextAttrs defaults;
    GLView::setGLContextAttrs(defaults);
    EXPECT_EQ(VXEAGLView::convertPixelFormat(hostkit::kEAGLColorFormatRGB565), static_cast<GLenum>(GL_RGB565));
    EXPECT_EQ(VXEAGLView::convertPixelFormat("anything"), static_cast<GLenum>(GL_RGBA8_OES));
}

TEST_F(PlatformSurfaceTest, EndStopsTheMainLoopAndTakesTheViewAway)
{
    auto view = VXEAGLView::viewWithFrame(hostkit::CGRectMake(0, 0, 40, 30));
    ASSERT_TRUE(view);
    window.addSubview(view.get());
    GLViewImpl* impl = GLViewImpl::createWithEAGLView(view.get());
    ASSERT_NE(impl, nullptr);
    EXPECT_FLOAT_EQ(impl->getFrameSize().width, 40);
    EXPECT_EQ(impl->getEAGLView(), view.get());
    EXPECT_TRUE(impl->isOpenGLReady());
    impl->retain(); // as the director holds it
    PoolManager::getInstance()->getCurrentPool()->clear();
    VXDirectorCaller::sharedDirectorCaller()->setAnimationInterval(1.0 / 60);

    impl->end();
    EXPECT_EQ(view->superview(), nullptr);
    EXPECT_TRUE(window.subviews().empty());
    EXPECT_FALSE(VXDirectorCaller::sharedDirectorCaller()->isMainLoopRunning()); // a new caller, not started
    VXDirectorCaller::destroy();
}
