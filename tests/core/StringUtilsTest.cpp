#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "vexel/core/VXConvertUTF.h"
#include "vexel/core/VXGeometryFromString.h"
#include "vexel/core/VXNumberUtils.h"
#include "vexel/core/VXRandom.h"
#include "vexel/core/VXStringUtils.h"

using namespace vexel;

namespace {
const UTF8* bytes(const char* text)
{
    return reinterpret_cast<const UTF8*>(text);
}
} // namespace

TEST(ConvertUTFTest, JudgesSequencesByTheUnicodeRules)
{
    struct Case {
        const char* sequence;
        bool legal;
    };
    const Case cases[] = {
        {"A", true},
        {"\xC3\xA9", true},          // é
        {"\xC0\xAF", false},         // overlong
        {"\xE0\x9F\xBF", false},     // overlong three-byte form
        {"\xED\xA0\x80", false},     // surrogate U+D800
        {"\xEF\xBF\xBF", true},      // U+FFFF
        {"\xF0\x9F\x98\x80", true},  // U+1F600
        {"\xF4\x90\x80\x80", false}, // above U+10FFFF
        {"\x80", false},             // lone continuation byte
        {"\xF5\x80\x80\x80", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isLegalUTF8(bytes(c.sequence), static_cast<int>(std::strlen(c.sequence))), c.legal) << c.sequence;
    }
    EXPECT_FALSE(isLegalUTF8(bytes("\xC3\xA9"), 1));

    const char* text = "ok\xC3\xA9\xFFtail";
    const UTF8* cursor = bytes(text);
    EXPECT_FALSE(isLegalUTF8String(&cursor, bytes(text) + std::strlen(text)));
    EXPECT_EQ(cursor - bytes(text), 4);
}

TEST(ConvertUTFTest, CountsCharactersAndGivesZeroForBadText)
{
    EXPECT_EQ(getUTF8StringLength(bytes("")), 0);
    EXPECT_EQ(getUTF8StringLength(bytes("a\xC3\xA9\xE4\xB8\x80\xF0\x9F\x98\x80")), 4);
    EXPECT_EQ(getUTF8StringLength(bytes("abc\xE4")), 0); // last character cut after its first byte
    EXPECT_EQ(getUTF8StringLength(bytes("abc\xE4\xB8")), 0);
    EXPECT_EQ(StringUtils::getCharacterCountInUTF8String("h\xC3\xA9llo"), 5);
}

TEST(ConvertUTFTest, ReportsWhereAndWhyConversionStops)
{
    const char* cut = "ab\xE4\xB8";
    const UTF8* source = bytes(cut);
    UTF16 out[8];
    UTF16* target = out;
    EXPECT_EQ(convertUTF8toUTF16(&source, source + 4, &target, out + 8, STRICT_CONVERSION), SOURCE_EXHAUSTED);
    EXPECT_EQ(source - bytes(cut), 2);
    EXPECT_EQ(target - out, 2);

    const char* bad = "a\xC3(";
    source = bytes(bad);
    target = out;
    EXPECT_EQ(convertUTF8toUTF16(&source, source + 3, &target, out + 8, STRICT_CONVERSION), SOURCE_ILLEGAL);
    EXPECT_EQ(source - bytes(bad), 1);

    const char* emoji = "x\xF0\x9F\x98\x80";
    source = bytes(emoji);
    target = out;
    EXPECT_EQ(convertUTF8toUTF16(&source, source + 5, &target, out + 2, STRICT_CONVERSION), TARGET_EXHAUSTED);
    EXPECT_EQ(source - bytes(emoji), 1); // the pair does not fit in the one unit left

    UTF32 wide[4];
    UTF32* wideTarget = wide;
    source = bytes(emoji);
    EXPECT_EQ(convertUTF8toUTF32(&source, source + 5, &wideTarget, wide + 4, STRICT_CONVERSION), CONVERSION_OK);
    ASSERT_EQ(wideTarget - wide, 2);
    EXPECT_EQ(wide[1], 0x1F600u);

    const UTF32 outOfRange[] = {0x41, 0x110000, 0xD800};
    UTF8 narrow[16];
    const UTF32* wideSource = outOfRange;
    UTF8* narrowTarget = narrow;
    EXPECT_EQ(convertUTF32toUTF8(&wideSource, outOfRange + 3, &narrowTarget, narrow + 16, STRICT_CONVERSION),
              SOURCE_ILLEGAL);
    EXPECT_EQ(wideSource - outOfRange, 1);
    wideSource = outOfRange;
    narrowTarget = narrow;
    EXPECT_EQ(convertUTF32toUTF8(&wideSource, outOfRange + 3, &narrowTarget, narrow + 16, LENIENT_CONVERSION),
              CONVERSION_OK);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(narrow), narrowTarget - narrow), "A\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(ConvertUTFTest, ConvertsByUnitSize)
{
    const std::string text = "\xC3\xA9\xF0\x9F\x98\x80";
    char buffer[64];
    const UTF8* error = nullptr;

    char* cursor = buffer;
    ASSERT_TRUE(convertUTF8(1, text, cursor, error));
    EXPECT_EQ(cursor - buffer, 6);
    cursor = buffer;
    ASSERT_TRUE(convertUTF8(2, text, cursor, error));
    EXPECT_EQ(cursor - buffer, 6); // three UTF-16 units
    cursor = buffer;
    ASSERT_TRUE(convertUTF8(4, text, cursor, error));
    EXPECT_EQ(cursor - buffer, 8);
    cursor = buffer;
    EXPECT_TRUE(convertUTF8(3, text, cursor, error));
    EXPECT_EQ(cursor, buffer);

    const std::string bad = "ab\xFF";
    cursor = buffer;
    EXPECT_FALSE(convertUTF8(2, bad, cursor, error));
    EXPECT_EQ(error, reinterpret_cast<const UTF8*>(bad.data()) + 2);
}

