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

TEST(Color, NamedConstantsHaveTheirValues)
{
    struct Case {
        const char* name;
        Color3B c3;
        Color4B c4;
        Color4F f4;
        Color3B b3;
        Color4B b4;
        Color4F expectedF;
    } cases[] = {
        {"WHITE", Color3B::WHITE, Color4B::WHITE, Color4F::WHITE, {255, 255, 255}, {255, 255, 255, 255}, {1, 1, 1, 1}},
        {"YELLOW", Color3B::YELLOW, Color4B::YELLOW, Color4F::YELLOW, {255, 255, 0}, {255, 255, 0, 255}, {1, 1, 0, 1}},
        {"GREEN", Color3B::GREEN, Color4B::GREEN, Color4F::GREEN, {0, 255, 0}, {0, 255, 0, 255}, {0, 1, 0, 1}},
        {"BLUE", Color3B::BLUE, Color4B::BLUE, Color4F::BLUE, {0, 0, 255}, {0, 0, 255, 255}, {0, 0, 1, 1}},
        {"RED", Color3B::RED, Color4B::RED, Color4F::RED, {255, 0, 0}, {255, 0, 0, 255}, {1, 0, 0, 1}},
        {"MAGENTA", Color3B::MAGENTA, Color4B::MAGENTA, Color4F::MAGENTA, {255, 0, 255}, {255, 0, 255, 255}, {1, 0, 1, 1}},
        {"BLACK", Color3B::BLACK, Color4B::BLACK, Color4F::BLACK, {0, 0, 0}, {0, 0, 0, 255}, {0, 0, 0, 1}},
        {"ORANGE", Color3B::ORANGE, Color4B::ORANGE, Color4F::ORANGE, {255, 127, 0}, {255, 127, 0, 255}, {1, 0.5f, 0, 1}},
        {"GRAY", Color3B::GRAY, Color4B::GRAY, Color4F::GRAY, {166, 166, 166}, {166, 166, 166, 255}, {0.65f, 0.65f, 0.65f, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.c3, c.b3);
        EXPECT_EQ(c.c4, c.b4);
        EXPECT_EQ(c.f4, c.expectedF);
        EXPECT_EQ(Color4B(c.c3), c.c4);
    }
}

TEST(Color, DefaultsAreZero)
{
    EXPECT_EQ(Color3B(), Color3B(0, 0, 0));
    EXPECT_EQ(Color4B(), Color4B(0, 0, 0, 0));
    EXPECT_EQ(Color4F(), Color4F(0, 0, 0, 0));
}

TEST(Color, FloatToByteTruncatesAndKeepsTheLowEightBits)
{
    struct Case {
        float value;
        uint8_t byte;
    } cases[] = {
        {1.0f, 255}, {0.5f, 127}, {0.999f, 254}, {0.0f, 0}, {1.0f / 255.0f, 1},
        {2.0f, 254},     // 510 keeps its low byte
        {-0.5f, 129},    // -127 in two's complement
        {1e20f, 0},      // far outside the int range: still defined
        {std::nanf(""), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        Color4B b(Color4F(c.value, c.value, c.value, c.value));
        EXPECT_EQ(b.r, c.byte);
        EXPECT_EQ(b.a, c.byte);
        EXPECT_EQ(Color3B(Color4F(c.value, 0, 0, 0)).r, c.byte);
    }
}

TEST(Color, MixedComparisonsConvertTheOtherSide)
{
    Color4F orangeF(1, 0.5f, 0, 1);
    Color4B orangeB(255, 127, 0, 255);
    EXPECT_EQ(Color4B(orangeF), orangeB);
    // As floats 0.5 differs from 127 / 255; as bytes 0.5 becomes 127.
    EXPECT_FALSE(orangeF == orangeB);
    EXPECT_TRUE(orangeF != orangeB);
    EXPECT_TRUE(orangeB == orangeF);
    EXPECT_FALSE(orangeB != orangeF);

    Color4B exact(51, 102, 0, 255);
    Color4F asFloats(51 / 255.0f, 102 / 255.0f, 0, 1);
    EXPECT_TRUE(asFloats == exact);
    EXPECT_TRUE(exact == asFloats);
}

TEST(Color, ConversionsBetweenKinds)
{
    EXPECT_EQ(Color4B(Color3B(1, 2, 3)), Color4B(1, 2, 3, 255));
    EXPECT_EQ(Color4F(Color3B(255, 0, 51)), Color4F(1, 0, 0.2f, 1));
    EXPECT_EQ(Color3B(Color4B(1, 2, 3, 4)), Color3B(1, 2, 3));
    EXPECT_EQ(Color4F(Color4B(255, 0, 255, 0)), Color4F(1, 0, 1, 0));
    EXPECT_NE(Color3B(1, 2, 3), Color3B(1, 2, 4));
    EXPECT_NE(Color4B(1, 2, 3, 4), Color4B(1, 2, 3, 5));
}

TEST(Types, SharedEmptyStringIsEmpty)
{
    EXPECT_TRUE(STD_STRING_EMPTY.empty());
}
