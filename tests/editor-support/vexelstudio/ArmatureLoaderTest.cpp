// The armature registry and loader, and the three export forms read into the same records.
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/editor-support/vexelstudio/ArmatureFixture.h"
#include "tests/renderer/LogCapture.h"
#include "tests/scene/SpriteSheetFixtures.h"
#include "vexel/core/VXScheduler.h"

using namespace vexelstudio;

namespace {

// Records what the loader reports, and in which frame.
class ProgressTarget : public vexel::Ref {
public:
    void progress(float done)
    {
        values.push_back(done);
        frames.push_back(*frame);
    }
    std::vector<float> values;
    std::vector<int> frames;
    const int* frame = nullptr;
};

// One armature with a child bone, two movements and two sub-textures (see the writer for the keys).
const char* const kModel = R"({
  "name": "hero",
  "bones": [
    {"name": "body", "z": 0, "displays": [{"type": 0, "name": "body.png"}]},
    {"name": "arm", "parent": "body", "z": 1, "displays": [{"type": 0, "name": "arm.png"}, {"type": 1, "name": "sword"}]}
  ],
  "movements": [
    {"name": "walk", "dr": 5, "to": 2, "drTW": 5, "lp": true, "twE": 1, "tracks": [
      {"name": "body", "dl": 0.0, "frames": [
        {"dr": 2, "x": 10.0, "y": 20.0, "kX": 0.3, "kY": -0.3, "cX": 1.5, "cY": 1.5, "twE": 1, "evt": "step"},
        {"dr": 3, "x": -5.0, "y": 8.0, "kX": -0.2, "kY": -0.25, "cX": 1.0, "cY": 2.0, "blend": [770, 1], "tweenFrame": false}]},
      {"name": "arm", "dl": 0.5, "frames": [
        {"dr": 2, "x": 4.0, "y": 1.0, "kX": 0.5, "kY": -0.5, "cX": 0.8, "cY": 1.2, "dI": 1, "twE": 5, "z": 3},
        {"dr": 3, "x": 3.0, "y": -2.0, "kX": 0.1, "kY": 0.15, "blend": [774, 771]}]}]},
    {"name": "idle", "dr": 1, "lp": false, "tracks": [
      {"name": "body", "frames": [{"dr": 1, "x": 1.0}]}]}
  ],
  "textures": [
    {"name": "body.png", "width": 32, "height": 64, "pX": 0.5, "pY": 0.875, "contours": [[[0, 0], [10, 0], [10, 10]]]},
    {"name": "arm.png", "width": 16, "height": 16, "pX": 0.25, "pY": 0.75}
  ]
})";

class ArmatureLoaderTest : public vexel_test::ArmatureFileTest {
protected:
    // Ticks until the target has count reports (a threaded parse takes a moment), at most a bound.
    void tickUntil(ProgressTarget* target, size_t count)
    {
        target->frame = &frameNumber;
        for (int i = 0; i < 20000 && target->values.size() < count; ++i) {
            ++frameNumber;
            tick();
            std::this_thread::yield();
        }
    }

    // Held by the test until it ends.
    ProgressTarget* newTarget()
    {
        auto* target = new ProgressTarget();
        target->frame = &frameNumber;
        targets.push_back(target);
        return target;
    }

    void TearDown() override
    {
        vexel_test::ArmatureFileTest::TearDown();
        for (ProgressTarget* target : targets) target->release();
    }

    static vexel::ScheduleSelector progress() { return VX_SCHEDULE_SELECTOR(ProgressTarget::progress); }

    int frameNumber = 0;
    std::vector<ProgressTarget*> targets;
};

// A snapshot of the records of one armature, its animation and textures, compared across forms.
struct Loaded {
    vexel::Map<std::string, ArmatureData*> armatures;
    vexel::Map<std::string, AnimationData*> animations;
    vexel::Map<std::string, TextureData*> textures;
};

Loaded snapshot(ArmatureDataManager* registry)
{
    return Loaded{registry->getArmatureDatas(), registry->getAnimationDatas(), registry->getTextureDatas()};
}

void expectSameFrames(FrameData* a, FrameData* b, const std::string& where)
{
    SCOPED_TRACE(where);
    EXPECT_EQ(a->frameIndex, b->frameIndex);
    EXPECT_EQ(a->duration, b->duration);
    EXPECT_NEAR(a->x, b->x, 1e-4);
    EXPECT_NEAR(a->y, b->y, 1e-4);
    EXPECT_NEAR(a->skewX, b->skewX, 1e-5);
    EXPECT_NEAR(a->skewY, b->skewY, 1e-5);
    EXPECT_NEAR(a->scaleX, b->scaleX, 1e-5);
    EXPECT_NEAR(a->scaleY, b->scaleY, 1e-5);
    EXPECT_EQ(a->zOrder, b->zOrder);
    EXPECT_EQ(a->tweenEasing, b->tweenEasing);
    EXPECT_EQ(a->isTween, b->isTween);
    EXPECT_EQ(a->displayIndex, b->displayIndex);
    EXPECT_EQ(a->blendFunc.src, b->blendFunc.src);
    EXPECT_EQ(a->blendFunc.dst, b->blendFunc.dst);
    EXPECT_EQ(a->eventName, b->eventName);
    EXPECT_EQ(a->isUseColorInfo, b->isUseColorInfo);
}

