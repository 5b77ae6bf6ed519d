#include "extensions/assets-manager/VXAssetsManagerEx.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <unzip.h>

#include <unistd.h>

#include <atomic>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <new>
#include <system_error>
#include <thread>

#include "extensions/assets-manager/VXEventListenerAssetsManagerEx.h"
#include "vexel/core/VXBase64.h"
#include "vexel/core/VXDirector.h"
#include "vexel/core/VXEventDispatcher.h"
#include "vexel/core/VXLog.h"
#include "vexel/core/VXStringUtils.h"
#include "vexel/platform/VXFileUtils.h"

namespace vexel {
namespace extension {

using network::Downloader;
using network::DownloadUnit;
using Code = EventAssetsManagerEx::EventCode;

const std::string AssetsManagerEx::VERSION_ID = "@version";
const std::string AssetsManagerEx::MANIFEST_ID = "@manifest";
const std::string AssetsManagerEx::BATCH_UPDATE_ID = "@batch_update";
const std::string AssetsManagerEx::OWN_FOLDER_MARK = ".hot-update-storage";

namespace {

const char* const VERSION_FILENAME = "version.manifest";
const char* const MANIFEST_FILENAME = "project.manifest";
const char* const TEMP_MANIFEST_FILENAME = "project.manifest.temp";
const char* const SIGNATURE_SUFFIX = ".sig";
// The downloaded manifest waits under this suffix until its signature has been verified.
const char* const UNVERIFIED_SUFFIX = ".unverified";
const char* const SIGNATURE_ID = "@signature";
const int HOT_UPDATE_CONNECT_TIMEOUT = 8;
const size_t ZIP_NAME_BUFFER = 512;
const size_t ZIP_READ_BUFFER = 8192;
const size_t MAX_SIGNATURE_FILE = 4096;
const size_t MAX_MANIFEST_FILE = 64u << 20;

std::string& manifestPublicKey()
{
    static std::string key;
    return key;
}

bool isHttpsUrl(const std::string& url)
{
    return url.size() > 8 && strncasecmp(url.c_str(), "https://", 8) == 0;
}

// Keeps the manager alive while a listener that it calls may drop the last reference to it.
class ManagerHold {
public:
    explicit ManagerHold(Ref* manager) : _manager(manager) { _manager->retain(); }
    ~ManagerHold() { _manager->release(); }
    ManagerHold(const ManagerHold&) = delete;
    ManagerHold& operator=(const ManagerHold&) = delete;

private:
    Ref* _manager;
};

bool verifyEd25519(const std::string& publicKeyPem, const std::string& message, const std::string& signatureText)
{
    if (publicKeyPem.empty()) return false;
    std::string compact;
    for (char c : signatureText) {
        if (!std::isspace(static_cast<unsigned char>(c))) compact += c;
    }
    unsigned char signature[128];
    unsigned int signatureLength = sizeof(signature);
    if (compact.empty() ||
        base64DecodeInto(reinterpret_cast<const unsigned char*>(compact.data()), static_cast<unsigned int>(compact.size()),
                         signature, &signatureLength) != 0) {
        return false;
    }
    BIO* bio = BIO_new_mem_buf(publicKeyPem.data(), static_cast<int>(publicKeyPem.size()));
    EVP_PKEY* key = bio ? PEM_read_bio_PUBKEY(bio, nullptr, nullptr, nullptr) : nullptr;
    BIO_free(bio);
    if (!key) return false;
    bool valid = false;
    if (EVP_PKEY_id(key) == EVP_PKEY_ED25519) {
        EVP_MD_CTX* context = EVP_MD_CTX_new();
        valid = context && EVP_DigestVerifyInit(context, nullptr, nullptr, nullptr, key) == 1 &&
                EVP_DigestVerify(context, signature, signatureLength,
                                 reinterpret_cast<const unsigned char*>(message.data()), message.size()) == 1;
        EVP_MD_CTX_free(context);
    }
    EVP_PKEY_free(key);
    return valid;
}

std::string readWholeFile(const std::string& path, size_t limit)
{
    std::string bytes;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return bytes;
    char chunk[8192];
    size_t read;
    while ((read = std::fread(chunk, 1, sizeof(chunk), file)) > 0) {
        bytes.append(chunk, read);
        if (bytes.size() > limit) break;
    }
    std::fclose(file);
    return bytes;
}

// A wiped storage folder is first renamed to its own name followed by this and a unique number,
// then removed by a worker.
const char* const STALE_FOLDER_MARK = ".stale-";

// Removes folders on a worker thread: only files are touched there, never engine objects. Without a
// thread the folders are removed at once.
void removeFoldersAside(std::vector<std::string> folders)
{
    if (folders.empty()) return;
    auto removeAll = [](const std::vector<std::string>& list) {
        for (const std::string& folder : list) {
            std::error_code error;
            std::filesystem::remove_all(folder, error);
        }
    };
    try {
        std::thread(removeAll, std::move(folders)).detach();
    } catch (const std::system_error&) {
        removeAll(folders);
    }
}

// Folders a wipe moved aside that an earlier run did not finish removing.
std::vector<std::string> staleFoldersOf(const std::string& folder)
{
    std::vector<std::string> stale;
    const std::filesystem::path path(folder);
    const std::string prefix = path.filename().string() + STALE_FOLDER_MARK;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(path.parent_path(), error), end; !error && entry != end;
         entry.increment(error)) {
        if (entry->path().filename().string().compare(0, prefix.size(), prefix) == 0) stale.push_back(entry->path().string());
    }
    return stale;
}

// The writable folder that a storage path names: below the writable path and not the writable
// path itself, or empty when the path is refused, with what was wrong in *refusal.
std::string dedicatedStorageFolder(FileUtils* files, const std::string& storagePath, const char** refusal)
{
    *refusal = "the storage path must be a folder below the writable path";
    std::string writable = files->getWritablePath();
    if (writable.empty() || storagePath.empty() || Manifest::isEscapingPath(storagePath.substr(storagePath[0] == '/')))
        return "";
    if (writable.back() != '/') writable += '/';
    writable = std::filesystem::path(writable).lexically_normal().string();
    // Judged as written plainly: "." and empty components would otherwise pass for folders below
    // the writable path ("./" is the writable path itself).
    std::string folder =
        std::filesystem::path(files->isAbsolutePath(storagePath) ? storagePath : writable + storagePath).lexically_normal().string();
    if (folder.back() != '/') folder += '/';
    if (folder.size() <= writable.size() || folder.compare(0, writable.size(), writable) != 0) return "";
    // A folder whose name the file system cannot hold is never made: every file of the update
    // would fail to be written to it.
    for (const auto& name : std::filesystem::path(folder.substr(writable.size())))
        if (name.native().size() > NAME_MAX) {
            *refusal = "the storage path names a folder longer than the file system allows";
            return "";
        }
    return folder;
}

} // namespace

void AssetsManagerEx::setManifestPublicKey(const std::string& pem) { manifestPublicKey() = pem; }

int AssetsManagerEx::compareVersions(const std::string& a, const std::string& b)
{
    size_t i = 0, j = 0;
    while (i < a.size() || j < b.size()) {
        const size_t endA = std::min(a.find('.', i), a.size());
        const size_t endB = std::min(b.find('.', j), b.size());
        const std::string partA = i < a.size() ? a.substr(i, endA - i) : "";
        const std::string partB = j < b.size() ? b.substr(j, endB - j) : "";
        auto numeric = [](const std::string& part) {
            return !part.empty() && part.size() < 19 &&
                   std::all_of(part.begin(), part.end(), [](unsigned char c) { return std::isdigit(c); });
        };
        int order;
        if ((numeric(partA) || partA.empty()) && (numeric(partB) || partB.empty())) {
            const long long numberA = partA.empty() ? 0 : std::atoll(partA.c_str());
            const long long numberB = partB.empty() ? 0 : std::atoll(partB.c_str());
            order = numberA < numberB ? -1 : numberA > numberB ? 1 : 0;
        } else {
            order = std::strcmp(partA.c_str(), partB.c_str());
        }
        if (order != 0) return order;
        i = endA + 1;
        j = endB + 1;
    }
    return 0;
}

AssetsManagerEx* AssetsManagerEx::create(const std::string& manifestUrl, const std::string& storagePath)
{
    auto* manager = new (std::nothrow) AssetsManagerEx(manifestUrl, storagePath);
    if (manager) manager->autorelease();
    return manager;
}

FileUtils* AssetsManagerEx::files() { return FileUtils::getInstance(); }

EventDispatcher* AssetsManagerEx::eventDispatcher()
{
    Director* director = Director::getInstanceIfCreated();
    return director ? director->getEventDispatcher() : nullptr;
}

AssetsManagerEx::AssetsManagerEx(const std::string& manifestUrl, const std::string& storagePath)
    : _eventName(EventListenerAssetsManagerEx::LISTENER_ID + StringUtils::format("%p", static_cast<void*>(this))),
      _manifestUrl(manifestUrl)
{
    _downloader = std::make_shared<Downloader>();
    _downloader->setConnectionTimeout(HOT_UPDATE_CONNECT_TIMEOUT);
    _downloader->setHttpsOnly(true);
    // An asset whose manifest entry has no md5 cannot be checked once it has arrived: it is refused.
    _downloader->setBatchChecksumsRequired(true);
    _downloader->setErrorCallback([this](const Downloader::Error& error) { onError(error); });
    _downloader->setProgressCallback([this](double total, double downloaded, const std::string& url,
                                            const std::string& customId) { onProgress(total, downloaded, url, customId); });
    _downloader->setSuccessCallback([this](const std::string& srcUrl, const std::string& path,
                                           const std::string& customId) { onSuccess(srcUrl, path, customId); });

    if (!files()) return;
    const char* refusal = nullptr;
    _storagePath = dedicatedStorageFolder(files(), storagePath, &refusal);
    if (_storagePath.empty()) {
        log("AssetsManagerEx: %s: %s", refusal, storagePath.c_str());
        return;
    }
    claimStorageFolder();
    _cacheVersionPath = _storagePath + VERSION_FILENAME;
    _cacheManifestPath = _storagePath + MANIFEST_FILENAME;
    _tempManifestPath = _storagePath + TEMP_MANIFEST_FILENAME;
    initManifests(manifestUrl);
    // Also what an earlier run's wipe left unfinished.
    removeFoldersAside(staleFoldersOf(_storagePath.substr(0, _storagePath.size() - 1)));
}

AssetsManagerEx::~AssetsManagerEx()
{
    _downloader->setErrorCallback(nullptr);
    _downloader->setProgressCallback(nullptr);
    _downloader->setSuccessCallback(nullptr);
    if (EventDispatcher* dispatcher = eventDispatcher()) dispatcher->removeCustomEventListeners(_eventName);
    releaseManifests();
}

void AssetsManagerEx::releaseManifests()
{
    if (_tempManifest && _tempManifest != _localManifest && _tempManifest != _remoteManifest) _tempManifest->release();
    if (_localManifest) _localManifest->release();
    if (_remoteManifest && _remoteManifest != _localManifest) _remoteManifest->release();
    _tempManifest = _localManifest = _remoteManifest = nullptr;
}

void AssetsManagerEx::initManifests(const std::string& manifestUrl)
{
    _inited = true;
    _localManifest = new (std::nothrow) Manifest();
    if (_localManifest) {
        loadLocalManifest(manifestUrl);
        _tempManifest = new (std::nothrow) Manifest();
        if (_tempManifest) {
            _tempManifest->parse(_tempManifestPath);
            if (!_tempManifest->isLoaded() && files()->isFileExist(_tempManifestPath)) {
                files()->removeFile(_tempManifestPath);
            }
        }
        _remoteManifest = new (std::nothrow) Manifest();
    }
    if (!_localManifest || !_tempManifest || !_remoteManifest) {
        _inited = false;
        releaseManifests();
    }
}

// A folder that does not exist yet, or is empty, becomes the manager's own and is marked so. A folder
// that already holds other files stays what it was: the manager keeps to the files it puts there.
void AssetsManagerEx::claimStorageFolder()
{
    std::error_code error;
    const bool unused = !std::filesystem::exists(_storagePath, error) || std::filesystem::is_empty(_storagePath, error);
    files()->createDirectory(_storagePath);
    if (!unused) return;
    if (FILE* mark = std::fopen(files()->getSuitableFOpen(_storagePath + OWN_FOLDER_MARK).c_str(), "wb")) {
        std::fclose(mark);
    }
}

// Empties the storage folder as one step: the folder is renamed aside at once and removed by a
// worker, so that a cache of any size costs the main thread one rename. Everything an older update
// left there goes, files unpacked from its packages included. A folder that is not the manager's own
// loses only the files of the cached version (its manifests and listed assets).
void AssetsManagerEx::wipeStorageFolder(const Manifest* cached)
{
    if (!files()->isFileExist(_storagePath + OWN_FOLDER_MARK)) {
        log("AssetsManagerEx: %s holds other files too; only the cached version's own files are removed",
            _storagePath.c_str());
        for (const auto& asset : cached->getAssets()) files()->removeFile(_storagePath + asset.second.path);
        for (const std::string& path : {_cacheManifestPath, _tempManifestPath, _cacheVersionPath}) files()->removeFile(path);
        return;
    }
    static std::atomic<unsigned> wipes{0};
    const std::string folder = _storagePath.substr(0, _storagePath.size() - 1);
    const std::string aside = folder + STALE_FOLDER_MARK + std::to_string(getpid()) + "-" + std::to_string(wipes++);
    std::error_code error;
    std::filesystem::rename(folder, aside, error);
    if (error) {
        log("AssetsManagerEx: cannot move %s aside (%s); removing it in place", folder.c_str(), error.message().c_str());
        files()->removeDirectory(_storagePath);
    }
    claimStorageFolder();
}

void AssetsManagerEx::loadLocalManifest(const std::string& manifestUrl)
{
    Manifest* cached = nullptr;
    if (files()->isFileExist(_cacheManifestPath)) {
        cached = new (std::nothrow) Manifest(_cacheManifestPath);
        if (cached && !cached->isLoaded()) {
            files()->removeFile(_cacheManifestPath);
            cached->release();
            cached = nullptr;
        }
    }
    _localManifest->parse(manifestUrl);
    if (!_localManifest->isLoaded()) {
        dispatchUpdateEvent(Code::ERROR_NO_LOCAL_MANIFEST);
        if (cached) cached->release();
        return;
    }
    if (cached) {
        if (compareVersions(_localManifest->getVersion(), cached->getVersion()) <= 0) {
            _localManifest->release();
            _localManifest = cached;
        } else {
            // The application carries a newer version than the last update.
            wipeStorageFolder(cached);
            cached->release();
        }
    }
    _localManifest->prependSearchPaths();
}

void AssetsManagerEx::dispatchUpdateEvent(Code code, const std::string& assetId, const std::string& message,
                                          int curleCode, int curlmCode)
{
    EventDispatcher* dispatcher = eventDispatcher();
    if (!dispatcher) return;
    auto* event = new (std::nothrow)
        EventAssetsManagerEx(_eventName, this, code, _percent, _percentByFile, assetId, message, curleCode, curlmCode);
    if (!event) return;
    dispatcher->dispatchEvent(event);
    event->release();
}

void AssetsManagerEx::checkUpdate()
{
    ManagerHold hold(this);
    if (!_inited || !_localManifest->isLoaded()) {
        dispatchUpdateEvent(Code::ERROR_NO_LOCAL_MANIFEST);
        return;
    }
    switch (_updateState) {
    case State::UNCHECKED:
    case State::PREDOWNLOAD_VERSION: downloadVersion(); break;
    case State::NEED_UPDATE:
    case State::FAIL_TO_UPDATE: dispatchUpdateEvent(Code::NEW_VERSION_FOUND); break;
    case State::UP_TO_DATE: dispatchUpdateEvent(Code::ALREADY_UP_TO_DATE); break;
    default: break;
    }
}

void AssetsManagerEx::update()
{
    ManagerHold hold(this);
    if (!_inited || !_localManifest->isLoaded()) {
        dispatchUpdateEvent(Code::ERROR_NO_LOCAL_MANIFEST);
        return;
    }
    _waitToUpdate = true;
    switch (_updateState) {
    case State::UNCHECKED:
        _updateState = State::PREDOWNLOAD_VERSION;
        downloadVersion();
        break;
    case State::PREDOWNLOAD_VERSION: downloadVersion(); break;
    case State::VERSION_LOADED: parseVersion(); break;
    case State::MANIFEST_LOADED: parseManifest(); break;
    case State::NEED_UPDATE:
    case State::FAIL_TO_UPDATE:
        if (_remoteManifest->isLoaded()) {
            startUpdate();
        } else {
            _updateState = State::PREDOWNLOAD_MANIFEST;
            downloadManifest();
        }
        break;
    case State::PREDOWNLOAD_MANIFEST: downloadManifest(); break;
    case State::UPDATING:
    case State::UP_TO_DATE: _waitToUpdate = false; break;
    default: break;
    }
}

void AssetsManagerEx::downloadVersion()
{
    if (_updateState != State::UNCHECKED && _updateState != State::PREDOWNLOAD_VERSION) return;
    const std::string& url = _localManifest->getVersionFileUrl();
    if (!url.empty() && !isHttpsUrl(url)) log("AssetsManagerEx: the version file is fetched over https only: %s", url.c_str());
    if (isHttpsUrl(url)) {
        _updateState = State::DOWNLOADING_VERSION;
        _downloader->downloadAsync(url, _cacheVersionPath, VERSION_ID);
    } else {
        _updateState = State::PREDOWNLOAD_MANIFEST;
        downloadManifest();
    }
}

// Up to date, or an update is needed (true); either way reported.
bool AssetsManagerEx::compareWithRemote()
{
    if (_localManifest->versionEquals(_remoteManifest)) {
        _updateState = State::UP_TO_DATE;
        dispatchUpdateEvent(Code::ALREADY_UP_TO_DATE);
        return false;
    }
    _updateState = State::NEED_UPDATE;
    dispatchUpdateEvent(Code::NEW_VERSION_FOUND);
    return true;
}

void AssetsManagerEx::parseVersion()
{
    if (_updateState != State::VERSION_LOADED) return;
    _remoteManifest->parseVersion(_cacheVersionPath);
    if (!_remoteManifest->isVersionLoaded()) {
        _updateState = State::PREDOWNLOAD_MANIFEST;
        downloadManifest();
    } else if (compareWithRemote() && _waitToUpdate) {
        _updateState = State::PREDOWNLOAD_MANIFEST;
        downloadManifest();
    }
}

void AssetsManagerEx::downloadManifest()
{
    if (_updateState != State::PREDOWNLOAD_MANIFEST) return;
    const std::string& url = _localManifest->getManifestFileUrl();
    if (!isHttpsUrl(url)) {
        if (!url.empty()) log("AssetsManagerEx: the manifest is fetched over https only: %s", url.c_str());
        dispatchUpdateEvent(Code::ERROR_DOWNLOAD_MANIFEST);
        _updateState = State::UNCHECKED;
        return;
    }
    _updateState = State::DOWNLOADING_MANIFEST;
    _downloader->downloadAsync(url, _tempManifestPath + UNVERIFIED_SUFFIX, MANIFEST_ID);
}

// The downloaded manifest counts only with a valid signature from the shell's key.
void AssetsManagerEx::verifyManifest()
{
    const std::string unverified = _tempManifestPath + UNVERIFIED_SUFFIX;
    const std::string manifest = readWholeFile(unverified, MAX_MANIFEST_FILE);
    const std::string signature = readWholeFile(_tempManifestPath + SIGNATURE_SUFFIX, MAX_SIGNATURE_FILE);
    const bool valid = verifyEd25519(manifestPublicKey(), manifest, signature);
    files()->removeFile(_tempManifestPath + SIGNATURE_SUFFIX);
    if (!valid || !files()->renameFile(unverified, _tempManifestPath)) {
        log("AssetsManagerEx: the remote manifest's signature does not verify; it is refused");
        files()->removeFile(unverified);
        dispatchUpdateEvent(Code::ERROR_PARSE_MANIFEST);
        _updateState = State::UNCHECKED;
        return;
    }
    _updateState = State::MANIFEST_LOADED;
    parseManifest();
}

void AssetsManagerEx::parseManifest()
{
    if (_updateState != State::MANIFEST_LOADED) return;
    _remoteManifest->parse(_tempManifestPath);
    if (!_remoteManifest->isLoaded() || !isHttpsUrl(_remoteManifest->getPackageUrl())) {
        if (_remoteManifest->isLoaded()) {
            log("AssetsManagerEx: packages are fetched over https only: %s", _remoteManifest->getPackageUrl().c_str());
        }
        dispatchUpdateEvent(Code::ERROR_PARSE_MANIFEST);
        _updateState = State::UNCHECKED;
    } else if (compareWithRemote() && _waitToUpdate) {
        startUpdate();
    }
}

DownloadUnit AssetsManagerEx::unitFor(const std::string& key, const Manifest::Asset& asset) const
{
    DownloadUnit unit;
    unit.srcUrl = _remoteManifest->getPackageUrl() + asset.path;
    unit.storagePath = _storagePath + asset.path;
    unit.customId = key;
    unit.checksum = asset.md5;
    return unit;
}

void AssetsManagerEx::startUpdate()
{
    if (_updateState != State::NEED_UPDATE) return;
    _updateState = State::UPDATING;
    _failedUnits.clear();
    _downloadUnits.clear();
    _compressedFiles.clear();
    _totalWaitToDownload = _totalToDownload = 0;
    _totalSize = 0;
    _sizeCollected = 0;
    _percent = _percentByFile = 0;
    _downloadedSize.clear();
    _totalEnabled = false;

    if (_tempManifest->isLoaded() && _tempManifest->versionEquals(_remoteManifest)) {
        _tempManifest->genResumeAssetsList(&_downloadUnits);
        _totalWaitToDownload = _totalToDownload = static_cast<int>(_downloadUnits.size());
        _downloader->batchDownloadAsync(_downloadUnits, BATCH_UPDATE_ID);
        dispatchUpdateEvent(Code::UPDATE_PROGRESSION, "",
                            StringUtils::format("Resuming from previous unfinished update, %d files remains to be finished.",
                                                _totalToDownload));
    } else {
        if (_tempManifest != _localManifest && _tempManifest != _remoteManifest) _tempManifest->release();
        _tempManifest = _remoteManifest;
        const auto diff = _localManifest->genDiff(_remoteManifest);
        if (diff.empty()) {
            updateSucceed();
        } else {
            for (const auto& entry : diff) {
                const Manifest::Asset& asset = entry.second.asset;
                if (entry.second.type == Manifest::DiffType::DELETED) {
                    files()->removeFile(_storagePath + asset.path);
                } else {
                    const std::string path = _storagePath + asset.path;
                    const size_t separator = path.find_last_of("/\\");
                    files()->createDirectory(path.substr(0, separator));
                    _downloadUnits[entry.first] = unitFor(entry.first, asset);
                }
            }
            for (const auto& entry : _remoteManifest->getAssets()) {
                if (diff.find(entry.first) == diff.end()) {
                    _tempManifest->setAssetDownloadState(entry.first, Manifest::DownloadState::DOWNLOADED);
                }
            }
            _totalWaitToDownload = _totalToDownload = static_cast<int>(_downloadUnits.size());
            _downloader->batchDownloadAsync(_downloadUnits, BATCH_UPDATE_ID);
            dispatchUpdateEvent(Code::UPDATE_PROGRESSION, "",
                                StringUtils::format("Start to update %d files from remote package.", _totalToDownload));
        }
    }
    _waitToUpdate = false;
}

void AssetsManagerEx::updateSucceed()
{
    // Packages are unpacked before the new manifest takes over: one that fails keeps the update
    // unfinished, and its package is fetched again.
    if (!decompressDownloadedZip()) {
        _tempManifest->saveToFile(_tempManifestPath);
        _updateState = State::FAIL_TO_UPDATE;
        dispatchUpdateEvent(Code::UPDATE_FAILED);
        return;
    }
    files()->renameFile(_storagePath, TEMP_MANIFEST_FILENAME, MANIFEST_FILENAME);
    if (_localManifest != _tempManifest && _localManifest != _remoteManifest) _localManifest->release();
    _localManifest = _remoteManifest;
    _remoteManifest = nullptr;
    _localManifest->prependSearchPaths();
    _updateState = State::UP_TO_DATE;
    dispatchUpdateEvent(Code::UPDATE_FINISHED);
}

void AssetsManagerEx::downloadFailedAssets()
{
    ManagerHold hold(this);
    if (!_inited) {
        dispatchUpdateEvent(Code::ERROR_NO_LOCAL_MANIFEST);
        return;
    }
    if (_updateState == State::UPDATING || !_localManifest || !_remoteManifest || !_localManifest->isLoaded() ||
        !_remoteManifest->isLoaded()) {
        return;
    }
    if (!_failedUnits.empty()) {
        _updateState = State::UPDATING;
        _downloadUnits = _failedUnits;
        _downloader->batchDownloadAsync(_downloadUnits, BATCH_UPDATE_ID);
    } else if (_totalWaitToDownload == 0) {
        updateSucceed();
    }
}

void AssetsManagerEx::onError(const Downloader::Error& error)
{
    ManagerHold hold(this);
    if (error.customId == VERSION_ID) {
        _updateState = State::PREDOWNLOAD_MANIFEST;
        downloadManifest();
    } else if (error.customId == MANIFEST_ID || error.customId == SIGNATURE_ID) {
        if (error.customId == SIGNATURE_ID) files()->removeFile(_tempManifestPath + UNVERIFIED_SUFFIX);
        dispatchUpdateEvent(Code::ERROR_DOWNLOAD_MANIFEST, MANIFEST_ID, error.message, error.curleCode, error.curlmCode);
    } else {
        auto unit = _downloadUnits.find(error.customId);
        if (unit != _downloadUnits.end()) {
            --_totalWaitToDownload;
            _failedUnits.emplace(unit->second.customId, unit->second);
        }
        dispatchUpdateEvent(Code::ERROR_UPDATING, error.customId, error.message, error.curleCode, error.curlmCode);
    }
}

void AssetsManagerEx::onProgress(double total, double downloaded, const std::string& url, const std::string& customId)
{
    ManagerHold hold(this);
    if (customId == VERSION_ID || customId == MANIFEST_ID) {
        _percent = total > 0 ? static_cast<float>(downloaded * 100 / total) : 0;
        dispatchUpdateEvent(Code::UPDATE_PROGRESSION, customId);
        return;
    }
    if (customId == SIGNATURE_ID) return;
    double sum = 0;
    bool found = false;
    for (auto& entry : _downloadedSize) {
        if (entry.first == customId) {
            entry.second = downloaded;
            found = true;
        }
        sum += entry.second;
    }
    sum *= 100;
    if (!found) {
        _tempManifest->setAssetDownloadState(customId, Manifest::DownloadState::DOWNLOADING);
        _downloadedSize.emplace(customId, downloaded);
        _totalSize += total;
        ++_sizeCollected;
        if (_sizeCollected == _totalToDownload) _totalEnabled = true;
    }
    if (_totalEnabled && _updateState == State::UPDATING && _totalSize > 0) {
        const float percent = static_cast<float>(sum / _totalSize);
        if (static_cast<int>(percent) != static_cast<int>(_percent)) {
            _percent = percent;
            dispatchUpdateEvent(Code::UPDATE_PROGRESSION, customId);
        }
    }
}

void AssetsManagerEx::onSuccess(const std::string& srcUrl, const std::string& storagePath, const std::string& customId)
{
    ManagerHold hold(this);
    if (customId == VERSION_ID) {
        _updateState = State::VERSION_LOADED;
        parseVersion();
    } else if (customId == MANIFEST_ID) {
        _downloader->downloadAsync(_localManifest->getManifestFileUrl() + SIGNATURE_SUFFIX,
                                   _tempManifestPath + SIGNATURE_SUFFIX, SIGNATURE_ID);
    } else if (customId == SIGNATURE_ID) {
        verifyManifest();
    } else if (customId == BATCH_UPDATE_ID) {
        if (_failedUnits.empty() && _totalWaitToDownload <= 0) {
            updateSucceed();
        } else {
            _tempManifest->saveToFile(_tempManifestPath);
            decompressDownloadedZip();
            _updateState = State::FAIL_TO_UPDATE;
            dispatchUpdateEvent(Code::UPDATE_FAILED);
        }
    } else {
        if (_remoteManifest) {
            auto asset = _remoteManifest->getAssets().find(customId);
            if (asset != _remoteManifest->getAssets().end()) {
                _tempManifest->setAssetDownloadState(customId, Manifest::DownloadState::DOWNLOADED);
                if (asset->second.compressed) _compressedFiles.emplace_back(customId, storagePath);
            }
        }
        auto unit = _downloadUnits.find(customId);
        if (unit != _downloadUnits.end()) {
            --_totalWaitToDownload;
            _percentByFile = static_cast<float>(_totalToDownload - _totalWaitToDownload) * 100 /
                             static_cast<float>(_totalToDownload);
            dispatchUpdateEvent(Code::UPDATE_PROGRESSION);
        }
        dispatchUpdateEvent(Code::ASSET_UPDATED, customId);
        _failedUnits.erase(customId);
    }
}

// Unpacks every downloaded package and removes it. A package that fails is marked to be fetched
// again, so its asset is never taken as installed; false when one failed.
bool AssetsManagerEx::decompressDownloadedZip()
{
    bool allUnpacked = true;
    for (const auto& entry : _compressedFiles) {
        const std::string& key = entry.first;
        const std::string& zip = entry.second;
        if (!decompress(zip)) {
            allUnpacked = false;
            dispatchUpdateEvent(Code::ERROR_DECOMPRESS, "", "Unable to decompress file " + zip);
            _tempManifest->setAssetDownloadState(key, Manifest::DownloadState::NOT_STARTED);
            auto asset = _tempManifest->getAssets().find(key);
            if (asset != _tempManifest->getAssets().end() && _remoteManifest) {
                _failedUnits[key] = unitFor(key, asset->second);
            }
        }
        files()->removeFile(zip);
    }
    _compressedFiles.clear();
    return allUnpacked;
}

bool AssetsManagerEx::decompress(const std::string& zip)
{
    const size_t separator = zip.find_last_of("/\\");
    if (separator == std::string::npos) return false;
    const std::string root = zip.substr(0, separator + 1);
    unzFile archive = unzOpen(files()->getSuitableFOpen(zip).c_str());
    if (!archive) return false;
    unz_global_info globalInfo;
    if (unzGetGlobalInfo(archive, &globalInfo) != UNZ_OK) {
        unzClose(archive);
        return false;
    }
    char name[ZIP_NAME_BUFFER];
    std::vector<char> buffer(ZIP_READ_BUFFER);
    for (uLong i = 0; i < globalInfo.number_entry; ++i) {
        unz_file_info info;
        if (unzGetCurrentFileInfo(archive, &info, name, sizeof(name), nullptr, 0, nullptr, 0) != UNZ_OK ||
            info.size_filename >= sizeof(name)) {
            unzClose(archive);
            return false;
        }
        name[info.size_filename] = '\0';
        const std::string entryName = name;
        if (entryName.empty() || Manifest::isEscapingPath(entryName)) {
            log("AssetsManagerEx: the package %s names a path outside its folder: %s", zip.c_str(), name);
            unzClose(archive);
            return false;
        }
        const std::string fullPath = root + entryName;
        if (entryName.back() == '/') {
            if (!files()->createDirectory(fullPath.substr(0, fullPath.size() - 1))) {
                unzClose(archive);
                return false;
            }
        } else {
            // Parent folders are made as needed: archives need not list them.
            const size_t parent = fullPath.find_last_of('/');
            if (!files()->createDirectory(fullPath.substr(0, parent)) || unzOpenCurrentFile(archive) != UNZ_OK) {
                unzClose(archive);
                return false;
            }
            const std::string temporary = fullPath + ".temp";
            FILE* out = std::fopen(files()->getSuitableFOpen(temporary).c_str(), "wb");
            bool ok = out != nullptr;
            int read = 0;
            while (ok && (read = unzReadCurrentFile(archive, buffer.data(), static_cast<unsigned>(buffer.size()))) > 0) {
                ok = std::fwrite(buffer.data(), 1, static_cast<size_t>(read), out) == static_cast<size_t>(read);
            }
            ok = ok && read == 0;
            if (out) ok = std::fclose(out) == 0 && ok;
            unzCloseCurrentFile(archive);
            if (!ok || !files()->renameFile(temporary, fullPath)) {
                files()->removeFile(temporary);
                unzClose(archive);
                return false;
            }
        }
        if (i + 1 < globalInfo.number_entry && unzGoToNextFile(archive) != UNZ_OK) {
            unzClose(archive);
            return false;
        }
    }
    unzClose(archive);
    return true;
}

} // namespace extension
} // namespace vexel
