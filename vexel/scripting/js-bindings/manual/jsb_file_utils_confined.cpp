#include "vexel/scripting/js-bindings/manual/jsb_file_utils_confined.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "vexel/core/VXLog.h"
#include "vexel/platform/VXFileUtils.h"

using vexel::FileUtils;

namespace {

// The writable path as the engine set it, kept while a script has narrowed the current one.
struct ScriptWritablePath {
    const FileUtils* owner = nullptr;
    std::string root;
    std::string set;
};
ScriptWritablePath s_writable;

// The absolute path with links of its existing part resolved and "." and ".." applied; empty for a
// relative or unusable path. No trailing "/".
std::string canonicalPath(const std::string& path)
{
    if (path.empty() || path[0] != '/') return "";
    std::error_code error;
    std::filesystem::path resolved = std::filesystem::weakly_canonical(std::filesystem::path(path), error);
    if (error) return "";
    std::string text = resolved.lexically_normal().string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

bool isInside(const std::string& path, const std::string& root)
{
    const std::string p = canonicalPath(path);
    const std::string r = canonicalPath(root);
    if (p.empty() || r.empty()) return false;
    if (r == "/" || p == r) return true;
    return p.size() > r.size() && p.compare(0, r.size(), r) == 0 && p[r.size()] == '/';
}

std::string writableRoot(FileUtils* files)
{
    const std::string current = files->getWritablePath();
    if (s_writable.owner == files && current == s_writable.set) return s_writable.root;
    return current;
}

bool isWritable(FileUtils* files, const std::string& path)
{
    return isInside(path, writableRoot(files));
}

// Inside the writable path or a search path (the resource root is always one).
bool isInsideAllowedRoot(FileUtils* files, const std::string& path)
{
    if (isWritable(files, path)) return true;
    const std::vector<std::string>& searchPaths = files->getSearchPaths();
    return std::any_of(searchPaths.begin(), searchPaths.end(),
                       [&](const std::string& root) { return isInside(path, root); });
}

// A resolution directory, appended to each search path: it must not climb out of it.
bool isAllowedResolutionOrder(FileUtils* files, const std::string& order)
{
    return order.empty() || files->isConfinedReference(order);
}

// A search path or resource root a script sets: relative without "..", or inside an allowed root.
bool isAllowedSearchPath(FileUtils* files, const std::string& path)
{
    // A relative one (the empty one is the root itself) is taken below the resource root.
    if (!files->isAbsolutePath(path)) return path.empty() || files->isConfinedReference(path);
    return isInsideAllowedRoot(files, path);
}

bool refuse(const char* operation, const std::string& path)
{
    vexel::log("FileUtils: scripts may not %s \"%s\": it is outside the places scripts can reach", operation,
               path.c_str());
    return false;
}

bool checkWritable(FileUtils* files, const char* operation, const std::string& path)
{
    return isWritable(files, path) || refuse(operation, path);
}

bool checkReadable(FileUtils* files, const std::string& name)
{
    return jsb_files_isReadable(files, name) || refuse("read", name);
}

} // namespace

bool jsb_files_isWritable(FileUtils* files, const std::string& path)
{
    return isWritable(files, path);
}

bool jsb_files_isReadable(FileUtils* files, const std::string& name)
{
    if (name.empty()) return true;
    if (!files->isAbsolutePath(name)) return files->isConfinedReference(name);
    return isInsideAllowedRoot(files, name);
}

std::string jsb_files_fullPathForFilename(FileUtils* files, const std::string& name)
{
    // An absolute path comes back as it is: only resolving a relative name looks at files.
    if (!files->isAbsolutePath(name) && !checkReadable(files, name)) return "";
    return files->fullPathForFilename(name);
}

std::string jsb_files_getStringFromFile(FileUtils* files, const std::string& name)
{
    if (!checkReadable(files, name)) return std::string();
    // Every byte the file holds, as writeStringToFile wrote it; the engine's own readers take the
    // text up to its first zero byte.
    const vexel::Data data = files->getDataFromFile(name);
    if (data.isNull()) return std::string();
    return std::string(reinterpret_cast<const char*>(data.getBytes()), static_cast<size_t>(data.getSize()));
}

vexel::Data jsb_files_getDataFromFile(FileUtils* files, const std::string& name)
{
    return checkReadable(files, name) ? files->getDataFromFile(name) : vexel::Data();
}

vexel::ValueMap jsb_files_getValueMapFromFile(FileUtils* files, const std::string& name)
{
    return checkReadable(files, name) ? files->getValueMapFromFile(name) : vexel::ValueMap();
}

vexel::ValueVector jsb_files_getValueVectorFromFile(FileUtils* files, const std::string& name)
{
    return checkReadable(files, name) ? files->getValueVectorFromFile(name) : vexel::ValueVector();
}

vexel::ValueMap jsb_files_getValueMapFromData(FileUtils* files, const std::string& text, int size)
{
    const int length = static_cast<int>(std::min<size_t>(text.size(), static_cast<size_t>(INT32_MAX)));
    return files->getValueMapFromData(text.data(), std::clamp(size, 0, length));
}

void jsb_files_loadFilenameLookup(FileUtils* files, const std::string& name)
{
    if (checkReadable(files, name)) files->loadFilenameLookup(name);
}

bool jsb_files_isFileExist(FileUtils* files, const std::string& name)
{
    return checkReadable(files, name) && files->isFileExist(name);
}

bool jsb_files_isDirectoryExist(FileUtils* files, const std::string& name)
{
    return checkReadable(files, name) && files->isDirectoryExist(name);
}

int64_t jsb_files_getFileSize(FileUtils* files, const std::string& name)
{
    return checkReadable(files, name) ? files->getFileSize(name) : -1;
}

bool jsb_files_writeToFile(FileUtils* files, const vexel::ValueMap& map, const std::string& path)
{
    return checkWritable(files, "write", path) && files->writeToFile(map, path);
}

bool jsb_files_writeValueMapToFile(FileUtils* files, const vexel::ValueMap& map, const std::string& path)
{
    return checkWritable(files, "write", path) && files->writeValueMapToFile(map, path);
}

bool jsb_files_writeValueVectorToFile(FileUtils* files, const vexel::ValueVector& list, const std::string& path)
{
    return checkWritable(files, "write", path) && files->writeValueVectorToFile(list, path);
}

bool jsb_files_writeStringToFile(FileUtils* files, const std::string& data, const std::string& path)
{
    return checkWritable(files, "write", path) && files->writeStringToFile(data, path);
}

bool jsb_files_createDirectory(FileUtils* files, const std::string& path)
{
    return checkWritable(files, "create", path) && files->createDirectory(path);
}

bool jsb_files_removeDirectory(FileUtils* files, const std::string& path)
{
    return checkWritable(files, "remove", path) && files->removeDirectory(path);
}

bool jsb_files_removeFile(FileUtils* files, const std::string& path)
{
    return checkWritable(files, "remove", path) && files->removeFile(path);
}

bool jsb_files_renameFile(FileUtils* files, const std::string& directory, const std::string& oldName,
                          const std::string& newName)
{
    return checkWritable(files, "rename", directory + oldName) && checkWritable(files, "rename to", directory + newName) &&
           files->renameFile(directory, oldName, newName);
}

bool jsb_files_renameFile(FileUtils* files, const std::string& oldPath, const std::string& newPath)
{
    return checkWritable(files, "rename", oldPath) && checkWritable(files, "rename to", newPath) &&
           files->renameFile(oldPath, newPath);
}

void jsb_files_setWritablePath(FileUtils* files, const std::string& path)
{
    const std::string root = writableRoot(files);
    if (!isInside(path, root)) {
        refuse("make the writable path", path);
        return;
    }
    files->setWritablePath(path);
    s_writable = {files, root, files->getWritablePath()};
}

void jsb_files_setSearchPaths(FileUtils* files, const std::vector<std::string>& paths)
{
    for (const std::string& path : paths) {
        if (!isAllowedSearchPath(files, path)) {
            refuse("search", path);
            return;
        }
    }
    files->setSearchPaths(paths);
}

void jsb_files_addSearchPath(FileUtils* files, const std::string& path, bool front)
{
    if (isAllowedSearchPath(files, path)) files->addSearchPath(path, front);
    else refuse("search", path);
}

void jsb_files_setDefaultResourceRootPath(FileUtils* files, const std::string& path)
{
    if (files->isAbsolutePath(path) && isInsideAllowedRoot(files, path)) files->setDefaultResourceRootPath(path);
    else refuse("take resources from", path);
}

void jsb_files_setSearchResolutionsOrder(FileUtils* files, const std::vector<std::string>& orders)
{
    for (const std::string& order : orders) {
        if (!isAllowedResolutionOrder(files, order)) {
            refuse("search", order);
            return;
        }
    }
    files->setSearchResolutionsOrder(orders);
}

void jsb_files_addSearchResolutionsOrder(FileUtils* files, const std::string& order, bool front)
{
    if (isAllowedResolutionOrder(files, order)) files->addSearchResolutionsOrder(order, front);
    else refuse("search", order);
}

void jsb_files_setDelegate(FileUtils* delegate)
{
    if (delegate == FileUtils::getInstance()) return;
    vexel::log("FileUtils: scripts may not replace the file utilities");
}
