#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "vexel/3d/VXBundle3DData.h"
#include "vexel/core/VXRef.h"
#include "vexel/core/VXVector.h"
#include "vexel/math/VXMat4.h"
#include "vexel/math/VXQuaternion.h"
#include "vexel/math/VXVec3.h"

namespace vexel {

class Skeleton3D;

// One bone of a skeleton: its initial pose, a local matrix into which the animation contributions of
// a frame are blended, and a cached world matrix (in the sprite's model space).
// What a frame reads and writes of a bone (its contributions, local and world matrices) lives in
// flat arrays of the skeleton that built it, one array each, so that a frame walks memory in order
// and never touches the bone object itself; a bone made on its own, or one whose skeleton let it
// go, keeps that state inside itself.
class alignas(64) Bone3D : public Ref {
public:
    // One contributor's values for this frame; `owner` identifies the contributor (an Animate3D).
    struct BlendState {
        Vec3 localTranslate;
        Quaternion localRot;
        Vec3 localScale = Vec3(1.0f, 1.0f, 1.0f);
        float weight = 1.0f;
        void* owner = nullptr;
    };

    // The line a frame writes of a bone: the first contribution (one animation playing is the
    // common case), the count and the dirty mark. The other contributions wait in the bone.
    struct alignas(64) FrameBlend {
        BlendState first;
        uint32_t count = 0;
        bool worldDirty = true;
    };

    // A frame's contributions in the order they came.
    class BlendStates {
    public:
        size_t size() const { return _frame->count; }
        bool empty() const { return _frame->count == 0; }
        const BlendState& operator[](size_t index) const { return index == 0 ? _frame->first : (*_more)[index - 1]; }

    private:
        friend class Bone3D;
        BlendStates(const FrameBlend* frame, const std::vector<BlendState>* more) : _frame(frame), _more(more) {}
        const FrameBlend* _frame;
        const std::vector<BlendState>* _more;
    };

    static Bone3D* create(const std::string& name);
    ~Bone3D() override;

    const std::string& getName() const { return _name; }
    // Null for a root, and once the parent is gone.
    Bone3D* getParent() const { return _parent; }
    ssize_t getChildBoneCount() const { return _children.size(); }
    Bone3D* getChildBoneByIndex(ssize_t index) const { return _children.at(index); }
    // Appends and retains the child unless it is already there; the caller sets its parent.
    void addChild(Bone3D* bone);
    void setParent(Bone3D* parent)
    {
        // The skeletons' update orders hold who hangs from whom: they are rebuilt on a change.
        if (parent != _parent) ++s_treeRevision;
        _parent = parent;
    }

    // Pointers to 3, 4 and 3 floats, each may be null. A contributor that already gave values this
    // frame overwrites the channels it gives now and its weight.
    void setAnimationValue(const float* translation, const float* rotation, const float* scale, void* owner = nullptr,
                           float weight = 1.0f);
    BlendStates getBlendStates() const { return BlendStates(_frame, &_moreBlendStates); }

    void setInitialPose(const Mat4& pose) { _initialPose = pose; }
    const Mat4& getInitialPose() const { return _initialPose; }
    // Local matrix = initial pose, for this bone and its descendants.
    void restoreInitialPose();
    const Mat4& getLocalMatrix() const { return *_local; }

    // Refreshes the world matrix when it is marked dirty (blending the frame's contributions first).
    const Mat4& getWorldMatrix();
    void markWorldDirty(bool dirty);
    // This bone's world matrix, then its children's.
    void updateWorldMatrices();
    // Blends the recorded contributions into the local matrix and forgets them; without any, the
    // local matrix stays as it is.
    void updateLocalMatrix();

    // Changes whenever any bone gains a child or a new parent: skeletons keep their update order
    // until then.
    static unsigned int getTreeRevision() { return s_treeRevision; }

    // Where the frame state lives: the skeleton whose arrays hold it, null while the bone holds it.
    const Skeleton3D* getStateOwner() const { return _stateOwner; }
    FrameBlend* frameBlend() { return _frame; }
    const Mat4* worldMatrixSlot() const { return _world; }

    // A contribution of `owner` written straight into a frame's line when it is the first of the
    // frame or replaces the first one's values; false when the bone must take it (a second owner).
    static bool writeFirstContribution(FrameBlend& frame, const float* translation, const float* rotation,
                                       const float* scale, void* owner, float weight)
    {
        if (frame.count != 0 && frame.first.owner != owner) return false;
        BlendState& state = frame.first;
        if (frame.count == 0) {
            state = BlendState();
            state.owner = owner;
            frame.count = 1;
        }
        if (translation) state.localTranslate.set(translation[0], translation[1], translation[2]);
        if (rotation) state.localRot.set(rotation[0], rotation[1], rotation[2], rotation[3]);
        if (scale) state.localScale.set(scale[0], scale[1], scale[2]);
        state.weight = weight;
        return true;
    }

    // The local matrix of one pose: translation, then rotation, then scale.
    static void composeLocal(const Vec3& translate, const Quaternion& rotation, const Vec3& scale, Mat4* local);

protected:
    friend class Skeleton3D;

    explicit Bone3D(const std::string& name);
    // Copies the frame state to the given places and reads and writes it there from now on.
    void moveFrameState(FrameBlend* frame, Mat4* local, Mat4* world, Skeleton3D* owner);
    // The bone's own places for its frame state.
    void takeBackFrameState() { moveFrameState(&_own.frame, &_own.local, &_own.world, nullptr); }

