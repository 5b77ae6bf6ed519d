// Loading a navigation mesh from its tile-cache and geometry files, its agent and obstacle lists,
// and its per-frame step.
#include <gtest/gtest.h>

#include "tests/navmesh/NavMeshTestSupport.h"
#include "tests/renderer/LogCapture.h"
#include "vexel/navmesh/VXFastLZ.h"

namespace {

using namespace vexel_test;

class NavMeshLoad : public DirectorGLTest {
protected:
    void SetUp() override
    {
        DirectorGLTest::SetUp();
        if (HasFatalFailure()) return;
        file = buildTileCache();
        ASSERT_GE(file.tiles.size(), 4u);
    }

    TileCacheFile file;
};

TEST_F(NavMeshLoad, BuildsEveryTileAndSizesItsLists)
{
    vexel::NavMesh* mesh = loadNavMesh(file);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(builtTileCount(mesh->getDetourNavMesh()), static_cast<int>(file.tiles.size()));
    EXPECT_EQ(mesh->getAgents().size(), 128u);
    EXPECT_EQ(mesh->getObstacles().size(), static_cast<size_t>(file.cacheParams.maxObstacles));
    EXPECT_NE(mesh->getCrowd(), nullptr);
    EXPECT_NE(mesh->getNavMeshQuery(), nullptr);
    EXPECT_FALSE(mesh->isDebugDrawEnabled());
    ASSERT_EQ(mesh->getOffMeshConnections()->count, 1);
    // The link is built into the tile holding its start.
    int links = 0;
    const dtNavMesh* detour = mesh->getDetourNavMesh();
    for (int i = 0; i < detour->getMaxTiles(); ++i) {
        const dtMeshTile* tile = detour->getTile(i);
        if (tile && tile->header) links += tile->header->offMeshConCount;
    }
    EXPECT_EQ(links, 1);
}

TEST_F(NavMeshLoad, RefusesMissingDamagedAndForeignFiles)
{
    const std::vector<uint8_t> good = file.bytes();
    auto patched = [&good](size_t offset, int32_t value) {
        std::vector<uint8_t> bytes = good;
        std::memcpy(bytes.data() + offset, &value, 4);
        return bytes;
    };
    const size_t firstSize = 92 + 4;
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"empty file", {}},
        {"shorter than the header", std::vector<uint8_t>(good.begin(), good.begin() + 91)},
        {"version 2", patched(4, 2)},
        {"another magic", patched(0, 0x54534555)},
        {"a tile size past the end", patched(firstSize, 1 << 30)},
        {"a negative tile size", patched(firstSize, -8)},
        {"cut inside a tile", std::vector<uint8_t>(good.begin(), good.end() - 3)},
        {"more tiles declared than written", file.bytes(static_cast<int>(file.tiles.size()) + 1)},
        {"no tile slots", patched(12 + 20, 0)},
        {"tile and polygon counts beyond a reference", patched(12 + 24, 1 << 20)},
        {"obstacles beyond a reference", patched(40 + 48, 1 << 17)},
        {"a walkable radius of 0", patched(72, 0)},
        {"a cell size that is not a number", patched(52, 0x7FC00000)},
        {"a cell size past the navigation limit", patched(52, 0x7E967699)}, // 1e38: its corners overflow
        {"a mesh origin past the navigation limit", patched(12, 0xD5E8D4A5)}, // -3.2e13
        {"a walkable radius far past the tiles", patched(72, 0x49742400)},  // 1e6
        {"tiles far below the walkable radius", patched(24, 0x358637BD)},   // 1e-6
    };
    const std::string geometry = writeText("mesh.geom", kGapLink);
    // Each refusal says, in one line, which file was refused.
    auto refusedOnce = [](const std::string& path, const char* name) {
        ASSERT_EQ(LogCapture::lines().size(), 1u) << name;
        EXPECT_EQ(LogCapture::lines()[0].rfind("NavMesh: the ", 0), 0u) << LogCapture::lines()[0];
        EXPECT_NE(LogCapture::lines()[0].find(path), std::string::npos) << LogCapture::lines()[0];
    };
    for (const Case& c : cases) {
        LogCapture log;
        const std::string path = writeBytes("mesh.bin", c.bytes);
        EXPECT_EQ(vexel::NavMesh::create(path, geometry), nullptr) << c.name;
        refusedOnce(path, c.name);
    }
    const std::string tiles = writeBytes("good.bin", good);
    for (const std::string& path : {ownFolder() + "/missing.geom", writeText("empty.geom", "")}) {
        LogCapture log;
        EXPECT_EQ(vexel::NavMesh::create(tiles, path), nullptr);
        refusedOnce(path, path.c_str());
    }
    {
        LogCapture log;
        EXPECT_EQ(vexel::NavMesh::create(ownFolder() + "/missing.bin", geometry), nullptr);
        refusedOnce(ownFolder() + "/missing.bin", "missing.bin");
    }
    EXPECT_NE(vexel::NavMesh::create(tiles, geometry), nullptr);
}

