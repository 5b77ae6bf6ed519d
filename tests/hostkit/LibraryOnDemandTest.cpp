#include <gtest/gtest.h>

#include <openssl/bio.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <X11/Xlib.h>
#include <GL/glx.h>
#include <mpg123.h>
#include <sndfile.h>

#include <string>

#include "hostkit/foundation/LibraryOnDemand.h"

namespace {

size_t count(const std::string& text, const std::string& part)
{
    size_t found = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++found;
    return found;
}

} // namespace

// A library that cannot be loaded gives every entry point null, and says so once, not per call.
TEST(LibraryOnDemand, WithoutTheLibraryEveryEntryIsNullAndOneLineSaysSo)
{
    hostkit::LibraryOnDemand missing("libvexel-no-such-library.so.1", "nothing can be done");
    testing::internal::CaptureStderr();
    EXPECT_EQ(missing.entry("anything"), nullptr);
    EXPECT_EQ(missing.entry("anything"), nullptr);
    EXPECT_EQ(missing.entry("something_else"), nullptr);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(count(said, "libvexel-no-such-library.so.1 cannot be loaded"), 1u) << said;
    EXPECT_NE(said.find("nothing can be done"), std::string::npos) << said;
}

// Loading ahead says nothing of a library that cannot be loaded: its first entry still says so,
// once; one that can is then answered by its first entry as without it.
TEST(LibraryOnDemand, LoadingAheadLeavesTheSayingToTheFirstEntry)
{
    hostkit::LibraryOnDemand missing("libvexel-no-such-library.so.2", "nothing can be done");
    testing::internal::CaptureStderr();
    missing.loadAhead();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    testing::internal::CaptureStderr();
    EXPECT_EQ(missing.entry("anything"), nullptr);
    EXPECT_EQ(missing.entry("anything"), nullptr);
    EXPECT_EQ(count(testing::internal::GetCapturedStderr(), "libvexel-no-such-library.so.2 cannot be loaded"), 1u);

    hostkit::LibraryOnDemand zlib("libz.so.1", "no archive can be read");
    zlib.loadAhead();
    using Version = const char* (*)();
    auto version = reinterpret_cast<Version>(zlib.entry("zlibVersion"));
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version()[0], '1');
}

TEST(LibraryOnDemand, LoadsTheLibraryWithItsFirstEntryAndAnswersItsFunctions)
{
    hostkit::LibraryOnDemand zlib("libz.so.1", "no archive can be read");
    using Version = const char* (*)();
    auto version = reinterpret_cast<Version>(zlib.entry("zlibVersion"));
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version()[0], '1');
    testing::internal::CaptureStderr();
    EXPECT_EQ(zlib.entry("vexel_no_such_function"), nullptr);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("has no vexel_no_such_function"), std::string::npos);
}

// The engine's digests, ciphers and certificate reads go through the entry points that load
// OpenSSL on first use (this suite links no OpenSSL of its own): each answers as the library does.
TEST(LibraryOnDemand, OpenSSLsEntryPointsAnswerAsTheLibraryDoes)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    ASSERT_EQ(EVP_Digest("abc", 3, digest, &size, EVP_sha256(), nullptr), 1);
    ASSERT_EQ(size, 32u);
    EXPECT_EQ(digest[0], 0xba);
    EXPECT_EQ(digest[31], 0xad);

    EVP_MD_CTX* md5 = EVP_MD_CTX_new();
    ASSERT_NE(md5, nullptr);
    EXPECT_EQ(EVP_DigestInit_ex(md5, EVP_md5(), nullptr), 1);
    EXPECT_EQ(EVP_DigestUpdate(md5, "abc", 3), 1);
    EXPECT_EQ(EVP_DigestFinal_ex(md5, digest, &size), 1);
    EVP_MD_CTX_free(md5);
    EXPECT_EQ(size, 16u);
    EXPECT_EQ(digest[0], 0x90);
    EXPECT_EQ(digest[15], 0x72);

    // AES-256 in ECB mode, the image-header rule's cipher: the standard's test vector.
    const unsigned char key[32] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0a,
                                   0x0b, 0x0c, 0x0d, 0x0e, 0x0f, 0x10, 0x11, 0x12, 0x13, 0x14, 0x15,
                                   0x16, 0x17, 0x18, 0x19, 0x1a, 0x1b, 0x1c, 0x1d, 0x1e, 0x1f};
    const unsigned char cipher[16] = {0x8e, 0xa2, 0xb7, 0xca, 0x51, 0x67, 0x45, 0xbf,
                                      0xea, 0xfc, 0x49, 0x90, 0x4b, 0x49, 0x60, 0x89};
    unsigned char plain[32] = {};
    int written = 0, finalWritten = 0;
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(EVP_DecryptInit_ex(context, EVP_aes_256_ecb(), nullptr, key, nullptr), 1);
    EXPECT_EQ(EVP_CIPHER_CTX_set_padding(context, 0), 1);
    EXPECT_EQ(EVP_DecryptUpdate(context, plain, &written, cipher, 16), 1);
    EXPECT_EQ(EVP_DecryptFinal_ex(context, plain + written, &finalWritten), 1);
    EVP_CIPHER_CTX_free(context);
    EXPECT_EQ(written + finalWritten, 16);
    EXPECT_EQ(plain[0], 0x00);
    EXPECT_EQ(plain[5], 0x55);
    EXPECT_EQ(plain[15], 0xff);

    // Not a key: the reader answers null, as the library's own does.
    static const char notAKey[] = "-----BEGIN PUBLIC KEY-----\nAAAA\n-----END PUBLIC KEY-----\n";
    BIO* text = BIO_new_mem_buf(notAKey, -1);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(PEM_read_bio_PUBKEY(text, nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(BIO_free(text), 1);
    const unsigned char notACertificate[] = {0x30, 0x03, 0x02, 0x01, 0x01};
    const unsigned char* in = notACertificate;
    EXPECT_EQ(d2i_X509(nullptr, &in, sizeof notACertificate), nullptr);

    unsigned char secret[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    OPENSSL_cleanse(secret, sizeof secret);
    for (unsigned char byte : secret) EXPECT_EQ(byte, 0);
}

// The window's and the GL contexts' X calls load Xlib and GLX on first use (this suite links
// neither): a display that does not exist does not open, and GLX still answers its entry points.
TEST(LibraryOnDemand, XlibAndGLXEntryPointsAnswerAsTheLibrariesDo)
{
    EXPECT_EQ(XOpenDisplay(":vexel-no-such-display"), nullptr);
    EXPECT_NE(glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glXCreateContextAttribsARB")), nullptr);
}

// Sound files open through the entry points that load libsndfile and libmpg123 on first use (this
// suite links neither), mpg123's renamed entry points included.
TEST(LibraryOnDemand, SoundFileEntryPointsAnswerAsTheLibrariesDo)
{
    SF_INFO info {};
    EXPECT_EQ(sf_open("/nonexistent/vexel-sound.wav", SFM_READ, &info), nullptr);
    ASSERT_EQ(mpg123_init(), MPG123_OK);
    int error = MPG123_ERR;
    mpg123_handle* handle = mpg123_new(nullptr, &error);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_QUIET, 0), MPG123_OK);
    EXPECT_NE(mpg123_open(handle, "/nonexistent/vexel-sound.mp3"), MPG123_OK);
    mpg123_delete(handle);
}
