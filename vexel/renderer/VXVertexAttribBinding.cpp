#include "vexel/renderer/VXVertexAttribBinding.h"

#include <algorithm>
#include <new>
#include <vector>

#include "vexel/3d/VXMeshVertexIndexData.h"
#include "vexel/core/VXConfiguration.h"
#include "vexel/core/VXLog.h"
#include "vexel/renderer/VXGLExtensions.h"
#include "vexel/renderer/VXGLProgram.h"
#include "vexel/renderer/VXGLStateCache.h"
#include "vexel/renderer/VXVertexIndexBuffer.h"

namespace vexel {

namespace {

// Every live binding, not retained; a binding leaves the list when it dies.
std::vector<VertexAttribBinding*>& liveVertexAttribBindings()
{
    static std::vector<VertexAttribBinding*> bindings;
    return bindings;
}

GLint g_maxVertexAttribs = 0;

} // namespace

VertexAttribBinding* VertexAttribBinding::create(MeshIndexData* meshIndexData, GLProgramState* glProgramState)
{
    if (!meshIndexData || !glProgramState) return nullptr;
    for (VertexAttribBinding* binding : liveVertexAttribBindings()) {
        if (binding->_meshIndexData == meshIndexData && binding->_glProgramState == glProgramState) return binding;
    }
    VertexAttribBinding* binding = createAutoreleased(new (std::nothrow) VertexAttribBinding(),
        [&](VertexAttribBinding* b) { return b->init(meshIndexData, glProgramState); });
    if (binding) liveVertexAttribBindings().push_back(binding);
    return binding;
}

VertexAttribBinding::~VertexAttribBinding()
{
    auto& live = liveVertexAttribBindings();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    VX_SAFE_RELEASE(_meshIndexData);
    VX_SAFE_RELEASE(_glProgramState);
    _attributes.clear();
    if (_handle) {
        // The state cache must not go on believing a deleted vertex array is bound.
        GLStateCache::bindVAO(0);
        GLExtensions::deleteVertexArrays(1, &_handle);
        _handle = 0;
    }
}

bool VertexAttribBinding::init(MeshIndexData* meshIndexData, GLProgramState* glProgramState)
{
    if (g_maxVertexAttribs == 0) glGetIntegerv(GL_MAX_VERTEX_ATTRIBS, &g_maxVertexAttribs);
    if (g_maxVertexAttribs <= 0) {
        log("vexel: VertexAttribBinding: the device reports no vertex attributes");
        return false;
    }
    VertexBuffer* vertexBuffer = meshIndexData->getVertexBuffer();
    MeshVertexData* vertexData = meshIndexData->getMeshVertexData();
    if (!vertexBuffer || !vertexData || !meshIndexData->getIndexBuffer()) return false;

    _meshIndexData = meshIndexData;
    _meshIndexData->retain();
    _glProgramState = glProgramState;
    _glProgramState->retain();

    parseAttributes();
    intptr_t offset = 0;
    for (ssize_t i = 0; i < vertexData->getMeshVertexAttribCount(); ++i) {
        const MeshVertexAttrib& attribute = vertexData->getMeshVertexAttrib(i);
        const char* name = GLProgram::attributeNameForLocation(attribute.vertexAttrib);
        if (name) {
            setVertexAttribPointer(name, attribute.size, attribute.type, GL_FALSE, vertexBuffer->getSizePerVertex(),
                                   reinterpret_cast<const GLvoid*>(offset));
        }
        offset += attribute.attribSizeBytes;
    }

    if (Configuration::getInstance()->supportsShareableVAO()) {
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        GLExtensions::genVertexArrays(1, &_handle);
        GLStateCache::bindVAO(_handle);
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer->getVBO());
        for (GLint location = 0; location < std::min<GLint>(g_maxVertexAttribs, 32); ++location) {
            if (_vertexAttribsFlags & (1u << location)) glEnableVertexAttribArray(static_cast<GLuint>(location));
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, meshIndexData->getIndexBuffer()->getVBO());
        applyAttributeValues();
        GLStateCache::bindVAO(0);
    }
    return true;
}

void VertexAttribBinding::parseAttributes()
{
    _attributes.clear();
    _vertexAttribsFlags = 0;
    GLProgram* program = _glProgramState->getGLProgram();
    if (!program) return;
    for (auto& entry : program->getVertexAttribs()) {
        _attributes[entry.first] = VertexAttribValue(program->getVertexAttrib(entry.first));
    }
}

void VertexAttribBinding::setVertexAttribPointer(const std::string& name, GLint size, GLenum type,
                                                 GLboolean normalized, GLsizei stride, const GLvoid* pointer)
{
    auto found = _attributes.find(name);
    if (found == _attributes.end() || !found->second.getVertexAttrib()) return;
    found->second.setPointer(size, type, normalized, stride, pointer);
    const GLuint location = found->second.getVertexAttrib()->index;
    if (location < 32) _vertexAttribsFlags |= 1u << location;
}

void VertexAttribBinding::applyAttributeValues()
{
    for (auto& entry : _attributes) entry.second.apply();
}

void VertexAttribBinding::bind()
{
    if (_handle) {
        GLStateCache::bindVAO(_handle);
        return;
    }
    glBindBuffer(GL_ARRAY_BUFFER, _meshIndexData->getVertexBuffer()->getVBO());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _meshIndexData->getIndexBuffer()->getVBO());
    GLStateCache::enableVertexAttribs(_vertexAttribsFlags);
    applyAttributeValues();
}

void VertexAttribBinding::unbind()
{
    if (_handle) {
        GLStateCache::bindVAO(0);
        return;
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

} // namespace vexel
