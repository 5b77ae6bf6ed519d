#include <gtest/gtest.h>

#include <string>

#include "extensions/particle3d/VXPUScriptCompiler.h"
#include "tests/support/FileContents.h"
#include "tests/support/ScratchFolder.h"

using namespace vexel;

namespace {

// obj:class/name(values){children}, prop:name(values), atom:value; siblings separated by blanks.
std::string dump(const PUAbstractNodeList& nodes, const PUAbstractNode* parent);

std::string dumpNode(const PUAbstractNode* node)
{
    switch (node->nodeType) {
    case PU_ATOM_NODE: return static_cast<const PUAtomAbstractNode*>(node)->value;
    case PU_PROPERTY_NODE: {
        auto* property = static_cast<const PUPropertyAbstractNode*>(node);
        return "prop:" + property->name + "(" + dump(property->values, node) + ")";
    }
    case PU_OBJECT_NODE: {
        auto* object = static_cast<const PUObjectAbstractNode*>(node);
        return "obj:" + object->classWord + "/" + object->name + "(" + dump(object->values, node) + "){" +
               dump(object->children, node) + "}";
    }
    }
    return "?";
}

std::string dump(const PUAbstractNodeList& nodes, const PUAbstractNode* parent)
{
    std::string out;
    for (const PUAbstractNode* node : nodes) {
        EXPECT_EQ(node->parent, parent) << node->valueText();
        if (!out.empty()) out += ' ';
        out += dumpNode(node);
    }
    return out;
}

std::string writeScript(const std::string& name, const std::string& text)
{
    std::string path = vexel_test::ownFolder() + "/" + name;
    vexel_test::writeFileContents(path, text);
    return path;
}

struct CompileCase {
    const char* text;
    const char* nodes;
};

} // namespace

TEST(ScriptCompiler, TurnsStatementsIntoAbstractNodes)
{
    const CompileCase cases[] = {
        {"material m1 { }", "obj:material/m1(){}"},
        {"affector Box a1\n{\n mass_affector 2\n}", "obj:affector/Box(a1){prop:mass_affector(2)}"},
        {"emitter \"quoted name\" { }", "obj:emitter/(quoted name){}"},
        {"technique t : base { }", "obj:technique/t(:){}"},
        {"system s $v 3 { }", "obj:system/s($v 3){}"},
        {"import a from b\nset $v 1\n", "prop:import(a b) prop:set($v 1)"},
        {"}\n", "}"},
        {"technique t {\n rate 3\n", "prop:technique(t prop:{(prop:rate(3)))"},
        {"system s\n{\n technique\n {\n  renderer Billboard\n  {\n  }\n  quota 7\n }\n}\n",
         "obj:system/s(){obj:technique/(){obj:renderer/Billboard(){} prop:quota(7)}}"},
        {"a {\n word\n}", "obj:a/(){word}"},
    };
    for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i) {
        std::string path = writeScript("case" + std::to_string(i) + ".pu", cases[i].text);
        bool first = false;
        testing::internal::CaptureStdout();
        const PUAbstractNodeList* nodes = PUScriptCompiler::getInstance()->compile(path, &first);
        testing::internal::GetCapturedStdout();
        ASSERT_NE(nodes, nullptr) << cases[i].text;
        EXPECT_TRUE(first);
        EXPECT_EQ(dump(*nodes, nullptr), cases[i].nodes) << cases[i].text;
        for (const PUAbstractNode* node : *nodes) EXPECT_EQ(node->file, path);
    }
}

TEST(ScriptCompiler, CachesByFileName)
{
    std::string path = writeScript("cached.pu", "system s\n{\n}\n");
    bool first = false;
    const PUAbstractNodeList* nodes = PUScriptCompiler::getInstance()->compile(path, &first);
    ASSERT_NE(nodes, nullptr);
    EXPECT_TRUE(first);
    // A changed file is not read again: the cache keeps the first compilation.
    vexel_test::writeFileContents(path, "other o { }");
    EXPECT_EQ(PUScriptCompiler::getInstance()->compile(path, &first), nodes);
    EXPECT_FALSE(first);
    EXPECT_EQ(dump(*nodes, nullptr), "obj:system/s(){}");
}

TEST(ScriptCompiler, FileWithoutStatementsGivesNullEveryTime)
{
    std::string missing = vexel_test::ownFolder() + "/missing.pu";
    std::string comments = writeScript("comments.pu", "// nothing\n/* at */\n\n");
    for (const std::string& path : {missing, comments}) {
        bool first = false;
        EXPECT_EQ(PUScriptCompiler::getInstance()->compile(path, &first), nullptr) << path;
        EXPECT_TRUE(first);
        first = false;
        EXPECT_EQ(PUScriptCompiler::getInstance()->compile(path, &first), nullptr) << path;
        EXPECT_TRUE(first);
    }
    // Once the file holds a statement it compiles.
    vexel_test::writeFileContents(missing, "a 1\n");
    bool first = false;
    ASSERT_NE(PUScriptCompiler::getInstance()->compile(missing, &first), nullptr);
}

TEST(ScriptCompiler, DeepCopyKeepsTheTreeAndItsParents)
{
    std::string path = writeScript("copy.pu", "system s 1\n{\n technique t\n {\n  quota 4\n }\n}\n");
    const PUAbstractNodeList* nodes = PUScriptCompiler::getInstance()->compile(path, nullptr);
    ASSERT_NE(nodes, nullptr);
    PUAbstractNode* original = nodes->front();
    int marker = 0;
    original->builtObject = &marker;
    PUAbstractNode* copy = original->deepCopy();
    EXPECT_EQ(dumpNode(copy), dumpNode(original));
    EXPECT_EQ(copy->builtObject, &marker);
    EXPECT_EQ(copy->line, 1);
    auto* technique = static_cast<PUObjectAbstractNode*>(static_cast<PUObjectAbstractNode*>(copy)->children.front());
    EXPECT_EQ(technique->parent, copy);
    EXPECT_EQ(technique->line, 3);
    EXPECT_EQ(technique->children.front()->builtObject, nullptr);
    original->builtObject = nullptr;
    delete copy;
}
