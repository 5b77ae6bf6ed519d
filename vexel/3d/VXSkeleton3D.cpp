#include "vexel/3d/VXSkeleton3D.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <unordered_set>

namespace vexel {

unsigned int Bone3D::s_treeRevision = 0;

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

void Bone3D::addChild(Bone3D* bone)
{
    if (!bone || _children.contains(bone)) return;
    _children.pushBack(bone);
    ++s_treeRevision;
}

void Bone3D::setAnimationValue(const float* translation, const float* rotation, const float* scale, void* owner,
                               float weight)
{
    for (size_t i = 0; i < _blendStates.size(); ++i) {
        BlendState& state = _blendStates[i];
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
    _blendStates.push_back(state);
}

void Bone3D::restoreInitialPose()
{
    _local = _initialPose;
    for (Bone3D* child : _children) child->restoreInitialPose();
}

const Mat4& Bone3D::getWorldMatrix()
{
    if (worldDirty()) {
        updateLocalMatrix();
        if (_parent) {
            Mat4::multiply(_parent->getWorldMatrix(), _local, &_world);
        } else {
            _world = _local;
        }
        worldDirty() = false;
    }
    return _world;
}

void Bone3D::markWorldDirty(bool dirty)
{
    worldDirty() = dirty;
    for (Bone3D* child : _children) child->markWorldDirty(dirty);
}

void Bone3D::updateWorldMatrices()
{
    getWorldMatrix();
    for (Bone3D* child : _children) child->updateWorldMatrices();
}

void Bone3D::updateLocalMatrix()
{
    if (_blendStates.empty()) return;
    const size_t count = _blendStates.size();
    float total = 0.0f;
    for (size_t i = 0; i < count; ++i) total += _blendStates[i].weight;
    // Weights that sum to 0 say nothing: the bone keeps its pose.
    if (total != 0.0f) {
        Vec3 translate;
        Vec3 scale;
        Quaternion rotation(0.0f, 0.0f, 0.0f, 0.0f);
        if (_blendStates.size() == 1) {
            translate = _blendStates[0].localTranslate;
            scale = _blendStates[0].localScale;
            rotation = _blendStates[0].localRot;
        } else {
            const Quaternion& first = _blendStates[0].localRot;
            for (size_t i = 0; i < count; ++i) {
                const BlendState& state = _blendStates[i];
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
        }
        composeLocal(translate, rotation, scale);
    }
    _blendStates.clear();
}

void Bone3D::composeLocal(const Vec3& translate, const Quaternion& rotation, const Vec3& scale)
{
    // translation x rotation x scale written out: the rotation's columns scaled, the translation
    // beside them, the same numbers as the two products give. A part that is no finite number
    // takes the products, which spread it over the matrix as they always have. Zero times each
    // part is a zero for finite parts and NaN for the others: one test without a branch a part.
    const float probe = 0.0f * translate.x + 0.0f * translate.y + 0.0f * translate.z + 0.0f * scale.x +
                        0.0f * scale.y + 0.0f * scale.z + 0.0f * rotation.x + 0.0f * rotation.y +
                        0.0f * rotation.z + 0.0f * rotation.w;
    if (!(probe == 0.0f)) {
        Mat4::createTranslation(translate, &_local);
        _local.rotate(rotation);
        _local.scale(scale);
        return;
    }
    // Mat4::createRotation's terms, each scaled as the loop over its columns did.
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
    float* m = _local.m;
    m[0] = (1.0f - yy2 - zz2) * scale.x;
    m[1] = (xy2 + wz2) * scale.x;
    m[2] = (xz2 - wy2) * scale.x;
    m[3] = 0.0f;
    m[4] = (xy2 - wz2) * scale.y;
    m[5] = (1.0f - xx2 - zz2) * scale.y;
    m[6] = (yz2 + wx2) * scale.y;
    m[7] = 0.0f;
    m[8] = (xz2 + wy2) * scale.z;
    m[9] = (yz2 - wx2) * scale.z;
    m[10] = (1.0f - xx2 - yy2) * scale.z;
    m[11] = 0.0f;
    m[12] = translate.x;
    m[13] = translate.y;
    m[14] = translate.z;
    m[15] = 1.0f;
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
    _bones.clear();
    _rootBones.clear();
    _updateOrder.clear();
    _orderParents.clear();
    _treeEnds.clear();
    _treeInOrder.clear();
    _updateOrderBuilt = false;
}

void Skeleton3D::buildUpdateOrder()
{
    _updateOrder.clear();
    _treeEnds.clear();
    _treeInOrder.clear();
    std::unordered_set<const Bone3D*> seen;
    std::vector<Bone3D*> pending;
    for (Bone3D* root : _rootBones) {
        // A tree met again is walked again, as the recursive walk did: its bones are clean by then.
        seen.clear();
        pending.push_back(root);
        while (!pending.empty()) {
            Bone3D* bone = pending.back();
            pending.pop_back();
            // A bone met again (a child of two bones, or its own ancestor) is refreshed once.
            if (!seen.insert(bone).second) continue;
            _updateOrder.push_back(bone);
            for (ssize_t i = bone->_children.size(); i-- > 0;) pending.push_back(bone->_children.at(i));
        }
        const size_t begin = _treeEnds.empty() ? 0 : _treeEnds.back();
        bool inOrder = true;
        for (size_t i = begin; i < _updateOrder.size() && inOrder; ++i) {
            const Bone3D* parent = _updateOrder[i]->_parent;
            inOrder = !parent || std::find(_updateOrder.begin() + static_cast<std::ptrdiff_t>(begin),
                                           _updateOrder.begin() + static_cast<std::ptrdiff_t>(i),
                                           parent) != _updateOrder.begin() + static_cast<std::ptrdiff_t>(i);
        }
        _treeInOrder.push_back(inOrder);
        _treeEnds.push_back(_updateOrder.size());
    }
    _orderParents.clear();
    for (const Bone3D* bone : _updateOrder) _orderParents.push_back(bone->_parent);
    _updateOrderRevision = Bone3D::getTreeRevision();
    _updateOrderBuilt = true;
}

void Skeleton3D::updateBoneMatrix()
{
    // Two flat passes a tree in a fixed order instead of two recursive walks; a whole tree is marked
    // before any of it is refreshed, as a bone's parent need not be the bone that lists it.
    if (!_updateOrderBuilt || _updateOrderRevision != Bone3D::getTreeRevision()) buildUpdateOrder();
    constexpr size_t kPrefetchAhead = 4;
    const size_t count = _updateOrder.size();
    for (size_t i = 0; i < std::min(count, kPrefetchAhead); ++i) _updateOrder[i]->prefetchFrameState();
    size_t begin = 0;
    for (size_t tree = 0; tree < _treeEnds.size(); ++tree) {
        const size_t end = _treeEnds[tree];
        if (_treeInOrder[tree]) {
            // The marks and the recursive refresh would give these same products: each parent is
            // refreshed already when its child comes.
            for (size_t i = begin; i < end; ++i) {
                if (i + kPrefetchAhead < count) _updateOrder[i + kPrefetchAhead]->prefetchFrameState();
                Bone3D* bone = _updateOrder[i];
                const Bone3D* parent = _orderParents[i];
                bone->updateLocalMatrix();
                if (parent) {
                    Mat4::multiply(parent->_world, bone->_local, &bone->_world);
                } else {
                    bone->_world = bone->_local;
                }
                bone->worldDirty() = false;
            }
        } else {
            for (size_t i = begin; i < end; ++i) {
                if (i + kPrefetchAhead < count) _updateOrder[i + kPrefetchAhead]->prefetchFrameState();
                _updateOrder[i]->worldDirty() = true;
            }
            for (size_t i = begin; i < end; ++i) _updateOrder[i]->getWorldMatrix();
        }
        begin = end;
    }
}

} // namespace vexel
