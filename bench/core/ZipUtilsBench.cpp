// Inflating 10 MiB of gzip data with the engine's growing buffer, as a ratio to zlib's one-shot
// uncompress into a buffer of the known size (the fastest any inflater can be here).

#include <benchmark/benchmark.h>

#include <zlib.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "vexel/core/VXZipUtils.h"

namespace {

constexpr size_t kPlainSize = 10u << 20;

std::vector<unsigned char> plainBytes()
{
    std::vector<unsigned char> out(kPlainSize);
    uint32_t x = 7;
    for (size_t i = 0; i < out.size(); ++i) {
        x = x * 1664525u + 1013904223u;
        out[i] = static_cast<unsigned char>((x >> 24) % 16);
    }
    return out;
}

std::vector<unsigned char> deflated(const std::vector<unsigned char>& plain, int windowBits)
{
    z_stream s;
    std::memset(&s, 0, sizeof(s));
    deflateInit2(&s, 6, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
    std::vector<unsigned char> out(deflateBound(&s, plain.size()));
    s.next_in = const_cast<Bytef*>(plain.data());
    s.avail_in = static_cast<uInt>(plain.size());
    s.next_out = out.data();
    s.avail_out = static_cast<uInt>(out.size());
    deflate(&s, Z_FINISH);
    out.resize(s.total_out);
    deflateEnd(&s);
    return out;
}

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_InflateMemoryRatioToUncompress(benchmark::State& state)
{
    const std::vector<unsigned char> plain = plainBytes();
    const std::vector<unsigned char> gzip = deflated(plain, 31);
    const std::vector<unsigned char> zlib = deflated(plain, 15);
    std::vector<unsigned char> target(kPlainSize);
    double engine = 0, baseline = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        uLongf length = kPlainSize;
        uncompress(target.data(), &length, zlib.data(), zlib.size());
        baseline += secondsSince(start);

        start = std::chrono::steady_clock::now();
        unsigned char* out = nullptr;
        benchmark::DoNotOptimize(vexel::ZipUtils::inflateMemory(gzip.data(), static_cast<ssize_t>(gzip.size()), &out));
        engine += secondsSince(start);
        std::free(out);
    }
    state.counters["engine_to_baseline"] = engine / baseline;
}
BENCHMARK(BM_InflateMemoryRatioToUncompress)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
