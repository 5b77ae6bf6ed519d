// The editor's render, audio, attribute and controller components, from code and from component
// records of both forms.
#include <chrono>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include "hostkit/core_motion/MotionManager.h"
#include "tests/audio/AudioTestSupport.h"
#include "tests/editor-support/vexelstudio/UIFileFixture.h"
#include "tests/scene/SpriteSheetFixtures.h"
#include "vexel/audio/VXSimpleAudioEngine.h"
#include "vexel/core/VXEventDispatcher.h"
#include "vexel/core/VXEventKeyboard.h"
#include "vexel/core/VXEventListenerTouch.h"
#include "vexel/core/VXObjectFactory.h"
#include "vexel/editor-support/vexelstudio/VXArmature.h"
#include "vexel/editor-support/vexelstudio/VXArmatureAnimation.h"
#include "vexel/editor-support/vexelstudio/VXArmatureDataManager.h"
#include "vexel/editor-support/vexelstudio/VXComAttribute.h"
#include "vexel/editor-support/vexelstudio/VXComAudio.h"
#include "vexel/editor-support/vexelstudio/VXComController.h"
#include "vexel/editor-support/vexelstudio/VXComRender.h"
#include "vexel/editor-support/vexelstudio/VXComponentRecord.h"
#include "vexel/platform/ios/VXAccelerometerDispatcher.h"
#include "vexel/scene/VXSprite.h"
#include "vexel/ui/VXLayout.h"

using vexel::Node;
using namespace vexelstudio;

namespace {

class ComponentsTest : public vexel_test::UIFileTest {
protected:
    void TearDown() override
    {
        vexel::VXAccelerometerDispatcher::releaseSharedAccelerometerDispatcher();
        vexel_test::UIFileTest::TearDown();
    }

    // A record of the JSON form.
    ComponentRecord jsonRecord(const std::string& text)
    {
        documents.emplace_back();
        documents.back().Parse(text.c_str());
        EXPECT_FALSE(documents.back().HasParseError()) << text;
        ComponentRecord record;
        record.json = &documents.back();
        return record;
    }

    // A record of the binary form: the component node is the root array of the written tree.
    ComponentRecord binaryRecord(const std::string& arrayText)
    {
        files.emplace_back(vexel_test::writeBinaryTree(arrayText));
        trees.emplace_back(new BinaryTreeReader());
        EXPECT_TRUE(trees.back()->readBuffer(vexel_test::bytesOf(files.back()), files.back().size()));
        ComponentRecord record;
        record.node = trees.back()->getRootNode();
        record.reader = trees.back().get();
        return record;
    }

    void touch(int phase, float x, float y)
    {
        intptr_t id = 1;
        float xs[] = {x};
        float ys[] = {static_cast<float>(kViewHeight) - y};
        if (phase == 0) view->handleTouchesBegin(1, &id, xs, ys);
        else if (phase == 1) view->handleTouchesMove(1, &id, xs, ys);
        else view->handleTouchesEnd(1, &id, xs, ys);
    }

    std::deque<rapidjson::Document> documents;
    std::deque<std::string> files;
    std::deque<std::unique_ptr<BinaryTreeReader>> trees;
};

// Records what reaches it.
struct RecordingController : ComController {
    static RecordingController* create()
    {
        auto* controller = new RecordingController();
        controller->autorelease();
        return controller;
    }
    bool onTouchBegan(vexel::Touch*, vexel::Event*) override
    {
        journal.push_back("began");
        return true;
    }
    void onTouchEnded(vexel::Touch*, vexel::Event*) override { journal.push_back("ended"); }
    void onTouchesBegan(const std::vector<vexel::Touch*>& touches, vexel::Event*) override
    {
        journal.push_back("touches " + std::to_string(touches.size()));
    }
    void onKeyPressed(vexel::EventKeyboard::KeyCode key, vexel::Event*) override
    {
        journal.push_back("key " + std::to_string(int(key)));
    }
    void onKeyReleased(vexel::EventKeyboard::KeyCode, vexel::Event*) override { journal.push_back("released"); }
    void onAcceleration(vexel::Acceleration* a, vexel::Event*) override { journal.push_back("x " + std::to_string(a->x)); }
    std::vector<std::string> journal;
};

// Counts the update calls its node hands it.
struct CountingComponent : vexel::Component {
    static CountingComponent* create()
    {
        auto* component = new CountingComponent();
        component->setName("counter");
        component->autorelease();
        return component;
    }
    void update(float) override { ++updates; }
    int updates = 0;
};

} // namespace

