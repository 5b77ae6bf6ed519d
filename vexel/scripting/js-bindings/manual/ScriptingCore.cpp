#include "vexel/scripting/js-bindings/manual/ScriptingCore.h"

#include <js/CompilationAndEvaluation.h>
#include <js/ErrorReport.h>
#include <js/Exception.h>
#include <js/HelperThreadAPI.h>
#include <js/Initialization.h>
#include <js/Principals.h>
#include <js/SourceText.h>
#include <js/Warnings.h>
#include <jsfriendapi.h>

#include <pthread.h>

#include <algorithm>
#include <condition_variable>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

#include "vexel/core/VXConfiguration.h"
#include "vexel/core/VXLog.h"
#include "vexel/core/VXRef.h"
#include "vexel/platform/VXApplication.h"
#include "vexel/platform/VXFileUtils.h"
#include "vexel/platform/VXLocalStorage.h"
#include "vexel/scripting/js-bindings/manual/js_proxy_tables.h"
#include "vexel/scripting/js-bindings/manual/jsb_file_utils_confined.h"
#include "vexel/scripting/js-bindings/manual/jsb_host_tables.h"
#include "vexel/scripting/js-bindings/manual/jsb_selfhosted_cache.h"
#include "vexel/scripting/js-bindings/manual/jsb_stencil.h"

using namespace vexel;

namespace {

constexpr const char* kNoFileName = "<no filename=\"filename\">";
constexpr size_t kErrorTextSize = 1024;
constexpr size_t kHostLogSize = 16384;

ScriptingCore* s_instance = nullptr;
bool s_libraryReady = false;
char* s_hostLog = nullptr;
// The script errors reported since the process started, and the last one's text.
size_t s_reportedErrors = 0;
std::string s_lastReportedError;

ScriptLaunchEntry s_launchEntry = nullptr;

// Every script the host runs is trusted alike; the record only has to exist.
struct HostPrincipals final : JSPrincipals {
    HostPrincipals() { refcount = 1; }
    bool write(JSContext*, JSStructuredCloneWriter*) override { return false; }
    bool isSystemOrAddonPrincipal() override { return true; }
};
HostPrincipals s_principals;

// Scripts may not generate code at run time (eval, Function) unless the configuration allows it.
bool contentSecurityPolicyAllows(JSContext* cx, JS::RuntimeCode kind, JS::HandleString code)
{
    Configuration* configuration = Configuration::getInstance();
    return configuration && configuration->getValue(kScriptAllowEvalKey, Value(false)).asBool();
}

const JSSecurityCallbacks s_securityCallbacks = {contentSecurityPolicyAllows, nullptr};

const JSClass s_globalClass = {"global", JSCLASS_GLOBAL_FLAGS, &JS::DefaultGlobalClassOps, nullptr, nullptr, nullptr};

void reportWarning(JSContext* cx, JSErrorReport* report)
{
    jsb_error_reporter(cx, report->message().c_str() ? report->message().c_str() : "", report);
}

// The script engine's helper tasks (background collection, compilation and parsing) run on
// threads of the host's, made when tasks first come rather than with the first context: a start
// makes none, so the script host's start never waits to make a thread while another thread
// holds the dynamic loader (loading the GL driver or the sound library).
class HelperThreads {
public:
    static constexpr size_t kStackBytes = 2u << 20;

    static size_t threadCount()
    {
        const unsigned cores = std::thread::hardware_concurrency();
        return std::min<size_t>(std::max<size_t>(cores, 2), 8);
    }

    // Called by the engine, under its own lock, once for each task it hands over.
    static void dispatch(JS::DispatchReason) { pool().post(); }

    // After the library's shutdown, which waits for its tasks: the threads end and are joined.
    static void stop() { pool().finish(); }

private:
    static HelperThreads& pool()
    {
        static HelperThreads* threads = new HelperThreads();
        return *threads;
    }

