#pragma once

#include <string>

namespace hostkit {

// The parts of an absolute URL that transfers and cookies need. The authority ends at the first
// '/', '?' or '#'; a port is taken from the authority only.
struct URLParts {
    std::string scheme; // lower case
    std::string host;   // lower case, without brackets for IPv6
    int port = -1;      // -1 when the URL gives none
    std::string path;   // from the first '/' after the authority up to '?' or '#'; "/" when empty
    bool valid = false; // a scheme and a host were found
};

URLParts parseURL(const std::string& url);

// True for dotted IPv4 and for IPv6 literals.
bool isIPAddress(const std::string& host);

} // namespace hostkit
