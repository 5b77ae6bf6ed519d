// 10,000 live billboard particles of a script-driven 3D technique, updated and drawn once a frame,
// against two baselines measured in the same iterations: a 2D quad particle system of as many
// particles, and the raw baseline of bench/RawQuadDraw.h drawing the same quads (texture only).
// Counters: cpu_ratio_to_2d (the 3D frame's main-thread CPU time / the 2D frame's),
// frame_ratio_to_raw_gl (the 3D frame's wall time / raw GL's, both ending in glFinish),
// ratio_to_baseline (3D / 2D wall time), particles (live 3D ones), malloc_kept_heap.

#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>
#include <time.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/BenchGL.h"
#include "bench/KeptHeap.h"
#include "bench/RawVertices.h"
#include "extensions/particle3d/VXPUParticle3DQuadRender.h"
#include "extensions/particle3d/VXPUParticleSystem3D.h"
#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/core/VXDirector.h"
#include "vexel/particles/VXParticleSystemQuad.h"
#include "vexel/platform/VXImage.h"
#include "vexel/renderer/VXGLProgram.h"
#include "vexel/renderer/VXRenderer.h"
#include "vexel/renderer/VXTextureCache.h"

namespace {

constexpr int kSurface = 256;
constexpr int kParticles = 10000;

// Particles spread over the surface (one unit a pixel), each two pixels wide.
const char* const kScript = R"(system bench
{
    technique billboards
    {
        visual_particle_quota 10000
        material bench_dot
        renderer Billboard
        {
        }
        emitter Box
        {
            emission_rate 10000
            force_emission true
            time_to_live 100000
            velocity 1
            angle 360
            position 128 128 0
            box_width 230
            box_height 230
            box_depth 0
            all_particle_dimensions 2
            colour 1 0.5 0.2 1
        }
    }
}
)";

const char* const kMaterial = R"(material bench_dot
{
    technique
    {
        pass
        {
            scene_blend alpha_blend
            depth_check off
            texture_unit
            {
                texture dot.png
            }
        }
    }
}
)";

// An effect in a folder of its own: scripts/, materials/ and textures/, removed with it.
struct EffectFolder {
    EffectFolder()
    {
        char pattern[] = "/tmp/vexel-bench-billboards-XXXXXX";
        if (!mkdtemp(pattern)) return;
        root = pattern;
        for (const char* sub : {"/scripts", "/materials", "/textures"}) std::filesystem::create_directory(root + sub);
        std::ofstream(root + "/scripts/bench.pu") << kScript;
        std::ofstream(root + "/materials/bench.material") << kMaterial;
        std::vector<unsigned char> rgba(8 * 8 * 4, 255);
        auto* image = new vexel::Image();
        if (image->initWithRawData(rgba.data(), static_cast<ssize_t>(rgba.size()), 8, 8, 8, false))
            image->saveToFile(texture(), false);
        image->release();
    }
    ~EffectFolder()
    {
        std::error_code error;
        if (!root.empty()) std::filesystem::remove_all(root, error);
    }
    std::string script() const { return root + "/scripts/bench.pu"; }
    std::string texture() const { return root + "/textures/dot.png"; }
    std::string root;
};

vexel::ParticleSystemQuad* makeQuadSystem(vexel::Texture2D* texture)
{
    vexel::ParticleSystemQuad* system = vexel::ParticleSystemQuad::createWithTotalParticles(kParticles);
    system->setDuration(vexel::ParticleSystem::DURATION_INFINITY);
    system->setLife(100000);
    system->setEmissionRate(1e7f);
    system->setSpeed(1);
    system->setAngleVar(360);
    system->setPosVar(vexel::Vec2(kSurface * 0.45f, kSurface * 0.45f));
    system->setSourcePosition(vexel::Vec2(kSurface / 2.0f, kSurface / 2.0f));
    system->setStartSize(2);
    system->setEndSize(vexel::ParticleSystem::START_SIZE_EQUAL_TO_END_SIZE);
    system->setStartColor(vexel::Color4F(1, 0.5f, 0.2f, 1));
    system->setEndColor(vexel::Color4F(1, 0.5f, 0.2f, 1));
    system->setTexture(texture);
    system->retain();
    system->update(0.1f);
    return system;
}

