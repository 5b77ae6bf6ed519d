#include "vexel/scripting/js-bindings/manual/jsb_result_objects.h"

#include <jsfriendapi.h>
#include <js/CompilationAndEvaluation.h>
#include <js/GCAPI.h>
#include <js/PropertyAndElement.h>
#include <js/SourceText.h>
#include <js/RootingAPI.h>
#include <js/TracingAPI.h>
#include <js/shadow/Object.h>

#include <cstdint>

#include "vexel/scripting/js-bindings/manual/jsb_host_tables.h"

namespace {

constexpr unsigned kResultPropertyFlags = JSPROP_ENUMERATE | JSPROP_PERMANENT;

// One template per list of names and realm. The lists are few (a dozen value types): a small table
// indexed by the list's address, probed on from there, finds one in a step. When the table is full,
// lists share entries and take turns, which costs rebuilds, never a wrong object.
struct ResultTemplate {
    const char* const* names = nullptr;
    size_t count = 0;
    JS::Realm* realm = nullptr;
    // Null with `names` set: this list cannot use a template (its layout was not as expected).
    JS::Heap<JSObject*> object;
    // The same properties on an object script code made with `{}`, in its fixed slots; null until
    // asked for, or when the names do not fit.
    JS::Heap<JSObject*> inPlace;
    bool inPlaceTried = false;
};

// What script code makes with `{}` in a realm: a target in place must have this object's layout.
struct EmptyTarget {
    JS::Realm* realm = nullptr;
    JS::Heap<JSObject*> object;
};

EmptyTarget& emptyTarget()
{
    static auto* target = new EmptyTarget;
    return *target;
}

// The target of the JSBResultInto scope waiting for its result; null when none is.
const JS::Value*& pendingTarget()
{
    static const JS::Value* target = nullptr;
    return target;
}

constexpr size_t kResultTemplateCount = 64;

ResultTemplate* resultTemplates()
{
    // Never destroyed, as the host tables it registers with.
    static auto* templates = new ResultTemplate[kResultTemplateCount];
    return templates;
}

ResultTemplate& resultTemplateEntry(const char* const* names)
{
    const auto address = reinterpret_cast<uintptr_t>(names);
    const size_t start = (address * 0x9E3779B97F4A7C15ull) >> 58;
    ResultTemplate* templates = resultTemplates();
    for (size_t probe = 0; probe < kResultTemplateCount; ++probe) {
        ResultTemplate& entry = templates[(start + probe) % kResultTemplateCount];
        if (entry.names == names || !entry.names) return entry;
    }
    return templates[start];
}

void traceResultTemplates(JSTracer* trc)
{
    ResultTemplate* templates = resultTemplates();
    for (size_t i = 0; i < kResultTemplateCount; ++i) {
        if (templates[i].object) JS::TraceEdge(trc, &templates[i].object, "jsb result template");
        if (templates[i].inPlace) JS::TraceEdge(trc, &templates[i].inPlace, "jsb result template in place");
    }
    if (emptyTarget().object) JS::TraceEdge(trc, &emptyTarget().object, "jsb empty result target");
}

void clearResultTemplates(JSContext*)
{
    ResultTemplate* templates = resultTemplates();
    for (size_t i = 0; i < kResultTemplateCount; ++i) templates[i] = ResultTemplate();
    emptyTarget().realm = nullptr;
    emptyTarget().object = nullptr;
    pendingTarget() = nullptr;
}

// The properties defined on `target` (rooted by the caller) when it is given, else on a new object.
JS::Value definedOneByOne(JSContext* cx, const char* const* names, const JS::Value* values, size_t count,
                          const JS::Value* target = nullptr)
{
    // The caller's array is not traced: a collection while the object is made would move the
    // objects and strings it names and leave it pointing at their old places.
    JS::RootedValueVector rooted(cx);
    if (!rooted.append(values, count)) return JS::NullValue();
    if (target && !target->isObject()) return JS::NullValue();
    JS::RootedObject obj(cx, target ? &target->toObject() : JS_NewPlainObject(cx));
    if (!obj) return JS::NullValue();
    JS::RootedValue property(cx);
    for (size_t i = 0; i < count; ++i) {
        property = rooted[i];
        if (!JS_DefineProperty(cx, obj, names[i], property, kResultPropertyFlags)) {
            JS_ClearPendingException(cx);
            return JS::NullValue();
        }
    }
    return JS::ObjectValue(*obj);
}

JS::Value& slotOf(JSObject* obj, size_t slot)
{
    return reinterpret_cast<JS::shadow::Object*>(obj)->slotRef(slot);
}

// Defines the names on a template, each with its index as its value, with which its slot is checked.
bool defineMarkers(JSContext* cx, JS::HandleObject obj, const char* const* names, size_t count)
{
    JS::RootedValue marker(cx);
    for (size_t i = 0; i < count; ++i) {
        marker.setInt32(static_cast<int32_t>(i));
        if (!JS_DefineProperty(cx, obj, names[i], marker, kResultPropertyFlags)) {
            JS_ClearPendingException(cx);
            return false;
        }
    }
    return true;
}

// The template of the names in the current realm, made on first use; null when the names cannot
// have one. A template's property i must live in slot i (plain objects have no reserved slots and
// take slots in the order properties are added): that is checked once, with marker values.
JSObject* resultTemplate(JSContext* cx, const char* const* names, size_t count)
{
    ResultTemplate& entry = resultTemplateEntry(names);
    JS::Realm* realm = js::GetContextRealm(cx);
    if (entry.names == names && entry.realm == realm) return entry.object;

    JS::RootedObject obj(cx, JS_NewPlainObject(cx));
    if (!obj) {
        JS_ClearPendingException(cx);
        return nullptr;
    }
    if (!defineMarkers(cx, obj, names, count)) return nullptr;
    bool laidOut = true;
    for (size_t i = 0; i < count; ++i) laidOut = laidOut && slotOf(obj, i) == JS::Int32Value(static_cast<int32_t>(i));

    jsb_add_host_table(traceResultTemplates, clearResultTemplates);
    entry.names = names;
    entry.count = count;
    entry.realm = realm;
    entry.object = laidOut ? obj.get() : nullptr;
    entry.inPlace = nullptr;
    entry.inPlaceTried = false;
    return entry.object;
}

JS::shadow::Object* shadowOf(JSObject* obj)
{
    return reinterpret_cast<JS::shadow::Object*>(obj);
}

// An object made by script code as `{}`. Made by evaluating that text: the engine gives such
// objects room for four properties in the object itself, unlike objects made through the API.
JSObject* makeEmptyLiteral(JSContext* cx)
{
    static const char kSource[] = "({})";
    JS::SourceText<mozilla::Utf8Unit> source;
    if (!source.init(cx, kSource, sizeof(kSource) - 1, JS::SourceOwnership::Borrowed)) return nullptr;
    JS::CompileOptions options(cx);
    options.setFileAndLine("jsb result target", 1);
    JS::RootedValue made(cx);
    if (!JS::Evaluate(cx, options, source, &made) || !made.isObject()) return nullptr;
    return &made.toObject();
}

JSObject* emptyLiteral(JSContext* cx)
{
    EmptyTarget& target = emptyTarget();
    JS::Realm* realm = js::GetContextRealm(cx);
    if (target.realm == realm) return target.object;
    JSObject* obj = makeEmptyLiteral(cx);
    if (!obj) JS_ClearPendingException(cx);
    jsb_add_host_table(traceResultTemplates, clearResultTemplates);
    target.realm = realm;
    target.object = obj;
    return obj;
}

// The template of the names laid out in the fixed slots of an empty literal (property i in fixed
// slot i), made on first use; null when the names do not fit.
JSObject* inPlaceTemplate(JSContext* cx, ResultTemplate& entry, const char* const* names, size_t count)
{
    if (entry.inPlaceTried) return entry.inPlace;
    entry.inPlaceTried = true;
    JS::RootedObject obj(cx, makeEmptyLiteral(cx));
    if (!obj || count > shadowOf(obj)->numFixedSlots()) {
        JS_ClearPendingException(cx);
        return nullptr;
    }
    if (!defineMarkers(cx, obj, names, count)) return nullptr;
    JS::shadow::Object* laid = shadowOf(obj);
    for (size_t i = 0; i < count; ++i) {
        if (laid->fixedSlots()[i] != JS::Int32Value(static_cast<int32_t>(i))) return nullptr;
    }
    entry.inPlace = obj;
    return obj;
}

// `target` turned into the result in place, or null when it cannot be (see JSBResultInto). `target`
// is rooted by the caller: making the templates can collect and move it, so it is read after.
JSObject* filledInPlace(JSContext* cx, const JS::Value* target, const char* const* names, const JS::Value* values,
                        size_t count)
{
    if (!target->isObject()) return nullptr;
    ResultTemplate& entry = resultTemplateEntry(names);
    JS::Realm* realm = js::GetContextRealm(cx);
    if (entry.names != names || entry.realm != realm || !entry.inPlaceTried || emptyTarget().realm != realm) {
        if (!resultTemplate(cx, names, count) || entry.names != names) return nullptr;
        inPlaceTemplate(cx, entry, names, count);
        emptyLiteral(cx);
    }
    // Only shapes are read and copied, outside any incremental collection: no read barrier needed.
    JSObject* laid = entry.inPlace.unbarrieredGet();
    JSObject* empty = emptyTarget().object.unbarrieredGet();
    if (!laid || !empty || JS::IsIncrementalGCInProgress(cx) || !target->isObject()) return nullptr;
    JS::shadow::Object* obj = shadowOf(&target->toObject());
    // Shapes are shared: the same shape means the same class, realm, prototype, fixed slot count and
    // properties (none) as the empty literal's.
    if (obj->shape != shadowOf(empty)->shape) return nullptr;
    obj->shape = shadowOf(laid)->shape;
    for (size_t i = 0; i < count; ++i) obj->fixedSlots()[i] = values[i];
    return &target->toObject();
}

} // namespace

