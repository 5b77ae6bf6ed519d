// Sprites of one sheet through the real director against raw GL on the same stack, in the same run.
// - BM_MovingSpritesAt60fps: the largest N of moving stand-alone sprites whose frame (update, visit,
//   render, glFinish) stays under 16.7 ms, and the largest N of the raw baseline (the same quads
//   moved on the CPU) under the same budget. Counters: sprites_at_60fps, raw_quads_at_60fps, ratio_to_raw (engine N / raw N).
// - BM_BatchNode10k: a sprite batch node of 10k sprites, static or all moved every frame, against
//   the raw draw of the same 10k quads; ratio_to_baseline = engine frame time / raw frame time.
// - BM_ClassicSprites: N moving stand-alone 26 x 37 sprites (the classic bunny, where filling pixels
//   dominates) at N = 1k, 10k and 50k against the raw draw of the same quads;
//   frame_rate_to_raw = raw frame time / engine frame time (1 or more: the engine keeps raw's rate).
// - BM_TinySprites100k: 100k moving 2 x 2 sprites, where the engine's own work per sprite shows.
// The frame is the client's: 960 x 640 with a packed depth and stencil buffer. The moving benchmarks
// also report engine_ns_per_sprite: the engine's main-thread time per sprite (moves, visit and
// renderer, up to glFinish) less raw's (its vertex writing and the driver's submission both pay),
// and engine_cpu_ns_per_sprite, the same in the main thread's processor time, which other work on
// a busy machine does not stretch.
// The raw baseline is bench/RawQuadDraw.h, the least GL program drawing the same picture; the
// moving benchmarks check that it does: pixels_unlike_raw counts the pixels of the engine's frame
// that differ from raw's with the sprites where they stand (0 expected), pixels_lit those drawn.
// With Mesa's software rasteriser the ratios mean most with its threads on cores of their own: run
// the whole process on four or more cores, e.g. taskset -c 0-3.
// Counter malloc_kept_heap: 1 when glibc was told to keep its heap, as the client does.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/BaselineRatio.h"
#include "bench/DirectorStage.h"
#include "bench/KeptHeap.h"
#include "bench/RawQuadDraw.h"
#include "vexel/core/VXDirector.h"
#include "vexel/platform/VXFileUtils.h"
#include "vexel/renderer/VXGLProgram.h"
#include "vexel/renderer/VXGLProgramState.h"
#include "vexel/renderer/VXGLStateCache.h"
#include "vexel/renderer/VXRenderer.h"
#include "vexel/renderer/VXTexture2D.h"
#include "vexel/renderer/VXTextureCache.h"
#include "vexel/scene/VXScene.h"
#include "vexel/scene/VXSprite.h"
#include "vexel/scene/VXSpriteBatchNode.h"
#include "vexel/scene/VXSpriteFrame.h"
#include "vexel/scene/VXSpriteFrameCache.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kWidth = 960;
constexpr int kHeight = 640;
constexpr double kFrameBudget = 1.0 / 60;

// A real director drawing headless into the client's frame (kWidth x kHeight, depth and stencil), with the sample game's
// sheet (built into a texture of 8 frames here, so the benchmark needs no files).
class DirectorBench {
public:
    DirectorBench()
    {
        if (!_stage.ready()) return;
        director = _stage.director;
        std::vector<uint8_t> pixels(128 * 64 * 4);
        for (size_t i = 0; i < pixels.size(); i += 4) {
            const size_t cell = (i / 4 % 128) / 32 + 4 * ((i / 4 / 128) / 32);
            pixels[i] = uint8_t(40 * cell);
            pixels[i + 1] = uint8_t(255 - 30 * cell);
            pixels[i + 2] = 128;
            pixels[i + 3] = 255;
        }
        auto* texture = new vexel::Texture2D;
        texture->initWithData(pixels.data(), pixels.size(), vexel::Texture2D::PixelFormat::RGBA8888, 128, 64,
                              vexel::Size(128, 64));
        sheet = texture;
        for (int f = 0; f < 8; ++f) {
            frames.push_back(vexel::SpriteFrame::createWithTexture(
                texture, vexel::Rect(float(f % 4 * 32), float(f / 4 * 32), 16, 16)));
            frames.back()->retain();
        }
    }

    ~DirectorBench()
    {
        for (vexel::SpriteFrame* frame : frames) frame->release();
        if (sheet) sheet->release();
    }

    bool ready() const { return sheet != nullptr; }

