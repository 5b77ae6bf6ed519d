// The most inflated data the backstop admits, against the budget (Budget.h): zlib data inflated by a
// caller that names no limit of its own, a zip entry read into memory, and containers that declare
// more than that (refused). What a load returns is the inflated buffer.

#include <minizip/zip.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/budget/Budget.h"
#include "vexel/core/VXLimits.h"
#include "vexel/core/VXZipUtils.h"
#include "vexel/platform/VXFileUtils.h"
#include "vexel/platform/VXImage.h"

namespace {

namespace limits = vexel::limits;
using Bytes = std::vector<unsigned char>;

// `length` bytes deflated as a zlib stream (or gzip, with `windowBits` 31): zeros (about a thousandth of their length, in the
// longest matches) or bytes of about six bits of entropy (as literals: the most codes to decode).
Bytes zlibOf(long long length, bool literals, const Bytes& head = Bytes(), int windowBits = 15)
{
    z_stream stream{};
    deflateInit2(&stream, literals ? 1 : 9, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
    Bytes zeros(1 << 20, 0);
    uint32_t noise = 7;
    for (unsigned char& byte : zeros) {
        noise = noise * 1664525u + 1013904223u;
        if (literals) byte = static_cast<unsigned char>((noise >> 24) & (noise >> 16));
    }
    Bytes out(1 << 16);
    Bytes packed;
    stream.next_in = const_cast<Bytef*>(head.data());
    stream.avail_in = static_cast<uInt>(head.size());
    do {
        stream.next_out = out.data();
        stream.avail_out = static_cast<uInt>(out.size());
        deflate(&stream, Z_NO_FLUSH);
        packed.insert(packed.end(), out.data(), out.data() + (out.size() - stream.avail_out));
    } while (stream.avail_in > 0);
    for (long long left = length - static_cast<long long>(head.size()); left >= 0;) {
        const size_t now = static_cast<size_t>(std::min<long long>(left, static_cast<long long>(zeros.size())));
        stream.next_in = const_cast<Bytef*>(zeros.data());
        stream.avail_in = static_cast<uInt>(now);
        left -= static_cast<long long>(now);
        const int flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        do {
            stream.next_out = out.data();
            stream.avail_out = static_cast<uInt>(out.size());
            deflate(&stream, flush);
            packed.insert(packed.end(), out.data(), out.data() + (out.size() - stream.avail_out));
        } while (stream.avail_out == 0);
        if (flush == Z_FINISH) break;
    }
    deflateEnd(&stream);
    return packed;
}

long long inflated(const Bytes& packed)
{
    unsigned char* out = nullptr;
    const ssize_t length = vexel::ZipUtils::inflateMemory(packed.data(), static_cast<ssize_t>(packed.size()), &out);
    std::free(out);
    return length;
}

void inflatedWhole(benchmark::State& state, bool literals)
{
    const Bytes packed = zlibOf(limits::kMaxInflatedBytes, literals);
    budget::run(state, [&] { return inflated(packed) == limits::kMaxInflatedBytes ? limits::kMaxInflatedBytes : -1; });
}

void InflateMemoryOfTheBackstopInMatches(benchmark::State& state)
{
    inflatedWhole(state, false);
}
BUDGET_CASE(InflateMemoryOfTheBackstopInMatches);

void InflateMemoryOfTheBackstopInLiterals(benchmark::State& state)
{
    inflatedWhole(state, true);
}
BUDGET_CASE(InflateMemoryOfTheBackstopInLiterals);

// A gigabyte of zeros in a megabyte: refused when the output would pass the backstop.
void InflateMemoryRefusesAGigabyte(benchmark::State& state)
{
    const Bytes packed = zlibOf(1ll << 30, false);
    budget::run(state, [&] { return inflated(packed) == 0 ? 0ll : -1ll; });
}
BUDGET_CASE(InflateMemoryRefusesAGigabyte);

// A gzip-wrapped PVR of RGBA8888 at the pixel limit with every level, its samples noise (so
// inflated from literals): the most an image may inflate to.
void ImageLoadsAGzippedPvrOfTheInflatedLimit(benchmark::State& state)
{
    const uint32_t side = 4096;
    long long payload = 0;
    for (uint32_t level = side; level > 0; level /= 2) payload += 4ll * level * level;
    Bytes header(52, 0);
    const uint32_t words[] = {0x03525650, 0, 'r' | ('g' << 8) | ('b' << 16) | (uint32_t('a') << 24), 0x08080808, 0, 0,
                              side, side, 1, 1, 1, 13, 0};
    std::memcpy(header.data(), words, sizeof words);
    const long long length = static_cast<long long>(header.size()) + payload;
    static_assert(sizeof(uint32_t) * 13 == 52, "");
    const Bytes file = zlibOf(length, true, header, 31);
    budget::run(state, [&] {
        vexel::Image image;
        return image.initWithImageData(file.data(), static_cast<ssize_t>(file.size())) && image.getDataLen() == payload
                   ? payload
                   : -1ll;
    });
}
BUDGET_CASE(ImageLoadsAGzippedPvrOfTheInflatedLimit);

// A container with 2 MB of payload, which deflate could inflate to 2 GB, declaring nearly that.
void VxzRefusesADeclaredTwoGigabytes(benchmark::State& state)
{
    Bytes container(16 + (size_t(2080) << 10), 0x5A);
    const unsigned char header[16] = {'V', 'X', 'Z', '!', 0, 0, 0, 0, 0, 0, 0, 0, 0x7F, 0xFF, 0xFF, 0xF0};
    std::memcpy(container.data(), header, sizeof header);
    budget::run(state, [&] {
        Bytes copy = container;
        unsigned char* out = nullptr;
        const int length = vexel::ZipUtils::inflateVXZBuffer(copy.data(), static_cast<ssize_t>(copy.size()), &out);
        std::free(out);
        return length == -1 ? 0ll : -1ll;
    });
}
BUDGET_CASE(VxzRefusesADeclaredTwoGigabytes);

// A zip archive in a folder of the benchmark's own, holding one entry of `length` zero bytes.
std::string zipOfZeros(long long length)
{
    char folder[] = "/tmp/vexel-budget-zip-XXXXXX";
    if (!mkdtemp(folder)) return "";
    const std::string path = std::string(folder) + "/zeros.zip";
    zipFile zip = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    zip_fileinfo info{};
    zipOpenNewFileInZip(zip, "zeros", &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 9);
    const Bytes zeros(1 << 20, 0);
    for (long long left = length; left > 0; left -= static_cast<long long>(zeros.size())) {
        zipWriteInFileInZip(zip, zeros.data(), static_cast<unsigned>(std::min<long long>(left, 1 << 20)));
    }
    zipCloseFileInZip(zip);
    zipClose(zip, nullptr);
    return path;
}

void ZipEntryOfTheBackstop(benchmark::State& state)
{
    const std::string path = zipOfZeros(limits::kMaxInflatedBytes);
    budget::run(
        state, [] { vexel::FileUtils::getInstance(); },
        [&] {
            ssize_t size = 0;
            unsigned char* bytes = vexel::FileUtils::getInstance()->getFileDataFromZip(path, "zeros", &size);
            std::free(bytes);
            return bytes && size == limits::kMaxInflatedBytes ? limits::kMaxInflatedBytes : -1ll;
        });
    std::remove(path.c_str());
    std::remove(path.substr(0, path.rfind('/')).c_str());
}
BUDGET_CASE(ZipEntryOfTheBackstop);

} // namespace
