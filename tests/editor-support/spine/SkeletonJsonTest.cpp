#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/editor-support/spine/SpineFixture.h"
#include "vexel/core/VXLimits.h"

using namespace spine_test;

namespace {
std::string fixture(const std::string& name)
{
    std::ifstream in(std::string(VX_TEST_FIXTURES) + "/spine/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Reads JSON text over an atlas with the regions of the fixture atlas (on one page of 64 × 32).
struct Reading {
    explicit Reading(const std::string& json, float scale = 1)
    {
        atlas.add("body", 0, 0, 16, 16);
        atlas.add("head", 16, 0, 16, 16);
        atlas.add("glow", 32, 0, 16, 8, true);
        atlas.add("cape", 48, 0, 16, 16);
        reader = spSkeletonJson_create(atlas.atlas);
        reader->scale = scale;
        data = spSkeletonJson_readSkeletonData(reader, json.c_str());
    }
    ~Reading()
    {
        spSkeletonData_dispose(data);
        spSkeletonJson_dispose(reader);
    }
    std::string error() const { return reader->error ? reader->error : ""; }
    template <typename Attachment>
    Attachment* attachment(const char* skin, const char* slot, const char* name) const
    {
        spSkin* found = spSkeletonData_findSkin(data, skin);
        return static_cast<Attachment*>(found ? spSkin_getAttachment(found, spSkeletonData_findSlotIndex(data, slot), name) : nullptr);
    }

    ManualAtlas atlas;
    spSkeletonJson* reader;
    spSkeletonData* data;
};

const char* const minimalBones = R"("bones": [ { "name": "root" }, { "name": "arm", "parent": "root" } ])";
const char* const minimalSlots = R"("slots": [ { "name": "s", "bone": "root" } ])";
} // namespace

TEST(SpineSkeletonJson, ReadsTheSetupOfTheFixture)
{
    Reading reading(fixture("hero.json"));
    spSkeletonData* data = reading.data;
    ASSERT_NE(data, nullptr) << reading.error();
    EXPECT_EQ(reading.error(), "");
    EXPECT_STREQ(data->version, "2.1.27");
    EXPECT_STREQ(data->hash, "h4sh");
    EXPECT_EQ(data->height, 64);

    ASSERT_EQ(data->boneCount, 6);
    spBoneData* head = spSkeletonData_findBone(data, "head");
    EXPECT_EQ(head->parent, spSkeletonData_findBone(data, "torso"));
    EXPECT_EQ(head->rotation, 90);
    EXPECT_EQ(head->scaleX, 1.5f);
    EXPECT_EQ(head->inheritScale, 0);
    EXPECT_EQ(head->inheritRotation, 1);
    EXPECT_EQ(spSkeletonData_findBone(data, "arm")->flipX, 1);
    EXPECT_EQ(spSkeletonData_findBone(data, "torso")->length, 10);

    ASSERT_EQ(data->ikConstraintCount, 1);
    spIkConstraintData* reach = data->ikConstraints[0];
    ASSERT_EQ(reach->boneCount, 2);
    EXPECT_STREQ(reach->bones[1]->name, "hand");
    EXPECT_STREQ(reach->target->name, "target");
    EXPECT_EQ(reach->bendDirection, -1);
    EXPECT_EQ(reach->mix, 0.5f);

    ASSERT_EQ(data->slotCount, 6);
    spSlotData* cape = data->slots[0];
    EXPECT_EQ(cape->r, 1);
    EXPECT_EQ(cape->g, 0);
    EXPECT_FLOAT_EQ(cape->a, 128 / 255.0f);
    EXPECT_STREQ(cape->attachmentName, "cape");
    const spBlendMode blends[] = {SP_BLEND_MODE_NORMAL, SP_BLEND_MODE_NORMAL, SP_BLEND_MODE_MULTIPLY, SP_BLEND_MODE_ADDITIVE,
        SP_BLEND_MODE_NORMAL /* "Screen" is not "screen" */, SP_BLEND_MODE_NORMAL};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(data->slots[i]->blendMode, blends[i]) << data->slots[i]->name;

    ASSERT_EQ(data->skinCount, 2);
    EXPECT_EQ(data->defaultSkin, data->skins[0]);
    auto* capeRegion = reading.attachment<spRegionAttachment>("default", "cape", "cape");
    ASSERT_NE(capeRegion, nullptr);
    EXPECT_EQ(capeRegion->type, SP_ATTACHMENT_REGION);
    EXPECT_EQ(capeRegion->x, 1);
    EXPECT_EQ(capeRegion->g, 1);
    EXPECT_EQ(capeRegion->r, 0);
    EXPECT_FLOAT_EQ(capeRegion->uvs[SP_VERTEX_X1], 48 / 64.0f);
    EXPECT_FLOAT_EQ(capeRegion->offset[SP_VERTEX_X1], 1 - 8);
    auto* redBody = reading.attachment<spRegionAttachment>("red", "body", "body");
    ASSERT_NE(redBody, nullptr);
    EXPECT_STREQ(redBody->path, "head") << "a path differing from the key picks another region";
    EXPECT_EQ(redBody->rendererObject, spAtlas_findRegion(reading.atlas.atlas, "head"));

    auto* face = reading.attachment<spMeshAttachment>("default", "head", "face");
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->type, SP_ATTACHMENT_MESH);
    EXPECT_EQ(face->vertexCount, 6);
    EXPECT_EQ(face->hullLength, 3);
    EXPECT_EQ(face->edgeCount, 4);
    // uv (0, 1) within the head region (u 0.25 to 0.5, v 0 to 0.5).
    EXPECT_FLOAT_EQ(face->uvs[0], 0.25f);
    EXPECT_FLOAT_EQ(face->uvs[1], 0.5f);

    auto* sleeve = reading.attachment<spSkinnedMeshAttachment>("default", "skin", "sleeve");
    ASSERT_NE(sleeve, nullptr);
    const std::vector<int> bones = {1, 3, 2, 3, 4, 1, 4};
    EXPECT_EQ(std::vector<int>(sleeve->bones, sleeve->bones + sleeve->boneCount), bones);
    ASSERT_EQ(sleeve->weightCount, 12);
    EXPECT_EQ(sleeve->weights[3], 4);
    EXPECT_EQ(sleeve->weights[5], 0.5f);
    EXPECT_EQ(sleeve->uvCount, 6);

    auto* box = reading.attachment<spBoundingBoxAttachment>("default", "hit", "box");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->vertexCount, 6);

