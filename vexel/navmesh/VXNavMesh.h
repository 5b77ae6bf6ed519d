#pragma once

#include <string>
#include <vector>

#include "vexel/core/VXRef.h"
#include "vexel/navmesh/VXNavMeshDebugDraw.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtCrowd;
class dtTileCache;

namespace vexel {

class FastLZCompressor;
class LinearAllocator;
class MeshProcess;
class NavMeshAgent;
class NavMeshObstacle;
class Renderer;
struct OffMeshConnectionSet;

// Path finding and crowd movement over a navigation mesh built offline, loaded from a tile-cache
// file and the off-mesh connections of a geometry file. Holds fixed lists of the agents and obstacles
// attached to it, steps them with the crowd and the tile cache once a frame, and draws a debug view.
// Main thread only.
class NavMesh : public Ref {
public:
    static constexpr int MAX_AGENTS = 128;
    static constexpr int MAX_SEARCH_NODES = 2048;
    static constexpr int TILE_BUILD_MEMORY = 32000;

    // Null when either file is missing or unreadable.
    static NavMesh* create(const std::string& navFilePath, const std::string& geomFilePath);
    ~NavMesh() override;

    void update(float dt);
    void debugDraw(Renderer* renderer);
    void setDebugDrawEnable(bool enable) { _isDebugDrawEnabled = enable; }
    bool isDebugDrawEnabled() const { return _isDebugDrawEnabled; }

    void addNavMeshAgent(NavMeshAgent* agent);
    void removeNavMeshAgent(NavMeshAgent* agent);
    void addNavMeshObstacle(NavMeshObstacle* obstacle);
    void removeNavMeshObstacle(NavMeshObstacle* obstacle);

    // For tests and tools: the library objects and the lists (a null entry is a free slot).
    dtNavMesh* getDetourNavMesh() const { return _navMesh; }
    dtNavMeshQuery* getNavMeshQuery() const { return _navMeshQuery; }
    dtCrowd* getCrowd() const { return _crowd; }
    dtTileCache* getTileCache() const { return _tileCache; }
    const OffMeshConnectionSet* getOffMeshConnections() const { return _geomData; }
    const std::vector<NavMeshAgent*>& getAgents() const { return _agentList; }
    const std::vector<NavMeshObstacle*>& getObstacles() const { return _obstacleList; }
    const NavMeshDebugDraw& getDebugDrawer() const { return _debugDraw; }

protected:
    NavMesh();
    // Its debug draw is queued with the scene's commands.
    bool keptByDeleteHolds() const override { return true; }
    bool initWithFiles(const std::string& navFilePath, const std::string& geomFilePath);
    bool loadGeometryFile();
    bool loadTileCacheFile();

private:
    void drawObstacles();
    void drawAgents();
    void drawOffMeshConnections();

    dtNavMesh* _navMesh = nullptr;
    dtNavMeshQuery* _navMeshQuery = nullptr;
    dtCrowd* _crowd = nullptr;
    // The largest agent radius the crowd was made for: the file's walkable radius.
    float _crowdMaxRadius = 0.0f;
    dtTileCache* _tileCache = nullptr;
    LinearAllocator* _allocator = nullptr;
    FastLZCompressor* _compressor = nullptr;
    MeshProcess* _meshProcess = nullptr;
    OffMeshConnectionSet* _geomData = nullptr;
    std::vector<NavMeshAgent*> _agentList;       // each non-null entry retained
    std::vector<NavMeshObstacle*> _obstacleList; // each non-null entry retained
    NavMeshDebugDraw _debugDraw;
    std::string _navFilePath;
    std::string _geomFilePath;
    bool _isDebugDrawEnabled = false;
};

} // namespace vexel
