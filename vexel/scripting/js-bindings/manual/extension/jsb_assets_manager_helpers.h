#pragma once

// What the generated hot-update bindings call where an engine call does not fit a table row.

#include <string>

namespace vexel {
namespace extension {
class AssetsManagerEx;
class Manifest;
} // namespace extension
} // namespace vexel

// A manager that a script makes (new, or autoreleased for create). Its local manifest is read only
// from where scripts may read files; another path is refused with a log line and the manager then
// has no local manifest. The storage folder is the engine's rule: a folder below the writable path.
vexel::extension::AssetsManagerEx* newScriptAssetsManager(const std::string& manifestUrl,
                                                          const std::string& storagePath);
vexel::extension::AssetsManagerEx* createScriptAssetsManager(const std::string& manifestUrl,
                                                             const std::string& storagePath);

// The manager's manifests for scripts, which reach only their read-only methods; null when the
// manager has none.
vexel::extension::Manifest* localManifestOf(vexel::extension::AssetsManagerEx* manager);
vexel::extension::Manifest* remoteManifestOf(vexel::extension::AssetsManagerEx* manager);
