#include "vexel/scripting/js-bindings/manual/network/jsb_xmlhttprequest.h"

#include <js/CallAndConstruct.h>
#include <js/Conversions.h>
#include <js/JSON.h>
#include <js/Object.h>
#include <js/PropertySpec.h>

#include <algorithm>
#include <cctype>
#include <new>
#include <sstream>
#include <unordered_set>

#include "vexel/core/VXDirector.h"
#include "vexel/core/VXLog.h"
#include "vexel/core/VXScheduler.h"
#include "vexel/network/VXHttpClient.h"
#include "vexel/network/VXHttpRequest.h"
#include "vexel/network/VXHttpResponse.h"
#include "vexel/scripting/js-bindings/manual/ScriptingCore.h"
#include "vexel/scripting/js-bindings/manual/js_bindings_errors.h"
#include "vexel/scripting/js-bindings/manual/js_manual_conversions.h"
#include "vexel/scripting/js-bindings/manual/js_proxy_tables.h"
#include "vexel/scripting/js-bindings/manual/jsb_host_tables.h"
#include "vexel/scripting/js-bindings/manual/jsb_ref_natives.h"
#include "vexel/scripting/js-bindings/manual/network/jsb_network_support.h"

using vexel::network::HttpClient;
using vexel::network::HttpRequest;
using vexel::network::HttpResponse;

