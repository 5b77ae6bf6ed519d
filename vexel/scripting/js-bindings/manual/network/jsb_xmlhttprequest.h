#pragma once

// The global script class "XMLHttpRequest". Each script object is backed by a MinXmlHttpRequest,
// which sends one HttpRequest through HttpClient::sendImmediate and turns the response, back on the
// main thread, into status, headers, body and calls of the script's handlers.

#include <jsapi.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "vexel/core/VXRef.h"

namespace vexel {
class Scheduler;
namespace network {
class HttpClient;
class HttpRequest;
class HttpResponse;
} // namespace network
} // namespace vexel

class MinXmlHttpRequest : public vexel::Ref {
public:
    enum class ResponseType { TEXT, ARRAY_BUFFER, JSON };
    enum ReadyState : int { UNSENT = 0, OPENED = 1, DONE = 4 };
    // The seven handlers, in the order of their properties.
    enum Handler { ONLOADSTART, ONABORT, ONERROR, ONLOAD, ONLOADEND, ONTIMEOUT, ONREADYSTATECHANGE, HANDLER_COUNT };

    MinXmlHttpRequest();
    ~MinXmlHttpRequest() override;

    static void registerScriptClass(JSContext* cx, JS::HandleObject global);

    // The natives behind the script class, each with `this` resolved.
    bool open(JSContext* cx, const JS::CallArgs& args);
    bool send(JSContext* cx, const JS::CallArgs& args);
    void abort();
    bool setRequestHeader(JSContext* cx, const JS::CallArgs& args);
    bool getAllResponseHeaders(JSContext* cx, const JS::CallArgs& args);
    bool getResponseHeader(JSContext* cx, const JS::CallArgs& args);

    bool getHandler(JSContext* cx, Handler which, JS::MutableHandleValue out) const;
    void setHandler(JS::HandleValue value, Handler which);
    bool setResponseType(JSContext* cx, JS::HandleValue value);
    bool getResponse(JSContext* cx, JS::MutableHandleValue out);
    JS::Value getResponseText(JSContext* cx) const;

    bool getWithCredentials() const { return _withCredentials; }
    void setWithCredentials(bool flag) { _withCredentials = flag; }
    uint64_t getTimeout() const { return _timeout; }
    void setTimeout(long long milliseconds) { _timeout = milliseconds > 0 ? static_cast<uint64_t>(milliseconds) : 0; }
    int getReadyState() const { return _readyState; }
    int getStatus() const { return _status; }
    const std::string& getStatusText() const { return _statusText; }

    // Per-frame while a timeout runs.
    void update(float dt);
    void handleResponse(vexel::network::HttpClient* client, vexel::network::HttpResponse* response);

    static void traceAll(JSTracer* trc);
    static void releaseAll(JSContext* cx);

private:
    void parseHeaderLine(const std::string& line);
    void notifyScript(Handler which);
    void stopUpdates();

    std::string _url;
    std::string _method;
    std::vector<char> _data; // the body followed by a zero byte
    uint32_t _dataSize = 0;
    JS::Heap<JSObject*> _handlers[HANDLER_COUNT];
    int _readyState = UNSENT;
    int _status = 0;
    std::string _statusText;
    ResponseType _responseType = ResponseType::TEXT;
    uint64_t _timeout = 0;
    float _elapsedTime = 0;
    bool _isAsync = true;
    // Null once sent: the HTTP client has the request then, and open makes a fresh one.
    vexel::network::HttpRequest* _request = nullptr;
    // The request whose answer is awaited; compared only, never followed.
    const vexel::network::HttpRequest* _sentRequest = nullptr;
    bool _withCredentials = true;
    bool _errorFlag = false;
    std::map<std::string, std::string> _responseHeaders; // names lower-cased
    std::map<std::string, std::string> _requestHeaders;  // names as given
    bool _isAborted = false;
    vexel::Scheduler* _scheduler = nullptr;
};
