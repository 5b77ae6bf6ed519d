#pragma once

// Measures one load of outside data against the budget of vexel/core/VXLimits.h: the worst input
// inside the limits must load, or be refused, within kBudgetSeconds and kBudgetBytes beyond what it
// returns. A case reports
//   time_to_budget    wall seconds of the load / kBudgetSeconds
//   cpu_to_budget     CPU seconds of the load / kBudgetSeconds (the machine is shared: wall time
//                     grows with the load of the other processes, CPU time much less)
//   memory_to_budget  (peak resident bytes during the load - resident bytes before it - the bytes
//                     the load returns) / kBudgetBytes
// the worst of its iterations; a value above 1 breaks the budget.
//
// Each iteration runs in a child process of its own, forked from the benchmark: the load starts
// from the benchmark's state (its fixtures) and leaves nothing behind (caches, heap kept by the
// allocator, a crash). The child first hands its free heap back to the kernel and resets its peak
// resident size to the present one (/proc/self/clear_refs), so the peak it then reads
// (/proc/self/status VmHWM) is what the load touched. Memory allocated and never touched is not
// counted: it costs no page. A child that uses GL makes its own context in `prepare` (the parent
// must not have made one: a forked child has none of the driver's threads), and compiles every
// shader anew (Mesa's disk cache of shaders is off in the child).
//
// Use:
//   void ImageRefusesDeclaredHugeJpeg(benchmark::State& state)
//   {
//       const std::vector<unsigned char> file = ...;            // made here, in memory
//       budget::run(state, [&] { return loadAndAnswerReturnedBytes(file); });
//   }
//   BUDGET_CASE(ImageRefusesDeclaredHugeJpeg);
// The load answers the bytes of what it returns (the pixels of a decoded image, 0 for a refusal),
// budget::kKeptBytes for whatever it still holds once it returns (the resident bytes beyond the
// start, the freed heap handed back first: a scene's nodes, a skeleton), or -1 when it did not do
// what the case expects (the iteration then fails the case). The counter returned_mb shows it. An optional
// first function, `prepare`, runs in the child before the measurement starts (engine singletons, a
// GL context).

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <utility>

#include "vexel/core/VXLimits.h"

namespace budget {

// What a load answers for "what I return is what I still hold".
constexpr long long kKeptBytes = -2;

struct Cost {
    double seconds = 0;
    double cpuSeconds = 0;
    long long extraBytes = 0; // peak beyond the start and beyond what the load returns
    long long returnedBytes = 0;
    bool ok = false;
};

// A "Vm...:" line of /proc/self/status, in bytes; -1 when absent.
inline long long statusBytes(const char* field)
{
    FILE* file = std::fopen("/proc/self/status", "r");
    if (!file) return -1;
    char line[256];
    long long kilobytes = -1;
    const size_t length = std::strlen(field);
    while (std::fgets(line, sizeof line, file)) {
        if (std::strncmp(line, field, length) == 0 && line[length] == ':') {
            kilobytes = std::atoll(line + length + 1);
            break;
        }
    }
    std::fclose(file);
    return kilobytes < 0 ? -1 : kilobytes * 1024;
}

inline bool resetPeakResident()
{
    const int fd = ::open("/proc/self/clear_refs", O_WRONLY);
    if (fd < 0) return false;
    const bool ok = ::write(fd, "5", 1) == 1;
    ::close(fd);
    return ok;
}

inline double cpuSecondsNow()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// One run of prepare and load in a forked child; the cost comes back through a pipe.
template <typename Prepare, typename Load>
Cost measureInChild(Prepare&& prepare, Load&& load)
{
    int channel[2];
    if (::pipe(channel) != 0) return Cost{};
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(channel[0]);
        ::close(channel[1]);
        return Cost{};
    }
    if (child == 0) {
        ::close(channel[0]);
        // The worst case compiles every shader: none comes from Mesa's disk cache of earlier runs.
        // The child has one thread until prepare starts the driver.
        ::setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
        prepare();
        Cost cost;
        malloc_trim(0);
        const long long before = statusBytes("VmRSS");
        if (resetPeakResident() && before >= 0) {
            const auto start = std::chrono::steady_clock::now();
            const double cpuStart = cpuSecondsNow();
            long long returned = load();
            cost.cpuSeconds = cpuSecondsNow() - cpuStart;
            cost.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            const long long peak = statusBytes("VmHWM");
            if (returned == kKeptBytes) {
                malloc_trim(0);
                returned = std::max(0ll, statusBytes("VmRSS") - before);
            }
            cost.extraBytes = std::max(0ll, peak - before - std::max(0ll, returned));
            cost.returnedBytes = returned;
            cost.ok = returned >= 0 && peak >= 0;
        }
        const bool sent = ::write(channel[1], &cost, sizeof cost) == static_cast<ssize_t>(sizeof cost);
        ::_exit(sent ? 0 : 1);
    }
    ::close(channel[1]);
    Cost cost;
    const bool received = ::read(channel[0], &cost, sizeof cost) == static_cast<ssize_t>(sizeof cost);
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!received || !WIFEXITED(status) || WEXITSTATUS(status) != 0) cost.ok = false;
    return cost;
}

template <typename Prepare, typename Load>
void run(benchmark::State& state, Prepare&& prepare, Load&& load)
{
    Cost worst;
    for (auto _ : state) {
        const Cost cost = measureInChild(prepare, load);
        if (!cost.ok) {
            state.SkipWithError("the load failed, or its cost could not be read");
            return;
        }
        state.SetIterationTime(cost.seconds);
        worst.seconds = std::max(worst.seconds, cost.seconds);
        worst.cpuSeconds = std::max(worst.cpuSeconds, cost.cpuSeconds);
        worst.extraBytes = std::max(worst.extraBytes, cost.extraBytes);
        worst.returnedBytes = std::max(worst.returnedBytes, cost.returnedBytes);
    }
    state.counters["returned_mb"] = static_cast<double>(worst.returnedBytes) / (1 << 20);
    state.counters["time_to_budget"] = worst.seconds / vexel::limits::kBudgetSeconds;
    state.counters["cpu_to_budget"] = worst.cpuSeconds / vexel::limits::kBudgetSeconds;
    state.counters["memory_to_budget"] =
        static_cast<double>(worst.extraBytes) / static_cast<double>(vexel::limits::kBudgetBytes);
}

template <typename Load>
void run(benchmark::State& state, Load&& load)
{
    run(state, [] {}, load);
}

} // namespace budget

namespace budget {

// Each iteration forks; three of them give the worst of three.
inline benchmark::internal::Benchmark* asCase(benchmark::internal::Benchmark* benchmark)
{
    return benchmark->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
}

// A case made at run time, one of a table of them: `function` takes the benchmark's state.
template <typename Function>
benchmark::internal::Benchmark* registerCase(const std::string& name, Function&& function)
{
    return asCase(benchmark::RegisterBenchmark(name.c_str(), std::forward<Function>(function)));
}

} // namespace budget

#define BUDGET_CASE(function) BENCHMARK(function)->Apply([](benchmark::internal::Benchmark* b) { budget::asCase(b); })
