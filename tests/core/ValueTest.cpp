#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "vexel/core/VXValue.h"

using vexel::Value;
using vexel::ValueMap;
using vexel::ValueMapIntKey;
using vexel::ValueVector;

TEST(ValueTest, ConvertsScalarsByTheTable)
{
    EXPECT_EQ(Value(300).asByte(), 44);
    EXPECT_EQ(Value(-1.7f).asInt(), -1);
    EXPECT_EQ(Value(-1.7).asByte(), 255);
    EXPECT_FLOAT_EQ(Value(true).asFloat(), 1.0f);
    EXPECT_EQ(Value(static_cast<unsigned char>(200)).asInt(), 200);
    EXPECT_TRUE(Value(2).asBool());
    EXPECT_FALSE(Value(0.0).asBool());
    EXPECT_EQ(Value("42abc").asInt(), 42);
    EXPECT_EQ(Value("300").asByte(), 44);
    EXPECT_DOUBLE_EQ(Value(7).asDouble(), 7.0);
    EXPECT_FLOAT_EQ(Value(2.25).asFloat(), 2.25f);
}

TEST(ValueTest, ConvertsToTextByTheTable)
{
    EXPECT_EQ(Value(1.5f).asString(), "1.5000000");
    EXPECT_EQ(Value(2.5).asString(), "2.5000000000000000");
    EXPECT_EQ(Value(false).asString(), "false");
    EXPECT_EQ(Value(true).asString(), "true");
    EXPECT_EQ(Value(static_cast<unsigned char>(65)).asString(), "A");
    EXPECT_EQ(Value(-12).asString(), "-12");
    EXPECT_EQ(Value(1e300).asString().substr(0, 4), "1000");
    EXPECT_EQ(Value(ValueVector()).asString(), "");
    EXPECT_EQ(Value().asString(), "");
}

TEST(ValueTest, TextToBooleanIsFalseOnlyForZeroAndFalse)
{
    struct Case {
        const char* text;
        bool expected;
    };
    const Case cases[] = {{"", true}, {"no", true}, {"0", false}, {"false", false}, {"False", true}, {"00", true}};
    for (const Case& c : cases) EXPECT_EQ(Value(c.text).asBool(), c.expected) << c.text;
}

TEST(ValueTest, TextToNumberKeepsSevenDigitsAfterThePoint)
{
    EXPECT_FLOAT_EQ(Value("3.14159265").asFloat(), 3.1415926f);
    EXPECT_DOUBLE_EQ(Value("3.14159265").asDouble(), 3.1415926);
}

TEST(ValueTest, OutOfRangeNumbersSaturateInsteadOfOverflowing)
{
    EXPECT_EQ(Value(1e20).asInt(), 2147483647);
    EXPECT_EQ(Value(-1e20f).asInt(), -2147483647 - 1);
    EXPECT_EQ(Value(std::nan("")).asInt(), 0);
}

TEST(ValueTest, NullTextGivesEmptyString)
{
    Value v(static_cast<const char*>(nullptr));
    EXPECT_EQ(v.getType(), Value::Type::STRING);
    EXPECT_EQ(v.asString(), "");
}

TEST(ValueTest, AssigningScalarReplacesString)
{
    Value v("text");
    v = 5;
    EXPECT_EQ(v.getType(), Value::Type::INTEGER);
    EXPECT_EQ(v.asInt(), 5);
    v = "again";
    EXPECT_EQ(v.getType(), Value::Type::STRING);
    v = 2.5;
    EXPECT_EQ(v.getType(), Value::Type::DOUBLE);
}

TEST(ValueTest, MoveLeavesSourceNone)
{
    Value source(ValueVector{Value(1), Value("two")});
    Value target(3);
    target = std::move(source);
    EXPECT_EQ(source.getType(), Value::Type::NONE);
    EXPECT_EQ(source.asInt(), 0);
    EXPECT_FALSE(source.asBool());
    EXPECT_EQ(source.asString(), "");
    ASSERT_EQ(target.getType(), Value::Type::VECTOR);
    EXPECT_EQ(target.asValueVector().at(1).asString(), "two");
}

TEST(ValueTest, CopiesAreDeep)
{
    ValueMap inner;
    inner["k"] = Value("v");
    Value original(inner);
    Value copy(original);
    copy.asValueMap()["k"] = Value("changed");
    EXPECT_EQ(original.asValueMap().at("k").asString(), "v");
    EXPECT_EQ(copy.asValueMap().at("k").asString(), "changed");

    Value vectorCopy;
    vectorCopy = Value(ValueVector{Value(1)});
    EXPECT_EQ(vectorCopy.asValueVector().size(), 1u);

    ValueMapIntKey ints;
    ints[7] = Value(true);
    Value intMap(ints);
    Value intCopy = intMap;
    EXPECT_EQ(intCopy.getType(), Value::Type::INT_KEY_MAP);
    EXPECT_TRUE(intCopy.asIntKeyMap().at(7).asBool());
}

TEST(ValueTest, AssignsFromItsOwnElement)
{
    ValueMap root;
    root["child"] = Value(ValueVector{Value(1), Value(2)});
    Value v(root);
    v = v.asValueMap().at("child");
    ASSERT_EQ(v.getType(), Value::Type::VECTOR);
    EXPECT_EQ(v.asValueVector().size(), 2u);

    v = std::move(v.asValueVector()[1]);
    EXPECT_EQ(v.getType(), Value::Type::INTEGER);
    EXPECT_EQ(v.asInt(), 2);

    Value nested(ValueVector{Value(ValueVector{Value(9)})});
    nested = nested.asValueVector()[0].asValueVector();
    ASSERT_EQ(nested.asValueVector().size(), 1u);
    EXPECT_EQ(nested.asValueVector()[0].asInt(), 9);
}

TEST(ValueTest, DescribesItselfWithTabsAndBraces)
{
    EXPECT_EQ(Value().getDescription(), "\n\n");
    EXPECT_EQ(Value(ValueVector()).getDescription(), "\n[\n]\n");

    ValueMap map;
    map["a"] = Value(1);
    EXPECT_EQ(Value(map).getDescription(), "\n{\n\ta: 1\n}\n");

    ValueMap nested;
    nested["list"] = Value(ValueVector{Value("x"), Value(true)});
    EXPECT_EQ(Value(nested).getDescription(), "\n{\n\tlist: \n\t[\n\t\t0: x\n\t\t1: true\n\t]\n}\n");

    ValueMapIntKey ints;
    ints[-3] = Value(2.5f);
    EXPECT_EQ(Value(ints).getDescription(), "\n{\n\t-3: 2.5000000\n}\n");
}

TEST(ValueTest, SharedEmptyConstantsAreEmpty)
{
    EXPECT_EQ(Value::Null.getType(), Value::Type::NONE);
    EXPECT_TRUE(vexel::ValueVectorNull.empty());
    EXPECT_TRUE(vexel::ValueMapNull.empty());
    EXPECT_TRUE(vexel::ValueMapIntKeyNull.empty());
}
