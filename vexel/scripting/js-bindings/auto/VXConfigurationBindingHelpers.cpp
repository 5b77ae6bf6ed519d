#include "vexel/scripting/js-bindings/auto/VXConfigurationBindingHelpers.h"

#include <memory>
#include <vector>

#include "vexel/core/VXLog.h"
#include "vexel/platform/VXFileUtils.h"
#include "vexel/scripting/js-bindings/auto/VXFileUtilsBindingHelpers.h"

vexel::Properties* jsb_properties_createNonRefCounted(const std::string& url)
{
    const std::string file = url.substr(0, url.rfind('#'));
    if (!jsb_files_isReadable(vexel::FileUtils::getInstance(), file)) {
        vexel::log("Properties: scripts may not read \"%s\"", file.c_str());
        return nullptr;
    }
    vexel::Properties* tree = vexel::Properties::createNonRefCounted(url);
    if (!tree) return nullptr;
    // Never destroyed: the trees live as long as the program.
    static auto* kept = new std::vector<std::unique_ptr<vexel::Properties>>();
    kept->emplace_back(tree);
    return tree;
}

void jsb_configuration_loadConfigFile(vexel::Configuration* configuration, const std::string& name)
{
    if (!jsb_files_isReadable(vexel::FileUtils::getInstance(), name)) {
        vexel::log("Configuration: scripts may not read \"%s\"", name.c_str());
        return;
    }
    configuration->loadConfigFile(name);
}
