#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "tests/renderer/LogCapture.h"
#include "vexel/core/VXLimits.h"
#include "vexel/core/VXProperties.h"
#include "vexel/math/VXMat4.h"
#include "vexel/math/VXQuaternion.h"
#include "vexel/math/VXVec2.h"
#include "vexel/math/VXVec3.h"
#include "vexel/math/VXVec4.h"
#include "tests/support/ScratchFolder.h"

using vexel::Properties;

namespace {

// Writes the text to a file of its own and loads it, with an optional "#ids" suffix.
std::unique_ptr<Properties> load(const std::string& text, const std::string& selection = "")
{
    static int counter = 0;
    const std::string dir = vexel_test::ownFolder("properties");
    const std::string path = dir + "/" + std::to_string(++counter) + ".material";
    std::ofstream(path, std::ios::binary) << text;
    return std::unique_ptr<Properties>(Properties::createNonRefCounted(path + selection));
}

std::vector<std::string> propertyNames(Properties* p)
{
    std::vector<std::string> names;
    p->rewind();
    while (const char* name = p->getNextProperty()) names.push_back(name);
    return names;
}

} // namespace

TEST(Properties, ReadsNamespacesPropertiesAndComments)
{
    auto root = load("// a comment\n"
                     "material hero\n"
                     "{\n"
                     "    formula = a = b\n"
                     "    /* a block comment\n"
                     "       skip = me\n"
                     "    */\n"
                     "    texture hero.png\n"
                     "    technique lit {\n"
                     "        pass first { }\n"
                     "        pass second\n"
                     "        {\n"
                     "            depth = 1\n"
                     "        }\n"
                     "    }\n"
                     "}\n");
    ASSERT_TRUE(root);
    EXPECT_STREQ(root->getNamespace(), "");
    Properties* material = root->getNextNamespace();
    ASSERT_NE(material, nullptr);
    EXPECT_STREQ(material->getNamespace(), "material");
    EXPECT_STREQ(material->getId(), "hero");
    EXPECT_STREQ(material->getString("formula"), "a = b");
    EXPECT_STREQ(material->getString("texture"), "hero.png");
    EXPECT_FALSE(material->exists("skip"));

    Properties* technique = material->getNamespace("lit");
    ASSERT_NE(technique, nullptr);
    Properties* first = technique->getNextNamespace();
    Properties* second = technique->getNextNamespace();
    ASSERT_NE(second, nullptr);
    EXPECT_STREQ(first->getId(), "first");
    EXPECT_EQ(first->getNextNamespace(), nullptr);
    EXPECT_EQ(first->getNextProperty(), nullptr);
    EXPECT_EQ(second->getInt("depth"), 1);
    EXPECT_EQ(technique->getNextNamespace(), nullptr);
    EXPECT_EQ(technique->getNextNamespace(), first);
    EXPECT_EQ(root->getNamespace("pass", true), first);
    EXPECT_EQ(root->getNamespace("second", false, false), nullptr);
}

TEST(Properties, BraceOnTheHeaderLineOrTheNextGiveTheSameTree)
{
    auto sameLine = load("a one {\n x = 1\n}\n");
    auto nextLine = load("a one\n{\n x = 1\n}\n");
    for (Properties* root : {sameLine.get(), nextLine.get()}) {
        ASSERT_NE(root, nullptr);
        Properties* a = root->getNamespace("one");
        ASSERT_NE(a, nullptr);
        EXPECT_STREQ(a->getNamespace(), "a");
        EXPECT_EQ(a->getInt("x"), 1);
        EXPECT_EQ(propertyNames(root), std::vector<std::string>{});
    }
}

TEST(Properties, SyntaxProblemsEndTheNamespaceEarly)
{
    // "broken =" has no value: the rest of inner is read by outer.
    auto root = load("outer {\n inner {\n a = 1\n broken =\n b = 2\n }\n c = 3\n}\n");
    ASSERT_TRUE(root);
    Properties* outer = root->getNamespace("outer", true);
    Properties* inner = root->getNamespace("inner", true);
    ASSERT_TRUE(outer && inner);
    EXPECT_EQ(propertyNames(inner), std::vector<std::string>{"a"});
    EXPECT_EQ(propertyNames(outer), (std::vector<std::string>{"b"}));
}

