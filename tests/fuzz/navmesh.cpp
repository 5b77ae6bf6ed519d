// Navigation meshes: two little-endian bytes give the length of the geometry file, which follows;
// the rest is the tile-cache file. A mesh that loads is stepped with an agent and an obstacle on it
// and its debug view is drawn.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/FuzzFiles.h"
#include "tests/support/OffscreenSurface.h"
#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/navmesh/VXNavMesh.h"
#include "vexel/navmesh/VXNavMeshAgent.h"
#include "vexel/navmesh/VXNavMeshObstacle.h"
#include "vexel/scene/VXNode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The debug drawer makes its vertex buffer with the mesh: a context stays current for the run.
    static vexel_test::OffscreenSurface* surface = new vexel_test::OffscreenSurface(4, 4);
    (void)surface;
    if (size < 2) return 0;
    const size_t geometryLength = std::min<size_t>(size - 2, size_t(data[0]) | (size_t(data[1]) << 8));
    const std::string geometry = vexel_fuzz::writeInputFile(data + 2, geometryLength, "mesh.geom");
    const std::string tiles = vexel_fuzz::writeInputFile(data + 2 + geometryLength, size - 2 - geometryLength, "mesh.bin");
    if (vexel::NavMesh* mesh = vexel::NavMesh::create(tiles, geometry)) {
        vexel::Node* walker = vexel::Node::create();
        walker->setPosition3D(vexel::Vec3(1, 0, 1));
        vexel::NavMeshAgent* agent = vexel::NavMeshAgent::create(vexel::NavMeshAgentParam());
        walker->addComponent(agent);
        vexel::Node* block = vexel::Node::create();
        block->setPosition3D(vexel::Vec3(4, 0, 4));
        vexel::NavMeshObstacle* obstacle = vexel::NavMeshObstacle::create(1, 2);
        block->addComponent(obstacle);
        mesh->addNavMeshAgent(agent);
        mesh->addNavMeshObstacle(obstacle);
        agent->move(vexel::Vec3(8, 0, 8));
        for (int i = 0; i < 4; ++i) mesh->update(1.0f / 30.0f);
        mesh->setDebugDrawEnable(true);
        mesh->debugDraw(nullptr);
    }
    vexel::PoolManager::getInstance()->getCurrentPool()->clear();
    return 0;
}
