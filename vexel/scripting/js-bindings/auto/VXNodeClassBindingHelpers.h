#pragma once

// Native calls of the sprite, image, render-texture, particle, camera, grid, program, material and
// texture-cache tables that are more than one engine call: each is named in its table row as
// "@function" and receives the native of `this` first.

#include <sys/types.h>

#include <string>

namespace vexel {
class Image;
class ParticleSystem;
class RenderTexture;
class Camera;
class GLProgram;
} // namespace vexel

// Saves under the writable folder: the name must be relative and free of ".." components, else the
// call is refused with a log line. PNG for a ".png" name, else JPEG.
bool jsb_image_saveToFile(vexel::Image* image, const std::string& name, bool toRGB);
// The raw pixel buffer has no script form: never called with a real buffer.
bool jsb_image_initWithRawData(vexel::Image* image, const void* data, ssize_t length, int width, int height,
                               int bitsPerComponent, bool premultiplied);

// The particle record has no script form: never called with a real record.
void jsb_particle_initParticle(vexel::ParticleSystem* system, const void* particle);

// The render texture's content as a new image, autoreleased (null without a texture).
vexel::Image* jsb_render_texture_newImage(vexel::RenderTexture* texture, bool flip);

// A viewport has no script form: never called with one.
void jsb_camera_setViewport(vexel::Camera* camera, const void* viewport);
void jsb_camera_setDefaultViewport(const void* viewport);

// The largest shader source a script may hand to the driver.
constexpr size_t kScriptShaderSourceLimit = 1u << 20;
// initWithByteArrays and createWithByteArrays for script sources: a source over the limit is
// refused with a log line (false, null).
bool jsb_program_initWithByteArrays(vexel::GLProgram* program, const std::string& vertex, const std::string& fragment,
                                    const std::string& defines = std::string());
vexel::GLProgram* jsb_program_createWithByteArrays(const std::string& vertex, const std::string& fragment,
                                                   const std::string& defines = std::string());
// The record look-ups of a program, whose results have no script form.
void jsb_program_lookUp(vexel::GLProgram* program, const std::string& name);
