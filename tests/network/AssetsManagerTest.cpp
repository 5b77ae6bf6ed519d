#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <zip.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <thread>
#include <vector>

#include "extensions/assets-manager/VXAssetsManagerEx.h"
#include "extensions/assets-manager/VXEventListenerAssetsManagerEx.h"
#include "hostkit/security/ServerTrust.h"
#include "tests/support/ScratchFolder.h"
#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/core/VXBase64.h"
#include "vexel/core/VXDirector.h"
#include "vexel/core/VXEventDispatcher.h"
#include "vexel/core/VXScheduler.h"
#include "vexel/platform/VXFileUtils.h"
#include "tests/support/FileContents.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/ManifestSigner.h"
#include "tests/support/ScratchFolder.h"
#include "tests/renderer/LogCapture.h"

using namespace vexel;
using namespace vexel::extension;
using Code = EventAssetsManagerEx::EventCode;

using vexel_test::ManifestSigner;
using vexel_test::md5Hex;

namespace {

bool exists(const std::string& path) { return std::filesystem::exists(path); }

// A zip package with the given entries, in order; no folder entries unless named with a "/".
std::string makeZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries)
{
    zipFile zip = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    for (const auto& entry : entries) {
        zipOpenNewFileInZip(zip, entry.first.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                            Z_DEFAULT_COMPRESSION);
        if (!entry.second.empty()) zipWriteInFileInZip(zip, entry.second.data(), static_cast<unsigned>(entry.second.size()));
        zipCloseFileInZip(zip);
    }
    zipClose(zip, nullptr);
    return vexel_test::readFileContents(path);
}

const char* const NO_MD5 = "<none>";

struct Asset {
    Asset(std::string key, std::string path, std::string content, bool compressed = false, std::string md5 = {})
        : key(std::move(key)), path(std::move(path)), content(std::move(content)), compressed(compressed),
          md5(std::move(md5))
    {
    }
    std::string key, path, content;
    bool compressed = false;
    std::string md5; // empty: the content's; NO_MD5: the entry has none
};

class AssetsManagerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        served = vexel_test::ownFolder("hot-update-served");
        server = new vexel_test::HttpTestServer();
        ASSERT_TRUE(server->start(served, true, vexel_test::ownFolder("hot-update-tls")));
        ASSERT_TRUE(hostkit::ServerTrust::addProcessAnchorCertificate(server->certificateDer()));
        signer = new ManifestSigner();
        AssetsManagerEx::setManifestPublicKey(signer->publicPem());
    }
    static void TearDownTestSuite()
    {
        hostkit::ServerTrust::removeProcessAnchorCertificates();
        delete server;
        delete signer;
    }

    void SetUp() override
    {
        dir = vexel_test::ownFolder("hot-update");
        vexel_test::freshFolder(served);
        files = FileUtils::getInstance();
        // Without a GL view nothing has switched the dispatcher on.
        Director::getInstance()->getEventDispatcher()->setEnabled(true);
        savedSearchPaths = files->getSearchPaths();
        files->setWritablePath(dir + "/writable/");
        vexel_test::makeFolder(dir + "/writable");
        storage = dir + "/writable/assets/";
        bundleManifest = dir + "/bundle/project.manifest";
        vexel_test::writeFileContents(dir + "/bundle/a.txt", "a of version 1");
        writeLocalManifest("1.0", {{"a", "a.txt", "a of version 1"}});
        // The server serves the whole suite: each test sees only its own requests.
        std::vector<unsigned char> ignored(16, 0);
        std::make_shared<network::Downloader>()->downloadToBufferSync(server->url("/reset"), ignored.data(),
                                                                      static_cast<long>(ignored.size()));
    }
    void TearDown() override
    {
        files->setSearchPaths(savedSearchPaths);
        files->setWritablePath("");
    }

    std::string manifestJson(const std::string& version, const std::vector<Asset>& assets,
                             const std::string& packageUrl, const std::string& extra = "") const
    {
        std::string json = "{\n  \"packageUrl\": \"" + packageUrl + "\",\n  \"remoteManifestUrl\": \"" +
                           server->url("/files/project.manifest") + "\",\n  \"remoteVersionUrl\": \"" +
                           server->url("/files/version.manifest") + "\",\n  \"version\": \"" + version + "\",\n" + extra +
                           "  \"assets\": {";
        for (size_t i = 0; i < assets.size(); ++i) {
            const Asset& a = assets[i];
            const std::string md5 = a.md5 == NO_MD5 ? "" : ", \"md5\": \"" + (a.md5.empty() ? md5Hex(a.content) : a.md5) + "\"";
            json += std::string(i ? "," : "") + "\n    \"" + a.key + "\": {\"path\": \"" + a.path + "\"" + md5 +
                    (a.compressed ? ", \"compressed\": true" : "") + "}";
        }
        return json + "\n  },\n  \"searchPaths\": []\n}\n";
    }

    void writeLocalManifest(const std::string& version, const std::vector<Asset>& assets)
    {
        vexel_test::writeFileContents(bundleManifest, manifestJson(version, assets, server->url("/files/")));
    }

    // The server's version file, manifest and signature, and every asset's bytes.
    void serveVersion(const std::string& version, const std::vector<Asset>& assets, const std::string& extra = "")
    {
        const std::string manifest = manifestJson(version, assets, server->url("/files/"), extra);
        vexel_test::writeFileContents(served + "/project.manifest", manifest);
        vexel_test::writeFileContents(served + "/project.manifest.sig", signer->sign(manifest));
        vexel_test::writeFileContents(served + "/version.manifest", "{\"version\": \"" + version + "\"}");
        for (const Asset& a : assets) {
            if (!a.content.empty()) vexel_test::writeFileContents(served + "/" + a.path, a.content);
        }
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

    struct Seen {
        Code code;
        std::string assetId, message;
        float percent, percentByFile;
    };

    // A manager with a listener that records its events.
    AssetsManagerEx* makeManager(std::vector<Seen>* seen, const std::string& storagePath = "")
    {
        AssetsManagerEx* manager = AssetsManagerEx::create(bundleManifest, storagePath.empty() ? storage : storagePath);
        manager->retain();
        auto* listener = EventListenerAssetsManagerEx::create(manager, [seen](EventAssetsManagerEx* event) {
            if (!event) {
                seen->push_back({Code::ERROR_NO_LOCAL_MANIFEST, "<not a hot-update event>", "", 0, 0});
                return;
            }
            seen->push_back({event->getEventCode(), event->getAssetId(), event->getMessage(), event->getPercent(),
                             event->getPercentByFile()});
        });
        Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
        return manager;
    }

    // The events in order, for failure messages.
    static std::string journal(const std::vector<Seen>& seen)
    {
        std::string text;
        for (const Seen& s : seen) {
            text += std::to_string(static_cast<int>(s.code)) + " " + s.assetId + " " + s.message + "\n";
        }
        return text;
    }

    static bool ended(const std::vector<Seen>& seen)
    {
        for (const Seen& s : seen) {
            if (s.code == Code::UPDATE_FINISHED || s.code == Code::UPDATE_FAILED || s.code == Code::ERROR_PARSE_MANIFEST ||
                s.code == Code::ERROR_DOWNLOAD_MANIFEST || s.code == Code::ALREADY_UP_TO_DATE ||
                s.code == Code::ERROR_NO_LOCAL_MANIFEST)
                return true;
        }
        return false;
    }

    static bool saw(const std::vector<Seen>& seen, Code code, const std::string& assetId = "*")
    {
        for (const Seen& s : seen) {
            if (s.code == code && (assetId == "*" || s.assetId == assetId)) return true;
        }
        return false;
    }

    static std::string serverRequests()
    {
        std::vector<unsigned char> buffer(1 << 16, 0);
        std::make_shared<network::Downloader>()->downloadToBufferSync(server->url("/stats"), buffer.data(),
                                                                      static_cast<long>(buffer.size()));
        return reinterpret_cast<const char*>(buffer.data());
    }

    static std::string served;
    static vexel_test::HttpTestServer* server;
    static ManifestSigner* signer;
    std::string dir, storage, bundleManifest;
    FileUtils* files = nullptr;
    std::vector<std::string> savedSearchPaths;
};

