#pragma once

#include <string>
#include <vector>

namespace vexel {

class Mat4;
class Quaternion;
class Vec2;
class Vec3;
class Vec4;

// A node of a parsed properties file: nested namespaces (a name, an optional id, an optional parent
// id to inherit from) holding name/value properties and child namespaces, with typed getters. Not
// reference counted: whoever gets one from createNonRefCounted or clone deletes it, and deleting a
// node deletes its subtree.
class Properties {
public:
    enum class Type {
        NONE = 0,
        STRING = 1,
        NUMBER = 2,
        VECTOR2 = 3,
        VECTOR3 = 4,
        VECTOR4 = 5,
        MATRIX = 6,
    };

    // url: a file name, optionally followed by "#" and namespace ids separated by "/" that select
    // a namespace. Null for an empty url or an id that matches nothing.
    static Properties* createNonRefCounted(const std::string& url);

    ~Properties();
    Properties(const Properties&) = delete;
    Properties& operator=(const Properties&) = delete;

    // A deep copy without variables.
    Properties* clone() const;

    const char* getNamespace() const { return _namespace.c_str(); }
    // The first child (depth first when recursing) whose id, or namespace name when searchNames,
    // equals id.
    Properties* getNamespace(const char* id, bool searchNames = false, bool recurse = true) const;
    const char* getId() const { return _id.c_str(); }

    // Each returns null after the last item; the call after that starts again at the first.
    Properties* getNextNamespace();
    const char* getNextProperty();
    void rewind();

    bool exists(const char* name) const;
    // No name reads the property at the cursor. "${name}" names and values read variables.
    const char* getString(const char* name = nullptr, const char* defaultValue = nullptr) const;
    bool setString(const char* name, const char* value);
    Type getType(const char* name = nullptr) const;

    bool getBool(const char* name = nullptr, bool defaultValue = false) const;
    int getInt(const char* name = nullptr) const;
    long getLong(const char* name = nullptr) const;
    float getFloat(const char* name = nullptr) const;
    bool getMat4(const char* name, Mat4* out) const;
    bool getVec2(const char* name, Vec2* out) const;
    bool getVec3(const char* name, Vec3* out) const;
    bool getVec4(const char* name, Vec4* out) const;
    bool getQuaternionFromAxisAngle(const char* name, Quaternion* out) const;
    bool getColor(const char* name, Vec3* out) const;
    bool getColor(const char* name, Vec4* out) const;

    static bool parseVec2(const char* text, Vec2* out);
    static bool parseVec3(const char* text, Vec3* out);
    static bool parseVec4(const char* text, Vec4* out);
    // "x,y,z,degrees": a rotation by that angle about that axis.
    static bool parseAxisAngle(const char* text, Quaternion* out);
    // "#RRGGBB"
    static bool parseColor(const char* text, Vec3* out);
    // "#RRGGBBAA"
    static bool parseColor(const char* text, Vec4* out);

    // Looked up in this node, then its ancestors.
    const char* getVariable(const char* name, const char* defaultValue = nullptr) const;
    // An existing variable (the definition nearest the root) takes the value; otherwise this node
    // gets a new one.
    void setVariable(const char* name, const char* value);

private:
    struct Property {
        std::string name;
        std::string value;
    };
    class Reader;

    Properties() = default;
    Properties(std::string name, std::string id, std::string parentId, Properties* parent);

    void readProperties(Reader& reader, int depth);
    void resolveInheritance(const char* id = nullptr);
    void mergeWith(const Properties* overrides);
    bool isNestedIn(const Properties* ancestor) const;
    Properties* copyTree(Properties* parent, bool forClone) const;
    void deleteChildren();
    const Property* findProperty(const char* name) const;
    Property* findVariable(const std::string& name);

    std::string _namespace;
    std::string _id;
    std::string _parentID;
    std::vector<Property> _properties;
    size_t _propertiesItr = static_cast<size_t>(-1);  // -1: at the end
    std::vector<Properties*> _namespaces;
    size_t _namespacesItr = static_cast<size_t>(-1);
    std::vector<Property> _variables;
    // Kept for the loaders of other formats; the properties loader leaves it empty.
    std::string _dirPath;
    Properties* _parent = nullptr;
    bool _resolving = false;  // its inheritance is being resolved: guards against loops
};

} // namespace vexel
