#include <gtest/gtest.h>
#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "hostkit/security/ServerTrust.h"
#include "tests/support/ScratchFolder.h"
#include "vexel/core/VXDirector.h"
#include "vexel/core/VXScheduler.h"
#include "vexel/network/VXDownloader.h"
#include "vexel/platform/VXFileUtils.h"
#include "tests/support/FileContents.h"
#include "tests/support/HttpTestServer.h"

using namespace vexel;
using namespace vexel::network;

namespace {

bool exists(const std::string& path) { return std::filesystem::exists(path); }

// Records every callback of one downloader, in order.
struct Record {
    std::vector<Downloader::Error> errors;
    std::vector<std::string> successes; // custom ids; "" storage path shown as "<buffer>"
    std::map<std::string, std::pair<double, double>> lastProgress;
    std::vector<std::string> order;
    std::function<void(const std::string&, const std::string&)> onSuccess;
};

// File utilities that count the calls made on a thread other than the one that made them.
class ThreadCheckingFileUtils : public FileUtils {
public:
    ThreadCheckingFileUtils() { init(); }
    std::string getWritablePath() const override { return note(_writablePath); }
    bool isFileExistInternal(const std::string& path) const override { return note(exists(path)); }
    bool isFileExist(const std::string& path) const override { return note(FileUtils::isFileExist(path)); }
    bool isDirectoryExist(const std::string& path) const override { return note(FileUtils::isDirectoryExist(path)); }
    bool createDirectory(const std::string& path) override { return note(FileUtils::createDirectory(path)); }
    bool removeFile(const std::string& path) override { return note(FileUtils::removeFile(path)); }
    bool renameFile(const std::string& from, const std::string& to) override
    {
        return note(FileUtils::renameFile(from, to));
    }
    int64_t getFileSize(const std::string& path) override { return note(FileUtils::getFileSize(path)); }
    std::string getSuitableFOpen(const std::string& path) const override { return note(path); }

    mutable std::atomic<int> foreignCalls{0};

private:
    template <class T>
    T note(T result) const
    {
        if (std::this_thread::get_id() != _maker) ++foreignCalls;
        return result;
    }
    std::thread::id _maker = std::this_thread::get_id();
};

class DownloaderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        root = vexel_test::ownFolder("downloader-served");
        server = new vexel_test::HttpTestServer();
        ASSERT_TRUE(server->start(root));
    }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }

    void SetUp() override
    {
        dir = vexel_test::ownFolder("downloader");
        downloader = std::make_shared<Downloader>();
        downloader->setErrorCallback([this](const Downloader::Error& error) {
            record.errors.push_back(error);
            record.order.push_back("error " + error.customId);
        });
        downloader->setProgressCallback([this](double total, double done, const std::string&, const std::string& id) {
            record.lastProgress[id] = {total, done};
        });
        downloader->setSuccessCallback([this](const std::string&, const std::string& path, const std::string& id) {
            record.successes.push_back(id);
            record.order.push_back("success " + id);
            if (record.onSuccess) record.onSuccess(path, id);
        });
    }

    template <class Condition>
    bool pumpUntil(Condition condition, int seconds = 30)
    {
        Scheduler* scheduler = Director::getInstance()->getScheduler();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (std::chrono::steady_clock::now() < deadline) {
            scheduler->update(0.016f);
            if (condition()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }

    bool pumpUntilCallbacks(size_t count)
    {
        return pumpUntil([&] { return record.errors.size() + record.successes.size() >= count; });
    }

    static DownloadUnit unit(const std::string& url, const std::string& path, const std::string& id, bool resume = false)
    {
        DownloadUnit u;
        u.srcUrl = url;
        u.storagePath = path;
        u.customId = id;
        u.resumeDownload = resume;
        return u;
    }

    static std::string root;
    static vexel_test::HttpTestServer* server;
    std::string dir;
    std::shared_ptr<Downloader> downloader;
    Record record;
};

std::string DownloaderTest::root;
vexel_test::HttpTestServer* DownloaderTest::server = nullptr;

} // namespace

TEST_F(DownloaderTest, AFileArrivesUnderItsNameOnlyWhenComplete)
{
    const std::string path = dir + "/made/below/file.bin";
    record.onSuccess = [&](const std::string& storagePath, const std::string&) {
        EXPECT_EQ(storagePath, path);
        EXPECT_TRUE(exists(path));
        EXPECT_FALSE(exists(path + ".temp"));
    };
    downloader->downloadAsync(server->url("/pattern/300000"), path, "one");
    ASSERT_TRUE(pumpUntilCallbacks(1));
    ASSERT_EQ(record.successes, std::vector<std::string>{"one"});
    EXPECT_EQ(vexel_test::readFileContents(path), vexel_test::testPattern(0, 300000));
    EXPECT_EQ(record.lastProgress["one"], std::make_pair(300000.0, 300000.0));
}

