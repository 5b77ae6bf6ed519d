#include "hostkit/url_loading/URLConnection.h"

#include <curl/curl.h>
#include <strings.h>

#include <cstdlib>
#include <mutex>

#include "hostkit/security/ServerTrust.h"
#include "hostkit/url_loading/HTTPCookieStorage.h"

namespace hostkit {

void URLRequest::setValueForHTTPHeaderField(const std::string& value, const std::string& field)
{
    for (auto& header : _headers) {
        if (strcasecmp(header.first.c_str(), field.c_str()) == 0) {
            header.second = value;
            return;
        }
    }
    _headers.emplace_back(field, value);
}

namespace {

void initialiseCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string trimmedHeaderText(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    const size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// One transfer: gathers each response's header block and hands the final one to the delegate
// before its first data, or at the end when it had no body.
struct URLTransfer {
    URLConnectionDelegate* delegate = nullptr;
    HTTPURLResponse pending;
    bool inHeaderBlock = false;
    bool pendingDelivered = true;

    void deliverPending()
    {
        if (pendingDelivered) return;
        pendingDelivered = true;
        delegate->connectionDidReceiveResponse(pending);
    }
};

size_t onURLTransferHeaderLine(char* data, size_t size, size_t count, void* userData)
{
    auto* transfer = static_cast<URLTransfer*>(userData);
    const size_t length = size * count;
    const std::string line(data, length);
    if (line.compare(0, 5, "HTTP/") == 0) {
        transfer->pending = HTTPURLResponse();
        const size_t space = line.find(' ');
        if (space != std::string::npos) transfer->pending.statusCode = std::strtol(line.c_str() + space + 1, nullptr, 10);
        transfer->inHeaderBlock = true;
        return length;
    }
    const std::string text = trimmedHeaderText(line);
    if (text.empty()) {
        // The end of a header block: informational answers (1xx) are not responses.
        if (transfer->inHeaderBlock && transfer->pending.statusCode >= 200) transfer->pendingDelivered = false;
        transfer->inHeaderBlock = false;
        return length;
    }
    const size_t colon = text.find(':');
    if (colon == std::string::npos) return length;
    const std::string field = trimmedHeaderText(text.substr(0, colon));
    const std::string value = trimmedHeaderText(text.substr(colon + 1));
    if (strcasecmp(field.c_str(), "Set-Cookie") == 0) transfer->pending.setCookieLines.push_back(value);
    if (strcasecmp(field.c_str(), "Content-Length") == 0) {
        transfer->pending.expectedContentLength = std::strtoll(value.c_str(), nullptr, 10);
    }
    for (auto& header : transfer->pending.allHeaderFields) {
        if (strcasecmp(header.first.c_str(), field.c_str()) == 0) {
            header.second += ", " + value;
            return length;
        }
    }
    transfer->pending.allHeaderFields.emplace_back(field, value);
    return length;
}

size_t onURLTransferData(char* data, size_t size, size_t count, void* userData)
{
    auto* transfer = static_cast<URLTransfer*>(userData);
    transfer->deliverPending();
    // Fewer bytes taken than given ends the transfer.
    if (transfer->delegate->connectionCancelled()) return 0;
    transfer->delegate->connectionDidReceiveData(data, size * count);
    return transfer->delegate->connectionCancelled() ? 0 : size * count;
}

// The platform's descriptions of the failures a transfer meets, with libcurl's detail after them.
std::string describeFailure(CURLcode code, const char* detail)
{
    const char* text = nullptr;
    switch (code) {
    case CURLE_COULDNT_CONNECT: text = "Could not connect to the server."; break;
    case CURLE_OPERATION_TIMEDOUT: text = "The request timed out."; break;
    case CURLE_COULDNT_RESOLVE_HOST: text = "A server with the specified hostname could not be found."; break;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CACERT_BADFILE:
        text = "An SSL error has occurred and a secure connection to the server cannot be made.";
        break;
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_GOT_NOTHING: text = "The network connection was lost."; break;
    case CURLE_TOO_MANY_REDIRECTS: text = "too many HTTP redirects"; break;
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL: text = "unsupported URL"; break;
    default: text = curl_easy_strerror(code); break;
    }
    std::string description = text;
    if (detail && detail[0]) description += std::string(" (") + detail + ")";
    return description;
}

// Header fields with a line break would let a value add lines of its own to the request.
bool isSafeHeaderText(const std::string& text) { return text.find_first_of("\r\n") == std::string::npos; }

} // namespace

void runURLConnection(const URLRequest& request, URLConnectionDelegate& delegate)
{
    initialiseCurlOnce();
    CURL* handle = curl_easy_init();
    if (!handle) {
        delegate.connectionDidFailWithError("The connection could not be created.");
        return;
    }
    delegate._cancelled = false;
    URLTransfer transfer;
    transfer.delegate = &delegate;
    char errorBuffer[CURL_ERROR_SIZE] = {0};
    const ServerTrust trust(request.anchorCertificate());

    curl_easy_setopt(handle, CURLOPT_URL, request.url().c_str());
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, 16L);
    curl_easy_setopt(handle, CURLOPT_ACCEPT_ENCODING, ""); // the platform decodes gzip and deflate
    curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, onURLTransferHeaderLine);
    curl_easy_setopt(handle, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, onURLTransferData);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);
    const long timeout = request.timeoutInterval() > 0 ? static_cast<long>(request.timeoutInterval() + 0.5) : 0;
    if (timeout > 0) {
        curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, timeout);
        curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, timeout);
    }
    trust.applyTo(handle);

    const std::string& method = request.httpMethod();
    const std::vector<char>& body = request.httpBody();
    if (method == "POST") {
        curl_easy_setopt(handle, CURLOPT_POST, 1L);
    } else if (!method.empty() && method != "GET") {
        curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, method.c_str());
    }
    if (!body.empty() && method != "GET" && !method.empty()) {
        curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        curl_easy_setopt(handle, CURLOPT_POSTFIELDS, body.data());
    } else if (method == "POST") {
        curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(0));
        curl_easy_setopt(handle, CURLOPT_POSTFIELDS, "");
    }

    curl_slist* headers = curl_slist_append(nullptr, "Expect:"); // no 100-continue round trip
    bool ownCookie = false;
    for (const auto& header : request.allHTTPHeaderFields()) {
        if (!isSafeHeaderText(header.first) || !isSafeHeaderText(header.second) || header.first.empty()) continue;
        if (strcasecmp(header.first.c_str(), "Cookie") == 0) ownCookie = true;
        // An empty value is written "Field;" so that libcurl sends it rather than removing the field.
        const std::string line = header.second.empty() ? header.first + ";" : header.first + ":" + header.second;
        headers = curl_slist_append(headers, line.c_str());
    }
    if (!ownCookie) {
        std::string cookieLine;
        for (const HTTPCookie& cookie : HTTPCookieStorage::shared().cookiesForURL(request.url())) {
            if (!isSafeHeaderText(cookie.name) || !isSafeHeaderText(cookie.value)) continue;
            cookieLine += (cookieLine.empty() ? "" : "; ") + cookie.name + "=" + cookie.value;
        }
        if (!cookieLine.empty()) headers = curl_slist_append(headers, ("Cookie: " + cookieLine).c_str());
    }
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers);

    const CURLcode result = curl_easy_perform(handle);
    if (delegate.connectionCancelled()) {
        // A cancelled transfer says nothing more.
    } else if (result == CURLE_OK) {
        transfer.deliverPending();
        delegate.connectionDidFinishLoading();
    } else {
        delegate.connectionDidFailWithError(describeFailure(result, errorBuffer));
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(handle);
}

