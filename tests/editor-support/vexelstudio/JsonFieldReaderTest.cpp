#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include "vexel/editor-support/vexelstudio/VXJsonFieldReader.h"

using vexelstudio::JsonFieldReader;

namespace {

rapidjson::Document parse(const char* json)
{
    rapidjson::Document document;
    document.Parse(json);
    EXPECT_FALSE(document.HasParseError()) << json;
    return document;
}

} // namespace

TEST(JsonFieldReader, NullMembersGiveTheDefaultButCountAsPresent)
{
    const JsonFieldReader* r = JsonFieldReader::getInstance();
    const rapidjson::Document d = parse(R"({"n": null, "i": 3, "f": 2.5, "big": 4294967295, "s": "hi", "dup": 1, "dup": 2})");
    EXPECT_EQ(r->getIntValue(d, "n", 7), 7);
    EXPECT_TRUE(r->hasMember(d, "n"));
    EXPECT_FALSE(r->hasMember(d, "N"));
    EXPECT_EQ(r->getIntValue(d, "missing", 7), 7);
    EXPECT_EQ(r->getIntValue(d, "i", 7), 3);
    EXPECT_EQ(r->getIntValue(d, "dup", 0), 1);
    EXPECT_FLOAT_EQ(r->getFloatValue(d, "i", 0), 3.0f);
    EXPECT_FLOAT_EQ(r->getFloatValue(d, "f", 0), 2.5f);
    EXPECT_FLOAT_EQ(r->getFloatValue(d, "big", 0), 4294967295.0f);
    EXPECT_STREQ(r->getStringValue(d, "s", nullptr), "hi");
    EXPECT_EQ(r->getStringValue(d, "n", nullptr), nullptr);
    // Members of the wrong type answer the default instead of asserting inside RapidJSON.
    EXPECT_EQ(r->getIntValue(d, "s", 9), 9);
    EXPECT_EQ(r->getIntValue(d, "f", 9), 9);
    EXPECT_FLOAT_EQ(r->getFloatValue(d, "s", 1.5f), 1.5f);
    EXPECT_STREQ(r->getStringValue(d, "i", "dflt"), "dflt");
    EXPECT_EQ(r->getArrayCount(d, "i", -1), -1);
}

TEST(JsonFieldReader, OnlyTheLiteralTrueIsTrue)
{
    const JsonFieldReader* r = JsonFieldReader::getInstance();
    const rapidjson::Document d = parse(R"({"one": 1, "t": true, "f": false, "text": "true", "o": {}, "n": null})");
    EXPECT_FALSE(r->getBoolValue(d, "one", true));
    EXPECT_TRUE(r->getBoolValue(d, "t", false));
    EXPECT_FALSE(r->getBoolValue(d, "f", true));
    EXPECT_FALSE(r->getBoolValue(d, "text", true));
    EXPECT_FALSE(r->getBoolValue(d, "o", true));
    EXPECT_TRUE(r->getBoolValue(d, "n", true));
    EXPECT_TRUE(r->getBoolValue(d, "missing", true));
}

TEST(JsonFieldReader, ArraysAnswerTheDefaultOutsideTheirElements)
{
    const JsonFieldReader* r = JsonFieldReader::getInstance();
    const rapidjson::Document d = parse(R"({"a": ["x", null, 1.5], "o": {"k": 4}, "notArray": 3})");
    EXPECT_EQ(r->getArrayCount(d, "a", 0), 3);
    EXPECT_STREQ(r->getStringFromArray(d, "a", 0, "d"), "x");
    EXPECT_STREQ(r->getStringFromArray(d, "a", 1, "d"), "d");
    EXPECT_STREQ(r->getStringFromArray(d, "a", 3, "d"), "d");
    EXPECT_STREQ(r->getStringFromArray(d, "a", 2, "d"), "d");
    EXPECT_FLOAT_EQ(r->getFloatFromArray(d, "a", 2, 0), 1.5f);
    EXPECT_FLOAT_EQ(r->getFloatFromArray(d, "a", -1, 8), 8);
    EXPECT_FLOAT_EQ(r->getFloatFromArray(d, "notArray", 0, 8), 8);
    EXPECT_TRUE(r->getArrayItem(d, "a", 0).IsString());
    EXPECT_TRUE(r->getArrayItem(d, "a", 5).IsNull());
    EXPECT_TRUE(r->getArrayItem(d, "notArray", 0).IsNull());
    const rapidjson::Value& array = r->getSubDictionary(d, "a");
    EXPECT_TRUE(r->isValidArrayIndex(array, 2));
    EXPECT_FALSE(r->isValidArrayIndex(array, 3));
    EXPECT_FALSE(r->isValidArrayIndex(array, -1));
    EXPECT_FALSE(r->isValidArrayIndex(r->getSubDictionary(d, "o"), 0));
    EXPECT_TRUE(r->getArrayElement(array, 9).IsNull());
    EXPECT_EQ(r->getIntValue(r->getSubDictionary(d, "o"), "k", 0), 4);
    EXPECT_TRUE(r->getSubDictionary(d, "missing").IsNull());
}

TEST(JsonFieldReader, ANullDocumentAnswersEveryDefault)
{
    const JsonFieldReader* r = JsonFieldReader::getInstance();
    const rapidjson::Value null;
    EXPECT_EQ(r->getIntValue(null, "k", 5), 5);
    EXPECT_FLOAT_EQ(r->getFloatValue(null, "k", 1.25f), 1.25f);
    EXPECT_TRUE(r->getBoolValue(null, "k", true));
    EXPECT_STREQ(r->getStringValue(null, "k", "d"), "d");
    EXPECT_EQ(r->getArrayCount(null, "k", 2), 2);
    EXPECT_STREQ(r->getStringFromArray(null, "k", 0, "d"), "d");
    EXPECT_FALSE(r->hasMember(null, "k"));
    EXPECT_FALSE(r->isValidArrayIndex(null, 0));
    EXPECT_FALSE(r->isNotNull(null));
    EXPECT_TRUE(r->getSubDictionary(null, "k").IsNull());
}
