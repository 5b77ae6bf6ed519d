#include "vexel/scripting/js-bindings/manual/network/jsb_socketio.h"

#include <js/Object.h>
#include <js/PropertySpec.h>

#include <memory>
#include <string>
#include <unordered_map>

#include "vexel/core/VXLog.h"
#include "vexel/network/VXSocketIO.h"
#include "vexel/scripting/js-bindings/manual/ScriptingCore.h"
#include "vexel/scripting/js-bindings/manual/js_bindings_errors.h"
#include "vexel/scripting/js-bindings/manual/js_manual_conversions.h"
#include "vexel/scripting/js-bindings/manual/js_proxy_tables.h"
#include "vexel/scripting/js-bindings/manual/jsb_host_tables.h"
#include "vexel/scripting/js-bindings/manual/network/jsb_network_support.h"

using vexel::network::SIOClient;
using vexel::network::SocketIO;

namespace {

const char* const kSocketIOSource = "vexel/scripting/js-bindings/manual/network/jsb_socketio";
const char* const kSocketIOArgumentError = "Error processing arguments";
const char* const kSocketIOInvalidNative = "Invalid Native Object";

const JSClassOps kSocketIOClassOps = {};
const JSClass kSocketIOClass = {"SocketIO", JSB_BOUND_CLASS_FLAGS, &kSocketIOClassOps, nullptr, nullptr, nullptr};

JS::Heap<JSObject*> s_socketIOPrototype;

#define SIO_REPORT(cx, function, message) jsb_report_logged_error((cx), kSocketIOSource, __LINE__, (function), "%s", (message))

// Turns one client's events into calls of the functions its script object registered with `on`.
// Owned by its client.
class ScriptSocketIODelegate : public SocketIO::SIODelegate {
public:
    ScriptSocketIODelegate() { _handlers["default"] = nullptr; }

    void setHandler(const std::string& name, std::shared_ptr<JSFunctionWrapper> handler)
    {
        _handlers[name] = std::move(handler);
    }

    void onConnect(SIOClient* client) override { deliverToScript(client, "connect", ""); }
    void onMessage(SIOClient* client, const std::string& data) override { deliverToScript(client, "message", data); }
    void onClose(SIOClient* client) override { deliverToScript(client, "disconnect", ""); }
    void onError(SIOClient* client, const std::string& data) override { deliverToScript(client, "error", data); }

    void deliverToScript(SIOClient* client, const std::string& name, const std::string& data) override
    {
        if (!jsb_proxy_for_native(client)) return;
        auto found = _handlers.find(name);
        if (found == _handlers.end() || !found->second) return;
        ScriptingCore* core = ScriptingCore::getInstance();
        JSContext* cx = core->getGlobalContext();
        if (!cx || !core->getGlobalObject()) return;
        JSAutoRealm realm(cx, core->getGlobalObject());
        // The handler may replace itself, or end the client and with it this delegate: nothing
        // of this object is used after the call.
        std::shared_ptr<JSFunctionWrapper> handler = found->second;
        JS::RootedValue argument(cx, data.empty() ? JS::NullValue() : std_string_to_jsval(cx, data));
        JS::RootedValue result(cx);
        if (!handler->invoke(1, argument.address(), &result)) jsb_report_pending_exception(cx);
    }

private:
    std::unordered_map<std::string, std::shared_ptr<JSFunctionWrapper>> _handlers;
};

SIOClient* clientOfThis(const JS::CallArgs& args)
{
    if (!args.thisv().isObject()) return nullptr;
    JSObject* obj = &args.thisv().toObject();
    if (JS::GetClass(obj) != &kSocketIOClass) return nullptr;
    return jsb_native_cast<SIOClient>(obj);
}

// The client of `this`, or null after the precondition report.
SIOClient* clientOrReport(JSContext* cx, const JS::CallArgs& args, const char* function)
{
    SIOClient* client = clientOfThis(args);
    if (!client) SIO_REPORT(cx, function, kSocketIOInvalidNative);
    return client;
}

bool js_vexel_SocketIO_constructor(JSContext* cx, unsigned argc, JS::Value* vp)
{
    jsb_raise_error(cx, "SocketIO isn't meant to be instantiated, use SocketIO.connect() instead");
    return false;
}

bool js_vexel_SocketIO_connect(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 1 && argc != 2) {
        jsb_raise_error(cx, "JSB SocketIO.connect: Wrong number of arguments");
        return false;
    }
    std::string uri;
    if (!jsval_to_std_string(cx, args[0], &uri)) {
        SIO_REPORT(cx, "js_vexel_SocketIO_connect", kSocketIOArgumentError);
        return false;
    }
    auto delegate = std::make_unique<ScriptSocketIODelegate>();
    ScriptSocketIODelegate* made = delegate.get();
    SIOClient* client = SocketIO::connect(uri, *delegate);
    if (!client) {
        args.rval().setNull();
        return true;
    }
    // A namespace that already has a client keeps its delegate; the one made here is dropped.
    client->adoptDelegate(std::move(delegate));
    if (JSProxy* proxy = jsb_proxy_for_native(client)) {
        args.rval().setObject(*proxy->obj.get());
        return true;
    }
    if (client->getDelegate() != made && !dynamic_cast<ScriptSocketIODelegate*>(client->getDelegate())) {
        // A client of native code: its events do not reach scripts.
        vexel::log("SocketIO.connect: the namespace of %s is used by native code", jsb_url_for_log(uri).c_str());
        args.rval().setNull();
        return true;
    }
    JS::RootedObject proto(cx, s_socketIOPrototype);
    JS::RootedObject obj(cx, JS_NewObjectWithGivenProto(cx, &kSocketIOClass, proto));
    // The pair roots the object until the client is destroyed.
    if (!obj || !jsb_proxy_new(static_cast<vexel::Ref*>(client), obj)) return false;
    args.rval().setObject(*obj);
    return true;
}