    void post()
    {
        std::lock_guard<std::mutex> lock(_lock);
        ++_pending;
        // A thread waiting takes it; while more tasks wait than threads do, a new one comes, up to
        // as many as the engine was told of; else the busy ones take it as they finish, as they
        // look for more before waiting.
        if (_idle > 0) _ready.notify_one();
        if (_pending <= _idle || _threads.size() >= threadCount()) return;
        pthread_attr_t attributes;
        pthread_attr_init(&attributes);
        pthread_attr_setstacksize(&attributes, kStackBytes);
        pthread_t thread;
        const int failed = pthread_create(&thread, &attributes, &HelperThreads::run, this);
        pthread_attr_destroy(&attributes);
        if (failed == 0) {
            _threads.push_back(thread);
            return;
        }
        // With none to take it, the task waits for the next one that makes a thread.
        if (_threads.empty()) log("jsb: no thread for the script engine's background work (%s)", std::strerror(failed));
    }

    static void* run(void* self)
    {
        pthread_setname_np(pthread_self(), "Script Helper");
        auto* pool = static_cast<HelperThreads*>(self);
        std::unique_lock<std::mutex> lock(pool->_lock);
        for (;;) {
            if (pool->_pending > 0) {
                --pool->_pending;
                lock.unlock();
                JS::RunHelperThreadTask();
                lock.lock();
                continue;
            }
            if (pool->_stopping) return nullptr;
            ++pool->_idle;
            pool->_ready.wait(lock);
            --pool->_idle;
        }
    }

    void finish()
    {
        std::vector<pthread_t> threads;
        {
            std::lock_guard<std::mutex> lock(_lock);
            _stopping = true;
            threads.swap(_threads);
        }
        _ready.notify_all();
        for (pthread_t thread : threads) pthread_join(thread, nullptr);
    }

    std::mutex _lock;
    std::condition_variable _ready;
    std::vector<pthread_t> _threads;
    size_t _pending = 0;
    size_t _idle = 0;
    bool _stopping = false;
};

// The library goes down once, at exit, after any context still alive.
void shutDownLibraryAtExit()
{
    if (s_instance) s_instance->shutdownEngine();
    JS_ShutDown();
    HelperThreads::stop();
}

bool initLibraryOnce()
{
    if (s_libraryReady) return true;
    if (!JS_Init()) return false;
    JS::SetHelperThreadTaskCallback(&HelperThreads::dispatch, HelperThreads::threadCount(), HelperThreads::kStackBytes);
    jsb_install_stencil_build_id();
    std::atexit(shutDownLibraryAtExit);
    s_libraryReady = true;
    return true;
}

JSObject* newGlobalObject(JSContext* cx, bool debug)
{
    JS::RealmOptions options;
    JS::RootedObject global(cx, JS_NewGlobalObject(cx, &s_globalClass, &s_principals, JS::DontFireOnNewGlobalHook,
                                                   options));
    if (!global) return nullptr;
    {
        JSAutoRealm realm(cx, global);
        // The standard classes are made when a script first names one (the global's class resolves
        // them), not all at once here: a start makes few of them, and the rest cost it about a
        // millisecond.
        if (!JS_InitReflectParse(cx, global)) return nullptr;
        if (debug && !JS_DefineDebuggerObject(cx, global)) return nullptr;
    }
    JS_FireOnNewGlobalObject(cx, global);
    return global;
}

// The index of the first search path that the full path lies under; the list's size when none.
size_t searchPathRank(const std::string& fullPath)
{
    const std::vector<std::string>& paths = FileUtils::getInstance()->getSearchPaths();
    for (size_t i = 0; i < paths.size(); ++i) {
        if (!paths[i].empty() && fullPath.compare(0, paths[i].size(), paths[i]) == 0) return i;
    }
    return paths.size();
}

// Whether the file lies in the writable area however its path is spelled: on the canonical path,
// as a script's writes are confined. A path that cannot be checked counts as inside.
bool isInWritableArea(const std::string& fullPath)
{
    if (fullPath.empty() || fullPath[0] != '/') return true;
    return jsb_files_isWritable(FileUtils::getInstance(), fullPath);
}

std::string storagePath()
{
    std::string writable = FileUtils::getInstance()->getWritablePath();
    if (!writable.empty() && writable.back() == '/') writable.pop_back();
    return writable + "/" + kLocalStorageFileName;
}

} // namespace

