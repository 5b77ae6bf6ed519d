#include "vexel/network/VXWebSocket.h"

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include <libwebsockets.h>
#include <openssl/crypto.h>
#include <openssl/ssl.h>

#include "vexel/core/VXDirector.h"
#include "vexel/core/VXLimits.h"
#include "vexel/core/VXLog.h"
#include "vexel/core/VXRefLink.h"
#include "vexel/core/VXScheduler.h"

namespace vexel {
namespace network {

const char* const WebSocket::DEFAULT_PROTOCOL = "default-protocol";

namespace {

std::mutex& certificateMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::string& extraCertificateFile()
{
    static std::string path;
    return path;
}

// The library's own diagnostics go to the engine log; only its errors and warnings.
void logLibraryLine(int level, const char* line)
{
    std::string text(line ? line : "");
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    log("libwebsockets(%d): %s", level, text.c_str());
}

void routeLibraryLogOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { lws_set_log_level(LLL_ERR | LLL_WARN, logLibraryLine); });
}

int libraryEntry(struct lws* wsi, enum lws_callback_reasons reason, void* user, void* in, size_t len)
{
    return WebSocket::libraryCallback(wsi, static_cast<int>(reason), user, in, len);
}

bool startsWith(const std::string& text, const char* prefix)
{
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

// The decimal number at the start of `text`, like atoi but saturating outside 0..99999, so that
// any port out of range stays out of range.
int parsePort(const std::string& text)
{
    int port = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        port = port * 10 + (c - '0');
        if (port > 99999) return 99999;
    }
    return port;
}

} // namespace

WebSocket::Target WebSocket::parseUrl(const std::string& url)
{
    Target target;
    std::string rest = url;
    if (startsWith(rest, "ws://")) {
        rest = rest.substr(5);
    } else if (startsWith(rest, "wss://")) {
        rest = rest.substr(6);
        target.secure = true;
        target.port = 443;
    }

    // Only the authority (up to the first '/', '?' or '#') can hold the port: a ':' in the path or
    // the query is not a port separator.
    size_t authorityEnd = rest.find_first_of("/?#");
    std::string authority = rest.substr(0, authorityEnd);
    if (authorityEnd == std::string::npos) {
        target.path = "/";
    } else {
        std::string tail = rest.substr(authorityEnd);
        tail = tail.substr(0, tail.find('#')); // a fragment is never sent
        target.path = (tail.empty() || tail[0] != '/') ? "/" + tail : tail;
    }

    size_t colon = authority.find(':');
    if (colon != std::string::npos) target.port = parsePort(authority.substr(colon + 1));
    target.host = authority.substr(0, colon);
    return target;
}

void WebSocket::setExtraCertificateFile(const std::string& path)
{
    std::lock_guard<std::mutex> lock(certificateMutex());
    extraCertificateFile() = path;
}

std::string WebSocket::getExtraCertificateFile()
{
    std::lock_guard<std::mutex> lock(certificateMutex());
    return extraCertificateFile();
}

// What a connection's worker works on. The worker holds it for its whole run, so that a close
// can finish its handshake there after the WebSocket is gone; the main thread touches only the
// two lists (under their mutexes), the atomics and the wake-up.
struct WebSocketLink {
    std::string host;
    int port = 80;
    std::string path;
    bool secure = false;
    std::vector<std::string> protocolNames;
    std::vector<lws_protocols> protocolTable;
    std::string protocolText;

    std::atomic<int> readyState{static_cast<int>(WebSocket::State::CONNECTING)};
    std::atomic<bool> closeRequested{false}; // the main thread asked the worker to close
    std::atomic<bool> quit{false};

    std::deque<WsThreadMessage> mainThreadList; // worker -> main thread
    std::deque<WsThreadMessage> workerList;     // main thread -> worker
    std::mutex mainThreadMutex;
    std::mutex workerMutex;
    lws_context* context = nullptr;
    std::mutex contextMutex; // guards `context` between the worker's destroy and the main thread's wake

