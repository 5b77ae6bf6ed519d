#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "vexel/core/VXAsyncTaskPool.h"
#include "vexel/core/VXScheduler.h"

using namespace vexel;
using TaskType = AsyncTaskPool::TaskType;

namespace {

class AsyncTaskPoolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        scheduler = new Scheduler();
        AsyncTaskPool::setScheduler(scheduler);
        pool = AsyncTaskPool::getInstance();
        ASSERT_NE(pool, nullptr);
    }
    void TearDown() override
    {
        AsyncTaskPool::destoryInstance();
        AsyncTaskPool::setScheduler(nullptr);
        scheduler->release();
    }
    // Runs scheduler updates on this (the engine) thread until the condition holds; bounded so a
    // fault fails the test instead of hanging it.
    template <class Condition>
    bool pumpUntil(Condition condition)
    {
        for (int i = 0; i < 10000; ++i) {
            scheduler->update(0.016f);
            if (condition()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    void pumpSome()
    {
        for (int i = 0; i < 20; ++i) {
            scheduler->update(0.016f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    Scheduler* scheduler = nullptr;
    AsyncTaskPool* pool = nullptr;
    std::mutex mutex;
    std::vector<int> tasksRun;
    std::vector<int> callbacks;
};

TEST_F(AsyncTaskPoolTest, TasksOfOneQueueRunInOrderOnOneWorkerAndCallBackOnTheEngineThread)
{
    const std::thread::id engineThread = std::this_thread::get_id();
    std::thread::id workers[3];
    std::atomic<bool> finished[3] = {false, false, false};
    bool callbackOnEngineThread = true, callbackAfterTask = true;
    static int params[3] = {0, 1, 2};
    for (int i = 0; i < 3; ++i) {
        pool->enqueue(TaskType::TASK_IO,
                      [&](void* param) {
                          const int index = *static_cast<int*>(param);
                          callbackOnEngineThread &= std::this_thread::get_id() == engineThread;
                          callbackAfterTask &= finished[index].load();
                          callbacks.push_back(index);
                      },
                      &params[i],
                      [&, i] {
                          workers[i] = std::this_thread::get_id();
                          std::lock_guard<std::mutex> lock(mutex);
                          tasksRun.push_back(i);
                          finished[i] = true;
                      });
    }
    ASSERT_TRUE(pumpUntil([&] { return callbacks.size() == 3; }));
    EXPECT_EQ(tasksRun, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(callbacks, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(workers[0], workers[1]);
    EXPECT_EQ(workers[1], workers[2]);
    EXPECT_NE(workers[0], engineThread);
    EXPECT_TRUE(callbackOnEngineThread);
    EXPECT_TRUE(callbackAfterTask);
}

// A dropped task's callback still runs, with a null parameter: its caller learns that it is over.
TEST_F(AsyncTaskPoolTest, StopTasksDropsQueuedWorkButEveryTaskCallsBack)
{
    std::promise<void> gate;
    std::shared_future<void> open = gate.get_future().share();
    std::atomic<bool> started{false};
    static int param = 0;
    auto enqueue = [&](int i, bool blocking) {
        // A dropped task calls back as -1 - i.
        auto callback = [this, i](void* p) { callbacks.push_back(p ? i : -1 - i); };
        pool->enqueue(TaskType::TASK_IO, callback, &param, [=, &started] {
            if (blocking) {
                started = true;
                open.wait();
            }
            std::lock_guard<std::mutex> lock(mutex);
            tasksRun.push_back(i);
        });
    };
    enqueue(0, true);
    while (!started) std::this_thread::yield();
    enqueue(1, false);
    enqueue(2, false);
    pool->stopTasks(TaskType::TASK_IO);
    enqueue(3, false); // the queue keeps working after a stop
    gate.set_value();
    ASSERT_TRUE(pumpUntil([&] { return callbacks.size() == 4; }));
    pumpSome();
    EXPECT_EQ(tasksRun, (std::vector<int>{0, 3}));
    EXPECT_EQ(callbacks, (std::vector<int>{-2, -3, 0, 3})) << "the dropped ones on the next update";
}

TEST_F(AsyncTaskPoolTest, DestroyingThePoolWaitsForTheRunningTaskAndDropsTheRest)
{
    std::promise<void> gate;
    std::shared_future<void> open = gate.get_future().share();
    std::atomic<bool> started{false};
    pool->enqueue(TaskType::TASK_IO, [this](void*) { callbacks.push_back(0); }, nullptr, [&, open] {
        started = true;
        open.wait();
        std::lock_guard<std::mutex> lock(mutex);
        tasksRun.push_back(0);
    });
    pool->enqueue(TaskType::TASK_IO, [this](void* p) { callbacks.push_back(p ? 1 : -1); }, this, [&] {
        std::lock_guard<std::mutex> lock(mutex);
        tasksRun.push_back(1);
    });
    while (!started) std::this_thread::yield();
    // The gate opens once the destruction has had ample time to empty the queue.
    std::thread opener([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        gate.set_value();
    });
    AsyncTaskPool::destoryInstance();
    opener.join();
    EXPECT_EQ(tasksRun, (std::vector<int>{0})) << "destruction waited for the running task";
    EXPECT_EQ(callbacks, (std::vector<int>{-1})) << "the dropped task called back at once, without its parameter";
    pumpSome();
    EXPECT_EQ(callbacks, (std::vector<int>{-1, 0}));

    pool = AsyncTaskPool::getInstance();
    ASSERT_NE(pool, nullptr) << "a later getInstance makes a fresh pool";
    pool->enqueue(TaskType::TASK_OTHER, [this](void*) { callbacks.push_back(2); }, nullptr, [] {});
    ASSERT_TRUE(pumpUntil([&] { return callbacks.size() == 3; }));
}

TEST_F(AsyncTaskPoolTest, QueuesOfDifferentTypesRunInParallel)
{
    std::promise<void> networkRan;
    std::future<void> networkDone = networkRan.get_future();
    bool ioSawNetwork = false;
    pool->enqueue(TaskType::TASK_IO, [this](void*) { callbacks.push_back(0); }, nullptr, [&] {
        ioSawNetwork = networkDone.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
    });
    pool->enqueue(TaskType::TASK_NETWORK, [this](void*) { callbacks.push_back(1); }, nullptr,
                  [&] { networkRan.set_value(); });
    ASSERT_TRUE(pumpUntil([&] { return callbacks.size() == 2; }));
    EXPECT_TRUE(ioSawNetwork) << "the network task ran while the IO task was still running";
}

TEST_F(AsyncTaskPoolTest, UnknownTaskTypeIsIgnored)
{
    pool->enqueue(static_cast<TaskType>(7), [this](void*) { callbacks.push_back(0); }, nullptr, [] {});
    pool->stopTasks(static_cast<TaskType>(-1));
    pumpSome();
    EXPECT_TRUE(callbacks.empty());
}

} // namespace
