#include "vexel/navmesh/VXNavMesh.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "DebugDraw.h"
#include "DetourCommon.h"
#include "DetourCrowd.h"
#include "DetourDebugDraw.h"
#include "DetourNavMesh.h"
#include "DetourNavMeshQuery.h"
#include "DetourTileCache.h"
#include "DetourTileCacheBuilder.h"
#include "hostkit/foundation/LinkedOnDemand.h"
#include "vexel/core/VXData.h"
#include "vexel/core/VXLimits.h"
#include "vexel/core/VXLog.h"
#include "vexel/core/VXRefLink.h"
#include "vexel/navmesh/VXNavMeshAgent.h"
#include "vexel/navmesh/VXNavMeshObstacle.h"
#include "vexel/navmesh/VXFastLZ.h"
#include "vexel/navmesh/VXNavMeshUtils.h"
#include "vexel/platform/VXFileUtils.h"
#include "vexel/scene/VXNode.h"

namespace vexel {

namespace {

// The tile-cache file: a 92-byte header, then (reference, size, data) tile records.
constexpr uint32_t kTileCacheMagic = 'T' << 24 | 'S' << 16 | 'E' << 8 | 'T'; // the bytes "TEST"
constexpr int32_t kTileCacheVersion = 1;
constexpr size_t kHeaderSize = 92;
constexpr size_t kNavMeshParamsOffset = 12;
constexpr size_t kTileCacheParamsOffset = 40;
constexpr size_t kTileRecordHeader = 8;
// Detour refers to tiles and polygons by 32-bit references that keep at least 10 bits for a salt:
// a tile count or tile-and-polygon count beyond the other 22 cannot be initialised, and is refused
// before the library sizes its tables by it.
constexpr int kReferenceBits = 22;
constexpr int kMaxObstacles = 1 << 16; // obstacle references keep 16 bits for the index
// The largest row of the geometry file, in characters.
constexpr size_t kMaxRowLength = 511;

int32_t readInt32(const unsigned char* bytes)
{
    int32_t value;
    std::memcpy(&value, bytes, sizeof(value));
    return value;
}

int bitsFor(int count)
{
    int bits = 0;
    while (bits < 31 && (1 << bits) < count) ++bits;
    return bits;
}

// A coordinate, size or radius of a navigation file that the library can square and sum.
bool placeable(double value)
{
    return std::isfinite(value) && std::fabs(value) <= limits::kMaxNavMeshCoordinate;
}

bool placeable(const float* values, int count)
{
    return std::all_of(values, values + count, [](float value) { return placeable(value); });
}

bool positive(float value)
{
    return placeable(value) && value > 0.0f;
}

// The library asserts on sizes it cannot work with (Debian builds it with its assertions on), so a
// file's parameters are checked against them before they reach it.
bool navMeshParamsFit(const dtNavMeshParams& params)
{
    return placeable(params.orig, 3) && positive(params.tileWidth) && positive(params.tileHeight) && params.maxTiles > 0 &&
           params.maxPolys > 0 && bitsFor(params.maxTiles) + bitsFor(params.maxPolys) <= kReferenceBits;
}

bool tileCacheParamsFit(const dtTileCacheParams& params)
{
    return placeable(params.orig, 3) && positive(params.cs) && positive(params.ch) && params.width > 0 &&
           params.height > 0 && placeable(params.walkableHeight) && positive(params.walkableRadius) &&
           placeable(params.walkableClimb) && placeable(params.maxSimplificationError) && params.maxTiles > 0 &&
           bitsFor(params.maxTiles) <= kReferenceBits && params.maxObstacles >= 0 && params.maxObstacles <= kMaxObstacles;
}

// One "c" row's numbers after the "c", read the way "%f %f %f  %f %f %f %f %d %d %d" reads them:
// values in order until the first that does not parse. Integers saturate at the int range. False for
// a point or radius that is not a finite number ("nan", "inf") or lies past the navigation limit: the
// library's tile build cannot take one.
bool readConnection(const char* text, OffMeshConnectionSet& set, int index)
{
    float floats[7] = {};
    long integers[3] = {};
    const char* at = text;
    int read = 0;
    for (; read < 7; ++read) {
        char* end = nullptr;
        const float value = std::strtof(at, &end);
        if (end == at) break;
        floats[read] = value;
        at = end;
    }
    if (read == 7) {
        for (int i = 0; i < 3; ++i) {
            char* end = nullptr;
            errno = 0;
            long value = std::strtol(at, &end, 10);
            if (end == at) break;
            integers[i] = std::clamp(value, long(INT_MIN), long(INT_MAX));
            at = end;
        }
    }
    if (!placeable(floats, 7)) return false;
    std::copy(floats, floats + 6, set.vertices + index * 6);
    set.radii[index] = floats[6];
    set.directions[index] = static_cast<unsigned char>(static_cast<int>(integers[0]));
    set.areas[index] = static_cast<unsigned char>(static_cast<int>(integers[1]));
    set.flags[index] = static_cast<unsigned short>(static_cast<int>(integers[2]));
    set.userIds[index] = static_cast<unsigned int>(index);
    return true;
}

// Whether a compressed tile-cache layer holds what the library's tile builder relies on without
// checking: a header of the library's version with its usable region inside the grid, corners the
// navigation limit holds, a grid that decodes to exactly its size, and walkable connections that
// lead to walkable neighbours which connect back. Layers written by the library's own builder
// always do; the builder divides by contour lengths that other layers can bring to zero.
bool layerIsWellFormed(const unsigned char* data, size_t size, size_t headerSize, const dtTileCacheParams& params)
{
    dtTileCacheLayerHeader header;
    if (size < headerSize) return false;
    std::memcpy(&header, data, sizeof(header));
    if (header.magic != DT_TILECACHE_MAGIC || header.version != DT_TILECACHE_VERSION) return false;
    const int width = header.width;
    const int height = header.height;
    if (width == 0 || height == 0 || header.minx > header.maxx || header.maxx >= width || header.miny > header.maxy ||
        header.maxy >= height || header.hmin > header.hmax || !placeable(header.bmin, 3) || !placeable(header.bmax, 3)) {
        return false;
    }
    // The mesh built from the layer has its corners this many cells (and heights) from its origin.
    const double farX = double(header.bmin[0]) + double(width) * params.cs;
    const double farY = double(header.bmin[1]) + double(UCHAR_MAX) * params.ch;
    const double farZ = double(header.bmin[2]) + double(height) * params.cs;
    if (!placeable(farX) || !placeable(farY) || !placeable(farZ)) return false;
    const int cells = width * height;
    std::vector<unsigned char> grid(static_cast<size_t>(cells) * 3);
    const int decoded = fastlzDecompress(data + headerSize, static_cast<int>(size - headerSize), grid.data(),
                                         static_cast<int>(grid.size()));
    if (decoded != static_cast<int>(grid.size())) return false;
    const unsigned char* areas = grid.data() + cells;
    const unsigned char* cons = grid.data() + 2 * cells;
    static const int offsetX[4] = {-1, 0, 1, 0};
    static const int offsetY[4] = {0, 1, 0, -1};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int cell = x + y * width;
            for (int dir = 0; dir < 4; ++dir) {
                if (!(cons[cell] & (1 << dir))) continue;
                const int nx = x + offsetX[dir];
                const int ny = y + offsetY[dir];
                if (nx < 0 || ny < 0 || nx >= width || ny >= height) return false;
                const int neighbour = nx + ny * width;
                if (areas[cell] == DT_TILECACHE_NULL_AREA || areas[neighbour] == DT_TILECACHE_NULL_AREA) return false;
                if (!(cons[neighbour] & (1 << ((dir + 2) & 3)))) return false;
            }
        }
    }
    return true;
}

