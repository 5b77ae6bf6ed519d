#include "vexel/editor-support/vexelstudio/VXActionObject.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#include "vexel/actions/VXActionInstant.h"
#include "vexel/core/VXDirector.h"
#include "vexel/core/VXNumberUtils.h"
#include "vexel/core/VXRefLink.h"
#include "vexel/core/VXScheduler.h"
#include "vexel/editor-support/vexelstudio/VXBinaryTreeReader.h"
#include "vexel/editor-support/vexelstudio/VXJsonFieldReader.h"

namespace vexelstudio {

ActionObject* ActionObject::create()
{
    return vexel::createAutoreleased(new (std::nothrow) ActionObject(), [](ActionObject*) { return true; });
}

ActionObject::ActionObject()
{
    _scheduler = vexel::Director::getInstance()->getScheduler();
    VX_SAFE_RETAIN(_scheduler);
}

ActionObject::~ActionObject()
{
    if (_scheduler) _scheduler->unschedule(VX_SCHEDULE_SELECTOR(ActionObject::simulationActionUpdate), this);
    VX_SAFE_RELEASE(_scheduler);
    VX_SAFE_RELEASE(_callback);
}

void ActionObject::appendNode(ActionNode* node, int* longestSpan)
{
    node->setUnitTime(_unitTime);
    _nodes.pushBack(node);
    const long long span = static_cast<long long>(node->getEndFrameIndex()) - node->getStartFrameIndex();
    if (span > *longestSpan) *longestSpan = span > INT32_MAX ? INT32_MAX : static_cast<int>(span);
}

void ActionObject::initWithDictionary(const rapidjson::Value& value, vexel::Ref* root)
{
    const JsonFieldReader& j = *JsonFieldReader::getInstance();
    _name = j.getStringValue(value, "name", "");
    _loop = j.getBoolValue(value, "loop", false);
    setUnitTime(j.getFloatValue(value, "unittime", 0));
    int longestSpan = 0;
    for (int i = 0; i < j.getArrayCount(value, "actionnodelist", 0); ++i) {
        ActionNode* node = ActionNode::create();
        if (!node) continue;
        node->initWithDictionary(j.getArrayItem(value, "actionnodelist", i), root);
        appendNode(node, &longestSpan);
    }
    _totalTime = _unitTime * static_cast<float>(longestSpan);
}

void ActionObject::initWithBinary(const BinaryTreeReader& reader, const BinaryTreeNode* node, vexel::Ref* root)
{
    const BinaryTreeNode* nodeList = nullptr;
    const BinaryTreeNode* children = node->getChildArray(reader);
    for (int i = 0; i < node->getChildNum(reader); ++i) {
        const char* key = children[i].getName(reader);
        const char* value = children[i].getValue(reader);
        if (std::strcmp(key, "name") == 0) _name = value;
        else if (std::strcmp(key, "loop") == 0) _loop = std::atoi(value) == 1;
        else if (std::strcmp(key, "unittime") == 0) setUnitTime(static_cast<float>(vexel::atofTruncated(value)));
        else if (std::strcmp(key, "actionnodelist") == 0) nodeList = &children[i];
    }
    int longestSpan = 0;
    const BinaryTreeNode* items = nodeList ? nodeList->getChildArray(reader) : nullptr;
    for (int i = 0; nodeList && i < nodeList->getChildNum(reader); ++i) {
        ActionNode* track = ActionNode::create();
        if (!track) continue;
        track->initWithBinary(reader, &items[i], root);
        appendNode(track, &longestSpan);
    }
    _totalTime = _unitTime * static_cast<float>(longestSpan);
}

void ActionObject::setUnitTime(float seconds)
{
    _unitTime = seconds;
    for (ActionNode* node : _nodes) node->setUnitTime(seconds);
}

void ActionObject::addActionNode(ActionNode* node)
{
    if (!node) return;
    _nodes.pushBack(node);
    node->setUnitTime(_unitTime);
}

void ActionObject::removeActionNode(ActionNode* node)
{
    if (node) _nodes.eraseObject(node);
}

void ActionObject::play()
{
    stop();
    updateToFrameByTime(0);
    for (ActionNode* node : _nodes) node->play();
    if (_scheduler) _scheduler->schedule(VX_SCHEDULE_SELECTOR(ActionObject::simulationActionUpdate), this, 0, false);
    _playing = true;
}

void ActionObject::play(vexel::CallFunc* callback)
{
    play();
    VX_SAFE_RETAIN(callback);
    VX_SAFE_RELEASE(_callback);
    _callback = callback;
}

void ActionObject::pause()
{
    _paused = true;
    _playing = false;
}

void ActionObject::stop()
{
    for (ActionNode* node : _nodes) node->stop();
    _playing = false;
    if (_scheduler) _scheduler->unschedule(VX_SCHEDULE_SELECTOR(ActionObject::simulationActionUpdate), this);
    _paused = false;
}

void ActionObject::updateToFrameByTime(float time)
{
    _currentTime = time;
    for (ActionNode* node : _nodes) node->updateToTime(time);
}

void ActionObject::simulationActionUpdate(float dt)
{
    (void)dt;
    for (ActionNode* node : _nodes)
        if (!node->isDone()) return;
    // The callback may drop this action (by reading its file again, say) or set another callback:
    // both live to the end here.
    vexel::CallOutScope hold(this, _callback);
    if (_callback) _callback->execute();
    if (_loop) {
        play();
    } else {
        _playing = false;
        if (_scheduler) _scheduler->unschedule(VX_SCHEDULE_SELECTOR(ActionObject::simulationActionUpdate), this);
    }
}

} // namespace vexelstudio
