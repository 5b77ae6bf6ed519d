#include <gtest/gtest.h>

#include <cstring>

#include "vexel/3d/VXBundleReader.h"

using vexel::BundleReader;

TEST(BundleReader, ShortReadCountsOnlyWholeElementsAndLeavesTheCutOneUntouched)
{
    struct Case {
        int bytesLeft;
        int64_t expected;
    } cases[] = {{12, 3}, {10, 2}, {6, 1}, {3, 0}};
    for (const Case& c : cases) {
        char bytes[12];
        for (int i = 0; i < 12; ++i) bytes[i] = static_cast<char>(i + 1);
        BundleReader reader;
        reader.init(bytes, c.bytesLeft);
        uint32_t out[3] = {0xAAAAAAAA, 0xAAAAAAAA, 0xAAAAAAAA};
        EXPECT_EQ(reader.read(out, 4, 3), c.expected) << c.bytesLeft;
        EXPECT_TRUE(reader.eof());
        // A last element cut short keeps what the destination held.
        if (c.expected < 3) {
            EXPECT_EQ(out[c.expected], 0xAAAAAAAAu) << c.bytesLeft;
        }
        if (c.expected > 0) {
            uint32_t first = 0;
            std::memcpy(&first, bytes, 4);
            EXPECT_EQ(out[0], first);
        }
    }
}

TEST(BundleReader, StringsWithAnEmptyOrOverlongLengthReadEmptyAfterTheirLength)
{
    const char zero[] = {0, 0, 0, 0, 'x'};
    const char tooLong[] = {9, 0, 0, 0, 'a', 'b'};
    const char good[] = {2, 0, 0, 0, 'h', 'i', '!'};
    for (const auto& input : {std::string(zero, 5), std::string(tooLong, 6)}) {
        BundleReader reader;
        reader.init(input.data(), static_cast<int64_t>(input.size()));
        EXPECT_EQ(reader.readString(), "");
        EXPECT_EQ(reader.tell(), 4);
    }
    BundleReader reader;
    reader.init(good, 7);
    EXPECT_EQ(reader.readString(), "hi");
    EXPECT_EQ(reader.tell(), 6);
}

TEST(BundleReader, SeekTakesThreeOriginsAndReadsFailOutsideTheBuffer)
{
    const char bytes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    BundleReader reader;
    EXPECT_FALSE(reader.seek(0, 0)); // no buffer yet
    reader.init(bytes, 8);
    EXPECT_TRUE(reader.seek(2, 0));
    EXPECT_TRUE(reader.seek(1, 1));
    EXPECT_EQ(reader.tell(), 3);
    EXPECT_FALSE(reader.seek(0, 3));
    EXPECT_EQ(reader.tell(), 3);
    EXPECT_TRUE(reader.seek(-1, 2));
    uint8_t last = 0;
    EXPECT_TRUE(reader.read(&last));
    EXPECT_EQ(last, 8);
    // Past the end and before the start, nothing reads.
    EXPECT_TRUE(reader.seek(100, 0));
    EXPECT_FALSE(reader.read(&last));
    EXPECT_TRUE(reader.seek(-5, 0));
    EXPECT_FALSE(reader.read(&last));
    EXPECT_EQ(reader.readString(), "");
}
