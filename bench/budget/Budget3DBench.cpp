// The worst inputs the 3D and skeleton limits let through, each loaded (or refused) in a child of
// its own (Budget.h), against the budget every limit is chosen from; what a load returns is what it
// still holds once it is done (the terrain, the particle system, the skeleton).
//   Terrain: the largest height map (kMaxHeightMapSide a side), in chunks of the fewest samples (the most
//     chunks the grid takes), SKIRT (stitch = 0) or STITCH (stitch = 1): built.
//   RibbonTrail: a particle script whose technique has a ribbon trail at the quota cap and emits
//     100,000 particles a second: prepared and run for 30 frames of 1/60 s (the quota fills in the
//     first 20), drawn each frame; Beam: the same with a beam render.
//   SkeletonSlots: a skeleton file of kMaxSkeletonSlots slots on one bone, each showing a region of
//     the default skin, read and made into a skeleton in its setup pose.
//   SkeletonText: the most values a skeleton text may hold, and the most draw-order numbers.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

#include <unistd.h>

#include "bench/DirectorStage.h"
#include "bench/budget/Budget.h"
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

// The director, in the child, with a running scene seen from `eye`.
struct Stage3D {
    explicit Stage3D(const vexel::Vec3& eye) : stage(64, 64)
    {
        if (stage.ready()) scene = runSceneSeenFrom(stage, eye);
    }
    vexel_bench::DirectorStage stage;
    vexel::Scene* scene = nullptr;
};

void TerrainAtTheLimits(benchmark::State& state)
{
    const bool stitch = state.range(0) != 0;
    const int side = vexel::limits::kMaxHeightMapSide;
    const std::string map = scratchFolder() + "/height.png";
    vexel_test::writeGreyPNG(map, side, side, [](int x, int y) {
        return uint8_t(127.5 + 60 * std::sin(x * 0.05) * std::cos(y * 0.04) + 60 * std::sin((x + y) * 0.013));
    });
    const float chunk = float((side - 1) / vexel::limits::kMaxTerrainChunkGrid);
    Stage3D* stage = nullptr;
    budget::run(
        state, [&] { stage = new Stage3D(vexel::Vec3(0, 300, 300)); },
        [&]() -> long long {
            if (!stage->scene) return -1;
            vexel::Terrain::TerrainData data;
            data._heightMapSrc = map;
            data._chunkSize = vexel::Size(chunk, chunk);
            data._mapScale = 1;
            data._mapHeight = 100;
            const auto mode = stitch ? vexel::Terrain::CrackFixMode::STITCH : vexel::Terrain::CrackFixMode::SKIRT;
            return vexel::Terrain::create(data, mode) ? budget::kKeptBytes : -1;
        });
}
BUDGET_CASE(TerrainAtTheLimits)->ArgName("stitch")->Arg(0)->Arg(1);

// ---- Ribbon trails and beams

// The particles alive in the techniques of `system`.
size_t aliveParticles(vexel::PUParticleSystem3D* system)
{
    size_t alive = 0;
    for (vexel::Node* child : system->getChildren())
        if (auto* technique = dynamic_cast<vexel::PUParticleSystem3D*>(child)) alive += technique->getAliveParticleCount();
    return alive;
}

// The particle script `script` made into a system, added to a running scene seen from before it,
// started and drawn for `frames` frames: what it returns is the system, which must have particles.
void particleScriptRun(benchmark::State& state, const std::string& script, int frames)
{
    Stage3D* stage = nullptr;
    budget::run(
        state, [&] { stage = new Stage3D(vexel::Vec3(0, 0, 200)); },
        [&]() -> long long {
            if (!stage->scene) return -1;
            vexel::PUParticleSystem3D* system = vexel::PUParticleSystem3D::create(script);
            if (!system) return -1;
            system->setCameraMask(2);
            stage->scene->addChild(system);
            system->startParticleSystem();
            for (int frame = 0; frame < frames; ++frame) stage->stage.frame();
            return aliveParticles(system) > 0 ? budget::kKeptBytes : -1;
        });
}

void ChainRenderAtTheQuotaCap(benchmark::State& state, const char* renderer)
{
    const std::string script = scratchFolder() + "/" + renderer + ".pu";
    std::ofstream(script) << "system s\n{\n technique t\n {\n  visual_particle_quota "
                          << vexel::limits::kMaxVisualParticleQuota
                          << "\n  emitter Point\n  {\n   angle 360\n   velocity 20\n   time_to_live 100\n"
                             "   emission_rate 100000\n  }\n  renderer "
                          << renderer << "\n  {\n  }\n }\n}\n";
    particleScriptRun(state, script, 30);
}

// The model render makes a sprite of its model for every particle it draws, when the particle first
// needs it: a cube from an OBJ file, for a quota's worth of particles emitted at once at the quota
// cap, started and drawn once.
void ModelRenderAtTheQuotaCap(benchmark::State& state)
{
    const std::string model = scratchFolder() + "/cube.obj";
    std::ofstream(model) << "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nv 0 0 1\nv 1 0 1\nv 1 1 1\nv 0 1 1\n"
                            "f 1 2 3 4\nf 5 8 7 6\nf 1 5 6 2\nf 2 6 7 3\nf 3 7 8 4\nf 4 8 5 1\n";
    const std::string script = scratchFolder() + "/model.pu";
    std::ofstream(script) << "system s\n{\n technique t\n {\n  visual_particle_quota " << vexel::limits::kMaxVisualParticleQuota
                          << "\n  emitter Point\n  {\n   angle 360\n   velocity 20\n   time_to_live 100\n"
                             "   emission_rate "
                          << vexel::limits::kMaxVisualParticleQuota << "\n   force_emission true\n  }\n  renderer Box\n  {\n  }\n }\n}\n";
    Stage3D* stage = nullptr;
    budget::run(
        state, [&] { stage = new Stage3D(vexel::Vec3(0, 0, 200)); },
        [&]() -> long long {
            if (!stage->scene) return -1;
            vexel::PUParticleSystem3D* system = vexel::PUParticleSystem3D::create(script);
            vexel::PUParticleSystem3D* technique = nullptr;
            if (system)
                for (vexel::Node* child : system->getChildren())
                    if (!technique) technique = dynamic_cast<vexel::PUParticleSystem3D*>(child);
            if (!technique) return -1;
            technique->setRender(vexel::PUParticle3DModelRender::create(model, ""));
            system->setCameraMask(2);
            stage->scene->addChild(system);
            system->startParticleSystem();
            // The first frame makes the sprites.
            stage->stage.frame();
            return technique->getAliveParticleCount() > 0 ? budget::kKeptBytes : -1;
        });
}
BUDGET_CASE(ModelRenderAtTheQuotaCap);

