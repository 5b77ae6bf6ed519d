#pragma once

// What every generated binding wrapper calls: the look-up of `this`, the argument conversions of the
// binding tables' kinds, the result conversions, the failure path with its messages, construction
// from script, the prototype method "ctor", registration and the callback bridges that carry script
// functions into the engine. tools/bindgen writes wrappers that only sequence these calls.
//
// Object arguments and `this` are checked against the class the wrapper needs: a native of another
// class never reaches the engine as that class (it fails like any argument that does not convert).

#include <jsapi.h>
#include <js/Array.h>
#include <js/CallAndConstruct.h>
#include <js/Conversions.h>
#include <js/Object.h>
#include <js/PropertyAndElement.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "vexel/core/VXRef.h"
#include "vexel/core/VXRefLink.h"
#include "vexel/core/VXValue.h"
#include "vexel/scripting/js-bindings/manual/js_bindings_errors.h"
#include "vexel/scripting/js-bindings/manual/ScriptingCore.h"
#include "vexel/scripting/js-bindings/manual/js_manual_conversions.h"
#include "vexel/scripting/js-bindings/manual/js_proxy_tables.h"
#include "vexel/scripting/js-bindings/manual/jsb_host_tables.h"
#include "vexel/scripting/js-bindings/manual/jsb_result_objects.h"

namespace vexel {
class Acceleration;
struct FontDefinition;
class Vec2;
class Vec3;
class Size;
class Rect;
struct Color3B;
struct Color4B;
struct Color4F;
struct BlendFunc;
class Mat4;
class Quaternion;
struct AffineTransform;
} // namespace vexel

// The file named in the "jsb: ERROR" line of generated wrappers of the core module; the wrappers of
// other modules pass their own.
constexpr const char* kJSBGeneratedSource = "vexel/scripting/js-bindings/auto/jsb_vexel_auto.cpp";

// Logs "jsb: ERROR: File %s: Line: %d, Function: %s" and the message, then raises the message as a
// script error unless one is pending. Always false.
bool jsb_precondition_failed(JSContext* cx, const char* file, int line, const char* function,
                             const std::string& message);
// The getter of "__nativeObj" on every bound class: true.
bool jsb_is_native_obj(JSContext* cx, unsigned argc, JS::Value* vp);
// The constructor of classes that scripts may not construct: jsb_refused_call (js_bindings_errors.h).
bool jsb_no_constructor(JSContext* cx, unsigned argc, JS::Value* vp);

