#include <js/Array.h>
#include <js/CallAndConstruct.h>
#include <js/PropertyAndElement.h>

#include <chipmunk/chipmunk_structs.h>

#include <memory>
#include <vector>

#include "vexel/scripting/js-bindings/manual/ScriptingCore.h"
#include "vexel/scripting/js-bindings/manual/chipmunk/js_bindings_chipmunk_objects.h"
#include "vexel/scripting/js-bindings/manual/chipmunk/js_bindings_chipmunk_registration.h"
#include "vexel/scripting/js-bindings/manual/js_bindings_errors.h"
#include "vexel/scripting/js-bindings/manual/jsb_host_tables.h"
#include "vexel/scripting/js-bindings/manual/js_proxy_tables.h"

// Queries, walks and post-step callbacks of the "cp" classes: every item reported to a script is
// the script object that the handle table holds for it (items without one are passed over), and a
// callback's failure is reported and cleared, never left pending for the library's next callback.

namespace {

bool fail(JSContext* cx, int line, const char* function, const char* message)
{
    return jsb_cp_fail(cx, __FILE__, line, function, message);
}

// What a query or a walk hands to its library callback.
struct CallbackRecord {
    JSContext* cx;
    JS::HandleValue function;
};

void callItem(CallbackRecord* record, void* item, JS::HandleValueArray extra = JS::HandleValueArray::empty())
{
    JSContext* cx = record->cx;
    JSObject* obj = jsb_handle_table_get_jsobject(item);
    if (!obj) return;
    JS::RootedValueVector argv(cx);
    if (!argv.append(JS::ObjectValue(*obj))) return;
    for (size_t i = 0; i < extra.length(); ++i) {
        if (!argv.append(extra[i])) return;
    }
    JS::RootedValue rval(cx);
    if (!JS_CallFunctionValue(cx, nullptr, record->function, argv, &rval)) jsb_report_pending_exception(cx);
}

void eachItem(void* item, void* data)
{
    callItem(static_cast<CallbackRecord*>(data), item);
}

void eachBodyItem(cpBody*, void* item, void* data)
{
    callItem(static_cast<CallbackRecord*>(data), item);
}

bool queryArgs(JSContext* cx, const JS::CallArgs& args, unsigned first, uint32_t* layers, uintptr_t* group)
{
    bool ok = jsval_to_uint32(cx, args[first], layers);
    return jsb_cp_to_group(cx, args[first + 1], group) && ok;
}

} // namespace

bool JSB_cpSpace_pointQuery(JSContext* cx, unsigned argc, JS::Value* vp)
{
    const char* const function = "JSB_cpSpace_pointQuery";
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 4) return fail(cx, __LINE__, function, "Invalid number of arguments");
    cpSpace* space = nullptr;
    if (!jsb_cp_this_space(cx, args, function, &space)) return false;
    cpVect point;
    uint32_t layers = 0;
    uintptr_t group = 0;
    bool ok = jsval_to_cpVect(cx, args[0], &point);
    ok = queryArgs(cx, args, 1, &layers, &group) && ok;
    if (!ok) return fail(cx, __LINE__, function, "Error processing arguments");
    // The conversions above can run script, which may have destroyed the space: it is taken again.
    if (!jsb_cp_this_space(cx, args, function, &space)) return false;
    CallbackRecord record{cx, args[3]};
    cpcompat::SpaceCall call(space);
    cpSpacePointQuery(
        space, point, 0.0, cpcompat::queryFilter(layers, group),
        [](cpShape* shape, cpVect, cpFloat distance, cpVect, void* data) {
            if (distance <= 0.0) callItem(static_cast<CallbackRecord*>(data), shape);
        },
        &record);
    args.rval().setUndefined();
    return true;
}

