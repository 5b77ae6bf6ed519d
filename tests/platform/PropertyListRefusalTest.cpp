#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/platform/ImageTestSupport.h"
#include "tests/renderer/LogCapture.h"
#include "vexel/actions/VXAnimationCache.h"
#include "vexel/core/VXLimits.h"
#include "vexel/platform/VXFileUtils.h"

using namespace vexel;
using namespace vexel_test;

namespace {

std::string plist(const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + body + "</plist>\n";
}

std::vector<uint8_t> bytesOf(const std::string& text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

void putBig(std::vector<uint8_t>& out, uint64_t value, int width)
{
    for (int k = width - 1; k >= 0; --k) out.push_back(static_cast<uint8_t>(value >> (8 * k)));
}

// A binary list whose root dictionary {"a": A0} holds arrays four levels deep, each of `count`
// references to the next (the last to one integer): a few bytes a reference, count^4 objects when
// every shared reference is copied.
std::vector<uint8_t> sharedFourLevelsDeep(uint32_t count)
{
    std::vector<uint8_t> file = {'b', 'p', 'l', 'i', 's', 't', '0', '0'};
    std::vector<uint64_t> offsets;
    offsets.push_back(file.size()); // 0: the root dictionary
    file.insert(file.end(), {0xD1, 1, 2});
    offsets.push_back(file.size()); // 1: its key
    file.insert(file.end(), {0x51, 'a'});
    for (uint8_t level = 0; level < 4; ++level) { // 2..5: the arrays
        offsets.push_back(file.size());
        file.insert(file.end(), {0xAF, 0x12});
        putBig(file, count, 4);
        file.insert(file.end(), count, static_cast<uint8_t>(3 + level));
    }
    offsets.push_back(file.size()); // 6: the integer
    file.insert(file.end(), {0x10, 7});
    const uint64_t table = file.size();
    for (uint64_t offset : offsets) putBig(file, offset, 4);
    file.insert(file.end(), 6, 0);
    file.push_back(4); // offset size
    file.push_back(1); // reference size
    putBig(file, offsets.size(), 8);
    putBig(file, 0, 8);
    putBig(file, table, 8);
    return file;
}

// A binary list whose array holds itself.
std::vector<uint8_t> arrayHoldingItself()
{
    std::vector<uint8_t> file = {'b', 'p', 'l', 'i', 's', 't', '0', '0', 0xD1, 1, 2, 0x51, 'a', 0xA1, 2};
    const std::vector<uint64_t> offsets = {8, 11, 13};
    const uint64_t table = file.size();
    for (uint64_t offset : offsets) putBig(file, offset, 1);
    file.insert(file.end(), 6, 0);
    file.push_back(1);
    file.push_back(1);
    putBig(file, offsets.size(), 8);
    putBig(file, 0, 8);
    putBig(file, table, 8);
    return file;
}

std::string manyTags(size_t count)
{
    std::string body = "<array>";
    body.reserve(count * 7 + 32);
    for (size_t i = 0; i < count; ++i) body += "<true/>";
    return plist("<dict><key>a</key>" + body + "</array></dict>");
}

} // namespace

TEST(PropertyListRefusal, EveryRefusedListIsSaidOnceWithItsName)
{
    const std::string dir = scratchDir("plist-refusal");
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* why;
    };
    std::vector<uint8_t> tooLong(static_cast<size_t>(limits::kMaxPropertyListBytes) + 1, ' ');
    const Case cases[] = {
        {"truncated.plist", bytesOf(plist("<dict><key>a</key><string>b</str")), "XML"},
        {"keyless.plist", bytesOf(plist("<dict><string>b</string><string>c</string></dict>")), "where a <key> belongs"},
        {"number.plist", bytesOf(plist("<dict><key>a</key><integer>twelve</integer></dict>")), "<integer>"},
        {"unknown.plist", bytesOf(plist("<dict><key>a</key><colour/></dict>")), "<colour>"},
        {"array.plist", bytesOf(plist("<array><string>b</string></array>")), "no dictionary at its root"},
        {"empty.plist", {}, "no property list"},
        {"long.plist", tooLong, "property list bytes"},
        {"tags.plist", bytesOf(manyTags(static_cast<size_t>(limits::kMaxPropertyListObjects) * 5)), "tags"},
        {"shared.plist", sharedFourLevelsDeep(40000), "once its shared references are copied"},
        {"cycle.plist", arrayHoldingItself(), "holds itself"},
        {"trailer.plist", bytesOf("bplist00" + std::string(40, '\xFF')), "binary trailer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir + "/" + c.name;
        writeBytes(path, c.bytes);
        LogCapture logs;
        EXPECT_TRUE(FileUtils::getInstance()->getValueMapFromFile(path).empty());
        ASSERT_EQ(LogCapture::lines().size(), 1u);
        EXPECT_TRUE(logs.contains(path)) << LogCapture::lines()[0];
        EXPECT_TRUE(logs.contains(c.why)) << LogCapture::lines()[0];
    }
    // The shared list's 160 kB are refused at the object limit, not after 40000^4 copies.
    EXPECT_GT(sharedFourLevelsDeep(40000).size(), 160000u);

    // The same text as data: one line too, naming its length.
    const std::string text = plist("<dict><key>a</key>");
    LogCapture logs;
    EXPECT_TRUE(FileUtils::getInstance()->getValueMapFromData(text.data(), static_cast<int>(text.size())).empty());
    ASSERT_EQ(LogCapture::lines().size(), 1u);
    EXPECT_TRUE(logs.contains("property list data of " + std::to_string(text.size()) + " bytes"));

    // A missing file is no refusal: nothing is said.
    LogCapture quiet;
    EXPECT_TRUE(FileUtils::getInstance()->getValueMapFromFile(dir + "/missing.plist").empty());
    EXPECT_TRUE(LogCapture::lines().empty());
}

TEST(PropertyListRefusal, AnimationFilesThatAddNothingAreSaidOnce)
{
    const std::string dir = scratchDir("animation-refusal");
    const std::string missingFrames =
        "<key>walk</key><dict><key>frames</key><array><string>nowhere.png</string></array>"
        "<key>delay</key><real>0.1</real></dict>";
    const struct {
        const char* name;
        std::string text;
        const char* why;
    } cases[] = {
        {"malformed.plist", plist("<dict><key>animations</key><dict>"), "not a property list"},
        {"none.plist", plist("<dict><key>other</key><dict/></dict>"), "no \"animations\" dictionary"},
        {"listed.plist", plist("<dict><key>animations</key><array/></dict>"), "\"animations\" is not a dictionary"},
        {"format.plist",
         plist("<dict><key>animations</key><dict/><key>properties</key><dict><key>format</key><integer>3</integer>"
               "</dict></dict>"),
         "format 3"},
        {"frames.plist", plist("<dict><key>animations</key><dict>" + missingFrames + "</dict></dict>"),
         "animation walk: none of its frames"},
        {"many.plist",
         plist("<dict><key>animations</key><dict>" + missingFrames +
               "<key>run</key><string>x</string><key>jump</key><dict/></dict></dict>"),
         "no animation added"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir + "/" + c.name;
        writeBytes(path, bytesOf(c.text));
        LogCapture logs;
        AnimationCache::getInstance()->addAnimationsWithFile(path);
        ASSERT_EQ(LogCapture::lines().size(), 1u);
        EXPECT_TRUE(logs.contains(path)) << LogCapture::lines()[0];
        EXPECT_TRUE(logs.contains(c.why)) << LogCapture::lines()[0];
    }
    EXPECT_EQ(AnimationCache::getInstance()->getAnimation("walk"), nullptr);
    AnimationCache::destroyInstance();
}
