// The armature node playing exports made here: displays, tweens, events, loop states, movement
// lists, skins, nested armatures, the batch node and colliders, with frames read back.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/editor-support/vexelstudio/ArmatureFixture.h"
#include "tests/scene/SpriteSheetFixtures.h"
#include "vexel/editor-support/vexelstudio/VXArmature.h"
#include "vexel/editor-support/vexelstudio/VXArmatureAnimation.h"
#include "vexel/editor-support/vexelstudio/VXBatchNode.h"
#include "vexel/editor-support/vexelstudio/VXBone.h"
#include "vexel/editor-support/vexelstudio/VXColliderDetector.h"
#include "vexel/editor-support/vexelstudio/VXDisplayManager.h"
#include "vexel/editor-support/vexelstudio/VXSkin.h"
#include "vexel/editor-support/vexelstudio/VXTween.h"
#include "vexel/core/VXRefLink.h"
#include "vexel/particles/VXParticleSystemQuad.h"
#include "vexel/scene/VXRenderTexture.h"
#include "vexel/scene/VXScene.h"

using namespace vexelstudio;

namespace {

using Pixel = std::array<uint8_t, 4>;
const Pixel kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};
const Pixel kClear{0, 0, 0, 255};

// A bone of the export: name, parent, rest x and y, z, and its display array.
std::string bone(const std::string& name, const std::string& parent, float x, float y, int z, const std::string& displays)
{
    return R"({"name": ")" + name + R"(", "parent": ")" + parent + R"(", "x": )" + std::to_string(x) + R"(, "y": )" +
           std::to_string(y) + R"(, "z": )" + std::to_string(z) + R"(, "display_data": )" + displays + "}";
}

std::string sprites(std::initializer_list<const char*> names)
{
    std::string out = "[";
    for (const char* name : names) out += std::string(out.size() > 1 ? ", " : "") + R"({"displayType": 0, "name": ")" + name + R"("})";
    return out + "]";
}

class ArmatureNodeTest : public vexel_test::ArmatureFileTest {
protected:
    void SetUp() override
    {
        vexel_test::ArmatureFileTest::SetUp();
        sprite_fixtures::writeQuadrantSheet(folder + "/sheet.png");
        write("sheet.plist", sprite_fixtures::plist(
            sprite_fixtures::metadata(2, "sheet.png") + "<key>frames</key><dict>" +
            sprite_fixtures::frame2("red.png", "{{0,0},{32,32}}") + sprite_fixtures::frame2("green.png", "{{32,0},{32,32}}") +
            sprite_fixtures::frame2("blue.png", "{{0,32},{32,32}}") + sprite_fixtures::frame2("white.png", "{{32,32},{32,32}}") +
            "</dict>"));
        scene = vexel::Scene::create();
        director->runWithScene(scene);
        tick();
    }

    // Writes and loads an export of one armature named name (with its sheet), answering its file.
    std::string load(const std::string& name, const std::string& version, const std::string& bones,
                     const std::string& movements, const std::string& textures = "[]")
    {
        const std::string file = name + ".json";
        write(file, R"({"armature_data": [{"name": ")" + name + R"(", "version": )" + version + R"(, "bone_data": [)" +
                        bones + R"(]}], "animation_data": [{"name": ")" + name + R"(", "mov_data": [)" + movements +
                        R"(]}], "texture_data": )" + textures + R"(, "config_file_path": ["sheet.png"]})");
        registry()->addArmatureFileInfo(file);
        return file;
    }

