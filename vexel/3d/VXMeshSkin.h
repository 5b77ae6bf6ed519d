#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "vexel/3d/VXSkeleton3D.h"
#include "vexel/core/VXRef.h"
#include "vexel/core/VXVector.h"
#include "vexel/math/VXMat4.h"
#include "vexel/math/VXVec4.h"

namespace vexel {

// Binds a skinned mesh to bones of its sprite's skeleton and turns their poses into the matrix
// palette of the skinning programs: three rows of (bone world matrix x inverse bind pose) per bone.
class MeshSkin : public Ref {
public:
    // The joints the skinning programs declare.
    static constexpr int kMaxJoints = 60;

    // Null (logged) when a name is not a bone of the skeleton or the poses do not pair with the names.
    static MeshSkin* create(Skeleton3D* skeleton, const std::vector<std::string>& boneNames,
                            const std::vector<Mat4>& invBindPose);
    ~MeshSkin() override;

    ssize_t getBoneCount() const { return _skinBones.size(); }
    Bone3D* getBoneByIndex(unsigned int index) const { return _skinBones.at(static_cast<ssize_t>(index)); }
    int getBoneIndex(Bone3D* bone) const;
    Skeleton3D* getSkeleton() const { return _skeleton; }
    // The skin bone from which the others hang: the first bone's highest ancestor that is itself a
    // skin bone. Null without bones.
    Bone3D* getRootBone() const;
    // The identity for a bone outside the skin.
    const Mat4& getInvBindPose(const Bone3D* bone) const;

    // Recomputes every row from the bones' current world matrices; allocated on the first call.
    Vec4* getMatrixPalette();
    // Rows handed to the programs: 3 per bone, at most kMaxJoints bones.
    ssize_t getMatrixPaletteSize() const;

protected:
    MeshSkin() = default;

    Vector<Bone3D*> _skinBones;
    // One copy for every skin given the same poses (all the sprites of one model): a frame computes
    // every sprite's palette, and a single copy stays in the cache across them.
    std::shared_ptr<const std::vector<Mat4>> _invBindPoses;
    Skeleton3D* _skeleton = nullptr; // retained
    std::vector<Vec4> _matrixPalette;
    // Each skin bone's place in the skeleton's arrays of frame lines and world matrices, found
    // once while the skeleton keeps them there (-1 for a bone whose state lives elsewhere), and
    // where the arrays start: the palette then reads the arrays alone, and a place is four bytes.
    std::vector<int32_t> _boneSlots;
    const Bone3D::FrameBlend* _slotFrames = nullptr;
    const Mat4* _slotWorlds = nullptr;
    unsigned int _boneSlotsRevision = 0;
    bool _boneSlotsFound = false;
};

} // namespace vexel
