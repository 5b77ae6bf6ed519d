#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/scripting/ScriptHostFixture.h"
#include "vexel/scripting/js-bindings/manual/jsb_selfhosted_cache.h"

using vexel_test::ScriptHostTest;

namespace {

const uint8_t* bytesOf(const std::string& text) { return reinterpret_cast<const uint8_t*>(text.data()); }

} // namespace

// The build links in a cache for the library it was built with, and the host starts from it.
TEST_F(ScriptHostTest, StartsFromTheLinkedSelfHostedCode)
{
    ASSERT_FALSE(jsb_script_library_build_id().empty());
    EXPECT_FALSE(jsb_linked_selfhosted_cache().empty());
    // Self-hosted functions (here Array.prototype.map's) run as after parsing.
    EXPECT_EQ(eval("[1, 2, 3].map(x => x * 2).join()"), "2,4,6");
}

// A cache is taken only for the loaded library and only whole.
TEST(SelfHostedCacheTest, RefusesCachesOfOtherLibrariesAndOtherLayouts)
{
    const std::string id = jsb_script_library_build_id();
    ASSERT_FALSE(id.empty());
    const std::string encoding = "encoded self-hosted code";
    const std::string good = jsb_selfhosted_cache_file(id, bytesOf(encoding), encoding.size());
    const JS::SelfHostedCache taken = jsb_selfhosted_encoding(bytesOf(good), good.size());
    ASSERT_EQ(taken.size(), encoding.size());
    EXPECT_EQ(std::memcmp(taken.data(), encoding.data(), encoding.size()), 0);

    std::string otherId = id;
    otherId[0] = static_cast<char>(otherId[0] ^ 1);
    std::string badMagic = good;
    badMagic[0] = 'W';
    std::string longIdLength = good;
    longIdLength[8] = '\xff';
    const struct {
        const char* what;
        std::string bytes;
    } refused[] = {
        {"another library", jsb_selfhosted_cache_file(otherId, bytesOf(encoding), encoding.size())},
        {"another layout", badMagic},
        {"a build id past the end", longIdLength},
        {"cut short", good.substr(0, good.size() - 1)},
        {"longer than it says", good + "x"},
        {"no encoding", jsb_selfhosted_cache_file(id, nullptr, 0)},
        {"empty", std::string()},
    };
    for (const auto& c : refused) {
        EXPECT_TRUE(jsb_selfhosted_encoding(bytesOf(c.bytes), c.bytes.size()).empty()) << c.what;
    }
}
