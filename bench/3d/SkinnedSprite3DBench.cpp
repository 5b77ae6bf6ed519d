// N skinned Sprite3D of M bones, each playing one bone animation from its own place in it, through
// the real director, against two baselines measured in the same iterations:
// - cpu_ratio_to_flat_palettes: the engine's own main-thread CPU time of a frame (actions, bone
//   blending, palettes, visit, render queue; the time inside its GL calls, timed around each call,
//   taken off, with the timing's own cost) over a flat loop that computes the same palettes (key
//   search, blends of keys, local and world matrices, rows of world x inverse bind pose) with no
//   engine code. Goal: 1.5 or less.
//   cpu_ratio_with_driver keeps the driver's part in. (The raw program's submission is no measure
//   of the engine's: its calls and shaders are not the engine's, and taken off the engine's time it
//   left less than nothing.)
// - frame_ratio_to_raw_gl: the engine's frame time (up to glFinish) over a raw GL ES 2.0 program
//   that clears the colour buffer and draws the same skinned meshes with palettes from the flat
//   loop, one draw per sprite.
//   Goal: 1.2 or less.
// Each sprite's model is a column of M bones, two vertices a bone level, built into model records
// here (no files). Counter malloc_kept_heap: 1 when glibc was told to keep its heap, as the client
// does.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>
#include <time.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/KeptHeap.h"
#include "bench/TimedGLCalls.h"
#include "hostkit/foundation/RunLoop.h"
#include "tests/support/OffscreenSurface.h"
#include "vexel/3d/VXAnimate3D.h"
#include "vexel/3d/VXAnimation3D.h"
#include "vexel/3d/VXSprite3D.h"
#include "vexel/actions/VXActionInterval.h"
#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/core/VXDirector.h"
#include "vexel/platform/VXGLView.h"
#include "vexel/renderer/VXRenderer.h"
#include "vexel/scene/VXCamera.h"
#include "vexel/scene/VXScene.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kSize = 512;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 60;

double threadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

struct BenchView : vexel::GLView {
    void end() override { release(); }
    bool isOpenGLReady() override { return true; }
    void swapBuffers() override {}
    void setIMEKeyboardState(bool) override {}
};

// The bone chain's animation: every bone turns about z by up to 0.3 rad and back over one second.
float angleAt(float t)
{
    return 0.3f * std::sin(t * 6.2831853f);
}

// Where sprite s of count starts in the one-second movement: spread over it, as a crowd would be,
// so that no two sprites share a palette (sprites in step would let the engine send one palette
// for all, which the raw program sends for each, and the driver's part taken off would not be the
// engine's).
float phaseOf(int s, int count)
{
    return float(s) / float(count);
}

struct ColumnModel {
    vexel::NodeDatas nodes;
    vexel::MeshDatas meshes;
    vexel::MaterialDatas materials;
    vexel::Animation3DData animation;
    std::vector<float> vertices;
    std::vector<unsigned short> indices;
    std::vector<vexel::Mat4> inverseBindPoses;

