#pragma once

struct spAttachment;
struct spSkeleton;
struct spSkinEntry;

// A named set of attachments keyed by (slot index, name). Entries are kept newest first, so a later
// addition under a key hides an earlier one.
struct spSkin {
    const char* name;
    spSkinEntry* entries; // private
    void* index; // private: the newest entry of each key
};

struct spSkinEntry {
    int slotIndex;
    const char* name;
    spAttachment* attachment; // owned
    spSkinEntry* next;
};

spSkin* spSkin_create(const char* name);
void spSkin_dispose(spSkin* self);
// The skin takes ownership of the attachment.
void spSkin_addAttachment(spSkin* self, int slotIndex, const char* name, spAttachment* attachment);
spAttachment* spSkin_getAttachment(const spSkin* self, int slotIndex, const char* name);
// Every slot showing one of oldSkin's attachments gets newSkin's attachment of the same key, when it has one.
void spSkin_attachAll(const spSkin* self, spSkeleton* skeleton, const spSkin* oldSkin);
