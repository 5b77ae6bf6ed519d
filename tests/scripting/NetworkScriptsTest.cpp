// The network script classes (XMLHttpRequest, WebSocket, SocketIO) in the real host, against real
// peers on 127.0.0.1 that the test starts and stops: tests/scripts/network/<name>.js runs after
// the assertion helper and steps.js, and the engine runs frames until the script calls
// __net.finish(). A script error anywhere, in a handler too, fails the test.
//
// The global "__net" gives scripts the peers' ports (__net.http, __net.ws, __net.sio), the lines
// each peer printed (__net.peerLines("ws")), the engine's log (__net.log(), __net.log(true) clears
// it), a collection (__net.gc()) and the end of the run (__net.finish()).

#include <unistd.h>
#include <gtest/gtest.h>

#include <js/Array.h>
#include <js/CompilationAndEvaluation.h>
#include <js/SourceText.h>
#include <js/PropertyAndElement.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/network/NetworkPeers.h"
#include "tests/scripting/ScriptHostFixture.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/ScratchFolder.h"
#include "vexel/core/VXDirector.h"
#include "vexel/core/VXLog.h"
#include "vexel/core/VXScheduler.h"
#include "vexel/network/VXSocketIO.h"
#include "vexel/scripting/js-bindings/manual/localstorage/js_bindings_system_functions.h"
#include "vexel/scripting/js-bindings/manual/network/jsb_network_support.h"
#include "vexel/scripting/js-bindings/manual/network/jsb_socketio.h"
#include "vexel/scripting/js-bindings/manual/network/jsb_websocket.h"
#include "vexel/scripting/js-bindings/manual/network/jsb_xmlhttprequest.h"

namespace {

using vexel_test::PeerProcess;

struct Peers {
    vexel_test::HttpTestServer http;
    std::unique_ptr<PeerProcess> ws;
    std::unique_ptr<PeerProcess> sio;
    int wsPort = 0;
    int sioPort = 0;
};

Peers* s_peers = nullptr;
bool s_finished = false;
std::mutex s_logMutex;
std::vector<std::string> s_logLines;

void captureLog(const char* line)
{
    std::string text = line;
    if (!text.empty() && text.back() == '\n') text.pop_back();
    std::lock_guard<std::mutex> lock(s_logMutex);
    s_logLines.push_back(text);
}

JS::Value linesToArray(JSContext* cx, const std::vector<std::string>& lines)
{
    JS::RootedObject array(cx, JS::NewArrayObject(cx, 0));
    for (uint32_t i = 0; array && i < lines.size(); ++i) {
        JS::RootedValue line(cx, std_string_to_jsval(cx, lines[i]));
        JS_SetElement(cx, array, i, line);
    }
    return array ? JS::ObjectValue(*array) : JS::NullValue();
}

bool net_finish(JSContext* cx, unsigned argc, JS::Value* vp)
{
    s_finished = true;
    JS::CallArgsFromVp(argc, vp).rval().setUndefined();
    return true;
}

bool net_gc(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS_GC(cx);
    JS::CallArgsFromVp(argc, vp).rval().setUndefined();
    return true;
}

bool net_peerLines(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    std::string name;
    if (argc != 1 || !jsval_to_std_string(cx, args[0], &name)) return false;
    PeerProcess* peer = name == "ws" ? s_peers->ws.get() : name == "sio" ? s_peers->sio.get() : nullptr;
    args.rval().set(linesToArray(cx, peer ? peer->lines() : std::vector<std::string>()));
    return true;
}

bool net_log(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    std::vector<std::string> lines;
    {
        std::lock_guard<std::mutex> lock(s_logMutex);
        lines = s_logLines;
        if (args.get(0).isTrue()) s_logLines.clear();
    }
    args.rval().set(linesToArray(cx, lines));
    return true;
}

void register_network_test_globals(JSContext* cx, JS::HandleObject global)
{
    static const JSFunctionSpec functions[] = {
        JS_FN("finish", net_finish, 0, 0), JS_FN("gc", net_gc, 0, 0), JS_FN("peerLines", net_peerLines, 1, 0),
        JS_FN("log", net_log, 1, 0), JS_FS_END};
    JS::RootedObject net(cx, JS_NewPlainObject(cx));
    if (!net || !JS_DefineFunctions(cx, net, functions)) return;
    JS_DefineProperty(cx, net, "http", s_peers->http.port(), JSPROP_ENUMERATE);
    JS_DefineProperty(cx, net, "ws", s_peers->wsPort, JSPROP_ENUMERATE);
    JS_DefineProperty(cx, net, "sio", s_peers->sioPort, JSPROP_ENUMERATE);
    JS_DefineProperty(cx, global, "__net", net, JSPROP_ENUMERATE);
}

class NetworkScripts : public vexel_test::ScriptHostTest {
protected:
    // One set of peers for every test of the suite: starting Node servers takes a while.
    static void SetUpTestSuite()
    {
        s_peers = new Peers();
        const std::string scratch = vexel_test::ownFolder("network-scripts");
        write(scratch + "/data.json", "{\"level\": 3, \"name\": \"caves\"}");
        s_peers->http.start(scratch);
        s_peers->ws = std::make_unique<PeerProcess>(vexel_test::nodePeer("ws-peer.js"));
        s_peers->sio = std::make_unique<PeerProcess>(vexel_test::nodePeer("socketio-peer.js"));
        s_peers->wsPort = s_peers->ws->waitForPort();
        s_peers->sioPort = s_peers->sio->waitForPort();
    }

    static void TearDownTestSuite()
    {
        delete s_peers;
        s_peers = nullptr;
    }

