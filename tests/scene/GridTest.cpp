#include "tests/support/QuadrantGridTest.h"

#include "vexel/actions/VXActionTiledGrid.h"
#include "tests/support/DirectorGLTest.h"
#include "vexel/scene/VXGrid.h"
#include "vexel/scene/VXNodeGrid.h"
#include "vexel/scene/VXScene.h"

using vexel::Color4B;
using vexel::Grid3D;
using vexel::NodeGrid;
using vexel::Quad3;
using vexel::Rect;
using vexel::Size;
using vexel::TiledGrid3D;
using vexel::Vec2;
using vexel::Vec3;
using vexel_test::ColorBlocksNode;

namespace {

using vexel_test::quadrants::kBackground;
using vexel_test::quadrants::kBlue;
using vexel_test::quadrants::kRed;
using vexel_test::quadrants::kWhite;
using vexel_test::quadrants::kYellow;
using vexel_test::quadrants::Pixel;

using GridDrawTest = vexel_test::QuadrantGridTest;

} // namespace

TEST_F(GridDrawTest, NodeWithoutGridDrawsItsChildrenDirectly)
{
    tick(2);
    expectQuadrants(kRed, kBlue, kYellow, kWhite);
}

TEST_F(GridDrawTest, ActiveGridAtRestShowsThePictureUnchanged)
{
    Grid3D* grid = Grid3D::create(Size(4, 4));
    ASSERT_NE(grid, nullptr);
    nodeGrid->setGrid(grid);
    grid->setActive(true);
    tick(2);
    expectQuadrants(kRed, kBlue, kYellow, kWhite);
    EXPECT_EQ(pixel(1, 1), kRed);
    EXPECT_EQ(pixel(62, 62), kWhite);
}

TEST_F(GridDrawTest, MovedVerticesBendThePicture)
{
    Grid3D* grid = Grid3D::create(Size(1, 1));
    ASSERT_NE(grid, nullptr);
    nodeGrid->setGrid(grid);
    grid->setActive(true);
    // The right edge moves to the middle: the whole picture is squeezed into the left half.
    grid->setVertex(Vec2(1, 0), Vec3(32, 0, 0));
    grid->setVertex(Vec2(1, 1), Vec3(32, 64, 0));
    tick(2);
    EXPECT_EQ(pixel(8, 16), kRed);
    EXPECT_EQ(pixel(24, 16), kBlue);
    EXPECT_EQ(pixel(8, 48), kYellow);
    EXPECT_EQ(pixel(24, 48), kWhite);
    EXPECT_EQ(pixel(48, 16), kBackground);
    EXPECT_EQ(pixel(48, 48), kBackground);
}

TEST_F(GridDrawTest, InactiveGridLeavesTheDrawingAlone)
{
    Grid3D* grid = Grid3D::create(Size(1, 1));
    ASSERT_NE(grid, nullptr);
    nodeGrid->setGrid(grid);
    grid->setVertex(Vec2(1, 0), Vec3(32, 0, 0));
    grid->setVertex(Vec2(1, 1), Vec3(32, 64, 0));
    tick(2);
    expectQuadrants(kRed, kBlue, kYellow, kWhite);
    // Switching it on takes effect in the next frame; switching it off again restores the picture.
    grid->setActive(true);
    tick();
    EXPECT_EQ(pixel(48, 16), kBackground);
    grid->setActive(false);
    tick();
    expectQuadrants(kRed, kBlue, kYellow, kWhite);
}

