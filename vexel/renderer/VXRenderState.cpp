#include "vexel/renderer/VXRenderState.h"

#include "vexel/renderer/VXTexture2D.h"

#include <algorithm>
#include <cctype>
#include <new>

#include "vexel/renderer/VXGLStateCache.h"

namespace vexel {

namespace {

RenderState::StateBlock* g_defaultStateBlock = nullptr;

std::string upperCasedRenderStateValue(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

GLenum parseBlendFactor(const std::string& value)
{
    struct Factor {
        const char* name;
        GLenum factor;
    };
    static const Factor factors[] = {
        {"ZERO", GL_ZERO},
        {"ONE", GL_ONE},
        {"SRC_COLOR", GL_SRC_COLOR},
        {"ONE_MINUS_SRC_COLOR", GL_ONE_MINUS_SRC_COLOR},
        {"DST_COLOR", GL_DST_COLOR},
        {"ONE_MINUS_DST_COLOR", GL_ONE_MINUS_DST_COLOR},
        {"SRC_ALPHA", GL_SRC_ALPHA},
        {"ONE_MINUS_SRC_ALPHA", GL_ONE_MINUS_SRC_ALPHA},
        {"DST_ALPHA", GL_DST_ALPHA},
        {"ONE_MINUS_DST_ALPHA", GL_ONE_MINUS_DST_ALPHA},
        {"CONSTANT_ALPHA", GL_CONSTANT_ALPHA},
        {"ONE_MINUS_CONSTANT_ALPHA", GL_ONE_MINUS_CONSTANT_ALPHA},
        {"SRC_ALPHA_SATURATE", GL_SRC_ALPHA_SATURATE},
    };
    const std::string upper = upperCasedRenderStateValue(value);
    for (const Factor& f : factors) {
        if (upper == f.name) return f.factor;
    }
    return GL_ONE;
}

GLenum parseDepthFunction(const std::string& value)
{
    struct Function {
        const char* name;
        GLenum function;
    };
    static const Function functions[] = {
        {"NEVER", GL_NEVER}, {"LESS", GL_LESS}, {"EQUAL", GL_EQUAL}, {"LEQUAL", GL_LEQUAL},
        {"GREATER", GL_GREATER}, {"NOTEQUAL", GL_NOTEQUAL}, {"GEQUAL", GL_GEQUAL}, {"ALWAYS", GL_ALWAYS},
    };
    const std::string upper = upperCasedRenderStateValue(value);
    for (const Function& f : functions) {
        if (upper == f.name) return f.function;
    }
    return GL_LESS;
}

GLenum parseCullFaceSide(const std::string& value)
{
    const std::string upper = upperCasedRenderStateValue(value);
    if (upper == "FRONT") return GL_FRONT;
    if (upper == "FRONT_AND_BACK") return GL_FRONT_AND_BACK;
    return GL_BACK;
}

GLenum parseFrontFace(const std::string& value)
{
    return upperCasedRenderStateValue(value) == "CW" ? GL_CW : GL_CCW;
}

void setRenderStateBit(uint64_t& bits, uint64_t bit, bool set)
{
    if (set) {
        bits |= bit;
    } else {
        bits &= ~bit;
    }
}

void setGLCapability(GLenum capability, bool enabled)
{
    if (enabled) {
        glEnable(capability);
    } else {
        glDisable(capability);
    }
}

} // namespace

// ---- StateBlock ----

RenderState::StateBlock* RenderState::StateBlock::create()
{
    return createAutoreleased(new (std::nothrow) StateBlock(), [](StateBlock*) { return true; });
}

RenderState::StateBlock* RenderState::StateBlock::getDefaultState()
{
    return g_defaultStateBlock;
}

void RenderState::StateBlock::setBlend(bool enabled)
{
    _blendEnabled = enabled;
    setRenderStateBit(_bits, RS_BLEND, !enabled);
}

void RenderState::StateBlock::updateBlendFuncBit()
{
    setRenderStateBit(_bits, RS_BLEND_FUNC, !(_blendSrc == GL_ONE && _blendDst == GL_ZERO));
}

void RenderState::StateBlock::setBlendSrc(GLenum factor)
{
    _blendSrc = factor;
    updateBlendFuncBit();
}

void RenderState::StateBlock::setBlendDst(GLenum factor)
{
    _blendDst = factor;
    updateBlendFuncBit();
}

void RenderState::StateBlock::setCullFace(bool enabled)
{
    _cullFaceEnabled = enabled;
    setRenderStateBit(_bits, RS_CULL_FACE, enabled);
}

void RenderState::StateBlock::setCullFaceSide(GLenum side)
{
    _cullFaceSide = side;
    setRenderStateBit(_bits, RS_CULL_FACE_SIDE, side != GL_BACK);
}

void RenderState::StateBlock::setFrontFace(GLenum winding)
{
    _frontFace = winding;
    setRenderStateBit(_bits, RS_FRONT_FACE, winding != GL_CCW);
}

void RenderState::StateBlock::setDepthTest(bool enabled)
{
    _depthTestEnabled = enabled;
    setRenderStateBit(_bits, RS_DEPTH_TEST, !enabled);
}

void RenderState::StateBlock::setDepthWrite(bool enabled)
{
    _depthWriteEnabled = enabled;
    setRenderStateBit(_bits, RS_DEPTH_WRITE, enabled);
}

void RenderState::StateBlock::setDepthFunction(GLenum function)
{
    _depthFunction = function;
    setRenderStateBit(_bits, RS_DEPTH_FUNC, function != GL_LESS);
}

void RenderState::StateBlock::setState(const std::string& name, const std::string& value)
{
    // Booleans compare case-sensitively with "true"; enumerated words are upper-cased first.
    if (name == "blend") {
        setBlend(value == "true");
    } else if (name == "blendSrc") {
        setBlendSrc(parseBlendFactor(value));
    } else if (name == "blendDst") {
        setBlendDst(parseBlendFactor(value));
    } else if (name == "cullFace") {
        setCullFace(value == "true");
    } else if (name == "cullFaceSide") {
        setCullFaceSide(parseCullFaceSide(value));
    } else if (name == "frontFace") {
        setFrontFace(parseFrontFace(value));
    } else if (name == "depthTest") {
        setDepthTest(value == "true");
    } else if (name == "depthWrite") {
        setDepthWrite(value == "true");
    } else if (name == "depthFunc") {
        setDepthFunction(parseDepthFunction(value));
    }
}

void RenderState::StateBlock::bind()
{
    restore(_bits);
    bindNoRestore();
}

void RenderState::StateBlock::restore(uint64_t overrideBits)
{
    StateBlock* d = g_defaultStateBlock;
    if (!d) return;
    if ((d->_bits & ~overrideBits) == 0) return;
    auto needsReset = [&](uint64_t bit) { return (d->_bits & bit) && !(overrideBits & bit); };

    if (needsReset(RS_BLEND)) {
        glEnable(GL_BLEND);
        d->_bits &= ~RS_BLEND;
        d->_blendEnabled = true;
    }
    if (needsReset(RS_BLEND_FUNC)) {
        // Through the state cache, which also switches blending off for (GL_ONE, GL_ZERO) and
        // records that in this block.
        GLStateCache::blendFunc(GL_ONE, GL_ZERO);
        d->_bits &= ~RS_BLEND_FUNC;
        d->_blendSrc = GL_ONE;
        d->_blendDst = GL_ZERO;
    }
    if (needsReset(RS_CULL_FACE)) {
        glDisable(GL_CULL_FACE);
        d->_bits &= ~RS_CULL_FACE;
        d->_cullFaceEnabled = false;
    }
    if (needsReset(RS_CULL_FACE_SIDE)) {
        glCullFace(GL_BACK);
        d->_bits &= ~RS_CULL_FACE_SIDE;
        d->_cullFaceSide = GL_BACK;
    }
    if (needsReset(RS_FRONT_FACE)) {
        glFrontFace(GL_CCW);
        d->_bits &= ~RS_FRONT_FACE;
        d->_frontFace = GL_CCW;
    }
    if (needsReset(RS_DEPTH_TEST)) {
        glEnable(GL_DEPTH_TEST);
        d->_bits &= ~RS_DEPTH_TEST;
        d->_depthTestEnabled = true;
    }
    if (needsReset(RS_DEPTH_WRITE)) {
        glDepthMask(GL_FALSE);
        d->_bits &= ~RS_DEPTH_WRITE;
        d->_depthWriteEnabled = false;
    }
    if (needsReset(RS_DEPTH_FUNC)) {
        glDepthFunc(GL_LESS);
        d->_bits &= ~RS_DEPTH_FUNC;
        d->_depthFunction = GL_LESS;
    }
}

void RenderState::StateBlock::bindNoRestore()
{
    StateBlock* d = g_defaultStateBlock;
    if (!d) return;

    // The blend function first: set through the state cache, it switches blending on, and the
    // block's own blend switch has the last word.
    if ((_bits & RS_BLEND_FUNC) && (_blendSrc != d->_blendSrc || _blendDst != d->_blendDst)) {
        GLStateCache::blendFunc(_blendSrc, _blendDst);
        d->_blendSrc = _blendSrc;
        d->_blendDst = _blendDst;
    }
    if ((_bits & RS_BLEND) && _blendEnabled != d->_blendEnabled) {
        setGLCapability(GL_BLEND, _blendEnabled);
        d->_blendEnabled = _blendEnabled;
    }
    if ((_bits & RS_CULL_FACE) && _cullFaceEnabled != d->_cullFaceEnabled) {
        setGLCapability(GL_CULL_FACE, _cullFaceEnabled);
        d->_cullFaceEnabled = _cullFaceEnabled;
    }
    if ((_bits & RS_CULL_FACE_SIDE) && _cullFaceSide != d->_cullFaceSide) {
        glCullFace(_cullFaceSide);
        d->_cullFaceSide = _cullFaceSide;
    }
    if ((_bits & RS_FRONT_FACE) && _frontFace != d->_frontFace) {
        glFrontFace(_frontFace);
        d->_frontFace = _frontFace;
    }
    if ((_bits & RS_DEPTH_TEST) && _depthTestEnabled != d->_depthTestEnabled) {
        setGLCapability(GL_DEPTH_TEST, _depthTestEnabled);
        d->_depthTestEnabled = _depthTestEnabled;
    }
    if ((_bits & RS_DEPTH_WRITE) && _depthWriteEnabled != d->_depthWriteEnabled) {
        glDepthMask(_depthWriteEnabled ? GL_TRUE : GL_FALSE);
        d->_depthWriteEnabled = _depthWriteEnabled;
    }
    if ((_bits & RS_DEPTH_FUNC) && _depthFunction != d->_depthFunction) {
        glDepthFunc(_depthFunction);
        d->_depthFunction = _depthFunction;
    }
    d->_bits |= _bits;
}

void RenderState::StateBlock::cloneInto(StateBlock* other) const
{
    if (!other) return;
    other->_cullFaceEnabled = _cullFaceEnabled;
    other->_depthTestEnabled = _depthTestEnabled;
    other->_depthWriteEnabled = _depthWriteEnabled;
    other->_depthFunction = _depthFunction;
    other->_blendEnabled = _blendEnabled;
    other->_blendSrc = _blendSrc;
    other->_blendDst = _blendDst;
    other->_cullFaceSide = _cullFaceSide;
    other->_frontFace = _frontFace;
    other->_bits = _bits;
}

// ---- RenderState ----

void RenderState::initialize()
{
    if (g_defaultStateBlock) return;
    g_defaultStateBlock = new (std::nothrow) StateBlock();
}

void RenderState::finalize()
{
    // A default block made later (a director's restart, on the same context) takes GL for being at
    // the defaults: what this one knows to differ from them is put back first.
    if (g_defaultStateBlock) g_defaultStateBlock->restore(0);
    VX_SAFE_RELEASE_NULL(g_defaultStateBlock);
}

RenderState::RenderState()
{
    _state = StateBlock::create();
    VX_SAFE_RETAIN(_state);
}

RenderState::~RenderState()
{
    VX_SAFE_RELEASE(_texture);
    VX_SAFE_RELEASE(_state);
}

void RenderState::setTexture(Texture2D* texture)
{
    if (texture == _texture) return;
    VX_SAFE_RETAIN(texture);
    VX_SAFE_RELEASE(_texture);
    _texture = texture;
}

void RenderState::bind(Pass*)
{
    if (_texture) GLStateCache::bindTexture2D(_texture->getName());

    // One walk up the chain (a pass, its technique, its material: no level has more above it)
    // finds the blocks and what they set; they are then bound from the topmost down, so that the
    // nearest has the last word.
    constexpr size_t kChainLevels = 3;
    StateBlock* blocks[kChainLevels];
    size_t count = 0;
    uint64_t overrideBits = 0;
    for (RenderState* level = this; level && count < kChainLevels; level = level->_parent) {
        StateBlock* block = level->_state;
        if (!block) continue;
        overrideBits |= block->_bits;
        blocks[count++] = block;
    }
    StateBlock::restore(overrideBits);

    for (size_t i = count; i-- > 0;) blocks[i]->bindNoRestore();
}

RenderState* RenderState::getTopmost(RenderState* below)
{
    if (this == below) return nullptr;
    RenderState* r = this;
    while (r) {
        if (r->_parent == below || !r->_parent) return r;
        r = r->_parent;
    }
    return nullptr;
}

void RenderState::cloneInto(RenderState* other) const
{
    if (!other) return;
    if (_state && other->_state) _state->cloneInto(other->_state);
    other->_name = _name;
    other->setTexture(_texture);
    other->_parent = _parent;
}

} // namespace vexel
