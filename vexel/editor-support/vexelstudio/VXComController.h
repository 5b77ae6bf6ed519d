#pragma once

#include "vexel/editor-support/vexelstudio/VXInputDelegate.h"
#include "vexel/scene/VXComponent.h"

namespace vexelstudio {

// The base of per-node controller logic: a component that is also an input delegate. Added to a
// node, or when the node enters the scene, it makes the node's per-frame update run, so that the
// node's components get their update calls. Its lifecycle operations send nothing to scripts.
class ComController : public vexel::Component, public InputDelegate {
public:
    static const char* const kComponentName;

    static ComController* create();
    // Without init (scripts make components with `new`); create() gives it initialised.
    ComController();

    bool init() override { return true; }
    void onEnter() override;
    void onExit() override {}
    void onAdd() override;
    void onRemove() override {}
    void update(float delta) override { (void)delta; }

protected:
};

} // namespace vexelstudio