TEST_F(GridDrawTest, TilesMoveApartOnATiledGrid)
{
    TiledGrid3D* grid = TiledGrid3D::create(Size(2, 2));
    ASSERT_NE(grid, nullptr);
    nodeGrid->setGrid(grid);
    grid->setActive(true);
    // Tile (0, 0) is the red quadrant: it moves onto the blue one, leaving its own cell empty.
    Quad3 tile = grid->getOriginalTile(Vec2(0, 0));
    EXPECT_EQ(tile.bl, Vec3(0, 0, 0));
    EXPECT_EQ(tile.br, Vec3(32, 0, 0));
    EXPECT_EQ(tile.tl, Vec3(0, 32, 0));
    EXPECT_EQ(tile.tr, Vec3(32, 32, 0));
    for (Vec3* corner : {&tile.bl, &tile.br, &tile.tl, &tile.tr}) corner->x += 32;
    grid->setTile(Vec2(0, 0), tile);
    // Tile (1, 0), the blue quadrant, goes away entirely.
    grid->setTile(Vec2(1, 0), Quad3());
    tick(2);
    EXPECT_EQ(pixel(16, 16), kBackground);
    EXPECT_EQ(pixel(48, 16), kRed);
    EXPECT_EQ(pixel(16, 48), kYellow);
    EXPECT_EQ(pixel(48, 48), kWhite);
}

TEST_F(GridDrawTest, FlippedTextureShowsThePictureUpsideDown)
{
    Grid3D* grid = Grid3D::create(Size(2, 2));
    ASSERT_NE(grid, nullptr);
    grid->setTextureFlipped(true);
    nodeGrid->setGrid(grid);
    grid->setActive(true);
    tick(2);
    expectQuadrants(kYellow, kWhite, kRed, kBlue);
}

TEST_F(GridDrawTest, Grid3DNumbersItsPointsColumnAfterColumn)
{
    Grid3D* grid = Grid3D::create(Size(2, 1));
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(grid->getGridRect().size.equals(Size(64, 64)));
    EXPECT_EQ(grid->getStep(), Vec2(32, 64));
    EXPECT_EQ(grid->getOriginalVertex(Vec2(0, 0)), Vec3(0, 0, 0));
    EXPECT_EQ(grid->getOriginalVertex(Vec2(0, 1)), Vec3(0, 64, 0));
    EXPECT_EQ(grid->getOriginalVertex(Vec2(1, 0)), Vec3(32, 0, 0));
    EXPECT_EQ(grid->getOriginalVertex(Vec2(2, 1)), Vec3(64, 64, 0));
    // Positions off the grid read nothing and write nothing.
    EXPECT_EQ(grid->getOriginalVertex(Vec2(3, 0)), Vec3::ZERO);
    EXPECT_EQ(grid->getOriginalVertex(Vec2(-1, 0)), Vec3::ZERO);
    grid->setVertex(Vec2(0, 2), Vec3(1, 2, 3));
    EXPECT_EQ(grid->getVertex(Vec2(1, 0)), Vec3(32, 0, 0));
}

TEST_F(GridDrawTest, GridsOverARectangleStartAtItsOrigin)
{
    Grid3D* grid = Grid3D::create(Size(2, 2), Rect(10, 20, 40, 20));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->getStep(), Vec2(20, 10));
    EXPECT_EQ(grid->getOriginalVertex(Vec2(1, 1)), Vec3(30, 30, 0));
    TiledGrid3D* tiles = TiledGrid3D::create(Size(2, 1), Rect(10, 20, 40, 20));
    ASSERT_NE(tiles, nullptr);
    Quad3 second = tiles->getOriginalTile(Vec2(1, 0));
    EXPECT_EQ(second.bl, Vec3(30, 20, 0));
    EXPECT_EQ(second.tr, Vec3(50, 40, 0));
    EXPECT_EQ(tiles->getOriginalTile(Vec2(0, 1)).tr, Vec3::ZERO) << "row 1 lies off a one-row grid";
    // A new rectangle waits for the next vertex calculation.
    grid->setGridRect(Rect(0, 0, 8, 8));
    EXPECT_EQ(grid->getOriginalVertex(Vec2(1, 1)), Vec3(30, 30, 0));
}

