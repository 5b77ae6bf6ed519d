#pragma once

#include <cstdint>
#include <string>

#include <rapidjson/document.h>

namespace vexelstudio {

// The typed getters through which the editor-format readers read JSON members, each with the
// caller's default. A missing member and a member holding null both give the default; a member of
// the wrong type gives the default too (RapidJSON's own getters would assert). Strings point into
// the document. Keeps no state: usable from any thread on a document no thread modifies.
class JsonFieldReader {
public:
    static JsonFieldReader* getInstance();

    // The member named key, or a shared null value when it is missing.
    const rapidjson::Value& getSubDictionary(const rapidjson::Value& value, const char* key) const;
    // Element index of the array member named key, or the shared null value when the member is no
    // array or the index lies outside it.
    const rapidjson::Value& getArrayItem(const rapidjson::Value& value, const char* key, int index) const;
    const rapidjson::Value& getArrayElement(const rapidjson::Value& value, int index) const;

    int getIntValue(const rapidjson::Value& value, const char* key, int defaultValue) const;
    float getFloatValue(const rapidjson::Value& value, const char* key, float defaultValue) const;
    // Only the literal true is true.
    bool getBoolValue(const rapidjson::Value& value, const char* key, bool defaultValue) const;
    const char* getStringValue(const rapidjson::Value& value, const char* key, const char* defaultValue) const;
    int getArrayCount(const rapidjson::Value& value, const char* key, int defaultValue) const;
    float getFloatFromArray(const rapidjson::Value& value, const char* key, int index, float defaultValue) const;
    const char* getStringFromArray(const rapidjson::Value& value, const char* key, int index,
                                   const char* defaultValue) const;

    bool hasMember(const rapidjson::Value& value, const char* key) const;
    bool isNotNull(const rapidjson::Value& value) const { return !value.IsNull(); }
    bool isValidArrayIndex(const rapidjson::Value& value, int index) const;

private:
    JsonFieldReader() = default;
    // The first member named key (null when missing or when value is no object).
    const rapidjson::Value* member(const rapidjson::Value& value, const char* key) const;
    const rapidjson::Value* arrayElement(const rapidjson::Value& value, const char* key, int index) const;
};

// Parses a whole editor JSON text into the document, without recursion and within the engine's depth
// limit (vexel::parseJsonText). False on a parse error or a text nested too deep; the document then
// holds null. With a `where`, a refused text is logged under it.
bool parseJsonDocument(rapidjson::Document& document, const std::string& text, const char* where = nullptr);

} // namespace vexelstudio
