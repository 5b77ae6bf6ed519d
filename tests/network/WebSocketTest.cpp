#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <vector>

#include "tests/network/NetworkPeers.h"
#include "tests/support/ScratchFolder.h"
#include "vexel/core/VXLimits.h"
#include "vexel/core/VXLog.h"
#include "vexel/network/VXWebSocket.h"

using namespace vexel::network;
using vexel_test::PeerProcess;
using vexel_test::pumpFor;
using vexel_test::pumpUntil;

namespace {

// Records what a connection reports, in order.
struct RecordingDelegate : WebSocket::Delegate {
    void onOpen(WebSocket*) override { events.push_back("open"); }
    void onMessage(WebSocket*, const WebSocket::Payload& payload) override
    {
        if (payload.binary) {
            binaries.emplace_back(payload.bytes.begin(), payload.bytes.begin() + payload.length);
            events.push_back("binary");
        } else {
            EXPECT_EQ(payload.bytes.size(), static_cast<size_t>(payload.length) + 1);
            EXPECT_EQ(payload.bytes.back(), '\0');
            texts.emplace_back(payload.bytes.data(), static_cast<size_t>(payload.length));
            events.push_back("text");
        }
    }
    void onClose(WebSocket* ws) override
    {
        events.push_back("close");
        ++closes;
        if (closeHook) closeHook(ws);
    }
    void onError(WebSocket* ws, const WebSocket::ErrorCode& error) override
    {
        events.push_back("error " + std::to_string(static_cast<int>(error)));
        if (errorHook) errorHook(ws);
    }

    bool has(const std::string& event) const
    {
        for (const std::string& e : events)
            if (e == event) return true;
        return false;
    }

    std::vector<std::string> events;
    std::vector<std::string> texts;
    std::vector<std::vector<char>> binaries;
    int closes = 0;
    std::function<void(WebSocket*)> closeHook;
    std::function<void(WebSocket*)> errorHook;
};

class WebSocketTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        peer = std::make_unique<PeerProcess>(vexel_test::nodePeer("ws-peer.js"));
        port = peer->waitForPort();
        ASSERT_GT(port, 0) << "the ws peer did not start";
    }

    std::string url(const std::string& path) const { return "ws://127.0.0.1:" + std::to_string(port) + path; }

    // Opens `ws` to the path and pumps until it is open.
    void open(WebSocket& ws, const std::string& path, const std::vector<std::string>* protocols = nullptr)
    {
        ASSERT_TRUE(ws.init(delegate, url(path), protocols));
        ASSERT_TRUE(pumpUntil([&] { return delegate.has("open") || delegate.closes > 0; }));
        ASSERT_EQ(delegate.events.front(), "open");
        ASSERT_EQ(ws.getReadyState(), WebSocket::State::OPEN);
    }

    std::unique_ptr<PeerProcess> peer;
    int port = 0;
    RecordingDelegate delegate;
};

// A port on 127.0.0.1 where nothing listens.
int closedPort()
{
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    socklen_t length = sizeof(address);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

} // namespace

TEST(WebSocketUrl, TakesHostPortAndPathFromTheAuthorityOnly)
{
    struct Case {
        const char* url;
        const char* host;
        int port;
        const char* path;
        bool secure;
    };
    const Case cases[] = {
        {"ws://h:9000/chat?x=1", "h", 9000, "/chat?x=1", false},
        {"h", "h", 80, "/", false},
        {"h:8080/p", "h", 8080, "/p", false},
        // A ':' in the query is no port separator.
        {"ws://h/p?t=12:30", "h", 80, "/p?t=12:30", false},
        {"ws://h?t=1:2", "h", 80, "/?t=1:2", false},
        {"wss://h/x", "h", 443, "/x", true},
        {"wss://h:8443", "h", 8443, "/", true},
        {"ws://h/p#frag", "h", 80, "/p", false},
    };
    for (const Case& c : cases) {
        WebSocket::Target target = WebSocket::parseUrl(c.url);
        EXPECT_EQ(target.host, c.host) << c.url;
        EXPECT_EQ(target.port, c.port) << c.url;
        EXPECT_EQ(target.path, c.path) << c.url;
        EXPECT_EQ(target.secure, c.secure) << c.url;
    }
}

