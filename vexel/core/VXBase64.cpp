#include "vexel/core/VXBase64.h"

#include <cstdio>
#include <cstdlib>

#include "vexel/core/VXLog.h"

namespace vexel {

namespace base64_codec {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The alphabet index of a character, -1 for characters that are skipped.
int sextetOf(unsigned char c)
{
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

} // namespace base64_codec

int base64DecodeInto(const unsigned char* input, unsigned int inputLength, unsigned char* output,
                     unsigned int* outputLength)
{
    if (!outputLength) return 1;
    const unsigned int capacity = *outputLength;
    *outputLength = 0;
    if (!input || inputLength == 0) return 0;
    if (!output) return 1;

    unsigned int written = 0;
    auto put = [&](unsigned int byte) {
        if (written >= capacity) return false;
        output[written++] = static_cast<unsigned char>(byte & 0xFF);
        return true;
    };

    unsigned int bits = 0;
    int pending = 0;
    bool sawPadding = false;
    for (unsigned int i = 0; i < inputLength; ++i) {
        if (input[i] == '=') {
            sawPadding = true;
            break;
        }
        int sextet = base64_codec::sextetOf(input[i]);
        if (sextet < 0) continue;
        bits = (bits << 6) | static_cast<unsigned int>(sextet);
        if (++pending == 4) {
            if (!put(bits >> 16) || !put(bits >> 8) || !put(bits)) return 1;
            bits = 0;
            pending = 0;
        }
    }

    // Without padding an incomplete last group is dropped.
    if (sawPadding) {
        switch (pending) {
        case 1:
            std::fputs("base64Decode: encoding incomplete: at least 2 bits missing\n", stderr);
            return 1;
        case 2:
            if (!put(bits >> 4)) return 1;
            break;
        case 3:
            if (!put(bits >> 10) || !put(bits >> 2)) return 1;
            break;
        default:
            break;
        }
    }
    *outputLength = written;
    return 0;
}

int base64Decode(const unsigned char* input, unsigned int inputLength, unsigned char** out)
{
    if (!out) return 0;
    *out = nullptr;
    // Every four characters give at most three bytes; computed in integers so that long inputs
    // are never one byte short.
    const size_t capacity = (static_cast<size_t>(inputLength) + 3) / 4 * 3 + 1;
    auto* buffer = static_cast<unsigned char*>(std::malloc(capacity));
    if (!buffer) return 0;
    unsigned int length = static_cast<unsigned int>(capacity);
    if (base64DecodeInto(input, inputLength, buffer, &length) != 0) {
        // Written as it always was: to standard output, without a line feed.
        std::fputs("Base64Utils: error decoding", stdout);
        std::fflush(stdout);
        std::free(buffer);
        return 0;
    }
    *out = buffer;
    return static_cast<int>(length);
}

int base64Encode(const unsigned char* input, unsigned int inputLength, char** out)
{
    if (!out) return 0;
    *out = nullptr;
    const size_t length = (static_cast<size_t>(inputLength) + 2) / 3 * 4;
    auto* text = static_cast<char*>(std::malloc(length + 1));
    if (!text) return 0;
    size_t o = 0;
    unsigned int i = 0;
    for (; i + 3 <= inputLength; i += 3) {
        unsigned int bits = (unsigned(input[i]) << 16) | (unsigned(input[i + 1]) << 8) | unsigned(input[i + 2]);
        text[o++] = base64_codec::kAlphabet[(bits >> 18) & 63];
        text[o++] = base64_codec::kAlphabet[(bits >> 12) & 63];
        text[o++] = base64_codec::kAlphabet[(bits >> 6) & 63];
        text[o++] = base64_codec::kAlphabet[bits & 63];
    }
    const unsigned int rest = inputLength - i;
    if (rest > 0) {
        unsigned int bits = unsigned(input[i]) << 16;
        if (rest == 2) bits |= unsigned(input[i + 1]) << 8;
        text[o++] = base64_codec::kAlphabet[(bits >> 18) & 63];
        text[o++] = base64_codec::kAlphabet[(bits >> 12) & 63];
        text[o++] = rest == 2 ? base64_codec::kAlphabet[(bits >> 6) & 63] : '=';
        text[o++] = '=';
    }
    text[o] = '\0';
    *out = text;
    return static_cast<int>(o);
}

} // namespace vexel
