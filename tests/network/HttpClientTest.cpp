#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "hostkit/foundation/Bundle.h"
#include "tests/support/ScratchFolder.h"
#include "vexel/core/VXDirector.h"
#include "vexel/core/VXLimits.h"
#include "vexel/core/VXScheduler.h"
#include "vexel/network/VXHttpClient.h"
#include "vexel/network/VXHttpCookie.h"
#include "vexel/platform/VXFileUtils.h"
#include "tests/support/HttpTestServer.h"

using namespace vexel;
using namespace vexel::network;

namespace {

struct Outcome {
    bool done = false;
    bool succeeded = false;
    int64_t code = 0;
    std::string header;
    std::string body;
    std::string error;
    std::thread::id thread;
};

class HttpClientTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        server = new vexel_test::HttpTestServer();
        ASSERT_TRUE(server->start(vexel_test::ownFolder("served")));
    }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }

    // Runs engine frames until the condition holds, at most 30 s.
    template <class Condition>
    bool pumpUntil(Condition condition)
    {
        Scheduler* scheduler = Director::getInstance()->getScheduler();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < deadline) {
            scheduler->update(0.016f);
            if (condition()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }

    // A request whose completion fills outcome.
    static HttpRequest* makeRequest(HttpRequest::Type type, const std::string& url, Outcome* outcome)
    {
        auto* request = new HttpRequest();
        request->setRequestType(type);
        request->setUrl(url);
        request->setCompletion([outcome](HttpClient*, HttpResponse* response) {
            outcome->done = true;
            outcome->succeeded = response->isSucceed();
            outcome->code = response->getResponseCode();
            outcome->header.assign(response->getResponseHeader()->begin(), response->getResponseHeader()->end());
            outcome->body.assign(response->getResponseData()->begin(), response->getResponseData()->end());
            outcome->error = response->getErrorBuffer();
            outcome->thread = std::this_thread::get_id();
        });
        return request;
    }

    Outcome fetch(HttpRequest::Type type, const std::string& url, const std::vector<std::string>& headers = {},
                  const std::string& body = "", bool hasBody = false)
    {
        Outcome outcome;
        HttpRequest* request = makeRequest(type, url, &outcome);
        request->setHeaders(headers);
        if (hasBody || !body.empty()) request->setBody(body.data(), body.size());
        HttpClient::getInstance()->send(request);
        request->release();
        EXPECT_TRUE(pumpUntil([&] { return outcome.done; })) << url;
        return outcome;
    }

    static vexel_test::HttpTestServer* server;
};

vexel_test::HttpTestServer* HttpClientTest::server = nullptr;

// The value the echo route reports for a header field, or "<none>".
std::string echoedHeader(const std::string& echo, const std::string& field)
{
    const std::string key = "[\"" + field + "\", \"";
    const size_t at = echo.find(key);
    if (at == std::string::npos) return "<none>";
    const size_t start = at + key.size();
    return echo.substr(start, echo.find('"', start) - start);
}

std::string echoedBody(const std::string& echo)
{
    const std::string key = "\"body\": \"";
    const size_t at = echo.find(key);
    if (at == std::string::npos) return "<none>";
    const size_t start = at + key.size();
    return echo.substr(start, echo.find('"', start) - start);
}

long peakResidentKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

TEST_F(HttpClientTest, QueuedRequestsCompleteInOrderOnTheEngineThread)
{
    Outcome slow, quick;
    HttpRequest* first = makeRequest(HttpRequest::Type::GET, server->url("/slow/300"), &slow);
    HttpRequest* second = makeRequest(HttpRequest::Type::GET, server->url("/status/200"), &quick);
    std::vector<std::string> order;
    first->setTag("first");
    second->setTag("second");
    for (HttpRequest* request : {first, second}) {
        auto fill = request->getCallback();
        request->setCompletion([fill, &order](HttpClient* client, HttpResponse* response) {
            order.push_back(response->getHttpRequest()->getTag());
            fill(client, response);
        });
        HttpClient::getInstance()->send(request);
        request->release();
    }
    ASSERT_TRUE(pumpUntil([&] { return slow.done && quick.done; }));
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(slow.thread, std::this_thread::get_id());
    EXPECT_EQ(quick.thread, std::this_thread::get_id());
    EXPECT_EQ(slow.body, "slow");
}

