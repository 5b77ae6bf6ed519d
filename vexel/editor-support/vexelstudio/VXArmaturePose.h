#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "vexel/core/VXVector.h"
#include "vexel/editor-support/vexelstudio/VXSkinBox.h"

namespace vexelstudio {

class Armature;
class Bone;
class BoneData;
class FrameData;
class MovementBoneData;
class Skin;
class Tween;

// The packed pose of one armature: its bones' animated state in one array, parents before
// children, so that a frame of the common case (tweens inside a keyframe segment, sprite displays)
// is one pass over the tweens and one over the bones, touching neither the bones' records nor their
// node transforms. The bones' own records (tween pose, world info, armature-space matrix) are
// brought up to date from here only when something asks for them.
//
// An armature the pass cannot serve as the general update would (a nested armature, a bone showing
// an armature, particles or a plain node, colliders, a skin placed by another bone, a tree that
// lists a bone twice) keeps the general update until a change to its tree or displays.
class ArmaturePose {
public:
    // One bone's entry: what the bone pass reads and writes, the entries of a pose side by side
    // with nothing else between them. Its pointers are valid while the entry is: every change
    // that could free or replace what they name clears the pose first.
    struct Entry {
        // The tween runs on the pose's clock (see Clock).
        bool onClock;
        bool dirty;
        bool tweenInPose;
        // The bone's world info and matrix hold what the entry holds.
        bool recordsSynced;
        bool fromIsTween;
        // A custom curve of fewer parameters than it needs, read as none.
        bool shortCurve;
        bool pastLastFrame;
        bool combined;
        // The node offsets are none (no move, scale one, no skew): adding them changes nothing.
        bool neutralOffset;
        // The skin's own placement is planar: six entries of its matrix follow the bone; and
        // only moves the skin.
        bool planarSkin;
        bool translatedSkin;
        int parent;
        // The pass of updateBones that last recomputed the bone, which its children read.
        uint32_t movedPass;
        // The tween's segment, copied while the tween runs on the pose's clock: a step on the
        // clock writes it here only (EntryTween::segmentOwed), and the tween's own fields when
        // it leaves.
        int segmentStartFrame;
        int betweenDuration;
        int frameTweenEasing;
        int tweenEasing;
        // While tweenInPose, the tween's pose is the segment's at this eased time (see tweenPose):
        // the segment's from and between change only after the pose is written to the tween's
        // record, or with a pose placed at once.
        float tweenTime;
        // The easing parameters of the segment's start, held by the tween's own record.
        const float* easingParams;
        // The segment's from and between (x, y, skewX, skewY, scaleX, scaleY).
        float from[6], between[6];
        // The world info's transform (same order) and the armature-space matrix (a, b, c, d, tx, ty).
        float world[6];
        float matrix[6];
        // A copy of the skin's box, which the pass reads in place of the skin's own while the
        // skin's marks say it holds the same (see Skin::placeQuad).
        SkinBox skinBox;
    };
    static_assert(offsetof(Entry, tweenEasing) == offsetof(Entry, segmentStartFrame) + 3 * sizeof(int),
                  "a segment's four numbers are compared as one");
    // What the tween pass, the steps on the clock and the records read of a bone's entry, in an
    // array of their own beside the entries, in the same order.
    struct EntryTween {
        Tween* tween;
        // The bone's tween record (which its bone keeps while the entry lives), written back from
        // here without reading the bone.
        FrameData* tweenRecord;
        const MovementBoneData* track;
        // The keyframes of a segment that a step on the clock entered without writing the tween's
        // segment records (retained): the records are written from them when the tween leaves
        // the clock, before anything reads them.
        FrameData* pendingFrom;
        FrameData* pendingTo;
        const BoneData* boneData;
        // The pass of updateTweens that last advanced the tween on the clock.
        uint32_t tweenPass;
        int fromIndex, toIndex;
        bool segmentOwed;
        // The segment interpolates colours too: the general update serves it.
        bool colorSegment;
        // What the last keyframe a step on the clock entered left the bone with (display index,
        // the tween record's and the bone's z order, blend): while nothing else changes them, a
        // keyframe of the same values would change nothing, and is not entered. The bone, its
        // display manager and its tween are of the engine's own classes (keyFramesPlain), whose
        // setters forget it.
        bool keyStateKnown;
        bool keyFramesPlain;
        int keyDisplayIndex, keyTweenZOrder, keyBoneZOrder;
        uint32_t keyBlendSrc, keyBlendDst;
    };
    // What a clocked entry's eased time is worked out from, besides the played time: entries of
    // one timing share their eased time.
    struct SegmentTiming {
        int segment[4] = {0, 0, 0, 0};
        const float* easingParams = nullptr;
        bool fromIsTween = false, shortCurve = false, pastLastFrame = false;

