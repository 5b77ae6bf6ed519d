// The packed pose against the general update: two crowds of the same armatures, one updated the
// general way, played through easing, holds, a frame event, a display change by keyframe, a
// movement change mid-play, a bone moved by hand and a listener that re-initialises its armature,
// must show the same bones, skins and events after every frame.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/DirectorGLTest.h"
#include "vexel/actions/VXTweenFunction.h"
#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/editor-support/vexelstudio/VXArmature.h"
#include "vexel/editor-support/vexelstudio/VXArmatureAnimation.h"
#include "vexel/editor-support/vexelstudio/VXArmatureDataManager.h"
#include "vexel/editor-support/vexelstudio/VXArmatureDatas.h"
#include "vexel/editor-support/vexelstudio/VXBone.h"
#include "vexel/editor-support/vexelstudio/VXDisplayManager.h"
#include "vexel/editor-support/vexelstudio/VXSkin.h"
#include "vexel/editor-support/vexelstudio/VXTween.h"
#include "vexel/renderer/VXTexture2D.h"
#include "vexel/renderer/VXTextureAtlas.h"
#include "vexel/scene/VXSpriteBatchNode.h"
#include "vexel/scene/VXSpriteFrame.h"
#include "vexel/scene/VXSpriteFrameCache.h"

using namespace vexelstudio;