// The crowd's target states, coloured for the debug view.
unsigned int targetStateColor(unsigned char targetState, int alpha)
{
    switch (targetState) {
    case DT_CROWDAGENT_TARGET_FAILED: return duRGBA(255, 32, 16, alpha);
    case DT_CROWDAGENT_TARGET_REQUESTING:
    case DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE: return duRGBA(208, 192, 224, alpha);
    case DT_CROWDAGENT_TARGET_WAITING_FOR_PATH: return duRGBA(173, 109, 237, alpha);
    case DT_CROWDAGENT_TARGET_VELOCITY: return duRGBA(141, 237, 109, alpha);
    default: return duRGBA(220, 220, 220, alpha);
    }
}

} // namespace

NavMesh::NavMesh() = default;

NavMesh* NavMesh::create(const std::string& navFilePath, const std::string& geomFilePath)
{
    // Detour loads with the first mesh a process makes; every agent and obstacle works through one.
    if (!hostkit::loadLinkedOnDemand(hostkit::LinkedOnDemand::Navigation)) return nullptr;
    return createAutoreleased(new (std::nothrow) NavMesh(), [&](NavMesh* mesh) {
        return mesh->initWithFiles(navFilePath, geomFilePath);
    });
}

NavMesh::~NavMesh()
{
    dtFreeTileCache(_tileCache);
    dtFreeCrowd(_crowd);
    dtFreeNavMesh(_navMesh);
    dtFreeNavMeshQuery(_navMeshQuery);
    delete _allocator;
    delete _compressor;
    delete _meshProcess;
    delete _geomData;
    // Listed components may live on (a node or a script holds them): they must not reach the crowd,
    // query or tile cache freed above.
    for (NavMeshAgent* agent : _agentList) {
        if (!agent) continue;
        agent->releaseCrowd();
        agent->release();
    }
    for (NavMeshObstacle* obstacle : _obstacleList) {
        if (!obstacle) continue;
        obstacle->releaseTileCache();
        obstacle->release();
    }
}

