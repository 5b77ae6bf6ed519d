#pragma once

#include <string>

#include "vexel/core/VXEventCustom.h"
#include "vexel/core/VXRef.h"
#include "vexel/core/VXValue.h"

namespace vexel {

// The engine's settings and the GPU's capabilities: a few build facts at start, the GPU
// information once a GL view exists, and optionally a configuration file. Readers supply their own
// defaults. Engine thread only.
class Configuration : public Ref {
public:
    // The engine version text under "vexel.x.version".
    static constexpr const char* kVersion = "vexel-3.8";
    // The custom event sent when a configuration file was loaded.
    static constexpr const char* kConfigFileLoaded = "config_file_loaded";

    static Configuration* getInstance();
    static void destroyInstance();

    ~Configuration() override;

    bool init();
    // Reads the GL capabilities of the current context into the values and the flags.
    void gatherGPUInfo();
    // Whether the GL extension text contains `searchName`; false without an extension text.
    bool checkForGLExtension(const std::string& searchName) const;

    // The stored value, or the caller's default (which is not stored).
    const Value& getValue(const std::string& key, const Value& defaultValue = Value::Null) const;
    void setValue(const std::string& key, const Value& value);
    // The description of all values.
    std::string getInfo() const;
    // A property list with "metadata" (format 1) and "data" maps: keys not yet set are added, the
    // 3D limits are read (or stored), and "config_file_loaded" is sent. Anything else changes nothing.
    void loadConfigFile(const std::string& filename);

    int getMaxTextureSize() const { return _maxTextureSize; }
    int getMaxModelviewStackDepth() const { return _maxModelviewStackDepth; }
    int getMaxTextureUnits() const { return _maxTextureUnits; }
    int getMaxSamplesAllowed() const { return _maxSamplesAllowed; }
    bool supportsNPOT() const { return _supportsNPOT; }
    bool supportsPVRTC() const { return _supportsPVRTC; }
    // False on this platform whatever the extension text says.
    bool supportsETC() const { return false; }
    bool supportsS3TC() const { return false; }
    bool supportsATITC() const { return _supportsATITC; }
    bool supportsBGRA8888() const { return _supportsBGRA8888; }
    bool supportsDiscardFramebuffer() const { return _supportsDiscardFramebuffer; }
    // The extension text names "vertex_array_object", unless the path without vertex-array objects
    // is forced.
    bool supportsShareableVAO() const { return _supportsShareableVAO && !_shareableVAODisabled; }
    // Forces the path without vertex-array objects whatever the device offers, so that both GL
    // paths can be exercised; the gathered value "gl.supports_vertex_array_object" stays as it is.
    // Code that chose its path when it was made keeps it.
    void setShareableVAODisabled(bool disabled) { _shareableVAODisabled = disabled; }
    int getMaxSupportDirLightInShader() const { return _maxDirLightInShader; }
    int getMaxSupportPointLightInShader() const { return _maxPointLightInShader; }
    int getMaxSupportSpotLightInShader() const { return _maxSpotLightInShader; }
    int getAnimate3DQuality() const { return _animate3DQuality; }

private:
    Configuration();

    int _maxTextureSize = 0;
    int _maxModelviewStackDepth = 0;
    bool _supportsPVRTC = false;
    bool _supportsETC1 = false;
    bool _supportsS3TC = false;
    bool _supportsATITC = false;
    bool _supportsNPOT = false;
    bool _supportsBGRA8888 = false;
    bool _supportsDiscardFramebuffer = false;
    bool _supportsShareableVAO = false;
    int _maxSamplesAllowed = 0;
    int _maxTextureUnits = 0;
    // The driver's text, valid while the GL context lives; not owned.
    const char* _glExtensions = nullptr;
    int _maxDirLightInShader = 1;
    int _maxPointLightInShader = 1;
    int _maxSpotLightInShader = 1;
    int _animate3DQuality = 1;
    ValueMap _valueDict;
    EventCustom* _loadedEvent = nullptr;
    bool _shareableVAODisabled = false;
};

// The engine version text.
inline const char* vexelVersion()
{
    return Configuration::kVersion;
}

} // namespace vexel