// The library's tile build cannot take a link that is not a number anywhere, or one so far out that
// its squared distances overflow: the file is refused.
TEST_F(NavMeshLoad, RefusesAnOffMeshLinkThatIsNotANumber)
{
    for (const char* row : {"c nan 0 9 5 0 15 0.6 1 0 1", "c 5 0 9 5 inf 15 0.6 1 0 1", "c 5 0 9 5 0 15 -nan 1 0 1",
                            "c 5 0 9 5 0 -infinity 0.6", "c 5 0 9 5 0 15 3e38 1 0 1", "c -2e12 0 9 5 0 15 0.6 1 0 1"}) {
        LogCapture log;
        EXPECT_EQ(loadNavMesh(file, std::string(kGapLink) + row + "\n"), nullptr) << row;
        EXPECT_TRUE(log.contains("off-mesh connection 2 has a point or radius that is not a finite number")) << row;
        EXPECT_EQ(LogCapture::lines().size(), 1u) << row;
    }
}

TEST_F(NavMeshLoad, AZeroRecordEndsTheTilesAndShortRecordsAreSkipped)
{
    TileCacheFile cut = file;
    cut.tiles[2].data.clear(); // size 0: loading stops here
    vexel::NavMesh* mesh = loadNavMesh(cut);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(builtTileCount(mesh->getDetourNavMesh()), 2);

    TileCacheFile small = file;
    small.tiles[0].data.resize(12); // too short for a layer header: left out, the rest still load
    mesh = loadNavMesh(small);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(builtTileCount(mesh->getDetourNavMesh()), static_cast<int>(file.tiles.size()) - 1);

    TileCacheFile corrupt = file;
    const size_t layerHeader = (sizeof(dtTileCacheLayerHeader) + 3) & ~size_t(3);
    corrupt.tiles[1].data[layerHeader] |= 0x40; // a block of another level does not build
    mesh = loadNavMesh(corrupt);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(builtTileCount(mesh->getDetourNavMesh()), static_cast<int>(file.tiles.size()) - 1);

    // A walkable connection that its neighbour does not return would reach the tile builder with
    // contours it cannot close: the layer is left out.
    TileCacheFile lopsided = file;
    std::vector<uint8_t>& layer = lopsided.tiles[0].data;
    dtTileCacheLayerHeader header;
    std::memcpy(&header, layer.data(), sizeof(header));
    const int cells = header.width * header.height;
    std::vector<uint8_t> grid(static_cast<size_t>(cells) * 3);
    ASSERT_EQ(vexel::fastlzDecompress(layer.data() + layerHeader, static_cast<int>(layer.size() - layerHeader), grid.data(),
                                      static_cast<int>(grid.size())),
              static_cast<int>(grid.size()));
    uint8_t* cons = grid.data() + 2 * cells;
    int cell = 0;
    while (cell < cells - 1 && !(cons[cell] & (1 << 2))) ++cell; // one linked to its +x neighbour
    ASSERT_LT(cell, cells - 1);
    cons[cell + 1] &= static_cast<uint8_t>(~(1 << 0));
    std::vector<uint8_t> packed(grid.size() * 2);
    const int packedSize = vexel::fastlzCompress(grid.data(), static_cast<int>(grid.size()), packed.data(),
                                                 static_cast<int>(packed.size()));
    layer.resize(layerHeader);
    layer.insert(layer.end(), packed.begin(), packed.begin() + packedSize);
    mesh = loadNavMesh(lopsided);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(builtTileCount(mesh->getDetourNavMesh()), static_cast<int>(file.tiles.size()) - 1);

    // Cells so large that a layer's far cells lie past the navigation limit would build polygons
    // whose squared distances to a link overflow: every layer is left out.
    TileCacheFile faraway = file;
    faraway.cacheParams.cs = 1e11f;
    mesh = loadNavMesh(faraway);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(builtTileCount(mesh->getDetourNavMesh()), 0);
}

