// jsb.loadRemoteImg in the real host against an HTTP server on 127.0.0.1 that the suite starts, which
// serves "red.png" (8 x 8) and "page.txt" from a folder of the suite's own. The script reaches the
// server's base URL as __remote.base and the requests it has seen as __remote.requests().
#include <js/PropertyAndElement.h>

#include <memory>
#include <string>
#include <vector>

#include "hostkit/uikit/ImageEncoding.h"
#include "jsb_vexel_extension_auto.hpp"
#include "tests/bindings/BindingScriptTest.h"
#include "tests/support/FileContents.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/ScratchFolder.h"
#include "vexel/network/VXDownloader.h"
#include "vexel/scripting/js-bindings/auto/VXBindingSupport.h"
#include "vexel/scripting/js-bindings/manual/extension/jsb_vexel_extension_manual.h"

namespace vexel_test {

namespace {

HttpTestServer* s_remoteServer = nullptr;

bool remoteRequests(JSContext* cx, unsigned argc, JS::Value* vp)
{
    std::vector<unsigned char> stats(65536, 0);
    std::make_shared<vexel::network::Downloader>()->downloadToBufferSync(s_remoteServer->url("/stats"), stats.data(),
                                                                         static_cast<long>(stats.size() - 1));
    JS::CallArgsFromVp(argc, vp).rval().set(jsb::stringValue(cx, reinterpret_cast<const char*>(stats.data())));
    return true;
}

void registerRemoteHelpers(JSContext* cx, JS::HandleObject global)
{
    static const JSFunctionSpec helpers[] = {JS_FN("requests", remoteRequests, 0, 0), JS_FS_END};
    JS::RootedObject remote(cx, JS_NewPlainObject(cx));
    if (!remote || !JS_DefineFunctions(cx, remote, helpers)) return;
    JS::RootedValue base(cx, jsb::stringValue(cx, s_remoteServer->base()));
    JS_DefineProperty(cx, remote, "base", base, 0);
    JS_DefineProperty(cx, global, "__remote", remote, 0);
}

} // namespace

class RemoteImageScripts : public BindingScriptTest {
protected:
    static void SetUpTestSuite()
    {
        const std::string root = ownFolder("remote-image-root");
        std::vector<uint8_t> pixels(8 * 8 * 4, 255);
        for (size_t i = 0; i < pixels.size(); i += 4) pixels[i + 1] = pixels[i + 2] = 0;
        const std::vector<uint8_t> png = hostkit::encodePNG(pixels.data(), 8, 8, 4);
        writeFileContents(root + "/red.png", std::string(png.begin(), png.end()));
        writeFileContents(root + "/page.txt", "<html>no image here</html>");
        s_remoteServer = new HttpTestServer();
        if (!s_remoteServer->start(root)) {
            delete s_remoteServer;
            s_remoteServer = nullptr;
        }
    }
    static void TearDownTestSuite()
    {
        delete s_remoteServer;
        s_remoteServer = nullptr;
    }
    void addTestRegistrars(ScriptingCore* core) override
    {
        core->addRegistrationCallback(register_all_vexel_extension);
        core->addRegistrationCallback(register_all_vexel_extension_manual);
        core->addRegistrationCallback(registerRemoteHelpers);
    }
};

TEST_F(RemoteImageScripts, TexturesComeFromTheServerThenFromTheCache)
{
    ASSERT_NE(s_remoteServer, nullptr) << "the HTTP peer did not start";
    EXPECT_TRUE(runFile("remote_image.js"));
}

// The rules that keep outside answers in bounds.
TEST(RemoteImageRules, OnlyHttpUrlsAndBoundedAnswersAreFetched)
{
    for (const char* url : {"http://127.0.0.1/a.png", "HTTPS://example.test/b"}) EXPECT_TRUE(remoteImageUrlAllowed(url)) << url;
    for (const char* url : {"file:///etc/passwd", "ftp://h/a.png", "http://", "red.png", "javascript://x", ""})
        EXPECT_FALSE(remoteImageUrlAllowed(url)) << url;
    EXPECT_TRUE(remoteImageAnswerAccepted(1, 200));
    EXPECT_TRUE(remoteImageAnswerAccepted(kRemoteImageMaxBytes, 399));
    EXPECT_FALSE(remoteImageAnswerAccepted(kRemoteImageMaxBytes + 1.0, 200)) << "past the size limit";
    EXPECT_FALSE(remoteImageAnswerAccepted(0, 200));
    EXPECT_FALSE(remoteImageAnswerAccepted(-1, 200)) << "no length announced";
    EXPECT_FALSE(remoteImageAnswerAccepted(100, 404));
    EXPECT_FALSE(remoteImageAnswerAccepted(1e300, 200));
}

} // namespace vexel_test
