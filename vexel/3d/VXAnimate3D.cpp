#include "vexel/3d/VXAnimate3D.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

#include "vexel/3d/VXSkeleton3D.h"
#include "vexel/3d/VXSprite3D.h"
#include "vexel/3d/VXWalkPrefetch.h"
#include "vexel/core/VXConfiguration.h"
#include "vexel/core/VXDirector.h"
#include "vexel/core/VXEventCustom.h"
#include "vexel/core/VXEventDispatcher.h"
#include "vexel/core/VXLog.h"

namespace vexel {

float Animate3D::s_transitionTime = 0.1f;
std::unordered_map<Node*, Animate3D*> Animate3D::s_runningAnimates;
std::unordered_map<Node*, Animate3D*> Animate3D::s_fadeInAnimates;
std::unordered_map<Node*, Animate3D*> Animate3D::s_fadeOutAnimates;

namespace {

// An animation without a positive length cannot be played: its range would divide by it.
bool playable(const Animation3D* animation)
{
    if (!animation) return false;
    const float length = animation->getDuration();
    if (!(length > 0.0f)) {
        log("Animate3D: an animation of length %g cannot be played", static_cast<double>(length));
        return false;
    }
    return true;
}

template <typename Init>
Animate3D* createAnimate(Init init)
{
    auto* animate = new (std::nothrow) Animate3D();
    if (!animate) return nullptr;
    if (!init(animate)) {
        delete animate;
        return nullptr;
    }
    animate->autorelease();
    return animate;
}

// Depth first, each node before its children, in a loop: a tree may be deep.
Node* findNodeByName(Node* node, const std::string& name)
{
    std::vector<Node*> pending(node->getChildrenToWalk().rbegin(), node->getChildrenToWalk().rend());
    while (!pending.empty()) {
        Node* next = pending.back();
        pending.pop_back();
        if (!next) continue;
        if (next->getName() == name) return next;
        const Vector<Node*>& children = next->getChildrenToWalk();
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
    return nullptr;
}

void eraseEntriesOf(std::unordered_map<Node*, Animate3D*>& map, const Animate3D* animate)
{
    for (auto it = map.begin(); it != map.end();) {
        it = it->second == animate ? map.erase(it) : std::next(it);
    }
}

} // namespace

Animate3D* Animate3D::create(Animation3D* animation)
{
    if (!playable(animation)) return nullptr;
    return createAnimate([&](Animate3D* a) { return a->init(animation); });
}

Animate3D* Animate3D::create(Animation3D* animation, float fromTime, float duration)
{
    if (!playable(animation)) return nullptr;
    return createAnimate([&](Animate3D* a) { return a->init(animation, fromTime, duration); });
}

Animate3D* Animate3D::createWithFrames(Animation3D* animation, int startFrame, int endFrame, float frameRate)
{
    if (!playable(animation)) return nullptr;
    return createAnimate([&](Animate3D* a) { return a->initWithFrames(animation, startFrame, endFrame, frameRate); });
}

bool Animate3D::init(Animation3D* animation)
{
    if (!animation) return false;
    takeAnimation(animation);
    setDuration(animation->getDuration());
    setOriginInterval(animation->getDuration());
    setQuality(static_cast<Animate3DQuality>(Configuration::getInstance()->getAnimate3DQuality()));
    return true;
}

bool Animate3D::init(Animation3D* animation, float fromTime, float duration)
{
    if (!playable(animation)) return false;
    const float length = animation->getDuration();
    const float played = length - fromTime < duration ? length - fromTime : duration;
    if (played < 0.0f || std::isnan(played)) {
        log("Animate3D: the range from %g s lies past the animation's %g s", static_cast<double>(fromTime),
            static_cast<double>(length));
        return false;
    }
    _startFraction = fromTime / length;
    _spanFraction = played / length;
    setDuration(played);
    setOriginInterval(played);
    takeAnimation(animation);
    setQuality(static_cast<Animate3DQuality>(Configuration::getInstance()->getAnimate3DQuality()));
    return true;
}

bool Animate3D::initWithFrames(Animation3D* animation, int startFrame, int endFrame, float frameRate)
{
    if (!(frameRate > 0.0f)) return false;
    _frameRate = frameRate;
    const float perFrame = 1.0f / frameRate;
    return init(animation, static_cast<float>(startFrame) * perFrame, static_cast<float>(endFrame - startFrame) * perFrame);
}

void Animate3D::setSpeed(float speed)
{
    _speedMagnitude = std::fabs(speed);
    _reversed = speed < 0.0f;
    _duration = _originInterval / _speedMagnitude;
}

void Animate3D::setWeight(float weight)
{
    _weight = std::fabs(weight);
}

void Animate3D::setQuality(Animate3DQuality quality)
{
    if (quality == Animate3DQuality::HIGH) {
        _translationInterpolation = AnimationInterpolation::LINEAR;
        _rotationInterpolation = AnimationInterpolation::QUATERNION_SLERP;
        _scaleInterpolation = AnimationInterpolation::LINEAR;
    } else if (quality == Animate3DQuality::LOW) {
        _translationInterpolation = AnimationInterpolation::NEAREST;
        _rotationInterpolation = AnimationInterpolation::NEAREST;
        _scaleInterpolation = AnimationInterpolation::NEAREST;
    }
    _quality = quality;
}

void Animate3D::setKeyFrameUserInfo(int keyFrame, const ValueMap& userInfo)
{
    _keyFrameUserInfos[keyFrame] = userInfo;
}

const ValueMap* Animate3D::getKeyFrameUserInfo(int keyFrame) const
{
    auto found = _keyFrameUserInfos.find(keyFrame);
    return found == _keyFrameUserInfos.end() ? nullptr : &found->second;
}

void Animate3D::setTransitionTime(float transitionTime)
{
    if (transitionTime >= 0.0f) s_transitionTime = transitionTime;
}

void Animate3D::removeFromMap()
{
    // By the action, not by its target: an entry of a target that died in between goes as well.
    eraseEntriesOf(s_fadeInAnimates, this);
    eraseEntriesOf(s_fadeOutAnimates, this);
    eraseEntriesOf(s_runningAnimates, this);
}

Animate3D* Animate3D::clone() const
{
    Animate3D* copy = Animate3D::create(_animation);
    if (!copy) return nullptr;
    copy->_speedMagnitude = _speedMagnitude;
    copy->_weight = _weight;
    copy->_startFraction = _startFraction;
    copy->_spanFraction = _spanFraction;
    copy->_reversed = _reversed;
    copy->_duration = _duration;
    copy->_elapsed = _elapsed;
    copy->_originInterval = _originInterval;
    return copy;
}

Animate3D* Animate3D::reverse() const
{
    Animate3D* copy = clone();
    if (copy) copy->_reversed = !_reversed;
    return copy;
}

void Animate3D::takeAnimation(Animation3D* animation)
{
    if (animation == _animation) return;
    animation->retain();
    Animation3D* previous = _animation;
    _animation = animation;
    // A running action re-initialised (a script may do that from a key frame's listener too)
    // plays the new curves from its next step: those it holds are the previous animation's,
    // which this may have held the last reference to.
    if (_target) buildCurveMaps(_target);
    VX_SAFE_RELEASE(previous);
}

void Animate3D::buildCurveMaps(Node* target)
{
    _boneCurves.clear();
    _curveBones.clear();
    VX_SAFE_RELEASE_NULL(_boneOwner);
    _boneFrames = nullptr;
    _boneFrameCount = 0;
    _nodeCurves.clear();
    _targetIsSprite = false;
    _targetSkeleton = nullptr;
    if (!_animation || !target) return;
    auto nodeSearch = [&](const std::string& name, Animation3D::Curve* curve) {
        Node* node = target->getName() == name ? target : findNodeByName(target, name);
        if (node && curve) _nodeCurves.push_back(std::make_unique<NodeCurve>(node, curve));
    };
    auto* sprite = dynamic_cast<Sprite3D*>(target);
    Skeleton3D* skeleton = sprite ? sprite->getSkeleton() : nullptr;
    _targetIsSprite = sprite != nullptr;
    _targetSkeleton = skeleton;
    for (const auto& entry : _animation->getBoneCurves()) {
        if (sprite) {
            if (!skeleton) continue;
            if (Bone3D* bone = skeleton->getBoneByName(entry.first)) {
                // A flat list: the frames walk it in order, with no look-up.
                const auto same = std::find(_curveBones.begin(), _curveBones.end(), bone);
                const size_t index = static_cast<size_t>(same - _curveBones.begin());
                if (same == _curveBones.end()) {
                    _curveBones.push_back(bone);
                    _boneCurves.emplace_back();
                }
                BoneCurve& known = _boneCurves[index];
                known.slot = bone->getStateOwner() == skeleton
                                 ? static_cast<int32_t>(bone->frameBlend() - skeleton->frameBlends())
                                 : -1;
                known.curve = _animation->getBoneCurveByName(entry.first);
                continue;
            }
        }
        nodeSearch(entry.first, entry.second);
    }
    if (!_boneCurves.empty()) {
        _boneOwner = skeleton;
        _boneOwner->retain();
        _boneOwnerRevision = skeleton->getStateRevision();
        _boneFrames = skeleton->frameBlends();
        _boneFrameCount = skeleton->frameBlendCount();
    }
}

void Animate3D::startWithTarget(Node* target)
{
    Node* previous = _target;
    ActionInterval::startWithTarget(target);
    if (target != previous) buildCurveMaps(target);

    auto playing = s_runningAnimates.find(target);
    if (playing != s_runningAnimates.end()) {
        Animate3D* current = playing->second;
        if (current == this) return;
        if (s_transitionTime >= 0.001f) {
            s_fadeOutAnimates[target] = current;
            current->_state = State::FADE_OUT;
            current->_weight = 1.0f;
            current->_transitionElapsed = 0.0f;
            current->_previousTime = 0.0f;
            s_fadeInAnimates[target] = this;
            _state = State::FADE_IN;
            _weight = 0.0f;
            _transitionElapsed = 0.0f;
            _previousTime = 0.0f;
            return;
        }
    } else {
        s_fadeInAnimates.erase(target);
    }
    s_runningAnimates[target] = this;
    _state = State::RUNNING;
    _weight = 1.0f;
}

void Animate3D::stop()
{
    removeFromMap();
    _boneCurves.clear();
    _curveBones.clear();
    VX_SAFE_RELEASE_NULL(_boneOwner);
    _boneFrames = nullptr;
    _boneFrameCount = 0;
    _nodeCurves.clear();
    _targetIsSprite = false;
    _targetSkeleton = nullptr;
    ActionInterval::stop();
}

void Animate3D::step(float dt)
{
    ActionInterval::step(dt);
}

void Animate3D::evaluateCurve(const Animation3D::Curve* curve, float time, float* translation, float* rotation,
                              float* scale, int* segments) const
{
    if (curve->translationCurve)
        curve->translationCurve->evaluate(time, translation, _translationInterpolation, segments[0]);
    if (curve->rotationCurve) curve->rotationCurve->evaluate(time, rotation, _rotationInterpolation, segments[1]);
    if (curve->scaleCurve) curve->scaleCurve->evaluate(time, scale, _scaleInterpolation, segments[2]);
}

void Animate3D::update(float t)
{
    Node* target = _target;
    if (!target) return;
    const float duration = _duration;
    if (_state == State::FADE_IN && _previousTime > 0.0f) {
        _transitionElapsed += (t - _previousTime) * duration;
        _weight = _transitionElapsed / s_transitionTime;
        if (_weight >= 1.0f) {
            _transitionElapsed = s_transitionTime;
            _weight = 1.0f;
            _state = State::RUNNING;
            s_fadeInAnimates.erase(target);
            s_runningAnimates[target] = this;
        }
    } else if (_state == State::FADE_OUT && _previousTime > 0.0f) {
        _transitionElapsed += (t - _previousTime) * duration;
        _weight = 1.0f - _transitionElapsed / s_transitionTime;
        if (_weight <= 0.0f) {
            _transitionElapsed = s_transitionTime;
            _weight = 0.0f;
            s_fadeOutAnimates.erase(target);
            // Removing releases this action, perhaps for the last time: nothing of it is touched after.
            target->stopAction(this);
            return;
        }
    }

    float previous = _previousTime;
    _previousTime = t;
    if (_quality == Animate3DQuality::NONE || _weight <= 0.0f) return;
    if (_reversed) {
        t = 1.0f - t;
        previous = 1.0f - previous;
    }
    const float evaluation = _startFraction + t * _spanFraction;

    // What the bone curves read and write, asked for at once ahead of the look at the skeleton
    // (unless the animation before asked for it): the curves write the frame lines in their own
    // order, and a frame visits every sprite. The next animation's a step ahead, its frame lines
    // a bone's share at a time, so that this one's own loads do not wait behind all of them; of
    // the action, the members up to the key frames' events, which a step without events never
    // reads.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
    constexpr size_t kSteppedBytes = offsetof(Animate3D, _keyFrameEvents);
#pragma GCC diagnostic pop
    static WalkPrefetch walk;
    bool foreseen = false;
    WalkPrefetch::Span nextFrames = walk.visitAskingLater(
        {_boneCurves.data(), _boneCurves.size() * sizeof(BoneCurve)},
        {_boneFrames, _boneFrameCount * sizeof(Bone3D::FrameBlend)}, {this, kSteppedBytes},
        {_boneOwner, _boneOwner ? Skeleton3D::refreshedBytes() : 0}, &foreseen);
    if (!foreseen) {
        for (size_t i = 0; i < _boneFrameCount; ++i) __builtin_prefetch(_boneFrames + i, 1);
        const char* curves = reinterpret_cast<const char*>(_boneCurves.data());
        for (size_t offset = 0; offset < _boneCurves.size() * sizeof(BoneCurve); offset += 64)
            __builtin_prefetch(curves + offset);
    }
    // A skeleton that let its bones go, or a sprite given another model (a script may do either
    // while this plays): the bones are looked up again, and those that went are no longer animated.
    if ((_boneOwner && _boneOwner->getStateRevision() != _boneOwnerRevision) ||
        (_targetIsSprite && static_cast<Sprite3D*>(target)->getSkeleton() != _targetSkeleton.get()))
        buildCurveMaps(target);
    for (size_t i = 0; i < _boneCurves.size(); ++i) {
        WalkPrefetch::prefetchFront(nextFrames, 1);
        BoneCurve& entry = _boneCurves[i];
        const Animation3D::Curve* curve = entry.curve;
        if (!curve) continue;
        const Animation3D::Curve::Values& values = curve->evaluate(
            evaluation, _translationInterpolation, _rotationInterpolation, _scaleInterpolation, entry.segments);
        const float* t = curve->translationCurve ? values.translation : nullptr;
        const float* r = curve->rotationCurve ? values.rotation : nullptr;
        const float* s = curve->scaleCurve ? values.scale : nullptr;
        // Straight into the skeleton's arrays when this is the bone's first contributor of the frame.
        if (entry.slot >= 0 && Bone3D::writeFirstContribution(_boneFrames[entry.slot], t, r, s, this, _weight))
            continue;
        _curveBones[i]->setAnimationValue(t, r, s, this, _weight);
    }
    WalkPrefetch::prefetchFront(nextFrames, SIZE_MAX);
    for (const auto& entry : _nodeCurves) {
        if (!entry->node || !entry->curve) continue;
        float translation[3];
        float rotation[4];
        float scale[3];
        int segments[3] = {-1, -1, -1};
        evaluateCurve(entry->curve, evaluation, translation, rotation, scale, segments);
        Mat4 transform;
        if (entry->curve->translationCurve) transform.translate(translation[0], translation[1], translation[2]);
        if (entry->curve->rotationCurve) transform.rotate(Quaternion(rotation[0], rotation[1], rotation[2], rotation[3]));
        if (entry->curve->scaleCurve) transform.scale(scale[0], scale[1], scale[2]);
        entry->node->setAdditionalTransform(&transform);
    }
    if (!_keyFrameUserInfos.empty()) postKeyFrameEvents(previous, evaluation);
}

void Animate3D::postKeyFrameEvents(float previousTime, float currentTime)
{
    const float frames = _duration * _frameRate;
    const float previousFrame = (_startFraction + previousTime * _spanFraction) * frames;
    const float currentFrame = currentTime * frames;
    std::vector<KeyFrameEventInfo*> reached;
    for (auto& entry : _keyFrameUserInfos) {
        const float frame = static_cast<float>(entry.first);
        const bool passed = _reversed ? (currentFrame <= frame && frame < previousFrame)
                                      : (previousFrame <= frame && frame < currentFrame);
        if (!passed) continue;
        EventCustom*& event = _keyFrameEvents[entry.first];
        if (!event) event = new EventCustom(kDisplayedNotification);
        KeyFrameEventInfo& info = _displayedEventInfos[entry.first];
        info.frame = entry.first;
        info.target = _target;
        info.userInfo = &entry.second;
        event->setUserData(&info);
        reached.push_back(&info);
    }
    // The map is ordered: ascending forward, descending when reversed.
    if (_reversed) std::reverse(reached.begin(), reached.end());
    Director* director = Director::getInstanceIfCreated();
    EventDispatcher* dispatcher = director ? director->getEventDispatcher() : nullptr;
    if (!dispatcher) return;
    // Retained while listeners run: one of them may stop this action.
    retain();
    for (KeyFrameEventInfo* info : reached) dispatcher->dispatchEvent(_keyFrameEvents[info->frame]);
    release();
}

Animate3D::~Animate3D()
{
    removeFromMap();
    for (auto& entry : _keyFrameEvents) delete entry.second;
    VX_SAFE_RELEASE(_boneOwner);
    VX_SAFE_RELEASE(_animation);
}

} // namespace vexel
