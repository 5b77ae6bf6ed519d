#include "vexel/navmesh/VXFastLZ.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace vexel {

namespace {

constexpr int kMaxLiteralRun = 32;
constexpr int kMinMatch = 3;             // L = 1
constexpr int kMaxMatch = 7 + 255 + 2;   // L = 7 + 255
constexpr int kMaxDistance = 8191;       // 13 bits of D
constexpr int kHashBits = 13;

uint32_t hashOf(const uint8_t* p)
{
    const uint32_t v = uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16);
    return (v * 2654435761u) >> (32 - kHashBits);
}

} // namespace

int fastlzCompress(const uint8_t* input, int length, uint8_t* output, int capacity)
{
    if (!input || !output || length <= 0 || capacity <= 0) return 0;
    std::vector<int> lastSeen(size_t(1) << kHashBits, -1);
    int out = 0;
    int pending = 0; // first input byte not yet written

    // Writes input[pending, end) as literal runs; false when they do not fit.
    auto writeLiterals = [&](int end) {
        while (pending < end) {
            const int run = std::min(kMaxLiteralRun, end - pending);
            if (out + 1 + run > capacity) return false;
            output[out++] = static_cast<uint8_t>(run - 1);
            std::memcpy(output + out, input + pending, static_cast<size_t>(run));
            out += run;
            pending += run;
        }
        return true;
    };

    // Position 0 never matches, so the block starts with a literal run, whose control byte carries
    // level 0 in its top bits.
    int at = 0;
    while (at + kMinMatch <= length) {
        const uint32_t hash = hashOf(input + at);
        const int candidate = lastSeen[hash];
        lastSeen[hash] = at;
        const int distance = at - candidate - 1;
        if (candidate < 0 || distance > kMaxDistance || std::memcmp(input + candidate, input + at, kMinMatch) != 0) {
            ++at;
            continue;
        }
        const int longest = std::min(kMaxMatch, length - at);
        int matched = kMinMatch;
        while (matched < longest && input[candidate + matched] == input[at + matched]) ++matched;
        if (!writeLiterals(at)) return 0;
        const int code = matched - 2;
        if (code < 7) {
            if (out + 2 > capacity) return 0;
            output[out++] = static_cast<uint8_t>((code << 5) | (distance >> 8));
        } else {
            if (out + 3 > capacity) return 0;
            output[out++] = static_cast<uint8_t>((7 << 5) | (distance >> 8));
            output[out++] = static_cast<uint8_t>(code - 7);
        }
        output[out++] = static_cast<uint8_t>(distance & 0xFF);
        at += matched;
        pending = at;
    }
    if (!writeLiterals(length)) return 0;
    return out;
}

int fastlzDecompress(const uint8_t* input, int length, uint8_t* output, int capacity)
{
    if (!input || !output || length <= 0 || capacity <= 0) return 0;
    if ((input[0] >> 5) != 0) return 0; // another level
    int in = 0;
    int out = 0;
    uint32_t control = input[in++] & 31u;
    for (;;) {
        if (control < 32) {
            const int run = static_cast<int>(control) + 1;
            if (run > length - in || run > capacity - out) return 0;
            std::memcpy(output + out, input + in, static_cast<size_t>(run));
            in += run;
            out += run;
        } else {
            int code = static_cast<int>(control >> 5);
            if (code == 7) {
                if (in >= length) return 0;
                code += input[in++];
            }
            if (in >= length) return 0;
            const int distance = static_cast<int>(((control & 31u) << 8) | input[in++]);
            const int count = code + 2;
            const int from = out - distance - 1;
            if (from < 0 || count > capacity - out) return 0;
            // Byte by byte: a match may overlap what it writes.
            for (int i = 0; i < count; ++i) output[out + i] = output[from + i];
            out += count;
        }
        if (in >= length) break;
        control = input[in++];
    }
    return out;
}

} // namespace vexel
