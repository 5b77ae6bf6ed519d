#include "vexel/editor-support/vexelstudio/VXBinaryTreeReader.h"

#include <zlib.h>

#include <cstring>

#include "vexel/core/VXLog.h"

namespace vexelstudio {
namespace {

constexpr size_t kClassDescSize = 12;
constexpr size_t kAttributeDescSize = 8;
constexpr size_t kNodeSize = sizeof(BinaryTreeNode);

uint32_t readU32(const unsigned char* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

int16_t readI16(const unsigned char* p)
{
    return static_cast<int16_t>(uint16_t(p[0]) | uint16_t(p[1]) << 8);
}

const char kEmpty[] = "";

} // namespace

int16_t BinaryTreeNode::classIndex() const { return readI16(_bytes); }
int16_t BinaryTreeNode::attributeIndex() const { return readI16(_bytes + 2); }
uint32_t BinaryTreeNode::valueOffset() const { return readU32(_bytes + 8); }
uint32_t BinaryTreeNode::childrenOffset() const { return readU32(_bytes + 12); }

int BinaryTreeNode::getType(const BinaryTreeReader& reader) const
{
    const int cls = classIndex();
    const int attr = attributeIndex();
    if (attr < 0) return cls >= 0 ? OBJECT : ARRAY;
    if (cls < 0) {
        const int stored = childCount();
        if (stored == FALSE_VALUE || stored == TRUE_VALUE) return booleanType(getValue(reader));
        return stored;
    }
    const int letter = reader.attributeLetter(cls, attr);
    if (letter == 'O' || letter == 'P') return booleanType(getValue(reader));
    return letter - 'N';
}

const char* BinaryTreeNode::getValue(const BinaryTreeReader& reader) const
{
    const char* text = reader.stringAt(valueOffset());
    if (!text) return kEmpty;
    // The exporter writes an empty string as the text "null"; only a string node reads it so.
    if (std::strcmp(text, "null") == 0) {
        const bool stringNode = attributeIndex() >= 0 &&
            (classIndex() < 0 ? childCount() == STRING : reader.attributeLetter(classIndex(), attributeIndex()) == 'S');
        if (stringNode) return kEmpty;
    }
    return text;
}

const char* BinaryTreeNode::getName(const BinaryTreeReader& reader) const
{
    const int cls = classIndex();
    const int attr = attributeIndex();
    const char* name = nullptr;
    if (cls >= 0 && attr >= 0) {
        name = reader.attributeName(cls, attr);
    } else if (cls >= 0) {
        name = getValue(reader);
        if (name[0] == '\0') name = reader.className(cls);
    } else if (attr >= 0) {
        name = reader.stringAt(childrenOffset());
    } else {
        name = getValue(reader);
    }
    return name ? name : kEmpty;
}

int BinaryTreeNode::getChildNum(const BinaryTreeReader& reader) const
{
    return getChildArray(reader) ? childCount() : 0;
}

const BinaryTreeNode* BinaryTreeNode::getChildArray(const BinaryTreeReader& reader) const
{
    if (isScalarElement() || childCount() == 0) return nullptr;
    return reader.nodeAt(childrenOffset(), childCount());
}

bool BinaryTreeReader::readBuffer(const unsigned char* data, size_t size)
{
    if (_attached) return true;
    if (!data || size < kHeaderSize) {
        vexel::log("BinaryTreeReader: %zu bytes are too short for a binary UI file", data ? size : 0);
        return false;
    }
    const uint32_t bodySize = readU32(data + 64);
    const uint32_t packedSize = readU32(data + 68);
    _attributeTable = readU32(data + 76);
    _nodeTable = readU32(data + 80);
    _stringPool = readU32(data + 84);
    if (bodySize == 0 || bodySize > kMostBodySize) {
        vexel::log("BinaryTreeReader: body size %u is out of range", bodySize);
        return false;
    }
    if (!inflateBody(data, size, bodySize, packedSize)) return false;
    if (uint64_t(_nodeTable) + kNodeSize > bodySize || _attributeTable > bodySize || _stringPool >= bodySize) {
        vexel::log("BinaryTreeReader: table offsets lie outside the %u-byte body", bodySize);
        _body.clear();
        return false;
    }
    if (!checkTree()) {
        _body.clear();
        return false;
    }
    _attached = true;
    return true;
}

bool BinaryTreeReader::inflateBody(const unsigned char* data, size_t size, uint32_t bodySize, uint32_t packedSize)
{
    const size_t available = size - kHeaderSize;
    const size_t stored = packedSize != 0 ? packedSize : bodySize;
    if (stored > available) {
        vexel::log("BinaryTreeReader: the body claims %zu bytes, the file holds %zu", stored, available);
        return false;
    }
    _body.assign(size_t(bodySize) + 1, 0);
    if (packedSize == 0) {
        std::memcpy(_body.data(), data + kHeaderSize, bodySize);
    } else {
        uLongf length = bodySize;
        const int result = uncompress(_body.data(), &length, data + kHeaderSize, packedSize);
        if (result != Z_OK || length != bodySize) {
            vexel::log("BinaryTreeReader: the body does not inflate to %u bytes (zlib %d)", bodySize, result);
            _body.clear();
            return false;
        }
    }
    _bodySize = bodySize;
    return true;
}

// Walks every node reachable from the root once. Children must lie after their parent in the node
// table, so the walk cannot loop; the visit count bounds trees that share children.
bool BinaryTreeReader::checkTree() const
{
    struct Pending {
        uint32_t offset;
        int depth;
    };
    std::vector<Pending> pending{{0, 0}};
    const uint64_t mostVisits = uint64_t(_bodySize) / kNodeSize * 4 + 16;
    uint64_t visits = 0;
    const BinaryTreeNode* root = nodeAt(0, 1);
    while (!pending.empty()) {
        const Pending at = pending.back();
        pending.pop_back();
        if (++visits > mostVisits || at.depth > kMostDepth) {
            vexel::log("BinaryTreeReader: the tree is too deep or too large");
            return false;
        }
        const BinaryTreeNode& node = root[at.offset / kNodeSize];
        const int cls = node.classIndex();
        const int attr = node.attributeIndex();
        bool ok = stringAt(node.valueOffset()) != nullptr;
        if (cls >= 0) ok = ok && className(cls) != nullptr;
        if (cls >= 0 && attr >= 0) ok = ok && attributeName(cls, attr) != nullptr;
        const bool scalarElement = cls < 0 && attr >= 0;
        if (scalarElement) ok = ok && stringAt(node.childrenOffset()) != nullptr;
        if (!ok) {
            vexel::log("BinaryTreeReader: node at %u names data outside the body", at.offset);
            return false;
        }
        if (scalarElement || node.childCount() == 0) continue;
        const uint32_t first = node.childrenOffset();
        if (first <= at.offset || first % kNodeSize != 0 || !nodeAt(first, node.childCount())) {
            vexel::log("BinaryTreeReader: node at %u has children outside the node table", at.offset);
            return false;
        }
        for (uint32_t i = 0; i < node.childCount(); ++i)
            pending.push_back({uint32_t(first + i * kNodeSize), at.depth + 1});
    }
    return true;
}

const BinaryTreeNode* BinaryTreeReader::getRootNode() const
{
    return _attached ? nodeAt(0, 1) : nullptr;
}

const BinaryTreeNode* BinaryTreeReader::nodeAt(uint32_t offset, uint32_t count) const
{
    if (_body.empty() || uint64_t(_nodeTable) + offset + uint64_t(count) * kNodeSize > _bodySize) return nullptr;
    return reinterpret_cast<const BinaryTreeNode*>(_body.data() + _nodeTable + offset);
}

const char* BinaryTreeReader::stringAt(uint32_t offset) const
{
    if (_body.empty() || uint64_t(_stringPool) + offset >= _bodySize) return nullptr;
    return reinterpret_cast<const char*>(_body.data() + _stringPool + offset);
}

const char* BinaryTreeReader::className(int classIndex) const
{
    const uint64_t at = uint64_t(classIndex) * kClassDescSize;
    if (_body.empty() || classIndex < 0 || at + kClassDescSize > _bodySize) return nullptr;
    return stringAt(readU32(_body.data() + at + 4));
}

const unsigned char* BinaryTreeReader::attributeDesc(int classIndex, int attributeIndex) const
{
    const uint64_t cls = uint64_t(classIndex) * kClassDescSize;
    if (_body.empty() || classIndex < 0 || attributeIndex < 0 || cls + kClassDescSize > _bodySize) return nullptr;
    const uint64_t at = uint64_t(_attributeTable) + readU32(_body.data() + cls + 8) +
        uint64_t(attributeIndex) * kAttributeDescSize;
    if (at + kAttributeDescSize > _bodySize) return nullptr;
    return _body.data() + at;
}

const char* BinaryTreeReader::attributeName(int classIndex, int attributeIndex) const
{
    const unsigned char* desc = attributeDesc(classIndex, attributeIndex);
    return desc ? stringAt(readU32(desc + 4)) : nullptr;
}

int BinaryTreeReader::attributeLetter(int classIndex, int attributeIndex) const
{
    const unsigned char* desc = attributeDesc(classIndex, attributeIndex);
    return desc ? desc[0] : 'N';
}

} // namespace vexelstudio
