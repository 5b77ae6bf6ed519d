// The search-path and file-reading functions of FileUtils, the property-list parser, console.log and
// the hand-made script classes EventKeyboard, PolygonInfo and AutoPolygon.

#include "vexel/scripting/js-bindings/manual/vexel_specifics.h"

#include <js/Array.h>
#include <js/Conversions.h>
#include <js/ArrayBuffer.h>
#include <js/Object.h>
#include <js/PropertyAndElement.h>
#include <js/PropertySpec.h>
#include <js/experimental/TypedData.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "vexel/core/VXEventKeyboard.h"
#include "vexel/core/VXLog.h"
#include "vexel/platform/VXFileUtils.h"
#include "vexel/platform/VXSAXParser.h"
#include "vexel/scene/VXAutoPolygon.h"
#include "vexel/scripting/js-bindings/manual/ScriptingCore.h"
#include "vexel/scripting/js-bindings/manual/js_bindings_errors.h"
#include "vexel/scripting/js-bindings/manual/js_manual_conversions.h"
#include "vexel/scripting/js-bindings/manual/js_proxy_tables.h"
#include "vexel/scripting/js-bindings/manual/jsb_file_utils_confined.h"
#include "vexel/scripting/js-bindings/manual/vexel_specifics_support.h"

using namespace vexel;

namespace {

// ---- Texts and arrays ----

// The string elements of a script array, in order; other elements are dropped.
bool jsval_to_string_vector(JSContext* cx, JS::HandleValue value, std::vector<std::string>* out)
{
    JS::RootedObject obj(cx);
    if (!JS_ValueToObject(cx, value, &obj)) {
        JS_ClearPendingException(cx);
        jsb_report_logged_error(cx, __FILE__, __LINE__, "jsval_to_string_vector", "Error converting value to object");
        return false;
    }
    bool isArray = false;
    if (!obj || !JS::IsArrayObject(cx, obj, &isArray) || !isArray) {
        JS_ClearPendingException(cx);
        jsb_report_logged_error(cx, __FILE__, __LINE__, "jsval_to_string_vector", "Object must be an array");
        return false;
    }
    uint32_t length = 0;
    if (!jsb_array_length(cx, obj, &length)) return false;
    JS::RootedValue element(cx);
    for (uint32_t i = 0; i < length; ++i) {
        if (!JS_GetElement(cx, obj, i, &element)) {
            JS_ClearPendingException(cx);
            continue;
        }
        if (!element.isString()) continue;
        JSUtf8String text(element, cx);
        if (!jsb_push(cx, out, std::string(text.get()))) return false;
    }
    return true;
}

JS::Value string_vector_to_jsval(JSContext* cx, const std::vector<std::string>& texts)
{
    JS::RootedObject array(cx, JS::NewArrayObject(cx, 0));
    if (!array) return JS::NullValue();
    JS::RootedValue element(cx);
    for (size_t i = 0; i < texts.size(); ++i) {
        element = std_string_to_jsval(cx, texts[i]);
        if (!JS_SetElement(cx, array, static_cast<uint32_t>(i), element)) break;
    }
    return JS::ObjectValue(*array);
}

FileUtils* thisFileUtils(JSContext* cx, const JS::CallArgs& args, const char* name)
{
    auto* files = static_cast<FileUtils*>(nullptr);
    JS::RootedObject thisObj(cx);
    if (args.computeThis(cx, &thisObj)) {
        // FileUtils is no engine object: its script object holds the native without a class check
        // of its own, so only the shared instance is accepted.
        void* native = jsb_native_of(thisObj);
        if (native && native == FileUtils::getInstance()) files = FileUtils::getInstance();
    } else {
        JS_ClearPendingException(cx);
    }
    if (!files) jsb_report_logged_error(cx, __FILE__, __LINE__, name, "Invalid Native Object");
    return files;
}

bool searchListSetter(JSContext* cx, unsigned argc, JS::Value* vp, const char* name,
                      void (*set)(FileUtils*, const std::vector<std::string>&))
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    FileUtils* files = thisFileUtils(cx, args, name);
    if (!files) return false;
    if (argc != 1) {
        jsb_raise_error(cx, "wrong number of arguments: %u, was expecting %u", argc, 1u);
        return false;
    }
    std::vector<std::string> list;
    if (!jsval_to_string_vector(cx, args[0], &list)) {
        jsb_report_logged_error(cx, __FILE__, __LINE__, name, "Error processing arguments");
        return false;
    }
    set(files, list);
    args.rval().setUndefined();
    return true;
}

