#pragma once

#include <memory>
#include <string>
#include <vector>

#include "vexel/scene/VXNode.h"

namespace vexel {
class GroupCommand;
}

namespace vexelstudio {

// A container of armatures: each run of consecutive armature children is drawn inside one render
// group, so that their commands stay together in the render queue.
class BatchNode : public vexel::Node {
public:
    static BatchNode* create();
    BatchNode() = default;
    ~BatchNode() override;

    bool init() override;
    void addChild(vexel::Node* child, int localZOrder, int tag) override;
    void addChild(vexel::Node* child, int localZOrder, const std::string& name) override;
    using vexel::Node::addChild;
    void removeChild(vexel::Node* child, bool cleanup) override;
    void visit(vexel::Renderer* renderer, const vexel::Mat4& parentTransform, uint32_t parentFlags) override;
    void draw(vexel::Renderer* renderer, const vexel::Mat4& transform, uint32_t flags) override;
    using vexel::Node::visit;
    using vexel::Node::draw;

    // Opens the next render group of this frame's draw.
    void generateGroupCommand();
    // The groups opened by the last draw.
    size_t getGroupCount() const { return _groupsUsed; }

private:
    void adopt(vexel::Node* child);

    // One command per run of armatures: a command queued twice in a frame would carry only the
    // render queue of its last opening, and the first run would be lost. Made on demand, reused
    // every frame.
    std::vector<std::unique_ptr<vexel::GroupCommand>> _groupCommands;
    size_t _groupsUsed = 0;
    bool _hasArmature = false;
};

} // namespace vexelstudio
