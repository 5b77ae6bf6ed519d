#include "vexel/scripting/js-bindings/manual/js_manual_conversions.h"

#include <js/Array.h>
#include <js/ArrayBuffer.h>
#include <js/CharacterEncoding.h>
#include <js/Conversions.h>
#include <js/Object.h>
#include <js/PropertyAndElement.h>
#include <js/experimental/TypedData.h>
#include <jsfriendapi.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <unordered_set>

#include "vexel/core/VXLimits.h"
#include "vexel/core/VXString.h"
#include "vexel/core/VXStringUtils.h"
#include "vexel/scripting/js-bindings/manual/ScriptingCore.h"
#include "vexel/scripting/js-bindings/manual/js_bindings_errors.h"
#include "vexel/scripting/js-bindings/manual/js_proxy_tables.h"
#include "vexel/scripting/js-bindings/manual/jsb_host_tables.h"

using namespace vexel;

namespace {

std::unordered_set<JSFunctionWrapper*>& liveFunctionWrappers()
{
    static auto* wrappers = new std::unordered_set<JSFunctionWrapper*>();
    return *wrappers;
}

void registerFunctionWrappers()
{
    jsb_add_host_table(JSFunctionWrapper::traceAll, JSFunctionWrapper::releaseAll);
}

// The number of a value for the integer rows: NaN fails silently, a throwing ToNumber fails with its
// exception pending.
bool numberOf(JSContext* cx, JS::HandleValue value, double* out)
{
    double number = 0;
    if (!jsb_number_intake(cx, value, &number) || std::isnan(number)) return false;
    *out = number;
    return true;
}

// The value's text as UTF-8 for the 64-bit rows; reports its own failures.
bool decimalTextOf(JSContext* cx, JS::HandleValue value, const char* function, JSUtf8String* text)
{
    JS::RootedString str(cx, value.isString() ? value.toString() : JS::ToString(cx, value));
    if (!str) {
        jsb_report_logged_error(cx, __FILE__, __LINE__, function, "Error converting value to string");
        return false;
    }
    text->set(str, cx);
    if (text->isEmpty()) {
        jsb_report_logged_error(cx, __FILE__, __LINE__, function, "Error encoding string");
        return false;
    }
    return true;
}

// Array-index names (0, 42) are element names; "-1", "01" or "4294967295" are not.
bool isArrayIndexName(const char* name)
{
    if (!name[0]) return false;
    if (name[0] == '0') return name[1] == 0;
    uint64_t n = 0;
    for (const char* c = name; *c; ++c) {
        if (*c < '0' || *c > '9') return false;
        n = n * 10 + static_cast<uint64_t>(*c - '0');
        if (n >= 4294967295ull) return false;
    }
    return true;
}

// The decimal text of a 32-bit integer, as printed by the reverse conversion.
bool intKeyOf(const char* name, int* out)
{
    errno = 0;
    char* end = nullptr;
    const long n = std::strtol(name, &end, 10);
    if (!name[0] || *end || errno == ERANGE || n < INT32_MIN || n > INT32_MAX) return false;
    char printed[16];
    std::snprintf(printed, sizeof(printed), "%ld", n);
    if (std::strcmp(printed, name) != 0) return false;
    *out = static_cast<int>(n);
    return true;
}

// One conversion of a value tree: its depth now, and the values it has made so far, a value that
// several arrays or objects share counted each time it is reached (it is converted each time).
struct ValueWalk {
    int depth = 0;
    long long values = 0;
    bool refused = false;
};

// Counts one more value; past the limit the conversion is refused, with one error the script can
// catch, and every loop of it stops.
bool countValue(JSContext* cx, ValueWalk* walk)
{
    if (walk->refused) return false;
    if (++walk->values <= vexel::limits::kMaxScriptValueItems) return true;
    walk->refused = true;
    jsb_raise_error(cx, "a value of more than %lld items (shared ones counted each time they are reached) is beyond "
                        "what a conversion makes",
                    vexel::limits::kMaxScriptValueItems);
    return false;
}

bool toValue(JSContext* cx, JS::HandleValue value, Value* out, ValueWalk* walk);
bool toValueMap(JSContext* cx, JS::HandleValue value, ValueMap* out, ValueWalk* walk);
bool toValueVector(JSContext* cx, JS::HandleValue value, ValueVector* out, ValueWalk* walk);
bool toValueMapIntKey(JSContext* cx, JS::HandleValue value, ValueMapIntKey* out, ValueWalk* walk);

// One level down the tree for `convert`, and back.
template <typename Convert>
bool oneLevelDown(ValueWalk* walk, Convert convert)
{
    ++walk->depth;
    const bool converted = convert();
    --walk->depth;
    return converted;
}

// The own enumerable properties, with each name's UTF-8 text and value, while `visit` answers true.
template <typename Visit>
bool forEachProperty(JSContext* cx, JS::HandleObject obj, Visit visit)
{
    JS::Rooted<JS::IdVector> ids(cx, JS::IdVector(cx));
    if (!JS_Enumerate(cx, obj, &ids)) return false;
    JS::RootedValue key(cx);
    JS::RootedValue property(cx);
    JS::RootedId id(cx);
    for (size_t i = 0; i < ids.length(); ++i) {
        id = ids[i];
        if (!JS_IdToValue(cx, id, &key)) return false;
        JS::RootedString keyString(cx, JS::ToString(cx, key));
        if (!keyString) return false;
        JSUtf8String name(keyString, cx);
        if (!JS_GetPropertyById(cx, obj, id, &property)) {
            JS_ClearPendingException(cx);
            continue;
        }
        if (!visit(name.get(), property)) return true;
    }
    return true;
}

bool toValue(JSContext* cx, JS::HandleValue value, Value* out, ValueWalk* walk)
{
    if (!countValue(cx, walk)) return false;
    if (value.isString()) {
        JSUtf8String text(value, cx);
        *out = Value(text.get());
        return true;
    }
    if (value.isNumber()) {
        *out = Value(value.toNumber());
        return true;
    }
    if (value.isBoolean()) {
        *out = Value(value.toBoolean());
        return true;
    }
    if (!value.isObject() || walk->depth >= vexel::limits::kMaxScriptValueDepth) return false;
    JS::RootedObject obj(cx, &value.toObject());
    bool isArray = false;
    if (!JS::IsArrayObject(cx, obj, &isArray)) return false;
    if (isArray) {
        ValueVector vector;
        if (!oneLevelDown(walk, [&] { return toValueVector(cx, value, &vector, walk); })) return false;
        *out = Value(std::move(vector));
        return true;
    }
    ValueMap map;
    if (!oneLevelDown(walk, [&] { return toValueMap(cx, value, &map, walk); })) return false;
    *out = Value(std::move(map));
    return true;
}

bool toValueMap(JSContext* cx, JS::HandleValue value, ValueMap* out, ValueWalk* walk)
{
    if (value.isNullOrUndefined()) return true;
    if (!value.isObject()) return false;
    JS::RootedObject obj(cx, &value.toObject());
    return forEachProperty(cx, obj, [&](const char* name, JS::HandleValue property) {
        if (isArrayIndexName(name)) return true;
        Value element;
        if (toValue(cx, property, &element, walk)) out->emplace(name, std::move(element));
        return !walk->refused;
    }) && !walk->refused;
}

bool toValueVector(JSContext* cx, JS::HandleValue value, ValueVector* out, ValueWalk* walk)
{
    if (!value.isObject()) return false;
    JS::RootedObject obj(cx, &value.toObject());
    bool isArray = false;
    uint32_t length = 0;
    if (!JS::IsArrayObject(cx, obj, &isArray) || !isArray || !jsb_array_length(cx, obj, &length)) return false;
    JS::RootedValue element(cx);
    for (uint32_t i = 0; i < length; ++i) {
        if (!JS_GetElement(cx, obj, i, &element)) {
            JS_ClearPendingException(cx);
            continue;
        }
        Value converted;
        if (toValue(cx, element, &converted, walk)) out->push_back(std::move(converted));
        if (walk->refused) return false;
    }
    return true;
}

bool toValueMapIntKey(JSContext* cx, JS::HandleValue value, ValueMapIntKey* out, ValueWalk* walk)
{
    if (value.isNullOrUndefined()) return true;
    if (!value.isObject()) return false;
    JS::RootedObject obj(cx, &value.toObject());
    return forEachProperty(cx, obj, [&](const char* name, JS::HandleValue property) {
        int key = 0;
        if (!intKeyOf(name, &key)) return true;
        Value element;
        if (toValue(cx, property, &element, walk)) out->emplace(key, std::move(element));
        return !walk->refused;
    }) && !walk->refused;
}

// A Value inside a container: undefined where Value_to_jsval gives null.
JS::Value elementOf(JSContext* cx, const Value& value)
{
    if (value.getType() == Value::Type::NONE || value.getType() == Value::Type::BYTE) return JS::UndefinedValue();
    return Value_to_jsval(cx, value);
}

// Sets one named property of an array object; a name that is an array index becomes an element.
void setNamedProperty(JSContext* cx, JS::HandleObject obj, const std::string& name, const Value& value)
{
    if (name.empty()) return;
    JS::RootedValue element(cx, elementOf(cx, value));
    if (!JS_SetProperty(cx, obj, name.c_str(), element)) JS_ClearPendingException(cx);
}

JSObject* newArray(JSContext* cx, size_t length)
{
    JSObject* global = ScriptingCore::getInstance()->getGlobalObject();
    if (!global) return nullptr;
    JSAutoRealm realm(cx, global);
    return JS::NewArrayObject(cx, length);
}

template <typename Read>
bool readArray(JSContext* cx, JS::HandleValue value, Read read)
{
    if (!value.isObject()) return false;
    JS::RootedObject obj(cx, &value.toObject());
    bool isArray = false;
    uint32_t length = 0;
    if (!JS::IsArrayObject(cx, obj, &isArray) || !isArray || !jsb_array_length(cx, obj, &length)) return false;
    JS::RootedValue element(cx);
    for (uint32_t i = 0; i < length; ++i) {
        if (!JS_GetElement(cx, obj, i, &element)) {
            JS_ClearPendingException(cx);
            continue;
        }
        if (!read(length, element)) return false;
    }
    return true;
}

} // namespace

