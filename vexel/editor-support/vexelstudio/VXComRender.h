#pragma once

#include <string>

#include "vexel/scene/VXComponent.h"

namespace vexel {
class Node;
}

namespace vexelstudio {

// Puts one drawable node under the node that owns the component while that node is in the scene.
// The node is given, or built from a component record of the editor's scene format: a sprite (from
// an image file or a sprite sheet's frame), a tile map, a particle system or a whole UI file. Its
// lifecycle operations send nothing to scripts.
class ComRender : public vexel::Component {
public:
    static const char* const kComponentName;

    static ComRender* create();
    // Holds the node (when there is one) under the given component name.
    static ComRender* create(vexel::Node* node, const std::string& name);
    ~ComRender() override;

    void onEnter() override;
    void onExit() override;
    void onAdd() override;
    void onRemove() override;
    // Builds the node from a ComponentRecord; false when the record names nothing that loads (the
    // node held before stays).
    bool serialize(void* record) override;

    virtual vexel::Node* getNode() { return _node; }
    // Holds the node in place of the one held before; the scene graph is not changed.
    virtual void setNode(vexel::Node* node);

private:
    ComRender();
    void attach();
    void detach();

    vexel::Node* _node = nullptr;
};

} // namespace vexelstudio
