// The cost of crossing from script into native code, the yardstick of the generated bindings.
// One script loop of 10^5 calls per case, all in one run; each case reports its time as a ratio to
// the loop that calls an empty native function (ratio_to_baseline):
// - SetterOfTwoNumbers: a native setter that finds its engine object through the script object's
//   native slot and converts two numbers, the shape of every generated setter (goal: within 2x);
// - PlainScriptFunction: a script function doing the same store, for scale.

#include <benchmark/benchmark.h>

#include "bench/BaselineRatio.h"
#include "tests/support/ScriptTestClasses.h"
#include "vexel/core/VXScriptEngineManager.h"
#include "vexel/scripting/js-bindings/manual/ScriptingCore.h"

namespace {

constexpr int kCallsPerLoop = 100000;

struct ScriptHost {
    ScriptHost()
    {
        core = ScriptingCore::getInstance();
        core->addRegistrationCallback(vexel_test::register_script_test_classes);
        vexel::ScriptEngineManager::getInstance()->setScriptEngine(core);
        core->startEngine();
        core->evalString(
            "var target = new TestObject();"
            "var plain = {x: 0, y: 0, setPosition: function (x, y) { this.x = x; this.y = y; }};"
            "function emptyNative() { for (var i = 0; i < 100000; ++i) target.empty(i, i); }"
            "function setter() { for (var i = 0; i < 100000; ++i) target.setPosition(i, i); }"
            "function scriptFunction() { for (var i = 0; i < 100000; ++i) plain.setPosition(i, i); }");
    }
    ~ScriptHost() { vexel::ScriptEngineManager::destroyInstance(); }

    void run(const char* loop) { core->evalString(loop); }

    ScriptingCore* core = nullptr;
};

ScriptHost& host()
{
    static ScriptHost instance;
    return instance;
}

void runCase(benchmark::State& state, const char* loop)
{
    ScriptHost& h = host();
    vexel_bench::runAgainstBaseline(
        state, [&] { h.run(loop); }, [&] { h.run("emptyNative()"); }, kCallsPerLoop);
}

void BM_ScriptCall_SetterOfTwoNumbers(benchmark::State& state)
{
    runCase(state, "setter()");
}

void BM_ScriptCall_PlainScriptFunction(benchmark::State& state)
{
    runCase(state, "scriptFunction()");
}

void BM_ScriptCall_EmptyNative(benchmark::State& state)
{
    runCase(state, "emptyNative()");
}

} // namespace

BENCHMARK(BM_ScriptCall_EmptyNative)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScriptCall_SetterOfTwoNumbers)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScriptCall_PlainScriptFunction)->UseManualTime()->Unit(benchmark::kMillisecond);
