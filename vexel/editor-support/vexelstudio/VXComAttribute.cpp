#include "vexel/editor-support/vexelstudio/VXComAttribute.h"

#include <cstdlib>
#include <new>

#include "vexel/core/VXObjectFactory.h"
#include "vexel/editor-support/vexelstudio/VXComponentRecord.h"
#include "vexel/editor-support/vexelstudio/VXJsonFieldReader.h"
#include "vexel/editor-support/vexelstudio/VXWidgetReader.h"
#include "vexel/platform/VXFileUtils.h"

namespace vexelstudio {

const char* const ComAttribute::kComponentName = "VXComAttribute";

namespace {

vexel::Ref* createComAttribute() { return ComAttribute::create(); }
const vexel::ObjectFactory::TInfo s_comAttributeRegistration("ComAttribute", &createComAttribute);

} // namespace

ComAttribute::ComAttribute()
{
    setName(kComponentName);
    _values.max_load_factor(1.0f);
}

ComAttribute::~ComAttribute() = default;

ComAttribute* ComAttribute::create()
{
    return vexel::createAutoreleased(new (std::nothrow) ComAttribute(), [](ComAttribute* c) { return c->init(); });
}

void ComAttribute::setInt(const std::string& key, int value) { _values[key] = vexel::Value(value); }
void ComAttribute::setFloat(const std::string& key, float value) { _values[key] = vexel::Value(value); }
void ComAttribute::setBool(const std::string& key, bool value) { _values[key] = vexel::Value(value); }
void ComAttribute::setString(const std::string& key, const std::string& value) { _values[key] = vexel::Value(value); }

const vexel::Value* ComAttribute::stored(const std::string& key) const
{
    const auto found = _values.find(key);
    return found == _values.end() ? nullptr : &found->second;
}

bool ComAttribute::fileHas(const std::string& key) const
{
    return _document.IsObject() && JsonFieldReader::getInstance()->hasMember(_document, key.c_str());
}

int ComAttribute::getInt(const std::string& key, int defaultValue) const
{
    if (const vexel::Value* value = stored(key)) return value->asInt();
    if (fileHas(key)) return JsonFieldReader::getInstance()->getIntValue(_document, key.c_str(), 0);
    return defaultValue;
}

float ComAttribute::getFloat(const std::string& key, float defaultValue) const
{
    if (const vexel::Value* value = stored(key)) return value->asFloat();
    if (fileHas(key)) return JsonFieldReader::getInstance()->getFloatValue(_document, key.c_str(), 0);
    return defaultValue;
}

bool ComAttribute::getBool(const std::string& key, bool defaultValue) const
{
    if (const vexel::Value* value = stored(key)) return value->asBool();
    if (fileHas(key)) return JsonFieldReader::getInstance()->getBoolValue(_document, key.c_str(), false);
    return defaultValue;
}

std::string ComAttribute::getString(const std::string& key, const std::string& defaultValue) const
{
    if (const vexel::Value* value = stored(key)) return value->asString();
    if (fileHas(key)) return JsonFieldReader::getInstance()->getStringValue(_document, key.c_str(), "");
    return defaultValue;
}

bool ComAttribute::parse(const std::string& jsonFile)
{
    return parseJsonDocument(_document, vexel::FileUtils::getInstance()->getStringFromFile(jsonFile));
}

bool ComAttribute::serialize(void* data)
{
    const auto* record = static_cast<const ComponentRecord*>(data);
    if (!record || record->isEmpty()) return false;
    const char* className = nullptr;
    const char* name = nullptr;
    const char* path = nullptr;
    int resourceType = -1;
    if (record->isJson()) {
        const JsonFieldReader& j = *JsonFieldReader::getInstance();
        className = j.getStringValue(*record->json, "classname", nullptr);
        name = j.getStringValue(*record->json, "name", nullptr);
        const rapidjson::Value& file = j.getSubDictionary(*record->json, "fileData");
        if (file.IsNull()) return false;
        path = j.getStringValue(file, "path", nullptr);
        resourceType = j.getIntValue(file, "resourceType", -1);
    } else {
        className = record->text(1);
        name = record->text(2);
        const BinaryTreeNode* file = record->child(3);
        if (!file) return false;
        path = record->textOf(file, 0);
        if (const char* type = record->textOf(file, 2)) resourceType = std::atoi(type);
    }
    if (!className || !path || resourceType != 0) return false;
    setName(name ? name : className);
    const std::string confined = WidgetReader::confinedName(path);
    if (confined.empty()) return false;
    return parse(vexel::FileUtils::getInstance()->fullPathForFilename(confined));
}

} // namespace vexelstudio
