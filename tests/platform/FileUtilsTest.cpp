#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <minizip/zip.h>
#include <openssl/evp.h>

#include "hostkit/foundation/Bundle.h"
#include "tests/renderer/LogCapture.h"
#include "vexel/core/VXLimits.h"
#include "vexel/platform/VXFileUtils.h"
#include "tests/support/ScratchFolder.h"

using vexel::Data;
using vexel::FileUtils;
using vexel::Value;
using vexel::ValueMap;
using vexel::ValueVector;

namespace {

void writeFile(const std::string& path, const std::string& bytes)
{
    const size_t slash = path.rfind('/');
    vexel_test::makeFolder(path.substr(0, slash));
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool exists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

// Every test gets its own bundle and writable folder, and a fresh singleton over them.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = vexel_test::ownFolder("files");
        bundle = root + "/bundle";
        writable = root + "/writable";
        mkdir(bundle.c_str(), 0777);
        mkdir(writable.c_str(), 0777);
        previousBundle = hostkit::Bundle::main().resourcePath();
        hostkit::Bundle::main().setResourcePath(bundle);
        hostkit::setDocumentsDirectory(writable);
        FileUtils::destroyInstance();
        files = FileUtils::getInstance();
        ASSERT_NE(files, nullptr);
    }
    void TearDown() override
    {
        FileUtils::destroyInstance();
        hostkit::Bundle::main().setResourcePath(previousBundle);
        hostkit::setDocumentsDirectory("");
    }

    std::string root, bundle, writable, previousBundle;
    FileUtils* files = nullptr;
};

// A FileUtils that finds nothing and records every path it was asked about.
class RecordingFileUtils : public FileUtils {
public:
    RecordingFileUtils() { init(); }
    std::string getWritablePath() const override { return _writablePath; }
    bool isFileExistInternal(const std::string& path) const override
    {
        tried.push_back(path);
        return false;
    }
    mutable std::vector<std::string> tried;
};

} // namespace

TEST(FileUtilsResolution, TriesEverySearchPathWithEveryResolutionInOrder)
{
    RecordingFileUtils files;
    files.setSearchPaths({"a/", ""});
    files.setSearchResolutionsOrder({"hd/", ""});
    EXPECT_EQ(files.fullPathForFilename("x/y.png"), "");
    EXPECT_EQ(files.tried, (std::vector<std::string>{"a/x/hd/y.png", "a/x/y.png", "x/hd/y.png", "x/y.png"}));

    files.tried.clear();
    EXPECT_EQ(files.fullPathForFilename("/abs/y.png"), "/abs/y.png");
    EXPECT_EQ(files.fullPathForFilename(""), "");
    EXPECT_TRUE(files.tried.empty());
}

TEST(FileUtilsResolution, SearchPathsGetTheRootPrefixAndTrailingSlashes)
{
    RecordingFileUtils files;
    files.setSearchPaths({});
    EXPECT_EQ(files.getSearchPaths(), (std::vector<std::string>{""}));

    files.setDefaultResourceRootPath("/r/");
    files.setSearchPaths({"b", "/abs", "/r/"});
    EXPECT_EQ(files.getSearchPaths(), (std::vector<std::string>{"/r/b/", "/abs/", "/r/"}));
    files.setSearchPaths({"b"});
    EXPECT_EQ(files.getSearchPaths(), (std::vector<std::string>{"/r/b/", "/r/"}));
    files.addSearchPath("c", true);
    EXPECT_EQ(files.getSearchPaths().front(), "/r/c/");

    files.setSearchResolutionsOrder({"hd"});
    EXPECT_EQ(files.getSearchResolutionsOrder(), (std::vector<std::string>{"hd/", ""}));
    files.setSearchResolutionsOrder({"", "sd"});
    EXPECT_EQ(files.getSearchResolutionsOrder(), (std::vector<std::string>{"", "sd/"}));
    files.addSearchResolutionsOrder("ipad", true);
    EXPECT_EQ(files.getSearchResolutionsOrder().front(), "ipad/");
}

