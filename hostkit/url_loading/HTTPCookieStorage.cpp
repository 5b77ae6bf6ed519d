#include "hostkit/url_loading/HTTPCookieStorage.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <ctime>

#include "hostkit/url_loading/URL.h"

namespace hostkit {

namespace {

std::string trimCookieText(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    const size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

std::string lowerCookieText(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

bool cookieTextEndsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

std::string defaultCookiePath(const std::string& requestPath)
{
    const size_t slash = requestPath.rfind('/');
    if (requestPath.empty() || requestPath[0] != '/' || slash == 0 || slash == std::string::npos) return "/";
    return requestPath.substr(0, slash);
}

double cookieClockNow() { return static_cast<double>(std::time(nullptr)); }

} // namespace

bool cookieDomainMatches(const std::string& host, const std::string& domain)
{
    const std::string h = lowerCookieText(host), d = lowerCookieText(domain);
    if (d.empty()) return false;
    if (h == d) return true;
    return !isIPAddress(h) && cookieTextEndsWith(h, "." + d);
}

bool cookiePathMatches(const std::string& requestPath, const std::string& cookiePath)
{
    if (requestPath == cookiePath) return true;
    if (requestPath.compare(0, cookiePath.size(), cookiePath) != 0) return false;
    return cookieTextEndsWith(cookiePath, "/") || requestPath[cookiePath.size()] == '/';
}

std::vector<HTTPCookie> cookiesWithSetCookieLines(const std::vector<std::string>& setCookieLines,
                                                  const std::string& url)
{
    std::vector<HTTPCookie> cookies;
    const URLParts target = parseURL(url);
    if (!target.valid) return cookies;
    for (const std::string& line : setCookieLines) {
        const size_t firstSemicolon = line.find(';');
        const std::string pair = line.substr(0, firstSemicolon);
        const size_t equals = pair.find('=');
        if (equals == std::string::npos) continue;
        HTTPCookie cookie;
        cookie.name = trimCookieText(pair.substr(0, equals));
        cookie.value = trimCookieText(pair.substr(equals + 1));
        if (cookie.name.empty()) continue;
        cookie.domain = target.host;
        cookie.hostOnly = true;
        cookie.path = defaultCookiePath(target.path);
        bool hasMaxAge = false, rejected = false;

        size_t position = firstSemicolon;
        while (position != std::string::npos) {
            const size_t next = line.find(';', position + 1);
            const std::string attribute = line.substr(position + 1, next == std::string::npos ? std::string::npos
                                                                                                 : next - position - 1);
            position = next;
            const size_t attributeEquals = attribute.find('=');
            const std::string key = lowerCookieText(trimCookieText(attribute.substr(0, attributeEquals)));
            const std::string value =
                attributeEquals == std::string::npos ? "" : trimCookieText(attribute.substr(attributeEquals + 1));
            if (key == "domain" && !value.empty()) {
                std::string domain = lowerCookieText(value[0] == '.' ? value.substr(1) : value);
                if (!cookieDomainMatches(target.host, domain)) rejected = true;
                cookie.domain = domain;
                cookie.hostOnly = false;
            } else if (key == "path" && !value.empty() && value[0] == '/') {
                cookie.path = value;
            } else if (key == "secure") {
                cookie.secure = true;
            } else if (key == "max-age" && !value.empty()) {
                char* end = nullptr;
                const long long seconds = std::strtoll(value.c_str(), &end, 10);
                if (end && *end == '\0') {
                    hasMaxAge = true;
                    cookie.expiresDate = seconds <= 0 ? 1 : cookieClockNow() + static_cast<double>(seconds);
                }
            } else if (key == "expires" && !hasMaxAge) {
                const time_t when = curl_getdate(value.c_str(), nullptr);
                if (when > 0) cookie.expiresDate = static_cast<double>(when);
            }
        }
        if (!rejected) cookies.push_back(cookie);
    }
    return cookies;
}

HTTPCookieStorage& HTTPCookieStorage::shared()
{
    static HTTPCookieStorage storage;
    return storage;
}

void HTTPCookieStorage::setCookie(const HTTPCookie& cookie)
{
    std::lock_guard<std::mutex> lock(_mutex);
    for (HTTPCookie& stored : _cookies) {
        if (stored.name == cookie.name && stored.domain == cookie.domain && stored.path == cookie.path) {
            stored = cookie;
            return;
        }
    }
    _cookies.push_back(cookie);
}

std::vector<HTTPCookie> HTTPCookieStorage::cookiesForURL(const std::string& url) const
{
    std::vector<HTTPCookie> matching;
    const URLParts target = parseURL(url);
    if (!target.valid) return matching;
    const double now = cookieClockNow();
    std::lock_guard<std::mutex> lock(_mutex);
    for (const HTTPCookie& cookie : _cookies) {
        if (cookie.expiresDate != 0 && cookie.expiresDate <= now) continue;
        if (cookie.secure && target.scheme != "https") continue;
        const bool hostMatches = cookie.hostOnly ? target.host == lowerCookieText(cookie.domain)
                                                 : cookieDomainMatches(target.host, cookie.domain);
        if (hostMatches && cookiePathMatches(target.path, cookie.path)) matching.push_back(cookie);
    }
    return matching;
}

void HTTPCookieStorage::deleteAllCookies()
{
    std::lock_guard<std::mutex> lock(_mutex);
    _cookies.clear();
}

} // namespace hostkit
