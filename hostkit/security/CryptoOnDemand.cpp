// libcrypto and libssl, loaded the first time a digest, a cipher, a signature or a server's trust
// needs them (see LibraryOnDemand.h): linked at start-up, their some five thousand relocations are
// a part of every start, and a start decrypts no image, checks no manifest and opens no connection
// before its first frame. These are the entry points the engine calls; without the library every
// call fails as OpenSSL's own calls fail (a null result, 0 for an int), with one log line.
#include <openssl/bio.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include "hostkit/foundation/LibraryOnDemand.h"

namespace {

hostkit::LibraryOnDemand s_crypto("libcrypto.so.3", "no digest, cipher or signature can be computed");
hostkit::LibraryOnDemand s_ssl("libssl.so.3", "no server's certificates can be checked");

} // namespace

#define VX_CRYPTO_ENTRY(name) VX_ON_DEMAND_ENTRY(s_crypto, name)
#define VX_SSL_ENTRY(name) VX_ON_DEMAND_ENTRY(s_ssl, name)

extern "C" {

BIO* BIO_new_mem_buf(const void* buffer, int length)
{
    VX_CRYPTO_ENTRY(BIO_new_mem_buf);
    return real ? real(buffer, length) : nullptr;
}

int BIO_free(BIO* bio)
{
    VX_CRYPTO_ENTRY(BIO_free);
    return real ? real(bio) : 0;
}

EVP_CIPHER_CTX* EVP_CIPHER_CTX_new(void)
{
    VX_CRYPTO_ENTRY(EVP_CIPHER_CTX_new);
    return real ? real() : nullptr;
}

void EVP_CIPHER_CTX_free(EVP_CIPHER_CTX* context)
{
    VX_CRYPTO_ENTRY(EVP_CIPHER_CTX_free);
    if (real) real(context);
}

int EVP_CIPHER_CTX_set_padding(EVP_CIPHER_CTX* context, int padding)
{
    VX_CRYPTO_ENTRY(EVP_CIPHER_CTX_set_padding);
    return real ? real(context, padding) : 0;
}

int EVP_DecryptInit_ex(EVP_CIPHER_CTX* context, const EVP_CIPHER* cipher, ENGINE* engine, const unsigned char* key,
                       const unsigned char* iv)
{
    VX_CRYPTO_ENTRY(EVP_DecryptInit_ex);
    return real ? real(context, cipher, engine, key, iv) : 0;
}

int EVP_DecryptUpdate(EVP_CIPHER_CTX* context, unsigned char* out, int* outLength, const unsigned char* in,
                      int inLength)
{
    VX_CRYPTO_ENTRY(EVP_DecryptUpdate);
    return real ? real(context, out, outLength, in, inLength) : 0;
}

int EVP_DecryptFinal_ex(EVP_CIPHER_CTX* context, unsigned char* out, int* outLength)
{
    VX_CRYPTO_ENTRY(EVP_DecryptFinal_ex);
    return real ? real(context, out, outLength) : 0;
}

const EVP_CIPHER* EVP_aes_256_ecb(void)
{
    VX_CRYPTO_ENTRY(EVP_aes_256_ecb);
    return real ? real() : nullptr;
}

const EVP_MD* EVP_md5(void)
{
    VX_CRYPTO_ENTRY(EVP_md5);
    return real ? real() : nullptr;
}

const EVP_MD* EVP_sha256(void)
{
    VX_CRYPTO_ENTRY(EVP_sha256);
    return real ? real() : nullptr;
}

int EVP_Digest(const void* data, size_t count, unsigned char* digest, unsigned int* size, const EVP_MD* type,
               ENGINE* engine)
{
    VX_CRYPTO_ENTRY(EVP_Digest);
    return real ? real(data, count, digest, size, type, engine) : 0;
}

EVP_MD_CTX* EVP_MD_CTX_new(void)
{
    VX_CRYPTO_ENTRY(EVP_MD_CTX_new);
    return real ? real() : nullptr;
}

void EVP_MD_CTX_free(EVP_MD_CTX* context)
{
    VX_CRYPTO_ENTRY(EVP_MD_CTX_free);
    if (real) real(context);
}

int EVP_DigestInit_ex(EVP_MD_CTX* context, const EVP_MD* type, ENGINE* engine)
{
    VX_CRYPTO_ENTRY(EVP_DigestInit_ex);
    return real ? real(context, type, engine) : 0;
}

int EVP_DigestUpdate(EVP_MD_CTX* context, const void* data, size_t count)
{
    VX_CRYPTO_ENTRY(EVP_DigestUpdate);
    return real ? real(context, data, count) : 0;
}

int EVP_DigestFinal_ex(EVP_MD_CTX* context, unsigned char* digest, unsigned int* size)
{
    VX_CRYPTO_ENTRY(EVP_DigestFinal_ex);
    return real ? real(context, digest, size) : 0;
}

int EVP_DigestVerifyInit(EVP_MD_CTX* context, EVP_PKEY_CTX** keyContext, const EVP_MD* type, ENGINE* engine,
                         EVP_PKEY* key)
{
    VX_CRYPTO_ENTRY(EVP_DigestVerifyInit);
    return real ? real(context, keyContext, type, engine, key) : 0;
}

int EVP_DigestVerify(EVP_MD_CTX* context, const unsigned char* signature, size_t signatureLength,
                     const unsigned char* data, size_t dataLength)
{
    VX_CRYPTO_ENTRY(EVP_DigestVerify);
    return real ? real(context, signature, signatureLength, data, dataLength) : 0;
}

EVP_PKEY* PEM_read_bio_PUBKEY(BIO* bio, EVP_PKEY** key, pem_password_cb* password, void* user)
{
    VX_CRYPTO_ENTRY(PEM_read_bio_PUBKEY);
    return real ? real(bio, key, password, user) : nullptr;
}

int EVP_PKEY_get_id(const EVP_PKEY* key)
{
    VX_CRYPTO_ENTRY(EVP_PKEY_get_id);
    return real ? real(key) : EVP_PKEY_NONE;
}

void EVP_PKEY_free(EVP_PKEY* key)
{
    VX_CRYPTO_ENTRY(EVP_PKEY_free);
    if (real) real(key);
}

X509* d2i_X509(X509** certificate, const unsigned char** in, long length)
{
    VX_CRYPTO_ENTRY(d2i_X509);
    return real ? real(certificate, in, length) : nullptr;
}

void X509_free(X509* certificate)
{
    VX_CRYPTO_ENTRY(X509_free);
    if (real) real(certificate);
}

int X509_STORE_add_cert(X509_STORE* store, X509* certificate)
{
    VX_CRYPTO_ENTRY(X509_STORE_add_cert);
    return real ? real(store, certificate) : 0;
}

void OPENSSL_thread_stop(void)
{
    VX_CRYPTO_ENTRY(OPENSSL_thread_stop);
    if (real) real();
}

// Secrets are wiped whether or not the library could be loaded.
void OPENSSL_cleanse(void* pointer, size_t length)
{
    VX_CRYPTO_ENTRY(OPENSSL_cleanse);
    if (real) {
        real(pointer, length);
        return;
    }
    volatile unsigned char* bytes = static_cast<volatile unsigned char*>(pointer);
    for (size_t i = 0; i < length; ++i) bytes[i] = 0;
}

X509_STORE* SSL_CTX_get_cert_store(const SSL_CTX* context)
{
    VX_SSL_ENTRY(SSL_CTX_get_cert_store);
    return real ? real(context) : nullptr;
}

int SSL_CTX_load_verify_locations(SSL_CTX* context, const char* file, const char* folder)
{
    VX_SSL_ENTRY(SSL_CTX_load_verify_locations);
    return real ? real(context, file, folder) : 0;
}

int SSL_CTX_set_default_verify_paths(SSL_CTX* context)
{
    VX_SSL_ENTRY(SSL_CTX_set_default_verify_paths);
    return real ? real(context) : 0;
}

} // extern "C"
