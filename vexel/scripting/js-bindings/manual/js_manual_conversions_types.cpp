// Conversions of the engine's value types (points, sizes, colours, matrices, boxes, rays, font
// definitions); the declarations are in js_manual_conversions.h.

#include "vexel/scripting/js-bindings/manual/js_manual_conversions.h"

#include <js/Array.h>
#include <js/Conversions.h>
#include <js/PropertyAndElement.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "vexel/scripting/js-bindings/manual/ScriptingCore.h"
#include "vexel/scripting/js-bindings/manual/js_bindings_errors.h"
#include "vexel/scripting/js-bindings/manual/jsb_result_objects.h"

using namespace vexel;

namespace {

enum class Reading { Strict, Lenient };

// Reads every named property (in order) before converting any, then converts in order and stops at
// the first failure. False for a non-object, a failed get or a throwing ToNumber; under Strict also
// for a NaN component.
template <size_t N>
bool readNumbers(JSContext* cx, JS::HandleValue value, const char* const (&names)[N], Reading reading, double* out)
{
    if (!value.isObject()) return false;
    JS::RootedObject obj(cx, &value.toObject());
    JS::RootedValueArray<N> values(cx);
    for (size_t i = 0; i < N; ++i) {
        if (!JS_GetProperty(cx, obj, names[i], values[i])) return false;
    }
    for (size_t i = 0; i < N; ++i) {
        if (!jsb_number_intake(cx, values[i], &out[i])) return false;
        if (reading == Reading::Strict && std::isnan(out[i])) return false;
    }
    return true;
}

uint8_t lowByte(double number)
{
    return static_cast<uint8_t>(static_cast<uint32_t>(jsb_saturate<int32_t>(number)) & 0xffu);
}

// Defines the properties (enumerable, permanent, writable); null when any definition fails.
template <size_t N>
JS::Value objectWith(JSContext* cx, const char* const (&names)[N], const JS::Value (&values)[N])
{
    return jsb_new_result_object(cx, names, values, N);
}

// A number that is an integer value when the float is integral (negative zero stays a double).
JS::Value number(double n)
{
    return JS::NumberValue(n);
}

bool has(JSContext* cx, JS::HandleObject obj, const char* name)
{
    bool found = false;
    return JS_HasProperty(cx, obj, name, &found) && found;
}

bool getNumber(JSContext* cx, JS::HandleObject obj, const char* name, double* out)
{
    JS::RootedValue v(cx);
    return JS_GetProperty(cx, obj, name, &v) && jsb_number_intake(cx, v, out);
}

} // namespace

bool jsval_to_Point(JSContext* cx, JS::HandleValue value, Vec2* out)
{
    static const char* const names[] = {"x", "y"};
    double n[2];
    if (!readNumbers(cx, value, names, Reading::Lenient, n)) return false;
    out->set(static_cast<float>(n[0]), static_cast<float>(n[1]));
    return true;
}

bool jsval_to_Vec2(JSContext* cx, JS::HandleValue value, Vec2* out)
{
    static const char* const names[] = {"x", "y"};
    double n[2];
    if (!readNumbers(cx, value, names, Reading::Strict, n)) return false;
    out->set(static_cast<float>(n[0]), static_cast<float>(n[1]));
    return true;
}

bool jsval_to_Vec3(JSContext* cx, JS::HandleValue value, Vec3* out)
{
    static const char* const names[] = {"x", "y", "z"};
    double n[3];
    if (!readNumbers(cx, value, names, Reading::Strict, n)) return false;
    out->set(static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2]));
    return true;
}

bool jsval_to_Vec4(JSContext* cx, JS::HandleValue value, Vec4* out)
{
    static const char* const names[] = {"x", "y", "z", "w"};
    double n[4];
    if (!readNumbers(cx, value, names, Reading::Strict, n)) return false;
    out->x = static_cast<float>(n[0]);
    out->y = static_cast<float>(n[1]);
    out->z = static_cast<float>(n[2]);
    out->w = static_cast<float>(n[3]);
    return true;
}

bool jsval_to_Quaternion(JSContext* cx, JS::HandleValue value, Quaternion* out)
{
    static const char* const names[] = {"x", "y", "z", "w"};
    double n[4];
    if (!readNumbers(cx, value, names, Reading::Strict, n)) return false;
    out->set(static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2]), static_cast<float>(n[3]));
    return true;
}

bool jsval_to_Size(JSContext* cx, JS::HandleValue value, Size* out)
{
    static const char* const names[] = {"width", "height"};
    double n[2];
    if (!readNumbers(cx, value, names, Reading::Lenient, n)) return false;
    *out = Size(static_cast<float>(n[0]), static_cast<float>(n[1]));
    return true;
}

