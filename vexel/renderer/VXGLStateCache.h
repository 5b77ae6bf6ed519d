#pragma once

#include <GLES2/gl2.h>

#include <cstdint>

namespace vexel {

// The process-wide functions through which the engine changes the GL state it changes most often:
// the current program, the texture bound on each unit, the blend factors, the bound vertex array
// and the enabled vertex attribute arrays. Each remembers what it last set and skips the GL call
// when asked for the same again. It only knows what went through it: code that changes the same
// state directly must restore it or call invalidateStateCache. Main thread only.
namespace GLStateCache {

// Attribute array bits, by the fixed attribute locations.
enum : uint32_t {
    VERTEX_ATTRIB_FLAG_NONE = 0,
    VERTEX_ATTRIB_FLAG_POSITION = 1 << 0,
    VERTEX_ATTRIB_FLAG_COLOR = 1 << 1,
    VERTEX_ATTRIB_FLAG_TEX_COORD = 1 << 2,
    VERTEX_ATTRIB_FLAG_NORMAL = 1 << 6,
    VERTEX_ATTRIB_FLAG_BLEND_WEIGHT = 1 << 7,
    VERTEX_ATTRIB_FLAG_BLEND_INDEX = 1 << 8,
    VERTEX_ATTRIB_FLAG_POS_COLOR_TEX = VERTEX_ATTRIB_FLAG_POSITION | VERTEX_ATTRIB_FLAG_COLOR | VERTEX_ATTRIB_FLAG_TEX_COORD,
};

// Number of texture units whose bound texture is remembered.
constexpr int MAX_CACHED_TEXTURE_UNITS = 16;

void invalidateStateCache();

void useProgram(GLuint program);
void deleteProgram(GLuint program);

void blendFunc(GLenum source, GLenum destination);
void setBlending(GLenum source, GLenum destination);

void bindTexture2D(GLuint texture);
void bindTexture2DN(GLuint unit, GLuint texture);
void bindTextureN(GLuint unit, GLuint texture, GLenum target);
// Makes the unit the active one (glActiveTexture), as the texture bindings above do, so that code
// binding textures directly afterwards binds on that unit.
void activeTexture(GLuint unit);
void deleteTexture(GLuint texture);

void bindVAO(GLuint vao);
void enableVertexAttribs(uint32_t flags);

// Called by the director after it changes the projection; nothing depends on it.
void markProjectionDirty();

} // namespace GLStateCache

} // namespace vexel