std::string localizedStringForStatusCode(long statusCode)
{
    switch (statusCode) {
    case 100: return "Continue";
    case 101: return "Switching Protocols";
    case 200: return "OK";
    case 201: return "Created";
    case 202: return "Accepted";
    case 203: return "Non-Authoritative Information";
    case 204: return "No Content";
    case 205: return "Reset Content";
    case 206: return "Partial Content";
    case 300: return "Multiple Choices";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 303: return "See Other";
    case 304: return "Not Modified";
    case 307: return "Temporary Redirect";
    case 308: return "Permanent Redirect";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 402: return "Payment Required";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 406: return "Not Acceptable";
    case 407: return "Proxy Authentication Required";
    case 408: return "Request Timeout";
    case 409: return "Conflict";
    case 410: return "Gone";
    case 411: return "Length Required";
    case 412: return "Precondition Failed";
    case 413: return "Content Too Large";
    case 414: return "URI Too Long";
    case 415: return "Unsupported Media Type";
    case 416: return "Range Not Satisfiable";
    case 417: return "Expectation Failed";
    case 422: return "Unprocessable Content";
    case 426: return "Upgrade Required";
    case 429: return "Too Many Requests";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    case 504: return "Gateway Timeout";
    case 505: return "HTTP Version Not Supported";
    default: return "";
    }
}

} // namespace hostkit
