#pragma once

// A bound class and test natives for the script host's tests: "TestObject" (and "TestChild") wrap
// engine objects the way generated bindings do, and "__test" reaches into the host.

#include <jsapi.h>
#include <js/Conversions.h>
#include <js/GCAPI.h>
#include <js/PropertyAndElement.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "hostkit/foundation/ClassMethods.h"
#include "vexel/actions/VXActionInstant.h"
#include "vexel/core/VXDirector.h"
#include "vexel/core/VXEventDispatcher.h"
#include "vexel/core/VXEventListenerKeyboard.h"
#include "vexel/core/VXEventListenerMouse.h"
#include "vexel/core/VXEventListenerTouch.h"
#include "vexel/core/VXEventTouch.h"
#include "vexel/core/VXRef.h"
#include "vexel/core/VXScheduler.h"
#include "vexel/core/VXTouch.h"
#include "vexel/scene/VXComponent.h"
#include "vexel/scene/VXNode.h"
#include "vexel/scene/VXScene.h"
#include "vexel/scripting/js-bindings/manual/js_callback_wrappers.h"
#include "vexel/scripting/js-bindings/manual/js_event_listener_bindings.h"
#include "vexel/scripting/js-bindings/manual/js_schedule_bindings.h"
#include "vexel/scripting/js-bindings/manual/vexel_specifics.h"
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
    auto* native = argc > 0 ? jsb_native_cast<vexel::Ref>(args[0]) : nullptr;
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
    args.rval().setObjectOrNull(jsb_get_or_create_jsobject(cx, keptNatives()[index]));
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

// ---- Engine classes for event and schedule tests ----

// A bound class for an engine type T: its constructor makes nothing (engine objects reach scripts
// through get-or-create), or, with a factory, a new autoreleased native.
template <typename T>
struct ScriptTestBinding {
    static const JSClass* jsclass(const char* name)
    {
        static const JSClassOps ops = {};
        static const JSClass cls = {name, JSB_BOUND_CLASS_FLAGS, &ops, nullptr, nullptr, nullptr};
        return &cls;
    }
};

// new vx.Node() and new vx.Component(): a new autoreleased native of T and its pair. A script
// subclass passes its own prototype through new.target.
template <typename T>
bool js_test_construct(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    JSTypeClass* type = jsb_type_class_for_name(typeid(T).name());
    if (!type) return false;
    JS::RootedObject proto(cx, type->proto);
    if (args.isConstructing() && args.newTarget().isObject()) {
        JS::RootedObject newTarget(cx, &args.newTarget().toObject());
        JS::RootedValue protoValue(cx);
        if (!JS_GetProperty(cx, newTarget, "prototype", &protoValue)) return false;
        if (protoValue.isObject()) proto = &protoValue.toObject();
    }
    JS::RootedObject obj(cx, JS_NewObjectWithGivenProto(cx, type->jsclass, proto));
    T* native = T::create();
    if (!obj || !native || !jsb_proxy_new(static_cast<vexel::Ref*>(native), obj)) return false;
    args.rval().setObject(*obj);
    return true;
}

// new vx.CallFunc(): an action whose function the script gives with initWithFunction.
inline bool js_test_CallFunc_constructor(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    JSTypeClass* type = jsb_type_class_for_name(typeid(vexel::CallFuncN).name());
    if (!type) return false;
    JS::RootedObject proto(cx, type->proto);
    JS::RootedObject obj(cx, JS_NewObjectWithGivenProto(cx, type->jsclass, proto));
    vexel::CallFuncN* action = vexel::CallFuncN::create([](vexel::Node*) {});
    if (!obj || !action || !jsb_proxy_new(static_cast<vexel::Ref*>(action), obj)) return false;
    args.rval().setObject(*obj);
    return true;
}

// __test.runAction(node, action)
inline bool js_test_runAction(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    auto* node = argc > 1 ? jsb_native_cast<vexel::Node>(args[0]) : nullptr;
    auto* action = argc > 1 ? jsb_native_cast<vexel::Action>(args[1]) : nullptr;
    if (!node || !action) return false;
    node->runAction(action);
    args.rval().setUndefined();
    return true;
}

inline bool js_test_no_constructor(JSContext* cx, unsigned argc, JS::Value* vp)
{
    jsb_raise_error(cx, "not constructible from scripts");
    return false;
}

// Defines a class on the target and registers it for T; answers its prototype.
template <typename T>
JSObject* defineTestClass(JSContext* cx, JS::HandleObject target, const char* name, JSNative constructor,
                          const JSFunctionSpec* methods)
{
    const JSClass* cls = ScriptTestBinding<T>::jsclass(name);
    JS::RootedObject proto(cx, JS_InitClass(cx, target, nullptr, cls, constructor ? constructor : js_test_no_constructor,
                                            0, nullptr, methods, nullptr, nullptr));
    if (proto) jsb_register_class<T>(cls, proto, nullptr);
    return proto;
}