    // The hero: a red body at (16, 16) whose child arm at (48, 16) shows green, then blue from frame
    // 5 of "walk" (10 frames, looping) with the event "swap"; "wave" plays once and moves the arm.
    void loadHero()
    {
        if (!registry()->getArmatureData("hero")) {
            load("hero", "0.35",
                 bone("body", "", 16, 16, 0, sprites({"red.png"})) + ", " +
                     bone("arm", "body", 32, 0, 1, sprites({"green.png", "blue.png"})),
                 R"({"name": "walk", "dr": 10, "lp": true, "mov_bone_data": [
                      {"name": "body", "frame_data": [{"fi": 0, "evt": "step"}]},
                      {"name": "arm", "frame_data": [{"fi": 0, "dI": 0}, {"fi": 5, "dI": 1, "evt": "swap"}]}]},
                    {"name": "wave", "dr": 11, "to": 0, "lp": false, "mov_bone_data": [
                      {"name": "arm", "frame_data": [{"fi": 0, "y": 0}, {"fi": 10, "y": 20}]}]},
                    {"name": "still", "dr": 0, "mov_bone_data": [{"name": "arm", "frame_data": [{"fi": 0, "x": -32}]}]})",
                 R"([{"name": "green", "pX": 0.5, "pY": 0.5, "contour_data": [{"vertex": [
                      {"x": -4, "y": -4}, {"x": 4, "y": -4}, {"x": 4, "y": 4}, {"x": -4, "y": 4}]}]}])");
        }
    }

    Armature* hero()
    {
        loadHero();
        Armature* armature = Armature::create("hero");
        EXPECT_NE(armature, nullptr);
        return armature;
    }

    // Records every event as text, in delivery order.
    void listen(Armature* armature)
    {
        armature->getAnimation()->setFrameEventCallFunc([this](Bone* bone, const std::string& name, int origin, int current) {
            events.push_back("frame " + bone->getName() + " " + name + " " + std::to_string(origin) + " " +
                             std::to_string(current));
        });
        armature->getAnimation()->setMovementEventCallFunc(
            [this](Armature*, MovementEventType type, const std::string& id) {
                static const char* const kinds[] = {"start", "complete", "loop"};
                events.push_back(std::string(kinds[type]) + " " + id);
            });
    }

    vexel::Scene* scene = nullptr;
    std::vector<std::string> events;
};

TEST_F(ArmatureNodeTest, AnArmaturePlaysItsMovementOnScreenSwitchingDisplaysByKeyframe)
{
    Armature* armature = hero();
    scene->addChild(armature);
    listen(armature);
    armature->getAnimation()->play("walk");
    // Frame and movement events of play's own update, frame events first.
    EXPECT_EQ(events, (std::vector<std::string>{"frame body step 0 0", "start walk"}));
    tick();
    EXPECT_EQ(pixel(16, 16), kRed);
    EXPECT_EQ(pixel(48, 16), kGreen);
    EXPECT_EQ(pixel(48, 48), kClear);
    events.clear();
    tick(5);
    EXPECT_EQ(pixel(48, 16), kBlue) << "frame 5 shows the second display";
    EXPECT_EQ(events, std::vector<std::string>{"frame arm swap 5 5"});
    events.clear();
    tick(5);
    EXPECT_EQ(events, std::vector<std::string>{"loop walk"});
    tick();
    EXPECT_EQ(pixel(48, 16), kGreen) << "the loop starts over";
    EXPECT_EQ(armature->getAnimation()->getCurrentMovementID(), "walk");

    // The content size is the bones' box and the origin stays at the node's position.
    EXPECT_EQ(armature->getContentSize().width, 64);
    EXPECT_EQ(armature->getContentSize().height, 32);
    EXPECT_EQ(armature->getAnchorPointInPoints(), vexel::Vec2(0, 0));
    EXPECT_EQ(armature->getBoneAtPoint(50, 10), armature->getBone("arm")) << "a skin is hit by its own rectangle";
    EXPECT_EQ(armature->getBoneAtPoint(10, 10), armature->getBone("body"));
    EXPECT_EQ(armature->getBoneAtPoint(10, 50), nullptr);
}