TEST(Properties, InheritsFromAParentAndOverrides)
{
    auto root = load("technique t {\n"
                     "  pass a {\n x = 1\n y = 2\n shader s {\n v = base\n }\n }\n"
                     "  pass b : a {\n y = 3\n shader s {\n f = mine\n }\n }\n"
                     "}\n");
    ASSERT_TRUE(root);
    Properties* b = root->getNamespace("b");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(propertyNames(b), (std::vector<std::string>{"x", "y"}));
    EXPECT_STREQ(b->getString("x"), "1");
    EXPECT_STREQ(b->getString("y"), "3");
    Properties* shader = b->getNamespace("s");
    ASSERT_NE(shader, nullptr);
    EXPECT_STREQ(shader->getString("v"), "base");
    EXPECT_STREQ(shader->getString("f"), "mine");
    EXPECT_EQ(b->getNextNamespace(), shader);
    EXPECT_EQ(b->getNextNamespace(), nullptr);
}

TEST(Properties, InheritanceLoopsAreCutNotFollowed)
{
    auto root = load("n a : b {\n x = 1\n}\nn b : a {\n y = 2\n}\nn c : c {\n z = 3\n}\n");
    ASSERT_TRUE(root);
    EXPECT_STREQ(root->getNamespace("a")->getString("y"), "2");
    EXPECT_STREQ(root->getNamespace("c")->getString("z"), "3");

    // A namespace inheriting from one nested inside it keeps what it has (and its nested one).
    auto nested = load("n outer : inner {\n x = 1\n m inner {\n y = 2\n k deeper {\n z = 3\n }\n }\n}\n");
    ASSERT_TRUE(nested);
    Properties* outer = nested->getNamespace("outer");
    ASSERT_NE(outer, nullptr);
    EXPECT_STREQ(outer->getString("x"), "1");
    EXPECT_EQ(outer->getString("y", nullptr), nullptr);
    ASSERT_NE(outer->getNamespace("inner"), nullptr);
    EXPECT_STREQ(outer->getNamespace("inner")->getString("y"), "2");
}

TEST(Properties, ANamespaceReplacedWhileItsHeirsAreResolvedIsStillThereToRead)
{
    // d inherits from base, which inherits from the b2 it lies in; resolving b2 (from b3) replaces
    // b2's children, base among them, while base and d are still being resolved.
    auto root = load("n d : base {\n}\nn b2 : b3 {\n n base : b2 {\n x = 1\n }\n}\nn b3 {\n c = 2\n}\n");
    ASSERT_TRUE(root);
    Properties* d = root->getNamespace("d", false, false);
    ASSERT_NE(d, nullptr);
    EXPECT_STREQ(d->getString("x"), "1");
    EXPECT_STREQ(d->getString("c"), "2");
    EXPECT_STREQ(root->getNamespace("b2", false, false)->getString("c"), "2");
}

TEST(Properties, SelectsANamespaceByIds)
{
    const std::string text = "material m {\n technique t {\n pass p {\n x = 7\n }\n }\n}\n";
    auto pass = load(text, "#m/t/p");
    ASSERT_TRUE(pass);
    EXPECT_STREQ(pass->getNamespace(), "pass");
    EXPECT_EQ(pass->getInt("x"), 7);
    EXPECT_FALSE(load(text, "#m/nothing"));
    EXPECT_FALSE(Properties::createNonRefCounted(""));
    auto missing = load("", "");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->getNextNamespace(), nullptr);
}

TEST(Properties, VariablesResolveThroughAncestors)
{
    auto root = load("${colour} = #ff0000\n"
                     "outer {\n"
                     "  tint = ${colour}\n"
                     "  inner {\n"
                     "    ${colour} = #00ff00\n"
                     "    tint = ${colour}\n"
                     "    other = ${unknown}\n"
                     "  }\n"
                     "}\n");
    ASSERT_TRUE(root);
    Properties* outer = root->getNamespace("outer", true);
    Properties* inner = root->getNamespace("inner", true);
    // Assigning an existing variable changes the definition nearest the root.
    EXPECT_STREQ(outer->getString("tint"), "#00ff00");
    EXPECT_STREQ(inner->getString("tint"), "#00ff00");
    EXPECT_STREQ(inner->getString("other", "fallback"), "fallback");
    EXPECT_STREQ(inner->getString("${colour}"), "#00ff00");
    inner->setVariable("fresh", "1");
    EXPECT_STREQ(inner->getVariable("fresh"), "1");
    EXPECT_EQ(outer->getVariable("fresh"), nullptr);
}