namespace {

const char* const kHandlerNames[MinXmlHttpRequest::HANDLER_COUNT] = {
    "onloadstart", "onabort", "onerror", "onload", "onloadend", "ontimeout", "onreadystatechange"};
const char* const kStringError = "Error trying to create JSString from data";

const JSClassOps kXhrClassOps = {};
const JSClass kXhrClass = {"XMLHttpRequest", JSB_BOUND_CLASS_FLAGS, &kXhrClassOps, nullptr, nullptr, nullptr};

JS::Heap<JSObject*> s_xhrPrototype;
// Every native alive, so that the host can trace their handlers.
std::unordered_set<MinXmlHttpRequest*> s_liveRequests;

std::string lowerCased(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

bool endsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The text of any value through the engine's string conversion.
bool toText(JSContext* cx, JS::HandleValue value, std::string* out)
{
    JS::RootedString str(cx, JS::ToString(cx, value));
    if (!str) return false;
    JSUtf8String text(str, cx);
    *out = text.get();
    return true;
}

MinXmlHttpRequest* xhrOfThis(const JS::CallArgs& args)
{
    if (!args.thisv().isObject()) return nullptr;
    JSObject* obj = &args.thisv().toObject();
    if (JS::GetClass(obj) != &kXhrClass) return nullptr;
    return jsb_native_cast<MinXmlHttpRequest>(obj);
}

MinXmlHttpRequest* getterThis(JSContext* cx, const JS::CallArgs& args, const char* property)
{
    MinXmlHttpRequest* xhr = xhrOfThis(args);
    if (!xhr) jsb_raise_error(cx, "Invalid getter call for property %s", property);
    return xhr;
}

MinXmlHttpRequest* setterThis(JSContext* cx, const JS::CallArgs& args, const char* property)
{
    MinXmlHttpRequest* xhr = xhrOfThis(args);
    if (!xhr) jsb_raise_error(cx, "Invalid setter call for property %s", property);
    return xhr;
}

MinXmlHttpRequest* methodThis(JSContext* cx, const JS::CallArgs& args, const char* method)
{
    MinXmlHttpRequest* xhr = xhrOfThis(args);
    if (!xhr) jsb_raise_error(cx, "Invalid object call for function %s", method);
    return xhr;
}

bool stringResult(JSContext* cx, const JS::CallArgs& args, const std::string& text)
{
    JS::Value value = std_string_to_jsval(cx, text);
    if (!value.isString()) {
        jsb_raise_error(cx, "%s", kStringError);
        return false;
    }
    args.rval().set(value);
    return true;
}

// ---- Handlers ----

template <MinXmlHttpRequest::Handler H>
bool js_XMLHttpRequest_getHandler(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    MinXmlHttpRequest* xhr = getterThis(cx, args, kHandlerNames[H]);
    return xhr && xhr->getHandler(cx, H, args.rval());
}

template <MinXmlHttpRequest::Handler H>
bool js_XMLHttpRequest_setHandler(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    MinXmlHttpRequest* xhr = setterThis(cx, args, kHandlerNames[H]);
    if (!xhr) return false;
    xhr->setHandler(args.get(0), H);
    args.rval().setUndefined();
    return true;
}

// ---- Properties ----

bool js_XMLHttpRequest_get_responseType(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (!getterThis(cx, args, "responseType")) return false;
    args.rval().setString(JS_GetEmptyString(cx));
    return true;
}

bool js_XMLHttpRequest_set_responseType(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    MinXmlHttpRequest* xhr = setterThis(cx, args, "responseType");
    if (!xhr || !xhr->setResponseType(cx, args.get(0))) return false;
    args.rval().setUndefined();
    return true;
}

bool js_XMLHttpRequest_get_withCredentials(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    MinXmlHttpRequest* xhr = getterThis(cx, args, "withCredentials");
    if (!xhr) return false;
    args.rval().setBoolean(xhr->getWithCredentials());
    return true;
}

bool js_XMLHttpRequest_set_withCredentials(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    MinXmlHttpRequest* xhr = setterThis(cx, args, "withCredentials");
    if (!xhr) return false;
    if (!args.get(0).isNull()) xhr->setWithCredentials(JS::ToBoolean(args.get(0)));
    args.rval().setUndefined();
    return true;
}

bool js_XMLHttpRequest_get_timeout(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    MinXmlHttpRequest* xhr = getterThis(cx, args, "timeout");
    if (!xhr) return false;
    args.rval().set(long_long_to_jsval(cx, static_cast<long long>(xhr->getTimeout())));
    return true;
}

bool js_XMLHttpRequest_set_timeout(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    MinXmlHttpRequest* xhr = setterThis(cx, args, "timeout");
    if (!xhr) return false;
    long long milliseconds = 0;
    // The conversion reports its own failure.
    if (!jsval_to_long_long(cx, args.get(0), &milliseconds)) return false;
    xhr->setTimeout(milliseconds);
    args.rval().setUndefined();
    return true;
}

bool js_XMLHttpRequest_get_readyState(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    MinXmlHttpRequest* xhr = getterThis(cx, args, "readyState");
    if (!xhr) return false;
    args.rval().setInt32(xhr->getReadyState());
    return true;
}

bool js_XMLHttpRequest_get_status(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    MinXmlHttpRequest* xhr = getterThis(cx, args, "status");
    if (!xhr) return false;
    args.rval().setInt32(xhr->getStatus());
    return true;
}

bool js_XMLHttpRequest_get_statusText(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    MinXmlHttpRequest* xhr = getterThis(cx, args, "statusText");
    return xhr && stringResult(cx, args, xhr->getStatusText());
}

bool js_XMLHttpRequest_get_responseText(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    MinXmlHttpRequest* xhr = getterThis(cx, args, "responseText");
    if (!xhr) return false;
    args.rval().set(xhr->getResponseText(cx));
    return true;
}

bool js_XMLHttpRequest_get_responseXML(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (!getterThis(cx, args, "responseXML")) return false;
    args.rval().setNull();
    return true;
}

bool js_XMLHttpRequest_get_response(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    MinXmlHttpRequest* xhr = getterThis(cx, args, "response");
    return xhr && xhr->getResponse(cx, args.rval());
}

// ---- Methods ----

bool js_XMLHttpRequest_open(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    MinXmlHttpRequest* xhr = methodThis(cx, args, "open");
    return xhr && xhr->open(cx, args);
}

bool js_XMLHttpRequest_send(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    MinXmlHttpRequest* xhr = methodThis(cx, args, "send");
    return xhr && xhr->send(cx, args);
}

bool js_XMLHttpRequest_abort(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    MinXmlHttpRequest* xhr = methodThis(cx, args, "abort");
    if (!xhr) return false;
    xhr->abort();
    args.rval().setUndefined();
    return true;
}

bool js_XMLHttpRequest_setRequestHeader(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    MinXmlHttpRequest* xhr = methodThis(cx, args, "setRequestHeader");
    return xhr && xhr->setRequestHeader(cx, args);
}

bool js_XMLHttpRequest_getAllResponseHeaders(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    MinXmlHttpRequest* xhr = methodThis(cx, args, "getAllResponseHeaders");
    return xhr && xhr->getAllResponseHeaders(cx, args);
}

bool js_XMLHttpRequest_getResponseHeader(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    MinXmlHttpRequest* xhr = methodThis(cx, args, "getResponseHeader");
    return xhr && xhr->getResponseHeader(cx, args);
}

bool js_XMLHttpRequest_overrideMimeType(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (!methodThis(cx, args, "overrideMimeType")) return false;
    args.rval().setUndefined();
    return true;
}

bool js_XMLHttpRequest_constructor(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    auto* xhr = new (std::nothrow) MinXmlHttpRequest();
    if (!xhr) {
        JS_ReportOutOfMemory(cx);
        return false;
    }
    xhr->autorelease();
    JS::RootedObject proto(cx, s_xhrPrototype);
    JS::RootedObject obj(cx, JS_NewObjectWithGivenProto(cx, &kXhrClass, proto));
    // The pair roots the object for as long as the native lives.
    if (!obj || !jsb_proxy_new(static_cast<vexel::Ref*>(xhr), obj)) return false;
    args.rval().setObject(*obj);
    return true;
}

constexpr unsigned kXhrFlags = JSPROP_ENUMERATE | JSPROP_PERMANENT;

#define XHR_HANDLER_PROPERTY(index)                                                                       \
    JS_PSGS(kHandlerNames[MinXmlHttpRequest::index], js_XMLHttpRequest_getHandler<MinXmlHttpRequest::index>, \
            js_XMLHttpRequest_setHandler<MinXmlHttpRequest::index>, kXhrFlags)

} // namespace

// ---- MinXmlHttpRequest ----

MinXmlHttpRequest::MinXmlHttpRequest()
{
    _request = new (std::nothrow) HttpRequest();
    _scheduler = vexel::Director::getInstance()->getScheduler();
    if (_scheduler) _scheduler->retain();
    s_liveRequests.insert(this);
}

MinXmlHttpRequest::~MinXmlHttpRequest()
{
    s_liveRequests.erase(this);
    stopUpdates();
    if (_request) _request->release();
    if (_scheduler) _scheduler->release();
}

void MinXmlHttpRequest::traceAll(JSTracer* trc)
{
    JS::TraceEdge(trc, &s_xhrPrototype, "XMLHttpRequest prototype");
    for (MinXmlHttpRequest* xhr : s_liveRequests) {
        for (auto& handler : xhr->_handlers) JS::TraceEdge(trc, &handler, "XMLHttpRequest handler");
    }
}

void MinXmlHttpRequest::releaseAll(JSContext*)
{
    s_xhrPrototype = nullptr;
    for (MinXmlHttpRequest* xhr : s_liveRequests) {
        for (auto& handler : xhr->_handlers) handler = nullptr;
    }
}

bool MinXmlHttpRequest::getHandler(JSContext*, Handler which, JS::MutableHandleValue out) const
{
    if (_handlers[which]) {
        out.setObject(*_handlers[which]);
    } else {
        out.setNull();
    }
    return true;
}

void MinXmlHttpRequest::setHandler(JS::HandleValue value, Handler which)
{
    // Only a function replaces a handler: null and other values leave it as it is (an object that
    // cannot be called would only fail, with a message built from the whole value, at each event).
    if (value.isObject() && JS::IsCallable(&value.toObject())) _handlers[which] = &value.toObject();
}

bool MinXmlHttpRequest::setResponseType(JSContext* cx, JS::HandleValue value)
{
    if (!value.isString()) {
        jsb_raise_error(cx, "Invalid response type");
        return false;
    }
    JSUtf8String type(value, cx);
    const std::string text = type.get();
    if (text == "text") {
        _responseType = ResponseType::TEXT;
    } else if (text == "arraybuffer") {
        _responseType = ResponseType::ARRAY_BUFFER;
    } else if (text == "json") {
        _responseType = ResponseType::JSON;
    }
    return true;
}

JS::Value MinXmlHttpRequest::getResponseText(JSContext* cx) const
{
    if (_data.empty()) return JS::StringValue(JS_GetEmptyString(cx));
    JS::Value text = c_string_to_jsval(cx, _data.data());
    return text.isString() ? text : JS::StringValue(JS_GetEmptyString(cx));
}

bool MinXmlHttpRequest::getResponse(JSContext* cx, JS::MutableHandleValue out)
{
    if (_responseType == ResponseType::TEXT) {
        out.set(getResponseText(cx));
        return true;
    }
    if (_readyState != DONE || _errorFlag) {
        out.setNull();
        return true;
    }
    if (_responseType == ResponseType::ARRAY_BUFFER) {
        JSObject* buffer = jsb_new_array_buffer_copy(cx, _data.data(), _dataSize);
        if (buffer) {
            out.setObject(*buffer);
        } else {
            out.setNull();
        }
        return true;
    }
    JS::RootedValue text(cx, getResponseText(cx));
    JS::RootedString str(cx, text.toString());
    if (!JS_ParseJSON(cx, str, out)) {
        // Not JSON after all: the body as text.
        JS_ClearPendingException(cx);
        out.set(text);
    }
    return true;
}

bool MinXmlHttpRequest::open(JSContext* cx, const JS::CallArgs& args)
{
    if (args.length() < 2) {
        jsb_raise_error(cx, "invalid call: %s", "open");
        return false;
    }
    std::string method, url;
    if (!toText(cx, args[0], &method) || !toText(cx, args[1], &url)) return false;
    _isAsync = args.length() > 2 ? JS::ToBoolean(args[2]) : true;
    _url = url;
    _method = method;
    _readyState = OPENED;
    if (_url.size() > 5 && endsWith(_url, ".json")) _responseType = ResponseType::JSON;

    // A request already handed to the HTTP client belongs to it: a new open starts a new one.
    if (!_request) _request = new (std::nothrow) HttpRequest();
    if (!_request) {
        JS_ReportOutOfMemory(cx);
        return false;
    }
    HttpRequest::Type type = HttpRequest::Type::UNKNOWN;
    if (method == "get" || method == "GET") {
        type = HttpRequest::Type::GET;
    } else if (method == "post" || method == "POST") {
        type = HttpRequest::Type::POST;
    } else if (method == "put" || method == "PUT") {
        type = HttpRequest::Type::PUT;
    } else if (method == "delete" || method == "DELETE") {
        type = HttpRequest::Type::DELETE;
    }
    _request->setRequestType(type);
    _request->setUrl(url);
    // Query strings and user information carry tokens and passwords: the log never sees them.
    vexel::log("[XMLHttpRequest] %s %s", method.c_str(), jsb_url_for_log(url).c_str());

    _readyState = OPENED;
    _status = 0;
    _isAborted = false;
    args.rval().setUndefined();
    return true;
}

bool MinXmlHttpRequest::send(JSContext* cx, const JS::CallArgs& args)
{
    if (!_request) {
        jsb_raise_error(cx, "InvalidStateError: the request has already been sent; call open() first");
        return false;
    }
    _responseHeaders.clear();
    _errorFlag = false;

    std::vector<char> body;
    if (args.length() == 1) {
        if (args[0].isString()) {
            JS::RootedString str(cx, args[0].toString());
            if (!jsb_utf8_bytes(cx, str, &body)) return false;
        } else if (!jsb_binary_bytes(cx, args[0], &body)) {
            // Neither text nor bytes: nothing is sent.
            return jsb_refused(cx, "send");
        }
    }
    if (!body.empty() && (_method == "post" || _method == "POST" || _method == "put" || _method == "PUT")) {
        _request->setRequestData(body.data(), body.size());
    }
    if (!_requestHeaders.empty()) {
        std::vector<std::string> headers;
        for (const auto& header : _requestHeaders) headers.push_back(header.first + ": " + header.second);
        _request->setHeaders(headers);
    }

    HttpRequest* request = _request;
    _request = nullptr;
    _sentRequest = request;
    request->setResponseCallback(this, httpresponse_selector(MinXmlHttpRequest::handleResponse));
    HttpClient::getInstance()->sendImmediate(request);
    request->release();

    notifyScript(ONLOADSTART);
    // Unless the handler aborted the request, or opened and sent another.
    if (_timeout > 0 && _scheduler && _sentRequest == request && !_isAborted) {
        _elapsedTime = 0;
        _scheduler->scheduleUpdate(this, 0, false);
    }
    args.rval().setUndefined();
    return true;
}

void MinXmlHttpRequest::abort()
{
    _isAborted = true;
    _readyState = UNSENT;
    // An aborted request does not time out either.
    stopUpdates();
    notifyScript(ONABORT);
}

bool MinXmlHttpRequest::setRequestHeader(JSContext* cx, const JS::CallArgs& args)
{
    if (args.length() < 2) return jsb_refused(cx, "setRequestHeader");
    std::string field, value;
    if (!toText(cx, args[0], &field) || !toText(cx, args[1], &value)) return false;
    auto found = _requestHeaders.find(field);
    if (found != _requestHeaders.end()) {
        found->second += "," + value;
    } else {
        _requestHeaders[field] = value;
    }
    args.rval().setUndefined();
    return true;
}

bool MinXmlHttpRequest::getAllResponseHeaders(JSContext* cx, const JS::CallArgs& args)
{
    std::string text;
    for (const auto& header : _responseHeaders) text += header.first + ": " + header.second + "\n";
    return stringResult(cx, args, text);
}

bool MinXmlHttpRequest::getResponseHeader(JSContext* cx, const JS::CallArgs& args)
{
    if (args.length() < 1 || !args[0].isString()) return jsb_refused(cx, "getResponseHeader");
    JSUtf8String name(args[0], cx);
    auto found = _responseHeaders.find(lowerCased(name.get()));
    if (found == _responseHeaders.end()) {
        args.rval().setUndefined();
        return true;
    }
    return stringResult(cx, args, found->second);
}

void MinXmlHttpRequest::update(float dt)
{
    _elapsedTime += dt;
    if (_elapsedTime * 1000 < static_cast<float>(_timeout)) return;
    // The state is settled before the handler runs, so that a handler may open and send again.
    stopUpdates();
    _elapsedTime = 0;
    _readyState = UNSENT;
    notifyScript(ONTIMEOUT);
}

void MinXmlHttpRequest::stopUpdates()
{
    if (_scheduler) _scheduler->unscheduleAllForTarget(this);
}

void MinXmlHttpRequest::handleResponse(HttpClient*, HttpResponse* response)
{
    // The answer to a request this object has since replaced (by open and send) is not its own.
    if (!response || response->getHttpRequest() != _sentRequest) return;
    _sentRequest = nullptr;
    _elapsedTime = 0;
    stopUpdates();
    if (_isAborted || _readyState == UNSENT) return;

    const int64_t code = response->getResponseCode();
    if (!response->isSucceed() && (code == 0 || code == -1)) {
        _errorFlag = true;
        _status = 0;
        _statusText.clear();
        notifyScript(ONERROR);
        notifyScript(ONLOADEND);
        return;
    }

    const std::vector<char>* header = response->getResponseHeader();
    std::istringstream lines(std::string(header->begin(), header->end()));
    std::string line;
    while (std::getline(lines, line)) parseHeaderLine(line);

    _status = static_cast<int>(code);
    _readyState = DONE;
    const std::vector<char>* body = response->getResponseData();
    _data.assign(body->begin(), body->end());
    _data.push_back('\0');
    _dataSize = static_cast<uint32_t>(body->size());

    notifyScript(ONREADYSTATECHANGE);
    notifyScript(ONLOAD);
    notifyScript(ONLOADEND);
}

void MinXmlHttpRequest::parseHeaderLine(const std::string& line)
{
    const size_t colon = line.find(':');
    if (colon != std::string::npos) {
        std::string value = line.substr(colon + 1);
        if (!value.empty() && value.back() == '\n') value.pop_back();
        if (!value.empty() && value.front() == ' ') value.erase(0, 1);
        _responseHeaders[lowerCased(line.substr(0, colon))] = value;
        return;
    }
    // The status line: the code and the first word of the reason follow the "HTTP" token.
    std::istringstream words(line);
    std::vector<std::string> tokens;
    std::string token;
    while (words >> token) tokens.push_back(token);
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].find("HTTP") == std::string::npos || i + 1 >= tokens.size()) continue;
        _statusText = tokens[i + 1];
        if (i + 2 < tokens.size()) _statusText += " " + tokens[i + 2];
        i += 2;
    }
}

