#include "extensions/assets-manager/VXManifest.h"

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <cstdio>

#include "vexel/core/VXJsonText.h"
#include "vexel/core/VXLog.h"
#include "vexel/platform/VXFileUtils.h"

namespace vexel {
namespace extension {

namespace {

const char* const KEY_VERSION = "version";
const char* const KEY_PACKAGE_URL = "packageUrl";
const char* const KEY_MANIFEST_URL = "remoteManifestUrl";
const char* const KEY_VERSION_URL = "remoteVersionUrl";
const char* const KEY_GROUP_VERSIONS = "groupVersions";
const char* const KEY_ENGINE_VERSION = "engineVersion";
const char* const KEY_ASSETS = "assets";
const char* const KEY_SEARCH_PATHS = "searchPaths";
const char* const KEY_MD5 = "md5";
const char* const KEY_PATH = "path";
const char* const KEY_COMPRESSED = "compressed";
const char* const KEY_DOWNLOAD_STATE = "downloadState";

void readString(const rapidjson::Value& object, const char* key, std::string* field)
{
    auto member = object.FindMember(key);
    if (member != object.MemberEnd() && member->value.IsString()) field->assign(member->value.GetString(), member->value.GetStringLength());
}

std::string withTrailingSlash(const std::string& path)
{
    return !path.empty() && path.back() == '/' ? path : path + "/";
}

} // namespace

bool Manifest::isEscapingPath(const std::string& path)
{
    if (path.empty()) return false;
    if (path[0] == '/' || path[0] == '\\' || (path.size() > 1 && path[1] == ':')) return true;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find_first_of("/\\", start);
        if (end == std::string::npos) end = path.size();
        if (end - start == 2 && path.compare(start, 2, "..") == 0) return true;
        start = end + 1;
    }
    return false;
}

FileUtils* Manifest::files() { return FileUtils::getInstance(); }

Manifest::Manifest(const std::string& manifestUrl)
{
    if (!manifestUrl.empty()) parse(manifestUrl);
}

void Manifest::clear()
{
    if (_versionLoaded || _loaded) {
        _groups.clear();
        _groupVer.clear();
        _remoteManifestUrl.clear();
        _remoteVersionUrl.clear();
        _version.clear();
        _engineVer.clear();
        _versionLoaded = false;
    }
    if (_loaded) {
        _assets.clear();
        _searchPaths.clear();
        _loaded = false;
    }
}

void Manifest::loadJson(const std::string& url)
{
    clear();
    FileUtils* files = Manifest::files();
    if (!files || !files->isFileExist(url)) return;
    const std::string content = files->getStringFromFile(url);
    if (content.empty()) return;
    // The writer walks the document recursively and indents each level on every line below it: a
    // manifest is held to a shallower nesting than other JSON.
    const std::string refused = "Manifest: " + url + " is refused";
    if (!parseJsonText(_json, content.c_str(), content.size(), refused.c_str(), MAX_NESTING)) return;
    if (!_json.IsObject()) log("%s: it is not a JSON object", refused.c_str());
}

void Manifest::parseVersion(const std::string& versionUrl)
{
    loadJson(versionUrl);
    if (_json.IsObject()) loadVersion(_json);
}

void Manifest::parse(const std::string& manifestUrl)
{
    loadJson(manifestUrl);
    if (!_json.IsObject()) return;
    const size_t separator = manifestUrl.find_last_of("/\\");
    if (separator != std::string::npos) _manifestRoot = manifestUrl.substr(0, separator + 1);
    loadManifest(_json);
}

void Manifest::loadVersion(const rapidjson::Document& json)
{
    readString(json, KEY_MANIFEST_URL, &_remoteManifestUrl);
    readString(json, KEY_VERSION_URL, &_remoteVersionUrl);
    readString(json, KEY_VERSION, &_version);
    auto groups = json.FindMember(KEY_GROUP_VERSIONS);
    if (groups != json.MemberEnd() && groups->value.IsObject()) {
        for (auto member = groups->value.MemberBegin(); member != groups->value.MemberEnd(); ++member) {
            const std::string name = member->name.GetString();
            _groups.push_back(name);
            const std::string version = member->value.IsString() ? member->value.GetString() : "0";
            _groupVer.emplace(name, version);
        }
    }
    readString(json, KEY_ENGINE_VERSION, &_engineVer);
    _versionLoaded = true;
}

Manifest::Asset Manifest::parseAsset(const std::string& key, const rapidjson::Value& json) const
{
    Asset asset;
    asset.path = key;
    readString(json, KEY_MD5, &asset.md5);
    readString(json, KEY_PATH, &asset.path);
    auto compressed = json.FindMember(KEY_COMPRESSED);
    asset.compressed = compressed != json.MemberEnd() && compressed->value.IsBool() && compressed->value.GetBool();
    auto state = json.FindMember(KEY_DOWNLOAD_STATE);
    if (state != json.MemberEnd() && state->value.IsInt()) asset.downloadState = state->value.GetInt();
    return asset;
}

void Manifest::loadManifest(const rapidjson::Document& json)
{
    loadVersion(json);
    auto package = json.FindMember(KEY_PACKAGE_URL);
    if (package != json.MemberEnd() && package->value.IsString()) {
        _packageUrl = withTrailingSlash(package->value.GetString());
    }
    auto assets = json.FindMember(KEY_ASSETS);
    if (assets != json.MemberEnd() && assets->value.IsObject()) {
        for (auto member = assets->value.MemberBegin(); member != assets->value.MemberEnd(); ++member) {
            if (!member->value.IsObject()) continue;
            const std::string key = member->name.GetString();
            Asset asset = parseAsset(key, member->value);
            if (asset.path.empty() || isEscapingPath(asset.path)) {
                log("Manifest: the asset %s leaves the manifest's directory and is left out", key.c_str());
                continue;
            }
            _assets.emplace(key, asset);
        }
    }
    auto paths = json.FindMember(KEY_SEARCH_PATHS);
    if (paths != json.MemberEnd() && paths->value.IsArray()) {
        for (auto& path : paths->value.GetArray()) {
            if (!path.IsString()) continue;
            const std::string text = path.GetString();
            if (isEscapingPath(text)) {
                log("Manifest: the search path %s leaves the manifest's directory and is left out", text.c_str());
                continue;
            }
            _searchPaths.push_back(text);
        }
    }
    _loaded = true;
}

std::vector<std::string> Manifest::getSearchPaths() const
{
    std::vector<std::string> paths{_manifestRoot};
    for (auto path = _searchPaths.rbegin(); path != _searchPaths.rend(); ++path) {
        paths.push_back(_manifestRoot + withTrailingSlash(*path));
    }
    return paths;
}

bool Manifest::versionEquals(const Manifest* other) const
{
    if (!other || _version != other->_version || _groups.size() != other->_groups.size()) return false;
    for (size_t i = 0; i < _groups.size(); ++i) {
        const std::string& name = _groups[i];
        if (name != other->_groups[i]) return false;
        auto mine = _groupVer.find(name);
        auto theirs = other->_groupVer.find(name);
        if (mine == _groupVer.end() || theirs == other->_groupVer.end() || mine->second != theirs->second) return false;
    }
    return true;
}

std::unordered_map<std::string, Manifest::AssetDiff> Manifest::genDiff(const Manifest* newer) const
{
    std::unordered_map<std::string, AssetDiff> diff;
    if (!newer) return diff;
    for (const auto& entry : _assets) {
        auto other = newer->_assets.find(entry.first);
        if (other == newer->_assets.end()) {
            diff.emplace(entry.first, AssetDiff{entry.second, DiffType::DELETED});
        } else if (other->second.md5 != entry.second.md5) {
            diff.emplace(entry.first, AssetDiff{other->second, DiffType::MODIFIED});
        }
    }
    for (const auto& entry : newer->_assets) {
        if (_assets.find(entry.first) == _assets.end()) diff.emplace(entry.first, AssetDiff{entry.second, DiffType::ADDED});
    }
    return diff;
}

void Manifest::genResumeAssetsList(network::DownloadUnits* units) const
{
    for (const auto& entry : _assets) {
        const Asset& asset = entry.second;
        if (asset.downloadState == static_cast<int>(DownloadState::DOWNLOADED)) continue;
        network::DownloadUnit unit;
        unit.srcUrl = _packageUrl + asset.path;
        unit.storagePath = _manifestRoot + asset.path;
        unit.customId = entry.first;
        unit.checksum = asset.md5;
        unit.resumeDownload = asset.downloadState == static_cast<int>(DownloadState::DOWNLOADING);
        (*units)[entry.first] = unit;
    }
}

void Manifest::prependSearchPaths()
{
    FileUtils* files = Manifest::files();
    if (!files) return;
    // The manifest's own order first: of two of its paths holding one name, the first one wins.
    std::vector<std::string> paths;
    for (const std::string& path : _searchPaths) paths.push_back(_manifestRoot + withTrailingSlash(path));
    paths.push_back(_manifestRoot);
    const std::vector<std::string>& earlier = files->getSearchPaths();
    paths.insert(paths.end(), earlier.begin(), earlier.end());
    files->setSearchPaths(paths);
}

void Manifest::setAssetDownloadState(const std::string& key, DownloadState state)
{
    auto found = _assets.find(key);
    if (found == _assets.end()) return;
    found->second.downloadState = static_cast<int>(state);
    if (!_json.IsObject()) return;
    auto assets = _json.FindMember(KEY_ASSETS);
    if (assets == _json.MemberEnd() || !assets->value.IsObject()) return;
    for (auto member = assets->value.MemberBegin(); member != assets->value.MemberEnd(); ++member) {
        if (key != member->name.GetString() || !member->value.IsObject()) continue;
        auto existing = member->value.FindMember(KEY_DOWNLOAD_STATE);
        if (existing != member->value.MemberEnd() && existing->value.IsInt()) {
            existing->value.SetInt(static_cast<int>(state));
        } else {
            member->value.AddMember(rapidjson::Value(KEY_DOWNLOAD_STATE, _json.GetAllocator()),
                                    rapidjson::Value(static_cast<int>(state)), _json.GetAllocator());
        }
    }
}

bool Manifest::saveToFile(const std::string& path)
{
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    _json.Accept(writer);
    const std::string temporary = path + ".saving";
    FILE* file = std::fopen(temporary.c_str(), "w");
    if (!file) {
        log("Manifest: cannot write %s", path.c_str());
        return false;
    }
    const size_t length = buffer.GetSize();
    bool ok = std::fwrite(buffer.GetString(), 1, length, file) == length && std::fputc('\n', file) != EOF;
    ok = std::fclose(file) == 0 && ok;
    if (!ok || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        log("Manifest: cannot write %s", path.c_str());
        return false;
    }
    return true;
}

} // namespace extension
} // namespace vexel
