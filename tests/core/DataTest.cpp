#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "vexel/core/VXData.h"

using vexel::Data;

namespace {
Data dataOf(const char* text)
{
    Data d;
    d.copy(reinterpret_cast<const unsigned char*>(text), static_cast<ssize_t>(std::strlen(text)));
    return d;
}
} // namespace

TEST(DataTest, CopiesMovesAndClears)
{
    Data a = dataOf("abc");
    ASSERT_EQ(a.getSize(), 3);
    Data b(a);
    EXPECT_NE(b.getBytes(), a.getBytes());
    EXPECT_EQ(std::memcmp(b.getBytes(), "abc", 3), 0);

    Data moved(std::move(a));
    EXPECT_TRUE(a.isNull());
    EXPECT_EQ(a.getSize(), 0);
    EXPECT_EQ(moved.getSize(), 3);

    Data target = dataOf("old contents");
    target = std::move(moved); // the old buffer is released (ASan checks the leak)
    EXPECT_EQ(target.getSize(), 3);
    EXPECT_TRUE(moved.isNull());

    target.copy(reinterpret_cast<const unsigned char*>("x"), 0);
    EXPECT_TRUE(target.isNull());
    target.copy(reinterpret_cast<const unsigned char*>("x"), -4);
    EXPECT_TRUE(target.isNull());

    auto* raw = static_cast<unsigned char*>(std::malloc(5));
    std::memcpy(raw, "hello", 5);
    Data adopted;
    adopted.fastSet(raw, 5);
    EXPECT_EQ(adopted.getBytes(), raw);
    adopted.clear();
    EXPECT_TRUE(adopted.isNull());
    EXPECT_TRUE(Data::Null.isNull());
}
