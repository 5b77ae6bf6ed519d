#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/renderer/LogCapture.h"
#include "tests/scene/DrawTestSupport.h"
#include "tests/support/ScratchFolder.h"
#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/core/VXConfiguration.h"
#include "vexel/core/VXLimits.h"
#include "vexel/platform/VXFileUtils.h"
#include "vexel/platform/VXImage.h"
#include "vexel/renderer/VXCustomCommand.h"
#include "vexel/renderer/VXRenderer.h"
#include "vexel/scene/VXCamera.h"
#include "vexel/scene/VXRenderTexture.h"
#include "vexel/scene/VXScene.h"
#include "vexel/scene/VXSprite.h"

using vexel::Image;
using vexel::RenderTexture;
using vexel_test::QuadTestNode;

namespace {

using namespace vexel_test;

Rgba imagePixel(const Image* image, int x, int row)
{
    const unsigned char* p = image->getData() + (static_cast<size_t>(row) * image->getWidth() + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

class RenderTextureTest : public BlackSceneTest {
protected:
    void TearDown() override
    {
        for (RenderTexture* texture : kept) texture->release();
        vexel::FileUtils::getInstance()->setWritablePath("");
        BlackSceneTest::TearDown();
    }

    // A fresh folder under the test scratch space, made the writable path.
    std::string useWritableFolder(const std::string& name)
    {
        const std::string dir = vexel_test::ownFolder("render-texture-" + name);
        vexel_test::freshFolder(dir);
        vexel::FileUtils::getInstance()->setWritablePath(dir + "/");
        return dir;
    }

    // Draws a red 16 x 16 quad at the texture's bottom-left over a blue clear.
    void drawRedCornerOverBlue(RenderTexture* texture)
    {
        QuadTestNode* quad = QuadTestNode::createSolid(16, 16, kRed);
        texture->beginWithClear(0, 0, 1, 1);
        quad->visit();
        texture->end();
        tick(1);
    }

    // Kept alive across frames: the autorelease pool is emptied after each one.
    RenderTexture* keep(RenderTexture* texture)
    {
        if (texture) {
            texture->retain();
            kept.push_back(texture);
        }
        return texture;
    }

    std::vector<RenderTexture*> kept;
};

int linesWith(const std::string& text)
{
    int count = 0;
    for (const std::string& line : LogCapture::lines()) count += line.find(text) != std::string::npos;
    return count;
}

} // namespace

TEST_F(RenderTextureTest, VisitedNodesAreDrawnIntoTheTextureAndReadBackEitherWayUp)
{
    RenderTexture* texture = keep(RenderTexture::create(32, 32));
    ASSERT_NE(texture, nullptr);
    drawRedCornerOverBlue(texture);

    Image* bottomFirst = texture->newImage(false);
    ASSERT_NE(bottomFirst, nullptr);
    EXPECT_EQ(bottomFirst->getWidth(), 32);
    EXPECT_EQ(imagePixel(bottomFirst, 4, 4), kRed);
    EXPECT_EQ(imagePixel(bottomFirst, 24, 24), kBlue);
    EXPECT_EQ(imagePixel(bottomFirst, 4, 24), kBlue);
    bottomFirst->release();

    Image* topFirst = texture->newImage(true);
    EXPECT_EQ(imagePixel(topFirst, 4, 31 - 4), kRed);
    EXPECT_EQ(imagePixel(topFirst, 4, 4), kBlue);
    topFirst->release();

    // Drawing into the texture left the screen alone.
    EXPECT_EQ(pixel(4, 4), kBlack);
}

TEST_F(RenderTextureTest, NodeShowsItsTextureTheRightWayUpThroughItsSprite)
{
    RenderTexture* texture = keep(RenderTexture::create(32, 32));
    texture->setPosition(32, 32); // the sprite is centred on the node: it covers 16 to 48
    scene->addChild(texture);
    drawRedCornerOverBlue(texture);
    tick(1);
    EXPECT_EQ(pixel(20, 20), kRed);
    EXPECT_EQ(pixel(40, 40), kBlue);
    EXPECT_EQ(pixel(20, 40), kBlue);
    EXPECT_EQ(pixel(8, 8), kBlack);
    EXPECT_TRUE(texture->getSprite()->isFlippedY());
}

TEST_F(RenderTextureTest, ClearFillsTheTextureAndLeavesTheGLClearValues)
{
    RenderTexture* texture = keep(RenderTexture::create(16, 16));
    GLfloat colourAfter[4] = {0, 0, 0, 0};
    GLfloat depthAfter = 0;
    vexel::CustomCommand before;
    before.init(0);
    before.func = [] {
        glClearColor(0.25f, 0.5f, 0.75f, 1);
        glClearDepthf(0.75f);
    };
    vexel::CustomCommand after;
    after.init(0);
    after.func = [&] {
        glGetFloatv(GL_COLOR_CLEAR_VALUE, colourAfter);
        glGetFloatv(GL_DEPTH_CLEAR_VALUE, &depthAfter);
    };
    director->getRenderer()->addCommand(&before);
    texture->clear(0, 1, 0, 1);
    texture->clearDepth(0.5f);
    director->getRenderer()->addCommand(&after);
    tick(1);

    Image* image = texture->newImage();
    for (int i : {0, 7, 15}) EXPECT_EQ(imagePixel(image, i, i), kGreen);
    image->release();
    EXPECT_FLOAT_EQ(texture->getClearDepth(), 0.5f);
    EXPECT_EQ(texture->getClearFlags(), static_cast<GLbitfield>(GL_COLOR_BUFFER_BIT));
    EXPECT_FLOAT_EQ(colourAfter[0], 0.25f);
    EXPECT_FLOAT_EQ(colourAfter[2], 0.75f);
    EXPECT_FLOAT_EQ(depthAfter, 0.75f);
}

TEST_F(RenderTextureTest, AutoDrawRedrawsTheOtherChildrenIntoTheTextureOnly)
{
    for (bool autoDraw : {false, true}) {
        SCOPED_TRACE(autoDraw ? "auto draw" : "no auto draw");
        scene->removeAllChildren();
        RenderTexture* texture = keep(RenderTexture::create(32, 32));
        texture->setAutoDraw(autoDraw);
        texture->setClearFlags(GL_COLOR_BUFFER_BIT);
        texture->setClearColor(vexel::Color4F(0, 0, 1, 1));
        texture->addChild(QuadTestNode::createSolid(8, 8, kRed));
        texture->getSprite()->setVisible(false);
        scene->addChild(texture);
        tick(2);
        Image* image = texture->newImage(false);
        EXPECT_EQ(imagePixel(image, 4, 4), autoDraw ? kRed : Rgba({0, 0, 0, 0}));
        EXPECT_EQ(imagePixel(image, 20, 20), autoDraw ? kBlue : Rgba({0, 0, 0, 0}));
        image->release();
        EXPECT_EQ(pixel(4, 4), kBlack); // the child never reaches the screen
    }
}

TEST_F(RenderTextureTest, SizesAreInPointsAndTheViewportCoversTheContent)
{
    director->setContentScaleFactor(2);
    RenderTexture* texture = keep(RenderTexture::create(30, 20));
    ASSERT_NE(texture, nullptr);
    const bool npot = vexel::Configuration::getInstance()->supportsNPOT();
    EXPECT_EQ(texture->getTexture()->getPixelsWide(), npot ? 60 : 64);
    EXPECT_EQ(texture->getTexture()->getPixelsHigh(), npot ? 40 : 64);
    EXPECT_EQ(texture->getTexture()->getContentSizeInPixels().width, 60);
    EXPECT_EQ(texture->getTexture()->getContentSizeInPixels().height, 40);

    GLint viewport[4] = {0, 0, 0, 0};
    vexel::CustomCommand probe;
    probe.init(0);
    probe.func = [&] { glGetIntegerv(GL_VIEWPORT, viewport); };
    texture->begin();
    director->getRenderer()->addCommand(&probe);
    texture->end();
    tick(1);
    director->setContentScaleFactor(1);
    EXPECT_EQ(viewport[2], 60);
    EXPECT_EQ(viewport[3], 40);
}

TEST_F(RenderTextureTest, DepthStencilFormatChoosesTheAttachments)
{
    const struct {
        GLuint format;
        bool depth;
        bool stencil;
    } cases[] = {{GL_DEPTH24_STENCIL8_OES, true, true}, {GL_DEPTH_COMPONENT16, true, false}, {0, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        RenderTexture* texture =
            keep(RenderTexture::create(16, 16, vexel::Texture2D::PixelFormat::RGBA8888, c.format));
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->getDepthRenderBuffer() != 0, c.depth);
        GLint previous = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
        glBindFramebuffer(GL_FRAMEBUFFER, texture->getFrameBuffer());
        GLint depthType = 0;
        GLint stencilType = 0;
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT,
                                              GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &depthType);
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT,
                                              GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &stencilType);
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
        EXPECT_EQ(depthType == GL_RENDERBUFFER, c.depth);
        EXPECT_EQ(stencilType == GL_RENDERBUFFER, c.stencil);
    }
}

