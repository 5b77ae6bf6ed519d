#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hostkit/foundation/RunLoop.h"

using hostkit::RunLoop;

namespace {

// The main loop in manual mode, with the sources a test added taken off again.
class RunLoopTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        _wasManual = loop.isManualMode();
        loop.setManualMode(true);
    }
    void TearDown() override
    {
        for (int handle : handles) loop.removeSource(handle);
        loop.setManualMode(_wasManual);
    }
    int add(RunLoop::Source source)
    {
        handles.push_back(loop.addSource(std::move(source)));
        return handles.back();
    }

    RunLoop& loop = RunLoop::main();
    std::vector<int> handles;
    std::string ran;

private:
    bool _wasManual = false;
};

} // namespace

// Over several passes, each with a different set of sources: what one source adds waits for the
// next pass, what it removes no longer runs in this one, and a source that removes itself runs on
// to its end.
TEST_F(RunLoopTest, SourcesAddedOrRemovedDuringAPassChangeOnlyWhatIsStillToRun)
{
    int b = 0, c = 0, d = 0, e = 0;
    add([&](double) { ran += 'a'; });
    b = add([&](double) {
        loop.removeSource(b);
        ran += 'b';
    });
    c = add([&](double) {
        ran += 'c';
        if (!d) d = add([&](double) { ran += 'd'; });
        else loop.removeSource(e);
    });
    e = add([&](double) { ran += 'e'; });

    loop.runOnce();
    EXPECT_EQ(ran, "abce") << "d waits for the next pass, b ran to its end";
    ran.clear();
    loop.runOnce();
    EXPECT_EQ(ran, "acd") << "e was removed by c before it ran";
    ran.clear();
    loop.removeSource(c);
    loop.runOnce();
    EXPECT_EQ(ran, "ad");
}

TEST_F(RunLoopTest, APassRunFromInsideASourceRunsEverySourceAndTheOuterPassGoesOn)
{
    bool nested = false;
    add([&](double) { ran += 'a'; });
    add([&](double) {
        ran += 'b';
        if (nested) return;
        nested = true;
        loop.runOnce();
        ran += ']';
    });
    add([&](double) { ran += 'c'; });
    const uint64_t passes = loop.passCount();
    const double start = loop.now();

    loop.runOnce();
    EXPECT_EQ(ran, "ababc]c");
    EXPECT_EQ(loop.passCount(), passes + 2);
    EXPECT_DOUBLE_EQ(loop.now(), start + 2 * RunLoop::kRefreshInterval);
    ran.clear();
    loop.runOnce();
    EXPECT_EQ(ran, "abc");
}

// A stop that comes before the loop runs (a game that cannot start) runs no pass; the next run
// runs again.
TEST_F(RunLoopTest, AStopBeforeTheRunRunsNoPassAndTheNextRunRunsAgain)
{
    int passes = 0;
    add([&](double) {
        if (++passes == 3) loop.stop();
    });
    loop.stop();
    loop.run();
    EXPECT_EQ(passes, 0);
    loop.run();
    EXPECT_EQ(passes, 3);
}
