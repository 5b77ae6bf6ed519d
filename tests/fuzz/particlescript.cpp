// Particle and material scripts: tokenized, parsed and converted into abstract nodes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "extensions/particle3d/VXPUScriptCompiler.h"

namespace {

size_t countNodes(const vexel::PUAbstractNodeList& nodes)
{
    size_t count = 0;
    for (const vexel::PUAbstractNode* node : nodes) {
        ++count;
        if (node->nodeType == vexel::PU_OBJECT_NODE) {
            auto* object = static_cast<const vexel::PUObjectAbstractNode*>(node);
            count += countNodes(object->children) + countNodes(object->values);
        } else if (node->nodeType == vexel::PU_PROPERTY_NODE) {
            count += countNodes(static_cast<const vexel::PUPropertyAbstractNode*>(node)->values);
        }
    }
    return count;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    vexel::PUScriptTokenList tokens;
    vexel::PUScriptLexer().tokenize(text, "fuzz.pu", tokens);
    vexel::PUConcreteNodeList roots;
    vexel::PUScriptParser().parse(roots, tokens);
    // One cache entry, replaced by every input.
    vexel::PUScriptCompiler* compiler = vexel::PUScriptCompiler::getInstance();
    if (compiler->buildAbstractNodes(roots, "fuzz.pu")) {
        bool first = false;
        if (const vexel::PUAbstractNodeList* nodes = compiler->compile("fuzz.pu", &first)) {
            countNodes(*nodes);
            for (const vexel::PUAbstractNode* node : *nodes) delete node->deepCopy();
        }
    }
    for (vexel::PUConcreteNode* root : roots) delete root;
    for (vexel::PUScriptToken* token : tokens) delete token;
    return 0;
}
