// The host's own script globals, installed before any binding module registers.

#include <js/Conversions.h>
#include <js/PropertyAndElement.h>
#include <js/Realm.h>

#include <cstring>

#include "vexel/core/VXConfiguration.h"
#include "vexel/core/VXDirector.h"
#include "vexel/core/VXLog.h"
#include "vexel/platform/VXApplication.h"
#include "vexel/scripting/js-bindings/manual/ScriptingCore.h"
#include "vexel/scripting/js-bindings/manual/js_bindings_errors.h"
#include "vexel/scripting/js-bindings/manual/js_manual_conversions.h"
#include "vexel/scripting/js-bindings/manual/js_proxy_tables.h"

using namespace vexel;

namespace {

constexpr unsigned kE = JSPROP_ENUMERATE;
constexpr unsigned kR = JSPROP_READONLY;
constexpr unsigned kP = JSPROP_PERMANENT;

// The platform answer when no application object exists (tests): a phone.
constexpr int kPhonePlatform = 4;

bool jsb_force_gc(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS_GC(cx);
    JS::CallArgsFromVp(argc, vp).rval().setUndefined();
    return true;
}

bool jsb_dump_root(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgsFromVp(argc, vp).rval().setUndefined();
    return true;
}

bool jsb_add_gc_root_object(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 1 || !args[0].isObject()) return jsb_refused(cx, "addGCRootObject");
    JS::RootedObject obj(cx, &args[0].toObject());
    if (!ScriptingCore::getInstance()->addRootFromScript(obj)) {
        jsb_log_format("something went wrong when setting an object to the root");
    }
    args.rval().setUndefined();
    return true;
}

bool jsb_remove_gc_root_object(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 1 || !args[0].isObject()) return jsb_refused(cx, "removeGCRootObject");
    JS::RootedObject obj(cx, &args[0].toObject());
    ScriptingCore::getInstance()->removeRootFromScript(obj);
    args.rval().setUndefined();
    return true;
}

bool jsb_execute_script(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    args.rval().setUndefined();
    if (argc == 0) return true;
    JS::RootedString pathString(cx, args[0].isString() ? args[0].toString() : JS::ToString(cx, args[0]));
    if (!pathString) return false;
    JSUtf8String path(pathString, cx);
    if (argc == 2 && args[1].isString()) {
        // The separate debug global of the host is never made, so no such global exists.
        JSUtf8String name(args[1], cx);
        JS_ReportErrorUTF8(cx, "Invalid global object: %s", name.get());
        return false;
    }
    JS::RootedObject global(cx, JS::CurrentGlobalOrNull(cx));
    // A failed file has already been reported; the caller gets an exception of its own, which it
    // can catch, rather than being stopped without one.
    if (ScriptingCore::getInstance()->runScriptFileInGlobal(path.get(), global, cx)) return true;
    if (!JS_IsExceptionPending(cx)) JS_ReportErrorUTF8(cx, "executeScript : %s could not be run", path.get());
    return false;
}

bool jsb_log_native(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    args.rval().setUndefined();
    if (argc == 0) return true;
    JS::RootedString text(cx, args[0].isString() ? args[0].toString() : JS::ToString(cx, args[0]));
    if (!text) return false;
    JSUtf8String utf8(text, cx);
    jsb_log_format("%s", utf8.get());
    return true;
}

bool jsb_get_platform(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    JSB_PRECONDITION_RAISED(argc == 0, cx, false, "Invalid number of arguments in __getPlatform");
    Application* application = Application::getInstance();
    args.rval().setInt32(application ? static_cast<int>(application->getTargetPlatform()) : kPhonePlatform);
    return true;
}

bool jsb_get_os(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    JSB_PRECONDITION_RAISED(argc == 0, cx, false, "Invalid number of arguments in __getOS");
    args.rval().set(c_string_to_jsval(cx, "iOS"));
    return true;
}

