#include "vexel/editor-support/vexelstudio/VXArmaturePose.h"

#include <cmath>
#include <cstring>
#include <typeinfo>
#include <iterator>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "vexel/editor-support/vexelstudio/VXArmature.h"
#include "vexel/editor-support/vexelstudio/VXArmatureDatas.h"
#include "vexel/editor-support/vexelstudio/VXBone.h"
#include "vexel/editor-support/vexelstudio/VXBoneTransformMath.h"
#include "vexel/editor-support/vexelstudio/VXColliderDetector.h"
#include "vexel/editor-support/vexelstudio/VXDisplayManager.h"
#include "vexel/editor-support/vexelstudio/VXSkin.h"
#include "vexel/editor-support/vexelstudio/VXTween.h"
#include "vexel/actions/VXTweenFunction.h"
#include "vexel/math/VXAffineTransform.h"

namespace vexelstudio {
namespace {

constexpr uint32_t kNoPoseEntry = UINT32_MAX;
constexpr float kPoseDegreesToRadians = 0.017453292f;
// How many bones ahead the bone pass asks for a skin's lines.
constexpr size_t kSkinsAhead = 6;
// How many bones the bone pass takes through each of its two passes at a time: a multiple of the
// four whose sines are worked out at once.
constexpr size_t kBonesAtOnce = 32;
static_assert(kBonesAtOnce % 4 == 0, "the sines of a run are worked out four at a time");

void poseTransformOf(const BaseData& data, float* out)
{
    out[0] = data.x;
    out[1] = data.y;
    out[2] = data.skewX;
    out[3] = data.skewY;
    out[4] = data.scaleX;
    out[5] = data.scaleY;
}

void setTransform(BaseData& data, const float* in)
{
    data.x = in[0];
    data.y = in[1];
    data.skewX = in[2];
    data.skewY = in[3];
    data.scaleX = in[4];
    data.scaleY = in[5];
}

void matrixOf(const float* parts, vexel::Mat4& matrix)
{
    matrix.setIdentity();
    matrix.m[0] = parts[0];
    matrix.m[1] = parts[1];
    matrix.m[4] = parts[2];
    matrix.m[5] = parts[3];
    matrix.m[12] = parts[4];
    matrix.m[13] = parts[5];
}

// Whether the bone can be served by the packed pass: it shows a skin that it places, or nothing,
// and nothing that its general update would also move (colliders, nested armatures, particles).
bool servable(const Armature* armature, const Bone* bone)
{
    if (bone->getArmature() != armature || bone->getChildArmature() || !bone->getTween()) return false;
    if (!bone->getTweenData() || !bone->getWorldInfo() || !bone->getBoneData()) return false;
    const DisplayManager* displays = bone->getDisplayManager();
    // A manager given another bone tells that bone, not this one, when its display changes.
    if (!displays || displays->getBone() != bone) return false;
    if (const DecorativeDisplay* current = displays->getCurrentDecorativeDisplay())
        if (current->getColliderDetector()) return false;
    const vexel::Node* node = displays->getDisplayRenderNode();
    if (!node) return true;
    if (displays->getDisplayRenderNodeType() != VX_DISPLAY_SPRITE) return false;
    const auto* skin = static_cast<const Skin*>(node);
    return skin->getBone() == bone;
}

// The eased time of a clocked entry, with what it was worked out from.
struct LastEasedTime {
    ArmaturePose::SegmentTiming timing;
    bool known = false;
    float t = 0;