bool js_vexel_SocketIO_close(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 0) {
        jsb_raise_error(cx, "JSB SocketIO.close: Wrong number of arguments");
        return false;
    }
    args.rval().setUndefined();
    return true;
}

bool js_vexel_SocketIO_send(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    SIOClient* client = clientOrReport(cx, args, "js_vexel_SocketIO_send");
    if (!client) return false;
    if (argc != 1) {
        jsb_raise_error(cx, "Wrong number of arguments");
        return false;
    }
    std::string text;
    if (!jsval_to_std_string(cx, args[0], &text)) {
        SIO_REPORT(cx, "js_vexel_SocketIO_send", kSocketIOArgumentError);
        return false;
    }
    args.rval().setUndefined();
    client->send(text);
    return true;
}

bool js_vexel_SocketIO_emit(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    SIOClient* client = clientOrReport(cx, args, "js_vexel_SocketIO_emit");
    if (!client) return false;
    if (argc != 2) {
        jsb_raise_error(cx, "JSB SocketIO.emit: Wrong number of arguments");
        return false;
    }
    std::string name, data;
    if (!jsval_to_std_string(cx, args[0], &name) || !jsval_to_std_string(cx, args[1], &data)) {
        SIO_REPORT(cx, "js_vexel_SocketIO_emit", kSocketIOArgumentError);
        return false;
    }
    args.rval().setUndefined();
    client->emit(name, data);
    return true;
}

bool js_vexel_SocketIO_disconnect(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    SIOClient* client = clientOrReport(cx, args, "js_vexel_SocketIO_disconnect");
    if (!client) return false;
    if (argc != 0) {
        jsb_raise_error(cx, "JSB SocketIO.disconnect: Wrong number of arguments");
        return false;
    }
    args.rval().setUndefined();
    // Usually the client's last reference: the native is gone afterwards.
    client->disconnect();
    return true;
}

bool js_vexel_SocketIO_on(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    SIOClient* client = clientOfThis(args);
    auto* delegate = client ? dynamic_cast<ScriptSocketIODelegate*>(client->getDelegate()) : nullptr;
    if (!delegate) {
        SIO_REPORT(cx, "js_vexel_SocketIO_on", kSocketIOInvalidNative);
        return false;
    }
    if (argc != 2) {
        jsb_raise_error(cx, "JSB SocketIO.on: Wrong number of arguments");
        return false;
    }
    std::string name;
    if (!jsval_to_std_string(cx, args[0], &name)) {
        SIO_REPORT(cx, "js_vexel_SocketIO_on", kSocketIOArgumentError);
        return false;
    }
    JS::RootedObject self(cx, &args.thisv().toObject());
    auto handler = std::make_shared<JSFunctionWrapper>(cx, self, args[1]);
    delegate->setHandler(name, std::move(handler));
    JS::SetReservedSlot(self, kJSBCallbackSlot0, args[1]);
    args.rval().setObject(*self);
    return true;
}

bool _js_get_SIOClient_tag(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    SIOClient* client = clientOrReport(cx, args, "_js_get_SIOClient_tag");
    if (!client) return false;
    args.rval().set(std_string_to_jsval(cx, client->getTag()));
    return true;
}

bool _js_set_SIOClient_tag(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    SIOClient* client = clientOrReport(cx, args, "_js_set_SIOClient_tag");
    if (!client) return false;
    std::string tag;
    if (!jsval_to_std_string(cx, args.get(0), &tag)) tag.clear();
    client->setTag(tag);
    args.rval().setUndefined();
    return true;
}

void traceSocketIO(JSTracer* trc)
{
    JS::TraceEdge(trc, &s_socketIOPrototype, "SocketIO prototype");
}

void clearSocketIO(JSContext*)
{
    s_socketIOPrototype = nullptr;
}

} // namespace

void register_vexel_socketio(JSContext* cx, JS::HandleObject global)
{
    jsb_add_host_table(traceSocketIO, clearSocketIO);
    constexpr unsigned kSocketIOFlags = JSPROP_ENUMERATE | JSPROP_PERMANENT;
    static const JSPropertySpec properties[] = {
        JS_PSGS("tag", _js_get_SIOClient_tag, _js_set_SIOClient_tag, kSocketIOFlags), JS_PS_END};
    static const JSFunctionSpec methods[] = {JS_FN("send", js_vexel_SocketIO_send, 1, kSocketIOFlags),
                                             JS_FN("emit", js_vexel_SocketIO_emit, 2, kSocketIOFlags),
                                             JS_FN("disconnect", js_vexel_SocketIO_disconnect, 0, kSocketIOFlags),
                                             JS_FN("on", js_vexel_SocketIO_on, 2, kSocketIOFlags),
                                             JS_FS_END};
    static const JSFunctionSpec staticMethods[] = {JS_FN("connect", js_vexel_SocketIO_connect, 1, kSocketIOFlags),
                                                   JS_FN("close", js_vexel_SocketIO_close, 0, kSocketIOFlags),
                                                   JS_FS_END};
    s_socketIOPrototype = JS_InitClass(cx, global, nullptr, &kSocketIOClass, js_vexel_SocketIO_constructor, 0, properties,
                               methods, nullptr, staticMethods);
    if (!s_socketIOPrototype) {
        JS_ClearPendingException(cx);
        vexel::log("SocketIO: the script class could not be made");
    }
}
