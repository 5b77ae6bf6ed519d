#include <gtest/gtest.h>

#include <string>

#include "extensions/particle3d/VXPUScriptParser.h"

using namespace vexel;

namespace {

const char* kindName(PUConcreteNodeType type)
{
    switch (type) {
    case CONCRETE_VARIABLE: return "var";
    case CONCRETE_SET: return "set";
    case CONCRETE_WORD: return "w";
    case CONCRETE_IMPORT: return "import";
    case CONCRETE_QUOTE: return "q";
    case CONCRETE_OPEN_BRACE: return "open";
    case CONCRETE_CLOSE_BRACE: return "close";
    case CONCRETE_COLON: return "colon";
    }
    return "?";
}

// kind:text, children in brackets; roots separated by blanks.
std::string dump(const PUConcreteNodeList& nodes, const PUConcreteNode* parent)
{
    std::string out;
    for (const PUConcreteNode* node : nodes) {
        EXPECT_EQ(node->parent, parent) << node->token;
        if (!out.empty()) out += ' ';
        out += std::string(kindName(node->type)) + ":" + node->token;
        if (!node->children.empty()) out += "[" + dump(node->children, node) + "]";
    }
    return out;
}

struct Parsed {
    std::string tree;
    std::string printed;
    int firstLine = 0;
};

Parsed parse(const std::string& text)
{
    PUScriptTokenList tokens;
    PUConcreteNodeList roots;
    testing::internal::CaptureStdout();
    PUScriptLexer().tokenize(text, "p.pu", tokens);
    PUScriptParser().parse(roots, tokens);
    Parsed parsed;
    parsed.printed = testing::internal::GetCapturedStdout();
    parsed.tree = dump(roots, nullptr);
    if (!roots.empty()) parsed.firstLine = roots.front()->line;
    for (PUConcreteNode* root : roots) delete root;
    for (PUScriptToken* token : tokens) delete token;
    return parsed;
}

struct ParseCase {
    const char* text;
    const char* tree;
    const char* printed;
};

} // namespace

TEST(ScriptParser, BuildsStatementsAndBlocks)
{
    const ParseCase cases[] = {
        {"system sys1\n{\n}\n", "w:system[w:sys1 open:{ close:}]", ""},
        {"emission_rate 10\n", "w:emission_rate[w:10]", ""},
        {"affector Box : base\n{\n}", "w:affector[w:Box colon::[w:base] open:{ close:}]", ""},
        {"technique\n{\n  emission_rate 10\n  size 2\n}\n",
         "w:technique[open:{[w:emission_rate[w:10] w:size[w:2]] close:}]", ""},
        {"technique { emission_rate 10 }", "w:technique[open:{[w:emission_rate[w:10]] close:}]", ""},
        {"emission_rate 10\n{\n}", "w:emission_rate[w:10 open:{ close:}]", ""},
        {"a \"q x\" $v", "w:a[q:q x var:$v]", ""},
        {"a : \"base one\" two\n", "w:a[colon::[q:\"base one\" w:two]]", ""},
        {"a :\n\n b\n", "w:a[colon::[w:b]]", ""},
        {"\"lead\" $v name 1\n", "w:name[w:1]", ""},
        {"import a from b\n", "import:import[w:a w:b]", ""},
        {"import a x b\n", "import:import[w:a w:b]", ""},
        {"import \"a.pu\" from \"b\"\n", "import:import[q:a.pu q:b]", ""},
        {"import a\nb c d\n", "import:import[w:a w:b] w:c[w:d]", ""},
        {"import { from b", "import:import[q: w:b]", "Except,expected import target at line :1,ScriptParser::parse"},
        {"set $speed 10\n", "set:set[var:$speed w:10]", ""},
        {"set speed 10\n", "set:set[var:speed w:10]", "Exception"},
        {"set $v {\n", "set:set[var:$v q:]", "expected variable value at line 1 ScriptParser::parse\n"},
        {"}\n", "close:}", ""},
        {"a {\n}\n}\nb", "w:a[open:{ close:}] close:} w:b", ""},
        {"a {\n b 1\n", "w:a[open:{[w:b[w:1]]]", ""},
        {"a :", "w:a[colon::]", "expected object identifier at line 1 ScriptParser::parse\n"},
        {"a : {\n}", "w:a[colon:: open:{ close:}]", "expected object identifier at line 1 ScriptParser::parse\n"},
        {"import", "import:import", "Except,expected import target at line :1,ScriptParser::parseexpected import source at line :1,ScriptParser::parse"},
        {"import a", "import:import[w:a]", "expected import source at line :1,ScriptParser::parse"},
        {"set", "set:set", "Exceptionexpected variable value at line 1 ScriptParser::parse\n"},
    };
    for (const ParseCase& c : cases) {
        Parsed parsed = parse(c.text);
        EXPECT_EQ(parsed.tree, c.tree) << c.text;
        EXPECT_EQ(parsed.printed, c.printed) << c.text;
    }
}

TEST(ScriptParser, NodesTakeFileAndLineFromTheirTokens)
{
    PUScriptTokenList tokens;
    PUConcreteNodeList roots;
    PUScriptLexer().tokenize("\n\nsystem s\n{\n rate 3\n}\n", "dir/x.pu", tokens);
    PUScriptParser().parse(roots, tokens);
    ASSERT_EQ(roots.size(), 1u);
    const PUConcreteNode* system = roots.front();
    EXPECT_EQ(system->file, "dir/x.pu");
    EXPECT_EQ(system->line, 3);
    const PUConcreteNode* brace = *std::next(system->children.begin());
    EXPECT_EQ(brace->line, 4);
    EXPECT_EQ(brace->children.front()->line, 5);
    EXPECT_EQ(system->children.back()->line, 6);
    for (PUConcreteNode* root : roots) delete root;
    for (PUScriptToken* token : tokens) delete token;
}

TEST(ScriptParser, BoundsNesting)
{
    std::string deep;
    for (int i = 0; i < PUScriptParser::MAX_NESTING + 5; ++i) deep += "a {\n";
    Parsed parsed = parse(deep + "leaf 1\n");
    EXPECT_NE(parsed.printed.find("nested deeper than"), std::string::npos);
    EXPECT_EQ(parsed.tree.find("leaf"), std::string::npos);

    std::string allowed;
    for (int i = 0; i < PUScriptParser::MAX_NESTING; ++i) allowed += "a {\n";
    parsed = parse(allowed + "leaf 1\n");
    EXPECT_EQ(parsed.printed, "");
    EXPECT_NE(parsed.tree.find("w:leaf[w:1]"), std::string::npos);
}
