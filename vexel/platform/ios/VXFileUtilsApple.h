#pragma once

#include "vexel/platform/VXFileUtils.h"

namespace hostkit {
class Bundle;
}

namespace vexel {

// The platform's FileUtils: absolute paths are looked up in the file system, relative ones among
// the application bundle's resources; the writable directory is the user's documents directory;
// property lists convert to and from ValueMap and ValueVector.
class FileUtilsApple : public FileUtils {
public:
    FileUtilsApple();
    ~FileUtilsApple() override;

    std::string getWritablePath() const override;
    ValueMap getValueMapFromFile(const std::string& filename) override;
    bool readValueMap(const std::string& filename, ValueMap& out) override;
    ValueMap getValueMapFromData(const char* data, int size) override;
    bool writeToFile(const ValueMap& dict, const std::string& fullPath) override;
    ValueVector getValueVectorFromFile(const std::string& filename) override;
    // Only a path ending in "/" is removed; false when any entry could not be removed.
    bool removeDirectory(const std::string& dirPath) override;
    // The bundle's resource folder, where relative names are found.
    std::string getResourceRootFolder() const override;

protected:
    bool isFileExistInternal(const std::string& filePath) const override;
    // A relative folder is looked for in the bundle, as relative files are.
    bool isDirectoryExistInternal(const std::string& dirPath) const override;
    std::string getFullPathForDirectoryAndFilename(const std::string& directory,
                                                   const std::string& filename) const override;

private:
    hostkit::Bundle* _bundle;
};

} // namespace vexel