void expectSameRecords(Loaded& a, Loaded& b, const std::string& forms)
{
    SCOPED_TRACE(forms);
    ASSERT_EQ(a.armatures.size(), b.armatures.size());
    for (const auto& entry : a.armatures) {
        ArmatureData* other = b.armatures.at(entry.first);
        ASSERT_NE(other, nullptr) << entry.first;
        ASSERT_EQ(entry.second->boneDataDic.size(), other->boneDataDic.size());
        for (const auto& bone : entry.second->boneDataDic) {
            BoneData* twin = other->getBoneData(bone.first);
            ASSERT_NE(twin, nullptr) << bone.first;
            EXPECT_EQ(bone.second->parentName, twin->parentName);
            EXPECT_EQ(bone.second->zOrder, twin->zOrder);
            ASSERT_EQ(bone.second->displayDataList.size(), twin->displayDataList.size());
            for (ssize_t i = 0; i < twin->displayDataList.size(); ++i) {
                EXPECT_EQ(bone.second->getDisplayData(int(i))->displayType, twin->getDisplayData(int(i))->displayType);
                EXPECT_EQ(bone.second->getDisplayData(int(i))->displayName, twin->getDisplayData(int(i))->displayName);
            }
        }
    }
    ASSERT_EQ(a.animations.size(), b.animations.size());
    for (const auto& entry : a.animations) {
        AnimationData* other = b.animations.at(entry.first);
        ASSERT_NE(other, nullptr) << entry.first;
        EXPECT_EQ(entry.second->movementNames, other->movementNames);
        for (const auto& movement : entry.second->movementDataDic) {
            MovementData* twin = other->getMovement(movement.first);
            ASSERT_NE(twin, nullptr) << movement.first;
            EXPECT_EQ(movement.second->duration, twin->duration);
            EXPECT_EQ(movement.second->durationTo, twin->durationTo);
            EXPECT_EQ(movement.second->durationTween, twin->durationTween);
            EXPECT_EQ(movement.second->loop, twin->loop);
            EXPECT_EQ(movement.second->tweenEasing, twin->tweenEasing);
            EXPECT_EQ(movement.second->scale, twin->scale);
            ASSERT_EQ(movement.second->movementBoneDataDic.size(), twin->movementBoneDataDic.size());
            for (const auto& track : movement.second->movementBoneDataDic) {
                MovementBoneData* twinTrack = twin->getMovementBoneData(track.first);
                ASSERT_NE(twinTrack, nullptr) << track.first;
                EXPECT_FLOAT_EQ(track.second->delay, twinTrack->delay);
                EXPECT_EQ(track.second->scale, twinTrack->scale);
                EXPECT_EQ(track.second->duration, twinTrack->duration);
                ASSERT_EQ(track.second->frameList.size(), twinTrack->frameList.size());
                for (ssize_t i = 0; i < twinTrack->frameList.size(); ++i)
                    expectSameFrames(track.second->getFrameData(int(i)), twinTrack->getFrameData(int(i)),
                                     movement.first + "/" + track.first + "/" + std::to_string(i));
            }
        }
    }
    ASSERT_EQ(a.textures.size(), b.textures.size());
    for (const auto& entry : a.textures) {
        TextureData* other = b.textures.at(entry.first);
        ASSERT_NE(other, nullptr) << entry.first;
        EXPECT_FLOAT_EQ(entry.second->pivotX, other->pivotX);
        EXPECT_FLOAT_EQ(entry.second->pivotY, other->pivotY);
        ASSERT_EQ(entry.second->contourDataList.size(), other->contourDataList.size());
        for (ssize_t i = 0; i < other->contourDataList.size(); ++i) {
            const auto& va = entry.second->getContourData(int(i))->vertexList;
            const auto& vb = other->getContourData(int(i))->vertexList;
            ASSERT_EQ(va.size(), vb.size());
            for (size_t k = 0; k < va.size(); ++k) {
                EXPECT_FLOAT_EQ(va[k].x, vb[k].x);
                EXPECT_FLOAT_EQ(va[k].y, vb[k].y);
            }
        }
    }
}

