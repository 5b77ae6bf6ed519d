#include "vexel/core/VXConfiguration.h"

#include <GLES2/gl2.h>

#include <cstring>
#include <new>

#include "vexel/core/VXEventDispatcher.h"
#include "vexel/platform/VXDirectorBridge.h"
#include "vexel/platform/VXFileUtils.h"

namespace vexel {

namespace {

Configuration* s_sharedConfiguration = nullptr;

constexpr GLenum kGLMaxSamples = 0x8D57;

// The 3D limits a configuration file may set, each mirrored in a field.
struct Configuration3DKey {
    const char* key;
    int Configuration::*field;
};

} // namespace

Configuration::Configuration() : _loadedEvent(new (std::nothrow) EventCustom(kConfigFileLoaded)) {}

Configuration::~Configuration()
{
    VX_SAFE_RELEASE(_loadedEvent);
}

Configuration* Configuration::getInstance()
{
    if (!s_sharedConfiguration) {
        s_sharedConfiguration = new (std::nothrow) Configuration();
        if (s_sharedConfiguration) s_sharedConfiguration->init();
    }
    return s_sharedConfiguration;
}

void Configuration::destroyInstance()
{
    VX_SAFE_RELEASE_NULL(s_sharedConfiguration);
}

bool Configuration::init()
{
    _valueDict["vexel.x.version"] = Value(kVersion);
    _valueDict["vexel.x.compiled_with_profiler"] = Value(false);
    _valueDict["vexel.x.compiled_with_gl_state_cache"] = Value(true);
    _valueDict["vexel.x.build_type"] = Value("RELEASE");
    return true;
}

void Configuration::gatherGPUInfo()
{
    auto glText = [](GLenum name) {
        const GLubyte* text = glGetString(name);
        return Value(text ? reinterpret_cast<const char*>(text) : "");
    };
    _valueDict["gl.vendor"] = glText(GL_VENDOR);
    _valueDict["gl.renderer"] = glText(GL_RENDERER);
    _valueDict["gl.version"] = glText(GL_VERSION);
    _glExtensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));

    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &_maxTextureSize);
    _valueDict["gl.max_texture_size"] = Value(_maxTextureSize);
    glGetIntegerv(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, &_maxTextureUnits);
    _valueDict["gl.max_texture_units"] = Value(_maxTextureUnits);
    // Not every ES 2 driver knows the query; a failed one leaves no samples.
    _maxSamplesAllowed = 0;
    glGetIntegerv(kGLMaxSamples, &_maxSamplesAllowed);
    while (glGetError() != GL_NO_ERROR) {}
    _valueDict["gl.max_samples_allowed"] = Value(_maxSamplesAllowed);

    _supportsETC1 = checkForGLExtension("GL_OES_compressed_ETC1_RGB8_texture");
    _valueDict["gl.supports_ETC1"] = Value(_supportsETC1);
    _supportsS3TC = checkForGLExtension("GL_EXT_texture_compression_s3tc");
    _valueDict["gl.supports_S3TC"] = Value(_supportsS3TC);
    _supportsATITC = checkForGLExtension("GL_AMD_compressed_ATC_texture");
    _valueDict["gl.supports_ATITC"] = Value(_supportsATITC);
    _supportsPVRTC = checkForGLExtension("GL_IMG_texture_compression_pvrtc");
    _valueDict["gl.supports_PVRTC"] = Value(_supportsPVRTC);
    _supportsNPOT = true;
    _valueDict["gl.supports_NPOT"] = Value(true);
    _supportsBGRA8888 = checkForGLExtension("GL_IMG_texture_format_BGRA888");
    _valueDict["gl.supports_BGRA8888"] = Value(_supportsBGRA8888);
    _supportsDiscardFramebuffer = checkForGLExtension("GL_EXT_discard_framebuffer");
    _valueDict["gl.supports_discard_framebuffer"] = Value(_supportsDiscardFramebuffer);
    _supportsShareableVAO = checkForGLExtension("vertex_array_object");
    _valueDict["gl.supports_vertex_array_object"] = Value(_supportsShareableVAO);
}

bool Configuration::checkForGLExtension(const std::string& searchName) const
{
    return _glExtensions && std::strstr(_glExtensions, searchName.c_str()) != nullptr;
}

const Value& Configuration::getValue(const std::string& key, const Value& defaultValue) const
{
    auto found = _valueDict.find(key);
    return found == _valueDict.end() ? defaultValue : found->second;
}

void Configuration::setValue(const std::string& key, const Value& value)
{
    _valueDict[key] = value;
}

std::string Configuration::getInfo() const
{
    return Value(_valueDict).getDescription();
}

void Configuration::loadConfigFile(const std::string& filename)
{
    FileUtils* files = FileUtils::getInstance();
    if (!files) return;
    const ValueMap dict = files->getValueMapFromFile(filename);

    auto metadata = dict.find("metadata");
    if (metadata == dict.end() || metadata->second.getType() != Value::Type::MAP) return;
    const ValueMap& meta = metadata->second.asValueMap();
    auto format = meta.find("format");
    if (format == meta.end() || format->second.asInt() != 1) return;
    auto data = dict.find("data");
    if (data == dict.end() || data->second.getType() != Value::Type::MAP) return;

    for (const auto& [key, value] : data->second.asValueMap()) {
        _valueDict.emplace(key, value); // keys already present keep their values
    }

    static const Configuration3DKey keys[] = {
        {"vexel.x.3d.max_dir_light_in_shader", &Configuration::_maxDirLightInShader},
        {"vexel.x.3d.max_point_light_in_shader", &Configuration::_maxPointLightInShader},
        {"vexel.x.3d.max_spot_light_in_shader", &Configuration::_maxSpotLightInShader},
        {"vexel.x.3d.animate_quality", &Configuration::_animate3DQuality},
    };
    for (const Configuration3DKey& entry : keys) {
        auto found = _valueDict.find(entry.key);
        if (found != _valueDict.end()) this->*entry.field = found->second.asInt();
        else _valueDict[entry.key] = Value(this->*entry.field);
    }

    DirectorBridge* director = DirectorBridge::getInstance();
    EventDispatcher* dispatcher = director ? director->getEventDispatcher() : nullptr;
    if (dispatcher && _loadedEvent) dispatcher->dispatchEvent(_loadedEvent);
}

} // namespace vexel
