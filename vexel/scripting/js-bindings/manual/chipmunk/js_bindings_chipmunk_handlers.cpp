#include <js/CallAndConstruct.h>
#include <js/PropertyAndElement.h>
#include <js/Realm.h>
#include <js/experimental/TypedData.h>

#include <chipmunk/chipmunk_structs.h>

#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "vexel/core/VXLog.h"
#include "vexel/scripting/js-bindings/manual/ScriptingCore.h"
#include "vexel/scripting/js-bindings/manual/chipmunk/js_bindings_chipmunk_objects.h"
#include "vexel/scripting/js-bindings/manual/chipmunk/js_bindings_chipmunk_registration.h"
#include "vexel/scripting/js-bindings/manual/js_bindings_errors.h"
#include "vexel/scripting/js-bindings/manual/jsb_host_tables.h"
#include "vexel/scripting/js-bindings/manual/js_proxy_tables.h"

// The collision handlers that scripts register: one record per space and pair of collision types
// (or per space for its default handler), whose functions and this object are rooted while the
// library can call the record. A space that goes first points its handlers away from the records,
// so that no trampoline runs for a released record, and none runs script during a collection.

namespace {

enum Kind { kBegin, kPre, kPost, kSeparate, kKinds };

const char* const kTrampolineNames[kKinds] = {"myCollisionBegin", "myCollisionPre", "myCollisionPost",
                                              "myCollisionSeparate"};
const char* const kCallTexts[kKinds] = {"Error calling collision callback: begin", "Error calling collision callback: pre",
                                        "Error calling collision callback: Post",
                                        "Error calling collision callback: Separate"};

struct HandlerRecord {
    cpSpace* space = nullptr;
    cpCollisionHandler* handler = nullptr;
    JS::Heap<JSObject*> functions[kKinds];
    JS::Heap<JSObject*> self;
    bool objectForm = false;
    // What each call hands to script, made once and reused: the Arbiter object (object form) is
    // pointed at the call's arbiter and loses it when the call returns, as a new one would; the
    // handles (function form) are the arbiter's, rewritten per call, and the space's.
    JS::Heap<JSObject*> arbiter;
    JS::Heap<JSObject*> spaceValue;
    // Calls of the record under way: a call within a call gets values of its own.
    int calls = 0;
    // Released (its space gone, its pair removed or replaced) while a call was under way: the
    // record stays until that call returns, since the call still reads it.
    bool retired = false;
};

// (space, default?, type a, type b) with the full width of the types.
using HandlerKey = std::tuple<cpSpace*, bool, cpCollisionType, cpCollisionType>;
std::map<HandlerKey, std::unique_ptr<HandlerRecord>> s_handlers;
std::vector<std::unique_ptr<HandlerRecord>> s_retired;
bool s_installed = false;

// A record let go of: freed now, or when its last call returns if one is under way.
void dropRecord(std::unique_ptr<HandlerRecord> record)
{
    if (!record || record->calls == 0) return;
    record->retired = true;
    s_retired.push_back(std::move(record));
}

void freeRetired(HandlerRecord* record)
{
    for (auto it = s_retired.begin(); it != s_retired.end(); ++it) {
        if (it->get() == record) {
            s_retired.erase(it);
            return;
        }
    }
}

// The arbiters that function-form handlers were given handles for, with their spaces and handles.
// Chipmunk keeps an arbiter's memory, as an arbiter, until its space is destroyed: the handle stays
// mapped until then instead of being made and dropped for every contact of every step, and converts
// only while a callback holds the arbiter (the adapter's registry says so).
struct KeptHandle {
    cpSpace* space;
    uint64_t handle;
};
std::unordered_map<void*, KeptHandle> s_keptArbiterHandles;
// The arbiter a returning call lets go of when that call made no handle and nothing else holds the
// arbiter: it has no handle but a kept one, so the release hook, asked once per contact, has none to
// drop and is answered without a look-up in tables that grow with every physics object.
void* s_handleStays = nullptr;
bool s_arbiterEntriesMade = false;

void forgetArbiterHandles(cpSpace* space)
{
    for (auto it = s_keptArbiterHandles.begin(); it != s_keptArbiterHandles.end();) {
        if (it->second.space != space) {
            ++it;
            continue;
        }
        jsb_opaque_handle_forget(it->first);
        it = s_keptArbiterHandles.erase(it);
    }
}

void traceRecord(JSTracer* trc, HandlerRecord* record)
{
    for (auto& f : record->functions) JS::TraceEdge(trc, &f, "collision_handler");
    JS::TraceEdge(trc, &record->self, "collision_handler this");
    JS::TraceEdge(trc, &record->arbiter, "collision_handler arbiter");
    JS::TraceEdge(trc, &record->spaceValue, "collision_handler space");
}

// The records of the function form are rooted: nothing else holds them. Those of the object form
// are traced from their space's object, so that a space whose functions refer back to it can
// still be collected.
void traceHandlers(JSTracer* trc)
{
    for (auto& entry : s_handlers) {
        if (!entry.second->objectForm) traceRecord(trc, entry.second.get());
    }
    for (auto& record : s_retired) traceRecord(trc, record.get());
}

void clearHandlers(JSContext*)
{
    s_handlers.clear();
    s_retired.clear();
    s_keptArbiterHandles.clear();
}

void install()
{
    if (s_installed) return;
    s_installed = true;
    jsb_add_host_table(traceHandlers, clearHandlers);
}

bool fail(JSContext* cx, int line, const char* function, const char* message)
{
    return jsb_cp_fail(cx, __FILE__, line, function, message);
}

// The functions that stand in for a kind without a script function, as the older library has them.
cpBool acceptCollision(cpArbiter*, cpSpace*, cpDataPointer) { return cpTrue; }
void ignoreCollision(cpArbiter*, cpSpace*, cpDataPointer) {}

// The record's Arbiter object pointed at the arbiter for this call (made on the first call). It
// stands for the arbiter through its own record only, not the handle table: the entry would be
// made and dropped for every contact of every step.
JS::Value arbiterObject(JSContext* cx, HandlerRecord* record, cpArbiter* arb)
{
    JSObject* reused = record->arbiter;
    JSBCProxy* proxy = reused ? jsb_cproxy_of_jsobject(reused) : nullptr;
    if (proxy) {
        proxy->handle = arb;
        return JS::ObjectValue(*reused);
    }
    JS::RootedObject proto(cx, jsb_cp_prototype(CPClass::Arbiter));
    JS::RootedObject made(cx, JS_NewObjectWithGivenProto(cx, jsb_cp_class(CPClass::Arbiter), proto));
    if (!made || !jsb_cproxy_attach(made, arb, 1)) {
        JS_ClearPendingException(cx);
        return JS::NullValue();
    }
    record->arbiter = made;
    return JS::ObjectValue(*made);
}

// A new Arbiter object for a call within a call, entered in the handle table as any object is.
JS::Value nestedArbiterObject(JSContext* cx, cpArbiter* arb)
{
    s_arbiterEntriesMade = true;
    return jsb_cp_object_for(cx, arb, CPClass::Arbiter);
}

// The record's handle array rewritten for the arbiter (made on the first call).
JS::Value arbiterHandle(JSContext* cx, HandlerRecord* record, cpArbiter* arb, cpSpace* space)
{
    auto found = s_keptArbiterHandles.find(arb);
    if (found == s_keptArbiterHandles.end()) {
        found = s_keptArbiterHandles.emplace(arb, KeptHandle{space, jsb_opaque_handle_for(arb)}).first;
    }
    JSObject* kept = record->arbiter;
    if (!kept) {
        JS::Value made = opaque_to_jsval(cx, arb);
        if (made.isObject()) record->arbiter = &made.toObject();
        return made;
    }
    const uint64_t handle = found->second.handle;
    bool shared = false;
    JS::AutoCheckCannotGC nogc;
    uint32_t* words = JS_GetUint32ArrayData(kept, &shared, nogc);
    words[0] = static_cast<uint32_t>(handle >> 32);
    words[1] = static_cast<uint32_t>(handle & 0xffffffffu);
    return JS::ObjectValue(*kept);
}

JS::Value spaceArgument(JSContext* cx, HandlerRecord* record, cpSpace* space)
{
    if (record->spaceValue) return JS::ObjectValue(*record->spaceValue);
    JS::Value made = record->objectForm ? jsb_cp_object_for(cx, space, CPClass::Space) : opaque_to_jsval(cx, space);
    if (made.isObject()) record->spaceValue = &made.toObject();
    return made;
}

// Calls the record's function of the kind with (arbiter, space); the arbiter is live for the call
// only. A failed call is logged with the trampoline's text and its exception reported and cleared.
bool callScript(HandlerRecord* record, Kind kind, cpArbiter* arb, cpSpace* space, bool* result)
{
    ScriptingCore* core = ScriptingCore::getInstance();
    JSContext* cx = core->getGlobalContext();
    JSObject* global = core->getGlobalObject();
    if (!cx || !global || !record->functions[kind]) return true;
    // A step run from script is in the global's realm already: entering it again costs a noticeable
    // share of a call that runs once per contact.
    std::optional<JSAutoRealm> realm;
    if (JS::GetCurrentRealmOrNull(cx) != JS::GetObjectRealmOrNull(global)) realm.emplace(cx, global);
    cpcompat::track(arb, cpcompat::Kind::Arbiter);
    JS::RootedValueArray<2> argv(cx);
    if (record->calls > 0) {
        argv[0].set(record->objectForm ? nestedArbiterObject(cx, arb) : opaque_to_jsval(cx, arb));
    } else {
        argv[0].set(record->objectForm ? arbiterObject(cx, record, arb) : arbiterHandle(cx, record, arb, space));
    }
    argv[1].set(spaceArgument(cx, record, space));
    JS::RootedValue fn(cx, JS::ObjectValue(*record->functions[kind]));
    JS::RootedObject self(cx, record->self);
    JS::RootedValue rval(cx);
    const uint64_t handlesBefore = jsb_opaque_handles_issued();
    ++record->calls;
    const bool ok = JS_CallFunctionValue(cx, self, fn, argv, &rval);
    --record->calls;
    // The arbiter is the library's again: its object and handle stop converting.
    if (jsb_opaque_handles_issued() == handlesBefore && cpcompat::liveCount(cpcompat::Kind::Arbiter) == 1) {
        s_handleStays = arb;
    }
    cpcompat::untrack(arb);
    s_handleStays = nullptr;
    if (record->objectForm && argv[0].isObject() && &argv[0].toObject() == record->arbiter) {
        if (JSBCProxy* proxy = jsb_cproxy_of_jsobject(record->arbiter)) proxy->handle = nullptr;
    }
    if (record->retired && record->calls == 0) freeRetired(record);
    if (!ok) {
        jsb_log_failure_line(__FILE__, __LINE__, kTrampolineNames[kind]);
        vexel::log("%s", kCallTexts[kind]);
        jsb_report_pending_exception(cx);
        *result = false;
        return false;
    }
    *result = !(rval.isBoolean() && !rval.toBoolean());
    return true;
}

cpBool begin(cpArbiter* arb, cpSpace* space, cpDataPointer data)
{
    bool result = true;
    callScript(static_cast<HandlerRecord*>(data), kBegin, arb, space, &result);
    return result;
}

cpBool preSolve(cpArbiter* arb, cpSpace* space, cpDataPointer data)
{
    bool result = true;
    callScript(static_cast<HandlerRecord*>(data), kPre, arb, space, &result);
    return result;
}

void postSolve(cpArbiter* arb, cpSpace* space, cpDataPointer data)
{
    bool result = true;
    callScript(static_cast<HandlerRecord*>(data), kPost, arb, space, &result);
}

void separate(cpArbiter* arb, cpSpace* space, cpDataPointer data)
{
    bool result = true;
    callScript(static_cast<HandlerRecord*>(data), kSeparate, arb, space, &result);
}

// A removed pair falls back to the space's default handler, as the older library does: the one a
// script set, else none. It is looked up, not asked of the library: cpSpaceAddDefaultCollisionHandler
// in the middle of a step turns on the space's wildcard handlers, which arbiters made before then
// never looked up (their wildcard handlers are null, and the library's default calls them).
const cpCollisionHandler* scriptDefault(cpSpace* space)
{
    auto found = s_handlers.find(HandlerKey(space, true, 0, 0));
    return found == s_handlers.end() ? nullptr : found->second->handler;
}

cpBool forwardBegin(cpArbiter* arb, cpSpace* space, cpDataPointer)
{
    const cpCollisionHandler* d = scriptDefault(space);
    return d && d->beginFunc ? d->beginFunc(arb, space, d->userData) : cpTrue;
}

cpBool forwardPre(cpArbiter* arb, cpSpace* space, cpDataPointer)
{
    const cpCollisionHandler* d = scriptDefault(space);
    return d && d->preSolveFunc ? d->preSolveFunc(arb, space, d->userData) : cpTrue;
}

void forwardPost(cpArbiter* arb, cpSpace* space, cpDataPointer)
{
    const cpCollisionHandler* d = scriptDefault(space);
    if (d && d->postSolveFunc) d->postSolveFunc(arb, space, d->userData);
}

void forwardSeparate(cpArbiter* arb, cpSpace* space, cpDataPointer)
{
    const cpCollisionHandler* d = scriptDefault(space);
    if (d && d->separateFunc) d->separateFunc(arb, space, d->userData);
}

void pointAtRecord(cpCollisionHandler* h, HandlerRecord* record)
{
    h->beginFunc = record->functions[kBegin] ? begin : acceptCollision;
    h->preSolveFunc = record->functions[kPre] ? preSolve : acceptCollision;
    h->postSolveFunc = record->functions[kPost] ? postSolve : ignoreCollision;
    h->separateFunc = record->functions[kSeparate] ? separate : ignoreCollision;
    h->userData = record;
}

// A function argument: an object that can be called, or none for null and undefined.
bool functionArg(JS::HandleValue value, JSObject** out)
{
    if (value.isNullOrUndefined()) {
        *out = nullptr;
        return true;
    }
    if (!value.isObject() || !JS::IsCallable(&value.toObject())) return false;
    *out = &value.toObject();
    return true;
}

bool typeArg(JSContext* cx, JS::HandleValue value, cpCollisionType* out)
{
    uintptr_t type = 0;
    if (!jsb_cp_to_group(cx, value, &type)) return false;
    *out = type;
    return true;
}

// The space of a handler call: `this` (first 0) or the first argument. Taken after the types have
// converted, whose valueOf may free or destroy it.
bool handlerSpace(JSContext* cx, const JS::CallArgs& args, unsigned first, const char* function, cpSpace** space)
{
    if (first == 0) return jsb_cp_this_space(cx, args, function, space);
    if (jsb_cp_to_space(cx, args[0], space)) return true;
    return fail(cx, __LINE__, function, "Error parsing arguments");
}

bool addHandler(JSContext* cx, const JS::CallArgs& args, unsigned first, bool objectForm, const char* function)
{
    cpSpace* space = nullptr;
    if (!handlerSpace(cx, args, first, function, &space)) return false;
    cpCollisionType a = 0, b = 0;
    bool ok = typeArg(cx, args[first], &a);
    ok = typeArg(cx, args[first + 1], &b) && ok;
    if (!ok) return fail(cx, __LINE__, "__jsb_cpSpace_addCollisionHandler", "Error parsing arguments");
    if (!handlerSpace(cx, args, first, function, &space)) return false;
    auto record = std::make_unique<HandlerRecord>();
    for (int k = 0; k < kKinds; ++k) {
        JSObject* fn = nullptr;
        if (!functionArg(args[first + 2 + k], &fn)) {
            return fail(cx, __LINE__, function, "Error parsing arguments");
        }
        record->functions[k] = fn;
    }
    install();
    record->space = space;
    record->objectForm = objectForm;
    record->self = args.thisv().isObject() ? &args.thisv().toObject() : nullptr;
    // The pair in either order is one pair: the lower type first.
    const HandlerKey key(space, false, std::min(a, b), std::max(a, b));
    record->handler = cpSpaceAddCollisionHandler(space, a, b);
    pointAtRecord(record->handler, record.get());
    std::unique_ptr<HandlerRecord>& slot = s_handlers[key];
    std::swap(slot, record);
    dropRecord(std::move(record));
    return true;
}

bool removeHandler(JSContext* cx, const JS::CallArgs& args, unsigned first, const char* function)
{
    cpSpace* space = nullptr;
    if (!handlerSpace(cx, args, first, function, &space)) return false;
    cpCollisionType a = 0, b = 0;
    bool ok = typeArg(cx, args[first], &a);
    ok = typeArg(cx, args[first + 1], &b) && ok;
    if (!ok) return fail(cx, __LINE__, "__jsb_cpSpace_removeCollisionHandler", "Error parsing arguments");
    if (!handlerSpace(cx, args, first, function, &space)) return false;
    auto found = s_handlers.find(HandlerKey(space, false, std::min(a, b), std::max(a, b)));
    if (found == s_handlers.end()) return true;
    cpCollisionHandler* h = found->second->handler;
    h->beginFunc = forwardBegin;
    h->preSolveFunc = forwardPre;
    h->postSolveFunc = forwardPost;
    h->separateFunc = forwardSeparate;
    h->userData = nullptr;
    dropRecord(std::move(found->second));
    s_handlers.erase(found);
    return true;
}

} // namespace

