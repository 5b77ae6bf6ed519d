#include "vexel/network/VXHttpRequest.h"

#include "vexel/network/VXHttpResponse.h"

namespace vexel {
namespace network {

HttpRequest::~HttpRequest()
{
    if (_target) _target->release();
}

void HttpRequest::setBody(const char* buffer, size_t length)
{
    if (!buffer) length = 0;
    _requestData.assign(buffer, buffer + length);
}

void HttpRequest::setCompletion(Ref* target, SEL_HttpResponse selector)
{
    if (target) target->retain();
    if (_target) _target->release();
    _target = target;
    _selector = selector;
}

HttpResponse::HttpResponse(HttpRequest* request) : _request(request)
{
    if (_request) _request->retain();
}

HttpResponse::~HttpResponse()
{
    if (_request) _request->release();
}

} // namespace network
} // namespace vexel
