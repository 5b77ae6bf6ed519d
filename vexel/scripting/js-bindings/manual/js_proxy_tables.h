#pragma once

// The tables that join engine objects and their script objects, and the registry through which a
// binding finds the script class of a native type.
//
// SpiderMonkey 102 moves objects (nursery and compacting collections), so no table is keyed by a
// script object's address:
// - the pair record of a bound script object lives in its reserved slot kJSBNativeSlot, and an
//   engine native also in kJSBRefSlot, so the look-up of `this`, which every bound call makes, reads
//   one slot, hashes nothing and does not reach the record (a cache miss per object in long loops);
// - the native table maps a native pointer to its pair record, whose script object is a JS::Heap
//   traced by the host: every pair roots its script object while it exists;
// - removing a pair clears the object's slots, so a slot never holds a record or native that is gone;
// - an object without the slot (a plain object made by a script class framework) is found in a
//   table by the collector's unique id of the object, not by its address.
//
// Bound classes therefore carry kJSBReservedSlotCount reserved slots and the embedder's class mark
// (JSB_BOUND_CLASS_FLAGS); slots 0 and 1 stay free for the callbacks that bindings keep reachable
// from the object. Only the slots of a marked class are read or written: the engine's own classes
// (typed arrays, dates, maps...) keep raw pointers and numbers in reserved slots of theirs, which a
// script can hand to any bound method as `this` or as an argument.

#include <jsapi.h>
#include <js/Object.h>
#include <js/shadow/Object.h>
#include <js/shadow/Shape.h>

#include <string>
#include <typeinfo>
#include <unordered_map>

namespace vexel {
class Ref;
}

constexpr uint32_t kJSBCallbackSlot0 = 0;
constexpr uint32_t kJSBCallbackSlot1 = 1;
constexpr uint32_t kJSBNativeSlot = 2;
constexpr uint32_t kJSBRefSlot = 3;
// Four slots take no more room than three: objects come in sizes of 0, 2, 4, 8... fixed slots.
constexpr uint32_t kJSBReservedSlotCount = 4;

constexpr uint32_t kJSBBoundClassMark = JSCLASS_USERBIT1;

#define JSB_BOUND_CLASS_FLAGS (JSCLASS_HAS_RESERVED_SLOTS(kJSBReservedSlotCount) | kJSBBoundClassMark)

// Whether objects of the class carry the native slots.
inline bool jsb_is_bound_class(const JSClass* jsclass)
{
    return (jsclass->flags & kJSBBoundClassMark) && JSCLASS_RESERVED_SLOTS(jsclass) >= kJSBReservedSlotCount;
}

// What a native slot holds: a pair record or a c-proxy record, each starting with its kind.
constexpr uint32_t kJSBPairRecord = 0x4a53504b;
constexpr uint32_t kJSBCProxyRecord = 0x4a534350;

// One pair: the native and its script object. Records are allocated one by one and never move.
struct JSProxy {
    const uint32_t kind = kJSBPairRecord;
    void* ptr = nullptr;
    JS::Heap<JSObject*> obj;
    // Set when the native is known to be an engine object: lets bindings check its class.
    vexel::Ref* ref = nullptr;
    // The engine object of a pair made by jsb_proxy_new_unready while it is not ready: `ref` stays
    // null meanwhile, so no look-up of an engine native finds it.
    vexel::Ref* unready = nullptr;
};

// The type-registry record of one bound class. The class description is not copied: it must live
// as long as the context (bindings keep it in static storage).
struct JSTypeClass {
    const JSClass* jsclass = nullptr;
    JS::Heap<JSObject*> proto;
    JS::Heap<JSObject*> parentProto;
};

// ---- Proxy tables ----

// Makes the pair (native, script object) and stores the native in the object's reserved slot.
// The caller has found no pair for either; null when the object's class has no native slot or
// either pointer is null.
JSProxy* jsb_proxy_new(void* native, JSObject* obj);
// The same for an engine object: its class can then be checked by jsb_native_cast.
JSProxy* jsb_proxy_new(vexel::Ref* native, JSObject* obj);
JSProxy* jsb_proxy_for_native(const void* native);

// The pair of a script object without a native slot (the instance of a script subclass).
JSProxy* jsb_proxy_for_plain_object(JSObject* obj);

// ---- The bound-class check of the look-ups ----
//
// A shape belongs to objects of one class and records how many fixed slots they have, so an object
// whose shape is one already found to be of a bound class (with the native slots among its fixed
// slots) needs no look at its class: one load from the object's header instead of the three
// dependent loads to its class. Shapes move or die only in a collection, and a dead shape's memory
// may then hold a shape of another class, so the remembered shape is forgotten at every slice of
// a collection and every nursery collection (jsb_bound_shape_watch installs the callbacks), before
// the scripts run again; a shape read after that passed the full check in the meantime.
struct JSBBoundShape {
    static inline const void* last = nullptr;
};

