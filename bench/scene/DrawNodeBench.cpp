// A draw node cleared and refilled with 50k triangle vertices every frame, queued and drawn through
// the renderer, against a plain loop that writes the same vertices into one array and draws them
// with one glBufferData and one glDrawArrays of the same program, measured in the same run (both
// end with glFinish). Reports ratio_to_baseline = engine frame time / baseline frame time.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <vector>

#include "bench/BaselineRatio.h"
#include "bench/BenchGL.h"
#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/core/VXDirector.h"
#include "vexel/renderer/VXGLProgram.h"
#include "vexel/renderer/VXGLProgramCache.h"
#include "vexel/renderer/VXGLStateCache.h"
#include "vexel/renderer/VXRenderer.h"
#include "vexel/scene/VXDrawNode.h"

namespace {

constexpr int kSurface = 256;
constexpr int kDots = 8334; // six vertices each: 50,004 vertices a frame

vexel::Vec2 dotCenter(int i)
{
    return vexel::Vec2(-0.9f + 1.8f * float((i * 37) % 251) / 251, -0.9f + 1.8f * float((i * 53) % 241) / 241);
}

// The baseline's own vertices: what drawDot writes, computed in a plain loop.
void fillDots(std::vector<vexel::V2F_C4B_T2F>& out, float radius, const vexel::Color4B& color)
{
    out.clear();
    for (int i = 0; i < kDots; ++i) {
        const vexel::Vec2 p = dotCenter(i);
        const vexel::V2F_C4B_T2F a{{p.x - radius, p.y - radius}, color, {-1, -1}};
        const vexel::V2F_C4B_T2F b{{p.x - radius, p.y + radius}, color, {-1, 1}};
        const vexel::V2F_C4B_T2F c{{p.x + radius, p.y + radius}, color, {1, 1}};
        const vexel::V2F_C4B_T2F d{{p.x + radius, p.y - radius}, color, {1, -1}};
        out.insert(out.end(), {a, b, c, a, c, d});
    }
}

void DrawNodeRefilledEveryFrame(benchmark::State& state)
{
    vexel_bench::BenchGL<kSurface> gl;
    if (!gl.ready()) {
        state.SkipWithError("no GL context");
        return;
    }
    vexel::Director* director = vexel::Director::getInstance();
    vexel::Renderer* renderer = director->getRenderer();
    renderer->initGLView();
    vexel::DrawNode* node = vexel::DrawNode::create();
    node->retain();
    const float radius = 0.01f;
    const vexel::Color4F dotColor(1, 0.5f, 0.25f, 1);

    vexel::GLProgram* program =
        vexel::GLProgramCache::getInstance()->getGLProgram(vexel::GLProgram::SHADER_NAME_POSITION_LENGTH_TEXTURE_COLOR);
    std::vector<vexel::V2F_C4B_T2F> plain;
    GLuint plainBuffer = 0;
    glGenBuffers(1, &plainBuffer);

    auto engineFrame = [&] {
        glClear(GL_COLOR_BUFFER_BIT);
        node->clear();
        for (int i = 0; i < kDots; ++i) node->drawDot(dotCenter(i), radius, dotColor);
        node->draw(renderer, vexel::Mat4::IDENTITY, 0);
        renderer->render();
        glFinish();
    };
    auto baselineFrame = [&] {
        glClear(GL_COLOR_BUFFER_BIT);
        fillDots(plain, radius, vexel::Color4B(dotColor));
        program->use();
        program->setUniformsForBuiltins(vexel::Mat4::IDENTITY);
        vexel::GLStateCache::blendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        vexel::GLStateCache::bindVAO(0);
        glBindBuffer(GL_ARRAY_BUFFER, plainBuffer);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(plain.size() * sizeof(plain[0])), plain.data(), GL_STREAM_DRAW);
        vexel::GLStateCache::enableVertexAttribs(vexel::GLStateCache::VERTEX_ATTRIB_FLAG_POS_COLOR_TEX);
        const GLsizei stride = sizeof(vexel::V2F_C4B_T2F);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
        glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(8));
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(12));
        glDrawArrays(GL_TRIANGLES, 0, GLsizei(plain.size()));
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glFinish();
    };
    vexel_bench::runAgainstBaseline(state, engineFrame, baselineFrame, int64_t(kDots) * 6);
    state.counters["vertices"] = double(node->getTriangleVertexCount());

    glDeleteBuffers(1, &plainBuffer);
    node->release();
    vexel::PoolManager::getInstance()->getCurrentPool()->clear();
    director->end();
    director->mainLoop();
}

} // namespace

BENCHMARK(DrawNodeRefilledEveryFrame)->UseManualTime()->Unit(benchmark::kMillisecond);