    spEventData* step = spSkeletonData_findEvent(data, "step");
    EXPECT_EQ(step->intValue, 3);
    EXPECT_STREQ(step->stringValue, "left");
    EXPECT_EQ(spSkeletonData_findEvent(data, "shout")->stringValue, nullptr);
}

TEST(SpineSkeletonJson, ReadsEveryTimelineOfTheFixture)
{
    Reading reading(fixture("hero.json"));
    ASSERT_NE(reading.data, nullptr) << reading.error();
    spAnimation* walk = spSkeletonData_findAnimation(reading.data, "walk");
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(walk->duration, 1.5f);
    EXPECT_EQ(spSkeletonData_findAnimation(reading.data, "idle")->duration, 2);
    const spTimelineType order[] = {SP_TIMELINE_COLOR, SP_TIMELINE_ATTACHMENT, SP_TIMELINE_ROTATE, SP_TIMELINE_TRANSLATE,
        SP_TIMELINE_SCALE, SP_TIMELINE_FLIPX, SP_TIMELINE_FLIPY, SP_TIMELINE_IKCONSTRAINT, SP_TIMELINE_FFD, SP_TIMELINE_FFD,
        SP_TIMELINE_DRAWORDER, SP_TIMELINE_EVENT};
    ASSERT_EQ(walk->timelineCount, 12);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(walk->timelines[i]->type, order[i]) << i;

    auto* colour = static_cast<spColorTimeline*>(walk->timelines[0]);
    EXPECT_EQ(spCurveTimeline_getCurvePercent(colour, 0, 0.7f), 0) << "stepped";
    auto* attachment = static_cast<spAttachmentTimeline*>(walk->timelines[1]);
    EXPECT_EQ(attachment->attachmentNames[0], nullptr);
    EXPECT_STREQ(attachment->attachmentNames[1], "cape");
    auto* rotate = static_cast<spRotateTimeline*>(walk->timelines[2]);
    EXPECT_NEAR(spCurveTimeline_getCurvePercent(rotate, 0, 0.5f), 0.5f, 1e-5);
    EXPECT_LT(spCurveTimeline_getCurvePercent(rotate, 0, 0.2f), 0.2f);
    auto* scale = static_cast<spScaleTimeline*>(walk->timelines[4]);
    EXPECT_EQ(scale->frames[2], 0) << "a scale key without y scales to 0";
    EXPECT_EQ(static_cast<spFlipTimeline*>(walk->timelines[5])->frames[1], 1);
    auto* ik = static_cast<spIkConstraintTimeline*>(walk->timelines[7]);
    const float ikFrames[] = {0, 1, 1, 0.5f, 0, 1};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(ik->frames[i], ikFrames[i]) << i;

    // The mesh's deform keys hold absolute positions, the skinned mesh's offsets.
    auto* face = static_cast<spFFDTimeline*>(walk->timelines[8]);
    const std::vector<float> faceEnd = {0, 0, 8 + 1, 0 + 1, 0, 8};
    EXPECT_EQ(std::vector<float>(face->frameVertices[0], face->frameVertices[0] + 6), std::vector<float>({0, 0, 8, 0, 0, 8}));
    EXPECT_EQ(std::vector<float>(face->frameVertices[1], face->frameVertices[1] + 6), faceEnd);
    auto* sleeve = static_cast<spFFDTimeline*>(walk->timelines[9]);
    ASSERT_EQ(sleeve->frameVertexCount, 8);
    EXPECT_EQ(std::vector<float>(sleeve->frameVertices[0], sleeve->frameVertices[0] + 8),
        std::vector<float>({0.5f, 0.5f, 0.5f, 0.5f, 0, 0, 0, 0}));

    auto* drawOrder = static_cast<spDrawOrderTimeline*>(walk->timelines[10]);
    EXPECT_EQ(std::vector<int>(drawOrder->drawOrders[0], drawOrder->drawOrders[0] + 6), std::vector<int>({1, 3, 0, 2, 4, 5}));
    EXPECT_EQ(drawOrder->drawOrders[1], nullptr);

    auto* events = static_cast<spEventTimeline*>(walk->timelines[11]);
    ASSERT_EQ(events->frameCount, 3);
    EXPECT_EQ(events->events[0]->intValue, 3) << "defaults from the event data";
    EXPECT_STREQ(events->events[0]->stringValue, "left");
    EXPECT_EQ(events->events[1]->intValue, 7);
    EXPECT_STREQ(events->events[1]->stringValue, "right");
    EXPECT_EQ(events->events[1]->floatValue, 0.5f);
}