std::string AssetsManagerTest::served;
vexel_test::HttpTestServer* AssetsManagerTest::server = nullptr;
ManifestSigner* AssetsManagerTest::signer = nullptr;

} // namespace

TEST_F(AssetsManagerTest, ACleanUpdateInstallsChangedFilesAndTheEngineFindsThem)
{
    const std::string zipBytes =
        makeZip(dir + "/pkg.zip", {{"pack/inner.txt", "unpacked"}, {"pack/deeper/more.txt", "more"}});
    serveVersion("2.0", {{"a", "a.txt", "a of version 2"}, {"b", "sub/b.txt", "b is new"}, {"p", "pkg.zip", zipBytes, true}});
    std::vector<Seen> seen;
    AssetsManagerEx* manager = makeManager(&seen);
    manager->update();
    ASSERT_TRUE(pumpUntil([&] { return ended(seen); }));
    ASSERT_TRUE(saw(seen, Code::UPDATE_FINISHED)) << journal(seen);
    EXPECT_TRUE(saw(seen, Code::NEW_VERSION_FOUND));
    EXPECT_EQ(manager->getState(), AssetsManagerEx::State::UP_TO_DATE);
    for (const char* key : {"a", "b", "p"}) EXPECT_TRUE(saw(seen, Code::ASSET_UPDATED, key)) << key;
    bool started = false;
    for (size_t i = 0; i < seen.size(); ++i) {
        if (seen[i].message == "Start to update 3 files from remote package.") started = true;
        // An asset's event carries the percentages of the progress event just before it.
        if (seen[i].code == Code::ASSET_UPDATED && i > 0) {
            EXPECT_EQ(seen[i].percentByFile, seen[i - 1].percentByFile);
            EXPECT_EQ(seen[i].percent, seen[i - 1].percent);
        }
    }
    EXPECT_TRUE(started);
    EXPECT_EQ(seen.back().code, Code::UPDATE_FINISHED);

    EXPECT_EQ(vexel_test::readFileContents(storage + "a.txt"), "a of version 2");
    EXPECT_EQ(vexel_test::readFileContents(storage + "sub/b.txt"), "b is new");
    EXPECT_EQ(vexel_test::readFileContents(storage + "pack/deeper/more.txt"), "more") << "parent folders come from the entries' paths";
    EXPECT_FALSE(exists(storage + "pkg.zip"));
    EXPECT_TRUE(exists(storage + "project.manifest"));
    EXPECT_FALSE(exists(storage + "project.manifest.temp"));

    files->purgeCachedEntries();
    EXPECT_EQ(files->fullPathForFilename("a.txt"), storage + "a.txt");
    EXPECT_EQ(files->getStringFromFile("pack/inner.txt"), "unpacked");
    manager->release();

    // The next start prefers the cached version 2.0 to the bundle's 1.0.
    files->setSearchPaths(savedSearchPaths);
    std::vector<Seen> later;
    AssetsManagerEx* next = makeManager(&later);
    EXPECT_EQ(next->getLocalManifest()->getVersion(), "2.0");
    files->purgeCachedEntries();
    EXPECT_EQ(files->fullPathForFilename("a.txt"), storage + "a.txt");
    next->checkUpdate();
    ASSERT_TRUE(pumpUntil([&] { return ended(later); }));
    EXPECT_TRUE(saw(later, Code::ALREADY_UP_TO_DATE));
    next->release();
}

