#pragma once

#include <string>
#include <vector>

#include "extensions/particle3d/VXPURender.h"

namespace vexel {

class Sprite3D;

// Draws every particle as a model: one Sprite3D per quota slot (made when a particle first needs it,
// and at most limits::kMaxParticleModels), each scaled to its particle's size, turned by its
// orientation and tinted with its colour.
class PUParticle3DModelRender : public PURender {
public:
    // Nothing is loaded before the first frame.
    static PUParticle3DModelRender* create(const std::string& modelFile, const std::string& textureFile = std::string());

    void render(Renderer* renderer, const Mat4& transform, ParticleSystem3D* system) override;
    PURender* clone() override;

    const std::string& getModelFile() const { return _modelFile; }
    const std::string& getTextureFile() const { return _textureFile; }
    // The first model's extent; zero until the models are loaded.
    const Vec3& getModelSize() const { return _modelSize; }
    const std::vector<Sprite3D*>& getSprites() const { return _sprites; }

protected:
    PUParticle3DModelRender();
    ~PUParticle3DModelRender() override;

private:
    // Makes models until there is one for each of `wanted` particles, as many as the quota and the
    // limit allow; false when the first does not load.
    bool loadSprites(ParticleSystem3D* system, size_t wanted);

    std::vector<Sprite3D*> _sprites; // each retained
    size_t _spriteLimit = 0; // the quota, within the limit, taken with the first model
    bool _loadFailed = false;
    std::string _modelFile;
    std::string _textureFile;
    Vec3 _modelSize;
};

} // namespace vexel
