// Every bound function called from script with wrong, missing, null, huge and dead-object arguments
// (tests/scripts/bindings/fuzz_bindings.js), with every module the application registers: the
// process must neither crash nor hang.

#include <js/Array.h>
#include <js/CallAndConstruct.h>
#include <js/PropertyAndElement.h>

#include <cstdio>
#include <set>
#include <string>

#include "jsb_vexel_3d_auto.hpp"
#include "jsb_vexel_3d_extension_auto.hpp"
#include "jsb_vexel_audioengine_auto.hpp"
#include "jsb_vexel_builder_auto.hpp"
#include "jsb_vexel_experimental_video_auto.hpp"
#include "jsb_vexel_extension_auto.hpp"
#include "jsb_vexel_navmesh_auto.hpp"
#include "jsb_vexel_physics3d_auto.hpp"
#include "jsb_vexel_spine_auto.hpp"
#include "jsb_vexel_studio_auto.hpp"
#include "jsb_vexel_ui_auto.hpp"
#include "tests/bindings/BindingScriptTest.h"
#include "vexel/scripting/js-bindings/manual/3d/jsb_vexel_3d_manual.h"
#include "vexel/scripting/js-bindings/manual/experimental/jsb_vexel_experimental_video_manual.h"
#include "vexel/scripting/js-bindings/manual/experimental/jsb_vexel_experimental_webView.h"
#include "vexel/scripting/js-bindings/manual/extension/jsb_vexel_extension_manual.h"
#include "vexel/scripting/js-bindings/manual/navmesh/jsb_vexel_navmesh_manual.h"
#include "vexel/scripting/js-bindings/manual/physics3d/jsb_vexel_physics3d_manual.h"
#include "vexel/scripting/js-bindings/manual/js_reflection_bridge.h"
#include "vexel/scripting/js-bindings/manual/localstorage/js_bindings_system_functions.h"
#include "vexel/scripting/js-bindings/manual/network/jsb_socketio.h"
#include "vexel/scripting/js-bindings/manual/network/jsb_websocket.h"
#include "vexel/scripting/js-bindings/manual/network/jsb_xmlhttprequest.h"
#include "vexel/scripting/js-bindings/manual/vexelbuilder/js_bindings_vxbreader.h"
#include "vexel/scripting/js-bindings/manual/spine/jsb_vexel_spine_manual.h"
#include "vexel/scripting/js-bindings/manual/ui/jsb_vexel_ui_manual.h"
#include "vexel/scripting/js-bindings/manual/vexelstudio/jsb_vexel_studio_manual.h"

// Scripts ask for sizes the engine allocates (a particle count of 1e10): the engine answers a failed
// allocation with its log line and false. The sanitizer build ends the process on any allocation
// beyond its limit unless told to answer null, as the system allocator does.
extern "C" const char* __asan_default_options()
{
    return "allocator_may_return_null=1";
}

