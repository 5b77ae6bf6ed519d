#include "app/AppSettings.h"

#include "hostkit/foundation/PropertyList.h"

AppSettings& AppSettings::shared()
{
    static AppSettings settings;
    return settings;
}

bool AppSettings::load(const std::string& path, std::string* error)
{
    hostkit::PropertyListObject root;
    if (!hostkit::readPropertyListFile(path, root) || root.kind != hostkit::PropertyListObject::Kind::Dictionary) {
        if (error) *error = path + " is not a dictionary property list";
        return false;
    }
    struct Entry {
        const char* name;
        std::string* value;
    };
    const Entry entries[] = {{kProductKeyEntry, &productKey},
                             {kProductCodeEntry, &productCode},
                             {kManifestPublicKeyEntry, &manifestPublicKey}};
    // Every entry is checked before any is taken, so a refused file changes nothing.
    for (const auto& [name, value] : root.entries) {
        for (const Entry& entry : entries) {
            if (name == entry.name && value.kind != hostkit::PropertyListObject::Kind::String) {
                if (error) *error = path + ": " + name + " must be text (<string>)";
                return false;
            }
        }
    }
    for (const auto& [name, value] : root.entries) {
        for (const Entry& entry : entries) {
            if (name == entry.name) *entry.value = value.text;
        }
    }
    return true;
}
