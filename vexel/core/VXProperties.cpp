#include "vexel/core/VXProperties.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "vexel/core/VXData.h"
#include "vexel/core/VXLimits.h"
#include "vexel/core/VXLog.h"
#include "vexel/math/VXMat4.h"
#include "vexel/math/VXMathBase.h"
#include "vexel/math/VXQuaternion.h"
#include "vexel/math/VXVec2.h"
#include "vexel/math/VXVec3.h"
#include "vexel/math/VXVec4.h"
#include "vexel/platform/VXFileUtils.h"

namespace vexel {

namespace properties_parsing {

constexpr size_t kMaxLineLength = 2047;
constexpr size_t kMaxVariableNameLength = 255;
constexpr size_t kAtEnd = static_cast<size_t>(-1);
// Files are outside input: nesting and the copies that inheritance makes are bounded so that a
// crafted file cannot exhaust the stack or the heap. Real material files stay far below.
constexpr int kMaxNesting = limits::kMaxPropertiesNesting;
constexpr int kMaxInheritanceChain = limits::kMaxPropertiesInheritanceChain;
constexpr size_t kMaxNodes = static_cast<size_t>(limits::kMaxPropertiesNodes);

// Namespaces and properties made by the load in progress (parsing and inheritance copies); loads run
// on the main thread.
size_t s_nodesMade = 0;
// The namespaces that inheritance replaced during the load's pass: freed once the pass has ended.
std::vector<Properties*>* s_replaced = nullptr;

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string trim(const std::string& s)
{
    size_t begin = 0;
    while (begin < s.size() && isSpace(s[begin])) ++begin;
    size_t end = s.size();
    while (end > begin && isSpace(s[end - 1])) --end;
    return s.substr(begin, end - begin);
}

bool startsWith(const std::string& s, const char* prefix)
{
    return s.compare(0, std::strlen(prefix), prefix) == 0;
}

bool endsWith(const std::string& s, const char* suffix)
{
    const size_t n = std::strlen(suffix);
    return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

// "${name}" → name.
bool variableName(const char* text, std::string* name)
{
    if (!text) return false;
    const size_t length = std::strlen(text);
    if (length < 4 || text[0] != '$' || text[1] != '{' || text[length - 1] != '}') return false;
    if (name) name->assign(text + 2, std::min(length - 3, kMaxVariableNameLength));
    return true;
}

// Splits a line the way the format's tokens are defined: each token skips leading delimiters and
// ends at (and consumes) the next one.
class Tokenizer {
public:
    explicit Tokenizer(const std::string& line) : _line(line) {}

    std::string next(const char* delimiters)
    {
        while (_pos < _line.size() && std::strchr(delimiters, _line[_pos])) ++_pos;
        const size_t start = _pos;
        while (_pos < _line.size() && !std::strchr(delimiters, _line[_pos])) ++_pos;
        std::string token = _line.substr(start, _pos - start);
        if (_pos < _line.size()) ++_pos;
        return trim(token);
    }

private:
    const std::string& _line;
    size_t _pos = 0;
};

bool isNumber(const char* s)
{
    if (*s == '-') ++s;
    if (*s < '0' || *s > '9') return false;
    bool point = false;
    for (; *s; ++s) {
        if (*s == '.' && !point) {
            point = true;
        } else if (*s < '0' || *s > '9') {
            return false;
        }
    }
    return true;
}

// "#" followed by exactly that many characters, read as hexadecimal with "%x".
bool hexColor(const char* text, size_t digits, unsigned int* color)
{
    return text && std::strlen(text) == digits + 1 && text[0] == '#' && std::sscanf(text + 1, "%x", color) == 1;
}

} // namespace properties_parsing

// The read position in the text being parsed, shared by every node while the file is read.
class Properties::Reader {
public:
    Reader(const char* bytes, size_t size) : _bytes(bytes), _size(size) {}

    bool atEnd() const { return _pos >= _size; }
    char peek() const { return _bytes[_pos]; }
    void advance() { ++_pos; }

    void skipWhiteSpace()
    {
        while (!atEnd() && properties_parsing::isSpace(_bytes[_pos])) ++_pos;
    }

    // Up to and without the newline, or the next 2047 characters of a longer line.
    std::string readLine()
    {
        const size_t start = _pos;
        while (!atEnd() && _pos - start < properties_parsing::kMaxLineLength) {
            if (_bytes[_pos++] == '\n') return std::string(_bytes + start, _pos - 1 - start);
        }
        return std::string(_bytes + start, _pos - start);
    }