bool searchListGetter(JSContext* cx, unsigned argc, JS::Value* vp, const char* name,
                      const std::vector<std::string>& (FileUtils::*get)() const)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    FileUtils* files = thisFileUtils(cx, args, name);
    if (!files) return false;
    if (argc != 0) {
        jsb_raise_error(cx, "wrong number of arguments: %u, was expecting %u", argc, 0u);
        return false;
    }
    const std::vector<std::string> list = (files->*get)();
    args.rval().set(string_vector_to_jsval(cx, list));
    return true;
}

// ---- Property lists ----

// Builds the value tree of a property list while the SAX walk runs. Keys and strings keep their text
// as it is (quotes and backslashes included), dates and data become strings, integers and reals
// numbers; a key without a value is dropped.
class PlistTreeBuilder : public SAXDelegator {
public:
    void startElement(void*, const char* name, const char**) override
    {
        _text.clear();
        _storing = true;
        const std::string element = name;
        if (element == "dict") open(Value(ValueMap()));
        else if (element == "array") open(Value(ValueVector()));
    }

    void endElement(void*, const char* name) override
    {
        _storing = false;
        const std::string element = name;
        if (element == "dict" || element == "array") close();
        else if (element == "key") _key = singleLine(_text), _hasKey = true;
        else if (element == "string" || element == "date" || element == "data") add(Value(singleLine(_text)));
        else if (element == "true") add(Value(true));
        else if (element == "false") add(Value(false));
        else if (element == "integer") add(integerValue(_text));
        else if (element == "real") add(Value(std::strtod(_text.c_str(), nullptr)));
        _text.clear();
    }

    void textHandler(void*, const char* s, size_t length) override
    {
        if (_storing) _text.append(s, length);
    }

    // The root value; false when the document held none or left a container open.
    bool result(Value* out) const
    {
        if (!_hasRoot || !_open.empty()) return false;
        *out = _root;
        return true;
    }

private:
    struct Open {
        Value value;
        std::string key;
        bool hasKey = false;
    };

    // Texts of a property list come back on one line: each line feed becomes a space.
    static std::string singleLine(std::string text)
    {
        std::replace(text.begin(), text.end(), '\n', ' ');
        return text;
    }

    static Value integerValue(const std::string& text)
    {
        const double number = std::strtod(text.c_str(), nullptr);
        if (std::fabs(number) <= 2147483647.0) return Value(static_cast<int>(number));
        return Value(number);
    }

    void open(Value container)
    {
        _open.push_back({std::move(container), _key, _hasKey});
        _hasKey = false;
    }

    void close()
    {
        if (_open.empty()) return;
        Open top = std::move(_open.back());
        _open.pop_back();
        _key = top.key;
        _hasKey = top.hasKey;
        add(std::move(top.value));
    }

    void add(Value value)
    {
        if (_open.empty()) {
            if (!_hasRoot) _root = std::move(value), _hasRoot = true;
            _hasKey = false;
            return;
        }
        Value& parent = _open.back().value;
        if (parent.getType() == Value::Type::MAP) {
            if (_hasKey) parent.asValueMap()[_key] = std::move(value);
        } else {
            parent.asValueVector().push_back(std::move(value));
        }
        _hasKey = false;
    }

    std::vector<Open> _open;
    std::string _text;
    std::string _key;
    bool _hasKey = false;
    bool _storing = false;
    Value _root;
    bool _hasRoot = false;
};

