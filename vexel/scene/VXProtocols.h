#pragma once

#include <string>

#include "vexel/math/VXTypes.h"

namespace vexel {

class Texture2D;

// Nodes that blend what they draw with what is already there: sprites, batches, atlas nodes,
// particles, streaks, colour layers.
class BlendProtocol {
public:
    virtual ~BlendProtocol() = default;
    virtual void setBlendFunc(const BlendFunc& blendFunc) = 0;
    virtual const BlendFunc& getBlendFunc() const = 0;
};

// Nodes that draw one texture.
class TextureProtocol : public BlendProtocol {
public:
    virtual Texture2D* getTexture() const = 0;
    virtual void setTexture(Texture2D* texture) = 0;
};

// Nodes that show a text (labels); menu items and editors set it without knowing the label's kind.
class LabelProtocol {
public:
    virtual ~LabelProtocol() = default;
    virtual void setString(const std::string& label) = 0;
    virtual const std::string& getString() const = 0;
};

} // namespace vexel
