// The largest pictures the image limits admit made textures, against the budget (Budget.h): every
// format a decoded picture is converted into on its way to GL, the picture decoded before the
// measurement (its decoding is the image cases' own), and what a load returns is the texture's
// storage.

#include <random>
#include <string>
#include <vector>

#include "bench/BenchGL.h"
#include "bench/budget/Budget.h"
#include "tests/platform/ImageFixtures.h"
#include "vexel/core/VXLimits.h"
#include "vexel/platform/VXImage.h"
#include "vexel/renderer/VXTexture2D.h"

namespace {

using PF = vexel::Texture2D::PixelFormat;

constexpr uint32_t kSide = 4096;
static_assert(static_cast<long long>(kSide) * kSide == vexel::limits::kMaxImagePixels, "");

// The picture as the decoder hands it over: RGBA from raw pixels, RGB and grey from PNG files
// (made once, in the benchmark, and decoded in the child before it is measured).
struct Source {
    const char* name;
    int colourType; // of the PNG; 6: raw RGBA
};

std::vector<uint8_t> noisePng(int colourType)
{
    std::mt19937 rng(11);
    const uint32_t channels = colourType == 2 ? 3 : 1;
    return image_fixtures::png(
        kSide, kSide, colourType,
        [&](uint32_t, uint8_t* row) {
            for (uint32_t i = 0; i < kSide * channels; ++i) row[i] = static_cast<uint8_t>(rng());
        },
        1);
}

vexel::Image* decodedPicture(const Source& source, const std::vector<uint8_t>& file)
{
    auto* image = new vexel::Image;
    bool ok;
    if (source.colourType == 6) {
        std::vector<uint8_t> pixels(static_cast<size_t>(kSide) * kSide * 4);
        std::mt19937 rng(5);
        for (uint8_t& byte : pixels) byte = static_cast<uint8_t>(rng());
        ok = image->initWithRawData(pixels.data(), static_cast<ssize_t>(pixels.size()), kSide, kSide, 8, false);
    } else {
        ok = image->initWithImageData(file.data(), static_cast<ssize_t>(file.size()));
    }
    if (!ok) {
        image->release();
        return nullptr;
    }
    return image;
}

void textureOf(benchmark::State& state, const Source& source, PF target)
{
    const std::vector<uint8_t> file = source.colourType == 6 ? std::vector<uint8_t>() : noisePng(source.colourType);
    vexel_bench::BenchGL<64>* gl = nullptr;
    vexel::Image* image = nullptr;
    budget::run(
        state,
        [&] {
            gl = new vexel_bench::BenchGL<64>();
            image = decodedPicture(source, file);
        },
        [&]() -> long long {
            if (!gl->ready() || !image) return -1;
            auto* texture = new vexel::Texture2D;
            const bool ok = texture->initWithImage(image, target);
            glFinish();
            const PF made = texture->getPixelFormat();
            const bool expected = target == PF::AUTO ? made == image->getRenderFormat() : made == target;
            return ok && expected ? vexel::limits::kMaxImagePixels * vexel::Texture2D::getBitsPerPixelForFormat(made) / 8
                                  : -1;
        });
}

const struct Pair {
    Source source;
    PF target;
    const char* targetName;
} kPairs[] = {
    {{"Rgba", 6}, PF::AUTO, "ItsOwnFormat"}, {{"Rgba", 6}, PF::RGB888, "RGB888"},
    {{"Rgba", 6}, PF::RGB565, "RGB565"},     {{"Rgba", 6}, PF::A8, "A8"},
    {{"Rgba", 6}, PF::I8, "I8"},             {{"Rgba", 6}, PF::AI88, "AI88"},
    {{"Rgba", 6}, PF::RGBA4444, "RGBA4444"}, {{"Rgba", 6}, PF::RGB5A1, "RGB5A1"},
    {{"Rgb", 2}, PF::RGBA8888, "RGBA8888"},  {{"Rgb", 2}, PF::RGBA4444, "RGBA4444"},
    {{"Grey", 0}, PF::RGBA8888, "RGBA8888"}, {{"Grey", 0}, PF::RGB565, "RGB565"},
};

const bool kRegistered = [] {
    for (const Pair& pair : kPairs) {
        budget::registerCase(std::string("TextureOfTheLimitFrom") + pair.source.name + "Into" + pair.targetName,
                             [pair](benchmark::State& state) { textureOf(state, pair.source, pair.target); });
    }
    return true;
}();

} // namespace
