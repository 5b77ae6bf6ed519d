#include "vexel/platform/ios/VXFileUtilsApple.h"

#include <new>

#include "hostkit/foundation/Bundle.h"
#include "hostkit/foundation/FileWriting.h"
#include "hostkit/foundation/PropertyList.h"
#include "vexel/core/VXLimits.h"
#include "vexel/core/VXLog.h"

namespace vexel {

namespace file_utils_apple {

using hostkit::PropertyListObject;

Value valueFromObject(const PropertyListObject& object, bool* converted);

ValueMap mapFromDictionary(const PropertyListObject& dictionary)
{
    ValueMap map;
    map.max_load_factor(1.0f);
    for (const auto& entry : dictionary.entries) {
        bool converted = false;
        Value value = valueFromObject(entry.second, &converted);
        // A later equal key replaces the earlier one.
        if (converted) map[entry.first] = std::move(value);
    }
    return map;
}

ValueVector vectorFromArray(const PropertyListObject& array)
{
    ValueVector vector;
    for (const PropertyListObject& element : array.elements) {
        bool converted = false;
        Value value = valueFromObject(element, &converted);
        if (converted) vector.push_back(std::move(value));
    }
    return vector;
}

Value valueFromObject(const PropertyListObject& object, bool* converted)
{
    *converted = true;
    switch (object.kind) {
    case PropertyListObject::Kind::String: return Value(object.text);
    case PropertyListObject::Kind::Boolean: return Value(object.boolean);
    case PropertyListObject::Kind::Real:
        if (object.typeCode == 'f') return Value(static_cast<float>(object.real));
        return Value(object.real);
    // The number's 32-bit integer value: its low 32 bits.
    case PropertyListObject::Kind::Integer:
        return Value(static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(object.integer))));
    case PropertyListObject::Kind::Dictionary: return Value(mapFromDictionary(object));
    case PropertyListObject::Kind::Array: return Value(vectorFromArray(object));
    case PropertyListObject::Kind::Other: break;
    }
    *converted = false;
    return Value();
}

bool objectFromValue(const Value& value, PropertyListObject* out);

PropertyListObject dictionaryFromMap(const ValueMap& map)
{
    PropertyListObject dictionary = PropertyListObject::makeDictionary();
    for (const auto& entry : map) {
        PropertyListObject object;
        if (objectFromValue(entry.second, &object)) dictionary.entries.emplace_back(entry.first, std::move(object));
    }
    return dictionary;
}

PropertyListObject arrayFromVector(const ValueVector& vector)
{
    PropertyListObject array = PropertyListObject::makeArray();
    for (const Value& value : vector) {
        PropertyListObject object;
        if (objectFromValue(value, &object)) array.elements.push_back(std::move(object));
    }
    return array;
}

// False for the kinds a property list cannot hold (NONE, BYTE, INT_KEY_MAP): they are left out.
bool objectFromValue(const Value& value, PropertyListObject* out)
{
    switch (value.getType()) {
    case Value::Type::FLOAT: *out = PropertyListObject::makeReal(value.asFloat(), 'f'); return true;
    case Value::Type::DOUBLE: *out = PropertyListObject::makeReal(value.asDouble(), 'd'); return true;
    case Value::Type::BOOLEAN: *out = PropertyListObject::makeBoolean(value.asBool()); return true;
    case Value::Type::INTEGER: *out = PropertyListObject::makeInteger(value.asInt()); return true;
    case Value::Type::STRING: *out = PropertyListObject::makeString(value.asString()); return true;
    case Value::Type::VECTOR: *out = arrayFromVector(value.asValueVector()); return true;
    case Value::Type::MAP: *out = dictionaryFromMap(value.asValueMap()); return true;
    default: return false;
    }
}

// Parses a property list's bytes within the limits, its root of the kind asked; false, with one line
// naming `name` and why, when the list is refused.
bool parseWithinLimits(const std::string& name, const void* bytes, size_t size, PropertyListObject::Kind kind,
                       PropertyListObject& root)
{
    const std::string where = "FileUtils: " + name;
    if (!limits::withinLimit(where.c_str(), "property list bytes", static_cast<long long>(size),
                             limits::kMaxPropertyListBytes)) {
        return false;
    }
    hostkit::PropertyListBounds bounds;
    bounds.maxObjects = static_cast<size_t>(limits::kMaxPropertyListObjects);
    bounds.maxTextBytes = static_cast<size_t>(limits::kMaxPropertyListTextBytes);
    std::string why;
    if (!hostkit::parsePropertyList(bytes, size, root, bounds, &why)) {
        log("%s: not a property list the engine reads: %s", where.c_str(), why.c_str());
        return false;
    }
    if (root.kind != kind) {
        log("%s: the property list holds no %s at its root", where.c_str(),
            kind == PropertyListObject::Kind::Dictionary ? "dictionary" : "array");
        return false;
    }
    return true;
}