TEST_F(ArmatureLoaderTest, TheThreeFormsOfOneArmatureGiveTheSameRecordsInParentSpace)
{
    writeAllForms("hero", kModel);
    std::vector<Loaded> loaded;
    for (const char* file : {"hero.json", "hero.xml", "hero.vsb"}) {
        registry()->addArmatureFileInfo(file);
        ASSERT_NE(registry()->getArmatureData("hero"), nullptr) << file;
        loaded.push_back(snapshot(registry()));
        registry()->removeArmatureFileInfo(file);
        EXPECT_EQ(registry()->getArmatureData("hero"), nullptr) << file;
        EXPECT_EQ(registry()->getAnimationData("hero"), nullptr) << file;
        EXPECT_EQ(registry()->getTextureData("body.png"), nullptr) << file;
    }
    expectSameRecords(loaded[0], loaded[1], "json and xml");
    expectSameRecords(loaded[0], loaded[2], "json and binary");

    // The JSON records as the model states them: parent space, summed frame indices, closing frames.
    MovementData* walk = loaded[0].animations.at("hero")->getMovement("walk");
    MovementBoneData* arm = walk->getMovementBoneData("arm");
    ASSERT_EQ(arm->frameList.size(), 3);
    EXPECT_EQ(arm->getFrameData(0)->frameIndex, 0);
    EXPECT_EQ(arm->getFrameData(1)->frameIndex, 2);
    EXPECT_EQ(arm->getFrameData(2)->frameIndex, 5);
    EXPECT_EQ(arm->duration, 5);
    EXPECT_FLOAT_EQ(arm->getFrameData(0)->x, 4);
    EXPECT_FLOAT_EQ(arm->getFrameData(0)->skewX, 0.5f);
    EXPECT_FLOAT_EQ(arm->delay, 0.5f);
    EXPECT_FLOAT_EQ(arm->getFrameData(2)->skewY, 0.15f);
    EXPECT_NE(arm->getFrameData(2), arm->getFrameData(1));
    EXPECT_FALSE(loaded[0].animations.at("hero")->getMovement("idle")->loop);
    const auto& contour = loaded[0].textures.at("body.png")->getContourData(0)->vertexList;
    ASSERT_EQ(contour.size(), 3u);
    EXPECT_EQ(contour[0], vexel::Vec2(0, 0));
    EXPECT_EQ(contour[2], vexel::Vec2(10, 10));
}

TEST_F(ArmatureLoaderTest, TheRegistryKeepsTheLastRecordOfAnIdAndRemembersEveryFile)
{
    ArmatureData* first = ArmatureData::create();
    ArmatureData* second = ArmatureData::create();
    first->retain();
    registry()->addArmatureData("H", first, "F1");
    registry()->addArmatureData("H", second, "F2");
    EXPECT_EQ(registry()->getArmatureData("H"), second);
    EXPECT_EQ(first->getReferenceCount(), 2u); // the test's and the pool's
    EXPECT_EQ(registry()->getConfigFileRecord("F1")->armatureIds, std::vector<std::string>{"H"});
    EXPECT_EQ(registry()->getConfigFileRecord("F2")->armatureIds, std::vector<std::string>{"H"});
    registry()->removeArmatureFileInfo("F1");
    EXPECT_EQ(registry()->getArmatureData("H"), nullptr);
    EXPECT_EQ(registry()->getConfigFileRecord("F1"), nullptr);
    registry()->removeArmatureFileInfo("F2"); // already gone: nothing happens
    first->release();

    registry()->addTextureData("T", TextureData::create());
    registry()->addAnimationData("A", AnimationData::create());
    registry()->removeArmatureFileInfo("");
    EXPECT_EQ(registry()->getTextureData("T"), nullptr);
    EXPECT_EQ(registry()->getAnimationData("A"), nullptr);
    registry()->removeArmatureFileInfo("never-added.json");
}

TEST_F(ArmatureLoaderTest, AFileLoadsOnceUntilTheRegistryForgetsIt)
{
    write("once.json", R"({"armature_data": [{"name": "once", "version": 0.5}]})");
    registry()->addArmatureFileInfo("once.json");
    EXPECT_TRUE(registry()->isAutoLoadSpriteFile());
    ASSERT_NE(registry()->getArmatureData("once"), nullptr);
    registry()->removeArmatureData("once");
    registry()->addArmatureFileInfo("once.json");
    EXPECT_EQ(registry()->getArmatureData("once"), nullptr) << "a remembered file is not read again";
    registry()->removeArmatureFileInfo("once.json");
    registry()->addArmatureFileInfo("once.json");
    EXPECT_NE(registry()->getArmatureData("once"), nullptr);

    // The extension chooses the reader, lower-cased; an unknown one reads nothing when loaded now.
    write("caps.XML", R"(<skeleton><armatures><armature name="caps"/></armatures></skeleton>)");
    write("plain.txt", R"(<skeleton><armatures><armature name="plain"/></armatures></skeleton>)");
    registry()->addArmatureFileInfo("caps.XML");
    registry()->addArmatureFileInfo("plain.txt");
    EXPECT_NE(registry()->getArmatureData("caps"), nullptr);
    EXPECT_EQ(registry()->getArmatureData("plain"), nullptr);
    // A missing file adds nothing and is remembered.
    registry()->addArmatureFileInfo("missing.json");
    const auto& list = DataReaderHelper::getConfigFileList();
    EXPECT_NE(std::find(list.begin(), list.end(), "missing.json"), list.end());
}