bool JSB_cpSpace_nearestPointQuery(JSContext* cx, unsigned argc, JS::Value* vp)
{
    const char* const function = "JSB_cpSpace_nearestPointQuery";
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 5) return fail(cx, __LINE__, function, "Invalid number of arguments");
    cpSpace* space = nullptr;
    if (!jsb_cp_this_space(cx, args, function, &space)) return false;
    cpVect point;
    cpFloat maxDistance = 0;
    uint32_t layers = 0;
    uintptr_t group = 0;
    bool ok = jsval_to_cpVect(cx, args[0], &point);
    ok = jsb_cp_to_float(cx, args[1], &maxDistance) && ok;
    ok = queryArgs(cx, args, 2, &layers, &group) && ok;
    if (!ok) return fail(cx, __LINE__, function, "Error processing arguments");
    if (!jsb_cp_this_space(cx, args, function, &space)) return false;
    CallbackRecord record{cx, args[4]};
    cpcompat::SpaceCall call(space);
    cpSpacePointQuery(
        space, point, maxDistance, cpcompat::queryFilter(layers, group),
        [](cpShape* shape, cpVect nearest, cpFloat distance, cpVect, void* data) {
            auto* r = static_cast<CallbackRecord*>(data);
            JS::RootedValueArray<2> extra(r->cx);
            extra[0].set(jsb_cp_float_value(r->cx, distance));
            extra[1].set(cpVect_to_jsval(r->cx, nearest.x, nearest.y));
            callItem(r, shape, extra);
        },
        &record);
    args.rval().setUndefined();
    return true;
}

bool JSB_cpSpace_segmentQuery(JSContext* cx, unsigned argc, JS::Value* vp)
{
    const char* const function = "JSB_cpSpace_segmentQuery";
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 5) return fail(cx, __LINE__, function, "Invalid number of arguments");
    cpSpace* space = nullptr;
    if (!jsb_cp_this_space(cx, args, function, &space)) return false;
    cpVect start, end;
    uint32_t layers = 0;
    uintptr_t group = 0;
    bool ok = jsval_to_cpVect(cx, args[0], &start);
    ok = jsval_to_cpVect(cx, args[1], &end) && ok;
    ok = queryArgs(cx, args, 2, &layers, &group) && ok;
    if (!ok) return fail(cx, __LINE__, function, "Error processing arguments");
    if (!jsb_cp_this_space(cx, args, function, &space)) return false;
    CallbackRecord record{cx, args[4]};
    cpcompat::SpaceCall call(space);
    cpSpaceSegmentQuery(
        space, start, end, 0.0, cpcompat::queryFilter(layers, group),
        [](cpShape* shape, cpVect, cpVect normal, cpFloat alpha, void* data) {
            auto* r = static_cast<CallbackRecord*>(data);
            JS::RootedValueArray<2> extra(r->cx);
            extra[0].set(jsb_cp_float_value(r->cx, alpha));
            extra[1].set(cpVect_to_jsval(r->cx, normal.x, normal.y));
            callItem(r, shape, extra);
        },
        &record);
    args.rval().setUndefined();
    return true;
}

bool JSB_cpSpace_bbQuery(JSContext* cx, unsigned argc, JS::Value* vp)
{
    const char* const function = "JSB_cpSpace_bbQuery";
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 4) return fail(cx, __LINE__, function, "Invalid number of arguments");
    cpSpace* space = nullptr;
    if (!jsb_cp_this_space(cx, args, function, &space)) return false;
    cpBB box;
    uint32_t layers = 0;
    uintptr_t group = 0;
    bool ok = jsval_to_cpBB(cx, args[0], &box);
    ok = queryArgs(cx, args, 1, &layers, &group) && ok;
    if (!ok) return fail(cx, __LINE__, function, "Error processing arguments");
    if (!jsb_cp_this_space(cx, args, function, &space)) return false;
    CallbackRecord record{cx, args[3]};
    cpcompat::SpaceCall call(space);
    cpSpaceBBQuery(
        space, box, cpcompat::queryFilter(layers, group),
        [](cpShape* shape, void* data) { callItem(static_cast<CallbackRecord*>(data), shape); }, &record);
    args.rval().setUndefined();
    return true;
}

