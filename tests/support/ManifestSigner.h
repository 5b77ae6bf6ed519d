#pragma once

// The server side of a hot update in tests: MD5 digests of assets as manifests list them, and the
// Ed25519 key that signs served manifests (its public half is what the client is given).

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "vexel/core/VXBase64.h"

namespace vexel_test {

inline std::string md5Hex(const std::string& bytes)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr);
    std::string text;
    char pair[3];
    for (unsigned int i = 0; i < length; ++i) {
        std::snprintf(pair, sizeof(pair), "%02x", digest[i]);
        text += pair;
    }
    return text;
}

// An Ed25519 key made for the test.
class ManifestSigner {
public:
    ManifestSigner()
    {
        EVP_PKEY_CTX* context = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
        EVP_PKEY_keygen_init(context);
        EVP_PKEY_keygen(context, &_key);
        EVP_PKEY_CTX_free(context);
    }
    ~ManifestSigner() { EVP_PKEY_free(_key); }
    ManifestSigner(const ManifestSigner&) = delete;
    ManifestSigner& operator=(const ManifestSigner&) = delete;

    std::string publicPem() const
    {
        BIO* bio = BIO_new(BIO_s_mem());
        PEM_write_bio_PUBKEY(bio, _key);
        char* data = nullptr;
        const long length = BIO_get_mem_data(bio, &data);
        std::string pem(data, static_cast<size_t>(length));
        BIO_free(bio);
        return pem;
    }

    // The text of a ".sig" file: base64 of the signature of the manifest's bytes.
    std::string sign(const std::string& message) const
    {
        unsigned char signature[64];
        size_t length = sizeof(signature);
        EVP_MD_CTX* context = EVP_MD_CTX_new();
        EVP_DigestSignInit(context, nullptr, nullptr, nullptr, _key);
        EVP_DigestSign(context, signature, &length, reinterpret_cast<const unsigned char*>(message.data()),
                       message.size());
        EVP_MD_CTX_free(context);
        char* text = nullptr;
        vexel::base64Encode(signature, static_cast<unsigned int>(length), &text);
        std::string encoded = text ? text : "";
        std::free(text);
        return encoded + "\n";
    }

private:
    EVP_PKEY* _key = nullptr;
};

} // namespace vexel_test
