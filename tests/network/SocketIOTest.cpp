#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/network/NetworkPeers.h"
#include "vexel/network/VXSocketIO.h"

using namespace vexel::network;
using vexel_test::PeerProcess;
using vexel_test::pumpFor;
using vexel_test::pumpUntil;

namespace {

// Records every call of one client's delegate as text: "NAME DATA" for delivered events,
// "onMessage DATA", "onError DATA", "onClose".
struct RecordingSIODelegate : SocketIO::SIODelegate {
    void onConnect(SIOClient*) override { log.push_back("onConnect"); }
    void onMessage(SIOClient*, const std::string& data) override { log.push_back("onMessage " + data); }
    void onClose(SIOClient* client) override
    {
        log.push_back("onClose");
        if (closeHook) closeHook(client);
    }
    void onError(SIOClient*, const std::string& data) override { log.push_back("onError " + data); }
    void deliverToScript(SIOClient*, const std::string& name, const std::string& data) override
    {
        log.push_back(name + " " + data);
    }

    bool has(const std::string& entry) const
    {
        for (const std::string& e : log)
            if (e == entry) return true;
        return false;
    }
    bool hasPrefix(const std::string& prefix) const
    {
        for (const std::string& e : log)
            if (e.compare(0, prefix.size(), prefix) == 0) return true;
        return false;
    }
    int count(const std::string& entry) const
    {
        int n = 0;
        for (const std::string& e : log) n += e == entry;
        return n;
    }

    std::vector<std::string> log;
    std::function<void(SIOClient*)> closeHook;
};

class SocketIOPeerTest : public ::testing::Test {
protected:
    void start(const std::string& script, std::vector<std::string> args = {})
    {
        peer = std::make_unique<PeerProcess>(vexel_test::nodePeer(script, args));
        port = peer->waitForPort();
        ASSERT_GT(port, 0) << script << " did not start";
    }
    std::string uri(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }
    std::string address() const { return "127.0.0.1:" + std::to_string(port); }

    // Waits for the peer's line while the engine keeps running.
    bool peerSays(const std::string& line, double seconds = 10)
    {
        return pumpUntil([&] { return peer->hasLine(line); }, seconds);
    }

    std::unique_ptr<PeerProcess> peer;
    int port = 0;
};

} // namespace

TEST(SocketIOUri, TakesHostPortAndPathAndKeepsTheScheme)
{
    struct Case {
        const char* uri;
        const char* host;
        int port;
        const char* path;
        bool secure;
    };
    const Case cases[] = {
        {"http://h:3000/chat", "h", 3000, "/chat", false},
        {"h", "h", 0, "/", false},
        {"h:3000", "h", 3000, "/", false},
        {"https://h:8443/news", "h", 8443, "/news", true},
        {"wss://h:1", "h", 1, "/", true},
        // A ':' in the query is no port separator.
        {"http://h/p?t=12:30", "h", 0, "/p?t=12:30", false},
    };
    for (const Case& c : cases) {
        SocketIO::Target target = SocketIO::parseUri(c.uri);
        EXPECT_EQ(target.host, c.host) << c.uri;
        EXPECT_EQ(target.port, c.port) << c.uri;
        EXPECT_EQ(target.path, c.path) << c.uri;
        EXPECT_EQ(target.secure, c.secure) << c.uri;
    }
}

TEST(SocketIOHandshake, ReadsBothProtocolVersionsAndBuildsTheirUrls)
{
    struct Case {
        bool secure;
        const char* body;
        bool ok;
        int version;
        const char* sid;
        int heartbeat;
        int timeout;
        const char* transport;
    };
    const Case cases[] = {
        {false, "97:0{\"sid\":\"abc\",\"upgrades\":[\"websocket\"],\"pingInterval\":25000,\"pingTimeout\":60000}", true, 1,
         "abc", 25, 60, "ws://h:3000/socket.io/1/websocket/?EIO=2&transport=websocket&sid=abc"},
        // 0.9: the client beats at the heartbeat interval, not the close timeout.
        {false, "abc:15:25:websocket", true, 0, "abc", 15, 25, "ws://h:3000/socket.io/1/websocket/abc"},
        {true, "abc:15:25:websocket", true, 0, "abc", 15, 25, "wss://h:3000/socket.io/1/websocket/abc"},
        {false, "", false, 1, "", 0, 0, ""},
        {false, "{\"code\":0,\"message\":\"Transport unknown\"}", false, 1, "", 0, 0, ""},
        {false, "no session here", false, 0, "", 0, 0, ""},
        // Intervals past the int range saturate, as the 0.9 numbers do.
        {false, "{\"sid\":\"s\",\"pingInterval\":6e65,\"pingTimeout\":-6e65}", true, 1, "s", 2147483647, -2147483647 - 1,
         "ws://h:3000/socket.io/1/websocket/?EIO=2&transport=websocket&sid=s"},
        // A closing brace without an opening one is not read from before the answer.
        {false, "0}", false, 1, "", 0, 0, ""},
    };
    for (const Case& c : cases) {
        auto* connection = new SIOClientImpl("h", 3000, c.secure);
        EXPECT_EQ(connection->getHandshakeUrl(), std::string(c.secure ? "https" : "http") +
                                                     "://h:3000/socket.io/1/?EIO=2&transport=polling&b64=true");
        EXPECT_EQ(connection->parseHandshake(c.body), c.ok) << c.body;
        if (c.ok) {
            EXPECT_EQ(connection->getVersion(), c.version) << c.body;
            EXPECT_EQ(connection->getSessionId(), c.sid) << c.body;
            EXPECT_EQ(connection->getHeartbeat(), c.heartbeat) << c.body;
            EXPECT_EQ(connection->getTimeout(), c.timeout) << c.body;
            EXPECT_EQ(connection->getTransportUrl(), c.transport) << c.body;
        }
        connection->release();
    }
}

