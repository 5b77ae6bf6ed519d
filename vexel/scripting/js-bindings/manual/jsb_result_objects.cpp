#include "vexel/scripting/js-bindings/manual/jsb_result_objects.h"

#include <jsfriendapi.h>
#include <js/PropertyAndElement.h>
#include <js/RootingAPI.h>
#include <js/TracingAPI.h>
#include <js/shadow/Object.h>

#include <cstdint>

#include "vexel/scripting/js-bindings/manual/jsb_host_tables.h"

namespace {

constexpr unsigned kResultPropertyFlags = JSPROP_ENUMERATE | JSPROP_PERMANENT;

// One template per list of names and realm. The lists are few (a dozen value types), so a small
// table indexed by the list's address finds one in a step; two lists meeting in one entry take
// turns, which costs a rebuild, never a wrong object.
struct ResultTemplate {
    const char* const* names = nullptr;
    size_t count = 0;
    JS::Realm* realm = nullptr;
    // Null with `names` set: this list cannot use a template (its layout was not as expected).
    JS::Heap<JSObject*> object;
};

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
    return resultTemplates()[(address * 0x9E3779B97F4A7C15ull) >> 58];
}

void traceResultTemplates(JSTracer* trc)
{
    ResultTemplate* templates = resultTemplates();
    for (size_t i = 0; i < kResultTemplateCount; ++i) {
        if (templates[i].object) JS::TraceEdge(trc, &templates[i].object, "jsb result template");
    }
}

void clearResultTemplates(JSContext*)
{
    ResultTemplate* templates = resultTemplates();
    for (size_t i = 0; i < kResultTemplateCount; ++i) templates[i] = ResultTemplate();
}

JS::Value definedOneByOne(JSContext* cx, const char* const* names, const JS::Value* values, size_t count)
{
    // The caller's array is not traced: a collection while the object is made would move the
    // objects and strings it names and leave it pointing at their old places.
    JS::RootedValueVector rooted(cx);
    if (!rooted.append(values, count)) return JS::NullValue();
    JS::RootedObject obj(cx, JS_NewPlainObject(cx));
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
    for (size_t i = 0; i < count; ++i) {
        JS::RootedValue marker(cx, JS::Int32Value(static_cast<int32_t>(i)));
        if (!JS_DefineProperty(cx, obj, names[i], marker, kResultPropertyFlags)) {
            JS_ClearPendingException(cx);
            return nullptr;
        }
    }
    bool laidOut = true;
    for (size_t i = 0; i < count; ++i) laidOut = laidOut && slotOf(obj, i) == JS::Int32Value(static_cast<int32_t>(i));

    jsb_add_host_table(traceResultTemplates, clearResultTemplates);
    entry.names = names;
    entry.count = count;
    entry.realm = realm;
    entry.object = laidOut ? obj.get() : nullptr;
    return entry.object;
}

} // namespace

JS::Value jsb_new_result_object(JSContext* cx, const char* const* names, const JS::Value* values, size_t count)
{
    // Values are written into the slots without barriers: only values that are no GC things may be.
    for (size_t i = 0; i < count; ++i) {
        if (values[i].isGCThing()) return definedOneByOne(cx, names, values, count);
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