TEST(SpineSkeletonJson, ScaleMultipliesLengthsOnly)
{
    Reading once(fixture("hero.json"), 1), twice(fixture("hero.json"), 2);
    ASSERT_NE(once.data, nullptr);
    ASSERT_NE(twice.data, nullptr);
    spBoneData* torso1 = spSkeletonData_findBone(once.data, "torso");
    spBoneData* torso2 = spSkeletonData_findBone(twice.data, "torso");
    EXPECT_EQ(torso2->y, torso1->y * 2);
    EXPECT_EQ(torso2->length, torso1->length * 2);
    spBoneData* head1 = spSkeletonData_findBone(once.data, "head");
    spBoneData* head2 = spSkeletonData_findBone(twice.data, "head");
    EXPECT_EQ(head2->rotation, head1->rotation);
    EXPECT_EQ(head2->scaleX, head1->scaleX);
    auto* cape1 = once.attachment<spRegionAttachment>("default", "cape", "cape");
    auto* cape2 = twice.attachment<spRegionAttachment>("default", "cape", "cape");
    EXPECT_EQ(cape2->width, cape1->width * 2);
    EXPECT_EQ(cape2->x, cape1->x * 2);
    EXPECT_EQ(cape2->g, cape1->g);
    spAnimation* walk1 = spSkeletonData_findAnimation(once.data, "walk");
    spAnimation* walk2 = spSkeletonData_findAnimation(twice.data, "walk");
    auto* translate1 = static_cast<spTranslateTimeline*>(walk1->timelines[3]);
    auto* translate2 = static_cast<spTranslateTimeline*>(walk2->timelines[3]);
    EXPECT_EQ(translate2->frames[1], translate1->frames[1] * 2);
    auto* scale1 = static_cast<spScaleTimeline*>(walk1->timelines[4]);
    auto* scale2 = static_cast<spScaleTimeline*>(walk2->timelines[4]);
    EXPECT_EQ(scale2->frames[1], scale1->frames[1]);
}

