// Ten systems of 1500 live particles, updated and drawn once a frame: batched in one particle batch
// node (one batch command) against the same systems drawing themselves (one quad command each), in
// the same run. Counters: ratio_to_baseline (batched frame time / self-drawn frame time, both with
// glFinish), particles (live ones per frame).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "bench/BaselineRatio.h"
#include "bench/BenchGL.h"
#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/core/VXDirector.h"
#include "vexel/particles/VXParticleBatchNode.h"
#include "vexel/particles/VXParticleExamples.h"
#include "vexel/renderer/VXRenderer.h"

namespace {

constexpr int kSurface = 256;
constexpr int kSystems = 10;
constexpr int kParticles = 1500;

// Full systems of long-lived particles spread over the surface.
std::vector<vexel::ParticleSystemQuad*> makeSystems(vexel::Texture2D* texture)
{
    std::vector<vexel::ParticleSystemQuad*> systems;
    for (int i = 0; i < kSystems; ++i) {
        vexel::ParticleSystemQuad* system = vexel::ParticleSystemQuad::createWithTotalParticles(kParticles);
        system->setDuration(vexel::ParticleSystem::DURATION_INFINITY);
        system->setLife(1000);
        system->setEmissionRate(1e6f);
        system->setSpeed(10);
        system->setAngleVar(360);
        system->setPosVar(vexel::Vec2(kSurface / 2.0f, kSurface / 2.0f));
        system->setSourcePosition(vexel::Vec2(kSurface / 2.0f, kSurface / 2.0f));
        system->setStartSize(6);
        system->setEndSize(vexel::ParticleSystem::START_SIZE_EQUAL_TO_END_SIZE);
        system->setStartColor(vexel::Color4F(1, 0.5f, 0.2f, 1));
        system->setEndColor(vexel::Color4F(1, 0.5f, 0.2f, 0));
        system->setTexture(texture);
        system->retain();
        system->update(0.1f);
        systems.push_back(system);
    }
    return systems;
}

void BM_ParticlesBatchedAgainstSelfDrawn(benchmark::State& state)
{
    vexel_bench::BenchGL<kSurface> gl;
    if (!gl.ready()) {
        state.SkipWithError("no GL context");
        return;
    }
    {
        // The director draws without a GL view here: its renderer is the one measured.
        vexel::Renderer* renderer = vexel::Director::getInstance()->getRenderer();
        renderer->initGLView();
        std::srand(1);

        vexel::Texture2D* texture = vexel::ParticleExamples::getDefaultTexture();
        std::vector<vexel::ParticleSystemQuad*> alone = makeSystems(texture);
        std::vector<vexel::ParticleSystemQuad*> batched = makeSystems(texture);
        vexel::ParticleBatchNode* batch = vexel::ParticleBatchNode::createWithTexture(texture, kSystems * kParticles);
        batch->retain();
        for (vexel::ParticleSystemQuad* system : batched) batch->addChild(system);

        const vexel::Mat4 identity;
        auto selfDrawn = [&] {
            for (vexel::ParticleSystemQuad* system : alone) {
                system->update(1.0f / 60);
                system->draw(renderer, identity, 0);
            }
            renderer->render();
            renderer->clean();
            glFinish();
        };
        auto inBatch = [&] {
            for (vexel::ParticleSystemQuad* system : batched) system->update(1.0f / 60);
            batch->draw(renderer, identity, 0);
            renderer->render();
            renderer->clean();
            glFinish();
        };
        vexel_bench::runAgainstBaseline(state, inBatch, selfDrawn, int64_t(kSystems) * kParticles);
        state.counters["particles"] = batched[0]->getParticleCount() * kSystems;

        for (vexel::ParticleSystemQuad* system : alone) system->release();
        batch->release();
        for (vexel::ParticleSystemQuad* system : batched) system->release();
        vexel::PoolManager::getInstance()->getCurrentPool()->clear();
    }
    vexel::Director::getInstance()->purgeCachedData();
}

} // namespace

BENCHMARK(BM_ParticlesBatchedAgainstSelfDrawn)->UseManualTime()->Unit(benchmark::kMillisecond);
