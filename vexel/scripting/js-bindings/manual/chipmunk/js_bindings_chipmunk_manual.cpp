#include "vexel/scripting/js-bindings/manual/chipmunk/js_bindings_chipmunk_manual.h"

#include <js/Array.h>
#include <js/Conversions.h>
#include <js/PropertyAndElement.h>

#include <cstdlib>

#include "vexel/core/VXLimits.h"
#include "vexel/scripting/js-bindings/manual/js_bindings_errors.h"
#include "vexel/scripting/js-bindings/manual/js_proxy_tables.h"

namespace {

constexpr unsigned kNumberAttrs = JSPROP_ENUMERATE | JSPROP_PERMANENT;

bool fail(JSContext* cx, int line, const char* function, const char* message)
{
    return jsb_cp_fail(cx, __FILE__, line, function, message);
}

// Reads the named properties of an object as numbers; a read that fails stops nothing, so every
// property is read, and the result says whether all reads worked.
bool readProperties(JSContext* cx, JS::HandleObject obj, const char* const* names, JS::MutableHandleValueVector out)
{
    bool ok = true;
    for (size_t i = 0; i < out.length(); ++i) {
        if (!JS_GetProperty(cx, obj, names[i], out[i])) ok = false;
    }
    return ok;
}

JS::Value numberObject(JSContext* cx, const char* const* names, const cpFloat* values, size_t count)
{
    JS::RootedObject obj(cx, JS_NewPlainObject(cx));
    if (!obj) return JS::UndefinedValue();
    JS::RootedValue number(cx);
    for (size_t i = 0; i < count; ++i) {
        number = JS::CanonicalizedDoubleValue(values[i]);
        if (!JS_DefineProperty(cx, obj, names[i], number, kNumberAttrs)) {
            return JS::UndefinedValue();
        }
    }
    return JS::ObjectValue(*obj);
}

} // namespace

bool jsb_cp_fail(JSContext* cx, const char* file, int line, const char* function, const char* message)
{
    jsb_report_logged_error(cx, file, line, function, "%s", message);
    return false;
}

// ---- Values ----

bool jsb_cp_to_float(JSContext* cx, JS::HandleValue value, cpFloat* out)
{
    if (value.isDouble()) {
        *out = value.toDouble();
        return true;
    }
    if (value.isInt32()) {
        *out = value.toInt32();
        return true;
    }
    return JS::ToNumber(cx, value, out);
}

bool jsval_to_cpVect(JSContext* cx, JS::HandleValue value, cpVect* out)
{
    JS::RootedObject obj(cx);
    if (!JS_ValueToObject(cx, value, &obj)) return false;
    if (!obj) return fail(cx, __LINE__, "jsval_to_cpVect", "Not a valid JS object");
    static const char* const names[] = {"x", "y"};
    JS::RootedValueVector values(cx);
    if (!values.resize(2) || !readProperties(cx, obj, names, &values)) return false;
    cpFloat x = 0, y = 0;
    if (!jsb_cp_to_float(cx, values[0], &x) || !jsb_cp_to_float(cx, values[1], &y)) return false;
    *out = cpv(x, y);
    return true;
}

bool jsval_to_cpBB(JSContext* cx, JS::HandleValue value, cpBB* out)
{
    const char* const function = "jsval_to_cpBB";
    JS::RootedObject obj(cx);
    if (!JS_ValueToObject(cx, value, &obj)) return fail(cx, __LINE__, function, "Error converting value to object");
    if (!obj) return fail(cx, __LINE__, function, "Not a valid JS object");
    static const char* const names[] = {"l", "b", "r", "t"};
    JS::RootedValueVector values(cx);
    if (!values.resize(4) || !readProperties(cx, obj, names, &values)) {
        return fail(cx, __LINE__, function, "Error obtaining point properties");
    }
    cpFloat sides[4] = {};
    bool ok = true;
    for (size_t i = 0; i < 4; ++i) {
        if (!jsb_cp_to_float(cx, values[i], &sides[i])) ok = false;
    }
    if (!ok) return fail(cx, __LINE__, function, "Error converting value to numbers");
    *out = cpBBNew(sides[0], sides[1], sides[2], sides[3]);
    return true;
}

bool jsval_to_array_of_cpvect(JSContext* cx, JS::HandleValue value, cpVect** verts, int* count)
{
    const char* const function = "jsval_to_array_of_cpvect";
    JS::RootedObject obj(cx);
    if (!JS_ValueToObject(cx, value, &obj)) return fail(cx, __LINE__, function, "Error converting value to object");
    bool isArray = false;
    if (!obj || !JS::IsArrayObject(cx, obj, &isArray) || !isArray) {
        return fail(cx, __LINE__, function, "Object must be an array");
    }
    uint32_t length = 0;
    if (!JS::GetArrayLength(cx, obj, &length)) return fail(cx, __LINE__, function, "Object must be an array");
    if (length % 2 != 0) return fail(cx, __LINE__, function, "Array lenght should be even");
    if (length > vexel::limits::kMaxScriptVertexNumbers)
        return fail(cx, __LINE__, function, "Array is too long for a vertex list");
    // One more than asked, so that an empty list is a buffer too.
    auto* numbers = static_cast<cpFloat*>(std::malloc(sizeof(cpFloat) * (length + 1)));
    if (!numbers) return fail(cx, __LINE__, function, "Out of memory for the vertex list");
    JS::RootedValue element(cx);
    for (uint32_t i = 0; i < length; ++i) {
        if (!JS_GetElement(cx, obj, i, &element) || !jsb_cp_to_float(cx, element, &numbers[i])) {
            std::free(numbers);
            return fail(cx, __LINE__, function, "Error converting value to nsobject");
        }
    }
    // cpVect is two doubles, x then y, like the numbers in the buffer.
    static_assert(sizeof(cpVect) == 2 * sizeof(cpFloat), "cpVect is two floats");
    *verts = reinterpret_cast<cpVect*>(numbers);
    *count = static_cast<int>(length / 2);
    return true;
}