void ChainRenderAtTheQuotaCapRibbonTrail(benchmark::State& state)
{
    ChainRenderAtTheQuotaCap(state, "RibbonTrail");
}
BUDGET_CASE(ChainRenderAtTheQuotaCapRibbonTrail);

void ChainRenderAtTheQuotaCapBeam(benchmark::State& state)
{
    ChainRenderAtTheQuotaCap(state, "Beam");
}
BUDGET_CASE(ChainRenderAtTheQuotaCapBeam);

// ---- Carried techniques

// A technique carrying as many copies of a second technique as keep the pool entries of the system
// within its limit, each technique a quarter of it (at most the visual quota), every copy emitted at once and
// bursting its quota: prepared (every pool made) and run for `frames` frames, drawn each frame.
void CarriedTechniquesOfTheParticleLimit(benchmark::State& state)
{
    // A quarter of the limit in each technique (a copy is an entry with its particles).
    const long long quota = std::min<long long>(vexel::limits::kMaxVisualParticleQuota, vexel::limits::kMaxParticlesPerSystem / 4);
    const long long copies = (vexel::limits::kMaxParticlesPerSystem - quota) / quota;
    const std::string script = scratchFolder() + "/carried.pu";
    std::ofstream(script) << "system s\n{\n technique t0\n {\n  visual_particle_quota " << quota
                          << "\n  emitted_technique_quota " << copies
                          << "\n  emitter Point\n  {\n   emission_rate " << copies
                          << "\n   force_emission true\n   emits technique_particle t1\n  }\n"
                             "  emitter Point\n  {\n   emission_rate 100000\n   time_to_live 100\n  }\n"
                             "  renderer Billboard\n  {\n  }\n }\n"
                             " technique t1\n {\n  visual_particle_quota "
                          << quota - 1 << "\n  emitter Point\n  {\n   emission_rate 100000\n   time_to_live 100\n  }\n"
                                      "  renderer Billboard\n  {\n  }\n }\n}\n";
    particleScriptRun(state, script, int(state.range(0)));
}
BUDGET_CASE(CarriedTechniquesOfTheParticleLimit)->ArgName("frames")->Arg(1)->Arg(30);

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

// Reads the text and makes a skeleton of it in its setup pose, against the budget; `shown` says
// whether its last slot must show an attachment.
void measureSkeleton(benchmark::State& state, spAtlas* atlas, const std::string& json, bool shown)
{
    budget::run(state, [&]() -> long long {
        spSkeletonJson* reader = spSkeletonJson_create(atlas);
        spSkeletonData* data = spSkeletonJson_readSkeletonData(reader, json.c_str());
        spSkeleton* skeleton = data ? spSkeleton_create(data) : nullptr;
        if (!skeleton) return -1;
        spSkeleton_setToSetupPose(skeleton);
        const bool lastShown = skeleton->slotCount > 0 && skeleton->slots[skeleton->slotCount - 1]->attachment;
        return lastShown == shown ? budget::kKeptBytes : -1;
    });
    state.counters["json_mb"] = double(json.size()) / (1 << 20);
}

void SkeletonSlots(benchmark::State& state)
{
    spAtlas* atlas = SP_NEW(spAtlas);
    atlas->pages = spAtlasPage_create(atlas, "page.png");
    atlas->pages->width = atlas->pages->height = 64;
    atlas->regions = spAtlasRegion_create();
    atlas->regions->name = spCopyString("r");
    atlas->regions->page = atlas->pages;
    atlas->regions->width = atlas->regions->height = atlas->regions->originalWidth = atlas->regions->originalHeight = 16;
    measureSkeleton(state, atlas, skeletonOfSlots(vexel::limits::kMaxSkeletonSlots), true);
    spAtlas_dispose(atlas);
}
BUDGET_CASE(SkeletonSlots);

// The largest parsed text (kMaxSkeletonJsonValues values, nearly all strings of 24 characters
// beside one bone, within kMaxSkeletonFileBytes), and the most draw-order numbers (1024 slots and
// kMaxSkeletonTimelineValues / 1024 keys that reorder them): read, and made into a skeleton.
void skeletonText(benchmark::State& state, bool drawOrder)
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
    measureSkeleton(state, atlas, json, false);
    spAtlas_dispose(atlas);
}

void SkeletonTextOfTheMostValues(benchmark::State& state)
{
    skeletonText(state, false);
}
BUDGET_CASE(SkeletonTextOfTheMostValues);

void SkeletonTextOfTheMostDrawOrderNumbers(benchmark::State& state)
{
    skeletonText(state, true);
}
BUDGET_CASE(SkeletonTextOfTheMostDrawOrderNumbers);

} // namespace
