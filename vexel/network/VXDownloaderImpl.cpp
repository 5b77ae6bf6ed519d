#include "vexel/network/VXDownloaderImpl.h"

#include <curl/curl.h>
#include <sys/stat.h>

#include <mutex>
#include <vector>

#include "hostkit/security/ServerTrust.h"
#include "vexel/core/VXStringUtils.h"

namespace vexel {
namespace network {

namespace {

const long DOWNLOAD_LOW_SPEED_LIMIT = 1; // bytes per second
const long DOWNLOAD_LOW_SPEED_TIME = 5;  // seconds
const long BATCH_MAX_REDIRECTS = 2;
const int BATCH_WAIT_MS = 30000;

void initialiseDownloaderCurl()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t downloaderWriteCallback(void* data, size_t size, size_t count, void* userData)
{
    auto* unit = static_cast<DownloadUnit*>(userData);
    const auto& writer = unit->owner->writer();
    return writer ? writer(data, size, count, unit) : 0;
}

int downloaderProgressCallback(void* userData, curl_off_t total, curl_off_t downloaded, curl_off_t, curl_off_t)
{
    auto* unit = static_cast<DownloadUnit*>(userData);
    const auto& progress = unit->owner->progress();
    if (progress) progress(unit, static_cast<double>(total), static_cast<double>(downloaded));
    return 0;
}

size_t discardBody(void*, size_t size, size_t count, void*) { return size * count; }

} // namespace

DownloaderImpl::~DownloaderImpl()
{
    if (_curlHandle) curl_easy_cleanup(_curlHandle);
}

bool DownloaderImpl::init()
{
    // The transfer library is loaded and set up by the first transfer, not here: a game makes its
    // downloader at launch, and most launches download nothing before their first frame.
    _initialized = true;
    return true;
}

void DownloaderImpl::setConnectionTimeout(int seconds)
{
    std::lock_guard<std::recursive_mutex> lock(_transferMutex);
    _connectionTimeout = seconds;
}

std::string DownloaderImpl::getErrorText() { return curl_easy_strerror(static_cast<CURLcode>(_lastErrCode)); }

void DownloaderImpl::setTransferOptions(CURL* handle, DownloadUnit* unit)
{
    curl_easy_setopt(handle, CURLOPT_URL, unit->srcUrl.c_str());
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, downloaderWriteCallback);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, unit);
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, downloaderProgressCallback);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, unit);
    curl_easy_setopt(handle, CURLOPT_FAILONERROR, 1L);
    if (_connectionTimeout != 0) curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, static_cast<long>(_connectionTimeout));
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, DOWNLOAD_LOW_SPEED_LIMIT);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, DOWNLOAD_LOW_SPEED_TIME);
    const char* protocols = _httpsOnly ? "https" : "http,https";
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, protocols);
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
}

int DownloaderImpl::downloadUnit(DownloadUnit* unit, const WriterCallback& writer, const ProgressCallback& progress)
{
    std::lock_guard<std::recursive_mutex> lock(_transferMutex);
    if (!_curlHandle) {
        initialiseDownloaderCurl();
        _curlHandle = curl_easy_init();
    }
    if (!_curlHandle) {
        _lastErrCode = CURLE_FAILED_INIT;
        return _lastErrCode;
    }
    unit->owner = this;
    curl_easy_reset(_curlHandle);
    setTransferOptions(_curlHandle, unit);
    const hostkit::ServerTrust trust;
    trust.applyTo(_curlHandle);
    _writerCallback = writer;
    _progressCallback = progress;
    _lastErrCode = curl_easy_perform(_curlHandle);
    return _lastErrCode;
}