TEST(FileUtilsResolution, RelativeFileAndExtension)
{
    RecordingFileUtils files;
    EXPECT_EQ(files.fullPathFromRelativeFile("b.png", "ui/a.plist"), "ui/b.png");
    EXPECT_EQ(files.fullPathFromRelativeFile("b.png", "a.plist"), "b.png");

    const std::pair<const char*, const char*> extensions[] = {
        {"dir/Image.PNG", ".png"}, {"dir.old/file", ".old/file"}, {"noextension", ""}, {"a.tar.GZ", ".gz"}};
    for (const auto& e : extensions) EXPECT_EQ(files.getFileExtension(e.first), e.second) << e.first;
}

TEST(FileUtilsResolution, NamesInsideALoadedFileStayBelowItsFolder)
{
    RecordingFileUtils files;
    const std::pair<const char*, bool> names[] = {
        {"b.png", true},       {"sub/b.png", true},   {"a..b.png", true},  {"./b.png", true},
        {"../b.png", false},   {"sub/../../b.png", false}, {"sub\\..\\..\\b.png", false},
        {"..", false},         {"/etc/passwd", false}, {"\\share\\b.png", false}, {"", false},
    };
    for (const auto& n : names) EXPECT_EQ(files.isConfinedReference(n.first), n.second) << n.first;
    EXPECT_EQ(files.fullPathForReferencedFile("b.png", "ui/a.plist"), "ui/b.png");
}