TEST(SpineSkeletonJson, ColourStringsGiveAComponentPerPair)
{
    struct Case { const char* color; float r, g, b, a; };
    const Case cases[] = {
        {"ff800000", 1, 128 / 255.0f, 0, 0},
        {"FFffFFff", 1, 1, 1, 1},
        {"ffffff", -1, -1, -1, -1},
        {"ffffff0000", -1, -1, -1, -1},
        {"zz00ff0g", -1, 0, 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.color);
        Reading reading(std::string("{") + minimalBones + R"(, "slots": [ { "name": "s", "bone": "root", "color": ")" + c.color + R"(" } ] })");
        ASSERT_NE(reading.data, nullptr) << reading.error();
        spSlotData* slot = reading.data->slots[0];
        EXPECT_FLOAT_EQ(slot->r, c.r);
        EXPECT_FLOAT_EQ(slot->g, c.g);
        EXPECT_FLOAT_EQ(slot->b, c.b);
        EXPECT_FLOAT_EQ(slot->a, c.a);
    }
}

TEST(SpineSkeletonJson, BrokenFilesAreReportedWithTheirError)
{
    struct Case { std::string json; std::string error; bool dataRead; };
    const std::string bones = minimalBones, slots = minimalSlots;
    const auto skin = [&](const std::string& attachment) {
        return "{" + bones + ", " + slots + R"(, "skins": { "default": { "s": { "a": )" + attachment + " } } } }";
    };
    const auto animation = [&](const std::string& body) {
        return "{" + bones + ", " + slots + R"(, "skins": { "default": { "s": { "a": { "path": "body" } } } },)"
            + R"( "animations": { "bad": { )" + body + R"( }, "good": {} } })";
    };
    const Case cases[] = {
        {"{\"bones\": [ { \"name\": \"root\" }, ]}", "Invalid skeleton JSON: ]}", false},
        {R"({ "bones": [ { "name": "arm", "parent": "root" } ] })", "Parent bone not found: root", false},
        {"{" + bones + R"(, "ik": [ { "name": "k", "bones": [ "leg" ], "target": "root" } ] })", "IK bone not found: leg", false},
        {"{" + bones + R"(, "ik": [ { "name": "k", "bones": [ "arm" ], "target": "moon" } ] })", "Target bone not found: moon", false},
        {"{" + bones + R"(, "slots": [ { "name": "s", "bone": "leg" } ] })", "Slot bone not found: leg", false},
        {skin(R"({ "type": "sprite" })"), "Unknown attachment type: sprite", false},
        {skin(R"({ "path": "nothing" })"), "Region not found: nothing", false},
        {skin(R"({ "type": "mesh", "vertices": [ 0, 0, 1, 0, 0, 1 ], "uvs": [ 0, 0, 1, 0 ], "triangles": [ 0, 1, 2 ], "path": "body" })"),
            "Mesh texture coordinates do not match its vertices: a", false},
        {skin(R"({ "type": "mesh", "vertices": [ 0, 0, 1, 0, 0, 1 ], "uvs": [ 0, 0, 1, 0, 0, 1 ], "triangles": [ 0, 1, 3 ], "path": "body" })"),
            "Mesh triangle outside its vertices: a", false},
        {skin(R"({ "type": "skinnedmesh", "vertices": [ 1, 2, 0, 0, 1 ], "uvs": [ 0, 0 ], "triangles": [], "path": "body" })"),
            "Skinned mesh bone not found: a", false},
        {skin(R"({ "type": "skinnedmesh", "vertices": [ 2, 0, 0, 0, 1 ], "uvs": [ 0, 0 ], "triangles": [], "path": "body" })"),
            "Skinned mesh vertices end inside a point: a", false},
        {animation(R"("slots": { "t": { "color": [] } })"), "Slot not found: t", true},
        {animation(R"("slots": { "s": { "colour": [] } })"), "Invalid timeline type for a slot: colour", true},
        {animation(R"("bones": { "leg": { "rotate": [] } })"), "Bone not found: leg", true},
        {animation(R"("bones": { "arm": { "shear": [] } })"), "Invalid timeline type for a bone: shear", true},
        {animation(R"("ffd": { "default": { "s": { "none": [] } } })"), "Attachment not found: none", true},
        {animation(R"("events": [ { "name": "boom" } ])"), "Event not found: boom", true},
        {animation(R"("ik": { "k": [ { "time": 0 } ] })"), "IK constraint not found: k", false},
        {animation(R"("drawOrder": [ { "offsets": [ { "slot": "s", "offset": 1 } ] } ])"), "Draw order offset outside the slots: s", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        Reading reading(c.json);
        EXPECT_EQ(reading.error(), c.error);
        EXPECT_EQ(reading.data != nullptr, c.dataRead);
        if (reading.data) {
            // The broken animation is left out; the next one is read.
            EXPECT_EQ(spSkeletonData_findAnimation(reading.data, "bad"), nullptr);
            EXPECT_NE(spSkeletonData_findAnimation(reading.data, "good"), nullptr);
        }
    }
}

TEST(SpineSkeletonJson, DeformKeysMustLieWithinTheMesh)
{
    const std::string json = std::string("{") + minimalBones + ", " + minimalSlots + R"(, "skins": { "default": { "s": {
        "m": { "type": "mesh", "path": "body", "vertices": [ 0, 0, 1, 0, 0, 1 ], "uvs": [ 0, 0, 1, 0, 0, 1 ], "triangles": [ 0, 1, 2 ] } } } },
        "animations": { "a": { "ffd": { "default": { "s": { "m": [ { "time": 0, "offset": OFFSET, "vertices": [ 1, 2 ] } ] } } } } } })";
    struct Case { const char* offset; bool read; };
    const Case cases[] = {{"0", true}, {"4", true}, {"5", false}, {"-1", false}, {"2147483647", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        std::string text = json;
        text.replace(text.find("OFFSET"), 6, c.offset);
        Reading reading(text);
        EXPECT_EQ(reading.data != nullptr, c.read) << reading.error();
        if (!c.read) {
            EXPECT_EQ(reading.error(), "Deform vertices beyond the attachment's: m");
        }
    }
}

