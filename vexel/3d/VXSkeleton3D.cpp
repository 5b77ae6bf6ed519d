#include "vexel/3d/VXSkeleton3D.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <new>
#include <unordered_set>
#if defined(__SSE2__)
#include <emmintrin.h>
#elif defined(__SSE__)
#include <xmmintrin.h>
#endif

#include "vexel/3d/VXWalkPrefetch.h"
#include "vexel/core/VXLog.h"

namespace vexel {

namespace {

// The rotation's columns scaled, for parts known to be finite (see scaledAxes).
inline void finiteScaledAxes(const Quaternion& rotation, const Vec3& scale, float axes[9])
{
    const float x2 = rotation.x + rotation.x;
    const float y2 = rotation.y + rotation.y;
    const float z2 = rotation.z + rotation.z;
    const float xx2 = rotation.x * x2;
    const float yy2 = rotation.y * y2;
    const float zz2 = rotation.z * z2;
    const float xy2 = rotation.x * y2;
    const float xz2 = rotation.x * z2;
    const float yz2 = rotation.y * z2;
    const float wx2 = rotation.w * x2;
    const float wy2 = rotation.w * y2;
    const float wz2 = rotation.w * z2;
    axes[0] = (1.0f - yy2 - zz2) * scale.x;
    axes[1] = (xy2 + wz2) * scale.x;
    axes[2] = (xz2 - wy2) * scale.x;
    axes[3] = (xy2 - wz2) * scale.y;
    axes[4] = (1.0f - xx2 - zz2) * scale.y;
    axes[5] = (yz2 + wx2) * scale.y;
    axes[6] = (xz2 + wy2) * scale.z;
    axes[7] = (yz2 - wx2) * scale.z;
    axes[8] = (1.0f - xx2 - yy2) * scale.z;
}

// The rotation's columns scaled, as translation x rotation x scale gives them: Mat4::createRotation's
// terms, each scaled as the loop over its columns did, column by column in axes; false when a part
// is no finite number. Zero times each part is a zero for finite parts and NaN for the others: one
// test without a branch a part.
inline bool scaledAxes(const Vec3& translate, const Quaternion& rotation, const Vec3& scale, float axes[9])
{
    const float probe = 0.0f * translate.x + 0.0f * translate.y + 0.0f * translate.z + 0.0f * scale.x +
                        0.0f * scale.y + 0.0f * scale.z + 0.0f * rotation.x + 0.0f * rotation.y +
                        0.0f * rotation.z + 0.0f * rotation.w;
    if (!(probe == 0.0f)) return false;
    finiteScaledAxes(rotation, scale, axes);
    return true;
}

// translation x rotation x scale written out, the same numbers as the two products give; false,
// with nothing written, when a part is no finite number (the products then take it, spreading it
// over the matrix as they always have).
inline bool composeFinite(const Vec3& translate, const Quaternion& rotation, const Vec3& scale, float* m)
{
    float axes[9];
    if (!scaledAxes(translate, rotation, scale, axes)) return false;
    for (int column = 0; column < 3; ++column) {
        m[4 * column] = axes[3 * column];
        m[4 * column + 1] = axes[3 * column + 1];
        m[4 * column + 2] = axes[3 * column + 2];
        m[4 * column + 3] = 0.0f;
    }
    m[12] = translate.x;
    m[13] = translate.y;
    m[14] = translate.z;
    m[15] = 1.0f;
    return true;
}

#if defined(__SSE__)
// composeFinite's numbers as the four columns in registers: sixteen single stores read back as four
// wide loads would wait on each other.
inline bool poseColumns(const Bone3D::BlendState& state, __m128* columns)
{
    const Vec3& translate = state.localTranslate;
    float axes[9];
#if defined(__SSE2__)
    // The state's ten numbers lie side by side: a part is no finite number where its exponent's
    // bits are all set, three wide tests for the ten.
    static_assert(offsetof(Bone3D::BlendState, localRot) == 3 * sizeof(float) &&
                      offsetof(Bone3D::BlendState, localScale) == 7 * sizeof(float) && sizeof(Vec3) == 3 * sizeof(float),
                  "a blend state's translation, rotation and scale are ten packed floats");
    const float* parts = &translate.x;
    const __m128i exponent = _mm_set1_epi32(0x7f800000);
    const auto unfinite = [&](const float* four) {
        const __m128i bits = _mm_loadu_si128(reinterpret_cast<const __m128i*>(four));
        return _mm_cmpeq_epi32(_mm_and_si128(bits, exponent), exponent);
    };
    const __m128i any = _mm_or_si128(_mm_or_si128(unfinite(parts), unfinite(parts + 4)), unfinite(parts + 6));
    if (_mm_movemask_epi8(any) != 0) return false;
    finiteScaledAxes(state.localRot, state.localScale, axes);
#else
    if (!scaledAxes(translate, state.localRot, state.localScale, axes)) return false;
#endif
    columns[0] = _mm_setr_ps(axes[0], axes[1], axes[2], 0.0f);
    columns[1] = _mm_setr_ps(axes[3], axes[4], axes[5], 0.0f);
    columns[2] = _mm_setr_ps(axes[6], axes[7], axes[8], 0.0f);
    columns[3] = _mm_setr_ps(translate.x, translate.y, translate.z, 1.0f);
    return true;
}

#endif

} // namespace

unsigned int Bone3D::s_treeRevision = 0;

Bone3D::Bone3D(const std::string& name)
    : _frame(&_own.frame), _local(&_own.local), _world(&_own.world), _name(name)
{
}

Bone3D* Bone3D::create(const std::string& name)
{
    auto* bone = new (std::nothrow) Bone3D(name);
    if (bone) bone->autorelease();
    return bone;
}

Bone3D::~Bone3D()
{
    for (Bone3D* child : _children) {
        if (child->_parent == this) {
            child->_parent = nullptr;
            ++s_treeRevision;
        }
    }
}

void Bone3D::moveFrameState(FrameBlend* frame, Mat4* local, Mat4* world, Skeleton3D* owner)
{
    if (frame != _frame) *frame = *_frame;
    if (local != _local) *local = *_local;
    if (world != _world) *world = *_world;
    _frame = frame;
    _local = local;
    _world = world;
    _stateOwner = owner;
}

void Bone3D::addChild(Bone3D* bone)
{
    if (!bone || _children.contains(bone)) return;
    _children.pushBack(bone);
    ++s_treeRevision;
}

void Bone3D::setAnimationValue(const float* translation, const float* rotation, const float* scale, void* owner,
                               float weight)
{
    if (writeFirstContribution(*_frame, translation, rotation, scale, owner, weight)) return;
    for (BlendState& state : _moreBlendStates) {
        if (state.owner != owner) continue;
        if (translation) state.localTranslate.set(translation[0], translation[1], translation[2]);
        if (rotation) state.localRot.set(rotation[0], rotation[1], rotation[2], rotation[3]);
        if (scale) state.localScale.set(scale[0], scale[1], scale[2]);
        state.weight = weight;
        return;
    }
    BlendState state;
    if (translation) state.localTranslate.set(translation[0], translation[1], translation[2]);
    if (rotation) state.localRot.set(rotation[0], rotation[1], rotation[2], rotation[3]);
    if (scale) state.localScale.set(scale[0], scale[1], scale[2]);
    state.weight = weight;
    state.owner = owner;
    _moreBlendStates.push_back(state);
    ++_frame->count;
}

void Bone3D::restoreInitialPose()
{
    *_local = _initialPose;
    for (Bone3D* child : _children) child->restoreInitialPose();
}

const Mat4& Bone3D::getWorldMatrix()
{
    if (_frame->worldDirty) {
        updateLocalMatrix();
        if (_parent) {
            Mat4::multiply(_parent->getWorldMatrix(), *_local, _world);
        } else {
            *_world = *_local;
        }
        _frame->worldDirty = false;
    }
    return *_world;
}

void Bone3D::markWorldDirty(bool dirty)
{
    _frame->worldDirty = dirty;
    for (Bone3D* child : _children) child->markWorldDirty(dirty);
}

void Bone3D::updateWorldMatrices()
{
    getWorldMatrix();
    for (Bone3D* child : _children) child->updateWorldMatrices();
}

void Bone3D::updateLocalMatrix()
{
    FrameBlend& frame = *_frame;
    if (frame.count == 0) return;
    const BlendStates states = getBlendStates();
    const size_t count = states.size();
    float total = 0.0f;
    for (size_t i = 0; i < count; ++i) total += states[i].weight;
    // Weights that sum to 0 say nothing: the bone keeps its pose.
    if (total != 0.0f) {
        if (count == 1) {
            composeLocal(frame.first.localTranslate, frame.first.localRot, frame.first.localScale, _local);
        } else {
            Vec3 translate;
            Vec3 scale;
            Quaternion rotation(0.0f, 0.0f, 0.0f, 0.0f);
            const Quaternion& first = states[0].localRot;
            for (size_t i = 0; i < count; ++i) {
                const BlendState& state = states[i];
                float w = state.weight / total;
                translate = translate + state.localTranslate * w;
                scale = scale + state.localScale * w;
                // Quaternions on the far side of the first one are taken negated, so that the sum
                // blends along the shorter arc.
                if (!rotation.isZero() &&
                    first.x * rotation.x + first.y * rotation.y + first.z * rotation.z + first.w * rotation.w < 0.0f)
                    w = -w;
                rotation.set(rotation.x + state.localRot.x * w, rotation.y + state.localRot.y * w,
                             rotation.z + state.localRot.z * w, rotation.w + state.localRot.w * w);
            }
            rotation.normalize();
            composeLocal(translate, rotation, scale, _local);
        }
    }
    frame.count = 0;
    // The others are there only when the count was above one.
    if (count > 1) _moreBlendStates.clear();
}

void Bone3D::composeLocal(const Vec3& translate, const Quaternion& rotation, const Vec3& scale, Mat4* local)
{
    if (composeFinite(translate, rotation, scale, local->m)) return;
    Mat4::createTranslation(translate, local);
    local->rotate(rotation);
    local->scale(scale);
}

Skeleton3D* Skeleton3D::create(const std::vector<NodeData*>& skeletondata)
{
    auto* skeleton = new (std::nothrow) Skeleton3D();
    if (!skeleton) return nullptr;
    for (const NodeData* data : skeletondata) {
        if (!data) continue;
        Bone3D* root = skeleton->buildBone(*data);
        if (!root) continue;
        root->restoreInitialPose();
        skeleton->_rootBones.pushBack(root);
    }
    skeleton->adoptFrameStates();
    skeleton->autorelease();
    return skeleton;
}

Skeleton3D::~Skeleton3D()
{
    removeAllBones();
}

Bone3D* Skeleton3D::buildBone(const NodeData& nodedata)
{
    Bone3D* bone = Bone3D::create(nodedata.id);
    if (!bone) return nullptr;
    for (const NodeData* child : nodedata.children) {
        if (!child) continue;
        Bone3D* childBone = buildBone(*child);
        if (!childBone) continue;
        bone->addChild(childBone);
        childBone->setParent(bone);
    }
    _bones.pushBack(bone);
    bone->setInitialPose(nodedata.transform);
    return bone;
}

void Skeleton3D::allocateBlock(size_t slots, size_t planLines)
{
    std::unique_ptr<Line[]> block(new (std::nothrow) Line[3 * slots + planLines]);
    if (!block) {
        log("Skeleton3D: no memory for the frame state of %zu bones", slots);
        return;
    }
    const size_t oldSlots = _slotCount;
    std::unique_ptr<Line[]> old = std::move(_block);
    _block = std::move(block);
    _slotCount = slots;
    _planLines = planLines;
    _planSteps = 0;
    for (size_t i = 0; i < slots; ++i) new (frameAt(i)) Bone3D::FrameBlend();
    for (size_t i = 0; i < _slotBones.size() && i < slots; ++i) {
        Bone3D* bone = _slotBones[i];
        if (bone && (i >= oldSlots || bone->_stateOwner == this)) {
            bone->moveFrameState(frameAt(i), localAt(i), worldAt(i), this);
        }
    }
    // Whoever kept places in the old block looks them up again.
    ++_stateRevision;
    _updateOrderBuilt = false;
}

void Skeleton3D::adoptFrameStates()
{
    // The places follow the update order, so that a frame's refresh walks the arrays in order.
    buildUpdateOrder();
    std::vector<Bone3D*> order;
    std::unordered_set<const Bone3D*> placed;
    for (Bone3D* bone : _updateOrder) {
        if (placed.insert(bone).second) order.push_back(bone);
    }
    for (Bone3D* bone : _bones) {
        if (placed.insert(bone).second) order.push_back(bone);
    }
    if (order.empty()) return;
    _slotBones = order;
    allocateBlock(order.size(), (order.size() + _rootBones.size() + kStepsPerLine - 1) / kStepsPerLine);
}

void Skeleton3D::releaseFrameStates()
{
    for (Bone3D* bone : _slotBones) {
        if (bone && bone->_stateOwner == this) bone->takeBackFrameState();
    }
    _slotBones.clear();
    _block.reset();
    _slotCount = 0;
    _planLines = 0;
    _planSteps = 0;
    ++_stateRevision;
}

Bone3D* Skeleton3D::getBoneByIndex(unsigned int index) const
{
    return index < static_cast<unsigned int>(_bones.size()) ? _bones.at(index) : nullptr;
}

Bone3D* Skeleton3D::getBoneByName(const std::string& name) const
{
    for (Bone3D* bone : _bones) {
        if (bone->getName() == name) return bone;
    }
    return nullptr;
}

int Skeleton3D::getBoneIndex(Bone3D* bone) const
{
    for (ssize_t i = 0; i < _bones.size(); ++i) {
        if (_bones.at(i) == bone) return static_cast<int>(i);
    }
    return -1;
}

Bone3D* Skeleton3D::getRootBone(int index) const
{
    return _rootBones.at(index);
}

void Skeleton3D::addBone(Bone3D* bone)
{
    if (bone) _bones.pushBack(bone);
}

void Skeleton3D::removeAllBones()
{
    // The bones that live on (held elsewhere) take their state with them.
    releaseFrameStates();
    _bones.clear();
    _rootBones.clear();
    _updateOrder.clear();
    _updateOrderBuilt = false;
}

void Skeleton3D::buildUpdateOrder()
{
    _updateOrder.clear();
    std::vector<PlanStep> steps;
    std::unordered_set<const Bone3D*> seen;
    std::vector<Bone3D*> pending;
    for (Bone3D* root : _rootBones) {
        // A tree met again is walked again, as the recursive walk did: its bones are clean by then.
        seen.clear();
        const size_t begin = _updateOrder.size();
        pending.push_back(root);
        while (!pending.empty()) {
            Bone3D* bone = pending.back();
            pending.pop_back();
            // A bone met again (a child of two bones, or its own ancestor) is refreshed once.
            if (!seen.insert(bone).second) continue;
            _updateOrder.push_back(bone);
            for (ssize_t i = bone->_children.size(); i-- > 0;) pending.push_back(bone->_children.at(i));
        }
        bool inOrder = true;
        for (size_t i = begin; i < _updateOrder.size() && inOrder; ++i) {
            const Bone3D* bone = _updateOrder[i];
            const Bone3D* parent = bone->_parent;
            inOrder = slotOf(bone) >= 0 &&
                      (!parent || std::find(_updateOrder.begin() + static_cast<std::ptrdiff_t>(begin),
                                            _updateOrder.begin() + static_cast<std::ptrdiff_t>(i),
                                            parent) != _updateOrder.begin() + static_cast<std::ptrdiff_t>(i));
        }
        const size_t count = _updateOrder.size() - begin;
        steps.push_back({static_cast<int32_t>(count), inOrder ? -1 : static_cast<int32_t>(begin)});
        if (!inOrder) continue;
        for (size_t i = begin; i < _updateOrder.size(); ++i) {
            steps.push_back({slotOf(_updateOrder[i]), slotOf(_updateOrder[i]->_parent)});
        }
    }
    // The plan sits after the bones' lines; a longer one than the block holds takes a new block.
    const size_t lines = (steps.size() + kStepsPerLine - 1) / kStepsPerLine;
    if (lines > _planLines && _slotCount > 0) allocateBlock(_slotCount, lines);
    if (lines <= _planLines) {
        std::copy(steps.begin(), steps.end(), plan());
        _planSteps = steps.size();
        _spillPlan.clear();
    } else {
        // No block could be had for it: the plan stays on the heap.
        _planSteps = 0;
        _spillPlan = std::move(steps);
    }
    _updateOrderRevision = Bone3D::getTreeRevision();
    _updateOrderBuilt = true;
}

size_t Skeleton3D::refreshedBytes()
{
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
    return offsetof(Skeleton3D, _slotBones);
#pragma GCC diagnostic pop
}

void Skeleton3D::updateBoneMatrix()
{
    // Two flat passes a tree in a fixed order instead of two recursive walks; a whole tree is marked
    // before any of it is refreshed, as a bone's parent need not be the bone that lists it.
    if (!_updateOrderBuilt || _updateOrderRevision != Bone3D::getTreeRevision()) buildUpdateOrder();
    // A skeleton's lines are too few for the processor to learn the walk: asked for all at once,
    // and the next skeleton's a refresh ahead, a few with each bone, so that the refresh's own
    // loads do not wait behind a whole block of requests.
    Line* block = _block.get();
    const size_t lines = 3 * _slotCount + _planLines;
    static WalkPrefetch walk;
    bool foreseen = false;
    WalkPrefetch::Span nextBlock =
        walk.visitAskingLater({this, refreshedBytes()}, {block, lines * sizeof(Line)}, {nullptr, 0}, {nullptr, 0}, &foreseen);
    // The skeleton before asked for this block while it ran, when the walk foresaw this one.
    if (!foreseen)
        for (size_t i = 0; i < lines; ++i) __builtin_prefetch(&block[i], 1);
    Bone3D::FrameBlend* frames = frameAt(0);
    const PlanStep* step = _spillPlan.empty() ? plan() : _spillPlan.data();
    const PlanStep* const planEnd = step + (_spillPlan.empty() ? _planSteps : _spillPlan.size());
    while (step < planEnd) {
        const PlanStep head = *step++;
        const size_t count = static_cast<size_t>(head.a);
        if (head.b < 0) {
            // The marks and the recursive refresh would give these same products: each parent is
            // refreshed already when its child comes. Only the block is read and written.
            size_t lastSlot = SIZE_MAX;
#if defined(__SSE__)
            // The last world matrix stays in registers: in a chain of bones it is the next one's
            // parent, which then needs no trip through memory. A first bone with a parent always
            // loads it (no slot is lastSlot's start); zeros only keep the compiler from guessing.
            __m128 world[4] = {_mm_setzero_ps(), _mm_setzero_ps(), _mm_setzero_ps(), _mm_setzero_ps()};
#endif
            for (const PlanStep* end = step + count; step < end; ++step) {
                // The next skeleton's block, a bone's share of it at a time.
                WalkPrefetch::prefetchFront(nextBlock, 4);
                const size_t slot = static_cast<size_t>(step->a);
                Bone3D::FrameBlend& frame = frames[slot];
                Mat4& local = *localAt(slot);
#if defined(__SSE__)
                __m128 columns[4];
                bool composed = false;
#endif
                if (frame.count == 1) {
                    // Weights that sum to 0 say nothing: the bone keeps its pose.
                    const Bone3D::BlendState& state = frame.first;
                    if (state.weight != 0.0f) {
#if defined(__SSE__)
                        composed = poseColumns(state, columns);
                        if (composed) {
                            for (int c = 0; c < 4; ++c) _mm_storeu_ps(local.m + 4 * c, columns[c]);
                        } else {
                            Bone3D::composeLocal(state.localTranslate, state.localRot, state.localScale, &local);
                        }
#else
                        Bone3D::composeLocal(state.localTranslate, state.localRot, state.localScale, &local);
#endif
                    }
                    frame.count = 0;
                } else if (frame.count > 1) {
                    _slotBones[slot]->updateLocalMatrix();
                }
                Mat4* out = worldAt(slot);
#if defined(__SSE__)
                if (!composed) {
                    for (int c = 0; c < 4; ++c) columns[c] = _mm_loadu_ps(local.m + 4 * c);
                }
                if (step->b >= 0) {
                    if (static_cast<size_t>(step->b) != lastSlot) {
                        const float* parent = worldAt(static_cast<size_t>(step->b))->m;
                        for (int c = 0; c < 4; ++c) world[c] = _mm_loadu_ps(parent + 4 * c);
                    }
                    // MathUtil::multiplyMatrix's steps in the same order: the same bits.
                    __m128 product[4];
                    for (int c = 0; c < 4; ++c) {
                        const __m128 b = columns[c];
                        __m128 sum = _mm_mul_ps(world[0], _mm_shuffle_ps(b, b, 0x00));
                        sum = _mm_add_ps(sum, _mm_mul_ps(world[1], _mm_shuffle_ps(b, b, 0x55)));
                        sum = _mm_add_ps(sum, _mm_mul_ps(world[2], _mm_shuffle_ps(b, b, 0xaa)));
                        product[c] = _mm_add_ps(sum, _mm_mul_ps(world[3], _mm_shuffle_ps(b, b, 0xff)));
                    }
                    for (int c = 0; c < 4; ++c) world[c] = product[c];
                } else {
                    for (int c = 0; c < 4; ++c) world[c] = columns[c];
                }
                for (int c = 0; c < 4; ++c) _mm_storeu_ps(out->m + 4 * c, world[c]);
#else
                if (step->b >= 0) {
                    Mat4::multiply(*worldAt(static_cast<size_t>(step->b)), local, out);
                } else {
                    *out = local;
                }
#endif
                lastSlot = slot;
                frame.worldDirty = false;
            }
        } else {
            const size_t begin = static_cast<size_t>(head.b);
            for (size_t i = begin; i < begin + count; ++i) _updateOrder[i]->_frame->worldDirty = true;
            for (size_t i = begin; i < begin + count; ++i) _updateOrder[i]->getWorldMatrix();
        }
    }
    // What the bones left of the next skeleton's block: its plan, or a longer block's end.
    WalkPrefetch::prefetchFront(nextBlock, SIZE_MAX);
}

} // namespace vexel
