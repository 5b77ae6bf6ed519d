// The worst inputs the 3D and skeleton limits let through, each loaded (or refused) once per
// iteration, against the budget every limit is chosen from (limits::kBudgetSeconds and
// limits::kBudgetBytes):
//   time_to_budget   = the load's wall time / kBudgetSeconds;
//   memory_to_budget = the peak resident bytes beyond what the load still holds once it returns
//                      (freed heap handed back first) / kBudgetBytes;
//   returned_mb      = what the load still holds once it returns (the terrain, the skeleton...).
// Goal: both ratios at most 1.0.
//   Terrain: the largest height map (kMaxHeightMapSide a side), in chunks of the fewest samples (the most
//     chunks the grid takes), SKIRT (stitch = 0) or STITCH (stitch = 1): built, then drawn once
//     (first_frame_s: that frame's seconds, not part of the load).
//   RibbonTrail: a particle script whose technique has a ribbon trail at the quota cap and emits
//     100,000 particles a second: prepared and run for 30 frames of 1/60 s (the quota fills in the
//     first 20), drawn each frame; Beam: the same with a beam render.
//   SkeletonSlots: a skeleton file of kMaxSkeletonSlots slots on one bone, each showing a region of
//     the default skin, read and made into a skeleton in its setup pose.
//   SkeletonText: the most values a skeleton text may hold, and the most draw-order numbers.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "bench/DirectorStage.h"
#include "extensions/particle3d/VXPUParticle3DModelRender.h"
#include "extensions/particle3d/VXPUParticleSystem3D.h"
#include "tests/3d/TerrainTestSupport.h"
#include "vexel/3d/VXTerrain.h"
#include "vexel/core/VXLimits.h"
#include "vexel/editor-support/spine/VXSpine.h"
#include "vexel/editor-support/spine/VXSpineExtension.h"
#include "vexel/editor-support/spine/VXSpineAtlas.h"
#include "vexel/editor-support/spine/VXSpineSkeleton.h"
#include "vexel/editor-support/spine/VXSpineSkeletonData.h"
#include "vexel/editor-support/spine/VXSpineSkeletonJson.h"
#include "vexel/scene/VXCamera.h"
#include "vexel/scene/VXScene.h"

