#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/ui/ios/VXUIWebViewWrapper.h"

using vexel::experimental::ui::UIWebViewWrapper;

namespace {

TEST(WebView, EveryCommandIsIgnoredAndEveryQueryAnswersNo)
{
    UIWebViewWrapper* web = UIWebViewWrapper::webViewWrapper();
    ASSERT_NE(web, nullptr);
    EXPECT_FALSE(web->jsScheme().has_value());
    EXPECT_FALSE(web->shouldStartLoading);
    EXPECT_FALSE(web->didFinishLoading);
    EXPECT_FALSE(web->didFailLoading);

    int calls = 0;
    web->shouldStartLoading = [&](const std::string&) { ++calls; return true; };
    web->didFinishLoading = [&](const std::string&) { ++calls; };
    web->didFailLoading = [&](const std::string&) { ++calls; };
    web->onJsCallback = [&](const std::string&) { ++calls; };
    web->setJsScheme(std::string("vexel"));
    EXPECT_EQ(web->jsScheme(), std::optional<std::string>("vexel"));

    const std::vector<std::pair<const char*, std::function<void()>>> commands = {
        {"setupWebView", [&] { web->setupWebView(); }},
        {"setVisible", [&] { web->setVisible(true); }},
        {"setFrame", [&] { web->setFrameWithX(1, 2, 3, 4); }},
        {"setJavascriptInterfaceScheme", [&] { web->setJavascriptInterfaceScheme("other"); }},
        {"loadData", [&] { web->loadData("<p>", "text/html", "utf-8", "http://127.0.0.1/"); }},
        {"loadHTMLString", [&] { web->loadHTMLString("<p>hi</p>", ""); }},
        {"loadUrl", [&] { web->loadUrl("http://127.0.0.1/a"); }},
        {"loadFile", [&] { web->loadFile("/tmp/page.html"); }},
        {"reload", [&] { web->reload(); }},
        {"goBack", [&] { web->goBack(); }},
        {"goForward", [&] { web->goForward(); }},
        {"evaluateJS", [&] { web->evaluateJS("vexel://call"); }},
        {"setScalesPageToFit", [&] { web->setScalesPageToFit(true); }},
        {"stopLoading", [&] { web->stopLoading(); }},
        {"didFinishLoad", [&] { web->webViewDidFinishLoad(nullptr); }},
        {"didFailLoad", [&] { web->webViewDidFailLoadWithError(nullptr, hostkit::NSError{-1, "failed"}); }},
    };
    for (const auto& [name, command] : commands) {
        command();
        EXPECT_FALSE(web->canGoBack()) << name;
        EXPECT_FALSE(web->canGoForward()) << name;
        EXPECT_FALSE(web->webViewShouldStartLoadWithRequest(nullptr, hostkit::NSURLRequest{"http://127.0.0.1/"},
                                                            hostkit::UIWebViewNavigationTypeLinkClicked))
            << name;
        EXPECT_EQ(web->jsScheme(), std::optional<std::string>("vexel")) << name;
    }
    EXPECT_EQ(calls, 0);
    vexel::PoolManager::getInstance()->getCurrentPool()->clear();
}

} // namespace