void jsb_cp_note_arbiter_entry()
{
    s_arbiterEntriesMade = true;
}

bool jsb_cp_arbiter_entries_made()
{
    return s_arbiterEntriesMade;
}

bool jsb_cp_keeps_arbiter_handle(void* arbiter)
{
    return arbiter == s_handleStays || s_keptArbiterHandles.count(arbiter) != 0;
}

// Before a space is emptied and released: its handlers stop calling script, and their records go.
void jsb_cp_release_space_handlers(cpSpace* space)
{
    forgetArbiterHandles(space);
    for (auto it = s_handlers.begin(); it != s_handlers.end();) {
        if (std::get<0>(it->first) != space) {
            ++it;
            continue;
        }
        cpCollisionHandler* h = it->second->handler;
        h->beginFunc = acceptCollision;
        h->preSolveFunc = acceptCollision;
        h->postSolveFunc = ignoreCollision;
        h->separateFunc = ignoreCollision;
        h->userData = nullptr;
        dropRecord(std::move(it->second));
        it = s_handlers.erase(it);
    }
}

void jsb_cp_trace_space_handlers(JSTracer* trc, void* space)
{
    for (auto it = s_handlers.lower_bound(HandlerKey(static_cast<cpSpace*>(space), false, 0, 0));
         it != s_handlers.end() && std::get<0>(it->first) == space; ++it) {
        if (it->second->objectForm) traceRecord(trc, it->second.get());
    }
}