ScriptingCore* ScriptingCore::getInstance()
{
    if (!s_instance) s_instance = new (std::nothrow) ScriptingCore();
    return s_instance;
}

ScriptingCore::ScriptingCore()
{
    prepareRegistration();
}

ScriptingCore::~ScriptingCore()
{
    shutdownEngine();
    if (s_instance == this) s_instance = nullptr;
}

JSRuntime* ScriptingCore::getRuntime() const
{
    return _cx ? JS_GetRuntime(_cx) : nullptr;
}

void ScriptingCore::prepareRegistration()
{
    _registrationCallbacks.clear();
    _registrationCallbacks.push_back(jsb_register_default_classes);
}

void ScriptingCore::addRegistrationCallback(sc_register_sth callback)
{
    if (callback) _registrationCallbacks.push_back(callback);
}

void ScriptingCore::startEngine()
{
    createRuntimeAndGlobal();
}

void ScriptingCore::createRuntimeAndGlobal()
{
    if (_cx) {
        // A context left from an earlier start: drop everything of it first.
        std::vector<sc_register_sth> callbacks = _registrationCallbacks;
        shutdownEngine();
        _registrationCallbacks = callbacks;
    }
    if (!initLibraryOnce()) {
        log("jsb: the script engine could not be initialised");
        return;
    }
    // A context with the host's heap settings, its job queue and its self-hosted code; null when
    // any step fails.
    auto newContext = [this](JS::SelfHostedCache selfHostedCache) -> JSContext* {
        JSContext* made = JS_NewContext(kHeapBytes);
        if (!made) return nullptr;
        JS_SetGCParameter(made, JSGC_MAX_NURSERY_BYTES, kNurseryBytes);
        // The nursery keeps its size: a nursery that shrinks after collections in which little
        // survives hands its pages back and faults them in again on the next allocations, which
        // made up most of the cost of results that are new objects (a point per call in a loop).
        JS_SetGCParameter(made, JSGC_MIN_NURSERY_BYTES, kNurseryBytes);
        JS_SetGCParameter(made, JSGC_MAX_BYTES, 0xffffffffu);
        // The library takes its job queue only before the self-hosted code is set up.
        if (!installJobQueue(made) || !JS::InitSelfHostedCode(made, selfHostedCache)) {
            JS_DestroyContext(made);
            return nullptr;
        }
        return made;
    };
    // The self-hosted code comes from the linked cache when it was made for this library
    // (jsb_selfhosted_cache.h); a context that does not start from it starts again without.
    const JS::SelfHostedCache cache = jsb_linked_selfhosted_cache();
    if (cache.empty()) log("jsb: no self-hosted code cache for this script library; the context parses the code");
    JSContext* cx = newContext(cache);
    if (!cx && !cache.empty()) {
        log("jsb: no context starts from the self-hosted code cache; the context parses the code");
        cx = newContext(JS::SelfHostedCache());
    }
    if (!cx) {
        log("jsb: the script context could not be created");
        return;
    }
    JS_SetTrustedPrincipals(cx, &s_principals);
    JS_SetSecurityCallbacks(cx, &s_securityCallbacks);
    JS_SetNativeStackQuota(cx, kNativeStackQuota);
    JS_SetGlobalJitCompilerOption(cx, JSJITCOMPILER_ION_ENABLE, 1);
    JS_SetGlobalJitCompilerOption(cx, JSJITCOMPILER_BASELINE_ENABLE, 1);
    JS::SetWarningReporter(cx, reportWarning);
    JS_AddExtraGCRootsTracer(cx, traceRoots, this);
    JS_AddWeakPointerZonesCallback(cx, jsb_sweep_handle_table, nullptr);
    jsb_bound_shape_watch(cx);
    _cx = cx;
    addPerFrameDrain();

    JSObject* global = newGlobalObject(cx, false);
    if (!global) {
        log("jsb: the global object could not be created");
        jsb_report_pending_exception(cx);
        shutdownEngine();
        return;
    }
    _global = new JS::PersistentRootedObject(cx, global);

    JS::RootedObject rootedGlobal(cx, global);
    JSAutoRealm realm(cx, global);
    // The storage opens before the first script runs, so even errors of the prepare script and of
    // the first registrars are kept under "js_error".
    localStorageInit(storagePath());
    runScriptFileInGlobal(kPrepareScript, rootedGlobal, cx);
    // A registrar may add further registrars; the list is walked by index.
    for (size_t i = 0; i < _registrationCallbacks.size(); ++i) {
        _registrationCallbacks[i](cx, rootedGlobal);
        jsb_report_pending_exception(cx);
    }
}