// ---- Array lengths ----

bool jsb_array_length(JSContext* cx, JS::HandleObject array, uint32_t* length)
{
    uint32_t declared = 0;
    if (!JS::GetArrayLength(cx, array, &declared)) return false;
    if (declared > vexel::limits::kMaxScriptArrayLength) {
        jsb_raise_error(cx, "array length %u is beyond the %u elements a conversion reads", declared,
                        vexel::limits::kMaxScriptArrayLength);
        return false;
    }
    *length = declared;
    return true;
}

// ---- JSUtf8String ----

JSUtf8String::JSUtf8String(JS::HandleString str, JSContext* cx)
{
    set(str, cx);
}

JSUtf8String::JSUtf8String(JS::HandleValue value, JSContext* cx)
{
    setValue(value, cx);
}

void JSUtf8String::set(JS::HandleString str, JSContext* cx)
{
    _buffer.reset();
    if (!cx) cx = ScriptingCore::getInstance()->getGlobalContext();
    if (!cx || !str) return;
    _buffer = JS_EncodeStringToUTF8(cx, str);
}

void JSUtf8String::setValue(JS::HandleValue value, JSContext* cx)
{
    _buffer.reset();
    if (!value.isString()) return;
    if (!cx) cx = ScriptingCore::getInstance()->getGlobalContext();
    if (!cx) return;
    JS::RootedString str(cx, value.toString());
    set(str, cx);
}

