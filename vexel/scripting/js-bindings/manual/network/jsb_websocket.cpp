#include "vexel/scripting/js-bindings/manual/network/jsb_websocket.h"

#include <js/Array.h>
#include <js/Object.h>
#include <js/PropertyAndElement.h>
#include <js/PropertySpec.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <unordered_set>
#include <vector>

#include "vexel/core/VXLog.h"
#include "vexel/network/VXWebSocket.h"
#include "vexel/scripting/js-bindings/manual/ScriptingCore.h"
#include "vexel/scripting/js-bindings/manual/js_bindings_errors.h"
#include "vexel/scripting/js-bindings/manual/js_manual_conversions.h"
#include "vexel/scripting/js-bindings/manual/js_proxy_tables.h"
#include "vexel/scripting/js-bindings/manual/jsb_host_tables.h"
#include "vexel/scripting/js-bindings/manual/network/jsb_network_support.h"

using vexel::network::WebSocket;

namespace {

const char* const kWebSocketSource = "vexel/scripting/js-bindings/manual/network/jsb_websocket";
const char* const kWebSocketArgumentError = "Error processing arguments";
const char* const kWebSocketInvalidNative = "Invalid Native Object";

const JSClassOps kWebSocketClassOps = {};
const JSClass kWebSocketClass = {"WebSocket", JSB_BOUND_CLASS_FLAGS, &kWebSocketClassOps, nullptr, nullptr, nullptr};

JS::Heap<JSObject*> s_webSocketPrototype;

#define WS_REPORT(cx, function, ...) jsb_report_logged_error((cx), kWebSocketSource, __LINE__, (function), __VA_ARGS__)

// Turns one connection's events into calls of its script object's handlers. Owns the connection;
// both end after "onclose".
class ScriptWebSocketDelegate : public WebSocket::Delegate {
public:
    ScriptWebSocketDelegate() { liveDelegates().insert(this); }
    ~ScriptWebSocketDelegate() override { liveDelegates().erase(this); }

    WebSocket* getWebSocket() const { return _ws.get(); }

    void onOpen(WebSocket* ws) override { deliver(ws, "onopen", "open", nullptr); }
    void onMessage(WebSocket* ws, const WebSocket::Payload& payload) override
    {
        deliver(ws, "onmessage", "message", &payload);
    }
    void onError(WebSocket* ws, const WebSocket::ErrorCode&) override { deliver(ws, "onerror", "error", nullptr); }
    void onClose(WebSocket* ws) override
    {
        deliver(ws, "onclose", "close", nullptr);
        // The script object is an ordinary object from now on.
        if (JSProxy* proxy = jsb_proxy_for_native(ws)) jsb_proxy_remove(proxy, proxy);
        delete this;
    }

    // Shutdown: the connections end without calling their scripts.
    static void closeAll(JSContext*)
    {
        s_webSocketPrototype = nullptr;
        std::unordered_set<ScriptWebSocketDelegate*> delegates;
        delegates.swap(liveDelegates());
        for (ScriptWebSocketDelegate* delegate : delegates) {
            if (JSProxy* proxy = jsb_proxy_for_native(delegate->_ws.get())) jsb_proxy_remove(proxy, proxy);
            delete delegate;
        }
    }
    static void trace(JSTracer* trc) { JS::TraceEdge(trc, &s_webSocketPrototype, "WebSocket prototype"); }

private:
    static std::unordered_set<ScriptWebSocketDelegate*>& liveDelegates()
    {
        static std::unordered_set<ScriptWebSocketDelegate*> delegates;
        return delegates;
    }

