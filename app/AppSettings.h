#pragma once

#include <string>

// The settings of the build that the shell reads at launch: the channel SDK's product key and
// product code, and the public key (PEM, Ed25519) that signs hot-update manifests. They come from a
// settings file (a dictionary property list given with --settings) with the shipped values as
// defaults; none of them is ever written to a log.
struct AppSettings {
    static constexpr const char* kProductKeyEntry = "SDKProductKey";
    static constexpr const char* kProductCodeEntry = "SDKProductCode";
    static constexpr const char* kManifestPublicKeyEntry = "ManifestPublicKey";

    std::string productKey = "27183055";
    std::string productCode = "31528419672013859540172683925107";
    // Empty: no remote manifest is accepted.
    std::string manifestPublicKey;

    static AppSettings& shared();

    // Takes the entries the file has; false, with the reason in `error`, when the file is missing,
    // is not a dictionary property list or gives one of these entries as anything but text (nothing
    // changes then). Other entries are left alone.
    bool load(const std::string& path, std::string* error);
};
