#include "vexel/network/VXWebSocket.h"

#include <chrono>
#include <cstdlib>
#include <cstring>

#include <libwebsockets.h>
#include <openssl/ssl.h>

#include "vexel/core/VXDirector.h"
#include "vexel/core/VXLog.h"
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

WebSocket::WebSocket() = default;

WebSocket::~WebSocket()
{
    _closeReported = true;
    stopWorker();
    VX_SAFE_RELEASE_NULL(_helper);
}

bool WebSocket::init(Delegate& delegate, const std::string& url, const std::vector<std::string>* protocols)
{
    if (_helper) {
        log("WebSocket: init called twice on one connection");
        return false;
    }
    routeLibraryLogOnce();
    Target target = parseUrl(url);
    _host = target.host;
    _port = target.port;
    _path = target.path;
    _secure = target.secure ? 1 : 0;
    _delegate = &delegate;

    if (protocols) _protocolNames = *protocols;
    if (_protocolNames.empty()) _protocolNames.push_back(DEFAULT_PROTOCOL);
    _protocolText.clear();
    for (const std::string& name : _protocolNames) {
        if (!_protocolText.empty()) _protocolText += ", ";
        _protocolText += name;
    }
    // One entry per name and a zeroed end mark; the names stay in _protocolNames.
    _protocolTable.assign(_protocolNames.size() + 1, lws_protocols{});
    for (size_t i = 0; i < _protocolNames.size(); ++i) {
        _protocolTable[i].name = _protocolNames[i].c_str();
        _protocolTable[i].callback = libraryEntry;
    }

    _helper = new (std::nothrow) WsThreadHelper(this);
    if (!_helper) return false;
    _helper->startWorker();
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
    if (_closeReported || !_helper) return;
    // Whatever the state (connecting, failed or open), the close is reported exactly once: here,
    // and no queued message is delivered after it.
    _closeReported = true;
    stopWorker();
    _readyState = static_cast<int>(State::CLOSED);
    if (_delegate) _delegate->onClose(this); // the delegate may delete this connection
}