TEST(SpineSkeletonJson, LongErrorsAreCutAndMissingFilesReported)
{
    Reading reading("{\"bones\": [ { \"name\": \"root\", \"parent\": \"" + std::string(400, 'p') + "\" } ] }");
    EXPECT_EQ(reading.error().size(), 255u);
    EXPECT_EQ(reading.error().rfind("Parent bone not found: ppp", 0), 0u);

    spSkeletonJson* reader = spSkeletonJson_create(reading.atlas.atlas);
    EXPECT_EQ(spSkeletonJson_readSkeletonDataFile(reader, "/no/such/skeleton.json"), nullptr);
    EXPECT_STREQ(reader->error, "Unable to read skeleton file: /no/such/skeleton.json");
    spSkeletonJson_dispose(reader);
}

TEST(SpineSkeletonJson, AChainOfTheBoneLimitLoadsAndRefusesOneMore)
{
    const auto chain = [](int count) {
        std::string json = R"({"bones": [ { "name": "b0" })";
        json.reserve(size_t(count) * 40);
        for (int i = 1; i < count; ++i)
            json += R"(, { "name": "b)" + std::to_string(i) + R"(", "parent": "b)" + std::to_string(i - 1) + R"(" })";
        return json + R"( ], "slots": [ { "name": "tip", "bone": "b)" + std::to_string(count - 1) + R"(" } ] })";
    };
    const int limit = vexel::limits::kMaxBonesPerArmature;
    {
        Reading reading(chain(limit));
        ASSERT_NE(reading.data, nullptr) << reading.error();
        ASSERT_EQ(reading.data->boneCount, limit);
        EXPECT_EQ(reading.data->slots[0]->boneData, reading.data->bones[limit - 1]);
        spSkeleton* skeleton = spSkeleton_create(reading.data);
        ASSERT_NE(skeleton, nullptr);
        EXPECT_EQ(skeleton->bones[limit - 1]->parent, skeleton->bones[limit - 2]);
        EXPECT_EQ(skeleton->slots[0]->bone, skeleton->bones[limit - 1]);
        spSkeleton_dispose(skeleton);
    }
    Reading refused(chain(limit + 1));
    EXPECT_EQ(refused.data, nullptr);
    EXPECT_EQ(refused.error(), "Too many bones: " + std::to_string(limit + 1) + " is over the limit of " + std::to_string(limit));
}

