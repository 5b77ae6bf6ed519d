#pragma once

#include "vexel/editor-support/spine/VXSpineAttachment.h"

struct spAtlas;
struct spSkin;

// Makes the attachments that the skeleton reader asks for. A failure leaves its message and value
// in error1 and error2.
struct spAttachmentLoader {
    const char* error1;
    const char* error2;
    spAttachment* (*createAttachment)(spAttachmentLoader* self, spSkin* skin, spAttachmentType type, const char* name,
        const char* path);
    void (*dispose)(spAttachmentLoader* self);
};

void spAttachmentLoader_init(spAttachmentLoader* self,
    spAttachment* (*createAttachment)(spAttachmentLoader*, spSkin*, spAttachmentType, const char*, const char*),
    void (*dispose)(spAttachmentLoader*));
// Releases the error strings (a kind's dispose calls it, then releases the record).
void spAttachmentLoader_deinit(spAttachmentLoader* self);
void spAttachmentLoader_dispose(spAttachmentLoader* self);
spAttachment* spAttachmentLoader_newAttachment(spAttachmentLoader* self, spSkin* skin, spAttachmentType type,
    const char* name, const char* path);
void spAttachmentLoader_setError(spAttachmentLoader* self, const char* error1, const char* error2);
void spAttachmentLoader_setUnknownTypeError(spAttachmentLoader* self, int type);

// Binds every textured attachment to the atlas region its path names.
struct spAtlasAttachmentLoader : spAttachmentLoader {
    spAtlas* atlas; // not owned
};

spAtlasAttachmentLoader* spAtlasAttachmentLoader_create(spAtlas* atlas);