TEST(FileUtilsResolution, NamesInsideALoadedFileMayClimbOnlyInsideTheGamesFolders)
{
    RecordingFileUtils files;
    files.setSearchPaths({"/game/res/"});
    files.setWritablePath("/home/u/docs/");
    const struct {
        const char* name;
        const char* referrer;
        const char* path; // "" when refused
    } cases[] = {
        {"b.png", "/elsewhere/a.plist", "/elsewhere/b.png"}, // below its own folder, as before
        {"../b.png", "ui/a.plist", "b.png"},                  // found through the search paths
        {"../../b.png", "ui/a.plist", ""},
        {"../images/b.png", "/game/res/maps/a.tmx", "/game/res/images/b.png"},
        {"./../x/./b.png", "/home/u/docs/update/a.plist", "/home/u/docs/x/b.png"},
        {"../../b.png", "/game/res/maps/a.tmx", ""},        // the parent of the search path
        {"../b.png", "/elsewhere/a.plist", ""},
        {"../../../../../etc/passwd", "/game/res/a/a.tmx", ""},
        {"..\\..\\..\\b.png", "/game/res/maps/a.tmx", ""},
        {"/game/res/b.png", "/game/res/a.plist", ""},     // absolute names stay refused
        {"", "/game/res/a.plist", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(files.fullPathForReferencedFile(c.name, c.referrer), c.path) << c.name;
}

TEST_F(FileUtilsTest, FindsFilesInTheBundleAndInAbsoluteSearchPaths)
{
    writeFile(bundle + "/img.png", "bundle");
    writeFile(bundle + "/ui/hd/button.png", "hd");
    writeFile(writable + "/img.png", "update");

    files->setSearchResolutionsOrder({"hd/"});
    EXPECT_EQ(files->fullPathForFilename("img.png"), bundle + "/img.png");
    EXPECT_EQ(files->fullPathForFilename("ui/button.png"), bundle + "/ui/hd/button.png");
    EXPECT_EQ(files->fullPathForFilename("missing.png"), "");
    EXPECT_TRUE(files->isFileExist("img.png"));
    EXPECT_TRUE(files->isFileExist(writable + "/img.png"));
    EXPECT_FALSE(files->isFileExist(writable + "/none.png"));

    // The cache keeps the old answer until it is purged.
    files->addSearchPath(writable, true);
    EXPECT_EQ(files->fullPathForFilename("img.png"), bundle + "/img.png");
    files->purgeCachedEntries();
    EXPECT_EQ(files->fullPathForFilename("img.png"), writable + "/img.png");
    EXPECT_EQ(files->getStringFromFile("img.png"), "update");
}

TEST_F(FileUtilsTest, FilenameLookupRenamesOnlyWithVersionOne)
{
    writeFile(bundle + "/new.png", "new");
    writeFile(bundle + "/old.png", "old");
    ValueMap metadata{{"version", Value(1)}};
    ValueMap names{{"old.png", Value("new.png")}};
    ValueMap lookup{{"metadata", Value(metadata)}, {"filenames", Value(names)}};
    ASSERT_TRUE(files->writeValueMapToFile(lookup, bundle + "/lookup.plist"));
    ValueMap wrongVersion{{"metadata", Value(ValueMap{{"version", Value(2)}})}, {"filenames", Value(names)}};
    ASSERT_TRUE(files->writeValueMapToFile(wrongVersion, bundle + "/lookup2.plist"));

    files->loadFilenameLookup("lookup2.plist");
    EXPECT_EQ(files->fullPathForFilename("old.png"), bundle + "/old.png");
    files->loadFilenameLookup("lookup.plist");
    EXPECT_EQ(files->fullPathForFilename("old.png"), bundle + "/new.png");
    EXPECT_EQ(files->fullPathFromRelativeFile("old.png", "ui/a.plist"), "ui/new.png");
}

namespace {

std::string encryptHeader(const std::string& plain80, const std::string& key)
{
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    unsigned char out[96];
    int written = 0;
    EVP_EncryptInit_ex(context, EVP_aes_256_ecb(), nullptr, reinterpret_cast<const unsigned char*>(key.data()),
                       nullptr);
    EVP_CIPHER_CTX_set_padding(context, 0);
    EVP_EncryptUpdate(context, out, &written, reinterpret_cast<const unsigned char*>(plain80.data()), 80);
    EVP_CIPHER_CTX_free(context);
    return std::string(reinterpret_cast<char*>(out), static_cast<size_t>(written));
}

std::string asString(const Data& data)
{
    return std::string(reinterpret_cast<const char*>(data.getBytes()), static_cast<size_t>(data.getSize()));
}

} // namespace

TEST_F(FileUtilsTest, DecryptsArmatureImageHeaders)
{
    std::string plain(80, '\0');
    for (size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<char>(i * 7 + 1);
    const std::string tail = "the rest of the image";
    const std::string file = encryptHeader(plain, "c09d14f7e2a5b83160fd9c4e07b1a2d3") + tail;
    writeFile(bundle + "/anims/armatures/hero.png", file);
    writeFile(bundle + "/anims/hero.png", file);
    writeFile(bundle + "/armatures/hero.PNG", file);
    writeFile(bundle + "/armatures/short.png", "only a few bytes");

    Data decrypted = files->getDataFromFile("anims/armatures/hero.png");
    ASSERT_EQ(decrypted.getSize(), static_cast<ssize_t>(file.size() - 16));
    EXPECT_EQ(asString(decrypted), plain.substr(0, 64) + tail);
    EXPECT_EQ(asString(files->getDataFromFile("anims/hero.png")), file);
    EXPECT_EQ(asString(files->getDataFromFile("armatures/hero.PNG")), file);
    // Too short to hold the header: returned as it is, never read past its end.
    EXPECT_EQ(asString(files->getDataFromFile("armatures/short.png")), "only a few bytes");
    // The name the caller passed decides, not the resolved path.
    EXPECT_EQ(asString(files->getDataFromFile(bundle + "/anims/armatures/hero.png")), asString(decrypted));

    const std::string otherKey = "0123456789abcdef0123456789abcdef";
    EXPECT_FALSE(FileUtils::setImageHeaderKey("short"));
    ASSERT_TRUE(FileUtils::setImageHeaderKey(otherKey));
    writeFile(bundle + "/armatures/other.png", encryptHeader(plain, otherKey) + tail);
    EXPECT_EQ(asString(files->getDataFromFile("armatures/other.png")), plain.substr(0, 64) + tail);
    ASSERT_TRUE(FileUtils::setImageHeaderKey("c09d14f7e2a5b83160fd9c4e07b1a2d3"));
}

TEST_F(FileUtilsTest, ReadsWholeFilesAndTextUpToTheFirstZero)
{
    writeFile(bundle + "/zero.txt", std::string("ab\0cd", 5));
    writeFile(bundle + "/empty.txt", "");
    mkdir((bundle + "/folder").c_str(), 0777);

    EXPECT_EQ(files->getStringFromFile("zero.txt"), "ab");
    EXPECT_EQ(files->getDataFromFile("zero.txt").getSize(), 5);
    EXPECT_EQ(files->getStringFromFile("empty.txt"), "");
    EXPECT_TRUE(files->getDataFromFile("empty.txt").isNull());
    EXPECT_TRUE(files->getDataFromFile("missing.txt").isNull());
    EXPECT_TRUE(files->getDataFromFile("").isNull());
    EXPECT_TRUE(files->getDataFromFile(bundle + "/folder").isNull());

    ssize_t size = -1;
    unsigned char* bytes = files->getFileData("zero.txt", "rb", &size);
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(size, 5);
    EXPECT_EQ(std::memcmp(bytes, "ab\0cd", 5), 0);
    std::free(bytes);
    EXPECT_EQ(files->getFileData("missing.txt", "rb", &size), nullptr);
    EXPECT_EQ(size, 0);
}

TEST_F(FileUtilsTest, ReadsOneEntryOfAZipArchive)
{
    const std::string archive = root + "/pack.zip";
    zipFile zip = zipOpen(archive.c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(zip, nullptr);
    const std::string content(5000, 'z');
    zip_fileinfo info{};
    ASSERT_EQ(zipOpenNewFileInZip(zip, "dir/Entry.txt", &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                  Z_DEFAULT_COMPRESSION),
              ZIP_OK);
    zipWriteInFileInZip(zip, content.data(), static_cast<unsigned>(content.size()));
    zipCloseFileInZip(zip);
    zipClose(zip, nullptr);

    ssize_t size = -1;
    unsigned char* bytes = files->getFileDataFromZip(archive, "dir/Entry.txt", &size);
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(size, 5000);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), 5000), content);
    std::free(bytes);

    EXPECT_EQ(files->getFileDataFromZip(archive, "dir/entry.txt", &size), nullptr);
    EXPECT_EQ(size, 0);
    EXPECT_EQ(files->getFileDataFromZip(root + "/none.zip", "dir/Entry.txt", &size), nullptr);
    EXPECT_EQ(files->getFileDataFromZip("", "dir/Entry.txt", &size), nullptr);

    // The same entry declaring almost 2 GiB, in its local header and in the central directory.
    std::ifstream in(archive, std::ios::binary);
    std::string packed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    const auto declare = [&](const char* signature, size_t offset) {
        const size_t at = packed.find(signature, 0, 4);
        ASSERT_NE(at, std::string::npos);
        const char length[4] = {'\xF0', '\xFF', '\xFF', '\x7F'};
        packed.replace(at + offset, 4, length, 4);
    };
    declare("PK\x03\x04", 22);
    declare("PK\x01\x02", 24);
    std::ofstream(archive, std::ios::binary | std::ios::trunc) << packed;
    LogCapture logs;
    EXPECT_EQ(files->getFileDataFromZip(archive, "dir/Entry.txt", &size), nullptr);
    EXPECT_EQ(size, 0);
    ASSERT_EQ(LogCapture::lines().size(), 1u);
    EXPECT_TRUE(logs.contains("dir/Entry.txt: inflated length 2147483632 is over the limit of " +
                              std::to_string(vexel::limits::kMaxInflatedBytes)))
        << LogCapture::lines()[0];
}

TEST_F(FileUtilsTest, WritesAtomicallyAndReportsFailure)
{
    const std::string path = writable + "/save.txt";
    EXPECT_TRUE(files->writeStringToFile("first", path));
    EXPECT_TRUE(files->writeStringToFile("second", path));
    EXPECT_EQ(readFile(path), "second");
    EXPECT_TRUE(files->writeStringToFile("", path));
    EXPECT_EQ(readFile(path), "");

    Data data;
    data.copy(reinterpret_cast<const unsigned char*>("\x01\x02\x03"), 3);
    EXPECT_TRUE(files->writeDataToFile(data, writable + "/bytes.bin"));
    EXPECT_EQ(readFile(writable + "/bytes.bin"), "\x01\x02\x03");

    EXPECT_FALSE(files->writeStringToFile("lost", writable + "/missing/save.txt"));
    EXPECT_FALSE(files->writeDataToFile(data, writable));
    // Only the files written are left: no temporary files.
    const auto entries = std::filesystem::directory_iterator(writable);
    EXPECT_EQ(std::distance(begin(entries), end(entries)), 2);
}

TEST_F(FileUtilsTest, ManagesFilesAndFolders)
{
    EXPECT_TRUE(files->createDirectory(writable + "/a/b/"));
    EXPECT_TRUE(files->isDirectoryExist(writable + "/a/"));
    EXPECT_TRUE(files->isDirectoryExist(writable + "/a/b"));
    EXPECT_TRUE(files->createDirectory(writable + "/c/d"));
    EXPECT_TRUE(files->isDirectoryExist(writable + "/c/d"));
    EXPECT_TRUE(files->createDirectory("plainname"));
    EXPECT_FALSE(exists("plainname"));
    writeFile(bundle + "/file.txt", "abc");
    EXPECT_FALSE(files->createDirectory(bundle + "/file.txt/sub/"));

    mkdir((bundle + "/levels").c_str(), 0777);
    EXPECT_TRUE(files->isDirectoryExist("levels"));
    EXPECT_FALSE(files->isDirectoryExist("nolevels"));

    writeFile(writable + "/a/b/f.txt", "12345");
    EXPECT_EQ(files->getFileSize(writable + "/a/b/f.txt"), 5);
    EXPECT_EQ(files->getFileSize(writable + "/a/b/none.txt"), -1);
    EXPECT_EQ(files->getFileSize("unresolvable.txt"), 0);
    EXPECT_EQ(files->getFileSize("file.txt"), 3);

    EXPECT_TRUE(files->renameFile(writable + "/a/b/", "f.txt", "g.txt"));
    EXPECT_TRUE(exists(writable + "/a/b/g.txt"));
    EXPECT_TRUE(files->renameFile(writable + "/a/b/g.txt", writable + "/h.txt"));
    EXPECT_FALSE(files->renameFile(writable + "/a/b/g.txt", writable + "/i.txt"));
    EXPECT_TRUE(files->removeFile(writable + "/h.txt"));
    EXPECT_FALSE(files->removeFile(writable + "/h.txt"));

    writeFile(writable + "/a/b/deep/x.txt", "x");
    EXPECT_FALSE(files->removeDirectory(writable + "/a"));
    EXPECT_TRUE(exists(writable + "/a/b/deep/x.txt"));
    EXPECT_TRUE(files->removeDirectory(writable + "/a/"));
    EXPECT_FALSE(exists(writable + "/a"));
    EXPECT_FALSE(files->removeDirectory(writable + "/gone/"));
}

TEST_F(FileUtilsTest, WritablePathIsTheSettingOrTheDocumentsFolder)
{
    EXPECT_EQ(files->getWritablePath(), writable + "/");
    files->setWritablePath(root + "/other/");
    EXPECT_EQ(files->getWritablePath(), root + "/other/");
    files->setWritablePath("");
    EXPECT_EQ(files->getWritablePath(), writable + "/");
}

TEST_F(FileUtilsTest, PropertyListsConvertToValues)
{
    writeFile(bundle + "/kinds.plist",
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
              "<key>real</key><real>1.5</real>"
              "<key>int</key><integer>7</integer>"
              "<key>big</key><integer>4294967297</integer>"
              "<key>flag</key><true/>"
              "<key>name</key><string>hero</string>"
              "<key>when</key><date>2020-01-01T00:00:00Z</date>"
              "<key>blob</key><data>AAEC</data>"
              "<key>frames</key><array><integer>1</integer><data>AA==</data><dict><key>x</key><real>2</real></dict></array>"
              "</dict></plist>");
    ValueMap map = files->getValueMapFromFile("kinds.plist");
    ASSERT_EQ(map.size(), 6u);
    EXPECT_EQ(map.count("when"), 0u);
    EXPECT_EQ(map.count("blob"), 0u);
    EXPECT_EQ(map["real"].getType(), Value::Type::DOUBLE);
    EXPECT_DOUBLE_EQ(map["real"].asDouble(), 1.5);
    EXPECT_EQ(map["int"].getType(), Value::Type::INTEGER);
    EXPECT_EQ(map["int"].asInt(), 7);
    EXPECT_EQ(map["big"].asInt(), 1);
    EXPECT_EQ(map["flag"].getType(), Value::Type::BOOLEAN);
    EXPECT_EQ(map["name"].asString(), "hero");
    const ValueVector& frames = map["frames"].asValueVector();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1].asValueMap().at("x").getType(), Value::Type::DOUBLE);

    writeFile(bundle + "/list.plist", "<plist><array><string>a</string><false/></array></plist>");
    EXPECT_TRUE(files->getValueMapFromFile("list.plist").empty());
    EXPECT_TRUE(files->getValueMapFromFile("missing.plist").empty());
    ValueVector list = files->getValueVectorFromFile("list.plist");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].getType(), Value::Type::BOOLEAN);
    EXPECT_TRUE(files->getValueVectorFromFile("kinds.plist").empty());
}