TEST_F(ArmatureLoaderTest, ExportsThatAreMissingOrDoNotParseAddNothingWithALogLineNamingThem)
{
    write("broken.json", R"({"armature_data": [{"name": "broken")");
    write("broken.xml", "<skeleton><armatures>");
    write("broken.vsb", "not a tree");
    write("empty.json", "");
    LogCapture logs;
    for (const char* file : {"gone.json", "empty.json", "broken.json", "broken.xml", "broken.vsb"})
        registry()->addArmatureFileInfo(file);
    EXPECT_EQ(registry()->getArmatureData("broken"), nullptr);
    for (const char* file : {"gone.json", "empty.json"})
        EXPECT_TRUE(logs.contains(std::string("armature export \"") + file + "\" could not be read")) << file;
    EXPECT_TRUE(logs.contains("\"broken.json\" does not parse as JSON"));
    EXPECT_TRUE(logs.contains("\"broken.xml\" does not parse as XML"));
    EXPECT_TRUE(logs.contains("\"broken.vsb\" does not parse as a binary export"));

    // Loaded on the thread: the same lines, and the file still completes.
    write("late.json", "{");
    LogCapture threaded;
    ProgressTarget* target = newTarget();
    registry()->addArmatureFileInfoAsync("late-gone.json", target, progress());
    registry()->addArmatureFileInfoAsync("late.json", target, progress());
    EXPECT_TRUE(threaded.contains("\"late-gone.json\" could not be read"));
    tickUntil(target, 2);
    EXPECT_EQ(target->values, (std::vector<float>{0.5f, 1.0f}));
    EXPECT_TRUE(threaded.contains("\"late.json\" does not parse as JSON"));
    EXPECT_FALSE(threaded.contains("\"late-gone.json\" does not parse")) << "one line per file";
}

TEST_F(ArmatureLoaderTest, ThreadedLoadsCompleteOnePerFrameInQueueOrder)
{
    write("a.json", R"({"armature_data": [{"name": "a"}]})");
    write("b.xml", R"(<skeleton><armatures><armature name="b"/></armatures></skeleton>)");
    writeBinary("c.vsb", R"({"armature_data": [{"v": "", "version": "0.5", "name": "c", "bone_data": []}]})");
    // Parsed as XML on the thread, whatever its extension.
    write("d.txt", R"(<skeleton><armatures><armature name="d"/></armatures></skeleton>)");
    ProgressTarget* target = newTarget();
    for (const char* file : {"a.json", "b.xml", "c.vsb", "d.txt"})
        registry()->addArmatureFileInfoAsync(file, target, progress());
    EXPECT_EQ(registry()->getArmatureData("a"), nullptr) << "nothing is published before its frame";
    tickUntil(target, 4);
    EXPECT_EQ(target->values, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
    for (size_t i = 1; i < target->frames.size(); ++i) EXPECT_GT(target->frames[i], target->frames[i - 1]);
    for (const char* id : {"a", "b", "c", "d"}) EXPECT_NE(registry()->getArmatureData(id), nullptr) << id;
    EXPECT_EQ(DataReaderHelper::getInstance()->getPendingCount(), 0u);
    EXPECT_EQ(DataReaderHelper::getInstance()->getTotalCount(), 0u);
    EXPECT_FALSE(DataReaderHelper::getInstance()->isCompletionScheduled());

    // A file already loaded reports at once: everything done, or the share done while others pend.
    ProgressTarget* again = newTarget();
    registry()->addArmatureFileInfoAsync("a.json", again, progress());
    EXPECT_EQ(again->values, std::vector<float>{1.0f});
    write("e.json", R"({"armature_data": [{"name": "e"}]})");
    write("f.json", R"({"armature_data": [{"name": "f"}]})");
    registry()->addArmatureFileInfoAsync("e.json", again, progress());
    registry()->addArmatureFileInfoAsync("f.json", again, progress());
    tickUntil(again, 2);
    registry()->addArmatureFileInfoAsync("a.json", again, progress());
    EXPECT_EQ(again->values.back(), 0.5f);
    tickUntil(again, 4);
    EXPECT_EQ(again->values.back(), 1.0f);
}

TEST_F(ArmatureLoaderTest, FilesQueuedAfterARestartDroppedTheCompletionCompleteWithThoseBefore)
{
    // A director's restart drops every registration of its scheduler, the completion's among them,
    // while a file is still to be delivered.
    write("before.json", R"({"armature_data": [{"name": "before"}]})");
    write("after.json", R"({"armature_data": [{"name": "after"}]})");
    ProgressTarget* target = newTarget();
    registry()->addArmatureFileInfoAsync("before.json", target, progress());
    vexel::Director::getInstance()->getScheduler()->unscheduleAll();
    registry()->addArmatureFileInfoAsync("after.json", target, progress());
    tickUntil(target, 2);
    EXPECT_EQ(target->values, (std::vector<float>{0.5f, 1.0f}));
    EXPECT_NE(registry()->getArmatureData("after"), nullptr);
    EXPECT_FALSE(DataReaderHelper::getInstance()->isCompletionScheduled());
}

TEST_F(ArmatureLoaderTest, DestroyingTheLoaderDeliversNothingThatWasQueued)
{
    write("a.json", R"({"armature_data": [{"name": "a"}]})");
    write("b.json", R"({"armature_data": [{"name": "b"}]})");
    ProgressTarget* target = newTarget();
    registry()->addArmatureFileInfoAsync("a.json", target, progress());
    registry()->addArmatureFileInfoAsync("b.json", target, nullptr);
    EXPECT_EQ(target->getReferenceCount(), 3u);
    ArmatureDataManager::destroyInstance();
    tick(3);
    EXPECT_TRUE(target->values.empty());
    EXPECT_EQ(registry()->getArmatureData("a"), nullptr);
    EXPECT_EQ(target->getReferenceCount(), 1u) << "only the test's own reference is left";

    // A target without a callback is released on completion without a call.
    ProgressTarget* quiet = newTarget();
    registry()->addArmatureFileInfoAsync("b.json", quiet, nullptr);
    registry()->addArmatureFileInfoAsync("a.json", quiet, progress());
    tickUntil(quiet, 1);
    EXPECT_EQ(quiet->values, std::vector<float>{1.0f});
    EXPECT_NE(registry()->getArmatureData("b"), nullptr);
    EXPECT_EQ(quiet->getReferenceCount(), 1u);
}

TEST_F(ArmatureLoaderTest, SpriteSheetsEnterTheFrameCacheAndLeaveWithTheirFile)
{
    sprite_fixtures::writeQuadrantSheet(folder + "/sheet.png");
    write("sheet.plist", sprite_fixtures::quadrantSheet("sheet.png"));
    write("particle.png", "");
    write("particle.plist", sprite_fixtures::plist("<key>particleLifespan</key><real>1</real>"));
    write("named.json", R"({"armature_data": [{"name": "named"}],
        "config_file_path": ["sheet.png", "particle.png", "nowhere.png", "../outside.png", 7, "sheet.png"]})");
    vexel::SpriteFrameCache* cache = vexel::SpriteFrameCache::getInstance();

    registry()->addArmatureFileInfo("named.json");
    ASSERT_NE(cache->getSpriteFrameByName("red"), nullptr);
    const ConfigFileRecord* record = registry()->getConfigFileRecord("named.json");
    ASSERT_NE(record, nullptr);
    // The particle description, the missing sheet and the name that climbs out are skipped; the
    // number ends the list.
    EXPECT_EQ(record->spriteSheetFiles, std::vector<std::string>{"sheet.plist"});
    const auto* held = ArmatureSpriteFrameRegistry::getInstance()->heldFrames("sheet.plist");
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->size(), 4u);
    vexel::PoolManager::getInstance()->getCurrentPool()->clear();
    vexel::SpriteFrame* red = cache->getSpriteFrameByName("red");
    EXPECT_EQ(red->getReferenceCount(), 2u); // the cache's and the registry's

    // The same sheet twice is held once; one removal of the file drops it.
    registry()->addSpriteFrameFromFile("sheet.plist", "sheet.png", "named.json");
    EXPECT_EQ(red->getReferenceCount(), 2u);
    registry()->removeArmatureFileInfo("named.json");
    EXPECT_EQ(cache->getSpriteFrameByName("red"), nullptr);
    EXPECT_EQ(ArmatureSpriteFrameRegistry::getInstance()->heldFrames("sheet.plist"), nullptr);

    // With auto-loading off, the sheets the file names are not loaded; the given one is.
    registry()->addArmatureFileInfo("sheet.png", "sheet.plist", "named.json");
    EXPECT_FALSE(registry()->isAutoLoadSpriteFile());
    EXPECT_EQ(registry()->getConfigFileRecord("named.json")->spriteSheetFiles, std::vector<std::string>{"sheet.plist"});
    registry()->removeArmatureFileInfo("named.json");

    // A threaded load adds the named sheets on completion, without testing for them, and the given
    // sheet as well; both under the file's path.
    ProgressTarget* target = newTarget();
    write("threaded.json", R"({"armature_data": [{"name": "t"}], "config_file_path": ["sheet.png", "../up.png"]})");
    registry()->addArmatureFileInfoAsync("threaded.json", target, progress());
    tickUntil(target, 1);
    EXPECT_EQ(registry()->getConfigFileRecord("threaded.json")->spriteSheetFiles, std::vector<std::string>{"sheet.plist"});
    EXPECT_NE(cache->getSpriteFrameByName("green"), nullptr);
}

