// Decoder throughput. Each benchmark times the engine path and, in the same loop, a baseline on the
// same bytes: the plain library call where one exists (libpng, libjpeg, zlib), else a copy of the
// decoded bytes. The "ratio" counter is engine time / baseline time; bytes_per_second is the
// engine's decoded output.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

#include "hostkit/uikit/ImageEncoding.h"
#include "vexel/core/VXZipUtils.h"
#include "vexel/platform/VXETC1.h"
#include "vexel/platform/VXImage.h"
#include "vexel/platform/VXPVRTC.h"
#include "vexel/platform/VXS3TC.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kSide = 1024;

std::vector<uint8_t> pattern(int side, int channels)
{
    std::vector<uint8_t> p(static_cast<size_t>(side) * side * channels);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            uint8_t* px = &p[(static_cast<size_t>(y) * side + x) * channels];
            px[0] = static_cast<uint8_t>(x ^ y);
            px[1] = static_cast<uint8_t>(x * 3 + y);
            px[2] = static_cast<uint8_t>((x * y) >> 4);
            if (channels == 4) px[3] = static_cast<uint8_t>(x + (y >> 2));
        }
    }
    return p;
}

std::vector<uint8_t> randomBytes(size_t n)
{
    std::mt19937 rng(42);
    std::vector<uint8_t> v(n);
    for (auto& b : v) b = static_cast<uint8_t>(rng());
    return v;
}

// Runs engine and baseline once per iteration and reports the ratio of their accumulated times.
template <typename Engine, typename Baseline>
void compare(benchmark::State& state, size_t decodedBytes, Engine engine, Baseline baseline)
{
    double engineSeconds = 0, baselineSeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        engine();
        const auto t1 = Clock::now();
        baseline();
        const auto t2 = Clock::now();
        engineSeconds += std::chrono::duration<double>(t1 - t0).count();
        baselineSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["ratio"] = baselineSeconds > 0 ? engineSeconds / baselineSeconds : 0;
    state.counters["bytes_per_second"] =
        benchmark::Counter(static_cast<double>(decodedBytes) * state.iterations() / engineSeconds);
}

void PNGDecodeWithPremultiplyVsLibpng(benchmark::State& state)
{
    const std::vector<uint8_t> rgba = pattern(kSide, 4);
    const std::vector<uint8_t> png = hostkit::encodePNG(rgba.data(), kSide, kSide, 4);
    std::vector<uint8_t> out(rgba.size());
    compare(
        state, rgba.size(),
        [&] {
            vexel::Image image;
            benchmark::DoNotOptimize(image.initWithImageData(png.data(), static_cast<ssize_t>(png.size())));
        },
        [&] {
            png_image image;
            std::memset(&image, 0, sizeof image);
            image.version = PNG_IMAGE_VERSION;
            png_image_begin_read_from_memory(&image, png.data(), png.size());
            image.format = PNG_FORMAT_RGBA;
            png_image_finish_read(&image, nullptr, out.data(), 0, nullptr);
            benchmark::DoNotOptimize(out.data());
        });
}
BENCHMARK(PNGDecodeWithPremultiplyVsLibpng)->Unit(benchmark::kMillisecond);

void JPEGDecodeVsLibjpeg(benchmark::State& state)
{
    const std::vector<uint8_t> rgb = pattern(kSide, 3);
    const std::vector<uint8_t> jpg = hostkit::encodeJPEG(rgb.data(), kSide, kSide, 0.9f);
    std::vector<uint8_t> out(rgb.size());
    compare(
        state, rgb.size(),
        [&] {
            vexel::Image image;
            benchmark::DoNotOptimize(image.initWithImageData(jpg.data(), static_cast<ssize_t>(jpg.size())));
        },
        [&] {
            jpeg_decompress_struct info;
            jpeg_error_mgr errors;
            info.err = jpeg_std_error(&errors);
            jpeg_create_decompress(&info);
            jpeg_mem_src(&info, jpg.data(), jpg.size());
            jpeg_read_header(&info, TRUE);
            info.out_color_space = JCS_RGB;
            jpeg_start_decompress(&info);
            while (info.output_scanline < info.output_height) {
                JSAMPROW row = out.data() + static_cast<size_t>(info.output_scanline) * kSide * 3;
                jpeg_read_scanlines(&info, &row, 1);
            }
            jpeg_finish_decompress(&info);
            jpeg_destroy_decompress(&info);
            benchmark::DoNotOptimize(out.data());
        });
}
BENCHMARK(JPEGDecodeVsLibjpeg)->Unit(benchmark::kMillisecond);