TEST_F(RenderTextureTest, EmptyOrOversizeSizeIsRefused)
{
    EXPECT_EQ(RenderTexture::create(0, 16), nullptr);
    EXPECT_EQ(RenderTexture::create(16, -1), nullptr);
    EXPECT_EQ(RenderTexture::create(16, 2000000000), nullptr);
}

// Every way to make one keeps to the side whose colour and depth buffers keep to the budget: past
// it, one line and nothing made (16384 x 16384 took 2.2 GB).
TEST_F(RenderTextureTest, ASidePastTheLimitIsRefusedWithOneLine)
{
    const int limit = vexel::limits::kMaxRenderTextureSide;
    const struct {
        int w, h;
    } refused[] = {{limit + 1, 1}, {1, limit + 1}, {16384, 16384}};
    for (const auto& c : refused) {
        LogCapture log;
        EXPECT_EQ(RenderTexture::create(c.w, c.h, Texture2D::PixelFormat::RGBA8888, GL_DEPTH24_STENCIL8_OES), nullptr);
        EXPECT_EQ(LogCapture::lines().size(), 1u) << c.w << " x " << c.h;
        EXPECT_TRUE(log.contains("RenderTexture: side in pixels " + std::to_string(std::max(c.w, c.h)) +
                                 " is over the limit of " + std::to_string(limit)));
    }
    RenderTexture* texture = RenderTexture::create(limit, 2);
    ASSERT_NE(texture, nullptr);
    LogCapture log;
    EXPECT_FALSE(texture->initWithWidthAndHeight(limit + 1, 2, Texture2D::PixelFormat::RGBA8888));
    EXPECT_EQ(LogCapture::lines().size(), 1u);
    EXPECT_EQ(texture->getSprite()->getTexture()->getPixelsWide(), limit) << "the first texture stands";
}