inline bool js_test_Touch_id(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    auto* touch = jsb_native_cast<vexel::Touch>(args.thisv());
    if (!touch) {
        JSB_REPORT_INVALID_NATIVE(cx);
        return false;
    }
    args.rval().setInt32(touch->getID());
    return true;
}

// __test.addChild(node): adds the node to the running scene.
inline bool js_test_addChild(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    auto* node = argc > 0 ? jsb_native_cast<vexel::Node>(args[0]) : nullptr;
    vexel::Director* director = vexel::Director::getInstanceIfCreated();
    vexel::Scene* scene = director ? director->getRunningScene() : nullptr;
    if (!node || !scene) return false;
    scene->addChild(node);
    args.rval().setUndefined();
    return true;
}

// __test.removeFromParent(node, cleanup)
inline bool js_test_removeFromParent(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    auto* node = argc > 0 ? jsb_native_cast<vexel::Node>(args[0]) : nullptr;
    if (!node) return false;
    node->removeFromParentAndCleanup(argc > 1 && JS::ToBoolean(args[1]));
    args.rval().setUndefined();
    return true;
}

// __test.addComponent(node, component)
inline bool js_test_addComponent(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    auto* node = argc > 1 ? jsb_native_cast<vexel::Node>(args[0]) : nullptr;
    auto* component = argc > 1 ? jsb_native_cast<vexel::Component>(args[1]) : nullptr;
    if (!node || !component) return false;
    args.rval().setBoolean(node->addComponent(component));
    return true;
}

// __test.scheduler(): the director's scheduler.
inline bool js_test_scheduler(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    vexel::Director* director = vexel::Director::getInstanceIfCreated();
    args.rval().setObjectOrNull(director ? jsb_get_or_create_jsobject(cx, director->getScheduler()) : nullptr);
    return true;
}

// __test.addListener(listener, priority): to the director's dispatcher with a fixed priority.
inline bool js_test_addListener(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    auto* listener = argc > 0 ? jsb_native_cast<vexel::EventListener>(args[0]) : nullptr;
    int priority = 1;
    if (!listener || (argc > 1 && !jsval_to_int32(cx, args[1], &priority))) return false;
    vexel::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, priority);
    args.rval().setUndefined();
    return true;
}

inline bool js_test_removeListener(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    auto* listener = argc > 0 ? jsb_native_cast<vexel::EventListener>(args[0]) : nullptr;
    if (!listener) return false;
    vexel::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
    args.rval().setUndefined();
    return true;
}


// A platform class for the reflection bridge's tests, registered as the shell registers its adapter.
inline int& adapterCalls()
{
    static int calls = 0;
    return calls;
}

inline void registerTestAdapter()
{
    using namespace hostkit;
    auto counted = [](ObjCClassMethod method) {
        return [method](const std::vector<ObjCArgument>& arguments) {
            ++adapterCalls();
            return method(arguments);
        };
    };
    ClassMethods::registerMethod("TestAdapter", "answer", {{}, "i"}, counted([](const std::vector<ObjCArgument>&) {
        ObjCResult r;
        r.integer = 42;
        return r;
    }));
    ClassMethods::registerMethod("TestAdapter", "nothing", {{}, ""},
                                 counted([](const std::vector<ObjCArgument>&) { return ObjCResult(); }));
    ClassMethods::registerMethod("TestAdapter", "dictionary", {{}, "@"}, counted([](const std::vector<ObjCArgument>&) {
        ObjCResult r;
        r.object = ObjCValue::dictionary();
        return r;
    }));
    ClassMethods::registerMethod("TestAdapter", "describe", {{}, "@"}, counted([](const std::vector<ObjCArgument>&) {
        ObjCResult r;
        r.object = ObjCValue::other("<TestAdapter: 0x1>");
        return r;
    }));
    ClassMethods::registerMethod("TestAdapter", "half", {{}, "f"}, counted([](const std::vector<ObjCArgument>&) {
        ObjCResult r;
        r.real = 0.5f;
        return r;
    }));
    ClassMethods::registerMethod("TestAdapter", "echo:", {{ObjCParameter::Object}, "@"},
                                 counted([](const std::vector<ObjCArgument>& a) {
                                     ObjCResult r;
                                     r.object = a.at(0).object;
                                     return r;
                                 }));
    ClassMethods::registerMethod("TestAdapter", "negate:", {{ObjCParameter::Bool}, "B"},
                                 counted([](const std::vector<ObjCArgument>& a) {
                                     ObjCResult r;
                                     r.flag = !a.at(0).flag;
                                     return r;
                                 }));
    ClassMethods::registerMethod("TestAdapter", "kinds:and:", {{ObjCParameter::Object, ObjCParameter::Object}, "@"},
                                 counted([](const std::vector<ObjCArgument>& a) {
                                     auto kind = [](const ObjCValue& v) {
                                         return v.kind == ObjCValue::Kind::Nil ? "nil"
                                                : v.kind == ObjCValue::Kind::String ? "string" : "other";
                                     };
                                     ObjCResult r;
                                     r.object = ObjCValue::string(std::string(kind(a.at(0).object)) + "," +
                                                                  kind(a.at(1).object));
                                     return r;
                                 }));
    ClassMethods::registerMethod("TestAdapter", "wide", {{}, "d"},
                                 counted([](const std::vector<ObjCArgument>&) { return ObjCResult(); }));
    ClassMethods::registerMethod("TestAdapter", "thrower", {{}, "i"},
                                 counted([](const std::vector<ObjCArgument>&) -> ObjCResult {
                                     throw std::runtime_error("the platform method failed");
                                 }));
}

