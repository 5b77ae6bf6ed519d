#include "extensions/particle3d/VXPUParticle3DModelRender.h"

#include <algorithm>

#include "extensions/particle3d/VXPUParticleSystem3D.h"
#include "vexel/3d/VXSprite3D.h"
#include "vexel/core/VXLimits.h"

namespace vexel {

namespace {

// A colour channel in 0..1 as a byte, truncated; values outside the range saturate.
uint8_t modelColorByte(float channel)
{
    const float scaled = channel * 255.0f;
    if (!(scaled > 0.0f)) return 0;
    return scaled >= 255.0f ? 255 : static_cast<uint8_t>(scaled);
}

// The scale that brings a model extent to a particle size; a flat axis takes the size as it is.
float modelAxisScale(float size, float extent)
{
    return extent > 0.0f ? size / extent : size;
}

} // namespace

PUParticle3DModelRender::PUParticle3DModelRender() : PURender(true) {}

PUParticle3DModelRender::~PUParticle3DModelRender()
{
    for (Sprite3D* sprite : _sprites) sprite->release();
}

PUParticle3DModelRender* PUParticle3DModelRender::create(const std::string& modelFile, const std::string& textureFile)
{
    auto* render = new PUParticle3DModelRender();
    render->_modelFile = modelFile;
    render->_textureFile = textureFile;
    render->autorelease();
    return render;
}

bool PUParticle3DModelRender::loadSprites(ParticleSystem3D* system, size_t wanted)
{
    // A model that did not load in one slot will not load in the next either.
    if (_loadFailed) return !_sprites.empty();
    if (_sprites.empty()) {
        const long long quota = system->getParticleQuota();
        _spriteLimit = static_cast<size_t>(
            limits::withinLimit("PUParticle3DModelRender", "models", quota, limits::kMaxParticleModels) ? quota
                                                                                                          : limits::kMaxParticleModels);
    }
    wanted = std::min(wanted, _spriteLimit);
    while (_sprites.size() < wanted) {
        Sprite3D* sprite = Sprite3D::create(_modelFile);
        if (!sprite) {
            _loadFailed = true;
            break;
        }
        if (!_textureFile.empty()) sprite->setTexture(_textureFile);
        sprite->setBlendFunc(system->getBlendFunc());
        sprite->setCullFaceEnabled(false);
        sprite->retain();
        _sprites.push_back(sprite);
        if (_sprites.size() == 1) {
            const AABB& box = sprite->getAABB();
            _modelSize = box._max - box._min;
        }
    }
    return !_sprites.empty() || !_loadFailed;
}

void PUParticle3DModelRender::render(Renderer* renderer, const Mat4& transform, ParticleSystem3D* system)
{
    auto* technique = dynamic_cast<PUParticleSystem3D*>(system);
    if (!_visible || !technique) return;
    // Models are made as particles come to need them: a quota's worth made at the first draw cost
    // seconds (32,768 of them took 5.5 s and 240 MB).
    if (!loadSprites(system, technique->getPUParticlePool().activeCount())) {
        _visible = false; // hidden until the technique starts again
        _loadFailed = false;
        return;
    }

    Quaternion nodeRotation;
    transform.getRotation(&nodeRotation);
    size_t i = 0;
    for (PUParticle3D* p : technique->getPUParticlePool().getActiveParticles()) {
        // Particles beyond the models that loaded are not drawn.
        if (i == _sprites.size()) break;
        Mat4 placement;
        Mat4::createRotation(nodeRotation * p->orientation, &placement);
        placement.scale(modelAxisScale(p->width, _modelSize.x), modelAxisScale(p->height, _modelSize.y),
                        modelAxisScale(p->depth, _modelSize.z));
        placement.m[12] = p->position.x;
        placement.m[13] = p->position.y;
        placement.m[14] = p->position.z;

        Sprite3D* sprite = _sprites[i++];
        if (sprite->getCameraMask() != system->getCameraMask()) sprite->setCameraMask(system->getCameraMask(), true);
        sprite->setColor(Color3B(modelColorByte(p->color.x), modelColorByte(p->color.y), modelColorByte(p->color.z)));
        sprite->setOpacity(modelColorByte(p->color.w));
        sprite->visit(renderer, placement, FLAGS_DIRTY_MASK);
    }
}

PURender* PUParticle3DModelRender::clone()
{
    PUParticle3DModelRender* copy = create(_modelFile, _textureFile);
    PURender::copyAttributesTo(copy);
    return copy;
}

} // namespace vexel
