#include "vexel/3d/VXMeshSkin.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <new>
#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include "vexel/3d/VXSkeleton3D.h"
#include "vexel/3d/VXWalkPrefetch.h"
#include "vexel/core/VXLog.h"

namespace vexel {

namespace {

// The poses of a live skin with the same bits, or a new copy that later skins can share.
std::shared_ptr<const std::vector<Mat4>> sharedBindPoses(const std::vector<Mat4>& poses)
{
    static std::mutex mutex;
    static std::vector<std::weak_ptr<const std::vector<Mat4>>> known;
    std::lock_guard<std::mutex> lock(mutex);
    known.erase(std::remove_if(known.begin(), known.end(), [](const auto& weak) { return weak.expired(); }),
                known.end());
    for (const auto& weak : known) {
        std::shared_ptr<const std::vector<Mat4>> held = weak.lock();
        if (held && held->size() == poses.size() &&
            (poses.empty() || std::memcmp(held->data(), poses.data(), poses.size() * sizeof(Mat4)) == 0))
            return held;
    }
    auto made = std::make_shared<const std::vector<Mat4>>(poses);
    known.push_back(made);
    return made;
}

} // namespace

MeshSkin* MeshSkin::create(Skeleton3D* skeleton, const std::vector<std::string>& boneNames,
                           const std::vector<Mat4>& invBindPose)
{
    if (!skeleton) return nullptr;
    if (boneNames.size() != invBindPose.size()) {
        log("MeshSkin: %zu bone names with %zu bind poses", boneNames.size(), invBindPose.size());
        return nullptr;
    }
    auto* skin = new (std::nothrow) MeshSkin();
    if (!skin) return nullptr;
    skin->_skeleton = skeleton;
    skeleton->retain();
    for (const std::string& name : boneNames) {
        Bone3D* bone = skeleton->getBoneByName(name);
        if (!bone) {
            log("MeshSkin: the skin names the bone \"%s\", which the skeleton does not have", name.c_str());
            delete skin;
            return nullptr;
        }
        skin->_skinBones.pushBack(bone);
    }
    skin->_invBindPoses = sharedBindPoses(invBindPose);
    if (boneNames.size() > static_cast<size_t>(kMaxJoints)) {
        log("MeshSkin: a skin of %zu bones; the programs take the first %d", boneNames.size(), kMaxJoints);
    }
    skin->autorelease();
    return skin;
}

MeshSkin::~MeshSkin()
{
    _skinBones.clear();
    VX_SAFE_RELEASE(_skeleton);
}

int MeshSkin::getBoneIndex(Bone3D* bone) const
{
    for (ssize_t i = 0; i < _skinBones.size(); ++i) {
        if (_skinBones.at(i) == bone) return static_cast<int>(i);
    }
    return -1;
}

Bone3D* MeshSkin::getRootBone() const
{
    Bone3D* root = _skinBones.at(0);
    while (root && root->getParent() && getBoneIndex(root->getParent()) != -1) root = root->getParent();
    return root;
}

const Mat4& MeshSkin::getInvBindPose(const Bone3D* bone) const
{
    for (ssize_t i = 0; i < _skinBones.size(); ++i) {
        if (_skinBones.at(i) == bone) return (*_invBindPoses)[static_cast<size_t>(i)];
    }
    return Mat4::IDENTITY;
}

Vec4* MeshSkin::getMatrixPalette()
{
    if (_matrixPalette.empty()) _matrixPalette.resize(static_cast<size_t>(3 * _skinBones.size()));
    const Mat4* inverses = _invBindPoses->data();
    // The next skin's palette and places, a palette ahead.
    static WalkPrefetch walk;
    walk.visit({_matrixPalette.data(), _matrixPalette.size() * sizeof(Vec4)},
               {_boneSlots.data(), _boneSlots.size() * sizeof(int32_t)}, {this, sizeof(*this)});
    if (!_boneSlotsFound || _boneSlotsRevision != _skeleton->getStateRevision()) {
        _boneSlots.assign(static_cast<size_t>(_skinBones.size()), -1);
        _slotFrames = _skeleton->frameBlends();
        _slotWorlds = _skeleton->worldMatrices();
        for (ssize_t i = 0; i < _skinBones.size(); ++i) {
            Bone3D* bone = _skinBones.at(i);
            if (bone->getStateOwner() != _skeleton) continue;
            _boneSlots[static_cast<size_t>(i)] = static_cast<int32_t>(bone->frameBlend() - _slotFrames);
        }
        _boneSlotsRevision = _skeleton->getStateRevision();
        _boneSlotsFound = true;
    }
    for (ssize_t i = 0; i < _skinBones.size(); ++i) {
        // A bone whose world matrix waits for a refresh, or whose state is elsewhere, is asked.
        const int32_t slot = _boneSlots[static_cast<size_t>(i)];
        const float* world = slot >= 0 && !_slotFrames[slot].worldDirty ? _slotWorlds[slot].m
                                                                         : _skinBones.at(i)->getWorldMatrix().m;
        const float* inverse = inverses[i].m;
        Vec4* rows = &_matrixPalette[static_cast<size_t>(3 * i)];
#if defined(__SSE__)
        // MathUtil::multiplyMatrix's steps, each column kept in a register and turned into rows
        // there: the same bits, with no matrix stored in between.
        const __m128 c0 = _mm_loadu_ps(world), c1 = _mm_loadu_ps(world + 4), c2 = _mm_loadu_ps(world + 8),
                     c3 = _mm_loadu_ps(world + 12);
        __m128 r[4];
        for (int c = 0; c < 4; ++c) {
            const __m128 b = _mm_loadu_ps(inverse + c * 4);
            __m128 sum = _mm_mul_ps(c0, _mm_shuffle_ps(b, b, 0x00));
            sum = _mm_add_ps(sum, _mm_mul_ps(c1, _mm_shuffle_ps(b, b, 0x55)));
            sum = _mm_add_ps(sum, _mm_mul_ps(c2, _mm_shuffle_ps(b, b, 0xaa)));
            r[c] = _mm_add_ps(sum, _mm_mul_ps(c3, _mm_shuffle_ps(b, b, 0xff)));
        }
        _MM_TRANSPOSE4_PS(r[0], r[1], r[2], r[3]);
        static_assert(sizeof(Vec4) == 4 * sizeof(float), "a palette row is four packed floats");
        _mm_storeu_ps(&rows[0].x, r[0]);
        _mm_storeu_ps(&rows[1].x, r[1]);
        _mm_storeu_ps(&rows[2].x, r[2]);
#else
        float m[16];
        MathUtil::multiplyMatrix(world, inverse, m);
        rows[0].set(m[0], m[4], m[8], m[12]);
        rows[1].set(m[1], m[5], m[9], m[13]);
        rows[2].set(m[2], m[6], m[10], m[14]);
#endif
    }
    return _matrixPalette.data();
}

ssize_t MeshSkin::getMatrixPaletteSize() const
{
    return 3 * std::min<ssize_t>(_skinBones.size(), kMaxJoints);
}

} // namespace vexel