JS::Value cpVect_to_jsval(JSContext* cx, cpFloat x, cpFloat y)
{
    static const char* const names[] = {"x", "y"};
    const cpFloat values[] = {x, y};
    return numberObject(cx, names, values, 2);
}

JS::Value cpBB_to_jsval(JSContext* cx, cpFloat l, cpFloat b, cpFloat r, cpFloat t)
{
    static const char* const names[] = {"l", "b", "r", "t"};
    const cpFloat values[] = {l, b, r, t};
    return numberObject(cx, names, values, 4);
}

bool jsb_cp_to_group(JSContext* cx, JS::HandleValue value, uintptr_t* out)
{
    int32_t number = 0;
    if (!jsval_to_int32(cx, value, &number)) return false;
    *out = static_cast<uintptr_t>(static_cast<uint32_t>(number));
    return true;
}

// ---- Handles ----

bool jsb_cp_to_handle(JSContext* cx, JS::HandleValue value, cpcompat::Kind kind, bool nullable, void** out)
{
    void* object = nullptr;
    if (!jsval_to_opaque(cx, value, &object)) return false;
    if (!(object ? cpcompat::isLive(object, kind) : nullable)) return false;
    *out = object;
    return true;
}

namespace {

template <typename T>
bool toHandle(JSContext* cx, JS::HandleValue value, cpcompat::Kind kind, bool nullable, T** out)
{
    void* object = nullptr;
    if (!jsb_cp_to_handle(cx, value, kind, nullable, &object)) return false;
    *out = static_cast<T*>(object);
    return true;
}

// A live object of the kind, or the memory its destroy call left.
template <typename T>
bool toHandleOrDestroyed(JSContext* cx, JS::HandleValue value, cpcompat::Kind kind, cpcompat::Kind destroyed,
                         T** out)
{
    void* object = nullptr;
    if (!jsval_to_opaque(cx, value, &object)) return false;
    if (!object || !(cpcompat::isLive(object, kind) || cpcompat::isLive(object, destroyed))) return false;
    *out = static_cast<T*>(object);
    return true;
}

} // namespace

bool jsb_cp_to_arbiter(JSContext* cx, JS::HandleValue value, cpArbiter** out)
{
    return toHandle(cx, value, cpcompat::Kind::Arbiter, false, out);
}

bool jsb_cp_to_body(JSContext* cx, JS::HandleValue value, cpBody** out)
{
    return toHandle(cx, value, cpcompat::Kind::Body, false, out);
}

bool jsb_cp_to_body_or_null(JSContext* cx, JS::HandleValue value, cpBody** out)
{
    return toHandle(cx, value, cpcompat::Kind::Body, true, out);
}

bool jsb_cp_to_shape(JSContext* cx, JS::HandleValue value, cpShape** out)
{
    return toHandle(cx, value, cpcompat::Kind::Shape, false, out);
}

bool jsb_cp_to_shape_or_null(JSContext* cx, JS::HandleValue value, cpShape** out)
{
    return toHandle(cx, value, cpcompat::Kind::Shape, true, out);
}

bool jsb_cp_to_shape_or_destroyed(JSContext* cx, JS::HandleValue value, cpShape** out)
{
    return toHandleOrDestroyed(cx, value, cpcompat::Kind::Shape, cpcompat::Kind::DestroyedShape, out);
}

bool jsb_cp_to_space(JSContext* cx, JS::HandleValue value, cpSpace** out)
{
    return toHandle(cx, value, cpcompat::Kind::Space, false, out);
}

bool jsb_cp_to_space_or_destroyed(JSContext* cx, JS::HandleValue value, cpSpace** out)
{
    return toHandleOrDestroyed(cx, value, cpcompat::Kind::Space, cpcompat::Kind::DestroyedSpace, out);
}

bool jsb_cp_to_constraint(JSContext* cx, JS::HandleValue value, cpConstraint** out)
{
    return toHandle(cx, value, cpcompat::Kind::Constraint, false, out);
}

// ---- Results ----

JS::Value jsb_cp_float_value(JSContext*, cpFloat value)
{
    return JS::CanonicalizedDoubleValue(value);
}

JS::Value jsb_cp_int_value(JSContext*, int32_t value)
{
    return JS::Int32Value(value);
}

JS::Value jsb_cp_uint_value(JSContext* cx, uint64_t value)
{
    return uint32_to_jsval(cx, static_cast<uint32_t>(value));
}

JS::Value jsb_cp_vect_value(JSContext* cx, cpVect value)
{
    return cpVect_to_jsval(cx, value.x, value.y);
}

JS::Value jsb_cp_bb_value(JSContext* cx, cpBB value)
{
    return cpBB_to_jsval(cx, value.l, value.b, value.r, value.t);
}

JS::Value jsb_cp_handle_value(JSContext* cx, void* object)
{
    return opaque_to_jsval(cx, object);
}

JS::Value jsb_cp_handle_or_null(JSContext* cx, void* object)
{
    return object ? opaque_to_jsval(cx, object) : JS::NullValue();
}