TEST_F(DownloaderTest, ADownloadIsReportedThroughTheSchedulerTheDirectorHasWhenItEnds)
{
    // The downloader was made with the director's first scheduler, which the director gives up
    // while the file comes (as a purged or restarted director does, and as one given another
    // does); the first is kept alive, so a report sent to it would wait for ever.
    const std::string path = dir + "/late.bin";
    downloader->downloadAsync(server->url("/slow/300"), path, "late");
    Scheduler* first = Director::getInstance()->getScheduler();
    first->retain();
    auto* next = new Scheduler();
    Director::getInstance()->setScheduler(next);
    next->release();
    EXPECT_TRUE(pumpUntilCallbacks(1));
    Director::getInstance()->setScheduler(first);
    first->release();
    EXPECT_EQ(record.successes, std::vector<std::string>{"late"});
    EXPECT_EQ(vexel_test::readFileContents(path), "slow");
}

TEST_F(DownloaderTest, TransfersDoTheirFileWorkWithoutTheEngineThreadsFileUtilities)
{
    // The file utilities are the engine thread's, which a purged or restarted director lets go
    // while downloads run: a transfer thread that used them could use them freed.
    auto* files = new ThreadCheckingFileUtils();
    FileUtils::setDelegate(files);
    const std::string content = vexel_test::testPattern(0, 200000);
    vexel_test::writeFileContents(root + "/threads.bin", content);
    vexel_test::writeFileContents(dir + "/batch/resumed.bin.temp", content.substr(0, 50000));
    downloader->downloadAsync(server->url("/pattern/3000"), dir + "/single/made/here.bin", "single");
    DownloadUnits units;
    units["resumed"] = unit(server->url("/files/threads.bin"), dir + "/batch/resumed.bin", "resumed", true);
    units["fresh"] = unit(server->url("/files/threads.bin"), dir + "/batch/new/fresh.bin", "fresh");
    units["checked"] = unit(server->url("/files/threads.bin"), dir + "/batch/checked.bin", "checked");
    units["checked"].checksum = "00000000000000000000000000000000";
    units["missing"] = unit(server->url("/files/none.bin"), dir + "/batch/missing.bin", "missing");
    downloader->batchDownloadAsync(units, "batch");
    const bool ended = pumpUntil([&] { return record.successes.size() + record.errors.size() == 6; });
    const int foreign = files->foreignCalls;
    FileUtils::setDelegate(nullptr);
    ASSERT_TRUE(ended);
    EXPECT_EQ(foreign, 0);
    EXPECT_EQ(vexel_test::readFileContents(dir + "/single/made/here.bin"), vexel_test::testPattern(0, 3000));
    EXPECT_EQ(vexel_test::readFileContents(dir + "/batch/resumed.bin"), content);
    EXPECT_EQ(vexel_test::readFileContents(dir + "/batch/new/fresh.bin"), content);
    EXPECT_FALSE(exists(dir + "/batch/checked.bin") || exists(dir + "/batch/checked.bin.temp"));
    std::vector<std::string> failed;
    for (const auto& error : record.errors) failed.push_back(error.customId);
    std::sort(failed.begin(), failed.end());
    EXPECT_EQ(failed, (std::vector<std::string>{"checked", "missing"}));
}

