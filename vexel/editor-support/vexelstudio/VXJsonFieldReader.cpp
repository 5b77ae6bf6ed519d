#include "vexel/editor-support/vexelstudio/VXJsonFieldReader.h"

#include <cstring>
#include <new>

#include "vexel/core/VXJsonText.h"

namespace vexelstudio {
namespace {

const rapidjson::Value& sharedNull()
{
    static const rapidjson::Value null;
    return null;
}

} // namespace

JsonFieldReader* JsonFieldReader::getInstance()
{
    static JsonFieldReader* instance = new (std::nothrow) JsonFieldReader();
    return instance;
}

const rapidjson::Value* JsonFieldReader::member(const rapidjson::Value& value, const char* key) const
{
    if (!value.IsObject() || !key) return nullptr;
    const size_t length = std::strlen(key);
    for (auto it = value.MemberBegin(); it != value.MemberEnd(); ++it) {
        const rapidjson::Value& name = it->name;
        if (name.GetStringLength() == length && std::memcmp(name.GetString(), key, length) == 0) return &it->value;
    }
    return nullptr;
}

const rapidjson::Value* JsonFieldReader::arrayElement(const rapidjson::Value& value, const char* key, int index) const
{
    const rapidjson::Value* array = member(value, key);
    if (!array || !array->IsArray() || index < 0 || static_cast<rapidjson::SizeType>(index) >= array->Size())
        return nullptr;
    return &(*array)[static_cast<rapidjson::SizeType>(index)];
}

const rapidjson::Value& JsonFieldReader::getSubDictionary(const rapidjson::Value& value, const char* key) const
{
    const rapidjson::Value* found = member(value, key);
    return found ? *found : sharedNull();
}

const rapidjson::Value& JsonFieldReader::getArrayItem(const rapidjson::Value& value, const char* key, int index) const
{
    const rapidjson::Value* found = arrayElement(value, key, index);
    return found ? *found : sharedNull();
}

const rapidjson::Value& JsonFieldReader::getArrayElement(const rapidjson::Value& value, int index) const
{
    if (!isValidArrayIndex(value, index)) return sharedNull();
    return value[static_cast<rapidjson::SizeType>(index)];
}

int JsonFieldReader::getIntValue(const rapidjson::Value& value, const char* key, int defaultValue) const
{
    const rapidjson::Value* found = member(value, key);
    if (!found || !found->IsInt()) return defaultValue;
    return found->GetInt();
}

float JsonFieldReader::getFloatValue(const rapidjson::Value& value, const char* key, float defaultValue) const
{
    const rapidjson::Value* found = member(value, key);
    if (!found || !found->IsNumber()) return defaultValue;
    return static_cast<float>(found->GetDouble());
}

bool JsonFieldReader::getBoolValue(const rapidjson::Value& value, const char* key, bool defaultValue) const
{
    const rapidjson::Value* found = member(value, key);
    if (!found || found->IsNull()) return defaultValue;
    return found->IsTrue();
}

const char* JsonFieldReader::getStringValue(const rapidjson::Value& value, const char* key,
                                            const char* defaultValue) const
{
    const rapidjson::Value* found = member(value, key);
    if (!found || !found->IsString()) return defaultValue;
    return found->GetString();
}

int JsonFieldReader::getArrayCount(const rapidjson::Value& value, const char* key, int defaultValue) const
{
    const rapidjson::Value* found = member(value, key);
    if (!found || !found->IsArray()) return defaultValue;
    return static_cast<int>(found->Size());
}

float JsonFieldReader::getFloatFromArray(const rapidjson::Value& value, const char* key, int index,
                                         float defaultValue) const
{
    const rapidjson::Value* found = arrayElement(value, key, index);
    if (!found || !found->IsNumber()) return defaultValue;
    return static_cast<float>(found->GetDouble());
}

const char* JsonFieldReader::getStringFromArray(const rapidjson::Value& value, const char* key, int index,
                                                const char* defaultValue) const
{
    const rapidjson::Value* found = arrayElement(value, key, index);
    if (!found || !found->IsString()) return defaultValue;
    return found->GetString();
}

bool JsonFieldReader::hasMember(const rapidjson::Value& value, const char* key) const
{
    return member(value, key) != nullptr;
}

bool JsonFieldReader::isValidArrayIndex(const rapidjson::Value& value, int index) const
{
    return value.IsArray() && index >= 0 && static_cast<rapidjson::SizeType>(index) < value.Size();
}

bool parseJsonDocument(rapidjson::Document& document, const std::string& text, const char* where)
{
    return vexel::parseJsonText(document, text.c_str(), text.size(), where);
}

} // namespace vexelstudio
