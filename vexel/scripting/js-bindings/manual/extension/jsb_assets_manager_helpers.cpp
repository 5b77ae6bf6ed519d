#include "vexel/scripting/js-bindings/manual/extension/jsb_assets_manager_helpers.h"

#include <new>

#include "extensions/assets-manager/VXAssetsManagerEx.h"
#include "vexel/core/VXLog.h"
#include "vexel/platform/VXFileUtils.h"
#include "vexel/scripting/js-bindings/manual/jsb_file_utils_confined.h"

using vexel::extension::AssetsManagerEx;
using vexel::extension::Manifest;

namespace {

std::string readableManifest(const std::string& manifestUrl)
{
    vexel::FileUtils* files = vexel::FileUtils::getInstance();
    if (files && jsb_files_isReadable(files, manifestUrl)) return manifestUrl;
    vexel::log("AssetsManager: scripts may not read the manifest \"%s\": it is outside the places scripts can reach",
               manifestUrl.c_str());
    return "";
}

} // namespace

AssetsManagerEx* newScriptAssetsManager(const std::string& manifestUrl, const std::string& storagePath)
{
    return new (std::nothrow) AssetsManagerEx(readableManifest(manifestUrl), storagePath);
}

AssetsManagerEx* createScriptAssetsManager(const std::string& manifestUrl, const std::string& storagePath)
{
    return AssetsManagerEx::create(readableManifest(manifestUrl), storagePath);
}

Manifest* localManifestOf(AssetsManagerEx* manager)
{
    return const_cast<Manifest*>(manager->getLocalManifest());
}

Manifest* remoteManifestOf(AssetsManagerEx* manager)
{
    return const_cast<Manifest*>(manager->getRemoteManifest());
}