TEST_F(ArmatureLoaderTest, XmlKeyframesConvertAnglesPositionsEasingAndBlends)
{
    write("x.xml", R"(<skeleton version="1.5"><armatures><armature name="x">
      <b name="root" z="2"><d name="r.png"/><d name="nested" isArmature="1"/></b>
      <b name="child" parent="root"/></armature></armatures>
      <animations><animation name="x"><mov name="m" dr="9" lp="0" twE="NaN">
        <b name="root" dl="3">
          <f dr="5" x="5" y="10" kX="90" kY="90" twE="2" bd="3"/><f dr="5" x="0" y="0" twE="-1" bd="8">
            <colorTransform a="0" aM="100"/></f></b>
        <b name="root" dl="9"><f dr="1"/></b>
        <b name="child" dl="0.5">
          <f dr="4" x="5" y="10" kX="90" kY="90"/><f dr="1"/><f dr="7" x="1" evt="hit"/></b>
        <b name="lost" dl="-1"><f dr="2" kX="171.887"/><f dr="3" kX="-171.887" bd="4"/></b>
      </mov></animation></animations>
      <TextureAtlas><SubTexture name="s" pX="16" pY="8" width="32" height="64">
        <con><con_vt x="0" y="0"/><con_vt x="10" y="5"/></con></SubTexture>
        <SubTexture name="flat" pX="3" pY="4" width="0" height="0"/></TextureAtlas></skeleton>)");
    registry()->addArmatureFileInfo("x.xml");
    ArmatureData* armature = registry()->getArmatureData("x");
    ASSERT_NE(armature, nullptr);
    EXPECT_EQ(armature->getBoneData("root")->zOrder, 2);
    EXPECT_EQ(armature->getBoneData("root")->getDisplayData(1)->displayType, VX_DISPLAY_ARMATURE);
    EXPECT_EQ(armature->getBoneData("child")->parentName, "root");

    MovementData* movement = registry()->getAnimationData("x")->getMovement("m");
    ASSERT_NE(movement, nullptr);
    EXPECT_FALSE(movement->loop);
    EXPECT_EQ(movement->tweenEasing, 0);
    EXPECT_EQ(movement->duration, 9);
    MovementBoneData* root = movement->getMovementBoneData("root");
    EXPECT_FLOAT_EQ(root->delay, 2) << "the first occurrence of a bone is kept";
    ASSERT_EQ(root->frameList.size(), 3);
    FrameData* quarter = root->getFrameData(0);
    EXPECT_NEAR(quarter->skewX, 1.5707964f, 1e-6);
    EXPECT_NEAR(quarter->skewY, -1.5707964f, 1e-6);
    EXPECT_FLOAT_EQ(quarter->y, -10);
    EXPECT_EQ(quarter->tweenEasing, 3);
    EXPECT_EQ(quarter->blendFunc.src, 0x306u);
    EXPECT_FALSE(quarter->isUseColorInfo);
    FrameData* coloured = root->getFrameData(1);
    EXPECT_EQ(coloured->tweenEasing, -1);
    EXPECT_EQ(coloured->blendFunc.src, 0x302u);
    EXPECT_EQ(coloured->blendFunc.dst, 1u);
    EXPECT_TRUE(coloured->isUseColorInfo);
    EXPECT_EQ(coloured->a, 254);
    EXPECT_EQ(coloured->r, 100);
    EXPECT_EQ(root->getFrameData(2)->frameIndex, 10);
    EXPECT_EQ(root->duration, 10);

    // The child's keyframes come back relative to the parent keyframe covering their frame: the
    // first and second to the root's first (frames 0 and 4), the third (frame 5) to its second.
    MovementBoneData* child = movement->getMovementBoneData("child");
    ASSERT_EQ(child->frameList.size(), 4);
    EXPECT_FLOAT_EQ(child->delay, -0.5f);
    FrameData* same = child->getFrameData(0);
    EXPECT_NEAR(same->x, 0, 1e-4);
    EXPECT_NEAR(same->y, 0, 1e-4);
    EXPECT_NEAR(same->skewX, 0, 1e-6);
    FrameData* origin = child->getFrameData(1);
    EXPECT_EQ(origin->frameIndex, 4);
    EXPECT_NEAR(origin->skewX, -1.5707964f, 1e-6);
    FrameData* third = child->getFrameData(2);
    EXPECT_EQ(third->frameIndex, 5);
    EXPECT_FLOAT_EQ(third->x, 1);
    EXPECT_EQ(third->eventName, "hit");

    // A bone of no armature keeps armature space; a jump over half a turn unwinds the earlier frame.
    MovementBoneData* lost = movement->getMovementBoneData("lost");
    EXPECT_FLOAT_EQ(lost->delay, -1);
    EXPECT_NEAR(lost->getFrameData(0)->skewX, 3.0f - 6.2831853f, 1e-4);
    EXPECT_NEAR(lost->getFrameData(1)->skewX, -3.0f, 1e-4);
    EXPECT_EQ(lost->getFrameData(1)->blendFunc.dst, 0x303u);

    TextureData* texture = registry()->getTextureData("s");
    ASSERT_NE(texture, nullptr);
    EXPECT_FLOAT_EQ(texture->pivotX, 0.5f);
    EXPECT_FLOAT_EQ(texture->pivotY, 0.875f);
    EXPECT_EQ(texture->width, 0);
    EXPECT_EQ(texture->getContourData(0)->vertexList[1], vexel::Vec2(10, -5));
    // A side of length 0 gives pivot 0, not a value that is no number.
    EXPECT_EQ(registry()->getTextureData("flat")->pivotX, 0);
    EXPECT_EQ(registry()->getTextureData("flat")->pivotY, 0);
}

