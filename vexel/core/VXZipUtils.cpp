#include "vexel/core/VXZipUtils.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

#include "vexel/core/VXLog.h"

namespace vexel {

namespace zip_utils {

constexpr size_t kVXZHeaderSize = 16;
constexpr size_t kVXZEncryptedOffset = 12;
// zlib's window bits with 32 added: the zlib or gzip header is recognised automatically.
constexpr int kAutoHeaderWindowBits = 15 + 32;

// The "VXZp" key stream: 1024 words, of which the first 512 payload words each take one and after
// that every 64th payload word takes the next.
constexpr size_t kKeyStreamWords = 1024;
constexpr ssize_t kFullyEncodedWords = 512;
constexpr ssize_t kEncodedWordDistance = 64;

struct KeyState {
    std::mutex mutex;
    uint32_t key[4] = {0, 0, 0, 0};
    bool hasKey = false;
    bool streamComputed = false;
    uint32_t stream[kKeyStreamWords];
};

KeyState& keyState()
{
    static KeyState state;
    return state;
}

uint16_t readBigEndian16(const unsigned char* p)
{
    return static_cast<uint16_t>((p[0] << 8) | p[1]);
}

uint32_t readBigEndian32(const unsigned char* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// XXTEA (Corrected Block TEA) encryption of one block of n words under a 128-bit key.
void encryptBlockXXTEA(uint32_t* v, size_t n, const uint32_t key[4])
{
    constexpr uint32_t kDelta = 0x9e3779b9;
    if (n < 2) return;
    unsigned rounds = 6 + 52 / static_cast<unsigned>(n);
    uint32_t sum = 0;
    uint32_t z = v[n - 1];
    uint32_t y = 0;
    auto mx = [&](size_t p, unsigned e) {
        return (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (key[(p & 3) ^ e] ^ z));
    };
    do {
        sum += kDelta;
        unsigned e = (sum >> 2) & 3;
        size_t p = 0;
        for (; p < n - 1; ++p) {
            y = v[p + 1];
            z = v[p] += mx(p, e);
        }
        y = v[0];
        z = v[n - 1] += mx(p, e);
    } while (--rounds);
}

} // namespace zip_utils

bool ZipUtils::isGZipBuffer(const unsigned char* buffer, ssize_t length)
{
    return buffer && length >= 2 && buffer[0] == 0x1F && buffer[1] == 0x8B;
}

bool ZipUtils::isVXZBuffer(const unsigned char* buffer, ssize_t length)
{
    if (!buffer || length < static_cast<ssize_t>(zip_utils::kVXZHeaderSize)) return false;
    return buffer[0] == 'V' && buffer[1] == 'X' && buffer[2] == 'Z' && (buffer[3] == '!' || buffer[3] == 'p');
}

ssize_t ZipUtils::inflateMemoryWithHint(const unsigned char* input, ssize_t inputLength, unsigned char** out,
                                        ssize_t outputLengthHint)
{
    return inflateMemoryBounded(input, inputLength, out, outputLengthHint, kMaxInflatedSize);
}

ssize_t ZipUtils::inflateMemoryBounded(const unsigned char* input, ssize_t inputLength, unsigned char** out,
                                       ssize_t outputLengthHint, ssize_t maxLength)
{
    if (!out) return 0;
    *out = nullptr;
    if (!input || inputLength <= 0 || static_cast<uint64_t>(inputLength) > UINT_MAX) return 0;
    const size_t limit = static_cast<size_t>(std::min(std::max(maxLength, ssize_t(1)), kMaxInflatedSize));
    size_t bufferSize = outputLengthHint > 0 ? static_cast<size_t>(outputLengthHint)
                                             : static_cast<size_t>(kDefaultInflateHint);
    if (bufferSize > limit) bufferSize = limit;

    auto* buffer = static_cast<unsigned char*>(std::malloc(bufferSize));
    if (!buffer) return 0;

    z_stream stream;
    std::memset(&stream, 0, sizeof(stream));
    stream.next_in = const_cast<Bytef*>(input);
    stream.avail_in = static_cast<uInt>(inputLength);
    stream.next_out = buffer;
    stream.avail_out = static_cast<uInt>(bufferSize);
    if (inflateInit2(&stream, zip_utils::kAutoHeaderWindowBits) != Z_OK) {
        std::free(buffer);
        return 0;
    }

    bool ok = false;
    for (;;) {
        int result = inflate(&stream, Z_NO_FLUSH);
        if (result == Z_STREAM_END) {
            ok = true;
            break;
        }
        if (result != Z_OK && result != Z_BUF_ERROR) break; // data, dictionary or memory error
        if (stream.avail_out != 0) {
            // Room was left, so inflate stopped for want of input: the stream is truncated. (zlib
            // reports no progress as Z_BUF_ERROR; with both input and room left it keeps going.)
            if (result == Z_BUF_ERROR || stream.avail_in == 0) break;
            continue;
        }
        const size_t grownSize = std::min(bufferSize * 2, limit);
        if (grownSize <= bufferSize) break;
        auto* grown = static_cast<unsigned char*>(std::realloc(buffer, grownSize));
        if (!grown) break;
        buffer = grown;
        stream.next_out = buffer + bufferSize;
        stream.avail_out = static_cast<uInt>(grownSize - bufferSize);
        bufferSize = grownSize;
    }

    ssize_t length = static_cast<ssize_t>(bufferSize - stream.avail_out);
    inflateEnd(&stream);
    if (!ok) {
        std::free(buffer);
        return 0;
    }
    *out = buffer;
    return length;
}

ssize_t ZipUtils::inflateMemory(const unsigned char* input, ssize_t inputLength, unsigned char** out,
                                ssize_t maxLength)
{
    return inflateMemoryBounded(input, inputLength, out, kDefaultInflateHint, maxLength);
}

int ZipUtils::inflateVXZBuffer(unsigned char* buffer, ssize_t length, unsigned char** out, ssize_t maxLength)
{
    if (!out) return -1;
    *out = nullptr;
    if (!isVXZBuffer(buffer, length)) {
        log("ZipUtils: not a VXZ container (%zd bytes)", length);
        return -1;
    }

    const bool encrypted = buffer[3] == 'p';
    const uint16_t compressionType = zip_utils::readBigEndian16(buffer + 4);
    const uint16_t version = zip_utils::readBigEndian16(buffer + 6);
    if (compressionType != 0 || (encrypted ? version != 0 : version > 2)) {
        log("ZipUtils: a VXZ container of compression %u, version %u, which this reader does not know",
            compressionType, version);
        return -1;
    }

    if (encrypted) {
        const ssize_t wordCount = (length - static_cast<ssize_t>(zip_utils::kVXZEncryptedOffset)) / 4;
        unsigned char* encoded = buffer + zip_utils::kVXZEncryptedOffset;
        std::vector<uint32_t> words(static_cast<size_t>(wordCount));
        // Copied out and back: the words are little-endian and need not be aligned in the buffer.
        for (ssize_t i = 0; i < wordCount; ++i) {
            const unsigned char* p = encoded + i * 4;
            words[i] = uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
        }
        if (!decodeEncodedPvr(words.data(), wordCount)) {
            log("ZipUtils: encrypted VXZ container read before a key was set");
            return -1;
        }
        for (ssize_t i = 0; i < wordCount; ++i) {
            unsigned char* p = encoded + i * 4;
            p[0] = static_cast<unsigned char>(words[i]);
            p[1] = static_cast<unsigned char>(words[i] >> 8);
            p[2] = static_cast<unsigned char>(words[i] >> 16);
            p[3] = static_cast<unsigned char>(words[i] >> 24);
        }
    }

    // The length is known only now (an encrypted container hides it): past what the caller can use
    // it is refused before it is allocated.
    const uint32_t expectedLength = zip_utils::readBigEndian32(buffer + 12);
    const long long limit = std::min<long long>({maxLength, kMaxInflatedSize, INT_MAX});
    if (!limits::withinLimit("ZipUtils: VXZ container", "inflated length", expectedLength, limit)) return -1;
    // Deflate expands at most 1032:1: a header claiming more than the payload can hold is refused
    // before its length is allocated.
    const uint64_t payloadLength = static_cast<uint64_t>(length - static_cast<ssize_t>(zip_utils::kVXZHeaderSize));
    if (expectedLength > payloadLength * 1032 + 64) {
        log("ZipUtils: a VXZ container declares %u bytes, more than its %llu bytes of data can inflate to",
            expectedLength, static_cast<unsigned long long>(payloadLength));
        return -1;
    }
    // malloc(0) may answer null; one spare byte keeps an empty payload from looking like a failure.
    auto* output = static_cast<unsigned char*>(std::malloc(size_t(expectedLength) + 1));
    if (!output) {
        log("ZipUtils: no memory for the %u bytes of a VXZ container", expectedLength);
        return -1;
    }
    uLongf inflatedLength = expectedLength;
    const uLong compressedLength = static_cast<uLong>(payloadLength);
    int result = uncompress(output, &inflatedLength, buffer + zip_utils::kVXZHeaderSize, compressedLength);
    // A payload shorter than its header claims would leave the tail of the buffer unset.
    if (result != Z_OK || inflatedLength != expectedLength) {
        std::free(output);
        log("ZipUtils: a VXZ container's data does not inflate to the %u bytes it declares", expectedLength);
        return -1;
    }
    *out = output;
    return static_cast<int>(expectedLength);
}

void ZipUtils::setVXZEncryptionKey(uint32_t key1, uint32_t key2, uint32_t key3, uint32_t key4)
{
    zip_utils::KeyState& state = zip_utils::keyState();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.key[0] = key1;
    state.key[1] = key2;
    state.key[2] = key3;
    state.key[3] = key4;
    state.hasKey = true;
    state.streamComputed = false;
}

bool ZipUtils::hasVXZEncryptionKey()
{
    zip_utils::KeyState& state = zip_utils::keyState();
    std::lock_guard<std::mutex> lock(state.mutex);
    return state.hasKey;
}

bool ZipUtils::decodeEncodedPvr(uint32_t* words, ssize_t wordCount)
{
    zip_utils::KeyState& state = zip_utils::keyState();
    // Held for the whole decode: the stream is computed once per key, and a few hundred XORs cost
    // less than coordinating readers.
    std::lock_guard<std::mutex> lock(state.mutex);
    if (!state.hasKey) return false;
    if (!state.streamComputed) {
        std::memset(state.stream, 0, sizeof(state.stream));
        zip_utils::encryptBlockXXTEA(state.stream, zip_utils::kKeyStreamWords, state.key);
        state.streamComputed = true;
    }
    if (!words || wordCount <= 0) return true;

    size_t streamIndex = 0;
    ssize_t i = 0;
    for (; i < wordCount && i < zip_utils::kFullyEncodedWords; ++i) {
        words[i] ^= state.stream[streamIndex];
        streamIndex = (streamIndex + 1) % zip_utils::kKeyStreamWords;
    }
    for (; i < wordCount; i += zip_utils::kEncodedWordDistance) {
        words[i] ^= state.stream[streamIndex];
        streamIndex = (streamIndex + 1) % zip_utils::kKeyStreamWords;
    }
    return true;
}

} // namespace vexel