// ---- JSFunctionWrapper ----

JSFunctionWrapper::JSFunctionWrapper(JSContext* cx, JS::HandleObject thisObj, JS::HandleValue fval)
    : _cx(cx), _jsthis(thisObj), _fval(fval)
{
    registerFunctionWrappers();
    liveFunctionWrappers().insert(this);
}

JSFunctionWrapper::~JSFunctionWrapper()
{
    liveFunctionWrappers().erase(this);
}

bool JSFunctionWrapper::invoke(unsigned argc, const JS::Value* argv, JS::MutableHandleValue result)
{
    if (!_cx) return false;
    JS::RootedValueVector args(_cx);
    for (unsigned i = 0; i < argc; ++i) {
        if (!args.append(argv[i])) return false;
    }
    return invoke(args, result);
}

bool JSFunctionWrapper::invoke(const JS::HandleValueArray& args, JS::MutableHandleValue result)
{
    ScriptingCore* core = ScriptingCore::getInstance();
    JSObject* global = core->getGlobalObject();
    if (!_cx || !global) return false;
    ScriptCallScope call(core);
    JSAutoRealm realm(_cx, global);
    JS::RootedObject thisObj(_cx, _jsthis ? _jsthis.get() : global);
    JS::RootedValue fval(_cx, _fval);
    return JS_CallFunctionValue(_cx, thisObj, fval, args, result);
}