bool JSB_cpSpace_segmentQueryFirst(JSContext* cx, unsigned argc, JS::Value* vp)
{
    const char* const function = "JSB_cpSpace_segmentQueryFirst";
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    cpSpace* space = nullptr;
    if (!jsb_cp_this_space(cx, args, function, &space)) return false;
    cpVect start, end;
    uint32_t layers = 0;
    uintptr_t group = 0;
    bool ok = jsval_to_cpVect(cx, args.get(0), &start);
    ok = jsval_to_cpVect(cx, args.get(1), &end) && ok;
    ok = jsval_to_uint32(cx, args.get(2), &layers) && ok;
    ok = jsb_cp_to_group(cx, args.get(3), &group) && ok;
    if (!ok) return fail(cx, __LINE__, function, "Error processing arguments");
    if (!jsb_cp_this_space(cx, args, function, &space)) return false;
    args.rval().set(jsb_cp_segment_info_object(cx, cpcompat::spaceSegmentQueryFirst(space, start, end, layers, group)));
    return true;
}

bool JSB_cpSpace_nearestPointQueryNearest(JSContext* cx, unsigned argc, JS::Value* vp)
{
    const char* const function = "JSB_cpSpace_nearestPointQueryNearest";
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    cpSpace* space = nullptr;
    if (!jsb_cp_this_space(cx, args, function, &space)) return false;
    cpVect point;
    cpFloat maxDistance = 0;
    uint32_t layers = 0;
    uintptr_t group = 0;
    bool ok = jsval_to_cpVect(cx, args.get(0), &point);
    ok = jsb_cp_to_float(cx, args.get(1), &maxDistance) && ok;
    ok = jsval_to_uint32(cx, args.get(2), &layers) && ok;
    ok = jsb_cp_to_group(cx, args.get(3), &group) && ok;
    if (!ok) return fail(cx, __LINE__, function, "Error processing arguments");
    if (!jsb_cp_this_space(cx, args, function, &space)) return false;
    args.rval().set(
        jsb_cp_point_info_object(cx, cpcompat::spaceNearestPointQueryNearest(space, point, maxDistance, layers, group)));
    return true;
}

// ---- Walks ----

namespace {

template <typename Self>
bool walk(JSContext* cx, unsigned argc, JS::Value* vp, const char* function,
          bool (*self)(JSContext*, const JS::CallArgs&, const char*, Self**), void (*run)(Self*, CallbackRecord*))
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 1) return fail(cx, __LINE__, function, "Invalid number of arguments");
    Self* object = nullptr;
    if (!self(cx, args, function, &object)) return false;
    CallbackRecord record{cx, args[0]};
    run(object, &record);
    args.rval().setUndefined();
    return true;
}

} // namespace

bool JSB_cpSpace_eachShape(JSContext* cx, unsigned argc, JS::Value* vp)
{
    return walk<cpSpace>(cx, argc, vp, "JSB_cpSpace_eachShape", jsb_cp_this_space, [](cpSpace* s, CallbackRecord* r) {
        cpcompat::SpaceCall call(s);
        cpSpaceEachShape(s, reinterpret_cast<cpSpaceShapeIteratorFunc>(eachItem), r);
    });
}

bool JSB_cpSpace_eachBody(JSContext* cx, unsigned argc, JS::Value* vp)
{
    return walk<cpSpace>(cx, argc, vp, "JSB_cpSpace_eachBody", jsb_cp_this_space, [](cpSpace* s, CallbackRecord* r) {
        cpcompat::SpaceCall call(s);
        cpSpaceEachBody(s, reinterpret_cast<cpSpaceBodyIteratorFunc>(eachItem), r);
    });
}

bool JSB_cpSpace_eachConstraint(JSContext* cx, unsigned argc, JS::Value* vp)
{
    return walk<cpSpace>(cx, argc, vp, "JSB_cpSpace_eachConstraint", jsb_cp_this_space,
                         [](cpSpace* s, CallbackRecord* r) {
                             cpcompat::SpaceCall call(s);
                             cpSpaceEachConstraint(s, reinterpret_cast<cpSpaceConstraintIteratorFunc>(eachItem), r);
                         });
}

