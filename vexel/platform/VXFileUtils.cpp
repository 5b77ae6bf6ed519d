#include "vexel/platform/VXFileUtils.h"

#include <dirent.h>
#include <ftw.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <minizip/unzip.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>

#include "vexel/core/VXLimits.h"
#include "vexel/core/VXLog.h"

namespace vexel {

namespace file_utils {

// The value the shipped armature images need; the shell may set another (setImageHeaderKey).
const char* const kDefaultImageHeaderKey = "c09d14f7e2a5b83160fd9c4e07b1a2d3";
constexpr size_t kImageHeaderKeyLength = 32;
// The encrypted header: five AES blocks hold the image's first 64 bytes.
constexpr size_t kEncryptedHeaderSize = 80;
constexpr size_t kDecryptedHeaderSize = 64;

std::string s_imageHeaderKey = kDefaultImageHeaderKey;
bool s_popupNotify = true;

// The zip reader's name buffer for an entry's information.
constexpr size_t kZipEntryNameSize = 260;

bool isEncryptedImageName(const std::string& name)
{
    return name.find("armatures") != std::string::npos && name.find(".png") != std::string::npos;
}

// Decrypts the first 80 bytes in place with AES-256 in ECB mode under the image-header key.
bool decryptImageHeader(unsigned char* bytes)
{
    unsigned char key[kImageHeaderKeyLength];
    std::memcpy(key, s_imageHeaderKey.data(), kImageHeaderKeyLength);
    unsigned char plain[kEncryptedHeaderSize + 16];
    int written = 0;
    int finalWritten = 0;
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    bool ok = context && EVP_DecryptInit_ex(context, EVP_aes_256_ecb(), nullptr, key, nullptr) == 1 &&
              EVP_CIPHER_CTX_set_padding(context, 0) == 1 &&
              EVP_DecryptUpdate(context, plain, &written, bytes, static_cast<int>(kEncryptedHeaderSize)) == 1 &&
              EVP_DecryptFinal_ex(context, plain + written, &finalWritten) == 1 &&
              written + finalWritten == static_cast<int>(kEncryptedHeaderSize);
    // Freeing the context wipes its key schedule.
    EVP_CIPHER_CTX_free(context);
    if (ok) std::memcpy(bytes, plain, kEncryptedHeaderSize);
    OPENSSL_cleanse(key, sizeof(key));
    OPENSSL_cleanse(plain, sizeof(plain));
    return ok;
}

bool endsWithSlash(const std::string& s)
{
    return !s.empty() && s.back() == '/';
}

void (*s_removeReport)(const char*) = nullptr;
bool s_removeFailed = false;

int removeEntry(const char* path, const struct stat*, int, struct FTW*)
{
    if (std::remove(path) != 0) {
        s_removeFailed = true;
        if (s_removeReport) s_removeReport(path);
    }
    return 0;
}

// Opened regular files only: a folder opens for reading on Linux and would report a bogus size.
FILE* openRegularFile(const std::string& path, const char* mode, size_t* size)
{
    FILE* file = path.empty() ? nullptr : std::fopen(path.c_str(), mode);
    if (!file) return nullptr;
    struct stat info;
    if (fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode)) {
        std::fclose(file);
        return nullptr;
    }
    *size = static_cast<size_t>(info.st_size);
    return file;
}

} // namespace file_utils

FileUtils* FileUtils::s_sharedFileUtils = nullptr;

void FileUtils::destroyInstance()
{
    delete s_sharedFileUtils;
    s_sharedFileUtils = nullptr;
}

void FileUtils::setDelegate(FileUtils* delegate)
{
    if (delegate == s_sharedFileUtils) return;
    delete s_sharedFileUtils;
    s_sharedFileUtils = delegate;
}

bool FileUtils::setImageHeaderKey(const std::string& key)
{
    if (key.size() != file_utils::kImageHeaderKeyLength) return false;
    file_utils::s_imageHeaderKey = key;
    return true;
}

FileUtils::FileUtils() = default;

FileUtils::~FileUtils() = default;

bool FileUtils::init()
{
    _searchPathArray.assign(1, _defaultResRootPath);
    _searchResolutionsOrderArray.assign(1, "");
    return true;
}

void FileUtils::purgeCachedEntries()
{
    _fullPathCache.clear();
}

