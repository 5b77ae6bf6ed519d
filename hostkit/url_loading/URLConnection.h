#pragma once

#include <string>
#include <utility>
#include <vector>

namespace hostkit {

using HTTPHeaderFields = std::vector<std::pair<std::string, std::string>>;

// A request of the URL loading system. Caches are never used: every request goes to the server.
class URLRequest {
public:
    explicit URLRequest(const std::string& url) : _url(url) {}

    const std::string& url() const { return _url; }
    // Empty means the default method, GET.
    void setHTTPMethod(const std::string& method) { _method = method; }
    const std::string& httpMethod() const { return _method; }
    // A field set before (compared without case) gets the new value in its old place.
    void setValueForHTTPHeaderField(const std::string& value, const std::string& field);
    const HTTPHeaderFields& allHTTPHeaderFields() const { return _headers; }
    void setHTTPBody(const std::vector<char>& body) { _body = body; }
    const std::vector<char>& httpBody() const { return _body; }
    // Seconds that connecting, or waiting for the next bytes, may take before the request fails.
    void setTimeoutInterval(double seconds) { _timeout = seconds; }
    double timeoutInterval() const { return _timeout; }
    // A DER certificate trusted for this request besides the system's anchors.
    void setAnchorCertificate(const std::vector<unsigned char>& der) { _anchor = der; }
    const std::vector<unsigned char>& anchorCertificate() const { return _anchor; }

private:
    std::string _url;
    std::string _method;
    HTTPHeaderFields _headers;
    std::vector<char> _body;
    double _timeout = 60;
    std::vector<unsigned char> _anchor;
};

// The final response of a request (after redirects). Header fields keep the server's spelling and
// order; a field sent twice is combined with ", " as the platform does. Set-Cookie lines are kept
// apart as well, since their dates hold commas.
struct HTTPURLResponse {
    long statusCode = 0;
    HTTPHeaderFields allHeaderFields;
    std::vector<std::string> setCookieLines;
    long long expectedContentLength = -1; // -1 when the server sent no length
};

// Hears one transfer: responses and data as they come, then exactly one of the failure and the
// finish. A response after data (a later response of the same transfer) starts the body anew.
// A delegate that cancels the transfer from one of its messages hears nothing more of it.
class URLConnectionDelegate {
public:
    virtual ~URLConnectionDelegate() = default;
    virtual void connectionDidReceiveResponse(const HTTPURLResponse& response) = 0;
    virtual void connectionDidReceiveData(const char* bytes, size_t length) = 0;
    virtual void connectionDidFailWithError(const std::string& localizedDescription) = 0;
    virtual void connectionDidFinishLoading() = 0;

    bool connectionCancelled() const { return _cancelled; }

protected:
    // Stops the running transfer, as the platform's cancel does.
    void cancelConnection() { _cancelled = true; }

private:
    friend void runURLConnection(const URLRequest& request, URLConnectionDelegate& delegate);
    bool _cancelled = false;
};

// Runs the request to its end on the calling thread. Redirects are followed (at most 16); TLS
// servers must pass trust evaluation (hostkit/security); cookies of the shared storage that match
// the URL are sent unless the request sets its own Cookie field.
void runURLConnection(const URLRequest& request, URLConnectionDelegate& delegate);

// The status text of an HTTP status code; "" for a code the table lacks.
std::string localizedStringForStatusCode(long statusCode);

} // namespace hostkit
