#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vexel/core/VXRef.h"
#include "vexel/network/VXHttpRequest.h"

namespace vexel {
namespace network {

// The outcome of one HttpRequest, which it retains. A transfer thread fills it; the engine thread
// reads it in the completion.
class HttpResponse : public Ref {
public:
    explicit HttpResponse(HttpRequest* request);
    ~HttpResponse() override;

    HttpRequest* getHttpRequest() const { return _request; }
    // False when the transfer failed; an HTTP error status is still a success.
    bool isSucceed() const { return _succeed; }
    std::vector<char>* getResponseData() { return &_responseData; }
    // The status line and the header lines as text, without a final newline.
    std::vector<char>* getResponseHeader() { return &_responseHeader; }
    // -1 when the transfer failed.
    int64_t getResponseCode() const { return _responseCode; }
    const char* getErrorBuffer() const { return _errorBuffer.c_str(); }
    const std::string& getResponseDataString() const { return _responseDataString; }

    void setSucceed(bool succeed) { _succeed = succeed; }
    void setResponseData(const std::vector<char>& data) { _responseData = data; }
    void setResponseHeader(const std::vector<char>& header) { _responseHeader = header; }
    void setResponseCode(int64_t code) { _responseCode = code; }
    void setErrorBuffer(const char* text) { _errorBuffer = text ? text : ""; }

private:
    HttpRequest* _request;
    bool _succeed = false;
    std::vector<char> _responseData;
    std::vector<char> _responseHeader;
    int64_t _responseCode = 0;
    std::string _errorBuffer;
    std::string _responseDataString;
};

} // namespace network
} // namespace vexel
