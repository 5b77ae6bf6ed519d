#include "vexel/editor-support/vexelstudio/VXTween.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <new>

#include "vexel/actions/VXTweenFunction.h"
#include "vexel/editor-support/vexelstudio/VXArmature.h"
#include "vexel/editor-support/vexelstudio/VXArmatureAnimation.h"
#include "vexel/editor-support/vexelstudio/VXArmatureDatas.h"
#include "vexel/editor-support/vexelstudio/VXBone.h"
#include "vexel/editor-support/vexelstudio/VXBoneTransformMath.h"
#include "vexel/editor-support/vexelstudio/VXDisplayManager.h"
#include "vexel/editor-support/vexelstudio/VXReaderSupport.h"

namespace vexelstudio {
namespace {

constexpr double kHalfPi = 1.5707963267948966;
// A custom curve reads the y values of four control points: eight parameters.
constexpr int kCustomCurveParams = 8;
// How many tweens a pass that searches the keyframes asks for the lines of at once (some twenty
// lines each, which a batch keeps in the first two cache levels).
constexpr ssize_t kSearchBatch = 32;

} // namespace

Tween* Tween::create(Bone* bone)
{
    return vexel::createAutoreleased(new (std::nothrow) Tween(), [bone](Tween* t) { return t->init(bone); });
}

Tween::~Tween()
{
    VX_SAFE_RELEASE(_animation);
    VX_SAFE_RELEASE(_from);
    VX_SAFE_RELEASE(_between);
}

inline float Tween::easedTime(float playedTime, const float* easingParams, bool shortCurve) const
{
    return segmentEasedTime(playedTime, _segmentStartFrame, _betweenDuration, _frameTweenEasing, _tweenEasing,
                            _pastLastFrame, easingParams, shortCurve);
}

bool Tween::init(Bone* bone)
{
    catchUpClock();
    VX_SAFE_RELEASE(_from);
    VX_SAFE_RELEASE(_between);
    _from = new (std::nothrow) FrameData();
    _between = new (std::nothrow) FrameData();
    if (!_from || !_between || !bone || !bone->getTweenData()) return false;
    _boneLink.set(bone);
    _tweenDataLink.set(bone->getTweenData());
    _tweenData->displayIndex = -1;
    setAnimation(bone->getArmature() ? bone->getArmature()->getAnimation() : nullptr);
    return true;
}

void Tween::setAnimation(ArmatureAnimation* animation)
{
    if (animation == _animation) return;
    VX_SAFE_RETAIN(animation);
    VX_SAFE_RELEASE(_animation);
    _animation = animation;
}

void Tween::TrackLink::set(MovementBoneData* track)
{
    _tween->_movementBoneData = track;
    link(track);
}

void Tween::TrackLink::forget()
{
    _tween->catchUpClock();
    _tween->_movementBoneData = nullptr;
}

void Tween::setMovementBoneData(MovementBoneData* data)
{
    catchUpClock();
    _movementBoneDataLink.set(data);
}

void Tween::releaseClock()
{
    Armature* armature = _bone ? _bone->getArmature() : nullptr;
    if (armature) armature->pose().releaseClock(this);
    _clockInPose = false;
}

void Tween::forgetBone()
{
    catchUpClock();
    _boneLink.set(nullptr);
    _tweenDataLink.set(nullptr);
    _movementBoneDataLink.set(nullptr);
    ProcessBase::stop();
}

void Tween::takeBonePose()
{
    if (_bone && _poseIndex != UINT32_MAX) {
        if (Armature* armature = _bone->getArmature()) armature->pose().releaseTween(_bone);
    }
}

void Tween::update(float dt)
{
    catchUpClock();
    takeBonePose();
    ProcessBase::update(dt);
}

void Tween::prefetchSearchTargets() const
{
    // The segment's records are written up to their easing parameters, which lie apart from the
    // record's start by more than a line: every line up to them, wherever the record starts.
    // A clocked tween's step leaves them to the keyframes until it leaves the clock.
    for (const FrameData* record : {_from, _between}) {
        if (!record || _clockInPose) continue;
        const char* p = reinterpret_cast<const char*>(record);
        const char* end = reinterpret_cast<const char*>(&record->easingParams + 1);
        for (; p < end; p += 64) __builtin_prefetch(p, 1);
        __builtin_prefetch(end - 1, 1);
    }
    __builtin_prefetch(_tweenData);
    if (_bone) _bone->prefetchForKeyFrame();
}

void Tween::loadSegmentInto(ArmaturePose::Entry& e, ArmaturePose::EntryTween& w)
{
    // The pose the entry holds is worked out from the segment it replaces.
    if (e.tweenInPose) ArmaturePose::releaseHeldTween(e, w);
    const float from[6] = {_from->x, _from->y, _from->skewX, _from->skewY, _from->scaleX, _from->scaleY};
    const float between[6] = {_between->x, _between->y, _between->skewX, _between->skewY, _between->scaleX, _between->scaleY};
    for (int k = 0; k < 6; ++k) {
        e.from[k] = from[k];
        e.between[k] = between[k];
    }
    e.fromIsTween = _from->isTween;
    w.colorSegment = _between->isUseColorInfo;
    e.easingParams = _from->easingParams;
    e.shortCurve = _from->easingParamCount < kCustomCurveParams;
    _segmentChanged = false;
}

void Tween::settleSegment(ArmaturePose::Entry& e, ArmaturePose::EntryTween& w)
{
    if (w.segmentOwed) {
        w.segmentOwed = false;
        _fromIndex = w.fromIndex;
        _toIndex = w.toIndex;
        _pastLastFrame = e.pastLastFrame;
        _segmentStartFrame = e.segmentStartFrame;
        _betweenDuration = e.betweenDuration;
        _frameTweenEasing = e.frameTweenEasing;
    }
    FrameData* from = w.pendingFrom;
    FrameData* to = w.pendingTo;
    if (!from) return;
    w.pendingFrom = w.pendingTo = nullptr;
    if (_from && _between) {
        _from->copy(from);
        _between->subtract(from, to, false);
        e.easingParams = _from->easingParams;
    }
    from->release();
    to->release();
}

namespace {

// The segment a step on the clock enters, as locateSegment would find it.
struct ClockStep {
    FrameData* from;
    FrameData* to;
    int fromIndex, toIndex;
    bool pastLastFrame;
};

// locateSegment's search from the entry's copy of the tween's segment, for a track whose keyframes
// on the way fire no event and set a plain segment: false where the general search must run.
inline bool findClockStep(const ArmaturePose::Entry& e, const ArmaturePose::EntryTween& w, float playedTime,
                          ClockStep& step)
{
    if (w.colorSegment || !w.track || w.track->delay != 0) return false;
    const vexel::Vector<FrameData*>& frames = w.track->frameList;
    const ssize_t length = frames.size();
    if (length < 1 || w.toIndex < 0 || w.toIndex >= length) return false;
    // Every index below lies inside the list, which holds no null.
    const auto list = frames.begin();
    if (playedTime < list[0]->frameIndex) return false;
    bool pastLastFrame = false;
    if (playedTime >= list[length - 1]->frameIndex) {
        if (e.pastLastFrame) return false;
        pastLastFrame = true;
    }
    ssize_t fromIndex = w.fromIndex, toIndex = w.toIndex;
    FrameData* from = nullptr;
    FrameData* to = nullptr;
    for (ssize_t k = 0; k < length; ++k) {
        fromIndex = toIndex;
        from = list[fromIndex];
        toIndex = toIndex + 1 >= length ? 0 : toIndex + 1;
        to = list[toIndex];
        // A crossed keyframe's event is the general search's to report.
        if (!from->eventName.empty()) return false;
        if (playedTime == from->frameIndex || (pastLastFrame && fromIndex == length - 1) ||
            (playedTime >= from->frameIndex && playedTime < to->frameIndex))
            break;
    }
    // Segments with a hidden end, a held keyframe, colours or whole turns: the general search.
    if (from->displayIndex < 0 || to->displayIndex < 0 || !from->isTween || from->isUseColorInfo ||
        to->isUseColorInfo || to->tweenRotate != 0)
        return false;
    step = {from, to, static_cast<int>(fromIndex), static_cast<int>(toIndex), pastLastFrame};
    return true;
}

// What entering a keyframe sets on the bone (see Tween::enterKeyFrame), as the entry keeps it.
struct KeyFrameState {
    int displayIndex, tweenZOrder, boneZOrder;
    vexel::BlendFunc blend;