TEST_F(DownloaderTest, FailedSingleDownloadsReportTheirErrorAndLeaveNoFile)
{
    vexel_test::HttpTestServer closed;
    ASSERT_TRUE(closed.start(root));
    const std::string closedUrl = closed.url("/pattern/10");
    closed.stop();
    struct Case {
        std::string url, path;
        Downloader::ErrorCode code;
        int curleCode;
        std::string message;
    } cases[] = {
        {server->url("/pattern/10"), "file.bin", Downloader::ErrorCode::INVALID_URL_OR_PATH, 0,
         "Invalid url or filename not exist error: " + server->url("/pattern/10")},
        {server->url("/status/404"), dir + "/missing.bin", Downloader::ErrorCode::CURL_EASY_ERROR, 22,
         "Unable to download file: [curl error]HTTP response code said error"},
        {closedUrl, dir + "/closed.bin", Downloader::ErrorCode::CURL_EASY_ERROR, 7,
         "Unable to download file: [curl error]Couldn't connect to server"},
    };
    for (const Case& c : cases) {
        record.errors.clear();
        downloader->downloadAsync(c.url, c.path, "id");
        ASSERT_TRUE(pumpUntilCallbacks(1)) << c.url;
        ASSERT_EQ(record.errors.size(), 1u);
        EXPECT_EQ(record.errors[0].code, c.code) << c.url;
        EXPECT_EQ(record.errors[0].curleCode, c.curleCode);
        EXPECT_EQ(record.errors[0].message, c.message);
        EXPECT_EQ(record.errors[0].customId, "id");
        EXPECT_FALSE(exists(c.path));
        EXPECT_FALSE(exists(c.path + ".temp"));
    }
    EXPECT_TRUE(record.successes.empty());
}

TEST_F(DownloaderTest, BufferDownloadsFitTheBufferOrFail)
{
    const size_t size = 200000;
    std::vector<unsigned char> exact(size), small(size - 1);
    downloader->downloadToBufferSync(server->url("/pattern/200000"), exact.data(), static_cast<long>(exact.size()), "exact");
    // On the engine thread the success is heard before the call returns; errors always come later.
    EXPECT_EQ(record.successes, std::vector<std::string>{"exact"});
    downloader->downloadToBufferSync(server->url("/pattern/200000"), small.data(), static_cast<long>(small.size()), "small");
    downloader->downloadToBufferSync(server->url("/pattern/200000"), nullptr, 10, "null");
    ASSERT_TRUE(pumpUntilCallbacks(2));
    EXPECT_EQ(record.successes, std::vector<std::string>{"exact"});
    EXPECT_EQ(std::string(exact.begin(), exact.end()), vexel_test::testPattern(0, size));
    ASSERT_EQ(record.errors.size(), 1u);
    EXPECT_EQ(record.errors[0].customId, "small");
    EXPECT_EQ(record.errors[0].code, Downloader::ErrorCode::CURL_EASY_ERROR);
    EXPECT_EQ(record.errors[0].curleCode, 23); // the write took nothing
    EXPECT_EQ(small[0], static_cast<unsigned char>(vexel_test::testPattern(0, 1)[0]));
}

TEST_F(DownloaderTest, ABatchRunsInGroupsOfTwentyAndEndsAfterEveryUnit)
{
    std::shared_ptr<Downloader> probe = std::make_shared<Downloader>();
    std::vector<unsigned char> scratch(16);
    probe->downloadToBufferSync(server->url("/reset"), scratch.data(), 16);

    DownloadUnits units;
    for (int i = 0; i < 45; ++i) {
        const std::string id = "u" + std::to_string(i);
        // The slow route keeps transfers open together long enough to be counted.
        units[id] = unit(server->url("/slow/150"), dir + "/batch/" + id + ".txt", id);
    }
    downloader->batchDownloadAsync(units, "the-batch");
    ASSERT_TRUE(pumpUntil([&] { return !record.order.empty() && record.order.back() == "success the-batch"; }, 60));
    EXPECT_EQ(record.successes.size(), 46u);
    EXPECT_TRUE(record.errors.empty());
    EXPECT_EQ(std::count(record.order.begin(), record.order.end(), "success the-batch"), 1);
    for (int i = 0; i < 45; ++i) EXPECT_EQ(vexel_test::readFileContents(dir + "/batch/u" + std::to_string(i) + ".txt"), "slow");

    std::vector<unsigned char> stats(4096, 0);
    std::shared_ptr<Downloader> reader = std::make_shared<Downloader>();
    reader->downloadToBufferSync(server->url("/stats"), stats.data(), static_cast<long>(stats.size()));
    const std::string text(reinterpret_cast<const char*>(stats.data()));
    const size_t at = text.find("\"most\": ");
    ASSERT_NE(at, std::string::npos) << text;
    const int most = std::atoi(text.c_str() + at + 8);
    EXPECT_LE(most, 20);
    EXPECT_GE(most, 2);
}