TEST_F(NavMeshLoad, TakesOffMeshConnectionsFromTheGeometryRows)
{
    const std::string longRow = "c 1 2 3 4 5 6 0.5 1 2 3" + std::string(600 - 23, ' ');
    std::string rows257;
    for (int i = 0; i < 257; ++i) rows257 += "c " + std::to_string(i) + " 0 0 1 0 0 0.5 0 0 0\n";
    struct Case {
        const char* name;
        std::string text;
        int count;
        std::vector<float> first; // start, end, radius
        int direction, area, flags;
    };
    const Case cases[] = {
        {"no c row", "v 1 2 3\nf 1 2 3\n", 0, {}, 0, 0, 0},
        {"all ten values", "c 1 2 3  4 5 6 0.5 1 7 300\n", 1, {1, 2, 3, 4, 5, 6, 0.5f}, 1, 7, 300},
        {"blanks, tabs and carriage returns", "\r\n  \t\tc 1 2 3 4 5 6 0.5 1 7 9\r\n\n", 1, {1, 2, 3, 4, 5, 6, 0.5f}, 1, 7, 9},
        {"six numbers", "c 1 2 3 4 5 6\n", 1, {1, 2, 3, 4, 5, 6, 0}, 0, 0, 0},
        {"values cut to their width", "c 0 0 0 1 1 1 1 257 511 65537\n", 1, {0, 0, 0, 1, 1, 1, 1}, 1, 255, 1},
        {"an integer beyond int", "c 0 0 0 1 1 1 1 99999999999999 0 0\n", 1, {0, 0, 0, 1, 1, 1, 1}, 255, 0, 0},
        {"a row of 600 characters is cut", longRow + "\n", 1, {1, 2, 3, 4, 5, 6, 0.5f}, 1, 2, 3},
        {"its remainder is a row of its own", std::string(511, 'x') + "c 9 8 7 6 5 4 3 2 1 0", 1, {9, 8, 7, 6, 5, 4, 3}, 2, 1, 0},
        {"the 257th row is ignored", rows257, 256, {0, 0, 0, 1, 0, 0, 0.5f}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        vexel::NavMesh* mesh = loadNavMesh(file, c.text);
        ASSERT_NE(mesh, nullptr) << c.name;
        const vexel::OffMeshConnectionSet* set = mesh->getOffMeshConnections();
        EXPECT_EQ(set->count, c.count) << c.name;
        if (c.first.empty()) continue;
        for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(set->vertices[i], c.first[i]) << c.name << " value " << i;
        EXPECT_FLOAT_EQ(set->radii[0], c.first[6]) << c.name;
        EXPECT_EQ(set->directions[0], c.direction) << c.name;
        EXPECT_EQ(set->areas[0], c.area) << c.name;
        EXPECT_EQ(set->flags[0], c.flags) << c.name;
    }
}

class NavMeshLists : public NavMeshSceneTest {};

TEST_F(NavMeshLists, AgentsTakeFreeSlotsOnceAndLeaveThem)
{
    vexel::NavMeshAgent* agent = nullptr;
    vexel::Node* node = addAgentNode(vexel::Vec3(3, 0, 3), &agent);
    EXPECT_EQ(navMesh->getAgents()[0], agent);
    EXPECT_EQ(agent->getAgentID(), 0);
    EXPECT_EQ(agent->getReferenceCount(), 3u) << "the node, the mesh and the autorelease pool";
    navMesh->addNavMeshAgent(agent); // already listed: a second crowd agent would be orphaned
    EXPECT_EQ(std::count(navMesh->getAgents().begin(), navMesh->getAgents().end(), agent), 1);

    vexel::NavMeshAgent* stranger = vexel::NavMeshAgent::create(vexel::NavMeshAgentParam());
    navMesh->removeNavMeshAgent(stranger);
    navMesh->addNavMeshAgent(stranger); // no node to stand on: refused
    EXPECT_EQ(stranger->getAgentID(), -1);
    EXPECT_EQ(std::count(navMesh->getAgents().begin(), navMesh->getAgents().end(), stranger), 0);

    node->removeFromParent(); // onExit leaves the mesh
    EXPECT_EQ(navMesh->getAgents()[0], nullptr);
    EXPECT_EQ(agent->getAgentID(), -1);
    EXPECT_FALSE(navMesh->getCrowd()->getAgent(0)->active);
}

TEST_F(NavMeshLists, AFullCrowdLeavesFurtherAgentsOut)
{
    std::vector<vexel::NavMeshAgent*> agents;
    for (int i = 0; i < 129; ++i) {
        vexel::NavMeshAgent* agent = nullptr;
        addAgentNode(vexel::Vec3(1 + (i % 16) * 1.1f, 0, 1 + (i / 16) * 1.1f), &agent);
        agents.push_back(agent);
    }
    for (int i = 0; i < 128; ++i) EXPECT_EQ(navMesh->getAgents()[i], agents[i]);
    EXPECT_EQ(agents[128]->getAgentID(), -1);
    step(2);
    // Leaving frees a slot that the next entering agent takes.
    agents[5]->getOwner()->removeFromParent();
    vexel::Node* last = agents[128]->getOwner();
    last->retain();
    last->removeFromParent();
    scene->addChild(last);
    last->release();
    EXPECT_EQ(navMesh->getAgents()[5], agents[128]);
    EXPECT_EQ(agents[128]->getAgentID(), 5);
}

TEST_F(NavMeshLists, ObstaclesTakeFreeSlotsOnceAndLeaveThem)
{
    vexel::NavMeshObstacle* obstacle = nullptr;
    vexel::Node* node = addObstacleNode(vexel::Vec3(10, 0, 5), &obstacle);
    EXPECT_EQ(navMesh->getObstacles()[0], obstacle);
    EXPECT_NE(obstacle->getObstacleID(), vexel::NavMeshObstacle::NO_OBSTACLE);
    navMesh->addNavMeshObstacle(obstacle);
    EXPECT_EQ(std::count(navMesh->getObstacles().begin(), navMesh->getObstacles().end(), obstacle), 1);
    vexel::NavMeshObstacle* stranger = vexel::NavMeshObstacle::create(1, 1);
    navMesh->addNavMeshObstacle(stranger);
    EXPECT_EQ(stranger->getObstacleID(), vexel::NavMeshObstacle::NO_OBSTACLE);
    navMesh->removeNavMeshObstacle(stranger);

    const uint32_t reference = obstacle->getObstacleID();
    node->removeFromParent();
    EXPECT_EQ(navMesh->getObstacles()[0], nullptr);
    EXPECT_EQ(obstacle->getObstacleID(), vexel::NavMeshObstacle::NO_OBSTACLE);
    step(10);
    EXPECT_EQ(navMesh->getTileCache()->getObstacleByRef(reference), nullptr);
}

TEST_F(NavMeshLists, ComponentsOutlivingTheMeshNoLongerReachIt)
{
    vexel::NavMeshAgent* agent = nullptr;
    vexel::NavMeshObstacle* obstacle = nullptr;
    vexel::Node* agentNode = addAgentNode(vexel::Vec3(3, 0, 3), &agent);
    vexel::Node* obstacleNode = addObstacleNode(vexel::Vec3(10, 0, 5), &obstacle);
    agentNode->retain();
    obstacleNode->retain();
    step();
    scene->setNavMesh(nullptr); // the last reference: the crowd and tile cache are freed
    navMesh = nullptr;
    agent->move(vexel::Vec3(8, 0, 8));
    agent->setMaxSpeed(1);
    agent->syncToAgent();
    agent->syncToNode();
    agent->beforeCrowdUpdate(kStep);
    EXPECT_EQ(agent->getVelocity(), vexel::Vec3::ZERO);
    EXPECT_EQ(agent->getAgentID(), -1);
    obstacle->syncToObstacle();
    obstacle->syncToNode();
    EXPECT_EQ(obstacle->getObstacleID(), vexel::NavMeshObstacle::NO_OBSTACLE);
    agentNode->removeFromParent();
    obstacleNode->removeFromParent();
    agentNode->release();
    obstacleNode->release();
}

TEST_F(NavMeshLists, StepsCrowdAndTileCacheWithNothingListed)
{
    // A queued obstacle is taken up by the tile cache's own update even with no component listed.
    const float at[3] = {5, 0, 5};
    dtObstacleRef reference = 0;
    ASSERT_TRUE(dtStatusSucceed(navMesh->getTileCache()->addObstacle(at, 1, 2, &reference)));
    EXPECT_EQ(navMesh->getTileCache()->getObstacleByRef(reference)->state, DT_OBSTACLE_PROCESSING);
    tick(3); // through the scene's navigation step
    EXPECT_EQ(navMesh->getTileCache()->getObstacleByRef(reference)->state, DT_OBSTACLE_PROCESSED);
}

} // namespace