    void SetUp() override
    {
        startsEngine = false;
        ScriptHostTest::SetUp();
        ASSERT_GT(s_peers->http.port(), 0) << "the HTTP peer did not start";
        ASSERT_GT(s_peers->wsPort, 0) << "the WebSocket peer did not start";
        ASSERT_GT(s_peers->sioPort, 0) << "the Socket.IO peer did not start";
        vexel::FileUtils::getInstance()->setSearchPaths({std::string(VX_TEST_FIXTURES) + "/../scripts/", bundle});
        core->addRegistrationCallback(register_vexel_system);
        core->addRegistrationCallback(MinXmlHttpRequest::registerScriptClass);
        core->addRegistrationCallback(register_vexel_websocket);
        core->addRegistrationCallback(register_vexel_socketio);
        core->addRegistrationCallback(register_network_test_globals);
        start();
        s_finished = false;
        {
            std::lock_guard<std::mutex> lock(s_logMutex);
            s_logLines.clear();
        }
        // The director's console takes the log sink when it is made: it is made first.
        vexel::Director::getInstance();
        vexel::setLogSink(captureLog);
    }

    void TearDown() override
    {
        vexel::setLogSink(nullptr);
        ScriptHostTest::TearDown();
    }

    // Runs the script, then frames (with the frame's real time, as the display link gives it)
    // until it finishes; false when it failed, threw anywhere or did not finish in time.
    bool runNetworkScript(const std::string& name, double seconds = 60)
    {
        if (!core->runScriptFile("support/assert.js") || !core->runScriptFile("network/steps.js") ||
            !core->runScriptFile("network/" + name)) {
            ADD_FAILURE() << name << ": " << lastError();
            return false;
        }
        vexel::Scheduler* scheduler = vexel::Director::getInstance()->getScheduler();
        auto last = std::chrono::steady_clock::now();
        const auto deadline = last + std::chrono::duration<double>(seconds);
        while (!s_finished && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(4));
            const auto now = std::chrono::steady_clock::now();
            scheduler->update(std::chrono::duration<float>(now - last).count());
            last = now;
            vexel::PoolManager::getInstance()->getCurrentPool()->clear();
        }
        EXPECT_TRUE(s_finished) << name << " did not finish; it was at: " << eval("__steps.current");
        const std::string error = lastError();
        EXPECT_EQ(error, "<none>") << name;
        return s_finished && error == "<none>";
    }

    // Evaluates a snippet; false when it failed, with `pending` telling whether a script could
    // have caught the failure.
    bool evalFails(const std::string& source, bool* catchable)
    {
        JSAutoRealm realm(cx, core->getGlobalObject());
        JS::RootedValue result(cx);
        JS::CompileOptions options(cx);
        options.setFileAndLine("snippet", 1);
        JS::SourceText<mozilla::Utf8Unit> text;
        if (!text.init(cx, source.c_str(), source.size(), JS::SourceOwnership::Borrowed)) return false;
        const bool ok = JS::Evaluate(cx, options, text, &result);
        *catchable = JS_IsExceptionPending(cx);
        JS_ClearPendingException(cx);
        return !ok;
    }
};

} // namespace

TEST_F(NetworkScripts, XMLHttpRequestExchangesWithAServer)
{
    EXPECT_TRUE(runNetworkScript("xhr.js"));
}

TEST_F(NetworkScripts, WebSocketConnectsExchangesAndCloses)
{
    EXPECT_TRUE(runNetworkScript("websocket.js"));
}

TEST_F(NetworkScripts, SocketIOJoinsEmitsAndDisconnects)
{
    EXPECT_TRUE(runNetworkScript("socketio.js"));
    // Every client the script made has gone with its connection.
    EXPECT_EQ(vexel::network::SocketIO::getInstance()->getConnection("127.0.0.1:" + std::to_string(s_peers->sioPort)),
              nullptr);
}

// A body that is neither text nor bytes, and a header without a value, are refused with an
// exception the script can catch, and nothing is sent.
TEST_F(NetworkScripts, XMLHttpRequestRefusesBodiesItCannotSend)
{
    ASSERT_TRUE(core->runScriptFile("support/assert.js"));
    bool catchable = false;
    for (const char* body : {"null", "undefined", "{}", "42"}) {
        const std::string source = "var x = new XMLHttpRequest(); x.open('POST', 'http://127.0.0.1:" +
                                   std::to_string(s_peers->http.port()) + "/echo'); x.send(" + body + ");";
        EXPECT_TRUE(evalFails(source, &catchable)) << body;
        EXPECT_TRUE(catchable) << body;
    }
    EXPECT_TRUE(evalFails("var y = new XMLHttpRequest(); y.setRequestHeader('A');", &catchable));
    EXPECT_TRUE(catchable);
    EXPECT_TRUE(evalFails("y.getResponseHeader(3);", &catchable));
    EXPECT_TRUE(catchable);
    EXPECT_EQ(eval("var z = new XMLHttpRequest(); z.open('POST', 'http://127.0.0.1:1/'); "
                   "try { z.send({}); 'not refused'; } catch (e) { String(e.message); }"),
              "send : the call was refused");
    vexel::PoolManager::getInstance()->getCurrentPool()->clear();
    EXPECT_EQ(eval("typeof y.readyState"), "<error>") << "the native is gone with its frame";
}

TEST(NetworkScriptLog, UrlsLoseQueryFragmentAndCredentials)
{
    const std::pair<const char*, const char*> cases[] = {
        {"http://h/p?token=1", "http://h/p"},
        {"https://user:pw@h:8/p#part", "https://h:8/p"},
        {"http://h/a@b?c@d", "http://h/a@b"},
        {"user:pw@h/x", "h/x"},
        {"ws://h?x=@y", "ws://h"},
        {"http://h", "http://h"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(jsb_url_for_log(c.first), c.second) << c.first;
}
