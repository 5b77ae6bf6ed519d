// N skinned Sprite3D of M bones, each playing a bone animation, through the real director, against
// two baselines measured in the same iterations:
// - cpu_ratio_to_flat_palettes: the engine's own main-thread CPU time of a frame (actions, bone
//   blending, palettes, visit, render queue; the GL driver's submission, as the raw program pays it,
//   taken off) over a flat loop that computes the same palettes (curve evaluation, local and world
//   matrices, rows of world x inverse bind pose). Goal: 1.5 or less. cpu_ratio_with_driver keeps
//   the driver's part in.
// - frame_ratio_to_raw_gl: the engine's frame time (up to glFinish) over a raw GL ES 2.0 program
//   that draws the same skinned meshes with palettes from the flat loop, one draw per sprite.
//   Goal: 1.2 or less.
// Each sprite's model is a column of M bones, two vertices a bone level, built into model records
// here (no files). Counter malloc_kept_heap: 1 when glibc was told to keep its heap, as the client
// does.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>
#include <time.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bench/KeptHeap.h"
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

// The palettes of `count` sprites at animation time t, the way a plain program would compute them.
struct FlatPalettes {
    const ColumnModel& model;
    std::vector<std::unique_ptr<vexel::Animation3D>> keep;
    vexel::Animation3D* animation;
    std::vector<vexel::Vec4> rows;

    FlatPalettes(const ColumnModel& m, vexel::Animation3D* a) : model(m), animation(a) {}

    void compute(int count, int bones, float t)
    {
        rows.resize(size_t(count) * bones * 3);
        for (int s = 0; s < count; ++s) {
            vexel::Mat4 world;
            for (int b = 0; b < bones; ++b) {
                const vexel::Animation3D::Curve* curve = animation->getBoneCurveByName("b" + std::to_string(b));
                float translation[3];
                float rotation[4];
                curve->translationCurve->evaluate(t, translation, vexel::AnimationInterpolation::LINEAR);
                curve->rotationCurve->evaluate(t, rotation, vexel::AnimationInterpolation::QUATERNION_SLERP);
                vexel::Mat4 local;
                vexel::Mat4::createTranslation(translation[0], translation[1], translation[2], &local);
                local.rotate(vexel::Quaternion(rotation[0], rotation[1], rotation[2], rotation[3]));
                world = b == 0 ? local : world * local;
                const vexel::Mat4 m = world * model.inverseBindPoses[size_t(b)];
                vexel::Vec4* out = &rows[(size_t(s) * bones + b) * 3];
                out[0].set(m.m[0], m.m[4], m.m[8], m.m[12]);
                out[1].set(m.m[1], m.m[5], m.m[9], m.m[13]);
                out[2].set(m.m[2], m.m[6], m.m[10], m.m[14]);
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

    void draw(const std::vector<vexel::Mat4>& mvps, const std::vector<vexel::Vec4>& rows)
    {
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
            glUniform4fv(_palette, _bones * 3, &rows[s * size_t(_bones) * 3].x);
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
        sprite->runAction(vexel::RepeatForever::create(animate));
        mvps.push_back(sprite->getNodeToWorldTransform());
    }
    hostkit::RunLoop::main().runOnce();
    director->mainLoop();
    glFinish();
    vexel::Camera* camera = scene->getDefaultCamera();
    for (vexel::Mat4& mvp : mvps) mvp = camera->getViewProjectionMatrix() * mvp;

    FlatPalettes flat(model, animation);
    RawSkinnedDraw raw(model, bones);
    double engineCpu = 0, engineWall = 0, flatCpu = 0, rawWall = 0, rawSubmitCpu = 0;
    float t = 0;
    for (auto _ : state) {
        t = std::fmod(t + kFrame, 1.0f);
        const double flat0 = threadSeconds();
        flat.compute(count, bones, t);
        flatCpu += threadSeconds() - flat0;

        const Clock::time_point raw0 = Clock::now();
        flat.compute(count, bones, t);
        const double submit0 = threadSeconds();
        raw.draw(mvps, flat.rows);
        rawSubmitCpu += threadSeconds() - submit0;
        glFinish();
        rawWall += std::chrono::duration<double>(Clock::now() - raw0).count();

        const Clock::time_point wall0 = Clock::now();
        const double cpu0 = threadSeconds();
        hostkit::RunLoop::main().runOnce();
        director->mainLoop();
        engineCpu += threadSeconds() - cpu0;
        glFinish();
        const double wall = std::chrono::duration<double>(Clock::now() - wall0).count();
        engineWall += wall;
        state.SetIterationTime(wall);
    }
    state.counters["cpu_ratio_to_flat_palettes"] = flatCpu > 0 ? (engineCpu - rawSubmitCpu) / flatCpu : 0;
    state.counters["cpu_ratio_with_driver"] = flatCpu > 0 ? engineCpu / flatCpu : 0;
    state.counters["engine_draw_calls"] = double(director->getRenderer()->getDrawCallCount());
    state.counters["frame_ratio_to_raw_gl"] = rawWall > 0 ? engineWall / rawWall : 0;
    state.counters["malloc_kept_heap"] = heapKept ? 1 : 0;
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