    void deliver(WebSocket* ws, const char* handler, const char* type, const WebSocket::Payload* payload)
    {
        JSProxy* proxy = jsb_proxy_for_native(ws);
        ScriptingCore* core = ScriptingCore::getInstance();
        JSContext* cx = core->getGlobalContext();
        if (!proxy || !cx || !core->getGlobalObject()) return;
        JSAutoRealm realm(cx, core->getGlobalObject());
        JS::RootedValue owner(cx, JS::ObjectValue(*proxy->obj.get()));
        JS::RootedObject event(cx, JS_NewPlainObject(cx));
        JS::RootedValue typeValue(cx, c_string_to_jsval(cx, type));
        if (!event || !JS_SetProperty(cx, event, "type", typeValue)) {
            JS_ClearPendingException(cx);
            return;
        }
        if (payload) {
            JS::RootedValue data(cx);
            const size_t length = static_cast<size_t>(payload->length);
            if (payload->binary) {
                JSObject* buffer = jsb_new_array_buffer_copy(cx, payload->bytes.data(), length);
                if (buffer) data.setObject(*buffer);
            } else {
                // All of the message's bytes, zero bytes included, and none past them.
                data = whole_std_string_to_jsval(
                    cx, std::string(payload->bytes.data(), std::min(length, payload->bytes.size())));
            }
            if (!JS_SetProperty(cx, event, "data", data)) {
                JS_ClearPendingException(cx);
                return;
            }
        }
        JS::RootedValue argument(cx, JS::ObjectValue(*event));
        core->callFunctionOnOwnerArgv(owner, handler, 1, argument.address());
    }

    std::unique_ptr<WebSocket> _ws{new WebSocket()};
};

WebSocket* webSocketOfThis(const JS::CallArgs& args)
{
    if (!args.thisv().isObject()) return nullptr;
    JSObject* obj = &args.thisv().toObject();
    if (JS::GetClass(obj) != &kWebSocketClass) return nullptr;
    return static_cast<WebSocket*>(jsb_native_of(obj));
}

// The connection of `this`, or null after the precondition report.
WebSocket* webSocketOrReport(JSContext* cx, const JS::CallArgs& args, const char* function)
{
    WebSocket* ws = webSocketOfThis(args);
    if (!ws) WS_REPORT(cx, function, "%s", kWebSocketInvalidNative);
    return ws;
}

// A script error that does not end the call: reported at once, and the call returns normally.
void reportWithoutFailing(JSContext* cx, const std::string& message)
{
    jsb_raise_error(cx, "%s", message.c_str());
    jsb_report_pending_exception(cx);
}

std::string wrongArgcText(unsigned argc)
{
    char text[96];
    std::snprintf(text, sizeof(text), "wrong number of arguments: %u, was expecting %d", argc, 0);
    return text;
}

bool js_vexel_extension_WebSocket_constructor(JSContext* cx, unsigned argc, JS::Value* vp)
{
    const char* const function = "js_vexel_extension_WebSocket_constructor";
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 1 && argc != 2) {
        jsb_raise_error(cx, "%s", wrongArgcText(argc).c_str());
        return false;
    }
    std::string url;
    if (!jsval_to_std_string(cx, args[0], &url)) {
        WS_REPORT(cx, function, "%s", kWebSocketArgumentError);
        return false;
    }
    std::vector<std::string> protocols;
    if (argc == 2) {
        if (args[1].isString()) {
            std::string protocol;
            if (!jsval_to_std_string(cx, args[1], &protocol)) {
                WS_REPORT(cx, function, "%s", kWebSocketArgumentError);
                return false;
            }
            protocols.push_back(protocol);
        } else if (args[1].isObject()) {
            JS::RootedObject list(cx, &args[1].toObject());
            bool isArray = false;
            uint32_t length = 0;
            if (!JS::IsArrayObject(cx, list, &isArray) || !isArray || !jsb_array_length(cx, list, &length)) {
                WS_REPORT(cx, function, "Object must be an array");
                return false;
            }
            for (uint32_t i = 0; i < length; ++i) {
                JS::RootedValue element(cx);
                std::string protocol;
                if (!JS_GetElement(cx, list, i, &element) || !jsval_to_std_string(cx, element, &protocol)) {
                    WS_REPORT(cx, function, "%s", kWebSocketArgumentError);
                    return false;
                }
                protocols.push_back(protocol);
            }
        }
        // Any other value offers the default protocol.
    }

