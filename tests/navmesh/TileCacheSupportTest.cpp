// The tile cache's support classes: the FastLZ level-1 codec, the linear allocator and the mesh
// process that hands areas, flags and off-mesh connections to each built tile.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "DetourNavMeshBuilder.h"
#include "vexel/navmesh/VXFastLZ.h"
#include "vexel/navmesh/VXNavMeshUtils.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes randomBytes(size_t n, unsigned seed, int alphabet = 256)
{
    std::mt19937 random(seed);
    Bytes bytes(n);
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(random() % alphabet);
    return bytes;
}

Bytes roundTrip(const Bytes& input, int compressedCapacity, int outputCapacity)
{
    Bytes packed(static_cast<size_t>(compressedCapacity));
    const int packedSize = vexel::fastlzCompress(input.data(), static_cast<int>(input.size()), packed.data(), compressedCapacity);
    EXPECT_GT(packedSize, 0);
    EXPECT_LE(packedSize, compressedCapacity);
    EXPECT_EQ(packed[0] >> 5, 0) << "level 1";
    Bytes output(static_cast<size_t>(outputCapacity));
    const int outSize = vexel::fastlzDecompress(packed.data(), packedSize, output.data(), outputCapacity);
    output.resize(static_cast<size_t>(std::max(outSize, 0)));
    return output;
}

TEST(FastLZ, CompressedBlocksDecodeToTheirInput)
{
    struct Case {
        const char* name;
        Bytes input;
    };
    Bytes longRun(5000, 7);
    Bytes farRepeat = randomBytes(9000, 3);
    farRepeat.insert(farRepeat.end(), farRepeat.begin(), farRepeat.begin() + 400); // 9000 back: too far
    Bytes nearRepeat = randomBytes(3000, 4);
    nearRepeat.insert(nearRepeat.end(), nearRepeat.begin() + 100, nearRepeat.begin() + 900);
    const Case cases[] = {
        {"one byte", Bytes{42}},
        {"two bytes", Bytes{1, 2}},
        {"a run longer than the longest match", longRun},
        {"random bytes, all literals", randomBytes(1000, 1)},
        {"few symbols", randomBytes(4000, 2, 3)},
        {"a repeat beyond the longest distance", farRepeat},
        {"a repeat within reach", nearRepeat},
    };
    for (const Case& c : cases) {
        const int n = static_cast<int>(c.input.size());
        EXPECT_EQ(roundTrip(c.input, n + n / 32 + 2, n), c.input) << c.name;
    }
}

TEST(FastLZ, ReadsTheFormatAsOtherWritersEmitIt)
{
    // "abc", a 3-byte match 3 back, then a 7 + 3 + 2 = 12-byte match of distance 0 (the last byte
    // repeated), then a literal "!".
    const Bytes block = {0x02, 'a', 'b', 'c', (1 << 5) | 0, 2, (7 << 5) | 0, 3, 0, 0x00, '!'};
    Bytes out(64);
    const int n = vexel::fastlzDecompress(block.data(), static_cast<int>(block.size()), out.data(), 64);
    out.resize(static_cast<size_t>(n));
    EXPECT_EQ(std::string(out.begin(), out.end()), "abcabc" + std::string(12, 'c') + "!");
}

TEST(FastLZ, RefusesBadBlocksAndShortBuffersWithZero)
{
    const Bytes valid = {0x02, 'a', 'b', 'c', (1 << 5) | 0, 2};
    struct Case {
        const char* name;
        Bytes block;
        int capacity;
    };
    const Case cases[] = {
        {"level 2 marker", Bytes{0x20 | 0x02, 'a', 'b', 'c'}, 64},
        {"literal run past the input", Bytes{0x05, 'a', 'b'}, 64},
        {"match before the output's start", Bytes{0x00, 'a', (1 << 5) | 0, 5}, 64},
        {"far distance before the start", Bytes{0x00, 'a', (1 << 5) | 31, 255}, 64},
        {"match without its distance byte", Bytes{0x00, 'a', (1 << 5)}, 64},
        {"long match without its length byte", Bytes{0x00, 'a', (7 << 5)}, 64},
        {"output too small for the literals", valid, 2},
        {"output too small for the match", valid, 5},
        {"no input", Bytes{}, 64},
    };
    for (const Case& c : cases) {
        Bytes out(64, 0xEE);
        EXPECT_EQ(vexel::fastlzDecompress(c.block.data(), static_cast<int>(c.block.size()), out.data(), c.capacity), 0)
            << c.name;
        for (size_t i = static_cast<size_t>(c.capacity); i < out.size(); ++i) ASSERT_EQ(out[i], 0xEE) << c.name;
    }
    Bytes out(64);
    EXPECT_EQ(vexel::fastlzDecompress(valid.data(), static_cast<int>(valid.size()), out.data(), 6), 6);
}

