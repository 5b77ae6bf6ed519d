#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vexel/network/VXSocketIOPacket.h"

using vexel::network::SocketIOPacket;

namespace {

std::string encoded(int version, const std::string& type, const std::string& endpoint, const std::string& name,
                    const std::vector<std::string>& data)
{
    auto packet = SocketIOPacket::createPacket(type, version);
    if (!packet) return "<none>";
    packet->setEndpoint(endpoint);
    packet->setEvent(name);
    for (const std::string& d : data) packet->addData(d);
    return packet->encode();
}

} // namespace

TEST(SocketIOPacket, EncodesThePacketsTheClientSends)
{
    struct Case {
        int version;
        const char* type;
        const char* endpoint;
        const char* name;
        std::vector<std::string> data;
        const char* text;
    };
    const Case cases[] = {
        // 0.9: type:id:endpoint:data
        {0, "connect", "/chat", "", {}, "1::/chat:"},
        {0, "heartbeat", "/chat", "", {}, "2:::"},
        {0, "message", "/chat", "", {"m"}, "3::/chat:m"},
        {0, "message", "", "", {"m"}, "3:::m"},
        {0, "event", "", "n", {"a"}, "5:::{\"name\":\"n\",\"args\":[\"a\"]}"},
        {0, "event", "/", "n", {}, "5:::"},
        {0, "disconnect", "/chat", "", {}, "0:::"},
        // 1.x engine packets keep the separated form, which engine.io reads as type and ignored data.
        {1, "heartbeat", "", "", {}, "2:::"},
        // 1.x socket packets as socket.io's parser reads them.
        {1, "connect", "/chat", "", {}, "40/chat"},
        {1, "connect", "/", "", {}, "40"},
        {1, "disconnect", "/chat", "", {}, "41/chat"},
        {1, "disconnect", "", "", {}, "41"},
        {1, "event", "", "n", {"a"}, "42[\"n\",\"a\"]"},
        {1, "event", "/chat", "n", {"a"}, "42/chat,[\"n\",\"a\"]"},
        {1, "event", "/chat", "n", {}, "42/chat,[\"n\"]"},
        {2, "event", "", "n", {"a"}, "<none>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(encoded(c.version, c.type, c.endpoint, c.name, c.data), c.text) << c.version << " " << c.type;
}

TEST(SocketIOPacket, NumbersTypesFromTheirLists)
{
    struct Case {
        int version;
        const char* type;
        int number;
    };
    // In 1.x the 0.9 names come first in the list, so "message" is 3 and "noop" 8.
    const Case cases[] = {
        {0, "disconnect", 0}, {0, "noop", 8}, {0, "unknown", 0},     {1, "connect", 40},  {1, "binaryack", 46},
        {1, "heartbeat", 2},  {1, "message", 3}, {1, "noop", 8},     {1, "upgrade", 14},  {1, "unknown", 16},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SocketIOPacket::createPacket(c.type, c.version)->typeNumber(), c.number) << c.version << " " << c.type;
}

TEST(SocketIOPacket, EscapesArgumentsInJsonButNotA09MessageBody)
{
    const std::string tricky = "say \"hi\" \\ bye";
    EXPECT_EQ(encoded(0, "event", "", "n", {tricky}), "5:::{\"name\":\"n\",\"args\":[\"say \\\"hi\\\" \\\\ bye\"]}");
    EXPECT_EQ(encoded(1, "event", "", "n", {tricky}), "42[\"n\",\"say \\\"hi\\\" \\\\ bye\"]");
    EXPECT_EQ(encoded(0, "message", "", "", {tricky}), "3:::" + tricky);
}