int DownloaderImpl::downloadBatch(DownloadUnits& units, const WriterCallback& writer, const ProgressCallback& progress,
                                  const ErrorCallback& errorFn)
{
    std::lock_guard<std::recursive_mutex> lock(_transferMutex);
    if (units.empty()) return -1;
    initialiseDownloaderCurl();
    CURLM* multi = curl_multi_init();
    if (!multi) return -1;
    const bool resume = isResumeSupported(units.begin()->second.srcUrl);
    _writerCallback = writer;
    _progressCallback = progress;
    const hostkit::ServerTrust trust;

    std::vector<CURL*> handles;
    for (auto& entry : units) {
        DownloadUnit& unit = entry.second;
        unit.owner = this;
        if (!unit.fp) continue;
        CURL* handle = curl_easy_init();
        if (!handle) continue;
        setTransferOptions(handle, &unit);
        trust.applyTo(handle);
        curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(handle, CURLOPT_MAXREDIRS, BATCH_MAX_REDIRECTS);
        if (resume && unit.resumeDownload) {
            // The temporary file's own size, not through the file utilities (see Downloader).
            struct stat info;
            if (::stat((unit.storagePath + ".temp").c_str(), &info) == 0)
                curl_easy_setopt(handle, CURLOPT_RESUME_FROM_LARGE, static_cast<curl_off_t>(info.st_size));
        }
        const CURLMcode added = curl_multi_add_handle(multi, handle);
        if (added != CURLM_OK) {
            errorFn(StringUtils::format("Unable to add curl handler for %s: [curl error]%s", unit.customId.c_str(),
                                        curl_multi_strerror(added)),
                    added, unit.customId);
            curl_easy_cleanup(handle);
            continue;
        }
        handles.push_back(handle);
    }

    int running = 0;
    CURLMcode code;
    do {
        code = curl_multi_perform(multi, &running);
    } while (code == CURLM_CALL_MULTI_PERFORM);
    if (code != CURLM_OK) {
        errorFn(StringUtils::format("Unable to continue the download process: [curl error]%s", curl_multi_strerror(code)),
                code, "");
    } else {
        while (running > 0) {
            if (curl_multi_wait(multi, nullptr, 0, BATCH_WAIT_MS, nullptr) != CURLM_OK) break;
            do {
                code = curl_multi_perform(multi, &running);
            } while (code == CURLM_CALL_MULTI_PERFORM);
            if (code != CURLM_OK) {
                errorFn(StringUtils::format("Unable to continue the download process: [curl error]%s",
                                            curl_multi_strerror(code)),
                        code, "");
            }
        }
    }

    for (CURL* handle : handles) {
        curl_multi_remove_handle(multi, handle);
        curl_easy_cleanup(handle);
    }
    curl_multi_cleanup(multi);
    return 0;
}

int DownloaderImpl::queryHeader(const std::string& url, HeaderInfo* info, bool ranged)
{
    std::lock_guard<std::recursive_mutex> lock(_transferMutex);
    initialiseDownloaderCurl();
    CURL* handle = curl_easy_init();
    if (!handle) return -1;
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_HEADER, 1L);
    curl_easy_setopt(handle, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, discardBody);
    const char* protocols = _httpsOnly ? "https" : "http,https";
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, protocols);
    // A server that serves byte ranges answers a ranged query with 206; without the range every
    // server answers 200 and resuming could never be chosen.
    if (ranged) curl_easy_setopt(handle, CURLOPT_RANGE, "0-");
    const hostkit::ServerTrust trust;
    trust.applyTo(handle);

    _lastErrCode = curl_easy_perform(handle);
    if (_lastErrCode != CURLE_OK) {
        curl_easy_cleanup(handle);
        return -1;
    }
    char* effectiveUrl = nullptr;
    char* contentType = nullptr;
    curl_off_t length = -1;
    long responseCode = 0;
    curl_easy_getinfo(handle, CURLINFO_EFFECTIVE_URL, &effectiveUrl);
    curl_easy_getinfo(handle, CURLINFO_CONTENT_TYPE, &contentType);
    curl_easy_getinfo(handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &responseCode);
    info->contentSize = static_cast<double>(length);
    info->responseCode = responseCode;
    info->valid = contentType && length != -1 && responseCode < 400;
    if (info->valid) {
        info->url = effectiveUrl ? effectiveUrl : "";
        info->contentType = contentType;
    }
    curl_easy_cleanup(handle);
    return 0;
}

int DownloaderImpl::getHeader(const std::string& url, HeaderInfo* info) { return queryHeader(url, info, false); }

bool DownloaderImpl::isResumeSupported(const std::string& url)
{
    HeaderInfo info;
    return queryHeader(url, &info, true) == 0 && info.valid && info.responseCode == 206;
}

} // namespace network
} // namespace vexel