    // One display-link frame, finished on the GPU (see DirectorStage::frame).
    double frame() { return _stage.frame(); }
    double submitSeconds() const { return _stage.submitSeconds; }
    double submitCpuSeconds() const { return _stage.submitCpuSeconds; }

    vexel::Director* director = nullptr;
    vexel::Texture2D* sheet = nullptr;
    std::vector<vexel::SpriteFrame*> frames;

private:
    vexel_bench::DirectorStage _stage{kWidth, kHeight};
};

// Deterministic placement and motion of sprite i on the surface.
vexel::Vec2 startOf(int i) { return vexel::Vec2(float((i * 37) % (kWidth - 16) + 8), float((i * 53) % (kHeight - 16) + 8)); }
vexel::Vec2 stepOf(int i) { return vexel::Vec2(float(i % 7) - 3, float(i % 5) - 2); }

vexel::Vec2 wrap(vexel::Vec2 p)
{
    if (p.x < 0) p.x += kWidth;
    if (p.x > kWidth) p.x -= kWidth;
    if (p.y < 0) p.y += kHeight;
    if (p.y > kHeight) p.y -= kHeight;
    return p;
}

// Where sprite i's frame lies on the 128 x 64 sheet: frame i % 8 of a 4 x 2 grid of 32-pixel
// cells; a frame taller than a cell starts at the sheet's top row, so it stays inside the sheet.
vexel::Rect frameRectOf(int i, float width, float height)
{
    const int f = i % 8;
    return vexel::Rect(float(f % 4 * 32), height > 32 ? 0.0f : float(f / 4 * 32), width, height);
}

// The raw baseline (bench/RawQuadDraw.h): N quads of the sheet (16 x 16 unless told) moved on the
// CPU as the sprites are, the same picture as the engine's.
class RawQuads {
public:
    explicit RawQuads(int count, float side = 16) : RawQuads(count, side, side) {}
    RawQuads(int count, float width, float height)
        : _draw(kWidth, kHeight), _vertices(size_t(count) * 4), _positions(size_t(count)), _width(width), _height(height)
    {
        for (int i = 0; i < count; ++i) _positions[size_t(i)] = startOf(i);
    }

    bool ready() const { return _draw.ready(); }

    double frame(vexel::Texture2D* texture, bool move)
    {
        const Clock::time_point start = Clock::now();
        const double cpuStart = vexel_bench::threadCpuSeconds();
        const float w = _width, h = _height;
        for (size_t i = 0; i < _positions.size(); ++i) {
            if (move) _positions[i] = wrap(_positions[i] + stepOf(int(i)));
            const vexel::Rect cell = frameRectOf(int(i), w, h);
            const float x = _positions[i].x - w / 2, y = _positions[i].y - h / 2;
            const float u0 = cell.origin.x / 128, u1 = (cell.origin.x + w) / 128;
            const float v0 = cell.origin.y / 64, v1 = (cell.origin.y + h) / 64;
            vexel_bench::RawVertex* quad = _vertices.data() + 4 * i;
            quad[0] = {x, y + h, u0, v0};
            quad[1] = {x, y, u0, v1};
            quad[2] = {x + w, y + h, u1, v0};
            quad[3] = {x + w, y, u1, v1};
        }
        _draw.submit(_vertices, texture->getName());
        const Clock::time_point submitted = Clock::now();
        submitCpuSeconds = vexel_bench::threadCpuSeconds() - cpuStart;
        glFinish();
        const Clock::time_point end = Clock::now();
        submitSeconds = std::chrono::duration<double>(submitted - start).count();
        return std::chrono::duration<double>(end - start).count();
    }

    std::vector<uint8_t> readPixels() { return _draw.readPixels(); }
    void placeAt(size_t i, vexel::Vec2 position) { _positions[i] = position; }

    double submitSeconds = 0;
    double submitCpuSeconds = 0;

private:
    vexel_bench::RawQuadDraw _draw;
    std::vector<vexel_bench::RawVertex> _vertices;
    std::vector<vexel::Vec2> _positions;
    float _width = 16;
    float _height = 16;
};

// The engine's last frame against raw's of the sprites where they stand: the count of pixels that
// differ (0 when the two draw the same picture), and in `lit` the count the engine did not leave black.
size_t pixelsUnlikeRaw(DirectorBench& bench, RawQuads& raw, const std::vector<vexel::Sprite*>& sprites, size_t* lit)
{
    std::vector<uint8_t> engine(size_t(kWidth) * kHeight * 4);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, engine.data());
    for (size_t i = 0; i < sprites.size(); ++i) raw.placeAt(i, sprites[i]->getPosition());
    raw.frame(bench.sheet, false);
    const std::vector<uint8_t> drawn = raw.readPixels();
    size_t unlike = 0;
    *lit = 0;
    for (size_t p = 0; p < engine.size(); p += 4) {
        if (engine[p] || engine[p + 1] || engine[p + 2]) ++*lit;
        if (!std::equal(engine.begin() + long(p), engine.begin() + long(p) + 3, drawn.begin() + long(p))) ++unlike;
    }
    return unlike;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The largest count (to a step of 1/16 of the last doubling) whose median frame fits the budget.
