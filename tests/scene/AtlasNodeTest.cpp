#include "tests/scene/SpriteSheetFixtures.h"
#include "tests/support/DirectorGLTest.h"

#include "vexel/renderer/VXRenderer.h"
#include "vexel/renderer/VXTexture2D.h"
#include "vexel/renderer/VXTextureAtlas.h"
#include "vexel/scene/VXAtlasNode.h"
#include "vexel/scene/VXScene.h"

using vexel::AtlasNode;
using vexel_test::DirectorGLTest;
namespace fx = sprite_fixtures;

namespace {

// Lays its items out as a grid of cells, item i showing cell i of the texture.
class GridAtlas : public AtlasNode {
public:
    static GridAtlas* create(const std::string& tile, int cell, int items)
    {
        return vexel::createAutoreleased(new GridAtlas(), [&](GridAtlas* node) {
            if (!node->initWithTileFile(tile, cell, cell, items)) return false;
            node->updateAtlasValues();
            return true;
        });
    }

    void updateAtlasValues() override
    {
        vexel::TextureAtlas* atlas = getTextureAtlas();
        const float w = static_cast<float>(getTexture()->getPixelsWide());
        const float h = static_cast<float>(getTexture()->getPixelsHigh());
        const vexel::Color4B white(255, 255, 255, 255);
        for (int i = 0; i < atlas->getCapacity(); ++i) {
            const float col = float(i % _itemsPerRow), row = float(i / _itemsPerRow);
            const float x = col * _itemWidth, y = float(_itemHeight) * (_itemsPerColumn - 1 - row);
            const float u0 = col * _itemWidth / w, v0 = row * _itemHeight / h;
            const float u1 = u0 + _itemWidth / w, v1 = v0 + _itemHeight / h;
            vexel::V3F_C4B_T2F_Quad quad;
            quad.tl = {{x, y + _itemHeight, 0}, white, {u0, v0}};
            quad.bl = {{x, y, 0}, white, {u0, v1}};
            quad.tr = {{x + _itemWidth, y + _itemHeight, 0}, white, {u1, v0}};
            quad.br = {{x + _itemWidth, y, 0}, white, {u1, v1}};
            atlas->updateQuad(&quad, i);
        }
    }
};

} // namespace

TEST_F(DirectorGLTest, AtlasNodesDrawTheirGridOfCellsInOneCall)
{
    const std::string dir = fx::scratchFolder("atlas-node");
    fx::writeQuadrantSheet(dir + "/cells.png");
    director->setClearColor(vexel::Color4F(0, 0, 0, 1));
    vexel::Scene* scene = vexel::Scene::create();
    director->runWithScene(scene);
    GridAtlas* grid = GridAtlas::create(dir + "/cells.png", 32, 4);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->getItemsPerRow(), 2);
    EXPECT_EQ(grid->getItemsPerColumn(), 2);
    scene->addChild(grid);
    tick();
    EXPECT_EQ(pixel(16, 48), (std::array<uint8_t, 4>{255, 0, 0, 255}));
    EXPECT_EQ(pixel(48, 48), (std::array<uint8_t, 4>{0, 255, 0, 255}));
    EXPECT_EQ(pixel(16, 16), (std::array<uint8_t, 4>{0, 0, 255, 255}));
    EXPECT_EQ(pixel(48, 16), (std::array<uint8_t, 4>{255, 255, 255, 255}));
    EXPECT_EQ(nodeDrawCalls(), 1u);

    // Only the first quads are drawn; none at all is a command that draws nothing.
    grid->setQuadsToDraw(1);
    tick();
    EXPECT_EQ(pixel(16, 48), (std::array<uint8_t, 4>{255, 0, 0, 255}));
    EXPECT_EQ(pixel(48, 16), (std::array<uint8_t, 4>{0, 0, 0, 255}));
    grid->setQuadsToDraw(0);
    tick();
    EXPECT_EQ(pixel(16, 48), (std::array<uint8_t, 4>{0, 0, 0, 255}));
    // More than the atlas holds draws what it holds.
    grid->setQuadsToDraw(1000);
    tick();
    EXPECT_EQ(pixel(48, 16), (std::array<uint8_t, 4>{255, 255, 255, 255}));
}

TEST_F(DirectorGLTest, AtlasNodesCountCellsAndPremultiplyTheirColour)
{
    const std::string dir = fx::scratchFolder("atlas-node-counts");
    std::vector<uint8_t> pixels(256 * 64 * 4, 255);
    const std::vector<uint8_t> png = hostkit::encodePNG(pixels.data(), 256, 64, 4);
    fx::writeText(dir + "/wide.png", std::string(png.begin(), png.end()));
    const struct {
        int cell, perRow, perColumn;
    } cases[] = {{16, 16, 4}, {24, 10, 2}};
    for (const auto& c : cases) {
        AtlasNode* node = AtlasNode::create(dir + "/wide.png", c.cell, c.cell, 3);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->getItemsPerRow(), c.perRow);
        EXPECT_EQ(node->getItemsPerColumn(), c.perColumn);
    }
    AtlasNode* node = AtlasNode::create(dir + "/wide.png", 16, 16, 3);
    ASSERT_TRUE(node->isOpacityModifyRGB());
    node->setOpacity(128);
    node->setColor(vexel::Color3B(200, 100, 50));
    EXPECT_EQ(node->getColor(), vexel::Color3B(200, 100, 50));
    EXPECT_EQ(node->getDisplayedColor(), vexel::Color3B(100, 50, 25));
    EXPECT_EQ(AtlasNode::create(dir + "/missing.png", 16, 16, 3), nullptr);
    EXPECT_EQ(AtlasNode::create(dir + "/wide.png", 0, 16, 3), nullptr);
}