bool NavMesh::initWithFiles(const std::string& navFilePath, const std::string& geomFilePath)
{
    _navFilePath = navFilePath;
    _geomFilePath = geomFilePath;
    return loadGeometryFile() && loadTileCacheFile();
}

bool NavMesh::loadGeometryFile()
{
    FileUtils* files = FileUtils::getInstance();
    const Data data = files ? files->getDataFromFile(_geomFilePath) : Data();
    if (data.isNull()) {
        log("NavMesh: the geometry file %s cannot be read or is empty", _geomFilePath.c_str());
        return false;
    }
    delete _geomData;
    _geomData = new (std::nothrow) OffMeshConnectionSet();
    if (!_geomData) return false;

    // Rows: leading blanks and blank lines are dropped, carriage returns never reach a row, and a
    // row ends at a line feed or after kMaxRowLength characters (the rest is a row of its own).
    char row[kMaxRowLength + 1];
    size_t length = 0;
    bool lineStart = true;
    bool refused = false;
    auto finishRow = [&]() {
        row[length] = '\0';
        if (!refused && length > 0 && row[0] == 'c' && _geomData->count < OffMeshConnectionSet::MAX_CONNECTIONS) {
            if (readConnection(row + 1, *_geomData, _geomData->count)) {
                ++_geomData->count;
            } else {
                log("NavMesh: the geometry file %s is refused: off-mesh connection %d has a point or radius that "
                    "is not a finite number of at most %g",
                    _geomFilePath.c_str(), _geomData->count + 1, limits::kMaxNavMeshCoordinate);
                refused = true;
            }
        }
        length = 0;
        lineStart = true;
    };
    const unsigned char* bytes = data.getBytes();
    for (ssize_t i = 0; i < data.getSize(); ++i) {
        const char c = static_cast<char>(bytes[i]);
        if (c == '\n') {
            if (!lineStart) finishRow();
            continue;
        }
        if (c == '\r') continue;
        if ((c == ' ' || c == '\t') && lineStart) continue;
        row[length++] = c;
        lineStart = false;
        if (length == kMaxRowLength) finishRow();
    }
    if (length > 0) finishRow();
    return !refused;
}

