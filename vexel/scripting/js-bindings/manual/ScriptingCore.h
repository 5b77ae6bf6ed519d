#pragma once

// The script host: embeds SpiderMonkey 102, owns the context and the global object, runs the
// registration callbacks of the binding modules, loads and runs scripts, reports script errors and
// carries engine events to script handlers.
//
// The library is initialised once per process (JS_Init); a restart destroys and rebuilds the
// context, the global and every table that holds script values, never the library itself.
// SpiderMonkey 102 has no error reporter: every entry into script that fails goes through
// jsb_report_pending_exception, which formats the error, logs it and keeps it under "js_error".
//
// Promise reactions and async functions run from the library's own job queue, which the context
// gets when it is made and loses with it. The queue is drained when the outermost call from native
// code into script returns (every such call holds a ScriptCallScope) and once per frame from the
// director's scheduler, so a promise settled in one callback has its reactions run in that frame.

#include <jsapi.h>
#include <js/Promise.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "vexel/core/VXRefLink.h"
#include "vexel/core/VXScriptEngineProtocol.h"

struct JSProxy;

namespace vexel {
class Event;
class Ref;
class Touch;
namespace ui {
class Widget;
}
}

// A registration callback of a binding module.
using sc_register_sth = void (*)(JSContext* cx, JS::HandleObject global);

// The configuration switch that lets scripts generate code at run time (eval, Function).
constexpr const char* kScriptAllowEvalKey = "vexel.x.script.allow_eval";
// The local-storage key of the last script error.
constexpr const char* kScriptErrorKey = "js_error";
// The class framework that a start runs before the registrars.
constexpr const char* kPrepareScript = "script/jsb_prepare.js";

class ScriptingCore : public vexel::ScriptEngineProtocol {
public:
    static constexpr uint32_t kHeapBytes = 8388608;
    static constexpr uint32_t kNurseryBytes = 16777216;
    static constexpr size_t kNativeStackQuota = 500000;

    static ScriptingCore* getInstance();
    ~ScriptingCore() override;

    // ScriptEngineProtocol
    int32_t getEngineKind() const override { return vexel::kScriptTypeJavascript; }
    void releaseScriptObject(vexel::Ref* object) override;
    void removeScriptHandler(int handler) override {}
    int32_t handleScriptEvent(vexel::ScriptEvent* event) override;
    void setInScriptCall(bool inScriptCall) override { _inScriptCall = inScriptCall; }
    bool isInScriptCall() const override { return _inScriptCall; }
    // Calls the global "__onParseConfig" (type, content) when the script defines it.
    bool onParseConfig(int type, const std::string& content) override;

    void addRegistrationCallback(sc_register_sth callback);
    size_t getRegistrationCallbackCount() const { return _registrationCallbacks.size(); }
    // Leaves only the default registrar in the list.
    void prepareRegistration();
    void startEngine();
    void createRuntimeAndGlobal();
    // Drops every script object, table and root, then the context.
    void shutdownEngine();
    // Shuts down, then runs the application's launch entry, which registers and starts again.
    void restartEngine();

    // Runs the text in the global (the host's by default); false on any error, reported.
    bool evalString(const char* source, JSContext* cx = nullptr, JSObject* global = nullptr);
    // The same, giving the completion value.
    bool evalString(const char* source, JS::MutableHandleValue result);
    bool runScriptFile(const std::string& path);
    bool runScriptFileInGlobal(const std::string& path, JS::HandleObject global, JSContext* cx = nullptr);
    void compileScriptFile(const std::string& path, JS::HandleObject global, JSContext* cx = nullptr);
    JSScript* findCompiledScript(const std::string& path);
    void cleanScript(const std::string& path);

    bool setReservedSlot(uint32_t index, JSObject* obj, const JS::Value& value);

    JSContext* getGlobalContext() const { return _cx; }
    JSObject* getGlobalObject() const { return _global ? _global->get() : nullptr; }
    JSObject* getDebugGlobalObject() const { return nullptr; }
    JSRuntime* getRuntime() const;
    bool isRunning() const { return _cx != nullptr; }

    // Engine-to-script calls: the function is called only when the owner has the property and it
    // is not undefined. Errors are reported; the answer is the call's success.
    bool callFunctionOnOwner(JS::HandleValue owner, const char* name, const JS::HandleValueArray& args,
                             JS::MutableHandleValue result);
    bool callFunctionOnOwnerArgv(JS::HandleValue owner, const char* name, unsigned argc, const JS::Value* argv);
    bool callFunctionOnOwnerNoRetval(JS::HandleValue owner, const char* name, const JS::HandleValueArray& args);

    // Engine-to-script events. Each answers true when a script function was called and returned
    // without error. Touch and event objects get script objects for the call only.
    bool onNodeEvent(void* data);
    bool onComponentEvent(void* data);
    // A menu item's activation: the function its creator kept in slot 0 of its script object, called
    // with the item on the target kept in slot 1 (the item when there is none).
    bool onMenuClickedEvent(void* data);
    bool onTouchEvent(void* target, int action, vexel::Touch* touch, vexel::Event* event);
    bool onTouchEventWithRetval(void* target, int action, vexel::Touch* touch, vexel::Event* event,
                                JS::MutableHandleValue result);
    bool onTouchesEvent(void* target, int action, const std::vector<vexel::Touch*>& touches, vexel::Event* event);
    bool onTouchesEventWithRetval(void* target, int action, const std::vector<vexel::Touch*>& touches,
                                  vexel::Event* event, JS::MutableHandleValue result);
    bool onMouseEvent(void* target, int kind, vexel::Event* event);
    bool onMouseEventWithRetval(void* target, int kind, vexel::Event* event, JS::MutableHandleValue result);
    bool onKeyboardEvent(void* target, int keyCode, bool pressed, vexel::Event* event);
    // "onFocusChanged" with the widgets losing and getting focus (null for none); no pair is dropped.
    bool onFocusEvent(void* target, vexel::ui::Widget* lost, vexel::ui::Widget* got);
    // The touch delegate's entries: the target is the delegate's script object.
    bool onTouchesListenerEvent(int action, const std::vector<vexel::Touch*>& touches, JS::HandleObject target);
    bool onTouchListenerEvent(int action, vexel::Touch* touch, JS::HandleObject target);
    bool onTouchListenerEventWithRetval(int action, vexel::Touch* touch, JS::HandleObject target,
                                        JS::MutableHandleValue result);
    // True when the owner's property is a script function other than the given native.
    bool isFunctionOverriddenInScript(JS::HandleObject owner, const char* name, JSNative native);
    // The script schedules of a node or component, by its pair.
    void pauseScriptSchedules(JSProxy* proxy);
    void resumeScriptSchedules(JSProxy* proxy);
    void cleanupScriptSchedules(JSProxy* proxy);

