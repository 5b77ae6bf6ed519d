#include "vexel/scripting/js-bindings/manual/js_schedule_bindings.h"

#include <js/Conversions.h>
#include <js/PropertyAndElement.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "vexel/core/VXScheduler.h"
#include "vexel/scene/VXNode.h"
#include "vexel/scripting/js-bindings/auto/VXBindingSupport.h"
#include "vexel/scripting/js-bindings/manual/ScriptingCore.h"
#include "vexel/scripting/js-bindings/manual/js_bindings_errors.h"
#include "vexel/scripting/js-bindings/manual/js_callback_wrappers.h"
#include "vexel/scripting/js-bindings/manual/js_manual_conversions.h"
#include "vexel/scripting/js-bindings/manual/js_proxy_tables.h"
#include "vexel/scripting/js-bindings/manual/jsb_host_tables.h"

using namespace vexel;

namespace {

// The scheduler's target of a keyed script schedule. Script objects move, so the schedule's target
// is not the object's address but this token, one per target object, alive while one of its keyed
// schedules is.
struct ScriptTarget {
    JS::Heap<JSObject*> obj;
};

std::vector<ScriptTarget*>& scriptTargets()
{
    static auto* targets = new std::vector<ScriptTarget*>();
    return *targets;
}

void traceScriptTargets(JSTracer* trc)
{
    for (ScriptTarget* target : scriptTargets()) JS::TraceEdge(trc, &target->obj, "jsb keyed schedule target");
}

void clearScriptTargets(JSContext*)
{
    for (ScriptTarget* target : scriptTargets()) target->obj = nullptr;
}

ScriptTarget* findScriptTarget(JSObject* obj)
{
    for (ScriptTarget* target : scriptTargets()) {
        if (target->obj.unbarrieredGet() == obj) return target;
    }
    return nullptr;
}

std::shared_ptr<ScriptTarget> scriptTargetFor(JSObject* obj)
{
    static auto* ownerList = new std::vector<std::weak_ptr<ScriptTarget>>();
    std::vector<std::weak_ptr<ScriptTarget>>& owners = *ownerList;
    jsb_add_host_table(traceScriptTargets, clearScriptTargets);
    if (ScriptTarget* existing = findScriptTarget(obj)) {
        for (auto& weak : owners) {
            auto shared = weak.lock();
            if (shared.get() == existing) return shared;
        }
    }
    owners.erase(std::remove_if(owners.begin(), owners.end(), [](const auto& w) { return w.expired(); }), owners.end());
    auto token = std::shared_ptr<ScriptTarget>(new ScriptTarget(), [](ScriptTarget* t) {
        auto& list = scriptTargets();
        list.erase(std::remove(list.begin(), list.end(), t), list.end());
        delete t;
    });
    token->obj = obj;
    scriptTargets().push_back(token.get());
    owners.push_back(token);
    return token;
}

bool toFloat(JSContext* cx, JS::HandleValue value, float* out)
{
    double n = 0;
    if (!JS::ToNumber(cx, value, &n)) return false;
    *out = static_cast<float>(n);
    return true;
}

bool toRepeat(JSContext* cx, JS::HandleValue value, unsigned int* out)
{
    double n = 0;
    if (!JS::ToNumber(cx, value, &n)) return false;
    *out = jsb_saturate<uint32_t>(n);
    return true;
}

bool wrongCount(JSContext* cx, unsigned argc, unsigned expected)
{
    jsb_raise_error(cx, "wrong number of arguments: %u, was expecting %u", argc, expected);
    return false;
}

bool argumentError(JSContext* cx, const char* function, const char* message = "Error processing arguments")
{
    jsb_report_logged_error(cx, __FILE__, __LINE__, function, "%s", message);
    return false;
}

// The native node of `this`; raises "Invalid Native Object" (logged first when `logged`).
Node* thisNode(JSContext* cx, const JS::CallArgs& args, JS::MutableHandleObject thisObj, const char* function,
               bool logged)
{
    if (!args.computeThis(cx, thisObj)) return nullptr;
    auto* node = jsb_native_cast<Node>(thisObj);
    if (node) return node;
    if (logged) {
        jsb_report_logged_error(cx, __FILE__, __LINE__, function, "Invalid Native Object");
    } else {
        jsb_raise_error(cx, "Invalid Native Object");
    }
    return nullptr;
}

Scheduler* thisScheduler(JSContext* cx, const JS::CallArgs& args, const char* function, bool logged)
{
    JS::RootedObject thisObj(cx);
    if (!args.computeThis(cx, &thisObj)) return nullptr;
    auto* scheduler = jsb_native_cast<Scheduler>(thisObj);
    if (scheduler) return scheduler;
    if (logged) {
        jsb_report_logged_error(cx, __FILE__, __LINE__, function, "Invalid Native Object");
    } else {
        jsb_raise_error(cx, "Invalid Native Object");
    }
    return nullptr;
}

// The first wrapper of the target whose function is that very value, or null.
JSScheduleWrapper* wrapperWithFunction(JSObject* target, JS::HandleValue function)
{
    JSScheduleWrapper::List* list = JSScheduleWrapper::findForTarget(target);
    if (!list) return nullptr;
    for (JSScheduleWrapper* wrapper : *list) {
        if (wrapper && wrapper->getCallbackFunction() == function.get()) return wrapper;
    }
    return nullptr;
}

JSScheduleWrapper* firstUpdateWrapper(JSObject* target)
{
    JSScheduleWrapper::List* list = JSScheduleWrapper::findForTarget(target);
    if (!list) return nullptr;
    for (JSScheduleWrapper* wrapper : *list) {
        if (wrapper && wrapper->isUpdateSchedule()) return wrapper;
    }
    return nullptr;
}

// Finds the target's wrapper for the function or makes one, registered in both tables.
JSScheduleWrapper* findOrMakeWrapper(JS::HandleObject target, JS::HandleValue function, Ref* nativeTarget,
                                     bool pureTarget, bool* made = nullptr)
{
    if (made) *made = false;
    if (JSScheduleWrapper* existing = wrapperWithFunction(target, function)) return existing;
    auto* wrapper = new JSScheduleWrapper();
    wrapper->autorelease();
    JS::RootedValue thisValue(ScriptingCore::getInstance()->getGlobalContext(), JS::ObjectValue(*target));
    wrapper->setCallbackThis(thisValue);
    wrapper->setCallbackFunction(function);
    wrapper->setTarget(nativeTarget);
    if (pureTarget) wrapper->setPureJSTarget(target);
    JSScheduleWrapper::addForCallback(function, wrapper);
    JSScheduleWrapper::addForTarget(target, wrapper);
    if (made) *made = true;
    return wrapper;
}

// The function value of the target's "update" property (undefined when it has none); false when
// reading it failed.
bool updateFunctionOf(JSContext* cx, JS::HandleObject target, JS::MutableHandleValue function)
{
    bool found = false;
    if (!JS_HasProperty(cx, target, "update", &found)) return false;
    function.setUndefined();
    return !found || JS_GetProperty(cx, target, "update", function);
}

void schedulePerFrame(Scheduler* scheduler, JSScheduleWrapper* wrapper, int priority, bool paused)
{
    wrapper->setUpdateSchedule(true);
    wrapper->setPriority(priority);
    scheduler->schedulePerFrame([wrapper](float dt) { wrapper->update(dt); }, wrapper, priority, paused);
}

const ScheduleSelector kScheduleFunc = VX_SCHEDULE_SELECTOR(JSScheduleWrapper::scheduleFunc);

} // namespace

