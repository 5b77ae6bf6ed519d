#pragma once

#include "vexel/scene/VXSprite.h"

namespace vexel {

// The sprite of one letter of a label: invisible itself, it writes its transform and colour
// straight into the letter's quad in the batch node's texture atlas, so actions on it move and
// tint that letter.
class LabelLetter : public Sprite {
public:
    static LabelLetter* create();
    static LabelLetter* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);

    void draw(Renderer*, const Mat4&, uint32_t) override {}
    void updateTransform() override;
    void updateColor() override;

protected:
    LabelLetter() = default;
    // The letter's quad in its atlas, or null when it has none (no atlas or an index outside it).
    bool hasQuadInAtlas() const;
};

} // namespace vexel
