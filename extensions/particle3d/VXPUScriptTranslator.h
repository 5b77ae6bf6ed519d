#pragma once

#include <functional>
#include <string>

#include "extensions/particle3d/VXPUScriptCompiler.h"
#include "vexel/math/VXQuaternion.h"
#include "vexel/math/VXVec2.h"
#include "vexel/math/VXVec3.h"
#include "vexel/math/VXVec4.h"

namespace vexel {

// The value form a property must have before a translator reads it.
enum PUValueKind : int {
    VALUE_FLOAT = 0,
    VALUE_BOOL = 1,
    VALUE_UINT = 2,
    VALUE_INT = 3,
    VALUE_SINGLE = 4,
    VALUE_VEC2 = 5,
    VALUE_VEC3 = 6,
    VALUE_VEC4 = 7,
    VALUE_COLOUR = 8,
    VALUE_QUAT = 9,
};

// The base of every translator: it reads an abstract object node of a compiled script and builds
// or fills the runtime object. Script input is forgiving: a property that fails its value check,
// a word that matches no keyword and a child of an unexpected kind are skipped without a message.
class PUScriptTranslator {
public:
    using NodeIterator = PUAbstractNodeList::const_iterator;

    virtual ~PUScriptTranslator() = default;
    virtual void translate(PUScriptCompiler* compiler, PUAbstractNode* node) {}
    virtual bool applyChildProperty(PUScriptCompiler* compiler, PUAbstractNode* node) { return false; }
    virtual bool applyChildObject(PUScriptCompiler* compiler, PUAbstractNode* node) { return false; }
    virtual bool isSystemTranslator() const { return false; }

    // Value readers of one atom: sscanf's rules ("%f", "%d", "%u"), so trailing text is ignored.
    static bool getFloat(const PUAbstractNode& node, float* result);
    static bool getInt(const PUAbstractNode& node, int* result);
    static bool getUInt(const PUAbstractNode& node, unsigned int* result);
    // Any atom is a boolean: true exactly for the text "true".
    static bool getBoolean(const PUAbstractNode& node, bool* result);
    static bool getString(const PUAbstractNode& node, std::string* result);
    // Up to count numbers from the list; the components read before a failure stay stored.
    static bool getVector2(NodeIterator i, NodeIterator end, Vec2* result, int count = 2);
    static bool getVector3(NodeIterator i, NodeIterator end, Vec3* result, int count = 3);
    static bool getVector4(NodeIterator i, NodeIterator end, Vec4* result, int count = 4);
    // Written w x y z.
    static bool getQuaternion(NodeIterator i, NodeIterator end, Quaternion* result, int count = 4);

    bool validatePropertyValues(PUScriptCompiler* compiler, PUPropertyAbstractNode* property,
                                const std::string& keyword, PUValueKind kind) const;
    bool hasPropertyValues(PUScriptCompiler* compiler, PUPropertyAbstractNode* property) const;
    bool isValueCountAtMost(PUScriptCompiler* compiler, PUPropertyAbstractNode* property, const std::string& keyword,
                            size_t max) const;
    bool isValueCountInRange(PUScriptCompiler* compiler, PUPropertyAbstractNode* property,
                             const std::string& keyword, size_t min, size_t max) const;

    // The check and the read in one step: true only when the property has the form and was read.
    static bool readFloat(PUPropertyAbstractNode* property, float* result);
    static bool readInt(PUPropertyAbstractNode* property, int* result);
    static bool readUInt(PUPropertyAbstractNode* property, unsigned int* result);
    static bool readBool(PUPropertyAbstractNode* property, bool* result);
    static bool readSingle(PUPropertyAbstractNode* property, std::string* result);
    static bool readVector2(PUPropertyAbstractNode* property, Vec2* result);
    static bool readVector3(PUPropertyAbstractNode* property, Vec3* result);
    static bool readVector4(PUPropertyAbstractNode* property, Vec4* result);
    static bool readQuaternion(PUPropertyAbstractNode* property, Quaternion* result);

    void dispatchObject(PUScriptCompiler* compiler, PUAbstractNode* node);
    // Reads the body of a component object: each property through readCommon (the keywords every
    // kind has; may be empty), else through the kind's translator; each object through the kind's
    // translator, else through the translator of its class word; any other child is skipped.
    void translateBody(PUScriptCompiler* compiler, PUObjectAbstractNode* object, PUScriptTranslator* kindTranslator,
                       const std::function<bool(PUPropertyAbstractNode*)>& readCommon = nullptr);
    void skipUnknownNode(PUScriptCompiler* compiler, PUAbstractNode* node) {}
    void skipUnknownProperty(PUScriptCompiler* compiler, PUAbstractNode* node) {}

    // The object a parent node's translator built, or null.
    static void* parentBuiltObject(const PUAbstractNode* node)
    {
        return node->parent ? node->parent->builtObject : nullptr;
    }
};

} // namespace vexel
