// The frame's workers run every chunk of a pass exactly once, on the main thread and the workers,
// and return only when all are done, pass after pass, handing each chunk over in order once it is
// done when asked to; a reference count changed inside a pass's work is counted, which is how the
// tests of the passes check that none changes one.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "vexel/core/VXFrameWorkers.h"
#include "vexel/core/VXRef.h"

namespace {

using vexel::FrameWorkers;

struct Counted : vexel::Ref {};

TEST(FrameWorkers, RunsEveryChunkOnceAndReturnsWhenAllAreDone)
{
    for (const size_t chunks : {size_t(0), size_t(1), size_t(2), size_t(7), size_t(1000)}) {
        SCOPED_TRACE(chunks);
        for (int pass = 0; pass < 20; ++pass) {
            std::vector<std::atomic<int>> runs(chunks);
            std::mutex mutex;
            std::set<std::thread::id> threads;
            auto work = [&](size_t chunk) {
                runs[chunk].fetch_add(1);
                // Long enough that the workers, woken, take some of the chunks.
                volatile uint64_t spin = 0;
                for (int i = 0; i < 2000; ++i) spin = spin + uint64_t(i);
                std::lock_guard<std::mutex> lock(mutex);
                threads.insert(std::this_thread::get_id());
            };
            FrameWorkers::run(chunks, work);
            for (size_t chunk = 0; chunk < chunks; ++chunk) ASSERT_EQ(runs[chunk].load(), 1) << "chunk " << chunk;
            EXPECT_LE(threads.size(), FrameWorkers::threadCount());
        }
    }
}

TEST(FrameWorkers, HandsChunksOverInOrderAsTheyAreDone)
{
    // Every case with workers and without; the consumer refuses chunk `refused` (none when past the end).
    for (const size_t workers : {size_t(0), SIZE_MAX}) {
        for (const size_t refused : {size_t(0), size_t(37), size_t(500)}) {
            SCOPED_TRACE(testing::Message() << "workers " << workers << ", refusing " << refused);
            FrameWorkers::setWorkerLimit(workers);
            constexpr size_t kChunks = 300;
            std::vector<std::atomic<int>> runs(kChunks);
            std::vector<size_t> handed;
            bool handedBeforeDone = false;
            auto work = [&](size_t chunk) {
                volatile uint64_t spin = 0;
                for (int i = 0; i < 500; ++i) spin = spin + uint64_t(i);
                runs[chunk].fetch_add(1);
            };
            auto consume = [&](size_t chunk) {
                handedBeforeDone |= runs[chunk].load() != 1;
                handed.push_back(chunk);
                return chunk != refused;
            };
            const size_t taken = FrameWorkers::runInOrder(kChunks, work, consume);
            const size_t expected = std::min(refused, kChunks);
            EXPECT_EQ(taken, expected);
            ASSERT_EQ(handed.size(), std::min(refused + 1, kChunks));
            for (size_t i = 0; i < handed.size(); ++i) EXPECT_EQ(handed[i], i);
            EXPECT_FALSE(handedBeforeDone);
            for (size_t chunk = 0; chunk < kChunks; ++chunk) ASSERT_EQ(runs[chunk].load(), 1) << "chunk " << chunk;
        }
    }
    FrameWorkers::setWorkerLimit(SIZE_MAX);
}

TEST(FrameWorkers, RunsOnTheMainThreadAloneWithoutWorkers)
{
    FrameWorkers::setWorkerLimit(0);
    std::set<std::thread::id> threads;
    auto work = [&](size_t) { threads.insert(std::this_thread::get_id()); };
    FrameWorkers::run(50, work);
    FrameWorkers::setWorkerLimit(SIZE_MAX);
    ASSERT_EQ(threads.size(), 1u);
    EXPECT_EQ(*threads.begin(), std::this_thread::get_id());
}

TEST(FrameWorkers, CountsAReferenceCountChangedInAPass)
{
    Counted* object = new Counted;
    const uint64_t before = FrameWorkers::referenceCountChangesInPasses();
    object->retain();
    object->release();
    EXPECT_EQ(FrameWorkers::referenceCountChangesInPasses(), before) << "outside a pass nothing is counted";
    FrameWorkers::setWorkerLimit(0);
    auto work = [&](size_t) {
        object->retain();
        object->release();
    };
    FrameWorkers::run(3, work);
    FrameWorkers::setWorkerLimit(SIZE_MAX);
    EXPECT_EQ(FrameWorkers::referenceCountChangesInPasses(), before + 6);
    object->release();
}

} // namespace
