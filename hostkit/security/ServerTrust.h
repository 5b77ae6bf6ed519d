#pragma once

#include <string>
#include <vector>

typedef void CURL;

namespace hostkit {

// Server trust for TLS transfers, the stand-in for Security's trust evaluation: the peer's
// certificate chain and host name are always verified against the system's anchors. Extra anchors
// (DER certificates) add to the system's, never replace them; a chain that does not verify fails
// the connection, so nothing is exchanged with an untrusted server.
class ServerTrust {
public:
    // Anchors that every later transfer of the process trusts besides the system's: the device's
    // own certificate store. An unreadable or malformed file is refused with false.
    static bool addProcessAnchorCertificate(const std::string& derFile);
    static void removeProcessAnchorCertificates();

    // The process anchors as they are now, plus extraAnchorDer (DER bytes; empty for none).
    explicit ServerTrust(const std::vector<unsigned char>& extraAnchorDer = {});

    // Turns verification on for the handle. This object must outlive the handle's transfers.
    // False when an option could not be set.
    bool applyTo(CURL* handle) const;

private:
    std::vector<std::vector<unsigned char>> _anchors;
};

} // namespace hostkit
