#include "vexel/editor-support/vexelstudio/VXActionManagerEx.h"

#include <cstring>
#include <new>

#include "vexel/core/VXLimits.h"
#include "vexel/editor-support/vexelstudio/VXBinaryTreeReader.h"
#include "vexel/editor-support/vexelstudio/VXJsonFieldReader.h"

namespace vexelstudio {
namespace {

ActionManagerEx* s_actionManager = nullptr;

// What a file's actions would build, counted before any of it is: every keyframe, and each action
// and track one more (a track finds its widget, an action is scheduled).
long long countActionParts(const rapidjson::Value& animation)
{
    const JsonFieldReader& j = *JsonFieldReader::getInstance();
    long long parts = 0;
    for (int i = 0; i < j.getArrayCount(animation, "actionlist", 0); ++i) {
        const rapidjson::Value& action = j.getArrayItem(animation, "actionlist", i);
        ++parts;
        for (int n = 0; n < j.getArrayCount(action, "actionnodelist", 0); ++n)
            parts += 1 + ActionNode::countFrames(j.getArrayItem(action, "actionnodelist", n));
    }
    return parts;
}

long long countActionParts(const BinaryTreeReader& reader, const BinaryTreeNode* actionList)
{
    long long parts = 0;
    const BinaryTreeNode* actions = actionList->getChildArray(reader);
    for (int i = 0; i < actionList->getChildNum(reader); ++i) {
        ++parts;
        // The last node list of an action is the one read.
        const BinaryTreeNode* nodeList = nullptr;
        const BinaryTreeNode* keys = actions[i].getChildArray(reader);
        for (int k = 0; k < actions[i].getChildNum(reader); ++k)
            if (std::strcmp(keys[k].getName(reader), "actionnodelist") == 0) nodeList = &keys[k];
        const BinaryTreeNode* tracks = nodeList ? nodeList->getChildArray(reader) : nullptr;
        for (int n = 0; nodeList && n < nodeList->getChildNum(reader); ++n)
            parts += 1 + ActionNode::countFrames(reader, &tracks[n]);
    }
    return parts;
}

bool withinActionLimit(const std::string& jsonName, long long parts)
{
    const std::string where = "ActionManager: " + jsonName;
    return vexel::limits::withinLimit(where.c_str(), "keyframes, tracks and actions", parts,
                                      vexel::limits::kMaxActionFramesPerLoad);
}

} // namespace

ActionManagerEx* ActionManagerEx::getInstance()
{
    if (!s_actionManager) s_actionManager = new (std::nothrow) ActionManagerEx();
    return s_actionManager;
}

void ActionManagerEx::destroyInstance()
{
    if (!s_actionManager) return;
    s_actionManager->releaseActions();
    ActionManagerEx* manager = s_actionManager;
    s_actionManager = nullptr;
    manager->release();
}

ActionManagerEx::ActionManagerEx() { _actions.max_load_factor(1.0f); }

ActionManagerEx::~ActionManagerEx() = default;

std::string ActionManagerEx::fileKey(const std::string& jsonName)
{
    const size_t slash = jsonName.find_last_of('/');
    return slash == std::string::npos ? jsonName : jsonName.substr(slash + 1);
}

void ActionManagerEx::initWithDictionary(const std::string& jsonName, const rapidjson::Value& animation, vexel::Ref* root)
{
    const JsonFieldReader& j = *JsonFieldReader::getInstance();
    vexel::Vector<ActionObject*> list;
    // Past the limit the file has no actions.
    if (!withinActionLimit(jsonName, countActionParts(animation))) {
        _actions[fileKey(jsonName)] = list;
        return;
    }
    ActionNode::TargetIndexScope targets(root);
    for (int i = 0; i < j.getArrayCount(animation, "actionlist", 0); ++i) {
        ActionObject* action = ActionObject::create();
        if (!action) continue;
        action->initWithDictionary(j.getArrayItem(animation, "actionlist", i), root);
        list.pushBack(action);
    }
    _actions[fileKey(jsonName)] = list;
}

void ActionManagerEx::initWithBinary(const std::string& jsonName, vexel::Ref* root, const BinaryTreeReader& reader,
                                     const BinaryTreeNode* animationNode)
{
    vexel::Vector<ActionObject*> list;
    const BinaryTreeNode* actionList = nullptr;
    const BinaryTreeNode* children = animationNode ? animationNode->getChildArray(reader) : nullptr;
    for (int i = 0; animationNode && i < animationNode->getChildNum(reader); ++i) {
        if (std::strcmp(children[i].getName(reader), "actionlist") == 0) {
            actionList = &children[i];
            break;
        }
    }
    if (actionList && !withinActionLimit(jsonName, countActionParts(reader, actionList))) {
        _actions[fileKey(jsonName)] = list;
        return;
    }
    ActionNode::TargetIndexScope targets(root);
    const BinaryTreeNode* items = actionList ? actionList->getChildArray(reader) : nullptr;
    for (int i = 0; actionList && i < actionList->getChildNum(reader); ++i) {
        ActionObject* action = ActionObject::create();
        if (!action) continue;
        action->initWithBinary(reader, &items[i], root);
        list.pushBack(action);
    }
    _actions[fileKey(jsonName)] = list;
}

ActionObject* ActionManagerEx::getActionByName(const std::string& jsonName, const std::string& actionName) const
{
    const auto found = _actions.find(fileKey(jsonName));
    if (found == _actions.end()) return nullptr;
    for (ActionObject* action : found->second)
        if (action->getName() == actionName) return action;
    return nullptr;
}

ActionObject* ActionManagerEx::playActionByName(const std::string& jsonName, const std::string& actionName)
{
    ActionObject* action = getActionByName(jsonName, actionName);
    if (action) action->play();
    return action;
}

ActionObject* ActionManagerEx::playActionByName(const std::string& jsonName, const std::string& actionName,
                                                vexel::CallFunc* callback)
{
    ActionObject* action = getActionByName(jsonName, actionName);
    if (action) action->play(callback);
    return action;
}

ActionObject* ActionManagerEx::stopActionByName(const std::string& jsonName, const std::string& actionName)
{
    ActionObject* action = getActionByName(jsonName, actionName);
    if (action) action->stop();
    return action;
}

void ActionManagerEx::releaseActions()
{
    for (auto& file : _actions)
        for (ActionObject* action : file.second) action->stop();
    _actions.clear();
}

} // namespace vexelstudio