void ScriptingCore::shutdownEngine()
{
    localStorageFree();
    if (_cx) {
        jsb_clear_host_tables(_cx);
        jsb_proxy_unroot_all(_cx);
        jsb_handle_table_clear();
        jsb_type_registry_clear();
        _compiledScripts.clear();
        _scriptRoots.clear();
        // The queued jobs go with the context; the rejections it tracked are never reported.
        _unhandledRejections.clear();
        removePerFrameDrain();
        delete _global;
        _global = nullptr;
        JS_RemoveExtraGCRootsTracer(_cx, traceRoots, this);
        JS_RemoveWeakPointerZonesCallback(_cx, jsb_sweep_handle_table);
        JS_DestroyContext(_cx);
        _cx = nullptr;
    }
    jsb_bound_shape_forget();
    jsb_opaque_handles_clear();
    std::free(s_hostLog);
    s_hostLog = nullptr;
    _compiledScripts.clear();
    _registrationCallbacks.clear();
    _inScriptCall = false;
}

void ScriptingCore::restartEngine()
{
    shutdownEngine();
    prepareRegistration();
    if (s_launchEntry) {
        s_launchEntry();
        return;
    }
    if (Application* application = Application::getInstance()) application->applicationDidFinishLaunching();
}

void ScriptingCore::traceRoots(JSTracer* trc, void* data)
{
    auto* core = static_cast<ScriptingCore*>(data);
    jsb_trace_proxy_tables(trc);
    jsb_trace_host_tables(trc);
    for (auto& entry : core->_compiledScripts) JS::TraceEdge(trc, &entry.second, "jsb compiled script");
    for (auto& root : core->_scriptRoots) JS::TraceEdge(trc, &root, "from-js");
    for (auto& promise : core->_unhandledRejections) JS::TraceEdge(trc, &promise, "jsb unhandled rejection");
}

void ScriptingCore::releaseScriptObject(Ref* object)
{
    jsb_proxy_remove_for_native(_cx, object);
}

int32_t ScriptingCore::handleScriptEvent(ScriptEvent* event)
{
    if (!event) return 0;
    if (event->type == kRestartGame) {
        restartEngine();
        return 0;
    }
    if (!_cx || !getGlobalObject()) return 0;
    ScriptCallScope call(this);
    JSAutoRealm realm(_cx, getGlobalObject());
    return dispatchScriptEvent(event);
}

bool ScriptingCore::onParseConfig(int type, const std::string& content)
{
    if (!_cx || !getGlobalObject()) return false;
    JSAutoRealm realm(_cx, getGlobalObject());
    JS::RootedValue owner(_cx, JS::ObjectValue(*getGlobalObject()));
    JS::RootedValueArray<2> args(_cx);
    args[0].setInt32(type);
    JSString* text = JS_NewStringCopyUTF8N(_cx, JS::UTF8Chars(content.data(), content.size()));
    if (!text) {
        jsb_report_pending_exception(_cx);
        return false;
    }
    args[1].setString(text);
    JS::RootedValue result(_cx);
    return callFunctionOnOwner(owner, "__onParseConfig", args, &result);
}

