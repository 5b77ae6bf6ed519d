// Sprites of one sheet through the real director against raw GL on the same stack, in the same run.
// - BM_MovingSpritesAt60fps: the largest N of moving stand-alone sprites whose frame (update, visit,
//   render, glFinish) stays under 16.7 ms, and the largest N of the render-queue benchmark's raw
//   baseline (the same quads moved on the CPU, one buffer upload and one glDrawElements) under the
//   same budget. Counters: sprites_at_60fps, raw_quads_at_60fps, ratio_to_raw (engine N / raw N).
// - BM_BatchNode10k: a sprite batch node of 10k sprites, static or all moved every frame, against
//   the raw draw of the same 10k quads; ratio_to_baseline = engine frame time / raw frame time.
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
#include "bench/KeptHeap.h"
#include "hostkit/foundation/RunLoop.h"
#include "tests/support/OffscreenSurface.h"
#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/core/VXDirector.h"
#include "vexel/platform/VXFileUtils.h"
#include "vexel/platform/VXGLView.h"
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
constexpr int kSurface = 512;
constexpr double kFrameBudget = 1.0 / 60;

struct BenchView : vexel::GLView {
    void end() override { release(); }
    bool isOpenGLReady() override { return true; }
    void swapBuffers() override {}
    void setIMEKeyboardState(bool) override {}
};

// A real director drawing headless into a kSurface-square frame buffer, with the sample game's
// sheet (built into a texture of 8 frames here, so the benchmark needs no files).
class DirectorBench {
public:
    DirectorBench()
    {
        if (!_surface.ready()) return;
        hostkit::RunLoop::main().setManualMode(true);
        director = vexel::Director::getInstance();
        _view = new BenchView();
        _view->setFrameSize(kSurface, kSurface);
        _view->setDesignResolutionSize(kSurface, kSurface, vexel::ResolutionPolicy::SHOW_ALL);
        director->setOpenGLView(_view);
        director->setProjection(vexel::Director::Projection::_2D);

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
        _ready = true;
    }

    ~DirectorBench()
    {
        for (vexel::SpriteFrame* frame : frames) frame->release();
        if (sheet) sheet->release();
        if (director) {
            director->end();
            director->mainLoop();
        }
        if (_view) _view->release();
        vexel::PoolManager::getInstance()->getCurrentPool()->clear();
        hostkit::RunLoop::main().setManualMode(false);
    }

    bool ready() const { return _ready; }

    // One display-link frame, finished on the GPU; answers its wall time in seconds.
    double frame()
    {
        const Clock::time_point start = Clock::now();
        hostkit::RunLoop::main().runOnce();
        director->mainLoop();
        glFinish();
        return std::chrono::duration<double>(Clock::now() - start).count();
    }

    vexel::Director* director = nullptr;
    vexel::Texture2D* sheet = nullptr;
    std::vector<vexel::SpriteFrame*> frames;

private:
    vexel_test::OffscreenSurface _surface{kSurface, kSurface};
    BenchView* _view = nullptr;
    bool _ready = false;
};

// Deterministic placement and motion of sprite i on the surface.
vexel::Vec2 startOf(int i) { return vexel::Vec2(float((i * 37) % (kSurface - 16) + 8), float((i * 53) % (kSurface - 16) + 8)); }
vexel::Vec2 stepOf(int i) { return vexel::Vec2(float(i % 7) - 3, float(i % 5) - 2); }

vexel::Vec2 wrap(vexel::Vec2 p)
{
    if (p.x < 0) p.x += kSurface;
    if (p.x > kSurface) p.x -= kSurface;
    if (p.y < 0) p.y += kSurface;
    if (p.y > kSurface) p.y -= kSurface;
    return p;
}

// The raw baseline: N quads of the sheet (16 x 16 unless told) moved on the CPU, uploaded and drawn
// with one call per 16384.
class RawQuads {
public:
    explicit RawQuads(int count, float side = 16)
        : _quads(size_t(count)), _positions(size_t(count)), _indices(size_t(count) * 6), _side(side)
    {
        for (int i = 0; i < count; ++i) {
            _positions[size_t(i)] = startOf(i);
            const GLushort f = GLushort(4 * (i % 16384));
            GLushort* six = _indices.data() + 6 * i;
            six[0] = f; six[1] = GLushort(f + 1); six[2] = GLushort(f + 2);
            six[3] = GLushort(f + 3); six[4] = GLushort(f + 2); six[5] = GLushort(f + 1);
        }
        glGenBuffers(2, _buffers);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _buffers[1]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(_indices.size() * 2), _indices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        _program = vexel::GLProgramState::getOrCreateWithGLProgramName(
            vexel::GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP);
    }
    ~RawQuads() { glDeleteBuffers(2, _buffers); }