template <typename FrameAt>
int largestCountWithinBudget(FrameAt frameAt)
{
    int fits = 0, fails = 0;
    for (int n = 1000; n <= 262144; n *= 2) {
        if (frameAt(n) <= kFrameBudget) {
            fits = n;
        } else {
            fails = n;
            break;
        }
    }
    if (fails == 0) return fits;
    while (fails - fits > std::max(fails / 16, 50)) {
        const int middle = (fits + fails) / 2;
        (frameAt(middle) <= kFrameBudget ? fits : fails) = middle;
    }
    return fits;
}

// A scene of N stand-alone sprites of the sheet, each moved every frame by a scheduled update.
double movingSpritesFrame(DirectorBench& bench, int count)
{
    vexel::Scene* scene = vexel::Scene::create();
    auto sprites = std::make_shared<std::vector<vexel::Sprite*>>();
    for (int i = 0; i < count; ++i) {
        vexel::Sprite* sprite = vexel::Sprite::createWithSpriteFrame(bench.frames[size_t(i % 8)]);
        sprite->setPosition(startOf(i));
        scene->addChild(sprite);
        sprites->push_back(sprite);
    }
    scene->schedule(
        [sprites](float) {
            for (size_t i = 0; i < sprites->size(); ++i) {
                (*sprites)[i]->setPosition(wrap((*sprites)[i]->getPosition() + stepOf(int(i))));
            }
        },
        "move");
    if (bench.director->getRunningScene()) {
        bench.director->replaceScene(scene);
    } else {
        bench.director->runWithScene(scene);
    }
    bench.frame();
    bench.frame();
    std::vector<double> times;
    for (int i = 0; i < 9; ++i) times.push_back(bench.frame());
    return median(times);
}