    // Worker only.
    lws* wsi = nullptr;
    bool established = false;
    bool closeSent = false;
    bool destroyingContext = false;
    int64_t pendingFrameLength = 0;
    std::vector<char> receivedBytes;
    bool receivingBinary = false;
    // A message over the limit was refused: what still arrives is dropped, and the next writable
    // event closes the connection as too large.
    bool refusingMessage = false;

    WebSocket::State state() const { return static_cast<WebSocket::State>(readyState.load()); }
    void setState(WebSocket::State state) { readyState = static_cast<int>(state); }

    void postToMainThread(WsThreadMessage message)
    {
        std::lock_guard<std::mutex> lock(mainThreadMutex);
        mainThreadList.push_back(std::move(message));
    }
    void postToMainThread(uint32_t kind) { postToMainThread(WsThreadMessage{kind, nullptr}); }
    void wake()
    {
        std::lock_guard<std::mutex> lock(contextMutex);
        if (context) lws_cancel_service(context);
    }

    void run();
    void start();
    bool loopOnce();
    void end();
    int handleLibraryEvent(lws* wsi, int reason, void* user, void* in, size_t len);
    int writeNextFragment(lws* wsi);
};

namespace {

// Workers still running. As the process exits it gives their closing handshakes a moment, before
// the TLS library below them is torn down.
struct RunningWorkers {
    std::mutex mutex;
    std::condition_variable ended;
    int count = 0;
};

RunningWorkers& runningWorkers()
{
    static RunningWorkers* workers = new RunningWorkers(); // never destroyed: workers may outlive statics
    return *workers;
}

void waitForRunningWorkersAtExit()
{
    RunningWorkers& workers = runningWorkers();
    std::unique_lock<std::mutex> lock(workers.mutex);
    workers.ended.wait_for(lock, std::chrono::milliseconds(WebSocket::CLOSE_WAIT_MS), [&] { return workers.count == 0; });
}

} // namespace

void WebSocketLink::run()
{
    start();
    // Registered after the library context made the TLS library register its own exit handler, so
    // that this one runs first.
    static std::once_flag once;
    std::call_once(once, [] { std::atexit(waitForRunningWorkersAtExit); });
    while (!quit && loopOnce()) {
    }
    end();
    // The TLS library keeps random generators for each thread that used it, which it frees as the
    // thread ends: after the count below, when the process may already be exiting and the library
    // torn down, and then they were never freed. The worker gives them back before it is counted out.
    if (secure) OPENSSL_thread_stop();
    RunningWorkers& workers = runningWorkers();
    std::lock_guard<std::mutex> lock(workers.mutex);
    --workers.count;
    workers.ended.notify_all();
}

void WebSocketLink::start()
{
    lws_context_creation_info info;
    std::memset(&info, 0, sizeof(info));
    info.port = CONTEXT_PORT_NO_LISTEN;
    info.protocols = protocolTable.data();
    info.gid = -1;
    info.uid = -1;
    info.options = secure ? LWS_SERVER_OPTION_DO_SSL_GLOBAL_INIT : 0;
    info.user = this;
    info.timeout_secs = WebSocket::HANDSHAKE_TIMEOUT_SECONDS;
    info.connect_timeout_secs = WebSocket::HANDSHAKE_TIMEOUT_SECONDS;

    lws_context* created = lws_create_context(&info);
    {
        std::lock_guard<std::mutex> lock(contextMutex);
        context = created;
    }
    if (!created) {
        log("WebSocket: could not create the library context");
        setState(WebSocket::State::CLOSING);
        postToMainThread(WsThreadMessage::FAILED);
        return;
    }
    if (closeRequested) return;
    setState(WebSocket::State::CONNECTING);

    lws* connecting = nullptr;
    if (!host.empty() && port > 0 && port <= 65535) {
        lws_client_connect_info connect;
        std::memset(&connect, 0, sizeof(connect));
        connect.context = created;
        connect.address = host.c_str();
        connect.port = port;
        connect.ssl_connection = secure ? LCCSCF_USE_SSL : 0; // certificate and host name verified
        connect.path = path.c_str();
        connect.host = host.c_str();
        connect.origin = host.c_str();
        connect.protocol = protocolText.c_str();
        connect.ietf_version_or_minus_one = -1;
        // The library's own timeouts (timeout_secs) bound the connect and the handshake.
        connecting = lws_client_connect_via_info(&connect);
    } else {
        log("WebSocket: no host or a port out of range in the URL");
    }
    if (!connecting) {
        // A failure inside the connect call may already have been reported by its callback.
        if (state() == WebSocket::State::CONNECTING) {
            setState(WebSocket::State::CLOSING);
            postToMainThread(WsThreadMessage::FAILED);
        }
        return;
    }
    if (state() == WebSocket::State::CONNECTING) wsi = connecting;
}