namespace {
// `count` copies of the text made by `item` for 0 ... count - 1, joined by commas.
std::string repeated(int count, const std::function<std::string(int)>& item)
{
    std::string text;
    for (int i = 0; i < count; ++i) text += (i ? "," : "") + item(i);
    return text;
}
} // namespace

// Each slot is set up from its own place in the data and its own skin entry, whatever the count.
TEST(SpineSkeletonJson, ThousandsOfSlotsShowTheirOwnAttachments)
{
    const int slots = 3000;
    const char* regions[] = {"body", "head", "glow", "cape"};
    const std::string json = R"({"bones": [ { "name": "root" } ], "slots": [)" +
        repeated(slots, [](int i) { return R"({"name":"s)" + std::to_string(i) + R"(","bone":"root","attachment":"a"})"; }) +
        R"(], "skins": { "default": {)" +
        repeated(slots, [&](int i) { return R"("s)" + std::to_string(i) + R"(":{"a":{"path":")" + regions[i % 4] + R"("}})"; }) +
        R"(}, "alt": {)" +
        repeated(slots, [&](int i) { return R"("s)" + std::to_string(i) + R"(":{"a":{"path":")" + regions[(i + 1) % 4] + R"("}})"; }) +
        "} } }";
    Reading reading(json);
    ASSERT_NE(reading.data, nullptr) << reading.error();
    spSkeleton* skeleton = spSkeleton_create(reading.data);
    ASSERT_NE(skeleton, nullptr);
    spSkin* alt = spSkeletonData_findSkin(reading.data, "alt");
    ASSERT_NE(alt, nullptr);
    for (int i = 0; i < slots; ++i) {
        spAttachment* shown = skeleton->slots[i]->attachment;
        ASSERT_NE(shown, nullptr) << i;
        EXPECT_EQ(shown, spSkin_getAttachment(reading.data->defaultSkin, i, "a")) << i;
        EXPECT_STREQ(static_cast<spAtlasRegion*>(static_cast<spRegionAttachment*>(shown)->rendererObject)->name, regions[i % 4]) << i;
    }
    // A skin set over the default one swaps every slot showing its entry.
    ASSERT_EQ(spSkeleton_setSkinByName(skeleton, "alt"), 1);
    spSkeleton_setSkinByName(skeleton, "default");
    ASSERT_EQ(spSkeleton_setSkinByName(skeleton, "alt"), 1);
    for (int i = 0; i < slots; i += 7) EXPECT_EQ(skeleton->slots[i]->attachment, spSkin_getAttachment(alt, i, "a")) << i;
    // The setup pose, again, finds each slot's attachment in the active skin.
    spSkeleton_setSlotsToSetupPose(skeleton);
    EXPECT_EQ(skeleton->slots[slots - 1]->attachment, spSkin_getAttachment(alt, slots - 1, "a"));
    EXPECT_EQ(skeleton->drawOrder[slots - 1], skeleton->slots[slots - 1]);
    spSkeleton_dispose(skeleton);
}

