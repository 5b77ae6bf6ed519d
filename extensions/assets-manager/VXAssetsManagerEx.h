#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "extensions/assets-manager/VXEventAssetsManagerEx.h"
#include "extensions/assets-manager/VXManifest.h"
#include "vexel/core/VXRef.h"
#include "vexel/network/VXDownloader.h"

namespace vexel {

class EventDispatcher;
class FileUtils;

namespace extension {

// Keeps the game's resources up to date from a server: chooses the local manifest (the bundle's or
// the newer cached one), downloads the remote version file and manifest, downloads what changed
// into the storage folder and makes the new manifest the cached one. Every step is reported as an
// EventAssetsManagerEx.
//
// What it takes from the network is checked before use: manifests and packages come over https
// only; the remote manifest must carry a valid signature (manifest URL + ".sig", base64 of an
// Ed25519 signature of the manifest's bytes) made with the key the shell installs through
// setManifestPublicKey; each asset is put in place only when its MD5 matches the signed manifest.
// The storage folder must lie below the writable path, and only files the manager made there are
// ever removed: a folder it made (or found empty) is its own, in any other it removes only what its
// cached version lists.
class AssetsManagerEx : public Ref {
public:
    enum class State : int {
        UNCHECKED = 0,
        PREDOWNLOAD_VERSION = 1,
        DOWNLOADING_VERSION = 2,
        VERSION_LOADED = 3,
        PREDOWNLOAD_MANIFEST = 4,
        DOWNLOADING_MANIFEST = 5,
        MANIFEST_LOADED = 6,
        NEED_UPDATE = 7,
        UPDATING = 8,
        UP_TO_DATE = 9,
        FAIL_TO_UPDATE = 10,
    };

    static const std::string VERSION_ID;
    static const std::string MANIFEST_ID;
    static const std::string BATCH_UPDATE_ID;
    // The file that marks a storage folder as the manager's own (made by it, or found empty).
    static const std::string OWN_FOLDER_MARK;

    // The PEM public key (Ed25519) that signs remote manifests. Without one no remote manifest is
    // accepted.
    static void setManifestPublicKey(const std::string& pem);

    static AssetsManagerEx* create(const std::string& manifestUrl, const std::string& storagePath);
    AssetsManagerEx(const std::string& manifestUrl, const std::string& storagePath);
    ~AssetsManagerEx() override;

    void checkUpdate();
    void update();
    void downloadFailedAssets();

    State getState() const { return _updateState; }
    const std::string& getStoragePath() const { return _storagePath; }
    const Manifest* getLocalManifest() const { return _localManifest; }
    const Manifest* getRemoteManifest() const { return _remoteManifest; }
    const std::string& getEventName() const { return _eventName; }

    // Version strings compared part by part (split at '.'): numbers as numbers, other parts as
    // text; negative, zero or positive like strcmp.
    static int compareVersions(const std::string& a, const std::string& b);

protected:
    virtual void onError(const network::Downloader::Error& error);
    virtual void onProgress(double total, double downloaded, const std::string& url, const std::string& customId);
    virtual void onSuccess(const std::string& srcUrl, const std::string& storagePath, const std::string& customId);

private:
    // Taken at each use: a director purged or made again replaces the file utilities.
    static FileUtils* files();
    // The director's event dispatcher of the moment, or none.
    static EventDispatcher* eventDispatcher();
    void initManifests(const std::string& manifestUrl);
    void loadLocalManifest(const std::string& manifestUrl);
    void claimStorageFolder();
    void wipeStorageFolder(const Manifest* cached);
    void downloadVersion();
    void parseVersion();
    bool compareWithRemote();
    void downloadManifest();
    void verifyManifest();
    void parseManifest();
    void startUpdate();
    void updateSucceed();
    bool decompressDownloadedZip();
    bool decompress(const std::string& zip);
    void dispatchUpdateEvent(EventAssetsManagerEx::EventCode code, const std::string& assetId = "",
                             const std::string& message = "", int curleCode = 0, int curlmCode = 0);
    void releaseManifests();
    network::DownloadUnit unitFor(const std::string& key, const Manifest::Asset& asset) const;

    std::string _eventName;
    State _updateState = State::UNCHECKED;
    std::shared_ptr<network::Downloader> _downloader;
    std::string _storagePath;
    std::string _cacheVersionPath;
    std::string _cacheManifestPath;
    std::string _tempManifestPath;
    std::string _manifestUrl;
    Manifest* _localManifest = nullptr;
    Manifest* _tempManifest = nullptr;
    Manifest* _remoteManifest = nullptr;
    bool _waitToUpdate = false;
    network::DownloadUnits _downloadUnits;
    network::DownloadUnits _failedUnits;
    // Downloaded packages to unpack: (asset key, path).
    std::vector<std::pair<std::string, std::string>> _compressedFiles;
    float _percent = 0;
    float _percentByFile = 0;
    bool _totalEnabled = false;
    int _sizeCollected = 0;
    double _totalSize = 0;
    std::unordered_map<std::string, double> _downloadedSize;
    int _totalToDownload = 0;
    int _totalWaitToDownload = 0;
    bool _inited = false;
};

} // namespace extension
} // namespace vexel
