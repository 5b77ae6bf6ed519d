#include <gtest/gtest.h>

// The one public header must compile on its own and bring in the whole engine API.
#include "vexel/vexel.h"

TEST(PublicHeader, BringsInTheEngineApi)
{
    vexel::Vec2 v(1, 2);
    vexel::Value value(3);
    EXPECT_EQ(v.y, 2.0f);
    EXPECT_EQ(value.asInt(), 3);
}