bool jsval_to_Rect(JSContext* cx, JS::HandleValue value, Rect* out)
{
    static const char* const names[] = {"x", "y", "width", "height"};
    double n[4];
    if (!readNumbers(cx, value, names, Reading::Lenient, n)) return false;
    *out = Rect(static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2]), static_cast<float>(n[3]));
    return true;
}

bool jsval_to_Acceleration(JSContext* cx, JS::HandleValue value, Acceleration* out)
{
    static const char* const names[] = {"x", "y", "z", "timestamp"};
    double n[4];
    if (!readNumbers(cx, value, names, Reading::Lenient, n)) return false;
    out->x = n[0];
    out->y = n[1];
    out->z = n[2];
    out->timestamp = n[3];
    return true;
}

bool jsval_to_Color3B(JSContext* cx, JS::HandleValue value, Color3B* out)
{
    static const char* const names[] = {"r", "g", "b"};
    double n[3];
    if (!readNumbers(cx, value, names, Reading::Lenient, n)) return false;
    *out = Color3B(lowByte(n[0]), lowByte(n[1]), lowByte(n[2]));
    return true;
}

bool jsval_to_Color4B(JSContext* cx, JS::HandleValue value, Color4B* out)
{
    static const char* const names[] = {"r", "g", "b", "a"};
    double n[4];
    if (!readNumbers(cx, value, names, Reading::Lenient, n)) return false;
    *out = Color4B(lowByte(n[0]), lowByte(n[1]), lowByte(n[2]), lowByte(n[3]));
    return true;
}

bool jsval_to_Color4F(JSContext* cx, JS::HandleValue value, Color4F* out)
{
    static const char* const names[] = {"r", "g", "b", "a"};
    double n[4];
    if (!readNumbers(cx, value, names, Reading::Lenient, n)) return false;
    *out = Color4F(static_cast<float>(n[0]) / 255.0f, static_cast<float>(n[1]) / 255.0f,
                   static_cast<float>(n[2]) / 255.0f, static_cast<float>(n[3]) / 255.0f);
    return true;
}

bool jsval_to_BlendFunc(JSContext* cx, JS::HandleValue value, BlendFunc* out)
{
    static const char* const names[] = {"src", "dst"};
    double n[2];
    if (!readNumbers(cx, value, names, Reading::Lenient, n)) return false;
    out->src = jsb_saturate<uint32_t>(n[0]);
    out->dst = jsb_saturate<uint32_t>(n[1]);
    return true;
}

bool jsval_to_AffineTransform(JSContext* cx, JS::HandleValue value, AffineTransform* out)
{
    static const char* const names[] = {"a", "b", "c", "d", "tx", "ty"};
    JS::RootedObject obj(cx);
    if (value.isNullOrUndefined() || !JS_ValueToObject(cx, value, &obj) || !obj) return false;
    JS::RootedValue objValue(cx, JS::ObjectValue(*obj));
    double n[6];
    if (!readNumbers(cx, objValue, names, Reading::Lenient, n)) return false;
    *out = AffineTransformMake(static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2]),
                               static_cast<float>(n[3]), static_cast<float>(n[4]), static_cast<float>(n[5]));
    return true;
}

bool jsval_to_OBB(JSContext* cx, JS::HandleValue value, OBB* out)
{
    if (!value.isObject()) return false;
    JS::RootedObject obj(cx, &value.toObject());
    static const char* const names[] = {"center", "xAxis", "yAxis", "zAxis", "extents", "extentX", "extentY", "extentZ"};
    Vec3 fields[8];
    JS::RootedValue field(cx);
    for (size_t i = 0; i < 8; ++i) {
        if (!JS_GetProperty(cx, obj, names[i], &field) || !jsval_to_Vec3(cx, field, &fields[i])) return false;
    }
    out->_center = fields[0];
    out->_xAxis = fields[1];
    out->_yAxis = fields[2];
    out->_zAxis = fields[3];
    out->_extents = fields[4];
    out->_extentX = fields[5];
    out->_extentY = fields[6];
    out->_extentZ = fields[7];
    return true;
}

bool jsval_to_Ray(JSContext* cx, JS::HandleValue value, Ray* out)
{
    if (!value.isObject()) return false;
    JS::RootedObject obj(cx, &value.toObject());
    JS::RootedValue field(cx);
    Vec3 origin;
    Vec3 direction;
    if (!JS_GetProperty(cx, obj, "origin", &field) || !jsval_to_Vec3(cx, field, &origin)) return false;
    if (!JS_GetProperty(cx, obj, "direction", &field) || !jsval_to_Vec3(cx, field, &direction)) return false;
    out->set(origin, direction);
    return true;
}