void WebSocket::stopWorker()
{
    if (!_helper) return;
    _helper->stopUpdates();
    _readyState = static_cast<int>(State::CLOSED);
    _closeRequested = true;
    // The worker flushes what is queued and performs the closing handshake; a peer that does not
    // answer holds the caller for at most CLOSE_WAIT_MS.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(CLOSE_WAIT_MS);
    while (!_helper->isWorkerDone() && std::chrono::steady_clock::now() < deadline) {
        wakeWorker();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    _closeAbandoned = true;
    wakeWorker();
    _helper->joinWorker();
}

void WebSocket::postToWorkerAndWake(uint32_t kind, std::unique_ptr<Payload> payload)
{
    WsThreadMessage message;
    message.kind = kind;
    message.payload = std::move(payload);
    _helper->postToWorker(std::move(message));
    wakeWorker();
}

void WebSocket::wakeWorker()
{
    std::lock_guard<std::mutex> lock(_contextMutex);
    if (_context) lws_cancel_service(_context);
}

void WebSocket::onSubThreadStarted()
{
    lws_context_creation_info info;
    std::memset(&info, 0, sizeof(info));
    info.port = CONTEXT_PORT_NO_LISTEN;
    info.protocols = _protocolTable.data();
    info.gid = -1;
    info.uid = -1;
    info.options = _secure ? LWS_SERVER_OPTION_DO_SSL_GLOBAL_INIT : 0;
    info.user = this;
    info.timeout_secs = HANDSHAKE_TIMEOUT_SECONDS;
    info.connect_timeout_secs = HANDSHAKE_TIMEOUT_SECONDS;

    lws_context* context = lws_create_context(&info);
    {
        std::lock_guard<std::mutex> lock(_contextMutex);
        _context = context;
    }
    if (!context) {
        log("WebSocket: could not create the library context");
        _readyState = static_cast<int>(State::CLOSING);
        _helper->postToMainThread({WsThreadMessage::FAILED, nullptr});
        return;
    }
    if (_closeRequested) return;
    _readyState = static_cast<int>(State::CONNECTING);

    lws* wsi = nullptr;
    if (!_host.empty() && _port > 0 && _port <= 65535) {
        lws_client_connect_info connect;
        std::memset(&connect, 0, sizeof(connect));
        connect.context = context;
        connect.address = _host.c_str();
        connect.port = _port;
        connect.ssl_connection = _secure ? LCCSCF_USE_SSL : 0; // certificate and host name verified
        connect.path = _path.c_str();
        connect.host = _host.c_str();
        connect.origin = _host.c_str();
        connect.protocol = _protocolText.c_str();
        connect.ietf_version_or_minus_one = -1;
        // The library's own timeouts (timeout_secs) bound the connect and the handshake.
        wsi = lws_client_connect_via_info(&connect);
    } else {
        log("WebSocket: no host or a port out of range in the URL");
    }
    if (!wsi) {
        // A failure inside the connect call may already have been reported by its callback.
        if (getReadyState() == State::CONNECTING) {
            _readyState = static_cast<int>(State::CLOSING);
            _helper->postToMainThread({WsThreadMessage::FAILED, nullptr});
        }
        return;
    }
    if (getReadyState() == State::CONNECTING) _wsi = wsi;
}

int WebSocket::onSubThreadLoop()
{
    if (_closeRequested) {
        if (!_wsi || !_established || _closeAbandoned) return 1;
        lws_callback_on_writable(_wsi); // writes what is queued, then the close frame
    } else {
        State state = getReadyState();
        if (state == State::CLOSING || state == State::CLOSED) return 1;
    }
    if (!_context) return 1;
    if (_wsi && _established) {
        std::lock_guard<std::mutex> lock(_helper->_workerMutex);
        if (!_helper->_workerList.empty()) lws_callback_on_writable(_wsi);
    }
    // Blocks until the connection has work or the main thread wakes the loop (wakeWorker).
    lws_service(_context, 0);
    return 0;
}

void WebSocket::onSubThreadEnded()
{
    lws_context* context;
    {
        std::lock_guard<std::mutex> lock(_contextMutex);
        context = _context;
        _context = nullptr;
    }
    _destroyingContext = true;
    if (context) lws_context_destroy(context);
    _wsi = nullptr;
    // When close() ended the connection it reports the close itself.
    if (!_closeRequested) _helper->postToMainThread({WsThreadMessage::CLOSED, nullptr});
}

int WebSocket::libraryCallback(struct lws* wsi, int reason, void* user, void* in, size_t len)
{
    lws_context* context = wsi ? lws_get_context(wsi) : nullptr;
    auto* ws = context ? static_cast<WebSocket*>(lws_context_user(context)) : nullptr;
    if (!ws) return 0;
    return ws->handleLibraryEvent(wsi, reason, user, in, len);
}

int WebSocket::handleLibraryEvent(struct lws* wsi, int reason, void* user, void* in, size_t len)
{
    switch (reason) {
    case LWS_CALLBACK_OPENSSL_LOAD_EXTRA_CLIENT_VERIFY_CERTS: {
        auto* sslContext = static_cast<SSL_CTX*>(user);
        if (!sslContext) return 0;
        SSL_CTX_set_default_verify_paths(sslContext);
        std::string extra = getExtraCertificateFile();
        if (!extra.empty() && SSL_CTX_load_verify_locations(sslContext, extra.c_str(), nullptr) != 1)
            log("WebSocket: could not load the trusted certificate file %s", extra.c_str());
        return 0;
    }
    case LWS_CALLBACK_CLIENT_CONNECTION_ERROR:
        log("WebSocket: connection to %s:%d failed: %s", _host.c_str(), _port,
            in && len ? std::string(static_cast<const char*>(in), len).c_str() : "no detail");
        _wsi = nullptr;
        if (getReadyState() == State::CONNECTING) {
            _readyState = static_cast<int>(State::CLOSING);
            _helper->postToMainThread({WsThreadMessage::FAILED, nullptr});
        }
        lws_cancel_service(lws_get_context(wsi)); // the loop ends at its next pass
        return 0;
    case LWS_CALLBACK_CLIENT_ESTABLISHED:
        _wsi = wsi;
        _established = true;
        if (!_closeRequested) {
            _readyState = static_cast<int>(State::OPEN);
            _helper->postToMainThread({WsThreadMessage::OPENED, nullptr});
        }
        lws_callback_on_writable(wsi);
        return 0;
    case LWS_CALLBACK_CLIENT_CLOSED:
    case LWS_CALLBACK_CLOSED:
        if (wsi != _wsi) return 0;
        _wsi = nullptr;
        _helper->_quit = true;
        if (getReadyState() != State::CLOSED) _readyState = static_cast<int>(State::CLOSED);
        lws_cancel_service(lws_get_context(wsi));
        return 0;
    case LWS_CALLBACK_WSI_DESTROY:
        // The context's only other connection is the library's wake-up pipe, destroyed with it.
        if (_destroyingContext) return 0;
        // Gone without an error or close event (a handshake timeout): a connection that never
        // opened has failed.
        _wsi = nullptr;
        if (getReadyState() == State::CONNECTING) {
            log("WebSocket: %s:%d gave no answer to the handshake", _host.c_str(), _port);
            _readyState = static_cast<int>(State::CLOSING);
            _helper->postToMainThread({WsThreadMessage::FAILED, nullptr});
        } else {
            _helper->_quit = true;
        }
        lws_cancel_service(lws_get_context(wsi));
        return 0;
    case LWS_CALLBACK_CLIENT_RECEIVE: {
        if (wsi != _wsi) return 0;
        if (_receivedBytes.empty()) _receivingBinary = lws_frame_is_binary(wsi) != 0;
        if (in && len) _receivedBytes.insert(_receivedBytes.end(), static_cast<char*>(in), static_cast<char*>(in) + len);
        _receivedLength = static_cast<int64_t>(_receivedBytes.size());
        _pendingFrameLength = static_cast<int64_t>(lws_remaining_packet_payload(wsi));
        // A message is whole at the end of its final fragment, not at the end of each frame.
        if (_pendingFrameLength != 0 || !lws_is_final_fragment(wsi)) return 0;
        auto payload = std::make_unique<Payload>();
        payload->bytes.swap(_receivedBytes);
        payload->length = _receivedLength;
        payload->binary = _receivingBinary;
        if (!payload->binary) payload->bytes.push_back('\0');
        _receivedBytes.clear();
        _receivedLength = 0;
        _receivingBinary = false;
        WsThreadMessage message;
        message.kind = WsThreadMessage::RECEIVED;
        message.payload = std::move(payload);
        _helper->postToMainThread(std::move(message));
        return 0;
    }
    case LWS_CALLBACK_CLIENT_WRITEABLE:
        if (wsi != _wsi) return 0;
        return writeNextFragment(wsi);
    default:
        return 0;
    }
}

// One write per writable event: the next fragment of the oldest queued message. With nothing
// queued and a close requested, the close frame goes out instead.
int WebSocket::writeNextFragment(struct lws* wsi)
{
    std::unique_lock<std::mutex> lock(_helper->_workerMutex);
    auto& list = _helper->_workerList;
    if (list.empty()) {
        lock.unlock();
        if (_closeRequested) {
            lws_close_reason(wsi, LWS_CLOSE_STATUS_NORMAL, nullptr, 0);
            return -1;
        }
        return 0;
    }

    WsThreadMessage& message = list.front();
    Payload& payload = *message.payload;
    int64_t remaining = payload.length - payload.sentCount;
    int64_t n = remaining < FRAGMENT_SIZE ? remaining : FRAGMENT_SIZE;
    std::vector<unsigned char> buffer(LWS_PRE + static_cast<size_t>(n));
    if (n > 0) std::memcpy(buffer.data() + LWS_PRE, payload.bytes.data() + payload.sentCount, static_cast<size_t>(n));

    int kind;
    if (payload.sentCount == 0) {
        kind = message.kind == WsThreadMessage::SEND_TEXT ? LWS_WRITE_TEXT : LWS_WRITE_BINARY;
        if (payload.length > FRAGMENT_SIZE) kind |= LWS_WRITE_NO_FIN;
    } else {
        kind = LWS_WRITE_CONTINUATION;
        if (remaining > FRAGMENT_SIZE) kind |= LWS_WRITE_NO_FIN;
    }
    int written = lws_write(wsi, buffer.data() + LWS_PRE, static_cast<size_t>(n), static_cast<lws_write_protocol>(kind));
    if (written < 0) {
        // The connection is broken; the message stays queued and the library closes it.
        log("WebSocket: write to %s:%d failed", _host.c_str(), _port);
        return -1;
    }
    if (remaining > FRAGMENT_SIZE) {
        payload.sentCount += n;
    } else {
        list.pop_front();
    }
    bool more = !list.empty();
    lock.unlock();
    if (more || _closeRequested) lws_callback_on_writable(wsi);
    return 0;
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
        _helper->joinWorker();
        _readyState = static_cast<int>(State::CLOSED);
        if (_delegate) _delegate->onClose(this); // the delegate may delete this connection
        break;
    default:
        break;
    }
}

