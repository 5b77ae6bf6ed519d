// gzip and zlib inflation and VXZ containers (plain and encrypted).
#include <cstdlib>
#include <cstring>
#include <vector>

#include "vexel/core/VXZipUtils.h"

// As a reader of images or tile layers does, the target passes the most it can use.
constexpr ssize_t kMostInflated = ssize_t(16) << 20;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool keyed = (vexel::ZipUtils::setVXZEncryptionKey(0x1234, 0x5678, 0x9abc, 0xdef0), true);
    (void)keyed;
    const ssize_t length = static_cast<ssize_t>(size);
    unsigned char* out = nullptr;
    const ssize_t inflated = vexel::ZipUtils::inflateMemory(data, length, &out, kMostInflated);
    if (inflated > 0) {
        volatile unsigned char sink = out[0] ^ out[inflated - 1];
        (void)sink;
    }
    std::free(out);

    std::vector<unsigned char> copy(data, data + size);
    out = nullptr;
    const int unpacked = vexel::ZipUtils::inflateVXZBuffer(copy.data(), length, &out);
    if (unpacked > 0) {
        volatile unsigned char sink = out[0] ^ out[unpacked - 1];
        (void)sink;
    }
    std::free(out);
    return 0;
}
