#include "hostkit/security/ServerTrust.h"

#include <curl/curl.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <fstream>
#include <iterator>
#include <mutex>

namespace hostkit {

namespace {

std::mutex anchorsMutex;
std::vector<std::vector<unsigned char>>& processAnchors()
{
    static std::vector<std::vector<unsigned char>> anchors;
    return anchors;
}

X509* readDERCertificate(const std::vector<unsigned char>& der)
{
    const unsigned char* cursor = der.data();
    return d2i_X509(nullptr, &cursor, static_cast<long>(der.size()));
}

// libcurl has loaded the system's anchors into the context's store by the time this runs.
CURLcode addAnchors(CURL*, void* sslContext, void* userData)
{
    const auto* anchors = static_cast<const std::vector<std::vector<unsigned char>>*>(userData);
    X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(sslContext));
    if (!store) return CURLE_SSL_CERTPROBLEM;
    for (const auto& der : *anchors) {
        if (X509* certificate = readDERCertificate(der)) {
            X509_STORE_add_cert(store, certificate); // one already present is no error here
            X509_free(certificate);
        }
    }
    return CURLE_OK;
}

} // namespace

bool ServerTrust::addProcessAnchorCertificate(const std::string& derFile)
{
    std::ifstream in(derFile, std::ios::binary);
    if (!in) return false;
    std::vector<unsigned char> der((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    X509* certificate = der.empty() ? nullptr : readDERCertificate(der);
    if (!certificate) return false;
    X509_free(certificate);
    std::lock_guard<std::mutex> lock(anchorsMutex);
    processAnchors().push_back(std::move(der));
    return true;
}

void ServerTrust::removeProcessAnchorCertificates()
{
    std::lock_guard<std::mutex> lock(anchorsMutex);
    processAnchors().clear();
}

ServerTrust::ServerTrust(const std::vector<unsigned char>& extraAnchorDer)
{
    {
        std::lock_guard<std::mutex> lock(anchorsMutex);
        _anchors = processAnchors();
    }
    if (!extraAnchorDer.empty()) _anchors.push_back(extraAnchorDer);
}

bool ServerTrust::applyTo(CURL* handle) const
{
    if (!handle) return false;
    if (curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L) != CURLE_OK) return false;
    if (curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L) != CURLE_OK) return false;
    if (_anchors.empty()) return true;
    // A cached store would carry these anchors over to transfers that did not ask for them.
    curl_easy_setopt(handle, CURLOPT_CA_CACHE_TIMEOUT, 0L);
    if (curl_easy_setopt(handle, CURLOPT_SSL_CTX_FUNCTION, addAnchors) != CURLE_OK) return false;
    return curl_easy_setopt(handle, CURLOPT_SSL_CTX_DATA, &_anchors) == CURLE_OK;
}

} // namespace hostkit