void JSFunctionWrapper::traceAll(JSTracer* trc)
{
    for (JSFunctionWrapper* wrapper : liveFunctionWrappers()) {
        JS::TraceEdge(trc, &wrapper->_jsthis, "JSFunctionWrapper");
        JS::TraceEdge(trc, &wrapper->_fval, "JSFunctionWrapper");
    }
}

void JSFunctionWrapper::releaseAll(JSContext*)
{
    for (JSFunctionWrapper* wrapper : liveFunctionWrappers()) {
        wrapper->_jsthis = nullptr;
        wrapper->_fval = JS::UndefinedValue();
        wrapper->_cx = nullptr;
    }
}

// ---- Integers and sizes ----

bool jsval_to_int32(JSContext* cx, JS::HandleValue value, int32_t* out)
{
    double number = 0;
    if (!numberOf(cx, value, &number)) return false;
    *out = jsb_saturate<int32_t>(number);
    return true;
}

bool jsval_to_int(JSContext* cx, JS::HandleValue value, int* out)
{
    int32_t number = 0;
    if (!jsval_to_int32(cx, value, &number)) return false;
    *out = number;
    return true;
}

bool jsval_to_int32_alias(JSContext* cx, JS::HandleValue value, int* out)
{
    return jsval_to_int(cx, value, out);
}

bool jsval_to_uint32(JSContext* cx, JS::HandleValue value, uint32_t* out)
{
    double number = 0;
    if (!numberOf(cx, value, &number)) return false;
    *out = jsb_saturate<uint32_t>(number);
    return true;
}

bool jsval_to_ushort(JSContext* cx, JS::HandleValue value, unsigned short* out)
{
    int32_t number = 0;
    if (!jsval_to_int32(cx, value, &number)) return false;
    // The low 16 bits of the saturated 32-bit number.
    *out = static_cast<unsigned short>(static_cast<uint32_t>(number) & 0xffffu);
    return true;
}

bool jsval_to_uint16(JSContext* cx, JS::HandleValue value, uint16_t* out)
{
    unsigned short number = 0;
    if (!jsval_to_ushort(cx, value, &number)) return false;
    *out = number;
    return true;
}

bool jsval_to_ssize(JSContext* cx, JS::HandleValue value, ssize_t* out)
{
    int32_t number = 0;
    if (!jsval_to_int32(cx, value, &number)) return false;
    *out = number;
    return true;
}

bool jsval_to_long(JSContext* cx, JS::HandleValue value, long* out)
{
    JSUtf8String text;
    if (!decimalTextOf(cx, value, "jsval_to_long", &text)) return false;
    // strtol saturates at the type's limits and gives 0 for text without a leading number.
    *out = std::strtol(text.get(), nullptr, 10);
    return true;
}

bool jsval_to_long_long(JSContext* cx, JS::HandleValue value, long long* out)
{
    JSUtf8String text;
    if (!decimalTextOf(cx, value, "jsval_to_long_long", &text)) return false;
    *out = std::strtoll(text.get(), nullptr, 10);
    return true;
}

bool jsval_to_size_t(JSContext* cx, JS::HandleValue value, size_t* out)
{
    if (!out) return false;
    long number = 0;
    if (!jsval_to_long(cx, value, &number)) return false;
    *out = static_cast<size_t>(number);
    return true;
}

JS::Value int32_to_jsval(JSContext*, int32_t number)
{
    return JS::Int32Value(number);
}

JS::Value uint32_to_jsval(JSContext*, uint32_t number)
{
    return JS::NumberValue(number);
}

JS::Value ushort_to_jsval(JSContext*, unsigned short number)
{
    return JS::Int32Value(number);
}

JS::Value ssize_to_jsval(JSContext*, ssize_t number)
{
    return JS::Int32Value(static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(number) & 0xffffffffu)));
}

JS::Value long_to_jsval(JSContext* cx, long number)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%ld", number);
    return c_string_to_jsval(cx, text);
}

JS::Value long_long_to_jsval(JSContext* cx, long long number)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%lld", number);
    return c_string_to_jsval(cx, text);
}

// ---- Strings ----