// ---- Script files ----

std::string ScriptingCore::precompiledName(const std::string& path)
{
    const size_t dot = path.rfind('.');
    const std::string stem = (dot == std::string::npos || dot == 0) ? path : path.substr(0, dot);
    return stem + ".jsc";
}

void ScriptingCore::compileScriptFile(const std::string& path, JS::HandleObject global, JSContext* cx)
{
    if (!cx) cx = _cx;
    if (!cx || path.empty() || findCompiledScript(path)) return;
    JS::RootedObject target(cx, global ? global.get() : getGlobalObject());
    if (!target) return;
    JSAutoRealm realm(cx, target);

    FileUtils* files = FileUtils::getInstance();
    const std::string jscName = precompiledName(path);
    // An absolute name comes back as it is, whether or not there is such a file.
    auto existing = [files](const std::string& name) {
        const std::string found = files->fullPathForFilename(name);
        return files->isAbsolutePath(name) && !files->isFileExist(found) ? std::string() : found;
    };
    const std::string jsPath = existing(path);
    const std::string jscPath = existing(jscName);

    // The first search path holding either form wins; within it the precompiled form is preferred.
    // Precompiled code is only taken from the application's own files, never from the writable
    // area where downloads land: bytecode is not checked the way source is.
    bool usePrecompiled = !jscPath.empty() && (jsPath.empty() || searchPathRank(jscPath) <= searchPathRank(jsPath));
    if (usePrecompiled && isInWritableArea(jscPath)) {
        log("jsb: %s is in the writable area; precompiled code is not run from there", jscPath.c_str());
        usePrecompiled = false;
    }
    if (usePrecompiled) {
        Data data = files->getDataFromFile(jscPath);
        JS::RootedScript script(cx, jsb_decode_script(cx, data.getBytes(), static_cast<size_t>(data.getSize()),
                                                      jscPath.c_str()));
        if (script) {
            _compiledScripts[jscName] = script.get();
            return;
        }
        log("jsb: %s could not be decoded; running its source", jscPath.c_str());
    }

    jsb_report_pending_exception(cx);
    if (jsPath.empty()) return;
    Data data = files->getDataFromFile(jsPath);
    // No bytes from a file that has some (a folder of that name, a file that cannot be read) is no
    // script: run as an empty one, it would seem to have run.
    if (data.isNull() && files->getFileSize(jsPath) != 0) {
        log("jsb: %s could not be read", jsPath.c_str());
        return;
    }
    const char* source = data.isNull() ? "" : reinterpret_cast<const char*>(data.getBytes());
    const size_t length = data.isNull() ? 0 : static_cast<size_t>(data.getSize());
    JS::CompileOptions options(cx);
    jsb_set_script_compile_options(options, jsPath.c_str());
    JS::SourceText<mozilla::Utf8Unit> text;
    if (!text.init(cx, source, length, JS::SourceOwnership::Borrowed)) {
        jsb_report_pending_exception(cx);
        return;
    }
    JS::RootedScript script(cx, JS::Compile(cx, options, text));
    if (!script) {
        jsb_report_pending_exception(cx);
        return;
    }
    _compiledScripts[jsPath] = script.get();
}

JSScript* ScriptingCore::findCompiledScript(const std::string& path)
{
    auto found = _compiledScripts.find(precompiledName(path));
    if (found != _compiledScripts.end()) return found->second;
    found = _compiledScripts.find(FileUtils::getInstance()->fullPathForFilename(path));
    return found == _compiledScripts.end() ? nullptr : found->second.get();
}

void ScriptingCore::cleanScript(const std::string& path)
{
    _compiledScripts.erase(precompiledName(path));
    _compiledScripts.erase(FileUtils::getInstance()->fullPathForFilename(path));
}

