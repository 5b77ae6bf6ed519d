#include "extensions/particle3d/VXPUScriptTranslator.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>

#include "extensions/particle3d/VXPUTranslateManager.h"

namespace vexel {

namespace {

const std::string* atomText(const PUAbstractNode& node)
{
    if (node.nodeType != PU_ATOM_NODE) return nullptr;
    return &static_cast<const PUAtomAbstractNode&>(node).value;
}

// Reads the list's numbers into the components in order, at most count of them; true when count
// were read. A component keeps its value when its number is missing or does not parse.
bool readFloats(PUScriptTranslator::NodeIterator i, PUScriptTranslator::NodeIterator end,
                std::initializer_list<float*> components, int count)
{
    int read = 0;
    for (float* component : components) {
        if (read == count) break;
        if (i == end || !PUScriptTranslator::getFloat(**i, component)) return false;
        ++i;
        ++read;
    }
    return read == count;
}

} // namespace

bool PUScriptTranslator::getFloat(const PUAbstractNode& node, float* result)
{
    const std::string* text = atomText(node);
    return text && sscanf(text->c_str(), "%f", result) == 1;
}

bool PUScriptTranslator::getInt(const PUAbstractNode& node, int* result)
{
    const std::string* text = atomText(node);
    return text && sscanf(text->c_str(), "%d", result) == 1;
}

bool PUScriptTranslator::getUInt(const PUAbstractNode& node, unsigned int* result)
{
    const std::string* text = atomText(node);
    return text && sscanf(text->c_str(), "%u", result) == 1;
}

bool PUScriptTranslator::getBoolean(const PUAbstractNode& node, bool* result)
{
    const std::string* text = atomText(node);
    if (!text) return false;
    *result = *text == "true";
    return true;
}

bool PUScriptTranslator::getString(const PUAbstractNode& node, std::string* result)
{
    const std::string* text = atomText(node);
    if (!text) return false;
    *result = *text;
    return true;
}

bool PUScriptTranslator::getVector2(NodeIterator i, NodeIterator end, Vec2* result, int count)
{
    return readFloats(i, end, {&result->x, &result->y}, std::min(count, 2));
}

bool PUScriptTranslator::getVector3(NodeIterator i, NodeIterator end, Vec3* result, int count)
{
    return readFloats(i, end, {&result->x, &result->y, &result->z}, std::min(count, 3));
}

bool PUScriptTranslator::getVector4(NodeIterator i, NodeIterator end, Vec4* result, int count)
{
    return readFloats(i, end, {&result->x, &result->y, &result->z, &result->w}, std::min(count, 4));
}

bool PUScriptTranslator::getQuaternion(NodeIterator i, NodeIterator end, Quaternion* result, int count)
{
    return readFloats(i, end, {&result->w, &result->x, &result->y, &result->z}, std::min(count, 4));
}

bool PUScriptTranslator::validatePropertyValues(PUScriptCompiler*, PUPropertyAbstractNode* property,
                                                const std::string&, PUValueKind kind) const
{
    const PUAbstractNodeList& values = property->values;
    if (values.empty()) return false;
    size_t n = values.size();
    const PUAbstractNode& first = *values.front();
    switch (kind) {
    case VALUE_FLOAT: {
        float scratch;
        return n == 1 && getFloat(first, &scratch);
    }
    case VALUE_BOOL: {
        bool scratch;
        return n == 1 && getBoolean(first, &scratch);
    }
    case VALUE_UINT: {
        unsigned int scratch;
        return n == 1 && getUInt(first, &scratch);
    }
    case VALUE_INT: {
        int scratch;
        return n == 1 && getInt(first, &scratch);
    }
    case VALUE_SINGLE: return n == 1;
    case VALUE_VEC2: {
        Vec2 scratch;
        return n <= 2 && getVector2(values.begin(), values.end(), &scratch, 2);
    }
    case VALUE_VEC3: {
        Vec3 scratch;
        return n <= 3 && getVector3(values.begin(), values.end(), &scratch, 3);
    }
    case VALUE_VEC4: {
        Vec4 scratch;
        return n <= 4 && getVector4(values.begin(), values.end(), &scratch, 4);
    }
    case VALUE_COLOUR: return n == 3 || n == 4;
    case VALUE_QUAT: {
        Quaternion scratch;
        return n <= 4 && getQuaternion(values.begin(), values.end(), &scratch, 4);
    }
    }
    return true;
}

bool PUScriptTranslator::hasPropertyValues(PUScriptCompiler*, PUPropertyAbstractNode* property) const
{
    return !property->values.empty();
}

bool PUScriptTranslator::isValueCountAtMost(PUScriptCompiler*, PUPropertyAbstractNode* property, const std::string&,
                                            size_t max) const
{
    return property->values.size() <= max;
}

bool PUScriptTranslator::isValueCountInRange(PUScriptCompiler*, PUPropertyAbstractNode* property,
                                             const std::string&, size_t min, size_t max) const
{
    size_t n = property->values.size();
    return min <= n && n <= max;
}

namespace {

bool valid(PUPropertyAbstractNode* property, PUValueKind kind)
{
    static const PUScriptTranslator checker;
    return checker.validatePropertyValues(nullptr, property, std::string(), kind);
}

} // namespace

bool PUScriptTranslator::readFloat(PUPropertyAbstractNode* property, float* result)
{
    return valid(property, VALUE_FLOAT) && getFloat(*property->values.front(), result);
}

bool PUScriptTranslator::readInt(PUPropertyAbstractNode* property, int* result)
{
    return valid(property, VALUE_INT) && getInt(*property->values.front(), result);
}

bool PUScriptTranslator::readUInt(PUPropertyAbstractNode* property, unsigned int* result)
{
    return valid(property, VALUE_UINT) && getUInt(*property->values.front(), result);
}

bool PUScriptTranslator::readBool(PUPropertyAbstractNode* property, bool* result)
{
    return valid(property, VALUE_BOOL) && getBoolean(*property->values.front(), result);
}

bool PUScriptTranslator::readSingle(PUPropertyAbstractNode* property, std::string* result)
{
    return valid(property, VALUE_SINGLE) && getString(*property->values.front(), result);
}

bool PUScriptTranslator::readVector2(PUPropertyAbstractNode* property, Vec2* result)
{
    return valid(property, VALUE_VEC2) && getVector2(property->values.begin(), property->values.end(), result);
}

bool PUScriptTranslator::readVector3(PUPropertyAbstractNode* property, Vec3* result)
{
    return valid(property, VALUE_VEC3) && getVector3(property->values.begin(), property->values.end(), result);
}

bool PUScriptTranslator::readVector4(PUPropertyAbstractNode* property, Vec4* result)
{
    return valid(property, VALUE_VEC4) && getVector4(property->values.begin(), property->values.end(), result);
}

bool PUScriptTranslator::readQuaternion(PUPropertyAbstractNode* property, Quaternion* result)
{
    return valid(property, VALUE_QUAT) && getQuaternion(property->values.begin(), property->values.end(), result);
}

void PUScriptTranslator::dispatchObject(PUScriptCompiler* compiler, PUAbstractNode* node)
{
    if (node->nodeType != PU_OBJECT_NODE || static_cast<PUObjectAbstractNode*>(node)->isAbstract) return;
    if (PUScriptTranslator* translator = PUTranslateManager::getInstance()->translate(node))
        translator->translate(compiler, node);
}

void PUScriptTranslator::translateBody(PUScriptCompiler* compiler, PUObjectAbstractNode* object,
                                       PUScriptTranslator* kindTranslator,
                                       const std::function<bool(PUPropertyAbstractNode*)>& readCommon)
{
    for (PUAbstractNode* child : object->children) {
        if (child->nodeType == PU_OBJECT_NODE) {
            if (!kindTranslator->applyChildObject(compiler, child)) dispatchObject(compiler, child);
        } else if (child->nodeType == PU_PROPERTY_NODE) {
            auto* property = static_cast<PUPropertyAbstractNode*>(child);
            if ((!readCommon || !readCommon(property)) && !kindTranslator->applyChildProperty(compiler, child))
                skipUnknownProperty(compiler, child);
        } else {
            skipUnknownNode(compiler, child);
        }
    }
}

} // namespace vexel
