// A script steps a space of 1,000 falling bodies through the "cp" function wrappers and reads every
// body's position, against the same work done in C++ on a space of its own built the same way, in
// the same run. Reports ratio_to_baseline = script time / C++ time.
#include <benchmark/benchmark.h>

#include <js/CallAndConstruct.h>

#include <chipmunk/chipmunk.h>

#include <vector>

#include "bench/BaselineRatio.h"
#include "bench/scripting/CoreScriptHost.h"

namespace {

constexpr int kBodies = 1000;

const char* kScript = R"(
var benchSpace = cp.spaceNew();
cp.spaceSetGravity(benchSpace, {x: 0, y: -100});
var benchBodies = [];
for (var i = 0; i < 1000; ++i) {
    var b = cp.spaceAddBody(benchSpace, cp.bodyNew(1, cp.momentForCircle(1, 0, 1, {x: 0, y: 0})));
    cp.bodySetPos(b, {x: (i % 40) * 3, y: Math.floor(i / 40) * 3});
    cp.spaceAddShape(benchSpace, cp.circleShapeNew(b, 1, {x: 0, y: 0}));
    benchBodies.push(b);
}
function benchStep() {
    cp.spaceStep(benchSpace, 1 / 60);
    var sum = 0;
    for (var i = 0; i < benchBodies.length; ++i) sum += cp.bodyGetPos(benchBodies[i]).y;
    return sum;
}
)";

struct NativeWorld {
    NativeWorld()
    {
        space = cpSpaceNew();
        cpSpaceSetGravity(space, cpv(0, -100));
        for (int i = 0; i < kBodies; ++i) {
            cpBody* b = cpSpaceAddBody(space, cpBodyNew(1, cpMomentForCircle(1, 0, 1, cpvzero)));
            cpBodySetPosition(b, cpv((i % 40) * 3.0, (i / 40) * 3.0));
            cpSpaceAddShape(space, cpCircleShapeNew(b, 1, cpvzero));
            bodies.push_back(b);
        }
    }
    double step()
    {
        cpSpaceStep(space, 1.0 / 60);
        double sum = 0;
        for (cpBody* b : bodies) sum += cpBodyGetPosition(b).y;
        return sum;
    }
    cpSpace* space;
    std::vector<cpBody*> bodies;
};

void BM_ChipmunkScriptStep(benchmark::State& state)
{
    JSContext* cx = vexel_bench::startChipmunkScript(state, kScript);
    if (!cx) return;
    ScriptingCore* core = ScriptingCore::getInstance();
    JSAutoRealm realm(cx, core->getGlobalObject());
    JS::RootedObject global(cx, core->getGlobalObject());
    NativeWorld native;
    double sink = 0;
    vexel_bench::runAgainstBaseline(
        state,
        [&] {
            JS::RootedValue result(cx);
            if (!JS_CallFunctionName(cx, global, "benchStep", JS::HandleValueArray::empty(), &result)) {
                jsb_report_pending_exception(cx);
            }
            sink += result.isNumber() ? result.toNumber() : 0;
        },
        [&] { sink += native.step(); }, kBodies);
    benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_ChipmunkScriptStep)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace
