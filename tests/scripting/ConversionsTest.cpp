#include <gtest/gtest.h>

#include <js/experimental/TypedData.h>

#include <cmath>
#include <string>

#include "tests/scripting/ScriptHostFixture.h"
#include "vexel/core/VXLimits.h"


namespace {

using ConversionsTest = vexel_test::ScriptConversionTest;

} // namespace

TEST_F(ConversionsTest, IntegersSaturateAndRefuseNaN)
{
    struct Case {
        const char* source;
        bool ok;
        int32_t int32;
        uint32_t uint32;
        uint16_t uint16;
    };
    const Case cases[] = {
        {"3.9", true, 3, 3, 3},
        {"-3.9", true, -3, 0, 65533},
        {"'12'", true, 12, 12, 12},
        {"true", true, 1, 1, 1},
        {"null", true, 0, 0, 0},
        {"-1", true, -1, 0, 65535},
        {"70000", true, 70000, 70000, 4464},
        {"5e9", true, 2147483647, 4294967295u, 65535},
        {"-5e9", true, -2147483647 - 1, 0, 0},
        {"undefined", false, 0, 0, 0},
        {"'abc'", false, 0, 0, 0},
        {"({})", false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        JS::RootedValue v(cx, value(c.source));
        int32_t i = 99;
        uint32_t u = 99;
        uint16_t s = 99;
        ssize_t z = 99;
        EXPECT_EQ(jsval_to_int32(cx, v, &i), c.ok);
        EXPECT_EQ(jsval_to_uint32(cx, v, &u), c.ok);
        EXPECT_EQ(jsval_to_uint16(cx, v, &s), c.ok);
        EXPECT_EQ(jsval_to_ssize(cx, v, &z), c.ok);
        if (!c.ok) {
            EXPECT_EQ(i, 99) << "a failed conversion leaves the result alone";
            continue;
        }
        EXPECT_EQ(i, c.int32);
        EXPECT_EQ(u, c.uint32);
        EXPECT_EQ(s, c.uint16);
        EXPECT_EQ(z, static_cast<ssize_t>(c.int32));
    }
    EXPECT_EQ(takeException(), "") << "failures raise nothing";
}

// Number arguments are read half by half; every value reads as before.
TEST_F(ConversionsTest, NumberIntakeTellsIntegersFromEveryOtherValue)
{
    struct Case {
        const char* source;
        bool int32;
        double number;
    };
    const Case cases[] = {
        {"0", true, 0},
        {"-1", true, -1},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483648.0},
        {"2147483648", false, 2147483648.0},
        {"1.5", false, 1.5},
        {"-0", false, -0.0},
        {"true", false, 1},
        {"null", false, 0},
        {"'7'", false, 7},
        {"({valueOf: function () { return 4; }})", false, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        JS::RootedValue v(cx, value(c.source));
        int32_t integer = 99;
        EXPECT_EQ(jsb_int32_argument(v, &integer), c.int32);
        if (c.int32) {
            EXPECT_EQ(integer, static_cast<int32_t>(c.number));
        }
        double number = 99;
        ASSERT_TRUE(jsb_number_intake(cx, v, &number));
        EXPECT_EQ(number, c.number);
        EXPECT_EQ(std::signbit(number), std::signbit(c.number));
    }
    JS::RootedValue nan(cx, value("NaN"));
    double number = 0;
    ASSERT_TRUE(jsb_number_intake(cx, nan, &number));
    EXPECT_TRUE(std::isnan(number));
}

TEST_F(ConversionsTest, ThrowingToNumberLeavesItsException)
{
    JS::RootedValue v(cx, value("({valueOf: function () { throw new Error('no number'); }})"));
    int32_t i = 0;
    EXPECT_FALSE(jsval_to_int32(cx, v, &i));
    EXPECT_EQ(takeException(), "Error: no number");
}

TEST_F(ConversionsTest, SixtyFourBitIntegersTravelAsText)
{
    struct Case {
        const char* source;
        long expected;
    };
    const Case cases[] = {{"'123abc'", 123}, {"'abc'", 0}, {"3.7", 3}, {"1e21", 1}, {"'-9223372036854775807'", -9223372036854775807L},
                          {"'99999999999999999999'", 9223372036854775807L}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        JS::RootedValue v(cx, value(c.source));
        long n = -1;
        long long ll = -1;
        size_t size = 1;
        EXPECT_TRUE(jsval_to_long(cx, v, &n));
        EXPECT_TRUE(jsval_to_long_long(cx, v, &ll));
        EXPECT_TRUE(jsval_to_size_t(cx, v, &size));
        EXPECT_EQ(n, c.expected);
        EXPECT_EQ(ll, c.expected);
    }
    JS::RootedValue v(cx, value("1"));
    EXPECT_FALSE(jsval_to_size_t(cx, v, nullptr));

    JS::RootedValue text(cx, long_to_jsval(cx, 1));
    EXPECT_TRUE(isTrue("argument === '1'", text));
    text = long_long_to_jsval(cx, -9000000000LL);
    EXPECT_TRUE(isTrue("argument === '-9000000000'", text));
    JS::RootedValue wrapped(cx, ssize_to_jsval(cx, static_cast<ssize_t>(4294967296LL)));
    EXPECT_TRUE(isTrue("argument === 0", wrapped));
    JS::RootedValue big(cx, uint32_to_jsval(cx, 4294967295u));
    EXPECT_TRUE(big.isDouble());
    EXPECT_EQ(big.toDouble(), 4294967295.0);
}

TEST_F(ConversionsTest, StringsInAndOut)
{
    std::string text;
    JS::RootedValue v(cx, value("true"));
    EXPECT_FALSE(jsval_to_std_string(cx, v, &text));
    v = value("({})");
    EXPECT_FALSE(jsval_to_std_string(cx, v, &text));
    v = value("5");
    EXPECT_TRUE(jsval_to_std_string(cx, v, &text));
    EXPECT_EQ(text, "5");
    v = value("'\\u00e9\\u4e2d\\ud83d\\ude00'");
    EXPECT_TRUE(jsval_to_std_string(cx, v, &text));
    EXPECT_EQ(text, "\xc3\xa9\xe4\xb8\xad\xf0\x9f\x98\x80") << "UTF-16 in, UTF-8 out";

    const char* chars = nullptr;
    v = JS::UndefinedValue();
    EXPECT_TRUE(jsval_to_charptr(cx, v, &chars));
    EXPECT_STREQ(chars, "undefined");

    EXPECT_TRUE(c_string_to_jsval(cx, nullptr).isNull());
    JS::RootedValue out(cx, c_string_to_jsval(cx, ""));
    EXPECT_TRUE(isTrue("argument === ''", out));
    EXPECT_TRUE(c_string_to_jsval(cx, "\xff\xfe").isNull()) << "invalid UTF-8";
    out = c_string_to_jsval(cx, "abc", 2);
    EXPECT_TRUE(isTrue("argument === 'abc'", out)) << "the text is read to its zero byte";
    out = std_string_to_jsval(cx, std::string("ab\0cd", 5));
    EXPECT_TRUE(isTrue("argument === 'ab'", out));
    out = std_string_to_jsval(cx, "\xe4\xb8\xad");
    EXPECT_TRUE(isTrue("argument === '\\u4e2d'", out));

    // The whole forms keep every character by length; a lone surrogate has no UTF-8 form.
    v = value("'a\\0\\u00e9\\ud800\\0'");
    EXPECT_TRUE(jsval_to_whole_std_string(cx, v, &text));
    EXPECT_EQ(text, std::string("a\0\xc3\xa9\xef\xbf\xbd\0", 8));
    v = value("({})");
    EXPECT_FALSE(jsval_to_whole_std_string(cx, v, &text));
    out = whole_std_string_to_jsval(cx, std::string("ab\0\xe4\xb8\xad\0", 7));
    EXPECT_TRUE(isTrue("argument === 'ab\\0\\u4e2d\\0'", out));
    EXPECT_TRUE(whole_std_string_to_jsval(cx, std::string("a\0\xff", 3)).isNull()) << "invalid UTF-8";
    EXPECT_FALSE(JS_IsExceptionPending(cx));
    out = whole_std_string_to_jsval(cx, std::string());
    EXPECT_TRUE(isTrue("argument === ''", out));

    JSUtf8String empty;
    v = value("42");
    empty.setValue(v, cx);
    EXPECT_STREQ(empty.get(), "");
}

TEST_F(ConversionsTest, OpaqueValuesAreHandlesNotAddresses)
{
    int a = 0;
    int b = 0;
    JS::RootedValue first(cx, opaque_to_jsval(cx, &a));
    JS::RootedValue second(cx, opaque_to_jsval(cx, &b));
    JS::RootedValue again(cx, opaque_to_jsval(cx, &a));
    void* out = nullptr;
    EXPECT_TRUE(jsval_to_opaque(cx, first, &out));
    EXPECT_EQ(out, &a);
    EXPECT_TRUE(jsval_to_opaque(cx, second, &out));
    EXPECT_EQ(out, &b);
    EXPECT_TRUE(isTrue("argument instanceof Uint32Array && argument.length === 2", first));
    JS::RootedObject global(cx, core->getGlobalObject());
    JS_SetProperty(cx, global, "firstHandle", first);
    EXPECT_TRUE(isTrue("argument[0] === firstHandle[0] && argument[1] === firstHandle[1]", again));

    const uint64_t address = reinterpret_cast<uint64_t>(&a);
    const std::string forged = "new Uint32Array([" + std::to_string(address >> 32) + ", " +
                               std::to_string(address & 0xffffffffu) + "])";
    JS::RootedValue fake(cx, value(forged.c_str()));
    out = nullptr;
    EXPECT_FALSE(jsval_to_opaque(cx, fake, &out)) << "an address is not a handle";
    EXPECT_EQ(takeException(), "Error: Unknown opaque handle");

    struct Case {
        const char* source;
        const char* message;
    };
    const Case cases[] = {{"new Uint32Array(3)", "Invalid Typed Array length"},
                          {"null", "Not a TypedArray object"},
                          {"({})", "Not a TypedArray object"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        JS::RootedValue v(cx, value(c.source));
        EXPECT_FALSE(jsval_to_opaque(cx, v, &out));
        EXPECT_EQ(takeException(), std::string("Error: ") + c.message);
    }
    JS::RootedValue zero(cx, value("new Float64Array(1)"));
    EXPECT_TRUE(jsval_to_opaque(cx, zero, &out)) << "eight bytes of any view, handle 0";
    EXPECT_EQ(out, nullptr);
}

TEST_F(ConversionsTest, TypedArrayData)
{
    int32_t count = 0;
    void* data = nullptr;
    std::vector<unsigned char> storage;
    JS::RootedValue v(cx, value("new Float32Array(4)"));
    EXPECT_TRUE(JSB_get_arraybufferview_dataptr(cx, v, &count, &data));
    EXPECT_EQ(count, 16) << "bytes";
    EXPECT_TRUE(JSB_jsval_typedarray_to_dataptr(cx, v, &count, &data, js::Scalar::Float32, &storage));
    EXPECT_EQ(count, 4) << "elements";
    EXPECT_FALSE(JSB_jsval_typedarray_to_dataptr(cx, v, &count, &data, js::Scalar::Int32, &storage));
    EXPECT_EQ(takeException(), "Error: TypedArray type different than expected type");
    v = value("new Float64Array(2)");
    EXPECT_FALSE(JSB_jsval_typedarray_to_dataptr(cx, v, &count, &data, js::Scalar::Float64, &storage));
    EXPECT_EQ(takeException(), "Error: Unsupported typedarray type");
    v = value("({})");
    EXPECT_FALSE(JSB_get_arraybufferview_dataptr(cx, v, &count, &data));
    EXPECT_EQ(takeException(), "Error: Not an ArrayBufferView object");
    EXPECT_FALSE(JSB_jsval_typedarray_to_dataptr(cx, v, &count, &data, js::Scalar::Int32, &storage));
    EXPECT_EQ(takeException(), "Error: Object shall be a TypedArray or Sequence");

    v = value("[1.5, -2, 3]");
    EXPECT_TRUE(JSB_jsval_typedarray_to_dataptr(cx, v, &count, &data, js::Scalar::Float32, &storage));
    ASSERT_EQ(count, 3);
    EXPECT_EQ(data, storage.data()) << "a plain array's elements are in the caller's storage";
    EXPECT_EQ(static_cast<float*>(data)[0], 1.5f);
    EXPECT_EQ(static_cast<float*>(data)[1], -2.0f);
    EXPECT_TRUE(JSB_jsval_typedarray_to_dataptr(cx, v, &count, &data, js::Scalar::Int32, &storage));
    EXPECT_EQ(static_cast<int32_t*>(data)[0], 1);
    EXPECT_FALSE(JSB_jsval_typedarray_to_dataptr(cx, v, &count, &data, js::Scalar::Uint8, &storage));
    EXPECT_EQ(takeException(), "Error: Unsupported typedarray type");
}

TEST_F(ConversionsTest, ValueTreesFromScript)
{
    vexel::ValueVector vector;
    JS::RootedValue v(cx, value("[1, null, 'a', true, undefined]"));
    ASSERT_TRUE(jsval_to_ValueVector(cx, v, &vector));
    ASSERT_EQ(vector.size(), 3u);
    EXPECT_EQ(vector[0].getType(), vexel::Value::Type::DOUBLE);
    EXPECT_EQ(vector[1].asString(), "a");
    EXPECT_EQ(vector[2].getType(), vexel::Value::Type::BOOLEAN);

    vexel::ValueMap map;
    v = value("({a: 1, b: [2, {c: 'x'}], d: null, 7: 'index'})");
    ASSERT_TRUE(jsval_to_ValueMap(cx, v, &map));
    EXPECT_EQ(map.size(), 2u) << "d is null and 7 is an array index";
    EXPECT_EQ(map["a"].asDouble(), 1.0);
    ASSERT_EQ(map["b"].getType(), vexel::Value::Type::VECTOR);
    EXPECT_EQ(map["b"].asValueVector()[1].asValueMap().at("c").asString(), "x");

    for (const char* notAnArray : {"({})", "null", "5"}) {
        vexel::ValueVector out;
        v = value(notAnArray);
        EXPECT_FALSE(jsval_to_ValueVector(cx, v, &out)) << notAnArray;
    }
    vexel::ValueMap empty;
    v = value("null");
    EXPECT_TRUE(jsval_to_ValueMap(cx, v, &empty));
    v = value("7");
    EXPECT_FALSE(jsval_to_ValueMap(cx, v, &empty));

    vexel::ValueMapIntKey intMap;
    v = value("({3: 'a', x: 'skipped', '-4': 'b', '05': 'not decimal'})");
    ASSERT_TRUE(jsval_to_ValueMapIntKey(cx, v, &intMap));
    EXPECT_EQ(intMap.size(), 2u);
    EXPECT_EQ(intMap[3].asString(), "a");
    EXPECT_EQ(intMap[-4].asString(), "b");

    vexel::Value cyclic;
    v = value("var loop = {name: 'loop'}; loop.self = loop; loop");
    EXPECT_TRUE(jsval_to_Value(cx, v, &cyclic)) << "a tree holding itself is cut, not followed forever";
    EXPECT_EQ(cyclic.asValueMap().at("name").asString(), "loop");
}

// Values shared between arrays and objects are converted again each time they are reached, so the
// values a conversion makes are counted that way, up to a limit.
TEST_F(ConversionsTest, ValueTreesAreBoundedInValuesMade)
{
    const long long limit = vexel::limits::kMaxScriptValueItems;
    const std::string refused = "Error: a value of more than " + std::to_string(limit) +
                                " items (shared ones counted each time they are reached) is beyond what a conversion makes";
    vexel::ValueVector vector;
    JS::RootedValue v(cx, value(("new Array(" + std::to_string(limit) + ").fill(7)").c_str()));
    ASSERT_TRUE(jsval_to_ValueVector(cx, v, &vector));
    EXPECT_EQ(static_cast<long long>(vector.size()), limit);

    const std::string overLimit = "new Array(" + std::to_string(limit + 1) + ").fill(7)";
    const std::string sharedTree = "(function () { var a = [1]; for (var i = 0; i < 20; ++i) a = [a, a]; return a; })()";
    const std::string heldTwice = "(function () { var o = {n: 1}; o.a = o; o.b = o; return [o]; })()";
    for (const std::string& source : {overLimit, sharedTree, heldTwice}) {
        SCOPED_TRACE(source);
        v = value(source.c_str());
        vexel::ValueVector asVector;
        EXPECT_FALSE(jsval_to_ValueVector(cx, v, &asVector));
        EXPECT_EQ(takeException(), refused);
        vexel::Value asValue;
        EXPECT_FALSE(jsval_to_Value(cx, v, &asValue));
        EXPECT_EQ(takeException(), refused);
        EXPECT_TRUE(asValue.isNull()) << "nothing is built";
        vexel::ValueVector asArguments;
        EXPECT_FALSE(jsvals_variadic_to_ValueVector(cx, v.address(), 1, &asArguments));
        EXPECT_EQ(takeException(), refused);
    }
    v = value("(function () { var o = {n: 1}; o.a = o; o.b = o; return o; })()");
    vexel::ValueMap map;
    EXPECT_FALSE(jsval_to_ValueMap(cx, v, &map));
    EXPECT_EQ(takeException(), refused);
    vexel::ValueMapIntKey intMap;
    v = value(("({1: " + sharedTree + "})").c_str());
    EXPECT_FALSE(jsval_to_ValueMapIntKey(cx, v, &intMap));
    EXPECT_EQ(takeException(), refused);
}

TEST_F(ConversionsTest, ValueTreesToScript)
{
    JS::RootedValue out(cx, Value_to_jsval(cx, vexel::Value(3)));
    EXPECT_TRUE(out.isInt32());
    EXPECT_TRUE(Value_to_jsval(cx, vexel::Value(static_cast<unsigned char>(1))).isNull());
    out = Value_to_jsval(cx, vexel::Value(std::nan("")));
    EXPECT_TRUE(isTrue("isNaN(argument)", out));

    vexel::ValueMap map{{"k", vexel::Value(2)}, {"", vexel::Value(1)}};
    out = ValueMap_to_jsval(cx, map);
    EXPECT_TRUE(isTrue("Array.isArray(argument) && argument.length === 0 && argument.k === 2 && "
                       "Object.keys(argument).length === 1",
                       out));
    vexel::ValueMapIntKey intMap{{5, vexel::Value("x")}};
    out = ValueMapIntKey_to_jsval(cx, intMap);
    EXPECT_TRUE(isTrue("argument.length === 6 && argument[5] === 'x'", out));
    vexel::ValueVector vector{vexel::Value(true), vexel::Value(), vexel::Value(vexel::ValueVector{vexel::Value(1.5)})};
    out = ValueVector_to_jsval(cx, vector);
    EXPECT_TRUE(isTrue("argument.length === 3 && argument[0] === true && argument[1] === undefined && "
                       "argument[2][0] === 1.5",
                       out));
}

// An array may declare any length: no conversion sizes storage or a loop by one it has not bounded,
// and each refuses one beyond its bound with an error the script can catch.
TEST_F(ConversionsTest, DeclaredArrayLengthsAreBounded)
{
    const char* const huge = "(function () { var a = []; a.length = 4294967295; return a; })()";
    const std::string refused = "Error: array length 4294967295 is beyond the " +
                                std::to_string(vexel::limits::kMaxScriptArrayLength) + " elements a conversion reads";
    JS::RootedValue v(cx, value(huge));
    std::vector<std::string> strings;
    EXPECT_FALSE(jsval_to_std_vector_string(cx, v, &strings));
    EXPECT_EQ(takeException(), refused);
    std::vector<int> ints;
    EXPECT_FALSE(jsval_to_std_vector_int(cx, v, &ints));
    EXPECT_EQ(takeException(), refused);
    std::vector<float> floats;
    EXPECT_FALSE(jsval_to_std_vector_float(cx, v, &floats));
    EXPECT_EQ(takeException(), refused);
    int32_t count = 0;
    void* data = nullptr;
    std::vector<unsigned char> storage;
    EXPECT_FALSE(JSB_jsval_typedarray_to_dataptr(cx, v, &count, &data, js::Scalar::Float32, &storage));
    EXPECT_EQ(takeException(), refused);
    vexel::Vec2* points = nullptr;
    int pointCount = 0;
    EXPECT_FALSE(jsval_to_Point_array(cx, v, &points, &pointCount));
    EXPECT_EQ(takeException(), refused);
    vexel::ValueVector values;
    EXPECT_FALSE(jsval_to_ValueVector(cx, v, &values));
    EXPECT_EQ(takeException(), refused);

    // Within the bound a sparse array converts what it holds.
    v = value("(function () { var a = [1, 2]; a.length = 5; return a; })()");
    floats.clear();
    EXPECT_FALSE(jsval_to_std_vector_float(cx, v, &floats)) << "holes are no numbers";
    EXPECT_EQ(takeException(), "Error: not supported type in array");
    v = value("[{x: 1, y: 2}, {x: 3, y: 4}]");
    ASSERT_TRUE(jsval_to_Point_array(cx, v, &points, &pointCount));
    EXPECT_EQ(pointCount, 2);
    EXPECT_EQ(points[1], vexel::Vec2(3, 4));
    delete[] points;
}

TEST_F(ConversionsTest, StandardContainers)
{
    std::vector<int> ints;
    JS::RootedValue v(cx, value("[1.9, -1.9, '3']"));
    EXPECT_FALSE(jsval_to_std_vector_int(cx, v, &ints));
    EXPECT_EQ(takeException(), "Error: not supported type in array");
    v = value("[1.9, -1.9, 1e10]");
    ints.clear();
    ASSERT_TRUE(jsval_to_std_vector_int(cx, v, &ints));
    EXPECT_EQ(ints, (std::vector<int>{1, -1, 2147483647}));

    std::vector<std::string> strings;
    v = value("[]");
    EXPECT_TRUE(jsval_to_std_vector_string(cx, v, &strings));
    EXPECT_TRUE(strings.empty());
    v = value("['a', 2]");
    EXPECT_FALSE(jsval_to_std_vector_string(cx, v, &strings));
    EXPECT_EQ(takeException(), "Error: not supported type in array");

    std::vector<float> floats;
    v = value("[0.5, 2]");
    ASSERT_TRUE(jsval_to_std_vector_float(cx, v, &floats));
    JS::RootedValue out(cx, std_vector_float_to_jsval(cx, floats));
    EXPECT_TRUE(isTrue("argument.length === 2 && argument[0] === 0.5 && argument[1] === 2", out));
    out = std_vector_string_to_jsval(cx, {"x", "y"});
    EXPECT_TRUE(isTrue("argument.join() === 'x,y'", out));

    std::map<std::string, std::string> pairs;
    v = value("({a: 'x', b: 2})");
    ASSERT_TRUE(jsval_to_std_map_string_string(cx, v, &pairs));
    EXPECT_EQ(pairs, (std::map<std::string, std::string>{{"a", "x"}}));

    vexel::ValueVector variadic;
    JS::RootedValueArray<3> args(cx);
    args[0].setInt32(1);
    args[1].setNull();
    args[2].setBoolean(false);
    EXPECT_TRUE(jsvals_variadic_to_ValueVector(cx, args.begin(), 3, &variadic));
    EXPECT_EQ(variadic.size(), 2u);
}
