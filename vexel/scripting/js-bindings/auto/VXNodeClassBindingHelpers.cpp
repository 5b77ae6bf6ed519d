#include "vexel/scripting/js-bindings/auto/VXNodeClassBindingHelpers.h"

#include "vexel/core/VXLog.h"
#include "vexel/platform/VXFileUtils.h"
#include "vexel/platform/VXImage.h"
#include "vexel/particles/VXParticleSystem.h"
#include "vexel/renderer/VXGLProgram.h"
#include "vexel/scene/VXRenderTexture.h"

using namespace vexel;

namespace {

// The full path in the writable folder for a script-given name; empty when the name may not be
// written.
std::string writablePathFor(const std::string& name)
{
    FileUtils* files = FileUtils::getInstance();
    if (name.find('\0') != std::string::npos || !files->isConfinedReference(name)) {
        log("refusing to write \"%s\": scripts save to a relative name in the writable folder", name.c_str());
        return "";
    }
    std::string directory = files->getWritablePath();
    if (!directory.empty() && directory.back() != '/') directory += '/';
    return directory + name;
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
    if (vertex.size() + defines.size() <= kScriptShaderSourceLimit &&
        fragment.size() + defines.size() <= kScriptShaderSourceLimit)
        return true;
    log("GLProgram: refusing a shader source of more than %zu bytes", kScriptShaderSourceLimit);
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