    KeyFrameState(const ArmaturePose::Entry& e, const ArmaturePose::EntryTween& w, const FrameData* keyFrame)
        : displayIndex(keyFrame->displayIndex), tweenZOrder(keyFrame->zOrder), blend(keyFrame->blendFunc)
    {
        long long zOrder = keyFrame->zOrder;
        if (e.combined && w.boneData) zOrder += w.boneData->zOrder;
        boneZOrder = static_cast<int>(std::clamp<long long>(zOrder, INT_MIN, INT_MAX));
    }
    // The bone holds this state already: entering the keyframe would change nothing.
    bool heldBy(const ArmaturePose::EntryTween& w) const
    {
        return w.keyStateKnown && displayIndex == w.keyDisplayIndex && tweenZOrder == w.keyTweenZOrder &&
            boneZOrder == w.keyBoneZOrder && blend.src == w.keyBlendSrc && blend.dst == w.keyBlendDst;
    }
};

// The step's segment into the entry: its numbers, and its keyframes, which the tween's records are
// written from when it leaves the clock (setSegment's records, no limit on the skews). The pose
// the entry holds is still worked out from the segment it leaves: the new from and between are
// written by placeClockStep.
inline void takeClockStep(ArmaturePose::Entry& e, ArmaturePose::EntryTween& w, const ClockStep& step)
{
    FrameData* from = step.from;
    FrameData* to = step.to;
    w.fromIndex = step.fromIndex;
    w.toIndex = step.toIndex;
    e.pastLastFrame = step.pastLastFrame;
    e.segmentStartFrame = from->frameIndex;
    e.betweenDuration = truncateToInt(double(to->frameIndex) - from->frameIndex);
    e.frameTweenEasing = from->tweenEasing;
    w.segmentOwed = true;
    // The segment before, if a step left it too, is no longer anyone's to write. A loop round two
    // keyframes steps between the same two, in turn: holding them again in the other order
    // changes no count.
    const bool heldAlready = (from == w.pendingFrom && to == w.pendingTo) || (from == w.pendingTo && to == w.pendingFrom);
    if (!heldAlready) {
        from->retain();
        to->retain();
        if (w.pendingFrom) {
            w.pendingFrom->release();
            w.pendingTo->release();
        }
    }
    w.pendingFrom = from;
    w.pendingTo = to;
    e.fromIsTween = true;
    e.easingParams = from->easingParams;
    e.shortCurve = from->easingParamCount < kCustomCurveParams;
}

// The segment's start and its change to the end (x, y, skewX, skewY, scaleX, scaleY).
inline void readClockStep(const ClockStep& step, float* start, float* between)
{
    const FrameData* from = step.from;
    const FrameData* to = step.to;
    const float s[6] = {from->x, from->y, from->skewX, from->skewY, from->scaleX, from->scaleY};
    const float b[6] = {to->x, to->y, to->skewX, to->skewY, to->scaleX, to->scaleY};
    for (int k = 0; k < 6; ++k) {
        start[k] = s[k];
        between[k] = b[k] - s[k];
    }
}

// The entry's pose at eased time t through the segment the step entered.
inline void placeClockStep(ArmaturePose::Entry& e, const ArmaturePose::EntryTween& w, const float* start,
                           const float* between, float t)
{
    // A segment that does not tween keeps the pose it has, which its record holds from here.
    const bool holds = e.frameTweenEasing == kNoTweenEasing;
    if (holds && e.tweenInPose) ArmaturePose::releaseHeldTween(e, w);
    std::memcpy(e.from, start, sizeof(e.from));
    std::memcpy(e.between, between, sizeof(e.between));
    if (holds) return;
    ArmaturePose::placeTween(e, t);
    e.dirty = true;
}

} // namespace

bool Tween::stepSegmentOnClock(ArmaturePose& pose, uint32_t index, float playedTime)
{
    // locateSegment and setSegment for the common case, in their order and arithmetic, from the
    // entry's copy of the tween's segment: the tween itself is read only to enter a keyframe whose
    // values the entry does not know, and its segment fields are written when it leaves the clock.
    ArmaturePose::Entry* e = pose.entryAt(index, this);
    if (!e) return false;
    ArmaturePose::EntryTween* w = &pose.tweenAt(index);
    ClockStep step;
    if (!findClockStep(*e, *w, playedTime, step)) return false;
    takeClockStep(*e, *w, step);
    float start[6], between[6];
    readClockStep(step, start, between);
    // The eased time first: entering the keyframe may let the pose go, and its keyframes with it.
    const float t = ArmaturePose::easedTime(*e, playedTime);
    // Entering it may change the bone's display, which lets the pose go (and writes the records).
    // The values it would set are read before, for the same reason.
    const KeyFrameState key(*e, *w, step.from);
    if (!key.heldBy(*w)) {
        enterKeyFrame(step.from);
        if ((e = pose.entryAt(index, this))) {
            w = &pose.tweenAt(index);
            if (w->keyFramesPlain && (!e->combined || w->boneData)) {
                w->keyStateKnown = true;
                w->keyDisplayIndex = key.displayIndex;
                w->keyTweenZOrder = key.tweenZOrder;
                w->keyBoneZOrder = key.boneZOrder;
                w->keyBlendSrc = key.blend.src;
                w->keyBlendDst = key.blend.dst;
            }
        }
        e = pose.entryAt(index, this);
        if (!e) {
            apply(t);
            return true;
        }
    }
    placeClockStep(*e, pose.tweenAt(index), start, between, t);
    return true;
}

inline bool ArmaturePose::stepQuietlyOnClock(Entry& e, EntryTween& w, float playedTime, float* start, float* between)
{
    // Tween::stepSegmentOnClock where the keyframe it enters would change nothing on the bone: the
    // same step, with no keyframe entered, which reads neither the tween nor the bone.
    ClockStep step;
    if (!w.keyStateKnown || !findClockStep(e, w, playedTime, step) || !KeyFrameState(e, w, step.from).heldBy(w))
        return false;
    takeClockStep(e, w, step);
    readClockStep(step, start, between);
    return true;
}

bool Tween::advanceInPose(float dt, ArmaturePose& pose, uint32_t index)
{
    // ProcessBase::update, processFrame, locateSegment and interpolateTransform for a pass of a
    // looping or playing movement past its transition, in their arithmetic and order. Inside the
    // current segment it is all done here; a pass that leaves it (or wraps round the loop) takes
    // the general search, with its events and keyframe entries, and interpolates here again.
    ArmaturePose::Entry* e = pose.entryAt(index, this);
    if (_isComplete || _isPause) return true;
    if (!(dt <= 1.0f) || _rawDuration < 1) return true;
    if (_nextFrameIndex <= 0 || _loopType < 0 || !_bone || !_tweenData || !_movementBoneData) return false;
    if (_segmentChanged) loadSegmentInto(*e, pose.tweenAt(index));
    if (pose.tweenAt(index).colorSegment) return false;
    const float frame = _currentFrame + _processScale * (dt / _frameInterval);
    const float percent = frame / _nextFrameIndex;
    const bool wrapped = !(percent < 1);
    // A movement played once completes at its end, and a percent that is no number is the
    // general update's to deal with.
    if (wrapped && (_loopType == LOOP_ONCE || !(percent >= 1))) return false;
    const float playedTime = percent * (static_cast<float>(_rawDuration) - 1);
    const bool inside =
        !wrapped && !(playedTime < _segmentStartFrame || playedTime >= double(_segmentStartFrame) + _betweenDuration);
    _currentPercent = percent;
    const float frames = static_cast<float>(_nextFrameIndex);
    _currentFrame = frame >= 0 && frame < frames ? frame : std::fmod(frame, frames);
    if (wrapped) _currentFrame = std::fmod(_currentFrame, frames);
    return placeInPose(pose, index, inside, playedTime, percent);
}

bool Tween::placeInPose(ArmaturePose& pose, uint32_t index, bool inside, float playedTime, float percent)
{
    ArmaturePose::Entry* e = pose.entryAt(index, this);
    float t = 0;
    if (inside) {
        if (_frameTweenEasing == kNoTweenEasing) return true;
        t = easedTime(playedTime, e->easingParams, e->shortCurve);
    } else {
        // The search may change the bone's display, which lets the pose go.
        pose.releaseTweenAt(index, this);
        t = locateSegment(percent);
        e = pose.entryAt(index, this);
        if (e && _segmentChanged) loadSegmentInto(*e, pose.tweenAt(index));
        if (!e || pose.tweenAt(index).colorSegment) {
            apply(t);
            return true;
        }
        if (_frameTweenEasing == kNoTweenEasing) return true;
    }
    if (!e->fromIsTween) t = 0;
    ArmaturePose::placeTween(*e, t);
    e->dirty = true;
    return true;
}

void ArmaturePose::releaseClockEntry(uint32_t index)
{
    Entry& e = _entries[index];
    EntryTween& w = _tweens[index];
    // A tween the pass has not reached yet still holds the counter of the frame before.
    const bool behind = _inTweenPass && w.tweenPass != _tweenPass;
    Tween* tween = w.tween;
    tween->settleSegment(e, w);
    w.keyStateKnown = false;
    tween->_currentFrame = behind ? _clock.lastFrame : _clock.frame;
    tween->_currentPercent = behind ? _clock.lastPercent : _clock.percent;
    tween->_clockInPose = false;
    e.onClock = false;
    w.track = nullptr;
    --_clock.members;
    _clock.wholeList = false;
}

void ArmaturePose::releaseClock(Tween* tween)
{
    flushDeferred();
    Entry* e = entryAt(tween->_poseIndex, tween);
    if (e && e->onClock) releaseClockEntry(tween->_poseIndex);
    tween->_clockInPose = false;
}

void ArmaturePose::releaseAllFromClock()
{
    for (size_t i = 0; i < _entries.size(); ++i)
        if (_entries[i].onClock) releaseClockEntry(static_cast<uint32_t>(i));
    _clock.members = 0;
}

void ArmaturePose::joinClock(Tween* tween, uint32_t index)
{
    Entry& e = _entries[index];
    EntryTween& w = _tweens[index];
    if (tween->_isComplete || tween->_isPause || tween->_rawDuration < 1 || tween->_nextFrameIndex <= 0 ||
        tween->_loopType < 0 || tween->_clockInPose)
        return;
    if (!tween->_bone || !tween->_tweenData || !tween->_movementBoneData || !tween->_from || !tween->_between ||
        tween->_segmentChanged || w.colorSegment)
        return;
    if (_clock.members == 0) {
        _clock.frame = _clock.lastFrame = tween->_currentFrame;
        _clock.percent = _clock.lastPercent = tween->_currentPercent;
        _clock.processScale = tween->_processScale;
        _clock.frameInterval = tween->_frameInterval;
        _clock.nextFrameIndex = tween->_nextFrameIndex;
        _clock.rawDuration = tween->_rawDuration;
        _clock.loopType = tween->_loopType;
    } else if (!(tween->_currentFrame == _clock.frame && tween->_currentPercent == _clock.percent &&
                 tween->_processScale == _clock.processScale && tween->_frameInterval == _clock.frameInterval &&
                 tween->_nextFrameIndex == _clock.nextFrameIndex && tween->_rawDuration == _clock.rawDuration &&
                 tween->_loopType == _clock.loopType)) {
        return;
    }
    e.segmentStartFrame = tween->_segmentStartFrame;
    e.betweenDuration = tween->_betweenDuration;
    e.frameTweenEasing = tween->_frameTweenEasing;
    e.tweenEasing = tween->_tweenEasing;
    e.pastLastFrame = tween->_pastLastFrame;
    w.fromIndex = tween->_fromIndex;
    w.toIndex = tween->_toIndex;
    w.track = tween->_movementBoneData;
    e.onClock = true;
    w.tweenPass = _tweenPass;
    tween->_clockInPose = true;
    ++_clock.members;
}

void ArmaturePose::updateTweens(const vexel::Vector<Tween*>& tweens, float dt)
{
    flushDeferred();
    const ssize_t count = tweens.size();
    if (_tweenEntries.size() != static_cast<size_t>(count)) _tweenEntries.assign(static_cast<size_t>(count), UINT32_MAX);
    ++_tweenPass;
    // The clock's pass, as each of its tweens would count it (see Tween::advanceInPose). A frame
    // longer than a second moves none of them. One that wraps round the loop takes every tween
    // out of its segment, into the general search with the clock's count; one that ends a
    // movement played once (or counts no number) lets them all go, to the general update.
    bool clockRuns = false, wrapped = false;
    float playedTime = 0;
    if (_clock.members > 0 && dt <= 1.0f) {
        const float frame = _clock.frame + _clock.processScale * (dt / _clock.frameInterval);
        const float percent = frame / _clock.nextFrameIndex;
        wrapped = !(percent < 1);
        if (wrapped && (_clock.loopType == LOOP_ONCE || !(percent >= 1))) {
            releaseAllFromClock();
        } else {
            const float frames = static_cast<float>(_clock.nextFrameIndex);
            _clock.lastFrame = _clock.frame;
            _clock.lastPercent = _clock.percent;
            _clock.percent = percent;
            _clock.frame = frame >= 0 && frame < frames ? frame : std::fmod(frame, frames);
            if (wrapped) _clock.frame = std::fmod(_clock.frame, frames);
            playedTime = percent * (static_cast<float>(_clock.rawDuration) - 1);
            clockRuns = true;
        }
    }
    // Every tween of the list on the clock and inside its segment: nothing to read here.
    const bool wholeListClocked = clockRuns && _clock.wholeList && _clock.listSize == static_cast<size_t>(count) &&
        _clock.members == static_cast<uint32_t>(count);
    const bool insideWindow = !(playedTime < _clock.windowStart || playedTime >= _clock.windowEnd);
    if (wholeListClocked && !wrapped && insideWindow) {
        _deferred = true;
        _deferredTime = playedTime;
        return;
    }
    // A pass that wraps round the loop, or leaves the segment of one of the whole list's tweens,
    // takes tweens into the keyframe search, which reads them, their keyframes and their bones.
    const bool searches = clockRuns && (wrapped || (wholeListClocked && !insideWindow));
    _clock.wholeList = false;
    ssize_t clockedInList = 0;
    float windowStart = -INFINITY;
    double windowEnd = INFINITY;
    SegmentTiming timing;
    bool oneTiming = true;
    const auto joined = [&](const Entry* e) __attribute__((always_inline)) {
        if (!e || !e->onClock) return;
        if (++clockedInList == 1) timing = SegmentTiming(*e);
        else if (oneTiming && !timing.of(*e)) oneTiming = false;
        windowStart = std::max(windowStart, static_cast<float>(e->segmentStartFrame));
        windowEnd = std::min(windowEnd, double(e->segmentStartFrame) + e->betweenDuration);
    };
    _inTweenPass = clockRuns;
    ssize_t i = 0;
    // A pass that takes the whole list out of its segments (round the loop, mostly), into segments
    // whose keyframes would change nothing on entering: each tween steps from its entry and its
    // track, read in the list's order, without the search's batches of requests. The first that
    // cannot goes through the pass below, from itself on.
    if (searches && wholeListClocked) {
        const size_t entries = _entries.size();
        const ssize_t listed = std::min(count, tweens.size());
        Tween* const* list = &*tweens.begin();
        // The tweens of a movement mostly step into segments of one timing: the eased time of the
        // first serves every one after it of the same timing, which leaves the window as it is.
        bool firstTimed = false;
        float firstTime = 0;
        for (; i < listed; ++i) {
            // As below: the next entries are on their way while one steps.
            if (i + 2 < count) {
                const uint32_t ahead = _tweenEntries[static_cast<size_t>(i + 2)];
                if (ahead < entries) {
                    const char* w = reinterpret_cast<const char*>(&_tweens[ahead]);
                    __builtin_prefetch(&_entries[ahead]);
                    __builtin_prefetch(w, 1);
                    __builtin_prefetch(w + sizeof(EntryTween) - 1, 1);
                }
            }
            const uint32_t index = _tweenEntries[static_cast<size_t>(i)];
            if (index >= entries || _tweens[index].tween != list[i] || !_entries[index].onClock) break;
            Entry& e = _entries[index];
            EntryTween& w = _tweens[index];
            if (!wrapped &&
                !(playedTime < e.segmentStartFrame || playedTime >= double(e.segmentStartFrame) + e.betweenDuration)) {
                advanceOnClock(e, playedTime);
            } else {
                float start[6], between[6];
                if (!stepQuietlyOnClock(e, w, playedTime, start, between)) break;
                w.tweenPass = _tweenPass;
                if (firstTimed && oneTiming && timing.of(e)) {
                    placeClockStep(e, w, start, between, firstTime);
                    ++clockedInList;
                    continue;
                }
                const float t = easedTime(e, playedTime);
                placeClockStep(e, w, start, between, t);
                joined(&e);
                if (clockedInList == 1) {
                    firstTimed = true;
                    firstTime = t;
                }
                continue;
            }
            w.tweenPass = _tweenPass;
            joined(&e);
        }
    }
    const ssize_t resumed = i;
    // The list holds still through the pass (see ArmatureAnimation::update); the entries of the
    // list outlive a pose let go inside it, and one that is not the tween's is looked up again.
    for (; i < count && i < tweens.size(); ++i) {
        Tween* tween = tweens.at(i);
        // The entries lie in another order than the list's: the next ones are on their way while
        // one runs.
        if (i + 2 < count) {
            const uint32_t ahead = _tweenEntries[static_cast<size_t>(i + 2)];
            if (ahead < _entries.size()) {
                __builtin_prefetch(&_entries[ahead]);
                __builtin_prefetch(&_tweens[ahead]);
            }
        }
        if (searches && (i % kSearchBatch == 0 || i == resumed)) {
            // What the search reads of each tween is found through what it read before (the tween,
            // then its segment's records and its bone, then the bone's display manager): asked for
            // level by level over a batch of tweens, the lines of each level arrive together rather
            // than one after another.
            // A clocked tween whose entry knows what its keyframes would set steps from its entry
            // and its track alone: the entry's tween part, then the track's lines.
            const ssize_t end = std::min<ssize_t>(count, i + kSearchBatch);
            static_assert(kSearchBatch <= 32, "a batch's tweens are told apart in 32 bits");
            const uint32_t* listed = &_tweenEntries[static_cast<size_t>(i)];
            const size_t entries = _entries.size();
            for (ssize_t k = i; k < end; ++k) {
                const uint32_t at = listed[k - i];
                if (at >= entries) continue;
                const char* w = reinterpret_cast<const char*>(&_tweens[at]);
                __builtin_prefetch(w, 1);
                __builtin_prefetch(w + sizeof(EntryTween) - 1, 1);
            }
            // The batch's tweens that step alone, found once: the searches below read the others.
            uint32_t searched = 0;
            for (ssize_t k = i; k < end; ++k) {
                const uint32_t at = listed[k - i];
                if (at < entries && _entries[at].onClock && _tweens[at].keyStateKnown) {
                    if (const MovementBoneData* track = _tweens[at].track) {
                        __builtin_prefetch(track);
                        __builtin_prefetch(&track->frameList);
                    }
                } else {
                    searched |= 1u << (k - i);
                    tweens.at(k)->prefetchForSearch();
                }
            }
            for (uint32_t rest = searched; rest != 0; rest &= rest - 1)
                tweens.at(i + __builtin_ctz(rest))->prefetchSearchTargets();
            for (uint32_t rest = searched; rest != 0; rest &= rest - 1)
                tweens.at(i + __builtin_ctz(rest))->prefetchKeyFrameTargets();
        }
        uint32_t index = _tweenEntries[static_cast<size_t>(i)];
        if (index >= _entries.size() || _tweens[index].tween != tween) {
            index = tween->_poseIndex;
            _tweenEntries[static_cast<size_t>(i)] = index;
        }
        Entry* e = entryAt(index, tween);
        if (e && e->onClock) {
            if (!clockRuns) continue;
            _tweens[index].tweenPass = _tweenPass;
            if (!wrapped &&
                !(playedTime < e->segmentStartFrame || playedTime >= double(e->segmentStartFrame) + e->betweenDuration)) {
                advanceOnClock(*e, playedTime);
                joined(e);
                continue;
            }
            // It leaves its segment: a step on the clock where the keyframes allow it, else the
            // general search, with the clock's count, and back on.
            if (tween->stepSegmentOnClock(*this, index, playedTime)) {
                joined(entryAt(index, tween));
                continue;
            }
            releaseClockEntry(index);
            if (tween->placeInPose(*this, index, false, playedTime, _clock.percent) && (e = entryAt(index, tween))) {
                joinClock(tween, index);
                joined(e);
            }
            continue;
        }
        if (e && tween->advanceInPose(dt, *this, index)) {
            if ((e = entryAt(index, tween))) {
                joinClock(tween, index);
                joined(e);
            }
            continue;
        }
        tween->update(dt);
    }
    _inTweenPass = false;
    // The whole list on the clock, none of it let go in the pass (which would count fewer members
    // than tweens seen on it) and no tween listed twice (more seen than members).
    if (clockedInList == count && _clock.members == static_cast<uint32_t>(count) && tweens.size() == count && count > 0) {
        _clock.wholeList = true;
        _clock.listSize = static_cast<size_t>(count);
        _clock.windowStart = windowStart;
        _clock.windowEnd = windowEnd;
        _clock.oneTiming = oneTiming;
    }
}

void Tween::play(MovementBoneData* movementBoneData, int durationTo, int durationTween, int loop, int tweenEasing)
{
    catchUpClock();
    if (!_bone || !_tweenData || !movementBoneData || movementBoneData->frameList.empty()) return;
    takeBonePose();
    ProcessBase::play(durationTo, durationTween, loop, tweenEasing);
    _loopType = loop ? LOOP_ENTERING_REPEAT : LOOP_ENTERING_ONCE;
    _betweenDuration = _segmentStartFrame = _fromIndex = _toIndex = 0;

    MovementBoneData* previous = _movementBoneData;
    setMovementBoneData(movementBoneData);
    _rawDuration = truncateToInt(movementBoneData->duration);

    FrameData* first = movementBoneData->getFrameData(0);
    _tweenData->displayIndex = first->displayIndex;

    Armature* armature = _bone->getArmature();
    if (armature && armature->getArmatureData() && armature->getArmatureData()->dataVersion >= kVersionCombined) {
        BoneTransformMath::subtractTransform(*_tweenData, *_bone->getBoneData());
        _tweenData->scaleX += 1;
        _tweenData->scaleY += 1;
    }

    if (_rawDuration != 0) {
        if (movementBoneData->frameList.size() >= 2) {
            _durationTween = truncateToInt(double(movementBoneData->scale) * durationTween);
            if (loop && movementBoneData->delay != 0) {
                setSegment(_tweenData, interpolateTransform(locateSegment(1 - movementBoneData->delay), _between), true);
            } else if (durationTo == 0 || previous == movementBoneData) {
                setSegment(first, first, true);
            } else {
                setSegment(_tweenData, first, true);
            }
        }
    } else {
        _loopType = LOOP_SINGLE_FRAME;
        setSegment(durationTo == 0 ? first : _tweenData, first, true);
        _frameTweenEasing = 0;
    }
    interpolateTransform(0, nullptr);
}

void Tween::gotoAndPlay(int frameIndex)
{
    catchUpClock();
    ProcessBase::seekFrame(frameIndex);
    _betweenDuration = _segmentStartFrame = _fromIndex = _toIndex = 0;
    _isPlaying = true;
    _isPause = _isComplete = false;
    _currentPercent = percentOfFrame(_curFrameIndex, _rawDuration);
    _currentFrame = _currentPercent * _nextFrameIndex;
}

void Tween::gotoAndPause(int frameIndex)
{
    gotoAndPlay(frameIndex);
    pause();
}

void Tween::complete()
{
    _isComplete = true;
    _isPlaying = false;
}

void Tween::apply(float percent)
{
    if (_frameTweenEasing != kNoTweenEasing) interpolateTransform(percent, nullptr);
}

void Tween::processFrame()
{
    catchUpClock();
    if (!_bone || !_tweenData || !_movementBoneData) return;
    takeBonePose();
    float p = _currentPercent;
    if (p >= 1) {
        switch (_loopType) {
        case LOOP_SINGLE_FRAME:
            _currentPercent = 1;
            complete();
            apply(1);
            return;
        case LOOP_ENTERING_ONCE:
            _loopType = LOOP_ONCE;
            if (_durationTween <= 0) {
                _currentPercent = 1;
                complete();
                apply(locateSegment(1));
                return;
            }
            p = (p - 1) * _nextFrameIndex / _durationTween;
            _currentPercent = p;
            if (p >= 1) {
                _currentPercent = 1;
                complete();
                apply(locateSegment(1));
                return;
            }
            _nextFrameIndex = _durationTween;
            _currentFrame = p * _durationTween;
            _betweenDuration = _segmentStartFrame = _fromIndex = _toIndex = 0;
            apply(locateSegment(p));
            return;
        case LOOP_ENTERING_REPEAT:
            _loopType = LOOP_REPEAT;
            _nextFrameIndex = _durationTween > 1 ? _durationTween : 1;
            if (_movementBoneData->delay == 0) {
                _currentPercent = _currentFrame = p = 0;
            } else {
                _currentFrame = (1 - _movementBoneData->delay) * _nextFrameIndex;
                p = _currentPercent = _currentFrame / _nextFrameIndex;
            }
            _betweenDuration = _segmentStartFrame = _fromIndex = _toIndex = 0;
            apply(locateSegment(p));
            return;
        case LOOP_ONCE:
            _currentPercent = 1;
            complete();
            apply(locateSegment(1));
            return;
        default:
            _currentFrame = std::fmod(_currentFrame, static_cast<float>(_nextFrameIndex));
            apply(_loopType >= 0 ? locateSegment(p) : p);
            return;
        }
    }
    if (_loopType < 0) {
        // The transition eases in by a quarter sine, without looking at keyframes.
        p = static_cast<float>(std::sin(p * kHalfPi));
        _currentPercent = p;
        apply(p);
    } else {
        apply(locateSegment(p));
    }
}

float Tween::locateSegment(float currentPercent)
{
    catchUpClock();
    const vexel::Vector<FrameData*>& frames = _movementBoneData->frameList;
    if (currentPercent > 1 && _movementBoneData->delay != 0) currentPercent = std::fmod(currentPercent, 1.0f);
    // In floating point: a duration or keyframe index of a file may lie anywhere in the int range,
    // where differences and sums of two of them overflow.
    const float playedTime = currentPercent * (static_cast<float>(_rawDuration) - 1);
    const ssize_t length = frames.size();

    if (playedTime < _segmentStartFrame || playedTime >= double(_segmentStartFrame) + _betweenDuration) {
        FrameData* first = frames.at(0);
        FrameData* last = frames.at(length - 1);
        if (playedTime < first->frameIndex) {
            setSegment(first, first, true);
            return currentPercent;
        }
        if (playedTime >= last->frameIndex) {
            if (_pastLastFrame) {
                setSegment(last, last, true);
                return currentPercent;
            }
            _pastLastFrame = true;
        } else {
            _pastLastFrame = false;
        }

        FrameData* from = nullptr;
        FrameData* to = nullptr;
        // At most one pass over the track: every crossed keyframe reports its event once.
        for (ssize_t step = 0; step < length; ++step) {
            _fromIndex = _toIndex;
            from = frames.at(_fromIndex);
            _segmentStartFrame = from->frameIndex;
            _toIndex = _toIndex + 1 >= length ? 0 : _toIndex + 1;
            to = frames.at(_toIndex);
            if (!from->eventName.empty() && _animation && !_animation->areFrameEventsSuppressed())
                _animation->queueFrameEvent(_bone, from->eventName, from->frameIndex, truncateToInt(playedTime));
            if (playedTime == from->frameIndex || (_pastLastFrame && _fromIndex == length - 1) ||
                (playedTime >= from->frameIndex && playedTime < to->frameIndex))
                break;
        }
        _betweenDuration = truncateToInt(double(to->frameIndex) - from->frameIndex);
        _frameTweenEasing = from->tweenEasing;
        setSegment(from, to, false);
    }

    return easedTime(playedTime, _from->easingParams, _from->easingParamCount < kCustomCurveParams);
}

void Tween::setSegment(FrameData* from, FrameData* to, bool limit)
{
    _segmentChanged = true;
    if (from->displayIndex < 0 && to->displayIndex >= 0) {
        _from->copy(to);
        _between->subtract(to, to, limit);
    } else if (to->displayIndex < 0 && from->displayIndex >= 0) {
        _from->copy(from);
        _between->subtract(to, to, limit);
    } else {
        _from->copy(from);
        _between->subtract(from, to, limit);
    }
    if (!from->isTween) {
        _tweenData->copy(from);
        _tweenData->isTween = true;
    }
    enterKeyFrame(from);
}

FrameData* Tween::interpolateTransform(float percent, FrameData* node)
{
    if (!node) node = _tweenData;
    if (!_from->isTween) percent = 0;
    node->x = _from->x + percent * _between->x;
    node->y = _from->y + percent * _between->y;
    node->scaleX = _from->scaleX + percent * _between->scaleX;
    node->scaleY = _from->scaleY + percent * _between->scaleY;
    node->skewX = _from->skewX + percent * _between->skewX;
    node->skewY = _from->skewY + percent * _between->skewY;
    _bone->setTransformDirty(true);
    if (_between->isUseColorInfo) interpolateColor(percent, node);
    return node;
}

void Tween::interpolateColor(float percent, FrameData* node)
{
    node->a = truncateToInt(_from->a + percent * _between->a);
    node->r = truncateToInt(_from->r + percent * _between->r);
    node->g = truncateToInt(_from->g + percent * _between->g);
    node->b = truncateToInt(_from->b + percent * _between->b);
    _bone->updateColor();
}

void Tween::enterKeyFrame(FrameData* keyFrame)
{
    if (!keyFrame) return;
    DisplayManager* displays = _bone->getDisplayManager();
    if (!displays->isForceChangeDisplay()) displays->changeDisplayWithIndex(keyFrame->displayIndex, false);
    _tweenData->zOrder = keyFrame->zOrder;
    _bone->updateZOrder();
    _bone->setBlendFunc(keyFrame->blendFunc);
    Armature* child = _bone->getChildArmature();
    if (child && !keyFrame->movementName.empty() && child->getAnimation())
        child->getAnimation()->play(keyFrame->movementName, -1, -1);
}

} // namespace vexelstudio
