#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "extensions/particle3d/VXPUScriptTranslator.h"
#include "tests/particle3d/ParticleScriptTestSupport.h"

using namespace vexel;

namespace {

// A property node holding one atom per value.
struct PropertyOf {
    explicit PropertyOf(const std::vector<std::string>& values) : node(nullptr)
    {
        node.name = "p";
        for (const std::string& value : values) {
            auto* atom = new PUAtomAbstractNode(&node);
            atom->value = value;
            node.values.push_back(atom);
        }
    }
    PUPropertyAbstractNode node;
};

struct AtomOf {
    explicit AtomOf(const std::string& text) : node(nullptr) { node.value = text; }
    PUAtomAbstractNode node;
};

const PUAtomAbstractNode& atom(const std::string& value)
{
    static std::vector<std::unique_ptr<AtomOf>> atoms;
    atoms.emplace_back(new AtomOf(value));
    return atoms.back()->node;
}

} // namespace

TEST(ScriptTranslator, ReadsNumbersAsSscanfDoes)
{
    struct Case {
        const char* text;
        bool isFloat;
        float floatValue;
        bool isInt;
        int intValue;
        bool isUInt;
        unsigned uintValue;
    };
    const Case cases[] = {
        {"2.5", true, 2.5f, true, 2, true, 2u},
        {" 2.5", true, 2.5f, true, 2, true, 2u},
        {"2.5abc", true, 2.5f, true, 2, true, 2u},
        {"12.7", true, 12.7f, true, 12, true, 12u},
        {"-1", true, -1.0f, true, -1, true, 4294967295u},
        {"abc", false, 0, false, 0, false, 0},
        {"", false, 0, false, 0, false, 0},
    };
    for (const Case& c : cases) {
        float f = 0;
        int i = 0;
        unsigned u = 0;
        EXPECT_EQ(PUScriptTranslator::getFloat(atom(c.text), &f), c.isFloat) << c.text;
        EXPECT_EQ(PUScriptTranslator::getInt(atom(c.text), &i), c.isInt) << c.text;
        EXPECT_EQ(PUScriptTranslator::getUInt(atom(c.text), &u), c.isUInt) << c.text;
        if (c.isFloat) {
            EXPECT_FLOAT_EQ(f, c.floatValue) << c.text;
        }
        if (c.isInt) {
            EXPECT_EQ(i, c.intValue) << c.text;
        }
        if (c.isUInt) {
            EXPECT_EQ(u, c.uintValue) << c.text;
        }
    }
    // Only atoms are values.
    PropertyOf property({"1"});
    float f = 0;
    std::string text;
    bool flag = true;
    EXPECT_FALSE(PUScriptTranslator::getFloat(property.node, &f));
    EXPECT_FALSE(PUScriptTranslator::getString(property.node, &text));
    EXPECT_FALSE(PUScriptTranslator::getBoolean(property.node, &flag));
    EXPECT_TRUE(flag);
}

TEST(ScriptTranslator, AnyAtomIsABooleanTrueOnlyForTrue)
{
    const std::pair<const char*, bool> cases[] = {{"true", true}, {"True", false}, {"on", false}, {"1", false}, {"", false}};
    for (const auto& c : cases) {
        bool value = !c.second;
        EXPECT_TRUE(PUScriptTranslator::getBoolean(atom(c.first), &value)) << c.first;
        EXPECT_EQ(value, c.second) << c.first;
    }
}