TEST_F(ComponentsTest, ARenderComponentKeepsItsNodeUnderTheOwnerWhileItIsInTheScene)
{
    Node* owner = Node::create();
    Node* art = Node::create();
    ComRender* render = ComRender::create(art, "art");
    EXPECT_EQ(render->getName(), "art");
    EXPECT_EQ(ComRender::create()->getName(), "VXComRender");
    owner->addComponent(render);
    EXPECT_EQ(art->getParent(), owner);
    scene->addChild(owner);
    render->onEnter();
    EXPECT_EQ(owner->getChildrenCount(), 1);
    owner->removeFromParent();
    EXPECT_EQ(art->getParent(), nullptr);
    scene->addChild(owner);
    EXPECT_EQ(art->getParent(), owner);
    owner->removeComponent(render);
    EXPECT_EQ(owner->getChildrenCount(), 0);
    EXPECT_NE(dynamic_cast<ComRender*>(vexel::ObjectFactory::getInstance()->createObject("ComRender")), nullptr);
}

TEST_F(ComponentsTest, RenderRecordsBuildTheirNodeOrRefuse)
{
    writeSolidPng("ui/red.png", 8, 8, 255, 0, 0);
    writeSolidPng("ui/skin.png.d/pic.img", 4, 4, 0, 255, 0);
    sprite_fixtures::writeQuadrantSheet(folder + "/ui/sheet.png");
    sprite_fixtures::writeText(folder + "/ui/sheet.plist", sprite_fixtures::quadrantSheet("sheet.png"));
    writeJson("ui/panel.json", R"({"version": "1.6.0.0", "widgetTree": {"classname": "Panel", "options": {"name": "ui"}}})");
    writeBinary("ui/panel.vsb", R"({"version": "1.6.0.0", "widgetTree": {"classname": "Panel", "options": {"name": "old ui"}}})");

    struct Case {
        const char* record;
        bool made;
        const char* name;
    } cases[] = {
        {R"({"classname": "VXSprite", "fileData": {"path": "ui/red.png", "resourceType": 0}})", true, "VXSprite"},
        {R"({"classname": "VXSprite", "name": "skin", "fileData": {"path": "ui/skin.png.d/pic.img", "resourceType": 0}})",
         true, "skin"},
        // A sheet's frame, named as in the sheet; the texture is the plist's name with ".png".
        {R"({"classname": "VXSprite", "fileData": {"path": "white", "plistFile": "ui/sheet.plist", "resourceType": 1}})",
         true, "VXSprite"},
        {R"({"classname": "GUIComponent", "fileData": {"path": "ui/panel.json", "resourceType": 0}})", true, "GUIComponent"},
        {R"({"classname": "GUIComponent", "fileData": {"path": "ui/panel.vsb", "resourceType": 0}})", true, "GUIComponent"},
        {R"({"classname": "VXTMXTiledMap", "fileData": {"path": "ui/map.tmx", "plistFile": "ui/sheet.plist", "resourceType": 1}})",
         false, nullptr},
        {R"({"classname": "VXSprite", "fileData": {"path": "ui/red.png"}})", false, nullptr},
        {R"({"classname": "VXSprite", "fileData": null})", false, nullptr},
        {R"({"classname": "VXSprite", "fileData": {"resourceType": 0}})", false, nullptr},
        {R"({"fileData": {"path": "ui/red.png", "resourceType": 0}})", false, nullptr},
        {R"({"classname": "VXSprite", "fileData": {"path": "../outside/red.png", "resourceType": 0}})", false, nullptr},
        {R"({"classname": "VXArmature", "fileData": {"path": "ui/hero.json", "resourceType": 0}})", false, nullptr},
        {R"({"classname": "GUIComponent", "fileData": {"path": "ui/red.png", "resourceType": 0}})", false, nullptr},
        {"null", false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        ComRender* render = ComRender::create();
        Node* before = Node::create();
        render->setNode(before);
        ComponentRecord record = jsonRecord(c.record);
        EXPECT_EQ(render->serialize(&record), c.made);
        if (c.made) {
            EXPECT_NE(render->getNode(), before);
            EXPECT_EQ(render->getName(), c.name);
        } else {
            EXPECT_EQ(render->getNode(), before);
        }
    }

    // The binary form reads by position: 1 class, 2 name, 4 file data (path, plist, type).
    ComRender* fromBinary = ComRender::create();
    ComponentRecord record = binaryRecord(R"(["", "VXSprite", "named", "", ["ui/red.png", "", "0"]])");
    EXPECT_TRUE(fromBinary->serialize(&record));
    EXPECT_EQ(fromBinary->getName(), "named");
    ASSERT_NE(dynamic_cast<vexel::Sprite*>(fromBinary->getNode()), nullptr);
    ComponentRecord shortRecord = binaryRecord(R"(["", "VXSprite", "named"])");
    EXPECT_FALSE(ComRender::create()->serialize(&shortRecord));
    ComponentRecord empty;
    EXPECT_FALSE(ComRender::create()->serialize(&empty));
    EXPECT_FALSE(ComRender::create()->serialize(nullptr));
}

TEST_F(ComponentsTest, RenderRecordsBuildArmaturesOfBothExportForms)
{
    writeJson("ui/hero.json", R"({"armature_data": [{"name": "hero", "version": 0.35, "bone_data": [{"name": "b"}]}],
        "animation_data": [{"name": "hero", "mov_data": [{"name": "walk", "dr": 4, "mov_bone_data": [
          {"name": "b", "frame_data": [{"fi": 0}, {"fi": 3, "x": 2}]}]}]}]})");
    writeBinary("ui/knight.vsb", R"({"armature_data": [{"v": "", "version": "0.35", "name": "knight", "bone_data": []}],
        "animation_data": [{"name": "knight", "mov_data": [{"name": "idle", "dr": "2"}]}]})");
    writeJson("ui/broken.json", "{");
    writeJson("ui/nameless.json", R"({"armature_data": [{"version": 0.35}]})");

    ComRender* render = ComRender::create();
    ComponentRecord json = jsonRecord(
        R"({"classname": "VXArmature", "selectedactionname": "walk", "fileData": {"path": "ui/hero.json", "resourceType": 0}})");
    ASSERT_TRUE(render->serialize(&json));
    auto* hero = dynamic_cast<Armature*>(render->getNode());
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->getName(), "hero");
    EXPECT_EQ(hero->getAnimation()->getCurrentMovementID(), "walk");
    EXPECT_NE(ArmatureDataManager::getInstance()->getArmatureData("hero"), nullptr);

    // The binary record names its action at position 6.
    ComponentRecord binary = binaryRecord(R"(["", "VXArmature", "k", "", ["ui/knight.vsb", "", "0"], "", "idle"])");
    ASSERT_TRUE(render->serialize(&binary));
    auto* knight = dynamic_cast<Armature*>(render->getNode());
    ASSERT_NE(knight, nullptr);
    EXPECT_EQ(knight->getName(), "knight");
    EXPECT_EQ(knight->getAnimation()->getCurrentMovementID(), "idle");

    for (const char* path : {"ui/broken.json", "ui/nameless.json", "ui/red.txt"}) {
        ComponentRecord refused = jsonRecord(std::string(R"({"classname": "VXArmature", "fileData": {"path": ")") + path +
                                             R"(", "resourceType": 0}})");
        EXPECT_FALSE(render->serialize(&refused)) << path;
        EXPECT_EQ(render->getNode(), knight) << path;
    }
    ArmatureDataManager::destroyInstance();
}

