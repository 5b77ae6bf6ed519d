#pragma once

#include <string>
#include <unordered_map>

#include <rapidjson/document.h>

#include "vexel/core/VXValue.h"
#include "vexel/scene/VXComponent.h"

namespace vexelstudio {

// Named values of a node: set at run time, or read from a JSON file of attributes. A lookup asks
// the run-time values first, then the file, then takes the caller's default.
class ComAttribute : public vexel::Component {
public:
    static const char* const kComponentName;

    static ComAttribute* create();
    // Without init (scripts make components with `new`); create() gives it initialised.
    ComAttribute();
    ~ComAttribute() override;

    bool init() override { return true; }
    // Reads the attribute file a ComponentRecord names.
    bool serialize(void* record) override;

    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    void setBool(const std::string& key, bool value);
    void setString(const std::string& key, const std::string& value);
    // A file member that is null reads as 0, false or empty, not as the default.
    int getInt(const std::string& key, int defaultValue = 0) const;
    float getFloat(const std::string& key, float defaultValue = 0.0f) const;
    bool getBool(const std::string& key, bool defaultValue = false) const;
    std::string getString(const std::string& key, const std::string& defaultValue = "") const;
    // Replaces the file values with those of the JSON file; false (and no file values) when it
    // cannot be read or parsed.
    bool parse(const std::string& jsonFile);

private:
    const vexel::Value* stored(const std::string& key) const;
    bool fileHas(const std::string& key) const;

    std::unordered_map<std::string, vexel::Value> _values;
    rapidjson::Document _document;
};

} // namespace vexelstudio
