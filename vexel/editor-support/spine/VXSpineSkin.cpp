#include "vexel/editor-support/spine/VXSpineSkin.h"

#include <cstring>
#include <functional>
#include <new>
#include <string_view>
#include <unordered_map>

#include "vexel/editor-support/spine/VXSpineAttachment.h"
#include "vexel/editor-support/spine/VXSpineExtension.h"
#include "vexel/editor-support/spine/VXSpineSkeleton.h"
#include "vexel/editor-support/spine/VXSpineSlot.h"

namespace {

// Entries by (slot index, name), the names being the entries' own copies: every slot's setup
// attachment and every key of an attachment timeline is looked up here.
struct EntryKey {
    int slotIndex;
    std::string_view name;
    bool operator==(const EntryKey& other) const { return slotIndex == other.slotIndex && name == other.name; }
};

struct EntryKeyHash {
    size_t operator()(const EntryKey& key) const
    {
        return std::hash<std::string_view>()(key.name) * 31u + static_cast<size_t>(static_cast<unsigned>(key.slotIndex));
    }
};

using EntryIndex = std::unordered_map<EntryKey, const spSkinEntry*, EntryKeyHash>;

EntryIndex* indexOf(const spSkin* skin)
{
    return static_cast<EntryIndex*>(skin->index);
}

} // namespace

spSkin* spSkin_create(const char* name)
{
    spSkin* self = SP_NEW(spSkin);
    if (!self) return nullptr;
    self->name = spCopyString(name ? name : "");
    self->index = new (std::nothrow) EntryIndex();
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
    delete indexOf(self);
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
    // The newest entry of a key hides the older ones. A skin without an index (it could not be
    // made) is searched entry by entry.
    EntryIndex* index = indexOf(self);
    if (index && !entry->name) {
        delete index;
        self->index = index = nullptr;
    }
    if (index) {
        try {
            (*index)[EntryKey{slotIndex, entry->name}] = entry;
        } catch (const std::bad_alloc&) {
            delete index;
            self->index = nullptr;
        }
    }
}

spAttachment* spSkin_getAttachment(const spSkin* self, int slotIndex, const char* name)
{
    if (!name) return nullptr;
    if (const EntryIndex* index = indexOf(self)) {
        auto found = index->find(EntryKey{slotIndex, name});
        return found == index->end() ? nullptr : found->second->attachment;
    }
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
