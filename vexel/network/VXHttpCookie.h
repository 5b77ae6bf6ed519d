#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace vexel {
namespace network {

// One cookie of the client's list, in the columns of the Netscape cookie file.
struct CookieEntry {
    std::string domain;
    bool tailmatch = true;
    std::string path;
    bool secure = false;
    std::string name;
    std::string value;
    std::string expires; // decimal seconds since 1970; "0" for a session cookie
};

// The HTTP client's cookie list and its file (the Netscape format). An entry is keyed by domain,
// path and name; matching follows RFC 6265 (domain, path, secure flag, expiry). Transfer threads
// share the list, so every operation locks it.
class HttpCookie {
public:
    void setCookieFileName(const std::string& fullPath);
    const std::string& getCookieFileName() const { return _cookieFileName; }

    // The first entry, in list order, that the URL may carry; false when none.
    bool findMatchingCookie(const std::string& url, CookieEntry* found) const;
    std::vector<CookieEntry> findMatchingCookies(const std::string& url) const;

    // Replaces the entry of the same domain, path and name, else appends. Entries whose text holds a
    // TAB or a line break (which would break the file's columns) are refused with false.
    bool addOrReplaceCookie(const CookieEntry& entry);
    std::vector<CookieEntry> getCookies() const;

    // Writes the whole list through a temporary name, readable by the owner only; false when it
    // could not be written.
    bool writeFile() const;

private:
    mutable std::mutex _mutex;
    std::string _cookieFileName;
    std::vector<CookieEntry> _cookies;
};

} // namespace network
} // namespace vexel
