#include "vexel/renderer/VXPass.h"

#include <new>

#include "vexel/renderer/VXGLProgram.h"
#include "vexel/renderer/VXGLProgramState.h"
#include "vexel/renderer/VXMaterial.h"
#include "vexel/renderer/VXTechnique.h"
#include "vexel/renderer/VXTexture2D.h"
#include "vexel/renderer/VXVertexAttribBinding.h"
#include "vexel/scene/VXNode.h"

namespace vexel {

Pass* Pass::create(Technique* technique)
{
    return createAutoreleased(new (std::nothrow) Pass(),
                              [technique](Pass* pass) { return pass->init(technique, nullptr); });
}

Pass* Pass::createWithGLProgramState(Technique* technique, GLProgramState* glProgramState)
{
    return createAutoreleased(new (std::nothrow) Pass(),
                              [=](Pass* pass) { return pass->init(technique, glProgramState); });
}

bool Pass::init(Technique* technique, GLProgramState* glProgramState)
{
    if (!_state) return false;
    _parent = technique;
    setGLProgramState(glProgramState);
    return true;
}

Pass::~Pass()
{
    VX_SAFE_RELEASE(_glProgramState);
    VX_SAFE_RELEASE(_vertexAttribBinding);
}

void Pass::setGLProgramState(GLProgramState* glProgramState)
{
    if (glProgramState == _glProgramState) return;
    VX_SAFE_RETAIN(glProgramState);
    VX_SAFE_RELEASE(_glProgramState);
    _glProgramState = glProgramState;
    _hashDirty = true;
}

void Pass::setVertexAttribBinding(VertexAttribBinding* binding)
{
    if (binding == _vertexAttribBinding) return;
    VX_SAFE_RETAIN(binding);
    VX_SAFE_RELEASE(_vertexAttribBinding);
    _vertexAttribBinding = binding;
}

uint32_t Pass::getHash()
{
    if (_hashDirty || (_state && _state->isDirty())) {
        uint32_t program = 0;
        if (_glProgramState && _glProgramState->getGLProgram()) program = _glProgramState->getGLProgram()->getProgram();
        const uint32_t texture = _texture ? _texture->getName() : 0xFFFFFFFFu;
        _hash = program ^ texture ^ (_state ? _state->getHash() : 0);
        _hashDirty = false;
    }
    return _hash;
}

GLProgramState* Pass::resolveGLProgramState() const
{
    if (_glProgramState) return _glProgramState;
    if (!_parent) return nullptr;
    Material* material = dynamic_cast<Material*>(_parent->getTopmost(nullptr));
    if (!material || !material->getTarget()) return nullptr;
    return material->getTarget()->getGLProgramState();
}

void Pass::bind(const Mat4& modelView, bool bindAttributes)
{
    if (bindAttributes && _vertexAttribBinding) _vertexAttribBinding->bind();
    // A pass with nothing to draw with leaves GL alone rather than drawing with a stale program.
    GLProgramState* state = resolveGLProgramState();
    if (state) {
        state->applyGLProgram(modelView);
        state->applyUniforms();
    }
    RenderState::bind(this);
}

void Pass::unbind()
{
    RenderState::StateBlock::restore(0);
    if (_vertexAttribBinding) _vertexAttribBinding->unbind();
}

Pass* Pass::clone() const
{
    return clone(static_cast<Technique*>(_parent));
}

Pass* Pass::clone(Technique* technique) const
{
    Pass* copy = new (std::nothrow) Pass();
    if (!copy || !copy->_state) {
        delete copy;
        return nullptr;
    }
    RenderState::cloneInto(copy);
    copy->_parent = technique;
    if (_glProgramState) copy->setGLProgramState(_glProgramState->clone());
    copy->setVertexAttribBinding(_vertexAttribBinding);
    copy->autorelease();
    return copy;
}

} // namespace vexel