TEST_F(AssetsManagerTest, ACorruptedFileIsRefusedAndTheInstalledVersionKept)
{
    serveVersion("2.0", {{"a", "a.txt", "a of version 2"}, {"b", "b.txt", "b is new"}});
    vexel_test::writeFileContents(served + "/a.txt", "tampered on the way");
    std::vector<Seen> seen;
    AssetsManagerEx* manager = makeManager(&seen);
    manager->update();
    ASSERT_TRUE(pumpUntil([&] { return ended(seen); }));
    EXPECT_TRUE(saw(seen, Code::ERROR_UPDATING, "a"));
    EXPECT_TRUE(saw(seen, Code::UPDATE_FAILED));
    EXPECT_FALSE(saw(seen, Code::UPDATE_FINISHED));
    EXPECT_EQ(manager->getState(), AssetsManagerEx::State::FAIL_TO_UPDATE);
    EXPECT_FALSE(exists(storage + "a.txt"));
    EXPECT_FALSE(exists(storage + "project.manifest"));
    files->purgeCachedEntries();
    EXPECT_EQ(files->getStringFromFile("a.txt"), "a of version 1");

    // Once the server has the right bytes, fetching the failed assets finishes the update.
    vexel_test::writeFileContents(served + "/a.txt", "a of version 2");
    seen.clear();
    manager->downloadFailedAssets();
    ASSERT_TRUE(pumpUntil([&] { return ended(seen); }));
    EXPECT_TRUE(saw(seen, Code::UPDATE_FINISHED));
    EXPECT_EQ(vexel_test::readFileContents(storage + "a.txt"), "a of version 2");
    manager->release();
}

TEST_F(AssetsManagerTest, UntrustedManifestsAreRefused)
{
    struct Case {
        const char* name;
        std::function<void()> spoil;
        Code expected;
    } cases[] = {
        {"altered after signing", [&] { vexel_test::writeFileContents(served + "/project.manifest", vexel_test::readFileContents(served + "/project.manifest") + " "); },
         Code::ERROR_PARSE_MANIFEST},
        {"signed by another key", [&] {
             ManifestSigner other;
             vexel_test::writeFileContents(served + "/project.manifest.sig", other.sign(vexel_test::readFileContents(served + "/project.manifest")));
         }, Code::ERROR_PARSE_MANIFEST},
        {"without a signature", [&] { std::filesystem::remove(served + "/project.manifest.sig"); },
         Code::ERROR_DOWNLOAD_MANIFEST},
        {"over plain http", [&] {
             std::string local = vexel_test::readFileContents(bundleManifest);
             const std::string https = server->url("/files/project.manifest");
             local.replace(local.find(https), https.size(), "http://127.0.0.1:" + std::to_string(server->port()) +
                                                                "/files/project.manifest");
             vexel_test::writeFileContents(bundleManifest, local);
         }, Code::ERROR_DOWNLOAD_MANIFEST},
    };
    for (const Case& c : cases) {
        writeLocalManifest("1.0", {{"a", "a.txt", "a of version 1"}});
        serveVersion("2.0", {{"a", "a.txt", "a of version 2"}});
        c.spoil();
        std::vector<Seen> seen;
        AssetsManagerEx* manager = makeManager(&seen);
        manager->update();
        ASSERT_TRUE(pumpUntil([&] { return ended(seen); })) << c.name;
        EXPECT_TRUE(saw(seen, c.expected)) << c.name;
        EXPECT_FALSE(saw(seen, Code::ASSET_UPDATED)) << c.name;
        EXPECT_FALSE(exists(storage + "a.txt")) << c.name;
        manager->release();
    }
}

TEST_F(AssetsManagerTest, PathsOutsideTheStorageFolderAreRefused)
{
    const std::string zipBytes = makeZip(dir + "/evil.zip", {{"../../escaped-from-zip.txt", "evil"}});
    serveVersion("2.0",
                 {{"a", "a.txt", "a of version 2"}, {"up", "../escaped.txt", "evil"}, {"z", "evil.zip", zipBytes, true}},
                 "  \"searchPaths\": [\"../..\", \"/etc\", \"res\"],\n");
    std::vector<Seen> seen;
    AssetsManagerEx* manager = makeManager(&seen);
    manager->update();
    ASSERT_TRUE(pumpUntil([&] { return ended(seen); }));
    EXPECT_FALSE(saw(seen, Code::ASSET_UPDATED, "up"));
    EXPECT_TRUE(saw(seen, Code::ERROR_DECOMPRESS)) << journal(seen);
    EXPECT_TRUE(saw(seen, Code::UPDATE_FAILED)) << "a package that did not unpack leaves the update unfinished";
    EXPECT_FALSE(exists(dir + "/writable/escaped.txt"));
    EXPECT_FALSE(exists(dir + "/escaped-from-zip.txt"));
    EXPECT_FALSE(exists(dir + "/writable/escaped-from-zip.txt"));
    ASSERT_NE(manager->getRemoteManifest(), nullptr);
    for (const std::string& path : manager->getRemoteManifest()->getSearchPaths()) {
        EXPECT_EQ(path.find(".."), std::string::npos) << path;
        EXPECT_EQ(path.find("/etc"), std::string::npos) << path;
    }
    manager->release();

    // Storage folders that are not a folder of their own below the writable path, or whose name no
    // file system holds.
    for (const std::string& refused : {dir + "/writable/", dir + "/elsewhere/", std::string("../outside/"),
                                       dir + "/writable/assets/../../", dir + "/writable/" + std::string(256, 'n') + "/"}) {
        std::vector<Seen> none;
        AssetsManagerEx* unusable = makeManager(&none, refused);
        unusable->update();
        EXPECT_TRUE(saw(none, Code::ERROR_NO_LOCAL_MANIFEST)) << refused;
        unusable->release();
    }
    EXPECT_FALSE(exists(dir + "/elsewhere"));
}