TEST_F(ComponentsTest, AudioComponentsPlayThroughTheSimpleAudioEngine)
{
    const std::string& out = vexel_test::waveOutputPath();
    const std::string music = vexel_test::writeTone("music.wav", {330, 1.0, 44100, 2});
    const std::string effect = vexel_test::writeTone("effect.wav", {880, 0.2, 44100, 1});
    vexel::FileUtils::getInstance()->addSearchPath(vexel_test::audioScratch(), true);

    // An effect record preloads without looping whatever its flag; other records are refused.
    ComAudio* effects = ComAudio::create();
    ComponentRecord effectRecord = jsonRecord(R"({"classname": "VXComAudio", "loop": 1, "fileData": {"path": "effect.wav", "resourceType": 0}})");
    EXPECT_TRUE(effects->serialize(&effectRecord));
    EXPECT_FALSE(effects->isLoop());
    EXPECT_EQ(effects->getName(), "VXComAudio");
    struct Refused {
        const char* record;
    } refused[] = {
        {R"({"classname": "VXComAudio", "fileData": {"path": "effect.wav", "resourceType": 1}})"},
        {R"({"classname": "VXComAudio", "fileData": {"path": "effect.wav"}})"},
        {R"({"classname": "VXComAudio", "fileData": {"path": "", "resourceType": 0}})"},
        {R"({"classname": "Gizmo", "fileData": {"path": "effect.wav", "resourceType": 0}})"},
    };
    for (const Refused& r : refused) {
        ComponentRecord record = jsonRecord(r.record);
        EXPECT_FALSE(ComAudio::create()->serialize(&record)) << r.record;
    }
    // The binary form tells the same: a class that plays nothing reads as nothing.
    ComponentRecord gizmo = binaryRecord(R"(["", "Gizmo", "", "", ["effect.wav", "", "0"], "1"])");
    EXPECT_FALSE(ComAudio::create()->serialize(&gizmo));

    // Music from a binary record plays at once, looping; removing any audio component stops it.
    ComAudio* player = ComAudio::create();
    ComponentRecord musicRecord = binaryRecord(R"(["", "VXBackgroundAudio", "music", "", ["music.wav", "", "0"], "1"])");
    ASSERT_TRUE(player->serialize(&musicRecord));
    const auto began = std::chrono::steady_clock::now();
    EXPECT_TRUE(player->isLoop());
    EXPECT_TRUE(player->isBackgroundMusicPlaying());
    vexel_test::pumpFor(0.5);
    Node* holder = Node::create();
    holder->addComponent(effects);
    holder->removeComponent(effects);
    const double stoppedAt = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    EXPECT_FALSE(player->isBackgroundMusicPlaying());
    vexel_test::pumpFor(0.4);
    // A preloaded effect plays once from the component's own file.
    effects->preloadEffect(effect.c_str());
    EXPECT_NE(effects->playEffect(), 0u);
    vexel_test::pumpFor(0.5);
    ComAudio::end();

    const double shift = vexel_test::fileShift(out, 0);
    EXPECT_NEAR(vexel_test::frequencyOf(out, shift + 0.1, 0.3), 330, 20);
    EXPECT_LT(vexel_test::rmsOf(out, shift + stoppedAt + 0.1, 0.2), 0.001);
    EXPECT_NEAR(vexel_test::frequencyOf(out, shift + stoppedAt + 0.42, 0.12), 880, 40);
    EXPECT_LT(vexel_test::rmsOf(out, shift + stoppedAt + 0.75, 0.1), 0.001);
}

