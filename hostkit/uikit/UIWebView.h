#pragma once

#include <string>

namespace hostkit {

// UIKit's web view is not provided: only the types of its delegate protocol exist, so that a class
// can adopt the protocol.
class UIWebView;

struct NSURLRequest {
    std::string URL;
};

struct NSError {
    long code = 0;
    std::string localizedDescription;
};

enum : int {
    UIWebViewNavigationTypeLinkClicked = 0,
    UIWebViewNavigationTypeFormSubmitted = 1,
    UIWebViewNavigationTypeBackForward = 2,
    UIWebViewNavigationTypeReload = 3,
    UIWebViewNavigationTypeFormResubmitted = 4,
    UIWebViewNavigationTypeOther = 5,
};

class UIWebViewDelegate {
public:
    virtual ~UIWebViewDelegate() = default;
    virtual bool webViewShouldStartLoadWithRequest(UIWebView* webView, const NSURLRequest& request, int navigationType) = 0;
    virtual void webViewDidFinishLoad(UIWebView* webView) = 0;
    virtual void webViewDidFailLoadWithError(UIWebView* webView, const NSError& error) = 0;
};

} // namespace hostkit