TEST_F(AssetsManagerTest, AnInterruptedUpdateResumesWithWhatIsMissing)
{
    const std::vector<Asset> version2 = {{"a", "a.txt", "a of version 2"}, {"b", "b.txt", "b is new"}};
    serveVersion("2.0", version2);
    std::filesystem::remove(served + "/b.txt");
    std::vector<Seen> seen;
    AssetsManagerEx* manager = makeManager(&seen);
    manager->update();
    ASSERT_TRUE(pumpUntil([&] { return ended(seen); }));
    ASSERT_TRUE(saw(seen, Code::UPDATE_FAILED));
    EXPECT_TRUE(exists(storage + "project.manifest.temp"));
    manager->release();

    // The application starts again; the server has the missing file by now.
    serveVersion("2.0", version2);
    files->setSearchPaths(savedSearchPaths);
    std::vector<unsigned char> reset(16);
    std::make_shared<network::Downloader>()->downloadToBufferSync(server->url("/reset"), reset.data(), 16);
    std::vector<Seen> resumed;
    AssetsManagerEx* restarted = makeManager(&resumed);
    restarted->update();
    ASSERT_TRUE(pumpUntil([&] { return ended(resumed); }));
    EXPECT_TRUE(saw(resumed, Code::UPDATE_FINISHED));
    bool resuming = false;
    for (const Seen& s : resumed) {
        if (s.message == "Resuming from previous unfinished update, 1 files remains to be finished.") resuming = true;
    }
    EXPECT_TRUE(resuming);
    const std::string requests = serverRequests();
    EXPECT_NE(requests.find("GET /files/b.txt"), std::string::npos) << requests;
    EXPECT_EQ(requests.find("GET /files/a.txt"), std::string::npos) << "a.txt had arrived already";
    EXPECT_EQ(vexel_test::readFileContents(storage + "b.txt"), "b is new");
    restarted->release();
}

TEST_F(AssetsManagerTest, AnAssetWithoutAnMd5IsNeverInstalled)
{
    serveVersion("2.0", {{"a", "a.txt", "a of version 2"}, {"b", "b.txt", "b cannot be checked", false, NO_MD5}});
    std::vector<Seen> seen;
    AssetsManagerEx* manager = makeManager(&seen);
    manager->update();
    ASSERT_TRUE(pumpUntil([&] { return ended(seen); }));
    EXPECT_TRUE(saw(seen, Code::ERROR_UPDATING, "b")) << journal(seen);
    EXPECT_TRUE(saw(seen, Code::UPDATE_FAILED));
    EXPECT_FALSE(saw(seen, Code::ASSET_UPDATED, "b"));
    EXPECT_EQ(vexel_test::readFileContents(storage + "a.txt"), "a of version 2");
    EXPECT_FALSE(exists(storage + "b.txt"));
    EXPECT_EQ(serverRequests().find("GET /files/b.txt"), std::string::npos) << "nothing unverifiable is fetched";

    // Fetching the failed assets again refuses it again.
    seen.clear();
    manager->downloadFailedAssets();
    ASSERT_TRUE(pumpUntil([&] { return ended(seen); }));
    EXPECT_TRUE(saw(seen, Code::UPDATE_FAILED)) << journal(seen);
    EXPECT_FALSE(exists(storage + "b.txt"));
    EXPECT_FALSE(exists(storage + "project.manifest"));
    manager->release();
}