TEST_F(ArmatureNodeTest, DisplaysDrawnIntoARenderTextureBetweenFramesOutliveAnInitialisationBeforeTheRender)
{
    Armature* armature = hero();
    armature->retain();
    vexel::PoolManager::getInstance()->getCurrentPool()->clear();
    vexel::WeakLink<vexel::Node> skin(armature->getBone("body")->getDisplayRenderNode());
    ASSERT_NE(skin.get(), nullptr);
    auto* texture = vexel::RenderTexture::create(64, 64);
    texture->retain();
    // A script drawing the armature into the texture between frames, then setting it up anew: the
    // skins drawn wait for the next render, whose commands still name them.
    texture->begin();
    armature->visit(director->getRenderer(), vexel::Mat4::IDENTITY, 0);
    texture->end();
    ASSERT_TRUE(armature->init("hero"));
    EXPECT_NE(skin.get(), nullptr) << "the skin drawn is held until the render";
    tick();
    EXPECT_EQ(skin.get(), nullptr) << "and let go once it is done";
    texture->release();
    armature->release();
}

TEST_F(ArmatureNodeTest, PlayOnceTweensThenCompletesAndListsPlayInTurn)
{
    Armature* armature = hero();
    scene->addChild(armature);
    listen(armature);
    Bone* arm = armature->getBone("arm");
    armature->getAnimation()->play("wave");
    EXPECT_EQ(events, std::vector<std::string>{"start wave"});
    tick(5);
    // Five of eleven frames through a move of 20 (the keyframes span played time 0 to 10).
    EXPECT_NEAR(arm->getNodeToArmatureTransform().m[13], 16 + 20 * 5.0f / 11, 0.05);
    // One tick more than the movement's frames: the manual clock's frames are not all exactly 1/60 s.
    tick(7);
    EXPECT_EQ(events.back(), "complete wave");
    EXPECT_EQ(armature->getAnimation()->getCurrentMovementID(), "");
    EXPECT_NEAR(arm->getNodeToArmatureTransform().m[13], 36, 1e-3);
    tick();
    EXPECT_EQ(pixel(48, 16 + 20), kGreen);

    events.clear();
    armature->getAnimation()->playWithNames({"wave", "still"}, 0, false);
    tick(13);
    // A movement of no duration applies its pose at once and never starts or completes.
    EXPECT_EQ(events, (std::vector<std::string>{"start wave", "complete wave"}));
    EXPECT_NEAR(arm->getNodeToArmatureTransform().m[12], 16, 1e-3);
    tick(3);
    EXPECT_EQ(events.size(), 2u);

    events.clear();
    armature->getAnimation()->playWithIndexes({1, 0}, 0, true);
    tick(13);
    EXPECT_EQ(events.back(), "start walk");
    EXPECT_EQ(armature->getAnimation()->getCurrentMovementID(), "walk");
}

TEST_F(ArmatureNodeTest, UpdatesSkipLongFramesAndSeeksFireNoEvents)
{
    Armature* armature = hero();
    listen(armature);
    armature->getAnimation()->play("walk");
    events.clear();
    ArmatureAnimation* animation = armature->getAnimation();
    armature->update(1.5f);
    EXPECT_EQ(animation->getCurrentFrame(), 0) << "a frame over a second is skipped";
    armature->update(1.0f);
    EXPECT_GT(animation->getCurrentFrame(), 0);
    events.clear();
    animation->gotoAndPlay(6);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(armature->getBone("arm")->getDisplayManager()->getCurrentDisplayIndex(), 1);
    animation->gotoAndPause(2);
    EXPECT_TRUE(animation->isPause());
    armature->update(1.0f / 60);
    EXPECT_EQ(armature->getBone("arm")->getDisplayManager()->getCurrentDisplayIndex(), 0);

    // A large step crosses every keyframe between, each reporting its event once, in track order.
    animation->play("walk");
    events.clear();
    armature->update(9.0f / 60);
    EXPECT_EQ(events, std::vector<std::string>{"frame arm swap 5 8"});
}