TEST(StringUtilsTest, ConvertsBetweenUTF8UTF16AndUTF32)
{
    std::u16string utf16;
    ASSERT_TRUE(StringUtils::UTF8ToUTF16("a\xF0\x9F\x98\x80", utf16));
    ASSERT_EQ(utf16.size(), 3u);
    EXPECT_EQ(utf16[1], 0xD83D);
    EXPECT_EQ(utf16[2], 0xDE00);

    std::u16string untouched = u"keep";
    EXPECT_FALSE(StringUtils::UTF8ToUTF16("\x80", untouched));
    EXPECT_EQ(untouched, u"keep");
    EXPECT_TRUE(StringUtils::UTF8ToUTF16("", untouched));
    EXPECT_TRUE(untouched.empty());

    std::string utf8;
    ASSERT_TRUE(StringUtils::UTF16ToUTF8(u"\u00e9\U0001F600", utf8));
    EXPECT_EQ(utf8, "\xC3\xA9\xF0\x9F\x98\x80");
    EXPECT_FALSE(StringUtils::UTF16ToUTF8(std::u16string(1, char16_t(0xDC00)), utf8));

    std::u32string utf32;
    ASSERT_TRUE(StringUtils::UTF8ToUTF32("\xE4\xB8\x80z", utf32));
    EXPECT_EQ(utf32, U"\u4e00z");
    ASSERT_TRUE(StringUtils::UTF32ToUTF8(utf32, utf8));
    EXPECT_EQ(utf8, "\xE4\xB8\x80z");
}

TEST(StringUtilsTest, MakesZeroTerminatedUTF16Arrays)
{
    int length = -1;
    char16_t* array = StringUtils::utf8ToUtf16Array("h\xC3\xA9", &length);
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(length, 2);
    EXPECT_EQ(array[1], 0x00E9);
    EXPECT_EQ(array[2], 0);
    delete[] array;
    EXPECT_EQ(StringUtils::utf8ToUtf16Array(nullptr, &length), nullptr);
    EXPECT_EQ(StringUtils::utf8ToUtf16Array("\xC3", 1, &length), nullptr);
    array = StringUtils::utf8ToUtf16Array("", 0, &length);
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(length, 0);
    delete[] array;
}

TEST(StringUtilsTest, ClassifiesSpacesAndCJK)
{
    EXPECT_TRUE(StringUtils::isUnicodeSpace(0x3000));
    EXPECT_TRUE(StringUtils::isUnicodeSpace(u' '));
    EXPECT_TRUE(StringUtils::isUnicodeSpace(0x200A));
    EXPECT_FALSE(StringUtils::isUnicodeSpace(0x200B));
    EXPECT_TRUE(StringUtils::isCJKUnicode(0x4E00));
    EXPECT_TRUE(StringUtils::isCJKUnicode(0x3042));
    EXPECT_FALSE(StringUtils::isCJKUnicode(0x0041));
    EXPECT_FALSE(StringUtils::isCJKUnicode(0xFF01));
}

