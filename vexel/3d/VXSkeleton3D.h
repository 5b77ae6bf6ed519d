#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vexel/3d/VXBundle3DData.h"
#include "vexel/core/VXRef.h"
#include "vexel/core/VXVector.h"
#include "vexel/math/VXMat4.h"
#include "vexel/math/VXQuaternion.h"
#include "vexel/math/VXVec3.h"

namespace vexel {

// One bone of a skeleton: its initial pose, a local matrix into which the animation contributions of
// a frame are blended, and a cached world matrix (in the sprite's model space).
// Aligned to a cache line so that what a frame touches of a bone takes three lines: the local and
// world matrices, and the line of the first contribution and the dirty mark.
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

    // A frame's contributions in the order they came: the first inside the bone, as one animation
    // playing is the common case and a frame visits every bone, the others on the heap. The first,
    // the count and the bone's dirty mark fill one cache line; the list of the others, on the next, is touched only when
    // a bone has more than one.
    class BlendStates {
    public:
        size_t size() const { return _count; }
        bool empty() const { return _count == 0; }
        const BlendState& operator[](size_t index) const { return index == 0 ? _first : _more[index - 1]; }
        BlendState& operator[](size_t index) { return index == 0 ? _first : _more[index - 1]; }
        void push_back(const BlendState& state)
        {
            if (_count == 0) {
                _first = state;
            } else {
                _more.push_back(state);
            }
            ++_count;
        }
        void clear()
        {
            // The others are there only when the count is above one.
            if (_count > 1) _more.clear();
            _count = 0;
        }

    private:
        friend class Bone3D;
        friend class Skeleton3D;
        BlendState _first;
        uint32_t _count = 0;
        // The bone's own dirty mark, kept here on the line a frame writes anyway: a refresh then
        // touches no other line of the bone than its matrices and this one.
        bool _worldDirty = true;
        std::vector<BlendState> _more;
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
    const BlendStates& getBlendStates() const { return _blendStates; }

    void setInitialPose(const Mat4& pose) { _initialPose = pose; }
    const Mat4& getInitialPose() const { return _initialPose; }
    // Local matrix = initial pose, for this bone and its descendants.
    void restoreInitialPose();
    const Mat4& getLocalMatrix() const { return _local; }

    // Refreshes the world matrix when it is marked dirty (blending the frame's contributions first).
    const Mat4& getWorldMatrix();
    void markWorldDirty(bool dirty);
    // This bone's world matrix, then its children's.
    void updateWorldMatrices();
    // Blends the recorded contributions into the local matrix and forgets them; without any, the
    // local matrix stays as it is.
    void updateLocalMatrix();

    // Asks the processor for what a frame reads and writes of this bone, ahead of its use: a frame
    // goes through every bone of every sprite, and one sprite's bones are far apart in memory.
    void prefetchFrameState() const
    {
        const char* begin = reinterpret_cast<const char*>(&_local);
        const char* end = reinterpret_cast<const char*>(&_blendStates._worldDirty) + 1;
        for (const char* line = begin; line < end; line += 64) __builtin_prefetch(line, 1);
    }

    // The line an animation writes: the first contribution and the count.
    void prefetchBlendState() const { __builtin_prefetch(&_blendStates, 1); }

    // Changes whenever any bone gains a child or a new parent: skeletons keep their update order
    // until then.
    static unsigned int getTreeRevision() { return s_treeRevision; }

protected:
    friend class Skeleton3D;

    explicit Bone3D(const std::string& name) : _name(name) {}
    // The local matrix of one pose: translation, then rotation, then scale.
    void composeLocal(const Vec3& translate, const Quaternion& rotation, const Vec3& scale);

    bool& worldDirty() { return _blendStates._worldDirty; }

    Bone3D* _parent = nullptr; // not retained; cleared when the parent dies
    // What a frame reads and writes, on three cache lines: a frame visits every bone of every sprite.
    alignas(64) Mat4 _local;
    Mat4 _world;
    // Written by the animations, read when the skeleton refreshes; holds the dirty mark too.
    BlendStates _blendStates;
    Mat4 _initialPose;
    std::string _name;
    Vector<Bone3D*> _children;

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

protected:
    Skeleton3D() = default;
    Bone3D* buildBone(const NodeData& nodedata);
    // The bones of each root tree, each after the bone that lists it, in the order of a walk from the root.
    void buildUpdateOrder();

    Vector<Bone3D*> _bones;     // every bone, descendants before their bone
    Vector<Bone3D*> _rootBones;
    // Held by the trees of _rootBones; rebuilt when the bone trees change.
    std::vector<Bone3D*> _updateOrder;
    // Each ordered bone's parent when the order was built: a new parent changes the revision.
    std::vector<Bone3D*> _orderParents;
    std::vector<size_t> _treeEnds; // where each root's tree ends in _updateOrder
    // Per tree: every bone's parent is none or a bone before it in the same tree, so one pass in
    // order refreshes it, each world matrix from the parent's refreshed a step before.
    std::vector<bool> _treeInOrder;
    unsigned int _updateOrderRevision = 0;
    bool _updateOrderBuilt = false;
};

} // namespace vexel