// ---- Node ----

bool js_VXNode_schedule(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc == 0) return jsb_raise_error(cx, "wrong number of arguments"), false;
    JS::RootedObject thisObj(cx);
    Node* node = thisNode(cx, args, &thisObj, "js_VXNode_schedule", false);
    if (!node) return false;
    // The conversions below can run script, which may let go of the node.
    CallOutScope held(jsb::heldForCall(node));
    float interval = 0;
    unsigned int repeat = kRepeatForever;
    float delay = 0;
    if ((argc >= 2 && !toFloat(cx, args[1], &interval)) || (argc >= 3 && !toRepeat(cx, args[2], &repeat)) ||
        (argc >= 4 && !toFloat(cx, args[3], &delay))) {
        return argumentError(cx, "js_VXNode_schedule");
    }
    args.rval().setUndefined();
    // A node without a scheduler schedules nothing, as the node's own schedule functions do.
    Scheduler* scheduler = node->getScheduler();
    if (!scheduler) return true;
    JSScheduleWrapper* wrapper = findOrMakeWrapper(thisObj, args[0], node, false);
    scheduler->schedule(kScheduleFunc, wrapper, interval, repeat, delay, !node->isRunning());
    return true;
}

bool js_VXNode_scheduleOnce(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc == 0) return jsb_raise_error(cx, "wrong number of arguments"), false;
    JS::RootedObject thisObj(cx);
    Node* node = thisNode(cx, args, &thisObj, "js_VXNode_scheduleOnce", false);
    if (!node) return false;
    CallOutScope held(jsb::heldForCall(node));
    float delay = 0;
    if (argc >= 2 && !toFloat(cx, args[1], &delay)) return argumentError(cx, "js_VXNode_scheduleOnce");
    args.rval().setUndefined();
    Scheduler* scheduler = node->getScheduler();
    if (!scheduler) return true;
    JSScheduleWrapper* wrapper = findOrMakeWrapper(thisObj, args[0], node, false);
    scheduler->schedule(kScheduleFunc, wrapper, 0, 0, delay, !node->isRunning());
    return true;
}

