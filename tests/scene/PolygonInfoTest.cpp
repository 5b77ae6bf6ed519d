#include <gtest/gtest.h>

#include "vexel/scene/VXAutoPolygon.h"

using vexel::PolygonInfo;
using vexel::V3F_C4B_T2F_Quad;
using vexel::Vec3;

namespace {

V3F_C4B_T2F_Quad unitQuad()
{
    V3F_C4B_T2F_Quad quad;
    quad.tl.vertices = Vec3(0, 1, 0);
    quad.bl.vertices = Vec3(0, 0, 0);
    quad.tr.vertices = Vec3(1, 1, 0);
    quad.br.vertices = Vec3(1, 0, 0);
    return quad;
}

} // namespace

TEST(PolygonInfo, QuadPointsAtTheQuadWithTwoTrianglesOfSignedArea)
{
    V3F_C4B_T2F_Quad quad = unitQuad();
    PolygonInfo info;
    info.setQuad(&quad);
    EXPECT_FALSE(info.isVertsOwner());
    EXPECT_EQ(info.triangles.verts, &quad.tl);
    EXPECT_EQ(info.getVertCount(), 4);
    EXPECT_EQ(info.getTriaglesCount(), 2);
    EXPECT_FLOAT_EQ(info.getArea(), 1.0f);

    for (auto* v : {&quad.tl, &quad.bl, &quad.tr, &quad.br})
        v->vertices.x = -v->vertices.x;
    EXPECT_FLOAT_EQ(info.getArea(), -1.0f);
}

TEST(PolygonInfo, CopyOwnsItsOwnArrays)
{
    V3F_C4B_T2F_Quad quad = unitQuad();
    PolygonInfo info;
    info.setQuad(&quad);
    info.filename = "hero.png";
    info.rect = vexel::Rect(1, 2, 3, 4);

    PolygonInfo copy;
    copy = info;
    EXPECT_TRUE(copy.isVertsOwner());
    EXPECT_NE(copy.triangles.verts, info.triangles.verts);
    EXPECT_EQ(copy.getVertCount(), 4);
    EXPECT_EQ(copy.getTriaglesCount(), 2);
    EXPECT_EQ(copy.filename, "hero.png");
    EXPECT_TRUE(copy.rect.equals(vexel::Rect(1, 2, 3, 4)));

    quad.tl.vertices.x = 50; // the copy does not follow the quad
    EXPECT_FLOAT_EQ(copy.getArea(), 1.0f);

    copy = copy;
    EXPECT_EQ(copy.getVertCount(), 4);
    PolygonInfo second(copy);
    EXPECT_FLOAT_EQ(second.getArea(), 1.0f);
}

TEST(PolygonInfo, EmptyInfoHasNoArea)
{
    PolygonInfo info;
    EXPECT_TRUE(info.isVertsOwner());
    EXPECT_EQ(info.getVertCount(), 0);
    EXPECT_EQ(info.getTriaglesCount(), 0);
    EXPECT_FLOAT_EQ(info.getArea(), 0.0f);
    PolygonInfo copy(info);
    EXPECT_EQ(copy.triangles.verts, nullptr);
}
