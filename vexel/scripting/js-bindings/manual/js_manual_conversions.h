#pragma once

// Conversions between script values and native values, one function per type and direction:
// jsval_to_<type> (context, value, result pointer) answers true on success and leaves the result
// untouched on failure unless said otherwise; <type>_to_jsval (context, native) answers the script
// value, null on failure. Main thread only, inside the host's context.

#include <jsapi.h>
#include <js/Conversions.h>
#include <js/ScalarType.h>

#include <sys/types.h>

#include <cmath>
#include <cstring>
#include <cstdint>
#include <limits>
#include <map>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "vexel/3d/VXMeshVertexIndexData.h"
#include "vexel/3d/VXOBB.h"
#include "vexel/3d/VXRay.h"
#include "vexel/core/VXEventAcceleration.h"
#include "vexel/core/VXValue.h"
#include "vexel/math/VXAffineTransform.h"
#include "vexel/math/VXGeometry.h"
#include "vexel/math/VXMat4.h"
#include "vexel/math/VXQuaternion.h"
#include "vexel/math/VXTypes.h"
#include "vexel/math/VXVec2.h"
#include "vexel/math/VXVec3.h"
#include "vexel/math/VXVec4.h"
#include "vexel/text/VXFontDefinition.h"

struct JSBCProxy;