TEST(StringUtilsTest, FormatsAndCutsLongResults)
{
    EXPECT_EQ(StringUtils::format("%d-%s", 7, "x"), "7-x");
    const std::string huge(200000, 'y');
    EXPECT_EQ(StringUtils::format("%s", huge.c_str()).size(), 102399u);
}

TEST(NumberUtilsTest, NextPowerOfTwo)
{
    const std::pair<uint32_t, uint32_t> cases[] = {{1, 1}, {5, 8}, {64, 64}, {0, 0}, {65, 128}, {0x80000000u, 0x80000000u}};
    for (const auto& c : cases) EXPECT_EQ(nextPowerOfTwo(c.first), c.second) << c.first;
}

TEST(NumberUtilsTest, AtofKeepsSevenDigitsAfterThePoint)
{
    EXPECT_DOUBLE_EQ(atofTruncated("0.987654321"), 0.9876543);
    EXPECT_DOUBLE_EQ(atofTruncated("1.5e3"), 1500.0);
    EXPECT_DOUBLE_EQ(atofTruncated("1.23456789e3"), 1.2345678);
    EXPECT_DOUBLE_EQ(atofTruncated(" 42"), 42.0);
    EXPECT_DOUBLE_EQ(atofTruncated(nullptr), 0.0);
    const std::string longText = std::string(300, '1');
    EXPECT_GT(atofTruncated(longText.c_str()), 1e250); // only 255 characters take part
    EXPECT_LT(atofTruncated(longText.c_str()), 1e256);
}

TEST(NumberUtilsTest, ClockAndRandomEngine)
{
    const double seconds = currentTimeSeconds();
    const int64_t millis = currentTimeMillis();
    EXPECT_GT(seconds, 1.6e9);
    EXPECT_NEAR(static_cast<double>(millis) / 1000.0, seconds, 5.0);
    EXPECT_EQ(&RandomHelper::getEngine(), &RandomHelper::getEngine());
    const int r = RandomHelper::randomInt(3, 5);
    EXPECT_GE(r, 3);
    EXPECT_LE(r, 5);
}

TEST(GeometryFromStringTest, ParsesBraceFormsAndGivesZeroOnErrors)
{
    struct PointCase {
        const char* text;
        float x, y;
    };
    const PointCase points[] = {
        {"{3.5,-2}", 3.5f, -2.0f}, {"{3.5}", 0, 0},     {"{1,2,3}", 0, 0},  {"3,4", 0, 0},
        {"{ 1 , 2 }", 1.0f, 2.0f}, {"}1,2{", 0, 0},     {"{,2}", 0, 0},     {"", 0, 0},
        {"{{1,2}}", 0, 0},         {"{1,2,}", 0, 0},
    };
    for (const PointCase& c : points) {
        Vec2 p = PointFromString(c.text);
        EXPECT_FLOAT_EQ(p.x, c.x) << c.text;
        EXPECT_FLOAT_EQ(p.y, c.y) << c.text;
    }
    Size s = SizeFromString("{64,32.25}");
    EXPECT_FLOAT_EQ(s.width, 64.0f);
    EXPECT_FLOAT_EQ(s.height, 32.25f);

    Rect r = RectFromString("{{1,2},{3,4}}");
    EXPECT_FLOAT_EQ(r.origin.x, 1.0f);
    EXPECT_FLOAT_EQ(r.origin.y, 2.0f);
    EXPECT_FLOAT_EQ(r.size.width, 3.0f);
    EXPECT_FLOAT_EQ(r.size.height, 4.0f);
    for (const char* bad : {"{{1,2},{3,4}", "{{1,2}{3,4}}", "{{1},{3,4}}", "", "{1,2,3,4}"}) {
        Rect zero = RectFromString(bad);
        EXPECT_EQ(zero.origin.x, 0.0f) << bad;
        EXPECT_EQ(zero.size.width, 0.0f) << bad;
        EXPECT_EQ(zero.size.height, 0.0f) << bad;
    }
}