    // Runs the queued promise jobs unless a call into script is under way, then reports each
    // rejected promise that still has no handler, once.
    void runPendingJobs();
    size_t getUnhandledRejectionCount() const { return _unhandledRejections.size(); }

    // Script objects and values rooted on a script's request ("addGCRootObject"), by object.
    bool addRootFromScript(JS::HandleObject obj);
    void removeRootFromScript(JS::HandleObject obj);
    size_t getScriptRootCount() const { return _scriptRoots.size(); }

private:
    ScriptingCore();
    static void traceRoots(JSTracer* trc, void* data);
    static std::string precompiledName(const std::string& path);
    bool runCompiled(JSContext* cx, JS::HandleObject global, JSScript* script);
    // Every event kind but the restart, inside the global's realm.
    int32_t dispatchScriptEvent(vexel::ScriptEvent* event);
    // The job queue and the rejection tracker of a new context, and its per-frame drain.
    bool installJobQueue(JSContext* cx);
    void addPerFrameDrain();
    void removePerFrameDrain();
    static void trackRejection(JSContext* cx, bool mutedErrors, JS::HandleObject promise,
                               JS::PromiseRejectionHandlingState state, void* data);
    void reportUnhandledRejections();

    friend class ScriptCallScope;

    JSContext* _cx = nullptr;
    JS::PersistentRootedObject* _global = nullptr;
    bool _inScriptCall = false;
    std::vector<sc_register_sth> _registrationCallbacks;
    std::unordered_map<std::string, JS::Heap<JSScript*>> _compiledScripts;
    std::vector<JS::Heap<JSObject*>> _scriptRoots;
    // Calls from native code into script now on the stack; jobs run only when it drops to 0.
    int _scriptCallDepth = 0;
    // Rejected promises without a handler since the last drain, in rejection order.
    std::vector<JS::Heap<JSObject*>> _unhandledRejections;
};

// Held for the length of a call from native code into script. It holds the object that makes the
// call, and what the caller uses once the script returns, as every call out of the engine does
// (the script may free anything). Calls nest (a script calls a native that calls back into
// script); the outermost one runs the promise jobs when it ends, so a job is never run in the
// middle of a script that called out.
class ScriptCallScope {
public:
    explicit ScriptCallScope(ScriptingCore* core, vexel::Ref* sender = nullptr, vexel::Ref* a = nullptr,
                             vexel::Ref* b = nullptr)
        : _core(core), _held(sender, a, b)
    {
        ++_core->_scriptCallDepth;
    }
    ~ScriptCallScope()
    {
        if (--_core->_scriptCallDepth == 0) _core->runPendingJobs();
    }
    ScriptCallScope(const ScriptCallScope&) = delete;
    ScriptCallScope& operator=(const ScriptCallScope&) = delete;

private:
    ScriptingCore* _core;
    vexel::CallOutScope _held;
};

// Reports and clears the pending exception, if any: "%s:%u:%s\n" (file, line, message) goes to the
// log, the host log sink and local storage under "js_error". Answers true when one was pending.
bool jsb_report_pending_exception(JSContext* cx);
// The reporter itself, also given warnings.
void jsb_error_reporter(JSContext* cx, const char* message, JSErrorReport* report);
// The script errors the reporter was given since the process started (warnings are not counted),
// and the last one's text as it was logged ("file:line:message"); the client ends a run by them.
size_t jsb_reported_error_count();
const std::string& jsb_last_reported_error();
// The host's own log sink: formats into one buffer and prints nothing.
void jsb_log_format(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;
// The host log sink's buffer (empty before the first use and after shutdown).
const char* jsb_log_buffer();

// The handler names of the events, "" for an action outside the tables.
const char* jsb_touch_event_name(int action);
const char* jsb_touches_event_name(int action);

// The natives of the node lifecycle methods: a script override that calls one of them runs the
// engine's method without being called back.
bool js_vexel_Node_onEnter(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_vexel_Node_onExit(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_vexel_Node_onEnterTransitionDidFinish(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_vexel_Node_onExitTransitionDidStart(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_vexel_Node_cleanup(JSContext* cx, unsigned argc, JS::Value* vp);

// Calls "_ctor" of an object made by a script constructor with the constructor's arguments, when
// the object has one.
void jsb_call_script_ctor(JSContext* cx, JS::HandleObject obj, const JS::CallArgs& args);

// The default registrar: the host's own script globals.
void jsb_register_default_classes(JSContext* cx, JS::HandleObject global);

// The application's launch entry, called by a restart to register and start again; the shell sets
// it (Application::applicationDidFinishLaunching of the running application by default).
using ScriptLaunchEntry = bool (*)();
void jsb_set_launch_entry(ScriptLaunchEntry entry);