    JS::RootedObject proto(cx, s_webSocketPrototype);
    JS::RootedObject obj(cx, JS_NewObjectWithGivenProto(cx, &kWebSocketClass, proto));
    const unsigned fixed = JSPROP_ENUMERATE | JSPROP_READONLY | JSPROP_PERMANENT;
    JS::RootedString emptyText(cx, JS_GetEmptyString(cx));
    if (!obj || !JS_DefineProperty(cx, obj, "URL", args[0], fixed) ||
        !JS_DefineProperty(cx, obj, "protocol", emptyText, fixed)) {
        return false;
    }
    auto* delegate = new (std::nothrow) ScriptWebSocketDelegate();
    if (!delegate) {
        JS_ReportOutOfMemory(cx);
        return false;
    }
    WebSocket* ws = delegate->getWebSocket();
    // Events arrive through the scheduler, never during init: the pair exists before the first.
    if (!jsb_proxy_new(static_cast<void*>(ws), obj) ||
        !ws->init(*delegate, url, argc == 2 ? &protocols : nullptr)) {
        if (JSProxy* proxy = jsb_proxy_for_native(ws)) jsb_proxy_remove(proxy, proxy);
        delete delegate;
        WS_REPORT(cx, function, "%s", kWebSocketArgumentError);
        return false;
    }
    args.rval().setObject(*obj);
    return true;
}

bool js_vexel_extension_WebSocket_send(JSContext* cx, unsigned argc, JS::Value* vp)
{
    const char* const function = "js_vexel_extension_WebSocket_send";
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    WebSocket* ws = webSocketOrReport(cx, args, function);
    if (!ws) return false;
    args.rval().setUndefined();
    if (argc != 1) {
        reportWithoutFailing(cx, wrongArgcText(argc));
        return true;
    }
    std::vector<char> bytes;
    if (args[0].isString()) {
        std::string text;
        if (!jsval_to_whole_std_string(cx, args[0], &text)) {
            WS_REPORT(cx, function, "%s", kWebSocketArgumentError);
            return false;
        }
        ws->send(text);
    } else if (jsb_binary_bytes(cx, args[0], &bytes) && !bytes.empty()) {
        ws->send(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned int>(bytes.size()));
    } else {
        reportWithoutFailing(cx, "data type to be sent is unsupported.");
    }
    return true;
}

bool js_vexel_extension_WebSocket_close(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    WebSocket* ws = webSocketOrReport(cx, args, "js_vexel_extension_WebSocket_close");
    if (!ws) return false;
    if (argc != 0) {
        jsb_raise_error(cx, "%s", wrongArgcText(argc).c_str());
        return false;
    }
    // Reports "onclose" before it returns; the native is gone afterwards.
    ws->close();
    args.rval().setUndefined();
    return true;
}

bool js_vexel_extension_WebSocket_get_readyState(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    WebSocket* ws = webSocketOrReport(cx, args, "js_vexel_extension_WebSocket_get_readyState");
    if (!ws) return false;
    args.rval().setInt32(static_cast<int>(ws->getReadyState()));
    return true;
}

} // namespace

void register_vexel_websocket(JSContext* cx, JS::HandleObject global)
{
    jsb_add_host_table(ScriptWebSocketDelegate::trace, ScriptWebSocketDelegate::closeAll);
    constexpr unsigned kWebSocketFlags = JSPROP_ENUMERATE | JSPROP_PERMANENT;
    static const JSPropertySpec properties[] = {
        JS_PSG("readyState", js_vexel_extension_WebSocket_get_readyState, kWebSocketFlags), JS_PS_END};
    static const JSFunctionSpec methods[] = {JS_FN("send", js_vexel_extension_WebSocket_send, 1, kWebSocketFlags),
                                             JS_FN("close", js_vexel_extension_WebSocket_close, 0, kWebSocketFlags),
                                             JS_FS_END};
    static const JSFunctionSpec staticMethods[] = {JS_FS_END};
    JS::RootedObject proto(cx, JS_InitClass(cx, global, nullptr, &kWebSocketClass,
                                            js_vexel_extension_WebSocket_constructor, 0, properties, methods,
                                            nullptr, staticMethods));
    s_webSocketPrototype = proto;
    JS::RootedObject constructor(cx, proto ? JS_GetConstructor(cx, proto) : nullptr);
    if (!constructor) {
        JS_ClearPendingException(cx);
        vexel::log("WebSocket: the script class could not be made");
        return;
    }
    const unsigned fixed = JSPROP_ENUMERATE | JSPROP_READONLY | JSPROP_PERMANENT;
    const std::pair<const char*, int> states[] = {{"CONNECTING", 0}, {"OPEN", 1}, {"CLOSING", 2}, {"CLOSED", 3}};
    for (const auto& state : states) JS_DefineProperty(cx, constructor, state.first, state.second, fixed);
}