namespace {

using vexel::limits::kBudgetBytes;
using vexel::limits::kBudgetSeconds;

// The process's resident bytes now and at their peak, from /proc; the peak starts again from now
// when it is reset.
long long residentBytes(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const size_t length = std::strlen(field);
    while (std::getline(status, line)) {
        if (line.compare(0, length, field) == 0) return std::stoll(line.substr(length)) * 1024;
    }
    return 0;
}

void resetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

// Measures one load: call start() just before it and stop() just after.
class BudgetMeter {
public:
    void start()
    {
        malloc_trim(0);
        _before = residentBytes("VmRSS:");
        resetPeak();
        _start = std::chrono::steady_clock::now();
    }
    void stop()
    {
        _seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
        _peak = residentBytes("VmHWM:");
        malloc_trim(0);
        _after = residentBytes("VmRSS:");
    }
    void report(benchmark::State& state) const
    {
        state.counters["time_to_budget"] = _seconds / kBudgetSeconds;
        state.counters["memory_to_budget"] = double(_peak - std::max(_after, _before)) / double(kBudgetBytes);
        state.counters["returned_mb"] = double(_after - _before) / (1 << 20);
    }

private:
    std::chrono::steady_clock::time_point _start;
    double _seconds = 0;
    long long _before = 0;
    long long _peak = 0;
    long long _after = 0;
};

std::string scratchFolder()
{
    static std::string folder = [] {
        char name[] = "/tmp/vexel-budget3d-XXXXXX";
        return std::string(mkdtemp(name) ? name : "/tmp");
    }();
    return folder;
}

// A running scene with a perspective camera (flag 2) at `eye` looking at the origin, drawn once.
vexel::Scene* runSceneSeenFrom(vexel_bench::DirectorStage& stage, const vexel::Vec3& eye)
{
    vexel::Scene* scene = vexel::Scene::create();
    vexel::Camera* camera = vexel::Camera::createPerspective(60, 1, 0.5f, 5000);
    camera->setCameraFlag(2);
    camera->setPosition3D(eye);
    camera->lookAt(vexel::Vec3(0, 0, 0), vexel::Vec3(0, 1, 0));
    scene->addChild(camera);
    stage.director->runWithScene(scene);
    stage.frame();
    return scene;
}

// ---- Terrain

void BM_TerrainAtTheLimits(benchmark::State& state)
{
    const bool stitch = state.range(0) != 0;
    vexel_bench::DirectorStage stage(64, 64);
    if (!stage.ready()) {
        state.SkipWithError("no GL context");
        return;
    }
    const int side = vexel::limits::kMaxHeightMapSide;
    const std::string map = scratchFolder() + "/height.png";
    vexel_test::writeGreyPNG(map, side, side, [](int x, int y) {
        return uint8_t(127.5 + 60 * std::sin(x * 0.05) * std::cos(y * 0.04) + 60 * std::sin((x + y) * 0.013));
    });
    vexel::Scene* scene = runSceneSeenFrom(stage, vexel::Vec3(0, 300, 300));
    const float chunk = float((side - 1) / vexel::limits::kMaxTerrainChunkGrid);
    for (auto _ : state) {
        BudgetMeter meter;
        meter.start();
        vexel::Terrain::TerrainData data;
        data._heightMapSrc = map;
        data._chunkSize = vexel::Size(chunk, chunk);
        data._mapScale = 1;
        data._mapHeight = 100;
        vexel::Terrain* terrain =
            vexel::Terrain::create(data, stitch ? vexel::Terrain::CrackFixMode::STITCH : vexel::Terrain::CrackFixMode::SKIRT);
        meter.stop();
        meter.report(state);
        state.counters["built"] = terrain ? 1 : 0;
        if (!terrain) continue;
        // The first frame draws every chunk and builds its indices (and with stitching its
        // vertices again): frame work, not the load's, told apart.
        terrain->setCameraMask(2);
        scene->addChild(terrain);
        state.counters["first_frame_s"] = stage.frame();
        scene->removeChild(terrain, true);
        stage.frame();
    }
}
BENCHMARK(BM_TerrainAtTheLimits)->ArgName("stitch")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

// ---- Ribbon trails and beams

void BM_ChainRenderAtTheQuotaCap(benchmark::State& state, const char* renderer)
{
    vexel_bench::DirectorStage stage(64, 64);
    if (!stage.ready()) {
        state.SkipWithError("no GL context");
        return;
    }
    const std::string script = scratchFolder() + "/" + renderer + ".pu";
    std::ofstream(script) << "system s\n{\n technique t\n {\n  visual_particle_quota "
                          << vexel::limits::kMaxVisualParticleQuota
                          << "\n  emitter Point\n  {\n   angle 360\n   velocity 20\n   time_to_live 100\n"
                             "   emission_rate 100000\n  }\n  renderer "
                          << renderer << "\n  {\n  }\n }\n}\n";
    vexel::Scene* scene = runSceneSeenFrom(stage, vexel::Vec3(0, 0, 200));
    for (auto _ : state) {
        BudgetMeter meter;
        meter.start();
        vexel::PUParticleSystem3D* system = vexel::PUParticleSystem3D::create(script);
        if (system) {
            system->setCameraMask(2);
            scene->addChild(system);
            system->startParticleSystem();
            for (int frame = 0; frame < 30; ++frame) stage.frame();
        }
        meter.stop();
        meter.report(state);
        size_t alive = 0;
        if (system)
            for (vexel::Node* child : system->getChildren())
                if (auto* technique = dynamic_cast<vexel::PUParticleSystem3D*>(child)) alive += technique->getAliveParticleCount();
        state.counters["particles"] = double(alive);
        if (system) scene->removeChild(system, true);
        stage.frame();
    }
}
// The model render makes a sprite of its model for every particle it draws, when the particle first
// needs it: a cube from an OBJ file, for a quota's worth of particles emitted at once at the quota
// cap, started and drawn once.
void BM_ModelRenderAtTheQuotaCap(benchmark::State& state)
{
    vexel_bench::DirectorStage stage(64, 64);
    if (!stage.ready()) {
        state.SkipWithError("no GL context");
        return;
    }
    const std::string model = scratchFolder() + "/cube.obj";
    std::ofstream(model) << "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nv 0 0 1\nv 1 0 1\nv 1 1 1\nv 0 1 1\n"
                            "f 1 2 3 4\nf 5 8 7 6\nf 1 5 6 2\nf 2 6 7 3\nf 3 7 8 4\nf 4 8 5 1\n";
    const std::string script = scratchFolder() + "/model.pu";
    std::ofstream(script) << "system s\n{\n technique t\n {\n  visual_particle_quota " << vexel::limits::kMaxVisualParticleQuota
                          << "\n  emitter Point\n  {\n   angle 360\n   velocity 20\n   time_to_live 100\n"
                             "   emission_rate "
                          << vexel::limits::kMaxVisualParticleQuota << "\n   force_emission true\n  }\n  renderer Box\n  {\n  }\n }\n}\n";
    vexel::Scene* scene = runSceneSeenFrom(stage, vexel::Vec3(0, 0, 200));
    for (auto _ : state) {
        BudgetMeter meter;
        meter.start();
        vexel::PUParticleSystem3D* system = vexel::PUParticleSystem3D::create(script);
        vexel::PUParticleSystem3D* technique = nullptr;
        if (system)
            for (vexel::Node* child : system->getChildren())
                if (!technique) technique = dynamic_cast<vexel::PUParticleSystem3D*>(child);
        if (technique) {
            technique->setRender(vexel::PUParticle3DModelRender::create(model, ""));
            system->setCameraMask(2);
            scene->addChild(system);
            system->startParticleSystem();
            // The first frame makes the sprites; the others draw as many as there are particles.
            state.counters["first_frame_s"] = stage.frame();
        }
        meter.stop();
        meter.report(state);
        state.counters["particles"] = technique ? double(technique->getAliveParticleCount()) : 0;
        if (system) scene->removeChild(system, true);
        stage.frame();
    }
}
BENCHMARK(BM_ModelRenderAtTheQuotaCap)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ChainRenderAtTheQuotaCap, RibbonTrail, "RibbonTrail")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ChainRenderAtTheQuotaCap, Beam, "Beam")->Iterations(1)->Unit(benchmark::kMillisecond);