bool JSB_cpBody_eachShape(JSContext* cx, unsigned argc, JS::Value* vp)
{
    return walk<cpBody>(cx, argc, vp, "JSB_cpBody_eachShape", jsb_cp_this_body, [](cpBody* b, CallbackRecord* r) {
        cpBodyEachShape(b, reinterpret_cast<cpBodyShapeIteratorFunc>(eachBodyItem), r);
    });
}

bool JSB_cpBody_eachConstraint(JSContext* cx, unsigned argc, JS::Value* vp)
{
    return walk<cpBody>(cx, argc, vp, "JSB_cpBody_eachConstraint", jsb_cp_this_body, [](cpBody* b, CallbackRecord* r) {
        cpBodyEachConstraint(b, reinterpret_cast<cpBodyConstraintIteratorFunc>(eachBodyItem), r);
    });
}

// Arbiters are the library's: only those that have an object (made by a collision callback) are
// reported, live for the call.
bool JSB_cpBody_eachArbiter(JSContext* cx, unsigned argc, JS::Value* vp)
{
    return walk<cpBody>(cx, argc, vp, "JSB_cpBody_eachArbiter", jsb_cp_this_body, [](cpBody* b, CallbackRecord* r) {
        cpBodyEachArbiter(
            b,
            [](cpBody*, cpArbiter* arb, void* data) {
                if (!jsb_handle_table_get_jsobject(arb)) return;
                cpcompat::track(arb, cpcompat::Kind::Arbiter);
                callItem(static_cast<CallbackRecord*>(data), arb);
                cpcompat::untrack(arb);
            },
            r);
    });
}

// ---- Post-step callbacks ----

namespace {

struct PostStep {
    cpSpace* space;
    JS::Heap<JSObject*> function;
    // Added while the space was not locked: held here and run when the next step or query of the
    // space returns, as the library would run it, without handing the library a callback it warns
    // about.
    bool held = false;
};

// Rooted from registration until the call, or until their space goes first.
std::vector<std::unique_ptr<PostStep>> s_postSteps;
bool s_postStepsTraced = false;

void tracePostSteps(JSTracer* trc)
{
    for (auto& p : s_postSteps) JS::TraceEdge(trc, &p->function, "cpSpace post-step callback");
}

void clearPostSteps(JSContext*)
{
    s_postSteps.clear();
}

void dropPostStep(PostStep* record)
{
    for (auto it = s_postSteps.begin(); it != s_postSteps.end(); ++it) {
        if (it->get() == record) {
            s_postSteps.erase(it);
            return;
        }
    }
}

void runPostStep(cpSpace*, void*, void* data)
{
    auto* record = static_cast<PostStep*>(data);
    // A record whose space went first was dropped (and the library's callbacks with the space).
    bool known = false;
    for (auto& p : s_postSteps) known = known || p.get() == record;
    if (!known) return;
    record->held = false;
    ScriptingCore* core = ScriptingCore::getInstance();
    JSContext* cx = core->getGlobalContext();
    if (cx && core->getGlobalObject()) {
        JSAutoRealm realm(cx, core->getGlobalObject());
        JS::RootedValue fn(cx, JS::ObjectValue(*record->function));
        JS::RootedValue rval(cx);
        if (!JS_CallFunctionValue(cx, nullptr, fn, JS::HandleValueArray::empty(), &rval)) {
            jsb_report_pending_exception(cx);
        }
    }
    dropPostStep(record);
}

// The held callbacks of the space, in the order they were added; each one may add, drop or free.
void runHeldPostSteps(cpSpace* space)
{
    for (;;) {
        PostStep* next = nullptr;
        for (auto& p : s_postSteps) {
            if (p->space == space && p->held) {
                next = p.get();
                break;
            }
        }
        if (!next) return;
        runPostStep(space, next, next);
    }
}

} // namespace

void jsb_cp_track_post_steps()
{
    cpcompat::setSpaceCallEndHook(runHeldPostSteps);
}

