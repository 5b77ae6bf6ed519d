#pragma once

#include <string>

#include "vexel/core/VXRefLink.h"
#include "vexel/editor-support/vexelstudio/VXArmatureDatas.h"
#include "vexel/math/VXAffineTransform.h"
#include "vexel/renderer/VXQuadCommand.h"
#include "vexel/scene/VXSprite.h"

namespace vexelstudio {

class Armature;
class Bone;

// The sprite display of a bone, placed in armature space: its vertices are the sprite rectangle
// mapped through the bone's armature-space transform and the display's own offset, and it draws as
// one quad command under the armature's model-view matrix.
class Skin : public vexel::Sprite {
public:
    static Skin* create();
    static Skin* create(const std::string& fileName);
    static Skin* createWithSpriteFrameName(const std::string& spriteFrameName);
    Skin() = default;
    ~Skin() override;

    bool initWithSpriteFrameName(const std::string& spriteFrameName) override;
    bool initWithFile(const std::string& fileName) override;
    void updateTransform() override;
    void draw(vexel::Renderer* renderer, const vexel::Mat4& transform, uint32_t flags) override;
    // The skin's placement in armature space (bone and offset).
    const vexel::Mat4& getNodeToParentTransform() const override { return _armatureTransform; }
    vexel::Mat4 getNodeToWorldTransform() const override;

    virtual void setSkinData(const BaseData& data);
    virtual const BaseData& getSkinData() const { return _skinData; }
    virtual void setBone(Bone* bone);
    virtual Bone* getBone() const { return _bone; }
    virtual const std::string& getDisplayName() const { return _displayName; }

    void updateArmatureTransform();
    // updateArmatureTransform with the bone's armature-space matrix given.
    void placeByBone(const vexel::Mat4& boneTransform) { _armatureTransform = vexel::TransformConcat(boneTransform, _skinTransform); }
    // Asks for the lines that placeByPlanarBone and updateTransform read and write, ahead of them.
    void prefetchPlacement() const
    {
        __builtin_prefetch(&_visible);
        __builtin_prefetch(&_positionZ);
        __builtin_prefetch(&_offsetPosition);
        __builtin_prefetch(&_quad, 1);
        __builtin_prefetch(reinterpret_cast<const char*>(&_quad) + 64, 1);
        __builtin_prefetch(_armatureTransform.m, 1);
    }
    // Whether the skin's own placement is a 2D affine transform (as a skin record makes it), which
    // placeByPlanarBone can follow.
    bool hasPlanarPlacement() const;
    // The six entries of a planar placement (a, b, c, d, tx, ty), for placeByPlanarBone.
    void planarPlacement(float* out) const
    {
        const float* s = _skinTransform.m;
        for (int k = 0; k < 6; ++k) out[k] = s[kPlanarEntries[k]];
    }
    // placeByBone for a 2D bone matrix (a, b, c, d, tx, ty) and the skin's planar placement as
    // planarPlacement gives it (a copy kept beside the bone's pose): the same products and sums as
    // the 4x4 product, less the terms that are zero for a planar placement.
    void placeByPlanarBone(const float* bone, const float* placement)
    {
        const float* s = placement;
        float* r = _armatureTransform.m;
        r[0] = bone[0] * s[0] + bone[2] * s[1];
        r[1] = bone[1] * s[0] + bone[3] * s[1];
        r[4] = bone[0] * s[2] + bone[2] * s[3];
        r[5] = bone[1] * s[2] + bone[3] * s[3];
        r[12] = bone[0] * s[4] + bone[2] * s[5] + bone[4];
        r[13] = bone[1] * s[4] + bone[3] * s[5] + bone[5];
    }
    vexel::Mat4 getNodeToWorldTransformAR() const;
    const vexel::QuadCommand& getQuadCommand() const { return _quadCommand; }

private:
    static constexpr int kPlanarEntries[6] = {0, 1, 4, 5, 12, 13};
    // The armature of the bone, read when needed: the bone's link to its armature reads null once
    // the armature is gone, as the skin's to the bone does.
    Armature* armature() const;

    BaseData _skinData;
    Bone* _bone = nullptr;
    vexel::RefPointerLink<Bone> _boneLink{&_bone};
    vexel::Mat4 _skinTransform;
    vexel::Mat4 _armatureTransform;
    std::string _displayName;
    vexel::QuadCommand _quadCommand;
};

} // namespace vexelstudio
