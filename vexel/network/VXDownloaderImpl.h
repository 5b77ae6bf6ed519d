#pragma once

#include <mutex>

#include "vexel/network/VXIDownloaderImpl.h"

typedef void CURL;

namespace vexel {
namespace network {

// Downloads over libcurl: single transfers on one easy handle, batches on a multi handle. One
// downloader's transfers run one at a time (a second waits for the first), since they share the
// easy handle and the writer and progress functions.
class DownloaderImpl : public IDownloaderImpl {
public:
    DownloaderImpl() = default;
    ~DownloaderImpl() override;

    bool init() override;
    int downloadUnit(DownloadUnit* unit, const WriterCallback& writer, const ProgressCallback& progress) override;
    int downloadBatch(DownloadUnits& units, const WriterCallback& writer, const ProgressCallback& progress,
                      const ErrorCallback& errorFn) override;
    int getHeader(const std::string& url, HeaderInfo* info) override;
    std::string getErrorText() override;
    void setConnectionTimeout(int seconds) override;

    // Whether the server of url answers a ranged header query with 206 (partial content).
    bool isResumeSupported(const std::string& url);
    // Transfers, and the redirects they follow, use https only.
    void setHttpsOnly(bool httpsOnly) { _httpsOnly = httpsOnly; }

    // The C callbacks find the functions of the running transfer here.
    const WriterCallback& writer() const { return _writerCallback; }
    const ProgressCallback& progress() const { return _progressCallback; }

private:
    void setTransferOptions(CURL* handle, DownloadUnit* unit);
    int queryHeader(const std::string& url, HeaderInfo* info, bool ranged);

    std::recursive_mutex _transferMutex;
    int _connectionTimeout = 5;
    bool _httpsOnly = false;
    WriterCallback _writerCallback;
    ProgressCallback _progressCallback;
    CURL* _curlHandle = nullptr;
    int _lastErrCode = 0;
    bool _initialized = false;
};

} // namespace network
} // namespace vexel
