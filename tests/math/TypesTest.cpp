#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <cmath>
#include <cstddef>
#include <cstring>

#include "vexel/math/VXTypes.h"

using namespace vexel;

TEST(VertexTypes, HaveTheGpuLayout)
{
    EXPECT_EQ(sizeof(V2F_C4B_T2F), 20u);
    EXPECT_EQ(offsetof(V2F_C4B_T2F, vertices), 0u);
    EXPECT_EQ(offsetof(V2F_C4B_T2F, colors), 8u);
    EXPECT_EQ(offsetof(V2F_C4B_T2F, texCoords), 12u);
    EXPECT_EQ(sizeof(V3F_C4B_T2F), 24u);
    EXPECT_EQ(offsetof(V3F_C4B_T2F, vertices), 0u);
    EXPECT_EQ(offsetof(V3F_C4B_T2F, colors), 12u);
    EXPECT_EQ(offsetof(V3F_C4B_T2F, texCoords), 16u);
    EXPECT_EQ(sizeof(V3F_C4B_T2F_Quad), 96u);
    EXPECT_EQ(offsetof(V3F_C4B_T2F_Quad, tl), 0u);
    EXPECT_EQ(offsetof(V3F_C4B_T2F_Quad, bl), 24u);
    EXPECT_EQ(offsetof(V3F_C4B_T2F_Quad, tr), 48u);
    EXPECT_EQ(offsetof(V3F_C4B_T2F_Quad, br), 72u);
}

TEST(VertexTypes, DefaultQuadIsAllZeroBytes)
{
    V3F_C4B_T2F_Quad quad;
    unsigned char zeros[sizeof(quad)] = {};
    EXPECT_EQ(std::memcmp(&quad, zeros, sizeof(quad)), 0);
}

TEST(BlendFunc, StandardPairsUseTheGlFactors)
{
    EXPECT_EQ(BlendFunc::NO_BLEND, BlendFunc(GL_ONE, GL_ZERO));
    EXPECT_EQ(BlendFunc::PREMULTIPLIED_ALPHA, BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA));
    EXPECT_EQ(BlendFunc::STRAIGHT_ALPHA, BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA));
    EXPECT_EQ(BlendFunc::ADDITIVE, BlendFunc(GL_SRC_ALPHA, GL_ONE));
    EXPECT_EQ(BlendFunc(), BlendFunc::NO_BLEND);
}