bool NavMesh::loadTileCacheFile()
{
    FileUtils* files = FileUtils::getInstance();
    const char* path = _navFilePath.c_str();
    const Data data = files ? files->getDataFromFile(_navFilePath) : Data();
    if (data.isNull()) {
        log("NavMesh: the navigation file %s cannot be read or is empty", path);
        return false;
    }
    const unsigned char* bytes = data.getBytes();
    const size_t size = static_cast<size_t>(data.getSize());
    if (size < kHeaderSize) {
        log("NavMesh: the navigation file %s is refused: it is shorter than its %zu-byte header", path, kHeaderSize);
        return false;
    }
    if (static_cast<uint32_t>(readInt32(bytes)) != kTileCacheMagic || readInt32(bytes + 4) != kTileCacheVersion) {
        log("NavMesh: the navigation file %s is refused: it is no tile cache of version %d", path, kTileCacheVersion);
        return false;
    }
    const int32_t tileCount = readInt32(bytes + 8);
    dtNavMeshParams meshParams;
    dtTileCacheParams cacheParams;
    static_assert(sizeof(dtNavMeshParams) == 28 && sizeof(dtTileCacheParams) == 52,
                  "the file's header holds the library's parameter records as they are");
    std::memcpy(&meshParams, bytes + kNavMeshParamsOffset, sizeof(meshParams));
    std::memcpy(&cacheParams, bytes + kTileCacheParamsOffset, sizeof(cacheParams));
    if (!navMeshParamsFit(meshParams) || !tileCacheParamsFit(cacheParams)) {
        log("NavMesh: the navigation file %s is refused: its mesh or tile-cache parameters are out of range", path);
        return false;
    }

    // The crowd finds an agent's place in a box four walkable radii across, tile by tile: a radius
    // far past the tiles (or tiles far below the radius) would hold every placement for ages.
    const double across = std::floor(4.0 * cacheParams.walkableRadius / meshParams.tileWidth) + 2;
    const double along = std::floor(4.0 * cacheParams.walkableRadius / meshParams.tileHeight) + 2;
    if (!(across * along <= double(limits::kMaxAgentSearchTiles))) {
        log("NavMesh: the navigation file %s is refused: an agent's placement would search %.0f tiles, over the "
            "limit of %lld",
            path, across * along, limits::kMaxAgentSearchTiles);
        return false;
    }

    _navMesh = dtAllocNavMesh();
    if (!_navMesh || dtStatusFailed(_navMesh->init(&meshParams))) {
        log("NavMesh: the navigation file %s is refused: the navigation mesh does not take its parameters", path);
        return false;
    }
    _tileCache = dtAllocTileCache();
    if (!_tileCache) return false;
    _allocator = new (std::nothrow) LinearAllocator(TILE_BUILD_MEMORY);
    _compressor = new (std::nothrow) FastLZCompressor();
    _meshProcess = new (std::nothrow) MeshProcess(_geomData);
    if (!_allocator || !_compressor || !_meshProcess) return false;
    if (dtStatusFailed(_tileCache->init(&cacheParams, _allocator, _compressor, _meshProcess))) {
        log("NavMesh: the navigation file %s is refused: the tile cache does not take its parameters", path);
        return false;
    }

    const size_t layerHeaderSize = (sizeof(dtTileCacheLayerHeader) + 3) & ~size_t(3);
    size_t offset = kHeaderSize;
    for (int32_t i = 0; i < tileCount; ++i) {
        if (size - offset < kTileRecordHeader) {
            log("NavMesh: the navigation file %s is refused: it ends inside tile record %d", path, i + 1);
            return false;
        }
        const uint32_t reference = static_cast<uint32_t>(readInt32(bytes + offset));
        const uint32_t tileSize = static_cast<uint32_t>(readInt32(bytes + offset + 4));
        if (reference == 0 || tileSize == 0) break;
        if (tileSize > size - offset - kTileRecordHeader || tileSize > INT_MAX) {
            log("NavMesh: the navigation file %s is refused: tile record %d runs past its end", path, i + 1);
            return false;
        }
        // A layer the tile builder cannot take is left out, like one the tile cache refuses.
        if (layerIsWellFormed(bytes + offset + kTileRecordHeader, tileSize, layerHeaderSize, cacheParams)) {
            auto* copy = static_cast<unsigned char*>(dtAlloc(tileSize, DT_ALLOC_PERM));
            if (!copy) break;
            std::memcpy(copy, bytes + offset + kTileRecordHeader, tileSize);
            dtCompressedTileRef tile = 0;
            const dtStatus added = _tileCache->addTile(copy, static_cast<int>(tileSize), DT_COMPRESSEDTILE_FREE_DATA, &tile);
            if (dtStatusFailed(added)) dtFree(copy); // refused: the tile cache did not take it
            if (tile) _tileCache->buildNavMeshTile(tile, _navMesh);
        }
        offset += kTileRecordHeader + tileSize;
    }

    _crowd = dtAllocCrowd();
    if (!_crowd || !_crowd->init(MAX_AGENTS, cacheParams.walkableRadius, _navMesh)) return false;
    _crowdMaxRadius = cacheParams.walkableRadius;
    _navMeshQuery = dtAllocNavMeshQuery();
    if (!_navMeshQuery || dtStatusFailed(_navMeshQuery->init(_navMesh, MAX_SEARCH_NODES))) return false;
    _agentList.assign(MAX_AGENTS, nullptr);
    _obstacleList.assign(static_cast<size_t>(cacheParams.maxObstacles), nullptr);
    return true;
}

