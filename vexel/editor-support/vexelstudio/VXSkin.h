#pragma once

#include <cstddef>
#include <new>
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

    // Skins lie side by side in blocks of their own, in the order they are made (an armature's in
    // the order of its bones), so that the bone pass over a crowd walks few pages, in order.
    static void* operator new(std::size_t size);
    static void* operator new(std::size_t size, const std::nothrow_t&) noexcept;
    static void operator delete(void* p, std::size_t size) noexcept;
    static void operator delete(void* p, const std::nothrow_t&) noexcept;

    bool initWithSpriteFrameName(const std::string& spriteFrameName) override;
    bool initWithFile(const std::string& fileName) override;
    // The quad's corners, from the armature transform and the sprite's rectangle, offset, flips, z
    // and visibility; none of it is read again while the corners are current. Final and inline:
    // a call through a Skin pointer reads none of the object's first line, as the bone pass does
    // not, and costs one test where the bone pass placed the corners already.
    void updateTransform() final
    {
        if (!_quadCurrent || _mayHaveAtlas) updateQuad();
    }
    void setVisible(bool visible) override;
    void setPositionZ(float positionZ) override;
    void setVertexRect(const vexel::Rect& rect) override;
    void setBatchNode(vexel::SpriteBatchNode* batchNode) override;
    void draw(vexel::Renderer* renderer, const vexel::Mat4& transform, uint32_t flags) override;
    // The skin's placement in armature space (bone and offset).
    const vexel::Mat4& getNodeToParentTransform() const override { return placement(); }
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
        _pendingBone = nullptr;
        _quadCurrent = false;
    }
    // Asks for the lines that placeQuadByPlanarBone and updateTransform read and write, ahead of
    // them, reading none of them (which would wait for it): the rectangle's fields are read only
    // after a change.
    void prefetchPlacement() const
    {
        __builtin_prefetch(&_box);
        __builtin_prefetch(&_quad, 1);
        __builtin_prefetch(reinterpret_cast<const char*>(&_quad) + 64, 1);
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
        _pendingBone = nullptr;
        _quadCurrent = false;
    }
    // placeByPlanarBone for the quad's corners that updateTransform would place, which it then
    // finds current. The placement itself is written when read (or resolvePlacement is called),
    // from the bone matrix and skin placement given, which must hold still until then.
    void placeQuadByPlanarBone(const float* bone, const float* placement)
    {
        float r[6];
        planarProduct(bone, placement, r);
        placeQuad(r, bone, placement);
    }
    // placeQuadByPlanarBone for a placement that only moves the skin (its linear part the
    // identity, as an anchor or an offset makes it): the product's terms that multiply by one or
    // add a product by zero are left out, as the planar product leaves out the 4x4 product's.
    void placeQuadByTranslatedBone(const float* bone, const float* placement)
    {
        const float r[6] = {bone[0], bone[1], bone[2], bone[3], bone[0] * placement[4] + bone[2] * placement[5] + bone[4],
                            bone[1] * placement[4] + bone[3] * placement[5] + bone[5]};
        placeQuad(r, bone, placement);
    }
    // Whether a planar placement as planarPlacement gives it only moves the skin.
    static bool isTranslation(const float* placement)
    {
        return placement[0] == 1 && placement[1] == 0 && placement[2] == 0 && placement[3] == 1;
    }
    // Writes the placement that placeQuadByPlanarBone left to be written.
    void resolvePlacement() const
    {
        if (_pendingBone) writePending();
    }
    vexel::Mat4 getNodeToWorldTransformAR() const;
    const vexel::QuadCommand& getQuadCommand() const { return _quadCommand; }

protected:
    void flipChanged() override { _boxCurrent = _quadCurrent = false; }
    void textureAtlasChanged() override { _mayHaveAtlas = _textureAtlas != nullptr; }

