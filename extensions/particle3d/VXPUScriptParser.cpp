#include "extensions/particle3d/VXPUScriptParser.h"

#include <cstdio>
#include <new>

namespace vexel {

PUConcreteNode::~PUConcreteNode()
{
    for (PUConcreteNode* child : children) delete child;
}

namespace {

bool isName(const PUScriptToken* token)
{
    return token->type == TOKEN_WORD || token->type == TOKEN_QUOTE;
}

PUConcreteNode* makeNode(const PUScriptToken* token, PUConcreteNodeType type, const std::string& text)
{
    auto* node = new (std::nothrow) PUConcreteNode();
    if (!node) return nullptr;
    node->token = text;
    node->file = token->file;
    node->line = token->line;
    node->type = type;
    return node;
}

std::string unquoted(const std::string& lexeme)
{
    return lexeme.size() < 2 ? std::string() : lexeme.substr(1, lexeme.size() - 2);
}

// A word token as a word node; any other token as a quote node without its first and last character.
PUConcreteNode* makeOperand(const PUScriptToken* token)
{
    if (token->type == TOKEN_WORD) return makeNode(token, CONCRETE_WORD, token->lexeme);
    return makeNode(token, CONCRETE_QUOTE, unquoted(token->lexeme));
}

int depthOf(const PUConcreteNode* node)
{
    int depth = 0;
    for (; node; node = node->parent)
        if (node->type == CONCRETE_OPEN_BRACE) ++depth;
    return depth;
}

class ParseRun {
public:
    ParseRun(PUConcreteNodeList& roots, const PUScriptTokenList& tokens) : _roots(roots), _tokens(tokens) {}

    void run()
    {
        size_t i = 0;
        while (i < _tokens.size()) i = _inStatement ? statement(i) : ready(i);
    }

private:
    // A statement node whose operands (some missing: null) are its children: the missing ones are
    // dropped, the rest point back to it, and it joins the tree.
    void attachWithOperands(PUConcreteNode* node)
    {
        for (PUConcreteNode* child : node->children)
            if (child) child->parent = node;
        node->children.remove(nullptr);
        attach(node);
    }

    void attach(PUConcreteNode* node)
    {
        if (!node) return;
        if (!_current) {
            node->parent = nullptr;
            _roots.push_back(node);
        } else {
            node->parent = _current;
            _current->children.push_back(node);
        }
    }

    void closeInto(PUConcreteNode* owner, PUConcreteNode* node)
    {
        if (!node) return;
        if (owner) {
            node->parent = owner;
            owner->children.push_back(node);
            _current = owner->parent;
        } else {
            _roots.push_back(node);
            _current = nullptr;
        }
    }

    size_t ready(size_t i)
    {
        const PUScriptToken* token = _tokens[i];
        if (token->type == TOKEN_WORD && token->lexeme == "import") return importStatement(i);
        if (token->type == TOKEN_WORD && token->lexeme == "set") return setStatement(i);
        if (token->type == TOKEN_WORD) {
            PUConcreteNode* node = makeNode(token, CONCRETE_WORD, token->lexeme);
            if (!node) return i + 1;
            attach(node);
            _current = node;
            _inStatement = true;
            return i + 1;
        }
        if (token->type == TOKEN_CLOSE_BRACE) {
            closeInto(_current ? _current->parent : nullptr, makeNode(token, CONCRETE_CLOSE_BRACE, token->lexeme));
            return i + 1;
        }
        return i + 1;
    }

    size_t importStatement(size_t i)
    {
        const PUScriptToken* token = _tokens[i];
        PUConcreteNode* node = makeNode(token, CONCRETE_IMPORT, "import");
        if (!node) return i + 1;
        const PUScriptToken* target = i + 1 < _tokens.size() ? _tokens[i + 1] : nullptr;
        const PUScriptToken* source = i + 3 < _tokens.size() ? _tokens[i + 3] : nullptr;
        if (!target || !isName(target))
            printf("Except,expected import target at line :%d,ScriptParser::parse", token->line);
        if (!source || !isName(source))
            printf("expected import source at line :%d,ScriptParser::parse", token->line);
        if (target) node->children.push_back(makeOperand(target));
        if (source) node->children.push_back(makeOperand(source));
        attachWithOperands(node);
        return i + 4;
    }

