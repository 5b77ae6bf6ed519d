#include "vexel/network/VXSocketIOPacket.h"

#include <algorithm>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace vexel {
namespace network {

namespace {

int indexOf(const std::vector<std::string>& list, const std::string& name)
{
    auto it = std::find(list.begin(), list.end(), name);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void writeString(rapidjson::Writer<rapidjson::StringBuffer>& writer, const std::string& text)
{
    writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
}

} // namespace

std::unique_ptr<SocketIOPacket> SocketIOPacket::createPacket(const std::string& type, int version)
{
    std::unique_ptr<SocketIOPacket> packet;
    if (version == V09x) {
        packet = std::make_unique<SocketIOPacket>();
    } else if (version == V10x) {
        packet = std::make_unique<SocketIOPacketV10x>();
    } else {
        return nullptr;
    }
    packet->setType(type);
    return packet;
}

SocketIOPacket::SocketIOPacket()
    : _types{"disconnect", "connect", "heartbeat", "message", "json", "event", "ack", "error", "noop"}
{
}

std::string SocketIOPacket::idText() const
{
    return _ack == "data" ? _id + "+" : _id;
}

std::string SocketIOPacket::encode() const
{
    std::string text = std::to_string(typeNumber());
    text += _separator;
    if (_type != "ack") text += idText();
    text += _separator;
    if (hasNamedEndpoint() && _type != "ack" && _type != "heartbeat" && _type != "disconnect")
        text += _endpoint + _endpointSeparator;
    text += _separator;
    if (!_data.empty()) {
        if (_type == "ack") text += idText() + "+";
        text += encodeData();
    }
    return text;
}

int SocketIOPacket::typeNumber() const
{
    int index = indexOf(_types, _type);
    return index < 0 ? 0 : index;
}

std::string SocketIOPacket::encodeData() const
{
    if (_type == "message") return _data.empty() ? std::string() : _data.front();
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("name");
    writeString(writer, _name);
    writer.Key("args");
    writer.StartArray();
    for (const std::string& argument : _data) writeString(writer, argument);
    writer.EndArray();
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

SocketIOPacketV10x::SocketIOPacketV10x()
    : _typesMessage{"connect", "disconnect", "event", "ack", "error", "binarevent", "binaryack"}
{
    _endpointSeparator = ",";
    _separator = ":";
    for (const char* name : {"disconnected", "connected", "heartbeat", "pong", "message", "upgrade", "noop"})
        _types.push_back(name);
}

int SocketIOPacketV10x::messageTypeIndex() const
{
    return indexOf(_typesMessage, _type);
}

int SocketIOPacketV10x::typeNumber() const
{
    int message = messageTypeIndex();
    if (message >= 0) return 40 + message;
    int index = indexOf(_types, _type);
    return index < 0 ? static_cast<int>(_types.size()) : index;
}

std::string SocketIOPacketV10x::encode() const
{
    if (messageTypeIndex() < 0) return SocketIOPacket::encode();
    // An event always carries its name, so it always has data; other packets only with arguments.
    bool withData = !_data.empty() || _type == "event" || _type == "binarevent";
    std::string text = std::to_string(typeNumber());
    if (hasNamedEndpoint()) {
        text += _endpoint;
        if (withData || !_id.empty()) text += _endpointSeparator;
    }
    text += _id;
    if (withData) text += encodeData();
    return text;
}

std::string SocketIOPacketV10x::encodeData() const
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartArray();
    writeString(writer, _name);
    for (const std::string& argument : _data) writeString(writer, argument);
    writer.EndArray();
    return std::string(buffer.GetString(), buffer.GetSize());
}

} // namespace network
} // namespace vexel