TEST_F(ArmatureNodeTest, AMovementOfOneFrameSeeksWithoutDividingByZero)
{
    load("dot", "0.35", bone("b", "", 0, 0, 0, sprites({"white.png"})),
         R"({"name": "blink", "dr": 1, "mov_bone_data": [{"name": "b", "frame_data": [{"fi": 0, "x": 3}]}]})");
    Armature* armature = Armature::create("dot");
    armature->getAnimation()->play("blink");
    armature->getAnimation()->gotoAndPlay(0);
    armature->update(1.0f / 60);
    EXPECT_FALSE(std::isnan(armature->getAnimation()->getCurrentPercent()));
    EXPECT_NEAR(armature->getBone("b")->getNodeToArmatureTransform().m[12], 3, 1e-4);
}

TEST_F(ArmatureNodeTest, TweensEaseHoldAndTransition)
{
    load("ease", "0.35", bone("b", "", 0, 0, 0, sprites({"white.png"})),
         R"({"name": "m", "dr": 21, "lp": false, "mov_bone_data": [{"name": "b", "frame_data": [
              {"fi": 0, "x": 0}, {"fi": 10, "x": 10, "twE": 4}, {"fi": 20, "x": 20}]}]},
            {"name": "held", "dr": 21, "lp": false, "mov_bone_data": [{"name": "b", "frame_data": [
              {"fi": 0, "x": 0, "tweenFrame": false}, {"fi": 10, "x": 10}, {"fi": 20, "x": 30}]}]},
            {"name": "frozen", "dr": 21, "lp": false, "mov_bone_data": [{"name": "b", "frame_data": [
              {"fi": 0, "x": 0}, {"fi": 10, "x": 10, "twE": 10000}, {"fi": 20, "x": 30}]}]},
            {"name": "curve", "dr": 21, "lp": false, "mov_bone_data": [{"name": "b", "frame_data": [
              {"fi": 0, "x": 0, "twE": -1, "twEP": [0.5, 0.9]}, {"fi": 20, "x": 20}]}]},
            {"name": "far", "dr": 5, "to": 10, "lp": false, "mov_bone_data": [{"name": "b", "frame_data": [
              {"fi": 0, "x": 100}, {"fi": 4, "x": 100}]}]})");
    Armature* armature = Armature::create("ease");
    Bone* b = armature->getBone("b");
    auto xAt = [&](const char* movement, int frame) {
        armature->getAnimation()->play(movement, 0, 0);
        armature->getAnimation()->gotoAndPlay(frame);
        armature->update(0);
        return b->getNodeToArmatureTransform().m[12];
    };
    EXPECT_NEAR(xAt("m", 5), 5, 1e-3) << "linear";
    // Frame 15 of 21 is played time 15 of 0..20: half of the segment 10..20, eased by quad in.
    EXPECT_NEAR(xAt("m", 15), 10 + 10 * 0.25f, 1e-3);
    EXPECT_NEAR(xAt("held", 5), 0, 1e-3) << "a keyframe that does not tween holds its pose";
    // A custom curve needs eight parameters; with two it is read as no curve (not past its array).
    EXPECT_NEAR(xAt("curve", 5), 5, 1e-3);
    EXPECT_NEAR(xAt("frozen", 5), 5, 1e-3);
    armature->getAnimation()->gotoAndPlay(15);
    armature->update(0);
    EXPECT_NEAR(b->getNodeToArmatureTransform().m[12], 5, 1e-3) << "no interpolation in a segment of easing 10000";

    // A transition of 10 frames eases from the current pose to the first keyframe by a quarter sine.
    armature->getAnimation()->play("m", 0, 0);
    armature->update(0);
    armature->getAnimation()->play("far");
    armature->update(5.0f / 60);
    const float eased = std::sin(0.5f * 1.5707964f);
    EXPECT_NEAR(b->getNodeToArmatureTransform().m[12], 100 * eased, 0.5f);
}