TEST_F(AssetsManagerTest, ANewerBundleWipesTheCacheWithItsUnpackedFilesAtOnce)
{
    // A cache of 50,000 assets, one of them a package whose files were unpacked beside it, in the
    // folder that an earlier manager made.
    AssetsManagerEx::create(bundleManifest, storage);
    std::vector<Asset> cachedAssets = {{"pkg", "pkg.zip", "zip", true}};
    for (int i = 0; i < 50000; ++i) cachedAssets.push_back({"k" + std::to_string(i), "many/" + std::to_string(i) + ".txt", "x"});
    vexel_test::writeFileContents(storage + "project.manifest", manifestJson("1.9", cachedAssets, server->url("/files/")));
    vexel_test::writeFileContents(storage + "many/7.txt", "old");
    vexel_test::writeFileContents(storage + "pack/inner.txt", "unpacked by the old update");
    vexel_test::writeFileContents(storage + "project.manifest.temp", "{}");
    // What a wipe of an earlier run left unfinished when the process ended.
    vexel_test::writeFileContents(dir + "/writable/assets.stale-1-0/left.txt", "left");
    writeLocalManifest("1.10", {{"a", "a.txt", "a of version 1"}});

    std::vector<Seen> seen;
    AssetsManagerEx* manager = makeManager(&seen);
    EXPECT_EQ(manager->getLocalManifest()->getVersion(), "1.10") << "1.10 is newer than 1.9";
    ASSERT_TRUE(std::filesystem::is_directory(storage));
    for (const auto& entry : std::filesystem::directory_iterator(storage)) {
        EXPECT_EQ(entry.path().filename(), AssetsManagerEx::OWN_FOLDER_MARK) << "the old cache is gone as the manager is made";
    }
    files->purgeCachedEntries();
    EXPECT_EQ(files->getStringFromFile("pack/inner.txt"), "");
    EXPECT_EQ(files->getStringFromFile("a.txt"), "a of version 1");

    // The cache was moved aside; a worker removes it.
    auto leftovers = [&] {
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dir + "/writable")) {
            if (entry.path().filename().string().find(".stale-") != std::string::npos) ++count;
        }
        return count;
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (leftovers() > 0 && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(leftovers(), 0);
    manager->release();
}

TEST(AssetsManagerVersions, CompareByParts)
{
    struct Case {
        const char* a;
        const char* b;
        int sign;
    } cases[] = {{"1.10", "1.9", 1}, {"1.2", "1.2", 0}, {"1.2", "1.10", -1}, {"1.0", "1.00", 0},
                 {"2", "1.9.9", 1},  {"1.2", "1.2.1", -1}, {"1.2a", "1.2b", -1}, {"", "", 0}};
    for (const Case& c : cases) {
        const int order = AssetsManagerEx::compareVersions(c.a, c.b);
        EXPECT_EQ((order > 0) - (order < 0), c.sign) << c.a << " vs " << c.b;
    }
}

TEST_F(AssetsManagerTest, ListenersHearTheirOwnManagerOnly)
{
    std::vector<Seen> first, second;
    // The first cannot work (its storage folder is refused), so it reports at once.
    AssetsManagerEx* one = makeManager(&first, dir + "/elsewhere/");
    AssetsManagerEx* two = makeManager(&second, dir + "/writable/other/");
    EXPECT_NE(one->getEventName(), two->getEventName());
    one->checkUpdate();
    EXPECT_FALSE(first.empty());
    EXPECT_TRUE(second.empty());

    auto* orphan = EventListenerAssetsManagerEx::create(nullptr, [](EventAssetsManagerEx*) {});
    ASSERT_NE(orphan, nullptr);
    EXPECT_FALSE(orphan->checkAvailable());

    // A manager takes its listeners with it.
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    const std::string name = one->getEventName();
    one->release();
    PoolManager::getInstance()->getCurrentPool()->clear(); // the manager's last reference
    EventCustom stray(name);
    first.clear();
    dispatcher->dispatchEvent(&stray);
    EXPECT_TRUE(first.empty());
    two->release();
}

