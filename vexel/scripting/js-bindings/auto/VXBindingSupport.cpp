#include "vexel/scripting/js-bindings/auto/VXBindingSupport.h"

#include <js/CompilationAndEvaluation.h>
#include <js/Conversions.h>
#include <js/GCAPI.h>
#include <js/PropertyAndElement.h>
#include <js/SourceText.h>
#include <js/String.h>
#include <js/TracingAPI.h>
#include <js/ValueArray.h>

#include <cctype>
#include <memory>
#include <unordered_set>

#include "vexel/core/VXLog.h"
#include "vexel/scripting/js-bindings/manual/js_bindings_errors.h"
#include "vexel/scripting/js-bindings/manual/jsb_host_tables.h"

namespace {

// The prototype globals of the generated classes, traced by the host and cleared at shutdown.
std::unordered_set<JS::Heap<JSObject*>*> s_prototypes;

// The script forms asked for while they are deferred (a module's registration), made together.
struct PendingForms {
    std::unique_ptr<JS::PersistentRootedObject> prototype;
    const char* className;
    const jsb::InPlaceMethod* methods;
    size_t count;
};
std::vector<PendingForms> s_pendingForms;
bool s_deferring = false;

void tracePrototypes(JSTracer* trc)
{
    for (JS::Heap<JSObject*>* proto : s_prototypes) JS::TraceEdge(trc, proto, "jsb prototype");
}

void clearPrototypes(JSContext*)
{
    for (JS::Heap<JSObject*>* proto : s_prototypes) *proto = nullptr;
    s_prototypes.clear();
}

bool raise(JSContext* cx, const std::string& message)
{
    JS_ReportErrorUTF8(cx, "%s", message.c_str());
    return false;
}

} // namespace

bool jsb_precondition_failed(JSContext* cx, const char* file, int line, const char* function,
                             const std::string& message)
{
    vexel::log("jsb: ERROR: File %s: Line: %d, Function: %s", file, line, function);
    vexel::log("%s", message.c_str());
    if (!JS_IsExceptionPending(cx)) raise(cx, message);
    return false;
}

bool jsb_is_native_obj(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    args.rval().setBoolean(true);
    return true;
}

bool jsb_no_constructor(JSContext* cx, unsigned argc, JS::Value* vp)
{
    return jsb_refused_call(cx, argc, vp);
}

