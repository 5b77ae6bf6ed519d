#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "vexel/core/VXLimits.h"

namespace vexelstudio {

class BinaryTreeReader;

// One 16-byte record of the node table of the editor's older binary form, read in place from the
// inflated body. Its fields are read byte by byte: the table need not be aligned in the body.
class BinaryTreeNode {
public:
    // The kinds of a JSON value.
    enum Type { NULL_VALUE = 0, FALSE_VALUE = 1, TRUE_VALUE = 2, OBJECT = 3, ARRAY = 4, STRING = 5, NUMBER = 6 };

    int getType(const BinaryTreeReader& reader) const;
    const char* getValue(const BinaryTreeReader& reader) const;
    const char* getName(const BinaryTreeReader& reader) const;
    int getChildNum(const BinaryTreeReader& reader) const;
    // Child i is the i-th record from the answer; null when the node has no children.
    const BinaryTreeNode* getChildArray(const BinaryTreeReader& reader) const;

    int16_t classIndex() const;
    int16_t attributeIndex() const;
    uint8_t childCount() const { return _bytes[4]; }
    uint32_t valueOffset() const;
    uint32_t childrenOffset() const;

private:
    // A node without a class but with an attribute index is a scalar array element: its child count
    // holds its type and its children offset its name.
    bool isScalarElement() const { return classIndex() < 0 && attributeIndex() >= 0; }
    static int booleanType(const char* text) { return text[0] == '0' ? FALSE_VALUE : TRUE_VALUE; }

    unsigned char _bytes[16];
};
static_assert(sizeof(BinaryTreeNode) == 16, "node records are 16 bytes");

// Attaches to a ".vsb" file image, inflates its body once and checks, before anything is read, that
// every offset, index and child range of the tree stays inside the body and that children follow
// their parents (so a walk always ends). A file that fails a check is refused with a log line.
class BinaryTreeReader {
public:
    static constexpr size_t kHeaderSize = 88;
    // The largest inflated body accepted; editor UI files are a few hundred kilobytes.
    static constexpr uint32_t kMostBodySize = uint32_t(vexel::limits::kMaxBytesPerLoad);
    // Deeper trees are refused, so that the readers' recursion stays shallow.
    static constexpr int kMostDepth = vexel::limits::kMaxDocumentDepth;

    BinaryTreeReader() = default;
    BinaryTreeReader(const BinaryTreeReader&) = delete;
    BinaryTreeReader& operator=(const BinaryTreeReader&) = delete;

    // False for a file that is short, inflates wrongly or holds a tree outside its body. A second
    // call on an attached reader keeps the first file and answers true.
    bool readBuffer(const unsigned char* data, size_t size);
    // Null while no file is attached.
    const BinaryTreeNode* getRootNode() const;

    // For the node records: texts and descriptors of the body, or null outside it.
    const char* stringAt(uint32_t offset) const;
    const char* className(int classIndex) const;
    const char* attributeName(int classIndex, int attributeIndex) const;
    int attributeLetter(int classIndex, int attributeIndex) const;
    const BinaryTreeNode* nodeAt(uint32_t offset, uint32_t count) const;

private:
    const unsigned char* attributeDesc(int classIndex, int attributeIndex) const;
    bool inflateBody(const unsigned char* data, size_t size, uint32_t bodySize, uint32_t packedSize);
    bool checkTree() const;

    // One byte more than the body, always 0, so every text in the pool ends inside the buffer.
    std::vector<unsigned char> _body;
    uint32_t _bodySize = 0;
    uint32_t _attributeTable = 0;
    uint32_t _nodeTable = 0;
    uint32_t _stringPool = 0;
    bool _attached = false;
};

} // namespace vexelstudio
