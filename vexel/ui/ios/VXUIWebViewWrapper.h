#pragma once

#include <functional>
#include <optional>
#include <string>

#include "hostkit/uikit/UIWebView.h"
#include "vexel/core/VXRef.h"

namespace vexel {
namespace experimental {
namespace ui {

// The platform half of the embedded web view. This system shows no web view: the wrapper makes no
// platform view, accepts and ignores every command, answers no to every query, and stores its
// callables without ever calling them.
class UIWebViewWrapper : public Ref, public hostkit::UIWebViewDelegate {
public:
    static UIWebViewWrapper* webViewWrapper();
    ~UIWebViewWrapper() override;

    bool init();

    const std::optional<std::string>& jsScheme() const { return _jsScheme; }
    void setJsScheme(const std::optional<std::string>& scheme) { _jsScheme = scheme; }

    std::function<bool(const std::string&)> shouldStartLoading;
    std::function<void(const std::string&)> didFinishLoading;
    std::function<void(const std::string&)> didFailLoading;
    std::function<void(const std::string&)> onJsCallback;

    void setupWebView() {}
    void setVisible(bool) {}
    void setFrameWithX(float, float, float, float) {}
    void setJavascriptInterfaceScheme(const std::string&) {}
    void loadData(const std::string&, const std::string&, const std::string&, const std::string&) {}
    void loadHTMLString(const std::string&, const std::string&) {}
    void loadUrl(const std::string&) {}
    void loadFile(const std::string&) {}
    void stopLoading() {}
    void reload() {}
    void goBack() {}
    void goForward() {}
    void evaluateJS(const std::string&) {}
    void setScalesPageToFit(bool) {}
    bool canGoBack() const { return false; }
    bool canGoForward() const { return false; }

    bool webViewShouldStartLoadWithRequest(hostkit::UIWebView*, const hostkit::NSURLRequest&, int) override
    {
        return false;
    }
    void webViewDidFinishLoad(hostkit::UIWebView*) override {}
    void webViewDidFailLoadWithError(hostkit::UIWebView*, const hostkit::NSError&) override {}

private:
    UIWebViewWrapper() = default;

    std::optional<std::string> _jsScheme;
};

} // namespace ui
} // namespace experimental
} // namespace vexel
