#include "vexel/scripting/js-bindings/manual/js_proxy_tables.h"

#include <js/HashTable.h>
#include <js/Object.h>
#include <js/RootingAPI.h>
#include <js/TracingAPI.h>

#include <cstdlib>
#include <memory>
#include <new>

#include <uthash.h>

#include "vexel/core/VXLog.h"
#include "vexel/scripting/js-bindings/manual/ScriptingCore.h"

namespace {

std::unordered_map<const void*, JSProxy*> s_nativeTable;
std::unordered_map<std::string, JSTypeClass*> s_typeRegistry;

std::unordered_map<uint64_t, void*> s_opaqueByHandle;
std::unordered_map<void*, uint64_t> s_handleByOpaque;
uint64_t s_nextOpaqueHandle = 1;

// Pairs of script objects without a native slot (plain objects, such as the instances of script
// subclasses made by a class framework), by the object's identity: the hasher uses the collector's
// unique id of the object, which survives moving collections.
using PlainObjectTable = mozilla::HashMap<JS::Heap<JSObject*>, JSProxy*, js::MovableCellHasher<JS::Heap<JSObject*>>,
                                          js::SystemAllocPolicy>;
PlainObjectTable* s_plainObjects = nullptr;

PlainObjectTable& plainObjects()
{
    if (!s_plainObjects) s_plainObjects = new PlainObjectTable();
    return *s_plainObjects;
}

// The handle table (uthash with its defaults: Jenkins hash over the 8 key bytes, 32 buckets at
// creation, doubling); the head is null while the table is empty.
struct HandleEntry {
    JSBCProxy* proxy;
    void* handle;
    UT_hash_handle hh;
};
HandleEntry* s_handleTable = nullptr;
// Every live c-proxy record, for the weak sweep and the shutdown.
std::unordered_map<JSBCProxy*, std::unique_ptr<JSBCProxy>> s_cproxies;

bool hasNativeSlot(JSObject* obj)
{
    return obj && jsb_is_bound_class(JS::GetClass(obj));
}

void setRefSlot(JSObject* obj, vexel::Ref* ref)
{
    if (hasNativeSlot(obj)) JS::SetReservedSlot(obj, kJSBRefSlot, ref ? JS::PrivateValue(ref) : JS::UndefinedValue());
}

// The record stored in the native slot when it is of the kind asked for, else null.
template <typename Record>
Record* slotRecord(JSObject* obj, uint32_t kind)
{
    if (!hasNativeSlot(obj)) return nullptr;
    const JS::Value& v = JS::GetReservedSlot(obj, kJSBNativeSlot);
    if (!v.isDouble()) return nullptr;
    auto* record = static_cast<Record*>(v.toPrivate());
    return record && record->kind == kind ? record : nullptr;
}

void clearSlotOf(JSProxy* proxy)
{
    JSObject* obj = proxy->obj.unbarrieredGet();
    if (obj && slotRecord<JSProxy>(obj, kJSBPairRecord) == proxy) {
        JS::SetReservedSlot(obj, kJSBNativeSlot, JS::UndefinedValue());
        setRefSlot(obj, nullptr);
    }
    if (obj && !hasNativeSlot(obj) && s_plainObjects) {
        auto found = s_plainObjects->lookup(obj);
        if (found && found->value() == proxy) s_plainObjects->remove(found);
    }
}

JSProxy* addPair(void* native, vexel::Ref* ref, JSObject* obj)
{
    if (!native || !obj) return nullptr;
    const bool plain = !hasNativeSlot(obj);
    if (plain && plainObjects().has(obj)) return nullptr;
    JSProxy* proxy = new (std::nothrow) JSProxy();
    if (!proxy) return nullptr;
    proxy->ptr = native;
    proxy->ref = ref;
    proxy->obj = obj;
    auto inserted = s_nativeTable.emplace(native, proxy);
    if (!inserted.second) {
        // The caller broke the rule of one pair per native: keep the pair that exists.
        delete proxy;
        return nullptr;
    }
    if (plain) {
        if (!plainObjects().putNew(obj, proxy)) {
            s_nativeTable.erase(native);
            delete proxy;
            return nullptr;
        }
        return proxy;
    }
    JS::SetReservedSlot(obj, kJSBNativeSlot, JS::PrivateValue(proxy));
    setRefSlot(obj, ref);
    return proxy;
}

} // namespace

JSProxy* jsb_proxy_new(void* native, JSObject* obj)
{
    return addPair(native, nullptr, obj);
}