TEST_F(ArmatureLoaderTest, XmlOfTheSecondToolVersionReadsPrefixedPositions)
{
    for (const char* version : {"2.0", "1.5"}) {
        const std::string name = std::string("v") + version + ".xml";
        write(name, std::string(R"(<skeleton version=")") + version + R"("><animations><animation name="v">
          <mov name="m"><b name="b"><f x="1" vexel_x="2" y="3" vexel_y="4"/></b></mov></animation></animations>
          <TextureAtlas><SubTexture name="t" pX="1" vexel_pX="2" width="4" height="4"/></TextureAtlas></skeleton>)");
        registry()->addArmatureFileInfo(name);
        FrameData* frame = registry()->getAnimationData("v")->getMovement("m")->getMovementBoneData("b")->getFrameData(0);
        const bool prefixed = std::string(version) == "2.0";
        EXPECT_EQ(frame->x, prefixed ? 2 : 1) << version;
        EXPECT_EQ(frame->y, prefixed ? -4 : -3) << version;
        EXPECT_FLOAT_EQ(registry()->getTextureData("t")->pivotX, prefixed ? 0.5f : 0.25f) << version;
        registry()->removeArmatureFileInfo(name);
    }
}

TEST_F(ArmatureLoaderTest, JsonVersionsChooseTimingColourAndRotationReading)
{
    const std::string frames =
        R"("frame_data": [{"dr": 3, "fi": 0, "kX": 3.0, "color": {"r": 10}, "twEP": [0.1, 0.2, 0.8, 0.9]},
                          {"dr": 2, "fi": 3, "kX": -3.0, "tweenFrame": false, "twE": 2}])";
    struct Case {
        const char* version;
        float firstSkew;
        int secondIndex, frames;
        float trackDuration;
        bool colour;
    } cases[] = {
        {"0.25", 3.0f - 6.2831853f, 3, 3, 5, false},
        {"0.35", 3.0f - 6.2831853f, 3, 2, 0, false},
        {"1.0", 3.0f, 3, 2, 0, false},
        {"1.1", 3.0f, 3, 2, 0, true},
    };
    vexel_test::makeFolder(folder + "/sub");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        const std::string name = std::string("sub/j") + c.version + ".json";
        write(name, std::string("\xEF\xBB\xBF") + R"({"content_scale": 0.5,
            "armature_data": [{"name": "j", "version": )" + c.version + R"(, "bone_data": [
              {"name": "b", "x": 100, "y": -40, "kX": 0.25, "display_data": [
                {"displayType": 0, "name": "s.png", "skin_data": [{"x": 8, "kY": 0.5}]},
                {"displayType": 7, "name": "odd"}, {"displayType": 2, "plist": "fx.plist"},
                {"displayType": 2, "plist": "/etc/fx.plist"}, {"displayType": 1, "name": "nested"}]}]}],
            "animation_data": [{"name": "j", "mov_data": [{"name": "m", "lp": 1, "sc": 2,
              "mov_bone_data": [{"name": "b", "dl": 0.5, )" + frames + R"(}]}]}]})");
        registry()->addArmatureFileInfo(name);
        BoneData* bone = registry()->getArmatureData("j")->getBoneData("b");
        ASSERT_NE(bone, nullptr);
        EXPECT_FLOAT_EQ(bone->x, 50);
        EXPECT_FLOAT_EQ(bone->y, -20);
        EXPECT_FLOAT_EQ(bone->skewX, 0.25f);
        auto* sprite = dynamic_cast<SpriteDisplayData*>(bone->getDisplayData(0));
        ASSERT_NE(sprite, nullptr);
        EXPECT_FLOAT_EQ(sprite->skinData.x, 4);
        EXPECT_FLOAT_EQ(sprite->skinData.skewY, 0.5f);
        EXPECT_EQ(sprite->skinData.skewX, 0);
        auto* odd = dynamic_cast<SpriteDisplayData*>(bone->getDisplayData(1));
        ASSERT_NE(odd, nullptr);
        EXPECT_EQ(odd->displayType, 7);
        EXPECT_EQ(odd->displayName, "");
        EXPECT_EQ(bone->getDisplayData(2)->displayName, "sub/fx.plist");
        EXPECT_EQ(bone->getDisplayData(3)->displayName, "") << "an absolute name from a file is refused";
        EXPECT_EQ(bone->getDisplayData(4)->displayName, "nested");

        MovementData* movement = registry()->getAnimationData("j")->getMovement("m");
        EXPECT_FALSE(movement->loop) << "only the literal true loops";
        EXPECT_EQ(movement->scale, 2);
        MovementBoneData* track = movement->getMovementBoneData("b");
        ASSERT_EQ(track->frameList.size(), c.frames);
        EXPECT_NEAR(track->getFrameData(0)->skewX, c.firstSkew, 1e-4);
        EXPECT_EQ(track->getFrameData(1)->frameIndex, c.secondIndex);
        EXPECT_EQ(track->duration, c.trackDuration);
        EXPECT_EQ(track->getFrameData(0)->isUseColorInfo, c.colour);
        if (c.colour) {
            EXPECT_EQ(track->getFrameData(0)->r, 10);
            EXPECT_EQ(track->getFrameData(0)->g, 255);
        }
        EXPECT_EQ(track->getFrameData(0)->easingParamCount, 4);
        EXPECT_FLOAT_EQ(track->getFrameData(0)->easingParams[3], 0.9f);
        EXPECT_FALSE(track->getFrameData(1)->isTween);
        EXPECT_EQ(track->getFrameData(1)->tweenEasing, 2) << "no remapping in this form";
        registry()->removeArmatureFileInfo(name);
    }

    write("broken.json", R"({"armature_data": [{"name": "broken")");
    registry()->addArmatureFileInfo("broken.json");
    EXPECT_TRUE(registry()->getArmatureDatas().empty());
}