bool jsb_get_version(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    JSB_PRECONDITION_RAISED(argc == 0, cx, false, "Invalid number of arguments in __getVersion");
    char version[256];
    std::strncpy(version, vexelVersion(), sizeof(version) - 1);
    version[sizeof(version) - 2] = 0;
    args.rval().set(c_string_to_jsval(cx, version));
    return true;
}

bool JSB_core_restartVM(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 0) {
        jsb_log_failure_line(__FILE__, __LINE__, "JSB_core_restartVM");
        jsb_raise_error(cx, "JSB_core_restartVM : wrong number of arguments: %u, was expecting 0", argc);
        return false;
    }
    Director::getInstance()->restart();
    args.rval().setUndefined();
    return true;
}

bool JSB_cleanScript(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    JSB_PRECONDITION_RAISED(argc == 1, cx, false, "Invalid number of arguments in JSB_cleanScript");
    if (!args[0].isString() || JS_GetStringLength(args[0].toString()) == 0) {
        jsb_log_failure_line(__FILE__, __LINE__, "JSB_cleanScript");
        log("Error js file in clean script");
        jsb_raise_error(cx, "Error js file in clean script");
        return false;
    }
    JSUtf8String path(args[0], cx);
    ScriptingCore::getInstance()->cleanScript(path.get());
    args.rval().setUndefined();
    return true;
}

bool jsb_is_object_valid(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    JSB_PRECONDITION_RAISED(argc == 1, cx, false, "Invalid number of arguments: %u. Expecting: 1", argc);
    args.rval().setBoolean(args[0].isObject() && jsb_native_of(&args[0].toObject()) != nullptr);
    return true;
}

struct GlobalFunction {
    bool onJsc;
    const char* name;
    JSNative native;
    unsigned nargs;
    unsigned flags;
};

const GlobalFunction kGlobalFunctions[] = {
    {true, "garbageCollect", jsb_force_gc, 0, kE | kR | kP},
    {true, "dumpRoot", jsb_dump_root, 0, kE | kR | kP},
    {true, "addGCRootObject", jsb_add_gc_root_object, 1, kE | kR | kP},
    {true, "removeGCRootObject", jsb_remove_gc_root_object, 1, kE | kR | kP},
    {true, "executeScript", jsb_execute_script, 1, kE | kR | kP},
    {false, "require", jsb_execute_script, 1, kE | kP},
    {false, "vxrequire", jsb_execute_script, 1, kR | kP},
    {false, "log", jsb_log_native, 0, kR | kP},
    {false, "executeScript", jsb_execute_script, 1, kR | kP},
    {false, "forceGC", jsb_force_gc, 0, kR | kP},
    {false, "__getPlatform", jsb_get_platform, 0, kR | kP},
    {false, "__getOS", jsb_get_os, 0, kR | kP},
    {false, "__getVersion", jsb_get_version, 0, kR | kP},
    {false, "__restartVM", JSB_core_restartVM, 0, kE | kR | kP},
    {false, "__cleanScript", JSB_cleanScript, 1, kR | kP},
    {false, "__isObjectValid", jsb_is_object_valid, 1, kR | kP},
};

} // namespace

void jsb_register_default_classes(JSContext* cx, JS::HandleObject global)
{
    JS::RootedValue vx(cx);
    if (!JS_GetProperty(cx, global, "vx", &vx)) return;
    if (vx.isUndefined()) {
        JS::RootedObject ns(cx, JS_NewPlainObject(cx));
        if (!ns) return;
        vx.setObject(*ns);
        if (!JS_SetProperty(cx, global, "vx", vx)) return;
    }
    JS::RootedObject jsc(cx, JS_NewPlainObject(cx));
    if (!jsc) return;
    JS::RootedValue jscValue(cx, JS::ObjectValue(*jsc));
    if (!JS_SetProperty(cx, global, "__jsc__", jscValue)) return;
    for (const GlobalFunction& function : kGlobalFunctions) {
        JS::HandleObject target = function.onJsc ? JS::HandleObject(jsc) : global;
        if (!JS_DefineFunction(cx, target, function.name, function.native, function.nargs, function.flags)) return;
    }
}