TEST(ScriptTranslator, VectorReadersKeepWhatTheyReadBeforeAFailure)
{
    PropertyOf two({"1", "2"});
    Vec3 v(9, 9, 9);
    EXPECT_FALSE(PUScriptTranslator::getVector3(two.node.values.begin(), two.node.values.end(), &v));
    EXPECT_EQ(v, Vec3(1, 2, 9));

    PropertyOf four({"1", "2", "3", "4"});
    EXPECT_TRUE(PUScriptTranslator::getVector3(four.node.values.begin(), four.node.values.end(), &v));
    EXPECT_EQ(v, Vec3(1, 2, 3));

    PropertyOf broken({"5", "x", "7"});
    EXPECT_FALSE(PUScriptTranslator::getVector3(broken.node.values.begin(), broken.node.values.end(), &v));
    EXPECT_EQ(v, Vec3(5, 2, 3));

    PropertyOf identity({"1", "0", "0", "0"});
    Quaternion q(0.5f, 0.5f, 0.5f, 0.5f);
    EXPECT_TRUE(PUScriptTranslator::getQuaternion(identity.node.values.begin(), identity.node.values.end(), &q));
    EXPECT_EQ(q.w, 1);
    EXPECT_EQ(q.x, 0);

    PropertyOf colour({"0.1", "0.2", "0.3", "0.4"});
    Vec4 c;
    EXPECT_TRUE(PUScriptTranslator::getVector4(colour.node.values.begin(), colour.node.values.end(), &c));
    EXPECT_FLOAT_EQ(c.w, 0.4f);

    PropertyOf none({});
    Vec2 unchanged(3, 4);
    EXPECT_FALSE(PUScriptTranslator::getVector2(none.node.values.begin(), none.node.values.end(), &unchanged));
    EXPECT_EQ(unchanged, Vec2(3, 4));
}

TEST(ScriptTranslator, ValidatesPropertyValueForms)
{
    struct Case {
        std::vector<std::string> values;
        PUValueKind kind;
        bool valid;
    };
    const Case cases[] = {
        {{}, VALUE_SINGLE, false},
        {{"1.5"}, VALUE_FLOAT, true},
        {{"1.5", "2"}, VALUE_FLOAT, false},
        {{"x"}, VALUE_FLOAT, false},
        {{"anything"}, VALUE_BOOL, true},
        {{"true", "false"}, VALUE_BOOL, false},
        {{"7"}, VALUE_UINT, true},
        {{"-7"}, VALUE_INT, true},
        {{"q"}, VALUE_INT, false},
        {{"a"}, VALUE_SINGLE, true},
        {{"a", "b"}, VALUE_SINGLE, false},
        {{"1", "2"}, VALUE_VEC2, true},
        {{"1"}, VALUE_VEC2, false},
        {{"1", "2", "3"}, VALUE_VEC3, true},
        {{"1", "2", "3", "4"}, VALUE_VEC3, false},
        {{"1", "2", "3", "4"}, VALUE_VEC4, true},
        {{"1", "2", "3", "4", "5"}, VALUE_VEC4, false},
        {{"a", "b", "c"}, VALUE_COLOUR, true},
        {{"a", "b", "c", "d", "e"}, VALUE_COLOUR, false},
        {{"1", "0", "0", "0"}, VALUE_QUAT, true},
        {{"1", "0", "0"}, VALUE_QUAT, false},
        {{"whatever", "else"}, static_cast<PUValueKind>(42), true},
    };
    PUScriptTranslator translator;
    for (const Case& c : cases) {
        PropertyOf property(c.values);
        EXPECT_EQ(translator.validatePropertyValues(nullptr, &property.node, "p", c.kind), c.valid)
            << c.kind << " with " << c.values.size() << " values";
    }
    PropertyOf three({"a", "b", "c"});
    EXPECT_TRUE(translator.hasPropertyValues(nullptr, &three.node));
    EXPECT_TRUE(translator.isValueCountAtMost(nullptr, &three.node, "p", 3));
    EXPECT_FALSE(translator.isValueCountAtMost(nullptr, &three.node, "p", 2));
    EXPECT_TRUE(translator.isValueCountInRange(nullptr, &three.node, "p", 3, 4));
    EXPECT_FALSE(translator.isValueCountInRange(nullptr, &three.node, "p", 4, 5));
}

TEST(ScriptTranslator, DispatchSkipsAbstractObjects)
{
    PUAbstractNode* node = vexel_test::firstNodeOf("material abstract_one\n{\n}\n");
    ASSERT_NE(node, nullptr);
    auto* object = static_cast<PUObjectAbstractNode*>(node);
    object->isAbstract = true;
    PUScriptTranslator translator;
    translator.dispatchObject(PUScriptCompiler::getInstance(), node);
    EXPECT_EQ(node->builtObject, nullptr);
    object->isAbstract = false;
}
