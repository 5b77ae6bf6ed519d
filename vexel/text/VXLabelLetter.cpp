#include "vexel/text/VXLabelLetter.h"

#include <utility>

#include "vexel/renderer/VXTextureAtlas.h"
#include "vexel/text/VXLabelColors.h"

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
        const auto place = [&toLabel, this](float x, float y) {
            Vec3 corner(x, y, 0);
            toLabel.transformPoint(&corner);
            return Vec3(corner.x, corner.y, _positionZ);
        };
        _quad.tl.vertices = place(x1, y2);
        _quad.bl.vertices = place(x1, y1);
        _quad.tr.vertices = place(x2, y2);
        _quad.br.vertices = place(x2, y1);

        if (hasQuadInAtlas()) _textureAtlas->updateQuad(&_quad, _atlasIndex);
        _spriteRecursiveDirty = false;
        setDirty(false);
    }
    Node::updateTransform();
}

void LabelLetter::updateColor()
{
    if (!_textureAtlas) return;
    paintLabelQuad(_quad, labelQuadColor(_displayedColor, _displayedOpacity, _opacityModifyRGB));
    if (hasQuadInAtlas()) _textureAtlas->updateQuad(&_quad, _atlasIndex);
}

} // namespace vexel