bool jsval_to_Mat4(JSContext* cx, JS::HandleValue value, Mat4* out)
{
    if (!value.isObject()) return false;
    JS::RootedObject obj(cx, &value.toObject());
    bool isArray = false;
    uint32_t length = 0;
    if (!JS::IsArrayObject(cx, obj, &isArray) || !isArray || !jsb_array_length(cx, obj, &length)) return false;
    if (length != 16) {
        // Not half a matrix: the conversion fails with the error raised.
        JS_ReportErrorUTF8(cx, "array length error: %u, was expecting 16", length);
        return false;
    }
    Mat4 matrix = *out;
    JS::RootedValue element(cx);
    for (uint32_t i = 0; i < 16; ++i) {
        if (!JS_GetElement(cx, obj, i, &element)) {
            JS_ClearPendingException(cx);
            continue;
        }
        if (!element.isNumber()) {
            JS_ReportErrorUTF8(cx, "not supported type in matrix");
            return false;
        }
        matrix.m[i] = static_cast<float>(element.toNumber());
    }
    *out = matrix;
    return true;
}

bool jsval_to_Point_array(JSContext* cx, JS::HandleValue value, Vec2** points, int* count)
{
    if (!value.isObject()) return false;
    JS::RootedObject obj(cx, &value.toObject());
    bool isArray = false;
    uint32_t length = 0;
    if (!JS::IsArrayObject(cx, obj, &isArray) || !isArray || !jsb_array_length(cx, obj, &length)) return false;
    // Read first, then allocated at the size actually read.
    std::vector<Vec2> read;
    JS::RootedValue element(cx);
    for (uint32_t i = 0; i < length; ++i) {
        Vec2 point;
        if (!JS_GetElement(cx, obj, i, &element) || !jsval_to_Point(cx, element, &point)) return false;
        if (!jsb_push(cx, &read, point)) return false;
    }
    auto* array = new (std::nothrow) Vec2[read.empty() ? 1 : read.size()];
    if (!array) {
        JS_ReportOutOfMemory(cx);
        return false;
    }
    std::copy(read.begin(), read.end(), array);
    *points = array;
    *count = static_cast<int>(read.size());
    return true;
}

Color3B jsobject_to_Color3B(JSContext* cx, JS::HandleObject obj)
{
    double r = 0, g = 0, b = 0;
    getNumber(cx, obj, "r", &r);
    getNumber(cx, obj, "g", &g);
    getNumber(cx, obj, "b", &b);
    return Color3B(lowByte(r), lowByte(g), lowByte(b));
}

