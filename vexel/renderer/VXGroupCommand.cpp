#include "vexel/renderer/VXGroupCommand.h"

#include "vexel/core/VXLog.h"
#include "vexel/core/VXDirector.h"
#include "vexel/renderer/VXRenderer.h"

namespace vexel {

GroupCommandManager::GroupCommandManager(Renderer* renderer) : _renderer(renderer) {}

int GroupCommandManager::getGroupID()
{
    int groupID = 0;
    if (_releasedIDs.empty()) {
        if (!_renderer) return 0;
        groupID = _renderer->createRenderQueue();
    } else {
        groupID = _releasedIDs.back();
        _releasedIDs.pop_back();
    }
    _groupMapping[groupID] = true;
    return groupID;
}

void GroupCommandManager::releaseGroupID(int groupID)
{
    _groupMapping[groupID] = false;
    _releasedIDs.push_back(groupID);
}

namespace {
Renderer* directorRenderer()
{
    Director* director = Director::getInstanceIfCreated();
    return director ? director->getRenderer() : nullptr;
}
} // namespace

GroupCommand::GroupCommand() : GroupCommand(directorRenderer()) {}

GroupCommand::GroupCommand(Renderer* renderer)
{
    _type = Type::GROUP_COMMAND;
    if (!renderer) {
        log("GroupCommand: no renderer to take a render queue from");
        return;
    }
    _manager = renderer->getGroupCommandManager();
    _manager->retain();
    _renderQueueID = _manager->getGroupID();
}

GroupCommand::~GroupCommand()
{
    if (!_manager) return;
    _manager->releaseGroupID(_renderQueueID);
    _manager->release();
}

void GroupCommand::init(float globalOrder)
{
    _globalOrder = globalOrder;
    if (!_manager) return;
    _manager->releaseGroupID(_renderQueueID);
    _renderQueueID = _manager->getGroupID();
}

} // namespace vexel