// The script value of a parsed property list: dictionaries become plain objects (as JSON text would
// make them, so that JSON.stringify keeps their entries), arrays arrays.
bool plistValue_to_jsval(JSContext* cx, const Value& value, JS::MutableHandleValue out)
{
    if (value.getType() == Value::Type::MAP) {
        JS::RootedObject obj(cx, JS_NewPlainObject(cx));
        if (!obj) return false;
        JS::RootedValue property(cx);
        for (const auto& entry : value.asValueMap()) {
            if (!plistValue_to_jsval(cx, entry.second, &property)) return false;
            JS::RootedString name(cx, JS_NewStringCopyUTF8N(cx, JS::UTF8Chars(entry.first.data(), entry.first.size())));
            JS::RootedId id(cx);
            if (!name || !JS_StringToId(cx, name, &id) || !JS_SetPropertyById(cx, obj, id, property)) return false;
        }
        out.setObject(*obj);
        return true;
    }
    if (value.getType() == Value::Type::VECTOR) {
        const ValueVector& items = value.asValueVector();
        JS::RootedObject array(cx, JS::NewArrayObject(cx, 0));
        if (!array) return false;
        JS::RootedValue element(cx);
        for (size_t i = 0; i < items.size(); ++i) {
            if (!plistValue_to_jsval(cx, items[i], &element)) return false;
            if (!JS_SetElement(cx, array, static_cast<uint32_t>(i), element)) return false;
        }
        out.setObject(*array);
        return true;
    }
    out.set(Value_to_jsval(cx, value));
    return true;
}

// The parser behind the script object of PlistParser.getInstance; made once, never destroyed.
SAXParser* sharedPlistParser()
{
    static SAXParser* parser = [] {
        auto* p = new SAXParser();
        p->init("UTF-8");
        return p;
    }();
    return parser;
}

// ---- Hand-made classes ----

// PolygonInfo and AutoPolygon objects own their natives, kept in slot 0: the script object's life
// decides, and the finalizer deletes the native.
template <typename T>
T* ownedNative(JSObject* obj, const JSClass* jsclass)
{
    if (!obj || JS::GetClass(obj) != jsclass) return nullptr;
    return JS::GetMaybePtrFromReservedSlot<T>(obj, 0);
}

template <typename T>
void finalizeOwned(JS::GCContext*, JSObject* obj)
{
    delete JS::GetMaybePtrFromReservedSlot<T>(obj, 0);
    JS::SetReservedSlot(obj, 0, JS::UndefinedValue());
}

const JSClassOps kPolygonInfoOps = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, finalizeOwned<PolygonInfo>,
                                    nullptr, nullptr, nullptr};
const JSClass kPolygonInfoClass = {"PolygonInfo", JSCLASS_HAS_RESERVED_SLOTS(1) | JSCLASS_FOREGROUND_FINALIZE,
                                   &kPolygonInfoOps, nullptr, nullptr, nullptr};
const JSClassOps kAutoPolygonOps = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, finalizeOwned<AutoPolygon>,
                                    nullptr, nullptr, nullptr};
const JSClass kAutoPolygonClass = {"AutoPolygon", JSCLASS_HAS_RESERVED_SLOTS(1) | JSCLASS_FOREGROUND_FINALIZE,
                                   &kAutoPolygonOps, nullptr, nullptr, nullptr};
const JSClassOps kEventKeyboardOps = {};
const JSClass kEventKeyboardClass = {"EventKeyboard", JSB_BOUND_CLASS_FLAGS, &kEventKeyboardOps, nullptr, nullptr, nullptr};
const JSClassOps kPlistParserOps = {};
const JSClass kPlistParserClass = {"PlistParser", JSB_BOUND_CLASS_FLAGS, &kPlistParserOps, nullptr, nullptr, nullptr};

JSTypeClass* recordFor(const JSClass* jsclass, const char* typeName)
{
    JSTypeClass* record = jsb_type_class_for_name(typeName);
    return record && record->jsclass == jsclass ? record : nullptr;
}

// A new object of an owned class holding the native; the native is deleted when none can be made.
template <typename T>
JSObject* newOwned(JSContext* cx, const JSClass* jsclass, T* native)
{
    JSTypeClass* record = recordFor(jsclass, typeid(T).name());
    JS::RootedObject proto(cx, record ? record->proto.get() : nullptr);
    JSObject* obj = proto ? JS_NewObjectWithGivenProto(cx, jsclass, proto) : nullptr;
    if (!obj) {
        delete native;
        return nullptr;
    }
    JS::SetReservedSlot(obj, 0, JS::PrivateValue(native));
    return obj;
}