namespace {

// The script string that stands for a text argument: a string as it is, a number in its text
// form; null for any other value.
JSString* textArgument(JSContext* cx, JS::HandleValue value)
{
    if (value.isString()) return value.toString();
    return value.isNumber() ? JS::ToString(cx, value) : nullptr;
}

} // namespace

bool jsval_to_std_string(JSContext* cx, JS::HandleValue value, std::string* out)
{
    JS::RootedString str(cx, textArgument(cx, value));
    if (!str) return false;
    JSUtf8String text(str, cx);
    if (text.isEmpty() && JS_GetStringLength(str) != 0) return false;
    *out = text.get();
    return true;
}

bool jsval_to_charptr(JSContext* cx, JS::HandleValue value, const char** out)
{
    JS::RootedString str(cx, value.isString() ? value.toString() : JS::ToString(cx, value));
    if (!str) {
        jsb_report_logged_error(cx, __FILE__, __LINE__, "jsval_to_charptr", "invalid string");
        return false;
    }
    JSUtf8String text(str, cx);
    __String* copy = __String::create(text.get());
    if (!copy) {
        jsb_report_logged_error(cx, __FILE__, __LINE__, "jsval_to_charptr", "Error creating string from UTF8");
        return false;
    }
    *out = copy->getCString();
    return true;
}

JS::Value c_string_to_jsval(JSContext* cx, const char* text, size_t length)
{
    if (!text) return JS::NullValue();
    if (length == static_cast<size_t>(-1)) length = std::strlen(text);
    if (length == 0) return JS::StringValue(JS_GetEmptyString(cx));
    JSObject* global = ScriptingCore::getInstance()->getGlobalObject();
    if (!global) return JS::NullValue();
    JSAutoRealm realm(cx, global);
    int units = 0;
    std::unique_ptr<char16_t[]> utf16(StringUtils::utf8ToUtf16Array(text, &units));
    if (!utf16 || units <= 0) return JS::NullValue();
    JSString* str = JS_NewUCStringCopyN(cx, utf16.get(), static_cast<size_t>(units));
    if (!str) {
        JS_ClearPendingException(cx);
        return JS::NullValue();
    }
    return JS::StringValue(str);
}

JS::Value charptr_to_jsval(JSContext* cx, const char* text)
{
    return c_string_to_jsval(cx, text);
}

JS::Value std_string_to_jsval(JSContext* cx, const std::string& text)
{
    return c_string_to_jsval(cx, text.c_str(), text.size());
}

bool jsval_to_whole_std_string(JSContext* cx, JS::HandleValue value, std::string* out)
{
    JS::RootedString str(cx, textArgument(cx, value));
    if (!str) return false;
    JSLinearString* linear = JS_EnsureLinearString(cx, str);
    if (!linear) return false;
    std::string text(JS::GetDeflatedUTF8StringLength(linear), '\0');
    JS::DeflateStringToUTF8Buffer(linear, mozilla::Span<char>(text.data(), text.size()));
    *out = std::move(text);
    return true;
}

JS::Value whole_std_string_to_jsval(JSContext* cx, const std::string& text)
{
    if (text.empty()) return JS::StringValue(JS_GetEmptyString(cx));
    JSObject* global = ScriptingCore::getInstance()->getGlobalObject();
    if (!global) return JS::NullValue();
    JSAutoRealm realm(cx, global);
    JSString* str = JS_NewStringCopyUTF8N(cx, JS::UTF8Chars(text.data(), text.size()));
    if (!str) {
        JS_ClearPendingException(cx);
        return JS::NullValue();
    }
    return JS::StringValue(str);
}

// ---- Opaque pointers ----

JS::Value opaque_to_jsval(JSContext* cx, void* pointer)
{
    const uint64_t handle = jsb_opaque_handle_for(pointer);
    JSObject* array = JS_NewUint32Array(cx, 2);
    if (!array) {
        JS_ClearPendingException(cx);
        return JS::NullValue();
    }
    bool shared = false;
    JS::AutoCheckCannotGC nogc;
    uint32_t* words = JS_GetUint32ArrayData(array, &shared, nogc);
    words[0] = static_cast<uint32_t>(handle >> 32);
    words[1] = static_cast<uint32_t>(handle & 0xffffffffu);
    return JS::ObjectValue(*array);
}

