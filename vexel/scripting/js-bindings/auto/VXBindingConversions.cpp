// The argument and result conversions of the binding tables' kinds.
#include <js/Array.h>
#include <js/Conversions.h>
#include <js/PropertyAndElement.h>
#include <js/String.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "vexel/core/VXEventAcceleration.h"
#include "vexel/math/VXGeometry.h"
#include "vexel/math/VXMat4.h"
#include "vexel/math/VXTypes.h"
#include "vexel/math/VXVec2.h"
#include "vexel/math/VXVec3.h"
#include "vexel/scripting/js-bindings/auto/VXBindingSupport.h"
#include "vexel/text/VXFontDefinition.h"

namespace jsb {

namespace {

// Integers from script saturate at the ends of their range: written out, since a cast of an
// out-of-range double differs between CPUs and is undefined in C++.
int32_t saturateInt32(double d)
{
    if (d >= 2147483647.0) return 2147483647;
    if (d <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int32_t>(std::trunc(d));
}

uint32_t saturateUint32(double d)
{
    if (d <= 0.0) return 0;
    if (d >= 4294967295.0) return 4294967295u;
    return static_cast<uint32_t>(std::trunc(d));
}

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

JS::Value objectWith(JSContext* cx, std::initializer_list<std::pair<const char*, double>> fields)
{
    JS::RootedObject obj(cx, JS_NewPlainObject(cx));
    if (!obj) return JS::NullValue();
    for (const auto& field : fields) {
        JS::RootedValue v(cx, numberValue(field.second));
        if (!JS_DefineProperty(cx, obj, field.first, v, JSPROP_ENUMERATE)) return JS::NullValue();
    }
    return JS::ObjectValue(*obj);
}

} // namespace

bool toNumber(JSContext* cx, JS::HandleValue v, double* out)
{
    if (JS_IsExceptionPending(cx)) return false;
    double d = 0;
    if (v.isInt32()) {
        d = v.toInt32();
    } else if (v.isDouble()) {
        d = v.toDouble();
    } else if (!JS::ToNumber(cx, v, &d)) {
        return false;
    }
    if (std::isnan(d)) return false;
    *out = d;
    return true;
}

bool toInt32(JSContext* cx, JS::HandleValue v, int32_t* out)
{
    double d = 0;
    if (!toNumber(cx, v, &d)) return false;
    *out = saturateInt32(d);
    return true;
}

bool toUint32(JSContext* cx, JS::HandleValue v, uint32_t* out)
{
    double d = 0;
    if (!toNumber(cx, v, &d)) return false;
    *out = saturateUint32(d);
    return true;
}

bool toUint16(JSContext* cx, JS::HandleValue v, uint16_t* out)
{
    int32_t i = 0;
    if (!toInt32(cx, v, &i)) return false;
    *out = static_cast<uint16_t>(static_cast<uint32_t>(i) & 0xFFFFu);
    return true;
}

bool toString(JSContext* cx, JS::HandleValue v, std::string* out)
{
    if (JS_IsExceptionPending(cx)) return false;
    JS::RootedString str(cx);
    if (v.isString()) {
        str = v.toString();
    } else if (v.isNumber()) {
        str = JS::ToString(cx, v);
    }
    if (!str) return false;
    JS::UniqueChars text = JS_EncodeStringToUTF8(cx, str);
    if (!text) return false;
    *out = text.get();
    return true;
}

bool toLong(JSContext* cx, JS::HandleValue v, long* out)
{
    if (JS_IsExceptionPending(cx)) return false;
    JS::RootedString str(cx, v.isString() ? v.toString() : JS::ToString(cx, v));
    if (!str) return false;
    JS::UniqueChars text = JS_EncodeStringToUTF8(cx, str);
    if (!text) return false;
    *out = std::strtol(text.get(), nullptr, 10);
    return true;
}

bool toSsize(JSContext* cx, JS::HandleValue v, ssize_t* out)
{
    int32_t i = 0;
    if (!toInt32(cx, v, &i)) return false;
    *out = i;
    return true;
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
    auto byte = [](double d) { return static_cast<uint8_t>(std::isnan(d) ? 0 : saturateInt32(d) & 0xFF); };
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
    return cStringValue(cx, text.c_str());
}

JS::Value cStringValue(JSContext* cx, const char* text)
{
    if (!text) return JS::NullValue();
    JSString* str = JS_NewStringCopyUTF8N(cx, JS::UTF8Chars(text, std::strlen(text)));
    if (!str) {
        JS_ClearPendingException(cx);
        return JS::NullValue();
    }
    return JS::StringValue(str);
}

JS::Value longValue(JSContext* cx, long value)
{
    char digits[32];
    std::snprintf(digits, sizeof digits, "%ld", value);
    return cStringValue(cx, digits);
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

JS::Value callbackArg(JSContext* cx, vexel::Acceleration* acceleration)
{
    return acceleration ? toScript(cx, *acceleration) : JS::NullValue();
}

} // namespace jsb