void NavMesh::update(float dt)
{
    // Agents' move callbacks run inside this loop: one may take this mesh from its scene and drop
    // the last reference to it. The agent lists keep their slots (an agent that leaves empties its
    // slot, one that joins fills a free one), so the walk reads each slot afresh.
    CallOutScope scope(this);
    for (NavMeshAgent* agent : _agentList) {
        if (agent) agent->beforeCrowdUpdate(dt);
    }
    for (NavMeshObstacle* obstacle : _obstacleList) {
        if (obstacle) obstacle->beforeTileCacheUpdate(dt);
    }
    for (NavMeshAgent* agent : _agentList) {
        if (agent) agent->noteBeforeCrowdStep();
    }
    if (_crowd) _crowd->update(dt, nullptr);
    for (NavMeshAgent* agent : _agentList) {
        if (agent) agent->takeCrowdStep();
    }
    if (_tileCache) _tileCache->update(dt, _navMesh);
    for (NavMeshAgent* agent : _agentList) {
        if (agent) agent->afterCrowdUpdate(dt);
    }
    for (NavMeshObstacle* obstacle : _obstacleList) {
        if (obstacle) obstacle->afterTileCacheUpdate(dt);
    }
}

void NavMesh::addNavMeshAgent(NavMeshAgent* agent)
{
    if (!agent) return;
    if (std::find(_agentList.begin(), _agentList.end(), agent) != _agentList.end()) return;
    if (!agent->getOwner()) {
        log("NavMesh: an agent without a node cannot join the crowd");
        return;
    }
    auto slot = std::find(_agentList.begin(), _agentList.end(), nullptr);
    if (slot == _agentList.end()) return;
    agent->attachToCrowd(_crowd, _crowdMaxRadius);
    agent->setQuery(_navMeshQuery);
    agent->retain();
    *slot = agent;
}

void NavMesh::removeNavMeshAgent(NavMeshAgent* agent)
{
    if (!agent) return;
    auto slot = std::find(_agentList.begin(), _agentList.end(), agent);
    if (slot == _agentList.end()) return;
    agent->detachFromCrowd(_crowd);
    agent->setQuery(nullptr);
    *slot = nullptr;
    agent->release();
}

void NavMesh::addNavMeshObstacle(NavMeshObstacle* obstacle)
{
    if (!obstacle) return;
    if (std::find(_obstacleList.begin(), _obstacleList.end(), obstacle) != _obstacleList.end()) return;
    if (!obstacle->getOwner()) {
        log("NavMesh: an obstacle without a node cannot join the tile cache");
        return;
    }
    auto slot = std::find(_obstacleList.begin(), _obstacleList.end(), nullptr);
    if (slot == _obstacleList.end()) return;
    obstacle->attachToTileCache(_tileCache);
    obstacle->retain();
    *slot = obstacle;
}

void NavMesh::removeNavMeshObstacle(NavMeshObstacle* obstacle)
{
    if (!obstacle) return;
    auto slot = std::find(_obstacleList.begin(), _obstacleList.end(), obstacle);
    if (slot == _obstacleList.end()) return;
    obstacle->detachFromTileCache(_tileCache);
    *slot = nullptr;
    obstacle->release();
}

void NavMesh::debugDraw(Renderer* renderer)
{
    if (!_isDebugDrawEnabled) return;
    _debugDraw.clear();
    drawObstacles();
    _debugDraw.depthMask(false);
    if (_navMesh && _navMeshQuery) {
        duDebugDrawNavMeshWithClosedList(&_debugDraw, *_navMesh, *_navMeshQuery,
                                         DU_DRAWNAVMESH_OFFMESHCONS | DU_DRAWNAVMESH_CLOSEDLIST);
    }
    drawAgents();
    drawOffMeshConnections();
    _debugDraw.depthMask(true);
    _debugDraw.draw(renderer);
}

