#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "hostkit/foundation/Bundle.h"
#include "tests/support/ScratchFolder.h"

namespace {

bool isFolder(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace

TEST(Bundle, FindsResourcesByFolderAndName)
{
    const std::string root = vexel_test::ownFolder("bundle-root");
    mkdir((root + "/ui").c_str(), 0777);
    std::ofstream(root + "/top.png") << "x";
    std::ofstream(root + "/ui/button.png") << "x";

    hostkit::Bundle& bundle = hostkit::Bundle::main();
    const std::string previous = bundle.resourcePath();
    bundle.setResourcePath(root + "/");
    EXPECT_EQ(bundle.resourcePath(), root);
    EXPECT_EQ(bundle.pathForResource("top.png", ""), root + "/top.png");
    EXPECT_EQ(bundle.pathForResource("button.png", "ui/"), root + "/ui/button.png");
    EXPECT_EQ(bundle.pathForResource("button.png", "ui"), root + "/ui/button.png");
    EXPECT_EQ(bundle.pathForResource("button.png", ""), "");
    EXPECT_EQ(bundle.pathForResource("", "ui/"), "");
    bundle.setResourcePath(previous);
}

TEST(Bundle, DocumentsDirectoryIsTheSettingOrFollowsXDG)
{
    const std::string base = vexel_test::ownFolder("documents");
    hostkit::setDocumentsDirectory(base + "/saves/");
    EXPECT_EQ(hostkit::documentsDirectory(), base + "/saves");
    EXPECT_TRUE(isFolder(base + "/saves"));

    const char* saved = std::getenv("XDG_DATA_HOME");
    const std::string savedValue = saved ? saved : "";
    setenv("XDG_DATA_HOME", (base + "/xdg").c_str(), 1);
    hostkit::setDocumentsDirectory("");
    EXPECT_EQ(hostkit::documentsDirectory(), base + "/xdg/vexel");
    EXPECT_TRUE(isFolder(base + "/xdg/vexel"));
    if (saved) {
        setenv("XDG_DATA_HOME", savedValue.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
}