bool jsval_to_FontDefinition(JSContext* cx, JS::HandleValue value, FontDefinition* out)
{
    if (value.isNullOrUndefined()) {
        jsb_report_logged_error(cx, __FILE__, __LINE__, "jsval_to_FontDefinition", "Not a valid JS object");
        return false;
    }
    JS::RootedObject obj(cx);
    if (!JS_ValueToObject(cx, value, &obj) || !obj) return false;

    out->_shadow._shadowEnabled = false;
    out->_stroke._strokeEnabled = false;
    out->_fontFillColor = Color3B(255, 255, 255);

    JS::RootedValue property(cx);
    if (!JS_GetProperty(cx, obj, "fontName", &property)) return false;
    if (property.isString() && JS_GetStringLength(property.toString()) > 0) {
        JSUtf8String name(property, cx);
        out->_fontName = name.get();
    } else {
        out->_fontName = "Arial";
    }

    double n = 0;
    if (has(cx, obj, "fontSize")) {
        if (!getNumber(cx, obj, "fontSize", &n)) return false;
        out->_fontSize = jsb_saturate<int32_t>(n);
    } else {
        out->_fontSize = 32;
    }
    n = 0;
    if (has(cx, obj, "textAlign") && !getNumber(cx, obj, "textAlign", &n)) return false;
    out->_alignment = static_cast<TextHAlignment>(jsb_saturate<int32_t>(n));
    n = 0;
    if (has(cx, obj, "verticalAlign") && !getNumber(cx, obj, "verticalAlign", &n)) return false;
    out->_vertAlignment = static_cast<TextVAlignment>(jsb_saturate<int32_t>(n));

    if (has(cx, obj, "fillStyle")) {
        JS::RootedObject fill(cx);
        if (!JS_GetProperty(cx, obj, "fillStyle", &property) || property.isNullOrUndefined() ||
            !JS_ValueToObject(cx, property, &fill) || !fill) {
            return false;
        }
        out->_fontFillColor = jsobject_to_Color3B(cx, fill);
    }

    if (has(cx, obj, "boundingWidth") && has(cx, obj, "boundingHeight")) {
        double w = 0, h = 0;
        if (!getNumber(cx, obj, "boundingWidth", &w) || !getNumber(cx, obj, "boundingHeight", &h)) return false;
        out->_dimensions = Size(static_cast<float>(w), static_cast<float>(h));
    }

    if (has(cx, obj, "shadowEnabled")) {
        if (!JS_GetProperty(cx, obj, "shadowEnabled", &property)) return false;
        out->_shadow._shadowEnabled = JS::ToBoolean(property);
        if (out->_shadow._shadowEnabled) {
            out->_shadow._shadowOffset = Size(5, 5);
            out->_shadow._shadowBlur = 1;
            out->_shadow._shadowOpacity = 1;
            if (has(cx, obj, "shadowOffsetX") && has(cx, obj, "shadowOffsetY")) {
                double x = 0, y = 0;
                if (!getNumber(cx, obj, "shadowOffsetX", &x) || !getNumber(cx, obj, "shadowOffsetY", &y)) return false;
                out->_shadow._shadowOffset = Size(static_cast<float>(x), static_cast<float>(y));
            }
            if (has(cx, obj, "shadowBlur")) {
                if (!getNumber(cx, obj, "shadowBlur", &n)) return false;
                out->_shadow._shadowBlur = static_cast<float>(n);
            }
            if (has(cx, obj, "shadowOpacity")) {
                if (!getNumber(cx, obj, "shadowOpacity", &n)) return false;
                out->_shadow._shadowOpacity = static_cast<float>(n);
            }
        }
    }

    if (!has(cx, obj, "strokeEnabled")) return true;
    if (!JS_GetProperty(cx, obj, "strokeEnabled", &property)) return false;
    out->_stroke._strokeEnabled = JS::ToBoolean(property);
    if (!out->_stroke._strokeEnabled) return true;
    out->_stroke._strokeSize = 1;
    out->_stroke._strokeColor = Color3B(0, 0, 255);
    if (has(cx, obj, "strokeStyle")) {
        JS::RootedObject stroke(cx);
        if (!JS_GetProperty(cx, obj, "strokeStyle", &property) || property.isNullOrUndefined() ||
            !JS_ValueToObject(cx, property, &stroke) || !stroke) {
            return false;
        }
        out->_stroke._strokeColor = jsobject_to_Color3B(cx, stroke);
    }
    if (has(cx, obj, "lineWidth")) {
        if (!getNumber(cx, obj, "lineWidth", &n)) return false;
        out->_stroke._strokeSize = static_cast<float>(n);
    }
    return true;
}

JS::Value Point_to_jsval(JSContext* cx, const Vec2& v)
{
    static const char* const names[] = {"x", "y"};
    return objectWith(cx, names, {number(v.x), number(v.y)});
}

JS::Value Vec2_to_jsval(JSContext* cx, const Vec2& v)
{
    return Point_to_jsval(cx, v);
}

JS::Value Vec3_to_jsval(JSContext* cx, const Vec3& v)
{
    static const char* const names[] = {"x", "y", "z"};
    return objectWith(cx, names, {number(v.x), number(v.y), number(v.z)});
}

JS::Value Vec4_to_jsval(JSContext* cx, const Vec4& v)
{
    static const char* const names[] = {"x", "y", "z", "w"};
    return objectWith(cx, names, {number(v.x), number(v.y), number(v.z), number(v.w)});
}

JS::Value Quaternion_to_jsval(JSContext* cx, const Quaternion& q)
{
    static const char* const names[] = {"x", "y", "z", "w"};
    return objectWith(cx, names, {number(q.x), number(q.y), number(q.z), number(q.w)});
}

JS::Value Size_to_jsval(JSContext* cx, const Size& v)
{
    static const char* const names[] = {"width", "height"};
    return objectWith(cx, names, {number(v.width), number(v.height)});
}

JS::Value Rect_to_jsval(JSContext* cx, const Rect& v)
{
    static const char* const names[] = {"x", "y", "width", "height"};
    return objectWith(cx, names, {number(v.origin.x), number(v.origin.y), number(v.size.width), number(v.size.height)});
}

JS::Value Color3B_to_jsval(JSContext* cx, const Color3B& v)
{
    static const char* const names[] = {"r", "g", "b"};
    return objectWith(cx, names, {JS::Int32Value(v.r), JS::Int32Value(v.g), JS::Int32Value(v.b)});
}

