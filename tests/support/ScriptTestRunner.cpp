// Runs one JavaScript test file in the real script host:
//   vexel-script-test <tests/scripts/name.js> <scratch folder>
// The file's folder is the first search path, a folder of this process's own in the scratch folder
// the writable path (CTest may run one file twice at once, say in repeated runs). The assertion
// helper (support/assert.js) runs first; the test passes when both files run without a script error.

#include <cstdio>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "tests/support/ScratchFolder.h"
#include "tests/support/ScriptTestClasses.h"
#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/core/VXScriptEngineManager.h"
#include "vexel/platform/VXFileUtils.h"
#include "vexel/scripting/js-bindings/manual/ScriptingCore.h"
#include "vexel/scripting/js-bindings/manual/js_reflection_bridge.h"
#include "vexel/scripting/js-bindings/manual/localstorage/js_bindings_system_functions.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: vexel-script-test <test.js> <scratch folder>\n");
        return 2;
    }
    const std::filesystem::path script = std::filesystem::absolute(argv[1]);
    const std::string scratch = std::string(argv[2]) + "/" + std::to_string(::getpid());
    vexel_test::freshFolder(scratch);

    vexel::FileUtils* files = vexel::FileUtils::getInstance();
    files->setSearchPaths({script.parent_path().string() + "/"});
    files->setWritablePath(scratch + "/");

    ScriptingCore* core = ScriptingCore::getInstance();
    core->addRegistrationCallback(vexel_test::register_script_test_classes);
    core->addRegistrationCallback(vexel_test::register_script_engine_test_classes);
    core->addRegistrationCallback(register_vexel_system);
    core->addRegistrationCallback(register_js_objc_bridge);
    vexel::ScriptEngineManager::getInstance()->setScriptEngine(core);
    core->startEngine();

    const bool passed = core->isRunning() && core->runScriptFile("support/assert.js") &&
                        core->runScriptFile(script.filename().string());
    vexel::PoolManager::getInstance()->getCurrentPool()->clear();
    // Deleting the host shuts the engine down.
    vexel::ScriptEngineManager::destroyInstance();
    std::printf("%s: %s\n", script.filename().c_str(), passed ? "passed" : "FAILED");
    return passed ? 0 : 1;
}
