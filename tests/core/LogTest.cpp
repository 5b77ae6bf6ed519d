#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vexel/core/VXLog.h"

namespace {
std::vector<std::string> g_lines;
void collect(const char* line) { g_lines.emplace_back(line); }
} // namespace

TEST(LogTest, FormatsOneLineAndCutsLongText)
{
    g_lines.clear();
    vexel::setLogSink(collect);
    vexel::log("value %d of %s", 3, "four");
    const std::string huge(20000, 'x');
    vexel::log("%s", huge.c_str());
    vexel::setLogSink(nullptr);
    ASSERT_EQ(g_lines.size(), 2u);
    EXPECT_EQ(g_lines[0], "value 3 of four\n");
    EXPECT_EQ(g_lines[1].size(), 16381u); // 16380 characters and the newline
    EXPECT_EQ(g_lines[1].back(), '\n');
}