        SegmentTiming() = default;
        explicit SegmentTiming(const Entry& e)
            : easingParams(e.easingParams), fromIsTween(e.fromIsTween), shortCurve(e.shortCurve),
              pastLastFrame(e.pastLastFrame)
        {
            std::memcpy(segment, &e.segmentStartFrame, sizeof(segment));
        }
        bool of(const Entry& e) const
        {
            return std::memcmp(segment, &e.segmentStartFrame, sizeof(segment)) == 0 && easingParams == e.easingParams &&
                fromIsTween == e.fromIsTween && shortCurve == e.shortCurve && pastLastFrame == e.pastLastFrame;
        }
    };
    // How many entries an update asks for before its passes start.
    static constexpr size_t kEntriesAhead = 6;

    // The clocked tween's eased time through its segment at playedTime (see Tween::easedTime): 0
    // for a segment that does not start on a tween, whose pose is its start's.
    static float easedTime(const Entry& e, float playedTime);
    // The tween's pose at eased time t through the entry's segment, held in the entry from now on.
    static void placeTween(Entry& e, float t)
    {
        e.tweenTime = t;
        e.tweenInPose = true;
    }
    // The pose the entry holds: from + t * between, as Tween::interpolateTransform works it out.
    static void tweenPose(const Entry& e, float* out)
    {
        for (int k = 0; k < 6; ++k) out[k] = e.from[k] + e.tweenTime * e.between[k];
    }
    // Writes the pose the entry holds to the tween's record, which holds it from now on: before
    // anything reads the record, or changes the segment the pose is worked out from.
    static void releaseHeldTween(Entry& e, const EntryTween& w);

    // What a bone's entry adds and applies that its armature's data fixes: the same for every
    // armature of one data, so the armatures of a crowd read one table of them.
    struct BoneConstants {
        // What the bone adds to its tween's pose: the rest transform from version 0.3 on (scales
        // less one), then its node's offsets (see EntryBone).
        float rest[6];
        // The skin's planar placement (Skin::planarPlacement), which its record fixes while the
        // entry lives: the pass reads it here, not from the skin.
        float skinPlacement[6];
    };

    // What the passes read of a bone only where its node offsets are not neutral, or when its
    // records are written: apart from the entries, which they would spread over more lines.
    struct EntryBone {
        Bone* bone;
        float offsetX, offsetY, offsetScaleX, offsetScaleY, offsetSkewX, offsetSkewY;
    };

    // Builds the pose of the armature: false, and no pose, for an armature it cannot serve. Tried
    // again only after a change invalidates it.
    bool build(Armature* armature);
    bool isBuilt() const { return !_entries.empty(); }
    bool wantsBuild() const { return _wantsBuild; }
    // Builds the pose where it is wanted (or every pose was invalidated): whether one is built.
    bool prepare(Armature* armature);
    // Asks for the pose's own lines, its first entries' and its skins' list, reading only their
    // addresses: an update of a crowd's armatures finds each cold since the last frame.
    void prefetchForUpdate() const
    {
        const char* p = reinterpret_cast<const char*>(this);
        for (size_t offset = 0; offset < sizeof(*this); offset += 64) __builtin_prefetch(p + offset, 1);
        const char* entries = reinterpret_cast<const char*>(_entries.data());
        const size_t bytes = std::min(kEntriesAhead, _entries.size()) * sizeof(Entry);
        for (size_t offset = 0; offset < bytes; offset += 64) __builtin_prefetch(entries + offset, 1);
        const char* skins = reinterpret_cast<const char*>(_skins.data());
        for (size_t offset = 0; offset < _skins.size() * sizeof(Skin*); offset += 64) __builtin_prefetch(skins + offset);
    }
    // Writes every bone's state back and drops the pose: the next update builds it again.
    void invalidate();

    // The tweens' update, in the list's order: the packed pass for each that stays inside its
    // segment, else the general one (which may let the pose go, for the tweens after it too).
    // Tweens whose frame counters agree run on one clock and are not read at all.
    void updateTweens(const vexel::Vector<Tween*>& tweens, float dt);
    // Writes the clock's counter into the tween, which leaves the clock.
    void releaseClock(Tween* tween);
    // The number of tweens running on the clock.
    uint32_t clockedTweens() const { return _clock.members; }
    // The bone tree's update, parents first. A moved armature places every skin again, as the
    // general update does.
    void updateBones(bool armatureMoved);

