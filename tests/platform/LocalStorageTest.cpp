#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/support/ScratchFolder.h"
#include "vexel/platform/VXLocalStorage.h"

using namespace vexel;

namespace {

std::string scratchDatabase(const char* name)
{
    std::string path = vexel_test::ownFolder() + "/" + name;
    std::remove(path.c_str());
    return path;
}

struct LocalStorageTest : ::testing::Test {
    void TearDown() override { localStorageFree(); }
};

} // namespace

TEST_F(LocalStorageTest, ReplacesValuesAndKeepsThemAcrossReopening)
{
    const std::string path = scratchDatabase((std::string("storage-") + kLocalStorageFileName).c_str());
    ASSERT_TRUE(localStorageInit(path));
    EXPECT_TRUE(localStorageSetItem("score", "10"));
    EXPECT_TRUE(localStorageSetItem("score", "20"));
    // Keys that would change a statement pasted together from text are stored as they are.
    const std::string hostile = "x'); DROP TABLE data; --";
    EXPECT_TRUE(localStorageSetItem(hostile, "it's \"quoted\""));
    localStorageFree();

    ASSERT_TRUE(localStorageInit(path));
    std::string value;
    EXPECT_TRUE(localStorageGetItem("score", value));
    EXPECT_EQ(value, "20");
    EXPECT_TRUE(localStorageGetItem(hostile, value));
    EXPECT_EQ(value, "it's \"quoted\"");
}

TEST_F(LocalStorageTest, MissingKeysRemovalAndClear)
{
    ASSERT_TRUE(localStorageInit(""));
    std::string value = "untouched";
    bool failed = true;
    EXPECT_FALSE(localStorageGetItem("never", value, &failed));
    EXPECT_FALSE(failed);
    EXPECT_EQ(value, "untouched");

    EXPECT_TRUE(localStorageRemoveItem("never"));
    ASSERT_TRUE(localStorageSetItem("a", "1"));
    ASSERT_TRUE(localStorageSetItem("b", "2"));
    EXPECT_TRUE(localStorageRemoveItem("a"));
    EXPECT_FALSE(localStorageGetItem("a", value));
    EXPECT_TRUE(localStorageGetItem("b", value));
    EXPECT_TRUE(localStorageClear());
    EXPECT_FALSE(localStorageGetItem("b", value));
}

TEST_F(LocalStorageTest, InMemoryStoreEndsWithFree)
{
    ASSERT_TRUE(localStorageInit(""));
    ASSERT_TRUE(localStorageSetItem("k", "v"));
    // A second init while open is ignored: the same store stays.
    EXPECT_TRUE(localStorageInit(scratchDatabase("storage-other.sqlite")));
    std::string value;
    EXPECT_TRUE(localStorageGetItem("k", value));
    localStorageFree();
    ASSERT_TRUE(localStorageInit(""));
    EXPECT_FALSE(localStorageGetItem("k", value));
}

TEST_F(LocalStorageTest, StoreThatFailedToOpenReportsFailureToEveryCall)
{
    const std::string path = vexel_test::ownFolder() + "/no-such-dir/nested/" + kLocalStorageFileName;
    EXPECT_FALSE(localStorageInit(path));
    EXPECT_FALSE(localStorageIsOpen());
    EXPECT_FALSE(localStorageSetItem("save", "data"));
    EXPECT_FALSE(localStorageRemoveItem("save"));
    EXPECT_FALSE(localStorageClear());
    std::string value;
    bool failed = false;
    EXPECT_FALSE(localStorageGetItem("save", value, &failed));
    EXPECT_TRUE(failed);
    // The store can still be opened later at a good path.
    EXPECT_TRUE(localStorageInit(""));
}
