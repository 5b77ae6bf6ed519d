#include <gtest/gtest.h>

#include <pthread.h>
#include <sched.h>

#include <atomic>
#include <thread>

#include "hostkit/foundation/ProcessorSpread.h"

namespace {

cpu_set_t ownProcessors()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    pthread_getaffinity_np(pthread_self(), sizeof set, &set);
    return set;
}

} // namespace

// The creator stays busy on its processor meanwhile, so nothing but the move decides where the
// thread runs.
TEST(ProcessorSpread, AThreadLeavesItsCreatorsProcessorAndKeepsEveryProcessor)
{
    const cpu_set_t allowed = ownProcessors();
    if (CPU_COUNT(&allowed) < 2) GTEST_SKIP() << "the test process may use one processor only";
    const int creator = hostkit::creatorProcessor();
    ASSERT_GE(creator, 0);

    std::atomic<bool> done{false};
    int ranOn = -1;
    cpu_set_t after;
    std::thread thread([&] {
        hostkit::moveOffProcessor(creator);
        ranOn = sched_getcpu();
        after = ownProcessors();
        done = true;
    });
    while (!done) {
    }
    thread.join();
    EXPECT_NE(ranOn, creator);
    // Threads it starts in turn may run anywhere the process may.
    EXPECT_TRUE(CPU_EQUAL(&after, &allowed));
}

TEST(ProcessorSpread, OneProcessorOrNoneKnownLeavesTheThreadAlone)
{
    const cpu_set_t allowed = ownProcessors();
    const int creator = hostkit::creatorProcessor();
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(creator, &one);
    std::thread thread([&] {
        pthread_setaffinity_np(pthread_self(), sizeof one, &one);
        hostkit::moveOffProcessor(creator);
        EXPECT_EQ(sched_getcpu(), creator);
        cpu_set_t now = ownProcessors();
        EXPECT_TRUE(CPU_EQUAL(&now, &one));
        // An unknown creator (sched_getcpu failed) moves nothing either.
        pthread_setaffinity_np(pthread_self(), sizeof allowed, &allowed);
        hostkit::moveOffProcessor(-1);
        now = ownProcessors();
        EXPECT_TRUE(CPU_EQUAL(&now, &allowed));
    });
    thread.join();
}
