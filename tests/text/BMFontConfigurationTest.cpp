#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <fstream>
#include <string>
#include <vector>

#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/text/VXBMFontConfiguration.h"
#include "vexel/text/VXFontAtlasCache.h"
#include "vexel/text/VXFontCharMap.h"
#include "vexel/text/VXFontFNT.h"
#include "tests/support/ScratchFolder.h"

using vexel::BMFontConfiguration;
using vexel::BMFontDef;

namespace {

// Writes bitmap-font descriptions in the binary form: "BMF", a version byte, then typed blocks.
class BinaryFnt {
public:
    BinaryFnt() { bytes = {'B', 'M', 'F', 3}; }

    BinaryFnt& info(int top, int right, int bottom, int left)
    {
        std::vector<uint8_t> content(14, 0);
        content[7] = static_cast<uint8_t>(top);
        content[8] = static_cast<uint8_t>(right);
        content[9] = static_cast<uint8_t>(bottom);
        content[10] = static_cast<uint8_t>(left);
        const char face[] = "Test";
        content.insert(content.end(), face, face + sizeof(face));
        return block(1, content);
    }
    BinaryFnt& common(int lineHeight)
    {
        std::vector<uint8_t> content(15, 0);
        put16(content, 0, lineHeight);
        return block(2, content);
    }
    BinaryFnt& pages(const std::string& name, bool terminated = true)
    {
        std::vector<uint8_t> content(name.begin(), name.end());
        if (terminated) content.push_back(0);
        return block(3, content);
    }
    struct Char {
        uint32_t id;
        int x, y, width, height, xoffset, yoffset, xadvance;
    };
    BinaryFnt& chars(const std::vector<Char>& records, size_t extraBytes = 0)
    {
        std::vector<uint8_t> content;
        for (const Char& c : records) {
            std::vector<uint8_t> r(20, 0);
            put32(r, 0, c.id);
            put16(r, 4, c.x);
            put16(r, 6, c.y);
            put16(r, 8, c.width);
            put16(r, 10, c.height);
            put16(r, 12, c.xoffset);
            put16(r, 14, c.yoffset);
            put16(r, 16, c.xadvance);
            content.insert(content.end(), r.begin(), r.end());
        }
        content.resize(content.size() + extraBytes, 0);
        return block(4, content);
    }
    BinaryFnt& kerning(const std::vector<std::vector<int>>& pairs)
    {
        std::vector<uint8_t> content;
        for (const auto& p : pairs) {
            std::vector<uint8_t> r(10, 0);
            put32(r, 0, static_cast<uint32_t>(p[0]));
            put32(r, 4, static_cast<uint32_t>(p[1]));
            put16(r, 8, p[2]);
            content.insert(content.end(), r.begin(), r.end());
        }
        return block(5, content);
    }
    BinaryFnt& block(uint8_t type, const std::vector<uint8_t>& content, int64_t statedSize = -1)
    {
        bytes.push_back(type);
        const uint32_t size = statedSize < 0 ? static_cast<uint32_t>(content.size()) : static_cast<uint32_t>(statedSize);
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(size >> (8 * i)));
        bytes.insert(bytes.end(), content.begin(), content.end());
        return *this;
    }

    std::vector<uint8_t> bytes;

private:
    static void put16(std::vector<uint8_t>& v, size_t at, int value)
    {
        v[at] = static_cast<uint8_t>(value & 0xFF);
        v[at + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
    }
    static void put32(std::vector<uint8_t>& v, size_t at, uint32_t value)
    {
        for (int i = 0; i < 4; ++i) v[at + i] = static_cast<uint8_t>(value >> (8 * i));
    }
};

std::string scratchFile(const std::string& name, const std::string& bytes)
{
    const std::string dir = vexel_test::ownFolder("text-fnt");
    const std::string path = dir + "/" + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

const char* textFnt =
    "info face=\"Test\" size=32 bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=1,2,3,4 spacing=1,1\n"
    "common lineHeight=37 base=29 scaleW=256 scaleH=256 pages=1 packed=0\n"
    "page id=0 file=\"first.png\"\n"
    "page id=1 file=\"second.png\"\n"
    "chars count=3\n"
    "char id=65   x=10    y=20    width=18    height=21    xoffset=-1    yoffset=8     xadvance=17    page=0  chnl=15\n"
    "char id=86   x=30    y=20    width=17    height=21    xoffset=0     yoffset=8     xadvance=16    page=0  chnl=15\n"
    "char id=70000 x=1 y=2 width=3 height=4 xoffset=5 yoffset=6 xadvance=7 page=0 chnl=15\n"
    "kernings count=1\n"
    "kerning first=65  second=86  amount=-2\n"
    "char id=90 x=1 y=1 width=1 height=1 xoffset=0 yoffset=0 xadvance=9";

} // namespace

TEST(BMFontConfiguration, ReadsTheTextForm)
{
    BMFontConfiguration configuration;
    const std::string fnt = "/fonts/test.fnt";
    std::set<unsigned int>* set = configuration.parseData(reinterpret_cast<const unsigned char*>(textFnt),
                                                          std::strlen(textFnt), fnt);
    ASSERT_NE(set, nullptr);
    std::unique_ptr<std::set<unsigned int>> owned(set);
    EXPECT_EQ(*set, (std::set<unsigned int>{65, 86, 70000}));
    EXPECT_EQ(configuration.getCommonHeight(), 37);
    EXPECT_EQ(configuration.getPadding().top, 1);
    EXPECT_EQ(configuration.getPadding().right, 2);
    EXPECT_EQ(configuration.getPadding().bottom, 3);
    EXPECT_EQ(configuration.getPadding().left, 4);
    EXPECT_EQ(configuration.getAtlasName(), "/fonts/second.png");

    const BMFontDef* a = configuration.getCharacterDefinition(65);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->x, 10);
    EXPECT_EQ(a->y, 20);
    EXPECT_EQ(a->width, 18);
    EXPECT_EQ(a->height, 21);
    EXPECT_EQ(a->xOffset, -1);
    EXPECT_EQ(a->yOffset, 8);
    EXPECT_EQ(a->xAdvance, 17);
    EXPECT_NE(configuration.getCharacterDefinition(70000), nullptr);
    EXPECT_EQ(configuration.getCharacterDefinition(90), nullptr); // last line without a newline
    EXPECT_EQ(configuration.getKerningAmount((65u << 16) | 86u), -2);
    EXPECT_EQ(configuration.getKerningAmount((86u << 16) | 65u), 0);
}

