#include "vexel/scripting/js-bindings/manual/js_callback_wrappers.h"

#include <js/CallAndConstruct.h>
#include <js/HashTable.h>
#include <js/RootingAPI.h>

#include <algorithm>
#include <cstdlib>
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

std::unordered_set<JSCallbackWrapper*>& liveWrappers()
{
    static auto* wrappers = new std::unordered_set<JSCallbackWrapper*>();
    return *wrappers;
}

// One record of a wrapper table: the wrappers of one key object. Records never move (each is
// allocated on its own), so lists handed out stay valid until their record goes.
struct WrapperRecord {
    JSScheduleWrapper::List list;
};

// Keyed by the object's identity, not its address: objects move, their hash stays. The keys are
// traced as roots; a record lives until its list is empty.
using WrapperTable = js::HashMap<JS::Heap<JSObject*>, std::unique_ptr<WrapperRecord>,
                                 js::MovableCellHasher<JS::Heap<JSObject*>>, js::SystemAllocPolicy>;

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
    auto found = table.lookup(key);
    return found ? found->value().get() : nullptr;
}

// The callback table's lists are unordered sets in effect (each wrapper knows its slot), so a
// wrapper leaves its function's list in constant time however many share that function.
void addToTable(WrapperTable& table, JSObject* key, JSScheduleWrapper* wrapper, bool slotted)
{
    if (!key || !wrapper) return;
    WrapperRecord* record = findRecord(table, key);
    if (!record) {
        auto made = std::make_unique<WrapperRecord>();
        record = made.get();
        // Allocation failure of the table is fatal, as it is for the engine's own tables.
        if (!table.putNew(key, std::move(made))) std::abort();
    }
    if (slotted) wrapper->setCallbackSlot(record->list.size());
    record->list.pushBack(wrapper);
}

void eraseRecord(WrapperTable& table, JSObject* key)
{
    auto found = table.lookup(key);
    if (!found) return;
    // Releasing the wrappers may run their destructors: take the record out of the table first.
    std::unique_ptr<WrapperRecord> owned = std::move(found->value());
    table.remove(found);
    owned->list.clear();
}

// Takes the wrapper out of its function's list, deleting the record when it empties.
void removeFromCallbackTable(JSScheduleWrapper* wrapper)
{
    JS::Value callback = wrapper->getCallbackFunction();
    JSObject* key = callback.isObject() ? &callback.toObject() : nullptr;
    WrapperRecord* record = findRecord(callbackTable(), key);
    if (!record) return;
    JSScheduleWrapper::List& list = record->list;
    const ssize_t slot = wrapper->getCallbackSlot();
    if (slot < 0 || slot >= list.size() || list.at(slot) != wrapper) return;
    const ssize_t last = list.size() - 1;
    if (slot != last) {
        list.swap(slot, last);
        list.at(slot)->setCallbackSlot(slot);
    }
    wrapper->setCallbackSlot(-1);
    list.popBack();
    if (list.empty()) eraseRecord(callbackTable(), key);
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
    // The call may drop this wrapper (a script that unschedules itself): the scope keeps it.
    ScriptCallScope call(core, this);
    JSAutoRealm realm(cx, global);
    JS::RootedValue callback(cx, _jsCallback);
    if (callback.isNullOrUndefined()) return;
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
    CallOutScope keep(this);
    JS::RootedValue owner(cx, _jsThisObj);
    JS::Value argv[1] = {JS::DoubleValue(dt)};
    core->callFunctionOnOwnerArgv(owner, "update", 1, argv);
}

void JSScheduleWrapper::addForCallback(JS::HandleValue callback, JSScheduleWrapper* wrapper)
{
    addToTable(callbackTable(), callbackObject(callback), wrapper, true);
}

JSScheduleWrapper::List* JSScheduleWrapper::findForCallback(JS::HandleValue callback)
{
    WrapperRecord* record = findRecord(callbackTable(), callbackObject(callback));
    return record ? &record->list : nullptr;
}

void JSScheduleWrapper::addForTarget(JSObject* target, JSScheduleWrapper* wrapper)
{
    addToTable(targetTable(), target, wrapper, false);
}

JSScheduleWrapper::List* JSScheduleWrapper::findForTarget(JSObject* target)
{
    WrapperRecord* record = findRecord(targetTable(), target);
    return record ? &record->list : nullptr;
}

namespace {

// Empties a table, releasing the wrappers of its lists after the table itself is empty.
void drainTable(WrapperTable& table)
{
    std::vector<std::unique_ptr<WrapperRecord>> records;
    for (auto range = table.iter(); !range.done(); range.next()) records.push_back(std::move(range.get().value()));
    table.clearAndCompact();
    for (auto& record : records) record->list.clear();
}

} // namespace

void JSScheduleWrapper::removeAll()
{
    drainTable(callbackTable());
    drainTable(targetTable());
}

void JSScheduleWrapper::removeAllWithMinPriority(int minPriority)
{
    std::vector<JSScheduleWrapper*> doomed;
    for (auto range = targetTable().iter(); !range.done(); range.next()) {
        for (JSScheduleWrapper* wrapper : range.get().value()->list) {
            if (!wrapper->isUpdateSchedule() || wrapper->getPriority() >= minPriority) doomed.push_back(wrapper);
        }
    }
    // Every wrapper is in both tables: collected once from the target table, taken out of both.
    for (JSScheduleWrapper* wrapper : doomed) {
        JS::Value thisValue = wrapper->getCallbackThis();
        removeForTarget(thisValue.isObject() ? &thisValue.toObject() : nullptr, wrapper);
    }
}

void JSScheduleWrapper::removeAllForTarget(JSObject* target)
{
    WrapperRecord* targetRecord = findRecord(targetTable(), target);
    if (!targetRecord) return;
    // The target's wrappers stay alive in its own list until the callback table lets go of them.
    for (JSScheduleWrapper* wrapper : targetRecord->list) removeFromCallbackTable(wrapper);
    eraseRecord(targetTable(), target);
}

void JSScheduleWrapper::removeForTarget(JSObject* target, JSScheduleWrapper* wrapper)
{
    if (!wrapper) return;
    // Held across both removals: the second list may hold the last reference.
    CallOutScope keep(wrapper);
    if (WrapperRecord* record = findRecord(targetTable(), target)) {
        record->list.eraseObject(wrapper);
        if (record->list.empty()) eraseRecord(targetTable(), target);
    }
    removeFromCallbackTable(wrapper);
}

void JSScheduleWrapper::traceTables(JSTracer* trc)
{
    for (WrapperTable* table : {&callbackTable(), &targetTable()}) {
        for (WrapperTable::Enum e(*table); !e.empty(); e.popFront()) {
            JS::TraceEdge(trc, &e.front().mutableKey(), "jsb schedule table key");
        }
    }
}

void JSScheduleWrapper::clearTables(JSContext*)
{
    Director* director = Director::getInstanceIfCreated();
    Scheduler* scheduler = director ? director->getScheduler() : nullptr;
    if (scheduler) {
        for (auto range = targetTable().iter(); !range.done(); range.next()) {
            for (JSScheduleWrapper* wrapper : range.get().value()->list) scheduler->unscheduleAllForTarget(wrapper);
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
