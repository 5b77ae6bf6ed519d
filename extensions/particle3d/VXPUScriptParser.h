#pragma once

#include <list>
#include <string>

#include "extensions/particle3d/VXPUScriptLexer.h"
#include "vexel/core/VXLimits.h"

namespace vexel {

enum PUConcreteNodeType : int {
    CONCRETE_VARIABLE = 0,
    CONCRETE_SET = 1,
    CONCRETE_WORD = 2,
    CONCRETE_IMPORT = 3,
    CONCRETE_QUOTE = 4,
    CONCRETE_OPEN_BRACE = 5,
    CONCRETE_CLOSE_BRACE = 6,
    CONCRETE_COLON = 7,
};

struct PUConcreteNode;
using PUConcreteNodeList = std::list<PUConcreteNode*>;

// One node of the parse forest; it owns its children.
struct PUConcreteNode {
    ~PUConcreteNode();

    std::string token;
    std::string file;
    int line = 0;
    PUConcreteNodeType type = CONCRETE_WORD;
    PUConcreteNodeList children;
    PUConcreteNode* parent = nullptr;
};

// Turns the tokens of one script into a forest of statements. It reports malformed statements on
// standard output and goes on. Blocks nest at most MAX_NESTING deep: the text after a deeper "{"
// is dropped with a message, which keeps every later walk of the tree bounded.
class PUScriptParser {
public:
    static constexpr int MAX_NESTING = vexel::limits::kMaxDocumentDepth;

    void parse(PUConcreteNodeList& nodes, const PUScriptTokenList& tokens) const;
};

} // namespace vexel
