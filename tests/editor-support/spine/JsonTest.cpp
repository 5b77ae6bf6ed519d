#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "vexel/editor-support/spine/VXSpineJson.h"

namespace {
// The text in a buffer of exactly its length plus the terminator, so a read past the end shows.
struct Text {
    explicit Text(const std::string& text) : bytes(text.begin(), text.end()) { bytes.push_back('\0'); }
    const char* c_str() const { return bytes.data(); }
    std::vector<char> bytes;
};

struct Parsed {
    explicit Parsed(const std::string& text) : text(text), root(Json_create(this->text.c_str())) {}
    ~Parsed() { Json_dispose(root); }
    // Where parsing stopped, as an offset into the text, -1 without an error.
    long errorOffset() const { return Json_getError() ? Json_getError() - text.c_str() : -1; }
    Text text;
    Json* root;
};
} // namespace

TEST(SpineJson, ParsesValuesAndFindsMembersIgnoringCase)
{
    Parsed parsed("  {\"A\": 1.5, \"list\": [true, false, null, -2.75, \"x\"], \"a\": 9, \"Nested\": {}} trailing text");
    ASSERT_NE(parsed.root, nullptr);
    EXPECT_EQ(parsed.root->type, Json_Object);
    EXPECT_EQ(parsed.root->size, 4);
    EXPECT_EQ(Json_getFloat(parsed.root, "a", 0), 1.5f) << "the first of two names differing in case";
    EXPECT_EQ(Json_getInt(parsed.root, "A", 0), 1);
    Json* list = Json_getItem(parsed.root, "LIST");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->size, 5);
    const int types[] = {Json_True, Json_False, Json_NULL, Json_Number, Json_String};
    int i = 0;
    for (Json* item = list->child; item; item = item->next) EXPECT_EQ(item->type, types[i++]);
    EXPECT_EQ(list->child->valueInt, 1);
    EXPECT_EQ(list->child->valueFloat, 0);
    EXPECT_EQ(list->child->next->next->next->valueInt, -2) << "truncated toward zero";
    EXPECT_EQ(Json_getItem(parsed.root, "nested")->type, Json_Object);
    EXPECT_EQ(Json_getItem(parsed.root, "missing"), nullptr);
    EXPECT_EQ(Json_getItem(list, nullptr), list->child) << "array elements have no name";
}

TEST(SpineJson, GettersTakeTheMembersOwnFields)
{
    Parsed parsed("{\"flag\": true, \"number\": 4, \"text\": \"t\", \"huge\": 1e300}");
    ASSERT_NE(parsed.root, nullptr);
    EXPECT_EQ(Json_getFloat(parsed.root, "flag", 7), 0);
    EXPECT_EQ(Json_getInt(parsed.root, "flag", 7), 1);
    EXPECT_EQ(Json_getString(parsed.root, "number", "default"), nullptr) << "a number has no text";
    EXPECT_STREQ(Json_getString(parsed.root, "text", nullptr), "t");
    EXPECT_STREQ(Json_getString(parsed.root, "absent", "default"), "default");
    EXPECT_EQ(Json_getInt(parsed.root, "absent", 5), 5);
    EXPECT_EQ(Json_getInt(parsed.root, "huge", 0), 2147483647) << "saturated";
    EXPECT_TRUE(std::isinf(Json_getFloat(parsed.root, "huge", 0)));
}

TEST(SpineJson, EscapesBecomeTheirBytes)
{
    struct Case { const char* json; std::string bytes; };
    const Case cases[] = {
        {R"("a\nb\tc\"\\\/")", "a\nb\tc\"\\/"},
        {R"("\u00e9")", "\xC3\xA9"},
        {R"("\u20AC")", "\xE2\x82\xAC"},
        {R"("\ud83d\ude00")", "\xF0\x9F\x98\x80"},
        {R"("x\ud83dy")", "xy"}, // a high surrogate alone is dropped
        {R"("x\ude00y")", "xy"}, // so is a low one
        {R"("x\u0000y")", "xy"},
        {R"("\q")", "q"},
        {"\"unterminated", "unterminated"},
        {"\"ends in an escape\\", "ends in an escape"},
        {"\"ends in a code \\u12", "ends in a code "},
        {"\"ends after a high surrogate \\ud83d\\u", "ends after a high surrogate "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        Parsed parsed(c.json);
        ASSERT_NE(parsed.root, nullptr);
        EXPECT_EQ(parsed.root->type, Json_String);
        EXPECT_EQ(std::string(parsed.root->valueString), c.bytes);
    }

    // A broken code followed by an escaped backslash: the string ends at the quote after the pair,
    // and what follows it is the object's, not the string's.
    Parsed broken(R"({"a": "\uQQQ\\"                                , "b": "after"})");
    ASSERT_NE(broken.root, nullptr);
    EXPECT_STREQ(Json_getString(broken.root, "a", nullptr), "\\");
    EXPECT_STREQ(Json_getString(broken.root, "b", nullptr), "after");
}

TEST(SpineJson, FailuresStopWhereTheTextGoesWrong)
{
    struct Case { std::string json; long errorOffset; };
    const Case cases[] = {
        {"[1, 2,]", 6},
        {"{\"a\" 1}", 5},
        {"{a: 1}", 1},
        {"{\"a\": 1,}", 8},
        {"[1 2]", 3},
        {"tru", 0},
        {"nul", 0},
        {"+1", 0},
        {"-", 0},
        {"", 0},
        {"[", 1},
        {"{\"a\": [1, {\"b\": x}]}", 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        Parsed parsed(c.json);
        EXPECT_EQ(parsed.root, nullptr);
        EXPECT_EQ(parsed.errorOffset(), c.errorOffset);
    }
    Parsed good("[]");
    EXPECT_EQ(Json_getError(), nullptr) << "a good parse clears the error";
    EXPECT_EQ(Json_create(nullptr), nullptr);
}

TEST(SpineJson, NestingDeeperThanTheLimitFails)
{
    std::string fits(JSON_MAX_DEPTH, '['), deep(200000, '[');
    fits += std::string(JSON_MAX_DEPTH, ']');
    EXPECT_NE(Parsed(fits).root, nullptr);
    EXPECT_EQ(Parsed("[" + fits + "]").root, nullptr);
    Parsed tooDeep(deep);
    EXPECT_EQ(tooDeep.root, nullptr);
    EXPECT_GE(tooDeep.errorOffset(), 0);
}
