#pragma once

// A director drawing headless with a running scene that holds a navigation mesh built by the
// test-only builder; nodes with agents or obstacles join it as they enter the scene.

#include "DetourCrowd.h"
#include "DetourNavMesh.h"
#include "DetourNavMeshQuery.h"
#include "DetourTileCache.h"
#include "tests/navmesh/NavMeshFixture.h"
#include "tests/support/DirectorGLTest.h"
#include "vexel/navmesh/VXNavMesh.h"
#include "vexel/navmesh/VXNavMeshAgent.h"
#include "vexel/navmesh/VXNavMeshObstacle.h"
#include "vexel/scene/VXScene.h"

namespace vexel_test {

constexpr float kStep = 1.0f / 60.0f;

inline vexel::NavMesh* loadNavMesh(const TileCacheFile& file, const std::string& geometry = kGapLink)
{
    return vexel::NavMesh::create(writeBytes("mesh.bin", file.bytes()), writeText("mesh.geom", geometry));
}

inline int builtTileCount(const dtNavMesh* mesh)
{
    int count = 0;
    for (int i = 0; i < mesh->getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh->getTile(i);
        if (tile && tile->header) ++count;
    }
    return count;
}

class NavMeshSceneTest : public DirectorGLTest {
protected:
    void SetUp() override
    {
        DirectorGLTest::SetUp();
        if (HasFatalFailure()) return;
        scene = vexel::Scene::create();
        navMesh = loadNavMesh(buildTileCache());
        ASSERT_NE(navMesh, nullptr);
        scene->setNavMesh(navMesh);
        director->runWithScene(scene);
        tick();
    }

    vexel::Node* addAgentNode(const vexel::Vec3& at, vexel::NavMeshAgent** agentOut,
                              const vexel::NavMeshAgentParam& param = vexel::NavMeshAgentParam())
    {
        vexel::Node* node = vexel::Node::create();
        node->setPosition3D(at);
        vexel::NavMeshAgent* agent = vexel::NavMeshAgent::create(param);
        node->addComponent(agent);
        scene->addChild(node);
        *agentOut = agent;
        return node;
    }

    vexel::Node* addObstacleNode(const vexel::Vec3& at, vexel::NavMeshObstacle** obstacleOut, float radius = 1.5f,
                                 float height = 2.0f)
    {
        vexel::Node* node = vexel::Node::create();
        node->setPosition3D(at);
        vexel::NavMeshObstacle* obstacle = vexel::NavMeshObstacle::create(radius, height);
        node->addComponent(obstacle);
        scene->addChild(node);
        *obstacleOut = obstacle;
        return node;
    }

    // Navigation steps alone, without drawing.
    void step(int count = 1)
    {
        for (int i = 0; i < count; ++i) navMesh->update(kStep);
    }

    // The polygon nearest to a point within a small box, 0 when none is there.
    dtPolyRef polygonAt(const vexel::Vec3& at, float halfExtent = 0.1f) const
    {
        const float centre[3] = {at.x, at.y, at.z};
        const float extents[3] = {halfExtent, 1.0f, halfExtent};
        dtQueryFilter filter;
        dtPolyRef polygon = 0;
        float nearest[3];
        navMesh->getNavMeshQuery()->findNearestPoly(centre, extents, &filter, &polygon, nearest);
        return polygon;
    }

    vexel::Scene* scene = nullptr;
    vexel::NavMesh* navMesh = nullptr;
};

} // namespace vexel_test
