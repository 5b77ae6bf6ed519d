#pragma once

#include "vexel/core/VXRef.h"

namespace vexelstudio {
namespace timeline {

// The action tag that an editor timeline uses to find its node.
class ActionTimelineData : public vexel::Ref {
public:
    static ActionTimelineData* create(int actionTag);
    // Scripts construct the data bare (tag 0) and may init it with a tag later.
    ActionTimelineData() = default;
    bool init(int actionTag)
    {
        _actionTag = actionTag;
        return true;
    }

    void setActionTag(int actionTag) { _actionTag = actionTag; }
    int getActionTag() const { return _actionTag; }

private:
    int _actionTag = 0;
};

} // namespace timeline
} // namespace vexelstudio
