#include <gtest/gtest.h>

#include <string>

#include "tests/scene/SpriteSheetFixtures.h"
#include "tests/support/DirectorGLTest.h"
#include "vexel/actions/VXAnimation.h"
#include "vexel/actions/VXAnimationCache.h"
#include "vexel/platform/VXFileUtils.h"
#include "vexel/scene/VXSpriteFrame.h"
#include "vexel/scene/VXSpriteFrameCache.h"
#include "tests/support/ScratchFolder.h"

using namespace vexel;
namespace fx = sprite_fixtures;

namespace {

// Animation lists in a scratch folder of their own, found through a search path, beside a sheet
// of the frames "red", "green", "blue" and "white".
class AnimationCacheTest : public vexel_test::DirectorGLTest {
protected:
    void SetUp() override
    {
        vexel_test::DirectorGLTest::SetUp();
        root = fx::scratchFolder(std::string("animation-cache-") +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        vexel_test::makeFolder(root + "/anim");
        fx::writeQuadrantSheet(root + "/anim/walk_sheet.png");
        fx::writeText(root + "/anim/walk_sheet.plist", fx::quadrantSheet("walk_sheet.png"));
        FileUtils::getInstance()->addSearchPath(root, true);
        AnimationCache::destroyInstance();
        SpriteFrameCache::destroyInstance();
    }
    void TearDown() override
    {
        AnimationCache::destroyInstance();
        vexel_test::DirectorGLTest::TearDown();
    }

    // Writes anim/<name> with the body of its top dictionary and loads it.
    void load(const std::string& name, const std::string& body)
    {
        fx::writeText(root + "/anim/" + name, fx::plist(body));
        AnimationCache::getInstance()->addAnimationsWithFile("anim/" + name);
    }
    static std::string properties(const std::string& format, const std::string& sheets = "<string>walk_sheet.plist</string>")
    {
        return "<key>properties</key><dict><key>format</key>" + format + "<key>spritesheets</key><array>" + sheets +
               "</array></dict>";
    }
    static bool sheetLoaded() { return SpriteFrameCache::getInstance()->getSpriteFrameByName("red") != nullptr; }
    static Animation* animation(const std::string& name) { return AnimationCache::getInstance()->getAnimation(name); }
    static SpriteFrame* frameNamed(const std::string& name)
    {
        return SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    }

    std::string root;
};

} // namespace

TEST_F(AnimationCacheTest, FirstFormatNamesItsFramesAndSheetsRelativeToTheList)
{
    load("walk.plist", properties("<integer>1</integer>") +
                           "<key>animations</key><dict>"
                           "<key>walk</key><dict><key>frames</key><array><string>red</string><string>nowhere</string>"
                           "<string>green</string></array><key>delay</key><real>0.25</real></dict>"
                           "<key>ghost</key><dict><key>frames</key><array><string>nowhere</string></array>"
                           "<key>delay</key><real>0.1</real></dict>"
                           "<key>empty</key><dict><key>frames</key><array/><key>delay</key><real>0.1</real></dict>"
                           "</dict>");
    ASSERT_TRUE(sheetLoaded()) << "walk_sheet.plist is read from anim/, beside the list";
    Animation* walk = animation("walk");
    ASSERT_NE(walk, nullptr);
    ASSERT_EQ(walk->getFrames().size(), 2) << "a missing frame name is skipped";
    EXPECT_EQ(walk->getFrames().at(0)->getSpriteFrame(), frameNamed("red"));
    EXPECT_EQ(walk->getFrames().at(1)->getSpriteFrame(), frameNamed("green"));
    EXPECT_FLOAT_EQ(walk->getDelayPerUnit(), 0.25f);
    EXPECT_EQ(walk->getLoops(), 1u);
    EXPECT_FLOAT_EQ(walk->getDuration(), 0.5f);
    EXPECT_EQ(animation("ghost"), nullptr) << "no frame found: not stored";
    EXPECT_EQ(animation("empty"), nullptr);
}

TEST_F(AnimationCacheTest, ListsWithoutPropertiesAreTheFirstFormat)
{
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(root + "/anim/walk_sheet.plist");
    load("plain.plist", "<key>animations</key><dict><key>blink</key><dict><key>frames</key><array>"
                        "<string>white</string></array><key>delay</key><string>0.5</string></dict></dict>");
    ASSERT_NE(animation("blink"), nullptr);
    EXPECT_FLOAT_EQ(animation("blink")->getDelayPerUnit(), 0.5f) << "numbers may come as strings";
}

TEST_F(AnimationCacheTest, SecondFormatCarriesUnitsLoopsRestoringAndNotifications)
{
    load("run.plist", properties("<integer>2</integer>") +
                          "<key>animations</key><dict>"
                          "<key>run</key><dict><key>delayPerUnit</key><real>0.1</real><key>loops</key><integer>3</integer>"
                          "<key>restoreOriginalFrame</key><true/><key>frames</key><array>"
                          "<dict><key>spriteframe</key><string>blue</string><key>delayUnits</key><real>2</real>"
                          "<key>notification</key><dict><key>step</key><string>left</string></dict></dict>"
                          "<dict><key>spriteframe</key><string>nowhere</string></dict>"
                          "<dict><key>delayUnits</key><real>1</real></dict>"
                          "<dict><key>spriteframe</key><string>white</string><key>notification</key><string>x</string></dict>"
                          "</array></dict>"
                          "<key>defaults</key><dict><key>frames</key><array>"
                          "<dict><key>spriteframe</key><string>red</string></dict></array></dict>"
                          "<key>still</key><dict><key>loops</key><integer>0</integer><key>frames</key><array>"
                          "<dict><key>spriteframe</key><string>nowhere</string></dict></array></dict>"
                          "</dict>");
    Animation* run = animation("run");
    ASSERT_NE(run, nullptr);
    ASSERT_EQ(run->getFrames().size(), 2);
    AnimationFrame* blue = run->getFrames().at(0);
    EXPECT_EQ(blue->getSpriteFrame(), frameNamed("blue"));
    EXPECT_FLOAT_EQ(blue->getDelayUnits(), 2);
    EXPECT_EQ(blue->getUserInfo().at("step").asString(), "left");
    EXPECT_TRUE(run->getFrames().at(1)->getUserInfo().empty()) << "a notification that is not a dictionary";
    EXPECT_FLOAT_EQ(run->getFrames().at(1)->getDelayUnits(), 0);
    EXPECT_EQ(run->getLoops(), 3u);
    EXPECT_TRUE(run->getRestoreOriginalFrame());
    EXPECT_FLOAT_EQ(run->getTotalDelayUnits(), 2);

    Animation* defaults = animation("defaults");
    ASSERT_NE(defaults, nullptr);
    EXPECT_EQ(defaults->getLoops(), 1u);
    EXPECT_FALSE(defaults->getRestoreOriginalFrame());
    EXPECT_FLOAT_EQ(defaults->getDelayPerUnit(), 0);

    Animation* still = animation("still");
    ASSERT_NE(still, nullptr) << "stored even though none of its frames exist";
    EXPECT_TRUE(still->getFrames().empty());
    EXPECT_EQ(still->getLoops(), 0u);
}

TEST_F(AnimationCacheTest, WithoutAnimationsNothingIsReadAndUnknownFormatsOnlyLoadSheets)
{
    load("none.plist", properties("<integer>1</integer>"));
    EXPECT_FALSE(sheetLoaded()) << "without animations the sheets are not loaded either";

    load("three.plist", properties("<integer>3</integer>") +
                            "<key>animations</key><dict><key>x</key><dict><key>frames</key><array>"
                            "<string>red</string></array><key>delay</key><real>1</real></dict></dict>");
    EXPECT_TRUE(sheetLoaded());
    EXPECT_EQ(animation("x"), nullptr);
}

TEST_F(AnimationCacheTest, BadFilesAreSkippedWithoutHarm)
{
    struct Case { const char* name; std::string body; };
    const Case cases[] = {
        {"animations-list.plist", "<key>animations</key><array><string>a</string></array>"},
        {"properties-string.plist", "<key>properties</key><string>2</string><key>animations</key><dict/>"},
        {"sheets-string.plist", "<key>properties</key><dict><key>format</key><integer>1</integer>"
                                "<key>spritesheets</key><string>walk_sheet.plist</string></dict>"
                                "<key>animations</key><dict/>"},
        {"sheet-missing.plist", properties("<integer>1</integer>", "<string>missing.plist</string><integer>4</integer>") +
                                    "<key>animations</key><dict/>"},
        {"entries-wrong.plist", properties("<integer>1</integer>") +
                                    "<key>animations</key><dict><key>a</key><string>x</string>"
                                    "<key>b</key><dict><key>frames</key><string>red</string></dict>"
                                    "<key>c</key><dict><key>frames</key><array><dict/><integer>1</integer></array></dict>"
                                    "</dict>"},
        {"frames-wrong.plist", properties("<integer>2</integer>") +
                                   "<key>animations</key><dict><key>d</key><array/>"
                                   "<key>e</key><dict><key>frames</key><dict/></dict>"
                                   "<key>f</key><dict><key>frames</key><array><string>red</string>"
                                   "<array/></array></dict></dict>"},
    };
    for (const Case& c : cases) load(c.name, c.body);
    for (const char* name : {"a", "b", "c", "d", "e"}) EXPECT_EQ(animation(name), nullptr) << name;
    ASSERT_NE(animation("f"), nullptr) << "a second-format list of non-dictionaries stores an empty animation";
    EXPECT_TRUE(animation("f")->getFrames().empty());

    fx::writeText(root + "/anim/broken.plist", "<plist><dict><key>animations</key><dict>");
    AnimationCache::getInstance()->addAnimationsWithFile("anim/broken.plist");
    AnimationCache::getInstance()->addAnimationsWithFile("anim/absent.plist");
    AnimationCache::getInstance()->addAnimationsWithFile("");
}

TEST_F(AnimationCacheTest, NamedAnimationsAreReplacedRemovedAndDroppedWithTheCache)
{
    AnimationCache* cache = AnimationCache::getInstance();
    Animation* first = Animation::create();
    first->retain();
    cache->addAnimation(first, "a");
    cache->addAnimation(first, "");
    EXPECT_EQ(first->getReferenceCount(), 4u);
    Animation* second = Animation::create();
    cache->addAnimation(second, "a");
    EXPECT_EQ(cache->getAnimation("a"), second);
    EXPECT_EQ(first->getReferenceCount(), 3u) << "the replaced animation is released";
    cache->removeAnimation("");
    EXPECT_EQ(cache->getAnimation(""), first) << "an empty name removes nothing";
    cache->removeAnimation("a");
    EXPECT_EQ(cache->getAnimation("a"), nullptr);

    AnimationCache::destroyInstance();
    EXPECT_EQ(AnimationCache::getInstance()->getAnimation(""), nullptr);
    first->release();

    // Another cache's readers still fill the shared one.
    auto* own = new AnimationCache();
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(root + "/anim/walk_sheet.plist");
    ValueMap walk;
    walk["frames"] = Value(ValueVector{Value("red")});
    walk["delay"] = Value(0.1f);
    ValueMap animations;
    animations["walk"] = Value(walk);
    ValueMap list;
    list["animations"] = Value(animations);
    own->addAnimationsWithDictionary(list, root + "/anim/list.plist");
    EXPECT_EQ(own->getAnimation("walk"), nullptr);
    EXPECT_NE(AnimationCache::getInstance()->getAnimation("walk"), nullptr);
    own->release();
}

TEST_F(AnimationCacheTest, TheDirectorsEndDropsTheCache)
{
    Animation* kept = Animation::create();
    kept->retain();
    AnimationCache::getInstance()->addAnimation(kept, "kept");
    PoolManager::getInstance()->getCurrentPool()->clear();
    EXPECT_EQ(kept->getReferenceCount(), 2u);
    director->end();
    director->mainLoop();
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept->release();
    EXPECT_EQ(AnimationCache::getInstance()->getAnimation("kept"), nullptr);
}
