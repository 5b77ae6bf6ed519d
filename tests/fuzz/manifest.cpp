// Hot-update manifests: "version.manifest" and "project.manifest" JSON with assets, groups and
// search paths, and the diff and resume lists made from what they hold.
#include <cstddef>
#include <cstdint>

#include "FuzzFiles.h"
#include "extensions/assets-manager/VXManifest.h"
#include "vexel/network/VXIDownloaderImpl.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = vexel_fuzz::writeInputFile(data, size, "project.manifest");
    vexel::extension::Manifest version;
    version.parseVersion(path);
    vexel::extension::Manifest manifest(path);
    if (!manifest.isLoaded()) return 0;
    volatile size_t sink = manifest.getSearchPaths().size() + manifest.genDiff(&version).size();
    vexel::network::DownloadUnits units;
    manifest.genResumeAssetsList(&units);
    sink = sink + units.size() + manifest.versionEquals(&version);
    // Whatever loaded is written back: the writer walks the whole document.
    if (!manifest.getAssets().empty()) {
        manifest.setAssetDownloadState(manifest.getAssets().begin()->first,
                                       vexel::extension::Manifest::DownloadState::DOWNLOADED);
    }
    manifest.saveToFile(path + ".saved");
    return 0;
}