TEST_F(ArmatureNodeTest, RestTransformsJoinThePoseFromVersionThreeTenths)
{
    for (const char* version : {"0.2", "0.35"}) {
        SCOPED_TRACE(version);
        const std::string name = std::string("v") + (version[2] == '2' ? "old" : "new");
        load(name, version, bone("b", "", 10, 4, 0, sprites({"white.png"})),
             R"({"name": "m", "dr": 2, "mov_bone_data": [{"name": "b", "frame_data": [{"dr": 2, "fi": 0, "x": 5, "cX": 2}]}]})");
        Armature* armature = Armature::create(name);
        armature->getAnimation()->play("m");
        const vexel::Mat4 world = armature->getBone("b")->getNodeToArmatureTransform();
        const bool combined = version[2] != '2';
        EXPECT_NEAR(world.m[12], combined ? 15 : 5, 1e-4);
        EXPECT_NEAR(world.m[0], 2, 1e-4) << "scales: 2 + 1 - 1 from 0.3 on";
        // The skin takes the display's own offset from 0.3 on, else the bone's rest transform.
        auto* skin = static_cast<Skin*>(armature->getBone("b")->getDisplayRenderNode());
        ASSERT_NE(skin, nullptr);
        EXPECT_EQ(skin->getSkinData().x, combined ? 0 : 10);
    }
}

TEST_F(ArmatureNodeTest, BlendFunctionsFollowBoneThenArmatureThenTexture)
{
    load("blend", "0.35", bone("b", "", 16, 16, 0, sprites({"white.png"})),
         R"({"name": "add", "dr": 2, "mov_bone_data": [{"name": "b", "frame_data": [{"fi": 0, "bd_src": 770, "bd_dst": 1}]}]},
            {"name": "plain", "dr": 2, "mov_bone_data": [{"name": "b", "frame_data": [{"fi": 0}]}]})");
    Armature* armature = Armature::create("blend");
    scene->addChild(armature);
    auto* skin = static_cast<Skin*>(armature->getBone("b")->getDisplayRenderNode());
    const bool premultiplied = skin->getTexture()->hasPremultipliedAlpha();
    struct Case {
        const char* movement;
        vexel::BlendFunc armatureBlend;
        vexel::BlendFunc drawn;
    } cases[] = {
        {"add", {1, 0x303}, {0x302, 1}},
        {"add", {0x306, 0x303}, {0x302, 1}},
        {"plain", {0x306, 0x303}, {0x306, 0x303}},
        {"plain", {1, 0x303}, premultiplied ? vexel::BlendFunc{1, 0x303} : vexel::BlendFunc{0x302, 0x303}},
    };
    for (const Case& c : cases) {
        armature->getAnimation()->play(c.movement);
        armature->setBlendFunc(c.armatureBlend);
        tick();
        EXPECT_EQ(skin->getBlendFunc().src, c.drawn.src) << c.movement;
        EXPECT_EQ(skin->getBlendFunc().dst, c.drawn.dst) << c.movement;
    }
}

TEST_F(ArmatureNodeTest, NestedArmaturesAreChildArmaturesWhileShown)
{
    loadHero();
    load("rider", "0.35",
         bone("seat", "", 0, 32, 0, R"([{"displayType": 1, "name": "hero"}, {"displayType": 0, "name": "white.png"}])"),
         R"({"name": "ride", "dr": 4, "mov_bone_data": [{"name": "seat", "frame_data": [
              {"fi": 0, "dI": 0}, {"fi": 2, "dI": 1}]}]})");
    Armature* rider = Armature::create("rider");
    scene->addChild(rider);
    Bone* seat = rider->getBone("seat");
    rider->getAnimation()->play("ride");
    Armature* nested = seat->getChildArmature();
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->getParentBone(), seat);
    nested->getAnimation()->play("walk");
    tick();
    // The nested hero's body sits at (16, 16) inside the seat at (0, 32).
    EXPECT_EQ(pixel(16, 48), kRed);
    EXPECT_EQ(pixel(48, 48), kGreen);
    tick(3);
    EXPECT_EQ(seat->getChildArmature(), nullptr) << "leaving the nested display clears the child armature";
    EXPECT_EQ(pixel(16, 48), kClear);
    EXPECT_EQ(pixel(0, 40), kWhite);
}

