// The editor's older binary UI form: attaching a file and walking its whole tree.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "vexel/editor-support/vexelstudio/VXBinaryTreeReader.h"

namespace {

using vexelstudio::BinaryTreeNode;
using vexelstudio::BinaryTreeReader;

// Reads every text of every node, as the widget readers do, so a text outside the body shows.
size_t walk(const BinaryTreeReader& reader, const BinaryTreeNode* node, int depth)
{
    size_t sum = std::strlen(node->getName(reader)) + std::strlen(node->getValue(reader)) +
        static_cast<size_t>(node->getType(reader) & 7);
    const BinaryTreeNode* children = node->getChildArray(reader);
    for (int i = 0; i < node->getChildNum(reader); ++i) sum += walk(reader, &children[i], depth + 1);
    return sum;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    BinaryTreeReader reader;
    if (!reader.readBuffer(data, size)) return 0;
    volatile size_t sink = walk(reader, reader.getRootNode(), 0);
    (void)sink;
    return 0;
}
