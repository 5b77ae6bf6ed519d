#include "extensions/particle3d/VXParticle3DRender.h"

namespace vexel {

Particle3DRender::Particle3DRender() { _stateBlock = createParticleStateBlock(); }

RenderState::StateBlock* Particle3DRender::createParticleStateBlock()
{
    RenderState::StateBlock* block = RenderState::StateBlock::create();
    if (!block) return nullptr;
    block->retain();
    block->setCullFace(false);
    block->setCullFaceSide(GL_BACK);
    block->setDepthTest(false);
    block->setDepthWrite(false);
    block->setBlend(true);
    return block;
}

Particle3DRender::~Particle3DRender()
{
    if (_stateBlock) _stateBlock->release();
}

void Particle3DRender::setDepthTest(bool enabled)
{
    _depthTest = enabled;
    if (_stateBlock) _stateBlock->setDepthTest(enabled);
}

void Particle3DRender::setDepthWrite(bool enabled)
{
    _depthWrite = enabled;
    if (_stateBlock) _stateBlock->setDepthWrite(enabled);
}

void Particle3DRender::setBlendFunc(const BlendFunc& blendFunc)
{
    if (!_stateBlock) return;
    _stateBlock->setBlendSrc(blendFunc.src);
    _stateBlock->setBlendDst(blendFunc.dst);
}

void Particle3DRender::copyAttributesTo(Particle3DRender* target) const
{
    if (!target || target == this) return;
    if (_stateBlock) _stateBlock->retain();
    if (target->_stateBlock) target->_stateBlock->release();
    target->_stateBlock = _stateBlock;
    target->_visible = _visible;
    target->_rendererScale = _rendererScale;
    target->_depthTest = _depthTest;
    target->_depthWrite = _depthWrite;
}

} // namespace vexel