namespace {

bool scheduleNodeUpdate(JSContext* cx, const JS::CallArgs& args, const char* function, bool withPriority)
{
    JS::RootedObject thisObj(cx);
    Node* node = thisNode(cx, args, &thisObj, function, true);
    if (!node) return false;
    CallOutScope held(jsb::heldForCall(node));
    const unsigned expected = withPriority ? 1 : 0;
    if (args.length() != expected) return wrongCount(cx, args.length(), expected);
    int32_t priority = 0;
    if (withPriority && !jsval_to_int32(cx, args[0], &priority)) return argumentError(cx, function);
    JS::RootedValue update(cx);
    args.rval().setUndefined();
    Scheduler* scheduler = node->getScheduler();
    if (!scheduler) return true;
    if (!updateFunctionOf(cx, thisObj, &update)) {
        JS_ClearPendingException(cx);
        return true;
    }
    bool made = false;
    JSScheduleWrapper* wrapper = findOrMakeWrapper(thisObj, update, node, false, &made);
    schedulePerFrame(scheduler, wrapper, withPriority || made ? priority : wrapper->getPriority(),
                     !node->isRunning());
    return true;
}

} // namespace

bool js_vexel_VXNode_scheduleUpdate(JSContext* cx, unsigned argc, JS::Value* vp)
{
    return scheduleNodeUpdate(cx, JS::CallArgsFromVp(argc, vp), "js_vexel_VXNode_scheduleUpdate", false);
}

bool js_vexel_VXNode_scheduleUpdateWithPriority(JSContext* cx, unsigned argc, JS::Value* vp)
{
    return scheduleNodeUpdate(cx, JS::CallArgsFromVp(argc, vp), "js_vexel_VXNode_scheduleUpdateWithPriority", true);
}

bool js_vexel_VXNode_unscheduleUpdate(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    JS::RootedObject thisObj(cx);
    Node* node = thisNode(cx, args, &thisObj, "js_vexel_VXNode_unscheduleUpdate", false);
    if (!node) return false;
    if (argc != 0) return wrongCount(cx, argc, 0);
    node->unscheduleUpdate();
    if (JSScheduleWrapper* wrapper = firstUpdateWrapper(thisObj)) {
        if (Scheduler* scheduler = node->getScheduler()) scheduler->unscheduleUpdate(wrapper);
        JSScheduleWrapper::removeForTarget(thisObj, wrapper);
    }
    args.rval().setUndefined();
    return true;
}

bool js_VXNode_unschedule(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    JS::RootedObject thisObj(cx);
    Node* node = thisNode(cx, args, &thisObj, "js_VXNode_unschedule", true);
    if (!node) return false;
    args.rval().setUndefined();
    if (argc != 1) return true;
    // The node's wrapper of that function, found through the node's own list: the function's list
    // may hold the wrappers of thousands of nodes sharing one prototype method.
    JSScheduleWrapper* wrapper = wrapperWithFunction(thisObj, args[0]);
    if (!wrapper || wrapper->getTarget() != node) return true;
    if (Scheduler* scheduler = node->getScheduler()) scheduler->unschedule(kScheduleFunc, wrapper);
    JSScheduleWrapper::removeForTarget(thisObj, wrapper);
    return true;
}

bool js_vexel_VXNode_unscheduleAllCallbacks(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    JS::RootedObject thisObj(cx);
    Node* node = thisNode(cx, args, &thisObj, "js_vexel_VXNode_unscheduleAllCallbacks", false);
    if (!node) return false;
    if (argc != 0) return wrongCount(cx, argc, 0);
    node->unscheduleAllCallbacks();
    Scheduler* scheduler = node->getScheduler();
    JSScheduleWrapper::List* list = JSScheduleWrapper::findForTarget(thisObj);
    if (scheduler && list) {
        for (JSScheduleWrapper* wrapper : *list) scheduler->unscheduleAllForTarget(wrapper);
    }
    JSScheduleWrapper::removeAllForTarget(thisObj);
    args.rval().setUndefined();
    return true;
}