    explicit ColumnModel(int bones)
    {
        auto* mesh = new vexel::MeshData();
        mesh->attributes = {{3, GL_FLOAT, 0, 12}, {2, GL_FLOAT, 2, 8}, {4, GL_FLOAT, 7, 16}, {4, GL_FLOAT, 8, 16}};
        for (int level = 0; level <= bones; ++level) {
            const float bone = float(std::min(level, bones - 1));
            for (float x : {-0.5f, 0.5f}) {
                vertices.insert(vertices.end(), {x, float(level), 0, x + 0.5f, 0, 1, 0, 0, 0, bone, 0, 0, 0});
            }
        }
        for (int level = 0; level < bones; ++level) {
            const unsigned short v = static_cast<unsigned short>(2 * level);
            indices.insert(indices.end(), {v, static_cast<unsigned short>(v + 1), static_cast<unsigned short>(v + 2),
                                           static_cast<unsigned short>(v + 2), static_cast<unsigned short>(v + 1),
                                           static_cast<unsigned short>(v + 3)});
        }
        mesh->vertices = vertices;
        mesh->partIndices.push_back(indices);
        mesh->partIds.push_back("column");
        meshes.meshes.push_back(mesh);

        auto* body = new vexel::NodeData();
        body->id = "body";
        auto* part = new vexel::ModelData();
        part->meshPartId = "column";
        body->parts.push_back(part);
        vexel::NodeData* parent = nullptr;
        for (int b = 0; b < bones; ++b) {
            auto* bone = new vexel::NodeData();
            bone->id = "b" + std::to_string(b);
            if (b > 0) vexel::Mat4::createTranslation(0, 1, 0, &bone->transform);
            if (parent) {
                parent->children.push_back(bone);
            } else {
                nodes.skeleton.push_back(bone);
            }
            parent = bone;
            vexel::Mat4 inverse;
            vexel::Mat4::createTranslation(0, -float(b), 0, &inverse);
            part->bones.push_back(bone->id);
            part->inverseBindPoses.push_back(inverse);
            inverseBindPoses.push_back(inverse);
            auto& rotations = animation.rotationKeys[bone->id];
            auto& translations = animation.translationKeys[bone->id];
            for (int k = 0; k <= 10; ++k) {
                const float t = float(k) / 10.0f;
                rotations.push_back({t, vexel::Quaternion(vexel::Vec3(0, 0, 1), angleAt(t))});
                translations.push_back({t, vexel::Vec3(0, b > 0 ? 1.0f : 0.0f, 0)});
            }
        }
        nodes.nodes.push_back(body);
        animation.totalTime = 1.0f;
    }
};

// The palettes of `count` sprites at animation time t, the way a plain program would compute them:
// its own key arrays (copied from the model's records once), its own key search and blends, and
// its own 3 x 4 affine matrices; no engine code.
struct FlatPalettes {
    // A 3 x 4 affine matrix, row-major: rows are the palette's three vec4 rows.
    struct Affine {
        float r[3][4];
    };
    struct Track {
        std::vector<float> times;
        std::vector<float> rotations;    // x, y, z, w per key
        std::vector<float> translations; // x, y, z per key
    };
    std::vector<Track> tracks;
    std::vector<Affine> inverseBindPoses;
    std::vector<float> rows;

    FlatPalettes(const ColumnModel& model, int bones)
    {
        for (int b = 0; b < bones; ++b) {
            const std::string id = "b" + std::to_string(b);
            Track track;
            for (const auto& key : model.animation.rotationKeys.at(id)) {
                track.times.push_back(key.time);
                track.rotations.insert(track.rotations.end(), {key.value.x, key.value.y, key.value.z, key.value.w});
            }
            for (const auto& key : model.animation.translationKeys.at(id))
                track.translations.insert(track.translations.end(), {key.value.x, key.value.y, key.value.z});
            tracks.push_back(std::move(track));
            const float* m = model.inverseBindPoses[size_t(b)].m; // column-major
            Affine inverse{};
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 4; ++c) inverse.r[r][c] = m[c * 4 + r];
            inverseBindPoses.push_back(inverse);
        }
    }

    // The key segment that holds t, and where in it t lies.
    static int segment(const std::vector<float>& times, float t, float& frac)
    {
        const int last = int(times.size()) - 1;
        if (t <= times[0]) {
            frac = 0;
            return 0;
        }
        if (t >= times[size_t(last)]) {
            frac = 1;
            return last - 1;
        }
        int lo = 0, hi = last;
        while (hi - lo > 1) {
            const int mid = (lo + hi) / 2;
            (t < times[size_t(mid)] ? hi : lo) = mid;
        }
        frac = (t - times[size_t(lo)]) / (times[size_t(lo) + 1] - times[size_t(lo)]);
        return lo;
    }

    // Keys this close apart blend as well by a normalised lerp along the shorter arc as by a slerp.
    static void blend(const float* a, const float* b, float f, float* out)
    {
        const float sign = a[0] * b[0] + a[1] * b[1] + a[2] * b[2] + a[3] * b[3] < 0 ? -1.0f : 1.0f;
        float length = 0;
        for (int c = 0; c < 4; ++c) {
            out[c] = (1 - f) * a[c] + sign * f * b[c];
            length += out[c] * out[c];
        }
        const float scale = 1 / std::sqrt(length);
        for (int c = 0; c < 4; ++c) out[c] *= scale;
    }

    static Affine times(const Affine& p, const Affine& q)
    {
        Affine m;
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 4; ++c)
                m.r[r][c] = p.r[r][0] * q.r[0][c] + p.r[r][1] * q.r[1][c] + p.r[r][2] * q.r[2][c];
            m.r[r][3] += p.r[r][3];
        }
        return m;
    }

    void compute(int count, int bones, float played)
    {
        rows.resize(size_t(count) * bones * 12);
        for (int s = 0; s < count; ++s) {
            const float t = std::fmod(played + phaseOf(s, count), 1.0f);
            Affine world{};
            for (int b = 0; b < bones; ++b) {
                const Track& track = tracks[size_t(b)];
                float frac;
                const int k = segment(track.times, t, frac);
                const float* t0 = &track.translations[size_t(k) * 3];
                const float* t1 = t0 + 3;
                float q[4];
                blend(&track.rotations[size_t(k) * 4], &track.rotations[size_t(k) * 4 + 4], frac, q);
                const float x = q[0], y = q[1], z = q[2], w = q[3];
                const Affine local{{{1 - 2 * (y * y + z * z), 2 * (x * y - z * w), 2 * (x * z + y * w), t0[0] + frac * (t1[0] - t0[0])},
                                    {2 * (x * y + z * w), 1 - 2 * (x * x + z * z), 2 * (y * z - x * w), t0[1] + frac * (t1[1] - t0[1])},
                                    {2 * (x * z - y * w), 2 * (y * z + x * w), 1 - 2 * (x * x + y * y), t0[2] + frac * (t1[2] - t0[2])}}};
                world = b == 0 ? local : times(world, local);
                const Affine palette = times(world, inverseBindPoses[size_t(b)]);
                std::memcpy(&rows[(size_t(s) * bones + b) * 12], palette.r, sizeof palette.r);
            }
        }
    }
};