// The one rule by which numbers from scripts become integers: truncated toward zero and limited to
// the range of T (NaN gives 0; callers that must refuse NaN test it first). Casts are never left to
// the platform, whose out-of-range results differ between x86-64 and arm64.
template <typename T>
T jsb_saturate(double number)
{
    static_assert(std::numeric_limits<T>::is_integer, "integer targets only");
    if (std::isnan(number)) return 0;
    const double truncated = std::trunc(number);
    if (truncated <= static_cast<double>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
    if (truncated >= static_cast<double>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
    return static_cast<T>(truncated);
}

// An argument that is an int32, read the way the JIT writes it. The JIT stores an int32 argument as
// two 32-bit halves, payload and tag; one 64-bit load of the value cannot take it from those two
// stores and waits until both reach the cache, which costs a setter more than all its own work.
// Each half loaded on its own comes straight from its store. False for any other value.
inline bool jsb_int32_argument(const JS::Value& value, int32_t* out)
{
#if defined(JS_PUNBOX64) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    const char* bytes = reinterpret_cast<const char*>(&value);
    uint32_t tag = 0;
    std::memcpy(&tag, bytes + 4, sizeof tag);
    if (tag != static_cast<uint32_t>(JSVAL_SHIFTED_TAG_INT32 >> 32)) return false;
    uint32_t payload = 0;
    std::memcpy(&payload, bytes, sizeof payload);
    *out = static_cast<int32_t>(payload);
    return true;
#else
    if (!value.isInt32()) return false;
    *out = value.toInt32();
    return true;
#endif
}

// The number of a script value: an integer or double as it is, anything else through ToNumber.
// False only when ToNumber throws (the exception stays pending). Inline: every number argument
// of a hand-written setter comes through here.
inline bool jsb_number_intake(JSContext* cx, JS::HandleValue value, double* out)
{
    int32_t integer = 0;
    if (jsb_int32_argument(value, &integer)) {
        *out = integer;
        return true;
    }
    if (value.isDouble()) {
        *out = value.toDouble();
        return true;
    }
    // Through a local, so that the caller's variable stays in a register on the number path.
    double converted = 0;
    if (!JS::ToNumber(cx, value, &converted)) return false;
    *out = converted;
    return true;
}

// The length of a script array, at most limits::kMaxScriptArrayLength (a length is only what the
// script declared, and any array can say 4294967295: storage and loops are never sized by more); a
// longer array raises the script error "array length %u is beyond the %u elements a conversion
// reads" and answers false.
bool jsb_array_length(JSContext* cx, JS::HandleObject array, uint32_t* length);

// Appends to a vector that a script's data sizes; a failed allocation raises the script's
// out-of-memory error and answers false instead of ending the process.
template <typename T>
bool jsb_push(JSContext* cx, std::vector<T>* out, T value)
{
    try {
        out->push_back(std::move(value));
        return true;
    } catch (const std::bad_alloc&) {
        JS_ReportOutOfMemory(cx);
        return false;
    }
}

template <typename T, typename Iterator>
bool jsb_append(JSContext* cx, std::vector<T>* out, Iterator first, Iterator last)
{
    try {
        out->insert(out->end(), first, last);
        return true;
    } catch (const std::bad_alloc&) {
        JS_ReportOutOfMemory(cx);
        return false;
    }
}

// Holds the UTF-8 text of a script string; empty for any other value.
class JSUtf8String {
public:
    JSUtf8String() = default;
    explicit JSUtf8String(JS::HandleString str, JSContext* cx = nullptr);
    explicit JSUtf8String(JS::HandleValue value, JSContext* cx = nullptr);
    JSUtf8String(const JSUtf8String&) = delete;
    JSUtf8String& operator=(const JSUtf8String&) = delete;

    void set(JS::HandleString str, JSContext* cx = nullptr);
    void setValue(JS::HandleValue value, JSContext* cx = nullptr);
    // The text, or "" when empty.
    const char* get() const { return _buffer ? _buffer.get() : ""; }
    bool isEmpty() const { return !_buffer; }

private:
    JS::UniqueChars _buffer;
};

// A script function and its this object, kept alive while the wrapper lives. Shared through a
// reference-counted pointer by the callbacks that bindings give engine objects. At shutdown every
// wrapper lets go of its values and answers false from then on.
class JSFunctionWrapper {
public:
    JSFunctionWrapper(JSContext* cx, JS::HandleObject thisObj, JS::HandleValue fval);
    ~JSFunctionWrapper();
    JSFunctionWrapper(const JSFunctionWrapper&) = delete;
    JSFunctionWrapper& operator=(const JSFunctionWrapper&) = delete;

    // Calls the function in the host's global realm with the held this (null: the global). No
    // error handling of its own: a failed call leaves its exception pending for the caller.
    bool invoke(unsigned argc, const JS::Value* argv, JS::MutableHandleValue result);
    bool invoke(const JS::HandleValueArray& args, JS::MutableHandleValue result);

    static void traceAll(JSTracer* trc);
    static void releaseAll(JSContext* cx);

private:
    JSContext* _cx;
    JS::Heap<JSObject*> _jsthis;
    JS::Heap<JS::Value> _fval;
};

// ---- Integers and sizes ----
bool jsval_to_int32(JSContext* cx, JS::HandleValue value, int32_t* out);
bool jsval_to_int(JSContext* cx, JS::HandleValue value, int* out);
bool jsval_to_int32_alias(JSContext* cx, JS::HandleValue value, int* out);
bool jsval_to_uint32(JSContext* cx, JS::HandleValue value, uint32_t* out);
bool jsval_to_ushort(JSContext* cx, JS::HandleValue value, unsigned short* out);
bool jsval_to_uint16(JSContext* cx, JS::HandleValue value, uint16_t* out);
bool jsval_to_ssize(JSContext* cx, JS::HandleValue value, ssize_t* out);
// 64-bit integers travel as decimal text: the value's text is parsed from its start.
bool jsval_to_long(JSContext* cx, JS::HandleValue value, long* out);
bool jsval_to_long_long(JSContext* cx, JS::HandleValue value, long long* out);
bool jsval_to_size_t(JSContext* cx, JS::HandleValue value, size_t* out);

JS::Value int32_to_jsval(JSContext* cx, int32_t number);
JS::Value uint32_to_jsval(JSContext* cx, uint32_t number);
JS::Value ushort_to_jsval(JSContext* cx, unsigned short number);
JS::Value ssize_to_jsval(JSContext* cx, ssize_t number);
// Strings of the decimal text.
JS::Value long_to_jsval(JSContext* cx, long number);
JS::Value long_long_to_jsval(JSContext* cx, long long number);

// ---- Strings ----
bool jsval_to_std_string(JSContext* cx, JS::HandleValue value, std::string* out);
// The text lives in an autoreleased engine string until the end of the frame.
bool jsval_to_charptr(JSContext* cx, JS::HandleValue value, const char** out);
// Null text gives null; length -1 measures; 0 gives "". The text is read up to its zero byte.
JS::Value c_string_to_jsval(JSContext* cx, const char* text, size_t length = static_cast<size_t>(-1));
JS::Value charptr_to_jsval(JSContext* cx, const char* text);
JS::Value std_string_to_jsval(JSContext* cx, const std::string& text);
// Texts a script gets back as it gave them (a file's text, a message): the whole string by its
// length, zero characters included. To UTF-8, a lone surrogate (which UTF-8 has no form for)
// becomes U+FFFD, and a number is taken in its text form; other values fail without a message.
// From UTF-8, text that is not UTF-8 gives null.
bool jsval_to_whole_std_string(JSContext* cx, JS::HandleValue value, std::string* out);
JS::Value whole_std_string_to_jsval(JSContext* cx, const std::string& text);

// ---- Opaque pointers (handles, see js_proxy_tables.h) ----
JS::Value opaque_to_jsval(JSContext* cx, void* pointer);
bool jsval_to_opaque(JSContext* cx, JS::HandleValue value, void** out);

// ---- Handles of the physics bindings ----
JS::Value c_class_to_jsval(JSContext* cx, void* handle, JS::HandleObject proto, const JSClass* jsclass,
                           const char* className);
bool jsval_to_c_class(JSContext* cx, JS::HandleValue value, void** handle, JSBCProxy** proxy = nullptr);

// ---- Typed-array data ----
// The data pointer is valid only until the script engine next runs script or allocates: a binding
// converts its other arguments first, then takes the pointer and uses it at once.
bool JSB_get_arraybufferview_dataptr(JSContext* cx, JS::HandleValue value, int32_t* count, void** data);
// A typed array of the expected type (its element count and data, valid as above), or a plain array
// for Int32, Uint32 and Float32, whose converted elements go into `storage`, which the caller keeps
// for as long as it uses them: a buffer shared between calls would be overwritten by a call that a
// later argument's conversion makes.
bool JSB_jsval_typedarray_to_dataptr(JSContext* cx, JS::HandleValue value, int32_t* count, void** data,
                                     js::Scalar::Type expected, std::vector<unsigned char>* storage);

// ---- Value trees, vectors and maps ----
bool jsval_to_Value(JSContext* cx, JS::HandleValue value, vexel::Value* out);
JS::Value Value_to_jsval(JSContext* cx, const vexel::Value& value);
bool jsval_to_ValueMap(JSContext* cx, JS::HandleValue value, vexel::ValueMap* out);
JS::Value ValueMap_to_jsval(JSContext* cx, const vexel::ValueMap& map);
bool jsval_to_ValueVector(JSContext* cx, JS::HandleValue value, vexel::ValueVector* out);
JS::Value ValueVector_to_jsval(JSContext* cx, const vexel::ValueVector& vector);
bool jsval_to_ValueMapIntKey(JSContext* cx, JS::HandleValue value, vexel::ValueMapIntKey* out);
JS::Value ValueMapIntKey_to_jsval(JSContext* cx, const vexel::ValueMapIntKey& map);
bool jsvals_variadic_to_ValueVector(JSContext* cx, const JS::Value* argv, unsigned argc, vexel::ValueVector* out);
bool jsval_to_std_vector_string(JSContext* cx, JS::HandleValue value, std::vector<std::string>* out);
JS::Value std_vector_string_to_jsval(JSContext* cx, const std::vector<std::string>& vector);
bool jsval_to_std_vector_int(JSContext* cx, JS::HandleValue value, std::vector<int>* out);
bool jsval_to_std_vector_float(JSContext* cx, JS::HandleValue value, std::vector<float>* out);
JS::Value std_vector_float_to_jsval(JSContext* cx, const std::vector<float>& vector);
bool jsval_to_std_map_string_string(JSContext* cx, JS::HandleValue value, std::map<std::string, std::string>* out);

// ---- Engine value types ----
// Plain objects with named number properties. Strict readings refuse NaN components, lenient ones
// keep them; both refuse anything that is not an object.
bool jsval_to_Point(JSContext* cx, JS::HandleValue value, vexel::Vec2* out);
bool jsval_to_Vec2(JSContext* cx, JS::HandleValue value, vexel::Vec2* out);
bool jsval_to_Vec3(JSContext* cx, JS::HandleValue value, vexel::Vec3* out);
bool jsval_to_Vec4(JSContext* cx, JS::HandleValue value, vexel::Vec4* out);
bool jsval_to_Quaternion(JSContext* cx, JS::HandleValue value, vexel::Quaternion* out);
bool jsval_to_Size(JSContext* cx, JS::HandleValue value, vexel::Size* out);
bool jsval_to_Rect(JSContext* cx, JS::HandleValue value, vexel::Rect* out);
bool jsval_to_Acceleration(JSContext* cx, JS::HandleValue value, vexel::Acceleration* out);
bool jsval_to_Color3B(JSContext* cx, JS::HandleValue value, vexel::Color3B* out);
bool jsval_to_Color4B(JSContext* cx, JS::HandleValue value, vexel::Color4B* out);
bool jsval_to_Color4F(JSContext* cx, JS::HandleValue value, vexel::Color4F* out);
bool jsval_to_BlendFunc(JSContext* cx, JS::HandleValue value, vexel::BlendFunc* out);
bool jsval_to_AffineTransform(JSContext* cx, JS::HandleValue value, vexel::AffineTransform* out);
bool jsval_to_OBB(JSContext* cx, JS::HandleValue value, vexel::OBB* out);
bool jsval_to_Ray(JSContext* cx, JS::HandleValue value, vexel::Ray* out);
// An array of 16 numbers in the matrix's column-major order. Another length raises
// "array length error: %d, was expecting 16" and fails.
bool jsval_to_Mat4(JSContext* cx, JS::HandleValue value, vexel::Mat4* out);
// A new array (released by the caller with delete[]) and its element count.
bool jsval_to_Point_array(JSContext* cx, JS::HandleValue value, vexel::Vec2** points, int* count);
bool jsval_to_FontDefinition(JSContext* cx, JS::HandleValue value, vexel::FontDefinition* out);
// The r, g, b of an object already known to be a colour, unchecked.
vexel::Color3B jsobject_to_Color3B(JSContext* cx, JS::HandleObject obj);

JS::Value Point_to_jsval(JSContext* cx, const vexel::Vec2& v);
JS::Value Vec2_to_jsval(JSContext* cx, const vexel::Vec2& v);
JS::Value Vec3_to_jsval(JSContext* cx, const vexel::Vec3& v);
JS::Value Vec4_to_jsval(JSContext* cx, const vexel::Vec4& v);
JS::Value Quaternion_to_jsval(JSContext* cx, const vexel::Quaternion& q);
JS::Value Size_to_jsval(JSContext* cx, const vexel::Size& v);
JS::Value Rect_to_jsval(JSContext* cx, const vexel::Rect& v);
JS::Value Color3B_to_jsval(JSContext* cx, const vexel::Color3B& v);
JS::Value Color4B_to_jsval(JSContext* cx, const vexel::Color4B& v);
JS::Value Color4F_to_jsval(JSContext* cx, const vexel::Color4F& v);
JS::Value BlendFunc_to_jsval(JSContext* cx, const vexel::BlendFunc& v);
JS::Value AffineTransform_to_jsval(JSContext* cx, const vexel::AffineTransform& v);
JS::Value Acceleration_to_jsval(JSContext* cx, const vexel::Acceleration* v);
JS::Value MeshVertexAttrib_to_jsval(JSContext* cx, const vexel::MeshVertexAttrib& v);
JS::Value FontDefinition_to_jsval(JSContext* cx, const vexel::FontDefinition& v);
JS::Value Mat4_to_jsval(JSContext* cx, const vexel::Mat4& v);
