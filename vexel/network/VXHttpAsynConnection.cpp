#include "vexel/network/VXHttpAsynConnection.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "hostkit/foundation/Bundle.h"
#include "hostkit/url_loading/HTTPCookieStorage.h"
#include "vexel/core/VXLimits.h"
#include "vexel/network/VXHttpClient.h"
#include "vexel/network/VXHttpCookie.h"

namespace vexel {
namespace network {

namespace {

const size_t HTTP_MESSAGE_BUFFER_SIZE = 256;

// The failure of a body past the limit: the server announced it, or sent it.
std::string tooLargeBody()
{
    return "The response is larger than " + std::to_string(limits::kMaxHttpResponseBytes) + " bytes.";
}

void copyHttpMessage(char* buffer, const std::string& text)
{
    const size_t length = std::min(text.size(), HTTP_MESSAGE_BUFFER_SIZE - 1);
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
}

const char* httpMethodName(HttpRequest::Type type)
{
    switch (type) {
    case HttpRequest::Type::GET: return "GET";
    case HttpRequest::Type::POST: return "POST";
    case HttpRequest::Type::PUT: return "PUT";
    case HttpRequest::Type::DELETE: return "DELETE";
    default: return nullptr;
    }
}

std::vector<unsigned char> readHttpBundleCertificate(const std::string& name)
{
    const std::string path = hostkit::Bundle::main().pathForResource(name + ".der", "");
    std::vector<unsigned char> der;
    if (path.empty()) return der;
    std::ifstream in(path, std::ios::binary);
    der.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return der;
}

} // namespace

void HttpAsynConnection::startRequest(hostkit::URLRequest& request)
{
    finish = false;
    responseData.clear();
    getDataTime = 0;
    hasResponseError = false;
    hasConnError = false;
    if (!sslFile.empty()) request.setAnchorCertificate(readHttpBundleCertificate(sslFile));
    hostkit::runURLConnection(request, *this);
}

void HttpAsynConnection::connectionDidReceiveResponse(const hostkit::HTTPURLResponse& received)
{
    response = received;
    responseCode = received.statusCode;
    statusString = responseCode == 200 ? "OK" : hostkit::localizedStringForStatusCode(responseCode);
    if (responseCode < 200 || responseCode >= 300) {
        responseError = "Bad HTTP Response Code";
        hasResponseError = true;
    }
    responseData.clear();
    if (received.expectedContentLength > limits::kMaxHttpResponseBytes) {
        refuseBody();
        return;
    }
    if (received.expectedContentLength > 0) responseData.reserve(static_cast<size_t>(received.expectedContentLength));
}

void HttpAsynConnection::connectionDidReceiveData(const char* bytes, size_t length)
{
    // Bodies are kept whole in memory: one that grows past the limit (a length the server did not
    // announce, or announced wrongly) ends the transfer.
    if (length > static_cast<size_t>(limits::kMaxHttpResponseBytes) - responseData.size()) {
        refuseBody();
        return;
    }
    responseData.insert(responseData.end(), bytes, bytes + length);
    ++getDataTime;
}

void HttpAsynConnection::refuseBody()
{
    std::vector<char>().swap(responseData);
    connError = tooLargeBody();
    hasConnError = true;
    finish = true;
    cancelConnection();
}

void HttpAsynConnection::connectionDidFailWithError(const std::string& localizedDescription)
{
    connError = localizedDescription;
    hasConnError = true;
    finish = true;
}

void HttpAsynConnection::connectionDidFinishLoading() { finish = true; }

void HttpClient::processTask(HttpClient* client, HttpResponse* response, char* messageBuffer)
{
    HttpRequest* request = response->getHttpRequest();
    const char* method = httpMethodName(request->getRequestType());
    bool succeeded = false;
    int64_t responseCode = -1;

    if (!client) {
        copyHttpMessage(messageBuffer, "client object is invalid");
    } else {
        hostkit::URLRequest platformRequest(request->getUrl());
        platformRequest.setTimeoutInterval(client->getTimeoutForConnect());
        if (method) platformRequest.setHTTPMethod(method);

        for (const std::string& header : request->getHeaders()) {
            const size_t colon = header.find(':');
            if (colon == std::string::npos) {
                platformRequest.setValueForHTTPHeaderField(header, header);
            } else {
                platformRequest.setValueForHTTPHeaderField(header.substr(colon + 1), header.substr(0, colon));
            }
        }
        const HttpRequest::Type type = request->getRequestType();
        if (type == HttpRequest::Type::POST || type == HttpRequest::Type::PUT) {
            if (type == HttpRequest::Type::PUT) {
                platformRequest.setValueForHTTPHeaderField("application/x-www-form-urlencoded", "Content-Type");
            }
            if (!request->getBody().empty()) platformRequest.setHTTPBody(request->getBody());
        }

        HttpCookie* cookies = client->getCookie();
        const bool cookiesOn = !client->cookieFileName().empty() && cookies;
        if (cookiesOn) {
            for (const CookieEntry& entry : cookies->findMatchingCookies(request->getUrl())) {
                hostkit::HTTPCookie cookie;
                cookie.name = entry.name;
                cookie.value = entry.value;
                cookie.path = entry.path;
                cookie.domain = entry.domain;
                cookie.secure = entry.secure;
                cookie.expiresDate = std::strtod(entry.expires.c_str(), nullptr);
                hostkit::HTTPCookieStorage::shared().setCookie(cookie);
            }
        }

        HttpAsynConnection connection;
        connection.srcURL = request->getUrl();
        const std::string certificate = client->certificateFileName();
        if (!certificate.empty()) {
            const size_t dot = certificate.rfind('.');
            connection.sslFile = dot == std::string::npos ? certificate : certificate.substr(0, dot);
        }
        connection.startRequest(platformRequest);

        if (connection.hasConnError) {
            copyHttpMessage(messageBuffer, connection.connError);
        } else {
            if (connection.hasResponseError) copyHttpMessage(messageBuffer, connection.responseError);
            responseCode = connection.responseCode;

            if (cookiesOn) {
                for (const hostkit::HTTPCookie& cookie :
                     hostkit::cookiesWithSetCookieLines(connection.response.setCookieLines, request->getUrl())) {
                    CookieEntry entry;
                    entry.domain = cookie.domain;
                    entry.path = cookie.path;
                    entry.secure = cookie.secure;
                    char expires[32];
                    std::snprintf(expires, sizeof(expires), "%ld", static_cast<long>(cookie.expiresDate));
                    entry.expires = expires;
                    entry.name = cookie.name;
                    entry.value = cookie.value;
                    entry.tailmatch = true;
                    cookies->addOrReplaceCookie(entry);
                }
                // No operation ends the client, so the list is saved as it changes.
                if (!connection.response.setCookieLines.empty()) cookies->writeFile();
            }

            std::string headerText = "HTTP/1.1 " + std::to_string(connection.responseCode) + " " +
                                     connection.statusString + "\n";
            for (const auto& field : connection.response.allHeaderFields) {
                headerText += field.first + ": " + field.second + "\n";
            }
            if (!headerText.empty()) headerText.pop_back();
            std::vector<char>* header = response->getResponseHeader();
            header->insert(header->end(), headerText.begin(), headerText.end());

            std::vector<char>* data = response->getResponseData();
            if (data->empty()) {
                data->swap(connection.responseData); // a large body is not copied
            } else {
                data->insert(data->end(), connection.responseData.begin(), connection.responseData.end());
            }
            succeeded = true;
        }
    }

    response->setResponseCode(responseCode);
    response->setSucceed(succeeded);
    if (!succeeded) response->setErrorBuffer(messageBuffer);
}

} // namespace network
} // namespace vexel