PolygonInfo* thisPolygonInfo(JSContext* cx, const JS::CallArgs& args, const char* name, bool logged)
{
    JS::RootedObject thisObj(cx);
    if (!args.computeThis(cx, &thisObj)) JS_ClearPendingException(cx);
    auto* info = ownedNative<PolygonInfo>(thisObj, &kPolygonInfoClass);
    if (info) return info;
    if (logged) jsb_report_logged_error(cx, __FILE__, __LINE__, name, "%s : Invalid Native Object", name);
    else jsb_raise_error(cx, "%s : Invalid native object.", name);
    return nullptr;
}

template <typename F>
bool polygonInfoCount(JSContext* cx, unsigned argc, JS::Value* vp, const char* name, F read)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    PolygonInfo* info = thisPolygonInfo(cx, args, name, true);
    if (!info) return false;
    if (argc != 0) {
        jsb_raise_error(cx, "%s : wrong number of arguments: %u, was expecting %u", name, argc, 0u);
        return false;
    }
    args.rval().set(read(cx, info));
    return true;
}

bool js_vexel_PolygonInfo_getArea(JSContext* cx, unsigned argc, JS::Value* vp)
{
    return polygonInfoCount(cx, argc, vp, "js_vexel_PolygonInfo_getArea", [](JSContext*, PolygonInfo* info) {
        return JS::NumberValue(static_cast<double>(info->getArea()));
    });
}

bool js_vexel_PolygonInfo_getTriaglesCount(JSContext* cx, unsigned argc, JS::Value* vp)
{
    return polygonInfoCount(cx, argc, vp, "js_vexel_PolygonInfo_getTriaglesCount", [](JSContext* c, PolygonInfo* info) {
        return uint32_to_jsval(c, static_cast<uint32_t>(info->getTriaglesCount()));
    });
}

bool js_vexel_PolygonInfo_getVertCount(JSContext* cx, unsigned argc, JS::Value* vp)
{
    return polygonInfoCount(cx, argc, vp, "js_vexel_PolygonInfo_getVertCount", [](JSContext* c, PolygonInfo* info) {
        return uint32_to_jsval(c, static_cast<uint32_t>(info->getVertCount()));
    });
}

bool js_get_PolygonInfo_rect(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    PolygonInfo* info = thisPolygonInfo(cx, args, "js_get_PolygonInfo_rect", false);
    if (!info) return false;
    args.rval().set(Rect_to_jsval(cx, info->rect));
    return !args.rval().isNull();
}

bool js_set_PolygonInfo_rect(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    PolygonInfo* info = thisPolygonInfo(cx, args, "js_set_PolygonInfo_rect", false);
    if (!info) return false;
    if (!jsval_to_Rect(cx, args.get(0), &info->rect)) JS_ClearPendingException(cx);
    args.rval().setUndefined();
    return true;
}

bool js_get_PolygonInfo_filename(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    PolygonInfo* info = thisPolygonInfo(cx, args, "js_get_PolygonInfo_filename", false);
    if (!info) return false;
    args.rval().set(std_string_to_jsval(cx, info->filename));
    return !args.rval().isNull();
}

bool js_set_PolygonInfo_filename(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    PolygonInfo* info = thisPolygonInfo(cx, args, "js_set_PolygonInfo_filename", false);
    if (!info) return false;
    if (!jsval_to_std_string(cx, args.get(0), &info->filename)) JS_ClearPendingException(cx);
    args.rval().setUndefined();
    return true;
}

bool js_vexel_PolygonInfo_constructor(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    JS::RootedObject obj(cx, newOwned(cx, &kPolygonInfoClass, new PolygonInfo()));
    if (!obj) return false;
    jsb_call_script_ctor(cx, obj, args);
    args.rval().setObject(*obj);
    return true;
}