namespace {

// One keyframe: index, position, skew (skewY is minus it unless skewY is given), scale, easing.
struct Key {
    int index;
    float x, y, skew, scale;
    int easing = vexel::easing::Linear;
    int display = 0;
    const char* event = "";
    float skewY = NAN;
};

FrameData* frameOf(const Key& key)
{
    FrameData* frame = FrameData::create();
    frame->frameIndex = key.index;
    frame->x = key.x;
    frame->y = key.y;
    frame->skewX = key.skew;
    frame->skewY = std::isnan(key.skewY) ? -key.skew : key.skewY;
    frame->scaleX = key.scale;
    frame->scaleY = key.scale * 0.9f;
    frame->tweenEasing = key.easing;
    frame->displayIndex = key.display;
    frame->eventName = key.event;
    if (key.easing == vexel::easing::CustomBezier) {
        const float curve[8] = {0, 0, 0.2f, 0.9f, 0.6f, 0.1f, 1, 1};
        frame->setEasingParams(curve, 8);
    }
    return frame;
}

// A bone: name, parent, rest position and the keyframes of "run" and "jump".
struct BoneSpec {
    const char* name;
    const char* parent;
    float restX, restY;
    std::vector<Key> run, jump;
};

const std::vector<BoneSpec>& crowdBones()
{
    using namespace vexel::easing;
    static const std::vector<BoneSpec> bones = {
        // A chain of four, easing in and out and by a curve.
        {"hip", "", 20, 20, {{0, 0, 0, 0, 1}, {7, 4, 2, 0.3f, 1.1f, SineInOut}, {19, 0, 0, 0, 1}}, {{0, 0, 0, 0, 1}, {11, 0, 8, 0, 1}}},
        {"spine", "hip", 0, 6, {{0, 0, 4, 0.1f, 1, CustomBezier}, {10, 1, 5, -0.2f, 1}, {19, 0, 4, 0.1f, 1}}, {{0, 0, 4, 0, 1}, {11, 2, 6, 0.5f, 1.2f}}},
        {"neck", "spine", 0, 5, {{0, 0, 3, 0, 1, QuadOut, 0, "step"}, {19, 1, 3, 0.4f, 0.8f}}, {}},
        {"head", "neck", 0, 3, {{0, 0, 2, -0.1f, 1.2f, BackInOut}, {12, 0, 2, 0.2f, 1, BounceOut}, {19, 0, 2, -0.1f, 1.2f}}, {{0, 0, 2, 0, 1}, {11, 0, 2, 1, 1}}},
        // A chain of three whose middle bone changes its display at frame 9 and skews unevenly.
        {"arm", "hip", 6, 2, {{0, 6, 2, 0.2f, 1}, {19, 6, 0, -0.6f, 1}}, {{0, 6, 2, 0, 1}, {11, 8, 2, 0, 1}}},
        {"forearm", "arm", 5, 0, {{0, 5, 0, 0.1f, 1, Linear, 0, "", 0.3f}, {9, 5, 1, 0.3f, 1, Linear, 1}, {19, 5, 0, 0.1f, 1}}, {}},
        {"hand", "forearm", 4, 0, {{0, 4, 0, 0, 1, TweenTypeNone}, {10, 4, 1, 0.5f, 1}, {19, 4, 0, 0, 1}}, {}},
        // A bone that tweens into a held keyframe mid-movement, then holds it to the end.
        {"finger", "hand", 2, 0, {{0, 2, 0, 0, 1}, {8, 2, 1, -0.3f, 1.2f, TweenTypeNone}, {19, 2, 0, 0, 1}}, {}},
        // A lone bone held still, and one that the movements leave alone.
        {"tail", "", -8, 0, {{0, -8, 0, 0.7f, 1}}, {{0, -8, 0, 0.7f, 1}, {11, -9, 0, 0.6f, 1}}},
        {"badge", "", 0, -6, {}, {}},
    };
    return bones;
}

// Without held tracks (one keyframe, which count no frames), every tween of the movement can run
// on the armature's clock.
MovementData* movementOf(const char* name, int duration, bool loop, bool jump, bool withoutHeld = false)
{
    MovementData* movement = MovementData::create();
    movement->name = name;
    movement->duration = duration;
    movement->loop = loop;
    movement->durationTo = jump ? 4 : 0;
    movement->tweenEasing = jump ? vexel::easing::QuadInOut : vexel::easing::Linear;
    for (const BoneSpec& spec : crowdBones()) {
        const std::vector<Key>& keys = jump ? spec.jump : spec.run;
        if (keys.empty() || (withoutHeld && keys.size() < 2)) continue;
        MovementBoneData* track = MovementBoneData::create();
        track->name = spec.name;
        for (const Key& key : keys) track->addFrameData(frameOf(key));
        movement->addMovementBoneData(track);
    }
    return movement;
}

// Registers the armature "crowd" in the record version given, with "run" (20 frames, looping),
// "walk" (run without its held tracks) and "jump" (12 frames, once), over the 2 x 2 frames "cell.png" and "dot.png".
void registerCrowd(float version)
{
    ArmatureData* armature = ArmatureData::create();
    armature->name = "crowd";
    armature->dataVersion = version;
    for (const BoneSpec& spec : crowdBones()) {
        BoneData* bone = BoneData::create();
        bone->name = spec.name;
        bone->parentName = spec.parent;
        bone->x = spec.restX;
        bone->y = spec.restY;
        // The first display is only moved on its bone, the second turned too: skins of both
        // kinds of placement.
        for (const char* frame : {"cell.png", "dot.png"}) {
            SpriteDisplayData* display = SpriteDisplayData::create();
            display->displayName = frame;
            display->skinData.x = 1;
            if (frame[0] == 'd') display->skinData.skewX = display->skinData.skewY = 0.05f;
            bone->addDisplayData(display);
        }
        armature->addBoneData(bone);
    }
    AnimationData* animation = AnimationData::create();
    animation->name = "crowd";
    animation->addMovement(movementOf("run", 20, true, false));
    animation->addMovement(movementOf("walk", 20, true, false, true));
    animation->addMovement(movementOf("jump", 12, false, true));
    ArmatureDataManager::getInstance()->addArmatureData("crowd", armature);
    ArmatureDataManager::getInstance()->addAnimationData("crowd", animation);
}

class ArmaturePoseTest : public vexel_test::DirectorGLTest, public ::testing::WithParamInterface<float> {
protected:
    void SetUp() override
    {
        vexel_test::DirectorGLTest::SetUp();
        texture = new vexel::Texture2D;
        const uint8_t white[16] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
        texture->initWithData(white, sizeof(white), vexel::Texture2D::PixelFormat::RGBA8888, 2, 2, vexel::Size(2, 2));
        for (const char* name : {"cell.png", "dot.png"})
            vexel::SpriteFrameCache::getInstance()->addSpriteFrame(
                vexel::SpriteFrame::createWithTexture(texture, vexel::Rect(0, 0, 2, 2)), name);
        vexel::SpriteFrameCache::getInstance()->addSpriteFrame(
            vexel::SpriteFrame::createWithTexture(texture, vexel::Rect(0, 0, 2, 1)), "strip.png");
        registerCrowd(GetParam());
    }

    void TearDown() override
    {
        for (Armature* armature : armatures) armature->release();
        ArmatureDataManager::destroyInstance();
        vexel::SpriteFrameCache::getInstance()->removeSpriteFrames();
        texture->release();
        vexel_test::DirectorGLTest::TearDown();
    }

    // An armature of the crowd, started at frame `start` of `movement`, whose events are logged.
    Armature* member(bool packed, int start, std::vector<std::string>& log, const char* movement = "run")
    {
        Armature* armature = Armature::create("crowd");
        armature->retain();
        armatures.push_back(armature);
        armature->setPackedPoseEnabled(packed);
        armature->setPosition(float(start * 3), 10);
        armature->getAnimation()->setFrameEventCallFunc([&log](Bone* bone, const std::string& name, int origin, int current) {
            log.push_back(bone->getName() + " " + name + " " + std::to_string(origin) + " " + std::to_string(current));
        });
        armature->getAnimation()->setMovementEventCallFunc([&log](Armature*, MovementEventType type, const std::string& id) {
            log.push_back("movement " + std::to_string(type) + " " + id);
        });
        armature->getAnimation()->play(movement);
        armature->getAnimation()->gotoAndPlay(start);
        return armature;
    }

