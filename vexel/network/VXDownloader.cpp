#include "vexel/network/VXDownloader.h"

#include <openssl/evp.h>
#include <strings.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <thread>

#include "vexel/core/VXAsyncTaskPool.h"
#include "vexel/core/VXLog.h"
#include "vexel/core/VXStringUtils.h"
#include "vexel/network/VXDownloaderImpl.h"
#include "vexel/platform/VXFileUtils.h"

namespace vexel {
namespace network {

namespace {

const char* const TEMP_SUFFIX = ".temp";

// The transfer threads do their file work on the storage path as given, without the file
// utilities: those belong to the engine thread, which lets them go when the director is purged or
// made again, whatever download still runs.
bool isRegularFile(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The caller's buffer of a buffer download.
struct DownloadBuffer {
    long offset = 0;
    long capacity = 0;
    unsigned char* buffer = nullptr;
};

} // namespace

Downloader::Downloader() : _downloaderImpl(new DownloaderImpl()) { _downloaderImpl->init(); }

Downloader::~Downloader() = default;

void Downloader::setConnectionTimeout(int seconds)
{
    if (seconds >= 0) _downloaderImpl->setConnectionTimeout(seconds);
}

void Downloader::setHttpsOnly(bool httpsOnly) { _downloaderImpl->setHttpsOnly(httpsOnly); }

// The thread the downloader was made on, the engine's: a transfer thread asking must not read the
// director, which the engine thread may be purging as it asks.
bool Downloader::onEngineThread() const { return std::this_thread::get_id() == _engineThread; }

void Downloader::post(const std::function<void(Downloader&)>& work)
{
    std::weak_ptr<Downloader> weak = shared_from_this();
    // Through the scheduler of the director of the moment, which the director takes back before it
    // lets it go: a download that ends after the director was purged (or made again) reaches only a
    // live one, or none.
    const bool queued = AsyncTaskPool::performOnEngineThread([weak, work] {
        if (std::shared_ptr<Downloader> alive = weak.lock()) work(*alive);
    });
    // Said once: a transfer without a director reports its progress many times.
    if (!queued && !_reportDropped.exchange(true)) log("Downloader: no director to report downloads on; they are dropped");
}

// A download that gets no thread is reported like any failed download.
void Downloader::startThread(const std::function<void()>& work, const std::string& customId)
{
    try {
        std::thread(work).detach();
    } catch (const std::system_error&) {
        notifyError(ErrorCode::CURL_EASY_ERROR, "Unable to download file: no thread for the download", customId);
    }
}

void Downloader::downloadAsync(const std::string& srcUrl, const std::string& storagePath, const std::string& customId)
{
    std::shared_ptr<Downloader> self = shared_from_this();
    startThread([self, srcUrl, customId, storagePath] { self->downloadToFP(srcUrl, customId, storagePath); }, customId);
}

void Downloader::batchDownloadAsync(const DownloadUnits& units, const std::string& batchId)
{
    std::shared_ptr<Downloader> self = shared_from_this();
    startThread([self, units, batchId] { self->batchDownloadSync(units, batchId); }, batchId);
}

void Downloader::downloadToBufferSync(const std::string& srcUrl, unsigned char* buffer, long size,
                                      const std::string& customId)
{
    if (!buffer) return;
    std::shared_ptr<Downloader> self = shared_from_this();
    self->downloadToBuffer(srcUrl, customId, buffer, size);
}

HeaderInfo Downloader::getHeader(const std::string& srcUrl)
{
    std::shared_ptr<Downloader> self = shared_from_this();
    HeaderInfo info;
    _downloaderImpl->getHeader(srcUrl, &info);
    return info;
}

std::string Downloader::fileMD5(const std::string& path)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return "";
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    bool ok = context && EVP_DigestInit_ex(context, EVP_md5(), nullptr) == 1;
    unsigned char chunk[65536];
    size_t read;
    while (ok && (read = std::fread(chunk, 1, sizeof(chunk), file)) > 0) ok = EVP_DigestUpdate(context, chunk, read) == 1;
    ok = ok && !std::ferror(file);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    ok = ok && EVP_DigestFinal_ex(context, digest, &length) == 1;
    EVP_MD_CTX_free(context);
    std::fclose(file);
    if (!ok) return "";
    static const char* const hex = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < length; ++i) {
        text += hex[digest[i] >> 4];
        text += hex[digest[i] & 15];
    }
    return text;
}

void Downloader::prepareDownload(DownloadUnit* unit)
{
    unit->downloaded = 0;
    unit->totalToDownload = 0;
    unit->fp = nullptr;
    const size_t separator = unit->storagePath.find_last_of("/\\");
    if (separator == std::string::npos) {
        notifyError(ErrorCode::INVALID_URL_OR_PATH, "Invalid url or filename not exist error: " + unit->srcUrl,
                    unit->customId);
        return;
    }
    FileUtils::makeDirectories(unit->storagePath.substr(0, separator + 1));
    const std::string temporary = unit->storagePath + TEMP_SUFFIX;
    const bool append = _supportResuming && unit->resumeDownload && isRegularFile(temporary);
    FILE* file = std::fopen(temporary.c_str(), append ? "ab" : "wb");
    if (!file) {
        notifyError(ErrorCode::CREATE_FILE_FAILED,
                    StringUtils::format("Can not create file %s: errno %d", temporary.c_str(), errno), unit->customId);
    }
    unit->fp = file;
}

// The complete temporary file becomes the storage path: after its checksum matched, and only when
// the rename succeeded. Reports its own errors; true when the file is in place.
bool Downloader::putInPlace(DownloadUnit* unit)
{
    const std::string temporary = unit->storagePath + TEMP_SUFFIX;
    if (!unit->checksum.empty()) {
        const std::string actual = fileMD5(temporary);
        if (strcasecmp(actual.c_str(), unit->checksum.c_str()) != 0 || actual.empty()) {
            std::remove(temporary.c_str());
            notifyError(ErrorCode::CHECKSUM_MISMATCH, "The downloaded file does not match its checksum: " + unit->srcUrl,
                        unit->customId);
            return false;
        }
    }
    if (std::rename(temporary.c_str(), unit->storagePath.c_str()) != 0) {
        notifyError(ErrorCode::RENAME_FAILED,
                    StringUtils::format("Can not rename %s: errno %d", temporary.c_str(), errno), unit->customId);
        return false;
    }
    return true;
}

void Downloader::downloadToFP(const std::string& srcUrl, const std::string& customId, const std::string& storagePath)
{
    DownloadUnit unit;
    unit.srcUrl = srcUrl;
    unit.customId = customId;
    unit.storagePath = storagePath;
    prepareDownload(&unit);
    if (!unit.fp) return;

    const int result = _downloaderImpl->downloadUnit(
        &unit, fileWriteFunc,
        [this](DownloadUnit* u, double total, double downloaded) { return downloadProgressFunc(u, total, downloaded); });
    std::fclose(static_cast<FILE*>(unit.fp));
    unit.fp = nullptr;
    if (result != 0) {
        std::remove((storagePath + TEMP_SUFFIX).c_str());
        notifyError(ErrorCode::CURL_EASY_ERROR,
                    StringUtils::format("Unable to download file: [curl error]%s", _downloaderImpl->getErrorText().c_str()),
                    customId, result, 0);
        return;
    }
    if (putInPlace(&unit)) reportSuccess(srcUrl, storagePath, customId, true);
}

void Downloader::downloadToBuffer(const std::string& srcUrl, const std::string& customId, unsigned char* buffer,
                                  long size)
{
    DownloadBuffer record;
    record.capacity = size;
    record.buffer = buffer;
    DownloadUnit unit;
    unit.srcUrl = srcUrl;
    unit.customId = customId;
    unit.fp = &record;

    const int result = _downloaderImpl->downloadUnit(
        &unit, bufferWriteFunc,
        [this](DownloadUnit* u, double total, double downloaded) { return downloadProgressFunc(u, total, downloaded); });
    if (result != 0) {
        notifyError(ErrorCode::CURL_EASY_ERROR,
                    StringUtils::format("Unable to download file to buffer: [curl error]%s",
                                        _downloaderImpl->getErrorText().c_str()),
                    customId, result, 0);
        return;
    }
    reportSuccess(srcUrl, "", customId, true);
}

void Downloader::batchDownloadSync(const DownloadUnits& units, const std::string& batchId)
{
    if (!units.empty()) {
        _supportResuming = _downloaderImpl->isResumeSupported(units.begin()->second.srcUrl);
        if (units.size() < static_cast<size_t>(BATCH_GROUP_SIZE)) {
            DownloadUnits group = units;
            groupBatchDownload(group);
        } else {
            DownloadUnits group;
            for (const auto& entry : units) {
                group.emplace(entry.first, entry.second);
                if (group.size() == static_cast<size_t>(BATCH_GROUP_SIZE)) {
                    groupBatchDownload(group);
                    group.clear();
                }
            }
            if (!group.empty()) groupBatchDownload(group);
        }
    }
    // The end of the batch: posted after every unit's own callbacks.
    post([batchId](Downloader& downloader) {
        if (downloader._onSuccess) downloader._onSuccess("", "", batchId);
    });
    _supportResuming = false;
}

void Downloader::groupBatchDownload(DownloadUnits& group)
{
    for (auto& entry : group) {
        DownloadUnit& unit = entry.second;
        if (_batchChecksumsRequired && unit.checksum.empty()) {
            unit.fp = nullptr;
            notifyError(ErrorCode::MISSING_CHECKSUM, "The file has no checksum to verify it against: " + unit.srcUrl,
                        unit.customId);
            continue;
        }
        prepareDownload(&unit);
    }
    _downloaderImpl->downloadBatch(
        group, fileWriteFunc,
        [this](DownloadUnit* u, double total, double downloaded) { return batchDownloadProgressFunc(u, total, downloaded); },
        [this](const std::string& message, int code, const std::string& customId) {
            reportBatchError(message, code, customId);
        });
    for (auto& entry : group) {
        DownloadUnit& unit = entry.second;
        if (!unit.fp) continue; // refused or not prepared: already reported
        std::fclose(static_cast<FILE*>(unit.fp));
        unit.fp = nullptr;
        if (unit.downloaded < unit.totalToDownload || unit.totalToDownload == 0) {
            notifyError(ErrorCode::INCOMPLETE_DOWNLOAD, "Unable to download file", unit.customId);
        } else if (putInPlace(&unit)) {
            reportSuccess(unit.srcUrl, unit.storagePath, unit.customId, false);
        }
    }
}

void Downloader::notifyError(ErrorCode code, const std::string& message, const std::string& customId, int curleCode,
                             int curlmCode)
{
    Error error{code, curlmCode, curleCode, message, customId};
    post([error](Downloader& downloader) {
        if (downloader._onError) downloader._onError(error);
    });
}

void Downloader::reportBatchError(const std::string& message, int code, const std::string& customId)
{
    notifyError(ErrorCode::CURL_MULTI_ERROR, message, customId, 0, code);
}

void Downloader::reportProgress(double total, double downloaded, const std::string& url, const std::string& customId,
                                bool atOnceOnEngineThread)
{
    if (atOnceOnEngineThread && onEngineThread()) {
        if (_onProgress) _onProgress(total, downloaded, url, customId);
        return;
    }
    post([total, downloaded, url, customId](Downloader& downloader) {
        if (downloader._onProgress) downloader._onProgress(total, downloaded, url, customId);
    });
}

void Downloader::reportSuccess(const std::string& srcUrl, const std::string& storagePath, const std::string& customId,
                               bool atOnceOnEngineThread)
{
    if (atOnceOnEngineThread && onEngineThread()) {
        if (_onSuccess) _onSuccess(srcUrl, storagePath, customId);
        return;
    }
    post([srcUrl, storagePath, customId](Downloader& downloader) {
        if (downloader._onSuccess) downloader._onSuccess(srcUrl, storagePath, customId);
    });
}

int Downloader::downloadProgressFunc(DownloadUnit* unit, double total, double downloaded)
{
    if (unit->totalToDownload == 0) unit->totalToDownload = total;
    if (downloaded == unit->downloaded) return 0;
    unit->downloaded = downloaded;
    reportProgress(total, downloaded, unit->srcUrl, unit->customId, false);
    return 0;
}

// A unit's success is reported once its group has put the file in place, never from here: the
// file is still under its temporary name while bytes arrive.
int Downloader::batchDownloadProgressFunc(DownloadUnit* unit, double total, double downloaded)
{
    if (unit->totalToDownload == 0) unit->totalToDownload = total;
    if (downloaded == unit->downloaded) return 0;
    unit->downloaded = downloaded;
    reportProgress(total, downloaded, unit->srcUrl, unit->customId, true);
    return 0;
}

size_t Downloader::fileWriteFunc(void* data, size_t size, size_t count, DownloadUnit* unit)
{
    return std::fwrite(data, size, count, static_cast<FILE*>(unit->fp)) * size;
}

size_t Downloader::bufferWriteFunc(void* data, size_t size, size_t count, DownloadUnit* unit)
{
    auto* record = static_cast<DownloadBuffer*>(unit->fp);
    const long bytes = static_cast<long>(size * count);
    if (record->offset + bytes > record->capacity) return 0;
    std::memcpy(record->buffer + record->offset, data, static_cast<size_t>(bytes));
    record->offset += bytes;
    return static_cast<size_t>(bytes);
}

} // namespace network
} // namespace vexel
