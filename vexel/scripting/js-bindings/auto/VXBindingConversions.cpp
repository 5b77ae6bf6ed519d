// The argument and result conversions of the binding tables' kinds.
#include <js/Conversions.h>

#include <cmath>

#include "vexel/core/VXEventAcceleration.h"
#include "vexel/math/VXGeometry.h"
#include "vexel/math/VXAffineTransform.h"
#include "vexel/math/VXMat4.h"
#include "vexel/math/VXQuaternion.h"
#include "vexel/math/VXTypes.h"
#include "vexel/math/VXVec2.h"
#include "vexel/math/VXVec3.h"
#include "vexel/scripting/js-bindings/auto/VXBindingSupport.h"
#include "vexel/text/VXFontDefinition.h"

namespace jsb {

// The scalar kinds are the host's conversions; none runs once an exception is pending, since a
// later valueOf or toString must not run script with an exception left.
#define JSB_UNLESS_PENDING(call) (!JS_IsExceptionPending(cx) && (call))

bool toNumberSlow(JSContext* cx, JS::HandleValue v, double* out)
{
    double d = 0;
    if (!JSB_UNLESS_PENDING(jsb_number_intake(cx, v, &d)) || std::isnan(d)) return false;
    *out = d;
    return true;
}

bool toInt32(JSContext* cx, JS::HandleValue v, int32_t* out)
{
    return JSB_UNLESS_PENDING(jsval_to_int32(cx, v, out));
}

bool toUint32(JSContext* cx, JS::HandleValue v, uint32_t* out)
{
    return JSB_UNLESS_PENDING(jsval_to_uint32(cx, v, out));
}

bool toUint16(JSContext* cx, JS::HandleValue v, uint16_t* out)
{
    return JSB_UNLESS_PENDING(jsval_to_uint16(cx, v, out));
}

bool toString(JSContext* cx, JS::HandleValue v, std::string* out)
{
    return JSB_UNLESS_PENDING(jsval_to_std_string(cx, v, out));
}

bool toText(JSContext* cx, JS::HandleValue v, std::string* out)
{
    return JSB_UNLESS_PENDING(jsval_to_whole_std_string(cx, v, out));
}

bool toLong(JSContext* cx, JS::HandleValue v, long* out)
{
    return JSB_UNLESS_PENDING(jsval_to_long(cx, v, out));
}

bool toSsize(JSContext* cx, JS::HandleValue v, ssize_t* out)
{
    return JSB_UNLESS_PENDING(jsval_to_ssize(cx, v, out));
}

bool toSize(JSContext* cx, JS::HandleValue v, size_t* out)
{
    return JSB_UNLESS_PENDING(jsval_to_size_t(cx, v, out));
}

bool toPoint(JSContext* cx, JS::HandleValue v, vexel::Vec2* out)
{
    return JSB_UNLESS_PENDING(jsval_to_Point(cx, v, out));
}

// The engine value types: the host's named conversions.
bool fromScript(JSContext* cx, JS::HandleValue v, vexel::Vec2* out)
{
    return JSB_UNLESS_PENDING(jsval_to_Vec2(cx, v, out));
}

bool fromScript(JSContext* cx, JS::HandleValue v, vexel::Vec3* out)
{
    return JSB_UNLESS_PENDING(jsval_to_Vec3(cx, v, out));
}

bool fromScript(JSContext* cx, JS::HandleValue v, vexel::Quaternion* out)
{
    return JSB_UNLESS_PENDING(jsval_to_Quaternion(cx, v, out));
}

bool fromScript(JSContext* cx, JS::HandleValue v, vexel::Size* out)
{
    return JSB_UNLESS_PENDING(jsval_to_Size(cx, v, out));
}

bool fromScript(JSContext* cx, JS::HandleValue v, vexel::Rect* out)
{
    return JSB_UNLESS_PENDING(jsval_to_Rect(cx, v, out));
}

bool fromScript(JSContext* cx, JS::HandleValue v, vexel::Color3B* out)
{
    return JSB_UNLESS_PENDING(jsval_to_Color3B(cx, v, out));
}

bool fromScript(JSContext* cx, JS::HandleValue v, vexel::Color4F* out)
{
    return JSB_UNLESS_PENDING(jsval_to_Color4F(cx, v, out));
}

bool fromScript(JSContext* cx, JS::HandleValue v, vexel::Mat4* out)
{
    return JSB_UNLESS_PENDING(jsval_to_Mat4(cx, v, out));
}

bool fromScript(JSContext* cx, JS::HandleValue v, vexel::FontDefinition* out)
{
    return JSB_UNLESS_PENDING(jsval_to_FontDefinition(cx, v, out));
}

bool fromScript(JSContext* cx, JS::HandleValue v, vexel::Color4B* out)
{
    return JSB_UNLESS_PENDING(jsval_to_Color4B(cx, v, out));
}

bool fromScript(JSContext* cx, JS::HandleValue v, vexel::BlendFunc* out)
{
    return JSB_UNLESS_PENDING(jsval_to_BlendFunc(cx, v, out));
}

bool fromScript(JSContext* cx, JS::HandleValue v, vexel::Acceleration* out)
{
    return JSB_UNLESS_PENDING(jsval_to_Acceleration(cx, v, out));
}

bool fromScript(JSContext* cx, JS::HandleValue v, vexel::Value* out)
{
    return JSB_UNLESS_PENDING(jsval_to_Value(cx, v, out));
}

bool fromScript(JSContext* cx, JS::HandleValue v, vexel::ValueMap* out)
{
    return JSB_UNLESS_PENDING(jsval_to_ValueMap(cx, v, out));
}

bool fromScript(JSContext* cx, JS::HandleValue v, vexel::ValueVector* out)
{
    return JSB_UNLESS_PENDING(jsval_to_ValueVector(cx, v, out));
}

bool fromScript(JSContext* cx, JS::HandleValue v, std::vector<std::string>* out)
{
    return JSB_UNLESS_PENDING(jsval_to_std_vector_string(cx, v, out));
}

bool fromScript(JSContext* cx, JS::HandleValue v, std::vector<int>* out)
{
    return JSB_UNLESS_PENDING(jsval_to_std_vector_int(cx, v, out));
}

bool fromScript(JSContext* cx, JS::HandleValue v, std::map<std::string, std::string>* out)
{
    return JSB_UNLESS_PENDING(jsval_to_std_map_string_string(cx, v, out));
}

void setUtf8Property(JSContext* cx, JS::HandleObject obj, const std::string& name, JS::HandleValue value)
{
    JS::RootedString key(cx, JS_NewStringCopyUTF8N(cx, JS::UTF8Chars(name.data(), name.size())));
    JS::RootedId id(cx);
    // Defined, not assigned: a name such as "__proto__" is a key like any other.
    if (!key || !JS_StringToId(cx, key, &id) || !JS_DefinePropertyById(cx, obj, id, value, JSPROP_ENUMERATE))
        JS_ClearPendingException(cx);
}

JS::Value stringValue(JSContext* cx, const std::string& text)
{
    return std_string_to_jsval(cx, text);
}

JS::Value cStringValue(JSContext* cx, const char* text)
{
    return c_string_to_jsval(cx, text);
}

JS::Value textValue(JSContext* cx, const std::string& text)
{
    return whole_std_string_to_jsval(cx, text);
}

JS::Value longValue(JSContext* cx, long value)
{
    return long_to_jsval(cx, value);
}

JS::Value toScript(JSContext* cx, const vexel::Vec2& v)
{
    return Vec2_to_jsval(cx, v);
}

JS::Value toScript(JSContext* cx, const vexel::Vec3& v)
{
    return Vec3_to_jsval(cx, v);
}

JS::Value toScript(JSContext* cx, const vexel::Size& v)
{
    return Size_to_jsval(cx, v);
}

JS::Value toScript(JSContext* cx, const vexel::Rect& v)
{
    return Rect_to_jsval(cx, v);
}

JS::Value toScript(JSContext* cx, const vexel::Color3B& v)
{
    return Color3B_to_jsval(cx, v);
}

JS::Value toScript(JSContext* cx, const vexel::Color4B& v)
{
    return Color4B_to_jsval(cx, v);
}

JS::Value toScript(JSContext* cx, const vexel::BlendFunc& v)
{
    return BlendFunc_to_jsval(cx, v);
}

JS::Value toScript(JSContext* cx, const vexel::FontDefinition& v)
{
    return FontDefinition_to_jsval(cx, v);
}

JS::Value toScript(JSContext* cx, const vexel::Acceleration& v)
{
    return Acceleration_to_jsval(cx, &v);
}

JS::Value toScript(JSContext* cx, const vexel::Mat4& m)
{
    return Mat4_to_jsval(cx, m);
}

JS::Value toScript(JSContext* cx, const vexel::Quaternion& q)
{
    return Quaternion_to_jsval(cx, q);
}

JS::Value toScript(JSContext* cx, const vexel::AffineTransform& t)
{
    return AffineTransform_to_jsval(cx, t);
}

JS::Value toScript(JSContext* cx, const vexel::Value& v)
{
    return Value_to_jsval(cx, v);
}

JS::Value toScript(JSContext* cx, const vexel::ValueMap& map)
{
    return ValueMap_to_jsval(cx, map);
}

JS::Value toScript(JSContext* cx, const vexel::ValueVector& vector)
{
    return ValueVector_to_jsval(cx, vector);
}

JS::Value toScript(JSContext* cx, const std::vector<std::string>& strings)
{
    return std_vector_string_to_jsval(cx, strings);
}

JS::Value toScript(JSContext* cx, const vexel::Color4F& c)
{
    return Color4F_to_jsval(cx, c);
}

JS::Value callbackArg(JSContext* cx, vexel::Acceleration* acceleration)
{
    return acceleration ? toScript(cx, *acceleration) : JS::NullValue();
}

// Colours, blend functions and GID-keyed maps.
bool fromScript(JSContext* cx, JS::HandleValue v, vexel::ValueMapIntKey* out)
{
    return JSB_UNLESS_PENDING(jsval_to_ValueMapIntKey(cx, v, out));
}

JS::Value toScript(JSContext* cx, const vexel::ValueMapIntKey& v)
{
    return ValueMapIntKey_to_jsval(cx, v);
}

} // namespace jsb