TEST_F(ArmatureNodeTest, ParticleDisplaysFollowTheirBoneWhenAKeyframeShowsThem)
{
    vexel::ValueMap emitter;
    for (const auto& entry : std::vector<std::pair<const char*, float>>{
             {"maxParticles", 20}, {"angle", 90}, {"duration", -1}, {"blendFuncSource", 770}, {"blendFuncDestination", 1},
             {"startColorRed", 1}, {"startColorAlpha", 1}, {"startParticleSize", 4}, {"finishParticleSize", -1},
             {"emitterType", 0}, {"speed", 10}, {"particleLifespan", 0.25f}})
        emitter[entry.first] = vexel::Value(entry.second);
    emitter["textureFileName"] = vexel::Value("sheet.png");
    ASSERT_TRUE(vexel::FileUtils::getInstance()->writeValueMapToFile(emitter, folder + "/fx.plist"));
    load("sparks", "0.35",
         bone("b", "", 20, 24, 0, R"([{"displayType": 0, "name": "white.png"}, {"displayType": 2, "plist": "fx.plist"}])"),
         R"({"name": "burst", "dr": 6, "mov_bone_data": [{"name": "b", "frame_data": [{"fi": 0, "dI": 0}, {"fi": 2, "dI": 1}]}]})");
    Armature* armature = Armature::create("sparks");
    scene->addChild(armature);
    armature->getAnimation()->play("burst");
    Bone* b = armature->getBone("b");
    EXPECT_EQ(b->getDisplayRenderNodeType(), VX_DISPLAY_SPRITE);
    tick(4);
    ASSERT_EQ(b->getDisplayRenderNodeType(), VX_DISPLAY_PARTICLE);
    auto* particles = dynamic_cast<vexel::ParticleSystemQuad*>(b->getDisplayRenderNode());
    ASSERT_NE(particles, nullptr);
    EXPECT_EQ(particles->getParent(), armature) << "parented to the armature, not its child";
    EXPECT_FALSE(armature->getChildren().contains(particles));
    EXPECT_EQ(particles->getPosition(), vexel::Vec2(20, 24));
    tick(6);
    EXPECT_GT(particles->getParticleCount(), 0) << "the bone's update runs the system";
}

TEST_F(ArmatureNodeTest, TheBatchNodeGroupsEachRunOfArmatures)
{
    BatchNode* batch = BatchNode::create();
    scene->addChild(batch);
    Armature* first = hero();
    Armature* second = hero();
    second->setPosition(0, 32);
    Armature* third = hero();
    third->setPosition(32, 32);
    vexel::Sprite* between = vexel::Sprite::createWithSpriteFrame(
        vexel::SpriteFrameCache::getInstance()->getSpriteFrameByName("white.png"));
    between->setPosition(48, 48);
    batch->addChild(first, 0);
    batch->addChild(second, 1);
    batch->addChild(between, 2);
    batch->addChild(third, 3);
    EXPECT_EQ(first->getBatchNode(), batch);
    for (Armature* a : {first, second, third}) a->getAnimation()->play("walk");
    tick();
    EXPECT_EQ(batch->getGroupCount(), 2u);
    EXPECT_EQ(pixel(16, 16), kRed) << "the first run is drawn";
    EXPECT_EQ(pixel(16, 48), kRed);
    // The last armature's body (red, at (48, 48)) is drawn after the white sprite.
    EXPECT_EQ(pixel(48, 48), kRed);
    second->retain();
    batch->removeChild(second, true);
    EXPECT_EQ(second->getBatchNode(), nullptr);
    second->release();

    BatchNode* plain = BatchNode::create();
    scene->addChild(plain);
    plain->addChild(vexel::Node::create());
    tick();
    EXPECT_EQ(plain->getGroupCount(), 0u);
}