TEST_F(HttpClientTest, ImmediateRequestIsNotHeldBehindALongQueuedOne)
{
    Outcome queued, immediate;
    HttpRequest* longRequest = makeRequest(HttpRequest::Type::GET, server->url("/slow/1500"), &queued);
    HttpRequest* shortRequest = makeRequest(HttpRequest::Type::GET, server->url("/status/201"), &immediate);
    HttpClient::getInstance()->send(longRequest);
    HttpClient::getInstance()->sendImmediate(shortRequest);
    longRequest->release();
    shortRequest->release();
    ASSERT_TRUE(pumpUntil([&] { return immediate.done; }));
    EXPECT_FALSE(queued.done);
    EXPECT_EQ(immediate.code, 201);
    EXPECT_TRUE(pumpUntil([&] { return queued.done; }));
}

TEST_F(HttpClientTest, CompletionsGoThroughTheSchedulerTheDirectorHasWhenTheTransferEnds)
{
    // The client was made with the director's first scheduler, which the director gives up while
    // both transfers run (as a purged or restarted director does, and as one given another does);
    // the first is kept alive, so a completion sent to it would wait for ever.
    HttpClient::getInstance();
    Outcome queued, immediate;
    HttpRequest* first = makeRequest(HttpRequest::Type::GET, server->url("/slow/300"), &queued);
    HttpRequest* second = makeRequest(HttpRequest::Type::GET, server->url("/slow/300"), &immediate);
    HttpClient::getInstance()->send(first);
    HttpClient::getInstance()->sendImmediate(second);
    first->release();
    second->release();
    Scheduler* before = Director::getInstance()->getScheduler();
    before->retain();
    auto* next = new Scheduler();
    Director::getInstance()->setScheduler(next);
    next->release();
    EXPECT_TRUE(pumpUntil([&] { return queued.done && immediate.done; }));
    Director::getInstance()->setScheduler(before);
    before->release();
    EXPECT_EQ(queued.body, "slow");
    EXPECT_EQ(immediate.body, "slow");
    EXPECT_EQ(immediate.thread, std::this_thread::get_id());
}

TEST_F(HttpClientTest, StatusLineHeadersAndBodyOfSuccessesAndErrorStatuses)
{
    struct Case {
        int code;
        const char* statusLine;
    } cases[] = {{200, "HTTP/1.1 200 OK\n"}, {404, "HTTP/1.1 404 Not Found\n"}, {500, "HTTP/1.1 500 Internal Server Error\n"}};
    for (const Case& c : cases) {
        const Outcome outcome = fetch(HttpRequest::Type::GET, server->url("/status/" + std::to_string(c.code)));
        EXPECT_TRUE(outcome.succeeded) << c.code;
        EXPECT_EQ(outcome.code, c.code);
        EXPECT_EQ(outcome.header.compare(0, strlen(c.statusLine), c.statusLine), 0) << outcome.header;
        EXPECT_NE(outcome.header.find("\nX-Test: yes"), std::string::npos) << outcome.header;
        EXPECT_NE(outcome.header.back(), '\n');
        EXPECT_EQ(outcome.body, "status " + std::to_string(c.code));
    }
}

