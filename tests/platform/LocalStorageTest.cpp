#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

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

namespace {

// Runs a statement on a database of its own connection; the first column of each row in `rows`.
bool runSql(const std::string& path, const char* sql, std::vector<std::string>* rows = nullptr)
{
    sqlite3* db = nullptr;
    bool ok = sqlite3_open(path.c_str(), &db) == SQLITE_OK;
    ok = ok && sqlite3_exec(
                   db, sql,
                   [](void* out, int columns, char** values, char**) {
                       if (out && columns > 0) static_cast<std::vector<std::string>*>(out)->push_back(values[0] ? values[0] : "");
                       return 0;
                   },
                   rows, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

} // namespace

TEST_F(LocalStorageTest, KeysAndValuesKeepTheirZeroBytes)
{
    ASSERT_TRUE(localStorageInit(scratchDatabase("storage-zeros.sqlite")));
    const std::string ab("a\0b", 3), ac("a\0c", 3), value("x\0y", 3);
    ASSERT_TRUE(localStorageSetItem(ab, "one"));
    ASSERT_TRUE(localStorageSetItem(ac, value));
    std::string out;
    EXPECT_TRUE(localStorageGetItem(ab, out));
    EXPECT_EQ(out, "one");
    EXPECT_TRUE(localStorageGetItem(ac, out));
    EXPECT_EQ(out, value);
    EXPECT_FALSE(localStorageGetItem("a", out)) << "a key that a zero byte ends is another key";
    EXPECT_TRUE(localStorageRemoveItem(ab));
    EXPECT_TRUE(localStorageGetItem(ac, out));
}

TEST_F(LocalStorageTest, ADatabaseOfTheEarlierFormReadsTheSame)
{
    // Rows as the store always wrote them: text bound up to its end, in a rollback-journal file.
    const std::string path = scratchDatabase("storage-earlier.sqlite");
    ASSERT_TRUE(runSql(path, "CREATE TABLE IF NOT EXISTS data(key TEXT PRIMARY KEY,value TEXT);"
                             "INSERT INTO data VALUES('level','four');"
                             "INSERT INTO data VALUES('caf\xC3\xA9','\xE2\x82\xAC 5');"
                             "INSERT INTO data VALUES('js_error','main.js:3:Error: kept\n');"));
    ASSERT_TRUE(localStorageInit(path));
    std::string value;
    EXPECT_TRUE(localStorageGetItem("level", value));
    EXPECT_EQ(value, "four");
    EXPECT_TRUE(localStorageGetItem("caf\xC3\xA9", value));
    EXPECT_EQ(value, "\xE2\x82\xAC 5");
    EXPECT_TRUE(localStorageGetItem("js_error", value));
    EXPECT_EQ(value, "main.js:3:Error: kept\n");
    ASSERT_TRUE(localStorageSetItem("level", "five"));
    localStorageFree();

    // What it writes is the same text, in the same table, in a file that stays whole.
    std::vector<std::string> rows;
    ASSERT_TRUE(runSql(path, "SELECT typeof(value) || ' ' || hex(value) FROM data WHERE key='level';", &rows));
    EXPECT_EQ(rows, std::vector<std::string>{"text 66697665"});
    rows.clear();
    ASSERT_TRUE(runSql(path, "PRAGMA integrity_check;", &rows));
    EXPECT_EQ(rows, std::vector<std::string>{"ok"});
}

// A process killed while it saves keeps every item whose setItem had returned: a child stores items
// and reports each once its call answered; it is killed after a number of them that differs each
// round, in the middle of the next, thirty times over one database.
TEST_F(LocalStorageTest, ItemsStoredBeforeAKillSurviveIt)
{
    const std::string path = scratchDatabase("storage-killed.sqlite");
    std::mt19937 random(7);
    for (int round = 0; round < 30; ++round) {
        int reports[2];
        ASSERT_EQ(pipe(reports), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(reports[0]);
            if (!localStorageInit(path)) _exit(2);
            for (int32_t i = 0; i < 100000; ++i) {
                const std::string n = std::to_string(round) + "." + std::to_string(i);
                if (!localStorageSetItem("item " + n, "value " + n)) _exit(3);
                if (write(reports[1], &i, sizeof(i)) != sizeof(i)) _exit(4);
            }
            _exit(0);
        }
        close(reports[1]);
        const int32_t killAfter = std::uniform_int_distribution<int32_t>(1, 40)(random);
        int32_t reported = -1, next = 0;
        while (reported + 1 < killAfter && read(reports[0], &next, sizeof(next)) == sizeof(next)) reported = next;
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // Reports written before the kill are items that were stored.
        while (read(reports[0], &next, sizeof(next)) == sizeof(next)) reported = next;
        close(reports[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the child ended by itself, " << status;

        ASSERT_TRUE(localStorageInit(path));
        for (int32_t i = 0; i <= reported; ++i) {
            const std::string n = std::to_string(round) + "." + std::to_string(i);
            std::string value;
            ASSERT_TRUE(localStorageGetItem("item " + n, value)) << "item " << n << " of " << reported;
            ASSERT_EQ(value, "value " + n);
        }
        localStorageFree();
    }
    std::vector<std::string> rows;
    ASSERT_TRUE(runSql(path, "PRAGMA integrity_check;", &rows));
    EXPECT_EQ(rows, std::vector<std::string>{"ok"});
}