namespace jsb {

bool countError(JSContext* cx, const char* wrapper, unsigned argc, unsigned expected)
{
    JS_ReportErrorUTF8(cx, "%s : wrong number of arguments: %u, was expecting %u", wrapper, argc, expected);
    return false;
}

bool countError(JSContext* cx, const char* wrapper)
{
    JS_ReportErrorUTF8(cx, "%s : wrong number of arguments", wrapper);
    return false;
}

bool argumentError(JSContext* cx, int line, const char* wrapper, const char* file)
{
    return jsb_precondition_failed(cx, file, line, wrapper,
                                   std::string(wrapper) + " : Error processing arguments");
}

bool newValueError(JSContext* cx, int line, const char* setter, const char* file)
{
    return jsb_precondition_failed(cx, file, line, setter, std::string(setter) + " : Error processing new value");
}

bool invalidThis(JSContext* cx, int line, const char* wrapper, const char* file)
{
    return jsb_precondition_failed(cx, file, line, wrapper,
                                   std::string(wrapper) + " : Invalid Native Object");
}

bool invalidNativeArgument(JSContext* cx, int line, const char* wrapper, const char* file)
{
    return jsb_precondition_failed(cx, file, line, wrapper, "Invalid Native Object");
}

// ---- Construction ----

namespace {

void callScriptCtor(JSContext* cx, JS::HandleObject obj, const JS::CallArgs& args)
{
    jsb_call_script_ctor(cx, obj, args);
}

JSProxy* pair(void* native, vexel::Ref* ref, JSObject* obj, bool awaitsInit)
{
    if (ref && awaitsInit) return jsb_proxy_new_unready(ref, obj);
    return ref ? jsb_proxy_new(ref, obj) : jsb_proxy_new(native, obj);
}

} // namespace

bool finishConstructionOf(JSContext* cx, JS::CallArgs& args, void* native, vexel::Ref* ref,
                          const char* typeName, const char* rootName, bool awaitsInit, bool callsScriptCtor)
{
    if (!native) {
        JS_ReportOutOfMemory(cx);
        return false;
    }
    if (ref) ref->autorelease();
    JSTypeClass* record = jsb_type_class_for_name(typeName);
    if (!record) return raise(cx, std::string(rootName) + " : the class is not registered");
    JS::RootedObject proto(cx, record->proto);
    JS::RootedObject obj(cx, JS_NewObjectWithGivenProto(cx, record->jsclass, proto));
    if (!obj || !pair(native, ref, obj, awaitsInit)) return false;
    args.rval().setObject(*obj);
    if (callsScriptCtor) callScriptCtor(cx, obj, args);
    return true;
}

bool bindCtorRef(JSContext* cx, JS::CallArgs& args, vexel::Ref* native, const char* rootName, const char* wrapper,
                 const char* file, bool awaitsInit, bool callsScriptCtor)
{
    if (!native) {
        JS_ReportOutOfMemory(cx);
        return false;
    }
    native->autorelease();
    JS::RootedObject self(cx, args.thisv().isObject() ? &args.thisv().toObject() : nullptr);
    if (!self)
        return jsb_precondition_failed(cx, file, __LINE__, wrapper,
                                       std::string(wrapper) + " : Invalid Native Object");
    if (jsb_proxy_for_jsobject(self))
        return raise(cx, std::string(wrapper) + " : the object already has a native object");
    if (!pair(native, native, self, awaitsInit))
        return raise(cx, std::string(wrapper) + " : the object cannot hold a native object");
    if (callsScriptCtor) callScriptCtor(cx, self, args);
    args.rval().setUndefined();
    return true;
}

bool conditionalConstruct(JSContext* cx, JS::CallArgs& args, const char* typeName)
{
    JSObject* globalObject = ScriptingCore::getInstance()->getGlobalObject();
    JS::RootedObject global(cx, globalObject);
    JS::RootedValue initializing(cx);
    if (global && JS_GetProperty(cx, global, "initializing", &initializing) && initializing.isBoolean() &&
        initializing.toBoolean()) {
        JSTypeClass* record = jsb_type_class_for_name(typeName);
        if (record) {
            JS::RootedObject proto(cx, record->proto);
            JSObject* obj = JS_NewObjectWithGivenProto(cx, record->jsclass, proto);
            if (!obj) return false;
            args.rval().setObject(*obj);
            return true;
        }
    }
    return raise(cx, "Constructor for the requested class is not available, please refer to the API reference.");
}

// ---- Registration ----

JSObject* namespaceObject(JSContext* cx, JS::HandleObject global, const char* name)
{
    JS::RootedValue v(cx);
    if (!JS_GetProperty(cx, global, name, &v)) return nullptr;
    if (v.isObject()) return &v.toObject();
    JS::RootedObject ns(cx, JS_NewPlainObject(cx));
    if (!ns || !JS_DefineProperty(cx, global, name, ns, JSPROP_ENUMERATE)) return nullptr;
    return ns;
}

namespace {
void makeScriptForms(JSContext* cx, std::vector<PendingForms>& classes);
} // namespace

void beginRegistration(JSContext*)
{
    jsb_add_host_table(tracePrototypes, clearPrototypes);
}

void deferScriptForms()
{
    s_deferring = true;
}

void makeDeferredScriptForms(JSContext* cx)
{
    std::vector<PendingForms> pending;
    pending.swap(s_pendingForms);
    s_deferring = false;
    makeScriptForms(cx, pending);
}

void tracePrototype(JS::Heap<JSObject*>* prototype)
{
    s_prototypes.insert(prototype);
}

JSObject* initClassOf(JSContext* cx, JS::HandleObject ns, JS::HandleObject parent, const JSClass* jsclass,
                      JSNative constructor, const JSFunctionSpec* methods, const JSFunctionSpec* statics,
                      const char* typeName)
{
    static const JSPropertySpec properties[] = {
        JS_PSG("__nativeObj", jsb_is_native_obj, JSPROP_ENUMERATE | JSPROP_PERMANENT),
        JS_PS_END,
    };
    JS::RootedObject proto(cx, JS_InitClass(cx, ns, parent, jsclass, constructor, 0, properties, methods,
                                            nullptr, statics));
    if (!proto) {
        vexel::log("jsb: the script class %s could not be defined", jsclass->name);
        JS_ClearPendingException(cx);
        return nullptr;
    }
    jsb_register_class_named(typeName, jsclass, proto, parent);
    return proto;
}

namespace {

bool isIdentifier(const char* name)
{
    if (!name || !*name || std::isdigit(static_cast<unsigned char>(*name))) return false;
    for (const char* c = name; *c; ++c) {
        if (!std::isalnum(static_cast<unsigned char>(*c)) && *c != '_' && *c != '$') return false;
    }
    return true;
}

} // namespace

void installInPlaceMethods(JSContext* cx, JSObject* prototype, const char* className, const InPlaceMethod* methods,
                          size_t count)
{
    if (!prototype || !count) return;
    for (size_t i = 0; i < count; ++i) {
        if (!isIdentifier(methods[i].name)) return;
    }
    std::vector<PendingForms> one;
    std::vector<PendingForms>& into = s_deferring ? s_pendingForms : one;
    into.push_back({std::make_unique<JS::PersistentRootedObject>(cx, prototype), className, methods, count});
    if (!s_deferring) makeScriptForms(cx, one);
}

namespace {

void makeScriptForms(JSContext* cx, std::vector<PendingForms>& classes)
{
    if (classes.empty()) return;
    const auto failed = [&classes] {
        for (const PendingForms& forms : classes) {
            vexel::log("jsb: the script forms of the getters of %s could not be made", forms.className);
        }
    };
    // One function makes every script form of the classes, each a method of its own (so each call
    // site in it has its own caches) closing over its native: natives are passed as n0, n1, ...,
    // and it returns an array of each class's forms. One compilation for all the module's classes
    // costs a start much less than one for each.
    std::string body = "'use strict'; return [";
    std::vector<std::string> params;
    for (const PendingForms& forms : classes) {
        body += "[";
        for (size_t i = 0; i < forms.count; ++i) {
            params.push_back("n" + std::to_string(params.size()));
            const std::string name = forms.methods[i].name;
            body += "({ " + name + "() { const result = {}; " + params.back() + "(this, result, arguments.length); "
                    "return result; } })." + name + ",";
        }
        body += "],";
    }
    body += "];";
    std::vector<const char*> names;
    for (const std::string& p : params) names.push_back(p.c_str());

    JS::SourceText<mozilla::Utf8Unit> source;
    if (!source.init(cx, body.data(), body.size(), JS::SourceOwnership::Borrowed)) {
        JS_ClearPendingException(cx);
        failed();
        return;
    }
    JS::CompileOptions options(cx);
    options.setFileAndLine("jsb script forms", 1);
    JS::RootedObjectVector scope(cx);
    JS::RootedFunction make(cx, JS::CompileFunction(cx, scope, options, "scriptForms",
                                                    static_cast<unsigned>(names.size()), names.data(), source));
    JS::RootedValueVector natives(cx);
    for (const PendingForms& forms : classes) {
        for (size_t i = 0; make && i < forms.count; ++i) {
            JSFunction* native = JS_NewFunction(cx, forms.methods[i].native, 3, 0, forms.methods[i].name);
            if (!native || !natives.append(JS::ObjectValue(*JS_GetFunctionObject(native)))) make = nullptr;
        }
    }
    JS::RootedValue made(cx);
    if (!make || !JS_CallFunction(cx, nullptr, make, natives, &made) || !made.isObject()) {
        JS_ClearPendingException(cx);
        failed();
        return;
    }
    JS::RootedObject all(cx, &made.toObject());
    JS::RootedValue formsOfClass(cx);
    JS::RootedObject array(cx);
    JS::RootedValue form(cx);
    for (size_t k = 0; k < classes.size(); ++k) {
        const PendingForms& forms = classes[k];
        if (!JS_GetElement(cx, all, static_cast<uint32_t>(k), &formsOfClass) || !formsOfClass.isObject()) {
            vexel::log("jsb: the script forms of the getters of %s could not be made", forms.className);
            JS_ClearPendingException(cx);
            continue;
        }
        array = &formsOfClass.toObject();
        JS::RootedObject proto(cx, *forms.prototype);
        for (size_t i = 0; i < forms.count; ++i) {
            if (!JS_GetElement(cx, array, static_cast<uint32_t>(i), &form) ||
                !JS_DefineProperty(cx, proto, forms.methods[i].name, form, JSPROP_ENUMERATE | JSPROP_PERMANENT)) {
                vexel::log("jsb: the script form of %s.%s could not be installed", forms.className,
                           forms.methods[i].name);
                JS_ClearPendingException(cx);
            }
        }
    }
}

} // namespace

void inheritExtend(JSContext* cx, const char* nsName, const char* className, const char* snippet)
{
    // The snippet's assignment, made here: a compilation a class cost a start about a millisecond.
    // When a part of it is not an object, the snippet runs and reports as it would.
    const auto objectAt = [cx](JS::HandleObject from, const char* name, JS::MutableHandleObject out) {
        JS::RootedValue value(cx);
        if (!JS_GetProperty(cx, from, name, &value) || !value.isObject()) return false;
        out.set(&value.toObject());
        return true;
    };
    JS::RootedObject global(cx, JS::CurrentGlobalOrNull(cx));
    JS::RootedObject ns(cx), constructor(cx), vx(cx), base(cx);
    JS::RootedValue extend(cx);
    if (global && objectAt(global, nsName, &ns) && objectAt(ns, className, &constructor) &&
        objectAt(global, "vx", &vx) && objectAt(vx, "Class", &base) && JS_GetProperty(cx, base, "extend", &extend) &&
        JS_SetProperty(cx, constructor, "extend", extend)) {
        return;
    }
    JS_ClearPendingException(cx);
    ScriptingCore::getInstance()->evalString(snippet, cx, nullptr);
}

// ---- Callback bridges ----

JSContext* bridgeContext()
{
    return ScriptingCore::getInstance()->getGlobalContext();
}

JSObject* bridgeGlobal()
{
    return ScriptingCore::getInstance()->getGlobalObject();
}

} // namespace jsb
