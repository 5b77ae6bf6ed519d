#pragma once

struct spBoneData;

enum spBlendMode { SP_BLEND_MODE_NORMAL = 0, SP_BLEND_MODE_ADDITIVE = 1, SP_BLEND_MODE_MULTIPLY = 2, SP_BLEND_MODE_SCREEN = 3 };

struct spSlotData {
    const char* name;
    spBoneData* boneData; // not owned
    const char* attachmentName; // setup attachment, looked up by name in the skins; null for none
    float r, g, b, a;
    spBlendMode blendMode;
};

spSlotData* spSlotData_create(const char* name, spBoneData* boneData);
void spSlotData_setAttachmentName(spSlotData* self, const char* attachmentName);
void spSlotData_dispose(spSlotData* self);
