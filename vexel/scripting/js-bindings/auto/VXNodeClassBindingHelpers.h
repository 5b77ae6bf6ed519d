#pragma once

// Native calls of the sprite, image, render-texture, particle, camera, grid, program, material and
// texture-cache tables that are more than one engine call: each is named in its table row as
// "@function" and receives the native of `this` first.

#include <sys/types.h>

#include <functional>
#include <string>

namespace vexel {
class Image;
class ParticleSystem;
class ParticleSystemQuad;
class RenderTexture;
class Camera;
class CameraBackgroundSkyBoxBrush;
class GLProgram;
class Material;
class Texture2D;
class TextureCache;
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

// initWithByteArrays and createWithByteArrays for script sources: a source over the limit is
// refused with a log line (false, null).
bool jsb_program_initWithByteArrays(vexel::GLProgram* program, const std::string& vertex, const std::string& fragment,
                                    const std::string& defines = std::string());
vexel::GLProgram* jsb_program_createWithByteArrays(const std::string& vertex, const std::string& fragment,
                                                   const std::string& defines = std::string());
// The record look-ups of a program, whose results have no script form.
void jsb_program_lookUp(vexel::GLProgram* program, const std::string& name);

// The loads of files that scripts name follow the rule of the file-utility bindings: a relative
// name without "..", or an absolute path inside the writable path, the resource root or a search
// path. Another name is refused with a log line (false, null, nothing loaded).
bool jsb_particle_initWithFile(vexel::ParticleSystem* system, const std::string& file);
vexel::ParticleSystem* jsb_particle_create(const std::string& file);
vexel::ParticleSystemQuad* jsb_particle_quad_create(const std::string& file);
vexel::Material* jsb_material_createWithFilename(const std::string& file);
bool jsb_program_initWithFilenames(vexel::GLProgram* program, const std::string& vertexFile,
                                   const std::string& fragmentFile, const std::string& defines = std::string());
vexel::GLProgram* jsb_program_createWithFilenames(const std::string& vertexFile, const std::string& fragmentFile,
                                                  const std::string& defines = std::string());
vexel::Texture2D* jsb_texture_cache_addImage(vexel::TextureCache* cache, const std::string& file);
void jsb_texture_cache_addImageAsync(vexel::TextureCache* cache, const std::string& file,
                                     const std::function<void(vexel::Texture2D*)>& callback);
vexel::CameraBackgroundSkyBoxBrush* jsb_skybox_create(const std::string& positiveX, const std::string& negativeX,
                                                      const std::string& positiveY, const std::string& negativeY,
                                                      const std::string& positiveZ, const std::string& negativeZ);
