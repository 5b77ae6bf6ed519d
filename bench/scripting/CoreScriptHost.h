#pragma once

// The script host with the generated and hand-written core bindings, for the benchmarks of this
// folder. When another benchmark started the engine first, the core modules are registered into
// that engine's global.
#include <benchmark/benchmark.h>

#include "jsb_vexel_auto.hpp"
#include "tests/support/ScriptTestClasses.h"
#include "vexel/core/VXScriptEngineManager.h"
#include "vexel/scripting/js-bindings/manual/chipmunk/js_bindings_chipmunk_registration.h"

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

// The host with the Chipmunk bindings too, and `script` run in its global; null, the benchmark
// skipped with the reason, when either fails.
inline JSContext* startChipmunkScript(benchmark::State& state, const char* script)
{
    JSContext* cx = startCoreScriptHost();
    ScriptingCore* core = ScriptingCore::getInstance();
    if (!cx) {
        state.SkipWithError("the script host did not start");
        return nullptr;
    }
    JSAutoRealm realm(cx, core->getGlobalObject());
    JS::RootedObject global(cx, core->getGlobalObject());
    register_vexel_chipmunk(cx, global);
    if (!core->evalString(script)) {
        state.SkipWithError("the benchmark script failed");
        return nullptr;
    }
    return cx;
}

} // namespace vexel_bench