TEST_F(AssetsManagerTest, AManagerWorksThroughTheFileUtilitiesAndDispatcherOfTheMoment)
{
    // A director purged or made again replaces both while a script's manager lives on: the old
    // ones are freed here, so a manager that kept them would use them freed.
    serveVersion("2.0", {{"a", "a.txt", "a of version 2"}});
    std::vector<Seen> before, seen;
    AssetsManagerEx* manager = makeManager(&before);
    FileUtils::setDelegate(nullptr);
    files = FileUtils::getInstance();
    files->setWritablePath(dir + "/writable/");
    auto* dispatcher = new EventDispatcher();
    dispatcher->setEnabled(true);
    Director::getInstance()->setEventDispatcher(dispatcher);
    dispatcher->release();
    dispatcher->addEventListenerWithFixedPriority(
        EventListenerAssetsManagerEx::create(manager, [&seen](EventAssetsManagerEx* event) {
            if (event) seen.push_back({event->getEventCode(), event->getAssetId(), event->getMessage(), 0, 0});
        }),
        1);
    manager->update();
    ASSERT_TRUE(pumpUntil([&] { return ended(seen); }));
    EXPECT_TRUE(saw(seen, Code::UPDATE_FINISHED)) << journal(seen);
    EXPECT_TRUE(before.empty());
    EXPECT_EQ(files->getStringFromFile("a.txt"), "a of version 2");
    manager->release();
}

TEST(Manifest, SearchPathsGoInFrontInTheManifestsOwnOrder)
{
    const std::string dir = vexel_test::ownFolder("search");
    for (const char* folder : {"first", "second"}) vexel_test::writeFileContents(dir + "/" + folder + "/same.txt", folder);
    vexel_test::writeFileContents(dir + "/project.manifest", "{\"version\": \"1\", \"searchPaths\": [\"first\", \"second/\"]}");
    FileUtils* files = FileUtils::getInstance();
    const std::vector<std::string> saved = files->getSearchPaths();
    const std::string earlier = vexel_test::ownFolder("earlier") + "/";
    files->setSearchPaths({earlier});
    Manifest manifest(dir + "/project.manifest");
    ASSERT_TRUE(manifest.isLoaded());
    manifest.prependSearchPaths();
    const std::string root = dir + "/";
    EXPECT_EQ(files->getSearchPaths(), (std::vector<std::string>{root + "first/", root + "second/", root, earlier, ""}))
        << "then the default resource root";
    files->purgeCachedEntries();
    EXPECT_EQ(files->getStringFromFile("same.txt"), "first");
    files->setSearchPaths(saved);
}

TEST(Manifest, RefusedFilesSayWhyAndDeepNestingNeitherCrashesNorLoads)
{
    const std::string dir = vexel_test::ownFolder("refused");
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const std::string deepObjects = [] {
        std::string text;
        for (int i = 0; i < 100000; ++i) text += "{\"a\":";
        return text + "1" + std::string(100000, '}');
    }();
    const std::string atTheLimit = std::string(Manifest::MAX_NESTING - 1, '[') + std::string(Manifest::MAX_NESTING - 1, ']');
    struct Case {
        const char* name;
        std::string text;
        const char* logged; // null: loads
    } cases[] = {
        {"deep arrays", "{\"version\": \"1\", \"x\": " + deep + "}", "deeper than"},
        {"deep objects", "{\"version\": \"1\", \"x\": " + deepObjects + "}", "deeper than"},
        {"deep root", deep, "deeper than"},
        {"broken", "{\"version\": \"1\",", "is refused: "},
        {"trailing text", "{\"version\": \"1\"} x", "is refused: "},
        {"not an object", "[1, 2]", "not a JSON object"},
        {"at the limit", "{\"version\": \"1\", \"x\": " + atTheLimit + "}", nullptr},
    };
    for (const Case& c : cases) {
        const std::string path = dir + "/" + c.name + ".manifest";
        vexel_test::writeFileContents(path, c.text);
        LogCapture log;
        Manifest manifest;
        manifest.parse(path);
        EXPECT_EQ(manifest.isLoaded(), c.logged == nullptr) << c.name;
        if (!c.logged) {
            EXPECT_EQ(manifest.getVersion(), "1");
            // Written back and read again, with an output that stays proportional to the input.
            ASSERT_TRUE(manifest.saveToFile(dir + "/saved.manifest"));
            const std::string saved = vexel_test::readFileContents(dir + "/saved.manifest");
            EXPECT_LT(saved.size(), 4u * Manifest::MAX_NESTING * Manifest::MAX_NESTING * 2) << c.name;
            Manifest again(dir + "/saved.manifest");
            EXPECT_TRUE(again.isLoaded());
            continue;
        }
        EXPECT_TRUE(log.contains(path + " is refused")) << c.name;
        EXPECT_TRUE(log.contains(c.logged)) << c.name;
        // A refused file leaves nothing behind for the writer either.
        ASSERT_TRUE(manifest.saveToFile(dir + "/saved.manifest"));
        EXPECT_LT(vexel_test::readFileContents(dir + "/saved.manifest").size(), 32u) << c.name;
    }
}