    vexel::Texture2D* texture = nullptr;
    std::vector<Armature*> armatures;
};

void expectSameMatrix(const vexel::Mat4& general, const vexel::Mat4& packed, const std::string& what)
{
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(general.m[i], packed.m[i], 1e-4f) << what << " entry " << i;
}

void expectSameTransform(const BaseData& general, const BaseData& packed, const std::string& what)
{
    EXPECT_NEAR(general.x, packed.x, 1e-4f) << what;
    EXPECT_NEAR(general.y, packed.y, 1e-4f) << what;
    EXPECT_NEAR(general.skewX, packed.skewX, 1e-5f) << what;
    EXPECT_NEAR(general.skewY, packed.skewY, 1e-5f) << what;
    EXPECT_NEAR(general.scaleX, packed.scaleX, 1e-5f) << what;
    EXPECT_NEAR(general.scaleY, packed.scaleY, 1e-5f) << what;
}

// A skin's quad corners as its public state places them: the armature transform applied to its
// rectangle (flipped where its texture coordinates are not), at its z; none while hidden.
void expectCornersOfState(Skin* skin, const std::string& what)
{
    const vexel::V3F_C4B_T2F_Quad& q = skin->getQuad();
    const vexel::Mat4& m = skin->getNodeToParentTransform();
    float x1 = skin->getOffsetPosition().x, y1 = skin->getOffsetPosition().y;
    float x2 = x1 + skin->getTextureRect().size.width, y2 = y1 + skin->getTextureRect().size.height;
    const bool coordsFlippedX = q.bl.texCoords.u > q.br.texCoords.u;
    const bool coordsFlippedY = q.bl.texCoords.v < q.tl.texCoords.v;
    if (skin->isFlippedX() != coordsFlippedX) std::swap(x1, x2);
    if (skin->isFlippedY() != coordsFlippedY) std::swap(y1, y2);
    const float xs[4] = {x1, x1, x2, x2}, ys[4] = {y2, y1, y2, y1};
    const vexel::V3F_C4B_T2F* corners[4] = {&q.tl, &q.bl, &q.tr, &q.br};
    for (int k = 0; k < 4; ++k) {
        const bool shown = skin->isVisible();
        const float x = shown ? m.m[12] + m.m[0] * xs[k] + m.m[4] * ys[k] : 0;
        const float y = shown ? m.m[13] + m.m[1] * xs[k] + m.m[5] * ys[k] : 0;
        EXPECT_NEAR(corners[k]->vertices.x, x, 1e-4f) << what << " corner " << k;
        EXPECT_NEAR(corners[k]->vertices.y, y, 1e-4f) << what << " corner " << k;
        EXPECT_EQ(corners[k]->vertices.z, shown ? skin->getPositionZ() : 0) << what << " corner " << k;
    }
}

// The corners of two skins' quads, as they stand.
void expectSameQuadCorners(Skin* general, Skin* packed, const std::string& what)
{
    const vexel::V3F_C4B_T2F_Quad& gq = general->getQuad();
    const vexel::V3F_C4B_T2F_Quad& pq = packed->getQuad();
    const vexel::V3F_C4B_T2F* gc[4] = {&gq.tl, &gq.bl, &gq.tr, &gq.br};
    const vexel::V3F_C4B_T2F* pc[4] = {&pq.tl, &pq.bl, &pq.tr, &pq.br};
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(gc[k]->vertices.x, pc[k]->vertices.x, 1e-4f) << what << " corner " << k;
        EXPECT_NEAR(gc[k]->vertices.y, pc[k]->vertices.y, 1e-4f) << what << " corner " << k;
        EXPECT_EQ(gc[k]->vertices.z, pc[k]->vertices.z) << what << " corner " << k;
    }
}

