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

struct WebSocketLink;

// A WebSocket client connection. The library runs on a worker thread of the connection's own;
// everything the delegate hears arrives on the main thread through the thread helper's per-frame
// update. Not reference counted: its owner deletes it. What the worker works on lives in a link
// that the worker shares, so a close's handshake goes on there after close() has returned and
// after the connection has been deleted.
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
    // How long the process, as it exits, waits for closing handshakes still under way.
    static constexpr int CLOSE_WAIT_MS = 1000;
    // How long a connection may wait for the server's handshake answer.
    static constexpr int HANDSHAKE_TIMEOUT_SECONDS = 10;
    static const char* const DEFAULT_PROTOCOL;

    WebSocket();
    // Closes the connection on its worker without calling the delegate, and returns at once.
    virtual ~WebSocket();

    // Starts connecting; with no protocol list, or an empty one, the protocol offered is
    // "default-protocol".
    bool init(Delegate& delegate, const std::string& url, const std::vector<std::string>* protocols = nullptr);

    // Only in state OPEN; otherwise nothing happens. The whole text is sent, zero bytes included.
    void send(const std::string& message);
    void send(const unsigned char* binaryMessage, unsigned int length);

    // Calls onClose, unless the close was already reported, and returns at once: the worker then
    // sends what is queued and a normal closure (1000) and waits for the peer's answer on its own.
    void close();

    State getReadyState() const;
    const std::string& getHost() const { return _host; }
    int getPort() const { return _port; }
    const std::string& getPath() const { return _path; }
    // The protocol names offered, joined with ", ".
    const std::string& getProtocolText() const { return _protocolText; }

    // The library's entry for every event of a connection's context (worker thread).
    static int libraryCallback(struct lws* wsi, int reason, void* user, void* in, size_t len);

protected:
    virtual void onUIThreadReceiveMessage(WsThreadMessage* message);

private:
    friend class WsThreadHelper;

    void postToWorkerAndWake(uint32_t kind, std::unique_ptr<Payload> payload);
    void endWorker();

    std::string _host;
    int _port = 80;
    std::string _path;
    std::string _protocolText;
    std::shared_ptr<WebSocketLink> _link;
    WsThreadHelper* _helper = nullptr;
    Delegate* _delegate = nullptr;
    bool _closeReported = false; // main thread only
};

// Carries messages from a WebSocket's worker to the main thread. Updated every frame by the
// director's scheduler from its construction.
class WsThreadHelper : public Ref {
public:
    WsThreadHelper(WebSocket* ws, std::shared_ptr<WebSocketLink> link);
    ~WsThreadHelper() override;

    void update(float dt);
    // No queued message is delivered any more.
    void stopUpdates();

private:
    WebSocket* _ws;
    std::shared_ptr<WebSocketLink> _link;
    bool _stopped = false; // main thread only
    Scheduler* _scheduler = nullptr;
};

} // namespace network
} // namespace vexel
