// A 513 x 513 terrain (chunks of 32 samples, one detail map) drawn through the real director and a
// perspective camera looking over it, still or circling (moving = 1: level-of-detail choices and
// index rebuilds every frame), in SKIRT or STITCH mode (stitch = 1), against a flat baseline sharing
// no engine code: the whole height field at full resolution in one vertex buffer (position and
// texture coordinates) with 32-bit indices, drawn by one glDrawElements with its own texture-only
// shaders, into a colour and depth frame of its own, then glFinish.
// ratio_to_baseline = engine frame time / baseline frame time (the engine may draw distant chunks
// with fewer triangles). Counter engine_pixels_lit: the pixels the engine's last frame drew.
// Goal: at most 1.0.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/BaselineRatio.h"
#include "bench/DirectorStage.h"
#include "bench/RawGLProgram.h"
#include "tests/3d/TerrainTestSupport.h"
#include "vexel/3d/VXTerrain.h"
#include "vexel/scene/VXCamera.h"
#include "vexel/scene/VXScene.h"

namespace {

constexpr int kSamples = 513;
constexpr int kWidth = 960;
constexpr int kHeight = 640;
constexpr float kMapHeight = 40;
constexpr unsigned short kCameraFlag = 2;

uint8_t heightSample(int x, int y)
{
    return uint8_t(127.5 + 60 * std::sin(x * 0.05) * std::cos(y * 0.04) + 60 * std::sin((x + y) * 0.013));
}

// Where the camera stands at frame t, circling the centre when moving.
void eyeAt(int t, float* eye)
{
    const float a = 0.01f * float(t);
    eye[0] = 300 * std::sin(a), eye[1] = 120, eye[2] = 300 * std::cos(a);
}

// The flat baseline, with its own matrices.
class RawHeightField {
public:
    explicit RawHeightField(const std::vector<uint8_t>& heights)
    {
        std::vector<float> vertices;
        vertices.reserve(size_t(kSamples) * kSamples * 5);
        for (int y = 0; y < kSamples; ++y) {
            for (int x = 0; x < kSamples; ++x) {
                const float h = float(heights[size_t(y) * kSamples + x]) / 255 * kMapHeight - kMapHeight / 2;
                vertices.insert(vertices.end(), {float(x) - kSamples / 2, h, float(y) - kSamples / 2, float(x) / 16, float(y) / 16});
            }
        }
        std::vector<GLuint> indices;
        for (int y = 0; y + 1 < kSamples; ++y) {
            for (int x = 0; x + 1 < kSamples; ++x) {
                const GLuint a = GLuint(y * kSamples + x), b = a + kSamples;
                indices.insert(indices.end(), {a, b, a + 1, a + 1, b, b + 1});
            }
        }
        _count = GLsizei(indices.size());
        glGenBuffers(2, _buffers);
        glBindBuffer(GL_ARRAY_BUFFER, _buffers[0]);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * 4), vertices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _buffers[1]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * 4), indices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        glGenRenderbuffers(2, _targets);
        glBindRenderbuffer(GL_RENDERBUFFER, _targets[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8_OES, kWidth, kHeight);
        glBindRenderbuffer(GL_RENDERBUFFER, _targets[1]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, kWidth, kHeight);
        glGenFramebuffers(1, &_frame);
        GLint previous = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
        glBindFramebuffer(GL_FRAMEBUFFER, _frame);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _targets[0]);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _targets[1]);
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
        _program = link();
        _matrix = glGetUniformLocation(_program, "u_mvp");
        std::vector<uint8_t> texels(16 * 4, 180);
        glGenTextures(1, &_texture);
        glBindTexture(GL_TEXTURE_2D, _texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    ~RawHeightField()
    {
        glDeleteBuffers(2, _buffers);
        glDeleteRenderbuffers(2, _targets);
        glDeleteFramebuffers(1, &_frame);
        glDeleteTextures(1, &_texture);
        glDeleteProgram(_program);
    }

    bool ready() const { return _program != 0; }

    void frame(int t)
    {
        GLint previous = 0, program = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        const GLboolean depth = glIsEnabled(GL_DEPTH_TEST), blend = glIsEnabled(GL_BLEND);
        glBindFramebuffer(GL_FRAMEBUFFER, _frame);
        glViewport(0, 0, kWidth, kHeight);
        glEnable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glUseProgram(_program);
        float eye[3];
        eyeAt(t, eye);
        GLfloat mvp[16];
        viewProjection(eye, mvp);
        glUniformMatrix4fv(_matrix, 1, GL_FALSE, mvp);
        glBindTexture(GL_TEXTURE_2D, _texture);
        glBindBuffer(GL_ARRAY_BUFFER, _buffers[0]);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _buffers[1]);
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 20, nullptr);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 20, reinterpret_cast<void*>(12));
        glDrawElements(GL_TRIANGLES, _count, GL_UNSIGNED_INT, nullptr);
        glFinish();
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
        glUseProgram(GLuint(program));
        if (!depth) glDisable(GL_DEPTH_TEST);
        if (blend) glEnable(GL_BLEND);
    }

