#pragma once

#include <rapidjson/document.h>

namespace vexelstudio {

class BinaryTreeNode;
class BinaryTreeReader;

// What an editor component's deserialisation receives: the component's JSON value, or else its
// node of the older binary form, whose children are read by position.
struct ComponentRecord {
    const rapidjson::Value* json = nullptr;
    const BinaryTreeNode* node = nullptr;
    const BinaryTreeReader* reader = nullptr;

    // The JSON value when it is there (and not null).
    bool isJson() const { return json && !json->IsNull(); }
    // Neither a JSON value nor binary children.
    bool isEmpty() const;
    // The binary node's child at the position, or null beyond its children.
    const BinaryTreeNode* child(int position) const;
    // The text of a child (of the node, or of one of its children) at the position; null when there
    // is no such child or its text is empty.
    const char* text(int position) const;
    const char* textOf(const BinaryTreeNode* parent, int position) const;
};

} // namespace vexelstudio
