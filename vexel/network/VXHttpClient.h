#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "vexel/network/VXHttpRequest.h"
#include "vexel/network/VXHttpResponse.h"

namespace vexel {
namespace network {

class HttpCookie;

// The engine's one HTTP client. send() queues a request for the client's single worker thread;
// sendImmediate() gives the request a thread of its own. Completions run on the engine thread.
//
// The engine's reference counts are not atomic, so only the engine thread retains and releases:
// each request's response is made when the request is handed over, and both references go to the
// transfer thread and come back with the finished response.
class HttpClient {
public:
    static HttpClient* getInstance();

    void send(HttpRequest* request);
    void sendImmediate(HttpRequest* request);

    // Seconds; the transfer applies the connect timeout (also as the longest wait for data).
    void setTimeoutForConnect(int seconds);
    int getTimeoutForConnect();
    void setTimeoutForRead(int seconds);
    int getTimeoutForRead();
    int connectTimeout() { return getTimeoutForConnect(); }

    // Cookies are off until a cookie file is named: a plain name or a relative path in the
    // writable area ("cookieFile.txt" when empty). Paths that leave that area are refused.
    bool enableCookies(const std::string& cookieFile);
    std::string cookieFileName();
    HttpCookie* getCookie() const { return _cookie.get(); }

    // A DER certificate, by resource name in the application bundle ("name.der" or "name"),
    // trusted besides the system's anchors.
    void setSSLVerification(const std::string& certificateFile);
    std::string certificateFileName();

    // Runs one transfer on the calling (transfer) thread and writes its outcome into the response.
    static void processTask(HttpClient* client, HttpResponse* response, char* messageBuffer);

private:
    HttpClient();
    ~HttpClient() = default;

    void lazyInitThreadSemaphore();
    void networkThread();
    void networkThreadAlone(HttpRequest* request, HttpResponse* response);
    void deliverNextResponse();
    void postToEngineThread(const std::function<void()>& function);
    static void complete(HttpClient* client, HttpResponse* response);

    bool _isInited = false;

    std::mutex _timeoutMutex;
    int _timeoutForConnect = 30;
    int _timeoutForRead = 60;

    std::mutex _requestQueueMutex;
    std::condition_variable _sleepCondition;
    std::deque<HttpResponse*> _requestQueue; // each holds its request

    std::mutex _responseQueueMutex;
    std::deque<HttpResponse*> _responseQueue;

    std::mutex _cookieFileMutex;
    std::string _cookieFilename;
    std::mutex _sslCaFileMutex;
    std::string _sslCaFilename;
    std::unique_ptr<HttpCookie> _cookie;

    char _responseMessage[256] = {0};
};

} // namespace network
} // namespace vexel