TEST_F(DownloaderTest, BatchUnitsThatEndShortAreReportedWithoutTouchingOtherFiles)
{
    // An older complete copy stays at the path of a unit whose new download breaks off.
    vexel_test::writeFileContents(dir + "/dropped.bin", "old and complete");
    DownloadUnits units;
    units["good"] = unit(server->url("/pattern/5000"), dir + "/good.bin", "good");
    units["dropped"] = unit(server->url("/drop/100000"), dir + "/dropped.bin", "dropped");
    units["unsized"] = unit(server->url("/nolength/5000"), dir + "/unsized.bin", "unsized");
    units["stalled"] = unit(server->url("/stall/100000"), dir + "/stalled.bin", "stalled");
    downloader->batchDownloadAsync(units, "batch");
    ASSERT_TRUE(pumpUntil([&] { return !record.order.empty() && record.order.back() == "success batch"; }, 60));

    EXPECT_EQ(record.successes, (std::vector<std::string>{"good", "batch"}));
    std::vector<std::string> failed;
    for (const auto& error : record.errors) {
        failed.push_back(error.customId);
        EXPECT_EQ(error.code, Downloader::ErrorCode::INCOMPLETE_DOWNLOAD);
        EXPECT_EQ(error.message, "Unable to download file");
    }
    std::sort(failed.begin(), failed.end());
    EXPECT_EQ(failed, (std::vector<std::string>{"dropped", "stalled", "unsized"}));
    EXPECT_EQ(vexel_test::readFileContents(dir + "/good.bin"), vexel_test::testPattern(0, 5000));
    EXPECT_EQ(vexel_test::readFileContents(dir + "/dropped.bin"), "old and complete");
    EXPECT_FALSE(exists(dir + "/unsized.bin"));
    EXPECT_GT(record.lastProgress["unsized"].second, 0) << "the unsized unit still reported progress";
}

TEST_F(DownloaderTest, AnInterruptedBatchUnitResumesWhereItsTemporaryFileEnds)
{
    const std::string content = vexel_test::testPattern(0, 400000);
    vexel_test::writeFileContents(root + "/resume.bin", content);
    vexel_test::writeFileContents(dir + "/resume.bin.temp", content.substr(0, 150000));
    DownloadUnits units;
    units["r"] = unit(server->url("/files/resume.bin"), dir + "/resume.bin", "r", true);
    downloader->batchDownloadAsync(units, "batch");
    ASSERT_TRUE(pumpUntil([&] { return record.successes.size() == 2; }));
    EXPECT_TRUE(record.errors.empty());
    EXPECT_EQ(vexel_test::readFileContents(dir + "/resume.bin"), content);

    std::vector<unsigned char> stats(65536, 0);
    std::make_shared<Downloader>()->downloadToBufferSync(server->url("/stats"), stats.data(), 65536);
    EXPECT_NE(std::string(reinterpret_cast<const char*>(stats.data())).find("/files/resume.bin bytes=150000-"),
              std::string::npos);
}

TEST_F(DownloaderTest, AServerWithoutRangesGetsTheWholeFileAnew)
{
    vexel_test::writeFileContents(dir + "/whole.bin.temp", "stale partial bytes");
    DownloadUnits units;
    units["w"] = unit(server->url("/pattern/70000"), dir + "/whole.bin", "w", true);
    downloader->batchDownloadAsync(units, "batch");
    ASSERT_TRUE(pumpUntil([&] { return record.successes.size() == 2; }));
    EXPECT_EQ(vexel_test::readFileContents(dir + "/whole.bin"), vexel_test::testPattern(0, 70000));
}

TEST_F(DownloaderTest, AFileThatFailsItsChecksumIsNeverPutInPlace)
{
    const std::string content = vexel_test::testPattern(0, 1000);
    vexel_test::writeFileContents(root + "/checked.bin", content);
    vexel_test::writeFileContents(dir + "/checked.bin", "the installed version");
    vexel_test::writeFileContents(dir + "/fine.bin", "old");
    DownloadUnits units;
    units["bad"] = unit(server->url("/files/checked.bin"), dir + "/checked.bin", "bad");
    units["bad"].checksum = "00000000000000000000000000000000";
    units["fine"] = unit(server->url("/files/checked.bin"), dir + "/fine.bin", "fine");
    vexel_test::writeFileContents(dir + "/probe.bin", content);
    units["fine"].checksum = Downloader::fileMD5(dir + "/probe.bin");
    downloader->batchDownloadAsync(units, "batch");
    ASSERT_TRUE(pumpUntil([&] { return !record.order.empty() && record.order.back() == "success batch"; }));
    ASSERT_EQ(record.errors.size(), 1u);
    EXPECT_EQ(record.errors[0].customId, "bad");
    EXPECT_EQ(record.errors[0].code, Downloader::ErrorCode::CHECKSUM_MISMATCH);
    EXPECT_EQ(vexel_test::readFileContents(dir + "/checked.bin"), "the installed version");
    EXPECT_FALSE(exists(dir + "/checked.bin.temp"));
    EXPECT_EQ(vexel_test::readFileContents(dir + "/fine.bin"), content);

    // With checksums required, a unit without one is refused before anything is fetched, once.
    record = Record();
    downloader->setBatchChecksumsRequired(true);
    units.erase("bad");
    units["unchecked"] = unit(server->url("/files/checked.bin"), dir + "/unchecked.bin", "unchecked");
    downloader->batchDownloadAsync(units, "batch");
    ASSERT_TRUE(pumpUntil([&] { return !record.order.empty() && record.order.back() == "success batch"; }));
    ASSERT_EQ(record.errors.size(), 1u);
    EXPECT_EQ(record.errors[0].customId, "unchecked");
    EXPECT_EQ(record.errors[0].code, Downloader::ErrorCode::MISSING_CHECKSUM);
    EXPECT_FALSE(exists(dir + "/unchecked.bin"));
    EXPECT_FALSE(exists(dir + "/unchecked.bin.temp"));
    EXPECT_EQ(record.successes, (std::vector<std::string>{"fine", "batch"}));
}