private:
    static constexpr int kPlanarEntries[6] = {0, 1, 4, 5, 12, 13};
    // The six planar entries (a, b, c, d, tx, ty) of the bone matrix times the skin placement.
    static void planarProduct(const float* bone, const float* placement, float* r)
    {
        const float b0 = bone[0], b1 = bone[1], b2 = bone[2], b3 = bone[3], b4 = bone[4], b5 = bone[5];
        const float s0 = placement[0], s1 = placement[1], s2 = placement[2], s3 = placement[3], s4 = placement[4],
                    s5 = placement[5];
        r[0] = b0 * s0 + b2 * s1;
        r[1] = b1 * s0 + b3 * s1;
        r[2] = b0 * s2 + b2 * s3;
        r[3] = b1 * s2 + b3 * s3;
        r[4] = b0 * s4 + b2 * s5 + b4;
        r[5] = b1 * s4 + b3 * s5 + b5;
    }
    // The corners for the placement r (a, b, c, d, tx, ty) of the bone matrix and skin placement
    // given, which the armature transform is written from when read.
    void placeQuad(const float* r, const float* bone, const float* placement)
    {
        if (!_boxCurrent) readBox();
        writeCorners(r[0], r[1], r[2], r[3], r[4], r[5]);
        // Mostly what they were already: the line is not written back to memory then.
        if (_pendingBone != bone || _pendingPlacement != placement || !_quadCurrent) {
            _pendingBone = bone;
            _pendingPlacement = placement;
            _quadCurrent = true;
        }
    }
    void placePlanar(const float* bone, const float* placement) const
    {
        float r[6];
        planarProduct(bone, placement, r);
        for (int k = 0; k < 6; ++k) _armatureTransform.m[kPlanarEntries[k]] = r[k];
    }
    void writePending() const
    {
        placePlanar(_pendingBone, _pendingPlacement);
        _pendingBone = nullptr;
    }
    const vexel::Mat4& placement() const
    {
        if (_pendingBone) writePending();
        return _armatureTransform;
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
    // The corners for the placement (a, b, c, d, tx, ty) given.
    void writeCorners(float m0, float m1, float m4, float m5, float m12, float m13)
    {
        if (!_box.visible) {
            _quad.br.vertices = _quad.tl.vertices = _quad.tr.vertices = _quad.bl.vertices = vexel::Vec3(0, 0, 0);
            return;
        }
        const float x1 = _box.x1, y1 = _box.y1, x2 = _box.x2, y2 = _box.y2, z = _box.z;
        _quad.bl.vertices = vexel::Vec3(m12 + m0 * x1 + m4 * y1, m13 + m1 * x1 + m5 * y1, z);
        _quad.br.vertices = vexel::Vec3(m12 + m0 * x2 + m4 * y1, m13 + m1 * x2 + m5 * y1, z);
        _quad.tl.vertices = vexel::Vec3(m12 + m0 * x1 + m4 * y2, m13 + m1 * x1 + m5 * y2, z);
        _quad.tr.vertices = vexel::Vec3(m12 + m0 * x2 + m4 * y2, m13 + m1 * x2 + m5 * y2, z);
    }

    // updateTransform where the corners are not current or an atlas holds a copy of the quad.
    void updateQuad();

    // The armature of the bone, read when needed: the bone's link to its armature reads null once
    // the armature is gone, as the skin's to the bone does.
    Armature* armature() const;

    BaseData _skinData;
    Bone* _bone = nullptr;
    vexel::RefPointerLink<Bone> _boneLink{&_bone};
    vexel::Mat4 _skinTransform;
    // Written when read while _pendingBone names the bone matrix (and _pendingPlacement the skin
    // placement) it is to be placed by.
    mutable vexel::Mat4 _armatureTransform;
    // What the bone pass reads and writes of the skin, on one line.
    mutable const float* _pendingBone = nullptr;
    const float* _pendingPlacement = nullptr;
    Box _box{};
    bool _boxCurrent = false;
    // The quad's corners are those of the armature transform and the box.
    bool _quadCurrent = false;
    // Set whenever the sprite is given an atlas (a batch dying clears only the atlas): false, the
    // update has no atlas quad to write and reads nothing of the sprite's placement fields.
    bool _mayHaveAtlas = false;
    std::string _displayName;
    vexel::QuadCommand _quadCommand;
};

} // namespace vexelstudio
