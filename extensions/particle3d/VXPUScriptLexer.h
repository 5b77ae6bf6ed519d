#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace vexel {

enum PUScriptTokenType : int {
    TOKEN_OPEN_BRACE = 0,
    TOKEN_CLOSE_BRACE = 1,
    TOKEN_COLON = 2,
    TOKEN_VARIABLE = 3,
    TOKEN_WORD = 4,
    TOKEN_QUOTE = 5,
    TOKEN_NEWLINE = 6,
};

struct PUScriptToken {
    std::string lexeme; // a quoted string keeps its quote characters
    std::string file;
    PUScriptTokenType type = TOKEN_WORD;
    int line = 0;
};

using PUScriptTokenList = std::vector<PUScriptToken*>;

// Splits the text of a particle or material script into words, quoted strings, variables, the
// marks "{", "}" and ":", and newlines. Scripts are outside input: a text longer than
// MAX_SCRIPT_BYTES is cut there, and a token longer than MAX_TOKEN_BYTES is dropped with a message.
class PUScriptLexer {
public:
    static constexpr size_t MAX_SCRIPT_BYTES = 8u << 20;
    static constexpr size_t MAX_TOKEN_BYTES = 4096;

    void tokenize(const std::string& text, const std::string& source, PUScriptTokenList& tokens) const;
    void classifyToken(const std::string& lexeme, int line, const std::string& source, PUScriptTokenList& tokens) const;
};

} // namespace vexel
