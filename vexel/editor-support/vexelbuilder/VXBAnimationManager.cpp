#include "vexel/editor-support/vexelbuilder/VXBAnimationManager.h"

#include <set>

#include "vexel/actions/VXActionAppearance.h"
#include "vexel/actions/VXActionEase.h"
#include "vexel/actions/VXActionTransform.h"
#include "vexel/core/VXLog.h"
#include "vexel/editor-support/vexelbuilder/VXBAnimationActions.h"
#include "vexel/editor-support/vexelbuilder/VXBReader.h"
#include "vexel/editor-support/vexelbuilder/VXNodeLoader.h"
#include "vexel/scene/VXNode.h"
#include "vexel/scene/VXSprite.h"
#include "vexel/scene/VXSpriteFrame.h"

using namespace vexel;

namespace vexelbuilder {

class VXBAnimationManager::NodeWatch final : public RefLink {
public:
    NodeWatch(VXBAnimationManager* manager, Node* node) : _manager(manager), _node(node) { link(node); }

private:
    // Deletes this watch: nothing touches it after the dying node has called this.
    void forget() override { _manager->forget(_node); }

    VXBAnimationManager* _manager;
    Node* _node;
};

namespace {

bool pairOf(const Value& value, float& x, float& y)
{
    if (value.getType() != Value::Type::VECTOR || value.asValueVector().size() < 2) return false;
    x = value.asValueVector()[0].asFloat();
    y = value.asValueVector()[1].asFloat();
    return true;
}

Color3B colourOf(const Value& value)
{
    if (value.getType() != Value::Type::MAP) return Color3B::WHITE;
    const ValueMap& map = value.asValueMap();
    auto channel = [&map](const char* key) {
        auto found = map.find(key);
        return found == map.end() ? static_cast<unsigned char>(255) : found->second.asByte();
    };
    return Color3B(channel("r"), channel("g"), channel("b"));
}

} // namespace

VXBAnimationManager::VXBAnimationManager() { init(); }

VXBAnimationManager::~VXBAnimationManager()
{
    if (_rootNode) _rootNode->stopAllActions();
    _rootNodeLink.set(nullptr);
    setDelegate(nullptr);
    VX_SAFE_RELEASE_NULL(_runningSequence);
    VX_SAFE_RELEASE_NULL(_completionTarget);
    _watches.clear();
}

bool VXBAnimationManager::init()
{
    VX_SAFE_RELEASE_NULL(_completionTarget);
    _completionCallback = nullptr;
    return true;
}

void VXBAnimationManager::watch(Node* node)
{
    if (node && !_watches.count(node)) _watches.emplace(node, std::make_unique<NodeWatch>(this, node));
}

void VXBAnimationManager::forget(Node* node)
{
    _nodeSequences.erase(node);
    _baseValues.erase(node);
    _objects.erase(node);
    _watches.erase(node);
}

Size VXBAnimationManager::getContainerSize(Node* node) const
{
    return node ? node->getContentSize() : _rootContainerSize;
}

Size VXBAnimationManager::containerSizeOfParent(Node* node) const
{
    return node->getParent() ? node->getParent()->getContentSize() : _rootContainerSize;
}

void VXBAnimationManager::addNodeSequences(Node* node, const NodeTracks& tracks)
{
    if (!node) return;
    watch(node);
    _nodeSequences[node] = tracks;
}

void VXBAnimationManager::setBaseValue(const Value& value, Node* node, const std::string& name)
{
    if (!node) return;
    watch(node);
    _baseValues[node][name] = value;
}

const Value& VXBAnimationManager::getBaseValue(Node* node, const std::string& name) const
{
    auto values = _baseValues.find(node);
    if (values == _baseValues.end()) return Value::Null;
    auto found = values->second.find(name);
    return found == values->second.end() ? Value::Null : found->second;
}

void VXBAnimationManager::setObject(Ref* object, Node* node, const std::string& name)
{
    if (!node) return;
    watch(node);
    auto& objects = _objects[node];
    objects.erase(name);
    if (object) objects.insert(name, object);
}

Ref* VXBAnimationManager::getObject(Node* node, const std::string& name) const
{
    auto objects = _objects.find(node);
    return objects == _objects.end() ? nullptr : objects->second.at(name);
}

void VXBAnimationManager::moveAnimationsFromNode(Node* from, Node* to)
{
    if (!from || !to || from == to) return;
    watch(to);
    if (auto found = _baseValues.find(from); found != _baseValues.end()) {
        _baseValues[to] = std::move(found->second);
        _baseValues.erase(found);
    }
    if (auto found = _objects.find(from); found != _objects.end()) {
        _objects[to] = std::move(found->second);
        _objects.erase(found);
    }
    if (auto found = _nodeSequences.find(from); found != _nodeSequences.end()) {
        _nodeSequences[to] = std::move(found->second);
        _nodeSequences.erase(found);
    }
}

void VXBAnimationManager::setDelegate(VXBAnimationManagerDelegate* delegate)
{
    if (auto* ref = dynamic_cast<Ref*>(delegate)) ref->retain();
    if (auto* ref = dynamic_cast<Ref*>(_delegate)) ref->release();
    _delegate = delegate;
}

void VXBAnimationManager::addDocumentOutletNode(Node* node)
{
    if (node) _documentOutletNodes.pushBack(node);
}

void VXBAnimationManager::addDocumentCallbackNode(Node* node)
{
    if (node) _documentCallbackNodes.pushBack(node);
}

void VXBAnimationManager::addDocumentCallbackControlEvents(int controlEvents)
{
    _documentCallbackControlEvents.push_back(Value(controlEvents));
}

void VXBAnimationManager::setCallFunc(CallFunc* callFunc, const std::string& callbackId)
{
    _keyframeCallFuncs.erase(callbackId);
    if (callFunc) _keyframeCallFuncs.insert(callbackId, callFunc);
}

VXBSequence* VXBAnimationManager::getSequence(int sequenceId) const
{
    for (VXBSequence* sequence : _sequences)
        if (sequence->getSequenceId() == sequenceId) return sequence;
    return nullptr;
}

int VXBAnimationManager::getSequenceId(const char* name) const
{
    if (!name) return -1;
    for (VXBSequence* sequence : _sequences)
        if (sequence->getName() == name) return sequence->getSequenceId();
    return -1;
}

float VXBAnimationManager::getSequenceDuration(const char* name) const
{
    const int id = getSequenceId(name);
    VXBSequence* sequence = id == -1 ? nullptr : getSequence(id);
    return sequence ? sequence->getDuration() : 0.0f;
}

const char* VXBAnimationManager::getRunningSequenceName() const
{
    return _runningSequence ? _runningSequence->getName().c_str() : nullptr;
}

void VXBAnimationManager::setCompletedAnimationCallback(Ref* target, SEL_CallFunc callback)
{
    VX_SAFE_RETAIN(target);
    VX_SAFE_RELEASE(_completionTarget);
    _completionTarget = target;
    _completionCallback = callback;
}

void VXBAnimationManager::runAnimationsForSequenceNamed(const char* name)
{
    runAnimationsForSequenceNamedTweenDuration(name, 0);
}

void VXBAnimationManager::runAnimationsForSequenceNamedTweenDuration(const char* name, float tweenDuration)
{
    runAnimationsForSequenceIdTweenDuration(getSequenceId(name), tweenDuration);
}

void VXBAnimationManager::runAnimationsForSequenceIdTweenDuration(int sequenceId, float tweenDuration)
{
    // Looked up first: an unknown sequence leaves every node as it is.
    VXBSequence* sequence = getSequence(sequenceId);
    if (!sequence) {
        log("VXBAnimationManager: no sequence with id %d", sequenceId);
        return;
    }
    if (!_rootNode) return;
    _rootNode->stopAllActions();

    for (auto& entry : _nodeSequences) {
        Node* node = entry.first;
        node->stopAllActions();
        std::set<std::string> animated;
        auto tracks = entry.second.find(sequenceId);
        if (tracks != entry.second.end()) {
            for (const auto& track : tracks->second) {
                animated.insert(track.first);
                applyFirstFrame(node, track.second, tweenDuration);
                runPropertyTrack(node, track.second, tweenDuration);
            }
        }
        if (auto values = _baseValues.find(node); values != _baseValues.end())
            for (const auto& value : values->second)
                if (!animated.count(value.first)) applyAnimatedValue(value.first, node, value.second, nullptr, tweenDuration);
        if (auto objects = _objects.find(node); objects != _objects.end())
            for (const auto& object : objects->second)
                if (!animated.count(object.first))
                    applyAnimatedValue(object.first, node, Value::Null, object.second, tweenDuration);
    }

    Sequence* completion = Sequence::createWithTwoActions(
        DelayTime::create(sequence->getDuration() + tweenDuration), CallFunc::create([this] { onSequenceCompleted(); }));
    if (completion) _rootNode->runAction(completion);
    if (sequence->getCallbackChannel())
        if (Sequence* action = actionForCallbackChannel(sequence->getCallbackChannel())) _rootNode->runAction(action);
    if (sequence->getSoundChannel())
        if (Sequence* action = actionForSoundChannel(sequence->getSoundChannel())) _rootNode->runAction(action);

    sequence->retain();
    VX_SAFE_RELEASE(_runningSequence);
    _runningSequence = sequence;
}

void VXBAnimationManager::applyFirstFrame(Node* node, VXBSequenceProperty* track, float tweenDuration)
{
    Vector<VXBKeyframe*>& keyframes = track->getKeyframes();
    if (!keyframes.empty()) {
        VXBKeyframe* first = keyframes.at(0);
        applyAnimatedValue(track->getName(), node, first->getValue(), first->getObject(), tweenDuration);
    } else {
        applyAnimatedValue(track->getName(), node, getBaseValue(node, track->getName()),
                           getObject(node, track->getName()), tweenDuration);
    }
}

void VXBAnimationManager::runPropertyTrack(Node* node, VXBSequenceProperty* track, float tweenDuration)
{
    Vector<VXBKeyframe*>& keyframes = track->getKeyframes();
    if (keyframes.size() < 2) return;
    Vector<FiniteTimeAction*> actions;
    const float delay = keyframes.at(0)->getTime() + tweenDuration;
    if (delay > 0) actions.pushBack(DelayTime::create(delay));
    for (ssize_t i = 0; i + 1 < keyframes.size(); ++i) {
        VXBKeyframe* from = keyframes.at(i);
        VXBKeyframe* to = keyframes.at(i + 1);
        if (ActionInterval* action = actionFromKeyframes(from, to, track->getName(), node))
            if (ActionInterval* eased = applyEasing(action, from->getEasingType(), from->getEasingOpt()))
                actions.pushBack(eased);
    }
    if (Sequence* sequence = Sequence::create(actions)) node->runAction(sequence);
}

int VXBAnimationManager::typeOfBaseValue(Node* node, const std::string& name) const
{
    const Value& base = getBaseValue(node, name);
    if (base.getType() != Value::Type::VECTOR || base.asValueVector().size() < 3) return 0;
    return base.asValueVector()[2].asInt();
}

ActionInterval* VXBAnimationManager::actionFromKeyframes(VXBKeyframe* keyframe0, VXBKeyframe* keyframe1,
                                                         const std::string& name, Node* node)
{
    const float duration = keyframe1->getTime() - (keyframe0 ? keyframe0->getTime() : 0.0f);
    const Value& value = keyframe1->getValue();
    float x = 0, y = 0;
    if (name == "rotation") return VXBRotateTo::create(duration, value.asFloat());
    if (name == "rotationX") return VXBRotateXTo::create(duration, value.asFloat());
    if (name == "rotationY") return VXBRotateYTo::create(duration, value.asFloat());
    if (name == "opacity") return FadeTo::create(duration, value.asByte());
    if (name == "color") return TintTo::create(duration, colourOf(value));
    if (name == "visible") {
        FiniteTimeAction* toggle = value.asBool() ? static_cast<FiniteTimeAction*>(Show::create())
                                                  : static_cast<FiniteTimeAction*>(Hide::create());
        return Sequence::createWithTwoActions(DelayTime::create(duration), toggle);
    }
    if (name == "displayFrame") {
        auto* frame = dynamic_cast<SpriteFrame*>(keyframe1->getObject());
        return Sequence::createWithTwoActions(DelayTime::create(duration), VXBSetSpriteFrame::create(frame));
    }
    if (name == "position" && pairOf(value, x, y))
        return MoveTo::create(duration, getAbsolutePosition(Vec2(x, y), typeOfBaseValue(node, name),
                                                            containerSizeOfParent(node), name));
    if (name == "scale" && pairOf(value, x, y)) {
        if (typeOfBaseValue(node, name) == 1) {
            x *= VXBReader::getResolutionScale();
            y *= VXBReader::getResolutionScale();
        }
        return ScaleTo::create(duration, x, y);
    }
    if (name == "skew" && pairOf(value, x, y)) return SkewTo::create(duration, x, y);
    log("VXBReader: Failed to create animation for property: %s", name.c_str());
    return nullptr;
}

ActionInterval* VXBAnimationManager::applyEasing(ActionInterval* action, int easingType, float easingOpt)
{
    // Visible and frame steps are a delay and a switch: easing them would only move the switch.
    if (dynamic_cast<Sequence*>(action)) return action;
    switch (easingType) {
    case 0: return VXBEaseInstant::create(action);
    case 1: return action;
    case 2: return EaseIn::create(action, easingOpt);
    case 3: return EaseOut::create(action, easingOpt);
    case 4: return EaseInOut::create(action, easingOpt);
    case 5: return EaseElasticIn::create(action, easingOpt);
    case 6: return EaseElasticOut::create(action, easingOpt);
    case 7: return EaseElasticInOut::create(action, easingOpt);
    case 8: return EaseBounceIn::create(action);
    case 9: return EaseBounceOut::create(action);
    case 10: return EaseBounceInOut::create(action);
    case 11: return EaseBackIn::create(action);
    case 12: return EaseBackOut::create(action);
    case 13: return EaseBackInOut::create(action);
    default: log("VXBReader: Unknown easing type %d", easingType); return action;
    }
}

void VXBAnimationManager::applyAnimatedValue(const std::string& name, Node* node, const Value& value, Ref* object,
                                             float tweenDuration)
{
    if (tweenDuration > 0) {
        VXBKeyframe* keyframe = VXBKeyframe::create();
        keyframe->setObject(object);
        keyframe->setValue(value);
        keyframe->setTime(tweenDuration);
        keyframe->setEasingType(1);
        if (ActionInterval* action = actionFromKeyframes(nullptr, keyframe, name, node)) node->runAction(action);
        return;
    }
    float x = 0, y = 0;
    if (name == "position") {
        if (pairOf(value, x, y))
            node->setPosition(getAbsolutePosition(Vec2(x, y), typeOfBaseValue(node, name), containerSizeOfParent(node),
                                                  name));
    } else if (name == "scale") {
        if (pairOf(value, x, y)) setRelativeScale(node, x, y, typeOfBaseValue(node, name), name);
    } else if (name == "skew") {
        if (pairOf(value, x, y)) {
            node->setSkewX(x);
            node->setSkewY(y);
        }
    } else if (name == "rotation") {
        node->setRotation(value.asFloat());
    } else if (name == "rotationX") {
        node->setRotationSkewX(value.asFloat());
    } else if (name == "rotationY") {
        node->setRotationSkewY(value.asFloat());
    } else if (name == "opacity") {
        node->setOpacity(value.asByte());
    } else if (name == "displayFrame") {
        auto* sprite = dynamic_cast<Sprite*>(node);
        auto* frame = dynamic_cast<SpriteFrame*>(object);
        if (sprite && frame) sprite->setSpriteFrame(frame);
    } else if (name == "color") {
        node->setColor(colourOf(value));
    } else if (name == "visible") {
        node->setVisible(value.asBool());
    } else {
        log("unsupported property name is %s", name.c_str());
    }
}

namespace {

// A channel's keyframes as one sequence: a delay up to each keyframe, then the action it makes (when
// it makes one). None when no keyframe makes an action.
template <class MakeAction>
Sequence* channelSequence(VXBSequenceProperty* channel, size_t fieldCount, MakeAction makeAction)
{
    if (!channel) return nullptr;
    Vector<FiniteTimeAction*> actions;
    float lastTime = 0.0f;
    bool made = false;
    for (VXBKeyframe* keyframe : channel->getKeyframes()) {
        if (keyframe->getTime() - lastTime > 0) actions.pushBack(DelayTime::create(keyframe->getTime() - lastTime));
        lastTime = keyframe->getTime();
        const Value& value = keyframe->getValue();
        if (value.getType() != Value::Type::VECTOR || value.asValueVector().size() < fieldCount) continue;
        if (FiniteTimeAction* action = makeAction(value.asValueVector())) {
            actions.pushBack(action);
            made = true;
        }
    }
    return made ? Sequence::create(actions) : nullptr;
}

} // namespace

Sequence* VXBAnimationManager::actionForCallbackChannel(VXBSequenceProperty* channel)
{
    return channelSequence(channel, 2, [this](const ValueVector& fields) -> FiniteTimeAction* {
        const std::string name = fields[0].asString();
        const int targetType = fields[1].asInt();
        if (_jsControlled) {
            CallFunc* registered = _keyframeCallFuncs.at(std::to_string(targetType) + ":" + name);
            return registered ? registered->clone() : nullptr;
        }
        Ref* target = targetType == 1 ? static_cast<Ref*>(_rootNode) : targetType == 2 ? _owner : nullptr;
        if (!target || name.empty()) return nullptr;
        auto* resolver = dynamic_cast<VXBSelectorResolver*>(target);
        SEL_CallFuncN handler = resolver ? resolver->resolveCallFuncSelector(target, name) : nullptr;
        if (!handler) return nullptr;
        target->retain();
        std::shared_ptr<Ref> kept(target, [](Ref* ref) { ref->release(); });
        return CallFuncN::create([kept, handler](Node* node) { (kept.get()->*handler)(node); });
    });
}

Sequence* VXBAnimationManager::actionForSoundChannel(VXBSequenceProperty* channel)
{
    return channelSequence(channel, 4, [](const ValueVector& fields) -> FiniteTimeAction* {
        return VXBSoundEffect::actionWithSoundFile(fields[0].asString(), fields[1].asFloat(), fields[2].asFloat(),
                                                   fields[3].asFloat());
    });
}

void VXBAnimationManager::onSequenceCompleted()
{
    // Nothing runs when a completion outlives its run (the manager stops it with the run).
    if (!_runningSequence) return;
    const std::string name = _runningSequence->getName();
    const int chainedId = _runningSequence->getChainedSequenceId();
    VX_SAFE_RELEASE_NULL(_runningSequence);
    _lastCompletedSequenceName = name;
    if (chainedId != -1) runAnimationsForSequenceIdTweenDuration(chainedId, 0);
    if (_delegate) _delegate->sequenceCompleted(name.c_str());
    if (_completionTarget && _completionCallback) (_completionTarget->*_completionCallback)();
}

} // namespace vexelbuilder