// Installs the collection callbacks of the context (keeping the ones set before) and forgets the
// remembered shape; called once for each new context.
void jsb_bound_shape_watch(JSContext* cx);
// Forgets the remembered shape (a collection, or the end of the context).
inline void jsb_bound_shape_forget()
{
    JSBBoundShape::last = nullptr;
}
// The full check: true, remembering the object's shape, when the object is of a bound class and
// its native slots are fixed slots.
bool jsb_bound_shape_check(JSObject* obj);

// The fixed slots of a bound object whose native slots are fixed slots; null for any other object
// (which is then looked up the long way).
__attribute__((always_inline)) inline const JS::Value* jsb_bound_fixed_slots(JSObject* obj)
{
    const auto* shadow = reinterpret_cast<const JS::shadow::Object*>(obj);
    if (shadow->shape == JSBBoundShape::last || jsb_bound_shape_check(obj)) return shadow->fixedSlots();
    return nullptr;
}

// The pair of a bound script object whose native slots are not fixed slots, or of an object of
// another class.
JSProxy* jsb_proxy_for_other_object(JSObject* obj);

// The pair of a bound script object, read from its native slot (inline: every bound call makes it).
inline JSProxy* jsb_proxy_for_jsobject(JSObject* obj)
{
    if (!obj) return nullptr;
    const JS::Value* slots = jsb_bound_fixed_slots(obj);
    if (!slots) return jsb_proxy_for_other_object(obj);
    const JS::Value& v = slots[kJSBNativeSlot];
    if (!v.isDouble()) return nullptr;
    auto* record = static_cast<JSProxy*>(v.toPrivate());
    return record && record->kind == kJSBPairRecord ? record : nullptr;
}
// The engine native of a bound script object (a pair made with the Ref form of jsb_proxy_new), or
// null. Reads the object's own slot; objects without it are looked up as jsb_proxy_for_jsobject does.
vexel::Ref* jsb_ref_for_object_without_ref_slot(JSObject* obj);
inline vexel::Ref* jsb_ref_for_jsobject(JSObject* obj)
{
    if (!obj) return nullptr;
    const JS::Value* slots = jsb_bound_fixed_slots(obj);
    if (!slots) return jsb_ref_for_object_without_ref_slot(obj);
    const JS::Value& v = slots[kJSBRefSlot];
    return v.isDouble() ? static_cast<vexel::Ref*>(v.toPrivate()) : nullptr;
}

// A pair whose engine native bindings may not use yet (a widget made by a script constructor, whose
// init has not run): it records no engine native, so every look-up of one (jsb_ref_for_jsobject, and
// so `this` and object arguments) finds none until jsb_proxy_mark_ready. The pair roots and releases
// as any other.
JSProxy* jsb_proxy_new_unready(vexel::Ref* native, JSObject* obj);
// The engine native of a bound object whose pair is not ready yet, else null.
vexel::Ref* jsb_unready_ref_for_jsobject(JSObject* obj);
// Makes the native of an unready pair reachable; nothing for any other object.
void jsb_proxy_mark_ready(JSObject* obj);

// Removes the given records (either may be null; both are usually the same record) and clears the
// object's native slot.
void jsb_proxy_remove(JSProxy* nativeProxy, JSProxy* jsProxy);
// Unroots the native's script object and drops its pair; nothing when it has none.
void jsb_proxy_remove_for_native(JSContext* cx, const void* native);
// Drops every pair (shutdown, runtime replacement).
void jsb_proxy_unroot_all(JSContext* cx);
size_t jsb_proxy_count();

// The native of a bound script object, or null (no pair, or not an object).
void* jsb_native_of(JSObject* obj);

// The engine object of a bound script object when it is a T; null for another class, a missing
// native or a non-engine native. This is the check every object argument goes through.
template <typename T>
T* jsb_native_cast(JSObject* obj)
{
    vexel::Ref* ref = jsb_ref_for_jsobject(obj);
    if (!ref) return nullptr;
    // The native's own class is the common case and needs no walk of the class hierarchy.
    if (&typeid(*ref) == &typeid(T)) return static_cast<T*>(ref);
    return dynamic_cast<T*>(ref);
}

template <typename T>
T* jsb_native_cast(JS::HandleValue value)
{
    return value.isObject() ? jsb_native_cast<T>(&value.toObject()) : nullptr;
}

// ---- Type registry ----

// Adds the record of native type T when the registry has none for it (an existing one is kept).
// Answers the record in the registry.
JSTypeClass* jsb_register_class_named(const char* typeName, const JSClass* jsclass, JS::HandleObject proto,
                                      JS::HandleObject parentProto);

