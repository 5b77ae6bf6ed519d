#include "vexel/scripting/js-bindings/auto/VXNodeClassBindingHelpers.h"

#include <initializer_list>

#include "vexel/3d/VXCameraBackgroundBrush.h"
#include "vexel/core/VXLimits.h"
#include "vexel/core/VXLog.h"
#include "vexel/particles/VXParticleSystem.h"
#include "vexel/particles/VXParticleSystemQuad.h"
#include "vexel/platform/VXFileUtils.h"
#include "vexel/platform/VXImage.h"
#include "vexel/renderer/VXGLProgram.h"
#include "vexel/renderer/VXMaterial.h"
#include "vexel/renderer/VXTextureCache.h"
#include "vexel/scene/VXRenderTexture.h"
#include "vexel/scripting/js-bindings/manual/jsb_file_utils_confined.h"

using namespace vexel;

namespace {

// The full path in the writable folder for a script-given name: a relative name is taken in that
// folder, an absolute path (the game idiom: getWritablePath() + name) must resolve inside it. Empty
// when the name may not be written.
std::string writablePathFor(const std::string& name)
{
    FileUtils* files = FileUtils::getInstance();
    std::string path;
    if (name.find('\0') == std::string::npos) {
        if (files->isAbsolutePath(name)) {
            path = name;
        } else if (files->isConfinedReference(name)) {
            std::string directory = files->getWritablePath();
            if (!directory.empty() && directory.back() != '/') directory += '/';
            path = directory + name;
        }
    }
    if (path.empty() || !jsb_files_isWritable(files, path)) {
        log("refusing to write \"%s\": scripts save inside the writable folder", name.c_str());
        return "";
    }
    return path;
}

} // namespace

bool jsb_image_saveToFile(Image* image, const std::string& name, bool toRGB)
{
    const std::string path = writablePathFor(name);
    return !path.empty() && image->saveToFile(path, toRGB);
}

bool jsb_image_initWithRawData(Image*, const void*, ssize_t, int, int, int, bool)
{
    return false;
}

void jsb_particle_initParticle(ParticleSystem*, const void*) {}

Image* jsb_render_texture_newImage(RenderTexture* texture, bool flip)
{
    Image* image = texture->newImage(flip);
    if (image) image->autorelease();
    return image;
}

void jsb_camera_setViewport(Camera*, const void*) {}

void jsb_camera_setDefaultViewport(const void*) {}

namespace {

bool shaderSourcesFit(const std::string& vertex, const std::string& fragment, const std::string& defines)
{
    if (vertex.size() + defines.size() <= vexel::limits::kMaxShaderSourceBytes &&
        fragment.size() + defines.size() <= vexel::limits::kMaxShaderSourceBytes)
        return true;
    log("GLProgram: refusing a shader source of more than %zu bytes", vexel::limits::kMaxShaderSourceBytes);
    return false;
}

} // namespace

bool jsb_program_initWithByteArrays(GLProgram* program, const std::string& vertex, const std::string& fragment,
                                    const std::string& defines)
{
    return shaderSourcesFit(vertex, fragment, defines) &&
           program->initWithByteArrays(vertex.c_str(), fragment.c_str(), defines);
}

GLProgram* jsb_program_createWithByteArrays(const std::string& vertex, const std::string& fragment,
                                            const std::string& defines)
{
    if (!shaderSourcesFit(vertex, fragment, defines)) return nullptr;
    return GLProgram::createWithByteArrays(vertex.c_str(), fragment.c_str(), defines);
}

void jsb_program_lookUp(GLProgram*, const std::string&) {}

namespace {

// Whether a script may load every one of the named files; logs the first it may not.
bool scriptMayRead(const char* owner, std::initializer_list<const std::string*> names)
{
    for (const std::string* name : names) {
        if (jsb_files_isReadable(FileUtils::getInstance(), *name)) continue;
        log("%s: scripts may not read \"%s\"", owner, name->c_str());
        return false;
    }
    return true;
}

} // namespace

bool jsb_particle_initWithFile(ParticleSystem* system, const std::string& file)
{
    return scriptMayRead("ParticleSystem", {&file}) && system->initWithFile(file);
}

ParticleSystem* jsb_particle_create(const std::string& file)
{
    return scriptMayRead("ParticleSystem", {&file}) ? ParticleSystem::create(file) : nullptr;
}

ParticleSystemQuad* jsb_particle_quad_create(const std::string& file)
{
    return scriptMayRead("ParticleSystem", {&file}) ? ParticleSystemQuad::create(file) : nullptr;
}

Material* jsb_material_createWithFilename(const std::string& file)
{
    return scriptMayRead("Material", {&file}) ? Material::createWithFilename(file) : nullptr;
}

bool jsb_program_initWithFilenames(GLProgram* program, const std::string& vertexFile, const std::string& fragmentFile,
                                   const std::string& defines)
{
    return scriptMayRead("GLProgram", {&vertexFile, &fragmentFile}) &&
           program->initWithFilenames(vertexFile, fragmentFile, defines);
}

GLProgram* jsb_program_createWithFilenames(const std::string& vertexFile, const std::string& fragmentFile,
                                           const std::string& defines)
{
    if (!scriptMayRead("GLProgram", {&vertexFile, &fragmentFile})) return nullptr;
    return GLProgram::createWithFilenames(vertexFile, fragmentFile, defines);
}

Texture2D* jsb_texture_cache_addImage(TextureCache* cache, const std::string& file)
{
    return scriptMayRead("TextureCache", {&file}) ? cache->addImage(file) : nullptr;
}

void jsb_texture_cache_addImageAsync(TextureCache* cache, const std::string& file,
                                     const std::function<void(Texture2D*)>& callback)
{
    if (scriptMayRead("TextureCache", {&file})) cache->addImageAsync(file, callback);
}

CameraBackgroundSkyBoxBrush* jsb_skybox_create(const std::string& positiveX, const std::string& negativeX,
                                               const std::string& positiveY, const std::string& negativeY,
                                               const std::string& positiveZ, const std::string& negativeZ)
{
    if (!scriptMayRead("CameraBackgroundSkyBoxBrush",
                       {&positiveX, &negativeX, &positiveY, &negativeY, &positiveZ, &negativeZ})) {
        return nullptr;
    }
    return CameraBackgroundSkyBoxBrush::create(positiveX, negativeX, positiveY, negativeY, positiveZ, negativeZ);
}
