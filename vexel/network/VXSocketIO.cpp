#include "vexel/network/VXSocketIO.h"

#include <cstdlib>
#include <vector>

#include <rapidjson/document.h>

#include "vexel/core/VXDirector.h"
#include "vexel/core/VXJsonText.h"
#include "vexel/core/VXLog.h"
#include "vexel/core/VXScheduler.h"
#include "vexel/network/VXHttpClient.h"
#include "vexel/network/VXHttpRequest.h"
#include "vexel/network/VXHttpResponse.h"
#include "vexel/network/VXSocketIOPacket.h"

namespace vexel {
namespace network {

namespace {

const char* const HEARTBEAT_KEY = "heartbeat";

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The decimal number at the start of `text`, like atoi, saturating instead of overflowing.
int leadingNumber(const std::string& text)
{
    long long value = 0;
    size_t i = 0;
    bool negative = !text.empty() && text[0] == '-';
    if (negative) i = 1;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > 2147483647LL) return negative ? -2147483647 - 1 : 2147483647;
    }
    return static_cast<int>(negative ? -value : value);
}

// Whole seconds of a millisecond count from a handshake answer, saturating like leadingNumber.
int wholeSecondsFromMilliseconds(double milliseconds)
{
    const double seconds = milliseconds / 1000;
    if (seconds >= 2147483647.0) return 2147483647;
    if (seconds <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(seconds);
}

Scheduler* engineScheduler()
{
    return Director::getInstance()->getScheduler();
}

void endPendingConnectionsAtExit()
{
    SocketIO::getInstance()->endPendingConnections();
}

// The clients of a map, each retained until the snapshot goes: delegates called while walking
// may add, remove or release clients.
class ClientSnapshot {
public:
    explicit ClientSnapshot(const Map<std::string, SIOClient*>& clients)
    {
        for (const auto& entry : clients) {
            entry.second->retain();
            _clients.push_back(entry.second);
        }
    }
    ~ClientSnapshot()
    {
        for (SIOClient* client : _clients) client->release();
    }
    std::vector<SIOClient*>::const_iterator begin() const { return _clients.begin(); }
    std::vector<SIOClient*>::const_iterator end() const { return _clients.end(); }

private:
    std::vector<SIOClient*> _clients;
};

} // namespace

// ---- SocketIO ----

SocketIO* SocketIO::getInstance()
{
    static SocketIO* instance = new SocketIO();
    return instance;
}

SocketIO::Target SocketIO::parseUri(const std::string& uri)
{
    Target target;
    std::string rest = uri;
    size_t slashes = uri.find("//");
    if (slashes != std::string::npos) {
        std::string scheme = uri.substr(0, slashes);
        target.secure = scheme == "https:" || scheme == "wss:";
        rest = uri.substr(slashes + 2);
    }
    // The port can only come from the authority, never from a ':' in the path or the query.
    size_t authorityEnd = rest.find_first_of("/?#");
    std::string authority = rest.substr(0, authorityEnd);
    if (authorityEnd != std::string::npos && rest[authorityEnd] == '/') target.path = rest.substr(authorityEnd);
    size_t colon = authority.find(':');
    if (colon != std::string::npos) target.port = leadingNumber(authority.substr(colon + 1));
    target.host = authority.substr(0, colon);
    return target;
}

SIOClient* SocketIO::connect(const std::string& uri, SIODelegate& delegate)
{
    Target target = parseUri(uri);
    std::string address = (target.secure ? "https://" : "") + target.host + ":" + std::to_string(target.port);
    SIOClientImpl* connection = getInstance()->getConnection(address);
    if (!connection) {
        // The connection keeps the reference made here until its transport has closed.
        connection = new SIOClientImpl(target.host, target.port, target.secure);
        static bool exitHandlerRegistered = false;
        if (!exitHandlerRegistered) exitHandlerRegistered = std::atexit(endPendingConnectionsAtExit) == 0;
        getInstance()->_made.insert(connection);
        auto* client = new SIOClient(target.host, target.port, target.path, connection, delegate);
        connection->addClient(target.path, client);
        connection->startHandshake();
        return client;
    }
    SIOClient* client = connection->getClient(target.path);
    if (client) return client;
    client = new SIOClient(target.host, target.port, target.path, connection, delegate);
    connection->addClient(target.path, client);
    connection->joinEndpoint(target.path);
    return client;
}

void SocketIO::registerConnection(const std::string& address, SIOClientImpl* connection)
{
    _connections.insert(address, connection);
}

void SocketIO::unregisterConnection(const std::string& address)
{
    _connections.erase(address);
}

SIOClientImpl* SocketIO::getConnection(const std::string& address) const
{
    return _connections.at(address);
}

void SocketIO::endPendingConnections()
{
    // Ending one connection removes it from the set.
    std::vector<SIOClientImpl*> made(_made.begin(), _made.end());
    for (SIOClientImpl* connection : made) connection->retain();
    for (SIOClientImpl* connection : made) connection->endPending();
    for (SIOClientImpl* connection : made) connection->release();
}

// ---- SIOClient ----

SIOClient::SIOClient(const std::string& host, int port, const std::string& path, SIOClientImpl* connection,
                     SocketIO::SIODelegate& delegate)
    : _port(port), _host(host), _path(path), _connection(connection), _delegate(&delegate)
{
}

SIOClient::~SIOClient() = default;

bool SIOClient::adoptDelegate(std::unique_ptr<SocketIO::SIODelegate> delegate)
{
    if (!delegate || delegate.get() != _delegate || _ownedDelegate) return false;
    _ownedDelegate = std::move(delegate);
    return true;
}

void SIOClient::send(const std::string& text)
{
    if (!_connected || !_connection) {
        _delegate->onError(this, SIOClientImpl::NOT_CONNECTED);
        return;
    }
    _connection->sendMessage(_path, text);
}

void SIOClient::emit(const std::string& eventName, const std::string& args)
{
    if (!_connected || !_connection) {
        _delegate->onError(this, SIOClientImpl::NOT_CONNECTED);
        return;
    }
    _connection->emitEvent(_path, eventName, args);
}

void SIOClient::disconnect()
{
    if (_closed) return;
    _closed = true;
    _connected = false;
    retain();
    if (_connection) _connection->leaveEndpoint(_path);
    release(); // the user's reference
    release();
}

void SIOClient::dispatchEvent(const std::string& eventName, const std::string& data)
{
    _delegate->deliverToScript(this, eventName, data);
    auto handler = _eventRegistry.find(eventName);
    if (handler == _eventRegistry.end() || !handler->second) return;
    // A copy runs: the callback may register another for its event, destroying the stored one.
    const EventCallback callback = handler->second;
    callback(this, data);
}

// ---- SIOClientImpl ----

SIOClientImpl::SIOClientImpl(const std::string& host, int port, bool secure)
    : _port(port), _host(host), _secure(secure)
{
    _address = (secure ? "https://" : "") + host + ":" + std::to_string(port);
}

SIOClientImpl::~SIOClientImpl()
{
    SocketIO::getInstance()->forgetConnection(this);
    // At exit the director may be gone already; none is made for this.
    Director* director = Director::getInstanceIfCreated();
    if (director && director->getScheduler()) director->getScheduler()->unscheduleAllForTarget(this);
    // The transport is gone quietly: no delegate hears of it any more.
    delete _ws;
    _ws = nullptr;
}

std::string SIOClientImpl::getHandshakeUrl() const
{
    return std::string(_secure ? "https://" : "http://") + _host + ":" + std::to_string(_port) +
           "/socket.io/1/?EIO=2&transport=polling&b64=true";
}

std::string SIOClientImpl::getTransportUrl() const
{
    std::string url = std::string(_secure ? "wss://" : "ws://") + _host + ":" + std::to_string(_port);
    if (_version == SocketIOPacket::V09x) return url + "/socket.io/1/websocket/" + _sessionId;
    return url + "/socket.io/1/websocket/?EIO=2&transport=websocket&sid=" + _sessionId;
}

void SIOClientImpl::startHandshake()
{
    auto* request = new HttpRequest();
    request->setMethod(HttpRequest::Type::GET);
    request->setUrl(getHandshakeUrl());
    request->setTag("handshake");
    // The answer may come after every client has left: the request keeps this connection alive.
    retain();
    request->setCompletion([this](HttpClient* client, HttpResponse* response) { onHandshakeResponse(client, response); });
    HttpClient::getInstance()->send(request);
    request->release();
}

void SIOClientImpl::onHandshakeResponse(HttpClient*, HttpResponse* response)
{
    if (_closed || !response) {
        release(); // the handshake's reference
        return;
    }
    if (!response->isSucceed()) {
        reportErrorToClients(response->getErrorBuffer());
    } else if (response->getResponseCode() < 200 || response->getResponseCode() > 299) {
        reportErrorToClients("Socket.IO handshake answered with HTTP status " +
                             std::to_string(response->getResponseCode()));
    } else {
        const std::vector<char>* body = response->getResponseData();
        if (parseHandshake(std::string(body->begin(), body->end())))
            openTransport();
        else
            reportErrorToClients("Socket.IO handshake answer carries no session");
    }
    release(); // the handshake's reference
}

bool SIOClientImpl::parseHandshake(const std::string& body)
{
    if (body.empty()) return false;
    if (body.back() == '}') {
        // 1.x: an engine.io open packet, {"sid":...,"upgrades":[...],"pingInterval":ms,"pingTimeout":ms},
        // after the polling payload's length prefix.
        _version = SocketIOPacket::V10x;
        const size_t brace = body.find('{');
        if (brace == std::string::npos) return false;
        rapidjson::Document json;
        if (!parseJsonText(json, body.c_str() + brace, body.size() - brace, nullptr) || !json.IsObject() || !json.HasMember("sid") || !json["sid"].IsString()) return false;
        _sessionId = json["sid"].GetString();
        if (json.HasMember("pingInterval") && json["pingInterval"].IsNumber())
            _heartbeat = wholeSecondsFromMilliseconds(json["pingInterval"].GetDouble());
        if (json.HasMember("pingTimeout") && json["pingTimeout"].IsNumber())
            _timeout = wholeSecondsFromMilliseconds(json["pingTimeout"].GetDouble());
        return !_sessionId.empty();
    }
    // 0.9: sid:heartbeat:close timeout:transports. The client beats at the heartbeat interval;
    // the close timeout is how long the server waits.
    _version = SocketIOPacket::V09x;
    size_t first = body.find(':');
    if (first == std::string::npos) return false;
    _sessionId = body.substr(0, first);
    std::string rest = body.substr(first + 1);
    _heartbeat = leadingNumber(rest);
    size_t second = rest.find(':');
    _timeout = second == std::string::npos ? 0 : leadingNumber(rest.substr(second + 1));
    return !_sessionId.empty();
}

void SIOClientImpl::openTransport()
{
    _ws = new WebSocket();
    if (!_ws->init(*this, getTransportUrl())) {
        delete _ws;
        _ws = nullptr;
    }
}

void SIOClientImpl::reportErrorToClients(const std::string& text)
{
    ClientSnapshot clients(_clients);
    for (SIOClient* client : clients) client->getDelegate()->onError(client, text);
}

void SIOClientImpl::addClient(const std::string& path, SIOClient* client)
{
    _clients.insert(path, client);
}

SIOClient* SIOClientImpl::getClient(const std::string& path) const
{
    return _clients.at(path);
}

void SIOClientImpl::sendPacketText(const std::string& text)
{
    if (_connected && _ws) _ws->send(text);
}

void SIOClientImpl::sendHeartbeat(float)
{
    auto packet = SocketIOPacket::createPacket("heartbeat", _version);
    if (packet) sendPacketText(packet->encode());
}

void SIOClientImpl::joinEndpoint(const std::string& path)
{
    auto packet = SocketIOPacket::createPacket("connect", _version);
    if (!packet) return;
    packet->setEndpoint(path);
    sendPacketText(packet->encode());
}

void SIOClientImpl::sendMessage(const std::string& path, const std::string& text)
{
    if (_version == SocketIOPacket::V10x) {
        emitEvent(path, "message", text);
        return;
    }
    auto packet = SocketIOPacket::createPacket("message", _version);
    if (!packet) return;
    packet->setEndpoint(path);
    packet->addData(text);
    sendPacketText(packet->encode());
}

void SIOClientImpl::emitEvent(const std::string& path, const std::string& eventName, const std::string& args)
{
    auto packet = SocketIOPacket::createPacket("event", _version);
    if (!packet) return;
    packet->setEndpoint(path == "/" ? "" : path);
    packet->setEvent(eventName);
    packet->addData(args);
    sendPacketText(packet->encode());
}

void SIOClientImpl::leaveEndpoint(const std::string& path)
{
    retain();
    if (SIOClient* client = getClient(path)) {
        // The client may outlive this connection; it no longer reaches it.
        client->_connected = false;
        client->_connection = nullptr;
    }
    _clients.erase(path);
    if (_clients.empty() || path == "/") {
        if (_connected) {
            disconnect();
        } else if (_ws) {
            // Still opening: the transport's close ends the connection.
            _ws->close();
        } else if (!_closed) {
            // The handshake is pending or failed: nobody is left to use this connection.
            _closed = true;
            release(); // the reference made by SocketIO::connect
        }
    } else if (_version == SocketIOPacket::V09x) {
        sendPacketText("0::" + path);
    } else {
        auto packet = SocketIOPacket::createPacket("disconnect", _version);
        packet->setEndpoint(path);
        sendPacketText(packet->encode());
    }
    release();
}

void SIOClientImpl::disconnect()
{
    retain(); // the transport's close below releases this connection
    if (_ws && _ws->getReadyState() == WebSocket::State::OPEN)
        sendPacketText(_version == SocketIOPacket::V09x ? "0::" : "41");
    engineScheduler()->unscheduleAllForTarget(this);
    if (_ws) _ws->close(); // reports the close synchronously (onClose)
    _connected = false;
    if (_registered && SocketIO::getInstance()->getConnection(_address) == this)
        SocketIO::getInstance()->unregisterConnection(_address);
    _registered = false;
    release();
}

void SIOClientImpl::endPending()
{
    if (_closed || _ws || _connected) return;
    _closed = true; // a handshake answer still to come only gives up the handshake's reference
    retain();
    {
        ClientSnapshot clients(_clients);
        for (SIOClient* client : clients) {
            client->_connected = false;
            client->_closed = true;
            client->_connection = nullptr;
        }
        _clients.clear();
        for (SIOClient* client : clients) client->release(); // the user's reference
    }
    release(); // the reference made by SocketIO::connect
    release();
}

void SIOClientImpl::onOpen(WebSocket*)
{
    _connected = true;
    SocketIO::getInstance()->registerConnection(_address, this);
    _registered = true;
    if (_version == SocketIOPacket::V10x) sendPacketText("5"); // upgrade the session to this transport
    if (_heartbeat > 0) {
        engineScheduler()->schedule([this](float dt) { sendHeartbeat(dt); }, this, _heartbeat * 0.9f, false,
                                    HEARTBEAT_KEY);
    }
    ClientSnapshot clients(_clients);
    for (SIOClient* client : clients)
        if (client->getPath() != "/") joinEndpoint(client->getPath());
}

void SIOClientImpl::onMessage(WebSocket*, const WebSocket::Payload& data)
{
    if (data.binary) return;
    handleFrame(std::string(data.bytes.data(), static_cast<size_t>(data.length)));
}

void SIOClientImpl::onClose(WebSocket*)
{
    if (_closed) return;
    _closed = true;
    _connected = false;
    retain();
    engineScheduler()->unscheduleAllForTarget(this);
    // Before any delegate hears of the close: a handler that connects again gets a new
    // connection, not a client of this one, which it would outlive.
    if (_registered && SocketIO::getInstance()->getConnection(_address) == this)
        SocketIO::getInstance()->unregisterConnection(_address);
    _registered = false;
    {
        ClientSnapshot clients(_clients);
        // Every client is closed before any delegate hears of it, so a disconnect() from a
        // handler does nothing.
        for (SIOClient* client : clients) {
            client->_connected = false;
            client->_closed = true;
            client->_connection = nullptr;
        }
        for (SIOClient* client : clients) client->getDelegate()->onClose(client);
        for (SIOClient* client : clients) client->release(); // the user's reference
    }
    release(); // the reference made by SocketIO::connect
    release();
}

void SIOClientImpl::onError(WebSocket*, const WebSocket::ErrorCode&)
{
}

void SIOClientImpl::handleFrame(const std::string& text)
{
    if (text.empty() || !isDigit(text[0])) {
        log("SocketIO: dropped a malformed frame from %s", _address.c_str());
        return;
    }
    retain(); // a handler may end the connection while the frame is handled
    if (_version == SocketIOPacket::V09x)
        handleFrame09(text[0] - '0', text.substr(1));
    else
        handleFrame10(text[0] - '0', text.substr(1));
    release();
}

void SIOClientImpl::handleFrame09(int control, const std::string& payload)
{
    // type:id:endpoint:data, the type already taken.
    std::string rest;
    size_t colon = payload.find(':');
    if (colon != std::string::npos) rest = payload.substr(colon + 1);
    colon = rest.find(':');
    if (colon != std::string::npos) rest = rest.substr(colon + 1); // the message id, unused
    std::string endpoint = rest;
    std::string data;
    colon = rest.find(':');
    if (colon != std::string::npos) {
        endpoint = rest.substr(0, colon);
        data = rest.substr(colon + 1);
    }
    if (endpoint.empty()) endpoint = "/";

    SIOClient* client = getClient(endpoint);
    if (client) client->retain();
    switch (control) {
    case 0:
        leaveEndpoint(endpoint);
        if (client) client->dispatchEvent("disconnect", data);
        break;
    case 1:
        if (client) {
            client->_connected = true;
            client->dispatchEvent("connect", data);
        }
        break;
    case 3:
        if (client) {
            client->getDelegate()->onMessage(client, data);
            client->dispatchEvent("message", data);
        }
        break;
    case 4:
        if (client) {
            client->getDelegate()->onMessage(client, data);
            client->dispatchEvent("json", data);
        }
        break;
    case 5:
        if (client) {
            // {"name":"n","args":[A]} gives the event n with the data A.
            std::string name;
            std::string eventData = data;
            size_t p = data.find(':');
            size_t q = data.find(',');
            if (p != std::string::npos && q != std::string::npos && q > p) {
                if (q < p + 3 || data.size() < q + 11) {
                    log("SocketIO: dropped a malformed event frame from %s", _address.c_str());
                    break;
                }
                name = data.substr(p + 2, q - p - 3);
                eventData = data.substr(q + 9, data.size() - (q + 11));
            }
            if (name.empty()) {
                log("SocketIO: dropped an event frame without a name from %s", _address.c_str());
                break;
            }
            client->dispatchEvent(name, eventData);
        }
        break;
    case 7:
        if (client) client->dispatchEvent("error", data);
        break;
    default: // 2 heartbeat, 6 ack, 8 noop
        break;
    }
    if (client) client->release();
}

void SIOClientImpl::handleFrame10(int control, const std::string& payload)
{
    switch (control) {
    case 2: // ping
        sendPacketText("3" + payload);
        return;
    case 3: // pong
        if (payload == "probe") sendPacketText("5");
        return;
    case 4: // message: a socket packet
        break;
    default:
        return;
    }
    if (payload.empty() || !isDigit(payload[0])) {
        log("SocketIO: dropped a malformed frame from %s", _address.c_str());
        return;
    }
    int socketControl = payload[0] - '0';
    // [/namespace,]data
    std::string data = payload.substr(1);
    std::string endpoint = "/";
    if (!data.empty() && data[0] == '/') {
        size_t comma = data.find(',');
        endpoint = data.substr(0, comma);
        data = comma == std::string::npos ? std::string() : data.substr(comma + 1);
    }

    SIOClient* client = getClient(endpoint);
    if (client) client->retain();
    switch (socketControl) {
    case 0:
        if (client) {
            client->_connected = true;
            client->dispatchEvent("connect", data);
        }
        break;
    case 1:
        if (client) {
            leaveEndpoint(endpoint);
            client->dispatchEvent("disconnect", data);
        }
        break;
    case 2: {
        // ["n",A...] gives the event n with the data A...
        size_t p = data.find('"');
        size_t q = p == std::string::npos ? std::string::npos : data.find('"', p + 1);
        if (q == std::string::npos || data.back() != ']') {
            log("SocketIO: dropped a malformed event frame from %s", _address.c_str());
            break;
        }
        std::string name = data.substr(p + 1, q - p - 1);
        size_t start = q + 2; // after the '"' and the ','
        size_t end = data.size() - 1;
        std::string eventData = start < end ? data.substr(start, end - start) : std::string();
        if (client) {
            client->dispatchEvent(name, eventData);
            client->getDelegate()->onMessage(client, eventData);
        }
        break;
    }
    case 4:
        if (client) client->dispatchEvent("error", data);
        break;
    default: // 3 ack, 5 and 6 binary
        break;
    }
    if (client) client->release();
}

} // namespace network
} // namespace vexel
