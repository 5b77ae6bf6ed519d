// Local storage writes in a database file on disk: setItem calls per second, against the least store
// that a killed process loses nothing of (each item appended to a file by one write call, measured
// in the same loop), and against the budgets: frame_share is the part of a frame at 60 per second
// that one setItem takes (a game saving a few values a frame stalls as it nears 1), budget_share
// the part of the one second that any one script call may take.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "vexel/core/VXLimits.h"
#include "vexel/platform/VXLocalStorage.h"

namespace {

using Clock = std::chrono::steady_clock;

// A folder of its own on the disk that /tmp is on.
std::string scratchFolder()
{
    char folder[] = "/tmp/vexel-bench-storage-XXXXXX";
    return mkdtemp(folder) ? folder : "";
}

void LocalStorageSetItem(benchmark::State& state)
{
    const std::string folder = scratchFolder();
    if (folder.empty() || !vexel::localStorageInit(folder + "/" + vexel::kLocalStorageFileName)) {
        state.SkipWithError("no database");
        return;
    }
    const int log = open((folder + "/append.log").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    double engineSeconds = 0, baselineSeconds = 0;
    long n = 0;
    for (auto _ : state) {
        // A thousand keys, each replaced again and again, as a game's settings and progress are.
        const std::string key = "key " + std::to_string(n % 1000);
        const std::string value = "value of the item, set for the " + std::to_string(n++) + "th time";
        const auto t0 = Clock::now();
        const bool stored = vexel::localStorageSetItem(key, value);
        const auto t1 = Clock::now();
        const std::string line = key + '\t' + value + '\n';
        const bool appended = write(log, line.data(), line.size()) == static_cast<ssize_t>(line.size());
        const auto t2 = Clock::now();
        if (!stored || !appended) {
            state.SkipWithError("a write failed");
            break;
        }
        engineSeconds += std::chrono::duration<double>(t1 - t0).count();
        baselineSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    const double perCall = state.iterations() ? engineSeconds / static_cast<double>(state.iterations()) : 0;
    state.counters["ratio_to_baseline"] = baselineSeconds > 0 ? engineSeconds / baselineSeconds : 0;
    state.counters["setItem_per_second"] = perCall > 0 ? 1 / perCall : 0;
    state.counters["frame_share"] = perCall * 60;
    state.counters["budget_share"] = perCall / vexel::limits::kBudgetSeconds;
    close(log);
    vexel::localStorageFree();
    std::filesystem::remove_all(folder);
}
BENCHMARK(LocalStorageSetItem)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

} // namespace