bool js_vexel_AutoPolygon_constructor(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    std::string file;
    if (!jsval_to_std_string(cx, args.get(0), &file)) {
        jsb_report_logged_error(cx, __FILE__, __LINE__, "js_vexel_AutoPolygon_constructor",
                                "js_vexel_AutoPolygon_constructor : Error processing arguments");
        return false;
    }
    JS::RootedObject obj(cx, newOwned(cx, &kAutoPolygonClass, new AutoPolygon(file)));
    if (!obj) return false;
    jsb_call_script_ctor(cx, obj, args);
    args.rval().setObject(*obj);
    return true;
}

bool readUnitNumber(JSContext* cx, JS::HandleValue value, float* out)
{
    double number = 0;
    if (!jsb_number_intake(cx, value, &number) || std::isnan(number)) return false;
    *out = static_cast<float>(number);
    return true;
}

bool js_vexel_AutoPolygon_generatePolygon(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    const char* name = "js_vexel_AutoPolygon_generatePolygon";
    if (argc < 1 || argc > 4) {
        jsb_raise_error(cx, "%s : wrong number of arguments", name);
        return false;
    }
    std::string file;
    Rect rect = Rect::ZERO;
    float epsilon = 2.0f;
    float threshold = 0.05f;
    if (!jsval_to_std_string(cx, args[0], &file) || (argc >= 2 && !jsval_to_Rect(cx, args[1], &rect)) ||
        (argc >= 3 && !readUnitNumber(cx, args[2], &epsilon)) || (argc == 4 && !readUnitNumber(cx, args[3], &threshold))) {
        jsb_report_logged_error(cx, __FILE__, __LINE__, name, "%s : Error processing arguments", name);
        return false;
    }
    auto* info = new PolygonInfo(AutoPolygon::generatePolygon(file, rect, epsilon, threshold));
    JSObject* obj = newOwned(cx, &kPolygonInfoClass, info);
    if (!obj) return false;
    args.rval().setObject(*obj);
    return true;
}

bool js_vexel_EventKeyboard_constructor(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    const char* name = "js_vexel_EventKeyboard_constructor";
    ScriptingCore* core = ScriptingCore::getInstance();
    JS::RootedValue global(cx, JS::ObjectValue(*core->getGlobalObject()));
    JS::RootedValueVector argv(cx);
    for (unsigned i = 0; i < argc; ++i) {
        if (!argv.append(args[i])) return false;
    }
    JS::RootedValue keyValue(cx);
    core->callFunctionOnOwner(global, "parseKeyCode", argv, &keyValue);
    int32_t keyCode = 0;
    if (!jsval_to_int32(cx, keyValue, &keyCode)) {
        jsb_report_logged_error(cx, __FILE__, __LINE__, name, "%s : Error processing arguments", name);
        return false;
    }
    const bool pressed = argc >= 2 && JS::ToBoolean(args[1]);
    auto* event = new EventKeyboard(static_cast<EventKeyboard::KeyCode>(keyCode), pressed);
    event->autorelease();
    JSTypeClass* record = recordFor(&kEventKeyboardClass, typeid(EventKeyboard).name());
    JS::RootedObject proto(cx, record ? record->proto.get() : nullptr);
    JS::RootedObject obj(cx, proto ? JS_NewObjectWithGivenProto(cx, &kEventKeyboardClass, proto) : nullptr);
    if (!obj || !jsb_proxy_new(static_cast<Ref*>(event), obj)) return false;
    args.rval().setObject(*obj);
    return true;
}

bool js_is_native_obj(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgsFromVp(argc, vp).rval().setBoolean(true);
    return true;
}

constexpr unsigned kClassFlags = JSPROP_ENUMERATE | JSPROP_PERMANENT;

const JSPropertySpec kNativeObjProperties[] = {JS_PSG("__nativeObj", js_is_native_obj, kClassFlags), JS_PS_END};

const JSPropertySpec kPolygonInfoProperties[] = {
    JS_PSG("__nativeObj", js_is_native_obj, kClassFlags),
    JS_PSGS("rect", js_get_PolygonInfo_rect, js_set_PolygonInfo_rect, kClassFlags),
    JS_PSGS("filename", js_get_PolygonInfo_filename, js_set_PolygonInfo_filename, kClassFlags),
    JS_PS_END};