TEST_F(ComponentsTest, AttributesAskRunTimeValuesThenTheFileThenTheDefault)
{
    writeJson("ui/attributes.json", R"({"hp": 10, "none": null, "speed": 2.5, "hero": "Ada", "alive": true})");
    ComAttribute* attributes = ComAttribute::create();
    EXPECT_EQ(attributes->getName(), "VXComAttribute");
    EXPECT_EQ(attributes->getInt("hp", 5), 5);
    ComponentRecord refused = jsonRecord(R"({"classname": "ComAttribute", "fileData": {"path": "ui/attributes.json", "resourceType": 1}})");
    EXPECT_FALSE(attributes->serialize(&refused));
    EXPECT_EQ(attributes->getInt("hp", 5), 5);

    // The binary form holds its file data at position 3.
    ComponentRecord record = binaryRecord(R"(["", "ComAttribute", "stats", ["ui/attributes.json", "", "0"]])");
    ASSERT_TRUE(attributes->serialize(&record));
    EXPECT_EQ(attributes->getName(), "stats");
    EXPECT_EQ(attributes->getInt("hp", 5), 10);
    EXPECT_EQ(attributes->getInt("none", 5), 0);
    EXPECT_FLOAT_EQ(attributes->getFloat("speed", 1), 2.5f);
    EXPECT_EQ(attributes->getString("hero", "x"), "Ada");
    EXPECT_TRUE(attributes->getBool("alive", false));
    EXPECT_EQ(attributes->getString("missing", "x"), "x");
    attributes->setInt("hp", 3);
    EXPECT_EQ(attributes->getInt("hp", 5), 3);
    attributes->setInt("count", 42);
    EXPECT_EQ(attributes->getString("count"), "42");
    EXPECT_FALSE(attributes->parse("ui/missing.json"));
    EXPECT_EQ(attributes->getFloat("speed", 1), 1);
    EXPECT_EQ(attributes->getInt("hp", 5), 3);
}

