#include "tests/support/DirectorGLTest.h"

#include <cmath>
#include <set>
#include <utility>

#include "vexel/actions/VXActionGrid.h"
#include "vexel/actions/VXActionGrid3D.h"
#include "vexel/actions/VXActionPageTurn3D.h"
#include "vexel/actions/VXActionTiledGrid.h"
#include "vexel/scene/VXNodeGrid.h"

using namespace vexel;

namespace {

// A node grid over (0, 0, 100, 100), so a 2 x 2 grid has vertices at 0, 50 and 100.
class GridActionTest : public vexel_test::DirectorGLTest {
protected:
    void SetUp() override
    {
        vexel_test::DirectorGLTest::SetUp();
        nodeGrid = NodeGrid::create(Rect(0, 0, 100, 100));
        nodeGrid->retain();
    }
    void TearDown() override
    {
        nodeGrid->release();
        vexel_test::DirectorGLTest::TearDown();
    }

    Grid3D* grid3D() const { return dynamic_cast<Grid3D*>(nodeGrid->getGrid()); }
    TiledGrid3D* tiledGrid() const { return dynamic_cast<TiledGrid3D*>(nodeGrid->getGrid()); }
    Vec3 vertex(float x, float y) const { return grid3D()->getVertex(Vec2(x, y)); }
    Quad3 tile(float x, float y) const { return tiledGrid()->getTile(Vec2(x, y)); }

    void run(GridAction* action, float time)
    {
        action->startWithTarget(nodeGrid);
        action->update(time);
    }

    NodeGrid* nodeGrid = nullptr;
};

bool isZeroQuad(const Quad3& q)
{
    for (const Vec3* c : {&q.bl, &q.br, &q.tl, &q.tr}) {
        if (*c != Vec3::ZERO) return false;
    }
    return true;
}

} // namespace

// ---- installing, reusing and stopping grids

TEST_F(GridActionTest, StartingInstallsAnActiveGridOfTheEffectsKind)
{
    run(Waves3D::create(1, Size(2, 2), 1, 5), 0);
    ASSERT_NE(grid3D(), nullptr);
    EXPECT_TRUE(grid3D()->isActive());
    EXPECT_TRUE(grid3D()->getGridRect().equals(Rect(0, 0, 100, 100)));

    // The next effect, with no reuse asked for, replaces the grid and the first deformation with it.
    GridBase* first = nodeGrid->getGrid();
    first->retain();
    run(FadeOutTRTiles::create(1, Size(2, 2)), 1);
    ASSERT_NE(tiledGrid(), nullptr);
    EXPECT_FALSE(first->isActive());
    EXPECT_TRUE(tiledGrid()->isActive());
    first->release();
}

TEST_F(GridActionTest, ReuseGridKeepsTheGridForTheNextEffectsOfItsSize)
{
    run(Waves3D::create(1, Size(2, 2), 1, 10), 0.25f);
    GridBase* grid = nodeGrid->getGrid();
    ReuseGrid::create(2)->startWithTarget(nodeGrid);
    EXPECT_EQ(grid->getReuseGrid(), 2);

    // The first reuse starts the next effect from the waved vertices.
    float waved = vertex(1, 0).z;
    ASSERT_GT(std::fabs(waved), 1.0f);
    run(Shaky3D::create(1, Size(2, 2), 0, false), 0);
    EXPECT_EQ(nodeGrid->getGrid(), grid);
    EXPECT_EQ(grid->getReuseGrid(), 1);
    EXPECT_FLOAT_EQ(grid3D()->getOriginalVertex(Vec2(1, 0)).z, waved);
    run(Shaky3D::create(1, Size(2, 2), 0, false), 0);
    EXPECT_EQ(nodeGrid->getGrid(), grid);
    EXPECT_EQ(grid->getReuseGrid(), 0);
    run(Shaky3D::create(1, Size(2, 2), 0, false), 0);
    EXPECT_NE(nodeGrid->getGrid(), grid);
    EXPECT_FLOAT_EQ(vertex(1, 0).z, 0.0f);
}

TEST_F(GridActionTest, PositiveReuseOnAnInactiveOrOtherSizedGridInstallsNothing)
{
    run(Waves3D::create(1, Size(2, 2), 1, 10), 0.25f);
    GridBase* grid = nodeGrid->getGrid();
    grid->setReuseGrid(1);
    run(Waves3D::create(1, Size(4, 4), 1, 10), 0.5f);
    EXPECT_EQ(nodeGrid->getGrid(), grid);
    EXPECT_EQ(grid->getReuseGrid(), 1) << "reuse is not called for another grid size";
    grid->setActive(false);
    run(Waves3D::create(1, Size(2, 2), 1, 10), 0.5f);
    EXPECT_EQ(nodeGrid->getGrid(), grid);
    EXPECT_EQ(grid->getReuseGrid(), 1);
    EXPECT_FALSE(grid->isActive());
    // A tile effect of the same size meets a vertex grid: it moves nothing instead of misreading it.
    grid->setActive(true);
    run(ShuffleTiles::create(1, Size(2, 2), 3), 1);
    EXPECT_EQ(nodeGrid->getGrid(), grid);
}