void NavMesh::drawObstacles()
{
    if (!_tileCache) return;
    for (NavMeshObstacle* component : _obstacleList) {
        if (!component) continue;
        const dtTileCacheObstacle* obstacle = _tileCache->getObstacleByRef(component->getObstacleID());
        if (!obstacle || obstacle->state == DT_OBSTACLE_EMPTY) continue;
        unsigned int color = duRGBA(255, 192, 0, 192);
        if (obstacle->state == DT_OBSTACLE_PROCESSING) color = duRGBA(255, 255, 0, 128);
        else if (obstacle->state == DT_OBSTACLE_REMOVING) color = duRGBA(220, 0, 0, 128);
        float low[3];
        float high[3];
        _tileCache->getObstacleBounds(obstacle, low, high);
        duDebugDrawCylinder(&_debugDraw, low[0], low[1], low[2], high[0], high[1], high[2], color);
        duDebugDrawCylinderWire(&_debugDraw, low[0], low[1], low[2], high[0], high[1], high[2], duDarkenCol(color), 2.0f);
    }
}

void NavMesh::drawAgents()
{
    if (!_crowd) return;
    for (NavMeshAgent* component : _agentList) {
        if (!component) continue;
        const dtCrowdAgent* agent = _crowd->getAgent(component->getAgentID());
        if (!agent || !agent->active) continue;
        const float* p = agent->npos;
        const float r = component->getRadius();
        const float h = component->getHeight();
        duDebugDrawCircle(&_debugDraw, p[0], p[1], p[2], r, duRGBA(0, 0, 0, 32), 2.0f);
        duDebugDrawCylinder(&_debugDraw, p[0] - r, p[1] + r * 0.1f, p[2] - r, p[0] + r, p[1] + h, p[2] + r,
                            targetStateColor(agent->targetState, 128));
    }
    for (NavMeshAgent* component : _agentList) {
        if (!component) continue;
        const dtCrowdAgent* agent = _crowd->getAgent(component->getAgentID());
        if (!agent || !agent->active) continue;
        const float* p = agent->npos;
        const float r = agent->params.radius;
        const float h = agent->params.height;
        const float* v = agent->vel;
        duDebugDrawCircle(&_debugDraw, p[0], p[1] + h, p[2], r, targetStateColor(agent->targetState, 192), 2.0f);
        duDebugDrawArrow(&_debugDraw, p[0], p[1] + h, p[2], p[0] + v[0], p[1] + h + v[1], p[2] + v[2], 0.0f, 0.4f,
                         duRGBA(0, 0, 0, 160), 2.0f);
    }
}

void NavMesh::drawOffMeshConnections()
{
    if (!_geomData) return;
    const unsigned int lineColor = duRGBA(0, 0, 0, 64);
    _debugDraw.begin(DU_DRAW_LINES, 2.0f);
    for (int i = 0; i < _geomData->count; ++i) {
        const float* s = &_geomData->vertices[i * 6];
        const float* e = &_geomData->vertices[i * 6 + 3];
        const float radius = _geomData->radii[i];
        _debugDraw.vertex(s[0], s[1], s[2], lineColor);
        _debugDraw.vertex(s[0], s[1] + 0.2f, s[2], lineColor);
        _debugDraw.vertex(e[0], e[1], e[2], lineColor);
        _debugDraw.vertex(e[0], e[1] + 0.2f, e[2], lineColor);
        duAppendCircle(&_debugDraw, s[0], s[1] + 0.1f, s[2], radius, lineColor);
        duAppendCircle(&_debugDraw, e[0], e[1] + 0.1f, e[2], radius, lineColor);
        duAppendArc(&_debugDraw, s[0], s[1], s[2], e[0], e[1], e[2], 0.25f,
                    (_geomData->directions[i] & 1) ? 0.6f : 0.0f, 0.6f, duRGBA(192, 0, 128, 192));
    }
    _debugDraw.end();
}

} // namespace vexel
