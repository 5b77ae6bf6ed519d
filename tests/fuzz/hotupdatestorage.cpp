// The storage folder of a hot update as a script names it, and the cached manifest found there.
// Input: the storage path up to the first line feed, then the cached "project.manifest". A folder
// below the writable path is filled with a file of the player's and that manifest, older than the
// bundle's, so that making the manager replaces the cached version. Whatever the two hold, the
// manager's storage folder lies below the writable path and nothing outside that folder is removed.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "extensions/assets-manager/VXAssetsManagerEx.h"
#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/platform/VXFileUtils.h"

namespace {

namespace fs = std::filesystem;

void writeFile(const fs::path& path, const std::string& bytes)
{
    std::error_code ignored;
    fs::create_directories(path.parent_path(), ignored);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

struct Places {
    fs::path root, writable, bundleManifest;
    std::string writableText;
    std::vector<std::string> searchPaths;
};

const Places& places()
{
    static const Places made = [] {
        Places p;
        p.root = fs::path("/tmp/vexel-fuzz-" + std::to_string(getpid())) / "hot-update";
        p.writable = p.root / "writable";
        p.writableText = p.writable.string() + "/";
        p.bundleManifest = p.root / "bundle" / "project.manifest";
        writeFile(p.bundleManifest, "{\"version\": \"999\", \"packageUrl\": \"https://127.0.0.1/\", \"assets\": {}}");
        writeFile(p.root / "outside.txt", "outside");
        writeFile(p.writable / "root.txt", "in the writable root");
        vexel::FileUtils::getInstance()->setWritablePath(p.writableText);
        p.searchPaths = vexel::FileUtils::getInstance()->getSearchPaths();
        return p;
    }();
    return made;
}

// Strictly below the folder, links resolved.
bool below(const fs::path& path, const fs::path& folder)
{
    std::error_code error;
    const std::string p = fs::weakly_canonical(path, error).string();
    const std::string f = fs::weakly_canonical(folder, error).string() + "/";
    return !error && p.size() > f.size() && p.compare(0, f.size(), f) == 0;
}

void require(bool condition)
{
    if (!condition) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const Places& p = places();
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t end = input.find('\n');
    const std::string storage = input.substr(0, end);
    const std::string cached = end == std::string::npos ? "" : input.substr(end + 1);
    if (storage.find('\0') != std::string::npos) return 0;

    const fs::path folder = !storage.empty() && storage[0] == '/' ? fs::path(storage) : p.writable / storage;
    const bool fill = below(folder, p.writable);
    const fs::path neighbour = p.writable / "neighbour" / "keep.txt";
    writeFile(neighbour, "beside the storage folder");
    if (fill) {
        writeFile(folder / "player.dat", "the player's");
        writeFile(folder / "project.manifest", cached);
    }
    auto* manager = vexel::extension::AssetsManagerEx::create(p.bundleManifest.string(), storage);
    if (manager && !manager->getStoragePath().empty()) require(below(manager->getStoragePath(), p.writable));
    vexel::PoolManager::getInstance()->getCurrentPool()->clear();
    // Each manager puts its manifest's folder first in the search paths: kept, they would grow with
    // every input.
    vexel::FileUtils::getInstance()->setSearchPaths(p.searchPaths);

    std::error_code ignored;
    require(fs::exists(p.root / "outside.txt", ignored) && fs::exists(p.writable / "root.txt", ignored));
    require(fs::exists(neighbour, ignored) || below(neighbour, folder));
    // Everything below the writable root goes, but for the root's own file.
    for (fs::directory_iterator entry(p.writable, ignored), stop; !ignored && entry != stop; entry.increment(ignored)) {
        if (entry->path().filename() != "root.txt") fs::remove_all(entry->path(), ignored);
    }
    return 0;
}