TEST(SocketIOFrames, DispatchesEventsOfBothVersionsAndDropsMalformedFrames)
{
    struct Case {
        const char* handshake;
        const char* frame;
        std::vector<std::string> log;
    };
    const std::string v1 = "0{\"sid\":\"s\",\"upgrades\":[],\"pingInterval\":25000,\"pingTimeout\":60000}";
    const std::string v0 = "s:15:25:websocket";
    const Case cases[] = {
        {v1.c_str(), "42[\"chat\",{\"a\":1}]", {"chat {\"a\":1}", "onMessage {\"a\":1}"}},
        {v1.c_str(), "42[\"n\",\"a\",\"b\"]", {"n \"a\",\"b\"", "onMessage \"a\",\"b\""}},
        {v1.c_str(), "42[\"n\"]", {"n ", "onMessage "}},
        {v1.c_str(), "40", {"connect "}},
        {v1.c_str(), "44\"bad\"", {"error \"bad\""}},
        {v1.c_str(), "42/chat,[\"n\",1]", {"chat-n 1", "chat-onMessage 1"}},
        {v1.c_str(), "40/chat", {"chat-connect "}},
        {v1.c_str(), "42/other,[\"n\",1]", {}},
        {v0.c_str(), "3:::hello", {"onMessage hello", "message hello"}},
        {v0.c_str(), "4:::{\"j\":1}", {"onMessage {\"j\":1}", "json {\"j\":1}"}},
        {v0.c_str(), "5:::{\"name\":\"n\",\"args\":[\"a\"]}", {"n \"a\""}},
        {v0.c_str(), "5::/chat:{\"name\":\"n\",\"args\":[1]}", {"chat-n 1"}},
        {v0.c_str(), "1::", {"connect "}},
        {v0.c_str(), "7:::oops", {"error oops"}},
        {v0.c_str(), "2::", {}},
        // Short or broken frames from a peer are dropped.
        {v1.c_str(), "", {}},
        {v1.c_str(), "x", {}},
        {v1.c_str(), "4", {}},
        {v1.c_str(), "42", {}},
        {v1.c_str(), "42[", {}},
        {v1.c_str(), "42[\"n", {}},
        {v1.c_str(), "42/chat", {}},
        {v0.c_str(), "5", {}},
        {v0.c_str(), "5:::{", {}},
        {v0.c_str(), "5:::{\"name\":\"x\",", {}},
        {v0.c_str(), "3", {"onMessage ", "message "}},
    };
    for (const Case& c : cases) {
        RecordingSIODelegate main, chat;
        auto* connection = new SIOClientImpl("h", 1);
        ASSERT_TRUE(connection->parseHandshake(c.handshake));
        auto* mainClient = new SIOClient("h", 1, "/", connection, main);
        auto* chatClient = new SIOClient("h", 1, "/chat", connection, chat);
        connection->addClient("/", mainClient);
        connection->addClient("/chat", chatClient);
        connection->handleFrame(c.frame);
        std::vector<std::string> log = main.log;
        for (const std::string& e : chat.log) log.push_back("chat-" + e);
        EXPECT_EQ(log, c.log) << c.frame;
        mainClient->release();
        chatClient->release();
        connection->release();
    }
}

