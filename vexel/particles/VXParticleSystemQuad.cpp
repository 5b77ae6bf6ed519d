#include "vexel/particles/VXParticleSystemQuad.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

#include "vexel/core/VXConfiguration.h"
#include "vexel/core/VXDirector.h"
#include "vexel/core/VXLimits.h"
#include "vexel/core/VXLog.h"
#include "vexel/core/VXStringUtils.h"
#include "vexel/particles/VXParticleBatchNode.h"
#include "vexel/renderer/VXGLExtensions.h"
#include "vexel/renderer/VXGLProgram.h"
#include "vexel/renderer/VXGLProgramState.h"
#include "vexel/renderer/VXGLStateCache.h"
#include "vexel/renderer/VXRenderer.h"
#include "vexel/renderer/VXTexture2D.h"
#include "vexel/renderer/VXTextureAtlas.h"
#include "vexel/scene/VXSpriteFrame.h"

namespace vexel {

namespace particle_quad_detail {

bool usesVAO()
{
    return Configuration::getInstance()->supportsShareableVAO();
}

// A colour channel in 0..1 as a byte, truncated; values a float step outside the range (or not
// numbers at all) saturate instead of wrapping.
uint8_t channelByte(float value)
{
    const float scaled = value * 255.0f;
    if (!(scaled > 0.0f)) return 0;
    if (scaled >= 255.0f) return 255;
    return static_cast<uint8_t>(scaled);
}

} // namespace particle_quad_detail

ParticleSystemQuad* ParticleSystemQuad::create()
{
    auto* system = new (std::nothrow) ParticleSystemQuad();
    if (system && system->init()) {
        system->autorelease();
        return system;
    }
    delete system;
    return nullptr;
}

ParticleSystemQuad* ParticleSystemQuad::create(const std::string& plistFile)
{
    auto* system = new (std::nothrow) ParticleSystemQuad();
    if (system && system->initWithFile(plistFile)) {
        system->autorelease();
        return system;
    }
    delete system;
    return nullptr;
}

ParticleSystemQuad* ParticleSystemQuad::create(ValueMap& dictionary)
{
    auto* system = new (std::nothrow) ParticleSystemQuad();
    if (system && system->initWithDictionary(dictionary, "")) {
        system->autorelease();
        return system;
    }
    delete system;
    return nullptr;
}

ParticleSystemQuad* ParticleSystemQuad::createWithTotalParticles(int numberOfParticles)
{
    auto* system = new (std::nothrow) ParticleSystemQuad();
    if (system && system->initWithTotalParticles(numberOfParticles)) {
        system->autorelease();
        return system;
    }
    delete system;
    return nullptr;
}

ParticleSystemQuad::ParticleSystemQuad() = default;

ParticleSystemQuad::~ParticleSystemQuad()
{
    if (!_batchNode) {
        std::free(_quads);
        std::free(_indices);
        _quads = nullptr;
        _indices = nullptr;
        releaseBuffers();
    }
}

bool ParticleSystemQuad::initWithTotalParticles(int numberOfParticles)
{
    if (!ParticleSystem::initWithTotalParticles(numberOfParticles)) return false;
    if (!allocMemory()) return false;
    initIndices();
    setupBuffers();
    setGLProgramState(GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP));
    return true;
}

bool ParticleSystemQuad::allocMemory()
{
    // A draw of the old quads may still be queued (the system set up again from a script that
    // draws in the middle of the render).
    Ref::freeWhenHoldsEnd(_quads);
    Ref::freeWhenHoldsEnd(_indices);
    const size_t count = static_cast<size_t>(std::max(_totalParticles, 1));
    _quads = static_cast<V3F_C4B_T2F_Quad*>(std::calloc(count, sizeof(V3F_C4B_T2F_Quad)));
    _indices = static_cast<GLushort*>(std::calloc(count * 6, sizeof(GLushort)));
    if (!_quads || !_indices) {
        log("ParticleSystemQuad: not enough memory for %d quads", _totalParticles);
        std::free(_quads);
        std::free(_indices);
        _quads = nullptr;
        _indices = nullptr;
        return false;
    }
    return true;
}