TEST(Manifest, ReadsEachKeyWithItsDefaultAndWritesDownloadStatesBack)
{
    const std::string dir = vexel_test::ownFolder("manifest-read");
    vexel_test::writeFileContents(dir + "/project.manifest",
              "{\"packageUrl\": \"https://h/p\", \"version\": \"1.0\", \"groupVersions\": {\"g\": 3},"
              " \"assets\": {\"a\": {\"md5\": \"x\"}, \"b\": {\"md5\": \"y\", \"path\": \"d/b\", \"compressed\": 1,"
              " \"downloadState\": \"2\"}}, \"searchPaths\": [\"res\", 5, \"src/\"], \"extra\": [1]}");
    Manifest manifest(dir + "/project.manifest");
    ASSERT_TRUE(manifest.isLoaded());
    EXPECT_EQ(manifest.getPackageUrl(), "https://h/p/");
    const auto& assets = manifest.getAssets();
    EXPECT_EQ(assets.at("a").path, "a");
    EXPECT_FALSE(assets.at("b").compressed);
    EXPECT_EQ(assets.at("b").downloadState, 0);
    const std::string root = dir + "/";
    EXPECT_EQ(manifest.getSearchPaths(), (std::vector<std::string>{root, root + "src/", root + "res/"}));

    Manifest other;
    vexel_test::writeFileContents(dir + "/other.manifest", "{\"version\": \"1.0\", \"groupVersions\": {\"g\": \"0\"},"
                                       " \"assets\": {\"a\": {\"md5\": \"x\"}, \"b\": {\"md5\": \"z\"}, \"c\": {\"md5\": \"w\"}}}");
    other.parse(dir + "/other.manifest");
    EXPECT_TRUE(manifest.versionEquals(&other)) << "a group version that is not a string counts as \"0\"";
    const auto diff = manifest.genDiff(&other);
    ASSERT_EQ(diff.size(), 2u);
    EXPECT_EQ(diff.at("b").type, Manifest::DiffType::MODIFIED);
    EXPECT_EQ(diff.at("c").type, Manifest::DiffType::ADDED);

    manifest.setAssetDownloadState("a", Manifest::DownloadState::DOWNLOADED);
    ASSERT_TRUE(manifest.saveToFile(dir + "/saved.manifest"));
    EXPECT_NE(vexel_test::readFileContents(dir + "/saved.manifest").find("\"downloadState\": 2"), std::string::npos);
    EXPECT_NE(vexel_test::readFileContents(dir + "/saved.manifest").find("\"extra\""), std::string::npos);
    Manifest saved(dir + "/saved.manifest");
    EXPECT_EQ(saved.getAssets().at("a").downloadState, 2);
    network::DownloadUnits units;
    saved.genResumeAssetsList(&units);
    ASSERT_EQ(units.size(), 1u);
    EXPECT_EQ(units.at("b").srcUrl, "https://h/p/d/b");
    EXPECT_EQ(units.at("b").checksum, "y");
}
