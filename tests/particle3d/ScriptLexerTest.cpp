#include <gtest/gtest.h>

#include <string>

#include "extensions/particle3d/VXPUScriptLexer.h"

using namespace vexel;

namespace {

const char* typeName(PUScriptTokenType type)
{
    switch (type) {
    case TOKEN_OPEN_BRACE: return "OPEN";
    case TOKEN_CLOSE_BRACE: return "CLOSE";
    case TOKEN_COLON: return "COLON";
    case TOKEN_VARIABLE: return "VAR";
    case TOKEN_WORD: return "WORD";
    case TOKEN_QUOTE: return "QUOTE";
    case TOKEN_NEWLINE: return "NL";
    }
    return "?";
}

// Each token as TYPE(lexeme)@line, newlines without their lexeme, separated by blanks.
std::string tokenize(const std::string& text, std::string* printed = nullptr)
{
    PUScriptTokenList tokens;
    testing::internal::CaptureStdout();
    PUScriptLexer().tokenize(text, "a.pu", tokens);
    std::string out = testing::internal::GetCapturedStdout();
    if (printed) *printed = out;
    std::string listed;
    for (PUScriptToken* token : tokens) {
        if (!listed.empty()) listed += ' ';
        listed += typeName(token->type);
        if (token->type != TOKEN_NEWLINE) listed += "(" + token->lexeme + ")";
        listed += "@" + std::to_string(token->line);
        EXPECT_EQ(token->file, "a.pu");
        delete token;
    }
    return listed;
}

struct LexCase {
    const char* name;
    std::string text;
    std::string tokens;
};

} // namespace

TEST(ScriptLexer, SplitsTextIntoTokens)
{
    const LexCase cases[] = {
        {"statement and block", "emitter Box\n{\n}", "WORD(emitter)@1 WORD(Box)@1 NL@1 OPEN({)@2 NL@2 CLOSE(})@3"},
        {"empty lines are one newline", "a\n\n\n\nb", "WORD(a)@1 NL@1 WORD(b)@5"},
        {"CR LF counts one line each", "a\r\n\r\nb\r\nc", "WORD(a)@1 NL@1 WORD(b)@3 NL@3 WORD(c)@4"},
        {"lone CR ends a line", "a\rb", "WORD(a)@1 NL@1 WORD(b)@2"},
        {"quoted string keeps its quotes", "a \"x y\" b", "WORD(a)@1 QUOTE(\"x y\")@1 WORD(b)@1"},
        {"escaped quote continues the string", "\"a\\\"b\"", "QUOTE(\"a\"b\")@1"},
        {"backslash n stays two characters", "\"a\\nb\"", "QUOTE(\"a\\nb\")@1"},
        {"two backslashes give one", "\"a\\\\nb\"", "QUOTE(\"a\\nb\")@1"},
        {"newline inside a quote is kept and counted", "\"a\nb\" c", "QUOTE(\"a\nb\")@2 WORD(c)@2"},
        {"variable, colon, word", "$var:value", "VAR($var)@1 COLON(:)@1 WORD(value)@1"},
        {"lone dollar is a variable", "$ a", "VAR($)@1 WORD(a)@1"},
        {"line comment swallows its newline", "rate 10 // fast\nsize 2", "WORD(rate)@1 WORD(10)@1 WORD(size)@2 WORD(2)@2"},
        {"block comment", "a /* b\n c */ d", "WORD(a)@1 WORD(d)@2"},
        {"slash star slash is a whole comment", "/*/ a", "WORD(a)@1"},
        {"slash right after a block comment opens another", "/* x *//y\nz", "WORD(z)@2"},
        {"comment starts only at a token", "a//b c", "WORD(a//b)@1 WORD(c)@1"},
        {"marks end a word", "name{", "WORD(name)@1 OPEN({)@1"},
        {"a word may begin with a mark", "{name }", "WORD({name)@1 CLOSE(})@1"},
        {"slash between blanks is a word", "a / b", "WORD(a)@1 WORD(/)@1 WORD(b)@1"},
        {"slash starts a word", "/x", "WORD(/x)@1"},
        {"last word without a newline", "end", "WORD(end)@1"},
        {"lone slash at the end is dropped", "a /", "WORD(a)@1"},
        {"a zero byte is an ordinary character", std::string("a\0b c", 5), std::string("WORD(a\0b)@1 WORD(c)@1", 21)},
        {"tabs separate", "a\tb", "WORD(a)@1 WORD(b)@1"},
        {"empty text", "", ""},
        {"leading newline is a token", "\na", "NL@1 WORD(a)@2"},
    };
    for (const LexCase& c : cases) {
        EXPECT_EQ(tokenize(c.text), c.tokens) << c.name;
    }
}

TEST(ScriptLexer, OpenQuoteAtTheEndPrintsExceptionAndIsLost)
{
    std::string printed;
    EXPECT_EQ(tokenize("a \"open", &printed), "WORD(a)@1");
    EXPECT_EQ(printed, "Exception\n");
    EXPECT_EQ(tokenize("\"closed\\\"", &printed), "");
    EXPECT_EQ(printed, "Exception\n");
}

TEST(ScriptLexer, BoundsTokenLength)
{
    std::string printed;
    std::string longWord(PUScriptLexer::MAX_TOKEN_BYTES + 10, 'x');
    EXPECT_EQ(tokenize("a " + longWord + " b", &printed), "WORD(a)@1 WORD(b)@1");
    EXPECT_NE(printed.find("token longer than"), std::string::npos);
    std::string longest(PUScriptLexer::MAX_TOKEN_BYTES, 'y');
    EXPECT_EQ(tokenize(longest), "WORD(" + longest + ")@1");
}