TEST(BMFontConfiguration, CutsLongLinesAndLeavesMissingFieldsAlone)
{
    const std::string longLine = "char id=66 x=5" + std::string(600, ' ') + "xadvance=12\n";
    const std::string partial = "char id=67 width=9\n";
    const std::string text = longLine + partial;
    BMFontConfiguration configuration;
    std::unique_ptr<std::set<unsigned int>> set(
        configuration.parseData(reinterpret_cast<const unsigned char*>(text.data()), text.size(), "a.fnt"));
    ASSERT_NE(set, nullptr);
    const BMFontDef* b = configuration.getCharacterDefinition(66);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->x, 5);
    EXPECT_EQ(b->xAdvance, 0);
    const BMFontDef* c = configuration.getCharacterDefinition(67);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->width, 9);
    EXPECT_EQ(c->x, 0);
}

TEST(BMFontConfiguration, ReadsTheBinaryForm)
{
    BinaryFnt fnt;
    fnt.info(1, 2, 3, 4)
        .common(40)
        .pages("page.png")
        .chars({{65, 10, 20, 18, 21, -1, 8, 17}, {70001, 1, 2, 3, 4, 5, -6, 7}})
        .block(9, std::vector<uint8_t>(7, 0xEE))
        .kerning({{65, 86, -2}, {86, 65, -3}, {65, 0x10041, 4}});
    BMFontConfiguration configuration;
    std::unique_ptr<std::set<unsigned int>> set(
        configuration.parseData(fnt.bytes.data(), fnt.bytes.size(), "/fonts/bin.fnt"));
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(*set, (std::set<unsigned int>{65, 70001}));
    EXPECT_EQ(configuration.getCommonHeight(), 40);
    EXPECT_EQ(configuration.getPadding().top, 1);
    EXPECT_EQ(configuration.getPadding().left, 4);
    EXPECT_EQ(configuration.getAtlasName(), "/fonts/page.png");
    const BMFontDef* high = configuration.getCharacterDefinition(70001);
    ASSERT_NE(high, nullptr);
    EXPECT_EQ(high->yOffset, -6);
    EXPECT_EQ(high->xAdvance, 7);
    // A 30-byte kerning block holds three pairs; the second id is cut to 16 bits in the key.
    EXPECT_EQ(configuration.getKerningAmount((65u << 16) | 86u), -2);
    EXPECT_EQ(configuration.getKerningAmount((86u << 16) | 65u), -3);
    EXPECT_EQ(configuration.getKerningAmount((65u << 16) | 0x41u), 4);
}