// The same meshes drawn by a program of our own: one buffer pair, one palette upload and draw per sprite.
class RawSkinnedDraw {
public:
    RawSkinnedDraw(const ColumnModel& model, int bones) : _bones(bones)
    {
        const std::string vertex = "attribute vec3 a_position; attribute vec2 a_texCoord; attribute vec4 a_blendWeight;"
            " attribute vec4 a_blendIndex; uniform mat4 u_mvp; uniform vec4 u_palette[180]; varying vec2 v_uv;"
            " void main() { int j = int(a_blendIndex.x) * 3; vec4 p = vec4(a_position, 1.0);"
            " vec4 s = vec4(dot(p, u_palette[j]), dot(p, u_palette[j + 1]), dot(p, u_palette[j + 2]), 1.0) * a_blendWeight.x;"
            " s.w = 1.0; v_uv = a_texCoord; gl_Position = u_mvp * s; }";
        const std::string fragment = "precision lowp float; varying vec2 v_uv; uniform vec4 u_color;"
            " void main() { gl_FragColor = u_color * vec4(v_uv, 1.0, 1.0); }";
        _program = glCreateProgram();
        for (auto [type, source] : {std::pair<GLenum, const std::string*>{GL_VERTEX_SHADER, &vertex},
                                    std::pair<GLenum, const std::string*>{GL_FRAGMENT_SHADER, &fragment}}) {
            const GLuint shader = glCreateShader(type);
            const char* text = source->c_str();
            glShaderSource(shader, 1, &text, nullptr);
            glCompileShader(shader);
            glAttachShader(_program, shader);
            glDeleteShader(shader);
        }
        const char* names[] = {"a_position", "a_texCoord", "a_blendWeight", "a_blendIndex"};
        const GLuint slots[] = {0, 2, 7, 8};
        for (int i = 0; i < 4; ++i) glBindAttribLocation(_program, slots[i], names[i]);
        glLinkProgram(_program);
        _mvp = glGetUniformLocation(_program, "u_mvp");
        _palette = glGetUniformLocation(_program, "u_palette");
        _color = glGetUniformLocation(_program, "u_color");
        glGenBuffers(1, &_vbo);
        glBindBuffer(GL_ARRAY_BUFFER, _vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(model.vertices.size() * 4), model.vertices.data(), GL_STATIC_DRAW);
        glGenBuffers(1, &_ibo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(model.indices.size() * 2), model.indices.data(), GL_STATIC_DRAW);
        _indexCount = GLsizei(model.indices.size());
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    }
    ~RawSkinnedDraw()
    {
        glDeleteBuffers(1, &_vbo);
        glDeleteBuffers(1, &_ibo);
        glDeleteProgram(_program);
    }