// ---- Scheduler ----

bool js_VXScheduler_schedule(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc < 2) return jsb_raise_error(cx, "wrong number of arguments"), false;
    Scheduler* scheduler = thisScheduler(cx, args, "js_VXScheduler_schedule", false);
    if (!scheduler) return false;
    // A director given another scheduler lets go of this one: converting can run script.
    CallOutScope held(jsb::heldForCall(scheduler));
    float interval = 0;
    unsigned int repeat = kRepeatForever;
    float delay = 0;
    bool paused = false;
    std::string key;
    const bool converted = JS_TypeOfValue(cx, args[0]) == JSTYPE_FUNCTION && args[1].isObject() &&
                           (argc < 3 || toFloat(cx, args[2], &interval)) &&
                           (argc < 4 || toRepeat(cx, args[3], &repeat)) && (argc < 5 || toFloat(cx, args[4], &delay)) &&
                           (argc < 6 || ((paused = JS::ToBoolean(args[5])), true)) &&
                           (argc < 7 || jsval_to_std_string(cx, args[6], &key));
    if (!converted) return argumentError(cx, "js_VXScheduler_schedule");
    JS::RootedObject target(cx, &args[1].toObject());
    auto function = std::make_shared<JSFunctionWrapper>(cx, target, args[0]);
    std::shared_ptr<ScriptTarget> token = scriptTargetFor(target);
    scheduler->schedule(
        [function, token](float dt) {
            JSContext* context = ScriptingCore::getInstance()->getGlobalContext();
            if (!context) return;
            JS::RootedValue result(context);
            JS::Value argv[1] = {JS::DoubleValue(dt)};
            if (!function->invoke(1, argv, &result)) jsb_report_pending_exception(context);
        },
        token.get(), interval, repeat, delay, paused, key);
    args.rval().setUndefined();
    return true;
}

bool js_VXScheduler_scheduleCallbackForTarget(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc < 2) return jsb_raise_error(cx, "wrong number of arguments"), false;
    Scheduler* scheduler = thisScheduler(cx, args, "js_VXScheduler_scheduleCallbackForTarget", false);
    if (!scheduler) return false;
    CallOutScope held(jsb::heldForCall(scheduler));
    float interval = 0;
    unsigned int repeat = kRepeatForever;
    float delay = 0;
    bool paused = false;
    const bool converted = args[0].isObject() && (argc < 3 || toFloat(cx, args[2], &interval)) &&
                           (argc < 4 || toRepeat(cx, args[3], &repeat)) && (argc < 5 || toFloat(cx, args[4], &delay));
    if (!converted) return argumentError(cx, "js_VXScheduler_scheduleCallbackForTarget");
    if (argc >= 6) paused = JS::ToBoolean(args[5]);
    JS::RootedObject target(cx, &args[0].toObject());
    JSProxy* proxy = jsb_proxy_for_jsobject(target);
    JSScheduleWrapper* wrapper = findOrMakeWrapper(target, args[1], proxy ? proxy->ref : nullptr, !proxy);
    scheduler->schedule(kScheduleFunc, wrapper, interval, repeat, delay, paused);
    args.rval().setUndefined();
    return true;
}

bool js_VXScheduler_scheduleUpdateForTarget(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc < 1) return jsb_raise_error(cx, "wrong number of arguments"), false;
    Scheduler* scheduler = thisScheduler(cx, args, "js_VXScheduler_scheduleUpdateForTarget", false);
    if (!scheduler) return false;
    CallOutScope held(jsb::heldForCall(scheduler));
    if (!args[0].isObject()) return argumentError(cx, "js_VXScheduler_scheduleUpdateForTarget");
    JS::RootedObject target(cx, &args[0].toObject());
    JS::RootedValue update(cx);
    args.rval().setUndefined();
    if (!updateFunctionOf(cx, target, &update)) {
        JS_ClearPendingException(cx);
        return true;
    }
    int32_t priority = 0;
    if (argc >= 2 && !jsval_to_int32(cx, args[1], &priority)) {
        return argumentError(cx, "js_VXScheduler_scheduleUpdateForTarget");
    }
    const bool paused = argc >= 3 && JS::ToBoolean(args[2]);
    JSProxy* proxy = jsb_proxy_for_jsobject(target);
    JSScheduleWrapper* wrapper = findOrMakeWrapper(target, update, proxy ? proxy->ref : nullptr, !proxy);
    schedulePerFrame(scheduler, wrapper, priority, paused);
    return true;
}