bool jsval_to_opaque(JSContext* cx, JS::HandleValue value, void** out)
{
    JS::RootedObject obj(cx);
    if (!JS_ValueToObject(cx, value, &obj)) {
        jsb_report_logged_error(cx, __FILE__, __LINE__, "jsval_to_opaque", "Error converting value to object");
        return false;
    }
    if (!obj || !JS_IsTypedArrayObject(obj)) {
        jsb_report_logged_error(cx, __FILE__, __LINE__, "jsval_to_opaque", "Not a TypedArray object");
        return false;
    }
    if (JS_GetTypedArrayByteLength(obj) != 8) {
        jsb_report_logged_error(cx, __FILE__, __LINE__, "jsval_to_opaque", "Invalid Typed Array length");
        return false;
    }
    uint32_t words[2];
    {
        bool shared = false;
        JS::AutoCheckCannotGC nogc;
        std::memcpy(words, JS_GetArrayBufferViewData(obj, &shared, nogc), sizeof(words));
    }
    const uint64_t handle = (static_cast<uint64_t>(words[0]) << 32) | words[1];
    if (!jsb_opaque_pointer_for(handle, out)) {
        jsb_report_logged_error(cx, __FILE__, __LINE__, "jsval_to_opaque", "Unknown opaque handle");
        return false;
    }
    return true;
}

// ---- Handles of the physics bindings ----

JS::Value c_class_to_jsval(JSContext* cx, void* handle, JS::HandleObject proto, const JSClass* jsclass,
                           const char* className)
{
    if (JSObject* existing = jsb_handle_table_get_jsobject(handle)) return JS::ObjectValue(*existing);
    JS::RootedObject obj(cx, JS_NewObjectWithGivenProto(cx, jsclass, proto));
    if (!obj || !jsb_cproxy_attach(obj, handle, 1)) {
        JS_ClearPendingException(cx);
        return JS::NullValue();
    }
    jsb_handle_table_add(obj, handle);
    return JS::ObjectValue(*obj);
}

bool jsval_to_c_class(JSContext* cx, JS::HandleValue value, void** handle, JSBCProxy** proxy)
{
    JS::RootedObject obj(cx);
    JSBCProxy* record = nullptr;
    if (!JS_ValueToObject(cx, value, &obj) || !obj || !(record = jsb_cproxy_of_jsobject(obj))) {
        jsb_report_logged_error(cx, __FILE__, __LINE__, "jsval_to_c_class", "Error converting jsval to object");
        return false;
    }
    *handle = record->handle;
    if (proxy) *proxy = record;
    return true;
}

// ---- Typed-array data ----

bool JSB_get_arraybufferview_dataptr(JSContext* cx, JS::HandleValue value, int32_t* count, void** data)
{
    JS::RootedObject obj(cx);
    if (!JS_ValueToObject(cx, value, &obj) || !obj) {
        jsb_report_logged_error(cx, __FILE__, __LINE__, "JSB_get_arraybufferview_dataptr",
                                "Error converting value to object");
        return false;
    }
    if (!JS_IsArrayBufferViewObject(obj)) {
        jsb_report_logged_error(cx, __FILE__, __LINE__, "JSB_get_arraybufferview_dataptr",
                                "Not an ArrayBufferView object");
        return false;
    }
    bool shared = false;
    JS::AutoCheckCannotGC nogc;
    *count = static_cast<int32_t>(JS_GetArrayBufferViewByteLength(obj));
    *data = JS_GetArrayBufferViewData(obj, &shared, nogc);
    return true;
}