    size_t setStatement(size_t i)
    {
        const PUScriptToken* token = _tokens[i];
        PUConcreteNode* node = makeNode(token, CONCRETE_SET, "set");
        if (!node) return i + 1;
        const PUScriptToken* variable = i + 1 < _tokens.size() ? _tokens[i + 1] : nullptr;
        const PUScriptToken* value = i + 2 < _tokens.size() ? _tokens[i + 2] : nullptr;
        if (!variable || variable->type != TOKEN_VARIABLE) printf("Exception");
        if (variable) node->children.push_back(makeNode(variable, CONCRETE_VARIABLE, variable->lexeme));
        if (!value || !isName(value))
            printf("expected variable value at line %d ScriptParser::parse\n", node->line);
        if (value) node->children.push_back(makeOperand(value));
        attachWithOperands(node);
        return i + 3;
    }

    size_t statement(size_t i)
    {
        const PUScriptToken* token = _tokens[i];
        switch (token->type) {
        case TOKEN_OPEN_BRACE: {
            if (depthOf(_current) >= PUScriptParser::MAX_NESTING) {
                printf("blocks nested deeper than %d at line %d: the rest of the script is dropped\n",
                       PUScriptParser::MAX_NESTING, token->line);
                return _tokens.size();
            }
            PUConcreteNode* node = makeNode(token, CONCRETE_OPEN_BRACE, token->lexeme);
            if (!node) return i + 1;
            attach(node);
            _current = node;
            _inStatement = false;
            return i + 1;
        }
        case TOKEN_CLOSE_BRACE: {
            PUConcreteNode* owner = _current->parent;
            if (owner && owner->type == CONCRETE_OPEN_BRACE && owner->parent) owner = owner->parent;
            closeInto(owner, makeNode(token, CONCRETE_CLOSE_BRACE, token->lexeme));
            _inStatement = false;
            return i + 1;
        }
        case TOKEN_COLON: {
            PUConcreteNode* node = makeNode(token, CONCRETE_COLON, token->lexeme);
            size_t j = i + 1;
            while (j < _tokens.size() && _tokens[j]->type == TOKEN_NEWLINE) ++j;
            if (j >= _tokens.size() || !isName(_tokens[j]))
                printf("expected object identifier at line %d ScriptParser::parse\n", token->line);
            for (; j < _tokens.size() && isName(_tokens[j]); ++j) {
                const PUScriptToken* name = _tokens[j];
                PUConcreteNode* child = makeNode(
                    name, name->type == TOKEN_WORD ? CONCRETE_WORD : CONCRETE_QUOTE, name->lexeme);
                if (!child || !node) {
                    delete child;
                    continue;
                }
                child->parent = node;
                node->children.push_back(child);
            }
            attach(node);
            return j;
        }
        case TOKEN_VARIABLE: attach(makeNode(token, CONCRETE_VARIABLE, token->lexeme)); return i + 1;
        case TOKEN_WORD: attach(makeNode(token, CONCRETE_WORD, token->lexeme)); return i + 1;
        case TOKEN_QUOTE: attach(makeNode(token, CONCRETE_QUOTE, unquoted(token->lexeme))); return i + 1;
        case TOKEN_NEWLINE: {
            size_t j = i + 1;
            while (j < _tokens.size() && _tokens[j]->type == TOKEN_NEWLINE) ++j;
            if (j < _tokens.size() && _tokens[j]->type == TOKEN_OPEN_BRACE) return i + 1;
            _current = _current->parent;
            _inStatement = false;
            return i + 1;
        }
        }
        return i + 1;
    }

    PUConcreteNodeList& _roots;
    const PUScriptTokenList& _tokens;
    PUConcreteNode* _current = nullptr;
    bool _inStatement = false;
};

} // namespace

void PUScriptParser::parse(PUConcreteNodeList& nodes, const PUScriptTokenList& tokens) const
{
    ParseRun(nodes, tokens).run();
}

} // namespace vexel
