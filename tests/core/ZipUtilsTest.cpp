#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tests/renderer/LogCapture.h"
#include "vexel/core/VXLimits.h"
#include "vexel/core/VXZipUtils.h"

using vexel::ZipUtils;

namespace {

using Bytes = std::vector<unsigned char>;

Bytes patternBytes(size_t n)
{
    Bytes out(n);
    uint32_t x = 12345;
    for (size_t i = 0; i < n; ++i) {
        x = x * 1103515245u + 12345u;
        out[i] = static_cast<unsigned char>((x >> 16) % 7); // compressible but not trivial
    }
    return out;
}

// windowBits 15 gives a zlib stream, 31 a gzip one.
Bytes deflateBytes(const Bytes& input, int windowBits)
{
    z_stream s;
    std::memset(&s, 0, sizeof(s));
    EXPECT_EQ(deflateInit2(&s, 9, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY), Z_OK);
    Bytes out(deflateBound(&s, input.size()) + 32);
    s.next_in = const_cast<Bytef*>(input.data());
    s.avail_in = static_cast<uInt>(input.size());
    s.next_out = out.data();
    s.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&s, Z_FINISH), Z_STREAM_END);
    out.resize(s.total_out);
    deflateEnd(&s);
    return out;
}

void putBigEndian16(Bytes& b, size_t at, uint16_t v)
{
    b[at] = static_cast<unsigned char>(v >> 8);
    b[at + 1] = static_cast<unsigned char>(v);
}

void putBigEndian32(Bytes& b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<unsigned char>(v >> (24 - 8 * i));
}

Bytes vxzContainer(const Bytes& payload, char kind, uint16_t compression, uint16_t version)
{
    Bytes c(16, 0);
    c[0] = 'V';
    c[1] = 'X';
    c[2] = 'Z';
    c[3] = static_cast<unsigned char>(kind);
    putBigEndian16(c, 4, compression);
    putBigEndian16(c, 6, version);
    putBigEndian32(c, 12, static_cast<uint32_t>(payload.size()));
    Bytes z = deflateBytes(payload, 15);
    c.insert(c.end(), z.begin(), z.end());
    return c;
}

// Applies the key stream to everything from offset 12, as the packing tool does (XOR is its own
// inverse).
void encryptContainer(Bytes& c)
{
    const size_t count = (c.size() - 12) / 4;
    std::vector<uint32_t> words(count);
    std::memcpy(words.data(), c.data() + 12, count * 4);
    ASSERT_TRUE(ZipUtils::decodeEncodedPvr(words.data(), static_cast<ssize_t>(count)));
    std::memcpy(c.data() + 12, words.data(), count * 4);
}

// The published XXTEA decryption, written apart from the engine's encryption, to check that the
// engine's key stream is a real encryption of 1024 zero words.
void decryptBlockXXTEA(uint32_t* v, size_t n, const uint32_t key[4])
{
    const uint32_t delta = 0x9e3779b9;
    unsigned rounds = 6 + 52 / static_cast<unsigned>(n);
    uint32_t sum = rounds * delta;
    uint32_t y = v[0], z;
    do {
        unsigned e = (sum >> 2) & 3;
        size_t p;
        for (p = n - 1; p > 0; --p) {
            z = v[p - 1];
            y = v[p] -= (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (key[(p & 3) ^ e] ^ z));
        }
        z = v[n - 1];
        y = v[0] -= (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (key[(p & 3) ^ e] ^ z));
        sum -= delta;
    } while (--rounds);
}

const uint32_t kTestKey[4] = {0x01234567u, 0x89abcdefu, 0xfedcba98u, 0x76543210u};

} // namespace

TEST(ZipUtilsTest, RecognisesHeadersOnlyWithEnoughBytes)
{
    const unsigned char gz[] = {0x1F, 0x8B};
    EXPECT_TRUE(ZipUtils::isGZipBuffer(gz, 2));
    EXPECT_FALSE(ZipUtils::isGZipBuffer(gz, 1));
    Bytes vxz(16, 0);
    std::memcpy(vxz.data(), "VXZ!", 4);
    EXPECT_TRUE(ZipUtils::isVXZBuffer(vxz.data(), 16));
    EXPECT_FALSE(ZipUtils::isVXZBuffer(vxz.data(), 15));
    vxz[3] = 'p';
    EXPECT_TRUE(ZipUtils::isVXZBuffer(vxz.data(), 16));
    vxz[3] = 'q';
    EXPECT_FALSE(ZipUtils::isVXZBuffer(vxz.data(), 16));
}

