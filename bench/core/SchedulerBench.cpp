// The scheduler against plain code doing the same work, measured in the same run. Each benchmark
// reports ratio_to_baseline = scheduler time / baseline time (below 1 means the scheduler is faster).
#include <benchmark/benchmark.h>

#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "vexel/core/VXScheduler.h"
#include "bench/BaselineRatio.h"

namespace {

using vexel_bench::runAgainstBaseline;

constexpr int kTimers = 10000;
constexpr int kPerFrameUpdates = 1000;
constexpr int kProducers = 3;
constexpr int kFunctionsPerProducer = 10000;

// 10k keyed timers (one per target, firing every update) and 1k per-frame updates, against a loop
// calling the same 11k callbacks.
void SchedulerUpdate(benchmark::State& state)
{
    std::vector<int> targets(kTimers + kPerFrameUpdates);
    float sink = 0;
    auto callback = [&sink](float dt) { sink += dt; };

    auto* scheduler = new vexel::Scheduler();
    std::vector<std::function<void(float)>> plain;
    plain.reserve(targets.size());
    for (int i = 0; i < kTimers; ++i) {
        scheduler->schedule(callback, &targets[i], 0.0f, false, "timer");
        plain.emplace_back(callback);
    }
    for (int i = 0; i < kPerFrameUpdates; ++i) {
        scheduler->schedulePerFrame(callback, &targets[kTimers + i], i % 3 - 1, false);
        plain.emplace_back(callback);
    }
    scheduler->update(0.0f); // starts the timers' clocks

    runAgainstBaseline(
        state,
        [&] {
            scheduler->update(0.016f);
            benchmark::DoNotOptimize(sink);
        },
        [&] {
            for (auto& f : plain) f(0.016f);
            benchmark::DoNotOptimize(sink);
        },
        kTimers + kPerFrameUpdates);
    scheduler->release();
}
BENCHMARK(SchedulerUpdate)->UseManualTime();

// Three producer threads each queue 10k functions while the engine thread drains them with
// Scheduler::update, against the textbook locked queue that hands over one function per lock.
void SchedulerCrossThreadQueue(benchmark::State& state)
{
    constexpr int total = kProducers * kFunctionsPerProducer;
    int ran = 0;
    auto* scheduler = new vexel::Scheduler();

    auto viaScheduler = [&] {
        ran = 0;
        std::vector<std::thread> producers;
        for (int p = 0; p < kProducers; ++p) {
            producers.emplace_back([&] {
                for (int i = 0; i < kFunctionsPerProducer; ++i) scheduler->performFunctionInVexelThread([&ran] { ++ran; });
            });
        }
        while (ran < total) scheduler->update(0.016f);
        for (auto& t : producers) t.join();
    };

    std::mutex mutex;
    std::deque<std::function<void()>> queue;
    auto viaLockedQueue = [&] {
        ran = 0;
        std::vector<std::thread> producers;
        for (int p = 0; p < kProducers; ++p) {
            producers.emplace_back([&] {
                for (int i = 0; i < kFunctionsPerProducer; ++i) {
                    std::lock_guard<std::mutex> lock(mutex);
                    queue.emplace_back([&ran] { ++ran; });
                }
            });
        }
        while (ran < total) {
            std::function<void()> f;
            {
                std::lock_guard<std::mutex> lock(mutex);
                if (queue.empty()) continue;
                f = std::move(queue.front());
                queue.pop_front();
            }
            f();
        }
        for (auto& t : producers) t.join();
    };

    runAgainstBaseline(state, viaScheduler, viaLockedQueue, total);
    scheduler->release();
}
BENCHMARK(SchedulerCrossThreadQueue)->UseManualTime();

} // namespace
