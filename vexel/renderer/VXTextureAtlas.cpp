#include "vexel/renderer/VXTextureAtlas.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "vexel/core/VXConfiguration.h"
#include "vexel/core/VXLimits.h"
#include "vexel/core/VXLog.h"
#include "vexel/core/VXDirector.h"
#include "vexel/renderer/VXBatchBuffers.h"
#include "vexel/renderer/VXGLExtensions.h"
#include "vexel/renderer/VXGLStateCache.h"
#include "vexel/renderer/VXRenderer.h"
#include "vexel/renderer/VXTexture2D.h"

namespace vexel {

namespace {

constexpr size_t kQuadBytes = sizeof(V3F_C4B_T2F_Quad);
constexpr size_t kQuadIndexBytes = 6 * sizeof(GLushort);
// The quads one run of 16-bit indices addresses.
constexpr ssize_t kQuadsPerIndexBlock = 65536 / 4;

// A capacity is memory made at once: past the limit it is refused with one line.
bool capacityTaken(ssize_t capacity)
{
    return capacity >= 0 && limits::withinLimit("TextureAtlas", "capacity", capacity, limits::kMaxAtlasQuads);
}

} // namespace

TextureAtlas* TextureAtlas::create(Texture2D* texture, ssize_t capacity)
{
    return createAutoreleased(new (std::nothrow) TextureAtlas,
                              [&](TextureAtlas* atlas) { return atlas->initWithTexture(texture, capacity); });
}

TextureAtlas::~TextureAtlas()
{
    freeArrays();
    if (_buffersVBO[0] || _buffersVBO[1]) glDeleteBuffers(2, _buffersVBO);
    if (_usesVAO && _vaoName) {
        GLExtensions::deleteVertexArrays(1, &_vaoName);
        GLStateCache::bindVAO(0);
    }
    VX_SAFE_RELEASE(_texture);
}

void TextureAtlas::freeArrays()
{
    Ref::freeWhenHoldsEnd(_quads);
    Ref::freeWhenHoldsEnd(_indices);
    _quads = nullptr;
    _indices = nullptr;
}

bool TextureAtlas::initWithTexture(Texture2D* texture, ssize_t capacity)
{
    if (!capacityTaken(capacity)) return false;
    removeAllQuads();
    _capacity = capacity;
    setTexture(texture);
    if (capacity > 0) {
        _quads = static_cast<V3F_C4B_T2F_Quad*>(std::calloc(static_cast<size_t>(capacity), kQuadBytes));
        _indices = static_cast<GLushort*>(std::calloc(static_cast<size_t>(capacity), kQuadIndexBytes));
        if (!_quads || !_indices) {
            freeArrays();
            VX_SAFE_RELEASE_NULL(_texture);
            _capacity = 0;
            return false;
        }
    }
    setupIndices();
    _usesVAO = Configuration::getInstance()->supportsShareableVAO();
    setupBuffers();
    _dirty = true;
    return true;
}

void TextureAtlas::setupIndices()
{
    if (_indices) fillQuadIndexPattern(_indices, static_cast<size_t>(_capacity));
}

void TextureAtlas::setupBuffers()
{
    const GLsizeiptr quadBytes = static_cast<GLsizeiptr>(_capacity * kQuadBytes);
    const GLsizeiptr indexBytes = static_cast<GLsizeiptr>(_capacity * kQuadIndexBytes);
    if (_usesVAO) {
        GLExtensions::genVertexArrays(1, &_vaoName);
        GLStateCache::bindVAO(_vaoName);
    }
    glGenBuffers(2, _buffersVBO);
    glBindBuffer(GL_ARRAY_BUFFER, _buffersVBO[0]);
    glBufferData(GL_ARRAY_BUFFER, quadBytes, _quads, GL_DYNAMIC_DRAW);
    if (_usesVAO) {
        for (GLuint attribute = 0; attribute < 3; ++attribute) glEnableVertexAttribArray(attribute);
        setV3F_C4B_T2FAttribPointers();
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _buffersVBO[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indexBytes, _indices, GL_STATIC_DRAW);
    if (_usesVAO) GLStateCache::bindVAO(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

void TextureAtlas::uploadBuffers()
{
    if (_usesVAO) GLStateCache::bindVAO(0);
    glBindBuffer(GL_ARRAY_BUFFER, _buffersVBO[0]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_capacity * kQuadBytes), _quads, GL_DYNAMIC_DRAW);
    _bufferHoldsAllQuads = true;
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _buffersVBO[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(_capacity * kQuadIndexBytes), _indices,
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

void TextureAtlas::setTexture(Texture2D* texture)
{
    if (texture == _texture) return;
    VX_SAFE_RETAIN(texture);
    VX_SAFE_RELEASE(_texture);
    _texture = texture;
}

V3F_C4B_T2F_Quad* TextureAtlas::getQuads()
{
    _dirty = true;
    _tintedQuadsKnown = false;
    return _quads;
}

bool TextureAtlas::allQuadsOpaqueWhite()
{
    if (!_tintedQuadsKnown) {
        _tintedQuads = 0;
        for (ssize_t i = 0; i < _totalQuads; ++i) _tintedQuads += tinted(_quads[i]);
        _tintedQuadsKnown = true;
    }
    return _tintedQuads == 0;
}

std::string TextureAtlas::getDescription() const
{
    char text[64];
    std::snprintf(text, sizeof(text), "<TextureAtlas | totalQuads = %d>", static_cast<int>(_totalQuads));
    return text;
}

void TextureAtlas::updateQuad(const V3F_C4B_T2F_Quad* quad, ssize_t index)
{
    if (!quad || index < 0 || index >= _capacity) {
        log("TextureAtlas: updateQuad index %ld outside capacity %ld", static_cast<long>(index), static_cast<long>(_capacity));
        return;
    }
    if (index < _totalQuads) {
        _tintedQuads += tinted(*quad) - tinted(_quads[index]);
    } else if (index == _totalQuads) {
        _tintedQuads += tinted(*quad);
    } else {
        // The quads in between join the drawn ones with what they hold.
        _tintedQuadsKnown = false;
    }
    _quads[index] = *quad;
    if (index + 1 > _totalQuads) _totalQuads = index + 1;
    _dirty = true;
}

void TextureAtlas::insertQuad(const V3F_C4B_T2F_Quad* quad, ssize_t index)
{
    if (!quad || index < 0 || index >= _capacity || _totalQuads >= _capacity || index > _totalQuads) {
        log("TextureAtlas: insertQuad index %ld outside %ld quads of capacity %ld", static_cast<long>(index),
            static_cast<long>(_totalQuads), static_cast<long>(_capacity));
        return;
    }
    std::memmove(_quads + index + 1, _quads + index, static_cast<size_t>(_totalQuads - index) * kQuadBytes);
    _quads[index] = *quad;
    ++_totalQuads;
    _tintedQuads += tinted(*quad);
    _dirty = true;
}

void TextureAtlas::removeQuadAtIndex(ssize_t index) { removeQuadsAtIndex(index, 1); }

void TextureAtlas::removeQuadsAtIndex(ssize_t index, ssize_t amount)
{
    if (index < 0 || amount < 0 || index + amount > _totalQuads) {
        log("TextureAtlas: cannot remove %ld quads at %ld of %ld", static_cast<long>(amount), static_cast<long>(index),
            static_cast<long>(_totalQuads));
        return;
    }
    for (ssize_t i = index; i < index + amount; ++i) _tintedQuads -= tinted(_quads[i]);
    const ssize_t after = _totalQuads - index - amount;
    if (after > 0) std::memmove(_quads + index, _quads + index + amount, static_cast<size_t>(after) * kQuadBytes);
    _totalQuads -= amount;
    _dirty = true;
}

bool TextureAtlas::resizeCapacity(ssize_t capacity)
{
    if (capacity == _capacity) return true;
    if (!capacityTaken(capacity)) return false;
    const ssize_t oldCapacity = _capacity;
    if (capacity < _totalQuads) {
        _totalQuads = capacity;
        _tintedQuadsKnown = false;
    }
    _capacity = capacity;
    const size_t quadBytes = static_cast<size_t>(capacity) * kQuadBytes;
    const size_t indexBytes = static_cast<size_t>(capacity) * kQuadIndexBytes;
    // New arrays rather than moved ones: a queued draw of this atlas's quads (a label's or an atlas
    // node's, which a script drawing in the middle of the render may make grow) reads the old ones
    // until the renderer's holds end. A minimum of one byte keeps a failure detectable.
    auto* quads = static_cast<V3F_C4B_T2F_Quad*>(std::malloc(quadBytes > 0 ? quadBytes : 1));
    auto* indices = quads ? static_cast<GLushort*>(std::malloc(indexBytes > 0 ? indexBytes : 1)) : nullptr;
    if (!quads || !indices) {
        std::free(quads);
        freeArrays();
        removeAllQuads();
        _capacity = 0;
        return false;
    }
    const ssize_t kept = std::min(oldCapacity, capacity);
    if (kept > 0 && _quads) std::memcpy(static_cast<void*>(quads), _quads, static_cast<size_t>(kept) * kQuadBytes);
    if (capacity > kept)
        std::memset(static_cast<void*>(quads + kept), 0, static_cast<size_t>(capacity - kept) * kQuadBytes);
    freeArrays();
    _quads = quads;
    _indices = indices;
    setupIndices();
    uploadBuffers();
    _dirty = true;
    return true;
}

void TextureAtlas::moveQuadsFromIndex(ssize_t oldIndex, ssize_t amount, ssize_t newIndex)
{
    if (oldIndex < 0 || newIndex < 0 || amount < 0 || oldIndex + amount > _totalQuads ||
        newIndex + amount > _totalQuads) {
        log("TextureAtlas: cannot move %ld quads from %ld to %ld", static_cast<long>(amount), static_cast<long>(oldIndex),
            static_cast<long>(newIndex));
        return;
    }
    if (oldIndex == newIndex || amount == 0) return;
    std::vector<V3F_C4B_T2F_Quad> block(_quads + oldIndex, _quads + oldIndex + amount);
    if (newIndex < oldIndex) {
        // The quads in [newIndex, oldIndex) move up by amount.
        std::memmove(_quads + newIndex + amount, _quads + newIndex, static_cast<size_t>(oldIndex - newIndex) * kQuadBytes);
    } else {
        // The quads in [oldIndex + amount, newIndex + amount) move down by amount.
        std::memmove(_quads + oldIndex, _quads + oldIndex + amount, static_cast<size_t>(newIndex - oldIndex) * kQuadBytes);
    }
    std::memcpy(_quads + newIndex, block.data(), static_cast<size_t>(amount) * kQuadBytes);
    _dirty = true;
}

void TextureAtlas::moveQuadsFromIndex(ssize_t index, ssize_t newIndex)
{
    if (index < 0 || newIndex < 0 || index > _totalQuads || newIndex + (_totalQuads - index) > _capacity) {
        log("TextureAtlas: cannot move the quads from %ld to %ld", static_cast<long>(index), static_cast<long>(newIndex));
        return;
    }
    std::memmove(_quads + newIndex, _quads + index, static_cast<size_t>(_totalQuads - index) * kQuadBytes);
    _tintedQuadsKnown = false;
}

void TextureAtlas::fillWithEmptyQuadsFromIndex(ssize_t index, ssize_t amount)
{
    if (index < 0 || amount < 0 || index + amount > _capacity) {
        log("TextureAtlas: cannot clear %ld quads at %ld", static_cast<long>(amount), static_cast<long>(index));
        return;
    }
    std::memset(static_cast<void*>(_quads + index), 0, static_cast<size_t>(amount) * kQuadBytes);
    if (index < _totalQuads) _tintedQuadsKnown = false;
}

void TextureAtlas::drawQuads() { drawNumberOfQuads(_totalQuads, 0); }

void TextureAtlas::drawNumberOfQuads(ssize_t numberOfQuads, ssize_t start)
{
    if (numberOfQuads <= 0 || start < 0) return;
    if (start + numberOfQuads > _capacity) {
        log("TextureAtlas: cannot draw %ld quads from %ld of capacity %ld", static_cast<long>(numberOfQuads),
            static_cast<long>(start), static_cast<long>(_capacity));
        return;
    }
    GLStateCache::bindTexture2D(_texture ? _texture->getName() : 0);
    // Changed quads of more than one block are handed over a block at a time, each just before it
    // draws, so that the driver reads them while they are still in the cache rather than after the
    // whole has passed through it. The buffer then holds the last block alone, and a later draw of
    // the quads unchanged uploads them whole again first. So are the changed quads of a draw of
    // some of them only (a batch drawn ahead block by block, whose later quads are still being
    // written), rather than all of them; the quads stay changed until a draw has streamed them all.
    const bool streams = _dirty && (numberOfQuads > kQuadsPerIndexBlock || start > 0 || numberOfQuads < _totalQuads);
    if (_usesVAO) {
        if (!streams && (_dirty || !_bufferHoldsAllQuads)) {
            glBindBuffer(GL_ARRAY_BUFFER, _buffersVBO[0]);
            orphanAndFillArrayBuffer(_quads, static_cast<size_t>(_totalQuads) * kQuadBytes,
                                     static_cast<size_t>(_capacity) * kQuadBytes);
            glBindBuffer(GL_ARRAY_BUFFER, 0);
            _dirty = false;
            _bufferHoldsAllQuads = true;
        }
        GLStateCache::bindVAO(_vaoName);
        if (streams) glBindBuffer(GL_ARRAY_BUFFER, _buffersVBO[0]);
    } else {
        GLStateCache::bindVAO(0);
        glBindBuffer(GL_ARRAY_BUFFER, _buffersVBO[0]);
        if (!streams && (_dirty || !_bufferHoldsAllQuads)) {
            if (_bufferHoldsAllQuads) {
                glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(_totalQuads * kQuadBytes), _quads);
            } else {
                glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_capacity * kQuadBytes), _quads, GL_DYNAMIC_DRAW);
            }
            _dirty = false;
            _bufferHoldsAllQuads = true;
        }
        GLStateCache::enableVertexAttribs(GLStateCache::VERTEX_ATTRIB_FLAG_POS_COLOR_TEX);
        setV3F_C4B_T2FAttribPointers();
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _buffersVBO[1]);
    }
    // 16-bit indices address 16384 quads, and the index pattern repeats every 16384 quads: quads past
    // that are drawn in blocks whose attributes start at the block's first vertex. Streamed, each
    // block's quads start the buffer.
    ssize_t drawn = 0;
    ssize_t drawCalls = 0;
    size_t pointedBlock = 0;
    while (drawn < numberOfQuads) {
        const ssize_t first = start + drawn;
        if (streams) {
            const ssize_t count = std::min(numberOfQuads - drawn, kQuadsPerIndexBlock);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count) * static_cast<GLsizeiptr>(kQuadBytes),
                         _quads + first, GL_DYNAMIC_DRAW);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * 6), GL_UNSIGNED_SHORT, nullptr);
            handBatchToRasteriser(static_cast<size_t>(count));
            drawn += count;
            ++drawCalls;
            continue;
        }
        const size_t block = static_cast<size_t>(first / kQuadsPerIndexBlock);
        const ssize_t count = std::min(numberOfQuads - drawn, kQuadsPerIndexBlock - first % kQuadsPerIndexBlock);
        if (block != pointedBlock) {
            glBindBuffer(GL_ARRAY_BUFFER, _buffersVBO[0]);
            setV3F_C4B_T2FAttribPointers(block * static_cast<size_t>(kQuadsPerIndexBlock) * kQuadBytes);
            pointedBlock = block;
        }
        const void* offset = reinterpret_cast<const void*>(static_cast<uintptr_t>(first) * kQuadIndexBytes);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * 6), GL_UNSIGNED_SHORT, offset);
        handBatchToRasteriser(static_cast<size_t>(count));
        drawn += count;
        ++drawCalls;
    }
    if (streams) {
        if (start == 0 && numberOfQuads >= _totalQuads) _dirty = false;
        _bufferHoldsAllQuads = false;
    }
    if (pointedBlock != 0 && _usesVAO) {
        // The vertex array object keeps its pointers: leave them at the start for the next draw.
        setV3F_C4B_T2FAttribPointers();
    }
    if (_usesVAO) {
        if (pointedBlock != 0 || streams) glBindBuffer(GL_ARRAY_BUFFER, 0);
        GLStateCache::bindVAO(0);
    } else {
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    }
    Director* director = Director::getInstanceIfCreated();
    if (Renderer* renderer = director ? director->getRenderer() : nullptr) {
        renderer->addDrawCalls(static_cast<uint64_t>(drawCalls));
        renderer->addDrawnIndices(static_cast<uint64_t>(numberOfQuads * 6));
    }
}

} // namespace vexel
