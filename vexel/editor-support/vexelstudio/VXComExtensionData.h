#pragma once

#include <string>

#include "vexel/scene/VXComponent.h"

namespace vexelstudio {

namespace timeline {
class ActionTimelineData;
}

// The editor's per-node data that nodes do not carry themselves: a free-form custom property and
// the action tag. Its lifecycle operations send nothing to scripts.
class ComExtensionData : public vexel::Component {
public:
    static const char* const kComponentName;

    static ComExtensionData* create();
    // Without init (scripts make components with `new`); create() gives it initialised.
    ComExtensionData();
    ~ComExtensionData() override;

    bool init() override;
    void onEnter() override {}
    void onExit() override {}
    void onAdd() override {}
    void onRemove() override {}

    void setCustomProperty(const std::string& property) { _customProperty = property; }
    std::string getCustomProperty() const { return _customProperty; }
    void setActionTag(int actionTag);
    int getActionTag() const;

private:

    std::string _customProperty;
    // Held for the component's whole life: a node that leaves the scene and enters it again (a
    // scene transition) keeps its action tag.
    timeline::ActionTimelineData* _tagHolder = nullptr;
};

} // namespace vexelstudio
