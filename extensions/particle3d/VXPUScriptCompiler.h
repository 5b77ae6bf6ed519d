#pragma once

#include <list>
#include <map>
#include <string>
#include <vector>

#include "extensions/particle3d/VXPUScriptParser.h"

namespace vexel {

enum PUAbstractNodeType : int {
    PU_ATOM_NODE = 1,
    PU_OBJECT_NODE = 2,
    PU_PROPERTY_NODE = 3,
};

class PUAbstractNode;
using PUAbstractNodeList = std::list<PUAbstractNode*>;

// A node of a compiled script: an object (a class word with a block), a property (a word with
// values) or an atom (one value). A node owns the nodes in its lists.
class PUAbstractNode {
public:
    explicit PUAbstractNode(PUAbstractNode* parentNode, PUAbstractNodeType type) : nodeType(type), parent(parentNode) {}
    virtual ~PUAbstractNode() = default;
    PUAbstractNode(const PUAbstractNode&) = delete;
    PUAbstractNode& operator=(const PUAbstractNode&) = delete;

    virtual PUAbstractNode* deepCopy() const = 0;
    virtual std::string valueText() const = 0;

    std::string file;
    int line = 0;
    PUAbstractNodeType nodeType;
    PUAbstractNode* parent = nullptr;
    // What a translator built for this node; its children's translators read it.
    void* builtObject = nullptr;
};

class PUObjectAbstractNode : public PUAbstractNode {
public:
    explicit PUObjectAbstractNode(PUAbstractNode* parentNode) : PUAbstractNode(parentNode, PU_OBJECT_NODE) {}
    ~PUObjectAbstractNode() override;

    PUAbstractNode* deepCopy() const override;
    std::string valueText() const override { return classWord; }

    std::map<std::string, std::string> variables;
    std::string name;
    std::string classWord;
    std::vector<std::string> baseNames;
    int objectId = 0;
    bool isAbstract = false;
    PUAbstractNodeList children;
    PUAbstractNodeList values;
    PUAbstractNodeList overrideNodes;
};

class PUPropertyAbstractNode : public PUAbstractNode {
public:
    explicit PUPropertyAbstractNode(PUAbstractNode* parentNode) : PUAbstractNode(parentNode, PU_PROPERTY_NODE) {}
    ~PUPropertyAbstractNode() override;

    PUAbstractNode* deepCopy() const override;
    std::string valueText() const override { return name; }

    std::string name;
    int propertyId = 0;
    PUAbstractNodeList values;
};

class PUAtomAbstractNode : public PUAbstractNode {
public:
    explicit PUAtomAbstractNode(PUAbstractNode* parentNode) : PUAbstractNode(parentNode, PU_ATOM_NODE) {}

    PUAbstractNode* deepCopy() const override;
    std::string valueText() const override { return value; }

    std::string value;
    int atomId = 0;
};

// Reads a particle or material script, tokenizes, parses and converts it into abstract nodes, and
// keeps the result for the life of the program under the file name.
class PUScriptCompiler {
public:
    static PUScriptCompiler* getInstance();
    ~PUScriptCompiler();

    // The file's top-level nodes, or null when it yields none. isFirstCompile tells whether this
    // call compiled the file (true) or found it in the cache (false).
    const PUAbstractNodeList* compile(const std::string& file, bool* isFirstCompile);
    bool buildAbstractNodes(const PUConcreteNodeList& nodes, const std::string& file);
    void visit(PUConcreteNode* node);
    void visitList(const PUConcreteNodeList& nodes);

private:
    PUScriptCompiler() = default;

    std::map<std::string, std::string> _environment;
    std::map<std::string, PUAbstractNodeList> _compiledScripts;
    PUAbstractNode* _current = nullptr;
    PUAbstractNodeList* _nodes = nullptr;
};

} // namespace vexel