TEST_F(HttpClientTest, MethodsBodiesAndHeadersReachTheServerAsGiven)
{
    const std::string echo = server->url("/echo");
    Outcome post = fetch(HttpRequest::Type::POST, echo, {"A: 1", "X-Same:1", "x-same:2", "Plain"}, "a=1&b=2");
    EXPECT_NE(post.body.find("\"method\": \"POST\""), std::string::npos);
    EXPECT_EQ(echoedBody(post.body), "a=1&b=2");
    EXPECT_EQ(echoedHeader(post.body, "A"), "1");
    EXPECT_EQ(echoedHeader(post.body, "X-Same"), "2") << "a later entry of a field replaces the earlier";
    EXPECT_EQ(echoedHeader(post.body, "x-same"), "<none>");
    EXPECT_EQ(echoedHeader(post.body, "Plain"), "Plain");

    Outcome put = fetch(HttpRequest::Type::PUT, echo, {"Content-Type: text/plain"}, "payload");
    EXPECT_NE(put.body.find("\"method\": \"PUT\""), std::string::npos);
    EXPECT_EQ(echoedHeader(put.body, "Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(echoedBody(put.body), "payload");

    Outcome emptyPost = fetch(HttpRequest::Type::POST, echo, {}, "", true);
    EXPECT_EQ(echoedBody(emptyPost.body), "");
    EXPECT_EQ(echoedHeader(emptyPost.body, "Content-Length"), "0");

    for (HttpRequest::Type type : {HttpRequest::Type::GET, HttpRequest::Type::DELETE, HttpRequest::Type::UNKNOWN}) {
        Outcome outcome = fetch(type, echo, {}, "ignored");
        const char* method = type == HttpRequest::Type::DELETE ? "DELETE" : "GET";
        EXPECT_NE(outcome.body.find(std::string("\"method\": \"") + method + "\""), std::string::npos) << outcome.body;
        EXPECT_EQ(echoedBody(outcome.body), "") << "no body for " << method;
    }
}

TEST_F(HttpClientTest, AHeaderValueCannotAddLinesToTheRequest)
{
    Outcome outcome = fetch(HttpRequest::Type::GET, server->url("/echo"), {"X-Evil: a\r\nInjected: b", "X-Fine: ok"});
    EXPECT_EQ(echoedHeader(outcome.body, "Injected"), "<none>");
    EXPECT_EQ(echoedHeader(outcome.body, "X-Evil"), "<none>");
    EXPECT_EQ(echoedHeader(outcome.body, "X-Fine"), "ok");
}

TEST_F(HttpClientTest, RedirectsAreFollowedAndChunkedBodiesGathered)
{
    Outcome redirected = fetch(HttpRequest::Type::GET, server->url("/redirect/3"));
    EXPECT_EQ(redirected.code, 200);
    EXPECT_EQ(redirected.body, "arrived");
    Outcome chunked = fetch(HttpRequest::Type::GET, server->url("/chunked"));
    EXPECT_EQ(chunked.code, 200);
    EXPECT_EQ(chunked.body, "part0;part1;part2;part3;part4;");
}

TEST_F(HttpClientTest, FailedTransfersArriveWithCodeMinusOneAndTheirReason)
{
    vexel_test::HttpTestServer closed;
    ASSERT_TRUE(closed.start(vexel_test::ownFolder("served")));
    const std::string closedUrl = closed.url("/status/200");
    closed.stop();

    HttpClient::getInstance()->setTimeoutForConnect(2);
    struct Case {
        std::string url;
        const char* reason;
    } cases[] = {
        {closedUrl, "Could not connect to the server."},
        {server->url("/drop/100000"), "The network connection was lost."},
        {server->url("/stall/100000"), "The request timed out."},
    };
    for (const Case& c : cases) {
        const Outcome outcome = fetch(HttpRequest::Type::GET, c.url);
        EXPECT_FALSE(outcome.succeeded) << c.url;
        EXPECT_EQ(outcome.code, -1) << c.url;
        EXPECT_EQ(outcome.error.compare(0, strlen(c.reason), c.reason), 0) << outcome.error;
    }
    HttpClient::getInstance()->setTimeoutForConnect(30);
}

namespace {
class CountingTarget : public Ref {
public:
    void onResponse(HttpClient*, HttpResponse*) { ++calls; }
    int calls = 0;
};
} // namespace

TEST_F(HttpClientTest, TheCallbackWinsOverTheSelectorAndTheTargetIsReleasedWithTheRequest)
{
    auto* target = new CountingTarget();
    bool callbackRan = false;
    auto* request = new HttpRequest();
    request->setRequestType(HttpRequest::Type::GET);
    request->setUrl(server->url("/status/200"));
    request->setCompletion(target, httpresponse_selector(CountingTarget::onResponse));
    request->setCompletion([&](HttpClient*, HttpResponse*) { callbackRan = true; });
    EXPECT_EQ(target->getReferenceCount(), 2u);
    HttpClient::getInstance()->send(request);
    request->release();
    ASSERT_TRUE(pumpUntil([&] { return callbackRan; }));
    EXPECT_EQ(target->calls, 0);
    EXPECT_EQ(target->getReferenceCount(), 1u) << "the request is gone and gave its reference back";
    target->release();
}

TEST_F(HttpClientTest, LargeBodyIsHeldOnceInMemory)
{
    const size_t size = 48u << 20;
    const long before = peakResidentKiB();
    long grown = 0;
    bool done = false, intact = false;
    auto* request = new HttpRequest();
    request->setRequestType(HttpRequest::Type::GET);
    request->setUrl(server->url("/pattern/" + std::to_string(size)));
    request->setCompletion([&](HttpClient*, HttpResponse* response) {
        grown = peakResidentKiB() - before;
        const std::vector<char>& body = *response->getResponseData();
        intact = body.size() == size &&
                 std::string(body.begin(), body.begin() + 70000) == vexel_test::testPattern(0, 70000) &&
                 std::string(body.end() - 70000, body.end()) == vexel_test::testPattern(size - 70000, 70000);
        done = true;
    });
    HttpClient::getInstance()->send(request);
    request->release();
    ASSERT_TRUE(pumpUntil([&] { return done; }));
    EXPECT_TRUE(intact);
    // One body in memory, not the transfer's buffer and a copy of it. The address sanitizer keeps
    // freed blocks in quarantine and pads every block, so only a plain build can measure this.
#if !defined(__SANITIZE_ADDRESS__)
    EXPECT_LT(grown, static_cast<long>(size / 1024 * 5 / 4)) << grown << " KiB";
#endif
}

// A body is kept whole in memory up to the engine's limit: one byte more, announced by the server
// or sent without a length, fails the transfer with its reason, and nothing of it is kept.
TEST_F(HttpClientTest, ABodyPastTheLimitFailsTheTransfer)
{
    const long long over = vexel::limits::kMaxHttpResponseBytes + 1;
    const std::string reason = "The response is larger than " + std::to_string(vexel::limits::kMaxHttpResponseBytes) + " bytes.";
    for (const char* route : {"/pattern/", "/nolength/"}) {
        const Outcome outcome = fetch(HttpRequest::Type::GET, server->url(route + std::to_string(over)));
        EXPECT_FALSE(outcome.succeeded) << route;
        EXPECT_EQ(outcome.code, -1) << route;
        EXPECT_EQ(outcome.error, reason) << route;
        EXPECT_TRUE(outcome.body.empty()) << route;
    }
    const Outcome after = fetch(HttpRequest::Type::GET, server->url("/status/200"));
    EXPECT_TRUE(after.succeeded) << "the client goes on";
    EXPECT_EQ(after.body, "status 200");
}

TEST_F(HttpClientTest, TlsServersMustBeTrusted)
{
    vexel_test::HttpTestServer tls;
    const std::string scratch = vexel_test::ownFolder("http-tls");
    ASSERT_TRUE(tls.start(vexel_test::ownFolder("served"), true, scratch));

    const Outcome refused = fetch(HttpRequest::Type::GET, tls.url("/status/200"));
    EXPECT_FALSE(refused.succeeded);
    EXPECT_EQ(refused.code, -1);
    EXPECT_NE(refused.error.find("SSL error"), std::string::npos) << refused.error;

    // The certificate as a bundle resource of type "der" adds to the system's anchors.
    const std::string bundle = scratch + "/bundle";
    vexel_test::freshFolder(bundle);
    std::filesystem::copy_file(tls.certificateDer(), bundle + "/loopback.der");
    const std::string oldRoot = hostkit::Bundle::main().resourcePath();
    hostkit::Bundle::main().setResourcePath(bundle);
    HttpClient::getInstance()->setSSLVerification("loopback.der");
    const Outcome trusted = fetch(HttpRequest::Type::GET, tls.url("/status/200"));
    HttpClient::getInstance()->setSSLVerification("");
    hostkit::Bundle::main().setResourcePath(oldRoot);
    EXPECT_TRUE(trusted.succeeded) << trusted.error;
    EXPECT_EQ(trusted.body, "status 200");
}

TEST_F(HttpClientTest, CookiesOfResponsesAreKeptInAnOwnerOnlyFileAndSentBack)
{
    FileUtils* files = FileUtils::getInstance();
    const std::string writable = files->getWritablePath();
    EXPECT_FALSE(HttpClient::getInstance()->enableCookies("../outside.txt"));
    ASSERT_TRUE(HttpClient::getInstance()->enableCookies("http-test-cookies.txt"));
    fetch(HttpRequest::Type::GET, server->url("/cookies"));

    HttpCookie* cookies = HttpClient::getInstance()->getCookie();
    ASSERT_NE(cookies, nullptr);
    std::vector<std::string> names;
    for (const CookieEntry& entry : cookies->getCookies()) {
        names.push_back(entry.name);
        EXPECT_EQ(entry.domain, "127.0.0.1");
        if (entry.name == "second") {
            EXPECT_EQ(entry.expires, "4096250880");
        }
        if (entry.name == "first") {
            EXPECT_EQ(entry.expires, "0");
        }
    }
    EXPECT_EQ(names, (std::vector<std::string>{"first", "second", "safe"}));

    const std::string path = writable + "http-test-cookies.txt";
    struct stat info{};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str().rfind("# Netscape HTTP Cookie File\n", 0), 0u);
    EXPECT_NE(text.str().find("127.0.0.1\tTRUE\t/\tFALSE\t4096250880\tsecond\t2\n"), std::string::npos);

    // The secure cookie stays off plain http.
    const Outcome echo = fetch(HttpRequest::Type::GET, server->url("/echo"));
    const std::string sent = echoedHeader(echo.body, "Cookie");
    EXPECT_NE(sent.find("first=1"), std::string::npos) << sent;
    EXPECT_NE(sent.find("second=2"), std::string::npos) << sent;
    EXPECT_EQ(sent.find("safe=3"), std::string::npos) << sent;
}

TEST(HttpCookie, EntriesAreKeyedByDomainPathAndNameAndMatchedByTheCookieRules)
{
    HttpCookie list;
    auto entry = [](const std::string& domain, const std::string& path, const std::string& name,
                    const std::string& value, bool secure = false, const std::string& expires = "0") {
        CookieEntry e;
        e.domain = domain;
        e.path = path;
        e.name = name;
        e.value = value;
        e.secure = secure;
        e.expires = expires;
        return e;
    };
    EXPECT_TRUE(list.addOrReplaceCookie(entry("example.com", "/", "a", "1")));
    EXPECT_TRUE(list.addOrReplaceCookie(entry("example.com", "/", "b", "2")));
    EXPECT_TRUE(list.addOrReplaceCookie(entry("example.com", "/", "a", "3")));
    EXPECT_TRUE(list.addOrReplaceCookie(entry("example.com", "/shop", "s", "4", true)));
    EXPECT_TRUE(list.addOrReplaceCookie(entry("example.com", "/", "old", "5", false, "1000")));
    EXPECT_FALSE(list.addOrReplaceCookie(entry("example.com", "/", "tab", "x\ty")));
    EXPECT_FALSE(list.addOrReplaceCookie(entry("example.com", "/", "line", "x\ny")));
    ASSERT_EQ(list.getCookies().size(), 4u);
    EXPECT_EQ(list.getCookies()[0].value, "3");

    auto namesFor = [&](const std::string& url) {
        std::string names;
        for (const CookieEntry& e : list.findMatchingCookies(url)) names += e.name;
        return names;
    };
    EXPECT_EQ(namesFor("http://example.com/"), "ab");
    EXPECT_EQ(namesFor("http://www.example.com/x"), "ab");
    EXPECT_EQ(namesFor("https://example.com/shop/cart"), "abs");
    EXPECT_EQ(namesFor("http://example.com/shop/cart"), "ab") << "secure cookies need https";
    EXPECT_EQ(namesFor("https://example.com/shopping"), "ab") << "a path matches at a '/' only";
    EXPECT_EQ(namesFor("http://badexample.com/"), "");
    EXPECT_EQ(namesFor("http://other.org/example.com?example.com"), "");
    CookieEntry first;
    EXPECT_TRUE(list.findMatchingCookie("http://example.com/", &first));
    EXPECT_EQ(first.name, "a");
}

TEST(HttpCookie, AnEmptyListWritesTheHeaderOnly)
{
    const std::string dir = vexel_test::ownFolder("http-cookie-file");
    HttpCookie list;
    list.setCookieFileName(dir + "/cookies.txt");
    ASSERT_TRUE(list.writeFile());
    std::ifstream in(dir + "/cookies.txt");
    std::stringstream text;
    text << in.rdbuf();
    const std::string written = text.str();
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 5);
    EXPECT_FALSE(std::filesystem::exists(dir + "/cookies.txt.temp"));

    list.setCookieFileName(dir + "/missing-folder/cookies.txt");
    EXPECT_FALSE(list.writeFile());
}