TEST_F(ArmatureNodeTest, CollidersFollowTheirDisplayWhileItIsCurrent)
{
    Armature* armature = hero();
    armature->getAnimation()->play("walk");
    ColliderDetector* detector = armature->getBone("arm")->getColliderDetector();
    ASSERT_NE(detector, nullptr);
    EXPECT_TRUE(detector->getActive());
    ASSERT_EQ(detector->getColliderBodyList().size(), 1);
    const auto& vertices = detector->getColliderBodyList().at(0)->getTransformedVertexList();
    ASSERT_EQ(vertices.size(), 4u);
    // The contour is stored reversed; around the green skin's anchor at (48, 16).
    EXPECT_NEAR(vertices[0].x, 48 - 4, 1e-3);
    EXPECT_NEAR(vertices[0].y, 16 + 4, 1e-3);
    armature->drawColliderOutlines();

    auto fresh = ColliderDetector::create();
    fresh->addContourData(registry()->getTextureData("green")->getContourData(0));
    EXPECT_EQ(fresh->getColliderBodyList().at(0)->getTransformedVertexList(), std::vector<vexel::Vec2>(4));
    fresh->updateTransform(vexel::Mat4());
    EXPECT_EQ(fresh->getColliderBodyList().at(0)->getTransformedVertexList()[0], vexel::Vec2(0, 0)) << "inactive";

    // Past frame 5 the arm shows blue, which has no texture data: no detector is current.
    armature->update(6.0f / 60);
    EXPECT_EQ(armature->getBone("arm")->getColliderDetector(), nullptr);
    EXPECT_FALSE(detector->getActive());
}

TEST_F(ArmatureNodeTest, BonesAndDisplaysKeepTheirTreeAndListsConsistent)
{
    Armature* empty = Armature::create();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getName(), "new_armature");
    EXPECT_NE(registry()->getArmatureData("new_armature"), nullptr);
    EXPECT_NE(registry()->getAnimationData("new_armature"), nullptr);
    // A second one replaces the registered record; the first keeps its own.
    Armature* other = Armature::create();
    EXPECT_NE(empty->getArmatureData(), other->getArmatureData());
    EXPECT_EQ(empty->getArmatureData()->name, "new_armature");

    Bone* root = Bone::create();
    EXPECT_EQ(root->getName(), "");
    Bone* a = Bone::create("a");
    Bone* b = Bone::create("b");
    empty->addBone(a, "");
    empty->addBone(b, "a");
    a->addChildBone(b);
    EXPECT_EQ(a->getChildren().size(), 1) << "a child bone is listed once";
    EXPECT_EQ(b->getParentBone(), a);
    empty->changeBoneParent(b, "");
    EXPECT_EQ(b->getParentBone(), nullptr);
    EXPECT_FALSE(empty->getTopBoneList().contains(b)) << "detached, not a top bone";
    empty->removeBone(a, true);
    EXPECT_EQ(empty->getBone("a"), nullptr);

    Armature* armature = hero();
    Bone* arm = armature->getBone("arm");
    DisplayManager* displays = arm->getDisplayManager();
    armature->getAnimation()->play("walk");
    displays->changeDisplayWithIndex(0, true);
    EXPECT_TRUE(displays->isForceChangeDisplay());
    displays->changeDisplayWithIndex(0, false);
    EXPECT_FALSE(displays->isForceChangeDisplay()) << "the same index only updates the flag";
    displays->changeDisplayWithIndex(-1, false);
    EXPECT_EQ(arm->getDisplayRenderNode(), nullptr);
    displays->setVisible(false);
    EXPECT_TRUE(displays->isVisible()) << "no display: the flag is not stored";
    displays->changeDisplayWithIndex(7, false);
    EXPECT_EQ(arm->getDisplayRenderNode(), nullptr);
    displays->changeDisplayWithName("blue.png", false);
    EXPECT_EQ(displays->getCurrentDisplayIndex(), 1);
    Skin* skin = Skin::createWithSpriteFrameName("white.png");
    arm->addDisplay(skin, 1);
    EXPECT_EQ(arm->getDisplayRenderNode(), skin) << "replacing the shown display shows the new one";
    arm->removeDisplay(1);
    EXPECT_EQ(arm->getDisplayRenderNode(), nullptr);
    EXPECT_EQ(displays->getDecorativeDisplayList().size(), 1);
}

