#pragma once

// Runs a benchmark's engine code and its baseline alternately once per iteration, so both see the
// same caches and clock, and reports ratio_to_baseline = engine time / baseline time (below 1 means
// the engine is faster). The iteration time Google Benchmark reports is the engine's.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

namespace vexel_bench {

// runAgainstBaseline reporting the ratio as the counter ratioName, with untimed() run before each
// iteration's pair (work that both sides need and neither is measured on).
template <typename Engine, typename Baseline, typename Untimed>
void runAgainstBaselineAs(benchmark::State& state, const char* ratioName, Engine engine, Baseline baseline,
                          int64_t itemsPerIteration, Untimed untimed)
{
    using Clock = std::chrono::steady_clock;
    double engineSeconds = 0, baselineSeconds = 0;
    for (auto _ : state) {
        untimed();
        auto t0 = Clock::now();
        baseline();
        auto t1 = Clock::now();
        engine();
        auto t2 = Clock::now();
        baselineSeconds += std::chrono::duration<double>(t1 - t0).count();
        const double e = std::chrono::duration<double>(t2 - t1).count();
        engineSeconds += e;
        state.SetIterationTime(e);
    }
    state.counters[ratioName] = baselineSeconds > 0 ? engineSeconds / baselineSeconds : 0;
    state.SetItemsProcessed(state.iterations() * itemsPerIteration);
}

template <typename Engine, typename Baseline>
void runAgainstBaseline(benchmark::State& state, Engine engine, Baseline baseline, int64_t itemsPerIteration)
{
    runAgainstBaselineAs(state, "ratio_to_baseline", engine, baseline, itemsPerIteration, [] {});
}

// runAgainstBaseline with a second baseline run in the same iterations, reported as the counter
// secondRatioName = engine time / second baseline time.
template <typename Engine, typename Baseline, typename Second>
void runAgainstBaselines(benchmark::State& state, Engine engine, Baseline baseline, const char* secondRatioName,
                         Second second, int64_t itemsPerIteration)
{
    using Clock = std::chrono::steady_clock;
    double engineSeconds = 0, baselineSeconds = 0, secondSeconds = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        baseline();
        auto t1 = Clock::now();
        second();
        auto t2 = Clock::now();
        engine();
        auto t3 = Clock::now();
        baselineSeconds += std::chrono::duration<double>(t1 - t0).count();
        secondSeconds += std::chrono::duration<double>(t2 - t1).count();
        const double e = std::chrono::duration<double>(t3 - t2).count();
        engineSeconds += e;
        state.SetIterationTime(e);
    }
    state.counters["ratio_to_baseline"] = baselineSeconds > 0 ? engineSeconds / baselineSeconds : 0;
    state.counters[secondRatioName] = secondSeconds > 0 ? engineSeconds / secondSeconds : 0;
    state.SetItemsProcessed(state.iterations() * itemsPerIteration);
}

} // namespace vexel_bench