// A callback registered with on() may register another for its own event while it runs: the one
// running lives until it returns.
TEST(SocketIOFrames, ACallbackReplacedWhileItRunsLivesUntilItReturns)
{
    RecordingSIODelegate main;
    auto* connection = new SIOClientImpl("h", 1);
    ASSERT_TRUE(connection->parseHandshake("0{\"sid\":\"s\",\"upgrades\":[],\"pingInterval\":25000}"));
    auto* client = new SIOClient("h", 1, "/", connection, main);
    connection->addClient("/", client);

    std::vector<std::string> calls;
    auto state = std::make_shared<int>(0);
    std::weak_ptr<int> watched = state;
    bool aliveAfterReplacing = false;
    client->on("n", [&calls, &aliveAfterReplacing, &watched, client, state](SIOClient*, const std::string& data) {
        client->on("n", [&calls](SIOClient*, const std::string& later) { calls.push_back("second " + later); });
        // Only this callback holds `state`: it is gone if the callback was destroyed.
        aliveAfterReplacing = !watched.expired();
        if (aliveAfterReplacing) calls.push_back("first " + data + " " + std::to_string(*state));
    });
    state.reset();
    connection->handleFrame("42[\"n\",1]");
    EXPECT_TRUE(aliveAfterReplacing);
    connection->handleFrame("42[\"n\",2]");
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1 0", "second 2"}));
    client->release();
    connection->release();
}

TEST_F(SocketIOPeerTest, Version1ClientsJoinNamespacesEmitAndReceiveEvents)
{
    start("socketio-peer.js");
    RecordingSIODelegate main, chat;
    SIOClient* client = SocketIO::connect(uri("/"), main);
    ASSERT_NE(client, nullptr);
    client->emit("echo", "early");
    EXPECT_EQ(main.log, (std::vector<std::string>{"onError Client not yet connected"}));
    ASSERT_TRUE(pumpUntil([&] { return main.has("connect "); }));
    EXPECT_TRUE(peerSays("connect /"));
    ASSERT_NE(SocketIO::getInstance()->getConnection(address()), nullptr);

    // The open connection serves a second namespace and joins it at once.
    SIOClient* chatClient = SocketIO::connect(uri("/chat"), chat);
    EXPECT_EQ(SocketIO::connect(uri("/chat"), chat), chatClient);
    ASSERT_TRUE(pumpUntil([&] { return chat.has("connect "); }));
    EXPECT_TRUE(peerSays("connect /chat"));

    client->emit("echo", "{\"a\":1}");
    ASSERT_TRUE(pumpUntil([&] { return main.hasPrefix("echo "); }));
    EXPECT_TRUE(peerSays("event / echo \"{\\\"a\\\":1}\""));
    EXPECT_TRUE(main.has("echo \"{\\\"a\\\":1}\""));
    EXPECT_TRUE(main.has("onMessage \"{\\\"a\\\":1}\""));

    chatClient->emit("greet", "");
    ASSERT_TRUE(pumpUntil([&] { return chat.hasPrefix("greeting "); }));
    EXPECT_TRUE(chat.has("greeting \"hello\",{\"n\":1}"));
    EXPECT_FALSE(main.hasPrefix("greeting "));
    chatClient->send("hi");
    EXPECT_TRUE(peerSays("event /chat message \"hi\""));

    // The server removes the client from /chat; the default namespace goes on.
    chatClient->emit("leave", "");
    ASSERT_TRUE(pumpUntil([&] { return chat.hasPrefix("disconnect"); }));
    client->emit("echo", "still here");
    ASSERT_TRUE(pumpUntil([&] { return main.has("echo \"still here\""); }));
    chatClient->send("gone");
    EXPECT_EQ(chat.log.back(), "onError Client not yet connected");
    chatClient->disconnect();

    // Leaving the default namespace ends the connection; the client that left hears nothing more.
    client->disconnect();
    EXPECT_FALSE(main.has("onClose"));
    EXPECT_TRUE(peerSays("disconnect / "));
    EXPECT_EQ(SocketIO::getInstance()->getConnection(address()), nullptr);
}

TEST_F(SocketIOPeerTest, Version1KeepsItsHeartbeat)
{
    start("socketio-peer.js", {"--ping-interval", "1000"});
    RecordingSIODelegate main;
    SIOClient* client = SocketIO::connect(uri("/"), main);
    ASSERT_TRUE(pumpUntil([&] { return main.has("connect "); }));
    // Beats every 0.9 s of the server's 1 s interval: at least two within three seconds.
    pumpFor(3.0);
    int pings = 0;
    for (const std::string& line : peer->lines()) pings += line == "ping";
    EXPECT_GE(pings, 2);
    EXPECT_FALSE(main.has("onClose"));
    client->disconnect();
}