// One pass of the library; false when the worker should stop.
bool WebSocketLink::loopOnce()
{
    if (!context) return false;
    if (closeRequested) {
        // Nothing to close unless open; once the close frame is out the library waits for the
        // peer's answer, bounded by its own timeout.
        if (!wsi || !established) return false;
        if (!closeSent) lws_callback_on_writable(wsi); // writes what is queued, then the close frame
    } else {
        const WebSocket::State current = state();
        if (current == WebSocket::State::CLOSING || current == WebSocket::State::CLOSED) return false;
    }
    if (wsi && established && !closeSent) {
        std::lock_guard<std::mutex> lock(workerMutex);
        if (!workerList.empty()) lws_callback_on_writable(wsi);
    }
    // Blocks until the connection has work or the main thread wakes the loop.
    lws_service(context, 0);
    return true;
}

void WebSocketLink::end()
{
    lws_context* ending;
    {
        std::lock_guard<std::mutex> lock(contextMutex);
        ending = context;
        context = nullptr;
    }
    destroyingContext = true;
    if (ending) lws_context_destroy(ending);
    wsi = nullptr;
    // When the main thread closed the connection it reported the close itself.
    if (!closeRequested) postToMainThread(WsThreadMessage::CLOSED);
}

int WebSocket::libraryCallback(struct lws* wsi, int reason, void* user, void* in, size_t len)
{
    lws_context* context = wsi ? lws_get_context(wsi) : nullptr;
    auto* link = context ? static_cast<WebSocketLink*>(lws_context_user(context)) : nullptr;
    if (!link) return 0;
    return link->handleLibraryEvent(wsi, reason, user, in, len);
}