TEST_F(ComponentsTest, ControllersReceiveTouchesKeysAndAccelerationsThroughTheEventPath)
{
    Node* owner = Node::create();
    scene->addChild(owner);
    auto* counter = CountingComponent::create();
    owner->addComponent(counter);
    auto* controller = RecordingController::create();
    EXPECT_EQ(controller->getName(), "VXComController");
    owner->addComponent(controller);
    tick(2);
    EXPECT_GT(counter->updates, 0);

    // One by one, a touch the controller takes is swallowed: the listener after it gets nothing.
    int later = 0;
    auto* after = vexel::EventListenerTouchOneByOne::create();
    after->onTouchBegan = [&](vexel::Touch*, vexel::Event*) { ++later; return true; };
    director->getEventDispatcher()->addEventListenerWithFixedPriority(after, 10);
    controller->setTouchMode(1);
    controller->setTouchEnabled(true);
    controller->setTouchEnabled(true);
    touch(0, 10, 10);
    touch(2, 10, 10);
    EXPECT_EQ(controller->journal, (std::vector<std::string>{"began", "ended"}));
    EXPECT_EQ(later, 0);
    // All at once, after a switch of mode while on.
    controller->journal.clear();
    controller->setTouchMode(0);
    touch(0, 20, 20);
    touch(2, 20, 20);
    EXPECT_EQ(controller->journal, (std::vector<std::string>{"touches 1"}));
    EXPECT_EQ(later, 1);
    controller->setTouchEnabled(false);
    controller->journal.clear();
    touch(0, 20, 20);
    touch(2, 20, 20);
    EXPECT_TRUE(controller->journal.empty());

    controller->setKeypadEnabled(true);
    vexel::EventKeyboard press(static_cast<vexel::EventKeyboard::KeyCode>(6), true);
    vexel::EventKeyboard release(static_cast<vexel::EventKeyboard::KeyCode>(6), false);
    director->getEventDispatcher()->dispatchEvent(&press);
    director->getEventDispatcher()->dispatchEvent(&release);
    EXPECT_EQ(controller->journal, (std::vector<std::string>{"key 6", "released"}));

    // The accelerometer stays on while any delegate has it on.
    controller->journal.clear();
    controller->setAccelerometerEnabled(true);
    auto* other = new RecordingController();
    other->setAccelerometerEnabled(true);
    other->release();
    auto* bystander = new RecordingController();
    bystander->release();
    hostkit::MotionManager::injectAcceleration({0.5, 0, 0, 1.0});
    EXPECT_EQ(controller->journal.size(), 1u);
    controller->setAccelerometerEnabled(false);
    hostkit::MotionManager::injectAcceleration({0.25, 0, 0, 2.0});
    EXPECT_EQ(controller->journal.size(), 1u);
    owner->removeComponent(controller);
}
