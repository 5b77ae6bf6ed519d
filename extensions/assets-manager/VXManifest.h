#pragma once

#include <rapidjson/document.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "vexel/core/VXLimits.h"
#include "vexel/core/VXRef.h"
#include "vexel/network/VXIDownloaderImpl.h"

namespace vexel {

class FileUtils;

namespace extension {

// One version of the game's downloadable resources, read from "version.manifest",
// "project.manifest" or "project.manifest.temp" (JSON). Asset paths and search paths that are
// absolute or step outside with ".." are left out, so nothing a manifest names lies outside its
// directory.
class Manifest : public Ref {
public:
    enum class DownloadState : int { NOT_STARTED = 0, DOWNLOADING = 1, DOWNLOADED = 2 };
    enum class DiffType : int { ADDED = 0, DELETED = 1, MODIFIED = 2 };

    // The deepest nesting of arrays and objects a manifest file may have.
    static const int MAX_NESTING = limits::kMaxManifestDepth;

    struct Asset {
        std::string md5;
        std::string path;
        bool compressed = false;
        int downloadState = 0;
    };
    struct AssetDiff {
        Asset asset;
        DiffType type;
    };

    explicit Manifest(const std::string& manifestUrl = "");
    ~Manifest() override = default;

    void parse(const std::string& manifestUrl);
    void parseVersion(const std::string& versionUrl);

    bool isVersionLoaded() const { return _versionLoaded; }
    bool isLoaded() const { return _loaded; }

    const std::string& getPackageUrl() const { return _packageUrl; }
    const std::string& getManifestFileUrl() const { return _remoteManifestUrl; }
    const std::string& getVersionFileUrl() const { return _remoteVersionUrl; }
    const std::string& getVersion() const { return _version; }
    const std::string& getManifestRoot() const { return _manifestRoot; }
    const std::unordered_map<std::string, Asset>& getAssets() const { return _assets; }
    std::vector<std::string> getSearchPaths() const;

    bool versionEquals(const Manifest* other) const;
    std::unordered_map<std::string, AssetDiff> genDiff(const Manifest* newer) const;
    // Units for every asset not yet downloaded, each checked against its md5 when complete.
    void genResumeAssetsList(network::DownloadUnits* units) const;
    void prependSearchPaths();
    void setAssetDownloadState(const std::string& key, DownloadState state);
    // Pretty JSON through a temporary name; false when it could not be written.
    bool saveToFile(const std::string& path);

    // True for a path that is absolute or has a ".." component.
    static bool isEscapingPath(const std::string& path);

private:
    // Taken at each use: a director purged or made again replaces the file utilities.
    static FileUtils* files();
    void loadJson(const std::string& url);
    void loadVersion(const rapidjson::Document& json);
    void loadManifest(const rapidjson::Document& json);
    Asset parseAsset(const std::string& key, const rapidjson::Value& json) const;
    void clear();

    bool _versionLoaded = false;
    bool _loaded = false;
    std::string _manifestRoot;
    std::string _packageUrl;
    std::string _remoteManifestUrl;
    std::string _remoteVersionUrl;
    std::string _version;
    std::string _engineVer;
    std::vector<std::string> _groups;
    std::unordered_map<std::string, std::string> _groupVer;
    std::unordered_map<std::string, Asset> _assets;
    std::vector<std::string> _searchPaths;
    rapidjson::Document _json;
};

} // namespace extension
} // namespace vexel
