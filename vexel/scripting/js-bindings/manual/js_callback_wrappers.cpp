#include "vexel/scripting/js-bindings/manual/js_callback_wrappers.h"

#include <js/CallAndConstruct.h>

#include <algorithm>
#include <memory>
#include <unordered_set>

#include "vexel/actions/VXActionInstant.h"
#include "vexel/core/VXDirector.h"
#include "vexel/core/VXScheduler.h"
#include "vexel/scene/VXNode.h"
#include "vexel/scripting/js-bindings/manual/ScriptingCore.h"
#include "vexel/scripting/js-bindings/manual/js_bindings_errors.h"
#include "vexel/scripting/js-bindings/manual/js_proxy_tables.h"
#include "vexel/scripting/js-bindings/manual/jsb_host_tables.h"

using namespace vexel;

namespace {

// Keeps an engine object alive for a scope.
struct RefPtrGuard {
    explicit RefPtrGuard(Ref* object) : ref(object) { ref->retain(); }
    ~RefPtrGuard() { ref->release(); }
    RefPtrGuard(const RefPtrGuard&) = delete;
    RefPtrGuard& operator=(const RefPtrGuard&) = delete;
    Ref* ref;
};

std::unordered_set<JSCallbackWrapper*>& liveWrappers()
{
    static auto* wrappers = new std::unordered_set<JSCallbackWrapper*>();
    return *wrappers;
}

// One record of a wrapper table: the key object and its wrappers. Records never move (each is
// allocated on its own), so the traced key stays where the tracer finds it.
struct WrapperRecord {
    JS::Heap<JSObject*> key;
    JSScheduleWrapper::List list;
};

using WrapperTable = std::vector<std::unique_ptr<WrapperRecord>>;

WrapperTable& callbackTable()
{
    static auto* table = new WrapperTable();
    return *table;
}

WrapperTable& targetTable()
{
    static auto* table = new WrapperTable();
    return *table;
}

void registerTables()
{
    jsb_add_host_table(JSCallbackWrapper::traceAll, JSCallbackWrapper::releaseAll);
    jsb_add_host_table(JSScheduleWrapper::traceTables, JSScheduleWrapper::clearTables);
}

WrapperRecord* findRecord(WrapperTable& table, JSObject* key)
{
    if (!key) return nullptr;
    for (auto& record : table) {
        if (record->key.unbarrieredGet() == key) return record.get();
    }
    return nullptr;
}

void addToTable(WrapperTable& table, JSObject* key, JSScheduleWrapper* wrapper)
{
    if (!key || !wrapper) return;
    WrapperRecord* record = findRecord(table, key);
    if (!record) {
        table.push_back(std::make_unique<WrapperRecord>());
        record = table.back().get();
        record->key = key;
    }
    record->list.pushBack(wrapper);
}

void eraseRecord(WrapperTable& table, WrapperRecord* record)
{
    auto it = std::find_if(table.begin(), table.end(), [record](const auto& r) { return r.get() == record; });
    if (it == table.end()) return;
    // Releasing the wrappers may run their destructors: take the record out of the table first.
    std::unique_ptr<WrapperRecord> owned = std::move(*it);
    table.erase(it);
    owned->list.clear();
}

JSObject* callbackObject(JS::HandleValue callback)
{
    return callback.isObject() ? &callback.toObject() : nullptr;
}

} // namespace

// ---- JSCallbackWrapper ----

JSCallbackWrapper::JSCallbackWrapper()
{
    registerTables();
    liveWrappers().insert(this);
}

JSCallbackWrapper::~JSCallbackWrapper()
{
    liveWrappers().erase(this);
}

void JSCallbackWrapper::setCallbackFunction(JS::HandleValue callback)
{
    _jsCallback = callback;
}

void JSCallbackWrapper::setCallbackThis(JS::HandleValue thisObj)
{
    _jsThisObj = thisObj;
}

void JSCallbackWrapper::setExtraData(JS::HandleValue data)
{
    _extraData = data;
}

void JSCallbackWrapper::traceAll(JSTracer* trc)
{
    for (JSCallbackWrapper* wrapper : liveWrappers()) {
        JS::TraceEdge(trc, &wrapper->_jsCallback, "JSCallbackWrapper_callback_func");
        JS::TraceEdge(trc, &wrapper->_jsThisObj, "JSCallbackWrapper_callback_this");
        JS::TraceEdge(trc, &wrapper->_extraData, "JSCallbackWrapper_extra_data");
        if (auto* schedule = dynamic_cast<JSScheduleWrapper*>(wrapper)) {
            JS::TraceEdge(trc, &schedule->_pureJSTarget, "Pure JS target");
        }
    }
}

size_t JSCallbackWrapper::getLiveCount()
{
    return liveWrappers().size();
}