void BM_MovingSpritesAt60fps(benchmark::State& state)
{
    const bool heapKept = vexel_bench::keepHeap();
    DirectorBench bench;
    if (!bench.ready()) {
        state.SkipWithError("no GL context");
        return;
    }
    int engineCount = 0, rawCount = 0;
    for (auto _ : state) {
        engineCount = largestCountWithinBudget([&](int n) { return movingSpritesFrame(bench, n); });
        rawCount = largestCountWithinBudget([&](int n) {
            RawQuads raw(n);
            std::vector<double> times;
            for (int i = 0; i < 9; ++i) times.push_back(raw.frame(bench.sheet, true));
            return median(times);
        });
    }
    state.counters["sprites_at_60fps"] = engineCount;
    state.counters["raw_quads_at_60fps"] = rawCount;
    state.counters["ratio_to_raw"] = rawCount > 0 ? double(engineCount) / rawCount : 0;
    state.counters["malloc_kept_heap"] = heapKept ? 1 : 0;
}
BENCHMARK(BM_MovingSpritesAt60fps)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_BatchNode10k(benchmark::State& state)
{
    const bool heapKept = vexel_bench::keepHeap();
    const bool dirty = state.range(0) != 0;
    constexpr int kSprites = 10000;
    DirectorBench bench;
    if (!bench.ready()) {
        state.SkipWithError("no GL context");
        return;
    }
    vexel::Scene* scene = vexel::Scene::create();
    vexel::SpriteBatchNode* batch = vexel::SpriteBatchNode::createWithTexture(bench.sheet, kSprites);
    std::vector<vexel::Sprite*> sprites;
    for (int i = 0; i < kSprites; ++i) {
        vexel::Sprite* sprite = vexel::Sprite::createWithSpriteFrame(bench.frames[size_t(i % 8)]);
        sprite->setPosition(startOf(i));
        batch->addChild(sprite);
        sprites.push_back(sprite);
    }
    scene->addChild(batch);
    if (dirty) {
        scene->schedule(
            [&sprites](float) {
                for (size_t i = 0; i < sprites.size(); ++i) {
                    sprites[i]->setPosition(wrap(sprites[i]->getPosition() + stepOf(int(i))));
                }
            },
            "move");
    }
    bench.director->runWithScene(scene);
    bench.frame();
    RawQuads raw(kSprites);
    vexel_bench::runAgainstBaseline(
        state, [&] { bench.frame(); }, [&] { raw.frame(bench.sheet, dirty); }, kSprites);
    state.counters["draw_calls"] = double(bench.director->getRenderer()->getDrawCallCount());
    state.counters["malloc_kept_heap"] = heapKept ? 1 : 0;
}
BENCHMARK(BM_BatchNode10k)->ArgNames({"dirty"})->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// N moving sprites of width x height from the sheet, stand-alone or children of one sprite batch
// node, against the raw draw of the same moving quads, interleaved frame by frame.
// ratio_to_baseline = engine frame time / raw frame time; frame_rate_to_raw is its inverse.
void movingSpritesAgainstRaw(benchmark::State& state, int count, float width, float height, bool batched)
{
    const bool heapKept = vexel_bench::keepHeap();
    DirectorBench bench;
    if (!bench.ready()) {
        state.SkipWithError("no GL context");
        return;
    }
    std::vector<vexel::SpriteFrame*> frames;
    for (int f = 0; f < 8; ++f) frames.push_back(vexel::SpriteFrame::createWithTexture(bench.sheet, frameRectOf(f, width, height)));
    vexel::Scene* scene = vexel::Scene::create();
    vexel::Node* parent = scene;
    if (batched) {
        parent = vexel::SpriteBatchNode::createWithTexture(bench.sheet, count);
        scene->addChild(parent);
    }
    std::vector<vexel::Sprite*> sprites;
    for (int i = 0; i < count; ++i) {
        vexel::Sprite* sprite = vexel::Sprite::createWithSpriteFrame(frames[size_t(i % 8)]);
        sprite->setPosition(startOf(i));
        parent->addChild(sprite);
        sprites.push_back(sprite);
    }
    scene->schedule(
        [&sprites](float) {
            for (size_t i = 0; i < sprites.size(); ++i) {
                sprites[i]->setPosition(wrap(sprites[i]->getPosition() + stepOf(int(i))));
            }
        },
        "move");
    bench.director->runWithScene(scene);
    bench.frame();
    RawQuads raw(count, width, height);
    size_t lit = 0;
    state.counters["pixels_unlike_raw"] = double(pixelsUnlikeRaw(bench, raw, sprites, &lit));
    state.counters["pixels_lit"] = double(lit);
    double engineSubmit = 0, rawSubmit = 0, engineCpu = 0, rawCpu = 0;
    vexel_bench::runAgainstBaseline(
        state,
        [&] {
            bench.frame();
            engineSubmit += bench.submitSeconds();
            engineCpu += bench.submitCpuSeconds();
        },
        [&] {
            raw.frame(bench.sheet, true);
            rawSubmit += raw.submitSeconds;
            rawCpu += raw.submitCpuSeconds;
        },
        count);
    const double ratio = state.counters["ratio_to_baseline"];
    state.counters["frame_rate_to_raw"] = ratio > 0 ? 1 / ratio : 0;
    const double frames_ = double(state.iterations());
    state.counters["engine_ns_per_sprite"] = frames_ > 0 ? (engineSubmit - rawSubmit) / frames_ / count * 1e9 : 0;
    state.counters["engine_cpu_ns_per_sprite"] = frames_ > 0 ? (engineCpu - rawCpu) / frames_ / count * 1e9 : 0;
    state.counters["engine_main_ms"] = frames_ > 0 ? engineSubmit / frames_ * 1e3 : 0;
    state.counters["raw_main_ms"] = frames_ > 0 ? rawSubmit / frames_ * 1e3 : 0;
    state.counters["draw_calls"] = double(bench.director->getRenderer()->getDrawCallCount());
    state.counters["malloc_kept_heap"] = heapKept ? 1 : 0;
}

// 100k moving 2 x 2 sprites, where rasterising is cheap and the engine's own work per sprite shows:
// stand-alone sprites (batched = 0) or children of one sprite batch node (batched = 1).
void BM_TinySprites100k(benchmark::State& state) { movingSpritesAgainstRaw(state, 100000, 2, 2, state.range(0) != 0); }
BENCHMARK(BM_TinySprites100k)->ArgNames({"batched"})->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// Moving stand-alone 26 x 37 sprites, where filling pixels dominates.
void BM_ClassicSprites(benchmark::State& state) { movingSpritesAgainstRaw(state, int(state.range(0)), 26, 37, false); }
BENCHMARK(BM_ClassicSprites)->ArgNames({"sprites"})->Arg(1000)->Arg(10000)->Arg(50000)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