TEST(ZipUtilsTest, InflatesGzipAndZlibGrowingFromTheHint)
{
    const Bytes original = patternBytes(1 << 20);
    for (int windowBits : {15, 31}) {
        Bytes packed = deflateBytes(original, windowBits);
        unsigned char* out = nullptr;
        ssize_t n = ZipUtils::inflateMemory(packed.data(), static_cast<ssize_t>(packed.size()), &out);
        ASSERT_EQ(n, 1048576) << windowBits;
        ASSERT_NE(out, nullptr);
        EXPECT_EQ(std::memcmp(out, original.data(), original.size()), 0);
        std::free(out);
    }
    Bytes small = deflateBytes(patternBytes(100), 31);
    unsigned char* out = nullptr;
    EXPECT_EQ(ZipUtils::inflateMemoryWithHint(small.data(), static_cast<ssize_t>(small.size()), &out, 0), 100);
    std::free(out);
}

TEST(ZipUtilsTest, TruncatedOrCorruptStreamsFail)
{
    Bytes packed = deflateBytes(patternBytes(300000), 31);
    for (size_t cut : {size_t(10), packed.size() / 2, packed.size() - 1}) {
        unsigned char* out = reinterpret_cast<unsigned char*>(1);
        EXPECT_EQ(ZipUtils::inflateMemory(packed.data(), static_cast<ssize_t>(cut), &out), 0) << cut;
        EXPECT_EQ(out, nullptr);
    }
    Bytes corrupt = packed;
    corrupt[corrupt.size() / 2] ^= 0xFF;
    corrupt[corrupt.size() / 2 + 1] ^= 0x55;
    unsigned char* out = nullptr;
    EXPECT_EQ(ZipUtils::inflateMemory(corrupt.data(), static_cast<ssize_t>(corrupt.size()), &out), 0);
    EXPECT_EQ(out, nullptr);
    const unsigned char garbage[] = "not compressed at all";
    EXPECT_EQ(ZipUtils::inflateMemory(garbage, sizeof(garbage), &out), 0);
}

TEST(ZipUtilsTest, InflatingStopsAtTheLengthTheCallerCanUse)
{
    // 16 MiB of zeros pack into some 16 KiB: a caller that can use 1 MiB is refused long before
    // the rest is inflated; one that can use it all gets it all.
    const Bytes bomb = deflateBytes(Bytes(size_t(16) << 20, 0), 31);
    struct Case {
        ssize_t maxLength;
        ssize_t expected;
    };
    const Case cases[] = {{1 << 20, 0}, {(ssize_t(16) << 20) - 1, 0}, {ssize_t(16) << 20, ssize_t(16) << 20}};
    for (const Case& c : cases) {
        unsigned char* out = reinterpret_cast<unsigned char*>(1);
        EXPECT_EQ(ZipUtils::inflateMemory(bomb.data(), static_cast<ssize_t>(bomb.size()), &out, c.maxLength), c.expected)
            << c.maxLength;
        EXPECT_EQ(out == nullptr, c.expected == 0) << c.maxLength;
        std::free(out);
    }
}

TEST(ZipUtilsTest, UnpacksPlainContainersAndChecksTheHeader)
{
    const Bytes payload = patternBytes(5000);
    for (uint16_t version : {0, 1, 2}) {
        Bytes c = vxzContainer(payload, '!', 0, version);
        unsigned char* out = nullptr;
        ASSERT_EQ(ZipUtils::inflateVXZBuffer(c.data(), static_cast<ssize_t>(c.size()), &out), 5000);
        EXPECT_EQ(std::memcmp(out, payload.data(), payload.size()), 0);
        std::free(out);
    }
    struct Bad {
        char kind;
        uint16_t compression;
        uint16_t version;
    };
    for (Bad bad : {Bad{'!', 0, 3}, Bad{'!', 1, 0}, Bad{'p', 0, 1}}) {
        Bytes c = vxzContainer(payload, bad.kind, bad.compression, bad.version);
        unsigned char* out = reinterpret_cast<unsigned char*>(1);
        EXPECT_EQ(ZipUtils::inflateVXZBuffer(c.data(), static_cast<ssize_t>(c.size()), &out), -1);
        EXPECT_EQ(out, nullptr);
    }
    // A header claiming more bytes than the stream holds would hand out an unset tail.
    Bytes lying = vxzContainer(payload, '!', 0, 0);
    putBigEndian32(lying, 12, 6000);
    unsigned char* out = nullptr;
    EXPECT_EQ(ZipUtils::inflateVXZBuffer(lying.data(), static_cast<ssize_t>(lying.size()), &out), -1);
    Bytes cut = vxzContainer(payload, '!', 0, 0);
    cut.resize(cut.size() - 8);
    EXPECT_EQ(ZipUtils::inflateVXZBuffer(cut.data(), static_cast<ssize_t>(cut.size()), &out), -1);
}

// A container whose data could inflate to about 2 GiB (its payload 2 MiB of anything) declaring
// almost that much.
Bytes containerDeclaringNearlyTwoGiB(char kind)
{
    Bytes c(16 + (size_t(2080) << 10), 0x5A);
    const unsigned char header[12] = {'V', 'X', 'Z', static_cast<unsigned char>(kind)};
    std::memcpy(c.data(), header, sizeof header);
    putBigEndian32(c, 12, 0x7FFFFFF0);
    return c;
}