JS::Value Color4B_to_jsval(JSContext* cx, const Color4B& v)
{
    static const char* const names[] = {"r", "g", "b", "a"};
    return objectWith(cx, names, {JS::Int32Value(v.r), JS::Int32Value(v.g), JS::Int32Value(v.b), JS::Int32Value(v.a)});
}

JS::Value Color4F_to_jsval(JSContext* cx, const Color4F& v)
{
    static const char* const names[] = {"r", "g", "b", "a"};
    auto scaled = [](float c) { return JS::Int32Value(jsb_saturate<int32_t>(static_cast<double>(c * 255.0f))); };
    return objectWith(cx, names, {scaled(v.r), scaled(v.g), scaled(v.b), scaled(v.a)});
}

JS::Value BlendFunc_to_jsval(JSContext* cx, const BlendFunc& v)
{
    static const char* const names[] = {"src", "dst"};
    return objectWith(cx, names, {JS::NumberValue(v.src), JS::NumberValue(v.dst)});
}

JS::Value AffineTransform_to_jsval(JSContext* cx, const AffineTransform& v)
{
    static const char* const names[] = {"a", "b", "c", "d", "tx", "ty"};
    return objectWith(cx, names, {number(v.a), number(v.b), number(v.c), number(v.d), number(v.tx), number(v.ty)});
}

JS::Value Acceleration_to_jsval(JSContext* cx, const Acceleration* v)
{
    JSObject* global = ScriptingCore::getInstance()->getGlobalObject();
    if (!v || !global) return JS::NullValue();
    JSAutoRealm realm(cx, global);
    static const char* const names[] = {"x", "y", "z", "timestamp"};
    return objectWith(cx, names, {JS::DoubleValue(JS::CanonicalizeNaN(v->x)), JS::DoubleValue(JS::CanonicalizeNaN(v->y)),
                                  JS::DoubleValue(JS::CanonicalizeNaN(v->z)),
                                  JS::DoubleValue(JS::CanonicalizeNaN(v->timestamp))});
}

JS::Value MeshVertexAttrib_to_jsval(JSContext* cx, const MeshVertexAttrib& v)
{
    static const char* const names[] = {"size", "type", "vertexAttrib", "attribSizeBytes"};
    return objectWith(cx, names, {JS::Int32Value(v.size), JS::NumberValue(static_cast<uint32_t>(v.type)),
                                  JS::Int32Value(v.vertexAttrib), JS::Int32Value(v.attribSizeBytes)});
}

JS::Value FontDefinition_to_jsval(JSContext* cx, const FontDefinition& v)
{
    JS::RootedValue fill(cx, Color3B_to_jsval(cx, v._fontFillColor));
    JS::RootedValue stroke(cx, Color3B_to_jsval(cx, v._stroke._strokeColor));
    JS::RootedValue name(cx, std_string_to_jsval(cx, v._fontName));
    static const char* const names[] = {"fontName",      "fontSize",      "textAlign",     "verticalAlign",
                                        "fillStyle",     "boundingWidth", "boundingHeight", "shadowEnabled",
                                        "shadowOffsetX", "shadowOffsetY", "shadowBlur",    "shadowOpacity",
                                        "strokeEnabled", "strokeStyle",   "lineWidth"};
    return objectWith(cx, names,
                      {name.get(), JS::Int32Value(v._fontSize), JS::Int32Value(static_cast<int>(v._alignment)),
                       JS::Int32Value(static_cast<int>(v._vertAlignment)), fill.get(), number(v._dimensions.width),
                       number(v._dimensions.height), JS::BooleanValue(v._shadow._shadowEnabled),
                       number(v._shadow._shadowOffset.width), number(v._shadow._shadowOffset.height),
                       number(v._shadow._shadowBlur), number(v._shadow._shadowOpacity),
                       JS::BooleanValue(v._stroke._strokeEnabled), stroke.get(), number(v._stroke._strokeSize)});
}

JS::Value Mat4_to_jsval(JSContext* cx, const Mat4& v)
{
    JS::RootedObject array(cx, JS::NewArrayObject(cx, 16));
    if (!array) {
        JS_ClearPendingException(cx);
        return JS::NullValue();
    }
    JS::RootedValue element(cx);
    for (uint32_t i = 0; i < 16; ++i) {
        element = number(v.m[i]);
        if (!JS_SetElement(cx, array, i, element)) {
            JS_ClearPendingException(cx);
            break;
        }
    }
    return JS::ObjectValue(*array);
}