// Everything of the two armatures that a script, a detector or the renderer reads: per bone its
// matrix, dirty flag, display and z order, its skin's placement and corners; every few frames the
// bones' records themselves (reading them through the getters lets the pose go for a frame).
void expectSameArmature(Armature* general, Armature* packed, int frame, bool readRecords = true)
{
    const bool records = readRecords && frame % 5 == 0;
    for (const BoneSpec& spec : crowdBones()) {
        const std::string what = std::string("frame ") + std::to_string(frame) + " bone " + spec.name;
        Bone* g = general->getBone(spec.name);
        Bone* p = packed->getBone(spec.name);
        ASSERT_TRUE(g && p) << what;
        expectSameMatrix(g->getNodeToArmatureTransform(), p->getNodeToArmatureTransform(), what);
        EXPECT_EQ(g->isTransformDirty(), p->isTransformDirty()) << what;
        EXPECT_EQ(g->getDisplayManager()->getCurrentDisplayIndex(), p->getDisplayManager()->getCurrentDisplayIndex()) << what;
        EXPECT_EQ(g->getLocalZOrder(), p->getLocalZOrder()) << what;
        auto* gs = dynamic_cast<Skin*>(g->getDisplayRenderNode());
        auto* ps = dynamic_cast<Skin*>(p->getDisplayRenderNode());
        ASSERT_EQ(gs == nullptr, ps == nullptr) << what;
        if (gs) {
            expectSameMatrix(gs->getNodeToParentTransform(), ps->getNodeToParentTransform(), what + " skin");
            gs->updateTransform();
            ps->updateTransform();
            expectCornersOfState(gs, what + " general skin");
            expectCornersOfState(ps, what + " packed skin");
            expectSameQuadCorners(gs, ps, what);
        }
        if (records) {
            expectSameTransform(*g->getTweenData(), *p->getTweenData(), what + " tween");
            expectSameTransform(*g->getWorldInfo(), *p->getWorldInfo(), what + " world");
        }
    }
}

// What a script reads of every bone's tween: its counter, as the general update leaves it.
void expectSameTweens(Armature* general, Armature* packed, const std::string& when)
{
    for (const BoneSpec& spec : crowdBones()) {
        const std::string what = when + " tween of " + spec.name;
        Tween* g = general->getBone(spec.name)->getTween();
        Tween* p = packed->getBone(spec.name)->getTween();
        // A track of one keyframe counts no frames: its counter is no number in both.
        const auto same = [](float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); };
        EXPECT_TRUE(same(g->getCurrentPercent(), p->getCurrentPercent())) << what;
        EXPECT_TRUE(same(g->getCurrentFrame(), p->getCurrentFrame()))
            << what << ": " << g->getCurrentFrame() << " against " << p->getCurrentFrame();
        EXPECT_EQ(g->getCurrentFrameIndex(), p->getCurrentFrameIndex()) << what;
        EXPECT_EQ(g->isComplete(), p->isComplete()) << what;
    }
}

TEST_P(ArmaturePoseTest, PackedPoseMatchesTheGeneralUpdateFrameByFrame)
{
    std::vector<std::string> generalLog, packedLog;
    std::vector<std::pair<Armature*, Armature*>> pairs;
    for (int start : {0, 6, 13}) pairs.push_back({member(false, start, generalLog), member(true, start, packedLog)});
    int packedFrames = 0, clockedFrames = 0;
    for (int frame = 1; frame <= 150; ++frame) {
        for (auto [general, packed] : pairs) {
            for (Armature* armature : {general, packed}) {
                ArmatureAnimation* animation = armature->getAnimation();
                if (frame == 25) animation->play("jump");
                if (frame == 45) animation->play("run", 3);
                if (frame == 50) armature->getBone("spine")->setRotation(20);
                if (frame == 60) armature->getBone("badge")->changeDisplayWithIndex(1, true);
                if (frame == 70) {
                    // As a visit would find it: the armature moved.
                    armature->setPosition(armature->getPositionX() + 5, 0);
                    armature->getNodeToParentTransform();
                }
                if (frame == 75) animation->setSpeedScale(1.5f);
                // One tween set apart from the others, as a script may: slowed, then paused a while.
                if (frame == 100) armature->getBone("hand")->getTween()->setProcessScale(0.5f);
                if (frame == 110) armature->getBone("arm")->getTween()->pause();
                if (frame == 116) armature->getBone("arm")->getTween()->resume();
                if (frame == 125) animation->setSpeedScale(1.0f);
                armature->update(frame % 7 == 0 ? 1.0f / 30 : 1.0f / 60);
            }
            if (packed->pose().isBuilt()) ++packedFrames;
            if (packed->pose().clockedTweens() > 0) ++clockedFrames;
            expectSameArmature(general, packed, frame);
            // Read from script now and then, mid-movement: the clocked tweens are caught up.
            if (frame % 11 == 0 || frame == 150) expectSameTweens(general, packed, "frame " + std::to_string(frame));
            if (HasFailure()) return;
        }
        vexel::PoolManager::getInstance()->getCurrentPool()->clear();
    }
    EXPECT_EQ(generalLog, packedLog);
    EXPECT_FALSE(generalLog.empty());
    // The packed pass did the work: the pose stood through most frames, its clock through many.
    EXPECT_GT(packedFrames, 3 * 150 / 2);
    EXPECT_GT(clockedFrames, 3 * 150 / 3);
    for (auto [general, packed] : pairs) EXPECT_FALSE(general->pose().isBuilt());
}