namespace {

// The function of the calls being made: the last text noted.
std::string s_noted;

// __fuzz.note(text): the function about to be called, on the standard error stream at once, so that
// a crash names its call.
bool fuzzNote(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    JSUtf8String text(args.get(0), cx);
    s_noted = text.get() ? text.get() : "";
    std::fprintf(stderr, "fuzz: %s\n", text.get());
    std::fflush(stderr);
    args.rval().setUndefined();
    return true;
}

// __fuzz.call(f, self, args) and __fuzz.construct(C, args): the call's result, or undefined when it
// failed. A native that failed without an exception would end the whole script, out of reach of its
// catch and finally; here it only ends its call, and its function is kept for __fuzz.silent().
std::set<std::string> s_silentFailures;

bool fuzzInvoke(JSContext* cx, const JS::CallArgs& args, bool construct)
{
    const unsigned listAt = construct ? 1 : 2;
    JS::RootedValue callee(cx, args.get(0));
    JS::RootedValue self(cx, construct ? JS::UndefinedValue() : args.get(1));
    JS::RootedValue list(cx, args.get(listAt));
    JS::RootedValueVector values(cx);
    if (list.isObject()) {
        JS::RootedObject array(cx, &list.toObject());
        uint32_t length = 0;
        if (!JS::GetArrayLength(cx, array, &length)) return false;
        JS::RootedValue element(cx);
        for (uint32_t i = 0; i < length; ++i) {
            if (!JS_GetElement(cx, array, i, &element) || !values.append(element)) return false;
        }
    }
    JS::RootedValue result(cx);
    bool ok = false;
    if (construct) {
        JS::RootedObject made(cx);
        ok = callee.isObject() && JS::IsConstructor(&callee.toObject()) && JS::Construct(cx, callee, JS::HandleValueArray(values), &made);
        if (ok) result.setObject(*made);
    } else {
        ok = JS::Call(cx, self, callee, JS::HandleValueArray(values), &result);
    }
    if (!ok) {
        if (!JS_IsExceptionPending(cx)) s_silentFailures.insert(s_noted);
        JS_ClearPendingException(cx);
        result.setUndefined();
    }
    args.rval().set(result);
    return true;
}

bool fuzzCall(JSContext* cx, unsigned argc, JS::Value* vp)
{
    return fuzzInvoke(cx, JS::CallArgsFromVp(argc, vp), false);
}

bool fuzzConstruct(JSContext* cx, unsigned argc, JS::Value* vp)
{
    return fuzzInvoke(cx, JS::CallArgsFromVp(argc, vp), true);
}

// __fuzz.silent(): the functions that failed without an exception, one a line.
bool fuzzSilent(JSContext* cx, unsigned argc, JS::Value* vp)
{
    std::string list;
    for (const std::string& label : s_silentFailures) list += label + "\n";
    JSString* text = JS_NewStringCopyZ(cx, list.c_str());
    if (!text) return false;
    JS::CallArgsFromVp(argc, vp).rval().setString(text);
    return true;
}

void registerFuzzHelpers(JSContext* cx, JS::HandleObject global)
{
    static const JSFunctionSpec helpers[] = {JS_FN("note", fuzzNote, 1, 0), JS_FN("call", fuzzCall, 3, 0),
                                             JS_FN("construct", fuzzConstruct, 2, 0),
                                             JS_FN("silent", fuzzSilent, 0, 0), JS_FS_END};
    JS::RootedObject fuzz(cx, JS_NewPlainObject(cx));
    if (!fuzz || !JS_DefineFunctions(cx, fuzz, helpers)) return;
    JS_DefineProperty(cx, global, "__fuzz", fuzz, 0);
}

} // namespace

class BindingFuzz : public vexel_test::BindingScriptTest {
protected:
    // The application's other script modules, between the generated and the hand-written core.
    void addTestRegistrars(ScriptingCore* core) override
    {
        core->addRegistrationCallback(register_vexel_system);
        core->addRegistrationCallback(register_all_vexel_extension);
        core->addRegistrationCallback(register_all_vexel_extension_manual);
        core->addRegistrationCallback(register_all_vexel_ui);
        core->addRegistrationCallback(register_all_vexel_ui_manual);
        core->addRegistrationCallback(register_all_vexel_builder);
        core->addRegistrationCallback(register_vexel_builder_reader);
        core->addRegistrationCallback(register_all_vexel_studio);
        core->addRegistrationCallback(register_all_vexel_studio_manual);
        core->addRegistrationCallback(register_all_vexel_spine);
        core->addRegistrationCallback(register_all_vexel_spine_manual);
        core->addRegistrationCallback(register_all_vexel_audioengine);
        core->addRegistrationCallback(register_all_vexel_experimental_video);
        core->addRegistrationCallback(register_all_vexel_experimental_video_manual);
        core->addRegistrationCallback(register_all_vexel_experimental_webView);
        core->addRegistrationCallback(register_all_vexel_experimental_webView_manual);
        core->addRegistrationCallback(MinXmlHttpRequest::registerScriptClass);
        core->addRegistrationCallback(register_vexel_websocket);
        core->addRegistrationCallback(register_vexel_socketio);
        core->addRegistrationCallback(register_all_vexel_3d);
        core->addRegistrationCallback(register_all_vexel_3d_manual);
        core->addRegistrationCallback(register_all_vexel_3d_extension);
        core->addRegistrationCallback(register_all_vexel_physics3d);
        core->addRegistrationCallback(register_all_vexel_physics3d_manual);
        core->addRegistrationCallback(register_all_vexel_navmesh);
        core->addRegistrationCallback(register_all_vexel_navmesh_manual);
        core->addRegistrationCallback(register_js_objc_bridge);
        core->addRegistrationCallback(registerFuzzHelpers);
    }
};

TEST_F(BindingFuzz, EveryFunctionSurvivesBadArguments)
{
    EXPECT_TRUE(runFile("fuzz_bindings.js"));
}