TEST(FastLZ, CompressorStaysWithinItsCapacity)
{
    const Bytes noise = randomBytes(64, 9);
    Bytes packed(200, 0xEE);
    // Literals need 64 + 2 bytes: 50 cannot hold them.
    EXPECT_EQ(vexel::fastlzCompress(noise.data(), 64, packed.data(), 50), 0);
    for (size_t i = 50; i < packed.size(); ++i) ASSERT_EQ(packed[i], 0xEE);
    EXPECT_EQ(vexel::fastlzCompress(noise.data(), 64, packed.data(), 66), 66);
}

TEST(FastLZCompressor, ReportsStatusAndSizes)
{
    vexel::FastLZCompressor compressor;
    EXPECT_EQ(compressor.maxCompressedSize(100), 104) << "100 x 1.05 in single precision is just below 105";
    EXPECT_EQ(compressor.maxCompressedSize(10), 10);
    EXPECT_EQ(compressor.maxCompressedSize(0), 0);

    const Bytes input(300, 'x');
    Bytes packed(static_cast<size_t>(compressor.maxCompressedSize(300)));
    int packedSize = -1;
    EXPECT_TRUE(dtStatusSucceed(compressor.compress(input.data(), 300, packed.data(), static_cast<int>(packed.size()), &packedSize)));
    Bytes output(300);
    int outSize = -1;
    EXPECT_TRUE(dtStatusSucceed(compressor.decompress(packed.data(), packedSize, output.data(), 300, &outSize)));
    EXPECT_EQ(outSize, 300);
    EXPECT_EQ(output, input);

    // A corrupt block, and one too large for the buffer, fail instead of passing as decoded.
    packed[0] |= 0x40;
    EXPECT_TRUE(dtStatusFailed(compressor.decompress(packed.data(), packedSize, output.data(), 300, &outSize)));
    packed[0] &= 0x1F;
    EXPECT_TRUE(dtStatusFailed(compressor.decompress(packed.data(), packedSize, output.data(), 299, &outSize)));
    EXPECT_TRUE(dtStatusFailed(compressor.decompress(packed.data(), -4, output.data(), 300, &outSize)));
    // Input that cannot fit its capacity fails rather than writing past it.
    const Bytes noise = randomBytes(33, 5); // two literal runs: 35 bytes, above 33 x 1.05
    EXPECT_TRUE(dtStatusFailed(compressor.compress(noise.data(), 33, packed.data(), compressor.maxCompressedSize(33), &packedSize)));
}

TEST(LinearAllocator, HandsOutOneBufferUntilReset)
{
    vexel::LinearAllocator allocator(100);
    EXPECT_EQ(allocator.getCapacity(), 100);
    auto* first = static_cast<uint8_t*>(allocator.alloc(30));
    auto* second = static_cast<uint8_t*>(allocator.alloc(70));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(second, first + 30) << "no alignment is added";
    EXPECT_EQ(allocator.alloc(1), nullptr);
    allocator.free(first);
    EXPECT_EQ(allocator.alloc(1), nullptr) << "free gives nothing back";
    allocator.reset();
    EXPECT_EQ(allocator.getHigh(), 100);
    EXPECT_EQ(allocator.getTop(), 0);
    EXPECT_EQ(allocator.alloc(100), first);
    EXPECT_EQ(allocator.alloc(SIZE_MAX), nullptr);
    allocator.reset();
    allocator.alloc(10);
    allocator.reset();
    EXPECT_EQ(allocator.getHigh(), 100) << "the largest top seen";
}

TEST(MeshProcess, GivesWalkablePolygonsAreaAndFlagsAndEveryConnection)
{
    vexel::OffMeshConnectionSet connections;
    connections.count = 2;
    vexel::MeshProcess process(&connections);
    dtNavMeshCreateParams params{};
    params.polyCount = 3;
    unsigned char areas[4] = {63, 5, 0, 63};
    unsigned short flags[4] = {0, 7, 0, 9};
    process.process(&params, areas, flags);
    EXPECT_EQ(areas[0], 0);
    EXPECT_EQ(flags[0], 1);
    EXPECT_EQ(areas[1], 5);
    EXPECT_EQ(flags[1], 7);
    EXPECT_EQ(flags[2], 1);
    EXPECT_EQ(areas[3], 63) << "beyond the polygon count";
    EXPECT_EQ(flags[3], 9);
    EXPECT_EQ(params.offMeshConVerts, connections.vertices);
    EXPECT_EQ(params.offMeshConRad, connections.radii);
    EXPECT_EQ(params.offMeshConFlags, connections.flags);
    EXPECT_EQ(params.offMeshConAreas, connections.areas);
    EXPECT_EQ(params.offMeshConDir, connections.directions);
    EXPECT_EQ(params.offMeshConUserID, connections.userIds);
    EXPECT_EQ(params.offMeshConCount, 2);
}

} // namespace