// Keyframes that set a z order, blend and display: "hip" keeps the same ones through its
// keyframes, so that entering them changes nothing unless something else changed the bone since;
// "arm" changes all three at the loop's wrap (whose display change lets the pose go). Scripts change the bone between keyframes in every way
// the next keyframe undoes: both updates must undo them alike.
TEST_P(ArmaturePoseTest, KeyFramesUndoWhatScriptsChangedAsTheGeneralUpdate)
{
    MovementData* sway = MovementData::create();
    sway->name = "sway";
    sway->duration = 20;
    sway->loop = true;
    struct SwayKey {
        int index, display, zOrder;
        vexel::BlendFunc blend;
    };
    const std::vector<std::pair<const char*, std::vector<SwayKey>>> tracks = {
        {"hip", {{0, 0, 3, vexel::BlendFunc::ADDITIVE}, {5, 0, 3, vexel::BlendFunc::ADDITIVE}, {10, 0, 3, vexel::BlendFunc::ADDITIVE},
                 {15, 0, 3, vexel::BlendFunc::ADDITIVE}, {19, 0, 3, vexel::BlendFunc::ADDITIVE}}},
        {"arm", {{0, 1, 4, vexel::BlendFunc::ADDITIVE}, {19, 0, -2, vexel::BlendFunc::STRAIGHT_ALPHA}}},
    };
    for (const auto& [name, keys] : tracks) {
        MovementBoneData* track = MovementBoneData::create();
        track->name = name;
        for (const SwayKey& key : keys) {
            FrameData* frame = frameOf({key.index, float(key.index), 1, 0.05f * float(key.index), 1});
            frame->displayIndex = key.display;
            frame->zOrder = key.zOrder;
            frame->blendFunc = key.blend;
            track->addFrameData(frame);
        }
        sway->addMovementBoneData(track);
    }
    ArmatureDataManager::getInstance()->getAnimationData("crowd")->addMovement(sway);

    std::vector<std::string> generalLog, packedLog;
    std::vector<std::pair<Armature*, Armature*>> pairs;
    for (int start : {2, 7})
        pairs.push_back({member(false, start, generalLog, "sway"), member(true, start, packedLog, "sway")});
    // What a script does to "hip" on a frame, each undone by the next keyframe of the general update.
    const std::vector<std::pair<int, void (*)(Armature*, Bone*)>> changes = {
        {12, [](Armature*, Bone* hip) { hip->setLocalZOrder(-4); }},
        {23, [](Armature*, Bone* hip) { hip->setBlendFunc(vexel::BlendFunc::STRAIGHT_ALPHA); }},
        {34, [](Armature* armature, Bone* hip) { armature->reorderChild(hip, 8); }},
        // An index with no display: the manager takes it, showing the same display.
        {45, [](Armature*, Bone* hip) { hip->getDisplayManager()->changeDisplayWithIndex(5, false); }},
        // Forced, the keyframes leave the display alone; no longer forced, the next one sets it.
        {56, [](Armature*, Bone* hip) { hip->changeDisplayWithIndex(1, true); }},
        {73, [](Armature*, Bone* hip) { hip->getDisplayManager()->setForceChangeDisplay(false); }},
    };
    int clockedFrames = 0;
    for (int frame = 1; frame <= 100; ++frame) {
        for (auto [general, packed] : pairs) {
            for (Armature* armature : {general, packed}) {
                for (const auto& [at, change] : changes)
                    if (at == frame) change(armature, armature->getBone("hip"));
                armature->update(1.0f / 60);
            }
            if (packed->pose().clockedTweens() > 0) ++clockedFrames;
            // Reading the records lets the pose go, and what it knew of the bones with it.
            expectSameArmature(general, packed, frame, false);
            for (const char* name : {"hip", "arm"}) {
                const vexel::BlendFunc g = general->getBone(name)->getBlendFunc(), p = packed->getBone(name)->getBlendFunc();
                EXPECT_TRUE(g.src == p.src && g.dst == p.dst) << "frame " << frame << " bone " << name;
            }
            if (HasFailure()) return;
        }
        vexel::PoolManager::getInstance()->getCurrentPool()->clear();
    }
    EXPECT_EQ(generalLog, packedLog);
    EXPECT_GT(clockedFrames, 100);
}