    bool sameSegment(const ArmaturePose::Entry& e) const { return known && timing.of(e); }
    void take(const ArmaturePose::Entry& e, float playedTime)
    {
        timing = ArmaturePose::SegmentTiming(e);
        known = true;
        t = ArmaturePose::easedTime(e, playedTime);
    }
};

// Two values of a pose side by side (x and y, the two skews, the two scales, two columns of a
// matrix), worked on at once: each lane's sums and products are the scalar ones, in their order.
// A pair is stored as one and read back as one, so that a read finds its value in the store
// before it, not split over two narrower ones that must reach the cache first.
typedef float PosePair __attribute__((vector_size(8)));

inline PosePair loadPair(const float* in)
{
    PosePair v;
    std::memcpy(&v, in, sizeof(v));
    return v;
}

inline void storePair(float* out, PosePair v) { std::memcpy(out, &v, sizeof(v)); }

// The entry's skin placed by its bone's matrix. Inline in both forms of the bone pass: a call
// would cost each bone its arguments and the registers saved around it.
__attribute__((always_inline)) inline void place(ArmaturePose::Entry& e, const ArmaturePose::BoneConstants& c, Skin* skin)
{
    if (e.translatedSkin) {
        skin->placeQuadByTranslatedBone(e.matrix, c.skinPlacement, e.skinBox);
        return;
    }
    if (e.planarSkin) {
        skin->placeQuadByPlanarBone(e.matrix, c.skinPlacement, e.skinBox);
        return;
    }
    vexel::Mat4 matrix;
    matrixOf(e.matrix, matrix);
    skin->placeByBone(matrix);
}

// ArmaturePose::advanceOnClock, inline in the bone pass.
__attribute__((always_inline)) inline void advanceEntry(ArmaturePose::Entry& e, float playedTime)
{
    // Tween::placeInPose inside the segment, from the entry's copy of the segment.
    if (e.frameTweenEasing == kNoTweenEasing) return;
    ArmaturePose::placeTween(e, ArmaturePose::easedTime(e, playedTime));
    e.dirty = true;
}

} // namespace

uint64_t ArmaturePose::s_epoch = 0;

std::shared_ptr<const std::vector<ArmaturePose::BoneConstants>> ArmaturePose::sharedConstants(
    std::vector<BoneConstants>&& constants)
{
    // Tables by the hash of their bytes; a table lives while a pose holds it. Poses are built on
    // the thread that updates the armatures.
    using Table = std::vector<BoneConstants>;
    // A pose of no bones is none: nothing reads its table.
    if (constants.empty()) return nullptr;
    static std::unordered_multimap<uint64_t, std::weak_ptr<const Table>> tables;
    static size_t sweepAt = 64;
    const size_t bytes = constants.size() * sizeof(BoneConstants);
    const auto* p = reinterpret_cast<const unsigned char*>(constants.data());
    uint64_t hash = 1469598103934665603ull;
    for (size_t k = 0; k < bytes; ++k) hash = (hash ^ p[k]) * 1099511628211ull;
    auto [first, last] = tables.equal_range(hash);
    for (auto it = first; it != last; ++it) {
        std::shared_ptr<const Table> table = it->second.lock();
        if (table && table->size() == constants.size() && std::memcmp(table->data(), constants.data(), bytes) == 0)
            return table;
    }
    if (tables.size() >= sweepAt) {
        for (auto it = tables.begin(); it != tables.end();) it = it->second.expired() ? tables.erase(it) : std::next(it);
        sweepAt = 2 * tables.size() + 64;
    }
    auto table = std::make_shared<const Table>(std::move(constants));
    tables.emplace(hash, table);
    return table;
}

void ArmaturePose::advanceOnClock(Entry& e, float playedTime)
{
    advanceEntry(e, playedTime);
}

void ArmaturePose::writeDeferred()
{
    _deferred = false;
    for (Entry& e : _entries)
        if (e.onClock) advanceOnClock(e, _deferredTime);
}

ArmaturePose::Entry* ArmaturePose::entryOf(const Bone* bone)
{
    const uint32_t index = bone->_poseIndex;
    if (index >= _bones.size() || _bones[index].bone != bone) return nullptr;
    return &_entries[index];
}

const ArmaturePose::Entry* ArmaturePose::entryOf(const Bone* bone) const
{
    const uint32_t index = bone->_poseIndex;
    if (index >= _bones.size() || _bones[index].bone != bone) return nullptr;
    return &_entries[index];
}

bool ArmaturePose::prepare(Armature* armature)
{
    if (_epoch != s_epoch) {
        invalidate();
        _epoch = s_epoch;
    }
    if (_wantsBuild) build(armature);
    return isBuilt();
}

bool ArmaturePose::build(Armature* armature)
{
    invalidate();
    _wantsBuild = false;
    _epoch = s_epoch;
    if (!armature || armature->getParentBone()) return false;

    // The order of the general update: each top bone's tree, parents first, children in order.
    std::vector<std::pair<Bone*, int>> pending;
    std::unordered_set<const Bone*> seen;
    std::vector<Entry> entries;
    std::vector<EntryTween> tweens;
    std::vector<EntryBone> nodes;
    std::vector<Skin*> skins;
    std::vector<BoneConstants> constants;
    const vexel::Vector<Bone*>& top = armature->getTopBoneList();
    const size_t boneCount = armature->getBoneDic().size();
    for (ssize_t t = 0; t < top.size(); ++t) {
        pending.assign(1, {top.at(t), -1});
        while (!pending.empty()) {
            auto [bone, parent] = pending.back();
            pending.pop_back();
            // A bone listed twice is updated twice by the general update; a tree larger than the
            // armature's dictionary lists one.
            if (!seen.insert(bone).second || entries.size() >= boneCount || !servable(armature, bone)) return false;
            Entry e{};
            EntryTween w{};
            EntryBone n{};
            e.parent = parent;
            n.bone = bone;
            w.tween = bone->getTween();
            w.tweenRecord = bone->_tweenData;
            auto* skin = static_cast<Skin*>(bone->getDisplayManager()->getDisplayRenderNode());
            e.planarSkin = skin && skin->hasPlanarPlacement();
            BoneConstants c{};
            if (e.planarSkin) skin->planarPlacement(c.skinPlacement);
            e.translatedSkin = e.planarSkin && Skin::isTranslation(c.skinPlacement);
            poseTransformOf(*bone->_worldInfo, e.world);
            const float* m = bone->_worldTransform.m;
            const float matrix[6] = {m[0], m[1], m[4], m[5], m[12], m[13]};
            std::memcpy(e.matrix, matrix, sizeof(matrix));
            e.combined = bone->_dataVersion >= kVersionCombined;
            w.boneData = bone->_boneData;
            w.keyFramesPlain = typeid(*bone) == typeid(Bone) && typeid(*w.tween) == typeid(Tween) &&
                typeid(*bone->getDisplayManager()) == typeid(DisplayManager);
            poseTransformOf(*bone->_boneData, c.rest);
            constants.push_back(c);
            n.offsetX = bone->getPositionX();
            n.offsetY = bone->getPositionY();
            n.offsetScaleX = bone->getScaleX();
            n.offsetScaleY = bone->getScaleY();
            n.offsetSkewX = bone->getSkewX() + bone->getRotationSkewX() * kPoseDegreesToRadians;
            n.offsetSkewY = bone->getSkewY() - bone->getRotationSkewY() * kPoseDegreesToRadians;
            e.neutralOffset = n.offsetX == 0 && n.offsetY == 0 && n.offsetScaleX == 1 && n.offsetScaleY == 1 &&
                n.offsetSkewX == 0 && n.offsetSkewY == 0;
            e.dirty = bone->_boneTransformDirty;
            e.recordsSynced = true;
            entries.push_back(e);
            tweens.push_back(w);
            nodes.push_back(n);
            skins.push_back(skin);
            const int index = static_cast<int>(entries.size() - 1);
            for (ssize_t i = bone->_childBones.size(); i-- > 0;)
                pending.push_back({static_cast<Bone*>(bone->_childBones.at(i)), index});
        }
    }
    // Bones the top list does not reach are not updated by the general update either.
    _entries.swap(entries);
    _tweens.swap(tweens);
    _bones.swap(nodes);
    _skins.swap(skins);
    _constants = sharedConstants(std::move(constants));
    for (size_t i = 0; i < _entries.size(); ++i) {
        Bone* bone = _bones[i].bone;
        Tween* tween = _tweens[i].tween;
        bone->_poseIndex = static_cast<uint32_t>(i);
        bone->_boneTransformDirty = false;
        if (_skins[i]) _skins[i]->forgetPoseCopy();
        tween->_poseIndex = static_cast<uint32_t>(i);
        tween->_segmentChanged = true;
    }
    return true;
}

void ArmaturePose::invalidate()
{
    _wantsBuild = true;
    flushDeferred();
    _clock.wholeList = false;
    if (_entries.empty()) return;
    // The clocked tweens take their counters back while their entries are there to tell them, and
    // the skins their placements while the matrices they are placed by are.
    if (_clock.members > 0) releaseAllFromClock();
    for (const Skin* skin : _skins)
        if (skin) skin->resolvePlacement();
    // Cleared before the bones are written: nothing reached from here finds the entries again.
    std::vector<Entry> entries;
    std::vector<EntryTween> tweens;
    std::vector<EntryBone> nodes;
    entries.swap(_entries);
    tweens.swap(_tweens);
    nodes.swap(_bones);
    _skins.clear();
    _constants.reset();
    for (size_t i = 0; i < entries.size(); ++i) {
        Entry& e = entries[i];
        Bone* bone = nodes[i].bone;
        if (e.tweenInPose) {
            float pose[6];
            tweenPose(e, pose);
            setTransform(*bone->_tweenData, pose);
        }
        if (!e.recordsSynced) {
            bone->_worldInfo->copy(bone->_tweenData);
            setTransform(*bone->_worldInfo, e.world);
            matrixOf(e.matrix, bone->_worldTransform);
        }
        bone->_boneTransformDirty = e.dirty;
        bone->_poseIndex = kNoPoseEntry;
        tweens[i].tween->_poseIndex = kNoPoseEntry;
    }
}

void ArmaturePose::syncBone(const Bone* bone)
{
    // The world records; the tween's record is brought up to date by releaseTween, for whatever
    // reads or writes it.
    Entry* e = entryOf(bone);
    if (!e || e->recordsSynced) return;
    bone->_worldInfo->copy(bone->_tweenData);
    setTransform(*bone->_worldInfo, e->world);
    matrixOf(e->matrix, bone->_worldTransform);
    e->recordsSynced = true;
}

void ArmaturePose::releaseTween(const Bone* bone)
{
    // Only the tween's record: the general tween update reads and writes nothing else.
    flushDeferred();
    Entry* e = entryOf(bone);
    if (e && e->tweenInPose) releaseHeldTween(*e, _tweens[bone->_poseIndex]);
}

void ArmaturePose::releaseTweenAt(uint32_t index, const Tween* tween)
{
    flushDeferred();
    Entry* e = entryAt(index, tween);
    if (e && e->tweenInPose) releaseHeldTween(*e, _tweens[index]);
}

void ArmaturePose::releaseHeldTween(Entry& e, const EntryTween& w)
{
    float pose[6];
    tweenPose(e, pose);
    setTransform(*w.tweenRecord, pose);
    e.tweenInPose = false;
}

void ArmaturePose::setDirty(const Bone* bone, bool dirty)
{
    flushDeferred();
    if (Entry* e = entryOf(bone)) e->dirty = dirty;
}

void ArmaturePose::forgetKeyState(const Bone* bone)
{
    if (entryOf(bone)) _tweens[bone->_poseIndex].keyStateKnown = false;
}

bool ArmaturePose::isDirty(const Bone* bone)
{
    flushDeferred();
    const Entry* e = entryOf(bone);
    return e && e->dirty;
}

void ArmaturePose::updateBones(bool armatureMoved)
{
    const bool deferred = _deferred;
    _deferred = false;
    const float playedTime = _deferredTime;
    // The last full pass found one timing for every clocked entry: the first one tells for all of
    // them whether they tween, and its eased time serves them all, in a pass that compares no
    // timings.
    if (deferred && _clock.oneTiming) {
        for (const Entry& e : _entries) {
            if (!e.onClock) continue;
            if (e.frameTweenEasing != kNoTweenEasing) {
                passBones<true>(armatureMoved, true, playedTime, easedTime(e, playedTime));
                return;
            }
            break;
        }
    }
    passBones<false>(armatureMoved, deferred, playedTime, 0);
}

template <bool kOneTiming>
void ArmaturePose::passBones(bool armatureMoved, bool deferred, float playedTime, float oneTime)
{
    Entry* entries = _entries.data();
    const BoneConstants* constants = _constants->data();
    const size_t count = _entries.size();
    const uint32_t pass = ++_pass;
    LastEasedTime last;
    Skin* const* skins = _skins.data();
    for (size_t i = 0; i < kSkinsAhead && i < count; ++i)
        if (skins[i]) skins[i]->prefetchPlacement();
    // A run of bones at a time, in two passes: the skews of the bones that move, then their sines
    // and cosines four at a time, then the rest of their poses, matrices and skins. The sines are
    // most of a bone's arithmetic, and the skews they need are a few sums from the parent's.
    float skews[kBonesAtOnce], sines[kBonesAtOnce], cosines[kBonesAtOnce];
    for (size_t first = 0; first < count; first += kBonesAtOnce) {
        const size_t end = std::min(count, first + kBonesAtOnce);
        for (size_t i = first; i < end; ++i) {
            Entry& e = entries[i];
            // The skins lie apart on the heap: the next ones are on their way while this bone
            // runs, asked for from the list of skins, which the entries ahead (not read yet) do
            // not hold up. The entries lie in order, but an armature has too few for the
            // processor's own look-ahead to run ahead of the pass: each bone asks for the entry
            // as far on as the update's first request reached.
            if (i + kSkinsAhead < count && skins[i + kSkinsAhead]) skins[i + kSkinsAhead]->prefetchPlacement();
            if (i + kEntriesAhead < count) {
                const char* ahead = reinterpret_cast<const char*>(entries + i + kEntriesAhead);
                for (size_t offset = 0; offset < sizeof(Entry); offset += 64) __builtin_prefetch(ahead + offset, 1);
            }
            skews[i - first] = 0;
            // The tween's pose (advanceEntry's arithmetic, for a clocked tween the tween pass left
            // to this one), then the general update's, in its order (see Bone::updateSelf).
            if ((kOneTiming || deferred) && e.onClock && e.frameTweenEasing != kNoTweenEasing) {
                if (kOneTiming) {
                    placeTween(e, oneTime);
                } else {
                    // The bones of a movement mostly share their segments' times and curves: the
                    // eased time of the bone before serves where they agree.
                    if (!last.sameSegment(e)) last.take(e, playedTime);
                    placeTween(e, last.t);
                }
            } else if (!e.dirty && !(e.parent >= 0 && entries[e.parent].movedPass == pass)) {
                continue;
            }
            float skewX, skewY;
            if (e.tweenInPose) {
                const float t = e.tweenTime;
                skewX = e.from[2] + t * e.between[2];
                skewY = e.from[3] + t * e.between[3];
            } else {
                const BaseData& record = *_tweens[i].tweenRecord;
                skewX = record.skewX;
                skewY = record.skewY;
            }
            e.dirty = false;
            e.movedPass = pass;
            if (e.combined) {
                skewX += constants[i].rest[2];
                skewY += constants[i].rest[3];
            }
            // Adding zeros leaves every value as it is, but a negative zero.
            if (!e.neutralOffset) {
                skewX += _bones[i].offsetSkewX;
                skewY += _bones[i].offsetSkewY;
            }
            if (e.parent >= 0) {
                skewX += entries[e.parent].world[2];
                skewY += entries[e.parent].world[3];
            }
            storePair(e.world + 2, PosePair{skewX, skewY});
            skews[i - first] = skewX;
        }
        for (size_t j = end - first; j % 4 != 0; ++j) skews[j] = 0;
        BoneTransformMath::sineCosines(skews, sines, cosines, (end - first + 3) / 4 * 4);
        for (size_t i = first; i < end; ++i) {
            Entry& e = entries[i];
            if (e.movedPass != pass) {
                if (armatureMoved && skins[i]) place(e, constants[i], skins[i]);
                continue;
            }
            // tweenPose's arithmetic (from + t * between), the position and scales a pair at a time.
            PosePair position, scale;
            if (e.tweenInPose) {
                const float t = e.tweenTime;
                const PosePair times = {t, t};
                position = loadPair(e.from) + times * loadPair(e.between);
                scale = loadPair(e.from + 4) + times * loadPair(e.between + 4);
            } else {
                const BaseData& record = *_tweens[i].tweenRecord;
                position = PosePair{record.x, record.y};
                scale = PosePair{record.scaleX, record.scaleY};
            }
            if (e.combined) {
                const float* rest = constants[i].rest;
                const PosePair one = {1, 1};
                position += loadPair(rest);
                scale = scale + loadPair(rest + 4) - one;
            }
            if (!e.neutralOffset) {
                const EntryBone& n = _bones[i];
                position += PosePair{n.offsetX, n.offsetY};
                scale *= PosePair{n.offsetScaleX, n.offsetScaleY};
            }
            if (e.parent >= 0) {
                // x = px * a + py * c + tx and y = px * b + py * d + ty of the parent's matrix.
                const Entry& p = entries[e.parent];
                const PosePair px = {position[0], position[0]}, py = {position[1], position[1]};
                position = px * loadPair(p.matrix) + py * loadPair(p.matrix + 2) + loadPair(p.world);
                scale *= loadPair(p.world + 4);
            }
            storePair(e.world, position);
            storePair(e.world + 4, scale);
            storePair(e.matrix + 4, position);
            e.recordsSynced = false;
            float a, b, c, d;
            BoneTransformMath::linearPartWith(sines[i - first], cosines[i - first], e.world[2], e.world[3], scale[0],
                                              scale[1], a, b, c, d);
            storePair(e.matrix, PosePair{a, b});
            storePair(e.matrix + 2, PosePair{c, d});
            if (skins[i]) place(e, constants[i], skins[i]);
        }
    }
}

} // namespace vexelstudio
