#pragma once

#include <memory>
#include <string>
#include <vector>

namespace vexel {
namespace network {

// One outgoing Socket.IO packet, built for one send and encoded to the text of one WebSocket text
// message. This class speaks the 0.9 protocol (type:id:endpoint:data); SocketIOPacketV10x speaks
// 1.x. Incoming text is parsed by the connection itself.
class SocketIOPacket {
public:
    enum Version { V09x = 0, V10x = 1 };

    // Any version other than 0 and 1 gives null.
    static std::unique_ptr<SocketIOPacket> createPacket(const std::string& type, int version);

    SocketIOPacket();
    virtual ~SocketIOPacket() = default;

    void setType(const std::string& type) { _type = type; }
    const std::string& getType() const { return _type; }
    void setEndpoint(const std::string& endpoint) { _endpoint = endpoint; }
    const std::string& getEndpoint() const { return _endpoint; }
    void setEvent(const std::string& name) { _name = name; }
    const std::string& getEvent() const { return _name; }
    void addData(const std::string& data) { _data.push_back(data); }
    const std::vector<std::string>& getData() const { return _data; }

    virtual std::string encode() const;
    virtual int typeNumber() const;
    virtual std::string encodeData() const;

protected:
    // The id text: the id, followed by "+" when the ack is "data".
    std::string idText() const;
    // True for an endpoint that names a namespace other than the default one.
    bool hasNamedEndpoint() const { return !_endpoint.empty() && _endpoint != "/"; }

    std::string _id;
    std::string _ack;
    std::string _name;
    std::vector<std::string> _data;
    std::string _endpoint;
    std::string _endpointSeparator;
    std::string _type;
    std::string _separator = ":";
    std::vector<std::string> _types;
};

// The 1.x packet. Engine-level packets (heartbeat and the like) keep the separated form, which
// engine.io reads as a type digit and ignored data; socket-level packets (connect, disconnect,
// event, ack, error and the binary kinds) are written as socket.io's parser reads them:
// "40/chat", "41", "42[\"n\",\"a\"]", "42/chat,[\"n\",\"a\"]".
class SocketIOPacketV10x : public SocketIOPacket {
public:
    SocketIOPacketV10x();

    std::string encode() const override;
    int typeNumber() const override;
    std::string encodeData() const override;

private:
    int messageTypeIndex() const;

    std::vector<std::string> _typesMessage;
};

} // namespace network
} // namespace vexel
