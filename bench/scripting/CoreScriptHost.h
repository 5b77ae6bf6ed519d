#pragma once

// The script host with the generated and hand-written core bindings, for the benchmarks of this
// folder. When another benchmark started the engine first, the core modules are registered into
// that engine's global.
#include "jsb_vexel_auto.hpp"
#include "tests/support/ScriptTestClasses.h"
#include "vexel/core/VXScriptEngineManager.h"

namespace vexel_bench {

// The running host's context, null when the engine did not start.
inline JSContext* startCoreScriptHost()
{
    ScriptingCore* core = ScriptingCore::getInstance();
    if (core->isRunning()) {
        JSAutoRealm realm(core->getGlobalContext(), core->getGlobalObject());
        JS::RootedObject global(core->getGlobalContext(), core->getGlobalObject());
        register_all_vexel(core->getGlobalContext(), global);
        register_vexel_js_core(core->getGlobalContext(), global);
    } else {
        core->addRegistrationCallback(vexel_test::register_script_test_classes);
        core->addRegistrationCallback(register_all_vexel);
        core->addRegistrationCallback(register_vexel_js_core);
        vexel::ScriptEngineManager::getInstance()->setScriptEngine(core);
        core->startEngine();
    }
    return core->getGlobalContext();
}

} // namespace vexel_bench