// ---- Skeleton slots

// A skeleton file of `slots` slots on one bone, each showing the region attachment "a" of the
// default skin, all on the atlas region "r".
std::string skeletonOfSlots(int slots)
{
    std::string json = R"({"bones": [ { "name": "root" } ], "slots": [)";
    json.reserve(size_t(slots) * 90);
    for (int i = 0; i < slots; ++i)
        json += std::string(i ? "," : "") + R"({"name":"s)" + std::to_string(i) + R"(","bone":"root","attachment":"a"})";
    json += R"(], "skins": { "default": {)";
    for (int i = 0; i < slots; ++i) json += std::string(i ? "," : "") + R"("s)" + std::to_string(i) + R"(":{"a":{"path":"r"}})";
    return json + "} } }";
}

// Reads the text and makes a skeleton of it in its setup pose, once per iteration, against the
// budget; counter shown: the last slot shows an attachment.
void measureSkeleton(benchmark::State& state, spAtlas* atlas, const std::string& json)
{
    for (auto _ : state) {
        BudgetMeter meter;
        meter.start();
        spSkeletonJson* reader = spSkeletonJson_create(atlas);
        spSkeletonData* data = spSkeletonJson_readSkeletonData(reader, json.c_str());
        spSkeleton* skeleton = data ? spSkeleton_create(data) : nullptr;
        if (skeleton) spSkeleton_setToSetupPose(skeleton);
        meter.stop();
        meter.report(state);
        state.counters["built"] = skeleton ? 1 : 0;
        state.counters["shown"] = skeleton && skeleton->slotCount > 0 && skeleton->slots[skeleton->slotCount - 1]->attachment;
        spSkeleton_dispose(skeleton);
        spSkeletonData_dispose(data);
        spSkeletonJson_dispose(reader);
    }
    state.counters["json_mb"] = double(json.size()) / (1 << 20);
}

void BM_SkeletonSlots(benchmark::State& state)
{
    spAtlas* atlas = SP_NEW(spAtlas);
    atlas->pages = spAtlasPage_create(atlas, "page.png");
    atlas->pages->width = atlas->pages->height = 64;
    atlas->regions = spAtlasRegion_create();
    atlas->regions->name = spCopyString("r");
    atlas->regions->page = atlas->pages;
    atlas->regions->width = atlas->regions->height = atlas->regions->originalWidth = atlas->regions->originalHeight = 16;
    measureSkeleton(state, atlas, skeletonOfSlots(int(state.range(0))));
    spAtlas_dispose(atlas);
}
BENCHMARK(BM_SkeletonSlots)->ArgName("slots")->Arg(vexel::limits::kMaxSkeletonSlots)->Iterations(1)->Unit(benchmark::kMillisecond);

// The largest parsed text (kMaxSkeletonJsonValues values, nearly all strings of 24 characters
// beside one bone, within kMaxSkeletonFileBytes), and the most draw-order numbers (1024 slots and
// kMaxSkeletonTimelineValues / 1024 keys that reorder them): read, and made into a skeleton.
void BM_SkeletonText(benchmark::State& state, bool drawOrder)
{
    std::string json = R"({"bones": [ { "name": "b" } ], )";
    if (drawOrder) {
        json += R"("slots": [)";
        for (int i = 0; i < 1024; ++i) json += std::string(i ? "," : "") + R"({"name":"s)" + std::to_string(i) + R"(","bone":"b"})";
        json += R"(], "animations": { "a": { "drawOrder": [)";
        const long long keys = vexel::limits::kMaxSkeletonTimelineValues / 1024;
        for (long long i = 0; i < keys; ++i) json += std::string(i ? "," : "") + R"({"time":)" + std::to_string(i) + R"(,"offsets":[{"slot":"s0","offset":1}]})";
        json += "] } } }";
    } else {
        json += R"("extra": [)";
        for (long long i = 0; i + 16 < vexel::limits::kMaxSkeletonJsonValues; ++i)
            json += std::string(i ? "," : "") + "\"abcdefghijklmnopqrstuvwx\"";
        json += "] }";
    }
    spAtlas* atlas = SP_NEW(spAtlas);
    measureSkeleton(state, atlas, json);
    spAtlas_dispose(atlas);
}
BENCHMARK_CAPTURE(BM_SkeletonText, MostValues, false)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SkeletonText, MostDrawOrderNumbers, true)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
