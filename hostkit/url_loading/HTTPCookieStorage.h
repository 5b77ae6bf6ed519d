#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace hostkit {

// One cookie as the URL loading system keeps it.
struct HTTPCookie {
    std::string name;
    std::string value;
    std::string domain; // without a leading dot
    std::string path = "/";
    bool secure = false;
    bool hostOnly = false;    // set without a Domain attribute: sent to that host only
    double expiresDate = 0;   // seconds since 1970; 0 for a session cookie
};

// RFC 6265 matching: the host equals the domain or ends with "." + domain (never for an IP
// address unless equal); the request path is the cookie path or lies below it.
bool cookieDomainMatches(const std::string& host, const std::string& domain);
bool cookiePathMatches(const std::string& requestPath, const std::string& cookiePath);

// The cookies that Set-Cookie lines of a response to url set, in line order. A Domain attribute
// that the URL's host does not domain-match drops the cookie; Max-Age wins over Expires.
std::vector<HTTPCookie> cookiesWithSetCookieLines(const std::vector<std::string>& setCookieLines,
                                                  const std::string& url);

// The process's shared cookie store. Transfers send the cookies that match their URL (domain,
// path, secure and expiry); this stand-in stores only what is put into it, never response cookies
// by itself.
class HTTPCookieStorage {
public:
    static HTTPCookieStorage& shared();

    // Replaces a stored cookie of the same name, domain and path.
    void setCookie(const HTTPCookie& cookie);
    std::vector<HTTPCookie> cookiesForURL(const std::string& url) const;
    void deleteAllCookies();

private:
    mutable std::mutex _mutex;
    std::vector<HTTPCookie> _cookies;
};

} // namespace hostkit
