#include <gtest/gtest.h>

#include <string>

#include "hostkit/foundation/LibraryOnDemand.h"

namespace {

size_t count(const std::string& text, const std::string& part)
{
    size_t found = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++found;
    return found;
}

} // namespace

// A library that cannot be loaded gives every entry point null, and says so once, not per call.
TEST(LibraryOnDemand, WithoutTheLibraryEveryEntryIsNullAndOneLineSaysSo)
{
    hostkit::LibraryOnDemand missing("libvexel-no-such-library.so.1", "nothing can be done");
    testing::internal::CaptureStderr();
    EXPECT_EQ(missing.entry("anything"), nullptr);
    EXPECT_EQ(missing.entry("anything"), nullptr);
    EXPECT_EQ(missing.entry("something_else"), nullptr);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(count(said, "libvexel-no-such-library.so.1 cannot be loaded"), 1u) << said;
    EXPECT_NE(said.find("nothing can be done"), std::string::npos) << said;
}

TEST(LibraryOnDemand, LoadsTheLibraryWithItsFirstEntryAndAnswersItsFunctions)
{
    hostkit::LibraryOnDemand zlib("libz.so.1", "no archive can be read");
    using Version = const char* (*)();
    auto version = reinterpret_cast<Version>(zlib.entry("zlibVersion"));
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version()[0], '1');
    testing::internal::CaptureStderr();
    EXPECT_EQ(zlib.entry("vexel_no_such_function"), nullptr);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("has no vexel_no_such_function"), std::string::npos);
}
