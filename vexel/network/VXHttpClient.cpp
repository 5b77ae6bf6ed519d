#include "vexel/network/VXHttpClient.h"

#include <new>
#include <system_error>
#include <thread>

#include "vexel/core/VXAsyncTaskPool.h"
#include "vexel/core/VXLog.h"
#include "vexel/network/VXHttpCookie.h"
#include "vexel/platform/VXFileUtils.h"

namespace vexel {
namespace network {

namespace {
HttpClient* s_httpClient = nullptr;
const char* const HTTP_DEFAULT_COOKIE_FILE = "cookieFile.txt";

bool cookiePathHasParentComponent(const std::string& path)
{
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find_first_of("/\\", start);
        if (end == std::string::npos) end = path.size();
        if (path.compare(start, end - start, "..") == 0 && end - start == 2) return true;
        start = end + 1;
    }
    return false;
}
} // namespace

HttpClient* HttpClient::getInstance()
{
    if (!s_httpClient) s_httpClient = new (std::nothrow) HttpClient();
    return s_httpClient;
}

HttpClient::HttpClient() = default;

void HttpClient::setTimeoutForConnect(int seconds)
{
    std::lock_guard<std::mutex> lock(_timeoutMutex);
    _timeoutForConnect = seconds;
}

int HttpClient::getTimeoutForConnect()
{
    std::lock_guard<std::mutex> lock(_timeoutMutex);
    return _timeoutForConnect;
}

void HttpClient::setTimeoutForRead(int seconds)
{
    std::lock_guard<std::mutex> lock(_timeoutMutex);
    _timeoutForRead = seconds;
}

int HttpClient::getTimeoutForRead()
{
    std::lock_guard<std::mutex> lock(_timeoutMutex);
    return _timeoutForRead;
}

bool HttpClient::enableCookies(const std::string& cookieFile)
{
    const std::string name = cookieFile.empty() ? HTTP_DEFAULT_COOKIE_FILE : cookieFile;
    FileUtils* files = FileUtils::getInstance();
    if (!files || files->isAbsolutePath(name) || cookiePathHasParentComponent(name)) {
        log("HttpClient: the cookie file must lie in the writable area: %s", name.c_str());
        return false;
    }
    const std::string fullPath = files->getWritablePath() + name;
    {
        std::lock_guard<std::mutex> lock(_cookieFileMutex);
        _cookieFilename = fullPath;
        if (!_cookie) _cookie.reset(new (std::nothrow) HttpCookie());
        if (!_cookie) return false;
        _cookie->setCookieFileName(fullPath);
    }
    return true;
}

std::string HttpClient::cookieFileName()
{
    std::lock_guard<std::mutex> lock(_cookieFileMutex);
    return _cookieFilename;
}

void HttpClient::setSSLVerification(const std::string& certificateFile)
{
    std::lock_guard<std::mutex> lock(_sslCaFileMutex);
    _sslCaFilename = certificateFile;
}

std::string HttpClient::certificateFileName()
{
    std::lock_guard<std::mutex> lock(_sslCaFileMutex);
    return _sslCaFilename;
}

void HttpClient::lazyInitThreadSemaphore()
{
    if (_isInited) return;
    try {
        std::thread(&HttpClient::networkThread, this).detach();
    } catch (const std::system_error&) {
        log("HttpClient: the request thread could not be started");
        return;
    }
    _isInited = true;
}

void HttpClient::send(HttpRequest* request)
{
    lazyInitThreadSemaphore();
    if (!request || !_isInited) return;
    HttpResponse* response = new (std::nothrow) HttpResponse(request);
    if (!response) {
        log("HttpClient: no memory for the response of %s", request->getUrl().c_str());
        return;
    }
    request->retain(); // held until the completion has run
    {
        std::lock_guard<std::mutex> lock(_requestQueueMutex);
        _requestQueue.push_back(response);
    }
    _sleepCondition.notify_one();
}

void HttpClient::sendImmediate(HttpRequest* request)
{
    if (!request) return;
    HttpResponse* response = new (std::nothrow) HttpResponse(request);
    if (!response) {
        log("HttpClient: no memory for the response of %s", request->getUrl().c_str());
        return;
    }
    try {
        std::thread(&HttpClient::networkThreadAlone, this, request, response).detach();
    } catch (const std::system_error&) {
        log("HttpClient: no thread for the request to %s", request->getUrl().c_str());
        response->release();
        return;
    }
    request->retain();
}

void HttpClient::networkThread()
{
    for (;;) {
        HttpResponse* response = nullptr;
        {
            std::unique_lock<std::mutex> lock(_requestQueueMutex);
            _sleepCondition.wait(lock, [this] { return !_requestQueue.empty(); });
            response = _requestQueue.front();
            _requestQueue.pop_front();
        }
        processTask(this, response, _responseMessage);
        {
            std::lock_guard<std::mutex> lock(_responseQueueMutex);
            _responseQueue.push_back(response);
        }
        postToEngineThread([this] { deliverNextResponse(); });
    }
}

void HttpClient::networkThreadAlone(HttpRequest* request, HttpResponse* response)
{
    char messageBuffer[256] = {0};
    processTask(this, response, messageBuffer);
    postToEngineThread([this, response] { complete(this, response); });
}

void HttpClient::postToEngineThread(const std::function<void()>& function)
{
    // Through the scheduler of the director of the moment, which the director takes back before it
    // lets it go: a director purged (or made again) while a transfer runs is never reached here.
    if (!AsyncTaskPool::performOnEngineThread(function))
        log("HttpClient: no director to complete a request on; its completion is dropped");
}

void HttpClient::deliverNextResponse()
{
    HttpResponse* response = nullptr;
    {
        std::lock_guard<std::mutex> lock(_responseQueueMutex);
        if (_responseQueue.empty()) return;
        response = _responseQueue.front();
        _responseQueue.pop_front();
    }
    complete(this, response);
}

// Engine thread: the completion, then the response's reference and the one taken when the request
// was handed over.
void HttpClient::complete(HttpClient* client, HttpResponse* response)
{
    HttpRequest* request = response->getHttpRequest();
    if (request->getCallback()) {
        request->getCallback()(client, response);
    } else if (request->getTarget() && request->getSelector()) {
        (request->getTarget()->*request->getSelector())(client, response);
    }
    response->release();
    request->release();
}

} // namespace network
} // namespace vexel