    Bone3D* _parent = nullptr; // not retained; cleared when the parent dies
    FrameBlend* _frame;
    Mat4* _local;
    Mat4* _world;
    Skeleton3D* _stateOwner = nullptr; // not retained: it gives the state back before it lets the bone go
    std::vector<BlendState> _moreBlendStates; // the contributions after the first
    Mat4 _initialPose;
    std::string _name;
    Vector<Bone3D*> _children;
    // The frame state while no skeleton holds it.
    struct OwnState {
        FrameBlend frame;
        Mat4 local;
        Mat4 world;
    } _own;

    static unsigned int s_treeRevision;
};

// The bone trees of one sprite, built from the `skeleton` list of a model's node records.
class Skeleton3D : public Ref {
public:
    static Skeleton3D* create(const std::vector<NodeData*>& skeletondata);
    ~Skeleton3D() override;

    ssize_t getBoneCount() const { return _bones.size(); }
    // Null when the index is not below the count.
    Bone3D* getBoneByIndex(unsigned int index) const;
    Bone3D* getBoneByName(const std::string& name) const;
    int getBoneIndex(Bone3D* bone) const;
    ssize_t getRootCount() const { return _rootBones.size(); }
    // Null outside the root list.
    Bone3D* getRootBone(int index) const;
    // Appends to the bone list only (no root, never refreshed by updateBoneMatrix).
    void addBone(Bone3D* bone);
    void removeAllBones();
    // Marks every tree dirty and refreshes its world matrices.
    void updateBoneMatrix();

    // Changes when the skeleton lets its bones go: whoever keeps places of its bones' frame state
    // looks them up again.
    unsigned int getStateRevision() const { return _stateRevision; }
    // The frame lines of the bones built here, in one block with their matrices; null without bones.
    Bone3D::FrameBlend* frameBlends() const { return _slotCount ? frameAt(0) : nullptr; }
    size_t frameBlendCount() const { return _slotCount; }
    // Their world matrices, by the same places; null without bones.
    const Mat4* worldMatrices() const { return _slotCount ? worldAt(0) : nullptr; }
    // The bytes at the start of a skeleton that a frame reads of it (its state revision among them).
    static size_t refreshedBytes();

protected:
    Skeleton3D() = default;
    Bone3D* buildBone(const NodeData& nodedata);
    // Gives every bone built a place in the flat arrays, in the order of the first update order.
    void adoptFrameStates();
    // Hands the frame state back to each bone still alive before the bones are let go.
    void releaseFrameStates();
    // The bones of each root tree, each after the bone that lists it, in the order of a walk from
    // the root; and the plan of a refresh over it.
    void buildUpdateOrder();
    int slotOf(const Bone3D* bone) const
    {
        return bone && bone->_stateOwner == this ? static_cast<int>(bone->_frame - frameBlends()) : -1;
    }

    // A step of the refresh plan. A tree starts with a head: `a` its bone count, `b` -1 when one
    // pass over the arrays refreshes it (every bone's state is in the arrays and its parent is
    // none or a bone before it in the tree), else where the tree starts in _updateOrder. The bones
    // of a tree refreshed over the arrays follow: `a` the bone's place, `b` its parent's or -1.
    struct PlanStep {
        int32_t a;
        int32_t b;
    };
    struct alignas(64) Line {
        unsigned char bytes[64];
    };
    static constexpr size_t kStepsPerLine = sizeof(Line) / sizeof(PlanStep);
    static_assert(sizeof(Mat4) == sizeof(Line) && sizeof(Bone3D::FrameBlend) == sizeof(Line),
                  "a bone's frame line and matrices are a line each, so that places index them as arrays");
    Bone3D::FrameBlend* frameAt(size_t slot) const
    {
        return reinterpret_cast<Bone3D::FrameBlend*>(_block.get() + _planLines + slot);
    }
    Mat4* localAt(size_t slot) const { return reinterpret_cast<Mat4*>(_block.get() + _planLines + _slotCount + slot); }
    Mat4* worldAt(size_t slot) const { return reinterpret_cast<Mat4*>(_block.get() + _planLines + 2 * _slotCount + slot); }
    PlanStep* plan() const { return reinterpret_cast<PlanStep*>(_block.get()); }
    // A block for `slots` bones and a plan of `planLines` lines; the bones already placed move to it.
    void allocateBlock(size_t slots, size_t planLines);

    // What a frame reads and writes, in one block a frame walks in order: the refresh plan, then the
    // bones' frame lines, their local matrices and their world matrices (a line each, by place).
    // The members a frame reads come first (see refreshedBytes), the bone lists after them.
    std::unique_ptr<Line[]> _block;
    size_t _slotCount = 0;
    size_t _planLines = 0;
    size_t _planSteps = 0;
    std::vector<PlanStep> _spillPlan; // the plan when no block holds it
    unsigned int _updateOrderRevision = 0;
    unsigned int _stateRevision = 0;
    bool _updateOrderBuilt = false;
    std::vector<Bone3D*> _slotBones; // the bone of each place (held through _bones)
    Vector<Bone3D*> _bones;     // every bone, descendants before their bone
    Vector<Bone3D*> _rootBones;
    // Held by the trees of _rootBones; rebuilt when the bone trees change.
    std::vector<Bone3D*> _updateOrder;
};

} // namespace vexel