int WebSocketLink::handleLibraryEvent(lws* eventWsi, int reason, void* user, void* in, size_t len)
{
    switch (reason) {
    case LWS_CALLBACK_OPENSSL_LOAD_EXTRA_CLIENT_VERIFY_CERTS: {
        auto* sslContext = static_cast<SSL_CTX*>(user);
        if (!sslContext) return 0;
        SSL_CTX_set_default_verify_paths(sslContext);
        std::string extra = WebSocket::getExtraCertificateFile();
        if (!extra.empty() && SSL_CTX_load_verify_locations(sslContext, extra.c_str(), nullptr) != 1)
            log("WebSocket: could not load the trusted certificate file %s", extra.c_str());
        return 0;
    }
    case LWS_CALLBACK_CLIENT_CONNECTION_ERROR:
        log("WebSocket: connection to %s:%d failed: %s", host.c_str(), port,
            in && len ? std::string(static_cast<const char*>(in), len).c_str() : "no detail");
        wsi = nullptr;
        if (state() == WebSocket::State::CONNECTING) {
            setState(WebSocket::State::CLOSING);
            postToMainThread(WsThreadMessage::FAILED);
        }
        lws_cancel_service(lws_get_context(eventWsi)); // the loop ends at its next pass
        return 0;
    case LWS_CALLBACK_CLIENT_ESTABLISHED:
        wsi = eventWsi;
        established = true;
        if (!closeRequested) {
            setState(WebSocket::State::OPEN);
            postToMainThread(WsThreadMessage::OPENED);
        }
        lws_callback_on_writable(eventWsi);
        return 0;
    case LWS_CALLBACK_CLIENT_CLOSED:
    case LWS_CALLBACK_CLOSED:
        if (eventWsi != wsi) return 0;
        wsi = nullptr;
        quit = true;
        if (state() != WebSocket::State::CLOSED) setState(WebSocket::State::CLOSED);
        lws_cancel_service(lws_get_context(eventWsi));
        return 0;
    case LWS_CALLBACK_WSI_DESTROY:
        // The context's only other connection is the library's wake-up pipe, destroyed with it.
        if (destroyingContext) return 0;
        // Gone without an error or close event (a handshake timeout): a connection that never
        // opened has failed.
        wsi = nullptr;
        if (state() == WebSocket::State::CONNECTING) {
            log("WebSocket: %s:%d gave no answer to the handshake", host.c_str(), port);
            setState(WebSocket::State::CLOSING);
            postToMainThread(WsThreadMessage::FAILED);
        } else {
            quit = true;
        }
        lws_cancel_service(lws_get_context(eventWsi));
        return 0;
    case LWS_CALLBACK_CLIENT_RECEIVE: {
        if (eventWsi != wsi || refusingMessage) return 0;
        if (receivedBytes.empty()) receivingBinary = lws_frame_is_binary(eventWsi) != 0;
        if (len > vexel::limits::kMaxWebSocketMessageBytes - receivedBytes.size()) {
            // Refused as it grows: the peer's frames announce no whole length of the message. The
            // library's frame parser must not be stopped from here while the frame has bytes to
            // come (it goes on writing them past its buffer): the close goes out from the writable
            // event, and the library waits for the peer's answer as for any close.
            log("WebSocket: %s:%d sent a message of more than %zu bytes; the connection is closed", host.c_str(), port,
                vexel::limits::kMaxWebSocketMessageBytes);
            std::vector<char>().swap(receivedBytes);
            receivingBinary = false;
            refusingMessage = true;
            lws_callback_on_writable(eventWsi);
            return 0;
        }
        if (in && len) receivedBytes.insert(receivedBytes.end(), static_cast<char*>(in), static_cast<char*>(in) + len);
        pendingFrameLength = static_cast<int64_t>(lws_remaining_packet_payload(eventWsi));
        // A message is whole at the end of its final fragment, not at the end of each frame.
        if (pendingFrameLength != 0 || !lws_is_final_fragment(eventWsi)) return 0;
        auto payload = std::make_unique<WebSocketPayload>();
        payload->length = static_cast<int64_t>(receivedBytes.size());
        payload->bytes.swap(receivedBytes);
        payload->binary = receivingBinary;
        if (!payload->binary) payload->bytes.push_back('\0');
        receivedBytes.clear();
        receivingBinary = false;
        // A message that arrives while the close is under way is no longer delivered.
        if (!closeRequested) postToMainThread(WsThreadMessage{WsThreadMessage::RECEIVED, std::move(payload)});
        return 0;
    }
    case LWS_CALLBACK_CLIENT_WRITEABLE:
        if (eventWsi != wsi || closeSent) return 0;
        if (refusingMessage) {
            closeSent = true;
            lws_close_reason(eventWsi, LWS_CLOSE_STATUS_MESSAGE_TOO_LARGE, nullptr, 0);
            return -1;
        }
        return writeNextFragment(eventWsi);
    default:
        return 0;
    }
}