    void draw(const std::vector<vexel::Mat4>& mvps, const std::vector<float>& rows)
    {
        // A frame of its own, as the engine's is: on a cleared colour buffer (the engine's clear
        // colour), not over the picture the engine's frame left.
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glUseProgram(_program);
        glBindBuffer(GL_ARRAY_BUFFER, _vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
        const GLsizei stride = 13 * 4;
        const GLuint slots[] = {0, 2, 7, 8};
        const GLint sizes[] = {3, 2, 4, 4};
        const intptr_t offsets[] = {0, 12, 20, 36};
        for (int i = 0; i < 4; ++i) {
            glEnableVertexAttribArray(slots[i]);
            glVertexAttribPointer(slots[i], sizes[i], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsets[i]));
        }
        glUniform4f(_color, 1, 1, 1, 1);
        for (size_t s = 0; s < mvps.size(); ++s) {
            glUniformMatrix4fv(_mvp, 1, GL_FALSE, mvps[s].m);
            glUniform4fv(_palette, _bones * 3, &rows[s * size_t(_bones) * 12]);
            glDrawElements(GL_TRIANGLES, _indexCount, GL_UNSIGNED_SHORT, nullptr);
        }
        for (GLuint slot : slots) glDisableVertexAttribArray(slot);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    }

private:
    int _bones;
    GLuint _program = 0;
    GLint _mvp = -1;
    GLint _palette = -1;
    GLint _color = -1;
    GLuint _vbo = 0;
    GLuint _ibo = 0;
    GLsizei _indexCount = 0;
};