JSProxy* jsb_proxy_new(vexel::Ref* native, JSObject* obj)
{
    return addPair(native, native, obj);
}

JSProxy* jsb_proxy_new_unready(vexel::Ref* native, JSObject* obj)
{
    JSProxy* proxy = addPair(native, nullptr, obj);
    if (proxy) proxy->unready = native;
    return proxy;
}

vexel::Ref* jsb_unready_ref_for_jsobject(JSObject* obj)
{
    JSProxy* proxy = jsb_proxy_for_jsobject(obj);
    return proxy ? proxy->unready : nullptr;
}

void jsb_proxy_mark_ready(JSObject* obj)
{
    JSProxy* proxy = jsb_proxy_for_jsobject(obj);
    if (!proxy || !proxy->unready) return;
    proxy->ref = proxy->unready;
    proxy->unready = nullptr;
    setRefSlot(obj, proxy->ref);
}

JSProxy* jsb_proxy_for_native(const void* native)
{
    if (!native) return nullptr;
    auto found = s_nativeTable.find(native);
    return found == s_nativeTable.end() ? nullptr : found->second;
}

namespace {

JS::GCSliceCallback s_previousSliceCallback = nullptr;
JS::GCNurseryCollectionCallback s_previousNurseryCallback = nullptr;

void forgetShapeOnSlice(JSContext* cx, JS::GCProgress progress, const JS::GCDescription& desc)
{
    jsb_bound_shape_forget();
    if (s_previousSliceCallback) s_previousSliceCallback(cx, progress, desc);
}

void forgetShapeOnNurseryCollection(JSContext* cx, JS::GCNurseryProgress progress, JS::GCReason reason)
{
    jsb_bound_shape_forget();
    if (s_previousNurseryCallback) s_previousNurseryCallback(cx, progress, reason);
}

} // namespace

void jsb_bound_shape_watch(JSContext* cx)
{
    jsb_bound_shape_forget();
    JS::GCSliceCallback slice = JS::SetGCSliceCallback(cx, forgetShapeOnSlice);
    s_previousSliceCallback = slice == forgetShapeOnSlice ? nullptr : slice;
    JS::GCNurseryCollectionCallback nursery = JS::SetGCNurseryCollectionCallback(cx, forgetShapeOnNurseryCollection);
    s_previousNurseryCallback = nursery == forgetShapeOnNurseryCollection ? nullptr : nursery;
}

bool jsb_bound_shape_check(JSObject* obj)
{
    // Non-native objects are never of a bound class; their slot count is only read for bound ones.
    if (!jsb_is_bound_class(JS::GetClass(obj))) return false;
    const auto* shadow = reinterpret_cast<const JS::shadow::Object*>(obj);
    if (shadow->numFixedSlots() < kJSBReservedSlotCount) return false;
    JSBBoundShape::last = shadow->shape;
    return true;
}

JSProxy* jsb_proxy_for_other_object(JSObject* obj)
{
    if (!jsb_is_bound_class(JS::GetClass(obj))) return jsb_proxy_for_plain_object(obj);
    const JS::Value& v = JS::GetReservedSlot(obj, kJSBNativeSlot);
    if (!v.isDouble()) return nullptr;
    auto* record = static_cast<JSProxy*>(v.toPrivate());
    return record && record->kind == kJSBPairRecord ? record : nullptr;
}

vexel::Ref* jsb_ref_for_object_without_ref_slot(JSObject* obj)
{
    if (jsb_is_bound_class(JS::GetClass(obj))) {
        const JS::Value& v = JS::GetReservedSlot(obj, kJSBRefSlot);
        return v.isDouble() ? static_cast<vexel::Ref*>(v.toPrivate()) : nullptr;
    }
    JSProxy* proxy = jsb_proxy_for_plain_object(obj);
    return proxy ? proxy->ref : nullptr;
}

void* jsb_native_of(JSObject* obj)
{
    JSProxy* proxy = jsb_proxy_for_jsobject(obj);
    return proxy ? proxy->ptr : nullptr;
}

void jsb_proxy_remove(JSProxy* nativeProxy, JSProxy* jsProxy)
{
    for (JSProxy* proxy : {nativeProxy, jsProxy == nativeProxy ? nullptr : jsProxy}) {
        if (!proxy) continue;
        auto found = s_nativeTable.find(proxy->ptr);
        if (found == s_nativeTable.end() || found->second != proxy) continue;
        s_nativeTable.erase(found);
        clearSlotOf(proxy);
        delete proxy;
    }
}

