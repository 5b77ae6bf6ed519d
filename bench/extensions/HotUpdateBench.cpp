// Hot-update costs that used to grow with the input's shape rather than its size, each against a
// baseline measured in the same run:
// - reading and writing back a manifest of 60 kB of nested brackets against a flat manifest of
//   the same size (ratio_to_baseline near 1: deep files are refused as they are read);
// - making a manager whose cached manifest of 50,000 assets is older than the bundle's (the cache
//   is wiped) against the same cache being newer (kept): the wipe costs the main thread one rename,
//   so the ratio stays near 1 (measured about 1.4, the wiped side also freeing the cache's
//   manifest), where removing the cache's files one by one took seconds.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include <unistd.h>

#include "extensions/assets-manager/VXAssetsManagerEx.h"
#include "extensions/assets-manager/VXManifest.h"
#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/core/VXDirector.h"
#include "vexel/platform/VXFileUtils.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string benchRoot() { return "/tmp/vexel-bench-hot-update-" + std::to_string(getpid()); }

void removeBenchRoot()
{
    std::error_code ignored;
    std::filesystem::remove_all(benchRoot(), ignored);
}

std::string benchFolder(const std::string& name)
{
    const std::string folder = benchRoot() + "/" + name;
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    return folder;
}

void writeFile(const std::string& path, const std::string& text)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

double secondsToReadAndWrite(const std::string& path)
{
    const auto start = Clock::now();
    vexel::extension::Manifest manifest(path);
    manifest.saveToFile(path + ".saved");
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_ManifestDeepAgainstFlat(benchmark::State& state)
{
    const int size = 60000;
    const std::string folder = benchFolder("manifests");
    const std::string deep = folder + "/deep.manifest", flat = folder + "/flat.manifest";
    writeFile(deep, "{\"version\": \"1\", \"x\": " + std::string(size / 2, '[') + std::string(size / 2, ']') + "}");
    std::string assets;
    while (static_cast<int>(assets.size()) < size) {
        assets += std::string(assets.empty() ? "" : ",") + "\"a" + std::to_string(assets.size()) + "\": {\"md5\": \"m\"}";
    }
    writeFile(flat, "{\"version\": \"1\", \"assets\": {" + assets + "}}");
    double deepSeconds = 0, flatSeconds = 0;
    for (auto _ : state) {
        flatSeconds += secondsToReadAndWrite(flat);
        const double seconds = secondsToReadAndWrite(deep);
        deepSeconds += seconds;
        state.SetIterationTime(seconds);
    }
    state.counters["ratio_to_baseline"] = flatSeconds > 0 ? deepSeconds / flatSeconds : 0;
    removeBenchRoot();
}
BENCHMARK(BM_ManifestDeepAgainstFlat)->UseManualTime()->Unit(benchmark::kMillisecond);

// A bundle manifest of the given version and a cached one of 1.5 naming 50,000 assets.
double secondsToCreate(const std::string& folder, const std::string& bundleVersion, const std::string& cachedManifest)
{
    vexel::FileUtils* files = vexel::FileUtils::getInstance();
    writeFile(folder + "/writable/assets/project.manifest", cachedManifest);
    writeFile(folder + "/writable/assets/many/1.txt", "cached");
    writeFile(folder + "/bundle/project.manifest", "{\"version\": \"" + bundleVersion + "\"}");
    const std::vector<std::string> searchPaths = files->getSearchPaths();
    const auto start = Clock::now();
    vexel::extension::AssetsManagerEx::create(folder + "/bundle/project.manifest", folder + "/writable/assets/");
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    vexel::PoolManager::getInstance()->getCurrentPool()->clear();
    files->setSearchPaths(searchPaths);
    return seconds;
}

void BM_AssetsManagerWipeAgainstKeep(benchmark::State& state)
{
    vexel::Director::getInstance();
    vexel::FileUtils* files = vexel::FileUtils::getInstance();
    const std::string folder = benchFolder("manager");
    files->setWritablePath(folder + "/writable/");
    std::string assets;
    for (int i = 0; i < 50000; ++i) {
        assets += std::string(i ? "," : "") + "\"k" + std::to_string(i) + "\": {\"md5\": \"m\", \"path\": \"many/" +
                  std::to_string(i) + ".txt\"}";
    }
    const std::string cached = "{\"version\": \"1.5\", \"assets\": {" + assets + "}}";
    double wipeSeconds = 0, keepSeconds = 0;
    for (auto _ : state) {
        keepSeconds += secondsToCreate(folder, "1.0", cached);
        const double seconds = secondsToCreate(folder, "2.0", cached);
        wipeSeconds += seconds;
        state.SetIterationTime(seconds);
    }
    state.counters["ratio_to_baseline"] = keepSeconds > 0 ? wipeSeconds / keepSeconds : 0;
    files->setWritablePath("");
    removeBenchRoot();
}
BENCHMARK(BM_AssetsManagerWipeAgainstKeep)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