TEST_F(ArmatureLoaderTest, BinaryExportsTakeSomeValuesByPosition)
{
    writeBinary("p.vsb", R"({
      "armature_data": [{"any": 1, "version": "0.35", "name": "hero", "bone_data": [
        {"name": "b", "x": "2.718281828", "display_data": [
          {"name": "knight", "displayType": 1},
          {"name": "dropped", "kind": 0},
          {"name": "s.png", "displayType": 0, "skin_data": [{"x": "3", "cY": "2"}]},
          {"name": "", "displayType": 2, "plist": "fx.plist"}]}]}],
      "content_scale": "2",
      "animation_data": [{"name": "hero", "mov_data": [
        {"name": "m", "lp": "0", "dr": "8", "mov_bone_data": [{"name": "b", "dl": "0.25", "frame_data": [
          {"fi": "0", "dr": "5", "x": "1", "twEP": ["0.1", "0.2", "0.8", "0.9"], "tweenFrame": "0"},
          {"fi": "4", "color": {"a": "1", "r": "2", "g": "3", "b": "4"}}]}]},
        {"name": "n"}]}],
      "texture_data": [{"name": "t", "pX": "0.25", "contour_data": [{"vertex": [{"x": "1", "y": "2"}, {"x": "3", "y": "4"}]}]}]
    })");
    registry()->addArmatureFileInfo("p.vsb");
    ArmatureData* armature = registry()->getArmatureData("hero");
    ASSERT_NE(armature, nullptr);
    EXPECT_FLOAT_EQ(armature->dataVersion, 0.35f);
    BoneData* bone = armature->getBoneData("b");
    ASSERT_NE(bone, nullptr);
    EXPECT_FLOAT_EQ(bone->x, 2.7182818f) << "read before the content scale, cut to seven digits";
    ASSERT_EQ(bone->displayDataList.size(), 3);
    EXPECT_EQ(bone->getDisplayData(0)->displayName, "knight");
    EXPECT_EQ(bone->getDisplayData(0)->displayType, VX_DISPLAY_ARMATURE);
    auto* sprite = dynamic_cast<SpriteDisplayData*>(bone->getDisplayData(1));
    ASSERT_NE(sprite, nullptr);
    EXPECT_FLOAT_EQ(sprite->skinData.x, 3);
    EXPECT_FLOAT_EQ(sprite->skinData.scaleY, 2);
    EXPECT_EQ(bone->getDisplayData(2)->displayName, "fx.plist");

    MovementData* movement = registry()->getAnimationData("hero")->getMovement("m");
    EXPECT_FALSE(movement->loop);
    EXPECT_EQ(movement->duration, 8);
    EXPECT_TRUE(registry()->getAnimationData("hero")->getMovement("n")->loop);
    MovementBoneData* track = movement->getMovementBoneData("b");
    ASSERT_EQ(track->frameList.size(), 2);
    FrameData* first = track->getFrameData(0);
    EXPECT_FLOAT_EQ(first->x, 2) << "after the content scale";
    EXPECT_EQ(first->duration, 1) << "no keyframe durations from version 0.3 on";
    EXPECT_FALSE(first->isTween);
    ASSERT_EQ(first->easingParamCount, 4);
    EXPECT_FLOAT_EQ(first->easingParams[1], 0.2f);
    FrameData* copy = FrameData::create();
    copy->copy(first);
    EXPECT_FLOAT_EQ(copy->easingParams[3], 0.9f);
    FrameData* second = track->getFrameData(1);
    EXPECT_EQ(second->frameIndex, 4);
    EXPECT_FALSE(second->isUseColorInfo) << "below version 1.1 the colour object is not read";
    EXPECT_FLOAT_EQ(registry()->getTextureData("t")->pivotX, 0.25f);
    const auto& vertices = registry()->getTextureData("t")->getContourData(0)->vertexList;
    ASSERT_EQ(vertices.size(), 2u);
    EXPECT_EQ(vertices[0], vexel::Vec2(3, 4));

    write("short.vsb", "vexelstudio");
    writeBinary("array.vsb", R"([{"armature_data": []}])");
    registry()->addArmatureFileInfo("short.vsb");
    registry()->addArmatureFileInfo("array.vsb");
}

