// A navigation update of 128 agents (the crowd's capacity) walking across a 60 x 60 floor, through
// a scene's NavMesh (its agents are components of nodes: node positions go into the crowd and come
// back out of it each update), against a flat baseline sharing no engine code: Detour's tile cache,
// navigation mesh and crowd driven directly on the same tiles (stored uncompressed, with its own
// pass-through compressor and mesh process), the same agent parameters and targets, one tile-cache
// and one crowd update per step. ratio_to_baseline = engine update time / baseline update time.
// Goal: at most 1.25.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "DetourCrowd.h"
#include "DetourNavMesh.h"
#include "DetourNavMeshBuilder.h"
#include "DetourTileCache.h"
#include "bench/BaselineRatio.h"
#include "bench/DirectorStage.h"
#include "tests/navmesh/NavMeshFixture.h"
#include "vexel/navmesh/VXNavMesh.h"
#include "vexel/navmesh/VXNavMeshAgent.h"
#include "vexel/scene/VXNode.h"
#include "vexel/scene/VXScene.h"

namespace {

constexpr float kStep = 1.0f / 60;
constexpr int kAgents = 128;

vexel_test::NavMeshGeometry floorGeometry()
{
    vexel_test::NavMeshGeometry geometry;
    geometry.floors = {{0, 0, 60, 60, 0}};
    geometry.maxObstacles = 16;
    return geometry;
}

// Agent i starts on the left side and walks to the right one, in rows.
float rowOf(int i) { return 2.0f + float(i % 32) * 1.75f; }
void startOf(int i, float* at) { at[0] = 2.0f + float(i / 32) * 1.5f, at[1] = 0, at[2] = rowOf(i); }
void targetOf(int i, float* at) { at[0] = 56.0f - float(i / 32) * 1.5f, at[1] = 0, at[2] = rowOf(kAgents - 1 - i); }

struct PassThroughCompressor : dtTileCacheCompressor {
    int maxCompressedSize(const int bufferSize) override { return bufferSize; }
    dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed, const int,
                      int* compressedSize) override
    {
        std::memcpy(compressed, buffer, size_t(bufferSize));
        *compressedSize = bufferSize;
        return DT_SUCCESS;
    }
    dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                        const int maxBufferSize, int* bufferSize) override
    {
        if (compressedSize > maxBufferSize) return DT_FAILURE;
        std::memcpy(buffer, compressed, size_t(compressedSize));
        *bufferSize = compressedSize;
        return DT_SUCCESS;
    }
};

struct WalkableFlags : dtTileCacheMeshProcess {
    void process(dtNavMeshCreateParams* params, unsigned char* areas, unsigned short* flags) override
    {
        for (int i = 0; i < params->polyCount; ++i) {
            if (areas[i] == DT_TILECACHE_WALKABLE_AREA) areas[i] = 0;
            if (areas[i] == 0) flags[i] = 1;
        }
    }
};

struct LinearAllocator : dtTileCacheAlloc {
    std::vector<unsigned char> memory = std::vector<unsigned char>(32000);
    size_t top = 0;
    void reset() override { top = 0; }
    void* alloc(const size_t size) override
    {
        const size_t aligned = (size + 15) & ~size_t(15);
        if (top + aligned > memory.size()) return nullptr;
        void* at = memory.data() + top;
        top += aligned;
        return at;
    }
    void free(void*) override {}
};