TEST_F(GridDrawTest, ReuseKeepsTheCurrentVerticesAsTheNewRestWhileTheCounterLasts)
{
    Grid3D* grid = Grid3D::create(Size(1, 1));
    ASSERT_NE(grid, nullptr);
    grid->setVertex(Vec2(1, 1), Vec3(50, 50, 5));
    grid->reuse();
    EXPECT_EQ(grid->getOriginalVertex(Vec2(1, 1)), Vec3(64, 64, 0)) << "counter 0: nothing copied";
    grid->setReuseGrid(1);
    grid->reuse();
    EXPECT_EQ(grid->getOriginalVertex(Vec2(1, 1)), Vec3(50, 50, 5));
    EXPECT_EQ(grid->getReuseGrid(), 0);

    TiledGrid3D* tiles = TiledGrid3D::create(Size(1, 1));
    ASSERT_NE(tiles, nullptr);
    tiles->setTile(Vec2(0, 0), Quad3());
    tiles->setReuseGrid(2);
    tiles->reuse();
    EXPECT_EQ(tiles->getOriginalTile(Vec2(0, 0)).tr, Vec3::ZERO);
    EXPECT_EQ(tiles->getReuseGrid(), 1);
}

TEST_F(GridDrawTest, GridSizesThatMakeNoMeshAreRefused)
{
    for (Size size : {Size(0, 4), Size(4, 0), Size(-1, 2), Size(1.5f, 2), Size(NAN, 1), Size(300, 300)}) {
        EXPECT_EQ(Grid3D::create(size), nullptr) << size.width << " x " << size.height;
        EXPECT_EQ(TiledGrid3D::create(size), nullptr) << size.width << " x " << size.height;
    }
    EXPECT_NE(Grid3D::create(Size(255, 255)), nullptr) << "65536 points still fit 16-bit indices";
    EXPECT_EQ(TiledGrid3D::create(Size(128, 129)), nullptr);
    EXPECT_NE(TiledGrid3D::create(Size(128, 128)), nullptr);
}

TEST_F(GridDrawTest, NodeGridHoldsItsGridAndTarget)
{
    Grid3D* first = Grid3D::create(Size(1, 1));
    Grid3D* second = Grid3D::create(Size(1, 1));
    ASSERT_TRUE(first && second);
    unsigned int firstCount = first->getReferenceCount();
    nodeGrid->setGrid(first);
    EXPECT_EQ(first->getReferenceCount(), firstCount + 1);
    nodeGrid->setGrid(first);
    EXPECT_EQ(first->getReferenceCount(), firstCount + 1);
    nodeGrid->setGrid(second);
    EXPECT_EQ(first->getReferenceCount(), firstCount);
    nodeGrid->setGrid(nullptr);
    EXPECT_EQ(nodeGrid->getGrid(), nullptr);

    // A target draws like a first child without being one.
    auto* grid = NodeGrid::create(Rect(0, 0, 10, 10));
    EXPECT_TRUE(grid->getGridRect().equals(Rect(0, 0, 10, 10)));
    auto* scene = vexel::Scene::create();
    grid->setTarget(ColorBlocksNode::create({{Rect(0, 0, 64, 64), Color4B(0, 0, 255, 255)}}));
    scene->addChild(grid);
    director->replaceScene(scene);
    tick(2);
    EXPECT_EQ(pixel(5, 5), kBlue);
    EXPECT_EQ(grid->getChildrenCount(), 0);
}

namespace {
// A window whose sides are not powers of two: the off-screen texture is larger than the window.
using WideGridTest = vexel_test::DirectorGLTestOf<96, 48>;
} // namespace

TEST_F(WideGridTest, AnEffectOnAZeroRectangleTilesTheWindowNotItsPowerOfTwoTexture)
{
    auto* scene = vexel::Scene::create();
    NodeGrid* nodeGrid = NodeGrid::create();
    scene->addChild(nodeGrid);
    director->runWithScene(scene);
    tick();
    nodeGrid->runAction(vexel::ShakyTiles3D::create(1.0f, Size(8, 8), 0, false));
    tick();
    auto* tiles = dynamic_cast<TiledGrid3D*>(nodeGrid->getGrid());
    ASSERT_NE(tiles, nullptr);
    EXPECT_TRUE(tiles->getGridRect().equals(Rect(0, 0, 96, 48)));
    EXPECT_EQ(tiles->getStep(), Vec2(12, 6));
    Quad3 last = tiles->getOriginalTile(Vec2(7, 7));
    EXPECT_EQ(last.tr, Vec3(96, 48, 0));
}