    // Brings the bone's world info and matrix up to date from its entry.
    void syncBone(const Bone* bone);
    // Brings the bone's tween record up to date, which the general code reads and writes from now
    // on, until the packed pass writes the pose again.
    void releaseTween(const Bone* bone);
    // releaseTween for the tween of the entry at index, found without reading the bone.
    void releaseTweenAt(uint32_t index, const Tween* tween);
    bool holds(const Bone* bone) const { return entryOf(bone) != nullptr; }
    // The entry at index while it is the tween's, else null.
    Entry* entryAt(uint32_t index, const Tween* tween)
    {
        return index < _entries.size() && _tweens[index].tween == tween ? &_entries[index] : nullptr;
    }
    // The tween's part of the entry at index, which entryAt found the tween's.
    EntryTween& tweenAt(uint32_t index) { return _tweens[index]; }
    void setDirty(const Bone* bone, bool dirty);
    // Something other than a step on the clock changed what entering a keyframe sets on the bone.
    void forgetKeyState(const Bone* bone);
    bool isDirty(const Bone* bone);

    // A change with no armature at hand (a display's collider detector): every pose is built again.
    static void invalidateAll() { ++s_epoch; }

private:
    // The frame counter that the tweens of one movement share while they play in lockstep (as
    // they do from the movement's start until a script or a keyframe sets one apart): advanced
    // once a frame for all of them, with the tween's own arithmetic. A tween joins after an
    // update of its own leaves its counter equal to the clock's, and leaves before anything reads
    // or changes its state, or to search the keyframes; a pass that ends a movement played once
    // lets every tween go.
    struct Clock {
        float frame = 0, percent = 0;
        // Before this frame's pass: what the tweens the pass has not reached yet still hold.
        float lastFrame = 0, lastPercent = 0;
        float processScale = 0, frameInterval = 0;
        int nextFrameIndex = 0, rawDuration = 0, loopType = 0;
        uint32_t members = 0;
        // Where every member's segment holds (the latest start, the earliest end), as the last full
        // pass over the list found it with every tween of the list on the clock.
        float windowStart = 0;
        double windowEnd = 0;
        size_t listSize = 0;
        bool wholeList = false;
        // Every member's segment has one timing, as that pass found it too.
        bool oneTiming = false;
    };
    // A pass whose clocked tweens all stay inside their segments reads no tween and leaves their
    // poses to the bone pass, which reads the entries anyway; anything that reads or changes the
    // pose before it (a listener, a script) has them written first.
    void flushDeferred()
    {
        if (_deferred) writeDeferred();
    }
    void writeDeferred();
    // updateBones's pass: with kOneTiming, every clocked tween that tweens is at oneTime.
    template <bool kOneTiming>
    void passBones(bool armatureMoved, bool deferred, float playedTime, float oneTime);
    void releaseClockEntry(uint32_t index);
    void releaseAllFromClock();
    // Puts the tween, just updated on its own, on the clock where its counter agrees.
    void joinClock(Tween* tween, uint32_t index);
    // The clocked tween of the entry, inside its segment: its pose for the clock's played time.
    void advanceOnClock(Entry& e, float playedTime);
    // The clocked tween of the entry, out of its segment, where the keyframe it steps to would
    // change nothing on entering: Tween::stepSegmentOnClock from the entry and the track alone, up
    // to the pose, whose segment start and change it leaves in start and between (see
    // placeClockStep). False, with nothing changed, where the tween's own step must run.
    static bool stepQuietlyOnClock(Entry& e, EntryTween& w, float playedTime, float* start, float* between);

    Entry* entryOf(const Bone* bone);
    const Entry* entryOf(const Bone* bone) const;

    // The table of the pose's constants, shared with every pose of the same ones.
    static std::shared_ptr<const std::vector<BoneConstants>> sharedConstants(std::vector<BoneConstants>&& constants);

    std::vector<Entry> _entries;
    std::vector<EntryTween> _tweens;
    std::vector<EntryBone> _bones;
    // Each entry's skin (or null), in the entries' order, side by side: the bone pass asks for the
    // lines of the skins ahead of it from here, without waiting for the entries ahead. Valid as the
    // entries' pointers are: every change that could free or replace a skin clears the pose first.
    std::vector<Skin*> _skins;
    std::shared_ptr<const std::vector<BoneConstants>> _constants;
    // The entry of each tween of the list updateTweens was last given, in its order, so that a
    // clocked tween is found without reading it.
    std::vector<uint32_t> _tweenEntries;
    Clock _clock;
    bool _deferred = false;
    float _deferredTime = 0;
    uint32_t _tweenPass = 0;
    bool _inTweenPass = false;
    uint32_t _pass = 0;
    bool _wantsBuild = true;
    uint64_t _epoch = 0;
    static uint64_t s_epoch;
};

} // namespace vexelstudio
