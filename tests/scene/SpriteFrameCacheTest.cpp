#include <functional>

#include "tests/renderer/LogCapture.h"
#include "tests/scene/SpriteSheetFixtures.h"
#include "tests/support/DirectorGLTest.h"

#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/renderer/VXTexture2D.h"
#include "vexel/renderer/VXTextureCache.h"
#include "vexel/scene/VXSpriteFrame.h"
#include "vexel/scene/VXSpriteFrameCache.h"

using vexel::Rect;
using vexel::Size;
using vexel::SpriteFrame;
using vexel::SpriteFrameCache;
using vexel::Vec2;
using vexel_test::DirectorGLTest;
namespace fx = sprite_fixtures;

namespace {

struct FormatCase {
    int format;
    std::string frame; // the frame dictionary of "hero"
    Rect rect;
    bool rotated;
    Vec2 offset;
    Size original;
};

} // namespace

TEST_F(DirectorGLTest, SheetsOfEveryFormatGiveTheirFrames)
{
    const FormatCase cases[] = {
        {0,
         "<key>x</key><real>32</real><key>y</key><real>4</real><key>width</key><real>20</real>"
         "<key>height</key><real>10</real><key>offsetX</key><real>1.5</real><key>offsetY</key><real>-2</real>"
         "<key>originalWidth</key><integer>-40</integer><key>originalHeight</key><integer>30</integer>",
         Rect(32, 4, 20, 10), false, Vec2(1.5f, -2), Size(40, 30)},
        {1,
         "<key>frame</key><string>{{32,4},{20,10}}</string><key>offset</key><string>{1.5,-2}</string>"
         "<key>sourceSize</key><string>{40,30}</string><key>rotated</key><true/>",
         Rect(32, 4, 20, 10), false, Vec2(1.5f, -2), Size(40, 30)},
        {2,
         "<key>frame</key><string>{{32,4},{20,10}}</string><key>offset</key><string>{1.5,-2}</string>"
         "<key>sourceSize</key><string>{40,30}</string><key>rotated</key><true/>",
         Rect(32, 4, 20, 10), true, Vec2(1.5f, -2), Size(40, 30)},
        {3,
         "<key>spriteSize</key><string>{20,10}</string><key>spriteOffset</key><string>{1.5,-2}</string>"
         "<key>spriteSourceSize</key><string>{40,30}</string><key>textureRect</key>"
         "<string>{{32,4},{99,99}}</string><key>textureRotated</key><true/>",
         Rect(32, 4, 20, 10), true, Vec2(1.5f, -2), Size(40, 30)},
    };
    const std::string dir = fx::scratchFolder("sprite-frame-formats");
    fx::writeQuadrantSheet(dir + "/sheet.png");
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.format);
        const std::string path = dir + "/format" + std::to_string(c.format) + ".plist";
        const std::string meta = c.format == 0 ? std::string() : fx::metadata(c.format, "sheet.png");
        fx::writeText(path, fx::plist(meta + "<key>frames</key><dict><key>hero</key><dict>" + c.frame + "</dict></dict>"));
        SpriteFrameCache* cache = SpriteFrameCache::getInstance();
        cache->removeSpriteFrames();
        if (c.format == 0) {
            cache->addSpriteFramesWithFile(path, dir + "/sheet.png");
        } else {
            cache->addSpriteFramesWithFile(path);
        }
        SpriteFrame* frame = cache->getSpriteFrameByName("hero");
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(frame->getRectInPixels().equals(c.rect));
        EXPECT_EQ(frame->isRotated(), c.rotated);
        EXPECT_EQ(frame->getOffsetInPixels(), c.offset);
        EXPECT_TRUE(frame->getOriginalSizeInPixels().equals(c.original));
        ASSERT_NE(frame->getTexture(), nullptr);
        EXPECT_EQ(frame->getTexture()->getPixelsWide(), 64);
        EXPECT_TRUE(cache->isSpriteFramesWithFileLoaded(path));
    }
}

