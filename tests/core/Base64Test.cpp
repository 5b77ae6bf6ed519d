#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "vexel/core/VXBase64.h"

namespace {

struct Decoded {
    int length;
    std::string bytes;
    bool isNull;
};

Decoded decode(const std::string& text)
{
    unsigned char* out = nullptr;
    int n = vexel::base64Decode(reinterpret_cast<const unsigned char*>(text.data()),
                                static_cast<unsigned int>(text.size()), &out);
    Decoded d{n, out ? std::string(reinterpret_cast<char*>(out), static_cast<size_t>(n)) : "", out == nullptr};
    std::free(out);
    return d;
}

} // namespace

TEST(Base64Test, DecodesGroupsPaddingAndSkipsOtherCharacters)
{
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"TWFu", "Man"},
        {"TQ==", "M"},
        {"TWE=", "Ma"},
        {"TWFu\nTWFu", "ManMan"},
        {"TWFuTWE", "Man"}, // incomplete group without padding is dropped
        {"TWE", ""},
        {"", ""},
        {"T W\tF u", "Man"},
        {"TWFu=TWFu", "Man"},
    };
    for (const Case& c : cases) {
        Decoded d = decode(c.text);
        EXPECT_EQ(d.bytes, c.expected) << c.text;
        EXPECT_EQ(d.length, static_cast<int>(std::strlen(c.expected))) << c.text;
    }
}

TEST(Base64Test, OneCharacterBeforePaddingFails)
{
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    Decoded d = decode("TWFuT=");
    const std::string err = testing::internal::GetCapturedStderr();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(d.length, 0);
    EXPECT_TRUE(d.isNull);
    EXPECT_EQ(err, "base64Decode: encoding incomplete: at least 2 bits missing\n");
    EXPECT_EQ(out, "Base64Utils: error decoding"); // no line feed
}

TEST(Base64Test, DecodeIntoRefusesToWritePastTheBuffer)
{
    const unsigned char text[] = "TWFuTWFu";
    unsigned char buffer[4];
    unsigned int length = sizeof(buffer);
    EXPECT_EQ(vexel::base64DecodeInto(text, 8, buffer, &length), 1);
    length = 6;
    unsigned char exact[6];
    EXPECT_EQ(vexel::base64DecodeInto(text, 8, exact, &length), 0);
    EXPECT_EQ(length, 6u);
}

TEST(Base64Test, EncodesWithPaddingAndRoundTrips)
{
    const struct {
        const char* plain;
        const char* encoded;
    } cases[] = {{"", ""}, {"M", "TQ=="}, {"Ma", "TWE="}, {"Man", "TWFu"}, {"hello world", "aGVsbG8gd29ybGQ="}};
    for (const auto& c : cases) {
        char* out = nullptr;
        int n = vexel::base64Encode(reinterpret_cast<const unsigned char*>(c.plain),
                                    static_cast<unsigned int>(std::strlen(c.plain)), &out);
        ASSERT_NE(out, nullptr);
        EXPECT_EQ(std::string(out, static_cast<size_t>(n)), c.encoded);
        EXPECT_EQ(decode(out).bytes, c.plain);
        std::free(out);
    }
    std::string binary;
    for (int i = 0; i < 256; ++i) binary.push_back(static_cast<char>(i));
    char* out = nullptr;
    vexel::base64Encode(reinterpret_cast<const unsigned char*>(binary.data()), 256, &out);
    EXPECT_EQ(decode(out).bytes, binary);
    std::free(out);
}