TEST_F(GridActionTest, StopGridSwitchesAnActiveGridOff)
{
    StopGrid::create()->startWithTarget(nodeGrid);
    EXPECT_EQ(nodeGrid->getGrid(), nullptr);
    run(Waves3D::create(1, Size(2, 2), 1, 10), 0.25f);
    StopGrid::create()->startWithTarget(nodeGrid);
    EXPECT_FALSE(nodeGrid->getGrid()->isActive());
    StopGrid::create()->startWithTarget(nodeGrid);
    ReuseGrid::create(3)->startWithTarget(nodeGrid);
    EXPECT_EQ(nodeGrid->getGrid()->getReuseGrid(), 0) << "an inactive grid is not marked for reuse";
    EXPECT_NE(StopGrid::create()->reverse(), nullptr);
    EXPECT_NE(ReuseGrid::create(1)->clone(), nullptr);
}

TEST_F(GridActionTest, EffectsOnOtherNodesOrWithoutCellsChangeNothing)
{
    Node* plain = Node::create();
    for (GridAction* action : std::initializer_list<GridAction*>{
             Waves3D::create(1, Size(2, 2), 1, 10), ShakyTiles3D::create(1, Size(2, 2), 4, true),
             ShuffleTiles::create(1, Size(2, 2), 1), TurnOffTiles::create(1, Size(2, 2))}) {
        action->startWithTarget(plain);
        action->update(0.5f);
    }
    StopGrid::create()->startWithTarget(plain);
    ReuseGrid::create(1)->startWithTarget(plain);

    // Zero, negative or absurd grid sizes make no grid, and the effects then have nothing to move.
    for (Size size : {Size(0, 0), Size(3, 0), Size(-2, 2), Size(1e9f, 1e9f)}) {
        for (GridAction* action : std::initializer_list<GridAction*>{
                 Waves3D::create(1, size, 1, 10), Twirl::create(1, size, Vec2(50, 50), 1, 1),
                 PageTurn3D::create(1, size), ShuffleTiles::create(1, size, 5), TurnOffTiles::create(1, size),
                 FadeOutUpTiles::create(1, size), JumpTiles3D::create(1, size, 2, 3)}) {
            run(action, 0.5f);
            EXPECT_EQ(nodeGrid->getGrid(), nullptr) << size.width << " x " << size.height;
        }
    }
    run(SplitRows::create(1, 0), 1);
    run(SplitCols::create(1, 0), 1);
    EXPECT_EQ(nodeGrid->getGrid(), nullptr);
}

TEST_F(GridActionTest, ReversedEffectsRunBackwards)
{
    auto* waves = Waves3D::create(1, Size(2, 2), 2, 10);
    ActionInterval* reversed = waves->reverse();
    ASSERT_NE(reversed, nullptr);
    reversed->startWithTarget(nodeGrid);
    reversed->update(0.25f);
    float backwards = vertex(1, 0).z;
    run(Waves3D::create(1, Size(2, 2), 2, 10), 0.75f);
    EXPECT_FLOAT_EQ(vertex(1, 0).z, backwards);
}

// ---- vertex effects

TEST_F(GridActionTest, Waves3DRaisesADiagonalSineInZ)
{
    auto* waves = Waves3D::create(1, Size(2, 2), 2, 10);
    run(waves, 0);
    EXPECT_EQ(vertex(0, 0), Vec3(0, 0, 0));
    EXPECT_EQ(vertex(1, 0).x, 50.0f);
    EXPECT_NEAR(vertex(1, 0).z, std::sin(0.5f) * 10, 1e-5f);
    waves->setAmplitudeRate(0.5f);
    waves->update(0);
    EXPECT_NEAR(vertex(1, 0).z, std::sin(0.5f) * 5, 1e-5f);
    EXPECT_FLOAT_EQ(waves->clone()->getAmplitudeRate(), 1.0f);
}

