#pragma once

#include <cstdint>
#include <string>

#include "vexel/scene/VXComponent.h"

class dtTileCache;

namespace vexel {

// An upright cylinder standing at its owner node's position, cut out of the scene's navigation mesh
// by its tile cache; replaced there whenever the node moves or the cylinder changes. Main thread only.
class NavMeshObstacle : public Component {
public:
    static constexpr uint32_t NO_OBSTACLE = 0xFFFFFFFFu;

    static NavMeshObstacle* create(float radius, float height);
    static const std::string& getNavMeshObstacleComponentName();
    ~NavMeshObstacle() override;

    bool initWith(float radius, float height);
    float getRadius() const { return _radius; }
    float getHeight() const { return _height; }
    void setSyncFlag(unsigned int flag) { _syncFlag = flag; }
    unsigned int getSyncFlag() const { return _syncFlag; }

    void syncToObstacle();
    void syncToNode();

    void onEnter() override;
    void onExit() override;

    // What the navigation mesh uses.
    void attachToTileCache(dtTileCache* tileCache);
    void detachFromTileCache(dtTileCache* tileCache);
    void beforeTileCacheUpdate(float dt);
    void afterTileCacheUpdate(float dt);
    uint32_t getObstacleID() const { return _obstacleID; }

protected:
    NavMeshObstacle() = default;

private:
    friend class NavMesh;
    void releaseTileCache();

    float _radius = 0.0f;
    float _height = 0.0f;
    unsigned int _syncFlag = 3; // bit 0: node to tile cache before its update, bit 1: back after it
    uint32_t _obstacleID = NO_OBSTACLE;
    dtTileCache* _tileCache = nullptr; // not owned
};

} // namespace vexel