TEST_F(WebSocketTest, EchoesTextAndBinaryMessagesOfAnySize)
{
    WebSocket ws;
    open(ws, "/echo");
    EXPECT_EQ(peer->waitForLine("protocol "), "protocol default-protocol");

    std::string withZero("a\0b", 3);
    std::string bigText(300000, 'x');
    for (size_t i = 0; i < bigText.size(); i += 7) bigText[i] = static_cast<char>('a' + i % 26);
    std::vector<unsigned char> bytes(1 << 20);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<unsigned char>(i * 31 + 7);

    ws.send(std::string("hello"));
    ws.send(withZero);
    ws.send(std::string());
    ws.send(bytes.data(), static_cast<unsigned int>(bytes.size()));
    ws.send(bigText);
    ASSERT_TRUE(pumpUntil([&] { return delegate.texts.size() == 4 && delegate.binaries.size() == 1; }, 30));

    EXPECT_EQ(delegate.texts[0], "hello");
    EXPECT_EQ(delegate.texts[1], withZero);
    EXPECT_EQ(delegate.texts[2], "");
    EXPECT_EQ(delegate.texts[3], bigText);
    EXPECT_EQ(delegate.binaries[0], std::vector<char>(bytes.begin(), bytes.end()));
    EXPECT_EQ(delegate.events, (std::vector<std::string>{"open", "text", "text", "text", "binary", "text"}));
}

TEST_F(WebSocketTest, WritesMessagesInFragmentsOfAtMost2048BytesAndOffersItsProtocols)
{
    WebSocket ws;
    std::vector<std::string> protocols{"chat", "superchat"};
    open(ws, "/frames", &protocols);
    EXPECT_EQ(peer->waitForLine("protocol "), "protocol chat, superchat");

    std::vector<unsigned char> exact(2048, 7);
    ws.send(std::string(5000, 'f'));
    ws.send(exact.data(), static_cast<unsigned int>(exact.size()));
    ws.send(std::string("a\0b", 3));
    ws.send(std::string("report"));
    ASSERT_TRUE(pumpUntil([&] { return !delegate.texts.empty(); }));

    // opcode (1 text, 2 binary, 0 continuation), FIN, length, whether a zero byte arrived.
    EXPECT_EQ(delegate.texts[0], "[[1,0,2048,\"\"],[0,0,2048,\"\"],[0,1,904,\"\"],[2,1,2048,\"\"],[1,1,3,\"zero\"]]");

    ws.close();
    EXPECT_EQ(peer->waitForLine("closed "), "closed 1000");
}

TEST_F(WebSocketTest, GathersFragmentedMessagesIntoOneMessageEach)
{
    WebSocket ws;
    open(ws, "/fragments");
    ASSERT_TRUE(pumpUntil([&] { return delegate.texts.size() + delegate.binaries.size() >= 2; }));
    pumpFor(0.1);
    ASSERT_EQ(delegate.texts.size(), 1u);
    EXPECT_EQ(delegate.texts[0], "h\xc3\xa9llo w\xc3\xb6rld");
    ASSERT_EQ(delegate.binaries.size(), 1u);
    EXPECT_EQ(delegate.binaries[0], (std::vector<char>{0, 1, 2, 3, char(250), char(251), char(252)}));
}