// A loop of plain two-keyframe tracks, whose wraps step every clocked tween from its entry and its
// track alone: keyframes a script changes between wraps (an event given and taken away, a pose, a
// display, a z order) are read at the next wrap as the general update reads them.
TEST_P(ArmaturePoseTest, WrapsReadKeyFramesScriptsChangedAsTheGeneralUpdate)
{
    MovementData* stride = MovementData::create();
    stride->name = "stride";
    stride->duration = 20;
    stride->loop = true;
    for (const char* name : {"hip", "spine", "neck", "head", "arm", "forearm"}) {
        MovementBoneData* track = MovementBoneData::create();
        track->name = name;
        track->addFrameData(frameOf({0, 1, 2, 0.1f, 1}));
        track->addFrameData(frameOf({19, 3, 1, -0.2f, 1.2f}));
        stride->addMovementBoneData(track);
    }
    ArmatureDataManager::getInstance()->getAnimationData("crowd")->addMovement(stride);
    FrameData* hipStart = stride->getMovementBoneData("hip")->getFrameData(0);
    MovementBoneData* spine = stride->getMovementBoneData("spine");
    MovementBoneData* arm = stride->getMovementBoneData("arm");

    std::vector<std::string> generalLog, packedLog;
    std::vector<std::pair<Armature*, Armature*>> pairs;
    for (int start : {0, 9, 19})
        pairs.push_back({member(false, start, generalLog, "stride"), member(true, start, packedLog, "stride")});
    int clockedFrames = 0;
    for (int frame = 1; frame <= 120; ++frame) {
        if (frame == 30) hipStart->eventName = "wrap";
        if (frame == 75) hipStart->eventName.clear();
        if (frame == 45) spine->getFrameData(1)->x = 6;
        if (frame == 55) arm->getFrameData(0)->displayIndex = 1;
        if (frame == 65) spine->getFrameData(0)->zOrder = 2;
        if (frame == 85) arm->getFrameData(1)->scaleY = 0.5f;
        for (auto [general, packed] : pairs) {
            for (Armature* armature : {general, packed}) armature->update(1.0f / 60);
            if (packed->pose().clockedTweens() > 0) ++clockedFrames;
            expectSameArmature(general, packed, frame, false);
            if (HasFailure()) return;
        }
        vexel::PoolManager::getInstance()->getCurrentPool()->clear();
    }
    EXPECT_EQ(generalLog, packedLog);
    // Every armature wraps while the event is set, and reports it.
    EXPECT_GE(std::count_if(packedLog.begin(), packedLog.end(), [](const std::string& line) { return line.find("hip wrap") == 0; }), 3);
    EXPECT_GT(clockedFrames, 3 * 120 / 2);
}

// The tracks being played go with their animation data while the movement plays (a script
// replaced the data and the registry forgot it): both updates hold the bones where they were.
TEST_P(ArmaturePoseTest, TracksFreedMidMovementStopTheClockedTweensAsTheGeneralUpdate)
{
    std::vector<std::string> log;
    Armature* general = member(false, 3, log);
    Armature* packed = member(true, 3, log);
    for (int frame = 1; frame <= 40; ++frame) {
        if (frame == 12) {
            EXPECT_GT(packed->pose().clockedTweens(), 0u);
            AnimationData* other = AnimationData::create();
            other->name = "other";
            for (Armature* armature : {general, packed}) armature->getAnimation()->setAnimationData(other);
            ArmatureDataManager::getInstance()->removeAnimationData("crowd");
            vexel::PoolManager::getInstance()->getCurrentPool()->clear();
            EXPECT_EQ(packed->getBone("hip")->getTween()->getMovementBoneData(), nullptr);
        }
        for (Armature* armature : {general, packed}) armature->update(1.0f / 60);
        expectSameArmature(general, packed, frame);
        if (frame % 9 == 0) expectSameTweens(general, packed, "frame " + std::to_string(frame));
        if (HasFailure()) return;
    }
}

// A script may advance the player alone and read the bones between its pass and the bones' pass
// (the clocked tweens' poses are then written when read), and change the speed mid-movement.
TEST_P(ArmaturePoseTest, BonesReadBetweenThePlayerAndTheBonePassMatchTheGeneralUpdate)
{
    std::vector<std::string> log;
    std::vector<std::pair<Armature*, Armature*>> pairs;
    for (int start : {1, 8}) pairs.push_back({member(false, start, log, "walk"), member(true, start, log, "walk")});
    for (int frame = 1; frame <= 60; ++frame) {
        for (auto [general, packed] : pairs) {
            const std::string when = "frame " + std::to_string(frame);
            for (Armature* armature : {general, packed}) {
                if (frame == 30) armature->getAnimation()->setSpeedScale(0.75f);
                if (frame % 3 == 1) armature->getAnimation()->update(1.0f / 60);
                else armature->update(1.0f / 60);
            }
            if (frame % 3 == 1) {
                // Read in two orders: the dirty mark first, then the tween's record, and back.
                for (const BoneSpec& spec : crowdBones()) {
                    Bone* g = general->getBone(spec.name);
                    Bone* p = packed->getBone(spec.name);
                    if (frame % 2) {
                        EXPECT_EQ(g->isTransformDirty(), p->isTransformDirty()) << when << " " << spec.name;
                    }
                    expectSameTransform(*g->getTweenData(), *p->getTweenData(), when + " tween of " + spec.name);
                    EXPECT_EQ(g->isTransformDirty(), p->isTransformDirty()) << when << " " << spec.name;
                }
            } else {
                expectSameArmature(general, packed, frame);
            }
            if (HasFailure()) return;
        }
        vexel::PoolManager::getInstance()->getCurrentPool()->clear();
    }
}