JSBResultInto::JSBResultInto(JS::HandleValue target)
{
    pendingTarget() = target.address();
}

JSBResultInto::~JSBResultInto()
{
    pendingTarget() = nullptr;
}

JS::Value jsb_new_result_object(JSContext* cx, const char* const* names, const JS::Value* values, size_t count)
{
    const JS::Value* target = pendingTarget();
    pendingTarget() = nullptr;
    // Values are written into the slots without barriers: only values that are no GC things may be.
    for (size_t i = 0; i < count; ++i) {
        if (values[i].isGCThing()) return definedOneByOne(cx, names, values, count, target);
    }
    if (target) {
        if (JSObject* filled = filledInPlace(cx, target, names, values, count)) return JS::ObjectValue(*filled);
        return definedOneByOne(cx, names, values, count, target);
    }
    JS::RootedObject source(cx, resultTemplate(cx, names, count));
    if (!source) return definedOneByOne(cx, names, values, count);
    JS::RootedObject obj(cx, JS_NewPlainObject(cx));
    if (!obj) return JS::NullValue();
    if (!JS_InitializePropertiesFromCompatibleNativeObject(cx, obj, source)) {
        JS_ClearPendingException(cx);
        return JS::NullValue();
    }
    for (size_t i = 0; i < count; ++i) slotOf(obj, i) = values[i];
    return JS::ObjectValue(*obj);
}