TEST_F(RenderTextureTest, SavesPngWithAlphaAndJpegOtherwiseInTheWritablePath)
{
    const std::string dir = useWritableFolder("formats");
    RenderTexture* texture = keep(RenderTexture::create(16, 8));
    texture->clear(1, 0, 0, 0.5f);
    const struct {
        const char* name;
        Image::Format format;
        bool alpha;
    } cases[] = {{"shot.PNG", Image::Format::PNG, true}, {"shot.jpg", Image::Format::JPG, false},
                 {"shot.bmp", Image::Format::JPG, false}};
    std::vector<std::string> written;
    for (const auto& c : cases) {
        EXPECT_TRUE(texture->saveToFile(c.name, true, [&](RenderTexture*, const std::string& path) {
            written.push_back(path);
        }));
    }
    tick(1);
    ASSERT_EQ(written.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(written[i], dir + "/" + cases[i].name);
        Image* image = new Image();
        ASSERT_TRUE(image->initWithImageFile(written[i]));
        EXPECT_EQ(image->getFileType(), cases[i].format);
        EXPECT_EQ(image->getWidth(), 16);
        EXPECT_EQ(image->getHeight(), 8);
        EXPECT_EQ(image->hasAlpha(), cases[i].alpha);
        image->release();
    }
}

TEST_F(RenderTextureTest, TwoSavesInOneFrameEachWriteTheirOwnFileAndCallTheirOwnCallback)
{
    const std::string dir = useWritableFolder("two-saves");
    RenderTexture* texture = keep(RenderTexture::create(8, 8));
    texture->clear(0, 0, 1, 1);
    std::string first;
    std::string second;
    EXPECT_TRUE(texture->saveToFile("first.png", true, [&](RenderTexture* rt, const std::string& path) {
        EXPECT_EQ(rt, texture);
        first = path;
    }));
    EXPECT_TRUE(texture->saveToFile("second.jpg", true, [&](RenderTexture*, const std::string& path) { second = path; }));
    tick(1);
    EXPECT_EQ(first, dir + "/first.png");
    EXPECT_EQ(second, dir + "/second.jpg");
    for (const std::string& path : {first, second}) {
        Image* image = new Image();
        ASSERT_TRUE(image->initWithImageFile(path)) << path;
        const unsigned char* p = image->getData() + (3 * 8 + 3) * (image->hasAlpha() ? 4 : 3);
        EXPECT_LT(p[0], 8) << path;
        EXPECT_GT(p[2], 247) << path;
        image->release();
    }
}

