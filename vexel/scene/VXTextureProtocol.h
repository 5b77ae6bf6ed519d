#pragma once

#include "vexel/math/VXTypes.h"

namespace vexel {

class Texture2D;

// The blend interface of nodes that draw with a blend function of their own.
class BlendProtocol {
public:
    virtual ~BlendProtocol() = default;
    virtual void setBlendFunc(const BlendFunc& blendFunc) = 0;
    virtual const BlendFunc& getBlendFunc() const = 0;
};

// The texture and blend interface of sprites, batches, atlas nodes, particles and streaks.
class TextureProtocol : public BlendProtocol {
public:
    virtual Texture2D* getTexture() const = 0;
    virtual void setTexture(Texture2D* texture) = 0;
};

} // namespace vexel
