#include <gtest/gtest.h>

#include <cmath>

#include "tests/editor-support/spine/SpineFixture.h"

using namespace spine_test;

TEST(SpineAttachments, RegionCornersFollowSizeOffsetAndRotation)
{
    struct Case {
        const char* name;
        float x, y, rotation, scaleX;
        int offsetX, offsetY, packedWidth, packedHeight, originalWidth, originalHeight;
    };
    // A 40 × 20 region.
    const Case cases[] = {
        {"centred, unstripped", 0, 0, 0, 1, 0, 0, 40, 20, 40, 20},
        {"moved and scaled", 5, -3, 0, 2, 0, 0, 40, 20, 40, 20},
        {"stripped when packed", 0, 0, 0, 1, 4, 2, 30, 16, 40, 20},
        {"rotated a quarter turn", 0, 0, 90, 1, 0, 0, 40, 20, 40, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        spRegionAttachment* region = spRegionAttachment_create("r");
        region->x = c.x;
        region->y = c.y;
        region->rotation = c.rotation;
        region->scaleX = c.scaleX;
        region->width = 40;
        region->height = 20;
        region->regionOffsetX = c.offsetX;
        region->regionOffsetY = c.offsetY;
        region->regionWidth = c.packedWidth;
        region->regionHeight = c.packedHeight;
        region->regionOriginalWidth = c.originalWidth;
        region->regionOriginalHeight = c.originalHeight;
        spRegionAttachment_updateOffset(region);
        // Unrotated corners in the region's own frame, bottom-left, top-left, top-right, bottom-right.
        float scale = 40.0f / c.originalWidth * c.scaleX;
        float left = c.offsetX * scale - 20 * c.scaleX, right = left + c.packedWidth * scale;
        float bottom = c.offsetY * (20.0f / c.originalHeight) - 10, top = bottom + c.packedHeight * (20.0f / c.originalHeight);
        const float corners[8] = {left, bottom, left, top, right, top, right, bottom};
        float radians = c.rotation * 0.017453292f;
        for (int i = 0; i < 8; i += 2) {
            float px = corners[i], py = corners[i + 1];
            EXPECT_NEAR(region->offset[i], px * std::cos(radians) - py * std::sin(radians) + c.x, 1e-4) << "corner " << i / 2;
            EXPECT_NEAR(region->offset[i + 1], px * std::sin(radians) + py * std::cos(radians) + c.y, 1e-4) << "corner " << i / 2;
        }
        spAttachment_dispose(region);
    }
}

TEST(SpineAttachments, RegionOfZeroOriginalSizeStaysFinite)
{
    spRegionAttachment* region = spRegionAttachment_create("empty");
    region->width = 10;
    region->height = 10;
    spRegionAttachment_updateOffset(region);
    for (float value : region->offset) EXPECT_TRUE(std::isfinite(value));
    EXPECT_FLOAT_EQ(region->offset[SP_VERTEX_X1], -5);
    spAttachment_dispose(region);
}

TEST(SpineAttachments, RegionTextureCornersTurnWithPacking)
{
    spRegionAttachment* region = spRegionAttachment_create("r");
    spRegionAttachment_setUVs(region, 0.1f, 0.2f, 0.6f, 0.9f, 0);
    const float upright[8] = {0.1f, 0.9f, 0.1f, 0.2f, 0.6f, 0.2f, 0.6f, 0.9f};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(region->uvs[i], upright[i]) << i;
    spRegionAttachment_setUVs(region, 0.1f, 0.2f, 0.6f, 0.9f, 1);
    const float rotated[8] = {0.6f, 0.9f, 0.1f, 0.9f, 0.1f, 0.2f, 0.6f, 0.2f};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(region->uvs[i], rotated[i]) << i;
    spAttachment_dispose(region);
}

TEST(SpineAttachments, RegionWorldCornersUseTheBoneAndSkeletonPosition)
{
    SkeletonDataBuilder builder;
    builder.addBone("root", nullptr, 10, 20, 90);
    builder.addSlot("body", "root", "image");
    spRegionAttachment* region = builder.addRegion(builder.addSkin("default"), "body", "image", 40, 20);
    SkeletonHandle skeleton(builder.data());
    skeleton->x = 100;
    spSkeleton_updateWorldTransform(skeleton);
    float vertices[8];
    spRegionAttachment_computeWorldVertices(region, skeleton->bones[0], vertices);
    // Turned a quarter: the bottom-left corner (-20, -10) lands at (10, -20) from the bone.
    EXPECT_NEAR(vertices[SP_VERTEX_X1], 110 + 10, 1e-4);
    EXPECT_NEAR(vertices[SP_VERTEX_Y1], 20 - 20, 1e-4);
    EXPECT_NEAR(vertices[SP_VERTEX_X3], 110 - 10, 1e-4);
    EXPECT_NEAR(vertices[SP_VERTEX_Y3], 20 + 20, 1e-4);
}

TEST(SpineAttachments, MeshTextureCoordinatesMapIntoTheRegion)
{
    const float regionUVs[4] = {0.25f, 0.5f, 1, 0};
    for (int rotate : {0, 1}) {
        SCOPED_TRACE(rotate);
        spMeshAttachment* mesh = spMeshAttachment_create("m");
        mesh->vertexCount = 4;
        mesh->regionUVs = static_cast<float*>(spCalloc(4, sizeof(float), __FILE__, __LINE__));
        std::copy(regionUVs, regionUVs + 4, mesh->regionUVs);
        mesh->regionU = 0.5f;
        mesh->regionV = 0.25f;
        mesh->regionU2 = 1;
        mesh->regionV2 = 0.75f;
        mesh->regionRotate = rotate;
        spMeshAttachment_updateUVs(mesh);
        for (int i = 0; i < 4; i += 2) {
            float ru = regionUVs[i], rv = regionUVs[i + 1];
            EXPECT_FLOAT_EQ(mesh->uvs[i], 0.5f + (rotate ? rv : ru) * 0.5f);
            EXPECT_FLOAT_EQ(mesh->uvs[i + 1], rotate ? 0.25f + 0.5f - ru * 0.5f : 0.25f + rv * 0.5f);
        }
        spAttachment_dispose(mesh);
    }
}

namespace {
// One triangle on bone "arm" (at (5, 0), turned 90 degrees), as a mesh and as a skinned mesh with
// one influence of weight 1 per point.
struct Meshes {
    Meshes()
    {
        builder.addBone("root");
        builder.addBone("arm", "root", 5, 0, 90);
        builder.addSlot("body", "arm");
        spSkin* skin = builder.addSkin("default");
        mesh = spMeshAttachment_create("mesh");
        mesh->vertexCount = 6;
        mesh->vertices = floats({0, 0, 10, 0, 0, 10});
        spSkin_addAttachment(skin, 0, "mesh", mesh);
        skinned = spSkinnedMeshAttachment_create("skinned");
        skinned->uvCount = 6;
        skinned->boneCount = 6;
        skinned->bones = static_cast<int*>(spCalloc(6, sizeof(int), __FILE__, __LINE__));
        const int bones[6] = {1, 1, 1, 1, 1, 1};
        std::copy(bones, bones + 6, skinned->bones);
        skinned->weightCount = 9;
        skinned->weights = floats({0, 0, 1, 10, 0, 1, 0, 10, 1});
        spSkin_addAttachment(skin, 0, "skinned", skinned);
    }

    static float* floats(std::initializer_list<float> values)
    {
        float* array = static_cast<float*>(spCalloc(values.size(), sizeof(float), __FILE__, __LINE__));
        std::copy(values.begin(), values.end(), array);
        return array;
    }

    SkeletonDataBuilder builder;
    spMeshAttachment* mesh;
    spSkinnedMeshAttachment* skinned;
};
} // namespace

TEST(SpineAttachments, SkinnedMeshOfOneFullWeightMatchesAMeshOnThatBone)
{
    Meshes meshes;
    SkeletonHandle skeleton(meshes.builder.data());
    skeleton->x = 7;
    skeleton->y = -1;
    spSkeleton_updateWorldTransform(skeleton);
    spSlot* slot = skeleton->slots[0];
    float fromMesh[6], fromSkinned[6];
    spMeshAttachment_computeWorldVertices(meshes.mesh, slot, fromMesh);
    spSkinnedMeshAttachment_computeWorldVertices(meshes.skinned, slot, fromSkinned);
    const float expected[6] = {12, -1, 12, 9, 2, -1};
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(fromMesh[i], expected[i], 1e-4) << i;
        EXPECT_NEAR(fromSkinned[i], expected[i], 1e-4) << i;
    }
}