bool js_vexel_VXScheduler_unscheduleUpdate(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    Scheduler* scheduler = thisScheduler(cx, args, "js_vexel_VXScheduler_unscheduleUpdate", false);
    if (!scheduler) return false;
    if (argc != 1) return wrongCount(cx, argc, 1);
    args.rval().setUndefined();
    if (!args[0].isObject()) return true;
    JS::RootedObject target(cx, &args[0].toObject());
    if (JSScheduleWrapper* wrapper = firstUpdateWrapper(target)) {
        scheduler->unscheduleUpdate(wrapper);
        JSScheduleWrapper::removeForTarget(target, wrapper);
    }
    return true;
}

bool js_VXScheduler_unscheduleCallbackForTarget(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    Scheduler* scheduler = thisScheduler(cx, args, "js_VXScheduler_unscheduleCallbackForTarget", false);
    if (!scheduler) return false;
    if (argc != 2) return wrongCount(cx, argc, 2);
    args.rval().setUndefined();
    if (args[0].isString()) {
        std::string key;
        if (!jsval_to_std_string(cx, args[0], &key)) {
            return argumentError(cx, "js_VXScheduler_unscheduleCallbackForTarget", "Error processing argument: key");
        }
        if (!args[1].isObject()) return true;
        if (ScriptTarget* token = findScriptTarget(&args[1].toObject())) scheduler->unschedule(key, token);
        return true;
    }
    if (!args[0].isObject()) return true;
    JS::RootedObject target(cx, &args[0].toObject());
    if (JSScheduleWrapper* wrapper = wrapperWithFunction(target, args[1])) {
        scheduler->unschedule(kScheduleFunc, wrapper);
        JSScheduleWrapper::removeForTarget(target, wrapper);
    }
    return true;
}

bool js_vexel_VXScheduler_unscheduleAllForTarget(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    Scheduler* scheduler = thisScheduler(cx, args, "js_vexel_VXScheduler_unscheduleAllForTarget", false);
    if (!scheduler) return false;
    if (argc != 1) return wrongCount(cx, argc, 1);
    args.rval().setUndefined();
    if (!args[0].isObject()) return true;
    JS::RootedObject target(cx, &args[0].toObject());
    if (JSScheduleWrapper::List* list = JSScheduleWrapper::findForTarget(target)) {
        for (JSScheduleWrapper* wrapper : *list) scheduler->unscheduleAllForTarget(wrapper);
    }
    JSScheduleWrapper::removeAllForTarget(target);
    return true;
}

bool js_vexel_VXScheduler_unscheduleAll(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    Scheduler* scheduler = thisScheduler(cx, args, "js_vexel_VXScheduler_unscheduleAll", true);
    if (!scheduler) return false;
    if (argc != 0) return wrongCount(cx, argc, 0);
    scheduler->unscheduleAll();
    JSScheduleWrapper::removeAll();
    args.rval().setUndefined();
    return true;
}

bool js_vexel_VXScheduler_unscheduleAllCallbacksWithMinPriority(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    Scheduler* scheduler =
        thisScheduler(cx, args, "js_vexel_VXScheduler_unscheduleAllCallbacksWithMinPriority", true);
    if (!scheduler) return false;
    if (argc != 1) return wrongCount(cx, argc, 1);
    int32_t minimum = 0;
    if (!jsval_to_int32(cx, args[0], &minimum)) {
        return argumentError(cx, "js_vexel_VXScheduler_unscheduleAllCallbacksWithMinPriority");
    }
    scheduler->unscheduleAllWithMinPriority(minimum);
    JSScheduleWrapper::removeAllWithMinPriority(minimum);
    args.rval().setUndefined();
    return true;
}

namespace {

template <typename Apply>
bool forEachWrapperOf(JSContext* cx, unsigned argc, JS::Value* vp, const char* function, Apply apply)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    Scheduler* scheduler = thisScheduler(cx, args, function, false);
    if (!scheduler) return false;
    if (argc != 1) return wrongCount(cx, argc, 1);
    args.rval().setUndefined();
    if (!args[0].isObject()) return true;
    if (JSScheduleWrapper::List* list = JSScheduleWrapper::findForTarget(&args[0].toObject())) {
        for (JSScheduleWrapper* wrapper : *list) {
            if (wrapper) apply(scheduler, wrapper);
        }
    }
    return true;
}

} // namespace

bool js_vexel_VXScheduler_pauseTarget(JSContext* cx, unsigned argc, JS::Value* vp)
{
    return forEachWrapperOf(cx, argc, vp, "js_vexel_VXScheduler_pauseTarget",
                            [](Scheduler* s, JSScheduleWrapper* w) { s->pauseTarget(w); });
}

bool js_vexel_VXScheduler_resumeTarget(JSContext* cx, unsigned argc, JS::Value* vp)
{
    return forEachWrapperOf(cx, argc, vp, "js_vexel_VXScheduler_resumeTarget",
                            [](Scheduler* s, JSScheduleWrapper* w) { s->resumeTarget(w); });
}

bool js_vexel_VXScheduler_isTargetPaused(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    Scheduler* scheduler = thisScheduler(cx, args, "js_vexel_VXScheduler_isTargetPaused", true);
    if (!scheduler) return false;
    if (argc != 1) return wrongCount(cx, argc, 1);
    bool paused = false;
    if (args[0].isObject()) {
        if (JSScheduleWrapper::List* list = JSScheduleWrapper::findForTarget(&args[0].toObject())) {
            for (JSScheduleWrapper* wrapper : *list) {
                if (wrapper) {
                    paused = scheduler->isTargetPaused(wrapper);
                    break;
                }
            }
        }
    }
    args.rval().setBoolean(paused);
    return true;
}

namespace {

constexpr unsigned kFlags = JSPROP_ENUMERATE | JSPROP_PERMANENT;

const JSFunctionSpec kNodeFunctions[] = {
    JS_FN("schedule", js_VXNode_schedule, 1, kFlags),
    JS_FN("scheduleOnce", js_VXNode_scheduleOnce, 1, kFlags),
    JS_FN("scheduleUpdate", js_vexel_VXNode_scheduleUpdate, 0, kFlags),
    JS_FN("scheduleUpdateWithPriority", js_vexel_VXNode_scheduleUpdateWithPriority, 1, kFlags),
    JS_FN("unscheduleUpdate", js_vexel_VXNode_unscheduleUpdate, 0, kFlags),
    JS_FN("unschedule", js_VXNode_unschedule, 1, kFlags),
    JS_FN("unscheduleAllCallbacks", js_vexel_VXNode_unscheduleAllCallbacks, 0, kFlags),
    JS_FS_END};

const JSFunctionSpec kSchedulerFunctions[] = {
    JS_FN("schedule", js_VXScheduler_schedule, 2, kFlags),
    JS_FN("scheduleCallbackForTarget", js_VXScheduler_scheduleCallbackForTarget, 2, kFlags),
    JS_FN("scheduleUpdateForTarget", js_VXScheduler_scheduleUpdateForTarget, 1, kFlags),
    JS_FN("unscheduleUpdate", js_vexel_VXScheduler_unscheduleUpdate, 1, kFlags),
    JS_FN("unschedule", js_VXScheduler_unscheduleCallbackForTarget, 2, kFlags),
    JS_FN("unscheduleCallbackForTarget", js_VXScheduler_unscheduleCallbackForTarget, 2, kFlags),
    JS_FN("unscheduleAllForTarget", js_vexel_VXScheduler_unscheduleAllForTarget, 1, kFlags),
    JS_FN("unscheduleAllCallbacks", js_vexel_VXScheduler_unscheduleAll, 1, kFlags),
    JS_FN("unscheduleAllCallbacksWithMinPriority", js_vexel_VXScheduler_unscheduleAllCallbacksWithMinPriority, 1,
          kFlags),
    JS_FN("pauseTarget", js_vexel_VXScheduler_pauseTarget, 1, kFlags),
    JS_FN("resumeTarget", js_vexel_VXScheduler_resumeTarget, 1, kFlags),
    JS_FN("isTargetPaused", js_vexel_VXScheduler_isTargetPaused, 1, kFlags),
    JS_FS_END};

} // namespace

bool jsb_register_node_schedule_functions(JSContext* cx, JS::HandleObject nodePrototype)
{
    return nodePrototype && JS_DefineFunctions(cx, nodePrototype, kNodeFunctions);
}

bool jsb_register_scheduler_functions(JSContext* cx, JS::HandleObject schedulerPrototype)
{
    return schedulerPrototype && JS_DefineFunctions(cx, schedulerPrototype, kSchedulerFunctions);
}
