// The renderer against raw GL on the same stack, in the same run: a frame of N sprite quads queued
// as quad commands (one texture, or eight textures interleaved) against one glDrawElements of the
// same pre-transformed quads; and the worst main-thread frame while 100 PNGs load asynchronously.
// Counters: draw_calls (engine), ratio_to_raw (engine frame time / raw frame time, both with
// glFinish), malloc_kept_heap (1: glibc told to keep its heap, as the client does).

#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchGL.h"
#include "bench/RawVertices.h"
#include "hostkit/eagl/EAGLContext.h"
#include "hostkit/uikit/ImageEncoding.h"
#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/core/VXScheduler.h"
#include "vexel/core/VXDirector.h"
#include "vexel/renderer/VXGLProgram.h"
#include "vexel/renderer/VXGLProgramCache.h"
#include "vexel/renderer/VXGLProgramState.h"
#include "vexel/renderer/VXGLStateCache.h"
#include "vexel/renderer/VXQuadCommand.h"
#include "vexel/renderer/VXRenderState.h"
#include "vexel/renderer/VXRenderer.h"
#include "vexel/renderer/VXTexture2D.h"
#include "vexel/renderer/VXTextureCache.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kSurface = 256;

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

bool keepHeap()
{
    static const bool kept = mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024) && mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
    return kept;
}

using BenchGL = vexel_bench::BenchGL<kSurface>;

vexel::V3F_C4B_T2F_Quad spriteQuad()
{
    // A 16 x 16 pixel sprite in clip units; spriteTransform spreads them over the surface.
    const float size = 16.0f * 2 / kSurface;
    const vexel::Color4B white(255, 255, 255, 255);
    vexel::V3F_C4B_T2F_Quad quad;
    quad.tl = {{0, size, 0}, white, {0, 0}};
    quad.bl = {{0, 0, 0}, white, {0, 1}};
    quad.tr = {{size, size, 0}, white, {1, 0}};
    quad.br = {{size, 0, 0}, white, {1, 1}};
    return quad;
}

vexel::Mat4 spriteTransform(int i)
{
    const float x = -1 + float((i * 37) % (kSurface - 16)) * 2 / kSurface;
    const float y = -1 + float((i * 53) % (kSurface - 16)) * 2 / kSurface;
    vexel::Mat4 transform;
    vexel::Mat4::createTranslation(x, y, 0, &transform);
    return transform;
}

// N sprites, each a quad with its own transform and quad command, queued as a scene visit would.
struct SpriteField {
    explicit SpriteField(int count) : sprites(count, spriteQuad()), transforms(count), commands(count)
    {
        for (int i = 0; i < count; ++i) transforms[i] = spriteTransform(i);
    }

    template <typename TextureOf>
    void queue(vexel::Renderer& renderer, vexel::GLProgramState* programState, TextureOf textureOf)
    {
        for (size_t i = 0; i < commands.size(); ++i) {
            commands[i].init(0, textureOf(i), programState, vexel::BlendFunc::NO_BLEND, &sprites[i], 1, transforms[i], 0);
            renderer.addCommand(&commands[i]);
        }
    }

    std::vector<vexel::V3F_C4B_T2F_Quad> sprites;
    std::vector<vexel::Mat4> transforms;
    std::vector<vexel::QuadCommand> commands;
};

