#include "vexel/navmesh/VXNavMeshObstacle.h"

#include <climits>
#include <cmath>
#include <new>

#include "DetourTileCache.h"
#include "vexel/core/VXLimits.h"
#include "vexel/core/VXLog.h"
#include "vexel/navmesh/VXNavMesh.h"
#include "vexel/scene/VXNode.h"
#include "vexel/scene/VXScene.h"

namespace vexel {

namespace {

// Whether the tile cache can take an obstacle at `position` of `radius` and `height`: its update
// walks every tile of the grid that the obstacle's box covers, and a box of too many tiles (a huge
// radius, or the tiny tiles of a damaged file) would hold the update for ages.
bool obstacleFits(const dtTileCache* cache, const float* position, float radius, float height)
{
    if (!std::isfinite(position[0]) || !std::isfinite(position[1]) || !std::isfinite(position[2]) ||
        !std::isfinite(radius) || radius < 0 || !std::isfinite(height)) {
        log("NavMeshObstacle: an obstacle needs a finite place, radius and height; it is not added");
        return false;
    }
    const dtTileCacheParams* params = cache->getParams();
    const double width = double(params->width) * params->cs, depth = double(params->height) * params->cs;
    const double across = std::floor((position[0] + radius - params->orig[0]) / width) -
                          std::floor((position[0] - radius - params->orig[0]) / width) + 1;
    const double along = std::floor((position[2] + radius - params->orig[2]) / depth) -
                         std::floor((position[2] - radius - params->orig[2]) / depth) + 1;
    const double tiles = across * along;
    const long long asked = tiles < double(LLONG_MAX) ? static_cast<long long>(tiles) : LLONG_MAX;
    return limits::withinLimit("NavMeshObstacle", "the tile count an obstacle covers", asked, limits::kMaxObstacleTiles);
}

} // namespace

NavMeshObstacle* NavMeshObstacle::create(float radius, float height)
{
    return createAutoreleased(new (std::nothrow) NavMeshObstacle(),
                              [=](NavMeshObstacle* obstacle) { return obstacle->initWith(radius, height); });
}

const std::string& NavMeshObstacle::getNavMeshObstacleComponentName()
{
    static const std::string name = "___NavMeshObstacleComponent___";
    return name;
}

NavMeshObstacle::~NavMeshObstacle() = default;

bool NavMeshObstacle::initWith(float radius, float height)
{
    _radius = radius;
    _height = height;
    setName(getNavMeshObstacleComponentName());
    return true;
}

void NavMeshObstacle::syncToObstacle()
{
    if (!_tileCache || !_owner) return;
    const dtTileCacheObstacle* obstacle = _tileCache->getObstacleByRef(_obstacleID);
    if (!obstacle) return;
    const Mat4 world = _owner->getNodeToWorldTransform();
    const float position[3] = {world.m[12], world.m[13], world.m[14]};
    const dtObstacleCylinder& cylinder = obstacle->cylinder;
    if (position[0] == cylinder.pos[0] && position[1] == cylinder.pos[1] && position[2] == cylinder.pos[2] &&
        _radius == cylinder.radius && _height == cylinder.height) {
        return;
    }
    _tileCache->removeObstacle(_obstacleID);
    _obstacleID = NO_OBSTACLE;
    dtObstacleRef added = 0;
    if (obstacleFits(_tileCache, position, _radius, _height) &&
        dtStatusSucceed(_tileCache->addObstacle(position, _radius, _height, &added)))
        _obstacleID = added;
}

void NavMeshObstacle::syncToNode()
{
    if (!_tileCache || !_owner) return;
    const dtTileCacheObstacle* obstacle = _tileCache->getObstacleByRef(_obstacleID);
    if (!obstacle) return;
    const Mat4 space = _owner->getParent() ? _owner->getParent()->getWorldToNodeTransform() : Mat4::IDENTITY;
    const dtObstacleCylinder& cylinder = obstacle->cylinder;
    Vec3 position;
    space.transformPoint(Vec3(cylinder.pos[0], cylinder.pos[1], cylinder.pos[2]), &position);
    _owner->setPosition3D(position);
    _radius = cylinder.radius;
    _height = cylinder.height;
}

void NavMeshObstacle::onEnter()
{
    if (_obstacleID != NO_OBSTACLE) return;
    Component::onEnter();
    Scene* scene = _owner ? _owner->getScene() : nullptr;
    if (scene && scene->getNavMesh()) scene->getNavMesh()->addNavMeshObstacle(this);
}

void NavMeshObstacle::onExit()
{
    if (_obstacleID == NO_OBSTACLE) return;
    Component::onExit();
    Scene* scene = _owner ? _owner->getScene() : nullptr;
    if (scene && scene->getNavMesh()) scene->getNavMesh()->removeNavMeshObstacle(this);
}

void NavMeshObstacle::attachToTileCache(dtTileCache* tileCache)
{
    _tileCache = tileCache;
    if (!tileCache || !_owner) return;
    const Mat4 world = _owner->getNodeToWorldTransform();
    const float position[3] = {world.m[12], world.m[13], world.m[14]};
    dtObstacleRef added = 0;
    if (obstacleFits(tileCache, position, _radius, _height) &&
        dtStatusSucceed(tileCache->addObstacle(position, _radius, _height, &added)))
        _obstacleID = added;
}

void NavMeshObstacle::detachFromTileCache(dtTileCache* tileCache)
{
    (void)tileCache; // the one it was attached to is the one it leaves
    if (_tileCache && _obstacleID != NO_OBSTACLE) _tileCache->removeObstacle(_obstacleID);
    releaseTileCache();
}

void NavMeshObstacle::releaseTileCache()
{
    _tileCache = nullptr;
    _obstacleID = NO_OBSTACLE;
}

void NavMeshObstacle::beforeTileCacheUpdate(float dt)
{
    (void)dt;
    if (_syncFlag & 1) syncToObstacle();
}

void NavMeshObstacle::afterTileCacheUpdate(float dt)
{
    (void)dt;
    if (_syncFlag & 2) syncToNode();
}

} // namespace vexel