TEST_F(RenderTextureTest, WhatIsDrawnBetweenFramesMayBeLetGoOfBeforeTheFrameDrawsIt)
{
    // Drawn into a texture between frames, as a script does, then let go of (the node drawn, and a
    // second texture cleared) while their commands wait for the next frame's render.
    RenderTexture* texture = keep(RenderTexture::create(32, 32));
    QuadTestNode* quad = QuadTestNode::createSolid(16, 16, kRed);
    texture->beginWithClear(0, 0, 1, 1);
    quad->visit();
    texture->end();
    RenderTexture::create(8, 8)->clear(1, 1, 1, 1);
    vexel::PoolManager::getInstance()->getCurrentPool()->clear();
    tick(1);
    Image* image = texture->newImage(false);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(imagePixel(image, 4, 4), kRed);
    EXPECT_EQ(imagePixel(image, 24, 24), kBlue);
    image->release();
}

TEST_F(RenderTextureTest, ASaveCallbackRunsOnceTheRenderIsDoneAndMayFreeWhatItDrew)
{
    useWritableFolder("callback-frees");
    RenderTexture* texture = keep(RenderTexture::create(8, 8));
    QuadTestNode* quad = QuadTestNode::createSolid(16, 16, kRed);
    scene->addChild(quad);
    tick(1); // the scene is all that holds the quad now
    std::string saved;
    // The save is queued before the frame's commands: a callback called from inside the render
    // would free the quad whose command is still to be drawn.
    EXPECT_TRUE(texture->saveToFile("shot.png", true, [&](RenderTexture*, const std::string& path) {
        saved = path;
        quad->removeFromParent();
    }));
    tick(1);
    EXPECT_FALSE(saved.empty());
    EXPECT_EQ(pixel(4, 4), kRed) << "the frame drew the quad before the callback took it away";
    tick(1);
    EXPECT_EQ(pixel(4, 4), kBlack);
}

TEST_F(RenderTextureTest, NamesThatWouldLeaveTheWritablePathAreRefused)
{
    const std::string dir = useWritableFolder("names");
    RenderTexture* texture = keep(RenderTexture::create(8, 8));
    LogCapture logs;
    bool called = false;
    for (const char* name : {"", ".", "..", "../escape.png", "/tmp/escape.png", "sub/shot.png", "a\\b.png"}) {
        EXPECT_FALSE(texture->saveToFile(name, true, [&](RenderTexture*, const std::string&) { called = true; }))
            << name;
    }
    tick(1);
    EXPECT_FALSE(called);
    EXPECT_TRUE(logs.contains("only a plain file name"));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(dir).parent_path() / "escape.png"));
    EXPECT_TRUE(std::filesystem::is_empty(dir));
}

TEST_F(RenderTextureTest, FailedSaveReportsAnEmptyPathToItsCallback)
{
    const std::string dir = useWritableFolder("failed");
    vexel::FileUtils::getInstance()->setWritablePath(dir + "/missing-folder/");
    RenderTexture* texture = keep(RenderTexture::create(8, 8));
    bool called = false;
    std::string reported = "unset";
    EXPECT_TRUE(texture->saveToFile("shot.png", true, [&](RenderTexture*, const std::string& path) {
        called = true;
        reported = path;
    }));
    tick(1);
    EXPECT_TRUE(called);
    EXPECT_EQ(reported, "");
    EXPECT_FALSE(std::filesystem::exists(dir + "/missing-folder/shot.png"));
}

TEST_F(RenderTextureTest, DrawingAfterTheTextureGoesOnInTheDefaultCameraViewport)
{
    RenderTexture* texture = keep(RenderTexture::create(16, 16));
    ASSERT_NE(texture, nullptr);
    vexel::CustomCommand before;
    vexel::CustomCommand after;
    GLint seen[4] = {};
    before.init(0);
    before.func = [] { glViewport(1, 2, 3, 4); };
    after.init(0);
    after.func = [&seen] { glGetIntegerv(GL_VIEWPORT, seen); };
    vexel::Renderer* renderer = director->getRenderer();
    renderer->addCommand(&before);
    texture->begin();
    texture->end();
    renderer->addCommand(&after);
    renderer->render();
    const vexel::Viewport& viewport = vexel::Camera::getDefaultViewport();
    EXPECT_EQ(seen[0], static_cast<GLint>(viewport.left));
    EXPECT_EQ(seen[1], static_cast<GLint>(viewport.bottom));
    EXPECT_EQ(seen[2], kViewWidth);
    EXPECT_EQ(seen[3], kViewHeight);
}

