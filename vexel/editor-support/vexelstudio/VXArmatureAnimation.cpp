#include "vexel/editor-support/vexelstudio/VXArmatureAnimation.h"

#include <cmath>
#include <new>

#include "vexel/editor-support/vexelstudio/VXArmature.h"
#include "vexel/editor-support/vexelstudio/VXArmaturePose.h"
#include "vexel/editor-support/vexelstudio/VXArmatureDatas.h"
#include "vexel/editor-support/vexelstudio/VXBone.h"
#include "vexel/editor-support/vexelstudio/VXDisplayManager.h"
#include "vexel/editor-support/vexelstudio/VXTween.h"

namespace vexelstudio {

ArmatureAnimation* ArmatureAnimation::create(Armature* armature)
{
    return vexel::createAutoreleased(new (std::nothrow) ArmatureAnimation(),
                                     [armature](ArmatureAnimation* a) { return a->init(armature); });
}

void ArmatureAnimation::ArmatureLink::set(Armature* armature)
{
    _player->_armature = armature;
    link(armature);
}

void ArmatureAnimation::ArmatureLink::forget()
{
    _player->_armature = nullptr;
    _player->detachFromArmature();
}

ArmatureAnimation::~ArmatureAnimation()
{
    VX_SAFE_RELEASE(_animationData);
    VX_SAFE_RELEASE(_userObject);
}

bool ArmatureAnimation::init(Armature* armature)
{
    _armatureLink.set(armature);
    _tweenList.clear();
    return true;
}

void ArmatureAnimation::detachFromArmature()
{
    _armatureLink.set(nullptr);
    _movementDataLink.set(nullptr);
    _frameEventQueue.clear();
    _movementEventQueue.clear();
    _tweenList.clear();
    _queueActive = false;
}

void ArmatureAnimation::pause()
{
    for (Tween* tween : _tweenList) tween->pause();
    ProcessBase::pause();
}

void ArmatureAnimation::resume()
{
    for (Tween* tween : _tweenList) tween->resume();
    ProcessBase::resume();
}

void ArmatureAnimation::stop()
{
    for (Tween* tween : _tweenList) tween->stop();
    _tweenList.clear();
    ProcessBase::stop();
}

void ArmatureAnimation::setSpeedScale(float speedScale)
{
    if (speedScale == _speedScale) return;
    _speedScale = speedScale;
    _processScale = _movementData ? _movementData->scale * speedScale : speedScale;
    if (!_armature) return;
    for (const auto& entry : _armature->getBoneDic()) {
        Bone* bone = entry.second;
        bone->getTween()->setProcessScale(_processScale);
        if (Armature* child = bone->getChildArmature())
            if (child->getAnimation()) child->getAnimation()->setSpeedScale(_processScale);
    }
}

void ArmatureAnimation::setAnimationData(AnimationData* data)
{
    if (data == _animationData) return;
    VX_SAFE_RETAIN(data);
    VX_SAFE_RELEASE(_animationData);
    _animationData = data;
}

void ArmatureAnimation::setUserObject(vexel::Ref* userObject)
{
    VX_SAFE_RETAIN(userObject);
    VX_SAFE_RELEASE(_userObject);
    _userObject = userObject;
}

ssize_t ArmatureAnimation::getMovementCount() const
{
    return _animationData ? _animationData->getMovementCount() : 0;
}

std::string ArmatureAnimation::getCurrentMovementID() const { return _isComplete ? std::string() : _movementID; }

void ArmatureAnimation::play(const std::string& name, int durationTo, int loop)
{
    if (name.empty() || !_animationData || !_armature) return;
    _movementDataLink.set(_animationData->getMovement(name));
    if (!_movementData) return;

    _rawDuration = _movementData->duration;
    _movementID = name;
    _processScale = _speedScale * _movementData->scale;
    if (durationTo == -1) durationTo = _movementData->durationTo;
    const int durationTween = _movementData->durationTween == 0 ? _rawDuration : _movementData->durationTween;
    const int tweenEasing = _movementData->tweenEasing;
    if (loop < 0) loop = _movementData->loop ? 1 : 0;

    _queueActive = false;
    ProcessBase::play(durationTo, durationTween, loop, tweenEasing);
    if (_rawDuration == 0) {
        _loopType = LOOP_SINGLE_FRAME;
    } else {
        _durationTween = durationTween;
        _loopType = loop ? LOOP_ENTERING_REPEAT : LOOP_ENTERING_ONCE;
    }

    _tweenList.clear();
    MovementData* movement = _movementData;
    for (const auto& entry : _armature->getBoneDic()) {
        Bone* bone = entry.second;
        MovementBoneData* track = movement->getMovementBoneData(bone->getName());
        Tween* tween = bone->getTween();
        if (track && !track->frameList.empty()) {
            _tweenList.pushBack(tween);
            track->duration = static_cast<float>(movement->duration);
            tween->play(track, durationTo, durationTween, loop, tweenEasing);
            tween->setProcessScale(_processScale);
            if (Armature* child = bone->getChildArmature())
                if (child->getAnimation()) child->getAnimation()->setSpeedScale(_processScale);
        } else if (!bone->isIgnoreMovementBoneData()) {
            bone->getDisplayManager()->changeDisplayWithIndex(-1, false);
            tween->stop();
        }
    }
    _armature->update(0);
}

void ArmatureAnimation::playWithIndex(int index, int durationTo, int loop)
{
    if (!_animationData || index < 0 || static_cast<size_t>(index) >= _animationData->movementNames.size()) return;
    play(_animationData->movementNames[static_cast<size_t>(index)], durationTo, loop);
}

void ArmatureAnimation::playWithNames(const std::vector<std::string>& names, int durationTo, bool loop)
{
    _movementQueue = names;
    _queueLoops = loop;
    _queueDurationTo = durationTo;
    _queueActive = true;
    _queueIndex = 0;
    playNextInList();
}

void ArmatureAnimation::playWithIndexes(const std::vector<int>& indexes, int durationTo, bool loop)
{
    std::vector<std::string> names;
    if (_animationData)
        for (int index : indexes)
            if (index >= 0 && static_cast<size_t>(index) < _animationData->movementNames.size())
                names.push_back(_animationData->movementNames[static_cast<size_t>(index)]);
    playWithNames(names, durationTo, loop);
}

void ArmatureAnimation::playNextInList()
{
    if (!_queueActive || _movementQueue.empty()) return;
    if (_queueLoops) {
        const std::string name = _movementQueue[_queueIndex % _movementQueue.size()];
        _queueIndex = (_queueIndex + 1) % _movementQueue.size();
        play(name, _queueDurationTo, 0);
        _queueActive = true;
    } else if (_queueIndex < _movementQueue.size()) {
        const std::string name = _movementQueue[_queueIndex++];
        play(name, _queueDurationTo, 0);
        _queueActive = true;
    }
}

void ArmatureAnimation::gotoAndPlay(int frameIndex)
{
    if (frameIndex < 0 || !_movementData || frameIndex >= _movementData->duration) return;
    const bool suppressed = _frameEventsSuppressed;
    _frameEventsSuppressed = true;
    _isPlaying = true;
    _isPause = _isComplete = false;
    ProcessBase::seekFrame(frameIndex);
    _currentPercent = percentOfFrame(_curFrameIndex, _movementData->duration);
    _currentFrame = _currentPercent * _nextFrameIndex;
    for (Tween* tween : _tweenList) tween->gotoAndPlay(frameIndex);
    if (_armature) _armature->update(0);
    _frameEventsSuppressed = suppressed;
}

void ArmatureAnimation::gotoAndPause(int frameIndex)
{
    gotoAndPlay(frameIndex);
    pause();
}

void ArmatureAnimation::update(float dt)
{
    // A listener may re-initialise the armature, which lets this player go: it stays alive until
    // this update returns.
    vexel::CallOutScope hold(this);
    ProcessBase::update(dt);
    // Tweens deliver nothing here (their events are queued), so the list holds still; a keyframe
    // may only start a movement of a nested armature, which has a player of its own.
    if (_armature && _armature->pose().isBuilt()) _armature->pose().updateTweens(_tweenList, dt);
    else
        for (ssize_t i = 0; i < _tweenList.size(); ++i) _tweenList.at(i)->update(dt);

    // Events raised while events are delivered (a listener that plays a movement updates the
    // armature from inside) wait for the next update: delivered then, not nested here, so a listener
    // that restarts its movement on every start costs one restart an update, not the stack.
    if (_delivering || (_frameEventQueue.empty() && _movementEventQueue.empty()) || !_armature) return;
    _delivering = true;
    _armature->retain();
    _armature->autorelease();
    std::deque<FrameEvent> frameEvents;
    std::deque<MovementEvent> movementEvents;
    frameEvents.swap(_frameEventQueue);
    movementEvents.swap(_movementEventQueue);
    // A listener may remove a bone that a later event names: each is held until delivery ends.
    vexel::Vector<Bone*> heldBones;
    for (const FrameEvent& event : frameEvents)
        if (event.bone) heldBones.pushBack(event.bone);
    for (; !frameEvents.empty() && _armature; frameEvents.pop_front()) {
        const FrameEvent& event = frameEvents.front();
        // The event of a bone that went before this delivery began goes with it.
        if (event.hadBone && !event.bone) continue;
        _frameEventsSuppressed = true;
        // A copy: the listener may set another one, which would free the one running.
        if (FrameEventListener listener = _frameEventListener)
            listener(event.bone, event.frameEventName, event.originFrameIndex, event.currentFrameIndex);
        _frameEventsSuppressed = false;
    }
    for (; !movementEvents.empty() && _armature; movementEvents.pop_front()) {
        const MovementEvent& event = movementEvents.front();
        if (MovementEventListener listener = _movementEventListener)
            listener(event.armature, event.movementType, event.movementID);
    }
    _delivering = false;
}

void ArmatureAnimation::processFrame()
{
    if (_currentPercent < 1.0f) return;
    switch (_loopType) {
    case LOOP_SINGLE_FRAME:
    case LOOP_ONCE:
        _currentPercent = 1;
        _isComplete = true;
        _isPlaying = false;
        queueMovementEvent(_armature, MOVEMENT_COMPLETE, _movementID);
        playNextInList();
        break;
    case LOOP_ENTERING_ONCE:
        _loopType = LOOP_ONCE;
        _currentFrame = (_currentPercent - 1) * _nextFrameIndex;
        _currentPercent = _durationTween > 0 ? _currentFrame / _durationTween : 1.0f;
        if (_currentPercent >= 1.0f) break;
        _nextFrameIndex = _durationTween;
        queueMovementEvent(_armature, MOVEMENT_START, _movementID);
        break;
    case LOOP_ENTERING_REPEAT:
        _loopType = LOOP_REPEAT;
        _currentPercent = std::fmod(_currentPercent, 1.0f);
        _currentFrame = _nextFrameIndex != 0 ? std::fmod(_currentFrame, static_cast<float>(_nextFrameIndex)) : 0;
        _nextFrameIndex = _durationTween > 1 ? _durationTween : 1;
        queueMovementEvent(_armature, MOVEMENT_START, _movementID);
        break;
    default:
        _currentFrame = std::fmod(_currentFrame, static_cast<float>(_nextFrameIndex));
        queueMovementEvent(_armature, MOVEMENT_LOOP_COMPLETE, _movementID);
        break;
    }
}

void ArmatureAnimation::queueMovementEvent(Armature* armature, MovementEventType type, const std::string& movementID)
{
    if (_movementEventListener) _movementEventQueue.push_back(MovementEvent{armature, type, movementID});
}

void ArmatureAnimation::queueFrameEvent(Bone* bone, const std::string& eventName, int originFrameIndex,
                                        int currentFrameIndex)
{
    if (_frameEventListener)
        _frameEventQueue.push_back(
            FrameEvent{vexel::WeakLink<Bone>(bone), bone != nullptr, eventName, originFrameIndex, currentFrameIndex});
}

} // namespace vexelstudio