TEST_F(SocketIOPeerTest, ServerCloseAndAbruptDisconnectCloseEveryClientOnce)
{
    start("socketio-peer.js");
    for (const char* how : {"shutdown", "drop"}) {
        RecordingSIODelegate main, chat;
        ASSERT_NE(SocketIO::connect(uri("/"), main), nullptr);
        ASSERT_TRUE(pumpUntil([&] { return main.has("connect "); })) << how;
        SIOClient* chatClient = SocketIO::connect(uri("/chat"), chat);
        ASSERT_TRUE(pumpUntil([&] { return chat.has("connect "); })) << how;
        // A handler that disconnects once the connection has closed does nothing.
        chat.closeHook = [](SIOClient* c) { c->disconnect(); };

        chatClient->emit(how, "");
        ASSERT_TRUE(pumpUntil([&] { return main.has("onClose") && chat.has("onClose"); }, 15)) << how;
        pumpFor(0.1);
        EXPECT_EQ(main.count("onClose"), 1) << how;
        EXPECT_EQ(chat.count("onClose"), 1) << how;
        EXPECT_EQ(SocketIO::getInstance()->getConnection(address()), nullptr) << how;
        if (std::string(how) == "shutdown") {
            // io.close() stops the listener: the next round needs a new server.
            peer.reset();
            start("socketio-peer.js");
        }
    }
}

TEST_F(SocketIOPeerTest, AFailedHandshakeReportsTheErrorToTheClient)
{
    RecordingSIODelegate main;
    SIOClient* client = SocketIO::connect("http://127.0.0.1:1/", main);
    ASSERT_TRUE(pumpUntil([&] { return main.hasPrefix("onError "); }, 40));
    EXPECT_FALSE(main.has("connect "));
    EXPECT_GT(main.log.front().size(), std::string("onError ").size());
    client->disconnect();
    pumpFor(0.05);
}

// A delegate its client owns, telling when it goes with the client.
struct OwnedRecordingDelegate : RecordingSIODelegate {
    explicit OwnedRecordingDelegate(bool* gone) : gone(gone) {}
    ~OwnedRecordingDelegate() override { *gone = true; }
    bool* gone;
};

// What the process does as it exits: a connection that never got its transport gives up its
// clients, whether its handshake failed or is still in flight.
TEST_F(SocketIOPeerTest, EndingPendingConnectionsFreesTheirClients)
{
    for (bool handshakeFailed : {true, false}) {
        SCOPED_TRACE(handshakeFailed ? "failed handshake" : "handshake in flight");
        bool gone = false;
        auto delegate = std::make_unique<OwnedRecordingDelegate>(&gone);
        OwnedRecordingDelegate* recorder = delegate.get();
        SIOClient* client = SocketIO::connect("http://127.0.0.1:1/", *delegate);
        ASSERT_TRUE(client->adoptDelegate(std::move(delegate)));
        if (handshakeFailed) {
            ASSERT_TRUE(pumpUntil([&] { return recorder->hasPrefix("onError "); }, 40));
        }
        SocketIO::getInstance()->endPendingConnections();
        EXPECT_TRUE(gone);
        // A late handshake answer must reach no freed client (the sanitizer build sees any use).
        pumpFor(0.2);
    }
}

TEST_F(SocketIOPeerTest, Version09ClientsJoinBeatAndExchangeMessagesAndEvents)
{
    start("sio09-peer.js");
    RecordingSIODelegate main, chat;
    SIOClient* client = SocketIO::connect(uri("/"), main);
    ASSERT_TRUE(pumpUntil([&] { return main.has("connect "); }));
    SIOClient* chatClient = SocketIO::connect(uri("/chat"), chat);
    ASSERT_TRUE(pumpUntil([&] { return chat.has("connect "); }));
    EXPECT_TRUE(peerSays("frame 1::/chat:"));

    client->emit("echo", "x");
    EXPECT_TRUE(peerSays("frame 5:::{\"name\":\"echo\",\"args\":[\"x\"]}"));
    ASSERT_TRUE(pumpUntil([&] { return main.has("echo \"x\""); }));

    chatClient->send("m");
    EXPECT_TRUE(peerSays("frame 3::/chat:m"));
    ASSERT_TRUE(pumpUntil([&] { return chat.has("message m"); }));
    EXPECT_TRUE(chat.has("onMessage m"));

    // The handshake's heartbeat is 2 s (close timeout 25 s): a beat within 1.8 s of opening.
    EXPECT_TRUE(peerSays("frame 2:::", 4));

    // Broken frames from the peer are dropped and the connection goes on.
    client->emit("junk", "");
    client->emit("echo", "after junk");
    ASSERT_TRUE(pumpUntil([&] { return main.has("echo \"after junk\""); }));

    chatClient->emit("leave", "");
    ASSERT_TRUE(pumpUntil([&] { return chat.hasPrefix("disconnect"); }));
    EXPECT_FALSE(main.has("onClose"));
    chatClient->disconnect();

    client->emit("bye", "");
    ASSERT_TRUE(pumpUntil([&] { return main.has("onClose"); }));
    EXPECT_EQ(SocketIO::getInstance()->getConnection(address()), nullptr);
}