TEST_F(ArmatureLoaderTest, OldBinaryTracksSumDurationsAndReadColoursFromTheirFirstChild)
{
    writeBinary("old.vsb", R"({
      "armature_data": [{"any": 1, "version": "0.25", "name": "old", "bone_data": []}],
      "animation_data": [{"name": "old", "mov_data": [{"name": "m", "mov_bone_data": [
        {"name": "b", "frame_data": [
          {"colour": {"a": "9", "r": "8", "g": "7", "b": "6"}, "dr": "3"},
          {"colour": {"a": "1", "r": "2", "g": "3"}, "dr": "2", "kX": "0.5"}]}]}]}]
    })");
    registry()->addArmatureFileInfo("old.vsb");
    MovementBoneData* track = registry()->getAnimationData("old")->getMovement("m")->getMovementBoneData("b");
    ASSERT_NE(track, nullptr);
    ASSERT_EQ(track->frameList.size(), 3);
    EXPECT_EQ(track->getFrameData(1)->frameIndex, 3);
    EXPECT_EQ(track->duration, 5);
    FrameData* closing = track->getFrameData(2);
    EXPECT_EQ(closing->frameIndex, 5);
    EXPECT_FLOAT_EQ(closing->skewX, 0.5f);
    EXPECT_NE(closing, track->getFrameData(1));
    FrameData* first = track->getFrameData(0);
    EXPECT_TRUE(first->isUseColorInfo);
    EXPECT_EQ(first->a, 9);
    EXPECT_EQ(first->b, 6);
    // Three channels: the flag is set, the colour stays white.
    EXPECT_TRUE(track->getFrameData(1)->isUseColorInfo);
    EXPECT_EQ(track->getFrameData(1)->r, 255);
}

} // namespace