size_t jsb_cp_handler_count()
{
    return s_handlers.size();
}

bool JSB_cpSpaceAddCollisionHandler(JSContext* cx, unsigned argc, JS::Value* vp)
{
    const char* const function = "JSB_cpSpaceAddCollisionHandler";
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 7) return fail(cx, __LINE__, function, "Invalid number of arguments");
    if (!addHandler(cx, args, 1, false, function)) return false;
    args.rval().setUndefined();
    return true;
}

bool JSB_cpSpaceRemoveCollisionHandler(JSContext* cx, unsigned argc, JS::Value* vp)
{
    const char* const function = "JSB_cpSpaceRemoveCollisionHandler";
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 3) return fail(cx, __LINE__, function, "Invalid number of arguments");
    if (!removeHandler(cx, args, 1, function)) return false;
    args.rval().setUndefined();
    return true;
}

bool JSB_cpSpace_addCollisionHandler(JSContext* cx, unsigned argc, JS::Value* vp)
{
    const char* const function = "JSB_cpSpace_addCollisionHandler";
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 6) return fail(cx, __LINE__, function, "Invalid number of arguments");
    if (!addHandler(cx, args, 0, true, function)) return false;
    args.rval().setUndefined();
    return true;
}

bool JSB_cpSpace_removeCollisionHandler(JSContext* cx, unsigned argc, JS::Value* vp)
{
    const char* const function = "JSB_cpSpace_removeCollisionHandler";
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 2) return fail(cx, __LINE__, function, "Invalid number of arguments");
    if (!removeHandler(cx, args, 0, function)) return false;
    args.rval().setUndefined();
    return true;
}

bool JSB_cpSpace_setDefaultCollisionHandler(JSContext* cx, unsigned argc, JS::Value* vp)
{
    const char* const function = "JSB_cpSpace_setDefaultCollisionHandler";
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 4) return fail(cx, __LINE__, function, "Invalid number of arguments");
    cpSpace* space = nullptr;
    if (!jsb_cp_this_space(cx, args, function, &space)) return false;
    auto record = std::make_unique<HandlerRecord>();
    for (int k = 0; k < kKinds; ++k) {
        JSObject* fn = nullptr;
        if (!functionArg(args[k], &fn)) return fail(cx, __LINE__, function, "Error parsing arguments");
        record->functions[k] = fn;
    }
    install();
    record->space = space;
    record->objectForm = true;
    record->self = &args.thisv().toObject();
    record->handler = cpSpaceAddDefaultCollisionHandler(space);
    pointAtRecord(record->handler, record.get());
    std::swap(s_handlers[HandlerKey(space, true, 0, 0)], record);
    dropRecord(std::move(record));
    args.rval().setUndefined();
    return true;
}