void JSCallbackWrapper::releaseAll(JSContext*)
{
    for (JSCallbackWrapper* wrapper : liveWrappers()) {
        wrapper->_jsCallback = JS::UndefinedValue();
        wrapper->_jsThisObj = JS::UndefinedValue();
        wrapper->_extraData = JS::UndefinedValue();
        if (auto* schedule = dynamic_cast<JSScheduleWrapper*>(wrapper)) schedule->_pureJSTarget = nullptr;
    }
}

// ---- JSScheduleWrapper ----

JSScheduleWrapper::~JSScheduleWrapper()
{
    // A wrapper is unscheduled before its tables let go of it; should one be dropped while still
    // scheduled, its timers must not outlive it.
    Director* director = Director::getInstanceIfCreated();
    if (Scheduler* scheduler = director ? director->getScheduler() : nullptr) scheduler->unscheduleAllForTarget(this);
    _pureJSTarget = nullptr;
}

void JSScheduleWrapper::scheduleFunc(float dt)
{
    ScriptingCore* core = ScriptingCore::getInstance();
    JSContext* cx = core->getGlobalContext();
    JSObject* global = core->getGlobalObject();
    if (!cx || !global) return;
    ScriptCallScope call(core);
    JSAutoRealm realm(cx, global);
    JS::RootedValue callback(cx, _jsCallback);
    if (callback.isNullOrUndefined()) return;
    // The call may drop this wrapper (a script that unschedules itself): keep it for the call.
    RefPtrGuard keep(this);
    JS::RootedObject thisObj(cx, _jsThisObj.get().isObject() ? &_jsThisObj.get().toObject() : global);
    JS::RootedValueArray<1> args(cx);
    args[0].setDouble(dt);
    JS::RootedValue result(cx);
    if (!JS_CallFunctionValue(cx, thisObj, callback, args, &result)) jsb_report_pending_exception(cx);
}

void JSScheduleWrapper::update(float dt)
{
    ScriptingCore* core = ScriptingCore::getInstance();
    JSContext* cx = core->getGlobalContext();
    if (!cx || !core->getGlobalObject()) return;
    JSAutoRealm realm(cx, core->getGlobalObject());
    RefPtrGuard keep(this);
    JS::RootedValue owner(cx, _jsThisObj);
    JS::Value argv[1] = {JS::DoubleValue(dt)};
    core->callFunctionOnOwnerArgv(owner, "update", 1, argv);
}

void JSScheduleWrapper::addForCallback(JS::HandleValue callback, JSScheduleWrapper* wrapper)
{
    addToTable(callbackTable(), callbackObject(callback), wrapper);
}

JSScheduleWrapper::List* JSScheduleWrapper::findForCallback(JS::HandleValue callback)
{
    WrapperRecord* record = findRecord(callbackTable(), callbackObject(callback));
    return record ? &record->list : nullptr;
}

void JSScheduleWrapper::addForTarget(JSObject* target, JSScheduleWrapper* wrapper)
{
    addToTable(targetTable(), target, wrapper);
}

JSScheduleWrapper::List* JSScheduleWrapper::findForTarget(JSObject* target)
{
    WrapperRecord* record = findRecord(targetTable(), target);
    return record ? &record->list : nullptr;
}

void JSScheduleWrapper::removeAll()
{
    WrapperTable callbacks;
    WrapperTable targets;
    callbacks.swap(callbackTable());
    targets.swap(targetTable());
    for (auto& record : callbacks) record->list.clear();
    for (auto& record : targets) record->list.clear();
}

void JSScheduleWrapper::removeAllWithMinPriority(int minPriority)
{
    for (WrapperTable* table : {&callbackTable(), &targetTable()}) {
        std::vector<WrapperRecord*> emptied;
        for (auto& record : *table) {
            std::vector<JSScheduleWrapper*> doomed;
            for (JSScheduleWrapper* wrapper : record->list) {
                if (!wrapper->isUpdateSchedule() || wrapper->getPriority() >= minPriority) doomed.push_back(wrapper);
            }
            for (JSScheduleWrapper* wrapper : doomed) record->list.eraseObject(wrapper);
            if (record->list.empty()) emptied.push_back(record.get());
        }
        for (WrapperRecord* record : emptied) eraseRecord(*table, record);
    }
}