inline bool js_test_adapterCalls(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgsFromVp(argc, vp).rval().setInt32(adapterCalls());
    return true;
}

inline void register_script_engine_test_classes(JSContext* cx, JS::HandleObject global)
{
    JS::RootedValue vxValue(cx);
    if (!JS_GetProperty(cx, global, "vx", &vxValue) || !vxValue.isObject()) return;
    JS::RootedObject vx(cx, &vxValue.toObject());
    jsb_register_vexel_math(cx, vx);
    registerTestAdapter();

    static const JSFunctionSpec nodeMethods[] = {
        JS_FN("onEnter", js_vexel_Node_onEnter, 0, JSPROP_ENUMERATE),
        JS_FN("onExit", js_vexel_Node_onExit, 0, JSPROP_ENUMERATE),
        JS_FN("onEnterTransitionDidFinish", js_vexel_Node_onEnterTransitionDidFinish, 0, JSPROP_ENUMERATE),
        JS_FN("onExitTransitionDidStart", js_vexel_Node_onExitTransitionDidStart, 0, JSPROP_ENUMERATE),
        JS_FN("cleanup", js_vexel_Node_cleanup, 0, JSPROP_ENUMERATE),
        JS_FS_END};
    JS::RootedObject nodeProto(cx, defineTestClass<vexel::Node>(cx, vx, "Node", js_test_construct<vexel::Node>,
                                                                 nodeMethods));
    jsb_register_node_schedule_functions(cx, nodeProto);
    JS::RootedObject schedulerProto(cx, defineTestClass<vexel::Scheduler>(cx, vx, "Scheduler", nullptr, nullptr));
    jsb_register_scheduler_functions(cx, schedulerProto);
    defineTestClass<vexel::Component>(cx, vx, "Component", js_test_construct<vexel::Component>, nullptr);
    static const JSFunctionSpec callFuncMethods[] = {
        JS_FN("initWithFunction", js_vexel_CallFunc_initWithFunction, 1, JSPROP_ENUMERATE), JS_FS_END};
    defineTestClass<vexel::CallFuncN>(cx, vx, "CallFunc", js_test_CallFunc_constructor, callFuncMethods);
    static const JSFunctionSpec touchMethods[] = {JS_FN("getID", js_test_Touch_id, 0, JSPROP_ENUMERATE), JS_FS_END};
    defineTestClass<vexel::Touch>(cx, vx, "Touch", nullptr, touchMethods);
    defineTestClass<vexel::Event>(cx, vx, "Event", nullptr, nullptr);
    defineTestClass<vexel::EventTouch>(cx, vx, "EventTouch", nullptr, nullptr);
    defineTestClass<vexel::EventListener>(cx, vx, "EventListener", nullptr, nullptr);
    defineTestClass<vexel::EventListenerTouchOneByOne>(cx, vx, "EventListenerTouchOneByOne", nullptr, nullptr);
    defineTestClass<vexel::EventListenerTouchAllAtOnce>(cx, vx, "EventListenerTouchAllAtOnce", nullptr, nullptr);
    defineTestClass<vexel::EventListenerMouse>(cx, vx, "EventListenerMouse", nullptr, nullptr);
    defineTestClass<vexel::EventListenerKeyboard>(cx, vx, "EventListenerKeyboard", nullptr, nullptr);
    jsb_register_event_listener_creates(cx, vx);

    static const JSFunctionSpec testFunctions[] = {
        JS_FN("addChild", js_test_addChild, 1, 0),
        JS_FN("removeFromParent", js_test_removeFromParent, 2, 0),
        JS_FN("addComponent", js_test_addComponent, 2, 0),
        JS_FN("scheduler", js_test_scheduler, 0, 0),
        JS_FN("addListener", js_test_addListener, 2, 0),
        JS_FN("removeListener", js_test_removeListener, 1, 0),
        JS_FN("adapterCalls", js_test_adapterCalls, 0, 0),
        JS_FN("runAction", js_test_runAction, 2, 0),
        JS_FS_END};
    JS::RootedValue testValue(cx);
    if (!JS_GetProperty(cx, global, "__test", &testValue) || !testValue.isObject()) return;
    JS::RootedObject test(cx, &testValue.toObject());
    JS_DefineFunctions(cx, test, testFunctions);
}

} // namespace vexel_test
