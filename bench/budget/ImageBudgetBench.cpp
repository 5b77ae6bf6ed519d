// The worst pictures inside the image limits, against the budget (Budget.h): headers that declare
// the most pixels a format can name and files that declare more than they hold (refused), and the
// largest and slowest valid files the pixel limit admits (loaded, and made a texture).

#include <random>
#include <vector>

#include "bench/BenchGL.h"
#include "bench/budget/Budget.h"
#include "tests/platform/ImageFixtures.h"
#include "vexel/core/VXLimits.h"
#include "vexel/platform/VXImage.h"
#include "vexel/renderer/VXTexture2D.h"

namespace {

constexpr uint32_t kLimitSide = 4096; // kMaxImagePixels is kLimitSide × kLimitSide
constexpr uint32_t kMostSide = 16384; // the most pixels a side of these headers names
static_assert(static_cast<long long>(kLimitSide) * kLimitSide == vexel::limits::kMaxImagePixels, "");

// Decodes the bytes; answers the bytes of the pixels it returns, 0 for a refusal.
long long decode(const std::vector<uint8_t>& file)
{
    vexel::Image image;
    if (!image.initWithImageData(file.data(), static_cast<ssize_t>(file.size()))) return 0;
    return image.getDataLen();
}

// The load must refuse the file.
template <typename Make>
void refused(benchmark::State& state, Make make)
{
    const std::vector<uint8_t> file = make();
    budget::run(state, [&] { return decode(file) == 0 ? 0ll : -1ll; });
}

// The load must decode the file whole, into `bytes` of pixels.
void loaded(benchmark::State& state, const std::vector<uint8_t>& file, long long bytes)
{
    budget::run(state, [&] {
        const long long returned = decode(file);
        return returned == bytes ? returned : -1ll;
    });
}

// Each row through the Paeth filter, samples of about six bits of entropy: the most bytes to inflate
// (as Huffman codes, not stored blocks) and to unfilter for each pixel. At 8 bits a sample the pixel
// limit bounds it, at 16 the limit of stored bytes.
std::vector<uint8_t> slowestPng(uint32_t side, int depth)
{
    std::mt19937 rng(7);
    image_fixtures::PngForm form;
    form.depth = depth;
    form.filter = 4;
    form.level = 1;
    return image_fixtures::png(side, side, form, [&](uint32_t, uint8_t* row) {
        for (uint32_t i = 0; i < side * 4 * depth / 8; ++i) row[i] = static_cast<uint8_t>(rng() & rng() & 0xFF);
    });
}

void ImageRefusesJpegDeclaringTheMostPixels(benchmark::State& state)
{
    refused(state, [] { return image_fixtures::jpegDeclaring(kMostSide, kMostSide); });
}
BUDGET_CASE(ImageRefusesJpegDeclaringTheMostPixels);

void ImageRefusesJpegDeclaringTheLimitInAFewBlocks(benchmark::State& state)
{
    refused(state, [] { return image_fixtures::jpegDeclaring(kLimitSide, kLimitSide); });
}
BUDGET_CASE(ImageRefusesJpegDeclaringTheLimitInAFewBlocks);

void ImageRefusesTiffDeclaringTheMostPixels(benchmark::State& state)
{
    refused(state, [] { return image_fixtures::tiffDeclaring(kMostSide, kMostSide); });
}
BUDGET_CASE(ImageRefusesTiffDeclaringTheMostPixels);

void ImageRefusesTiffDeclaringTheLimitInOneRow(benchmark::State& state)
{
    refused(state, [] { return image_fixtures::tiffDeclaring(kLimitSide, kLimitSide); });
}
BUDGET_CASE(ImageRefusesTiffDeclaringTheLimitInOneRow);

void ImageRefusesWebpDeclaringTheMostPixels(benchmark::State& state)
{
    refused(state, [] { return image_fixtures::webpOneColour(kMostSide, kMostSide, 1, 2, 3, 4); });
}
BUDGET_CASE(ImageRefusesWebpDeclaringTheMostPixels);

void ImageRefusesWebpHeaderDeclaringTheLimit(benchmark::State& state)
{
    refused(state, [] { return image_fixtures::webpOneColour(kLimitSide, kLimitSide, 1, 2, 3, 4, true); });
}
BUDGET_CASE(ImageRefusesWebpHeaderDeclaringTheLimit);

void ImageRefusesPngOfTheLimitInSixteenBitSamples(benchmark::State& state)
{
    refused(state, [] {
        image_fixtures::PngForm form;
        form.depth = 16;
        return image_fixtures::pngDeclaringHeight(image_fixtures::png(kLimitSide, 1, form, [](uint32_t, uint8_t*) {}),
                                                  kLimitSide);
    });
}
BUDGET_CASE(ImageRefusesPngOfTheLimitInSixteenBitSamples);

void ImageRefusesPngDeclaringTheLimitInOneRow(benchmark::State& state)
{
    refused(state, [] {
        return image_fixtures::pngDeclaringHeight(
            image_fixtures::png(kLimitSide, 1, 6, [](uint32_t, uint8_t* row) { row[0] = 1; }), kLimitSide);
    });
}
BUDGET_CASE(ImageRefusesPngDeclaringTheLimitInOneRow);

void ImageLoadsTheSlowestPngOfThePixelLimit(benchmark::State& state)
{
    loaded(state, slowestPng(kLimitSide, 8), vexel::limits::kMaxImagePixels * 4);
}
BUDGET_CASE(ImageLoadsTheSlowestPngOfThePixelLimit);

// 2896 x 2896 samples of 16 bits: the most the limit of stored bytes admits.
void ImageLoadsTheSlowestPngOfTheStoredLimit(benchmark::State& state)
{
    loaded(state, slowestPng(2896, 16), 2896ll * 2896 * 4);
}
BUDGET_CASE(ImageLoadsTheSlowestPngOfTheStoredLimit);

void ImageLoadsTheSmallestWebpOfTheLimit(benchmark::State& state)
{
    loaded(state, image_fixtures::webpOneColour(kLimitSide, kLimitSide, 10, 20, 30, 40), vexel::limits::kMaxImagePixels * 4);
}
BUDGET_CASE(ImageLoadsTheSmallestWebpOfTheLimit);

// The most scans the scan limit admits (2 DC scans, 30 AC scans: 10 bits of each component's
// coefficients) in the most pixels a progressive picture may have.
constexpr uint32_t kProgressiveSide = 2048;
static_assert(static_cast<long long>(kProgressiveSide) * kProgressiveSide == vexel::limits::kMaxProgressiveJpegPixels,
              "");
static_assert(2 + 3 * 10 == vexel::limits::kMaxJpegScans, "");

void ImageLoadsAProgressiveJpegOfTheScanAndPixelLimits(benchmark::State& state)
{
    loaded(state, image_fixtures::noiseJpeg(kProgressiveSide, kProgressiveSide, {2, 10}),
           vexel::limits::kMaxProgressiveJpegPixels * 3);
}
BUDGET_CASE(ImageLoadsAProgressiveJpegOfTheScanAndPixelLimits);

// The same scans over the whole pixel limit: refused at the header.
void ImageRefusesAProgressiveJpegOfThePixelLimit(benchmark::State& state)
{
    refused(state, [] { return image_fixtures::noiseJpeg(kLimitSide, kLimitSide, {2, 10}); });
}
BUDGET_CASE(ImageRefusesAProgressiveJpegOfThePixelLimit);

// One scan past the limit (a third DC scan), in the most pixels: refused when the 33rd scan starts.
void ImageRefusesAProgressiveJpegOfOneScanPastTheLimit(benchmark::State& state)
{
    refused(state, [] { return image_fixtures::noiseJpeg(kProgressiveSide, kProgressiveSide, {3, 10}); });
}
BUDGET_CASE(ImageRefusesAProgressiveJpegOfOneScanPastTheLimit);

// Arithmetic coding at the most pixels it may have: sequential, and progressive at the scan limit.
constexpr uint32_t kArithmeticSide = 1024;
static_assert(static_cast<long long>(kArithmeticSide) * kArithmeticSide == vexel::limits::kMaxArithmeticJpegPixels,
              "");

void ImageLoadsAnArithmeticJpegOfItsPixelLimit(benchmark::State& state)
{
    loaded(state, image_fixtures::noiseJpeg(kArithmeticSide, kArithmeticSide, {0, 0, true}),
           vexel::limits::kMaxArithmeticJpegPixels * 3);
}
BUDGET_CASE(ImageLoadsAnArithmeticJpegOfItsPixelLimit);

void ImageLoadsAProgressiveArithmeticJpegOfTheLimits(benchmark::State& state)
{
    loaded(state, image_fixtures::noiseJpeg(kArithmeticSide, kArithmeticSide, {2, 10, true}),
           vexel::limits::kMaxArithmeticJpegPixels * 3);
}
BUDGET_CASE(ImageLoadsAProgressiveArithmeticJpegOfTheLimits);

// A sequential arithmetic-coded picture of the whole pixel limit: refused at the header.
void ImageRefusesAnArithmeticJpegOfThePixelLimit(benchmark::State& state)
{
    refused(state, [] { return image_fixtures::noiseJpeg(kLimitSide, kLimitSide, {0, 0, true}); });
}
BUDGET_CASE(ImageRefusesAnArithmeticJpegOfThePixelLimit);

// A sequential Huffman-coded picture of noise at the pixel limit: the most data a plain JPEG holds.
void ImageLoadsTheHeaviestSequentialJpegOfThePixelLimit(benchmark::State& state)
{
    loaded(state, image_fixtures::noiseJpeg(kLimitSide, kLimitSide, {}), vexel::limits::kMaxImagePixels * 3);
}
BUDGET_CASE(ImageLoadsTheHeaviestSequentialJpegOfThePixelLimit);

// A texture load as the texture cache makes one: decode, then convert to a 16-bit format and upload;
// what it returns is the texture's storage, the picture being freed after it.
void TextureFromTheSlowestPngOfTheLimitConverted(benchmark::State& state)
{
    const std::vector<uint8_t> file = slowestPng(kLimitSide, 8);
    vexel_bench::BenchGL<64>* gl = nullptr;
    budget::run(
        state, [&] { gl = new vexel_bench::BenchGL<64>(); },
        [&]() -> long long {
            if (!gl->ready()) return -1;
            auto* image = new vexel::Image;
            auto* texture = new vexel::Texture2D;
            const bool ok = image->initWithImageData(file.data(), static_cast<ssize_t>(file.size())) &&
                            texture->initWithImage(image, vexel::Texture2D::PixelFormat::RGBA4444);
            image->release();
            glFinish();
            return ok ? vexel::limits::kMaxImagePixels * 2 : -1;
        });
}
BUDGET_CASE(TextureFromTheSlowestPngOfTheLimitConverted);

} // namespace