bool JSB_jsval_typedarray_to_dataptr(JSContext* cx, JS::HandleValue value, int32_t* count, void** data,
                                     js::Scalar::Type expected, std::vector<unsigned char>* storage)
{
    const char* const function = "JSB_jsval_typedarray_to_dataptr";
    JS::RootedObject obj(cx);
    if (!JS_ValueToObject(cx, value, &obj) || !obj) {
        jsb_report_logged_error(cx, __FILE__, __LINE__, function, "Error converting value to object");
        return false;
    }
    const bool supported = expected == js::Scalar::Int8 || expected == js::Scalar::Uint8 ||
                           expected == js::Scalar::Int16 || expected == js::Scalar::Uint16 ||
                           expected == js::Scalar::Int32 || expected == js::Scalar::Uint32 ||
                           expected == js::Scalar::Float32;
    if (JS_IsTypedArrayObject(obj)) {
        if (JS_GetArrayBufferViewType(obj) != expected) {
            jsb_report_logged_error(cx, __FILE__, __LINE__, function, "TypedArray type different than expected type");
            return false;
        }
        if (!supported) {
            jsb_report_logged_error(cx, __FILE__, __LINE__, function, "Unsupported typedarray type");
            return false;
        }
        bool shared = false;
        JS::AutoCheckCannotGC nogc;
        *count = static_cast<int32_t>(JS_GetTypedArrayLength(obj));
        *data = JS_GetArrayBufferViewData(obj, &shared, nogc);
        return true;
    }
    bool isArray = false;
    uint32_t length = 0;
    if (!JS::IsArrayObject(cx, obj, &isArray) || !isArray) {
        jsb_report_logged_error(cx, __FILE__, __LINE__, function, "Object shall be a TypedArray or Sequence");
        return false;
    }
    if (!jsb_array_length(cx, obj, &length)) return false;
    if (length == 0) return true;
    if (expected != js::Scalar::Int32 && expected != js::Scalar::Uint32 && expected != js::Scalar::Float32) {
        jsb_report_logged_error(cx, __FILE__, __LINE__, function, "Unsupported typedarray type");
        return false;
    }
    // Every element of these three types is four bytes. The buffer grows with the elements read,
    // not with the length the array declares.
    std::vector<unsigned char> converted;
    JS::RootedValue element(cx);
    for (uint32_t i = 0; i < length; ++i) {
        if (!JS_GetElement(cx, obj, i, &element)) return false;
        double number = 0;
        if (!jsb_number_intake(cx, element, &number)) return false;
        unsigned char bytes[4];
        if (expected == js::Scalar::Float32) {
            const float f = static_cast<float>(number);
            std::memcpy(bytes, &f, 4);
        } else if (expected == js::Scalar::Int32) {
            const int32_t n = jsb_saturate<int32_t>(number);
            std::memcpy(bytes, &n, 4);
        } else {
            const uint32_t n = jsb_saturate<uint32_t>(number);
            std::memcpy(bytes, &n, 4);
        }
        if (!jsb_append(cx, &converted, bytes, bytes + 4)) return false;
    }
    storage->swap(converted);
    *count = static_cast<int32_t>(length);
    *data = storage->data();
    return true;
}

// ---- Value trees, vectors and maps ----

bool jsval_to_Value(JSContext* cx, JS::HandleValue value, Value* out)
{
    Value converted;
    ValueWalk walk;
    if (toValue(cx, value, &converted, &walk)) *out = std::move(converted);
    return !walk.refused;
}

JS::Value Value_to_jsval(JSContext* cx, const Value& value)
{
    switch (value.getType()) {
    case Value::Type::INTEGER:
        return JS::Int32Value(value.asInt());
    case Value::Type::FLOAT:
    case Value::Type::DOUBLE:
        return JS::DoubleValue(JS::CanonicalizeNaN(value.asDouble()));
    case Value::Type::BOOLEAN:
        return JS::BooleanValue(value.asBool());
    case Value::Type::STRING:
        return c_string_to_jsval(cx, value.asString().c_str());
    case Value::Type::VECTOR:
        return ValueVector_to_jsval(cx, value.asValueVector());
    case Value::Type::MAP:
        return ValueMap_to_jsval(cx, value.asValueMap());
    case Value::Type::INT_KEY_MAP:
        return ValueMapIntKey_to_jsval(cx, value.asIntKeyMap());
    default:
        return JS::NullValue();
    }
}

bool jsval_to_ValueMap(JSContext* cx, JS::HandleValue value, ValueMap* out)
{
    ValueWalk walk;
    return toValueMap(cx, value, out, &walk);
}

JS::Value ValueMap_to_jsval(JSContext* cx, const ValueMap& map)
{
    JS::RootedObject obj(cx, newArray(cx, 0));
    if (!obj) return JS::NullValue();
    for (const auto& entry : map) setNamedProperty(cx, obj, entry.first, entry.second);
    return JS::ObjectValue(*obj);
}

bool jsval_to_ValueVector(JSContext* cx, JS::HandleValue value, ValueVector* out)
{
    ValueWalk walk;
    return toValueVector(cx, value, out, &walk);
}

