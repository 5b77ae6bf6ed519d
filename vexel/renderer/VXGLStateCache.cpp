#include "vexel/renderer/VXGLStateCache.h"

#include "vexel/core/VXConfiguration.h"
#include "vexel/core/VXDirector.h"
#include "vexel/renderer/VXGLExtensions.h"
#include "vexel/renderer/VXRenderState.h"

namespace vexel {

namespace {

constexpr int kMaxAttribLocations = 16;

struct CachedGLState {
    GLint currentProgram = -1;
    GLint boundTextures[GLStateCache::MAX_CACHED_TEXTURE_UNITS];
    GLint activeTextureUnit = -1;
    GLint blendSource = -1;
    GLint blendDestination = -1;
    GLuint currentVertexArray = 0;
    uint32_t enabledAttributes = 0;
    // After an invalidation the cache knows neither which vertex array is bound nor which arrays are
    // enabled: the next call sets them all. An array it took for disabled could still be enabled,
    // pointing into a buffer since deleted, and a later draw would read it.
    bool vertexArrayKnown = true;
    bool attributesKnown = true;

    CachedGLState()
    {
        for (GLint& texture : boundTextures) texture = -1;
    }
};

CachedGLState& cachedGLState()
{
    static CachedGLState state;
    return state;
}

void activateTextureUnit(GLuint unit)
{
    CachedGLState& state = cachedGLState();
    const GLint wanted = static_cast<GLint>(GL_TEXTURE0 + unit);
    if (state.activeTextureUnit == wanted) return;
    state.activeTextureUnit = wanted;
    glActiveTexture(GL_TEXTURE0 + unit);
}

} // namespace

void GLStateCache::invalidateStateCache()
{
    if (Director* director = Director::getInstanceIfCreated()) director->resetMatrixStack();
    CachedGLState& state = cachedGLState();
    state.enabledAttributes = 0;
    state.currentProgram = -1;
    for (GLint& texture : state.boundTextures) texture = -1;
    state.blendSource = -1;
    state.blendDestination = -1;
    state.activeTextureUnit = -1;
    state.vertexArrayKnown = false;
    state.attributesKnown = false;
}

void GLStateCache::useProgram(GLuint program)
{
    CachedGLState& state = cachedGLState();
    if (state.currentProgram == static_cast<GLint>(program)) return;
    state.currentProgram = static_cast<GLint>(program);
    glUseProgram(program);
}

void GLStateCache::deleteProgram(GLuint program)
{
    CachedGLState& state = cachedGLState();
    if (state.currentProgram == static_cast<GLint>(program)) state.currentProgram = -1;
    glDeleteProgram(program);
}

void GLStateCache::blendFunc(GLenum source, GLenum destination)
{
    CachedGLState& state = cachedGLState();
    if (state.blendSource == static_cast<GLint>(source) && state.blendDestination == static_cast<GLint>(destination)) return;
    state.blendSource = static_cast<GLint>(source);
    state.blendDestination = static_cast<GLint>(destination);
    setBlending(source, destination);
}

void GLStateCache::setBlending(GLenum source, GLenum destination)
{
    RenderState::StateBlock* defaults = RenderState::StateBlock::getDefaultState();
    if (source == GL_ONE && destination == GL_ZERO) {
        glDisable(GL_BLEND);
        if (defaults) defaults->setBlend(false);
        return;
    }
    glEnable(GL_BLEND);
    glBlendFunc(source, destination);
    if (defaults) {
        defaults->setBlend(true);
        defaults->setBlendSrc(source);
        defaults->setBlendDst(destination);
    }
}

void GLStateCache::bindTexture2D(GLuint texture)
{
    bindTexture2DN(0, texture);
}

void GLStateCache::bindTexture2DN(GLuint unit, GLuint texture)
{
    bindTextureN(unit, texture, GL_TEXTURE_2D);
}

void GLStateCache::bindTextureN(GLuint unit, GLuint texture, GLenum target)
{
    if (unit >= static_cast<GLuint>(MAX_CACHED_TEXTURE_UNITS)) {
        // Beyond the cached units: bound every time, and the active unit is no longer known.
        glActiveTexture(GL_TEXTURE0 + unit);
        cachedGLState().activeTextureUnit = static_cast<GLint>(GL_TEXTURE0 + unit);
        glBindTexture(target, texture);
        return;
    }
    CachedGLState& state = cachedGLState();
    if (state.boundTextures[unit] == static_cast<GLint>(texture)) return;
    state.boundTextures[unit] = static_cast<GLint>(texture);
    activateTextureUnit(unit);
    glBindTexture(target, texture);
}

void GLStateCache::activeTexture(GLuint unit)
{
    activateTextureUnit(unit);
}

void GLStateCache::deleteTexture(GLuint texture)
{
    CachedGLState& state = cachedGLState();
    for (GLint& bound : state.boundTextures) {
        if (bound == static_cast<GLint>(texture)) bound = -1;
    }
    glDeleteTextures(1, &texture);
}

void GLStateCache::bindVAO(GLuint vao)
{
    if (!Configuration::getInstance()->supportsShareableVAO()) return;
    CachedGLState& state = cachedGLState();
    if (state.vertexArrayKnown && state.currentVertexArray == vao) return;
    state.currentVertexArray = vao;
    state.vertexArrayKnown = true;
    GLExtensions::bindVertexArray(vao);
}

void GLStateCache::enableVertexAttribs(uint32_t flags)
{
    bindVAO(0);
    CachedGLState& state = cachedGLState();
    for (int location = 0; location < kMaxAttribLocations; ++location) {
        const uint32_t bit = 1u << location;
        const bool wanted = (flags & bit) != 0;
        const bool enabled = (state.enabledAttributes & bit) != 0;
        if (state.attributesKnown && wanted == enabled) continue;
        if (wanted) {
            glEnableVertexAttribArray(static_cast<GLuint>(location));
        } else {
            glDisableVertexAttribArray(static_cast<GLuint>(location));
        }
    }
    state.enabledAttributes = flags;
    state.attributesKnown = true;
}

void GLStateCache::markProjectionDirty() {}

} // namespace vexel