TEST_F(DownloaderTest, HeaderQueries)
{
    vexel_test::writeFileContents(root + "/head.bin", std::string(1234, 'h'));
    const HeaderInfo found = downloader->getHeader(server->url("/files/head.bin"));
    EXPECT_TRUE(found.valid);
    EXPECT_EQ(found.contentSize, 1234);
    EXPECT_EQ(found.responseCode, 200);
    EXPECT_EQ(found.contentType, "application/octet-stream");
    EXPECT_EQ(found.url, server->url("/files/head.bin"));

    const HeaderInfo missing = downloader->getHeader(server->url("/status/404"));
    EXPECT_FALSE(missing.valid);
    EXPECT_EQ(missing.responseCode, 404);

    const HeaderInfo unreachable = downloader->getHeader("http://127.0.0.1:1/nothing");
    EXPECT_FALSE(unreachable.valid);
    EXPECT_EQ(unreachable.contentSize, 0);
    EXPECT_EQ(unreachable.responseCode, 0);
}

TEST_F(DownloaderTest, ALargeFileStreamsToDiskWithoutGrowingMemory)
{
    const size_t size = 40u << 20;
    rusage before{}, after{};
    getrusage(RUSAGE_SELF, &before);
    downloader->downloadAsync(server->url("/pattern/" + std::to_string(size)), dir + "/large.bin", "large");
    ASSERT_TRUE(pumpUntilCallbacks(1));
    getrusage(RUSAGE_SELF, &after);
    ASSERT_EQ(record.successes, std::vector<std::string>{"large"});
    EXPECT_EQ(std::filesystem::file_size(dir + "/large.bin"), size);
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 8 * 1024) << "KiB";
    std::ifstream in(dir + "/large.bin", std::ios::binary);
    in.seekg(static_cast<std::streamoff>(size - 5000));
    std::string tail(5000, '\0');
    in.read(&tail[0], 5000);
    EXPECT_EQ(tail, vexel_test::testPattern(size - 5000, 5000));
}

TEST_F(DownloaderTest, TlsDownloadsNeedATrustedServer)
{
    vexel_test::HttpTestServer tls;
    ASSERT_TRUE(tls.start(root, true, dir + "/tls"));
    downloader->downloadAsync(tls.url("/pattern/100"), dir + "/untrusted.bin", "untrusted");
    ASSERT_TRUE(pumpUntilCallbacks(1));
    ASSERT_EQ(record.errors.size(), 1u);
    EXPECT_EQ(record.errors[0].code, Downloader::ErrorCode::CURL_EASY_ERROR);
    EXPECT_FALSE(exists(dir + "/untrusted.bin"));

    ASSERT_TRUE(hostkit::ServerTrust::addProcessAnchorCertificate(tls.certificateDer()));
    downloader->downloadAsync(tls.url("/pattern/100"), dir + "/trusted.bin", "trusted");
    ASSERT_TRUE(pumpUntilCallbacks(2));
    hostkit::ServerTrust::removeProcessAnchorCertificates();
    EXPECT_EQ(record.successes, std::vector<std::string>{"trusted"});
    EXPECT_EQ(vexel_test::readFileContents(dir + "/trusted.bin"), vexel_test::testPattern(0, 100));
}
