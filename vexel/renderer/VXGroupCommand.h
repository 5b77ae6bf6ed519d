#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "vexel/core/VXRef.h"
#include "vexel/renderer/VXRenderCommand.h"

namespace vexel {

class Renderer;

// Hands out the renderer's extra render queues to group commands and takes them back; queues are
// never destroyed, only reused.
class GroupCommandManager : public Ref {
public:
    explicit GroupCommandManager(Renderer* renderer);

    int getGroupID();
    void releaseGroupID(int groupID);
    // The renderer is going away; group commands that outlive it get queue 0 from now on.
    void detachRenderer() { _renderer = nullptr; }

private:
    Renderer* _renderer; // the owner
    std::unordered_map<int, bool> _groupMapping; // in use
    std::vector<int> _releasedIDs; // used as a stack
};

// Stands in its queue for a whole render queue of its own, drawn at its place.
class GroupCommand : public RenderCommand {
public:
    // The renderer whose queues the group uses is the director's (Director::getRenderer);
    // the second form names it.
    GroupCommand();
    explicit GroupCommand(Renderer* renderer);
    ~GroupCommand() override;

    void init(float globalOrder);

    int getRenderQueueID() const { return _renderQueueID; }

protected:
    GroupCommandManager* _manager = nullptr; // retained: the id goes back to it
    int _renderQueueID = -1;
};

} // namespace vexel
