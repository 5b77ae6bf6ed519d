// Spine skeletons: 100 skeletons of 20 bones, each bone showing one 8 x 8 region, every bone
// turning under a looping animation.
// - BM_SpineAnimate: the animation nodes' update (state update, apply, world transforms) against a
//   flat loop that interpolates the same keys and computes the same world transforms;
//   ratio_to_baseline = engine time / flat loop time.
// - BM_SpineFrame: a whole director frame of the 100 nodes (update, visit, batched draw, glFinish)
//   against raw GL drawing the same 2000 quads from one client array with one glDrawElements and
//   glFinish; ratio_to_baseline = engine frame time / raw frame time.
// Counter malloc_kept_heap: 1 when glibc was told to keep its heap, as the client does.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <unistd.h>

#include "bench/BaselineRatio.h"
#include "bench/DirectorStage.h"
#include "bench/KeptHeap.h"
#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/core/VXDirector.h"
#include "vexel/editor-support/spine/VXSkeletonAnimation.h"
#include "vexel/editor-support/spine/VXSpine.h"
#include "vexel/platform/VXImage.h"
#include "vexel/renderer/VXRenderer.h"
#include "vexel/scene/VXScene.h"

namespace {

constexpr int kSize = 512;
constexpr int kSkeletons = 100;
constexpr int kBones = 20;
constexpr float kDelta = 1.0f / 60;
constexpr float kDegrees = 0.017453292f;

// Bone i turns from 0 to swingOf(i) degrees and back over a second; each lies 6 units along its parent.
float swingOf(int bone) { return 5.0f + bone % 4; }

// The skeleton file and atlas, written once into a folder of this process's own.
std::string writeFiles()
{
    const std::string folder = "/tmp/vexel-bench-spine-" + std::to_string(getpid());
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) return "";
    std::vector<unsigned char> white(8 * 8 * 4, 255);
    auto* image = new vexel::Image();
    image->initWithRawData(white.data(), static_cast<ssize_t>(white.size()), 8, 8, 8, false);
    image->saveToFile(folder + "/page.png", false);
    image->release();
    std::ofstream(folder + "/bench.atlas") << "\npage.png\nsize: 8,8\nformat: RGBA8888\nfilter: Nearest,Nearest\nrepeat: none\n"
                                              "r\n  rotate: false\n  xy: 0, 0\n  size: 8, 8\n  orig: 8, 8\n  offset: 0, 0\n  index: -1\n";
    std::string bones = R"({ "name": "b0" })", slots, skin, timelines;
    for (int i = 0; i < kBones; ++i) {
        const std::string name = "b" + std::to_string(i);
        if (i) bones += R"(, { "name": ")" + name + R"(", "parent": "b)" + std::to_string(i - 1) + R"(", "x": 6 })";
        slots += std::string(i ? ", " : "") + R"({ "name": ")" + name + R"(", "bone": ")" + name + R"(", "attachment": "r" })";
        skin += std::string(i ? ", " : "") + "\"" + name + R"(": { "r": { "width": 8, "height": 8 } })";
        timelines += std::string(i ? ", " : "") + "\"" + name + R"(": { "rotate": [ { "time": 0, "angle": 0 }, { "time": 0.5, "angle": )"
            + std::to_string(swingOf(i)) + R"( }, { "time": 1, "angle": 0 } ] })";
    }
    std::ofstream(folder + "/bench.json") << R"({ "bones": [ )" << bones << R"( ], "slots": [ )" << slots
                                          << R"( ], "skins": { "default": { )" << skin << R"( } }, "animations": { "wave": { "bones": { )"
                                          << timelines << " } } } }";
    return folder;
}

// A director drawing headless into kSize x kSize, with the 100 animation nodes in its scene.
class SpineStage {
public:
    SpineStage()
    {
        if (!_stage.ready()) return;
        const std::string folder = writeFiles();
        director = _stage.director;
        vexel::Scene* scene = vexel::Scene::create();
        director->runWithScene(scene);
        for (int i = 0; i < kSkeletons; ++i) {
            spine::SkeletonAnimation* node = spine::SkeletonAnimation::createWithFile(folder + "/bench.json", folder + "/bench.atlas");
            if (!node) return;
            node->setPosition(vexel::Vec2(float(i % 10 * 48 + 16), float(i / 10 * 48 + 16)));
            node->setAnimation(0, "wave", true);
            node->getState()->tracks[0]->time = i * 0.01f;
            scene->addChild(node);
            nodes.push_back(node);
        }
        _ready = true;
    }

    bool ready() const { return _ready; }

    void frame() { _stage.frame(); }

    vexel::Director* director = nullptr;
    std::vector<spine::SkeletonAnimation*> nodes;

private:
    vexel_bench::DirectorStage _stage{kSize, kSize};
    bool _ready = false;
};

// The flat loop: the same keys interpolated and the same world transforms, in plain arrays.
struct FlatBones {
    std::vector<float> time = std::vector<float>(kSkeletons);
    std::vector<float> world = std::vector<float>(kSkeletons * kBones * 6);