TEST(SpineAttachments, MeshesUseDeformVerticesOnlyOfTheirOwnLength)
{
    Meshes meshes;
    SkeletonHandle skeleton(meshes.builder.data());
    spSkeleton_updateWorldTransform(skeleton);
    spSlot* slot = skeleton->slots[0];
    slot->attachmentVertices = Meshes::floats({1, 1, 11, 1, 1, 11, 0, 0});
    slot->attachmentVerticesCapacity = 8;
    struct Case { int deformCount; bool meshDeformed, skinnedDeformed; };
    // A mesh's deform vertices are positions (6 floats), a skinned mesh's offsets per influence (6 floats).
    const Case cases[] = {{6, true, true}, {8, false, false}, {4, false, false}, {0, false, false}};
    float setupMesh[6], setupSkinned[6];
    spMeshAttachment_computeWorldVertices(meshes.mesh, slot, setupMesh);
    spSkinnedMeshAttachment_computeWorldVertices(meshes.skinned, slot, setupSkinned);
    const float* deform = slot->attachmentVertices;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deformCount);
        slot->attachmentVerticesCount = c.deformCount;
        float mesh[6], skinned[6];
        spMeshAttachment_computeWorldVertices(meshes.mesh, slot, mesh);
        spSkinnedMeshAttachment_computeWorldVertices(meshes.skinned, slot, skinned);
        for (int i = 0; i < 6; i += 2) {
            // The arm is turned 90 degrees: a local (x, y) is (-y, x) in the world.
            float meshX = deform[i] - meshes.mesh->vertices[i], meshY = deform[i + 1] - meshes.mesh->vertices[i + 1];
            EXPECT_NEAR(mesh[i], setupMesh[i] + (c.meshDeformed ? -meshY : 0), 1e-4);
            EXPECT_NEAR(mesh[i + 1], setupMesh[i + 1] + (c.meshDeformed ? meshX : 0), 1e-4);
            EXPECT_NEAR(skinned[i], setupSkinned[i] + (c.skinnedDeformed ? -deform[i + 1] : 0), 1e-4);
            EXPECT_NEAR(skinned[i + 1], setupSkinned[i + 1] + (c.skinnedDeformed ? deform[i] : 0), 1e-4);
        }
    }
}