void MinXmlHttpRequest::notifyScript(Handler which)
{
    if (!_handlers[which] || !jsb_proxy_for_native(this)) return;
    ScriptingCore* core = ScriptingCore::getInstance();
    JSContext* cx = core->getGlobalContext();
    JSObject* global = core->getGlobalObject();
    if (!cx || !global) return;
    ScriptCallScope call(core);
    JSAutoRealm realm(cx, global);
    // A handler may end this object's life: it stays alive for the call.
    retain();
    JS::RootedValue function(cx, JS::ObjectValue(*_handlers[which]));
    JS::RootedValue result(cx);
    if (!JS::Call(cx, JS::NullHandleValue, function, JS::HandleValueArray::empty(), &result)) {
        jsb_report_pending_exception(cx);
    }
    release();
}

void MinXmlHttpRequest::registerScriptClass(JSContext* cx, JS::HandleObject global)
{
    jsb_add_host_table(traceAll, releaseAll);
    static const JSPropertySpec properties[] = {
        XHR_HANDLER_PROPERTY(ONLOADSTART),
        XHR_HANDLER_PROPERTY(ONABORT),
        XHR_HANDLER_PROPERTY(ONERROR),
        XHR_HANDLER_PROPERTY(ONLOAD),
        XHR_HANDLER_PROPERTY(ONLOADEND),
        XHR_HANDLER_PROPERTY(ONTIMEOUT),
        XHR_HANDLER_PROPERTY(ONREADYSTATECHANGE),
        JS_PSGS("responseType", js_XMLHttpRequest_get_responseType, js_XMLHttpRequest_set_responseType, kXhrFlags),
        JS_PSGS("withCredentials", js_XMLHttpRequest_get_withCredentials, js_XMLHttpRequest_set_withCredentials,
                kXhrFlags),
        JS_PSGS("timeout", js_XMLHttpRequest_get_timeout, js_XMLHttpRequest_set_timeout, kXhrFlags),
        JS_PSG("readyState", js_XMLHttpRequest_get_readyState, kXhrFlags),
        JS_PSG("status", js_XMLHttpRequest_get_status, kXhrFlags),
        JS_PSG("statusText", js_XMLHttpRequest_get_statusText, kXhrFlags),
        JS_PSG("responseText", js_XMLHttpRequest_get_responseText, kXhrFlags),
        JS_PSG("responseXML", js_XMLHttpRequest_get_responseXML, kXhrFlags),
        JS_PSG("response", js_XMLHttpRequest_get_response, kXhrFlags),
        JS_PS_END};
    static const JSFunctionSpec methods[] = {
        JS_FN("open", js_XMLHttpRequest_open, 0, kXhrFlags),
        JS_FN("abort", js_XMLHttpRequest_abort, 0, kXhrFlags),
        JS_FN("send", js_XMLHttpRequest_send, 0, kXhrFlags),
        JS_FN("setRequestHeader", js_XMLHttpRequest_setRequestHeader, 2, kXhrFlags),
        JS_FN("getAllResponseHeaders", js_XMLHttpRequest_getAllResponseHeaders, 0, kXhrFlags),
        JS_FN("getResponseHeader", js_XMLHttpRequest_getResponseHeader, 1, kXhrFlags),
        JS_FN("overrideMimeType", js_XMLHttpRequest_overrideMimeType, 0, kXhrFlags),
        JS_FN("retain", js_vexel_retain, 0, kXhrFlags),
        JS_FN("release", js_vexel_release, 0, kXhrFlags),
        JS_FS_END};
    s_xhrPrototype = JS_InitClass(cx, global, nullptr, &kXhrClass, js_XMLHttpRequest_constructor, 0, properties, methods,
                               nullptr, nullptr);
    if (!s_xhrPrototype) vexel::log("XMLHttpRequest: the script class could not be made");
}