// A count past its limit refuses the file, before anything is built, with an error naming it.
TEST(SpineSkeletonJson, CountsPastTheirLimitsAreRefused)
{
    namespace limits = vexel::limits;
    const std::string bone = R"("bones": [ { "name": "b" } ])";
    const auto slotsOf = [](int count) {
        return R"("slots": [)" + repeated(count, [](int i) { return R"({"name":"s)" + std::to_string(i) + R"(","bone":"b"})"; }) + "]";
    };
    const auto animation = [&](const std::string& body) { return "{" + bone + ", " + slotsOf(1) + R"(, "animations": { "a": {)" + body + "} } }"; };
    const auto over = [](const char* what, long long limit) {
        return "Too many " + std::string(what) + ": " + std::to_string(limit + 1) + " is over the limit of " + std::to_string(limit);
    };
    struct Case { std::string json; std::string error; };
    const Case cases[] = {
        {"{" + bone + ", " + slotsOf(limits::kMaxSkeletonSlots + 1) + "}", over("slots", limits::kMaxSkeletonSlots)},
        {"{" + bone + R"(, "ik": [)" + repeated(limits::kMaxSkeletonIkConstraints + 1, [](int) { return std::string("{}"); }) + "] }",
            over("IK constraints", limits::kMaxSkeletonIkConstraints)},
        {"{" + bone + R"(, "skins": {)" + repeated(limits::kMaxSkeletonSkins + 1, [](int i) { return R"("k)" + std::to_string(i) + R"(":{})"; }) + "} }",
            over("skins", limits::kMaxSkeletonSkins)},
        {"{" + bone + ", " + slotsOf(1) + R"(, "skins": { "default": { "s0": {)" +
                repeated(limits::kMaxSkeletonAttachments + 1, [](int i) { return R"("a)" + std::to_string(i) + R"(":{})"; }) + "} } } }",
            over("attachments", limits::kMaxSkeletonAttachments)},
        {"{" + bone + ", " + slotsOf(1) + R"(, "skins": { "default": { "s0": { "m": { "type": "mesh", "vertices": [)" +
                repeated(limits::kMaxSkeletonMeshVertices + 1, [](int) { return std::string("0"); }) + "] } } } } }",
            over("mesh vertex numbers", limits::kMaxSkeletonMeshVertices)},
        {"{" + bone + R"(, "events": {)" + repeated(limits::kMaxSkeletonEvents + 1, [](int i) { return R"("e)" + std::to_string(i) + R"(":{})"; }) + "} }",
            over("events", limits::kMaxSkeletonEvents)},
        {"{" + bone + R"(, "animations": {)" +
                repeated(limits::kMaxSkeletonAnimations + 1, [](int i) { return R"("a)" + std::to_string(i) + R"(":{})"; }) + "} }",
            over("animations", limits::kMaxSkeletonAnimations)},
        {animation(R"("bones": { "b": {)" + repeated(limits::kMaxSkeletonTimelines + 1, [](int) { return std::string(R"("rotate":[])"); }) + "} }"),
            over("timelines", limits::kMaxSkeletonTimelines)},
        {animation(R"("bones": { "b": { "rotate": [)" + repeated(int(limits::kMaxSkeletonKeyframes) + 1, [](int) { return std::string("{}"); }) + "] } }"),
            over("keys", limits::kMaxSkeletonKeyframes)},
        {"[" + repeated(int(limits::kMaxSkeletonJsonValues), [](int) { return std::string("0"); }) + "]",
            "Too many JSON values: more than the limit of " + std::to_string(limits::kMaxSkeletonJsonValues)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        Reading reading(c.json);
        EXPECT_EQ(reading.data, nullptr);
        EXPECT_EQ(reading.error(), c.error);
    }
    // Each key of a draw-order timeline holds a number for every slot: 1024 slots and 16,385 such
    // keys hold more than the limit, one key fewer does not.
    const long long slots = 1024;
    const auto drawOrder = [&](long long keys) {
        return "{" + bone + ", " + slotsOf(int(slots)) + R"(, "animations": { "a": { "drawOrder": [)" +
               repeated(int(keys), [](int) { return std::string(R"({"offsets":[]})"); }) + "] } } }";
    };
    const long long keys = limits::kMaxSkeletonTimelineValues / slots;
    Reading within(drawOrder(keys));
    EXPECT_NE(within.data, nullptr) << within.error();
    Reading past(drawOrder(keys + 1));
    EXPECT_EQ(past.data, nullptr);
    EXPECT_EQ(past.error(), "Too many draw order and deform numbers: " + std::to_string((keys + 1) * slots) +
                                " is over the limit of " + std::to_string(limits::kMaxSkeletonTimelineValues));
}