// The corners of every skin, made current as a draw makes them, and nothing else: a read of a
// skin's placement between frames would make the next update place it anew.
void expectSameCorners(Armature* general, Armature* packed, int frame)
{
    for (const BoneSpec& spec : crowdBones()) {
        const std::string what = std::string("frame ") + std::to_string(frame) + " bone " + spec.name;
        auto* gs = dynamic_cast<Skin*>(general->getBone(spec.name)->getDisplayRenderNode());
        auto* ps = dynamic_cast<Skin*>(packed->getBone(spec.name)->getDisplayRenderNode());
        ASSERT_EQ(gs == nullptr, ps == nullptr) << what;
        if (!gs) continue;
        gs->updateTransform();
        ps->updateTransform();
        expectSameQuadCorners(gs, ps, what);
    }
}

// A script changes a skin's sprite between frames (after the update placed its quad, before it is
// drawn): its corners follow the change, as the general update's do, whether or not anything read
// the skins' placements in between (which the pass's copy of a skin's box must not depend on).
TEST_P(ArmaturePoseTest, SkinsChangedFromScriptBetweenFramesPlaceTheirCornersAsTheGeneralUpdate)
{
    for (const bool readPlacements : {true, false}) {
        SCOPED_TRACE(readPlacements ? "placements read every frame" : "corners alone read");
        std::vector<std::string> log;
        Armature* general = member(false, 2, log);
        Armature* packed = member(true, 2, log);
        struct Change {
            int frame;
            const char* bone;
            void (*apply)(Skin*);
        };
        const Change changes[] = {
            {3, "hip", [](Skin* s) { s->setFlippedX(true); }},
            {5, "head", [](Skin* s) { s->setSpriteFrame("strip.png"); }},
            {7, "hip", [](Skin* s) { s->setVisible(false); }},
            {9, "hip", [](Skin* s) { s->setVisible(true); }},
            {11, "head", [](Skin* s) { s->setFlippedY(true); }},
            {13, "spine", [](Skin* s) { s->setPositionZ(3); }},
            {15, "spine", [](Skin* s) { s->setPosition(4, -2); }},
            {17, "head", [](Skin* s) { s->setSpriteFrame("cell.png"); }},
            {19, "hip", [](Skin* s) { s->setFlippedX(false); }},
        };
        const auto applyChanges = [&](int frame) {
            for (const Change& change : changes) {
                if (change.frame != frame) continue;
                for (Armature* armature : {general, packed})
                    change.apply(static_cast<Skin*>(armature->getBone(change.bone)->getDisplayRenderNode()));
            }
        };
        for (int frame = 1; frame <= 24; ++frame) {
            // Read alone, the corners are made current as a draw would, after the update; the change
            // comes before the next one, as from a scheduled callback.
            if (!readPlacements) applyChanges(frame);
            for (Armature* armature : {general, packed}) armature->update(1.0f / 60);
            if (readPlacements) {
                applyChanges(frame);
                expectSameArmature(general, packed, frame);
            } else {
                expectSameCorners(general, packed, frame);
            }
            if (HasFailure()) return;
        }
    }
}