TEST_F(GridActionTest, LiquidMovesOnlyInteriorVertices)
{
    run(Liquid::create(1, Size(1, 1), 3, 20), 0.3f);
    for (float x : {0.0f, 1.0f}) {
        for (float y : {0.0f, 1.0f}) EXPECT_EQ(vertex(x, y), grid3D()->getOriginalVertex(Vec2(x, y)));
    }
    run(Liquid::create(1, Size(2, 2), 1, 20), 0.1f);
    float phase = 3.1415927f * 0.1f * 2;
    EXPECT_NEAR(vertex(1, 1).x, 50 + std::sin(phase + 0.5f) * 20, 1e-4f);
    EXPECT_NEAR(vertex(1, 1).y, 50 + std::sin(phase + 0.5f) * 20, 1e-4f);
    EXPECT_EQ(vertex(1, 0), Vec3(50, 0, 0));
    EXPECT_EQ(vertex(2, 1), Vec3(100, 50, 0));
}

TEST_F(GridActionTest, WavesMoveAlongTheChosenAxes)
{
    float phase = 3.1415927f * 0.2f * 2;
    run(Waves::create(1, Size(2, 2), 1, 10, true, false), 0.2f);
    EXPECT_FLOAT_EQ(vertex(1, 0).x, 50);
    EXPECT_NEAR(vertex(1, 0).y, std::sin(phase + 0.5f) * 10, 1e-4f);
    run(Waves::create(1, Size(2, 2), 1, 10, false, true), 0.2f);
    EXPECT_NEAR(vertex(1, 0).x, 50 + std::sin(phase) * 10, 1e-4f);
    EXPECT_FLOAT_EQ(vertex(1, 0).y, 0);
}

TEST_F(GridActionTest, Lens3DBulgesInsideItsRadiusWhenItsPositionChanges)
{
    auto* lens = Lens3D::create(1, Size(2, 2), Vec2(50, 50), 60);
    run(lens, 0);
    float scale = std::exp(std::log(10.0f / 60.0f) * 0.7f);
    EXPECT_NEAR(vertex(1, 0).z, 0.7f * 60 * scale, 1e-4f);
    EXPECT_EQ(vertex(1, 1).z, 0.0f) << "the vertex under the centre keeps its z";
    EXPECT_EQ(vertex(0, 0).z, 0.0f) << "outside the radius";

    // A new lens effect waits for the next change of position.
    lens->setLensEffect(1.0f);
    lens->setConcave(true);
    lens->update(0.5f);
    EXPECT_NEAR(vertex(1, 0).z, 0.7f * 60 * scale, 1e-4f);
    lens->setPosition(Vec2(50, 50.5f));
    lens->update(0.5f);
    EXPECT_LT(vertex(1, 0).z, 0.0f);

    run(Lens3D::create(1, Size(2, 2), Vec2(500, 500), 10), 0);
    for (float x : {0.0f, 1.0f, 2.0f}) EXPECT_EQ(vertex(x, 1).z, 0.0f);
    run(Lens3D::create(1, Size(2, 2), Vec2(50, 50), 0), 0);
    EXPECT_EQ(vertex(1, 1).z, 0.0f) << "a zero radius changes nothing";
}

TEST_F(GridActionTest, Ripple3DFadesTowardsItsRadius)
{
    auto* ripple = Ripple3D::create(1, Size(2, 2), Vec2(0, 0), 100, 1, 10);
    run(ripple, 0.25f);
    float k = 50;
    EXPECT_NEAR(vertex(1, 0).z, std::sin(3.1415927f * 0.5f + k * 0.1f) * 10 * 0.25f, 1e-4f);
    EXPECT_EQ(vertex(2, 0).z, 0.0f) << "on the radius itself";
    ripple->setAmplitudeRate(0.3f);
    EXPECT_FLOAT_EQ(ripple->clone()->getAmplitudeRate(), 1.0f);
}

TEST_F(GridActionTest, ShakyOffsetsStayInsideTheRange)
{
    run(Shaky3D::create(1, Size(2, 2), 3, true), 0.5f);
    for (float x : {0.0f, 1.0f, 2.0f}) {
        for (float y : {0.0f, 1.0f, 2.0f}) {
            Vec3 offset = vertex(x, y) - grid3D()->getOriginalVertex(Vec2(x, y));
            for (float o : {offset.x, offset.y, offset.z}) {
                EXPECT_GE(o, -3);
                EXPECT_LT(o, 3);
                EXPECT_EQ(o, std::floor(o));
            }
        }
    }
    for (int range : {0, -5}) {
        run(Shaky3D::create(1, Size(2, 2), range, true), 0.5f);
        EXPECT_EQ(vertex(1, 1), Vec3(50, 50, 0)) << "range " << range;
    }
}

