#include "vexel/renderer/VXMeshCommand.h"

#include <xxhash.h>

#include <cstring>

#include "vexel/core/VXConfiguration.h"
#include "vexel/core/VXDirector.h"
#include "vexel/renderer/VXGLExtensions.h"
#include "vexel/renderer/VXGLProgramState.h"
#include "vexel/renderer/VXGLStateCache.h"
#include "vexel/renderer/VXMaterial.h"
#include "vexel/renderer/VXPass.h"
#include "vexel/renderer/VXRenderer.h"
#include "vexel/renderer/VXTechnique.h"

namespace vexel {

namespace {
void storeMeshWord32(uint8_t* out, uint32_t value)
{
    for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(value >> (8 * i));
}

// The pass the current run of mode A commands left bound (retained), whose unbind ends the run.
Pass* g_heldPass = nullptr;

void holdPass(Pass* pass)
{
    if (pass == g_heldPass) return;
    VX_SAFE_RETAIN(pass);
    VX_SAFE_RELEASE(g_heldPass);
    g_heldPass = pass;
}

void endHeldPass()
{
    Pass* pass = g_heldPass;
    if (!pass) return;
    g_heldPass = nullptr;
    pass->unbind();
    pass->release();
}

// A pass binds over what another left bound only with vertex attributes of its own: without them
// it would draw from the other's vertex array.
bool bindsOverHeldPass(const Pass* pass)
{
    return pass && pass->getVertexAttributeBinding();
}
} // namespace

MeshCommand::MeshCommand() { _type = Type::MESH_COMMAND; }

namespace {
void prefetchObject(const void* object)
{
    // The first lines of an object hold what a draw reads of it.
    const char* start = static_cast<const char*>(object);
    for (int line = 0; line < 3; ++line) __builtin_prefetch(start + 64 * line);
}
} // namespace

void MeshCommand::prefetchDrawState(int stage) const
{
    if (!_material) return;
    if (stage == 0) {
        prefetchObject(_material);
        return;
    }
    const Technique* technique = _material->getTechnique();
    if (!technique) return;
    if (stage == 1) {
        prefetchObject(technique);
        return;
    }
    const Vector<Pass*>& passes = technique->getPasses();
    if (passes.empty()) return;
    if (stage == 2) {
        __builtin_prefetch(&*passes.begin());
        return;
    }
    const Pass* pass = *passes.begin();
    if (stage == 3) {
        prefetchObject(pass);
        return;
    }
    if (const GLProgramState* state = pass->getGLProgramState()) prefetchObject(state);
    for (const void* hint : _prefetchHints) {
        if (!hint) continue;
        __builtin_prefetch(hint);
        __builtin_prefetch(static_cast<const char*>(hint) + 64);
    }
    if (const VertexAttribBinding* binding = pass->getVertexAttributeBinding()) __builtin_prefetch(binding);
    // The render state blocks that binding the pass goes through, one object each.
    for (const RenderState* level : {static_cast<const RenderState*>(pass), static_cast<const RenderState*>(technique),
                                     static_cast<const RenderState*>(_material)}) {
        if (const RenderState::StateBlock* block = level->getStateBlock()) prefetchObject(block);
    }
}

MeshCommand::~MeshCommand() { releaseVAO(); }

void MeshCommand::initGeometry(float globalOrder, GLuint vertexBuffer, GLuint indexBuffer, GLenum primitive,
                               GLenum indexFormat, int64_t indexCount, const Mat4& mv, uint32_t flags)
{
    RenderCommand::init(globalOrder, mv, flags);
    _vertexBuffer = vertexBuffer;
    _indexBuffer = indexBuffer;
    _primitive = primitive;
    _indexFormat = indexFormat;
    _indexCount = indexCount;
    _mv = mv;
    _is3D = true; // whatever the flags
}

void MeshCommand::init(float globalOrder, Material* material, GLuint vertexBuffer, GLuint indexBuffer,
                       GLenum primitive, GLenum indexFormat, int64_t indexCount, const Mat4& mv, uint32_t flags)
{
    initGeometry(globalOrder, vertexBuffer, indexBuffer, primitive, indexFormat, indexCount, mv, flags);
    _material = material;
    _prefetchHints[0] = _prefetchHints[1] = nullptr;
    _glProgramState = nullptr;
    _stateBlock = nullptr;
    _textureID = 0;
}

void MeshCommand::init(float globalOrder, GLuint textureID, GLProgramState* glProgramState,
                       RenderState::StateBlock* stateBlock, GLuint vertexBuffer, GLuint indexBuffer, GLenum primitive,
                       GLenum indexFormat, int64_t indexCount, const Mat4& mv, uint32_t flags)
{
    initGeometry(globalOrder, vertexBuffer, indexBuffer, primitive, indexFormat, indexCount, mv, flags);
    _material = nullptr;
    _prefetchHints[0] = _prefetchHints[1] = nullptr;
    _textureID = textureID;
    _glProgramState = glProgramState;
    _stateBlock = stateBlock;
}

void MeshCommand::genMaterialID(GLuint textureID, GLProgramState* glProgramState, GLuint vertexBuffer,
                                GLuint indexBuffer, uint32_t blendSrc, uint32_t blendDst)
{
    uint8_t bytes[28];
    storeMeshWord32(bytes + 0, textureID);
    uint64_t address = reinterpret_cast<uintptr_t>(glProgramState);
    storeMeshWord32(bytes + 4, static_cast<uint32_t>(address));
    storeMeshWord32(bytes + 8, static_cast<uint32_t>(address >> 32));
    storeMeshWord32(bytes + 12, vertexBuffer);
    storeMeshWord32(bytes + 16, indexBuffer);
    storeMeshWord32(bytes + 20, blendSrc);
    storeMeshWord32(bytes + 24, blendDst);
    _materialID = XXH32(bytes, sizeof(bytes), 0);
}

void MeshCommand::preBatchDraw()
{
    if (!_glProgramState) return;
    endHeldPass();
    if (Configuration::getInstance()->supportsShareableVAO() && _vao == 0) buildVAO();
    if (_vao) {
        GLStateCache::bindVAO(_vao);
        return;
    }
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    _glProgramState->applyAttributes(true);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
}

void MeshCommand::drawPasses(bool holdLastPass)
{
    Technique* technique = _material ? _material->getTechnique() : nullptr;
    const Vector<Pass*>* passes = technique ? &technique->getPasses() : nullptr;
    const ssize_t count = passes ? passes->size() : 0;
    if (count == 0 || !bindsOverHeldPass(passes->at(0))) endHeldPass();
    for (ssize_t i = 0; i < count; ++i) {
        Pass* pass = passes->at(i);
        pass->bind(_mv, true);
        draw();
        const bool hold = i + 1 < count ? bindsOverHeldPass(passes->at(i + 1)) : holdLastPass;
        if (hold) {
            holdPass(pass);
        } else {
            // This unbind undoes what any held pass left as well.
            VX_SAFE_RELEASE_NULL(g_heldPass);
            pass->unbind();
        }
    }
}

void MeshCommand::batchDraw()
{
    if (_material) {
        drawPasses(true);
        return;
    }
    if (!_glProgramState) return;
    _glProgramState->applyGLProgram(_mv);
    GLStateCache::bindTexture2D(_textureID);
    if (_stateBlock) _stateBlock->bind();
    draw();
}

void MeshCommand::postBatchDraw(const MeshCommand* next)
{
    if (!next || !next->_material) endHeldPass();
    if (!_glProgramState) return;
    if (_vao) {
        GLStateCache::bindVAO(0);
    } else {
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    }
    RenderState::StateBlock::restore(0);
}

void MeshCommand::execute()
{
    if (!_material && !_glProgramState) return;
    // Binding buffers would change the vertex array a run left bound.
    endHeldPass();
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    if (_material) {
        drawPasses(false);
    } else {
        _glProgramState->apply(_mv);
        GLStateCache::bindTexture2D(_textureID);
        if (_stateBlock) _stateBlock->bind();
        draw();
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

void MeshCommand::draw()
{
    glDrawElements(_primitive, static_cast<GLsizei>(_indexCount), _indexFormat, nullptr);
    Director* director = Director::getInstanceIfCreated();
    if (Renderer* renderer = director ? director->getRenderer() : nullptr) {
        renderer->addDrawCalls(1);
        renderer->addDrawnIndices(static_cast<uint64_t>(_indexCount));
    }
}

void MeshCommand::buildVAO()
{
    GLProgramState* state = _glProgramState;
    if (_material) {
        Technique* technique = _material->getTechnique();
        Pass* first = technique ? technique->getPassByIndex(0) : nullptr;
        state = first ? first->getGLProgramState() : nullptr;
    }
    if (!state) return;
    releaseVAO();
    GLExtensions::genVertexArrays(1, &_vao);
    GLStateCache::bindVAO(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    uint32_t flags = state->getVertexAttribsFlags();
    for (GLuint i = 0; flags != 0; ++i, flags >>= 1) {
        if (flags & 1) glEnableVertexAttribArray(i);
    }
    state->applyAttributes(false);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    GLStateCache::bindVAO(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

void MeshCommand::releaseVAO()
{
    if (_vao == 0) return;
    GLExtensions::deleteVertexArrays(1, &_vao);
    _vao = 0;
    GLStateCache::bindVAO(0);
}

} // namespace vexel