TEST(BMFontConfiguration, BinaryBlocksAreReadOnlyWithinTheirBounds)
{
    // Short info and common blocks hold no fields; an unterminated page name ends with its block;
    // a partial character record is not read.
    BinaryFnt shortBlocks;
    shortBlocks.block(1, std::vector<uint8_t>(8, 9)).block(2, {7}).pages("edge.png", false).chars({{66, 1, 1, 1, 1, 0, 0, 5}}, 19);
    BMFontConfiguration configuration;
    std::unique_ptr<std::set<unsigned int>> set(
        configuration.parseData(shortBlocks.bytes.data(), shortBlocks.bytes.size(), "/f/x.fnt"));
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(configuration.getPadding().top, 0);
    EXPECT_EQ(configuration.getCommonHeight(), 0);
    EXPECT_EQ(configuration.getAtlasName(), "/f/edge.png");
    EXPECT_EQ(*set, std::set<unsigned int>{66});

    // A block claiming more bytes than the file has ends the parse; what came before stays.
    BinaryFnt overrun;
    overrun.common(30).block(4, std::vector<uint8_t>(20, 1), 4000);
    BMFontConfiguration cut;
    std::unique_ptr<std::set<unsigned int>> cutSet(cut.parseData(overrun.bytes.data(), overrun.bytes.size(), "x.fnt"));
    ASSERT_NE(cutSet, nullptr);
    EXPECT_TRUE(cutSet->empty());
    EXPECT_EQ(cut.getCommonHeight(), 30);

    // Every prefix of a whole file parses without reading past its end.
    BinaryFnt whole;
    whole.info(1, 1, 1, 1).common(20).pages("p.png").chars({{65, 1, 2, 3, 4, 5, 6, 7}}).kerning({{65, 66, 1}});
    for (size_t length = 3; length <= whole.bytes.size(); ++length) {
        std::vector<uint8_t> prefix(whole.bytes.begin(), whole.bytes.begin() + length);
        BMFontConfiguration partial;
        std::unique_ptr<std::set<unsigned int>> partialSet(partial.parseData(prefix.data(), prefix.size(), "p.fnt"));
        EXPECT_NE(partialSet, nullptr) << length;
    }
}

TEST(BMFontConfiguration, RefusesEmptyAndZeroLeadingData)
{
    BMFontConfiguration configuration;
    const unsigned char zero[] = {0, 'c', 'h', 'a', 'r', '\n'};
    EXPECT_EQ(configuration.parseData(zero, sizeof(zero), "z.fnt"), nullptr);
    EXPECT_EQ(configuration.parseData(zero, 0, "z.fnt"), nullptr);
    EXPECT_EQ(BMFontConfiguration::create(vexel_test::ownFolder("text-fnt") + "/missing.fnt"), nullptr);
    EXPECT_EQ(BMFontConfiguration::create(scratchFile("zero.fnt", std::string(reinterpret_cast<const char*>(zero), 6))),
              nullptr);
}

TEST(BMFontConfiguration, IsParsedOncePerFileNameUntilPurged)
{
    const std::string path = scratchFile("cached.fnt", textFnt);
    BMFontConfiguration* first = BMFontConfiguration::create(path);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(BMFontConfiguration::create(path), first);
    first->retain();
    vexel::PoolManager::getInstance()->getCurrentPool()->clear();
    BMFontConfiguration::purgeCachedData();
    EXPECT_EQ(first->getReferenceCount(), 1u); // purging leaves a held configuration alive
    EXPECT_EQ(first->getCommonHeight(), 37);
    BMFontConfiguration* again = BMFontConfiguration::create(path);
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, first);
    first->release();
    BMFontConfiguration::purgeCachedData();
}

TEST(FontFNT, NeedsItsPageImage)
{
    // The description parses, but its page image is not there: no font, though the parse is kept.
    const std::string path = scratchFile("noimage.fnt", textFnt);
    EXPECT_EQ(vexel::FontFNT::create(path), nullptr);
    EXPECT_EQ(vexel::FontAtlasCache::getFontAtlasFNT(path), nullptr);
    BMFontConfiguration* kept = BMFontConfiguration::create(path);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(BMFontConfiguration::create(path), kept);
    BMFontConfiguration::purgeCachedData();
}

TEST(BMFontConfiguration, APageOutsideTheFontsFolderIsNotNamed)
{
    const struct {
        const char* page;
        const char* atlas;
    } cases[] = {{"inside/page.png", "/fonts/inside/page.png"}, {"../page.png", ""}, {"a/../../page.png", ""},
                 {"/etc/page.png", ""}};
    for (const auto& c : cases) {
        const std::string text = std::string("common lineHeight=10 base=8 scaleW=64 scaleH=64 pages=1\npage id=0 file=\"") +
                                 c.page + "\"\nchar id=65 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1\n";
        BMFontConfiguration configuration;
        std::unique_ptr<std::set<unsigned int>> set(
            configuration.parseData(reinterpret_cast<const unsigned char*>(text.data()), text.size(), "/fonts/f.fnt"));
        EXPECT_EQ(configuration.getAtlasName(), c.atlas) << c.page;
    }
}

TEST(FontCharMap, NeedsItsImage)
{
    EXPECT_EQ(vexel::FontCharMap::create(vexel_test::ownFolder("text-fnt") + "/none.png", 32, 32, 48), nullptr);
    EXPECT_EQ(vexel::FontAtlasCache::getFontAtlasCharMap(vexel_test::ownFolder("text-fnt") + "/none.plist"),
              nullptr);
}