TEST(ZipUtilsTest, ContainersDeclaringMoreThanTheCallerCanUseAreRefusedInOneLineBeforeAllocating)
{
    const Bytes payload = patternBytes(5000);
    struct Case {
        Bytes container;
        ssize_t maxLength;
        const char* line; // null: unpacked
    };
    const std::string overBackstop =
        "inflated length 2147483632 is over the limit of " + std::to_string(vexel::limits::kMaxInflatedBytes);
    const Case cases[] = {
        {vxzContainer(payload, '!', 0, 0), 5000, nullptr},
        {vxzContainer(payload, '!', 0, 0), 4999, "ZipUtils: VXZ container: inflated length 5000 is over the limit of 4999"},
        {containerDeclaringNearlyTwoGiB('!'), ZipUtils::kMaxInflatedSize, overBackstop.c_str()},
        // A caller's limit above the backstop is held to the backstop.
        {containerDeclaringNearlyTwoGiB('!'), ssize_t(1) << 40, overBackstop.c_str()},
    };
    for (const Case& c : cases) {
        Bytes container = c.container;
        LogCapture logs;
        unsigned char* out = reinterpret_cast<unsigned char*>(1);
        const int length = ZipUtils::inflateVXZBuffer(container.data(), ssize_t(container.size()), &out, c.maxLength);
        if (!c.line) {
            EXPECT_EQ(length, 5000);
            EXPECT_TRUE(LogCapture::lines().empty());
            std::free(out);
            continue;
        }
        EXPECT_EQ(length, -1);
        EXPECT_EQ(out, nullptr);
        ASSERT_EQ(LogCapture::lines().size(), 1u) << c.line;
        EXPECT_TRUE(logs.contains(c.line)) << LogCapture::lines()[0];
    }
}

// One test owns the process-wide key, in order: without a key, then with one.
TEST(ZipUtilsTest, EncryptedContainersNeedAKeyAndThenUnpack)
{
    const Bytes payload = patternBytes(200000);
    Bytes c = vxzContainer(payload, 'p', 0, 0);
    unsigned char* out = nullptr;
    if (!ZipUtils::hasVXZEncryptionKey()) {
        EXPECT_EQ(ZipUtils::inflateVXZBuffer(c.data(), static_cast<ssize_t>(c.size()), &out), -1);
        EXPECT_EQ(out, nullptr);
    }

    ZipUtils::setVXZEncryptionKey(kTestKey[0], kTestKey[1], kTestKey[2], kTestKey[3]);
    encryptContainer(c);
    ASSERT_EQ(ZipUtils::inflateVXZBuffer(c.data(), static_cast<ssize_t>(c.size()), &out), 200000);
    EXPECT_EQ(std::memcmp(out, payload.data(), payload.size()), 0);
    std::free(out);

    // An encrypted container shows its length only once decoded: refused then, before allocating it.
    Bytes huge = containerDeclaringNearlyTwoGiB('p');
    encryptContainer(huge);
    {
        LogCapture logs;
        EXPECT_EQ(ZipUtils::inflateVXZBuffer(huge.data(), static_cast<ssize_t>(huge.size()), &out,
                                             vexel::limits::kMaxInflatedImageBytes),
                  -1);
        EXPECT_EQ(out, nullptr);
        ASSERT_EQ(LogCapture::lines().size(), 1u);
        EXPECT_TRUE(logs.contains("inflated length 2147483632 is over the limit of " +
                                  std::to_string(vexel::limits::kMaxInflatedImageBytes)))
            << LogCapture::lines()[0];
    }

    // Zero words reveal the stream: 512 consecutive words, then one every 64th word, wrapping at
    // 1024 stream words.
    const size_t count = 512 + 64 * 600;
    std::vector<uint32_t> words(count, 0);
    ASSERT_TRUE(ZipUtils::decodeEncodedPvr(words.data(), static_cast<ssize_t>(count)));
    std::vector<uint32_t> stream(words.begin(), words.begin() + 512);
    for (size_t i = 512; i < count; ++i) {
        if ((i - 512) % 64 == 0) {
            stream.push_back(words[i]);
        } else {
            ASSERT_EQ(words[i], 0u) << i;
        }
    }
    ASSERT_EQ(stream.size(), 1112u);
    for (size_t i = 1024; i < stream.size(); ++i) EXPECT_EQ(stream[i], stream[i - 1024]);
    std::vector<uint32_t> block(stream.begin(), stream.begin() + 1024);
    decryptBlockXXTEA(block.data(), block.size(), kTestKey);
    for (uint32_t w : block) ASSERT_EQ(w, 0u);
}