    // Skips the lines after a "/*" line, through the first that begins with "*/" or ends with it.
    void skipBlockComment()
    {
        while (true) {
            skipWhiteSpace();
            if (atEnd()) return;
            const std::string line = properties_parsing::trim(readLine());
            if (properties_parsing::startsWith(line, "*/") || properties_parsing::endsWith(line, "*/")) return;
        }
    }

    bool failed = false;

private:
    const char* _bytes;
    size_t _size;
    size_t _pos = 0;
};

Properties::Properties(std::string name, std::string id, std::string parentId, Properties* parent)
    : _namespace(std::move(name)), _id(std::move(id)), _parentID(std::move(parentId)), _parent(parent)
{
}

Properties::~Properties()
{
    deleteChildren();
}

void Properties::deleteChildren()
{
    for (Properties* child : _namespaces) delete child;
    _namespaces.clear();
    _namespacesItr = properties_parsing::kAtEnd;
}

Properties* Properties::createNonRefCounted(const std::string& url)
{
    using namespace properties_parsing;
    if (url.empty()) return nullptr;

    std::string file = url;
    std::vector<std::string> ids;
    const size_t hash = url.rfind('#');
    if (hash != std::string::npos) {
        file = url.substr(0, hash);
        const std::string path = url.substr(hash + 1);
        size_t start = 0;
        while (start <= path.size()) {
            size_t slash = path.find('/', start);
            if (slash == std::string::npos) slash = path.size();
            if (slash > start) ids.push_back(path.substr(start, slash - start));
            start = slash + 1;
        }
    }

    FileUtils* fileUtils = FileUtils::getInstance();
    Data data = fileUtils ? fileUtils->getDataFromFile(file) : Data();
    Properties* root = new (std::nothrow) Properties();
    if (!root) return nullptr;
    s_nodesMade = 0; // the root counts itself as it is read
    Reader reader(reinterpret_cast<const char*>(data.getBytes()), static_cast<size_t>(data.getSize()));
    root->readProperties(reader, 0);
    if (!reader.failed) {
        std::vector<Properties*> replaced;
        s_replaced = &replaced;
        root->resolveInheritance();
        s_replaced = nullptr;
        for (Properties* old : replaced) delete old;
    }
    if (reader.failed || s_nodesMade > kMaxNodes) {
        log("Properties: %s is nested too deeply or has more than %zu namespaces and properties, counting "
            "what inheritance copies",
            file.c_str(), kMaxNodes);
        delete root;
        return nullptr;
    }

    Properties* selected = root;
    for (const std::string& id : ids) {
        Properties* found = nullptr;
        for (Properties* child : selected->_namespaces) {
            if (child->_id == id) {
                found = child;
                break;
            }
        }
        if (!found) {
            delete root;
            return nullptr;
        }
        selected = found;
    }
    if (selected == root) return root;
    // The selection outlives the tree it came from, so it keeps no link to it.
    Properties* result = selected->copyTree(nullptr, true);
    delete root;
    return result;
}

void Properties::readProperties(Reader& reader, int depth)
{
    using namespace properties_parsing;
    if (depth > kMaxNesting || ++s_nodesMade > kMaxNodes) {
        reader.failed = true;
        return;
    }
    while (!reader.failed) {
        reader.skipWhiteSpace();
        if (reader.atEnd()) break;
        const std::string line = reader.readLine();
        if (startsWith(line, "//")) continue;
        if (startsWith(line, "/*")) {
            reader.skipBlockComment();
            continue;
        }

        const size_t equals = line.find('=');
        if (equals != std::string::npos) {
            const std::string name = trim(line.substr(0, equals));
            const std::string value = trim(line.substr(equals + 1));
            // A property without a name or a value ends this namespace.
            if (name.empty() || value.empty()) break;
            if (++s_nodesMade > kMaxNodes) {
                reader.failed = true;
                break;
            }
            std::string variable;
            if (variableName(name.c_str(), &variable)) {
                setVariable(variable.c_str(), value.c_str());
            } else {
                _properties.push_back({name, value});
            }
            continue;
        }

        const std::string trimmedLine = trim(line);
        const bool opens = line.find('{') != std::string::npos;
        const bool closesOnThisLine = !trimmedLine.empty() && trimmedLine.back() == '}';
        const bool inherits = line.find(':') != std::string::npos;
        Tokenizer tokens(line);
        const std::string name = tokens.next(" \t\n{");
        if (name.empty() || name[0] == '}') break;
        const std::string id = tokens.next(":{");
        const std::string parentId = inherits ? tokens.next("{") : std::string();

        bool beginsNamespace = opens;
        if (!opens) {
            reader.skipWhiteSpace();
            beginsNamespace = !reader.atEnd() && reader.peek() == '{';
            if (beginsNamespace) reader.advance();
        }
        if (!beginsNamespace) {
            if (++s_nodesMade > kMaxNodes) {
                reader.failed = true;
                break;
            }
            _properties.push_back({name, id});
            continue;
        }
        Properties* child = new (std::nothrow) Properties(name, id, parentId, this);
        if (!child) {
            reader.failed = true;
            break;
        }
        _namespaces.push_back(child);
        if (opens && closesOnThisLine) {
            child->rewind();
        } else {
            child->readProperties(reader, depth + 1);
        }
    }
    rewind();
}

void Properties::resolveInheritance(const char* id)
{
    // Past the load's limit the load is refused anyway; stopping here also bounds the time spent,
    // since a namespace that others inherit from is resolved again for each of them.
    static int chain = 0;
    if (chain > properties_parsing::kMaxInheritanceChain ||
        properties_parsing::s_nodesMade > properties_parsing::kMaxNodes) {
        return;
    }

    std::vector<Properties*> targets;
    if (id) {
        if (Properties* found = getNamespace(id)) targets.push_back(found);
    } else {
        targets = _namespaces;
    }
    for (Properties* derived : targets) {
        if (properties_parsing::s_nodesMade > properties_parsing::kMaxNodes) return;
        if (!derived->_parentID.empty()) {
            Properties* base = getNamespace(derived->_parentID.c_str());
            // A namespace that inherits from itself, from one of its own heirs or from a namespace
            // nested inside it keeps only what it has: following the loop would never end, and
            // replacing its children would free the base while it is still being read.
            if (base && base != derived && !base->_resolving && !base->isNestedIn(derived)) {
                derived->_resolving = true;
                ++chain;
                resolveInheritance(base->_id.c_str());
                --chain;
                // The base's properties are copied into the heir: counted before they are.
                properties_parsing::s_nodesMade += base->_properties.size();
                if (properties_parsing::s_nodesMade > properties_parsing::kMaxNodes) {
                    derived->_resolving = false;
                    return;
                }

                Properties* overrides = derived->copyTree(derived->_parent, false);
                std::vector<Properties*> inherited;
                for (const Properties* child : base->_namespaces) inherited.push_back(child->copyTree(derived, false));
                // Its old children may still be read further up the pass (a namespace that another
                // of the same id holds, reached again through that id): they live until it ends.
                if (properties_parsing::s_replaced) {
                    properties_parsing::s_replaced->insert(properties_parsing::s_replaced->end(),
                                                           derived->_namespaces.begin(), derived->_namespaces.end());
                    derived->_namespaces.clear();
                    derived->_namespacesItr = properties_parsing::kAtEnd;
                } else {
                    derived->deleteChildren();
                }
                derived->_properties = base->_properties;
                derived->_namespaces = std::move(inherited);
                derived->rewind();
                derived->mergeWith(overrides);
                delete overrides;
                derived->_resolving = false;
            }
        }
        derived->resolveInheritance();
    }
}

bool Properties::isNestedIn(const Properties* ancestor) const
{
    for (const Properties* node = _parent; node; node = node->_parent) {
        if (node == ancestor) return true;
    }
    return false;
}

void Properties::mergeWith(const Properties* overrides)
{
    for (const Property& property : overrides->_properties) setString(property.name.c_str(), property.value.c_str());
    for (const Properties* other : overrides->_namespaces) {
        bool merged = false;
        for (Properties* mine : _namespaces) {
            if (mine->_namespace == other->_namespace && mine->_id == other->_id) {
                mine->mergeWith(other);
                merged = true;
            }
        }
        if (!merged) _namespaces.push_back(other->copyTree(this, false));
    }
}

Properties* Properties::copyTree(Properties* parent, bool forClone) const
{
    Properties* copy = new (std::nothrow) Properties(_namespace, _id, _parentID, parent);
    if (!copy) return nullptr;
    // Inheritance copies count against the load's limit, with their properties; a copy past it is
    // left without properties and children, and the load is refused.
    if (!forClone) {
        properties_parsing::s_nodesMade += 1 + _properties.size();
        if (properties_parsing::s_nodesMade > properties_parsing::kMaxNodes) return copy;
    }
    copy->_properties = _properties;
    for (const Properties* child : _namespaces) {
        if (Properties* childCopy = child->copyTree(copy, forClone)) copy->_namespaces.push_back(childCopy);
    }
    copy->rewind();
    return copy;
}

Properties* Properties::clone() const
{
    return copyTree(_parent, true);
}

Properties* Properties::getNamespace(const char* id, bool searchNames, bool recurse) const
{
    if (!id) return nullptr;
    for (Properties* child : _namespaces) {
        if ((searchNames ? child->_namespace : child->_id) == id) return child;
        if (recurse) {
            if (Properties* found = child->getNamespace(id, searchNames, true)) return found;
        }
    }
    return nullptr;
}

Properties* Properties::getNextNamespace()
{
    _namespacesItr = _namespacesItr == properties_parsing::kAtEnd ? 0 : _namespacesItr + 1;
    if (_namespacesItr >= _namespaces.size()) {
        _namespacesItr = properties_parsing::kAtEnd;
        return nullptr;
    }
    return _namespaces[_namespacesItr];
}

const char* Properties::getNextProperty()
{
    _propertiesItr = _propertiesItr == properties_parsing::kAtEnd ? 0 : _propertiesItr + 1;
    if (_propertiesItr >= _properties.size()) {
        _propertiesItr = properties_parsing::kAtEnd;
        return nullptr;
    }
    return _properties[_propertiesItr].name.c_str();
}

void Properties::rewind()
{
    _propertiesItr = properties_parsing::kAtEnd;
    _namespacesItr = properties_parsing::kAtEnd;
}

const Properties::Property* Properties::findProperty(const char* name) const
{
    if (!name) {
        return _propertiesItr < _properties.size() ? &_properties[_propertiesItr] : nullptr;
    }
    for (const Property& property : _properties) {
        if (property.name == name) return &property;
    }
    return nullptr;
}

bool Properties::exists(const char* name) const
{
    return name && findProperty(name);
}

const char* Properties::getString(const char* name, const char* defaultValue) const
{
    std::string variable;
    if (properties_parsing::variableName(name, &variable)) return getVariable(variable.c_str(), defaultValue);
    const Property* property = findProperty(name);
    if (!property) return defaultValue;
    if (properties_parsing::variableName(property->value.c_str(), &variable)) return getVariable(variable.c_str(), defaultValue);
    return property->value.c_str();
}

bool Properties::setString(const char* name, const char* value)
{
    const char* text = value ? value : "";
    if (!name) {
        if (_propertiesItr >= _properties.size()) return false;
        _properties[_propertiesItr].value = text;
        return true;
    }
    for (Property& property : _properties) {
        if (property.name == name) {
            property.value = text;
            return true;
        }
    }
    _properties.push_back({name, text});
    return true;
}

Properties::Type Properties::getType(const char* name) const
{
    const char* value = getString(name);
    if (!value) return Type::NONE;
    int commas = 0;
    for (const char* p = value; *p; ++p) {
        if (*p == ',') ++commas;
    }
    switch (commas) {
    case 0: return properties_parsing::isNumber(value) ? Type::NUMBER : Type::STRING;
    case 1: return Type::VECTOR2;
    case 2: return Type::VECTOR3;
    case 3: return Type::VECTOR4;
    case 15: return Type::MATRIX;
    default: return Type::STRING;
    }
}

bool Properties::getBool(const char* name, bool defaultValue) const
{
    const char* value = getString(name);
    return value ? std::strcmp(value, "true") == 0 : defaultValue;
}

int Properties::getInt(const char* name) const
{
    const char* value = getString(name);
    int result = 0;
    if (!value || std::sscanf(value, "%d", &result) != 1) return 0;
    return result;
}

long Properties::getLong(const char* name) const
{
    const char* value = getString(name);
    long result = 0;
    if (!value || std::sscanf(value, "%ld", &result) != 1) return 0;
    return result;
}

float Properties::getFloat(const char* name) const
{
    const char* value = getString(name);
    float result = 0;
    if (!value || std::sscanf(value, "%f", &result) != 1) return 0;
    return result;
}

bool Properties::getMat4(const char* name, Mat4* out) const
{
    if (!out) return false;
    const char* value = getString(name);
    float m[16];
    if (value && std::sscanf(value, "%f,%f,%f,%f,%f,%f,%f,%f,%f,%f,%f,%f,%f,%f,%f,%f", &m[0], &m[1], &m[2],
                             &m[3], &m[4], &m[5], &m[6], &m[7], &m[8], &m[9], &m[10], &m[11], &m[12], &m[13],
                             &m[14], &m[15]) == 16) {
        for (int i = 0; i < 16; ++i) out->m[i] = m[i];
        return true;
    }
    out->setIdentity();
    return false;
}

bool Properties::getVec2(const char* name, Vec2* out) const { return parseVec2(getString(name), out); }
bool Properties::getVec3(const char* name, Vec3* out) const { return parseVec3(getString(name), out); }
bool Properties::getVec4(const char* name, Vec4* out) const { return parseVec4(getString(name), out); }

bool Properties::getQuaternionFromAxisAngle(const char* name, Quaternion* out) const
{
    return parseAxisAngle(getString(name), out);
}

bool Properties::getColor(const char* name, Vec3* out) const { return parseColor(getString(name), out); }
bool Properties::getColor(const char* name, Vec4* out) const { return parseColor(getString(name), out); }

bool Properties::parseVec2(const char* text, Vec2* out)
{
    if (!out) return false;
    float x, y;
    if (text && std::sscanf(text, "%f,%f", &x, &y) == 2) {
        out->set(x, y);
        return true;
    }
    out->set(0.0f, 0.0f);
    return false;
}

bool Properties::parseVec3(const char* text, Vec3* out)
{
    if (!out) return false;
    float x, y, z;
    if (text && std::sscanf(text, "%f,%f,%f", &x, &y, &z) == 3) {
        out->set(x, y, z);
        return true;
    }
    out->set(0.0f, 0.0f, 0.0f);
    return false;
}

bool Properties::parseVec4(const char* text, Vec4* out)
{
    if (!out) return false;
    float x, y, z, w;
    if (text && std::sscanf(text, "%f,%f,%f,%f", &x, &y, &z, &w) == 4) {
        out->set(x, y, z, w);
        return true;
    }
    out->set(0.0f, 0.0f, 0.0f, 0.0f);
    return false;
}

bool Properties::parseAxisAngle(const char* text, Quaternion* out)
{
    if (!out) return false;
    float x, y, z, degrees;
    if (text && std::sscanf(text, "%f,%f,%f,%f", &x, &y, &z, &degrees) == 4) {
        Quaternion::createFromAxisAngle(Vec3(x, y, z), MATH_DEG_TO_RAD(degrees), out);
        return true;
    }
    *out = Quaternion::identity();
    return false;
}

bool Properties::parseColor(const char* text, Vec3* out)
{
    if (!out) return false;
    unsigned int color = 0;
    const bool ok = properties_parsing::hexColor(text, 6, &color);
    *out = ok ? Vec3::fromColor(color) : Vec3::ZERO;
    return ok;
}

bool Properties::parseColor(const char* text, Vec4* out)
{
    if (!out) return false;
    unsigned int color = 0;
    const bool ok = properties_parsing::hexColor(text, 8, &color);
    *out = ok ? Vec4::fromColor(color) : Vec4::ZERO;
    return ok;
}

Properties::Property* Properties::findVariable(const std::string& name)
{
    for (Property& variable : _variables) {
        if (variable.name == name) return &variable;
    }
    return nullptr;
}

const char* Properties::getVariable(const char* name, const char* defaultValue) const
{
    if (!name) return defaultValue;
    for (const Properties* node = this; node; node = node->_parent) {
        for (const Property& variable : node->_variables) {
            if (variable.name == name) return variable.value.c_str();
        }
    }
    return defaultValue;
}

void Properties::setVariable(const char* name, const char* value)
{
    if (!name) return;
    const char* text = value ? value : "";
    Property* nearestRoot = nullptr;
    for (Properties* node = this; node; node = node->_parent) {
        if (Property* found = node->findVariable(name)) nearestRoot = found;
    }
    if (nearestRoot) {
        nearestRoot->value = text;
    } else {
        _variables.push_back({name, text});
    }
}

} // namespace vexel
