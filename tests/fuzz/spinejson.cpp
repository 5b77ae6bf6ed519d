// Spine skeleton JSON: the reader over an atlas of the fixture's regions; a skeleton read from the
// input is posed, played through every animation on two tracks and turned into world vertices.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstring>
#include <vector>

#include "vexel/editor-support/spine/VXSpine.h"

namespace {
// An atlas without textures: what the attachment loader needs.
spAtlas* makeAtlas()
{
    spAtlas* atlas = static_cast<spAtlas*>(spCalloc(1, sizeof(spAtlas), __FILE__, __LINE__));
    atlas->pages = spAtlasPage_create(atlas, "hero.png");
    atlas->pages->width = 64;
    atlas->pages->height = 32;
    const char* names[] = {"body", "head", "glow", "cape"};
    spAtlasRegion** last = &atlas->regions;
    for (int i = 0; i < 4; ++i) {
        spAtlasRegion* region = spAtlasRegion_create();
        region->name = spCopyString(names[i]);
        region->page = atlas->pages;
        region->x = i * 16;
        region->width = region->height = region->originalWidth = region->originalHeight = 16;
        region->u = i * 0.25f;
        region->u2 = region->u + 0.25f;
        region->v2 = 0.5f;
        region->rotate = i == 2;
        *last = region;
        last = &region->next;
    }
    return atlas;
}

void worldVertices(spSkeleton* skeleton, std::vector<float>& buffer)
{
    for (int i = 0; i < skeleton->slotCount; ++i) {
        spSlot* slot = skeleton->drawOrder[i];
        spAttachment* attachment = slot->attachment;
        if (!attachment) continue;
        switch (attachment->type) {
        case SP_ATTACHMENT_REGION:
            buffer.resize(std::max<size_t>(buffer.size(), 8));
            spRegionAttachment_computeWorldVertices(static_cast<spRegionAttachment*>(attachment), slot->bone, buffer.data());
            break;
        case SP_ATTACHMENT_MESH: {
            auto* mesh = static_cast<spMeshAttachment*>(attachment);
            buffer.resize(std::max<size_t>(buffer.size(), static_cast<size_t>(mesh->vertexCount)));
            spMeshAttachment_computeWorldVertices(mesh, slot, buffer.data());
            break;
        }
        case SP_ATTACHMENT_SKINNED_MESH: {
            auto* mesh = static_cast<spSkinnedMeshAttachment*>(attachment);
            buffer.resize(std::max<size_t>(buffer.size(), static_cast<size_t>(mesh->uvCount)));
            spSkinnedMeshAttachment_computeWorldVertices(mesh, slot, buffer.data());
            break;
        }
        default:
            break;
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static spAtlas* atlas = makeAtlas();
    std::vector<char> text(data, data + size);
    text.push_back('\0');
    spSkeletonJson* reader = spSkeletonJson_create(atlas);
    reader->scale = 0.5f;
    spSkeletonData* skeletonData = spSkeletonJson_readSkeletonData(reader, text.data());
    spSkeletonJson_dispose(reader);
    if (!skeletonData) return 0;

    spSkeleton* skeleton = spSkeleton_create(skeletonData);
    for (int i = 0; i < skeletonData->skinCount; ++i) spSkeleton_setSkin(skeleton, skeletonData->skins[i]);
    spAnimationStateData* mixes = spAnimationStateData_create(skeletonData);
    mixes->defaultMix = 0.1f;
    spAnimationState* state = spAnimationState_create(mixes);
    std::vector<float> buffer;
    for (int i = 0; i < skeletonData->animationCount; ++i) {
        spAnimationState_setAnimation(state, 0, skeletonData->animations[i], i % 2);
        spAnimationState_addAnimation(state, 1, skeletonData->animations[i], 0, 0);
        for (float delta : {0.0f, 0.13f, 0.5f, 2.25f}) {
            spAnimationState_update(state, delta);
            spAnimationState_apply(state, skeleton);
            spSkeleton_updateWorldTransform(skeleton);
            worldVertices(skeleton, buffer);
        }
    }
    spSkeleton_setToSetupPose(skeleton);
    spAnimationState_dispose(state);
    spAnimationStateData_dispose(mixes);
    spSkeleton_dispose(skeleton);
    spSkeletonData_dispose(skeletonData);
    return 0;
}