// The quads the billboard render built, moved into clip space, as the raw baseline draws them.
std::vector<vexel::V3F_C4B_T2F_Quad> rawQuadsOf(const vexel::PUParticle3DQuadRender* render)
{
    const std::vector<vexel::PUParticleVertex>& vertices = render->getVertices();
    std::vector<vexel::V3F_C4B_T2F_Quad> quads(vertices.size() / 4);
    auto convert = [](const vexel::PUParticleVertex& from, vexel::V3F_C4B_T2F* to) {
        const float half = kSurface / 2.0f;
        to->vertices = vexel::Vec3(from.position.x / half - 1, from.position.y / half - 1, 0);
        to->colors = vexel::Color4B(vexel::Color4F(from.color.x, from.color.y, from.color.z, from.color.w));
        to->texCoords.u = from.texCoord.x;
        to->texCoords.v = 1 - from.texCoord.y;
    };
    for (size_t k = 0; k < quads.size(); ++k) {
        convert(vertices[4 * k + 0], &quads[k].bl);
        convert(vertices[4 * k + 1], &quads[k].br);
        convert(vertices[4 * k + 2], &quads[k].tl);
        convert(vertices[4 * k + 3], &quads[k].tr);
    }
    return quads;
}

double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec + now.tv_nsec * 1e-9;
}

// Wall and main-thread CPU time of one call.
struct Timed {
    double wall = 0, cpu = 0;
    template <typename F>
    void add(F&& f)
    {
        const auto wall0 = std::chrono::steady_clock::now();
        const double cpu0 = threadSeconds();
        f();
        cpu += threadSeconds() - cpu0;
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
    }
};

void BM_BillboardParticles3DAgainst2DAndRawGL(benchmark::State& state)
{
    const bool keptHeap = vexel_bench::keepHeap();
    vexel_bench::BenchGL<kSurface> gl;
    if (!gl.ready()) {
        state.SkipWithError("no GL context");
        return;
    }
    EffectFolder effect;
    if (effect.root.empty()) {
        state.SkipWithError("no scratch folder");
        return;
    }
    {
        vexel::Renderer* renderer = vexel::Director::getInstance()->getRenderer();
        renderer->initGLView();
        std::srand(1);
        const vexel::Mat4 identity;
        // Both particle systems draw in pixels of the surface.
        vexel::Mat4 pixels;
        vexel::Mat4::createOrthographicOffCenter(0, kSurface, 0, kSurface, -1024, 1024, &pixels);
        vexel::Director::getInstance()->loadMatrix(vexel::MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION, pixels);

        vexel::PUParticleSystem3D* system = vexel::PUParticleSystem3D::create(effect.script());
        vexel::PUParticleSystem3D* technique = nullptr;
        if (system)
            for (vexel::Node* child : system->getChildren())
                if (!technique) technique = dynamic_cast<vexel::PUParticleSystem3D*>(child);
        auto* billboards = technique ? dynamic_cast<vexel::PUParticle3DQuadRender*>(technique->getRender()) : nullptr;
        if (!billboards || !billboards->getTexture()) {
            state.SkipWithError("the billboard effect did not load");
            return;
        }
        system->retain();
        system->startParticleSystem();
        auto frame3D = [&] {
            technique->update(1.0f / 60);
            technique->draw(renderer, identity, 0);
            renderer->render();
            renderer->clean();
            glFinish();
        };
        frame3D();

        vexel::Texture2D* texture = billboards->getTexture();
        vexel::ParticleSystemQuad* quads2D = makeQuadSystem(texture);
        auto frame2D = [&] {
            quads2D->update(1.0f / 60);
            quads2D->draw(renderer, identity, 0);
            renderer->render();
            renderer->clean();
            glFinish();
        };

        vexel_bench::RawQuadDraw raw(kSurface, kSurface);
        const std::vector<vexel_bench::RawVertex> rawVertices = vexel_bench::rawVerticesFromClip(rawQuadsOf(billboards), kSurface, kSurface);
        auto frameRaw = [&] { raw.draw(rawVertices, texture->getName()); };

        Timed timed3D, timed2D, timedRaw;
        for (auto _ : state) {
            timed2D.add(frame2D);
            timedRaw.add(frameRaw);
            const double before = timed3D.wall;
            timed3D.add(frame3D);
            state.SetIterationTime(timed3D.wall - before);
        }
        state.counters["cpu_ratio_to_2d"] = timed2D.cpu > 0 ? timed3D.cpu / timed2D.cpu : 0;
        state.counters["frame_ratio_to_raw_gl"] = timedRaw.wall > 0 ? timed3D.wall / timedRaw.wall : 0;
        state.counters["ratio_to_baseline"] = timed2D.wall > 0 ? timed3D.wall / timed2D.wall : 0;
        state.counters["particles"] = technique->getAliveParticleCount();
        state.counters["particles_2d"] = quads2D->getParticleCount();
        state.counters["malloc_kept_heap"] = keptHeap ? 1 : 0;
        state.SetItemsProcessed(state.iterations() * kParticles);

        quads2D->release();
        system->stopParticleSystem();
        system->release();
        vexel::PoolManager::getInstance()->getCurrentPool()->clear();
    }
    vexel::Director::getInstance()->purgeCachedData();
}

} // namespace

BENCHMARK(BM_BillboardParticles3DAgainst2DAndRawGL)->UseManualTime()->Unit(benchmark::kMillisecond);