// The baseline: Detour alone.
class DetourCrowdRun {
public:
    DetourCrowdRun()
    {
        const vexel_test::TileCacheFile file = vexel_test::buildTileCache(floorGeometry(), &_compressor);
        _mesh = dtAllocNavMesh();
        _cache = dtAllocTileCache();
        _crowd = dtAllocCrowd();
        dtNavMeshParams meshParams = file.meshParams;
        dtTileCacheParams cacheParams = file.cacheParams;
        _ready = _mesh && _cache && _crowd && dtStatusSucceed(_mesh->init(&meshParams)) &&
                 dtStatusSucceed(_cache->init(&cacheParams, &_allocator, &_compressor, &_process));
        if (!_ready) return;
        for (const vexel_test::BuiltTile& tile : file.tiles) {
            auto* data = static_cast<unsigned char*>(dtAlloc(int(tile.data.size()), DT_ALLOC_PERM));
            std::memcpy(data, tile.data.data(), tile.data.size());
            dtCompressedTileRef ref = 0;
            if (dtStatusFailed(_cache->addTile(data, int(tile.data.size()), DT_COMPRESSEDTILE_FREE_DATA, &ref))) dtFree(data);
            else _cache->buildNavMeshTile(ref, _mesh);
        }
        _ready = _crowd->init(kAgents, cacheParams.walkableRadius, _mesh);
        const vexel::NavMeshAgentParam defaults;
        dtCrowdAgentParams params{};
        params.radius = defaults.radius;
        params.height = defaults.height;
        params.maxAcceleration = defaults.maxAcceleration;
        params.maxSpeed = defaults.maxSpeed;
        params.collisionQueryRange = defaults.collisionQueryRange;
        params.pathOptimizationRange = defaults.pathOptimizationRange;
        params.separationWeight = defaults.separationWeight;
        params.updateFlags = defaults.updateFlags;
        params.obstacleAvoidanceType = defaults.obstacleAvoidanceType;
        params.queryFilterType = defaults.queryFilterType;
        const dtNavMeshQuery* query = _crowd->getNavMeshQuery();
        const float extents[3] = {2, 4, 2};
        for (int i = 0; i < kAgents; ++i) {
            float at[3], target[3], nearest[3];
            startOf(i, at);
            targetOf(i, target);
            const int id = _crowd->addAgent(at, &params);
            dtPolyRef poly = 0;
            query->findNearestPoly(target, extents, _crowd->getFilter(0), &poly, nearest);
            if (id >= 0 && poly) _crowd->requestMoveTarget(id, poly, nearest);
        }
    }
    ~DetourCrowdRun()
    {
        dtFreeCrowd(_crowd);
        dtFreeTileCache(_cache);
        dtFreeNavMesh(_mesh);
    }

    bool ready() const { return _ready; }
    void step()
    {
        _crowd->update(kStep, nullptr);
        _cache->update(kStep, _mesh);
    }

private:
    PassThroughCompressor _compressor;
    WalkableFlags _process;
    LinearAllocator _allocator;
    dtNavMesh* _mesh = nullptr;
    dtTileCache* _cache = nullptr;
    dtCrowd* _crowd = nullptr;
    bool _ready = false;
};

std::string writeFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
}

void BM_NavMeshUpdate128Agents(benchmark::State& state)
{
    vexel_bench::DirectorStage stage(64, 64);
    char folder[] = "/tmp/vexel-navmesh-bench-XXXXXX";
    if (!stage.ready() || !mkdtemp(folder)) {
        state.SkipWithError("no GL context or folder");
        return;
    }
    const std::string bin = writeFile(std::string(folder) + "/mesh.bin", vexel_test::buildTileCache(floorGeometry()).bytes());
    // No off-mesh connections; an empty file would read as a missing one.
    const std::string text = "# the floor alone\n";
    const std::string geom = writeFile(std::string(folder) + "/mesh.geom", std::vector<uint8_t>(text.begin(), text.end()));
    vexel::NavMesh* navMesh = vexel::NavMesh::create(bin, geom);
    DetourCrowdRun raw;
    if (!navMesh || !raw.ready()) {
        state.SkipWithError(!navMesh ? "the engine did not load the navigation data" : "Detour did not take the tiles");
        return;
    }
    vexel::Scene* scene = vexel::Scene::create();
    scene->setNavMesh(navMesh);
    stage.director->runWithScene(scene);
    std::vector<vexel::NavMeshAgent*> agents;
    for (int i = 0; i < kAgents; ++i) {
        float at[3];
        startOf(i, at);
        vexel::Node* node = vexel::Node::create();
        node->setPosition3D(vexel::Vec3(at[0], at[1], at[2]));
        vexel::NavMeshAgent* agent = vexel::NavMeshAgent::create(vexel::NavMeshAgentParam());
        node->addComponent(agent);
        scene->addChild(node);
        agents.push_back(agent);
    }
    stage.frame();
    for (int i = 0; i < kAgents; ++i) {
        float target[3];
        targetOf(i, target);
        agents[size_t(i)]->move(vexel::Vec3(target[0], target[1], target[2]));
    }
    vexel_bench::runAgainstBaseline(state, [&] { navMesh->update(kStep); }, [&] { raw.step(); }, kAgents);
    int walking = 0;
    for (vexel::NavMeshAgent* agent : agents) walking += agent->getVelocity().length() > 0.1f ? 1 : 0;
    state.counters["agents_moving"] = walking;
    std::remove(bin.c_str());
    std::remove(geom.c_str());
    rmdir(folder);
}
BENCHMARK(BM_NavMeshUpdate128Agents)->Iterations(600)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
