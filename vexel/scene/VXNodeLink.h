#pragma once

namespace vexel {

class Node;

// A link to a node that its holder keeps without a reference (an action's target, a child's parent,
// a component's owner, a batch node, a program state's node binding). The node knows every link to
// it and tells each one when it dies, so no raw pointer outlives the object it names. Linking and
// unlinking are a few pointer writes: a node's links form a list threaded through the links.
class NodeLink {
public:
    NodeLink(const NodeLink&) = delete;
    NodeLink& operator=(const NodeLink&) = delete;

    Node* linkedNode() const { return _node; }

protected:
    NodeLink() = default;
    virtual ~NodeLink() { link(nullptr); }

    // Moves the link to `node` (none for null).
    void link(Node* node);
    // Called by the dying node, once the link no longer names it.
    virtual void forget() = 0;

private:
    friend class Node;
    Node* _node = nullptr;
    NodeLink* _prev = nullptr;
    NodeLink* _next = nullptr;
};

// Watches a pointer field of its holder: the holder writes the field through `set` only, and the
// death of the node sets it to null.
template <class T>
class NodePointerLink final : public NodeLink {
public:
    explicit NodePointerLink(T** field) : _field(field) {}
    ~NodePointerLink() override = default;

    void set(T* node)
    {
        *_field = node;
        link(node);
    }

private:
    void forget() override { *_field = nullptr; }

    T** _field;
};

} // namespace vexel