bool ScriptingCore::runScriptFile(const std::string& path)
{
    if (!_cx || !getGlobalObject()) return false;
    JS::RootedObject global(_cx, getGlobalObject());
    return runScriptFileInGlobal(path, global, _cx);
}

bool ScriptingCore::runScriptFileInGlobal(const std::string& path, JS::HandleObject global, JSContext* cx)
{
    if (!cx) cx = _cx;
    if (!cx || !global) return false;
    compileScriptFile(path, global, cx);
    JSScript* script = findCompiledScript(path);
    if (!script) return false;
    return runCompiled(cx, global, script);
}

bool ScriptingCore::runCompiled(JSContext* cx, JS::HandleObject global, JSScript* compiled)
{
    ScriptCallScope call(this);
    JSAutoRealm realm(cx, global);
    JS::RootedScript script(cx, compiled);
    JS::RootedValue result(cx);
    const bool ok = JS_ExecuteScript(cx, script, &result);
    if (!ok) {
        log("(evaluatedOK == JS_FALSE)");
        jsb_report_pending_exception(cx);
    }
    return ok;
}

bool ScriptingCore::evalString(const char* source, JSContext* cx, JSObject* global)
{
    if (!cx) cx = _cx;
    if (!cx) return false;
    JS::RootedObject target(cx, global ? global : getGlobalObject());
    if (!target || !source) return false;
    ScriptCallScope call(this);
    JSAutoRealm realm(cx, target);
    JS::RootedValue result(cx);
    JS::CompileOptions options(cx);
    options.setFileAndLine("ScriptingCore::evalString", 1);
    JS::SourceText<mozilla::Utf8Unit> text;
    bool ok = text.init(cx, source, std::strlen(source), JS::SourceOwnership::Borrowed) &&
              JS::Evaluate(cx, options, text, &result);
    if (!ok) jsb_report_pending_exception(cx);
    return ok;
}

bool ScriptingCore::evalString(const char* source, JS::MutableHandleValue result)
{
    if (!_cx || !getGlobalObject() || !source) return false;
    ScriptCallScope call(this);
    JSAutoRealm realm(_cx, getGlobalObject());
    JS::CompileOptions options(_cx);
    options.setFileAndLine("ScriptingCore::evalString", 1);
    JS::SourceText<mozilla::Utf8Unit> text;
    bool ok = text.init(_cx, source, std::strlen(source), JS::SourceOwnership::Borrowed) &&
              JS::Evaluate(_cx, options, text, result);
    if (!ok) jsb_report_pending_exception(_cx);
    return ok;
}

void jsb_call_script_ctor(JSContext* cx, JS::HandleObject obj, const JS::CallArgs& args)
{
    bool found = false;
    if (!JS_HasProperty(cx, obj, "_ctor", &found) || !found) return;
    JS::RootedValue owner(cx, JS::ObjectValue(*obj));
    JS::RootedValueVector argv(cx);
    for (unsigned i = 0; i < args.length(); ++i) {
        if (!argv.append(args[i])) return;
    }
    ScriptingCore::getInstance()->callFunctionOnOwnerNoRetval(owner, "_ctor", argv);
}

bool ScriptingCore::setReservedSlot(uint32_t index, JSObject* obj, const JS::Value& value)
{
    if (!obj || index >= JSCLASS_RESERVED_SLOTS(JS::GetClass(obj))) return false;
    JS::SetReservedSlot(obj, index, value);
    return true;
}

// ---- Calls into script ----

bool ScriptingCore::callFunctionOnOwner(JS::HandleValue owner, const char* name, const JS::HandleValueArray& args,
                                        JS::MutableHandleValue result)
{
    if (!_cx || !owner.isObject() || !name) return false;
    ScriptCallScope call(this);
    JS::RootedObject obj(_cx, &owner.toObject());
    JSAutoRealm realm(_cx, obj);
    bool found = false;
    if (!JS_HasProperty(_cx, obj, name, &found) || !found) {
        JS_ClearPendingException(_cx);
        return false;
    }
    JS::RootedValue property(_cx);
    if (!JS_GetProperty(_cx, obj, name, &property) || property.isUndefined()) {
        JS_ClearPendingException(_cx);
        return false;
    }
    const bool ok = JS_CallFunctionName(_cx, obj, name, args, result);
    if (!ok) jsb_report_pending_exception(_cx);
    return ok;
}