TEST(Properties, SetStringCursorAndRewind)
{
    auto root = load("n x {\n a = 1\n b = 2\n}\n");
    Properties* n = root->getNamespace("x");
    EXPECT_FALSE(n->setString(nullptr, "v"));
    EXPECT_STREQ(n->getNextProperty(), "a");
    EXPECT_TRUE(n->setString(nullptr, "10"));
    EXPECT_EQ(n->getInt(), 10);
    EXPECT_TRUE(n->setString("b", nullptr));
    EXPECT_STREQ(n->getString("b"), "");
    EXPECT_TRUE(n->setString("c", "3"));
    EXPECT_EQ(propertyNames(n), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(Properties, TypesAndTypedGetters)
{
    auto root = load("n x {\n"
                     " num = -0.5\n int = 3\n trailing = 2.\n lead = .5\n exp = 1e3\n plus = +1\n"
                     " v2 = 1,2\n v3 = 1,2,3\n v4 = 1,2,3,4\n"
                     " m = 1,0,0,0,0,1,0,0,0,0,1,0,5,6,7,1\n"
                     " colour = #ff0000\n flag = true\n nope = True\n"
                     " axis = 0,0,1,90\n"
                     "}\n");
    Properties* n = root->getNamespace("x");
    using Type = Properties::Type;
    const std::pair<const char*, Type> types[] = {
        {"num", Type::NUMBER},     {"int", Type::NUMBER},    {"trailing", Type::NUMBER}, {"lead", Type::STRING},
        {"exp", Type::STRING},     {"plus", Type::STRING},   {"v2", Type::VECTOR2},      {"v3", Type::VECTOR3},
        {"v4", Type::VECTOR4},     {"m", Type::MATRIX},      {"colour", Type::STRING},   {"missing", Type::NONE}};
    for (const auto& t : types) EXPECT_EQ(n->getType(t.first), t.second) << t.first;

    EXPECT_FLOAT_EQ(n->getFloat("num"), -0.5f);
    EXPECT_EQ(n->getLong("int"), 3);
    EXPECT_EQ(n->getInt("colour"), 0);
    EXPECT_TRUE(n->getBool("flag"));
    EXPECT_FALSE(n->getBool("nope", true));
    EXPECT_TRUE(n->getBool("missing", true));

    vexel::Vec2 v2;
    vexel::Vec3 v3;
    vexel::Vec4 v4;
    EXPECT_TRUE(n->getVec2("v2", &v2));
    EXPECT_EQ(v2.y, 2.0f);
    EXPECT_TRUE(n->getVec3("v3", &v3));
    EXPECT_EQ(v3.z, 3.0f);
    EXPECT_TRUE(n->getVec4("v4", &v4));
    EXPECT_EQ(v4.w, 4.0f);
    EXPECT_FALSE(n->getVec4("v2", &v4));
    EXPECT_EQ(v4, vexel::Vec4::ZERO);

    vexel::Mat4 m;
    EXPECT_TRUE(n->getMat4("m", &m));
    EXPECT_EQ(m.m[12], 5.0f);
    EXPECT_FALSE(n->getMat4("v4", &m));
    EXPECT_EQ(m.m[12], 0.0f);
    EXPECT_EQ(m.m[0], 1.0f);

    vexel::Quaternion q;
    EXPECT_TRUE(n->getQuaternionFromAxisAngle("axis", &q));
    EXPECT_NEAR(q.z, 0.70710677f, 1e-5f);
    EXPECT_NEAR(q.w, 0.70710677f, 1e-5f);
    EXPECT_FALSE(Properties::parseAxisAngle("1,2", &q));
    EXPECT_EQ(q.w, 1.0f);
}

TEST(Properties, ParsesColours)
{
    vexel::Vec3 rgb;
    EXPECT_TRUE(Properties::parseColor("#ff8000", &rgb));
    EXPECT_FLOAT_EQ(rgb.x, 1.0f);
    EXPECT_NEAR(rgb.y, 0.50196f, 1e-5f);
    EXPECT_FLOAT_EQ(rgb.z, 0.0f);
    EXPECT_FALSE(Properties::parseColor("ff8000", &rgb));
    EXPECT_EQ(rgb, vexel::Vec3::ZERO);
    vexel::Vec4 rgba;
    EXPECT_TRUE(Properties::parseColor("#ff800080", &rgba));
    EXPECT_NEAR(rgba.w, 0.50196f, 1e-5f);
    EXPECT_FALSE(Properties::parseColor("#ff8000", &rgba));
    EXPECT_FALSE(Properties::parseColor(nullptr, &rgba));
}

TEST(Properties, CloneIsDeepAndHasNoVariables)
{
    auto root = load("${v} = 1\nn x {\n a = ${v}\n c {\n b = 2\n }\n}\n");
    Properties* n = root->getNamespace("x");
    std::unique_ptr<Properties> copy(n->clone());
    n->setString("a", "changed");
    ASSERT_NE(copy->getNamespace("c", true), nullptr);
    EXPECT_STREQ(copy->getNamespace("c", true)->getString("b"), "2");
    EXPECT_STRNE(copy->getString("a"), "changed");
}

TEST(Properties, HostileFilesAreRefusedWithoutCrashing)
{
    std::string deep;
    for (int i = 0; i < 1000; ++i) deep += "n {\n";
    EXPECT_FALSE(load(deep));

    // Each level holds the one below it three times over through inheritance.
    std::string blowup = "l0 z0 {\n a = 1\n}\n";
    for (int i = 1; i < 30; ++i) {
        const std::string id = "z" + std::to_string(i);
        const std::string below = "z" + std::to_string(i - 1);
        blowup = "l " + id + " {\n" + blowup + " u u" + id + " : " + below + " {\n }\n v v" + id + " : " + below +
                 " {\n }\n}\n";
    }
    EXPECT_FALSE(load(blowup));

    std::string longLine(5000, 'x');
    auto root = load("n a {\n k = " + longLine + "\n}\n");
    ASSERT_TRUE(root);
    EXPECT_EQ(std::string(root->getNamespace("a")->getString("k")).size(), 2047u - 4u);
}

TEST(Properties, TheLimitCountsPropertiesAndTheCopiesInheritanceMakesOfThem)
{
    const long long limit = vexel::limits::kMaxPropertiesNodes;
    const auto base = [](long long properties) {
        std::string text = "base b\n{\n";
        for (long long i = 0; i < properties; ++i) text += "  p" + std::to_string(i) + " = 1\n";
        return text + "}\n";
    };
    const auto heirs = [](long long count) {
        std::string text;
        for (long long i = 0; i < count; ++i) text += "heir h" + std::to_string(i) + " : b\n{\n}\n";
        return text;
    };
    const struct {
        const char* what;
        std::string text;
        bool read;
    } cases[] = {
        // The root, one namespace and its properties.
        {"properties of one namespace at the limit", base(limit - 2), true},
        {"one property more", base(limit - 1), false},
        // 40 heirs of 200 properties each copy them all: 8,000 copies, 8,242 in all.
        {"copies inside the limit", base(200) + heirs(40), true},
        // 100 heirs would copy 20,000 of them, though the file holds 302 namespaces and properties.
        {"copies past the limit", base(200) + heirs(100), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture logs;
        auto root = load(c.text);
        EXPECT_EQ(root != nullptr, c.read);
        if (c.read) {
            EXPECT_TRUE(LogCapture::lines().empty());
            continue;
        }
        ASSERT_EQ(LogCapture::lines().size(), 1u);
        EXPECT_TRUE(logs.contains("more than 10000 namespaces and properties")) << LogCapture::lines()[0];
    }
    auto root = load(base(200) + heirs(40));
    ASSERT_TRUE(root);
    Properties* heir = root->getNamespace("h39");
    ASSERT_NE(heir, nullptr);
    EXPECT_STREQ(heir->getString("p199"), "1");
}
