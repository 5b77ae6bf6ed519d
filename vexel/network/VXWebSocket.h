#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "vexel/core/VXRef.h"

struct lws;
struct lws_context;
struct lws_protocols;

namespace vexel {

class Scheduler;

namespace network {

class WebSocket;
class WsThreadHelper;

// A message's bytes. A received text payload keeps a zero byte after its `length` bytes; a binary
// one has none.
struct WebSocketPayload {
    std::vector<char> bytes;
    int64_t length = 0;
    int64_t sentCount = 0; // bytes already written, for messages being sent
    bool binary = false;
};

// One message between the main thread and a connection's worker.
struct WsThreadMessage {
    enum Kind : uint32_t {
        SEND_TEXT = 0,   // to the worker
        SEND_BINARY = 1, // to the worker
        OPENED = 2,      // to the main thread
        RECEIVED = 3,    // to the main thread, a whole message
        FAILED = 4,      // to the main thread
        CLOSED = 5,      // to the main thread, always the last one a connection posts
    };
    uint32_t kind = 0;
    std::unique_ptr<WebSocketPayload> payload;
};

// A WebSocket client connection. The library runs on a worker thread of the connection's own;
// everything the delegate hears arrives on the main thread through the thread helper's per-frame
// update. Not reference counted: its owner deletes it.
class WebSocket {
public:
    enum class State : int { CONNECTING = 0, OPEN = 1, CLOSING = 2, CLOSED = 3 };
    enum class ErrorCode : int { CONNECTION_FAILURE = 1 };
    using Payload = WebSocketPayload;

    class Delegate {
    public:
        virtual ~Delegate() = default;
        virtual void onOpen(WebSocket* ws) = 0;
        virtual void onMessage(WebSocket* ws, const Payload& payload) = 0;
        // Called exactly once per connection, as the last call; the delegate may delete `ws` here.
        virtual void onClose(WebSocket* ws) = 0;
        virtual void onError(WebSocket* ws, const ErrorCode& error) = 0;
    };

    // Where a URL points. The port comes only from the authority (the text before the first '/',
    // '?' or '#'); without one it is 80 for ws and 443 for wss.
    struct Target {
        std::string host;
        int port = 80;
        std::string path = "/";
        bool secure = false;
    };
    static Target parseUrl(const std::string& url);

    // An extra trusted certificate (PEM file) for wss, added to the system's anchors, never
    // replacing them. Empty: the system's anchors only.
    static void setExtraCertificateFile(const std::string& path);
    static std::string getExtraCertificateFile();

    // Messages are written in fragments of at most this many bytes.
    static constexpr int64_t FRAGMENT_SIZE = 2048;
    // How long close() waits for queued messages and the closing handshake before it drops them.
    static constexpr int CLOSE_WAIT_MS = 1000;
    // How long a connection may wait for the server's handshake answer.
    static constexpr int HANDSHAKE_TIMEOUT_SECONDS = 10;
    static const char* const DEFAULT_PROTOCOL;

    WebSocket();
    // Stops the worker (closing the connection) without calling the delegate.
    virtual ~WebSocket();

    // Starts connecting; with no protocol list, or an empty one, the protocol offered is
    // "default-protocol".
    bool init(Delegate& delegate, const std::string& url, const std::vector<std::string>* protocols = nullptr);

    // Only in state OPEN; otherwise nothing happens. The whole text is sent, zero bytes included.
    void send(const std::string& message);
    void send(const unsigned char* binaryMessage, unsigned int length);

    // Sends what is queued and a normal closure (1000), stops the worker and calls onClose, unless
    // the close was already reported.
    void close();

    State getReadyState() const { return static_cast<State>(_readyState.load()); }
    const std::string& getHost() const { return _host; }
    int getPort() const { return _port; }
    const std::string& getPath() const { return _path; }
    // The protocol names offered, joined with ", ".
    const std::string& getProtocolText() const { return _protocolText; }

    // The library's entry for every event of this connection's context (worker thread).
    static int libraryCallback(struct lws* wsi, int reason, void* user, void* in, size_t len);

protected:
    virtual void onSubThreadStarted();
    // Returns 1 when the worker should stop.
    virtual int onSubThreadLoop();
    virtual void onSubThreadEnded();
    virtual void onUIThreadReceiveMessage(WsThreadMessage* message);

private:
    friend class WsThreadHelper;

    int handleLibraryEvent(struct lws* wsi, int reason, void* user, void* in, size_t len);
    int writeNextFragment(struct lws* wsi);
    void postToWorkerAndWake(uint32_t kind, std::unique_ptr<Payload> payload);
    void wakeWorker();
    void stopWorker();

    std::atomic<int> _readyState{static_cast<int>(State::CONNECTING)};
    std::string _host;
    int _port = 80;
    std::string _path;
    int64_t _pendingFrameLength = 0;
    int64_t _receivedLength = 0;
    std::vector<char> _receivedBytes;
    bool _receivingBinary = false;
    WsThreadHelper* _helper = nullptr;
    struct lws* _wsi = nullptr;
    struct lws_context* _context = nullptr;
    std::mutex _contextMutex; // guards _context between the worker's destroy and the main thread's wake
    Delegate* _delegate = nullptr;
    int _secure = 0;
    std::vector<std::string> _protocolNames;
    std::vector<struct lws_protocols> _protocolTable;
    std::string _protocolText;

    std::atomic<bool> _closeRequested{false}; // close() asked the worker to end
    std::atomic<bool> _closeAbandoned{false}; // close() stopped waiting for the closing handshake
    bool _established = false;                // worker only
    bool _destroyingContext = false;          // worker only
    bool _closeReported = false;              // main thread only
};

// Carries messages between a WebSocket's worker and the main thread. Updated every frame by the
// director's scheduler from its construction.
class WsThreadHelper : public Ref {
public:
    explicit WsThreadHelper(WebSocket* ws);
    ~WsThreadHelper() override;

    void update(float dt);

    void postToMainThread(WsThreadMessage message);
    void postToWorker(WsThreadMessage message);

    // Starts the worker thread (runWorker).
    void startWorker();
    void joinWorker();
    bool isWorkerDone() const { return _workerDone.load(); }
    // No queued message is delivered any more.
    void stopUpdates();

private:
    friend class WebSocket;
    void runWorker();

    std::deque<WsThreadMessage> _mainThreadList;
    std::deque<WsThreadMessage> _workerList;
    std::mutex _mainThreadMutex;
    std::mutex _workerMutex;
    std::unique_ptr<std::thread> _thread;
    WebSocket* _ws;
    std::atomic<bool> _quit{false};
    std::atomic<bool> _workerDone{false};
    bool _stopped = false; // main thread only
    Scheduler* _scheduler = nullptr;
};

} // namespace network
} // namespace vexel