TEST_F(DirectorGLTest, FramePointsArePixelsOverTheContentScaleFactor)
{
    director->setContentScaleFactor(2);
    SpriteFrame* frame = SpriteFrame::create("none.png", Rect(10, 20, 30, 40), true, Vec2(4, -6), Size(50, 60));
    EXPECT_TRUE(frame->getRect().equals(Rect(5, 10, 15, 20)));
    EXPECT_EQ(frame->getOffset(), Vec2(2, -3));
    EXPECT_TRUE(frame->getOriginalSize().equals(Size(25, 30)));
    frame->setRect(Rect(1, 2, 3, 4));
    EXPECT_TRUE(frame->getRectInPixels().equals(Rect(2, 4, 6, 8)));
    SpriteFrame* copy = frame->clone();
    EXPECT_TRUE(copy->getRectInPixels().equals(Rect(2, 4, 6, 8)));
    EXPECT_TRUE(copy->isRotated());
    EXPECT_EQ(copy->getTextureFilename(), "none.png");
    EXPECT_EQ(copy->getTexture(), nullptr); // the file does not exist
}

TEST_F(DirectorGLTest, AliasesFindTheirFrameUntilItIsRemoved)
{
    const std::string dir = fx::scratchFolder("sprite-frame-aliases");
    fx::writeQuadrantSheet(dir + "/sheet.png");
    fx::writeText(dir + "/sheet.plist",
                  fx::plist(fx::metadata(3) +
                            "<key>frames</key><dict><key>A</key><dict><key>spriteSize</key><string>{32,32}</string>"
                            "<key>textureRect</key><string>{{0,0},{32,32}}</string><key>aliases</key>"
                            "<array><string>B</string><string>C</string></array></dict></dict>"));
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    cache->addSpriteFramesWithFile(dir + "/sheet.plist");
    SpriteFrame* a = cache->getSpriteFrameByName("A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(cache->getSpriteFrameByName("C"), a);
    EXPECT_EQ(cache->getSpriteFrameByName("B"), a);
    cache->removeSpriteFrameByName("A");
    EXPECT_EQ(cache->getSpriteFrameByName("B"), nullptr);
    EXPECT_EQ(cache->getSpriteFrameByName("C"), nullptr);
    EXPECT_FALSE(cache->isSpriteFramesWithFileLoaded(dir + "/sheet.plist"));
}

TEST_F(DirectorGLTest, ASheetIsReadOnceUntilItsUnusedFramesAreDropped)
{
    const std::string dir = fx::scratchFolder("sprite-frame-reload");
    fx::writeQuadrantSheet(dir + "/hero.png");
    const std::string path = dir + "/hero.plist";
    // No textureFileName: the texture is the list's name with ".png".
    fx::writeText(path, fx::plist(fx::metadata(2) + "<key>frames</key><dict>" + fx::frame2("one", "{{0,0},{8,8}}") + "</dict>"));
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    cache->addSpriteFramesWithFile(path);
    ASSERT_NE(cache->getSpriteFrameByName("one"), nullptr);
    EXPECT_EQ(cache->getSpriteFrameByName("one")->getTexture(),
              director->getTextureCache()->getTextureForKey(dir + "/hero.png"));

    fx::writeText(path, fx::plist(fx::metadata(2) + "<key>frames</key><dict>" + fx::frame2("two", "{{0,0},{8,8}}") + "</dict>"));
    cache->addSpriteFramesWithFile(path);
    EXPECT_EQ(cache->getSpriteFrameByName("two"), nullptr);

    SpriteFrame* held = cache->getSpriteFrameByName("one");
    held->retain();
    vexel::PoolManager::getInstance()->getCurrentPool()->clear();
    cache->removeUnusedSpriteFrames();
    EXPECT_TRUE(cache->isSpriteFramesWithFileLoaded(path)); // nothing was dropped
    held->release();
    cache->removeUnusedSpriteFrames();
    EXPECT_EQ(cache->getSpriteFrameByName("one"), nullptr);
    cache->addSpriteFramesWithFile(path);
    EXPECT_NE(cache->getSpriteFrameByName("two"), nullptr);
}

TEST_F(DirectorGLTest, TheFirstFrameLoadedUnderANameWins)
{
    const std::string dir = fx::scratchFolder("sprite-frame-first-wins");
    fx::writeQuadrantSheet(dir + "/sheet.png");
    fx::writeText(dir + "/a.plist", fx::plist(fx::metadata(2, "sheet.png") + "<key>frames</key><dict>" +
                                              fx::frame2("same", "{{0,0},{8,8}}") + "</dict>"));
    fx::writeText(dir + "/b.plist", fx::plist(fx::metadata(2, "sheet.png") + "<key>frames</key><dict>" +
                                              fx::frame2("same", "{{16,16},{4,4}}") + "</dict>"));
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    cache->addSpriteFramesWithFile(dir + "/a.plist");
    cache->addSpriteFramesWithFile(dir + "/b.plist");
    EXPECT_TRUE(cache->getSpriteFrameByName("same")->getRectInPixels().equals(Rect(0, 0, 8, 8)));
    cache->removeSpriteFramesFromFile(dir + "/b.plist");
    EXPECT_EQ(cache->getSpriteFrameByName("same"), nullptr);
    EXPECT_FALSE(cache->isSpriteFramesWithFileLoaded(dir + "/b.plist"));
}

TEST_F(DirectorGLTest, FramesComeFromContentAndLeaveWithTheirTexture)
{
    const std::string dir = fx::scratchFolder("sprite-frame-content");
    fx::writeQuadrantSheet(dir + "/sheet.png");
    vexel::Texture2D* texture = director->getTextureCache()->addImage(dir + "/sheet.png");
    ASSERT_NE(texture, nullptr);
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    cache->addSpriteFramesWithFileContent(fx::quadrantSheet(""), texture);
    ASSERT_NE(cache->getSpriteFrameByName("green"), nullptr);
    EXPECT_TRUE(cache->getSpriteFrameByName("green")->getRectInPixels().equals(Rect(32, 0, 32, 32)));
    cache->addSpriteFrame(SpriteFrame::create("other.png", Rect(0, 0, 1, 1)), "other");
    cache->removeSpriteFramesFromTexture(texture);
    EXPECT_EQ(cache->getSpriteFrameByName("green"), nullptr);
    EXPECT_NE(cache->getSpriteFrameByName("other"), nullptr);
}

TEST_F(DirectorGLTest, BadSheetsAreRefusedWithALogLine)
{
    const std::string dir = fx::scratchFolder("sprite-frame-bad");
    fx::writeQuadrantSheet(dir + "/sheet.png");
    const std::string good = fx::quadrantSheet("sheet.png");
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"truncated", good.substr(0, good.size() / 2)},
        {"empty", ""},
        {"not-a-plist", "{{0,0},{32,32}}"},
        {"format-7", fx::plist(fx::metadata(7, "sheet.png") + "<key>frames</key><dict>" +
                               fx::frame2("red", "{{0,0},{32,32}}") + "</dict>")},
        {"frames-not-a-dictionary",
         fx::plist(fx::metadata(2, "sheet.png") + "<key>frames</key><array><string>red</string></array>")},
    };
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir + "/" + c.name + ".plist";
        fx::writeText(path, c.text);
        LogCapture log;
        cache->addSpriteFramesWithFile(path);
        // One line naming the sheet: the property-list reader's for a list it refuses, else the cache's.
        EXPECT_EQ(LogCapture::lines().size(), 1u) << c.name;
        EXPECT_TRUE(log.contains(path)) << c.name;
        EXPECT_EQ(cache->getSpriteFrameByName("red"), nullptr);
        EXPECT_FALSE(cache->isSpriteFramesWithFileLoaded(path));
    }
    // Malformed values inside a good sheet fall back to zero.
    fx::writeText(dir + "/zero.plist", fx::plist(fx::metadata(2, "sheet.png") + "<key>frames</key><dict>" +
                                                 fx::frame2("odd", "{{1,2}", false, "garbage") + "</dict>"));
    cache->addSpriteFramesWithFile(dir + "/zero.plist");
    ASSERT_NE(cache->getSpriteFrameByName("odd"), nullptr);
    EXPECT_TRUE(cache->getSpriteFrameByName("odd")->getRectInPixels().equals(Rect::ZERO));
    // A missing list or texture leaves the cache as it was, without a message.
    {
        LogCapture quiet;
        cache->addSpriteFramesWithFile(dir + "/missing.plist");
        cache->addSpriteFramesWithFile(dir + "/zero.plist", dir + "/missing.png");
        EXPECT_TRUE(quiet.lines().empty());
    }
    // No texture, or no content at all: refused with one line each.
    cache->removeSpriteFrames();
    vexel::Texture2D* texture = director->getTextureCache()->addImage(dir + "/sheet.png");
    ASSERT_NE(texture, nullptr);
    const struct {
        const char* what;
        std::function<void()> add;
    } refusals[] = {
        {"given no texture", [&] { cache->addSpriteFramesWithFile(dir + "/zero.plist", static_cast<vexel::Texture2D*>(nullptr)); }},
        {"content given no texture", [&] { cache->addSpriteFramesWithFileContent(good, nullptr); }},
        {"empty content", [&] { cache->addSpriteFramesWithFileContent("", texture); }},
    };
    for (const auto& c : refusals) {
        LogCapture log;
        c.add();
        EXPECT_EQ(LogCapture::lines().size(), 1u) << c.what;
        EXPECT_TRUE(log.contains("SpriteFrameCache:")) << c.what;
    }
    EXPECT_EQ(cache->getSpriteFrameByName("odd"), nullptr);
    EXPECT_EQ(cache->getSpriteFrameByName("red"), nullptr);
}

