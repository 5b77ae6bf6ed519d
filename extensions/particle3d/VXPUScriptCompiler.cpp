#include "extensions/particle3d/VXPUScriptCompiler.h"

#include <new>

#include "vexel/platform/VXFileUtils.h"

namespace vexel {

namespace {

void deleteAll(PUAbstractNodeList& nodes)
{
    for (PUAbstractNode* node : nodes) delete node;
    nodes.clear();
}

void copyAll(const PUAbstractNodeList& from, PUAbstractNodeList& to, PUAbstractNode* parent)
{
    for (const PUAbstractNode* node : from) {
        PUAbstractNode* copy = node->deepCopy();
        if (!copy) continue;
        copy->parent = parent;
        to.push_back(copy);
    }
}

template <typename T>
void copyBase(const T& from, T& to)
{
    to.file = from.file;
    to.line = from.line;
}

} // namespace

PUObjectAbstractNode::~PUObjectAbstractNode()
{
    deleteAll(children);
    deleteAll(values);
    deleteAll(overrideNodes);
}

PUAbstractNode* PUObjectAbstractNode::deepCopy() const
{
    auto* copy = new (std::nothrow) PUObjectAbstractNode(parent);
    if (!copy) return nullptr;
    copyBase<PUAbstractNode>(*this, *copy);
    copy->name = name;
    copy->classWord = classWord;
    copy->objectId = objectId;
    copy->isAbstract = isAbstract;
    copy->builtObject = builtObject;
    copy->variables = variables;
    copyAll(children, copy->children, copy);
    copyAll(values, copy->values, copy);
    return copy;
}

PUPropertyAbstractNode::~PUPropertyAbstractNode()
{
    deleteAll(values);
}

PUAbstractNode* PUPropertyAbstractNode::deepCopy() const
{
    auto* copy = new (std::nothrow) PUPropertyAbstractNode(parent);
    if (!copy) return nullptr;
    copyBase<PUAbstractNode>(*this, *copy);
    copy->name = name;
    copy->propertyId = propertyId;
    copyAll(values, copy->values, copy);
    return copy;
}

PUAbstractNode* PUAtomAbstractNode::deepCopy() const
{
    auto* copy = new (std::nothrow) PUAtomAbstractNode(parent);
    if (!copy) return nullptr;
    copyBase<PUAbstractNode>(*this, *copy);
    copy->value = value;
    copy->atomId = atomId;
    return copy;
}

PUScriptCompiler* PUScriptCompiler::getInstance()
{
    static PUScriptCompiler instance;
    return &instance;
}

PUScriptCompiler::~PUScriptCompiler()
{
    for (auto& entry : _compiledScripts) deleteAll(entry.second);
}

const PUAbstractNodeList* PUScriptCompiler::compile(const std::string& file, bool* isFirstCompile)
{
    auto cached = _compiledScripts.find(file);
    if (cached != _compiledScripts.end()) {
        if (isFirstCompile) *isFirstCompile = false;
        return &cached->second;
    }

    std::string text = FileUtils::getInstance()->getStringFromFile(file);
    PUScriptTokenList tokens;
    PUScriptLexer().tokenize(text, file, tokens);
    PUConcreteNodeList roots;
    PUScriptParser().parse(roots, tokens);
    bool built = buildAbstractNodes(roots, file);
    for (PUConcreteNode* root : roots) delete root;
    for (PUScriptToken* token : tokens) delete token;

    if (isFirstCompile) *isFirstCompile = true;
    return built ? &_compiledScripts[file] : nullptr;
}

bool PUScriptCompiler::buildAbstractNodes(const PUConcreteNodeList& nodes, const std::string& file)
{
    if (nodes.empty()) return false;
    PUAbstractNodeList built;
    _current = nullptr;
    _nodes = &built;
    visitList(nodes);
    _nodes = nullptr;
    PUAbstractNodeList& cached = _compiledScripts[file];
    deleteAll(cached);
    cached.splice(cached.end(), built);
    return true;
}

void PUScriptCompiler::visitList(const PUConcreteNodeList& nodes)
{
    for (PUConcreteNode* node : nodes) visit(node);
}

void PUScriptCompiler::visit(PUConcreteNode* node)
{
    PUAbstractNode* made = nullptr;
    const auto& children = node->children;
    bool isObject = children.size() >= 2 && children.back()->type == CONCRETE_CLOSE_BRACE &&
                    (*std::prev(children.end(), 2))->type == CONCRETE_OPEN_BRACE;

    if (children.empty()) {
        auto* atom = new (std::nothrow) PUAtomAbstractNode(_current);
        if (!atom) return;
        atom->value = node->token;
        made = atom;
    } else if (isObject) {
        auto* object = new (std::nothrow) PUObjectAbstractNode(_current);
        if (!object) return;
        object->classWord = node->token;
        auto it = children.begin();
        if ((*it)->type == CONCRETE_WORD) {
            object->name = (*it)->token;
            ++it;
        }
        for (; it != children.end() && (*it)->type != CONCRETE_OPEN_BRACE; ++it) {
            auto* atom = new (std::nothrow) PUAtomAbstractNode(object);
            if (!atom) continue;
            atom->file = (*it)->file;
            atom->line = (*it)->line;
            atom->value = (*it)->token;
            object->values.push_back(atom);
        }
        made = object;
        object->file = node->file;
        object->line = node->line;
        PUAbstractNode* saved = _current;
        _current = object;
        visitList((*std::prev(children.end(), 2))->children);
        _current = saved;
    } else {
        auto* property = new (std::nothrow) PUPropertyAbstractNode(_current);
        if (!property) return;
        property->name = node->token;
        made = property;
        property->file = node->file;
        property->line = node->line;
        PUAbstractNode* saved = _current;
        _current = property;
        visitList(children);
        _current = saved;
    }

    made->file = node->file;
    made->line = node->line;
    made->parent = _current;
    if (!_current)
        _nodes->push_back(made);
    else if (_current->nodeType == PU_PROPERTY_NODE)
        static_cast<PUPropertyAbstractNode*>(_current)->values.push_back(made);
    else
        static_cast<PUObjectAbstractNode*>(_current)->children.push_back(made);
}

} // namespace vexel