namespace {

// What a script's new makes: the node without its texture.
class BareRenderTexture : public RenderTexture {
public:
    BareRenderTexture() = default;
};

} // namespace

TEST_F(RenderTextureTest, WithoutATextureDrawingCallsAreRefused)
{
    LogCapture log;
    auto* bare = new BareRenderTexture();
    bare->begin();
    bare->beginWithClear(1, 0, 0, 1);
    bare->clear(1, 0, 0, 1);
    bare->clearDepth(1);
    bare->end();
    EXPECT_FALSE(bare->saveToFile("bare.png"));
    EXPECT_EQ(bare->newImage(), nullptr);
    bare->setAutoDraw(true);
    scene->addChild(bare);
    tick(1);
    EXPECT_TRUE(log.contains("RenderTexture::begin: the render texture has no texture"));
    EXPECT_TRUE(log.contains("RenderTexture::end: called without begin"));
    bare->removeFromParent();
    bare->release();
}

// A second begin would queue the render group inside itself: the next frame would never end.
TEST_F(RenderTextureTest, ASecondBeginIsRefusedAndTheFrameStillDraws)
{
    LogCapture log;
    RenderTexture* texture = keep(RenderTexture::create(32, 32));
    ASSERT_NE(texture, nullptr);
    QuadTestNode* quad = QuadTestNode::createSolid(16, 16, kRed);
    texture->beginWithClear(0, 0, 1, 1);
    texture->begin();
    quad->visit();
    texture->end();
    texture->end();
    tick(1);
    EXPECT_TRUE(log.contains("begin was already called"));
    Image* image = texture->newImage(false);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(imagePixel(image, 4, 4), kRed);
    EXPECT_EQ(imagePixel(image, 24, 24), kBlue);
    image->release();
}

// Begun between frames and never ended, then saved two frames later: the begin is ended before the
// next frame draws (one log line), so the frames go on drawing and the save is made, once.
TEST_F(RenderTextureTest, ASaveAfterAStrayBeginIsMadeOnceAndTheFramesGoOn)
{
    const std::string dir = useWritableFolder("stray-begin");
    LogCapture logs;
    RenderTexture* texture = keep(RenderTexture::create(8, 8));
    QuadTestNode* quad = QuadTestNode::createSolid(16, 16, kRed);
    scene->addChild(quad);
    texture->begin();
    tick(2);
    int calls = 0;
    std::string reported = "unset";
    EXPECT_TRUE(texture->saveToFile("ok.png", Image::Format::PNG, true, [&](RenderTexture*, const std::string& path) {
        ++calls;
        reported = path;
    }));
    tick(6);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(reported, dir + "/ok.png");
    EXPECT_TRUE(std::filesystem::exists(dir + "/ok.png"));
    EXPECT_EQ(LogCapture::lines().size(), 1u);
    EXPECT_TRUE(logs.contains("begun between frames and not ended"));
    EXPECT_EQ(pixel(4, 4), kRed) << "the frames go on drawing the scene";
}

TEST_F(RenderTextureTest, RefusesASpriteThatHoldsItAndALoopMadeLaterDrawsOnce)
{
    LogCapture logs;
    RenderTexture* texture = keep(RenderTexture::create(8, 8));
    ASSERT_NE(texture, nullptr);
    Sprite* holder = Sprite::create();
    holder->addChild(texture);
    scene->addChild(holder);
    texture->setSprite(holder);
    EXPECT_NE(texture->getSprite(), holder);
    EXPECT_EQ(linesWith("RenderTexture::setSprite"), 1);

    // A sprite of its own, made its parent afterwards.
    Sprite* sprite = Sprite::create();
    texture->setSprite(sprite);
    ASSERT_EQ(texture->getSprite(), sprite);
    texture->retain();
    holder->removeChild(texture);
    scene->addChild(sprite);
    sprite->addChild(texture);
    texture->release();
    const size_t before = LogCapture::lines().size();
    tick();
    tick();
    EXPECT_EQ(LogCapture::lines().size(), before + 1);
    EXPECT_EQ(linesWith("RenderTexture: what it draws leads back to it"), 1);
    // The loop holds itself too: broken here.
    sprite->removeChild(texture);
}
