// The argument and result conversions of the binding tables' kinds.
#include <js/Array.h>
#include <js/Conversions.h>
#include <js/PropertyAndElement.h>
#include <js/String.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

#include "vexel/core/VXEventAcceleration.h"
#include "vexel/math/VXGeometry.h"
#include "vexel/math/VXAffineTransform.h"
#include "vexel/math/VXMat4.h"
#include "vexel/math/VXQuaternion.h"
#include "vexel/math/VXTypes.h"
#include "vexel/math/VXVec2.h"
#include "vexel/math/VXVec3.h"
#include "vexel/scripting/js-bindings/auto/VXBindingSupport.h"
#include "vexel/scripting/js-bindings/manual/jsb_host_tables.h"
#include "vexel/text/VXFontDefinition.h"

namespace jsb {

namespace {

bool property(JSContext* cx, JS::HandleObject obj, const char* name, double* out)
{
    JS::RootedValue v(cx);
    return JS_GetProperty(cx, obj, name, &v) && JS::ToNumber(cx, v, out);
}

// Every component must convert and be a number ("strict"), or only convert ("lenient": NaN passes).
bool components(JSContext* cx, JS::HandleValue v, std::initializer_list<const char*> names, double* out, bool strict)
{
    if (!v.isObject() || JS_IsExceptionPending(cx)) return false;
    JS::RootedObject obj(cx, &v.toObject());
    for (const char* name : names) {
        if (!property(cx, obj, name, out)) return false;
        if (strict && std::isnan(*out)) return false;
        ++out;
    }
    return true;
}

// Property names of the value objects, atomized once per context: every result makes a new object,
// and naming its properties by text would look each name up again.
std::unordered_map<const char*, jsid>& pinnedNames()
{
    static std::unordered_map<const char*, jsid> names;
    return names;
}

void forgetPinnedNames(JSContext*)
{
    pinnedNames().clear();
}

bool pinnedName(JSContext* cx, const char* name, JS::MutableHandleId id)
{
    auto& names = pinnedNames();
    auto found = names.find(name);
    if (found != names.end()) {
        id.set(found->second);
        return true;
    }
    JSString* atom = JS_AtomizeAndPinString(cx, name);
    if (!atom) return false;
    jsb_add_host_table(nullptr, forgetPinnedNames);
    id.set(JS::PropertyKey::fromPinnedString(atom));
    names.emplace(name, id.get());
    return true;
}

JS::Value objectWith(JSContext* cx, std::initializer_list<std::pair<const char*, double>> fields)
{
    JS::RootedObject obj(cx, JS_NewPlainObject(cx));
    if (!obj) return JS::NullValue();
    JS::RootedId id(cx);
    JS::RootedValue v(cx);
    for (const auto& field : fields) {
        v = numberValue(field.second);
        if (!pinnedName(cx, field.first, &id) || !JS_DefinePropertyById(cx, obj, id, v, JSPROP_ENUMERATE))
            return JS::NullValue();
    }
    return JS::ObjectValue(*obj);
}

} // namespace

// The scalar kinds are the host's conversions; none runs once an exception is pending, since a
// later valueOf or toString must not run script with an exception left.
bool toNumberSlow(JSContext* cx, JS::HandleValue v, double* out)
{
    double d = 0;
    if (JS_IsExceptionPending(cx) || !jsb_number_intake(cx, v, &d) || std::isnan(d)) return false;
    *out = d;
    return true;
}

bool toInt32(JSContext* cx, JS::HandleValue v, int32_t* out)
{
    return !JS_IsExceptionPending(cx) && jsval_to_int32(cx, v, out);
}

bool toUint32(JSContext* cx, JS::HandleValue v, uint32_t* out)
{
    return !JS_IsExceptionPending(cx) && jsval_to_uint32(cx, v, out);
}

bool toUint16(JSContext* cx, JS::HandleValue v, uint16_t* out)
{
    return !JS_IsExceptionPending(cx) && jsval_to_uint16(cx, v, out);
}

bool toString(JSContext* cx, JS::HandleValue v, std::string* out)
{
    return !JS_IsExceptionPending(cx) && jsval_to_std_string(cx, v, out);
}

bool toLong(JSContext* cx, JS::HandleValue v, long* out)
{
    return !JS_IsExceptionPending(cx) && jsval_to_long(cx, v, out);
}

bool toSsize(JSContext* cx, JS::HandleValue v, ssize_t* out)
{
    return !JS_IsExceptionPending(cx) && jsval_to_ssize(cx, v, out);
}

bool fromScript(JSContext* cx, JS::HandleValue v, vexel::Vec2* out)
{
    double c[2];
    if (!components(cx, v, {"x", "y"}, c, true)) return false;
    *out = vexel::Vec2(float(c[0]), float(c[1]));
    return true;
}

bool fromScript(JSContext* cx, JS::HandleValue v, vexel::Vec3* out)
{
    double c[3];
    if (!components(cx, v, {"x", "y", "z"}, c, true)) return false;
    *out = vexel::Vec3(float(c[0]), float(c[1]), float(c[2]));
    return true;
}

bool fromScript(JSContext* cx, JS::HandleValue v, vexel::Quaternion* out)
{
    double c[4];
    if (!components(cx, v, {"x", "y", "z", "w"}, c, true)) return false;
    *out = vexel::Quaternion(float(c[0]), float(c[1]), float(c[2]), float(c[3]));
    return true;
}

bool fromScript(JSContext* cx, JS::HandleValue v, vexel::Color4F* out)
{
    double c[4];
    if (!components(cx, v, {"r", "g", "b", "a"}, c, false)) return false;
    *out = vexel::Color4F(float(c[0] / 255), float(c[1] / 255), float(c[2] / 255), float(c[3] / 255));
    return true;
}

bool fromScript(JSContext* cx, JS::HandleValue v, vexel::Size* out)
{
    double c[2];
    if (!components(cx, v, {"width", "height"}, c, false)) return false;
    *out = vexel::Size(float(c[0]), float(c[1]));
    return true;
}

bool fromScript(JSContext* cx, JS::HandleValue v, vexel::Rect* out)
{
    double c[4];
    if (!components(cx, v, {"x", "y", "width", "height"}, c, false)) return false;
    *out = vexel::Rect(float(c[0]), float(c[1]), float(c[2]), float(c[3]));
    return true;
}

bool fromScript(JSContext* cx, JS::HandleValue v, vexel::Color3B* out)
{
    double c[3];
    if (!components(cx, v, {"r", "g", "b"}, c, false)) return false;
    auto byte = [](double d) { return static_cast<uint8_t>(std::isnan(d) ? 0 : jsb_saturate<int32_t>(d) & 0xFF); };
    *out = vexel::Color3B(byte(c[0]), byte(c[1]), byte(c[2]));
    return true;
}

bool fromScript(JSContext* cx, JS::HandleValue v, vexel::FontDefinition* out)
{
    if (!v.isObject() || JS_IsExceptionPending(cx)) return false;
    JS::RootedObject obj(cx, &v.toObject());
    JS::RootedValue field(cx);
    out->_fontName = "Arial";
    out->_fontSize = 32;
    out->_alignment = vexel::TextHAlignment::LEFT;
    out->_vertAlignment = vexel::TextVAlignment::TOP;
    if (JS_GetProperty(cx, obj, "fontName", &field) && field.isString()) toString(cx, field, &out->_fontName);
    int32_t i = 0;
    if (JS_GetProperty(cx, obj, "fontSize", &field) && !field.isUndefined() && toInt32(cx, field, &i))
        out->_fontSize = i;
    if (JS_GetProperty(cx, obj, "textAlign", &field) && !field.isUndefined() && toInt32(cx, field, &i))
        out->_alignment = static_cast<vexel::TextHAlignment>(i);
    if (JS_GetProperty(cx, obj, "verticalAlign", &field) && !field.isUndefined() && toInt32(cx, field, &i))
        out->_vertAlignment = static_cast<vexel::TextVAlignment>(i);
    double w = 0, h = 0;
    if (JS_GetProperty(cx, obj, "boundingWidth", &field) && !field.isUndefined() && toNumber(cx, field, &w) &&
        JS_GetProperty(cx, obj, "boundingHeight", &field) && !field.isUndefined() && toNumber(cx, field, &h))
        out->_dimensions = vexel::Size(float(w), float(h));
    if (JS_GetProperty(cx, obj, "fillStyle", &field) && !field.isUndefined()) {
        if (!fromScript(cx, field, &out->_fontFillColor)) return false;
    }
    return !JS_IsExceptionPending(cx);
}

bool fromScript(JSContext* cx, JS::HandleValue v, vexel::Mat4* out)
{
    if (!v.isObject() || JS_IsExceptionPending(cx)) return false;
    JS::RootedObject array(cx, &v.toObject());
    bool isArray = false;
    uint32_t length = 0;
    if (!JS::IsArrayObject(cx, array, &isArray) || !isArray || !JS::GetArrayLength(cx, array, &length)) return false;
    if (length != 16) {
        JS_ReportErrorUTF8(cx, "array length error: %u, was expecting 16", length);
        return false;
    }
    vexel::Mat4 m;
    for (uint32_t i = 0; i < 16; ++i) {
        JS::RootedValue element(cx);
        if (!JS_GetElement(cx, array, i, &element)) return false;
        if (!element.isNumber()) {
            JS_ReportErrorUTF8(cx, "not supported type in matrix");
            return false;
        }
        m.m[i] = float(element.toNumber());
    }
    *out = m;
    return true;
}

JS::Value toScript(JSContext* cx, const vexel::Mat4& m)
{
    JS::RootedObject array(cx, JS::NewArrayObject(cx, 16));
    if (!array) return JS::NullValue();
    for (uint32_t i = 0; i < 16; ++i) {
        JS::RootedValue element(cx, numberValue(m.m[i]));
        if (!JS_SetElement(cx, array, i, element)) return JS::NullValue();
    }
    return JS::ObjectValue(*array);
}

JS::Value stringValue(JSContext* cx, const std::string& text)
{
    return std_string_to_jsval(cx, text);
}

JS::Value cStringValue(JSContext* cx, const char* text)
{
    return c_string_to_jsval(cx, text);
}

JS::Value longValue(JSContext* cx, long value)
{
    return long_to_jsval(cx, value);
}

JS::Value toScript(JSContext* cx, const vexel::Vec2& v)
{
    return objectWith(cx, {{"x", v.x}, {"y", v.y}});
}

JS::Value toScript(JSContext* cx, const vexel::Vec3& v)
{
    return objectWith(cx, {{"x", v.x}, {"y", v.y}, {"z", v.z}});
}

JS::Value toScript(JSContext* cx, const vexel::Size& v)
{
    return objectWith(cx, {{"width", v.width}, {"height", v.height}});
}

JS::Value toScript(JSContext* cx, const vexel::Rect& v)
{
    return objectWith(cx, {{"x", v.origin.x}, {"y", v.origin.y}, {"width", v.size.width}, {"height", v.size.height}});
}

JS::Value toScript(JSContext* cx, const vexel::Color3B& v)
{
    return objectWith(cx, {{"r", v.r}, {"g", v.g}, {"b", v.b}});
}

JS::Value toScript(JSContext* cx, const vexel::Acceleration& v)
{
    return objectWith(cx, {{"x", v.x}, {"y", v.y}, {"z", v.z}, {"timestamp", v.timestamp}});
}

JS::Value toScript(JSContext* cx, const vexel::Quaternion& q)
{
    return objectWith(cx, {{"x", q.x}, {"y", q.y}, {"z", q.z}, {"w", q.w}});
}

JS::Value toScript(JSContext* cx, const vexel::AffineTransform& t)
{
    return objectWith(cx, {{"a", t.a}, {"b", t.b}, {"c", t.c}, {"d", t.d}, {"tx", t.tx}, {"ty", t.ty}});
}

JS::Value callbackArg(JSContext* cx, vexel::Acceleration* acceleration)
{
    return acceleration ? toScript(cx, *acceleration) : JS::NullValue();
}

} // namespace jsb