namespace jsb {

// ---- Failures ----

// "<wrapper> : wrong number of arguments: <argc>, was expecting <expected>", raised without a log line.
bool countError(JSContext* cx, const char* wrapper, unsigned argc, unsigned expected);
// "<wrapper> : wrong number of arguments": static methods and methods of several forms.
bool countError(JSContext* cx, const char* wrapper);
// "<wrapper> : Error processing arguments", logged.
bool argumentError(JSContext* cx, int line, const char* wrapper, const char* file = kJSBGeneratedSource);
// "<setter> : Error processing new value", logged: a value a record's field does not take.
bool newValueError(JSContext* cx, int line, const char* setter, const char* file = kJSBGeneratedSource);
// "Invalid Native Object" for an object argument that has no live native, logged.
bool invalidNativeArgument(JSContext* cx, int line, const char* wrapper,
                           const char* file = kJSBGeneratedSource);

// ---- Natives of script objects ----

// The native of a bound script object when it is a T (an engine class is checked with its run-time
// type; a plain type by the script class of its objects), else null.
// The run-time type last found to be a T: most calls meet natives of one class, which once checked
// skips the walk of the class hierarchy. Compared by address: a type with two records only misses.
template <typename T>
struct CheckedNativeType {
    static inline const std::type_info* type = nullptr;
};

template <typename T>
__attribute__((noinline)) T* castNative(vexel::Ref* ref)
{
    T* native = dynamic_cast<T*>(ref);
    if (native) CheckedNativeType<T>::type = &typeid(*ref);
    return native;
}

// Inline in every wrapper, as are thisNative and toNumber: each is a few loads and compares, which
// the compiler left as calls of their own in the larger wrappers.
template <typename T>
__attribute__((always_inline)) inline T* nativeAs(JSObject* obj)
{
    if (!obj) return nullptr;
    if constexpr (std::is_base_of_v<vexel::Ref, T>) {
        vexel::Ref* ref = jsb_ref_for_jsobject(obj);
        if (!ref) return nullptr;
        if (&typeid(*ref) == CheckedNativeType<T>::type) return static_cast<T*>(ref);
        return castNative<T>(ref);
    } else {
        // An interface that engine classes mix in (a delegate, a resolver) is found on the engine
        // native by its run-time type.
        if constexpr (std::is_polymorphic_v<T>) {
            if (vexel::Ref* ref = jsb_ref_for_jsobject(obj)) return dynamic_cast<T*>(ref);
        }
        JSProxy* proxy = jsb_proxy_for_jsobject(obj);
        JSTypeClass* record = jsb_type_class_for_name(typeid(T).name());
        if (!proxy || !record || JS::GetClass(obj) != record->jsclass) return nullptr;
        return static_cast<T*>(proxy->ptr);
    }
}

// "<wrapper> : Invalid Native Object" for a `this` without a live native, logged.
bool invalidThis(JSContext* cx, int line, const char* wrapper, const char* file = kJSBGeneratedSource);

// The native of the object also when its init has not run yet (which every method but the init
// methods and those that reach only what the constructor made refuses, see jsb_proxy_new_unready).
template <typename T>
T* beforeInitNative(JSObject* obj)
{
    T* native = nativeAs<T>(obj);
    if (!native && obj) native = dynamic_cast<T*>(jsb_unready_ref_for_jsobject(obj));
    return native;
}

// `this` of an init method, or of a method that reaches only what the constructor made.
template <typename T>
bool initThis(JSContext* cx, const JS::CallArgs& args, T** out, int line, const char* wrapper,
              const char* file = kJSBGeneratedSource)
{
    *out = beforeInitNative<T>(args.thisv().isObject() ? &args.thisv().toObject() : nullptr);
    if (*out) return true;
    return invalidThis(cx, line, wrapper, file);
}

// What a method called from script holds for the call's length (in a CallOutScope): the call may
// let go of what held the native (its parent, one of its own elements, a node it lies inside; an
// init lets go of all the object had), while its own code goes on after that. Null for a native
// that is no reference-counted object, or that is being destroyed (a script called from its
// destructor).
template <typename T>
vexel::Ref* heldForCall(T* native)
{
    if constexpr (std::is_base_of_v<vexel::Ref, T>) return native && native->getReferenceCount() > 0 ? native : nullptr;
    else return nullptr;
}

// The result of an init method: a native whose init succeeded is usable from then on.
inline JS::Value initResult(const JS::CallArgs& args, bool done)
{
    if (done && args.thisv().isObject()) jsb_proxy_mark_ready(&args.thisv().toObject());
    return JS::BooleanValue(done);
}

// `this` of an instance method: "<wrapper> : Invalid Native Object" when it has no live T.
template <typename T>
bool thisNative(JSContext* cx, JS::HandleObject self, T** out, int line, const char* wrapper,
                const char* file = kJSBGeneratedSource)
{
    *out = nativeAs<T>(self);
    if (*out) return true;
    return invalidThis(cx, line, wrapper, file);
}

// The same for a wrapper that keeps no handle on `this`: nothing on this path can collect.
template <typename T>
__attribute__((always_inline)) inline bool thisNative(JSContext* cx, const JS::CallArgs& args, T** out, int line,
                                                      const char* wrapper, const char* file = kJSBGeneratedSource)
{
    *out = args.thisv().isObject() ? nativeAs<T>(&args.thisv().toObject()) : nullptr;
    if (*out) return true;
    return invalidThis(cx, line, wrapper, file);
}

// `this` of the native of a method's script form, which passes it as the first argument.
template <typename T>
__attribute__((always_inline)) inline bool selfNative(JSContext* cx, const JS::CallArgs& args, T** out, int line,
                                                      const char* wrapper, const char* file = kJSBGeneratedSource)
{
    *out = args.get(0).isObject() ? nativeAs<T>(&args[0].toObject()) : nullptr;
    if (*out) return true;
    return invalidThis(cx, line, wrapper, file);
}

// The argument count of the script call, which a script form passes as its third argument.
inline unsigned callCount(const JS::CallArgs& args)
{
    int32_t count = 0;
    return args.length() > 2 && jsb_int32_argument(args[2], &count) ? static_cast<unsigned>(count) : 0;
}

// A getter of a value type whose script form makes its result in place: the script name and the
// native the script form calls as (this, result, arguments.length).
struct InPlaceMethod {
    const char* name;
    JSNative native;
};

// Replaces each named method of the prototype by its script form (when deferred, once
// makeDeferredScriptForms runs),
//     name() { const result = {}; native(this, result, arguments.length); return result; }
// a function of the same name and length that scripts call and the JIT inlines like any other. The
// script form returns the object it made, not the native's result: a native result that the caller
// uses costs the JIT as much again as the whole call. A method whose script form cannot be made keeps
// its wrapper.
void installInPlaceMethods(JSContext* cx, JSObject* prototype, const char* className, const InPlaceMethod* methods,
                          size_t count);

enum class Conv { Ok, Failed, InvalidNative };

// An `object T` argument: null gives a null native (a failure when `nonNull`); an object gives its
// native, InvalidNative when it has none, Failed when the native is not a T; anything else fails.
template <typename T>
Conv toObject(JSContext* cx, JS::HandleValue v, T** out, bool nonNull)
{
    *out = nullptr;
    if (v.isNull()) return nonNull ? Conv::Failed : Conv::Ok;
    if (!v.isObject()) return Conv::Failed;
    JSObject* obj = &v.toObject();
    if constexpr (std::is_base_of_v<vexel::Ref, T>) {
        // An engine native in the object's slot is live: only its class is left to check.
        if (jsb_ref_for_jsobject(obj)) {
            *out = nativeAs<T>(obj);
            return *out ? Conv::Ok : Conv::Failed;
        }
    }
    JSProxy* proxy = jsb_proxy_for_jsobject(obj);
    if (!proxy || !proxy->ptr) return Conv::InvalidNative;
    *out = nativeAs<T>(obj);
    return *out ? Conv::Ok : Conv::Failed;
}

// A `vector T` argument: a script array to an engine vector (which retains) of the T natives of its
// elements, in array order. Elements that cannot be read, and objects without a live native, are
// skipped; a native of another class fails the conversion, as does anything but an array.
template <typename T, typename V>
bool toVector(JSContext* cx, JS::HandleValue v, V* out)
{
    bool isArray = false;
    if (JS_IsExceptionPending(cx) || !v.isObject() || !JS::IsArrayObject(cx, v, &isArray) || !isArray)
        return false;
    JS::RootedObject array(cx, &v.toObject());
    uint32_t length = 0;
    if (!jsb_array_length(cx, array, &length)) return false;
    V natives;
    JS::RootedValue element(cx);
    for (uint32_t i = 0; i < length; ++i) {
        if (!JS_GetElement(cx, array, i, &element)) {
            JS_ClearPendingException(cx);
            continue;
        }
        if (!element.isObject()) continue;
        JSProxy* proxy = jsb_proxy_for_jsobject(&element.toObject());
        if (!proxy || !proxy->ptr) continue;
        T* native = nativeAs<T>(&element.toObject());
        if (!native) return false;
        natives.pushBack(native);
    }
    *out = std::move(natives);
    return true;
}

// ---- Argument conversions (false on failure; none runs once an exception is pending) ----

bool toNumberSlow(JSContext* cx, JS::HandleValue v, double* out);
__attribute__((always_inline)) inline bool toNumber(JSContext* cx, JS::HandleValue v, double* out)
{
    // Numbers need neither the engine's conversion nor a look at pending exceptions: nothing runs.
    int32_t integer = 0;
    if (jsb_int32_argument(v, &integer)) {
        *out = integer;
        return true;
    }
    if (v.isDouble() && !std::isnan(v.toDouble())) {
        *out = v.toDouble();
        return true;
    }
    // Through a local, so that the caller's variable stays in a register on the number path.
    double converted = 0;
    if (!toNumberSlow(cx, v, &converted)) return false;
    *out = converted;
    return true;
}
bool toInt32(JSContext* cx, JS::HandleValue v, int32_t* out);
bool toUint32(JSContext* cx, JS::HandleValue v, uint32_t* out);
bool toUint16(JSContext* cx, JS::HandleValue v, uint16_t* out);
bool toString(JSContext* cx, JS::HandleValue v, std::string* out);
// The whole string, zero characters included.
bool toText(JSContext* cx, JS::HandleValue v, std::string* out);
bool toLong(JSContext* cx, JS::HandleValue v, long* out);
bool toSsize(JSContext* cx, JS::HandleValue v, ssize_t* out);
// A count read from the value's decimal string form ("12" and 12 give 12, "x" gives 0).
bool toSize(JSContext* cx, JS::HandleValue v, size_t* out);
// {x, y} without the NaN test of the Vec2 conversion.
bool toPoint(JSContext* cx, JS::HandleValue v, vexel::Vec2* out);
inline bool toBool(JS::HandleValue v)
{
    return JS::ToBoolean(v);
}

// Engine value types (the named conversions of the tables).
bool fromScript(JSContext* cx, JS::HandleValue v, vexel::Vec2* out);
bool fromScript(JSContext* cx, JS::HandleValue v, vexel::Vec3* out);
bool fromScript(JSContext* cx, JS::HandleValue v, vexel::Size* out);
bool fromScript(JSContext* cx, JS::HandleValue v, vexel::Rect* out);
bool fromScript(JSContext* cx, JS::HandleValue v, vexel::Color3B* out);
bool fromScript(JSContext* cx, JS::HandleValue v, vexel::FontDefinition* out);
bool fromScript(JSContext* cx, JS::HandleValue v, vexel::Quaternion* out);
// {r, g, b, a} on a scale of 0 to 255.
bool fromScript(JSContext* cx, JS::HandleValue v, vexel::Color4F* out);
// An array of exactly 16 numbers, column major.
bool fromScript(JSContext* cx, JS::HandleValue v, vexel::Mat4* out);
// Any object: a missing component reads as 0.
bool fromScript(JSContext* cx, JS::HandleValue v, vexel::Color4B* out);
bool fromScript(JSContext* cx, JS::HandleValue v, vexel::BlendFunc* out);
// {x, y, z, timestamp}.
bool fromScript(JSContext* cx, JS::HandleValue v, vexel::Acceleration* out);
// Undefined and null give the empty value.
bool fromScript(JSContext* cx, JS::HandleValue v, vexel::Value* out);
// A script object's own properties; undefined and null give an empty map.
bool fromScript(JSContext* cx, JS::HandleValue v, vexel::ValueMap* out);
// An array is required.
bool fromScript(JSContext* cx, JS::HandleValue v, vexel::ValueVector* out);
// An array of strings; another element raises "not supported type in array".
bool fromScript(JSContext* cx, JS::HandleValue v, std::vector<std::string>* out);
// An object's string properties by name (other values left out); undefined and null give an empty map.
bool fromScript(JSContext* cx, JS::HandleValue v, std::map<std::string, std::string>* out);

// An array of numbers; another element reports "not supported type in array".
bool fromScript(JSContext* cx, JS::HandleValue v, std::vector<int>* out);

// ---- Results ----

// A double as a script number, NaN as the canonical NaN.
inline JS::Value numberValue(double d)
{
    return JS::NumberValue(JS::CanonicalizeNaN(d));
}
inline JS::Value uint32Value(uint32_t u)
{
    return u <= 2147483647u ? JS::Int32Value(static_cast<int32_t>(u)) : JS::DoubleValue(u);
}
// The text up to its first zero byte; null when it is not UTF-8.
JS::Value stringValue(JSContext* cx, const std::string& text);
// Null for a null C string.
JS::Value cStringValue(JSContext* cx, const char* text);
// Every byte of the text; null when it is not UTF-8.
JS::Value textValue(JSContext* cx, const std::string& text);
// 64-bit integers cross as strings of their decimal digits.
JS::Value longValue(JSContext* cx, long value);
inline JS::Value ssizeValue(ssize_t value)
{
    return JS::Int32Value(static_cast<int32_t>(static_cast<uint32_t>(value)));
}
JS::Value toScript(JSContext* cx, const vexel::Vec2& v);
JS::Value toScript(JSContext* cx, const vexel::Vec3& v);
JS::Value toScript(JSContext* cx, const vexel::Size& v);
JS::Value toScript(JSContext* cx, const vexel::Rect& v);
JS::Value toScript(JSContext* cx, const vexel::Color3B& v);
JS::Value toScript(JSContext* cx, const vexel::Acceleration& v);
JS::Value toScript(JSContext* cx, const vexel::Mat4& m);
JS::Value toScript(JSContext* cx, const vexel::Quaternion& q);
JS::Value toScript(JSContext* cx, const vexel::AffineTransform& t);
JS::Value toScript(JSContext* cx, const vexel::Color4B& v);
JS::Value toScript(JSContext* cx, const vexel::BlendFunc& v);
// Null when one of its properties cannot be defined.
JS::Value toScript(JSContext* cx, const vexel::FontDefinition& v);
// New plain objects and arrays on every call; the empty value is null.
JS::Value toScript(JSContext* cx, const vexel::Value& v);
JS::Value toScript(JSContext* cx, const vexel::ValueMap& map);
JS::Value toScript(JSContext* cx, const vexel::ValueVector& vector);
JS::Value toScript(JSContext* cx, const std::vector<std::string>& strings);
// {r, g, b, a} on a scale of 0 to 255, truncated.
JS::Value toScript(JSContext* cx, const vexel::Color4F& c);

// A value result made in `target`, the new `{}` of its script form (see JSBResultInto). False with
// an out-of-memory error pending when the properties could not be defined, the one way it can fail.
template <typename T>
bool toScriptInPlace(JSContext* cx, JS::HandleValue target, const T& value)
{
    JSBResultInto into(target);
    if (!toScript(cx, value).isNull()) return true;
    JS_ReportOutOfMemory(cx);
    return false;
}

// The one script object of a native: its existing one, else a new one of the script class of its
// most derived bound class (else of T). Null for a null native or an unregistered class.
template <typename T>
JS::Value objectValue(JSContext* cx, T* native)
{
    if (!native) return JS::NullValue();
    if constexpr (!std::is_base_of_v<vexel::Ref, T>) {
        // A plain native is not reported when it dies: a pair left by an earlier object at the
        // same address, of another class, is dropped rather than handed out.
        JSProxy* old = jsb_proxy_for_native(native);
        JSTypeClass* record = jsb_type_class_for_name(typeid(T).name());
        if (old && record && JS::GetClass(old->obj.get()) != record->jsclass) jsb_proxy_remove(old, old);
    }
    JSObject* obj = jsb_get_or_create_jsobject(cx, native);
    return obj ? JS::ObjectValue(*obj) : JS::NullValue();
}

// A new script array of the natives' script objects in order (undefined where none can be made);
// filling stops at the first element that cannot be stored.
template <typename T, typename Container>
JS::Value arrayValue(JSContext* cx, const Container& natives)
{
    JS::RootedObject array(cx, JS::NewArrayObject(cx, 0));
    if (!array) return JS::NullValue();
    uint32_t index = 0;
    for (T* native : natives) {
        JSObject* obj = native ? jsb_get_or_create_jsobject(cx, native) : nullptr;
        JS::RootedValue element(cx, obj ? JS::ObjectValue(*obj) : JS::UndefinedValue());
        if (!JS_SetElement(cx, array, index++, element)) break;
    }
    return JS::ObjectValue(*array);
}

// Sets the property named by the UTF-8 text; a failed set is passed over.
void setUtf8Property(JSContext* cx, JS::HandleObject obj, const std::string& name, JS::HandleValue value);

// A new plain object holding the script object of each native under its name (undefined where none
// can be made), in the map's own order; entries with an empty name are left out.
template <typename T, typename Map>
JS::Value mapValue(JSContext* cx, const Map& natives)
{
    JS::RootedObject obj(cx, JS_NewPlainObject(cx));
    if (!obj) return JS::NullValue();
    for (const auto& entry : natives) {
        if (entry.first.empty()) continue;
        T* native = entry.second;
        JSObject* element = native ? jsb_get_or_create_jsobject(cx, native) : nullptr;
        JS::RootedValue value(cx, element ? JS::ObjectValue(*element) : JS::UndefinedValue());
        setUtf8Property(cx, obj, entry.first, value);
    }
    return JS::ObjectValue(*obj);
}

// GID-keyed maps.
bool fromScript(JSContext* cx, JS::HandleValue v, vexel::ValueMapIntKey* out);
JS::Value toScript(JSContext* cx, const vexel::ValueMapIntKey& v);

// ---- Construction ----

// Engine classes keep their constructors for `create` and subclasses; a binding builds them through
// a subclass of its own when the constructor is not public.
template <typename T>
struct Constructed final : T {
    Constructed() = default;
};

template <typename T, typename... A>
T* newNative(A&&... args)
{
    if constexpr (std::is_constructible_v<T, A...>)
        return new (std::nothrow) T(std::forward<A>(args)...);
    else
        return new (std::nothrow) Constructed<T>();
}

// Binds a native made by a script constructor: autoreleased, a new object of T's script class,
// the proxy pair, then the object's "_ctor" with the constructor's arguments.
// A native that `awaitsInit` (a widget, whose parts its init makes) is refused by every method but
// its init methods until one of them has succeeded. With `callsScriptCtor` false the script's
// "_ctor" is left uncalled (a class whose constructor never runs it).
bool finishConstructionOf(JSContext* cx, JS::CallArgs& args, void* native, vexel::Ref* ref,
                          const char* typeName, const char* rootName, bool awaitsInit = false,
                          bool callsScriptCtor = true);

template <typename T>
bool finishConstruction(JSContext* cx, JS::CallArgs& args, T* native, const char* rootName, bool awaitsInit = false,
                        bool callsScriptCtor = true)
{
    if constexpr (std::is_base_of_v<vexel::Ref, T>)
        return finishConstructionOf(cx, args, native, native, typeid(T).name(), rootName, awaitsInit,
                                    callsScriptCtor);
    else
        return finishConstructionOf(cx, args, native, nullptr, typeid(T).name(), rootName, false, callsScriptCtor);
}

// The prototype method "ctor": binds the new native to `this` (an object of a script subclass).
// An object that already has a native is refused, so no second native is bound to it.
bool bindCtorRef(JSContext* cx, JS::CallArgs& args, vexel::Ref* native, const char* rootName, const char* wrapper,
                 const char* file = kJSBGeneratedSource, bool awaitsInit = false, bool callsScriptCtor = true);

template <typename T>
bool bindCtor(JSContext* cx, JS::CallArgs& args, T* native, const char* rootName, const char* wrapper,
              const char* file = kJSBGeneratedSource, bool awaitsInit = false, bool callsScriptCtor = true)
{
    return bindCtorRef(cx, args, native, rootName, wrapper, file, awaitsInit, callsScriptCtor);
}

bool conditionalConstruct(JSContext* cx, JS::CallArgs& args, const char* typeName);

// The plain natives that script constructors of an "owned" class made. Their pairs root their
// objects, so they live until the engine ends, when they are deleted with their pairs.
template <typename T>
struct OwnedNatives {
    static std::vector<T*>& list()
    {
        static auto* natives = new std::vector<T*>();
        return *natives;
    }
    static void trace(JSTracer*) {}
    static void clear(JSContext* cx)
    {
        std::vector<T*> natives;
        natives.swap(list());
        for (T* native : natives) {
            jsb_proxy_remove_for_native(cx, native);
            delete native;
        }
    }
};

template <typename T>
T* adoptOwned(T* native)
{
    if (!native) return nullptr;
    jsb_add_host_table(OwnedNatives<T>::trace, OwnedNatives<T>::clear);
    OwnedNatives<T>::list().push_back(native);
    return native;
}

// An owned native handed to scripts as a result: its script object, and the native kept with the
// ones its class's constructor made.
template <typename T>
JS::Value ownedValue(JSContext* cx, T* native)
{
    return objectValue(cx, adoptOwned(native));
}

// Drops an owned native from its class's list and from its pair before it is deleted elsewhere:
// its script object no longer reaches it, and the end of the engine does not delete it again.
template <typename T>
void disownOwned(JSContext* cx, T* native)
{
    std::vector<T*>& natives = OwnedNatives<T>::list();
    natives.erase(std::remove(natives.begin(), natives.end(), native), natives.end());
    jsb_proxy_remove_for_native(cx, native);
}

// ---- Registration ----

// The script object `name` of the global, made when it is missing.
JSObject* namespaceObject(JSContext* cx, JS::HandleObject global, const char* name);
// Called once per module registration: the prototype globals of the classes are traced from here on
// and cleared when the engine shuts down.
void beginRegistration(JSContext* cx);
// From deferScriptForms on, installInPlaceMethods keeps what it is asked for until
// makeDeferredScriptForms makes and installs it all together: a module's registration compiles its
// script forms once rather than once a class.
void deferScriptForms();
void makeDeferredScriptForms(JSContext* cx);
void tracePrototype(JS::Heap<JSObject*>* prototype);

JSObject* initClassOf(JSContext* cx, JS::HandleObject ns, JS::HandleObject parent, const JSClass* jsclass,
                      JSNative constructor, const JSFunctionSpec* methods, const JSFunctionSpec* statics,
                      const char* typeName);

// JS_InitClass with the "__nativeObj" property, then the type-registry record of T (kept when T
// already has one).
template <typename T>
JSObject* initClass(JSContext* cx, JS::HandleObject ns, JS::HandleObject parent, const JSClass* jsclass,
                    JSNative constructor, const JSFunctionSpec* methods, const JSFunctionSpec* statics)
{
    return initClassOf(cx, ns, parent, jsclass, constructor, methods, statics, typeid(T).name());
}

// `<nsName>.<className>.extend = vx.Class.extend`: the class framework's extend for a bound class,
// as `snippet` (which says the same) would set it.
void inheritExtend(JSContext* cx, const char* nsName, const char* className, const char* snippet);

// ---- Callback bridges ----

// Script values of a bridge's native arguments.
template <typename T>
JS::Value callbackArg(JSContext* cx, T* native)
{
    return objectValue(cx, native);
}
JS::Value callbackArg(JSContext* cx, vexel::Acceleration* acceleration);
inline JS::Value callbackArg(JSContext*, float value)
{
    return numberValue(value);
}
inline JS::Value callbackArg(JSContext*, double value)
{
    return numberValue(value);
}
inline JS::Value callbackArg(JSContext*, int value)
{
    return JS::Int32Value(value);
}
inline JS::Value callbackArg(JSContext*, bool value)
{
    return JS::BooleanValue(value);
}
inline JS::Value callbackArg(JSContext* cx, const std::string& text)
{
    return stringValue(cx, text);
}

JSContext* bridgeContext();
JSObject* bridgeGlobal();

template <typename Signature>
struct Bridge;

template <typename R, typename... A>
struct Bridge<R(A...)> {
    // Shared by every copy of the callback: the last copy unroots the function and its `this`.
    std::shared_ptr<JSFunctionWrapper> function;

