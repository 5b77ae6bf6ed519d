#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "vexel/core/VXMap.h"
#include "vexel/core/VXRef.h"
#include "vexel/network/VXWebSocket.h"

namespace vexel {
namespace network {

class HttpClient;
class HttpResponse;
class SIOClient;
class SIOClientImpl;

// The registry of open Socket.IO connections, one per server address. Everything here runs on the
// main thread.
class SocketIO {
public:
    // Receives one namespace client's events.
    class SIODelegate {
    public:
        virtual ~SIODelegate() = default;
        virtual void onConnect(SIOClient* client) = 0;
        virtual void onMessage(SIOClient* client, const std::string& data) = 0;
        virtual void onClose(SIOClient* client) = 0;
        virtual void onError(SIOClient* client, const std::string& data) = 0;
        // Every event of the connection arrives here, named ("connect", "disconnect", "message",
        // "json", "error" or the server's event name).
        virtual void deliverToScript(SIOClient* client, const std::string& eventName, const std::string& data) = 0;
    };

    // Where a Socket.IO URI points. The scheme is kept: "https://" and "wss://" give a secure
    // connection (https handshake, wss transport). Without a port the port is 0.
    struct Target {
        std::string host;
        int port = 0;
        std::string path = "/";
        bool secure = false;
    };
    static Target parseUri(const std::string& uri);

    static SocketIO* getInstance();

    // The client of the URI's namespace: the existing one when the connection already has it,
    // otherwise a new one (which joins its namespace once the connection is open).
    static SIOClient* connect(const std::string& uri, SIODelegate& delegate);

    // The registry holds one reference to each connection it stores.
    void registerConnection(const std::string& address, SIOClientImpl* connection);
    void unregisterConnection(const std::string& address);
    SIOClientImpl* getConnection(const std::string& address) const;

    // Ends, without a word to any delegate, every connection made by connect() that has no
    // transport yet (its handshake is pending or has failed), giving up its clients' and its own
    // references. Runs as the process exits; open connections are left to their transports.
    void endPendingConnections();
    // A connection made by connect() is being destroyed.
    void forgetConnection(SIOClientImpl* connection) { _made.erase(connection); }

    virtual ~SocketIO() = default;

private:
    SocketIO() = default;
    Map<std::string, SIOClientImpl*> _connections;
    std::unordered_set<SIOClientImpl*> _made; // not retained: each leaves as it is destroyed
};

// One namespace (endpoint) on a connection, as its user sees it.
class SIOClient : public Ref {
public:
    using EventCallback = std::function<void(SIOClient*, const std::string&)>;

    SIOClient(const std::string& host, int port, const std::string& path, SIOClientImpl* connection,
              SocketIO::SIODelegate& delegate);
    ~SIOClient() override;

    // Before the server confirmed the namespace these report "Client not yet connected".
    void send(const std::string& text);
    void emit(const std::string& eventName, const std::string& args);
    // Leaves the namespace and gives up the user's reference. Nothing happens once the connection
    // has closed: the close already gave that reference up. A client the server removed from its
    // namespace only gives up the reference.
    void disconnect();

    void on(const std::string& eventName, const EventCallback& callback) { _eventRegistry[eventName] = callback; }
    void dispatchEvent(const std::string& eventName, const std::string& data);

    const std::string& getTag() const { return _tag; }
    void setTag(const std::string& tag) { _tag = tag; }
    const std::string& getPath() const { return _path; }
    bool isConnected() const { return _connected; }
    SocketIO::SIODelegate* getDelegate() const { return _delegate; }
    // Makes the client own the delegate it was made with, which then lives exactly as long as the
    // client (the script binding's delegates live so). Another delegate is refused.
    bool adoptDelegate(std::unique_ptr<SocketIO::SIODelegate> delegate);

private:
    friend class SIOClientImpl;

    // First, so that it is destroyed last.
    std::unique_ptr<SocketIO::SIODelegate> _ownedDelegate;
    int _port;
    std::string _host;
    std::string _path;
    std::string _tag;
    bool _connected = false;
    bool _closed = false; // the connection has closed and given up the user's reference
    SIOClientImpl* _connection; // null once the client has left its connection
    SocketIO::SIODelegate* _delegate;
    std::unordered_map<std::string, EventCallback> _eventRegistry;
};

// One connection to a Socket.IO server: the HTTP handshake, the WebSocket transport, the
// heartbeat, and the clients of its namespaces. Speaks 0.9 or 1.x, as the handshake answer says.
class SIOClientImpl : public Ref, public WebSocket::Delegate {
public:
    static constexpr const char* NOT_CONNECTED = "Client not yet connected";

    SIOClientImpl(const std::string& host, int port, bool secure = false);
    ~SIOClientImpl() override;

    void startHandshake();
    void onHandshakeResponse(HttpClient* client, HttpResponse* response);
    void openTransport();
    void disconnect();
    // See SocketIO::endPendingConnections.
    void endPending();

    void joinEndpoint(const std::string& path);
    void leaveEndpoint(const std::string& path);
    void sendMessage(const std::string& path, const std::string& text);
    void emitEvent(const std::string& path, const std::string& eventName, const std::string& args);
    void sendHeartbeat(float dt);

    // Stores and retains the client under its path, replacing (and releasing) one stored there.
    void addClient(const std::string& path, SIOClient* client);
    SIOClient* getClient(const std::string& path) const;

    // The registry key: host, a colon and the port ("https://" in front for secure connections,
    // so that a plain connection never serves a secure URI).
    const std::string& getAddress() const { return _address; }
    std::string getHandshakeUrl() const;
    std::string getTransportUrl() const;
    bool isConnected() const { return _connected; }
    int getVersion() const { return _version; }
    int getHeartbeat() const { return _heartbeat; }
    int getTimeout() const { return _timeout; }
    const std::string& getSessionId() const { return _sessionId; }
    // Reads a handshake answer body; false when it carries no session.
    bool parseHandshake(const std::string& body);

    // Handles one incoming text frame.
    void handleFrame(const std::string& text);

    // WebSocket::Delegate
    void onOpen(WebSocket* ws) override;
    void onMessage(WebSocket* ws, const WebSocket::Payload& data) override;
    void onClose(WebSocket* ws) override;
    void onError(WebSocket* ws, const WebSocket::ErrorCode& error) override;

private:
    void sendPacketText(const std::string& text);
    void handleFrame09(int control, const std::string& payload);
    void handleFrame10(int control, const std::string& payload);
    void reportErrorToClients(const std::string& text);

    int _port;
    int _heartbeat = 0;
    int _timeout = 0;
    std::string _host;
    std::string _sessionId;
    std::string _address;
    bool _connected = false;
    int _version = 1; // until the handshake answer says otherwise
    WebSocket* _ws = nullptr;
    Map<std::string, SIOClient*> _clients;
    bool _secure;
    bool _registered = false;
    bool _closed = false; // the transport's close has been handled
};

} // namespace network
} // namespace vexel