// One write per writable event: the next fragment of the oldest queued message. With nothing
// queued and a close requested, the close frame goes out instead.
int WebSocketLink::writeNextFragment(lws* target)
{
    std::unique_lock<std::mutex> lock(workerMutex);
    if (workerList.empty()) {
        lock.unlock();
        if (closeRequested) {
            closeSent = true;
            lws_close_reason(target, LWS_CLOSE_STATUS_NORMAL, nullptr, 0);
            return -1;
        }
        return 0;
    }

    WsThreadMessage& message = workerList.front();
    WebSocketPayload& payload = *message.payload;
    const int64_t remaining = payload.length - payload.sentCount;
    const int64_t n = remaining < WebSocket::FRAGMENT_SIZE ? remaining : WebSocket::FRAGMENT_SIZE;
    std::vector<unsigned char> buffer(LWS_PRE + static_cast<size_t>(n));
    if (n > 0) std::memcpy(buffer.data() + LWS_PRE, payload.bytes.data() + payload.sentCount, static_cast<size_t>(n));

    int kind;
    if (payload.sentCount == 0) {
        kind = message.kind == WsThreadMessage::SEND_TEXT ? LWS_WRITE_TEXT : LWS_WRITE_BINARY;
        if (payload.length > WebSocket::FRAGMENT_SIZE) kind |= LWS_WRITE_NO_FIN;
    } else {
        kind = LWS_WRITE_CONTINUATION;
        if (remaining > WebSocket::FRAGMENT_SIZE) kind |= LWS_WRITE_NO_FIN;
    }
    const int written =
        lws_write(target, buffer.data() + LWS_PRE, static_cast<size_t>(n), static_cast<lws_write_protocol>(kind));
    if (written < 0) {
        // The connection is broken; the message stays queued and the library closes it.
        log("WebSocket: write to %s:%d failed", host.c_str(), port);
        return -1;
    }
    if (remaining > WebSocket::FRAGMENT_SIZE) {
        payload.sentCount += n;
    } else {
        workerList.pop_front();
    }
    const bool more = !workerList.empty();
    lock.unlock();
    if (more || closeRequested) lws_callback_on_writable(target);
    return 0;
}

WebSocket::WebSocket() = default;

WebSocket::~WebSocket()
{
    _closeReported = true;
    endWorker();
    if (_helper) _helper->stopUpdates();
    VX_SAFE_RELEASE_NULL(_helper);
}

WebSocket::State WebSocket::getReadyState() const
{
    return _link ? _link->state() : State::CONNECTING;
}

bool WebSocket::init(Delegate& delegate, const std::string& url, const std::vector<std::string>* protocols)
{
    if (_link) {
        log("WebSocket: init called twice on one connection");
        return false;
    }
    routeLibraryLogOnce();
    auto link = std::make_shared<WebSocketLink>();
    Target target = parseUrl(url);
    link->host = _host = target.host;
    link->port = _port = target.port;
    link->path = _path = target.path;
    link->secure = target.secure;
    _delegate = &delegate;

    if (protocols) link->protocolNames = *protocols;
    if (link->protocolNames.empty()) link->protocolNames.push_back(DEFAULT_PROTOCOL);
    for (const std::string& name : link->protocolNames) {
        if (!_protocolText.empty()) _protocolText += ", ";
        _protocolText += name;
    }
    link->protocolText = _protocolText;
    // One entry per name and a zeroed end mark; the names stay in protocolNames.
    link->protocolTable.assign(link->protocolNames.size() + 1, lws_protocols{});
    for (size_t i = 0; i < link->protocolNames.size(); ++i) {
        link->protocolTable[i].name = link->protocolNames[i].c_str();
        link->protocolTable[i].callback = libraryEntry;
    }

    _helper = new (std::nothrow) WsThreadHelper(this, link);
    if (!_helper) return false;
    {
        std::lock_guard<std::mutex> lock(runningWorkers().mutex);
        ++runningWorkers().count;
    }
    try {
        std::thread([link] { link->run(); }).detach();
    } catch (const std::system_error&) {
        {
            std::lock_guard<std::mutex> lock(runningWorkers().mutex);
            --runningWorkers().count;
        }
        log("WebSocket: no thread for the connection to %s:%d", _host.c_str(), _port);
        link->setState(State::CLOSING);
        link->postToMainThread(WsThreadMessage::FAILED);
        link->postToMainThread(WsThreadMessage::CLOSED);
    }
    _link = link;
    return true;
}