// The root of a property list file. A missing file is no refusal: false, silently.
bool readRoot(FileUtils* files, const std::string& filename, PropertyListObject::Kind kind, PropertyListObject& root)
{
    const std::string fullPath = files->fullPathForFilename(filename);
    if (fullPath.empty() || !files->isFileExist(fullPath)) return false;
    const int64_t size = files->getFileSize(fullPath);
    const std::string where = "FileUtils: " + fullPath;
    // Past the limit the file is refused before it is read.
    if (size > 0 && !limits::withinLimit(where.c_str(), "property list bytes", size, limits::kMaxPropertyListBytes)) {
        return false;
    }
    const Data data = files->getDataFromFile(fullPath);
    if (data.isNull()) {
        log("%s: an empty or unreadable file is no property list", where.c_str());
        return false;
    }
    return parseWithinLimits(fullPath, data.getBytes(), static_cast<size_t>(data.getSize()), kind, root);
}

void logRemoveFailure(const char* path)
{
    log("Fail to remove: %s ", path);
}

} // namespace file_utils_apple

FileUtils* FileUtils::getInstance()
{
    if (!s_sharedFileUtils) {
        s_sharedFileUtils = new (std::nothrow) FileUtilsApple();
        if (s_sharedFileUtils && !s_sharedFileUtils->init()) {
            delete s_sharedFileUtils;
            s_sharedFileUtils = nullptr;
        }
    }
    return s_sharedFileUtils;
}

// Written here because the atomic write and the property-list services are the platform's.
bool FileUtils::writeDataToFile(const Data& data, const std::string& fullPath)
{
    return hostkit::writeFileAtomically(getSuitableFOpen(fullPath), data.getBytes(),
                                        static_cast<size_t>(data.getSize()));
}

bool FileUtils::writeValueMapToFile(const ValueMap& dict, const std::string& fullPath)
{
    return hostkit::writePropertyListFile(file_utils_apple::dictionaryFromMap(dict), getSuitableFOpen(fullPath));
}

bool FileUtils::writeValueVectorToFile(const ValueVector& vecData, const std::string& fullPath)
{
    return hostkit::writePropertyListFile(file_utils_apple::arrayFromVector(vecData), getSuitableFOpen(fullPath));
}

FileUtilsApple::FileUtilsApple() : _bundle(&hostkit::Bundle::main()) {}

FileUtilsApple::~FileUtilsApple() = default;

std::string FileUtilsApple::getWritablePath() const
{
    if (!_writablePath.empty()) return _writablePath;
    return hostkit::documentsDirectory() + "/";
}

ValueMap FileUtilsApple::getValueMapFromFile(const std::string& filename)
{
    ValueMap map;
    readValueMap(filename, map);
    return map;
}

bool FileUtilsApple::readValueMap(const std::string& filename, ValueMap& out)
{
    out.clear();
    hostkit::PropertyListObject root;
    if (!file_utils_apple::readRoot(this, filename, hostkit::PropertyListObject::Kind::Dictionary, root)) return false;
    out = file_utils_apple::mapFromDictionary(root);
    return true;
}

ValueMap FileUtilsApple::getValueMapFromData(const char* data, int size)
{
    hostkit::PropertyListObject root;
    const std::string name = "property list data of " + std::to_string(size) + " bytes";
    if (!data || size <= 0 ||
        !file_utils_apple::parseWithinLimits(name, data, static_cast<size_t>(size),
                                             hostkit::PropertyListObject::Kind::Dictionary, root)) {
        return ValueMap();
    }
    return file_utils_apple::mapFromDictionary(root);
}

bool FileUtilsApple::writeToFile(const ValueMap& dict, const std::string& fullPath)
{
    return writeValueMapToFile(dict, fullPath);
}

ValueVector FileUtilsApple::getValueVectorFromFile(const std::string& filename)
{
    hostkit::PropertyListObject root;
    if (!file_utils_apple::readRoot(this, filename, hostkit::PropertyListObject::Kind::Array, root)) return ValueVector();
    return file_utils_apple::vectorFromArray(root);
}

bool FileUtilsApple::removeDirectory(const std::string& dirPath)
{
    if (dirPath.empty() || dirPath.back() != '/') return false;
    bool failed = false;
    return removeTree(dirPath, &file_utils_apple::logRemoveFailure, &failed) && !failed;
}

bool FileUtilsApple::isFileExistInternal(const std::string& filePath) const
{
    if (filePath.empty()) return false;
    if (filePath[0] == '/') return hostkit::fileExistsAtPath(filePath);
    const size_t slash = filePath.rfind('/');
    if (slash == std::string::npos) return !_bundle->pathForResource(filePath, "").empty();
    return !_bundle->pathForResource(filePath.substr(slash + 1), filePath.substr(0, slash + 1)).empty();
}

std::string FileUtilsApple::getResourceRootFolder() const
{
    return _bundle->resourcePath() + "/";
}

bool FileUtilsApple::isDirectoryExistInternal(const std::string& dirPath) const
{
    if (dirPath.empty() || dirPath[0] == '/') return FileUtils::isDirectoryExistInternal(dirPath);
    return FileUtils::isDirectoryExistInternal(_bundle->resourcePath() + "/" + dirPath);
}

std::string FileUtilsApple::getFullPathForDirectoryAndFilename(const std::string& directory,
                                                               const std::string& filename) const
{
    if (!directory.empty() && directory[0] == '/') {
        const std::string path = directory + filename;
        return hostkit::fileExistsAtPath(path) ? path : "";
    }
    return _bundle->pathForResource(filename, directory);
}

} // namespace vexel