TEST_F(FileUtilsTest, BinaryPropertyListDataKeepsFourByteRealsAsFloats)
{
    // bplist00 holding {"f": 0.5 as a 4-byte real}.
    const unsigned char list[] = {'b', 'p', 'l', 'i', 's', 't', '0', '0',
                                  0xD1, 0x01, 0x02,              // dict of one entry: key 1, value 2
                                  0x51, 'f',                     // "f"
                                  0x22, 0x3F, 0x00, 0x00, 0x00,  // 0.5f
                                  8, 11, 13,                     // offset table
                                  0, 0, 0, 0, 0, 0, 1, 1,        // trailer: sizes of offsets and references
                                  0, 0, 0, 0, 0, 0, 0, 3,        // three objects
                                  0, 0, 0, 0, 0, 0, 0, 0,        // the top object
                                  0, 0, 0, 0, 0, 0, 0, 18};      // where the offset table starts
    ValueMap map = files->getValueMapFromData(reinterpret_cast<const char*>(list), sizeof(list));
    ASSERT_EQ(map.size(), 1u);
    EXPECT_EQ(map["f"].getType(), Value::Type::FLOAT);
    EXPECT_FLOAT_EQ(map["f"].asFloat(), 0.5f);
    EXPECT_TRUE(files->getValueMapFromData("not a list", 10).empty());
    EXPECT_TRUE(files->getValueMapFromData(nullptr, 0).empty());
}