// A skin handed an atlas (as a script may, or by a batch) writes the corners the pose placed into
// it, and a skin that left its atlas writes none.
TEST_P(ArmaturePoseTest, SkinsGivenAnAtlasWriteTheQuadThePosePlacedIntoIt)
{
    std::vector<std::string> log;
    Armature* packed = member(true, 2, log);
    vexel::TextureAtlas* atlas = vexel::TextureAtlas::create(texture, 4);
    vexel::SpriteBatchNode* batch = vexel::SpriteBatchNode::createWithTexture(texture, 4);
    ASSERT_TRUE(atlas && batch);
    const vexel::V3F_C4B_T2F_Quad blank{};
    atlas->insertQuad(&blank, 0);
    batch->getTextureAtlas()->insertQuad(&blank, 0);
    auto* hip = static_cast<Skin*>(packed->getBone("hip")->getDisplayRenderNode());
    auto* head = static_cast<Skin*>(packed->getBone("head")->getDisplayRenderNode());
    packed->update(1.0f / 60);
    hip->setTextureAtlas(atlas);
    hip->setAtlasIndex(0);
    head->setBatchNode(batch);
    head->setAtlasIndex(0);
    for (int frame = 1; frame <= 6; ++frame) {
        if (frame == 4) hip->setTextureAtlas(nullptr);
        packed->update(1.0f / 60);
        ASSERT_TRUE(packed->pose().isBuilt());
        for (auto [skin, into] : {std::make_pair(hip, atlas), std::make_pair(head, batch->getTextureAtlas())}) {
            skin->updateTransform();
            const vexel::V3F_C4B_T2F_Quad& written = into->getQuads()[0];
            const bool writes = skin == head || frame < 4;
            const vexel::V3F_C4B_T2F_Quad& expected = writes ? skin->getQuad() : written;
            EXPECT_EQ(written.tl.vertices, expected.tl.vertices) << "frame " << frame;
            EXPECT_EQ(written.br.vertices, expected.br.vertices) << "frame " << frame;
            if (!writes) {
                EXPECT_NE(written.tl.vertices, skin->getQuad().tl.vertices) << "frame " << frame;
            }
        }
    }
    head->setBatchNode(nullptr);
}

// A frame event's listener changes the movement (from inside the update that raised the event):
// the next frames play it in both updates alike, clocked tweens included.
TEST_P(ArmaturePoseTest, MovementChangedInAFrameEventPlaysAsTheGeneralUpdate)
{
    std::vector<std::string> generalLog, packedLog;
    Armature* general = member(false, 4, generalLog);
    Armature* packed = member(true, 4, packedLog);
    for (auto [armature, log] : {std::make_pair(general, &generalLog), std::make_pair(packed, &packedLog)}) {
        armature->getAnimation()->setFrameEventCallFunc([armature, log](Bone* bone, const std::string& name, int, int) {
            log->push_back(bone->getName() + " " + name);
            // Walk on the first step, run again on the next, and so on.
            armature->getAnimation()->play(log->size() % 2 ? "walk" : "run");
        });
    }
    for (int frame = 1; frame <= 90; ++frame) {
        for (Armature* armature : {general, packed}) armature->update(frame % 4 == 0 ? 1.0f / 30 : 1.0f / 60);
        expectSameArmature(general, packed, frame);
        if (frame % 10 == 0) expectSameTweens(general, packed, "frame " + std::to_string(frame));
        if (HasFailure()) return;
        vexel::PoolManager::getInstance()->getCurrentPool()->clear();
    }
    EXPECT_EQ(generalLog, packedLog);
    EXPECT_GE(generalLog.size(), 3u);
}

// A listener may re-initialise or let go of the armature from inside its update, and a bone may be
// removed: the pose lets go of what it held, and the general update takes over where it must.
TEST_P(ArmaturePoseTest, ListenersThatRebuildTheArmatureLeaveThePoseConsistent)
{
    std::vector<std::string> log;
    Armature* armature = member(true, 0, log);
    int starts = 0;
    armature->getAnimation()->setFrameEventCallFunc([&](Bone*, const std::string&, int, int) {
        if (++starts == 2) {
            armature->removeBone(armature->getBone("hand"), false);
            EXPECT_EQ(armature->getBone("hand"), nullptr);
        } else if (starts == 3) {
            // The new player has no listener: this is the last event.
            armature->init("crowd");
        }
    });
    for (int frame = 0; frame < 80; ++frame) {
        if (frame == 70) armature->getAnimation()->play("run");
        armature->update(1.0f / 60);
        vexel::PoolManager::getInstance()->getCurrentPool()->clear();
    }
    EXPECT_EQ(starts, 3);
    ASSERT_NE(armature->getBone("hand"), nullptr);
    ASSERT_NE(armature->getBone("head"), nullptr);
    armature->update(1.0f / 60);
    EXPECT_TRUE(armature->pose().isBuilt());
    // The bones' records read what the pose holds.
    Bone* head = armature->getBone("head");
    const vexel::Mat4 matrix = head->getNodeToArmatureTransform();
    EXPECT_FLOAT_EQ(head->getWorldInfo()->x, matrix.m[12]);
    EXPECT_FLOAT_EQ(head->getWorldInfo()->y, matrix.m[13]);
}

INSTANTIATE_TEST_SUITE_P(RecordVersions, ArmaturePoseTest, ::testing::Values(0.25f, 0.35f));

} // namespace