    double frame(vexel::Texture2D* texture, bool move)
    {
        const Clock::time_point start = Clock::now();
        glClear(GL_COLOR_BUFFER_BIT);
        const vexel::Color4B white(255, 255, 255, 255);
        for (size_t i = 0; i < _quads.size(); ++i) {
            if (move) _positions[i] = wrap(_positions[i] + stepOf(int(i)));
            const float s = _side, x = _positions[i].x - s / 2, y = _positions[i].y - s / 2;
            const float u = float(i % 4) * 0.25f, v = float(i / 4 % 2) * 0.5f, du = s / 128, dv = s / 64;
            _quads[i].tl = {{x, y + s, 0}, white, {u, v}};
            _quads[i].bl = {{x, y, 0}, white, {u, v + dv}};
            _quads[i].tr = {{x + s, y + s, 0}, white, {u + du, v}};
            _quads[i].br = {{x + s, y, 0}, white, {u + du, v + dv}};
        }
        vexel::GLStateCache::bindVAO(0);
        _program->apply(vexel::Mat4::IDENTITY);
        vexel::GLStateCache::bindTexture2D(texture->getName());
        glBindBuffer(GL_ARRAY_BUFFER, _buffers[0]);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(_quads.size() * sizeof(_quads[0])), _quads.data(), GL_DYNAMIC_DRAW);
        vexel::GLStateCache::enableVertexAttribs(vexel::GLStateCache::VERTEX_ATTRIB_FLAG_POS_COLOR_TEX);
        const GLsizei stride = sizeof(vexel::V3F_C4B_T2F);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _buffers[1]);
        // 16-bit indices address 16384 quads: larger counts draw in runs, each from its own offset.
        for (size_t first = 0; first < _quads.size(); first += 16384) {
            const size_t run = std::min<size_t>(16384, _quads.size() - first);
            const size_t base = first * sizeof(_quads[0]);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base));
            glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(base + 12));
            glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + 16));
            glDrawElements(GL_TRIANGLES, GLsizei(run * 6), GL_UNSIGNED_SHORT, nullptr);
        }
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        glFinish();
        return std::chrono::duration<double>(Clock::now() - start).count();
    }

private:
    std::vector<vexel::V3F_C4B_T2F_Quad> _quads;
    std::vector<vexel::Vec2> _positions;
    std::vector<GLushort> _indices;
    float _side = 16;
    GLuint _buffers[2] = {0, 0};
    vexel::GLProgramState* _program = nullptr;
};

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

// 100k moving 2 x 2 sprites, where rasterising is cheap and the engine's own work per sprite shows:
// stand-alone sprites (batched = 0) or children of one sprite batch node (batched = 1), against the
// raw draw of the same moving quads. ratio_to_baseline = engine frame time / raw frame time.
void BM_TinySprites100k(benchmark::State& state)
{
    const bool heapKept = vexel_bench::keepHeap();
    const bool batched = state.range(0) != 0;
    constexpr int kSprites = 100000;
    DirectorBench bench;
    if (!bench.ready()) {
        state.SkipWithError("no GL context");
        return;
    }
    std::vector<vexel::SpriteFrame*> tiny;
    for (int f = 0; f < 8; ++f) {
        tiny.push_back(vexel::SpriteFrame::createWithTexture(bench.sheet, vexel::Rect(float(f % 4 * 32), float(f / 4 * 32), 2, 2)));
    }
    vexel::Scene* scene = vexel::Scene::create();
    vexel::Node* parent = scene;
    if (batched) {
        parent = vexel::SpriteBatchNode::createWithTexture(bench.sheet, kSprites);
        scene->addChild(parent);
    }
    std::vector<vexel::Sprite*> sprites;
    for (int i = 0; i < kSprites; ++i) {
        vexel::Sprite* sprite = vexel::Sprite::createWithSpriteFrame(tiny[size_t(i % 8)]);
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
    RawQuads raw(kSprites, 2);
    vexel_bench::runAgainstBaseline(
        state, [&] { bench.frame(); }, [&] { raw.frame(bench.sheet, true); }, kSprites);
    state.counters["draw_calls"] = double(bench.director->getRenderer()->getDrawCallCount());
    state.counters["malloc_kept_heap"] = heapKept ? 1 : 0;
}
BENCHMARK(BM_TinySprites100k)->ArgNames({"batched"})->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
