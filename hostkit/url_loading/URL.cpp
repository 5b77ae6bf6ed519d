#include "hostkit/url_loading/URL.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cctype>

namespace hostkit {

namespace {
std::string lowerURLText(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}
} // namespace

URLParts parseURL(const std::string& url)
{
    URLParts parts;
    const size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string::npos || schemeEnd == 0) return parts;
    parts.scheme = lowerURLText(url.substr(0, schemeEnd));
    const size_t authorityStart = schemeEnd + 3;
    size_t authorityEnd = url.find_first_of("/?#", authorityStart);
    if (authorityEnd == std::string::npos) authorityEnd = url.size();
    std::string authority = url.substr(authorityStart, authorityEnd - authorityStart);
    const size_t at = authority.rfind('@');
    if (at != std::string::npos) authority.erase(0, at + 1);

    std::string portText;
    if (!authority.empty() && authority[0] == '[') {
        const size_t close = authority.find(']');
        if (close == std::string::npos) return parts;
        parts.host = authority.substr(1, close - 1);
        if (close + 1 < authority.size() && authority[close + 1] == ':') portText = authority.substr(close + 2);
    } else {
        const size_t colon = authority.rfind(':');
        parts.host = authority.substr(0, colon);
        if (colon != std::string::npos) portText = authority.substr(colon + 1);
    }
    parts.host = lowerURLText(parts.host);
    if (!portText.empty() && portText.size() <= 5 &&
        std::all_of(portText.begin(), portText.end(), [](unsigned char c) { return std::isdigit(c); })) {
        parts.port = std::stoi(portText);
    }

    if (authorityEnd < url.size() && url[authorityEnd] == '/') {
        size_t pathEnd = url.find_first_of("?#", authorityEnd);
        if (pathEnd == std::string::npos) pathEnd = url.size();
        parts.path = url.substr(authorityEnd, pathEnd - authorityEnd);
    }
    if (parts.path.empty()) parts.path = "/";
    parts.valid = !parts.host.empty();
    return parts;
}

bool isIPAddress(const std::string& host)
{
    unsigned char buffer[16];
    return inet_pton(AF_INET, host.c_str(), buffer) == 1 || inet_pton(AF_INET6, host.c_str(), buffer) == 1;
}

} // namespace hostkit
