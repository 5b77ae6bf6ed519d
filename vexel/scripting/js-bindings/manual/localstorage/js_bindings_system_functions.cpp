#include "vexel/scripting/js-bindings/manual/localstorage/js_bindings_system_functions.h"

#include <js/PropertyAndElement.h>

#include <string>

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

bool textOf(JSContext* cx, JS::HandleValue value, std::string* out, const char* function)
{
    if (jsval_to_std_string(cx, value, out)) return true;
    jsb_report_logged_error(cx, __FILE__, __LINE__, function, "Error processing arguments");
    return false;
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
    if (localStorageGetItem(key, value)) {
        args.rval().set(std_string_to_jsval(cx, value));
        // The empty text is a stored value too, not a missing one.
        if (args.rval().isNull()) args.rval().setString(JS_GetEmptyString(cx));
    } else {
        args.rval().setNull();
    }
    return true;
}

bool JSB_localStorageSetItem(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    std::string key;
    std::string value;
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
