#include "vexel/text/VXLabelLetter.h"

#include "vexel/renderer/VXTextureAtlas.h"

namespace vexel {

LabelLetter* LabelLetter::create()
{
    auto* letter = new (std::nothrow) LabelLetter();
    if (letter && letter->init()) {
        letter->setVisible(false);
        letter->autorelease();
        return letter;
    }
    delete letter;
    return nullptr;
}

LabelLetter* LabelLetter::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated)
{
    auto* letter = new (std::nothrow) LabelLetter();
    if (letter && letter->initWithTexture(texture, rect, rotated)) {
        letter->setVisible(false);
        letter->autorelease();
        return letter;
    }
    delete letter;
    return nullptr;
}

bool LabelLetter::hasQuadInAtlas() const
{
    // A letter clipped away by the label's height has no quad (index -1).
    return _textureAtlas && _atlasIndex >= 0 && _atlasIndex < _textureAtlas->getTotalQuads();
}

void LabelLetter::updateTransform()
{
    if (isDirty()) {
        const Size& size = _rect.size;
        float x1 = _offsetPosition.x;
        float y1 = _offsetPosition.y;
        float x2 = x1 + size.width;
        float y2 = y1 + size.height;
        if (_flippedX) std::swap(x1, x2);
        if (_flippedY) std::swap(y1, y2);

        const Mat4& toLabel = getNodeToParentTransform();
        const float z = _positionZ;
        Vec3 corner;
        corner = Vec3(x1, y2, 0);
        toLabel.transformPoint(&corner);
        _quad.tl.vertices = Vec3(corner.x, corner.y, z);
        corner = Vec3(x1, y1, 0);
        toLabel.transformPoint(&corner);
        _quad.bl.vertices = Vec3(corner.x, corner.y, z);
        corner = Vec3(x2, y2, 0);
        toLabel.transformPoint(&corner);
        _quad.tr.vertices = Vec3(corner.x, corner.y, z);
        corner = Vec3(x2, y1, 0);
        toLabel.transformPoint(&corner);
        _quad.br.vertices = Vec3(corner.x, corner.y, z);

        if (hasQuadInAtlas()) _textureAtlas->updateQuad(&_quad, _atlasIndex);
        _recursiveDirty = false;
        setDirty(false);
    }
    Node::updateTransform();
}

void LabelLetter::updateColor()
{
    if (!_textureAtlas) return;
    Color4B colour(_displayedColor.r, _displayedColor.g, _displayedColor.b, _displayedOpacity);
    if (_opacityModifyRGB) {
        colour.r = static_cast<uint8_t>(colour.r * _displayedOpacity / 255.0f);
        colour.g = static_cast<uint8_t>(colour.g * _displayedOpacity / 255.0f);
        colour.b = static_cast<uint8_t>(colour.b * _displayedOpacity / 255.0f);
    }
    _quad.bl.colors = colour;
    _quad.br.colors = colour;
    _quad.tl.colors = colour;
    _quad.tr.colors = colour;
    if (hasQuadInAtlas()) _textureAtlas->updateQuad(&_quad, _atlasIndex);
}

} // namespace vexel
