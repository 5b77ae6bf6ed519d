#include "vexel/editor-support/vexelstudio/VXComponentRecord.h"

#include "vexel/editor-support/vexelstudio/VXBinaryTreeReader.h"

namespace vexelstudio {

bool ComponentRecord::isEmpty() const
{
    if (isJson()) return false;
    return !node || !reader || node->getChildNum(*reader) == 0;
}

const BinaryTreeNode* ComponentRecord::child(int position) const
{
    if (!node || !reader || position < 0 || position >= node->getChildNum(*reader)) return nullptr;
    return &node->getChildArray(*reader)[position];
}

const char* ComponentRecord::text(int position) const
{
    const BinaryTreeNode* entry = child(position);
    const char* value = entry ? entry->getValue(*reader) : nullptr;
    return value && *value ? value : nullptr;
}

const char* ComponentRecord::textOf(const BinaryTreeNode* parent, int position) const
{
    if (!parent || !reader || position < 0 || position >= parent->getChildNum(*reader)) return nullptr;
    const char* value = parent->getChildArray(*reader)[position].getValue(*reader);
    return *value ? value : nullptr;
}

} // namespace vexelstudio