void jsb_proxy_remove_for_native(JSContext* cx, const void* native)
{
    JSProxy* proxy = jsb_proxy_for_native(native);
    if (proxy) jsb_proxy_remove(proxy, proxy);
}

void jsb_proxy_unroot_all(JSContext* cx)
{
    std::unordered_map<const void*, JSProxy*> table;
    table.swap(s_nativeTable);
    for (auto& entry : table) {
        clearSlotOf(entry.second);
        delete entry.second;
    }
    // The unique ids behind the plain-object table belong to the context that goes away.
    delete s_plainObjects;
    s_plainObjects = nullptr;
}

JSProxy* jsb_proxy_for_plain_object(JSObject* obj)
{
    if (!s_plainObjects || !obj) return nullptr;
    auto found = s_plainObjects->lookup(obj);
    return found ? found->value() : nullptr;
}

size_t jsb_proxy_count()
{
    return s_nativeTable.size();
}

JSTypeClass* jsb_register_class_named(const char* typeName, const JSClass* jsclass, JS::HandleObject proto,
                                      JS::HandleObject parentProto)
{
    if (!typeName || !jsclass) return nullptr;
    auto found = s_typeRegistry.find(typeName);
    if (found != s_typeRegistry.end()) return found->second;
    JSTypeClass* record = new (std::nothrow) JSTypeClass();
    if (!record) return nullptr;
    record->jsclass = jsclass;
    record->proto = proto;
    record->parentProto = parentProto;
    s_typeRegistry.emplace(typeName, record);
    return record;
}

JSTypeClass* jsb_type_class_for_name(const char* typeName)
{
    if (!typeName) return nullptr;
    auto found = s_typeRegistry.find(typeName);
    return found == s_typeRegistry.end() ? nullptr : found->second;
}

void jsb_type_registry_clear()
{
    for (auto& entry : s_typeRegistry) delete entry.second;
    s_typeRegistry.clear();
}

JSObject* jsb_new_object_of_type(JSContext* cx, JSTypeClass* typeClass)
{
    ScriptingCore* core = ScriptingCore::getInstance();
    JSObject* global = core->getGlobalObject();
    if (!cx || !typeClass || !global) return nullptr;
    JSAutoRealm realm(cx, global);
    JS::RootedObject proto(cx, typeClass->proto);
    return JS_NewObjectWithGivenProto(cx, typeClass->jsclass, proto);
}

uint64_t jsb_opaque_handle_for(void* ptr)
{
    if (!ptr) return 0;
    auto found = s_handleByOpaque.find(ptr);
    if (found != s_handleByOpaque.end()) return found->second;
    uint64_t handle = s_nextOpaqueHandle++;
    s_handleByOpaque.emplace(ptr, handle);
    s_opaqueByHandle.emplace(handle, ptr);
    return handle;
}

bool jsb_opaque_pointer_for(uint64_t handle, void** out)
{
    if (handle == 0) {
        *out = nullptr;
        return true;
    }
    auto found = s_opaqueByHandle.find(handle);
    if (found == s_opaqueByHandle.end()) return false;
    *out = found->second;
    return true;
}

void jsb_opaque_handle_forget(void* ptr)
{
    auto found = s_handleByOpaque.find(ptr);
    if (found == s_handleByOpaque.end()) return;
    s_opaqueByHandle.erase(found->second);
    s_handleByOpaque.erase(found);
}

uint64_t jsb_opaque_handles_issued()
{
    return s_nextOpaqueHandle - 1;
}

void jsb_opaque_handles_clear()
{
    s_opaqueByHandle.clear();
    s_handleByOpaque.clear();
}

namespace {

HandleEntry* findEntry(void* handle)
{
    HandleEntry* entry = nullptr;
    HASH_FIND_PTR(s_handleTable, &handle, entry);
    return entry;
}

void removeEntry(HandleEntry* entry)
{
    HASH_DEL(s_handleTable, entry);
    std::free(entry);
}

// The record leaves the table (when the table joins its handle to it) and is freed.
void dropRecord(JSBCProxy* record)
{
    if (HandleEntry* entry = findEntry(record->handle)) {
        if (entry->proxy == record) removeEntry(entry);
    }
    s_cproxies.erase(record);
}

} // namespace

JSObject* jsb_handle_table_get_jsobject(void* handle)
{
    HandleEntry* entry = findEntry(handle);
    return entry ? entry->proxy->jsobj.get() : nullptr;
}