private:
    // A 60-degree perspective of the frame's aspect looking from `eye` at the centre, y up.
    static void viewProjection(const float* eye, GLfloat* out)
    {
        float f[3] = {-eye[0], -eye[1], -eye[2]};
        const float fl = std::sqrt(f[0] * f[0] + f[1] * f[1] + f[2] * f[2]);
        for (float& c : f) c /= fl;
        float s[3] = {f[1] * 0 - f[2] * 1, f[2] * 0 - f[0] * 0, f[0] * 1 - f[1] * 0};
        const float sl = std::sqrt(s[0] * s[0] + s[1] * s[1] + s[2] * s[2]);
        for (float& c : s) c /= sl;
        const float u[3] = {s[1] * f[2] - s[2] * f[1], s[2] * f[0] - s[0] * f[2], s[0] * f[1] - s[1] * f[0]};
        const float view[16] = {s[0], u[0], -f[0], 0, s[1], u[1], -f[1], 0, s[2], u[2], -f[2], 0,
                                -(s[0] * eye[0] + s[1] * eye[1] + s[2] * eye[2]),
                                -(u[0] * eye[0] + u[1] * eye[1] + u[2] * eye[2]),
                                f[0] * eye[0] + f[1] * eye[1] + f[2] * eye[2], 1};
        const float n = 0.5f, fa = 2000, t = 1 / std::tan(30 * float(M_PI) / 180), aspect = float(kWidth) / kHeight;
        const float projection[16] = {t / aspect, 0, 0, 0, 0, t, 0, 0, 0, 0, (fa + n) / (n - fa), -1, 0, 0, 2 * fa * n / (n - fa), 0};
        for (int c = 0; c < 4; ++c) {
            for (int r = 0; r < 4; ++r) {
                float sum = 0;
                for (int k = 0; k < 4; ++k) sum += projection[k * 4 + r] * view[c * 4 + k];
                out[c * 4 + r] = sum;
            }
        }
    }

    static GLuint link()
    {
        const char* vertex = "attribute vec4 a_position; attribute vec2 a_texCoord; uniform mat4 u_mvp; varying vec2 v_texCoord;\n"
                             "void main() { gl_Position = u_mvp * a_position; v_texCoord = a_texCoord; }\n";
        const char* fragment = "precision mediump float; varying vec2 v_texCoord; uniform sampler2D u_texture;\n"
                               "void main() { gl_FragColor = texture2D(u_texture, v_texCoord); }\n";
        return vexel_bench::linkRawProgram(vertex, fragment);
    }

    GLuint _buffers[2] = {0, 0};
    GLuint _targets[2] = {0, 0};
    GLuint _frame = 0;
    GLuint _texture = 0;
    GLuint _program = 0;
    GLint _matrix = -1;
    GLsizei _count = 0;
};

void BM_Terrain513(benchmark::State& state)
{
    const bool moving = state.range(0) != 0;
    const bool stitch = state.range(1) != 0;
    vexel_bench::DirectorStage stage(kWidth, kHeight);
    char folder[] = "/tmp/vexel-terrain-bench-XXXXXX";
    if (!stage.ready() || !mkdtemp(folder)) {
        state.SkipWithError("no GL context or folder");
        return;
    }
    const std::string map = std::string(folder) + "/height.png", detail = std::string(folder) + "/detail.png";
    std::vector<uint8_t> heights(size_t(kSamples) * kSamples);
    for (int y = 0; y < kSamples; ++y) {
        for (int x = 0; x < kSamples; ++x) heights[size_t(y) * kSamples + x] = heightSample(x, y);
    }
    vexel_test::writeGreyPNG(map, kSamples, kSamples, [&](int x, int y) { return heights[size_t(y) * kSamples + x]; });
    vexel_test::writeGreyPNG(detail, 4, 4, [](int, int) { return uint8_t(180); });
    vexel::Terrain::TerrainData data;
    data._heightMapSrc = map;
    data._chunkSize = vexel::Size(32, 32);
    data._mapScale = 1;
    data._mapHeight = kMapHeight;
    data._detailMaps[0] = vexel::Terrain::DetailMap(detail, 16);
    data._detailMapAmount = 1;
    vexel::Terrain* terrain =
        vexel::Terrain::create(data, stitch ? vexel::Terrain::CrackFixMode::STITCH : vexel::Terrain::CrackFixMode::SKIRT);
    RawHeightField raw(heights);
    std::remove(map.c_str());
    std::remove(detail.c_str());
    rmdir(folder);
    if (!terrain || !raw.ready()) {
        state.SkipWithError(!terrain ? "the terrain did not load" : "the baseline's program did not link");
        return;
    }
    vexel::Scene* scene = vexel::Scene::create();
    vexel::Camera* camera = vexel::Camera::createPerspective(60, float(kWidth) / kHeight, 0.5f, 2000);
    camera->setCameraFlag(kCameraFlag);
    camera->setDepth(1);
    scene->addChild(camera);
    terrain->setCameraMask(kCameraFlag);
    scene->addChild(terrain);
    int t = 0;
    auto place = [&] {
        float eye[3];
        eyeAt(t, eye);
        camera->setPosition3D(vexel::Vec3(eye[0], eye[1], eye[2]));
        camera->lookAt(vexel::Vec3(0, 0, 0), vexel::Vec3(0, 1, 0));
    };
    place();
    stage.director->runWithScene(scene);
    stage.frame();
    vexel_bench::runAgainstBaselineAs(
        state, "ratio_to_baseline", [&] { stage.frame(); }, [&] { raw.frame(t); }, 1,
        [&] {
            if (moving) ++t;
            place();
        });
    // What the engine's last frame showed: a terrain seen draws most of the frame.
    std::vector<uint8_t> pixels(size_t(kWidth) * kHeight * 4);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    size_t lit = 0;
    for (size_t p = 0; p < pixels.size(); p += 4) lit += pixels[p] || pixels[p + 1] || pixels[p + 2];
    state.counters["engine_pixels_lit"] = double(lit);
}
BENCHMARK(BM_Terrain513)->ArgNames({"moving", "stitch"})->Args({0, 0})->Args({1, 0})->Args({0, 1})->Args({1, 1})->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