void WebSocket::send(const std::string& message)
{
    if (getReadyState() != State::OPEN) return;
    auto payload = std::make_unique<Payload>();
    payload->bytes.assign(message.begin(), message.end());
    payload->bytes.push_back('\0');
    payload->length = static_cast<int64_t>(message.size());
    postToWorkerAndWake(WsThreadMessage::SEND_TEXT, std::move(payload));
}

void WebSocket::send(const unsigned char* binaryMessage, unsigned int length)
{
    if (getReadyState() != State::OPEN) return;
    if (!binaryMessage && length > 0) return;
    auto payload = std::make_unique<Payload>();
    payload->bytes.assign(binaryMessage, binaryMessage + length);
    payload->length = length;
    payload->binary = true;
    postToWorkerAndWake(WsThreadMessage::SEND_BINARY, std::move(payload));
}

void WebSocket::close()
{
    if (_closeReported || !_link) return;
    // Whatever the state (connecting, failed or open), the close is reported exactly once: here,
    // and no queued message is delivered after it.
    _closeReported = true;
    _helper->stopUpdates();
    endWorker();
    if (_delegate) _delegate->onClose(this); // the delegate may delete this connection
}

// The worker flushes what is queued, performs the closing handshake and ends on its own; nothing
// here waits for the peer.
void WebSocket::endWorker()
{
    if (!_link) return;
    _link->setState(State::CLOSED);
    _link->closeRequested = true;
    _link->wake();
}

void WebSocket::postToWorkerAndWake(uint32_t kind, std::unique_ptr<Payload> payload)
{
    WsThreadMessage message;
    message.kind = kind;
    message.payload = std::move(payload);
    {
        std::lock_guard<std::mutex> lock(_link->workerMutex);
        _link->workerList.push_back(std::move(message));
    }
    _link->wake();
}

void WebSocket::onUIThreadReceiveMessage(WsThreadMessage* message)
{
    switch (message->kind) {
    case WsThreadMessage::OPENED:
        if (_delegate) _delegate->onOpen(this);
        break;
    case WsThreadMessage::RECEIVED:
        if (_delegate && message->payload) _delegate->onMessage(this, *message->payload);
        break;
    case WsThreadMessage::FAILED:
        if (_delegate) _delegate->onError(this, ErrorCode::CONNECTION_FAILURE);
        break;
    case WsThreadMessage::CLOSED:
        if (_closeReported) break;
        _closeReported = true;
        _helper->stopUpdates();
        _link->setState(State::CLOSED);
        if (_delegate) _delegate->onClose(this); // the delegate may delete this connection
        break;
    default:
        break;
    }
}

WsThreadHelper::WsThreadHelper(WebSocket* ws, std::shared_ptr<WebSocketLink> link) : _ws(ws), _link(std::move(link))
{
    _scheduler = Director::getInstance()->getScheduler();
    if (_scheduler) {
        _scheduler->retain();
        _scheduler->scheduleUpdate(this, 0, false);
    }
}

WsThreadHelper::~WsThreadHelper()
{
    stopUpdates();
    VX_SAFE_RELEASE_NULL(_scheduler);
}

void WsThreadHelper::stopUpdates()
{
    _stopped = true;
    if (_scheduler) _scheduler->unscheduleAllForTarget(this);
}

void WsThreadHelper::update(float)
{
    if (_stopped) return;
    std::deque<WsThreadMessage> batch;
    {
        std::lock_guard<std::mutex> lock(_link->mainThreadMutex);
        if (_link->mainThreadList.empty()) return;
        batch.swap(_link->mainThreadList);
    }
    // A delegate may close or delete the connection during delivery; the helper outlives this pass,
    // and nothing more is delivered once the connection stopped its updates.
    CallOutScope scope(this);
    for (WsThreadMessage& message : batch) {
        if (_stopped) break;
        _ws->onUIThreadReceiveMessage(&message);
    }
}

} // namespace network
} // namespace vexel