template <typename T>
JSTypeClass* jsb_register_class(const JSClass* jsclass, JS::HandleObject proto, JS::HandleObject parentProto)
{
    return jsb_register_class_named(typeid(T).name(), jsclass, proto, parentProto);
}

JSTypeClass* jsb_type_class_for_name(const char* typeName);
// Frees every record (shutdown).
void jsb_type_registry_clear();

// The record of the native's own class when it is bound, else the record of T; null for a null
// native or when neither is registered.
template <typename T>
JSTypeClass* jsb_type_class_for_native(T* native)
{
    if (!native) return nullptr;
    JSTypeClass* record = jsb_type_class_for_name(typeid(*native).name());
    return record ? record : jsb_type_class_for_name(typeid(T).name());
}

// Makes an object of the record's class in the host's global realm; null on failure.
JSObject* jsb_new_object_of_type(JSContext* cx, JSTypeClass* typeClass);

// The native's pair, made on first use with an object of the native's script class. The native's
// reference count is not touched. Null for a null native or an unregistered class.
template <typename T>
JSProxy* jsb_proxy_get_or_create(JSContext* cx, T* native)
{
    if (!native) return nullptr;
    if (JSProxy* proxy = jsb_proxy_for_native(native)) return proxy;
    JSTypeClass* typeClass = jsb_type_class_for_native(native);
    if (!typeClass) return nullptr;
    JSObject* obj = jsb_new_object_of_type(cx, typeClass);
    if (!obj) return nullptr;
    return jsb_proxy_new(native, obj);
}

// The script object of the native (made on first use), or null.
template <typename T>
JSObject* jsb_get_or_create_jsobject(JSContext* cx, T* native)
{
    JSProxy* proxy = jsb_proxy_get_or_create(cx, native);
    return proxy ? proxy->obj.get() : nullptr;
}

// ---- Opaque handles ----

// Native pointers handed to scripts as opaque values are never addresses: each distinct pointer gets
// a number from this table, and only numbers it issued turn back into pointers. Null is number 0.
uint64_t jsb_opaque_handle_for(void* ptr);
bool jsb_opaque_pointer_for(uint64_t handle, void** out);
// A pointer whose object is gone: its number stops converting, and a new object at the same address
// gets a new number.
void jsb_opaque_handle_forget(void* ptr);
void jsb_opaque_handles_clear();
// How many numbers the table has issued: the same before and after a stretch of code when it made
// none in between.
uint64_t jsb_opaque_handles_issued();

// ---- Physics handles ----

// The c-proxy record of a script object of the physics bindings, held in the object's native slot:
// flags 0 when the object owns its physics object (its finalizer frees it), 1 when it only refers to
// it. The object pointer is weak: the collector clears it when the object dies and moves it with
// the object.
struct JSBCProxy {
    const uint32_t kind = kJSBCProxyRecord;
    uint64_t flags = 0;
    void* handle = nullptr;
    JS::Heap<JSObject*> jsobj;
    // While non-zero (a member of a space), the object is held alive.
    uint32_t roots = 0;
};

// The handle table: one entry per physics object that has a script object, so that the object
// comes back to scripts as the same script object while it lives. Entries do not keep objects
// alive; a finalizer removes its object's entry.
JSObject* jsb_handle_table_get_jsobject(void* handle);
// Joins the handle to the object's record; an earlier entry of the handle is replaced.
void jsb_handle_table_add(JSObject* obj, void* handle);
void jsb_handle_table_remove(void* handle);
// For a physics object that is gone: its entry goes and its record's handle is cleared, so that no
// later call (or finalizer) reaches the freed object through the script object.
void jsb_handle_table_invalidate(void* handle);
size_t jsb_handle_table_count();
// The record the table joins to the handle, read without touching the object (also while the
// collector finalizes).
JSBCProxy* jsb_handle_table_record(void* handle);
// Replaces whatever record the slot held (with its table entry); null when the class has no slot.
JSBCProxy* jsb_cproxy_attach(JSObject* obj, void* handle, uint64_t flags);
JSBCProxy* jsb_cproxy_of_jsobject(JSObject* obj);
// Removes the record of the object (and its entry when the table joins its handle to it) and frees
// it; the handle and flags it held come back to the caller. False when the object had none.
bool jsb_cproxy_delete(JSObject* obj, void** handle = nullptr, uint64_t* flags = nullptr);
// A finalizer's form of jsb_cproxy_delete: leaves the dying object's slot alone.
bool jsb_cproxy_finalize(JSObject* obj, void** handle, uint64_t* flags);
void jsb_handle_table_clear();
// Clears the records of dead objects and follows moved ones (installed by the host).
void jsb_sweep_handle_table(JSTracer* trc, void* data);

// Traces every script object and prototype the tables hold (installed by the host).
void jsb_trace_proxy_tables(JSTracer* trc);
