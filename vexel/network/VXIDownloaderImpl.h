#pragma once

#include <functional>
#include <string>
#include <unordered_map>

namespace vexel {
namespace network {

class DownloaderImpl;

// One download: a URL into a file (through storagePath + ".temp") or into a caller's buffer.
struct DownloadUnit {
    std::string srcUrl;
    std::string storagePath; // empty for a buffer download
    std::string customId;
    // The expected MD5 of the whole file as hex text; empty to take the file unchecked. A file
    // that does not match is never put at its storage path.
    std::string checksum;
    void* fp = nullptr; // the open temporary file (FILE*), or the buffer record
    bool resumeDownload = false;
    double downloaded = 0;
    double totalToDownload = 0;
    DownloaderImpl* owner = nullptr;
};

using DownloadUnits = std::unordered_map<std::string, DownloadUnit>;

// What a header query found; valid only when the server gave a type, a length and a status below
// 400.
struct HeaderInfo {
    bool valid = false;
    std::string url;
    std::string contentType;
    double contentSize = 0; // -1 when the server sent no length
    long responseCode = 0;
};

// The transfer layer behind Downloader.
class IDownloaderImpl {
public:
    using WriterCallback = std::function<size_t(void* data, size_t size, size_t count, DownloadUnit* unit)>;
    using ProgressCallback = std::function<int(DownloadUnit* unit, double total, double downloaded)>;
    using ErrorCallback = std::function<void(const std::string& message, int code, const std::string& customId)>;

    virtual ~IDownloaderImpl() = default;
    virtual bool init() = 0;
    virtual int downloadUnit(DownloadUnit* unit, const WriterCallback& writer, const ProgressCallback& progress) = 0;
    virtual int downloadBatch(DownloadUnits& units, const WriterCallback& writer, const ProgressCallback& progress,
                              const ErrorCallback& errorFn) = 0;
    virtual int getHeader(const std::string& url, HeaderInfo* info) = 0;
    virtual std::string getErrorText() = 0;
    virtual void setConnectionTimeout(int seconds) = 0;
};

} // namespace network
} // namespace vexel
