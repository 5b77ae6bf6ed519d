// Generated wrappers called from a script loop over 10,000 nodes, against the host's yardstick: the
// same loop calling the empty native method of a bound test object with the same arguments,
// measured in the same run. Reports ratio_to_baseline = wrapper loop time / empty-call loop time;
// the goal is below 2.
//   TwoNumberSetter: node.setScale(x, y), a generated setter of two numbers (overloaded by count).
//   Getter: node.getPosition(), a generated getter that makes a new {x, y} object on every call.
//   PositionSetter: node.setPosition(x, y), the hand-written two-form setter of the core bindings.
#include <benchmark/benchmark.h>

#include <js/CallAndConstruct.h>
#include <js/CompilationAndEvaluation.h>
#include <js/SourceText.h>

#include <string>

#include "bench/BaselineRatio.h"
#include "jsb_vexel_auto.hpp"
#include "tests/support/ScriptTestClasses.h"
#include "vexel/core/VXScriptEngineManager.h"

namespace {

constexpr int kNodes = 10000;

const char* kScript = R"(
var target = new TestObject();
var parent = vx.Node.create();
var nodes = [];
for (var i = 0; i < 10000; ++i) { var n = vx.Node.create(); parent.addChild(n); nodes.push(n); }
function baselineTwo() { for (var i = 0; i < nodes.length; ++i) target.empty(i, i); }
function baselineNone() { for (var i = 0; i < nodes.length; ++i) target.empty(); }
function twoNumberSetter() { for (var i = 0; i < nodes.length; ++i) nodes[i].setScale(i, i); }
function getter() { var p; for (var i = 0; i < nodes.length; ++i) p = nodes[i].getPosition(); return p; }
function positionSetter() { for (var i = 0; i < nodes.length; ++i) nodes[i].setPosition(i, i); }
var hasPositionSetter = typeof vx.Node.prototype.setPosition === 'function';
)";

// One script host for this file's cases. When the host's own call benchmark started the engine
// first, the core module is registered into that engine's global.
struct Host {
    Host()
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
        cx = core->getGlobalContext();
        ready = cx && core->evalString(kScript);
        if (ready) {
            JSAutoRealm realm(cx, core->getGlobalObject());
            JS::RootedObject global(cx, core->getGlobalObject());
            JS::RootedValue v(cx);
            if (JS_GetProperty(cx, global, "hasPositionSetter", &v)) hasPositionSetter = v.toBoolean();
            // The nodes are autoreleased: the pool is never cleared during the run, so they live.
        }
    }

    // Shuts the engine down before the program's static objects go.
    ~Host() { vexel::ScriptEngineManager::destroyInstance(); }

    void call(const char* name)
    {
        JSObject* globalObject = ScriptingCore::getInstance()->getGlobalObject();
        JSAutoRealm realm(cx, globalObject);
        JS::RootedObject global(cx, globalObject);
        JS::RootedValue result(cx);
        if (!JS_CallFunctionName(cx, global, name, JS::HandleValueArray::empty(), &result))
            jsb_report_pending_exception(cx);
    }

    JSContext* cx = nullptr;
    bool ready = false;
    bool hasPositionSetter = false;
};

Host& host()
{
    static Host h;
    return h;
}

void run(benchmark::State& state, const char* engine, const char* baseline)
{
    Host& h = host();
    if (!h.ready) {
        state.SkipWithError("the script host did not start");
        return;
    }
    vexel_bench::runAgainstBaseline(state, [&] { h.call(engine); }, [&] { h.call(baseline); }, kNodes);
}

void BM_GeneratedTwoNumberSetter(benchmark::State& state)
{
    run(state, "twoNumberSetter", "baselineTwo");
}
BENCHMARK(BM_GeneratedTwoNumberSetter)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_GeneratedGetter(benchmark::State& state)
{
    run(state, "getter", "baselineNone");
}
BENCHMARK(BM_GeneratedGetter)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_NodePositionSetter(benchmark::State& state)
{
    if (!host().hasPositionSetter) {
        state.SkipWithError("the script host defines no setPosition yet");
        return;
    }
    run(state, "positionSetter", "baselineTwo");
}
BENCHMARK(BM_NodePositionSetter)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