Data FileUtils::getData(const std::string& filename, bool forString)
{
    if (filename.empty()) return Data();
    const std::string fullPath = fullPathForFilename(filename);
    size_t size = 0;
    FILE* file = file_utils::openRegularFile(getSuitableFOpen(fullPath), forString ? "rt" : "rb", &size);
    if (!file) return Data();

    auto* buffer = static_cast<unsigned char*>(std::malloc(forString ? size + 1 : std::max<size_t>(size, 1)));
    if (!buffer) {
        std::fclose(file);
        return Data();
    }
    const size_t read = std::fread(buffer, 1, size, file);
    std::fclose(file);
    if (forString) buffer[read] = 0;
    if (read == 0) {
        std::free(buffer);
        return Data();
    }

    Data data;
    // A matching file shorter than the encrypted header is returned as it is: there is nothing to
    // decrypt, and the header rule would read past its end.
    if (file_utils::isEncryptedImageName(filename) && read >= file_utils::kEncryptedHeaderSize &&
        file_utils::decryptImageHeader(buffer)) {
        const size_t tail = read - file_utils::kEncryptedHeaderSize;
        auto* image = static_cast<unsigned char*>(std::malloc(file_utils::kDecryptedHeaderSize + tail));
        if (!image) {
            std::free(buffer);
            return Data();
        }
        std::memcpy(image, buffer, file_utils::kDecryptedHeaderSize);
        std::memcpy(image + file_utils::kDecryptedHeaderSize, buffer + file_utils::kEncryptedHeaderSize, tail);
        std::free(buffer);
        data.fastSet(image, static_cast<ssize_t>(file_utils::kDecryptedHeaderSize + tail));
        return data;
    }
    data.fastSet(buffer, static_cast<ssize_t>(read));
    return data;
}

std::string FileUtils::getStringFromFile(const std::string& filename)
{
    Data data = getData(filename, true);
    if (data.isNull()) return "";
    // The text ends at its first 0 byte; strnlen also bounds a buffer without a terminator.
    const char* text = reinterpret_cast<const char*>(data.getBytes());
    return std::string(text, strnlen(text, static_cast<size_t>(data.getSize())));
}

Data FileUtils::getDataFromFile(const std::string& filename)
{
    return getData(filename, false);
}

unsigned char* FileUtils::getFileData(const std::string& filename, const char* mode, ssize_t* size)
{
    if (size) *size = 0;
    if (filename.empty() || !mode) return nullptr;
    size_t fileSize = 0;
    FILE* file = file_utils::openRegularFile(getSuitableFOpen(fullPathForFilename(filename)), mode, &fileSize);
    if (!file) return nullptr;
    auto* buffer = static_cast<unsigned char*>(std::malloc(std::max<size_t>(fileSize, 1)));
    if (!buffer) {
        std::fclose(file);
        return nullptr;
    }
    const size_t read = std::fread(buffer, 1, fileSize, file);
    std::fclose(file);
    if (size) *size = static_cast<ssize_t>(read);
    return buffer;
}