    void step()
    {
        for (int s = 0; s < kSkeletons; ++s) {
            float t = std::fmod(time[s] += kDelta, 1.0f);
            float* w = &world[static_cast<size_t>(s) * kBones * 6];
            float parentRotation = 0, px = 0, py = 0, m00 = 1, m01 = 0, m10 = 0, m11 = 1;
            for (int b = 0; b < kBones; ++b) {
                float swing = swingOf(b);
                float angle = t < 0.5f ? swing * (t / 0.5f) : swing * (1 - (t - 0.5f) / 0.5f);
                float x = b ? 6.0f : 0.0f;
                float wx = x * m00 + px, wy = x * m10 + py;
                float rotation = parentRotation + angle;
                float c = std::cos(rotation * kDegrees), sn = std::sin(rotation * kDegrees);
                m00 = c, m01 = -sn, m10 = sn, m11 = c;
                px = wx, py = wy, parentRotation = rotation;
                float* out = w + b * 6;
                out[0] = m00, out[1] = m01, out[2] = m10, out[3] = m11, out[4] = px, out[5] = py;
            }
        }
        benchmark::DoNotOptimize(world.data());
    }
};

// Raw GL: the same 2000 textured quads from one client array, one draw call.
class RawQuads {
public:
    RawQuads()
    {
        const char* vs = "attribute vec2 p; attribute vec2 t; attribute vec4 c; varying vec2 vt; varying vec4 vc;"
                         "void main() { gl_Position = vec4(p / 256.0 - 1.0, 0.0, 1.0); vt = t; vc = c; }";
        const char* fs = "precision mediump float; uniform sampler2D s; varying vec2 vt; varying vec4 vc;"
                         "void main() { gl_FragColor = texture2D(s, vt) * vc; }";
        _program = glCreateProgram();
        for (auto [type, source] : {std::pair<GLenum, const char*>{GL_VERTEX_SHADER, vs}, {GL_FRAGMENT_SHADER, fs}}) {
            GLuint shader = glCreateShader(type);
            glShaderSource(shader, 1, &source, nullptr);
            glCompileShader(shader);
            glAttachShader(_program, shader);
            glDeleteShader(shader);
        }
        glBindAttribLocation(_program, 0, "p");
        glBindAttribLocation(_program, 1, "t");
        glBindAttribLocation(_program, 2, "c");
        glLinkProgram(_program);
        const uint32_t white = 0xFFFFFFFF;
        glGenTextures(1, &_texture);
        glBindTexture(GL_TEXTURE_2D, _texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &white);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        _indices.resize(kSkeletons * kBones * 6);
        for (int q = 0; q < kSkeletons * kBones; ++q) {
            const uint16_t v = static_cast<uint16_t>(q * 4);
            const uint16_t quad[6] = {v, uint16_t(v + 1), uint16_t(v + 2), uint16_t(v + 2), uint16_t(v + 3), v};
            std::copy(quad, quad + 6, &_indices[static_cast<size_t>(q) * 6]);
        }
        _vertices.resize(static_cast<size_t>(kSkeletons) * kBones * 4 * 5);
    }
    ~RawQuads()
    {
        glDeleteTextures(1, &_texture);
        glDeleteProgram(_program);
    }

    // Corners of every bone's quad from the flat loop's world transforms, then one draw.
    void draw(const FlatBones& bones)
    {
        float* out = _vertices.data();
        for (int s = 0; s < kSkeletons; ++s)
            for (int b = 0; b < kBones; ++b) {
                const float* w = &bones.world[(static_cast<size_t>(s) * kBones + b) * 6];
                const float ox = float(s % 10 * 48 + 16), oy = float(s / 10 * 48 + 16);
                const float corners[8] = {-4, -4, -4, 4, 4, 4, 4, -4};
                for (int k = 0; k < 8; k += 2) {
                    *out++ = corners[k] * w[0] + corners[k + 1] * w[1] + w[4] + ox;
                    *out++ = corners[k] * w[2] + corners[k + 1] * w[3] + w[5] + oy;
                    *out++ = 0.5f;
                    *out++ = 0.5f;
                    uint32_t colour = 0xFFFFFFFF;
                    std::memcpy(out++, &colour, 4);
                }
            }
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        glUseProgram(_program);
        glBindTexture(GL_TEXTURE_2D, _texture);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        const char* base = reinterpret_cast<const char*>(_vertices.data());
        for (GLuint a = 0; a < 3; ++a) glEnableVertexAttribArray(a);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 20, base);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 20, base + 8);
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, 20, base + 16);
        glClear(GL_COLOR_BUFFER_BIT);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(_indices.size()), GL_UNSIGNED_SHORT, _indices.data());
        glFinish();
    }

private:
    GLuint _program = 0, _texture = 0;
    std::vector<uint16_t> _indices;
    std::vector<float> _vertices;
};

void BM_SpineAnimate(benchmark::State& state)
{
    state.counters["malloc_kept_heap"] = vexel_bench::keepHeap() ? 1 : 0;
    SpineStage stage;
    if (!stage.ready()) {
        state.SkipWithError("no GL context or skeleton files");
        return;
    }
    FlatBones flat;
    vexel_bench::runAgainstBaseline(
        state,
        [&] {
            for (spine::SkeletonAnimation* node : stage.nodes) node->update(kDelta);
            vexel::PoolManager::getInstance()->getCurrentPool()->clear();
        },
        [&] { flat.step(); }, kSkeletons * kBones);
}
BENCHMARK(BM_SpineAnimate)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_SpineFrame(benchmark::State& state)
{
    state.counters["malloc_kept_heap"] = vexel_bench::keepHeap() ? 1 : 0;
    SpineStage stage;
    if (!stage.ready()) {
        state.SkipWithError("no GL context or skeleton files");
        return;
    }
    FlatBones flat;
    RawQuads raw;
    vexel_bench::runAgainstBaseline(
        state, [&] { stage.frame(); },
        [&] {
            flat.step();
            raw.draw(flat);
        },
        kSkeletons * kBones);
    state.counters["draw_calls"] = static_cast<double>(stage.director->getRenderer()->getDrawCallCount());
}
BENCHMARK(BM_SpineFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
