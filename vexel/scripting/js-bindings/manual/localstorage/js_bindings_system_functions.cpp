#include "vexel/scripting/js-bindings/manual/localstorage/js_bindings_system_functions.h"

#include <js/PropertyAndElement.h>
#include <js/String.h>

#include <cstdint>
#include <string>

#include "vexel/core/VXLimits.h"
#include "vexel/platform/VXFileUtils.h"
#include "vexel/platform/VXLocalStorage.h"
#include "vexel/scripting/js-bindings/manual/js_bindings_errors.h"
#include "vexel/scripting/js-bindings/manual/js_manual_conversions.h"

using namespace vexel;

namespace {

bool argcIs(JSContext* cx, unsigned argc, unsigned expected, const char* function)
{
    if (argc == expected) return true;
    jsb_report_logged_error(cx, __FILE__, __LINE__, function, "Invalid number of arguments");
    return false;
}

// The bytes stored for a script string: its UTF-8 form, zero characters kept, and each lone
// surrogate (which UTF-8 has no form for) in the three bytes that UTF-8 gives the other codes of
// its size, so that every string comes back as it was stored and distinct strings stay distinct
// keys. A string with neither is the UTF-8 it was always stored as.
void appendStoredForm(const std::u16string& units, std::string* out)
{
    for (size_t i = 0; i < units.size(); ++i) {
        uint32_t code = units[i];
        const bool high = code >= 0xD800 && code <= 0xDBFF;
        if (high && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            code = 0x10000 + ((code - 0xD800) << 10) + (units[++i] - 0xDC00);
        }
        if (code < 0x80) {
            out->push_back(static_cast<char>(code));
        } else if (code < 0x800) {
            out->push_back(static_cast<char>(0xC0 | (code >> 6)));
            out->push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            out->push_back(static_cast<char>(0xE0 | (code >> 12)));
            out->push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out->push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else {
            out->push_back(static_cast<char>(0xF0 | (code >> 18)));
            out->push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
            out->push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out->push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
    }
}

// The script string of stored bytes, the reverse of the stored form. Bytes that are no such form
// (a file written by something else) read as U+FFFD, one for each.
JS::Value scriptStringOf(JSContext* cx, const std::string& bytes)
{
    std::u16string units;
    units.reserve(bytes.size());
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t n = bytes.size();
    for (size_t i = 0; i < n;) {
        const unsigned lead = b[i];
        int extra = lead < 0x80 ? 0 : lead >= 0xC2 && lead <= 0xDF ? 1 : lead >= 0xE0 && lead <= 0xEF ? 2
                  : lead >= 0xF0 && lead <= 0xF4 ? 3 : -1;
        uint32_t code = extra == 0 ? lead : extra == 1 ? lead & 0x1F : extra == 2 ? lead & 0x0F : lead & 0x07;
        bool valid = extra >= 0 && i + extra < n;
        for (int k = 1; valid && k <= extra; ++k) {
            valid = (b[i + k] & 0xC0) == 0x80;
            code = (code << 6) | (b[i + k] & 0x3F);
        }
        // The shortest form only, and no code past the last plane.
        static const uint32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
        if (valid && (code < kLeast[extra] || code > 0x10FFFF)) valid = false;
        if (!valid) {
            units.push_back(0xFFFD);
            ++i;
            continue;
        }
        if (code >= 0x10000) {
            units.push_back(static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(code));
        }
        i += static_cast<size_t>(extra) + 1;
    }
    if (units.empty()) return JS::StringValue(JS_GetEmptyString(cx));
    JSString* str = JS_NewUCStringCopyN(cx, units.data(), units.size());
    return str ? JS::StringValue(str) : JS::NullValue();
}

// Keys and values are strings, or numbers in their text form; other values do not convert.
bool textOf(JSContext* cx, JS::HandleValue value, std::string* out, const char* function)
{
    JS::RootedString str(cx);
    if (value.isString()) {
        str = value.toString();
    } else if (value.isNumber()) {
        str = JS::ToString(cx, value);
    }
    std::u16string units;
    if (str) units.resize(JS_GetStringLength(str));
    if (!str || !JS_CopyStringChars(cx, mozilla::Range<char16_t>(units.data(), units.size()), str)) {
        jsb_report_logged_error(cx, __FILE__, __LINE__, function, "Error processing arguments");
        return false;
    }
    out->clear();
    appendStoredForm(units, out);
    return true;
}

} // namespace

bool JSB_localStorageGetItem(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    std::string key;
    if (!argcIs(cx, argc, 1, "JSB_localStorageGetItem") || !textOf(cx, args[0], &key, "JSB_localStorageGetItem")) {
        return false;
    }
    std::string value;
    if (!localStorageGetItem(key, value)) {
        args.rval().setNull();
        return true;
    }
    args.rval().set(scriptStringOf(cx, value));
    return !args.rval().isNull();
}

bool JSB_localStorageSetItem(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    std::string key;
    std::string value;
    // A string longer in characters than the item's limit in bytes is refused before its copy.
    if (argc == 2 && args[0].isString() && args[1].isString() &&
        !limits::withinLimit("localStorage.setItem", "characters",
                             static_cast<long long>(JS_GetStringLength(args[0].toString())) +
                                 static_cast<long long>(JS_GetStringLength(args[1].toString())),
                             limits::kMaxLocalStorageItemBytes)) {
        args.rval().setUndefined();
        return true;
    }
    if (!argcIs(cx, argc, 2, "JSB_localStorageSetItem") || !textOf(cx, args[0], &key, "JSB_localStorageSetItem") ||
        !textOf(cx, args[1], &value, "JSB_localStorageSetItem")) {
        return false;
    }
    localStorageSetItem(key, value);
    args.rval().setUndefined();
    return true;
}

bool JSB_localStorageRemoveItem(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    std::string key;
    if (!argcIs(cx, argc, 1, "JSB_localStorageRemoveItem") ||
        !textOf(cx, args[0], &key, "JSB_localStorageRemoveItem")) {
        return false;
    }
    localStorageRemoveItem(key);
    args.rval().setUndefined();
    return true;
}

bool JSB_localStorageClear(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (!argcIs(cx, argc, 0, "JSB_localStorageClear")) return false;
    localStorageClear();
    args.rval().setUndefined();
    return true;
}

void register_vexel_system(JSContext* cx, JS::HandleObject global)
{
    JS::RootedObject sys(cx, JS_NewPlainObject(cx));
    JS::RootedObject storage(cx, JS_NewPlainObject(cx));
    if (!sys || !storage) return;
    JS::RootedValue value(cx, JS::ObjectValue(*sys));
    if (!JS_SetProperty(cx, global, "sys", value)) return;
    value.setObject(*storage);
    if (!JS_SetProperty(cx, sys, "localStorage", value)) return;
    constexpr unsigned flags = JSPROP_ENUMERATE | JSPROP_READONLY | JSPROP_PERMANENT;
    static const JSFunctionSpec functions[] = {
        JS_FN("getItem", JSB_localStorageGetItem, 1, flags),
        JS_FN("removeItem", JSB_localStorageRemoveItem, 1, flags),
        JS_FN("setItem", JSB_localStorageSetItem, 2, flags),
        JS_FN("clear", JSB_localStorageClear, 0, flags),
        JS_FS_END};
    if (!JS_DefineFunctions(cx, storage, functions)) return;
    // The host opened the storage before the first script ran; this keeps it open.
    std::string path = FileUtils::getInstance()->getWritablePath();
    if (!path.empty() && path.back() == '/') path.pop_back();
    localStorageInit(path + "/" + kLocalStorageFileName);
}