void BM_SkinnedSprites(benchmark::State& state)
{
    const int count = int(state.range(0));
    const int bones = int(state.range(1));
    const bool heapKept = vexel_bench::keepHeap();
    vexel_test::OffscreenSurface surface(kSize, kSize, vexel_test::OffscreenSurface::Depth::Depth24Stencil8);
    if (!surface.ready()) {
        state.SkipWithError("no GL context");
        return;
    }
    hostkit::RunLoop::main().setManualMode(true);
    vexel::Director* director = vexel::Director::getInstance();
    auto* view = new BenchView();
    view->setFrameSize(kSize, kSize);
    view->setDesignResolutionSize(kSize, kSize, vexel::ResolutionPolicy::SHOW_ALL);
    director->setOpenGLView(view);
    vexel::Scene* scene = vexel::Scene::create();
    director->runWithScene(scene);

    ColumnModel model(bones);
    auto* animation = new vexel::Animation3D();
    animation->init(model.animation);
    std::vector<vexel::Mat4> mvps;
    std::vector<vexel::RepeatForever*> repeats;
    const int perRow = int(std::ceil(std::sqrt(double(count))));
    const float cell = float(kSize) / float(perRow);
    for (int i = 0; i < count; ++i) {
        auto* sprite = new vexel::Sprite3D();
        sprite->initFrom(model.nodes, model.meshes, model.materials);
        sprite->setPosition3D(vexel::Vec3((float(i % perRow) + 0.5f) * cell, float(i / perRow) * cell, 0));
        sprite->setScaleX(cell * 0.5f);
        sprite->setScaleY(cell / float(bones + 1));
        scene->addChild(sprite);
        sprite->release();
        vexel::Animate3D* animate = vexel::Animate3D::create(animation);
        animate->setQuality(vexel::Animate3DQuality::HIGH);
        auto* repeat = vexel::RepeatForever::create(animate);
        sprite->runAction(repeat);
        repeats.push_back(repeat);
        mvps.push_back(sprite->getNodeToWorldTransform());
    }
    hostkit::RunLoop::main().runOnce();
    director->mainLoop();
    // The first frame started each movement; each sprite is then moved on to its place in it.
    for (size_t i = 0; i < repeats.size(); ++i) repeats[i]->step(phaseOf(int(i), count));
    glFinish();
    vexel::Camera* camera = scene->getDefaultCamera();
    for (vexel::Mat4& mvp : mvps) mvp = camera->getViewProjectionMatrix() * mvp;

    FlatPalettes flat(model, bones);
    RawSkinnedDraw raw(model, bones);
    double engineCpu = 0, engineGL = 0, engineWall = 0, flatCpu = 0, rawWall = 0, rawSubmitCpu = 0;
    float t = 0;
    // One frame of each, interleaved; `Parts` gets each one's times.
    struct Parts {
        double flatCpu, rawWall, rawSubmitCpu, engineCpu, engineGL, engineWall;
    };
    auto frame = [&]() {
        Parts parts{};
        t = std::fmod(t + kFrame, 1.0f);
        const double flat0 = threadSeconds();
        flat.compute(count, bones, t);
        parts.flatCpu = threadSeconds() - flat0;

        const Clock::time_point raw0 = Clock::now();
        flat.compute(count, bones, t);
        const double submit0 = threadSeconds();
        raw.draw(mvps, flat.rows);
        parts.rawSubmitCpu = threadSeconds() - submit0;
        glFinish();
        parts.rawWall = std::chrono::duration<double>(Clock::now() - raw0).count();

        const Clock::time_point wall0 = Clock::now();
        const double cpu0 = threadSeconds();
        vexel_bench::timed_gl::start();
        hostkit::RunLoop::main().runOnce();
        director->mainLoop();
        parts.engineGL = vexel_bench::timed_gl::stop();
        parts.engineCpu = threadSeconds() - cpu0;
        glFinish();
        parts.engineWall = std::chrono::duration<double>(Clock::now() - wall0).count();
        return parts;
    };
    // Each side's first frames pay for what it sets up once (the driver's shader variants, heap
    // pages, the animation's key segments): a second of frames of all three, untimed, first.
    for (int i = 0; i < kWarmUpFrames; ++i) frame();
    for (auto _ : state) {
        const Parts parts = frame();
        flatCpu += parts.flatCpu;
        rawWall += parts.rawWall;
        rawSubmitCpu += parts.rawSubmitCpu;
        engineCpu += parts.engineCpu;
        engineGL += parts.engineGL;
        engineWall += parts.engineWall;
        state.SetIterationTime(parts.engineWall);
    }
    state.counters["cpu_ratio_to_flat_palettes"] = flatCpu > 0 ? (engineCpu - engineGL) / flatCpu : 0;
    state.counters["cpu_ratio_with_driver"] = flatCpu > 0 ? engineCpu / flatCpu : 0;
    state.counters["engine_draw_calls"] = double(director->getRenderer()->getDrawCallCount());
    state.counters["frame_ratio_to_raw_gl"] = rawWall > 0 ? engineWall / rawWall : 0;
    state.counters["malloc_kept_heap"] = heapKept ? 1 : 0;
    // The parts of the ratios, in ms a frame, to show where a change went.
    const double frames = state.iterations() > 0 ? double(state.iterations()) : 1.0;
    state.counters["engine_cpu_ms"] = engineCpu * 1e3 / frames;
    state.counters["engine_gl_ms"] = engineGL * 1e3 / frames;
    state.counters["flat_cpu_ms"] = flatCpu * 1e3 / frames;
    state.counters["raw_submit_cpu_ms"] = rawSubmitCpu * 1e3 / frames;
    state.SetItemsProcessed(state.iterations() * count);

    animation->release();
    director->end();
    director->mainLoop();
    view->release();
    vexel::PoolManager::getInstance()->getCurrentPool()->clear();
    hostkit::RunLoop::main().setManualMode(false);
}

} // namespace

BENCHMARK(BM_SkinnedSprites)
    ->ArgNames({"sprites", "bones"})
    ->Args({10, 8})
    ->Args({50, 16})
    ->Args({200, 16})
    ->Args({200, 60})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