void jsb_cp_release_post_steps(cpSpace* space)
{
    for (auto it = s_postSteps.begin(); it != s_postSteps.end();) {
        it = (*it)->space == space ? s_postSteps.erase(it) : it + 1;
    }
}

bool JSB_cpSpace_addPostStepCallback(JSContext* cx, unsigned argc, JS::Value* vp)
{
    const char* const function = "JSB_cpSpace_addPostStepCallback";
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 1) return fail(cx, __LINE__, function, "Invalid number of arguments");
    cpSpace* space = nullptr;
    if (!jsb_cp_this_space(cx, args, function, &space)) return false;
    if (!args[0].isObject() || !JS::IsCallable(&args[0].toObject())) {
        return fail(cx, __LINE__, function, "Error processing arguments");
    }
    if (!s_postStepsTraced) {
        s_postStepsTraced = true;
        jsb_add_host_table(tracePostSteps, clearPostSteps);
    }
    auto record = std::make_unique<PostStep>();
    record->space = space;
    record->function = &args[0].toObject();
    PostStep* raw = record.get();
    raw->held = !space->locked;
    s_postSteps.push_back(std::move(record));
    if (!raw->held) cpSpaceAddPostStepCallback(space, runPostStep, raw, raw);
    args.rval().setUndefined();
    return true;
}

// ---- Arbiter members ----

namespace {

bool arbiterPair(JSContext* cx, const JS::CallArgs& args, cpArbiter* arb, bool bodies, bool objects)
{
    cpShape *a = nullptr, *b = nullptr;
    cpArbiterGetShapes(arb, &a, &b);
    void* first = bodies ? static_cast<void*>(a->body) : a;
    void* second = bodies ? static_cast<void*>(b->body) : b;
    JS::RootedValueArray<2> items(cx);
    if (objects) {
        const CPClass which = bodies ? CPClass::Body : CPClass::Shape;
        items[0].set(jsb_cp_object_for(cx, first, which));
        items[1].set(jsb_cp_object_for(cx, second, which));
    } else {
        items[0].set(opaque_to_jsval(cx, first));
        items[1].set(opaque_to_jsval(cx, second));
    }
    JS::RootedObject array(cx, JS::NewArrayObject(cx, items));
    if (!array) return false;
    args.rval().setObject(*array);
    return true;
}

bool arbiterHandleMembers(JSContext* cx, unsigned argc, JS::Value* vp, const char* function, bool bodies)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 1) return fail(cx, __LINE__, function, "Invalid number of arguments");
    cpArbiter* arb = nullptr;
    if (!jsb_cp_to_arbiter(cx, args[0], &arb)) return fail(cx, __LINE__, function, "Error processing arguments");
    return arbiterPair(cx, args, arb, bodies, false);
}

bool arbiterObjectMembers(JSContext* cx, unsigned argc, JS::Value* vp, const char* function, bool bodies)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    cpArbiter* arb = nullptr;
    if (!jsb_cp_this_arbiter(cx, args, function, &arb)) return false;
    if (argc != 0) return fail(cx, __LINE__, function, "Invalid number of arguments");
    return arbiterPair(cx, args, arb, bodies, true);
}

} // namespace

bool JSB_cpArbiterGetBodies(JSContext* cx, unsigned argc, JS::Value* vp)
{
    return arbiterHandleMembers(cx, argc, vp, "JSB_cpArbiterGetBodies", true);
}

bool JSB_cpArbiterGetShapes(JSContext* cx, unsigned argc, JS::Value* vp)
{
    return arbiterHandleMembers(cx, argc, vp, "JSB_cpArbiterGetShapes", false);
}

bool JSB_cpArbiter_getBodies(JSContext* cx, unsigned argc, JS::Value* vp)
{
    return arbiterObjectMembers(cx, argc, vp, "JSB_cpArbiter_getBodies", true);
}

bool JSB_cpArbiter_getShapes(JSContext* cx, unsigned argc, JS::Value* vp)
{
    return arbiterObjectMembers(cx, argc, vp, "JSB_cpArbiter_getShapes", false);
}