TEST_F(WebSocketTest, ServerCloseAndAbruptDisconnectEachReportOneClose)
{
    for (const char* path : {"/close/4001", "/drop"}) {
        RecordingDelegate d;
        WebSocket ws;
        ASSERT_TRUE(ws.init(d, url(path)));
        ASSERT_TRUE(pumpUntil([&] { return d.closes > 0; })) << path;
        pumpFor(0.1);
        EXPECT_EQ(d.events, (std::vector<std::string>{"open", "close"})) << path;
        EXPECT_EQ(ws.getReadyState(), WebSocket::State::CLOSED);
        ws.send(std::string("ignored"));
        ws.close(); // already reported: nothing more
        EXPECT_EQ(d.closes, 1) << path;
    }
    EXPECT_FALSE(peer->waitForLine("closed 4001").empty());
}

TEST_F(WebSocketTest, ABurstOfAThousandMessagesEachWayArrivesWholeAndInOrder)
{
    WebSocket ws;
    open(ws, "/burst");
    for (int i = 0; i < 1000; ++i) ws.send("c" + std::to_string(i));
    ws.send(std::string("burst 1000"));
    ASSERT_TRUE(pumpUntil([&] { return delegate.texts.size() >= 1000; }, 30));
    EXPECT_EQ(peer->waitForLine("received "), "received 1000 in order");
    pumpFor(0.05);
    ASSERT_EQ(delegate.texts.size(), 1000u);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(delegate.texts[i], "m" + std::to_string(i));
}

// The engine's log lines, from any thread.
struct ThreadLog {
    ThreadLog()
    {
        // Making the director makes its console the log's sink: made first, it cannot take the
        // place of this one when the test's first pump makes it.
        vexel::Director::getInstance();
        lines().clear();
        vexel::setLogSink([](const char* line) {
            std::lock_guard<std::mutex> lock(mutex());
            lines().push_back(line);
        });
    }
    ~ThreadLog() { vexel::setLogSink(nullptr); }
    int count(const std::string& text) const
    {
        std::lock_guard<std::mutex> lock(mutex());
        int found = 0;
        for (const std::string& line : lines()) found += line.find(text) != std::string::npos;
        return found;
    }
    static std::vector<std::string>& lines()
    {
        static std::vector<std::string> captured;
        return captured;
    }
    static std::mutex& mutex()
    {
        static std::mutex lock;
        return lock;
    }
};

// A message is gathered whole before it is delivered: one of the largest size a peer may send
// arrives, over many fragments; one byte more closes the connection as too large (1009), with
// one log line, and is never delivered.
TEST_F(WebSocketTest, AMessageLargerThanTheLimitClosesTheConnectionUndelivered)
{
    ThreadLog log;
    WebSocket ws;
    open(ws, "/big");
    const size_t limit = vexel::limits::kMaxWebSocketMessageBytes;
    ws.send("big " + std::to_string(limit));
    ASSERT_TRUE(pumpUntil([&] { return !delegate.binaries.empty() || delegate.closes > 0; }, 60));
    ASSERT_EQ(delegate.binaries.size(), 1u);
    ASSERT_EQ(delegate.binaries[0].size(), limit);
    EXPECT_EQ(static_cast<unsigned char>(delegate.binaries[0][limit - 1]), (limit - 1) % 251);
    delegate.binaries.clear();
    ws.send("big " + std::to_string(limit + 1));
    ASSERT_TRUE(pumpUntil([&] { return delegate.closes > 0; }, 60));
    pumpFor(0.1);
    EXPECT_TRUE(delegate.binaries.empty());
    EXPECT_EQ(delegate.events, (std::vector<std::string>{"open", "binary", "close"}));
    EXPECT_EQ(ws.getReadyState(), WebSocket::State::CLOSED);
    EXPECT_EQ(peer->waitForLine("closed "), "closed 1009");
    EXPECT_EQ(log.count("sent a message of more than"), 1);
}

