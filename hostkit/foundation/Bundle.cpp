#include "hostkit/foundation/Bundle.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "hostkit/foundation/PropertyList.h"

namespace hostkit {

namespace {

std::string absoluteFolder(const std::string& path)
{
    std::string result = path;
    if (result.empty() || result[0] != '/') {
        char cwd[4096];
        std::string base = getcwd(cwd, sizeof(cwd)) ? cwd : "";
        result = result.empty() ? base : base + "/" + result;
    }
    while (result.size() > 1 && result.back() == '/') result.pop_back();
    return result;
}

// The game the program ships with: the folder "sample-game" beside the program itself (the build
// links the sample game there), wherever the program is started from.
std::string defaultBundleRoot()
{
    char self[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) return absoluteFolder(Bundle::kDefaultBundleFolder);
    const std::string program(self, static_cast<size_t>(length));
    return program.substr(0, program.rfind('/') + 1) + Bundle::kDefaultBundleFolder;
}

// mkdir -p; failures show up later as failed writes.
void makeFolders(const std::string& path)
{
    for (size_t i = 1; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '/') {
            std::string prefix = path.substr(0, i);
            if (::mkdir(prefix.c_str(), 0777) != 0 && errno != EEXIST) return;
        }
    }
}

std::string s_documentsSetting;

std::string defaultDocumentsDirectory()
{
    // The XDG rule: a relative XDG_DATA_HOME is invalid and ignored.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && dataHome[0] == '/') return std::string(dataHome) + "/vexel";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.local/share/vexel";
    return absoluteFolder(".vexel-data");
}

} // namespace

Bundle& Bundle::main()
{
    static Bundle bundle;
    return bundle;
}

Bundle::Bundle() : _root(defaultBundleRoot()) {}

void Bundle::setResourcePath(const std::string& root)
{
    _root = root.empty() ? defaultBundleRoot() : absoluteFolder(root);
}

std::string Bundle::pathForResource(const std::string& name, const std::string& directory) const
{
    if (name.empty()) return "";
    std::string path = _root + "/";
    if (!directory.empty()) {
        path += directory;
        if (path.back() != '/') path += '/';
    }
    path += name;
    return fileExistsAtPath(path) ? path : "";
}

namespace {

// The entry of the bundle's information file, or an empty dictionary when there is none.
PropertyListObject infoEntry(const std::string& root, const std::string& key)
{
    PropertyListObject info;
    if (!readPropertyListFile(root + "/Info.plist", info) || info.kind != PropertyListObject::Kind::Dictionary) {
        return PropertyListObject::makeDictionary();
    }
    for (auto& [name, value] : info.entries) {
        if (name == key) return std::move(value);
    }
    return PropertyListObject::makeDictionary();
}

} // namespace

std::string Bundle::infoValue(const std::string& key) const
{
    const PropertyListObject value = infoEntry(_root, key);
    switch (value.kind) {
    case PropertyListObject::Kind::String:
        return value.text;
    case PropertyListObject::Kind::Integer:
        return std::to_string(value.integer);
    default:
        return "";
    }
}

std::vector<std::string> Bundle::infoTexts(const std::string& key) const
{
    std::vector<std::string> texts;
    const PropertyListObject value = infoEntry(_root, key);
    if (value.kind != PropertyListObject::Kind::Array) return texts;
    for (const PropertyListObject& element : value.elements) {
        if (element.kind == PropertyListObject::Kind::String) texts.push_back(element.text);
    }
    return texts;
}

std::string documentsDirectory()
{
    std::string path = s_documentsSetting.empty() ? defaultDocumentsDirectory() : s_documentsSetting;
    makeFolders(path);
    return path;
}

void setDocumentsDirectory(const std::string& path)
{
    s_documentsSetting = path.empty() ? "" : absoluteFolder(path);
}

bool fileExistsAtPath(const std::string& path)
{
    struct stat info;
    return !path.empty() && ::stat(path.c_str(), &info) == 0;
}

} // namespace hostkit