void BM_QuadsAgainstRawDraw(benchmark::State& state)
{
    const bool heapKept = keepHeap();
    BenchGL gl;
    if (!gl.ready()) {
        state.SkipWithError("no GL context");
        return;
    }
    const int quads = int(state.range(0));
    const int textureCount = int(state.range(1));

    std::vector<vexel::Texture2D*> textures;
    for (int t = 0; t < textureCount; ++t) {
        const uint8_t pixels[16] = {uint8_t(30 * t), 200, 100, 255, uint8_t(30 * t), 200, 100, 255,
                                    uint8_t(30 * t), 200, 100, 255, uint8_t(30 * t), 200, 100, 255};
        auto* texture = new vexel::Texture2D;
        texture->initWithData(pixels, sizeof(pixels), vexel::Texture2D::PixelFormat::RGBA8888, 2, 2, vexel::Size(2, 2));
        textures.push_back(texture);
    }
    vexel::GLProgramState* programState = vexel::GLProgramState::getOrCreateWithGLProgramName(
        vexel::GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP);

    // The director draws without a GL view here: its renderer is the one measured.
    vexel::Renderer* renderer = vexel::Director::getInstance()->getRenderer();
    renderer->initGLView();
    SpriteField field(quads);

    // The raw baseline: the same quads, already transformed, in one buffer and one draw.
    std::vector<vexel::V3F_C4B_T2F_Quad> world(field.sprites);
    for (int i = 0; i < quads; ++i) {
        for (vexel::V3F_C4B_T2F* v : {&world[i].tl, &world[i].bl, &world[i].tr, &world[i].br}) {
            field.transforms[i].transformPoint(&v->vertices);
        }
    }
    vexel_bench::RawQuadDraw raw(kSurface, kSurface);
    const std::vector<vexel_bench::RawVertex> rawVertices = vexel_bench::rawVerticesFromClip(world, kSurface, kSurface);
    auto rawFrame = [&] { raw.draw(rawVertices, textures[0]->getName()); };

    double engineSeconds = 0;
    double rawSeconds = 0;
    uint64_t drawCalls = 0;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        glClear(GL_COLOR_BUFFER_BIT);
        renderer->clearDrawStatistics();
        field.queue(*renderer, programState, [&](size_t i) { return textures[i % textureCount]->getName(); });
        renderer->render();
        glFinish();
        Clock::time_point middle = Clock::now();
        rawFrame();
        Clock::time_point end = Clock::now();
        engineSeconds += seconds(middle - start);
        rawSeconds += seconds(end - middle);
        drawCalls = renderer->getDrawCallCount();
    }
    state.counters["draw_calls"] = double(drawCalls);
    state.counters["ratio_to_raw"] = rawSeconds > 0 ? engineSeconds / rawSeconds : 0;
    state.counters["malloc_kept_heap"] = heapKept ? 1 : 0;

    for (vexel::Texture2D* texture : textures) texture->release();
}
BENCHMARK(BM_QuadsAgainstRawDraw)
    ->ArgNames({"quads", "textures"})
    ->Args({1000, 1})
    ->Args({10000, 1})
    ->Args({1000, 8})
    ->Args({10000, 8})
    ->Unit(benchmark::kMillisecond);

// Frames of 1k quads while 100 PNGs (256 x 256) load on the texture loader; the counter compares
// the worst such frame with the median frame of the same scene with nothing loading.
void BM_WorstFrameWhileLoadingPNGs(benchmark::State& state)
{
    const bool heapKept = keepHeap();
    BenchGL gl;
    if (!gl.ready()) {
        state.SkipWithError("no GL context");
        return;
    }
    const std::string dir = "/tmp/vexel-bench-pngs";
    std::error_code madeOrNot;
    std::filesystem::create_directories(dir, madeOrNot);
    std::vector<std::string> paths;
    std::vector<uint8_t> pixels(256 * 256 * 4);
    for (int i = 0; i < 100; ++i) {
        for (size_t p = 0; p < pixels.size(); ++p) pixels[p] = uint8_t((p * 7 + i * 13) ^ (p >> 9));
        std::vector<uint8_t> png = hostkit::encodePNG(pixels.data(), 256, 256, 4);
        paths.push_back(dir + "/load" + std::to_string(i) + ".png");
        std::ofstream(paths.back(), std::ios::binary).write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    }

    // The director draws without a GL view here: its renderer is the one measured.
    vexel::Renderer* renderer = vexel::Director::getInstance()->getRenderer();
    renderer->initGLView();
    vexel::Scheduler* scheduler = vexel::Director::getInstance()->getScheduler();
    auto* texture = new vexel::Texture2D;
    const uint8_t white[16] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
    texture->initWithData(white, sizeof(white), vexel::Texture2D::PixelFormat::RGBA8888, 2, 2, vexel::Size(2, 2));
    vexel::GLProgramState* programState = vexel::GLProgramState::getOrCreateWithGLProgramName(
        vexel::GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP);
    SpriteField field(1000);
    auto frame = [&] {
        Clock::time_point start = Clock::now();
        scheduler->update(1.0f / 60);
        glClear(GL_COLOR_BUFFER_BIT);
        field.queue(*renderer, programState, [&](size_t) { return texture->getName(); });
        renderer->render();
        glFinish();
        vexel::PoolManager::getInstance()->getCurrentPool()->clear();
        return seconds(Clock::now() - start);
    };

    double worstRatio = 0;
    for (auto _ : state) {
        std::vector<double> idle;
        for (int i = 0; i < 30; ++i) idle.push_back(frame());
        std::sort(idle.begin(), idle.end());
        const double median = idle[idle.size() / 2];

        auto* cache = new vexel::TextureCache;
        int delivered = 0;
        for (const std::string& path : paths) cache->addImageAsync(path, [&](vexel::Texture2D*) { ++delivered; });
        double worst = 0;
        while (delivered < int(paths.size())) worst = std::max(worst, frame());
        cache->waitForQuit();
        cache->release();
        worstRatio = std::max(worstRatio, median > 0 ? worst / median : 0);
    }
    state.counters["worst_to_idle_median"] = worstRatio;
    state.counters["malloc_kept_heap"] = heapKept ? 1 : 0;

    texture->release();
}
BENCHMARK(BM_WorstFrameWhileLoadingPNGs)->Iterations(2)->Unit(benchmark::kMillisecond);

} // namespace