// Skins share blocks of memory of their own: made past a block's end, freed in any order and made
// again into freed places, each keeps its own state and none overlaps another.
TEST_F(ArmatureNodeTest, SkinsMadeAndFreedInAnyOrderEachKeepTheirOwnState)
{
    std::vector<Skin*> skins;
    const auto make = [&skins](int count) {
        for (int i = 0; i < count; ++i) {
            Skin* skin = Skin::create();
            ASSERT_NE(skin, nullptr);
            skin->retain();
            const float n = float(skins.size());
            skin->setPosition(n, -n);
            skin->setName("skin " + std::to_string(skins.size()));
            skins.push_back(skin);
        }
    };
    make(600);
    for (size_t i = 0; i < skins.size(); i += 3) {
        skins[i]->release();
        skins[i] = nullptr;
    }
    make(300);
    std::vector<const char*> starts;
    for (size_t i = 0; i < skins.size(); ++i) {
        if (!skins[i]) continue;
        EXPECT_EQ(skins[i]->getPosition(), vexel::Vec2(float(i), -float(i))) << i;
        EXPECT_EQ(skins[i]->getName(), "skin " + std::to_string(i));
        starts.push_back(reinterpret_cast<const char*>(skins[i]));
    }
    std::sort(starts.begin(), starts.end());
    for (size_t k = 1; k < starts.size(); ++k) EXPECT_GE(size_t(starts[k] - starts[k - 1]), sizeof(Skin));
    for (Skin* skin : skins)
        if (skin) skin->release();
}

TEST_F(ArmatureNodeTest, AnArmatureOutlivesItsForgottenFileAndAListenerThatRebuildsIt)
{
    Armature* armature = hero();
    armature->retain();
    scene->addChild(armature);
    registry()->removeArmatureFileInfo("hero.json");
    EXPECT_EQ(registry()->getArmatureData("hero"), nullptr);
    ASSERT_NE(armature->getArmatureData(), nullptr);
    EXPECT_EQ(armature->getArmatureData()->name, "hero");
    armature->setParentBone(nullptr);
    armature->getAnimation()->play("walk");
    tick(2);
    EXPECT_EQ(pixel(16, 16), kRed);

    // A listener that rebuilds the armature from inside the player's update.
    loadHero();
    armature->getAnimation()->setMovementEventCallFunc([armature, this](Armature*, MovementEventType, const std::string&) {
        events.push_back("rebuilt");
        armature->init("hero");
    });
    armature->getAnimation()->setFrameEventCallFunc([this](Bone*, const std::string& name, int, int) {
        events.push_back(name);
    });
    armature->getAnimation()->play("wave");
    EXPECT_EQ(events, std::vector<std::string>{"rebuilt"});
    EXPECT_EQ(armature->getAnimation()->getCurrentMovementID(), "") << "a fresh player";
    tick(3);
    EXPECT_NE(armature->getBone("arm"), nullptr);
    armature->release();
}

} // namespace