TEST_F(GridActionTest, TwirlTurnsVerticesAboutItsCentre)
{
    run(Twirl::create(1, Size(2, 2), Vec2(50, 50), 1, 5), 0.25f);
    EXPECT_EQ(vertex(1, 1), Vec3(50, 50, 0)) << "the middle of the grid does not turn";
    // The corner at a distance sqrt(2) cells: angle = sqrt(2) * cos(pi) * 0.5.
    float angle = std::sqrt(2.0f) * -0.5f;
    Vec3 corner = vertex(0, 0);
    EXPECT_NEAR(corner.x, 50 + std::sin(angle) * -50 + std::cos(angle) * -50, 1e-3f);
    EXPECT_NEAR(corner.y, 50 + std::cos(angle) * -50 - std::sin(angle) * -50, 1e-3f);
}

TEST_F(GridActionTest, FlipX3DFoldsTheSetEdgeOverTheOtherOne)
{
    EXPECT_FALSE(FlipX3D::create(1)->initWithSize(Size(2, 1), 1));
    auto* flip = FlipX3D::create(1);
    EXPECT_TRUE(flip->getGridSize().equals(Size(1, 1)));
    run(flip, 0.5f);
    EXPECT_NEAR(vertex(0, 0).x, 100 * (1 - std::cos(3.1415927f / 4)), 1e-3f);
    EXPECT_NEAR(vertex(1, 1).x, 100 * std::cos(3.1415927f / 4), 1e-3f);
    flip->update(1);
    EXPECT_NEAR(vertex(0, 1).x, 100, 1e-3f);
    EXPECT_NEAR(vertex(1, 0).x, 0, 1e-3f);
    EXPECT_TRUE(flip->clone()->getGridSize().equals(Size(1, 1)));

    run(FlipY3D::create(1), 1);
    EXPECT_NEAR(vertex(0, 0).y, 100, 1e-3f);
    EXPECT_NEAR(vertex(1, 1).y, 0, 1e-3f);
}

TEST_F(GridActionTest, PageTurnNeverSinksBelowThePageUnderIt)
{
    auto* turn = PageTurn3D::create(1, Size(4, 4));
    turn->startWithTarget(nodeGrid);
    EXPECT_TRUE(grid3D()->getNeedDepthTestForBlit());
    for (float t : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
        turn->update(t);
        for (int i = 0; i <= 4; ++i) {
            for (int j = 0; j <= 4; ++j) EXPECT_GE(vertex(i, j).z, 0.5f) << t << " " << i << " " << j;
        }
    }
    // At time 0 the page is turned a whole round: it lies where it rests, in x.
    turn->update(0);
    EXPECT_NEAR(vertex(4, 0).x, 100, 1e-2f);
}

// ---- tile effects

TEST_F(GridActionTest, TurnOffTilesSwitchesOffItsShareOfTilesInASeededOrder)
{
    run(TurnOffTiles::create(1, Size(3, 2)), 0.5f);
    std::set<std::pair<int, int>> off;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 2; ++j) {
            if (isZeroQuad(tile(i, j))) off.insert({i, j});
        }
    }
    EXPECT_EQ(off.size(), 3u);
    // The same seed switches the same tiles off.
    std::rand();
    run(TurnOffTiles::create(1, Size(3, 2)), 0.5f);
    for (const auto& cell : off) EXPECT_TRUE(isZeroQuad(tile(cell.first, cell.second)));
    auto* all = TurnOffTiles::create(1, Size(3, 2), 7);
    run(all, 1);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 2; ++j) EXPECT_TRUE(isZeroQuad(tile(i, j)));
    }
    all->update(0);
    EXPECT_FALSE(isZeroQuad(tile(2, 1)));
}

TEST_F(GridActionTest, ShuffleTilesEndsWithEveryTileInAnotherCellOfAPermutation)
{
    auto* shuffle = ShuffleTiles::create(1, Size(4, 4), 11);
    run(shuffle, 0);
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) EXPECT_EQ(tile(i, j).bl, Vec3(i * 25.0f, j * 25.0f, 0));
    }
    shuffle->update(1);
    std::set<std::pair<int, int>> cells;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            Quad3 q = tile(i, j);
            Size delta = shuffle->getDelta(Size(static_cast<float>(i), static_cast<float>(j)));
            EXPECT_EQ(q.bl, Vec3((i + delta.width) * 25, (j + delta.height) * 25, 0));
            EXPECT_EQ(q.tr - q.bl, Vec3(25, 25, 0));
            cells.insert({static_cast<int>(q.bl.x / 25), static_cast<int>(q.bl.y / 25)});
        }
    }
    EXPECT_EQ(cells.size(), 16u);
}

