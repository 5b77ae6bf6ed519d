#include "extensions/particle3d/VXPUParticle3DModelRender.h"

#include <algorithm>

#include "extensions/particle3d/VXPUParticleSystem3D.h"
#include "vexel/3d/VXSprite3D.h"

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

bool PUParticle3DModelRender::loadSprites(ParticleSystem3D* system)
{
    const unsigned quota = system->getParticleQuota();
    for (unsigned i = 0; i < quota; ++i) {
        Sprite3D* sprite = Sprite3D::create(_modelFile);
        // A model that does not load now will not load in the next slot either.
        if (!sprite) break;
        if (!_textureFile.empty()) sprite->setTexture(_textureFile);
        sprite->setBlendFunc(system->getBlendFunc());
        sprite->setCullFaceEnabled(false);
        sprite->retain();
        _sprites.push_back(sprite);
    }
    if (_sprites.empty()) return false;
    const AABB& box = _sprites.front()->getAABB();
    _modelSize = box._max - box._min;
    return true;
}

void PUParticle3DModelRender::render(Renderer* renderer, const Mat4& transform, ParticleSystem3D* system)
{
    auto* technique = dynamic_cast<PUParticleSystem3D*>(system);
    if (!_visible || !technique) return;
    if (_sprites.empty() && !loadSprites(system)) {
        _visible = false; // hidden until the technique starts again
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
