#include "vexel/editor-support/spine/VXSpineSkin.h"

#include <cstring>

#include "vexel/editor-support/spine/VXSpineAttachment.h"
#include "vexel/editor-support/spine/VXSpineExtension.h"
#include "vexel/editor-support/spine/VXSpineSkeleton.h"
#include "vexel/editor-support/spine/VXSpineSlot.h"

spSkin* spSkin_create(const char* name)
{
    spSkin* self = SP_NEW(spSkin);
    if (!self) return nullptr;
    self->name = spCopyString(name ? name : "");
    return self;
}

void spSkin_dispose(spSkin* self)
{
    if (!self) return;
    spSkinEntry* entry = self->entries;
    while (entry) {
        spSkinEntry* next = entry->next;
        spAttachment_dispose(entry->attachment);
        spFree(const_cast<char*>(entry->name));
        spFree(entry);
        entry = next;
    }
    spFree(const_cast<char*>(self->name));
    spFree(self);
}

void spSkin_addAttachment(spSkin* self, int slotIndex, const char* name, spAttachment* attachment)
{
    spSkinEntry* entry = SP_NEW(spSkinEntry);
    if (!entry) {
        spAttachment_dispose(attachment);
        return;
    }
    entry->slotIndex = slotIndex;
    entry->name = spCopyString(name ? name : "");
    entry->attachment = attachment;
    entry->next = self->entries;
    self->entries = entry;
}

spAttachment* spSkin_getAttachment(const spSkin* self, int slotIndex, const char* name)
{
    if (!name) return nullptr;
    for (const spSkinEntry* entry = self->entries; entry; entry = entry->next)
        if (entry->slotIndex == slotIndex && std::strcmp(entry->name, name) == 0) return entry->attachment;
    return nullptr;
}

void spSkin_attachAll(const spSkin* self, spSkeleton* skeleton, const spSkin* oldSkin)
{
    for (const spSkinEntry* entry = oldSkin->entries; entry; entry = entry->next) {
        if (entry->slotIndex < 0 || entry->slotIndex >= skeleton->slotCount) continue;
        spSlot* slot = skeleton->slots[entry->slotIndex];
        if (slot->attachment != entry->attachment) continue;
        spAttachment* attachment = spSkin_getAttachment(self, entry->slotIndex, entry->name);
        if (attachment) spSlot_setAttachment(slot, attachment);
    }
}
