#pragma once

#include <cstdint>

#include <sys/types.h>

#include "vexel/core/VXLimits.h"

namespace vexel {

// Recognises and inflates gzip and zlib data and unpacks the engine's "VXZ!"/"VXZp" compressed
// container. Safe to call from the texture loader thread and the engine thread alike.
class ZipUtils {
public:
    // Output hint of inflateMemory, and the bound no inflated buffer grows past.
    static constexpr ssize_t kDefaultInflateHint = 262144;
    static constexpr ssize_t kMaxInflatedSize = static_cast<ssize_t>(limits::kMaxInflatedBytes);

    static bool isGZipBuffer(const unsigned char* buffer, ssize_t length);
    static bool isVXZBuffer(const unsigned char* buffer, ssize_t length);

    // Inflates zlib or gzip data into a new malloc'd buffer stored in out (freed by the caller).
    // Answers the inflated length, or 0 with out null for corrupt, truncated or oversized data.
    static ssize_t inflateMemoryWithHint(const unsigned char* input, ssize_t inputLength, unsigned char** out,
                                         ssize_t outputLengthHint);
    // maxLength: the most bytes the caller can use. Inflating stops as soon as the output would pass
    // it, and the data is refused (0, out null).
    static ssize_t inflateMemory(const unsigned char* input, ssize_t inputLength, unsigned char** out,
                                 ssize_t maxLength = kMaxInflatedSize);
    // The same with an output hint.
    static ssize_t inflateMemoryBounded(const unsigned char* input, ssize_t inputLength, unsigned char** out,
                                        ssize_t outputLengthHint, ssize_t maxLength);

    // Unpacks a VXZ container into a new malloc'd buffer stored in out. An encrypted ("VXZp")
    // container is decoded in place first, which is why the buffer is not const. Answers the
    // uncompressed length, or -1 with out null on failure (also when no key has been set for an
    // encrypted container), said in one log line. maxLength: the most bytes the caller can use; a
    // container declaring more is refused before anything is allocated for it.
    static int inflateVXZBuffer(unsigned char* buffer, ssize_t length, unsigned char** out,
                                ssize_t maxLength = kMaxInflatedSize);

    // The four key words of "VXZp" containers. The shell sets them from its settings before the
    // first encrypted container is read; there is no built-in key. A new key takes effect for the
    // next container.
    static void setVXZEncryptionKey(uint32_t key1, uint32_t key2, uint32_t key3, uint32_t key4);
    static bool hasVXZEncryptionKey();

    // Decodes the encrypted part of a "VXZp" container in place: wordCount little-endian words.
    // False when no key has been set.
    static bool decodeEncodedPvr(uint32_t* words, ssize_t wordCount);
};

} // namespace vexel
