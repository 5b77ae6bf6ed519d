#pragma once

#include <string>
#include <utility>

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
    // The quad's corners, from the armature transform and the sprite's rectangle, offset, flips, z
    // and visibility; none of it is read again while the corners are current.
    void updateTransform() override;
    void setVisible(bool visible) override;
    void setPositionZ(float positionZ) override;
    void setVertexRect(const vexel::Rect& rect) override;
    void setBatchNode(vexel::SpriteBatchNode* batchNode) override;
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
    void placeByBone(const vexel::Mat4& boneTransform)
    {
        _armatureTransform = vexel::TransformConcat(boneTransform, _skinTransform);
        _quadCurrent = false;
    }
    // Asks for the lines that placeQuadByPlanarBone and updateTransform read and write, ahead of
    // them, reading none of them (which would wait for it): the rectangle's fields are read only
    // after a change.
    void prefetchPlacement() const
    {
        __builtin_prefetch(_armatureTransform.m, 1);
        __builtin_prefetch(&_box, 1);
        __builtin_prefetch(&_quad, 1);
        __builtin_prefetch(reinterpret_cast<const char*>(&_quad) + 64, 1);
        __builtin_prefetch(&_textureAtlas);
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
        placePlanar(bone, placement);
        _quadCurrent = false;
    }
    // placeByPlanarBone and the quad's corners that updateTransform would place, which it then
    // finds current.
    void placeQuadByPlanarBone(const float* bone, const float* placement)
    {
        placePlanar(bone, placement);
        if (!_boxCurrent) readBox();
        writeCorners();
        _quadCurrent = true;
    }
    vexel::Mat4 getNodeToWorldTransformAR() const;
    const vexel::QuadCommand& getQuadCommand() const { return _quadCommand; }

protected:
    void flipChanged() override { _boxCurrent = _quadCurrent = false; }

private:
    static constexpr int kPlanarEntries[6] = {0, 1, 4, 5, 12, 13};
    void placePlanar(const float* bone, const float* placement)
    {
        const float b0 = bone[0], b1 = bone[1], b2 = bone[2], b3 = bone[3], b4 = bone[4], b5 = bone[5];
        const float s0 = placement[0], s1 = placement[1], s2 = placement[2], s3 = placement[3], s4 = placement[4],
                    s5 = placement[5];
        float* r = _armatureTransform.m;
        r[0] = b0 * s0 + b2 * s1;
        r[1] = b1 * s0 + b3 * s1;
        r[4] = b0 * s2 + b2 * s3;
        r[5] = b1 * s2 + b3 * s3;
        r[12] = b0 * s4 + b2 * s5 + b4;
        r[13] = b1 * s4 + b3 * s5 + b5;
    }
    // The rectangle's corners in the sprite's own space (flipped where the texture coordinates are
    // not), its z and visibility: what the corners are placed from besides the armature transform.
    struct Box {
        float x1, y1, x2, y2, z;
        bool visible;
    };
    void readBox()
    {
        _box.x1 = _offsetPosition.x;
        _box.y1 = _offsetPosition.y;
        _box.x2 = _box.x1 + _rect.size.width;
        _box.y2 = _box.y1 + _rect.size.height;
        if (_flippedX != _texCoordsFlippedX) std::swap(_box.x1, _box.x2);
        if (_flippedY != _texCoordsFlippedY) std::swap(_box.y1, _box.y2);
        _box.z = _positionZ;
        _box.visible = _visible;
        _boxCurrent = true;
    }
    void writeCorners()
    {
        if (!_box.visible) {
            _quad.br.vertices = _quad.tl.vertices = _quad.tr.vertices = _quad.bl.vertices = vexel::Vec3(0, 0, 0);
            return;
        }
        const float* m = _armatureTransform.m;
        const float m0 = m[0], m1 = m[1], m4 = m[4], m5 = m[5], m12 = m[12], m13 = m[13];
        const float x1 = _box.x1, y1 = _box.y1, x2 = _box.x2, y2 = _box.y2, z = _box.z;
        _quad.bl.vertices = vexel::Vec3(m12 + m0 * x1 + m4 * y1, m13 + m1 * x1 + m5 * y1, z);
        _quad.br.vertices = vexel::Vec3(m12 + m0 * x2 + m4 * y1, m13 + m1 * x2 + m5 * y1, z);
        _quad.tl.vertices = vexel::Vec3(m12 + m0 * x1 + m4 * y2, m13 + m1 * x1 + m5 * y2, z);
        _quad.tr.vertices = vexel::Vec3(m12 + m0 * x2 + m4 * y2, m13 + m1 * x2 + m5 * y2, z);
    }

    // The armature of the bone, read when needed: the bone's link to its armature reads null once
    // the armature is gone, as the skin's to the bone does.
    Armature* armature() const;

    BaseData _skinData;
    Bone* _bone = nullptr;
    vexel::RefPointerLink<Bone> _boneLink{&_bone};
    vexel::Mat4 _skinTransform;
    vexel::Mat4 _armatureTransform;
    // Beside the armature transform, which the bone pass writes with them.
    Box _box{};
    bool _boxCurrent = false;
    // The quad's corners are those of the armature transform and the box.
    bool _quadCurrent = false;
    std::string _displayName;
    vexel::QuadCommand _quadCommand;
};

} // namespace vexelstudio