WsThreadHelper::WsThreadHelper(WebSocket* ws) : _ws(ws)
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
    joinWorker();
    VX_SAFE_RELEASE_NULL(_scheduler);
}

void WsThreadHelper::startWorker()
{
    _thread = std::make_unique<std::thread>(&WsThreadHelper::runWorker, this);
}

void WsThreadHelper::joinWorker()
{
    if (_thread && _thread->joinable()) _thread->join();
}

void WsThreadHelper::stopUpdates()
{
    _stopped = true;
    if (_scheduler) _scheduler->unscheduleAllForTarget(this);
}

void WsThreadHelper::runWorker()
{
    _ws->onSubThreadStarted();
    while (!_quit) {
        if (_ws->onSubThreadLoop() == 1) break;
    }
    _ws->onSubThreadEnded();
    _workerDone = true;
}

void WsThreadHelper::postToMainThread(WsThreadMessage message)
{
    std::lock_guard<std::mutex> lock(_mainThreadMutex);
    _mainThreadList.push_back(std::move(message));
}

void WsThreadHelper::postToWorker(WsThreadMessage message)
{
    std::lock_guard<std::mutex> lock(_workerMutex);
    _workerList.push_back(std::move(message));
}

void WsThreadHelper::update(float)
{
    if (_stopped) return;
    std::deque<WsThreadMessage> batch;
    {
        std::lock_guard<std::mutex> lock(_mainThreadMutex);
        if (_mainThreadList.empty()) return;
        batch.swap(_mainThreadList);
    }
    // A delegate may close or delete the connection during delivery; the helper outlives this pass,
    // and nothing more is delivered once the connection stopped its updates.
    retain();
    for (WsThreadMessage& message : batch) {
        if (_stopped) break;
        _ws->onUIThreadReceiveMessage(&message);
    }
    release();
}

} // namespace network
} // namespace vexel