// A message refused while its frame still has bytes to come (its excess arrives in the middle of a
// frame, one frame or the last of many): what still arrives is dropped and the connection closes as
// too large (1009), with one log line; the library's heap is left whole (it was overrun, and freed
// as corrupt within a second), and the next connection works.
TEST_F(WebSocketTest, AMessageRefusedInTheMiddleOfAFrameClosesCleanly)
{
    const size_t limit = vexel::limits::kMaxWebSocketMessageBytes;
    const struct {
        const char* request;
        size_t bytes;
    } cases[] = {
        {"big", limit + (64u << 10)},  // 16,842,752 bytes: the 17th fragment of 1 MiB is 64 KiB
        {"big", limit + (1u << 20)},   // a whole fragment over
        {"whole", limit + (64u << 10)}, // one frame
        {"whole", limit + (4u << 20)},
    };
    for (const auto& c : cases) {
        const std::string request = std::string(c.request) + " " + std::to_string(c.bytes);
        ThreadLog log;
        RecordingDelegate recorder;
        WebSocket ws;
        ASSERT_TRUE(ws.init(recorder, url("/big")));
        ASSERT_TRUE(pumpUntil([&] { return recorder.has("open") || recorder.closes > 0; })) << request;
        ws.send(request);
        ASSERT_TRUE(pumpUntil([&] { return recorder.closes > 0; }, 60)) << request;
        pumpFor(0.2);
        EXPECT_EQ(recorder.events, (std::vector<std::string>{"open", "close"})) << request;
        EXPECT_EQ(peer->waitForLine("closed "), "closed 1009") << request;
        EXPECT_EQ(log.count("sent a message of more than"), 1) << request;
    }
    WebSocket after;
    open(after, "/echo");
    after.send("still here");
    ASSERT_TRUE(pumpUntil([&] { return !delegate.texts.empty(); }));
    EXPECT_EQ(delegate.texts[0], "still here");
}

TEST_F(WebSocketTest, CloseSendsNormalClosureAfterQueuedMessagesAndReportsBeforeReturning)
{
    WebSocket ws;
    open(ws, "/frames");
    ws.send(std::string("last words"));
    ws.close();
    EXPECT_EQ(delegate.closes, 1);
    EXPECT_EQ(ws.getReadyState(), WebSocket::State::CLOSED);
    EXPECT_EQ(peer->waitForLine("closed "), "closed 1000");
    ws.send(std::string("after close"));
    ws.close();
    pumpFor(0.1);
    EXPECT_EQ(delegate.closes, 1);
    EXPECT_EQ(delegate.events, (std::vector<std::string>{"open", "close"}));
}

TEST_F(WebSocketTest, CloseReturnsBeforeThePeerAnswersAndTheHandshakeFinishesOnTheWorker)
{
    auto* ws = new WebSocket();
    delegate.closeHook = [](WebSocket* closing) { delete closing; };
    open(*ws, "/hold-close");
    ws->send(std::string("last words"));
    ws->close(); // the delegate deletes the connection in onClose
    EXPECT_EQ(delegate.closes, 1);
    EXPECT_EQ(peer->waitForLine("closed "), "closed 1000");
    // The peer answers only now, after close() has returned: the worker is still waiting for it.
    RecordingDelegate releaser;
    WebSocket release;
    ASSERT_TRUE(release.init(releaser, url("/release")));
    EXPECT_EQ(peer->waitForLine("held close: "), "held close: answered");
    pumpFor(0.1);
    EXPECT_EQ(delegate.events, (std::vector<std::string>{"open", "close"}));
}

TEST_F(WebSocketTest, ADelegateMayDeleteItsConnectionInOnClose)
{
    auto* ws = new WebSocket();
    delegate.closeHook = [](WebSocket* closing) { delete closing; };
    ASSERT_TRUE(ws->init(delegate, url("/close/1000")));
    ASSERT_TRUE(pumpUntil([&] { return delegate.closes > 0; }));
    pumpFor(0.1);
    EXPECT_EQ(delegate.closes, 1);
}

