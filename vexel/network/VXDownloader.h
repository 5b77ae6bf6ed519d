#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "vexel/network/VXIDownloaderImpl.h"

namespace vexel {
namespace network {

class DownloaderImpl;

// Fetches URLs into files (through a ".temp" name renamed once complete) or into a buffer, one at a
// time or in batches of at most 20 parallel transfers. Callbacks run on the engine thread. A
// downloader must be held by a shared_ptr: running downloads keep it alive, and work posted to the
// engine thread does nothing once it is gone.
class Downloader : public std::enable_shared_from_this<Downloader> {
public:
    enum class ErrorCode : int {
        CREATE_FILE_FAILED = 0,
        INCOMPLETE_DOWNLOAD = 1,
        CURL_MULTI_ERROR = 5,
        CURL_EASY_ERROR = 6,
        INVALID_URL_OR_PATH = 7,
        // The complete file could not be given its final name.
        RENAME_FAILED = 8,
        // The complete file's MD5 differs from the unit's checksum; it was removed.
        CHECKSUM_MISMATCH = 9,
        // Batch units must carry a checksum and this one has none; nothing was fetched.
        MISSING_CHECKSUM = 10,
    };

    struct Error {
        ErrorCode code;
        int curlmCode;
        int curleCode;
        std::string message;
        std::string customId;
    };

    using ErrorCallback = std::function<void(const Error& error)>;
    using ProgressCallback =
        std::function<void(double total, double downloaded, const std::string& url, const std::string& customId)>;
    using SuccessCallback =
        std::function<void(const std::string& srcUrl, const std::string& storagePath, const std::string& customId)>;

    // Units per group of a batch: the most transfers that run at once.
    static const int BATCH_GROUP_SIZE = 20;

    Downloader();
    ~Downloader();

    // Seconds; negative values are ignored, 0 means no connection timeout. The default is 5.
    void setConnectionTimeout(int seconds);
    // Transfers and the redirects they follow use https only.
    void setHttpsOnly(bool httpsOnly);
    // Batch units without a checksum fail with MISSING_CHECKSUM instead of being fetched unchecked.
    void setBatchChecksumsRequired(bool required) { _batchChecksumsRequired = required; }

    void setErrorCallback(const ErrorCallback& callback) { _onError = callback; }
    void setProgressCallback(const ProgressCallback& callback) { _onProgress = callback; }
    void setSuccessCallback(const SuccessCallback& callback) { _onSuccess = callback; }

    void downloadAsync(const std::string& srcUrl, const std::string& storagePath, const std::string& customId = "");
    // The success callback gets ("", "", batchId) once the whole batch has ended.
    void batchDownloadAsync(const DownloadUnits& units, const std::string& batchId = "");
    void downloadToBufferSync(const std::string& srcUrl, unsigned char* buffer, long size,
                              const std::string& customId = "");
    HeaderInfo getHeader(const std::string& srcUrl);

    // The MD5 of a file as lower-case hex; empty when it cannot be read.
    static std::string fileMD5(const std::string& path);

private:
    void startThread(const std::function<void()>& work, const std::string& customId);
    void downloadToFP(const std::string& srcUrl, const std::string& customId, const std::string& storagePath);
    void downloadToBuffer(const std::string& srcUrl, const std::string& customId, unsigned char* buffer, long size);
    void batchDownloadSync(const DownloadUnits& units, const std::string& batchId);
    void groupBatchDownload(DownloadUnits& group);
    void prepareDownload(DownloadUnit* unit);
    bool putInPlace(DownloadUnit* unit);
    void notifyError(ErrorCode code, const std::string& message, const std::string& customId, int curleCode = 0,
                     int curlmCode = 0);
    void reportBatchError(const std::string& message, int code, const std::string& customId);
    int downloadProgressFunc(DownloadUnit* unit, double total, double downloaded);
    int batchDownloadProgressFunc(DownloadUnit* unit, double total, double downloaded);
    void reportProgress(double total, double downloaded, const std::string& url, const std::string& customId,
                        bool atOnceOnEngineThread);
    void reportSuccess(const std::string& srcUrl, const std::string& storagePath, const std::string& customId,
                       bool atOnceOnEngineThread);
    bool onEngineThread() const;
    void post(const std::function<void(Downloader&)>& work);

    static size_t fileWriteFunc(void* data, size_t size, size_t count, DownloadUnit* unit);
    static size_t bufferWriteFunc(void* data, size_t size, size_t count, DownloadUnit* unit);

    ErrorCallback _onError;
    ProgressCallback _onProgress;
    SuccessCallback _onSuccess;
    const std::thread::id _engineThread = std::this_thread::get_id();
    std::atomic<bool> _reportDropped{false};
    std::atomic<bool> _supportResuming{false};
    std::atomic<bool> _batchChecksumsRequired{false};
    std::unique_ptr<DownloaderImpl> _downloaderImpl;
};

} // namespace network
} // namespace vexel
