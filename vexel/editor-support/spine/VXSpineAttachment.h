#pragma once

// What a slot shows. Each kind embeds this base first; its dispose releases the kind's own data.
enum spAttachmentType {
    SP_ATTACHMENT_REGION = 0,
    SP_ATTACHMENT_BOUNDING_BOX = 1,
    SP_ATTACHMENT_MESH = 2,
    SP_ATTACHMENT_SKINNED_MESH = 3
};

struct spAttachment {
    const char* name;
    spAttachmentType type;
    void (*dispose)(spAttachment* self);
};

// Sets the base fields of a kind's record just made.
void spAttachment_init(spAttachment* self, const char* name, spAttachmentType type, void (*dispose)(spAttachment*));
// Releases the base's name (a kind's dispose calls it last, before releasing the record).
void spAttachment_deinit(spAttachment* self);
void spAttachment_dispose(spAttachment* self);