// No library decodes these formats on this machine: the baseline copies the decoded bytes.
void ETC1DecodeVsCopy(benchmark::State& state)
{
    const std::vector<uint8_t> blocks = randomBytes(vexel::etc1GetEncodedDataSize(kSide, kSide));
    std::vector<uint8_t> out(static_cast<size_t>(kSide) * kSide * 3), copy(out.size());
    compare(
        state, out.size(),
        [&] { vexel::etc1DecodeImage(blocks.data(), blocks.size(), out.data(), kSide, kSide, 3, kSide * 3); },
        [&] {
            std::memcpy(copy.data(), out.data(), out.size());
            benchmark::DoNotOptimize(copy.data());
        });
}
BENCHMARK(ETC1DecodeVsCopy)->Unit(benchmark::kMillisecond);

void DXT5DecodeVsCopy(benchmark::State& state)
{
    const std::vector<uint8_t> blocks = randomBytes(vexel::s3tcDecodedBlocksSize(kSide, kSide, vexel::S3TCDecodeFlag::DXT5));
    std::vector<uint8_t> out(static_cast<size_t>(kSide) * kSide * 4), copy(out.size());
    compare(
        state, out.size(),
        [&] { vexel::s3tcDecode(blocks.data(), blocks.size(), out.data(), kSide, kSide, vexel::S3TCDecodeFlag::DXT5); },
        [&] {
            std::memcpy(copy.data(), out.data(), out.size());
            benchmark::DoNotOptimize(copy.data());
        });
}
BENCHMARK(DXT5DecodeVsCopy)->Unit(benchmark::kMillisecond);

void PVRTC4DecodeVsCopy(benchmark::State& state)
{
    const std::vector<uint8_t> blocks = randomBytes(vexel::pvrtcDataSize(kSide, kSide, false));
    std::vector<uint8_t> out(static_cast<size_t>(kSide) * kSide * 4), copy(out.size());
    compare(
        state, out.size(), [&] { vexel::pvrtcDecompress(blocks.data(), blocks.size(), kSide, kSide, out.data(), false); },
        [&] {
            std::memcpy(copy.data(), out.data(), out.size());
            benchmark::DoNotOptimize(copy.data());
        });
}
BENCHMARK(PVRTC4DecodeVsCopy)->Unit(benchmark::kMillisecond);

void Inflate10MiBVsUncompress(benchmark::State& state)
{
    // Image-like data: compressible, but not trivially so.
    std::vector<uint8_t> plain = pattern(kSide, 4);
    plain.resize(10u << 20);
    for (size_t i = 4u << 20; i < plain.size(); ++i) plain[i] = static_cast<uint8_t>(plain[i - (4u << 20)] + (i >> 16));
    uLongf packedSize = compressBound(plain.size());
    std::vector<uint8_t> packed(packedSize);
    compress2(packed.data(), &packedSize, plain.data(), plain.size(), 6);
    packed.resize(packedSize);
    std::vector<uint8_t> out(plain.size());
    compare(
        state, plain.size(),
        [&] {
            unsigned char* inflated = nullptr;
            benchmark::DoNotOptimize(vexel::ZipUtils::inflateMemory(packed.data(), static_cast<ssize_t>(packed.size()), &inflated));
            std::free(inflated);
        },
        [&] {
            uLongf size = out.size();
            uncompress(out.data(), &size, packed.data(), packed.size());
            benchmark::DoNotOptimize(out.data());
        });
}
BENCHMARK(Inflate10MiBVsUncompress)->Unit(benchmark::kMillisecond);

} // namespace
