// A script preSolve handler on a space of 1,000 bodies resting on a floor, stepped from script,
// against a C preSolve handler on a space of its own built the same way with Chipmunk alone, in the
// same run. Both handlers count their calls and accept the contact; each body touches the floor
// once, so a step makes about 1,000 calls. Two forms: the function form (cp.spaceAddCollisionHandler,
// the handler gets handles) and the object form (Space.addCollisionHandler, it gets an Arbiter and
// the Space). Reports ratio_to_baseline = script step time / C step time, and the calls per step.
// Goal: a ratio within 1.5 for both forms.
#include <benchmark/benchmark.h>

#include <js/CallAndConstruct.h>

#include <chipmunk/chipmunk.h>

#include "bench/BaselineRatio.h"
#include "bench/scripting/CoreScriptHost.h"

namespace {

constexpr int kBodies = 1000;
constexpr int kSettlingSteps = 120;

// The scene: a static floor along y = 0 and 1,000 circles of radius 1 side by side on it, 2.5 apart.
const char* kFunctionForm = R"(
var handlerCalls = 0;
var fnSpace = cp.spaceNew();
cp.spaceSetGravity(fnSpace, {x: 0, y: -100});
cp.spaceAddShape(fnSpace, cp.segmentShapeNew(cp.spaceGetStaticBody(fnSpace), {x: -10, y: 0}, {x: 2600, y: 0}, 0));
for (var i = 0; i < 1000; ++i) {
    var b = cp.spaceAddBody(fnSpace, cp.bodyNew(1, cp.momentForCircle(1, 0, 1, {x: 0, y: 0})));
    cp.bodySetPos(b, {x: i * 2.5, y: 1});
    cp.spaceAddShape(fnSpace, cp.circleShapeNew(b, 1, {x: 0, y: 0}));
}
cp.spaceAddCollisionHandler(fnSpace, 0, 0, null, function (arb, space) { ++handlerCalls; return true; }, null, null);
function fnStep() { cp.spaceStep(fnSpace, 1 / 60); }
)";

const char* kObjectForm = R"(
var objectCalls = 0;
var objSpace = new cp.Space();
objSpace.setGravity({x: 0, y: -100});
objSpace.addShape(new cp.SegmentShape(objSpace.getStaticBody(), {x: -10, y: 0}, {x: 2600, y: 0}, 0));
for (var i = 0; i < 1000; ++i) {
    var b = objSpace.addBody(new cp.Body(1, cp.momentForCircle(1, 0, 1, {x: 0, y: 0})));
    b.setPos({x: i * 2.5, y: 1});
    objSpace.addShape(new cp.CircleShape(b, 1, {x: 0, y: 0}));
}
objSpace.addCollisionHandler(0, 0, null, function (arb, space) { ++objectCalls; return true; }, null, null);
function objStep() { objSpace.step(1 / 60); }
)";

int s_nativeCalls = 0;

cpBool countContact(cpArbiter*, cpSpace*, cpDataPointer)
{
    ++s_nativeCalls;
    return cpTrue;
}

struct NativeFloor {
    NativeFloor()
    {
        space = cpSpaceNew();
        cpSpaceSetGravity(space, cpv(0, -100));
        cpSpaceAddShape(space, cpSegmentShapeNew(cpSpaceGetStaticBody(space), cpv(-10, 0), cpv(2600, 0), 0));
        for (int i = 0; i < kBodies; ++i) {
            cpBody* b = cpSpaceAddBody(space, cpBodyNew(1, cpMomentForCircle(1, 0, 1, cpvzero)));
            cpBodySetPosition(b, cpv(i * 2.5, 1));
            cpSpaceAddShape(space, cpCircleShapeNew(b, 1, cpvzero));
        }
        cpCollisionHandler* handler = cpSpaceAddCollisionHandler(space, 0, 0);
        handler->preSolveFunc = countContact;
    }
    void step() { cpSpaceStep(space, 1.0 / 60); }
    cpSpace* space;
};

int scriptCounter(JSContext* cx, JS::HandleObject global, const char* name)
{
    JS::RootedValue value(cx);
    return JS_GetProperty(cx, global, name, &value) && value.isNumber() ? static_cast<int>(value.toNumber()) : 0;
}

void runHandlerBench(benchmark::State& state, const char* script, const char* stepFunction, const char* counter)
{
    JSContext* cx = vexel_bench::startChipmunkScript(state, script);
    if (!cx) return;
    ScriptingCore* core = ScriptingCore::getInstance();
    JSAutoRealm realm(cx, core->getGlobalObject());
    JS::RootedObject global(cx, core->getGlobalObject());
    auto scriptStep = [&] {
        JS::RootedValue result(cx);
        if (!JS_CallFunctionName(cx, global, stepFunction, JS::HandleValueArray::empty(), &result)) {
            jsb_report_pending_exception(cx);
        }
    };
    NativeFloor native;
    for (int i = 0; i < kSettlingSteps; ++i) {
        scriptStep();
        native.step();
    }
    const int scriptBefore = scriptCounter(cx, global, counter);
    const int nativeBefore = s_nativeCalls;
    vexel_bench::runAgainstBaseline(state, scriptStep, [&] { native.step(); }, kBodies);
    const double steps = static_cast<double>(state.iterations());
    state.counters["script_calls_per_step"] = steps > 0 ? (scriptCounter(cx, global, counter) - scriptBefore) / steps : 0;
    state.counters["c_calls_per_step"] = steps > 0 ? (s_nativeCalls - nativeBefore) / steps : 0;
}

void BM_ChipmunkScriptPreSolveFunctionForm(benchmark::State& state)
{
    runHandlerBench(state, kFunctionForm, "fnStep", "handlerCalls");
}
BENCHMARK(BM_ChipmunkScriptPreSolveFunctionForm)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300);

void BM_ChipmunkScriptPreSolveObjectForm(benchmark::State& state)
{
    runHandlerBench(state, kObjectForm, "objStep", "objectCalls");
}
BENCHMARK(BM_ChipmunkScriptPreSolveObjectForm)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300);

} // namespace