void JSScheduleWrapper::removeAllForTarget(JSObject* target)
{
    WrapperRecord* targetRecord = findRecord(targetTable(), target);
    if (!targetRecord) return;
    // The target's wrappers stay alive in its own list until the callback table lets go of them.
    std::vector<WrapperRecord*> emptied;
    for (auto& record : callbackTable()) {
        std::vector<JSScheduleWrapper*> doomed;
        for (JSScheduleWrapper* wrapper : record->list) {
            if (targetRecord->list.contains(wrapper)) doomed.push_back(wrapper);
        }
        for (JSScheduleWrapper* wrapper : doomed) record->list.eraseObject(wrapper);
        if (record->list.empty()) emptied.push_back(record.get());
    }
    for (WrapperRecord* record : emptied) eraseRecord(callbackTable(), record);
    eraseRecord(targetTable(), targetRecord);
}

void JSScheduleWrapper::removeForTarget(JSObject* target, JSScheduleWrapper* wrapper)
{
    if (!wrapper) return;
    // Held across both removals: the second list may hold the last reference.
    RefPtrGuard keep(wrapper);
    if (WrapperRecord* record = findRecord(targetTable(), target)) {
        record->list.eraseObject(wrapper);
        if (record->list.empty()) eraseRecord(targetTable(), record);
    }
    for (auto& record : callbackTable()) {
        if (!record->list.contains(wrapper)) continue;
        record->list.eraseObject(wrapper);
        if (record->list.empty()) eraseRecord(callbackTable(), record.get());
        break;
    }
}

void JSScheduleWrapper::traceTables(JSTracer* trc)
{
    for (auto& record : callbackTable()) JS::TraceEdge(trc, &record->key, "jsb schedule callback");
    for (auto& record : targetTable()) JS::TraceEdge(trc, &record->key, "jsb schedule target");
}

void JSScheduleWrapper::clearTables(JSContext*)
{
    Director* director = Director::getInstanceIfCreated();
    Scheduler* scheduler = director ? director->getScheduler() : nullptr;
    if (scheduler) {
        for (WrapperTable* table : {&callbackTable(), &targetTable()}) {
            for (auto& record : *table) {
                for (JSScheduleWrapper* wrapper : record->list) scheduler->unscheduleAllForTarget(wrapper);
            }
        }
    }
    removeAll();
}

// ---- CallFunc ----

std::function<void(Node*)> jsb_callfunc_callback(JSContext* cx, std::shared_ptr<JSCallbackWrapper> wrapper)
{
    return [cx, wrapper](Node* node) {
        ScriptingCore* core = ScriptingCore::getInstance();
        JSObject* global = core->getGlobalObject();
        if (!core->getGlobalContext() || !global) return;
        ScriptCallScope call(core);
        JSAutoRealm realm(cx, global);
        JS::RootedValue callback(cx, wrapper->getCallbackFunction());
        JS::RootedValue thisValue(cx, wrapper->getCallbackThis());
        JS::RootedObject thisObj(cx, thisValue.isObject() ? &thisValue.toObject() : nullptr);
        JS::RootedValue result(cx);
        bool ok = true;
        if (!node) {
            ok = JS_CallFunctionValue(cx, thisObj, callback, JS::HandleValueArray::empty(), &result);
        } else if (!callback.isUndefined()) {
            JS::RootedValueVector callArgs(cx);
            JSObject* nodeObj = jsb_get_or_create_jsobject(cx, node);
            ok = callArgs.append(nodeObj ? JS::ObjectValue(*nodeObj) : JS::NullValue());
            JS::RootedValue data(cx, wrapper->getExtraData());
            if (ok && !data.isUndefined()) ok = callArgs.append(data);
            ok = ok && JS_CallFunctionValue(cx, thisObj, callback, callArgs, &result);
        }
        if (!ok) jsb_report_pending_exception(cx);
    };
}

bool js_vexel_CallFunc_initWithFunction(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc < 1 || argc > 3) {
        jsb_raise_error(cx, "Invalid number of arguments");
        return false;
    }
    JS::RootedObject thisObj(cx);
    if (!args.computeThis(cx, &thisObj)) return false;
    auto* action = jsb_native_cast<CallFuncN>(thisObj);
    if (!action) {
        jsb_report_logged_error(cx, __FILE__, __LINE__, "js_vexel_CallFunc_initWithFunction", "Invalid Native Object");
        return false;
    }
    auto wrapper = std::shared_ptr<JSCallbackWrapper>(new JSCallbackWrapper(), [](JSCallbackWrapper* w) { w->release(); });
    wrapper->setCallbackFunction(args[0]);
    if (argc >= 2) wrapper->setCallbackThis(args[1]);
    if (argc == 3) wrapper->setExtraData(args[2]);

    action->initWithFunction(jsb_callfunc_callback(cx, wrapper));
    ScriptingCore* core = ScriptingCore::getInstance();
    core->setReservedSlot(kJSBCallbackSlot0, thisObj, args[0]);
    if (argc >= 2) core->setReservedSlot(kJSBCallbackSlot1, thisObj, args[1]);
    args.rval().setUndefined();
    return true;
}
