// Removing scheduled script nodes: each removal drops the node's schedule wrappers from the host's
// two wrapper tables, which hold the wrappers of every scheduled node. The cases remove N children
// that each have a per-frame update (one function shared by all, so one record of the callback
// table holds every node's wrapper) and a timer of a function of their own (one record each); the
// baseline removes N children without schedules, in the same iteration. ratio_to_baseline = the
// scheduled removal's time / the unscheduled removal's time. With tables whose look-ups and
// removals do not grow with their size it stays about the same from 2,000 to 8,000 nodes; a cost
// that grows with the tables shows as a larger ratio at 8,000.
#include <benchmark/benchmark.h>

#include <js/CallAndConstruct.h>

#include <chrono>
#include <string>

#include "bench/scripting/CoreScriptHost.h"
#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/core/VXScriptEngineManager.h"

namespace {

const char* kScript = R"(
var parent = null;
function sharedUpdate(dt) {}
function build(count, scheduled) {
    parent = vx.Node.create();
    for (var i = 0; i < count; ++i) {
        var child = vx.Node.create();
        parent.addChild(child);
        if (scheduled) {
            child.update = sharedUpdate;
            child.scheduleUpdate();
            child.schedule(function (dt) {}, 1);
        }
    }
}
function removeAll() { parent.removeAllChildren(); parent = null; }
)";

struct Host {
    Host()
    {
        ScriptingCore* core = ScriptingCore::getInstance();
        cx = vexel_bench::startCoreScriptHost();
        ready = cx && core->evalString(kScript);
    }
    ~Host() { vexel::ScriptEngineManager::destroyInstance(); }

    bool call(const char* name, int count = -1, bool scheduled = false)
    {
        JSObject* globalObject = ScriptingCore::getInstance()->getGlobalObject();
        JSAutoRealm realm(cx, globalObject);
        JS::RootedObject global(cx, globalObject);
        JS::RootedValueArray<2> args(cx);
        args[0].setInt32(count);
        args[1].setBoolean(scheduled);
        JS::RootedValue result(cx);
        if (JS_CallFunctionName(cx, global, name, count < 0 ? JS::HandleValueArray::empty() : args, &result))
            return true;
        jsb_report_pending_exception(cx);
        return false;
    }

    JSContext* cx = nullptr;
    bool ready = false;
};

Host& host()
{
    static Host h;
    return h;
}

// The time of removing `count` children built with or without schedules; the building is not timed.
double removalSeconds(Host& h, int count, bool scheduled)
{
    h.call("build", count, scheduled);
    auto t0 = std::chrono::steady_clock::now();
    h.call("removeAll");
    auto t1 = std::chrono::steady_clock::now();
    // The removed nodes were autoreleased at creation: let them go before the next round.
    vexel::PoolManager::getInstance()->getCurrentPool()->clear();
    return std::chrono::duration<double>(t1 - t0).count();
}

void BM_ScheduleTables_RemoveScheduledNodes(benchmark::State& state)
{
    Host& h = host();
    if (!h.ready) {
        state.SkipWithError("the script host did not start");
        return;
    }
    const int count = static_cast<int>(state.range(0));
    double scheduledSeconds = 0, plainSeconds = 0;
    for (auto _ : state) {
        plainSeconds += removalSeconds(h, count, false);
        const double e = removalSeconds(h, count, true);
        scheduledSeconds += e;
        state.SetIterationTime(e);
    }
    state.counters["ratio_to_baseline"] = plainSeconds > 0 ? scheduledSeconds / plainSeconds : 0;
    state.SetItemsProcessed(state.iterations() * count);
}

} // namespace

BENCHMARK(BM_ScheduleTables_RemoveScheduledNodes)->Arg(2000)->Arg(8000)->UseManualTime()->Unit(benchmark::kMillisecond);