TEST(WebSocketFailure, UnreachablePeersGiveOneErrorThenOneClose)
{
    const std::string urls[] = {
        "ws://127.0.0.1:" + std::to_string(closedPort()) + "/",
        "ws://127.0.0.1:70000/",
        "ws://:81/",
    };
    for (const std::string& url : urls) {
        RecordingDelegate d;
        WebSocket ws;
        ASSERT_TRUE(ws.init(d, url));
        ASSERT_TRUE(pumpUntil([&] { return d.closes > 0; })) << url;
        pumpFor(0.05);
        EXPECT_EQ(d.events, (std::vector<std::string>{"error 1", "close"})) << url;
    }
}

TEST(WebSocketFailure, APeerThatNeverAnswersTheHandshakeTimesOut)
{
    vexel_test::SilentListener silent;
    RecordingDelegate d;
    WebSocket ws;
    ASSERT_TRUE(ws.init(d, "ws://127.0.0.1:" + std::to_string(silent.port()) + "/"));
    ASSERT_TRUE(pumpUntil([&] { return d.closes > 0; }, WebSocket::HANDSHAKE_TIMEOUT_SECONDS + 10));
    EXPECT_EQ(d.events, (std::vector<std::string>{"error 1", "close"}));
    EXPECT_EQ(silent.accepted(), 1u);
}

TEST(WebSocketFailure, CloseWhileConnectingOrAfterAnErrorReportsOneCloseAndNoOpen)
{
    vexel_test::SilentListener silent;
    {
        RecordingDelegate d;
        WebSocket ws;
        ASSERT_TRUE(ws.init(d, "ws://127.0.0.1:" + std::to_string(silent.port()) + "/"));
        pumpUntil([&] { return silent.accepted() > 0; }, 5);
        auto start = std::chrono::steady_clock::now();
        ws.close();
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
        pumpFor(0.1);
        EXPECT_EQ(d.events, (std::vector<std::string>{"close"}));
    }
    {
        // A close() from onError, while the connection is still failing, is the one close.
        RecordingDelegate d;
        d.errorHook = [](WebSocket* ws) { ws->close(); };
        WebSocket ws;
        ASSERT_TRUE(ws.init(d, "ws://127.0.0.1:" + std::to_string(closedPort()) + "/"));
        ASSERT_TRUE(pumpUntil([&] { return d.closes > 0; }));
        pumpFor(0.1);
        EXPECT_EQ(d.events, (std::vector<std::string>{"error 1", "close"}));
    }
}

TEST(WebSocketTls, VerifiesTheServerCertificateAgainstTheSystemAndTheExtraAnchor)
{
    std::string dir = vexel_test::ownFolder("websocket-tls");
    std::string cert = dir + "/cert.pem", key = dir + "/key.pem";
    ASSERT_TRUE(vexel_test::runCommand({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1",
                                        "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1,DNS:127.0.0.1",
                                        "-keyout", key, "-out", cert}));
    PeerProcess peer(vexel_test::nodePeer("ws-peer.js", {"--tls", cert, key}));
    int port = peer.waitForPort();
    ASSERT_GT(port, 0);
    std::string url = "wss://127.0.0.1:" + std::to_string(port) + "/echo";

    {
        // Not signed by a trusted anchor: refused.
        WebSocket::setExtraCertificateFile("");
        RecordingDelegate d;
        WebSocket ws;
        ASSERT_TRUE(ws.init(d, url));
        ASSERT_TRUE(pumpUntil([&] { return d.closes > 0; }));
        EXPECT_EQ(d.events, (std::vector<std::string>{"error 1", "close"}));
    }
    {
        WebSocket::setExtraCertificateFile(cert);
        RecordingDelegate d;
        WebSocket ws;
        ASSERT_TRUE(ws.init(d, url));
        ASSERT_TRUE(pumpUntil([&] { return d.has("open") || d.closes > 0; }));
        ASSERT_EQ(d.events, (std::vector<std::string>{"open"}));
        ws.send(std::string("secret"));
        ASSERT_TRUE(pumpUntil([&] { return !d.texts.empty(); }));
        EXPECT_EQ(d.texts[0], "secret");
        ws.close();
    }
    WebSocket::setExtraCertificateFile("");
}
