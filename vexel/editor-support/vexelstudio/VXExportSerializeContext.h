#pragma once

#include <cstdint>
#include <vector>

namespace vexelstudio {

// The exporter's side of the editor's binary export: the sprite sheets that the converted options
// tables refer to, and whether the export runs for the editor's simulator.
class ExportSerializeContext {
public:
    static ExportSerializeContext* getInstance();

    // Builder offsets of the plist names of every file entry of resource type 1 converted so far.
    std::vector<uint32_t>& getTextureIndices() { return _textureIndices; }
    // In the simulator a marked sub-image is a plain file; nothing in this system sets it.
    bool isSimulator() const { return _isSimulator; }
    void setSimulator(bool simulator) { _isSimulator = simulator; }

private:
    ExportSerializeContext() = default;

    std::vector<uint32_t> _textureIndices;
    bool _isSimulator = false;
};

} // namespace vexelstudio
