#pragma once

#include <functional>
#include <string>
#include <vector>

#include "vexel/core/VXRef.h"

namespace vexel {
namespace network {

class HttpClient;
class HttpResponse;

using SEL_HttpResponse = void (Ref::*)(HttpClient* client, HttpResponse* response);
#define httpresponse_selector(_SELECTOR) static_cast<vexel::network::SEL_HttpResponse>(&_SELECTOR)

// One HTTP request for the HttpClient. The completion runs on the engine thread: the callback when
// set, else the selector on the target.
class HttpRequest : public Ref {
public:
    enum class Type : int { GET = 0, POST = 1, PUT = 2, DELETE = 3, UNKNOWN = 4 };
    using Method = Type;
    using ResponseCallback = std::function<void(HttpClient*, HttpResponse*)>;

    HttpRequest() = default;
    ~HttpRequest() override;

    void setRequestType(Type type) { _requestType = type; }
    void setMethod(Type type) { _requestType = type; }
    Type getRequestType() const { return _requestType; }
    Type getMethod() const { return _requestType; }

    void setUrl(const std::string& url) { _url = url; }
    const std::string& getUrl() const { return _url; }

    void setRequestData(const char* buffer, size_t length) { setBody(buffer, length); }
    void setBody(const char* buffer, size_t length);
    char* getRequestData() { return _requestData.empty() ? nullptr : _requestData.data(); }
    ssize_t getRequestDataSize() const { return static_cast<ssize_t>(_requestData.size()); }
    const std::vector<char>& getBody() const { return _requestData; }

    void setTag(const std::string& tag) { _tag = tag; }
    const std::string& getTag() const { return _tag; }

    // The target is retained while it is set.
    void setResponseCallback(Ref* target, SEL_HttpResponse selector) { setCompletion(target, selector); }
    void setResponseCallback(const ResponseCallback& callback) { setCompletion(callback); }
    void setCompletion(Ref* target, SEL_HttpResponse selector);
    void setCompletion(const ResponseCallback& callback) { _callback = callback; }
    Ref* getTarget() const { return _target; }
    SEL_HttpResponse getSelector() const { return _selector; }
    const ResponseCallback& getCallback() const { return _callback; }

    // One entry per header: the field name, a colon, the value.
    void setHeaders(const std::vector<std::string>& headers) { _headers = headers; }
    const std::vector<std::string>& getHeaders() const { return _headers; }

    void setUserData(void* userData) { _userData = userData; }
    void* getUserData() const { return _userData; }

private:
    Type _requestType = Type::UNKNOWN;
    std::string _url;
    std::vector<char> _requestData;
    std::string _tag;
    Ref* _target = nullptr;
    SEL_HttpResponse _selector = nullptr;
    ResponseCallback _callback;
    std::vector<std::string> _headers;
    void* _userData = nullptr;
};

} // namespace network
} // namespace vexel
