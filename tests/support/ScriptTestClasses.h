#pragma once

// A bound class and test natives for the script host's tests: "TestObject" (and "TestChild") wrap
// engine objects the way generated bindings do, and "__test" reaches into the host.

#include <jsapi.h>
#include <js/Conversions.h>
#include <js/GCAPI.h>
#include <js/PropertyAndElement.h>

#include <string>
#include <vector>

#include "vexel/core/VXRef.h"
#include "vexel/platform/VXLocalStorage.h"
#include "vexel/scripting/js-bindings/manual/ScriptingCore.h"
#include "vexel/scripting/js-bindings/manual/js_bindings_errors.h"
#include "vexel/scripting/js-bindings/manual/js_manual_conversions.h"
#include "vexel/scripting/js-bindings/manual/js_proxy_tables.h"

namespace vexel_test {

struct ScriptTestObject : vexel::Ref {
    static int& live()
    {
        static int count = 0;
        return count;
    }
    ScriptTestObject() { ++live(); }
    ~ScriptTestObject() override { --live(); }
    double x = 0;
    double y = 0;
};

struct ScriptTestChild : ScriptTestObject {};

// An engine object of a class no script class is registered for.
struct ScriptTestUnbound : vexel::Ref {};

inline const JSClass* scriptTestObjectClass()
{
    static const JSClassOps ops = {};
    static const JSClass jsclass = {"TestObject", JSB_BOUND_CLASS_FLAGS, &ops, nullptr, nullptr, nullptr};
    return &jsclass;
}

inline const JSClass* scriptTestChildClass()
{
    static const JSClassOps ops = {};
    static const JSClass jsclass = {"TestChild", JSB_BOUND_CLASS_FLAGS, &ops, nullptr, nullptr, nullptr};
    return &jsclass;
}

// new TestObject(): the native starts with one reference, which the script gives up with release().
inline bool js_test_TestObject_constructor(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    JSTypeClass* type = jsb_type_class_for_name(typeid(ScriptTestObject).name());
    if (!type) return false;
    JS::RootedObject proto(cx, type->proto);
    JS::RootedObject obj(cx, JS_NewObjectWithGivenProto(cx, type->jsclass, proto));
    if (!obj) return false;
    auto* native = new ScriptTestObject();
    if (!jsb_proxy_new(static_cast<vexel::Ref*>(native), obj)) {
        native->release();
        return false;
    }
    args.rval().setObject(*obj);
    return true;
}

inline bool js_test_TestObject_release(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    auto* native = jsb_native_cast<ScriptTestObject>(args.thisv());
    if (!native) {
        JSB_REPORT_INVALID_NATIVE(cx);
        return false;
    }
    native->release();
    args.rval().setUndefined();
    return true;
}

inline bool js_test_TestObject_retain(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    auto* native = jsb_native_cast<ScriptTestObject>(args.thisv());
    if (!native) {
        JSB_REPORT_INVALID_NATIVE(cx);
        return false;
    }
    native->retain();
    args.rval().setUndefined();
    return true;
}

// The shape of every generated two-number setter: this through the native slot, two numbers.
inline bool js_test_TestObject_setPosition(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    auto* native = jsb_native_cast<ScriptTestObject>(args.thisv());
    if (!native) {
        JSB_REPORT_INVALID_NATIVE(cx);
        return false;
    }
    if (argc != 2) {
        JSB_REPORT_WRONG_ARGC(cx, argc, 2);
        return false;
    }
    double x = 0;
    double y = 0;
    if (!jsb_number_intake(cx, args[0], &x) || !jsb_number_intake(cx, args[1], &y)) {
        JSB_REPORT_ARGUMENT_ERROR(cx);
        return false;
    }
    native->x = x;
    native->y = y;
    args.rval().setUndefined();
    return true;
}

inline bool js_test_TestObject_getX(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    auto* native = jsb_native_cast<ScriptTestObject>(args.thisv());
    if (!native) {
        JSB_REPORT_INVALID_NATIVE(cx);
        return false;
    }
    args.rval().setNumber(native->x);
    return true;
}

inline bool js_test_empty(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgsFromVp(argc, vp).rval().setUndefined();
    return true;
}

// __test.gc(shrink): a full collection; with true a shrinking one, which compacts.
inline bool js_test_gc(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    const bool shrink = argc > 0 && JS::ToBoolean(args[0]);
    JS::PrepareForFullGC(cx);
    JS::NonIncrementalGC(cx, shrink ? JS::GCOptions::Shrink : JS::GCOptions::Normal, JS::GCReason::API);
    args.rval().setUndefined();
    return true;
}

inline bool js_test_liveObjects(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgsFromVp(argc, vp).rval().setInt32(ScriptTestObject::live());
    return true;
}

inline bool js_test_proxyCount(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgsFromVp(argc, vp).rval().setNumber(static_cast<double>(jsb_proxy_count()));
    return true;
}

// A child object handed out through its base class; the script releases it.
inline bool js_test_makeChild(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    ScriptTestObject* native = new ScriptTestChild();
    JSObject* obj = jsb_get_or_create_jsobject(cx, native);
    if (!obj) {
        native->release();
        return false;
    }
    args.rval().setObject(*obj);
    return true;
}

// The same native handed out again: its existing script object.
inline bool js_test_again(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    auto* native = argc > 0 ? jsb_native_cast<ScriptTestObject>(args[0]) : nullptr;
    JSObject* obj = native ? jsb_get_or_create_jsobject(cx, native) : nullptr;
    args.rval().setObjectOrNull(obj);
    return true;
}

// Natives kept by the test host only: their script objects live through their pairs alone.
inline std::vector<vexel::Ref*>& keptNatives()
{
    static std::vector<vexel::Ref*> kept;
    return kept;
}

// __test.keep(obj): keeps the native (one more reference) and answers its index.
inline bool js_test_keep(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    auto* native = argc > 0 ? jsb_native_cast<ScriptTestObject>(args[0]) : nullptr;
    if (!native) return false;
    native->retain();
    keptNatives().push_back(native);
    args.rval().setInt32(static_cast<int>(keptNatives().size() - 1));
    return true;
}

// __test.kept(i): the script object of a kept native.
inline bool js_test_kept(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    int index = -1;
    if (argc != 1 || !jsval_to_int32(cx, args[0], &index) || index < 0 ||
        index >= static_cast<int>(keptNatives().size())) {
        return false;
    }
    auto* native = static_cast<ScriptTestObject*>(keptNatives()[index]);
    args.rval().setObjectOrNull(jsb_get_or_create_jsobject(cx, native));
    return true;
}

// __test.dropKept(): releases every kept native.
inline bool js_test_dropKept(JSContext* cx, unsigned argc, JS::Value* vp)
{
    for (vexel::Ref* native : keptNatives()) native->release();
    keptNatives().clear();
    JS::CallArgsFromVp(argc, vp).rval().setUndefined();
    return true;
}

inline bool js_test_unbound(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    auto* native = new ScriptTestUnbound();
    JSObject* obj = jsb_get_or_create_jsobject(cx, native);
    native->release();
    args.rval().setObjectOrNull(obj);
    return true;
}

// The stored text of the last script error, or null.
inline bool js_test_lastError(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    std::string text;
    if (vexel::localStorageGetItem(kScriptErrorKey, text)) {
        args.rval().set(std_string_to_jsval(cx, text));
    } else {
        args.rval().setNull();
    }
    return true;
}

inline bool js_test_clearError(JSContext* cx, unsigned argc, JS::Value* vp)
{
    vexel::localStorageRemoveItem(kScriptErrorKey);
    JS::CallArgsFromVp(argc, vp).rval().setUndefined();
    return true;
}

// __test.evalString(text): the host's evalString, as the shell calls it.
inline bool js_test_evalString(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    std::string text;
    if (argc != 1 || !jsval_to_std_string(cx, args[0], &text)) return false;
    args.rval().setBoolean(ScriptingCore::getInstance()->evalString(text.c_str()));
    return true;
}

inline bool js_test_hostLog(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    args.rval().set(c_string_to_jsval(cx, jsb_log_buffer()));
    return true;
}

inline void register_script_test_classes(JSContext* cx, JS::HandleObject global)
{
    static const JSFunctionSpec methods[] = {
        JS_FN("release", js_test_TestObject_release, 0, JSPROP_ENUMERATE),
        JS_FN("retain", js_test_TestObject_retain, 0, JSPROP_ENUMERATE),
        JS_FN("setPosition", js_test_TestObject_setPosition, 2, JSPROP_ENUMERATE),
        JS_FN("getX", js_test_TestObject_getX, 0, JSPROP_ENUMERATE),
        JS_FN("empty", js_test_empty, 0, JSPROP_ENUMERATE),
        JS_FS_END};
    JS::RootedObject proto(cx, JS_InitClass(cx, global, nullptr, scriptTestObjectClass(),
                                            js_test_TestObject_constructor, 0, nullptr, methods, nullptr, nullptr));
    if (!proto) return;
    jsb_register_class<ScriptTestObject>(scriptTestObjectClass(), proto, nullptr);
    JS::RootedObject childProto(cx, JS_InitClass(cx, global, proto, scriptTestChildClass(), js_test_TestObject_constructor, 0, nullptr,
                                                 nullptr, nullptr, nullptr));
    if (!childProto) return;
    jsb_register_class<ScriptTestChild>(scriptTestChildClass(), childProto, proto);

    static const JSFunctionSpec testFunctions[] = {
        JS_FN("gc", js_test_gc, 1, 0),
        JS_FN("liveObjects", js_test_liveObjects, 0, 0),
        JS_FN("proxyCount", js_test_proxyCount, 0, 0),
        JS_FN("makeChild", js_test_makeChild, 0, 0),
        JS_FN("again", js_test_again, 1, 0),
        JS_FN("keep", js_test_keep, 1, 0),
        JS_FN("kept", js_test_kept, 1, 0),
        JS_FN("dropKept", js_test_dropKept, 0, 0),
        JS_FN("unbound", js_test_unbound, 0, 0),
        JS_FN("lastError", js_test_lastError, 0, 0),
        JS_FN("clearError", js_test_clearError, 0, 0),
        JS_FN("evalString", js_test_evalString, 1, 0),
        JS_FN("hostLog", js_test_hostLog, 0, 0),
        JS_FN("empty", js_test_empty, 0, 0),
        JS_FS_END};
    JS::RootedObject test(cx, JS_NewPlainObject(cx));
    if (!test || !JS_DefineFunctions(cx, test, testFunctions)) return;
    JS::RootedValue testValue(cx, JS::ObjectValue(*test));
    JS_SetProperty(cx, global, "__test", testValue);
}

} // namespace vexel_test