    R operator()(A... nativeArgs) const
    {
        JSContext* cx = bridgeContext();
        JSObject* global = bridgeGlobal();
        if (!cx || !global) return R();
        JSAutoRealm realm(cx, global);
        JS::RootedValueArray<sizeof...(A) + 1> argv(cx);
        size_t i = 0;
        ((argv[i++].set(callbackArg(cx, nativeArgs))), ...);
        (void)i;
        JS::RootedValue result(cx);
        if (!function->invoke(JS::HandleValueArray::subarray(argv, 0, sizeof...(A)), &result))
            jsb_report_pending_exception(cx);
        if constexpr (std::is_same_v<R, bool>) return JS::ToBoolean(result);
        else return R();
    }
};

// A `function` argument: a bridge for a script function, an empty callback for any other value.
template <typename Signature>
std::function<Signature> makeCallback(JSContext* cx, JS::HandleObject self, JS::HandleValue v)
{
    if (!v.isObject() || !JS::IsCallable(&v.toObject())) return nullptr;
    return Bridge<Signature>{std::make_shared<JSFunctionWrapper>(cx, self, v)};
}

} // namespace jsb

// The constructor of classes whose script objects exist only while the global "initializing" is
// true (while the class framework builds a subclass prototype): an object without a native.
template <typename T>
bool jsb_conditional_constructor(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    return jsb::conditionalConstruct(cx, args, typeid(T).name());
}