void ParticleSystemQuad::initIndices()
{
    // 16-bit indices reach quad 16383; the renderer draws the quads from its own batch, so only
    // this buffer's tail wraps for larger systems.
    for (int i = 0; i < _totalParticles; ++i) {
        const GLushort base = static_cast<GLushort>(i * 4);
        GLushort* index = _indices + i * 6;
        index[0] = base;
        index[1] = static_cast<GLushort>(base + 1);
        index[2] = static_cast<GLushort>(base + 2);
        index[3] = static_cast<GLushort>(base + 3);
        index[4] = static_cast<GLushort>(base + 2);
        index[5] = static_cast<GLushort>(base + 1);
    }
}

void ParticleSystemQuad::setupBuffers()
{
    if (particle_quad_detail::usesVAO()) {
        setupVBOandVAO();
    } else {
        setupVBO();
    }
}

void ParticleSystemQuad::setupVBOandVAO()
{
    releaseBuffers();
    GLExtensions::genVertexArrays(1, &_VAOname);
    GLStateCache::bindVAO(_VAOname);

    glGenBuffers(2, _buffersVBO);
    glBindBuffer(GL_ARRAY_BUFFER, _buffersVBO[0]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizeof(V3F_C4B_T2F_Quad) * _totalParticles), _quads,
                 GL_DYNAMIC_DRAW);
    constexpr GLsizei stride = sizeof(V3F_C4B_T2F);
    glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_POSITION);
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const GLvoid*>(offsetof(V3F_C4B_T2F, vertices)));
    glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_COLOR);
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const GLvoid*>(offsetof(V3F_C4B_T2F, colors)));
    glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_TEX_COORD);
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_TEX_COORD, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const GLvoid*>(offsetof(V3F_C4B_T2F, texCoords)));

    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _buffersVBO[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizeof(GLushort) * 6 * _totalParticles),
                 _indices, GL_STATIC_DRAW);

    GLStateCache::bindVAO(0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void ParticleSystemQuad::setupVBO()
{
    releaseBuffers();
    glGenBuffers(2, _buffersVBO);
    glBindBuffer(GL_ARRAY_BUFFER, _buffersVBO[0]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizeof(V3F_C4B_T2F_Quad) * _totalParticles), _quads,
                 GL_DYNAMIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _buffersVBO[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizeof(GLushort) * 6 * _totalParticles),
                 _indices, GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

void ParticleSystemQuad::releaseBuffers()
{
    if (_buffersVBO[0] || _buffersVBO[1]) glDeleteBuffers(2, _buffersVBO);
    _buffersVBO[0] = _buffersVBO[1] = 0;
    if (_VAOname) {
        GLExtensions::deleteVertexArrays(1, &_VAOname);
        GLStateCache::bindVAO(0);
        _VAOname = 0;
    }
}

void ParticleSystemQuad::listenRendererRecreated(EventCustom* event)
{
    (void)event;
    // The old names died with the old context: forget them rather than delete them.
    _buffersVBO[0] = _buffersVBO[1] = 0;
    _VAOname = 0;
    if (!_batchNode) setupBuffers();
}

void ParticleSystemQuad::setTexture(Texture2D* texture)
{
    if (!texture) {
        ParticleSystem::setTexture(nullptr);
        return;
    }
    const Size size = texture->getContentSize();
    setTextureWithRect(texture, Rect(0, 0, size.width, size.height));
}

void ParticleSystemQuad::setTextureWithRect(Texture2D* texture, const Rect& rect)
{
    if (!_texture || !texture || texture->getName() != _texture->getName()) ParticleSystem::setTexture(texture);
    initTexCoordsWithRect(rect);
}

void ParticleSystemQuad::setDisplayFrame(SpriteFrame* spriteFrame)
{
    if (!spriteFrame) return;
    Texture2D* texture = spriteFrame->getTexture();
    if (!texture) return;
    if (!_texture || texture->getName() != _texture->getName()) setTexture(texture);
}

void ParticleSystemQuad::initTexCoordsWithRect(const Rect& pointRect)
{
    const float scale = Director::getInstance()->getContentScaleFactor();
    const Rect rect(pointRect.origin.x * scale, pointRect.origin.y * scale, pointRect.size.width * scale,
                    pointRect.size.height * scale);
    float wide = pointRect.size.width;
    float high = pointRect.size.height;
    if (_texture) {
        wide = static_cast<float>(_texture->getPixelsWide());
        high = static_cast<float>(_texture->getPixelsHigh());
    }
    const float left = rect.origin.x / wide;
    const float top = rect.origin.y / high;
    const float right = left + rect.size.width / wide;
    const float bottom = top + rect.size.height / high;

    V3F_C4B_T2F_Quad* quads = nullptr;
    int start = 0;
    int end = _totalParticles;
    if (_batchNode) {
        TextureAtlas* atlas = _batchNode->getTextureAtlas();
        quads = atlas->getQuads();
        start = _atlasIndex;
        end = std::min(_atlasIndex + _totalParticles, static_cast<int>(atlas->getCapacity()));
    } else {
        quads = _quads;
    }
    if (!quads) return;
    // Texture v grows downwards: the top corners take the smaller v.
    for (int i = start; i < end; ++i) {
        quads[i].tl.texCoords = Tex2F(left, top);
        quads[i].bl.texCoords = Tex2F(left, bottom);
        quads[i].tr.texCoords = Tex2F(right, top);
        quads[i].br.texCoords = Tex2F(right, bottom);
    }
}

void ParticleSystemQuad::updateTexCoords()
{
    if (!_texture) return;
    const Size size = _texture->getContentSize();
    initTexCoordsWithRect(Rect(0, 0, size.width, size.height));
}

void ParticleSystemQuad::updateQuadWithParticle(Particle* particle, const Vec2& newPosition)
{
    V3F_C4B_T2F_Quad* quad = nullptr;
    if (_batchNode) {
        TextureAtlas* atlas = _batchNode->getTextureAtlas();
        const ssize_t index = _atlasIndex + static_cast<ssize_t>(particle->atlasIndex);
        // An atlas that failed to grow holds fewer quads than its systems: write none past it.
        if (index < 0 || index >= atlas->getCapacity()) return;
        quad = &atlas->getQuads()[index];
    } else {
        if (!_quads) return;
        quad = &_quads[_particleIdx];
    }

    const Color4F& c = particle->color;
    using particle_quad_detail::channelByte;
    Color4B color;
    if (_opacityModifyRGB) {
        color = Color4B(channelByte(c.r * c.a), channelByte(c.g * c.a), channelByte(c.b * c.a), channelByte(c.a));
    } else {
        color = Color4B(channelByte(c.r), channelByte(c.g), channelByte(c.b), channelByte(c.a));
    }
    quad->bl.colors = color;
    quad->br.colors = color;
    quad->tl.colors = color;
    quad->tr.colors = color;

    const float half = particle->size / 2;
    const float x = newPosition.x;
    const float y = newPosition.y;
    if (particle->rotation != 0.0f) {
        const float x1 = -half;
        const float y1 = -half;
        const float x2 = half;
        const float y2 = half;
        // Negated: a positive rotation turns clockwise on screen, as node rotations do.
        const float r = particle->rotation * -0.017453292f;
        const float cr = std::cos(r);
        const float sr = std::sin(r);
        quad->bl.vertices.x = x1 * cr - y1 * sr + x;
        quad->bl.vertices.y = x1 * sr + y1 * cr + y;
        quad->br.vertices.x = x2 * cr - y1 * sr + x;
        quad->br.vertices.y = x2 * sr + y1 * cr + y;
        quad->tr.vertices.x = x2 * cr - y2 * sr + x;
        quad->tr.vertices.y = x2 * sr + y2 * cr + y;
        quad->tl.vertices.x = x1 * cr - y2 * sr + x;
        quad->tl.vertices.y = x1 * sr + y2 * cr + y;
    } else {
        quad->bl.vertices.x = x - half;
        quad->bl.vertices.y = y - half;
        quad->br.vertices.x = x + half;
        quad->br.vertices.y = y - half;
        quad->tl.vertices.x = x - half;
        quad->tl.vertices.y = y + half;
        quad->tr.vertices.x = x + half;
        quad->tr.vertices.y = y + half;
    }
}

void ParticleSystemQuad::postStep()
{
    if (!_buffersVBO[0] || !_quads) return;
    glBindBuffer(GL_ARRAY_BUFFER, _buffersVBO[0]);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(sizeof(V3F_C4B_T2F_Quad) * _totalParticles),
                    _quads);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void ParticleSystemQuad::draw(Renderer* renderer, const Mat4& transform, uint32_t flags)
{
    // Without a texture the quad command has no texture name to draw with: nothing is drawn.
    if (_particleIdx <= 0 || !_texture || !_quads) return;
    _quadCommand.init(_globalZOrder, _texture->getName(), getGLProgramState(), _blendFunc, _quads, _particleIdx,
                      transform, flags);
    renderer->addCommand(&_quadCommand);
}

void ParticleSystemQuad::setTotalParticles(int totalParticles)
{
    if (_batchNode && totalParticles != _totalParticles) {
        log("ParticleSystemQuad: the particle count of a system in a batch node cannot change; remove it from "
            "the batch node first");
        return;
    }
    // Each is a record, a quad and its indices, made here: past the limit the constructor and the
    // particle files refuse, nothing is made.
    if (!limits::withinLimit("ParticleSystemQuad", "particle count", totalParticles, limits::kMaxParticles)) return;
    if (totalParticles < 0) totalParticles = 0;
    if (totalParticles > _allocatedParticles) {
        const size_t count = static_cast<size_t>(totalParticles);
        auto* particles = static_cast<Particle*>(std::realloc(_particles, count * sizeof(Particle)));
        if (particles) _particles = particles;
        // New cleared quads and indices in place of moved ones: a draw of the old quads may still
        // be queued.
        auto* quads = static_cast<V3F_C4B_T2F_Quad*>(std::calloc(count, sizeof(V3F_C4B_T2F_Quad)));
        auto* indices = static_cast<GLushort*>(std::calloc(count * 6, sizeof(GLushort)));
        if (!particles || !quads || !indices) {
            std::free(quads);
            std::free(indices);
            log("ParticleSystemQuad: not enough memory for %d particles; keeping %d", totalParticles,
                _totalParticles);
            return;
        }
        Ref::freeWhenHoldsEnd(_quads);
        Ref::freeWhenHoldsEnd(_indices);
        _quads = quads;
        _indices = indices;
        std::memset(static_cast<void*>(_particles), 0, count * sizeof(Particle));
        _allocatedParticles = totalParticles;
        _totalParticles = totalParticles;
        _particleCount = 0;
        initIndices();
        setupBuffers();
        updateTexCoords();
    } else {
        _totalParticles = totalParticles;
    }
    _emissionRate = static_cast<float>(_totalParticles) / _life;
    resetSystem();
}

void ParticleSystemQuad::setBatchNode(ParticleBatchNode* batchNode)
{
    // A system whose batch died has no quads of its own yet: null gives them back.
    if (_batchNode == batchNode && (batchNode || _quads)) return;
    // The system's quads live in the batch's atlas from now on: a batch made without one (never
    // initialised) has nowhere to keep them.
    if (batchNode && !batchNode->getTextureAtlas()) {
        log("ParticleSystemQuad: a particle batch node without a texture atlas cannot hold a system");
        return;
    }
    ParticleBatchNode* oldBatch = _batchNode;
    ParticleSystem::setBatchNode(batchNode);

    if (!batchNode) {
        allocMemory();
        initIndices();
        if (oldBatch) {
            Texture2D* texture = oldBatch->getTexture();
            // setTexture skips a texture it already has; the new quads still need coordinates.
            if (texture && texture == _texture) {
                updateTexCoords();
            } else {
                setTexture(texture);
            }
        }
        setupBuffers();
    } else if (!oldBatch) {
        TextureAtlas* atlas = batchNode->getTextureAtlas();
        V3F_C4B_T2F_Quad* batchQuads = atlas->getQuads();
        if (_quads && batchQuads && _atlasIndex >= 0 && _atlasIndex + _totalParticles <= atlas->getCapacity()) {
            std::memcpy(static_cast<void*>(batchQuads + _atlasIndex), _quads,
                        static_cast<size_t>(_totalParticles) * sizeof(V3F_C4B_T2F_Quad));
        }
        Ref::freeWhenHoldsEnd(_quads);
        Ref::freeWhenHoldsEnd(_indices);
        _quads = nullptr;
        _indices = nullptr;
        releaseBuffers();
    }
}

std::string ParticleSystemQuad::getDescription() const
{
    return StringUtils::format("<ParticleSystemQuad | Tag = %d, Total Particles = %d>", _tag, _totalParticles);
}

} // namespace vexel