unsigned char* FileUtils::getFileDataFromZip(const std::string& zipFilePath, const std::string& filename,
                                             ssize_t* size)
{
    if (size) *size = 0;
    if (zipFilePath.empty()) return nullptr;
    unzFile zip = unzOpen(zipFilePath.c_str());
    if (!zip) return nullptr;

    unsigned char* buffer = nullptr;
    char entryName[file_utils::kZipEntryNameSize];
    unz_file_info info;
    if (unzLocateFile(zip, filename.c_str(), 1) == UNZ_OK &&
        unzGetCurrentFileInfo(zip, &info, entryName, sizeof(entryName), nullptr, 0, nullptr, 0) == UNZ_OK &&
        // The entry's length is what the archive declares: past the backstop it is refused before
        // that much is allocated.
        limits::withinLimit(("FileUtils: " + zipFilePath + " entry " + filename).c_str(), "inflated length",
                            static_cast<long long>(info.uncompressed_size), limits::kMaxInflatedBytes) &&
        unzOpenCurrentFile(zip) == UNZ_OK) {
        const size_t length = info.uncompressed_size;
        buffer = static_cast<unsigned char*>(std::malloc(std::max<size_t>(length, 1)));
        // A damaged entry (short read or a bad checksum, seen when closing it) is a failure.
        const int read = buffer ? unzReadCurrentFile(zip, buffer, static_cast<unsigned>(length)) : -1;
        const bool closed = unzCloseCurrentFile(zip) == UNZ_OK;
        if (read >= 0 && static_cast<size_t>(read) == length && closed) {
            if (size) *size = static_cast<ssize_t>(length);
        } else {
            std::free(buffer);
            buffer = nullptr;
        }
    }
    unzClose(zip);
    return buffer;
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const
{
    if (filename.empty()) return "";
    // Absolute names return before the cache is touched: the texture loader thread relies on it.
    if (isAbsolutePath(filename)) return filename;

    auto cached = _fullPathCache.find(filename);
    if (cached != _fullPathCache.end()) return cached->second;

    const std::string newFilename = getNewFilename(filename);
    for (const std::string& searchPath : _searchPathArray) {
        for (const std::string& resolution : _searchResolutionsOrderArray) {
            std::string fullPath = getPathForFilename(newFilename, resolution, searchPath);
            if (!fullPath.empty()) {
                _fullPathCache[filename] = fullPath;
                return fullPath;
            }
        }
    }
    return "";
}

void FileUtils::loadFilenameLookup(const std::string& filename)
{
    const std::string fullPath = fullPathForFilename(filename);
    if (fullPath.empty()) return;
    ValueMap dict = getValueMapFromFile(fullPath);
    if (dict.empty()) return;
    auto metadata = dict.find("metadata");
    if (metadata == dict.end() || metadata->second.getType() != Value::Type::MAP) return;
    const ValueMap& meta = metadata->second.asValueMap();
    auto version = meta.find("version");
    if (version == meta.end() || version->second.asInt() != 1) return;
    auto filenames = dict.find("filenames");
    if (filenames == dict.end() || filenames->second.getType() != Value::Type::MAP) return;
    setFilenameLookupDictionary(filenames->second.asValueMap());
}

void FileUtils::setFilenameLookupDictionary(const ValueMap& filenameLookupDict)
{
    _fullPathCache.clear();
    if (&filenameLookupDict != &_filenameLookupDict) _filenameLookupDict = filenameLookupDict;
}

std::string FileUtils::getNewFilename(const std::string& filename) const
{
    auto found = _filenameLookupDict.find(filename);
    return found == _filenameLookupDict.end() ? filename : found->second.asString();
}

std::string FileUtils::fullPathFromRelativeFile(const std::string& filename, const std::string& relativeFile)
{
    const size_t slash = relativeFile.rfind('/');
    const std::string directory = slash == std::string::npos ? "" : relativeFile.substr(0, slash + 1);
    return directory + getNewFilename(filename);
}

bool FileUtils::isConfinedReference(const std::string& name) const
{
    if (name.empty() || name[0] == '/' || name[0] == '\\' || isAbsolutePath(name)) return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

namespace {

// The path with "." components and empty ones dropped and each ".." taking away the component
// before it, '\\' read as '/'. A ".." with nothing before it to take away is kept at the front of a
// relative path and dropped at the root of an absolute one.
std::string collapsedPath(const std::string& path)
{
    const bool absolute = !path.empty() && (path[0] == '/' || path[0] == '\\');
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find_first_of("/\\", start);
        if (end == std::string::npos) end = path.size();
        const std::string part = path.substr(start, end - start);
        if (part == "..") {
            if (!parts.empty() && parts.back() != "..") {
                parts.pop_back();
            } else if (!absolute) {
                parts.push_back(part);
            }
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::string result = absolute ? "/" : "";
    for (size_t i = 0; i < parts.size(); ++i) result += (i ? "/" : "") + parts[i];
    return result;
}

bool isBelowFolder(const std::string& path, std::string folder)
{
    if (folder.empty() || folder[0] != '/') return false;
    folder = collapsedPath(folder);
    if (folder.back() != '/') folder += '/';
    return path.compare(0, folder.size(), folder) == 0;
}

} // namespace

std::string FileUtils::confineReference(const std::string& directory, const std::string& name) const
{
    if (name.empty() || name[0] == '/' || name[0] == '\\' || isAbsolutePath(name)) return "";
    if (isConfinedReference(name)) return directory + name;
    // A name that climbs out of its file's folder must land in one of the game's folders.
    const std::string path = collapsedPath(directory + name);
    if (path.empty() || path == ".." || path.compare(0, 3, "../") == 0) return "";
    // A relative result is looked up through the search paths, which are the game's own folders.
    if (path[0] != '/') return path;
    if (isBelowFolder(path, _defaultResRootPath) || isBelowFolder(path, getResourceRootFolder()) ||
        isBelowFolder(path, getWritablePath()))
        return path;
    for (const std::string& folder : _searchPathArray) {
        if (isBelowFolder(path, folder)) return path;
    }
    return "";
}

std::string FileUtils::fullPathForReferencedFile(const std::string& name, const std::string& referringFile)
{
    const size_t slash = referringFile.rfind('/');
    const std::string directory = slash == std::string::npos ? "" : referringFile.substr(0, slash + 1);
    const std::string path = name.empty() ? "" : confineReference(directory, getNewFilename(name));
    if (path.empty()) {
        log("FileUtils: %s names \"%s\", which is outside the game's folders; it is not loaded", referringFile.c_str(),
            name.c_str());
    }
    return path;
}

void FileUtils::setSearchResolutionsOrder(const std::vector<std::string>& searchResolutionsOrder)
{
    _fullPathCache.clear();
    _searchResolutionsOrderArray.clear();
    bool hasEmpty = false;
    for (std::string order : searchResolutionsOrder) {
        if (order.empty()) hasEmpty = true;
        if (!order.empty() && !file_utils::endsWithSlash(order)) order += "/";
        _searchResolutionsOrderArray.push_back(order);
    }
    if (!hasEmpty) _searchResolutionsOrderArray.push_back("");
}

void FileUtils::addSearchResolutionsOrder(const std::string& order, bool front)
{
    std::string resolution = order;
    if (!resolution.empty() && !file_utils::endsWithSlash(resolution)) resolution += "/";
    if (front) {
        _searchResolutionsOrderArray.insert(_searchResolutionsOrderArray.begin(), resolution);
    } else {
        _searchResolutionsOrderArray.push_back(resolution);
    }
}

const std::vector<std::string>& FileUtils::getSearchResolutionsOrder() const
{
    return _searchResolutionsOrderArray;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& searchPaths)
{
    _fullPathCache.clear();
    _searchPathArray.clear();
    bool hasDefaultRoot = false;
    for (const std::string& searchPath : searchPaths) {
        std::string path = isAbsolutePath(searchPath) ? searchPath : _defaultResRootPath + searchPath;
        if (!path.empty() && !file_utils::endsWithSlash(path)) path += "/";
        if (path == _defaultResRootPath) hasDefaultRoot = true;
        _searchPathArray.push_back(path);
    }
    if (!hasDefaultRoot) _searchPathArray.push_back(_defaultResRootPath);
}

void FileUtils::addSearchPath(const std::string& searchPath, bool front)
{
    std::string path = isAbsolutePath(searchPath) ? searchPath : _defaultResRootPath + searchPath;
    if (!path.empty() && !file_utils::endsWithSlash(path)) path += "/";
    if (front) {
        _searchPathArray.insert(_searchPathArray.begin(), path);
    } else {
        _searchPathArray.push_back(path);
    }
}

const std::vector<std::string>& FileUtils::getSearchPaths() const
{
    return _searchPathArray;
}

void FileUtils::setWritablePath(const std::string& writablePath)
{
    _writablePath = writablePath;
}

void FileUtils::setPopupNotify(bool notify)
{
    file_utils::s_popupNotify = notify;
}

bool FileUtils::isPopupNotify() const
{
    return file_utils::s_popupNotify;
}

ValueMap FileUtils::getValueMapFromFile(const std::string&)
{
    return ValueMap();
}

bool FileUtils::readValueMap(const std::string& filename, ValueMap& out)
{
    out = getValueMapFromFile(filename);
    return !out.empty();
}

ValueMap FileUtils::getValueMapFromData(const char*, int)
{
    return ValueMap();
}

bool FileUtils::writeToFile(const ValueMap&, const std::string&)
{
    return false;
}

bool FileUtils::writeStringToFile(const std::string& dataStr, const std::string& fullPath)
{
    Data data;
    data.copy(reinterpret_cast<const unsigned char*>(dataStr.data()), static_cast<ssize_t>(dataStr.size()));
    return writeDataToFile(data, fullPath);
}

std::string FileUtils::getSuitableFOpen(const std::string& filenameUtf8) const
{
    return filenameUtf8;
}

ValueVector FileUtils::getValueVectorFromFile(const std::string&)
{
    return ValueVector();
}

bool FileUtils::isFileExist(const std::string& filename) const
{
    if (isAbsolutePath(filename)) return isFileExistInternal(filename);
    return !fullPathForFilename(filename).empty();
}

std::string FileUtils::getFileExtension(const std::string& filePath) const
{
    const size_t point = filePath.rfind('.');
    if (point == std::string::npos) return "";
    std::string extension = filePath.substr(point);
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension;
}

bool FileUtils::isAbsolutePath(const std::string& path) const
{
    return !path.empty() && path[0] == '/';
}

bool FileUtils::isDirectoryExistInternal(const std::string& dirPath) const
{
    struct stat info;
    return !dirPath.empty() && ::stat(dirPath.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool FileUtils::isDirectoryExist(const std::string& dirPath) const
{
    if (isAbsolutePath(dirPath)) return isDirectoryExistInternal(dirPath);

    auto cached = _fullPathCache.find(dirPath);
    if (cached != _fullPathCache.end()) return isDirectoryExistInternal(cached->second);

    for (const std::string& searchPath : _searchPathArray) {
        for (const std::string& resolution : _searchResolutionsOrderArray) {
            const std::string path = searchPath + dirPath + resolution;
            if (isDirectoryExistInternal(path)) {
                _fullPathCache[dirPath] = path;
                return true;
            }
        }
    }
    return false;
}

bool FileUtils::createDirectory(const std::string& dirPath)
{
    if (isDirectoryExist(dirPath)) return true;
    return makeDirectories(dirPath);
}

bool FileUtils::makeDirectories(const std::string& dirPath)
{
    // Components keep their separator; a last component without one counts too.
    std::vector<std::string> components;
    size_t start = 0;
    for (size_t i = 0; i < dirPath.size(); ++i) {
        if (dirPath[i] == '/' || dirPath[i] == '\\') {
            components.push_back(dirPath.substr(start, i + 1 - start));
            start = i + 1;
        }
    }
    if (components.empty()) return true;
    if (start < dirPath.size()) components.push_back(dirPath.substr(start));

    std::string prefix;
    for (const std::string& component : components) {
        prefix += component;
        if (DIR* dir = opendir(prefix.c_str())) {
            closedir(dir);
            continue;
        }
        if (mkdir(prefix.c_str(), 0777) != 0 && errno != EEXIST) return false;
    }
    return true;
}

bool FileUtils::removeTree(const std::string& path, void (*report)(const char*), bool* failed)
{
    // At most 64 folders are held open during the walk.
    file_utils::s_removeReport = report;
    file_utils::s_removeFailed = false;
    const bool completed = nftw(path.c_str(), file_utils::removeEntry, 64, FTW_DEPTH | FTW_PHYS) == 0;
    if (failed) *failed = file_utils::s_removeFailed;
    file_utils::s_removeReport = nullptr;
    return completed;
}

bool FileUtils::removeDirectory(const std::string& dirPath)
{
    return removeTree(dirPath, [](const char* path) { std::perror(path); }, nullptr);
}

bool FileUtils::removeFile(const std::string& filepath)
{
    return std::remove(filepath.c_str()) == 0;
}

bool FileUtils::renameFile(const std::string& path, const std::string& oldname, const std::string& name)
{
    return renameFile(path + oldname, path + name);
}

bool FileUtils::renameFile(const std::string& oldfullpath, const std::string& newfullpath)
{
    return std::rename(oldfullpath.c_str(), newfullpath.c_str()) == 0;
}

int64_t FileUtils::getFileSize(const std::string& filepath)
{
    std::string path = filepath;
    if (!isAbsolutePath(path)) {
        path = fullPathForFilename(path);
        if (path.empty()) return 0;
    }
    struct stat info;
    if (::stat(path.c_str(), &info) != 0) return -1;
    return static_cast<int64_t>(info.st_size);
}

std::string FileUtils::getPathForFilename(const std::string& filename, const std::string& resolutionDirectory,
                                          const std::string& searchPath) const
{
    const size_t slash = filename.rfind('/');
    const std::string directory = slash == std::string::npos ? "" : filename.substr(0, slash + 1);
    const std::string file = slash == std::string::npos ? filename : filename.substr(slash + 1);
    return getFullPathForDirectoryAndFilename(searchPath + directory + resolutionDirectory, file);
}

std::string FileUtils::getFullPathForDirectoryAndFilename(const std::string& directory,
                                                          const std::string& filename) const
{
    std::string path = directory;
    if (!path.empty() && !file_utils::endsWithSlash(path)) path += "/";
    path += filename;
    return isFileExistInternal(path) ? path : "";
}

} // namespace vexel