TEST_F(GridActionTest, FadeOutTilesHideShrinkOrShowByDistance)
{
    run(FadeOutTRTiles::create(1, Size(8, 8)), 0.5f);
    EXPECT_TRUE(isZeroQuad(tile(0, 0)));
    EXPECT_EQ(tile(7, 7).bl, tiledGrid()->getOriginalTile(Vec2(7, 7)).bl);
    // (4 + 4) / 8 = 1 shows whole; (3 + 4) / 8 shrinks towards the centre.
    Quad3 shrunk = tile(3, 4);
    float d = 12.5f * 0.5f * (1 - std::pow(7.0f / 8, 6.0f));
    EXPECT_NEAR(shrunk.bl.x, 37.5f + d, 1e-4f);
    EXPECT_NEAR(shrunk.tr.y, 62.5f - d, 1e-4f);

    run(FadeOutBLTiles::create(1, Size(2, 2)), 1);
    EXPECT_FALSE(isZeroQuad(tile(0, 0)));
    EXPECT_TRUE(isZeroQuad(tile(1, 1)));

    run(FadeOutUpTiles::create(1, Size(2, 2)), 0.75f);
    EXPECT_TRUE(isZeroQuad(tile(1, 0)));
    Quad3 squeezed = tile(1, 1);
    float up = (1 - std::pow(1 / 1.5f, 6.0f)) * 50 * 0.5f;
    EXPECT_NEAR(squeezed.bl.y, 50 + up, 1e-4f);
    EXPECT_NEAR(squeezed.tl.y, 100 - up, 1e-4f);
    EXPECT_EQ(squeezed.bl.x, 50.0f);

    run(FadeOutDownTiles::create(1, Size(2, 2)), 1);
    EXPECT_FALSE(isZeroQuad(tile(0, 0)));
    EXPECT_TRUE(isZeroQuad(tile(0, 1)));
}

TEST_F(GridActionTest, SplitRowsAndColumnsSlideOutOfTheWindow)
{
    run(SplitRows::create(1, 3), 1);
    float width = director->getWinSizeInPixels().width;
    EXPECT_FLOAT_EQ(tile(0, 0).bl.x, -width);
    EXPECT_FLOAT_EQ(tile(0, 1).bl.x, width);
    EXPECT_FLOAT_EQ(tile(0, 2).tr.x, 100 - width);
    run(SplitCols::create(1, 2), 0.5f);
    float height = director->getWinSizeInPixels().height;
    EXPECT_FLOAT_EQ(tile(0, 0).bl.y, -height / 2);
    EXPECT_FLOAT_EQ(tile(1, 0).tr.y, 100 + height / 2);
}

TEST_F(GridActionTest, WavingTilesSetZAndJumpingTilesAddIt)
{
    run(WavesTiles3D::create(1, Size(2, 2), 1, 10), 0.25f);
    Quad3 q = tile(1, 0);
    float z = std::sin(3.1415927f * 0.5f + 0.5f) * 10;
    for (const Vec3* c : {&q.bl, &q.br, &q.tl, &q.tr}) EXPECT_NEAR(c->z, z, 1e-4f);

    // Kept as the rest of the next effect, the waved z is what the jumps add to.
    ReuseGrid::create(1)->startWithTarget(nodeGrid);
    run(JumpTiles3D::create(1, Size(2, 2), 1, 4), 0.25f);
    EXPECT_NEAR(tile(1, 0).tl.z, z + std::sin(3.1415927f * 1.5f) * 4, 1e-4f) << "(i + j) odd";
    float z11 = std::sin(3.1415927f * 0.5f + 1.0f) * 10;
    EXPECT_NEAR(tile(1, 1).tl.z, z11 + std::sin(3.1415927f * 0.5f) * 4, 1e-4f) << "(i + j) even";
}

TEST_F(GridActionTest, ShakyTilesMoveEveryFrameShatteredTilesOnce)
{
    run(ShakyTiles3D::create(1, Size(2, 2), 0, true), 0.5f);
    EXPECT_EQ(tile(1, 1).bl, Vec3(50, 50, 0)) << "a range of 0 shakes nothing";

    auto* shattered = ShatteredTiles3D::create(1, Size(2, 2), 20, false);
    run(shattered, 0.1f);
    Quad3 first = tile(1, 1);
    shattered->update(0.9f);
    EXPECT_EQ(tile(1, 1).bl, first.bl);
    EXPECT_EQ(tile(1, 1).tr, first.tr);
    for (const Vec3* c : {&first.bl, &first.br, &first.tl, &first.tr}) EXPECT_EQ(c->z, 0.0f);
}