TEST_F(FileUtilsTest, WritingLeavesOutKindsAListCannotHold)
{
    ValueMap inner{{"depth", Value(2)}};
    ValueMap map{{"byte", Value(static_cast<unsigned char>(5))},
                 {"none", Value()},
                 {"name", Value("hero & <co>")},
                 {"scale", Value(0.25f)},
                 {"ratio", Value(2.5)},
                 {"on", Value(true)},
                 {"inner", Value(inner)},
                 {"list", Value(ValueVector{Value(1), Value(static_cast<unsigned char>(1)), Value("x")})}};
    const std::string path = writable + "/out.plist";
    ASSERT_TRUE(files->writeToFile(map, path));
    ValueMap back = files->getValueMapFromFile(path);
    EXPECT_EQ(back.size(), 6u);
    EXPECT_EQ(back.count("byte"), 0u);
    EXPECT_EQ(back.count("none"), 0u);
    EXPECT_EQ(back["name"].asString(), "hero & <co>");
    EXPECT_DOUBLE_EQ(back["scale"].asDouble(), 0.25);
    EXPECT_DOUBLE_EQ(back["ratio"].asDouble(), 2.5);
    EXPECT_TRUE(back["on"].asBool());
    EXPECT_EQ(back["inner"].asValueMap().at("depth").asInt(), 2);
    EXPECT_EQ(back["list"].asValueVector().size(), 2u);

    ASSERT_TRUE(files->writeValueVectorToFile(ValueVector{Value("a"), Value(3)}, writable + "/v.plist"));
    EXPECT_EQ(files->getValueVectorFromFile(writable + "/v.plist").size(), 2u);

    EXPECT_FALSE(files->writeValueMapToFile(map, writable + "/missing/out.plist"));
    EXPECT_FALSE(files->writeValueVectorToFile(ValueVector{}, writable + "/missing/v.plist"));
}

TEST(FileUtilsSingleton, DelegateReplacesTheInstance)
{
    FileUtils::destroyInstance();
    FileUtils* made = FileUtils::getInstance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(FileUtils::getInstance(), made);
    auto* recording = new RecordingFileUtils();
    FileUtils::setDelegate(recording);
    EXPECT_EQ(FileUtils::getInstance(), recording);
    FileUtils::setDelegate(nullptr);
    EXPECT_NE(FileUtils::getInstance(), nullptr);
    FileUtils::destroyInstance();
}
