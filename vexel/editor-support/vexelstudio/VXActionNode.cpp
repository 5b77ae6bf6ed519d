#include "vexel/editor-support/vexelstudio/VXActionNode.h"

#include <cmath>
#include <cstring>
#include <new>
#include <vector>

#include "vexel/actions/VXActionInterval.h"
#include "vexel/core/VXNumberUtils.h"
#include "vexel/editor-support/vexelstudio/VXBinaryTreeReader.h"
#include "vexel/editor-support/vexelstudio/VXJsonFieldReader.h"
#include "vexel/ui/VXHelper.h"
#include "vexel/ui/VXWidget.h"

using vexel::FiniteTimeAction;
using vexel::ui::Widget;

namespace vexelstudio {
namespace {

float trackFloat(const char* text) { return static_cast<float>(vexel::atofTruncated(text)); }
int trackInt(const char* text) { return text ? std::atoi(text) : 0; }

// The frames that one entry of the file holds share its frame number, easing and parameters.
template <typename Frame>
Frame* newTrackFrame(int index, int tweenType, const std::vector<float>& parameters)
{
    Frame* frame = Frame::create();
    if (!frame) return nullptr;
    frame->setFrameIndex(index);
    frame->setTweenType(tweenType);
    frame->setTweenParameters(parameters);
    return frame;
}

// The kinds of keyframe an entry of the JSON form can give, each by the key that makes it.
const char* const kJsonFrameKeys[] = {"positionx", "scalex", "rotation", "opacity", "colorr"};
// The keys of the old binary form that make a keyframe, each its kind's last.
const char* const kBinaryFrameKeys[] = {"positiony", "scaley", "rotation", "opacity", "colorr"};

ActionNode::TargetIndexScope* s_targetIndex = nullptr;

} // namespace

long long ActionNode::countFrames(const rapidjson::Value& value)
{
    const JsonFieldReader& j = *JsonFieldReader::getInstance();
    long long frames = 0;
    for (int i = 0; i < j.getArrayCount(value, "actionframelist", 0); ++i) {
        const rapidjson::Value& entry = j.getArrayItem(value, "actionframelist", i);
        for (const char* key : kJsonFrameKeys) frames += j.hasMember(entry, key) ? 1 : 0;
    }
    return frames;
}

long long ActionNode::countFrames(const BinaryTreeReader& reader, const BinaryTreeNode* node)
{
    // The last frame list is the one read.
    const BinaryTreeNode* frameList = nullptr;
    const BinaryTreeNode* children = node->getChildArray(reader);
    for (int i = 0; i < node->getChildNum(reader); ++i)
        if (std::strcmp(children[i].getName(reader), "actionframelist") == 0) frameList = &children[i];
    if (!frameList) return 0;
    long long frames = 0;
    const BinaryTreeNode* entries = frameList->getChildArray(reader);
    for (int e = 0; e < frameList->getChildNum(reader); ++e) {
        const BinaryTreeNode* keys = entries[e].getChildArray(reader);
        for (int k = 0; k < entries[e].getChildNum(reader); ++k)
            for (const char* key : kBinaryFrameKeys) frames += std::strcmp(keys[k].getName(reader), key) == 0 ? 1 : 0;
    }
    return frames;
}

ActionNode::TargetIndexScope::TargetIndexScope(vexel::Ref* root) : _root(root), _outer(s_targetIndex)
{
    s_targetIndex = this;
    auto* widget = dynamic_cast<Widget*>(root);
    // Root first, then depth first through the children that are widgets, in their order.
    std::vector<Widget*> pending;
    if (widget) pending.push_back(widget);
    while (!pending.empty()) {
        Widget* each = pending.back();
        pending.pop_back();
        _widgets.emplace(each->getActionTag(), each);
        const vexel::Vector<vexel::Node*>& children = each->getChildren();
        for (ssize_t i = children.size(); i-- > 0;)
            if (auto* child = dynamic_cast<Widget*>(children.at(i))) pending.push_back(child);
    }
}

ActionNode::TargetIndexScope::~TargetIndexScope() { s_targetIndex = _outer; }

ActionNode* ActionNode::create()
{
    return vexel::createAutoreleased(new (std::nothrow) ActionNode(), [](ActionNode*) { return true; });
}

ActionNode::~ActionNode()
{
    VX_SAFE_RELEASE(_action);
    VX_SAFE_RELEASE(_spawn);
}

void ActionNode::addFrame(ActionFrame* frame)
{
    if (!frame) return;
    const int kind = frame->getFrameKind();
    if (kind >= 0 && kind < ActionFrame::KIND_COUNT) _frameLists[kind].pushBack(frame);
}

Widget* ActionNode::initWithDictionary(const rapidjson::Value& value, vexel::Ref* root)
{
    const JsonFieldReader& j = *JsonFieldReader::getInstance();
    _actionTag = j.getIntValue(value, "ActionTag", 0);
    for (int i = 0; i < j.getArrayCount(value, "actionframelist", 0); ++i) {
        const rapidjson::Value& entry = j.getArrayItem(value, "actionframelist", i);
        const int index = j.getIntValue(entry, "frameid", 0);
        const int tween = j.getIntValue(entry, "tweenType", 0);
        std::vector<float> parameters;
        for (int k = 0; k < j.getArrayCount(entry, "tweenParameter", 0); ++k)
            parameters.push_back(j.getFloatFromArray(entry, "tweenParameter", k, 0));

        if (j.hasMember(entry, "positionx")) {
            if (auto* frame = newTrackFrame<ActionMoveFrame>(index, tween, parameters)) {
                frame->setPosition(vexel::Vec2(j.getFloatValue(entry, "positionx", 0), j.getFloatValue(entry, "positiony", 0)));
                addFrame(frame);
            }
        }
        if (j.hasMember(entry, "scalex")) {
            if (auto* frame = newTrackFrame<ActionScaleFrame>(index, tween, parameters)) {
                frame->setScaleX(j.getFloatValue(entry, "scalex", 0));
                frame->setScaleY(j.getFloatValue(entry, "scaley", 0));
                addFrame(frame);
            }
        }
        if (j.hasMember(entry, "rotation")) {
            if (auto* frame = newTrackFrame<ActionRotationFrame>(index, tween, parameters)) {
                frame->setRotation(j.getFloatValue(entry, "rotation", 0));
                addFrame(frame);
            }
        }
        if (j.hasMember(entry, "opacity")) {
            if (auto* frame = newTrackFrame<ActionFadeFrame>(index, tween, parameters)) {
                frame->setOpacity(j.getIntValue(entry, "opacity", 0));
                addFrame(frame);
            }
        }
        if (j.hasMember(entry, "colorr")) {
            if (auto* frame = newTrackFrame<ActionTintFrame>(index, tween, parameters)) {
                frame->setColor(vexel::Color3B(static_cast<uint8_t>(j.getIntValue(entry, "colorr", 0)),
                                               static_cast<uint8_t>(j.getIntValue(entry, "colorg", 0)),
                                               static_cast<uint8_t>(j.getIntValue(entry, "colorb", 0))));
                addFrame(frame);
            }
        }
    }
    return bindTarget(root);
}

// Each kind's last key creates its frame, so the frame keys come before the value keys. Frame
// number, easing, x and scale x carry over from the entry before when an entry lacks them.
Widget* ActionNode::initWithBinary(const BinaryTreeReader& reader, const BinaryTreeNode* node, vexel::Ref* root)
{
    const BinaryTreeNode* frameList = nullptr;
    const BinaryTreeNode* children = node->getChildArray(reader);
    for (int i = 0; i < node->getChildNum(reader); ++i) {
        const char* key = children[i].getName(reader);
        if (std::strcmp(key, "ActionTag") == 0) _actionTag = trackInt(children[i].getValue(reader));
        else if (std::strcmp(key, "actionframelist") == 0) frameList = &children[i];
    }

    int index = 0, tween = 0;
    float x = 0, scaleX = 0;
    const BinaryTreeNode* entries = frameList ? frameList->getChildArray(reader) : nullptr;
    for (int e = 0; frameList && e < frameList->getChildNum(reader); ++e) {
        std::vector<float> parameters;
        int green = -1, blue = -1;
        const BinaryTreeNode* keys = entries[e].getChildArray(reader);
        for (int k = 0; k < entries[e].getChildNum(reader); ++k) {
            const std::string key = keys[k].getName(reader);
            const char* value = keys[k].getValue(reader);
            if (key == "frameid") {
                index = trackInt(value);
            } else if (key == "tweenType") {
                tween = trackInt(value);
            } else if (key == "tweenParameter") {
                const BinaryTreeNode* items = keys[k].getChildArray(reader);
                for (int p = 0; p < keys[k].getChildNum(reader); ++p) parameters.push_back(trackFloat(items[p].getValue(reader)));
            } else if (key == "positionx") {
                x = trackFloat(value);
            } else if (key == "scalex") {
                scaleX = trackFloat(value);
            } else if (key == "colorb") {
                blue = trackInt(value);
            } else if (key == "colorg") {
                green = trackInt(value);
            } else if (key == "positiony") {
                if (auto* frame = newTrackFrame<ActionMoveFrame>(index, tween, parameters)) {
                    frame->setPosition(vexel::Vec2(x, trackFloat(value)));
                    addFrame(frame);
                }
            } else if (key == "scaley") {
                if (auto* frame = newTrackFrame<ActionScaleFrame>(index, tween, parameters)) {
                    frame->setScaleX(scaleX);
                    frame->setScaleY(trackFloat(value));
                    addFrame(frame);
                }
            } else if (key == "rotation") {
                if (auto* frame = newTrackFrame<ActionRotationFrame>(index, tween, parameters)) {
                    frame->setRotation(trackFloat(value));
                    addFrame(frame);
                }
            } else if (key == "opacity") {
                if (auto* frame = newTrackFrame<ActionFadeFrame>(index, tween, parameters)) {
                    frame->setOpacity(trackInt(value));
                    addFrame(frame);
                }
            } else if (key == "colorr") {
                if (auto* frame = newTrackFrame<ActionTintFrame>(index, tween, parameters)) {
                    frame->setColor(vexel::Color3B(static_cast<uint8_t>(trackInt(value)), static_cast<uint8_t>(green),
                                                   static_cast<uint8_t>(blue)));
                    addFrame(frame);
                }
            }
        }
    }
    return bindTarget(root);
}

Widget* ActionNode::bindTarget(vexel::Ref* root)
{
    auto* widget = dynamic_cast<Widget*>(root);
    if (!widget) return nullptr;
    Widget* found = nullptr;
    if (s_targetIndex && s_targetIndex->_root == root) {
        const auto entry = s_targetIndex->_widgets.find(_actionTag);
        if (entry != s_targetIndex->_widgets.end()) found = entry->second;
    } else {
        found = vexel::ui::Helper::seekActionWidgetByActionTag(widget, _actionTag);
    }
    if (found) _targetLink.set(found);
    return found;
}

vexel::Node* ActionNode::getTargetNode() { return _target; }

void ActionNode::setUnitTime(float seconds)
{
    _unitTime = seconds;
    buildAction();
}

float ActionNode::durationBetween(const ActionFrame* from, const ActionFrame* to) const
{
    const double seconds = (static_cast<double>(to->getFrameIndex()) - from->getFrameIndex()) * _unitTime;
    return std::isfinite(seconds) && seconds > 0 ? static_cast<float>(seconds) : 0.0f;
}

vexel::Spawn* ActionNode::buildAction()
{
    if (!_target) return nullptr;
    vexel::Vector<FiniteTimeAction*> tracks;
    for (const vexel::Vector<ActionFrame*>& frames : _frameLists) {
        // The first frame contributes no action: playing starts at its values.
        vexel::Vector<FiniteTimeAction*> steps;
        for (ssize_t i = 1; i < frames.size(); ++i) {
            if (vexel::ActionInterval* step = frames.at(i)->getAction(durationBetween(frames.at(i - 1), frames.at(i))))
                steps.pushBack(step);
        }
        if (vexel::Sequence* sequence = vexel::Sequence::create(steps)) tracks.pushBack(sequence);
    }
    VX_SAFE_RELEASE_NULL(_action);
    VX_SAFE_RELEASE_NULL(_spawn);
    _spawn = vexel::Spawn::create(tracks);
    VX_SAFE_RETAIN(_spawn);
    return _spawn;
}

void ActionNode::play()
{
    if (!_target || !_spawn) return;
    VX_SAFE_RELEASE_NULL(_action);
    _action = vexel::Sequence::create(_spawn, nullptr);
    VX_SAFE_RETAIN(_action);
    runOnTarget();
}

void ActionNode::runOnTarget()
{
    if (_target && _action) _target->runAction(_action);
}

void ActionNode::stop()
{
    if (_target && _action) _target->stopAction(_action);
}

bool ActionNode::isDone()
{
    if (!_action || !_target) return true;
    return _action->isDone();
}

void ActionNode::applyFrame(float duration, float progress, ActionFrame* source, ActionFrame* destination)
{
    vexel::ActionInterval* action = destination ? destination->getAction(duration, source) : nullptr;
    if (!action || !_target) return;
    action->startWithTarget(_target);
    action->update(progress);
}

bool ActionNode::updateToTime(float time)
{
    bool found = false;
    for (const vexel::Vector<ActionFrame*>& frames : _frameLists) {
        for (ssize_t i = 0; i < frames.size(); ++i) {
            ActionFrame* frame = frames.at(i);
            const float frameTime = static_cast<float>(frame->getFrameIndex() * static_cast<double>(_unitTime));
            if (frameTime == time) {
                applyFrame(1.0f, 1.0f, nullptr, frame);
                found = true;
                break;
            }
            if (frameTime < time) continue;
            if (i == 0) {
                applyFrame(1.0f, 1.0f, nullptr, frame);
                found = false;
                break;
            }
            ActionFrame* previous = frames.at(i - 1);
            const float duration = durationBetween(previous, frame);
            const float start = static_cast<float>(previous->getFrameIndex() * static_cast<double>(_unitTime));
            const float progress = duration > 0 ? (time - start) / duration : 1.0f;
            applyFrame(duration, 1.0f, nullptr, previous);
            applyFrame(duration, progress, previous, frame);
            found = true;
            break;
        }
    }
    return found;
}

int ActionNode::getStartFrameIndex() const
{
    int start = 99999;
    bool any = false;
    for (const vexel::Vector<ActionFrame*>& frames : _frameLists) {
        if (frames.empty()) continue;
        any = true;
        if (frames.at(0)->getFrameIndex() < start) start = frames.at(0)->getFrameIndex();
    }
    return any ? start : 0;
}

int ActionNode::getEndFrameIndex() const
{
    int end = -1;
    bool any = false;
    for (const vexel::Vector<ActionFrame*>& frames : _frameLists) {
        if (frames.empty()) continue;
        any = true;
        if (frames.back()->getFrameIndex() > end) end = frames.back()->getFrameIndex();
    }
    return any ? end : 0;
}

} // namespace vexelstudio
