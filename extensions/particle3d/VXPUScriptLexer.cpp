#include "extensions/particle3d/VXPUScriptLexer.h"

#include <cstdio>
#include <new>

namespace vexel {

namespace {

enum class LexState { Ready, LineComment, BlockComment, MaybeComment, Word, Variable, Quote };

bool isNewline(char c)
{
    return c == '\r' || c == '\n';
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool isMark(char c)
{
    return c == '{' || c == '}' || c == ':';
}

} // namespace

void PUScriptLexer::classifyToken(const std::string& lexeme, int line, const std::string& source,
                                  PUScriptTokenList& tokens) const
{
    if (lexeme.empty()) return;
    if (lexeme.size() > MAX_TOKEN_BYTES) {
        printf("token longer than %zu bytes at line %d dropped\n", MAX_TOKEN_BYTES, line);
        return;
    }
    PUScriptTokenType type = TOKEN_WORD;
    if (lexeme.size() == 1) {
        char c = lexeme[0];
        if (c == '{')
            type = TOKEN_OPEN_BRACE;
        else if (c == '}')
            type = TOKEN_CLOSE_BRACE;
        else if (c == ':')
            type = TOKEN_COLON;
        else if (c == '$')
            type = TOKEN_VARIABLE;
        else if (isNewline(c)) {
            if (!tokens.empty() && tokens.back()->type == TOKEN_NEWLINE) return;
            type = TOKEN_NEWLINE;
        }
    } else if (lexeme[0] == '$') {
        type = TOKEN_VARIABLE;
    } else if (lexeme[0] == '"' && lexeme.back() == '"') {
        type = TOKEN_QUOTE;
    }
    auto* token = new (std::nothrow) PUScriptToken();
    if (!token) return;
    token->lexeme = lexeme;
    token->file = source;
    token->type = type;
    token->line = line;
    tokens.push_back(token);
}

void PUScriptLexer::tokenize(const std::string& text, const std::string& source, PUScriptTokenList& tokens) const
{
    LexState state = LexState::Ready;
    std::string lexeme;
    char previous = 0;
    int line = 1;
    auto emit = [&] { classifyToken(lexeme, line, source, tokens); };
    auto append = [&](char c) {
        // A lexeme past the limit is dropped at its end; collecting stops one byte beyond it.
        if (lexeme.size() <= MAX_TOKEN_BYTES) lexeme += c;
    };
    size_t size = text.size() < MAX_SCRIPT_BYTES ? text.size() : MAX_SCRIPT_BYTES;

    for (size_t i = 0; i < size; ++i) {
        char c = text[i];
        switch (state) {
        case LexState::Ready:
            if (c == '/' && previous == '/') {
                lexeme.clear();
                state = LexState::LineComment;
            } else if (c == '*' && previous == '/') {
                lexeme.clear();
                state = LexState::BlockComment;
            } else if (isBlank(c)) {
            } else if (isNewline(c)) {
                lexeme.assign(1, c);
                emit();
            } else if (c == '"') {
                lexeme.assign(1, c);
                state = LexState::Quote;
            } else if (c == '$') {
                lexeme.assign(1, c);
                state = LexState::Variable;
            } else if (c == '/') {
                lexeme.assign(1, c);
                state = LexState::MaybeComment;
            } else {
                lexeme.assign(1, c);
                state = LexState::Word;
            }
            break;
        case LexState::LineComment:
            if (isNewline(c)) state = LexState::Ready;
            break;
        case LexState::BlockComment:
            if (c == '/' && previous == '*') state = LexState::Ready;
            break;
        case LexState::MaybeComment:
            if (c == '/') {
                lexeme.clear();
                state = LexState::LineComment;
                break;
            }
            if (c == '*') {
                lexeme.clear();
                state = LexState::BlockComment;
                break;
            }
            state = LexState::Word;
            [[fallthrough]];
        case LexState::Word:
        case LexState::Variable:
            if (isBlank(c)) {
                emit();
                state = LexState::Ready;
            } else if (isNewline(c) || isMark(c)) {
                emit();
                lexeme.assign(1, c);
                emit();
                state = LexState::Ready;
            } else {
                append(c);
            }
            break;
        case LexState::Quote:
            if (c == '\\') {
            } else if (c == '"' && previous == '\\') {
                append(c);
            } else if (c == '"') {
                append(c);
                emit();
                state = LexState::Ready;
            } else if (previous == '\\') {
                append('\\');
                append(c);
            } else {
                append(c);
            }
            break;
        }
        if (c == '\r' || (c == '\n' && previous != '\r')) ++line;
        previous = c;
    }

    if (state == LexState::Word || state == LexState::Variable) {
        if (!lexeme.empty()) emit();
    } else if (state == LexState::Quote) {
        printf("Exception\n");
    }
}

} // namespace vexel