const JSFunctionSpec kPolygonInfoFunctions[] = {
    JS_FN("getArea", js_vexel_PolygonInfo_getArea, 0, kClassFlags),
    JS_FN("getTriaglesCount", js_vexel_PolygonInfo_getTriaglesCount, 0, kClassFlags),
    JS_FN("getVertCount", js_vexel_PolygonInfo_getVertCount, 0, kClassFlags),
    JS_FS_END};

const JSFunctionSpec kAutoPolygonStatics[] = {
    JS_FN("generatePolygon", js_vexel_AutoPolygon_generatePolygon, 1, kClassFlags), JS_FS_END};

const JSFunctionSpec kPlistParserFunctions[] = {
    JS_FN("parse", js_PlistParser_parse, 1, JSPROP_READONLY | JSPROP_PERMANENT), JS_FS_END};

// Creates the class in its namespace and records it for the native type unless a record exists.
bool defineClass(JSContext* cx, JS::HandleObject ns, JS::HandleObject parentProto, const JSClass* jsclass,
                 JSNative constructor, const JSPropertySpec* properties, const JSFunctionSpec* functions,
                 const JSFunctionSpec* statics, const char* typeName)
{
    JS::RootedObject proto(cx, JS_InitClass(cx, ns, parentProto, jsclass, constructor, 0, properties, functions,
                                            nullptr, statics));
    if (!proto) return false;
    if (!jsb_type_class_for_name(typeName)) jsb_register_class_named(typeName, jsclass, proto, parentProto);
    return true;
}

} // namespace

// ---- FileUtils ----

bool js_vexel_VXFileUtils_setSearchResolutionsOrder(JSContext* cx, unsigned argc, JS::Value* vp)
{
    return searchListSetter(cx, argc, vp, "js_vexel_VXFileUtils_setSearchResolutionsOrder",
                            jsb_files_setSearchResolutionsOrder);
}

bool js_vexel_VXFileUtils_setSearchPaths(JSContext* cx, unsigned argc, JS::Value* vp)
{
    return searchListSetter(cx, argc, vp, "js_vexel_VXFileUtils_setSearchPaths", jsb_files_setSearchPaths);
}

bool js_vexel_VXFileUtils_getSearchPaths(JSContext* cx, unsigned argc, JS::Value* vp)
{
    return searchListGetter(cx, argc, vp, "js_vexel_VXFileUtils_getSearchPaths", &FileUtils::getSearchPaths);
}

bool js_vexel_VXFileUtils_getSearchResolutionsOrder(JSContext* cx, unsigned argc, JS::Value* vp)
{
    return searchListGetter(cx, argc, vp, "js_vexel_VXFileUtils_getSearchResolutionsOrder",
                            &FileUtils::getSearchResolutionsOrder);
}

bool js_vexel_VXFileUtils_getDataFromFile(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    const char* name = "js_vexel_VXFileUtils_getDataFromFile";
    FileUtils* files = thisFileUtils(cx, args, name);
    if (!files) return false;
    if (argc != 1) {
        jsb_raise_error(cx, "wrong number of arguments: %u, was expecting %u", argc, 1u);
        return false;
    }
    std::string path;
    if (!jsval_to_std_string(cx, args[0], &path)) {
        jsb_report_logged_error(cx, __FILE__, __LINE__, name, "Error processing arguments");
        return false;
    }
    Data data = jsb_files_getDataFromFile(files, path);
    JS::RootedObject array(cx, data.isNull() ? nullptr : JS_NewUint8Array(cx, static_cast<size_t>(data.getSize())));
    if (!array) {
        JS_ClearPendingException(cx);
        jsb_raise_error(cx, "get file(%s) data fails", path.c_str());
        return false;
    }
    {
        bool shared = false;
        JS::AutoCheckCannotGC nogc;
        std::memcpy(JS_GetUint8ArrayData(array, &shared, nogc), data.getBytes(), static_cast<size_t>(data.getSize()));
    }
    args.rval().setObject(*array);
    return true;
}