JS::Value ValueVector_to_jsval(JSContext* cx, const ValueVector& vector)
{
    JS::RootedObject obj(cx, newArray(cx, vector.size()));
    if (!obj) return JS::NullValue();
    JS::RootedValue element(cx);
    for (size_t i = 0; i < vector.size(); ++i) {
        element = elementOf(cx, vector[i]);
        if (!JS_SetElement(cx, obj, static_cast<uint32_t>(i), element)) {
            JS_ClearPendingException(cx);
            break;
        }
    }
    return JS::ObjectValue(*obj);
}

bool jsval_to_ValueMapIntKey(JSContext* cx, JS::HandleValue value, ValueMapIntKey* out)
{
    ValueWalk walk;
    return toValueMapIntKey(cx, value, out, &walk);
}

JS::Value ValueMapIntKey_to_jsval(JSContext* cx, const ValueMapIntKey& map)
{
    JS::RootedObject obj(cx, newArray(cx, 0));
    if (!obj) return JS::NullValue();
    for (const auto& entry : map) setNamedProperty(cx, obj, std::to_string(entry.first), entry.second);
    return JS::ObjectValue(*obj);
}

bool jsvals_variadic_to_ValueVector(JSContext* cx, const JS::Value* argv, unsigned argc, ValueVector* out)
{
    JS::RootedValue argument(cx);
    ValueWalk walk;
    for (unsigned i = 0; i < argc; ++i) {
        argument = argv[i];
        Value converted;
        if (toValue(cx, argument, &converted, &walk)) out->push_back(std::move(converted));
        if (walk.refused) return false;
    }
    return true;
}

bool jsval_to_std_vector_string(JSContext* cx, JS::HandleValue value, std::vector<std::string>* out)
{
    return readArray(cx, value, [&](uint32_t, JS::HandleValue element) {
        if (!element.isString()) {
            jsb_raise_error(cx, "not supported type in array");
            return false;
        }
        JSUtf8String text(element, cx);
        return jsb_push(cx, out, std::string(text.get()));
    });
}

JS::Value std_vector_string_to_jsval(JSContext* cx, const std::vector<std::string>& vector)
{
    JS::RootedObject obj(cx, newArray(cx, vector.size()));
    if (!obj) return JS::NullValue();
    JS::RootedValue element(cx);
    for (size_t i = 0; i < vector.size(); ++i) {
        element = c_string_to_jsval(cx, vector[i].c_str(), vector[i].size());
        if (!JS_SetElement(cx, obj, static_cast<uint32_t>(i), element)) {
            JS_ClearPendingException(cx);
            break;
        }
    }
    return JS::ObjectValue(*obj);
}

bool jsval_to_std_vector_int(JSContext* cx, JS::HandleValue value, std::vector<int>* out)
{
    return readArray(cx, value, [&](uint32_t, JS::HandleValue element) {
        if (!element.isNumber()) {
            jsb_raise_error(cx, "not supported type in array");
            return false;
        }
        return jsb_push(cx, out, static_cast<int>(jsb_saturate<int32_t>(element.toNumber())));
    });
}

bool jsval_to_std_vector_float(JSContext* cx, JS::HandleValue value, std::vector<float>* out)
{
    return readArray(cx, value, [&](uint32_t, JS::HandleValue element) {
        if (!element.isNumber()) {
            jsb_raise_error(cx, "not supported type in array");
            return false;
        }
        return jsb_push(cx, out, static_cast<float>(element.toNumber()));
    });
}

JS::Value std_vector_float_to_jsval(JSContext* cx, const std::vector<float>& vector)
{
    JS::RootedObject obj(cx, newArray(cx, vector.size()));
    if (!obj) return JS::NullValue();
    JS::RootedValue element(cx);
    for (size_t i = 0; i < vector.size(); ++i) {
        element = JS::NumberValue(vector[i]);
        if (!JS_SetElement(cx, obj, static_cast<uint32_t>(i), element)) {
            JS_ClearPendingException(cx);
            break;
        }
    }
    return JS::ObjectValue(*obj);
}

bool jsval_to_std_map_string_string(JSContext* cx, JS::HandleValue value, std::map<std::string, std::string>* out)
{
    if (value.isNullOrUndefined()) return true;
    if (!value.isObject()) return false;
    JS::RootedObject obj(cx, &value.toObject());
    return forEachProperty(cx, obj, [&](const char* name, JS::HandleValue property) {
        if (isArrayIndexName(name) || !property.isString()) return true;
        JSUtf8String text(property, cx);
        (*out)[name] = text.get();
        return true;
    });
}