void jsb_handle_table_add(JSObject* obj, void* handle)
{
    JSBCProxy* proxy = jsb_cproxy_of_jsobject(obj);
    if (!proxy || !handle) return;
    if (HandleEntry* existing = findEntry(handle)) removeEntry(existing);
    auto* entry = static_cast<HandleEntry*>(std::calloc(1, sizeof(HandleEntry)));
    if (!entry) return;
    entry->proxy = proxy;
    entry->handle = handle;
    HASH_ADD_PTR(s_handleTable, handle, entry);
}

void jsb_handle_table_remove(void* handle)
{
    if (HandleEntry* entry = findEntry(handle)) removeEntry(entry);
}

void jsb_handle_table_invalidate(void* handle)
{
    HandleEntry* entry = findEntry(handle);
    if (!entry) return;
    entry->proxy->handle = nullptr;
    removeEntry(entry);
}

JSBCProxy* jsb_handle_table_record(void* handle)
{
    HandleEntry* entry = findEntry(handle);
    return entry ? entry->proxy : nullptr;
}

size_t jsb_handle_table_count()
{
    return HASH_COUNT(s_handleTable);
}

JSBCProxy* jsb_cproxy_attach(JSObject* obj, void* handle, uint64_t flags)
{
    if (!hasNativeSlot(obj)) return nullptr;
    if (JSBCProxy* earlier = jsb_cproxy_of_jsobject(obj)) dropRecord(earlier);
    auto proxy = std::make_unique<JSBCProxy>();
    proxy->flags = flags;
    proxy->handle = handle;
    proxy->jsobj = obj;
    JSBCProxy* raw = proxy.get();
    s_cproxies.emplace(raw, std::move(proxy));
    JS::SetReservedSlot(obj, kJSBNativeSlot, JS::PrivateValue(raw));
    // A handle replaces whatever pair the slot held: the object no longer answers for that native.
    setRefSlot(obj, nullptr);
    return raw;
}

JSBCProxy* jsb_cproxy_of_jsobject(JSObject* obj)
{
    return slotRecord<JSBCProxy>(obj, kJSBCProxyRecord);
}

bool jsb_cproxy_finalize(JSObject* obj, void** handle, uint64_t* flags)
{
    JSBCProxy* record = jsb_cproxy_of_jsobject(obj);
    if (!record || !s_cproxies.count(record)) return false;
    if (handle) *handle = record->handle;
    if (flags) *flags = record->flags;
    dropRecord(record);
    return true;
}

bool jsb_cproxy_delete(JSObject* obj, void** handle, uint64_t* flags)
{
    if (!jsb_cproxy_finalize(obj, handle, flags)) return false;
    JS::SetReservedSlot(obj, kJSBNativeSlot, JS::UndefinedValue());
    return true;
}

void jsb_handle_table_clear()
{
    for (auto& entry : s_cproxies) {
        JSObject* obj = entry.second->jsobj.unbarrieredGet();
        if (obj && slotRecord<JSBCProxy>(obj, kJSBCProxyRecord) == entry.first) {
            JS::SetReservedSlot(obj, kJSBNativeSlot, JS::UndefinedValue());
        }
    }
    HandleEntry* entry = nullptr;
    HandleEntry* next = nullptr;
    HASH_ITER(hh, s_handleTable, entry, next) removeEntry(entry);
    s_cproxies.clear();
}

void jsb_sweep_handle_table(JSTracer* trc, void*)
{
    for (auto& entry : s_cproxies) JS_UpdateWeakPointerAfterGC(trc, &entry.second->jsobj);
}

void jsb_trace_proxy_tables(JSTracer* trc)
{
    for (auto& entry : s_nativeTable) JS::TraceEdge(trc, &entry.second->obj, "jsb proxy");
    // The keys are the pairs' own objects: traced so that a moved object's key follows it.
    if (s_plainObjects) {
        for (auto iter = s_plainObjects->modIter(); !iter.done(); iter.next()) {
            JS::TraceEdge(trc, &iter.get().mutableKey(), "jsb plain object");
        }
    }
    for (auto& entry : s_cproxies) {
        if (entry.second->roots) JS::TraceEdge(trc, &entry.second->jsobj, "jsb c proxy member");
    }
    for (auto& entry : s_typeRegistry) {
        JS::TraceEdge(trc, &entry.second->proto, "jsb proto");
        JS::TraceEdge(trc, &entry.second->parentProto, "jsb parent proto");
    }
}