TEST_F(DirectorGLTest, ASheetNamingATextureOutsideItsFolderIsRefused)
{
    const std::string dir = fx::scratchFolder("sprite-frame-escape");
    fx::writeQuadrantSheet(dir + "/outside.png");
    vexel_test::makeFolder(dir + "/sheets");
    fx::writeText(dir + "/sheets/escape.plist", fx::plist(fx::metadata(2, "../outside.png") + "<key>frames</key><dict>" +
                                                         fx::frame2("red", "{{0,0},{32,32}}") + "</dict>"));
    LogCapture log;
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(dir + "/sheets/escape.plist");
    EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameByName("red"), nullptr);
    EXPECT_TRUE(log.contains("names \"../outside.png\", which is outside the game's folders"));
    EXPECT_EQ(director->getTextureCache()->getTextureForKey(dir + "/outside.png"), nullptr);
}

TEST_F(DirectorGLTest, NinePatchFramesRecordTheirCapInsets)
{
    const std::string dir = fx::scratchFolder("sprite-frame-nine-patch");
    // A 9 x 9 image whose top row and left column mark columns and rows 3 to 5 as stretchable.
    std::vector<uint8_t> pixels(9 * 9 * 4, 0);
    for (int i = 3; i <= 5; ++i) {
        pixels[(0 * 9 + i) * 4 + 3] = 255;
        pixels[(i * 9 + 0) * 4 + 3] = 255;
    }
    const std::vector<uint8_t> png = hostkit::encodePNG(pixels.data(), 9, 9, 4);
    fx::writeText(dir + "/patch.png", std::string(png.begin(), png.end()));
    fx::writeText(dir + "/patch.plist", fx::plist(fx::metadata(2, "patch.png") + "<key>frames</key><dict>" +
                                                  fx::frame2("button.9.png", "{{0,0},{9,9}}") +
                                                  fx::frame2("plain.png", "{{0,0},{9,9}}") + "</dict>"));
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    cache->addSpriteFramesWithFile(dir + "/patch.plist");
    SpriteFrame* button = cache->getSpriteFrameByName("button.9.png");
    ASSERT_NE(button, nullptr);
    vexel::Texture2D* texture = button->getTexture();
    ASSERT_TRUE(texture->hasNinePatchInfo());
    EXPECT_FALSE(texture->getSpriteFrameCapInset(button).equals(Rect::ZERO));
    EXPECT_TRUE(texture->getSpriteFrameCapInset(cache->getSpriteFrameByName("plain.png")).equals(Rect::ZERO));
}

TEST_F(DirectorGLTest, DirectorPurgesUnusedFramesAndItsEndDropsTheCache)
{
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    cache->addSpriteFrame(SpriteFrame::create("a.png", Rect(0, 0, 1, 1)), "unused");
    SpriteFrame* held = SpriteFrame::create("a.png", Rect(0, 0, 1, 1));
    held->retain();
    cache->addSpriteFrame(held, "held");
    vexel::PoolManager::getInstance()->getCurrentPool()->clear();
    director->purgeCachedData();
    EXPECT_EQ(cache->getSpriteFrameByName("unused"), nullptr);
    EXPECT_EQ(cache->getSpriteFrameByName("held"), held);
    director->end();
    director->mainLoop();
    EXPECT_EQ(held->getReferenceCount(), 1u);
    held->release();
    EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameByName("held"), nullptr);
    SpriteFrameCache::destroyInstance();
}
