#include <gtest/gtest.h>

#include <dirent.h>

#include <fstream>
#include <string>

#include <js/GCAPI.h>

#include "tests/scripting/ScriptHostFixture.h"

namespace {

// The threads of the process with the name given.
int threadsNamed(const std::string& name)
{
    int count = 0;
    DIR* tasks = opendir("/proc/self/task");
    if (!tasks) return -1;
    while (dirent* entry = readdir(tasks)) {
        if (entry->d_name[0] == '.') continue;
        std::ifstream comm(std::string("/proc/self/task/") + entry->d_name + "/comm");
        std::string line;
        if (std::getline(comm, line) && line == name) ++count;
    }
    closedir(tasks);
    return count;
}

// Its own suite, so its own process: the helper threads counted are this test's alone.
class ScriptHelperThreadsTest : public vexel_test::ScriptHostTest {};

// The script engine's background work (what a full collection leaves to sweep and free, the
// compilation of hot code) runs on the host's helper threads, which a start does not make: they
// come with the first work, never more than the engine was told of, and the engine makes none of
// its own. Collections one after another each wait for the last one's background work, and the
// host's shutdown for all of it, so work left undone would hang the test.
TEST_F(ScriptHelperThreadsTest, BackgroundWorkRunsOnThreadsMadeWhenItComes)
{
    EXPECT_EQ(threadsNamed("Script Helper"), 0);
    EXPECT_EQ(eval("function churn(n) { var list = []; for (var i = 0; i < n; ++i) list.push({i: i, s: 'x' + i, a: [i]});"
                   " return list.length; }"
                   "var total = 0; for (var round = 0; round < 30; ++round) total += churn(20000); total"),
              "600000");
    for (int i = 0; i < 4; ++i) {
        JS::PrepareForFullGC(cx);
        JS::NonIncrementalGC(cx, JS::GCOptions::Shrink, JS::GCReason::API);
        EXPECT_EQ(eval("churn(20000)"), "20000");
    }
    const int helpers = threadsNamed("Script Helper");
    EXPECT_GT(helpers, 0);
    EXPECT_LE(helpers, 8);
    EXPECT_EQ(threadsNamed("JS Helper"), 0);
    // A host started again keeps the same threads.
    core->startEngine();
    ASSERT_TRUE(core->isRunning());
    cx = core->getGlobalContext();
    EXPECT_EQ(eval("var again = []; for (var i = 0; i < 50000; ++i) again.push({i: i}); again.length"), "50000");
    JS::PrepareForFullGC(cx);
    JS::NonIncrementalGC(cx, JS::GCOptions::Shrink, JS::GCReason::API);
    EXPECT_LE(threadsNamed("Script Helper"), 8);
}

} // namespace
