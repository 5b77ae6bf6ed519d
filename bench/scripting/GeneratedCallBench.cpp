// Generated wrappers called from a script loop, against the host's yardstick: the host's empty
// native method called from the same loop with the same arguments, measured in the same run.
// Reports ratio_to_baseline = wrapper loop time / yardstick loop time; the goal is below 2.
//   TwoNumberSetter: node.setScale(x, y), a generated setter of two numbers (overloaded by count).
//   Getter: node.getPosition(), a generated getter that makes a new {x, y} object on every call.
//   PositionSetter: node.setPosition(x, y), the hand-written two-form setter of the core bindings.
//
// Each case runs over two sets of receivers:
//   - 10,000 nodes (the plain case names): what a script pays in a long loop, where neither the
//     script objects nor the engine nodes stay in the cache.
//   - 64 nodes visited 10,000 times as nodes[i & 63] (the names ending in "Cached"): script objects
//     and nodes stay in the cache, so the ratio isolates the binding's own work (the look-up of the
//     node, the conversions, the call and its result) from memory traffic.
//
// The yardstick calls the empty native with each node of the same set as its receiver (installed on
// the node prototype by this file only, as the non-enumerable "benchEmpty"), so that it meets the
// same script objects as the wrappers do and the ratio measures what the binding adds. What the
// engine method itself costs (over 10,000 nodes the node's own memory is cold) stays in the
// wrapper's time: the difference between a case and its cached form is mostly that memory.
// ratio_to_one_receiver is the same wrapper loop against the empty native called on ONE object
// (target.empty(i, i)), the yardstick these cases were first measured with.
//
// Each yardstick loop has the shape of the loop it measures: the getter's keeps the empty native's
// result and returns the last one, as the getter loop does. A native call whose result the script
// uses costs the JIT about twice one whose result is dropped, whatever the native does (an empty
// native measures 2.2-2.5 times its result-dropping loop), so a getter measured against a loop that
// drops its results would be charged for the script's own use of them.
#include <benchmark/benchmark.h>

#include <js/CallAndConstruct.h>
#include <js/CompilationAndEvaluation.h>
#include <js/SourceText.h>

#include <chrono>
#include <string>

#include "bench/scripting/CoreScriptHost.h"
#include "vexel/core/VXScriptEngineManager.h"

namespace {

constexpr int kNodes = 10000;

const char* kScript = R"(
var target = new TestObject();
var parent = vx.Node.create();
var nodes = [];
for (var i = 0; i < 10000; ++i) { var n = vx.Node.create(); parent.addChild(n); nodes.push(n); }
Object.defineProperty(vx.Node.prototype, 'benchEmpty', {value: __test.empty});
function baselineTwo() { for (var i = 0; i < nodes.length; ++i) nodes[i].benchEmpty(i, i); }
function baselineResult() { var p; for (var i = 0; i < nodes.length; ++i) p = nodes[i].benchEmpty(); return p; }
function oneReceiverTwo() { for (var i = 0; i < nodes.length; ++i) target.empty(i, i); }
function oneReceiverNone() { for (var i = 0; i < nodes.length; ++i) target.empty(); }
function twoNumberSetter() { for (var i = 0; i < nodes.length; ++i) nodes[i].setScale(i, i); }
function getter() { var p; for (var i = 0; i < nodes.length; ++i) p = nodes[i].getPosition(); return p; }
function positionSetter() { for (var i = 0; i < nodes.length; ++i) nodes[i].setPosition(i, i); }
function baselineTwoCached() { for (var i = 0; i < 10000; ++i) nodes[i & 63].benchEmpty(i, i); }
function baselineResultCached() { var p; for (var i = 0; i < 10000; ++i) p = nodes[i & 63].benchEmpty(); return p; }
function oneReceiverTwoCached() { for (var i = 0; i < 10000; ++i) target.empty(i, i); }
function oneReceiverNoneCached() { for (var i = 0; i < 10000; ++i) target.empty(); }
function twoNumberSetterCached() { for (var i = 0; i < 10000; ++i) nodes[i & 63].setScale(i, i); }
function getterCached() { var p; for (var i = 0; i < 10000; ++i) p = nodes[i & 63].getPosition(); return p; }
function positionSetterCached() { for (var i = 0; i < 10000; ++i) nodes[i & 63].setPosition(i, i); }
var hasPositionSetter = typeof vx.Node.prototype.setPosition === 'function';
)";

// One script host for this file's cases (CoreScriptHost.h).
struct Host {
    Host()
    {
        ScriptingCore* core = ScriptingCore::getInstance();
        cx = vexel_bench::startCoreScriptHost();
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

// Each iteration runs the one-receiver loop, the yardstick and the wrapper loop in turn, so that all
// three see the same caches and clock. The iteration time Google Benchmark reports is the wrapper's.
void run(benchmark::State& state, const char* engine, const char* baseline, const char* oneReceiver)
{
    Host& h = host();
    if (!h.ready) {
        state.SkipWithError("the script host did not start");
        return;
    }
    using Clock = std::chrono::steady_clock;
    double engineSeconds = 0, baselineSeconds = 0, oneReceiverSeconds = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        h.call(oneReceiver);
        auto t1 = Clock::now();
        h.call(baseline);
        auto t2 = Clock::now();
        h.call(engine);
        auto t3 = Clock::now();
        oneReceiverSeconds += std::chrono::duration<double>(t1 - t0).count();
        baselineSeconds += std::chrono::duration<double>(t2 - t1).count();
        const double e = std::chrono::duration<double>(t3 - t2).count();
        engineSeconds += e;
        state.SetIterationTime(e);
    }
    state.counters["ratio_to_baseline"] = baselineSeconds > 0 ? engineSeconds / baselineSeconds : 0;
    state.counters["ratio_to_one_receiver"] = oneReceiverSeconds > 0 ? engineSeconds / oneReceiverSeconds : 0;
    state.SetItemsProcessed(state.iterations() * kNodes);
}

void BM_GeneratedTwoNumberSetter(benchmark::State& state)
{
    run(state, "twoNumberSetter", "baselineTwo", "oneReceiverTwo");
}
BENCHMARK(BM_GeneratedTwoNumberSetter)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_GeneratedGetter(benchmark::State& state)
{
    run(state, "getter", "baselineResult", "oneReceiverNone");
}
BENCHMARK(BM_GeneratedGetter)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_NodePositionSetter(benchmark::State& state)
{
    if (!host().hasPositionSetter) {
        state.SkipWithError("the script host defines no setPosition yet");
        return;
    }
    run(state, "positionSetter", "baselineTwo", "oneReceiverTwo");
}
BENCHMARK(BM_NodePositionSetter)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_GeneratedTwoNumberSetterCached(benchmark::State& state)
{
    run(state, "twoNumberSetterCached", "baselineTwoCached", "oneReceiverTwoCached");
}
BENCHMARK(BM_GeneratedTwoNumberSetterCached)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_GeneratedGetterCached(benchmark::State& state)
{
    run(state, "getterCached", "baselineResultCached", "oneReceiverNoneCached");
}
BENCHMARK(BM_GeneratedGetterCached)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_NodePositionSetterCached(benchmark::State& state)
{
    if (!host().hasPositionSetter) {
        state.SkipWithError("the script host defines no setPosition yet");
        return;
    }
    run(state, "positionSetterCached", "baselineTwoCached", "oneReceiverTwoCached");
}
BENCHMARK(BM_NodePositionSetterCached)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