bool ScriptingCore::callFunctionOnOwnerArgv(JS::HandleValue owner, const char* name, unsigned argc,
                                            const JS::Value* argv)
{
    if (!_cx) return false;
    JS::RootedValueVector values(_cx);
    for (unsigned i = 0; i < argc; ++i) {
        if (!values.append(argv[i])) return false;
    }
    JS::RootedValue result(_cx);
    return callFunctionOnOwner(owner, name, values, &result);
}

bool ScriptingCore::callFunctionOnOwnerNoRetval(JS::HandleValue owner, const char* name,
                                                const JS::HandleValueArray& args)
{
    if (!_cx) return false;
    JS::RootedValue result(_cx);
    return callFunctionOnOwner(owner, name, args, &result);
}

// ---- Roots asked for by scripts ----

bool ScriptingCore::addRootFromScript(JS::HandleObject obj)
{
    if (!obj) return false;
    for (auto& root : _scriptRoots) {
        if (root.unbarrieredGet() == obj) return true;
    }
    _scriptRoots.emplace_back(obj.get());
    return true;
}

void ScriptingCore::removeRootFromScript(JS::HandleObject obj)
{
    for (auto it = _scriptRoots.begin(); it != _scriptRoots.end(); ++it) {
        if (it->unbarrieredGet() == obj) {
            _scriptRoots.erase(it);
            return;
        }
    }
}

// ---- Errors and the host log ----

bool jsb_report_pending_exception(JSContext* cx)
{
    if (!cx || !JS_IsExceptionPending(cx)) return false;
    JS::ExceptionStack stack(cx);
    if (!JS::StealPendingExceptionStack(cx, &stack)) {
        JS_ClearPendingException(cx);
        return true;
    }
    JS::ErrorReportBuilder builder(cx);
    if (!builder.init(cx, stack, JS::ErrorReportBuilder::WithSideEffects)) {
        JS_ClearPendingException(cx);
        return true;
    }
    jsb_error_reporter(cx, builder.toStringResult().c_str(), builder.report());
    JS_ClearPendingException(cx);
    return true;
}

void jsb_error_reporter(JSContext* cx, const char* message, JSErrorReport* report)
{
    const char* file = report && report->filename && report->filename[0] ? report->filename : kNoFileName;
    const unsigned line = report ? report->lineno : 0;
    char text[kErrorTextSize];
    std::snprintf(text, sizeof(text), "%s:%u:%s\n", file, line, message ? message : "");
    jsb_log_format("%s", text);
    // The host log sink prints nothing; a script error must not be lost, so it is logged too.
    const size_t length = std::strlen(text);
    const int shown = static_cast<int>(length && text[length - 1] == '\n' ? length - 1 : length);
    log("%.*s", shown, text);
    localStorageSetItem(kScriptErrorKey, text);
    if (!report || !report->isWarning()) {
        ++s_reportedErrors;
        s_lastReportedError.assign(text, static_cast<size_t>(shown));
    }
}

size_t jsb_reported_error_count()
{
    return s_reportedErrors;
}

const std::string& jsb_last_reported_error()
{
    return s_lastReportedError;
}

void jsb_log_format(const char* format, ...)
{
    if (!s_hostLog) s_hostLog = static_cast<char*>(std::calloc(kHostLogSize + 1, 1));
    if (!s_hostLog) return;
    va_list args;
    va_start(args, format);
    std::vsnprintf(s_hostLog, kHostLogSize, format, args);
    va_end(args);
}

const char* jsb_log_buffer()
{
    return s_hostLog ? s_hostLog : "";
}

void jsb_set_launch_entry(ScriptLaunchEntry entry)
{
    s_launchEntry = entry;
}
