#pragma once

#include <cstddef>
#include <new>
#include <string>
#include <utility>

#include "vexel/core/VXRefLink.h"
#include "vexel/editor-support/vexelstudio/VXArmatureDatas.h"
#include "vexel/editor-support/vexelstudio/VXSkinBox.h"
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
    // a call through a Skin pointer reads only the quad's line, which the bone pass wrote, and
    // costs one test where the bone pass placed the corners already.
    void updateTransform() final
    {
        if ((_quadMarks & (kQuadCurrent | kMayHaveAtlas)) != kQuadCurrent) updateQuad();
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
        unmark(kQuadCurrent | kPoseKnows);
    }
    // Asks for the lines that placeQuadByPlanarBone and updateTransform read and write, ahead of
    // them, reading none of them (which would wait for it): the quad's, where the marks lie too.
    // The rectangle's fields are read only after a change.
    void prefetchPlacement() const
    {
        __builtin_prefetch(&_quadMarks, 1);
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
        unmark(kQuadCurrent | kPoseKnows);
    }
    // placeByPlanarBone for the quad's corners that updateTransform would place, which it then
    // finds current. The placement itself is written when read (or resolvePlacement is called),
    // from the bone matrix and skin placement given, which must hold still until then, as must
    // copy: the bone pass's copy of the box (see placeQuad).
    void placeQuadByPlanarBone(const float* bone, const float* placement, SkinBox& copy)
    {
        float r[6];
        planarProduct(bone, placement, r);
        placeQuad(r, bone, placement, copy);
    }
    // placeQuadByPlanarBone for a placement that only moves the skin (its linear part the
    // identity, as an anchor or an offset makes it): the product's terms that multiply by one or
    // add a product by zero are left out, as the planar product leaves out the 4x4 product's.
    void placeQuadByTranslatedBone(const float* bone, const float* placement, SkinBox& copy)
    {
        const float r[6] = {bone[0], bone[1], bone[2], bone[3], bone[0] * placement[4] + bone[2] * placement[5] + bone[4],
                            bone[1] * placement[4] + bone[3] * placement[5] + bone[5]};
        placeQuad(r, bone, placement, copy);
    }
    // Whether a planar placement as planarPlacement gives it only moves the skin.
    static bool isTranslation(const float* placement)
    {
        return placement[0] == 1 && placement[1] == 0 && placement[2] == 0 && placement[3] == 1;
    }
    // Writes the placement that placeQuadByPlanarBone left to be written, and forgets the bone
    // pass's copy of the box: the pass gives the next placeQuad one to fill.
    void resolvePlacement() const
    {
        if (_pendingBone) writePending();
    }
    // A new entry of the bone pass holds no copy of the box yet: the next placeQuad fills it.
    void forgetPoseCopy() { unmark(kPoseKnows); }
    vexel::Mat4 getNodeToWorldTransformAR() const;
    const vexel::QuadCommand& getQuadCommand() const { return _quadCommand; }

protected:
    void flipChanged() override { boxChanged(); }
    void textureAtlasChanged() override { noteAtlas(); }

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
    // The skin's marks, kept beside the quad (Sprite::_quadMarks), which the bone pass writes:
    // the quad's corners are those of the armature transform and the box;
    static constexpr uint8_t kQuadCurrent = 1;
    // set whenever the sprite is given an atlas (a batch dying clears only the atlas): unset, the
    // update has no atlas quad to write and reads nothing of the sprite's placement fields;
    static constexpr uint8_t kMayHaveAtlas = 2;
    // the box holds the sprite's fields;
    static constexpr uint8_t kBoxCurrent = 4;
    // the bone pass's copy of the box is the box, and the placement is pending from the bone
    // matrix and skin placement the pass last gave: it reads neither the box nor the pending
    // placement's line then.
    static constexpr uint8_t kPoseKnows = 8;
    void mark(uint8_t marks) { _quadMarks = static_cast<uint8_t>(_quadMarks | marks); }
    void unmark(uint8_t marks) { _quadMarks = static_cast<uint8_t>(_quadMarks & ~marks); }
    bool marked(uint8_t marks) const { return (_quadMarks & marks) == marks; }
    // The rectangle, offset, flips, z or visibility changed.
    void boxChanged() { unmark(kBoxCurrent | kQuadCurrent | kPoseKnows); }
    void noteAtlas()
    {
        if (_textureAtlas) mark(kMayHaveAtlas);
        else unmark(kMayHaveAtlas);
    }

    // The corners for the placement r (a, b, c, d, tx, ty) of the bone matrix and skin placement
    // given, which the armature transform is written from when read, and the box as the bone
    // pass's copy holds it.
    void placeQuad(const float* r, const float* bone, const float* placement, SkinBox& copy)
    {
        if (!marked(kPoseKnows)) takePose(bone, placement, copy);
        writeCorners(copy, r[0], r[1], r[2], r[3], r[4], r[5]);
        if (!marked(kQuadCurrent)) mark(kQuadCurrent);
    }
    // The pass's copy of the box and its placement, for the skin's entry to keep.
    void takePose(const float* bone, const float* placement, SkinBox& copy)
    {
        if (!marked(kBoxCurrent)) readBox();
        copy = _box;
        _pendingBone = bone;
        _pendingPlacement = placement;
        mark(kPoseKnows | kQuadCurrent);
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
        // The object itself is not const: the pending placement is the part of it that is.
        const_cast<Skin*>(this)->unmark(kPoseKnows);
    }
    const vexel::Mat4& placement() const
    {
        if (_pendingBone) writePending();
        return _armatureTransform;
    }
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
        mark(kBoxCurrent);
    }
    // The corners of the box for the placement (a, b, c, d, tx, ty) given.
    void writeCorners(const SkinBox& box, float m0, float m1, float m4, float m5, float m12, float m13)
    {
        if (!box.visible) {
            _quad.br.vertices = _quad.tl.vertices = _quad.tr.vertices = _quad.bl.vertices = vexel::Vec3(0, 0, 0);
            return;
        }
        const float x1 = box.x1, y1 = box.y1, x2 = box.x2, y2 = box.y2, z = box.z;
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
    // What the bone pass writes of the skin when its marks (beside the quad) do not say the pass
    // knows them already.
    mutable const float* _pendingBone = nullptr;
    const float* _pendingPlacement = nullptr;
    SkinBox _box{};
    std::string _displayName;
    vexel::QuadCommand _quadCommand;
};

} // namespace vexelstudio