bool js_vexel_FileUtils_createDictionaryWithContentsOfFile(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    const char* name = "js_vexel_FileUtils_createDictionaryWithContentsOfFile";
    if (!thisFileUtils(cx, args, name)) return false;
    if (argc != 1) {
        jsb_raise_error(cx, "wrong number of arguments: %u, was expecting %u", argc, 1u);
        return false;
    }
    std::string path;
    if (!jsval_to_std_string(cx, args[0], &path)) {
        jsb_report_logged_error(cx, __FILE__, __LINE__, name, "Error processing arguments");
        return false;
    }
    args.rval().set(ValueMap_to_jsval(cx, jsb_files_getValueMapFromFile(FileUtils::getInstance(), path)));
    return true;
}

// ---- Property lists ----

bool js_PlistParser_getInstance(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    args.rval().set(jsb_core::objectOrNull(jsb_get_or_create_jsobject(cx, sharedPlistParser())));
    return true;
}

bool js_PlistParser_parse(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 1) {
        jsb_raise_error(cx, "js_PlistParser_parse : wrong number of arguments: %u, was expecting %u", argc, 1u);
        return false;
    }
    std::string text;
    if (!jsval_to_std_string(cx, args[0], &text)) {
        jsb_report_logged_error(cx, __FILE__, __LINE__, "js_PlistParser_parse", "Error processing arguments");
        return false;
    }
    // The value is built from the parsed document itself: no text round trip that quotes, escapes,
    // dates or leading zeros could break.
    PlistTreeBuilder builder;
    SAXParser parser;
    parser.init("UTF-8");
    parser.setDelegator(&builder);
    Value root;
    if (!parser.parse(text.c_str(), text.size()) || !builder.result(&root)) {
        jsb_raise_error(cx, "js_PlistParser_parse : parse error");
        return false;
    }
    JS::RootedValue result(cx);
    if (!plistValue_to_jsval(cx, root, &result)) return false;
    args.rval().set(result);
    return true;
}

// ---- console ----

bool js_console_log(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 1) {
        jsb_raise_error(cx, "js_console_log : wrong number of arguments");
        return false;
    }
    std::string text;
    if (!jsval_to_std_string(cx, args[0], &text)) {
        jsb_report_logged_error(cx, __FILE__, __LINE__, "js_console_log", "js_console_log : Error processing arguments");
        return false;
    }
    log("%s", text.c_str());
    args.rval().setUndefined();
    return true;
}

// ---- Class registration ----

bool jsb_register_EventKeyboard(JSContext* cx, JS::HandleObject vx)
{
    JSTypeClass* event = jsb_type_class_for_name(typeid(Event).name());
    JS::RootedObject parent(cx, event ? event->proto.get() : nullptr);
    return defineClass(cx, vx, parent, &kEventKeyboardClass, js_vexel_EventKeyboard_constructor, kNativeObjProperties,
                       nullptr, nullptr, typeid(EventKeyboard).name());
}

bool jsb_register_PolygonInfo(JSContext* cx, JS::HandleObject jsb)
{
    return defineClass(cx, jsb, nullptr, &kPolygonInfoClass, js_vexel_PolygonInfo_constructor, kPolygonInfoProperties,
                       kPolygonInfoFunctions, nullptr, typeid(PolygonInfo).name());
}

bool jsb_register_AutoPolygon(JSContext* cx, JS::HandleObject jsb)
{
    return defineClass(cx, jsb, nullptr, &kAutoPolygonClass, js_vexel_AutoPolygon_constructor, kNativeObjProperties,
                       nullptr, kAutoPolygonStatics, typeid(AutoPolygon).name());
}

bool jsb_register_PlistParser(JSContext* cx, JS::HandleObject vx)
{
    // A generated PlistParser class, when there is one, is kept: only its two functions are added.
    if (jsb_type_class_for_name(typeid(SAXParser).name())) return true;
    return defineClass(cx, vx, nullptr, &kPlistParserClass, nullptr, kNativeObjProperties, kPlistParserFunctions,
                       nullptr, typeid(SAXParser).name());
}

PolygonInfo* jsb_polygon_info_of(JSObject* obj)
{
    return ownedNative<PolygonInfo>(obj, &kPolygonInfoClass);
}
