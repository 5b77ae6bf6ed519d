#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "vexel/core/VXData.h"
#include "vexel/core/VXValue.h"

namespace vexel {

// The one place through which the engine finds and reads files. A relative name is resolved to a
// full path by trying every search path with every resolution directory, after an optional rename
// through the filename look-up dictionary; results are cached. Missing files give empty results
// and log nothing. The platform class (FileUtilsApple) decides where files exist and is the only
// instance; relative names, the lists and the cache belong to the main thread.
class FileUtils {
public:
    static FileUtils* getInstance();
    static void destroyInstance();
    // Replaces the singleton (deleting the current one) without calling init; null is allowed.
    static void setDelegate(FileUtils* delegate);

    // The key of encrypted armature-image headers: 32 characters whose codes are the 32 key bytes.
    // A setting of the shell, holding the shipped value until set; never logged. False (and the
    // key unchanged) for text of another length.
    static bool setImageHeaderKey(const std::string& key);

    virtual ~FileUtils();

    virtual void purgeCachedEntries();
    virtual std::string getStringFromFile(const std::string& filename);
    virtual Data getDataFromFile(const std::string& filename);
    // A malloc'd buffer of the whole file (the caller frees it) and its size, or null.
    virtual unsigned char* getFileData(const std::string& filename, const char* mode, ssize_t* size);
    // One entry of a zip archive, read whole into a malloc'd buffer, or null with size 0.
    virtual unsigned char* getFileDataFromZip(const std::string& zipFilePath, const std::string& filename,
                                              ssize_t* size);
    // The full path, or the empty string when no search path holds the file.
    virtual std::string fullPathForFilename(const std::string& filename) const;
    // Reads a look-up file: a property list whose "metadata" map has "version" 1 and whose
    // "filenames" map renames files before they are searched.
    virtual void loadFilenameLookup(const std::string& filename);
    virtual void setFilenameLookupDictionary(const ValueMap& filenameLookupDict);
    virtual std::string fullPathFromRelativeFile(const std::string& filename, const std::string& relativeFile);
    // A plain relative name below a folder: neither absolute nor with a ".." component (the rule for
    // names that scripts give).
    bool isConfinedReference(const std::string& name) const;
    // The rule for every file that a loaded file names (the texture of a sprite sheet, the page of a
    // font, the sheet of a character map, a map's tile sets and images, an animation's sprite
    // sheets): directory + name for a relative name below the directory; for a relative name that
    // climbs out of it, directory + name with its "." and ".." components resolved, when that stays
    // inside the game's own folders (the resource root, the search paths, the writable path) or is
    // relative and does not climb above its start (it is then looked up through the search paths).
    // Otherwise the empty string. A map may so name a tile set one folder up inside the game, but
    // nothing outside the game.
    std::string confineReference(const std::string& directory, const std::string& name) const;
    // confineReference for a name that `referringFile` holds, against that file's folder, after the
    // filename look-up; the empty string, with a log line, for a name that breaks the rule.
    std::string fullPathForReferencedFile(const std::string& name, const std::string& referringFile);
    virtual void setSearchResolutionsOrder(const std::vector<std::string>& searchResolutionsOrder);
    virtual void addSearchResolutionsOrder(const std::string& order, bool front = false);
    virtual const std::vector<std::string>& getSearchResolutionsOrder() const;
    virtual void setSearchPaths(const std::vector<std::string>& searchPaths);
    virtual const std::vector<std::string>& getSearchPaths() const;
    virtual std::string getWritablePath() const = 0;
    virtual void setWritablePath(const std::string& writablePath);
    virtual void setPopupNotify(bool notify);
    virtual bool isPopupNotify() const;
    virtual ValueMap getValueMapFromFile(const std::string& filename);
    // The dictionary at the root of a property list file, into `out`. False for a missing file
    // (silently, as every read of a missing file) and for a file that is refused: malformed, past
    // the property-list limits, or without a dictionary at its root, which is said in one log line
    // naming the file and why. A reader that goes on to refuse what the dictionary holds says so
    // itself; one whose read was refused says nothing more.
    virtual bool readValueMap(const std::string& filename, ValueMap& out);
    virtual ValueMap getValueMapFromData(const char* data, int size);
    virtual bool writeToFile(const ValueMap& dict, const std::string& fullPath);
    virtual bool writeStringToFile(const std::string& dataStr, const std::string& fullPath);
    // Written to a temporary file that is renamed over the target; false when any step fails.
    virtual bool writeDataToFile(const Data& data, const std::string& fullPath);
    // As XML property lists, atomically; false when the write fails.
    virtual bool writeValueMapToFile(const ValueMap& dict, const std::string& fullPath);
    virtual bool writeValueVectorToFile(const ValueVector& vecData, const std::string& fullPath);
    virtual std::string getSuitableFOpen(const std::string& filenameUtf8) const;
    virtual ValueVector getValueVectorFromFile(const std::string& filename);
    virtual bool isFileExist(const std::string& filename) const;
    // From the last "." of the path, lower-cased; empty without one.
    virtual std::string getFileExtension(const std::string& filePath) const;
    virtual bool isAbsolutePath(const std::string& path) const;
    virtual bool isDirectoryExist(const std::string& dirPath) const;
    virtual bool createDirectory(const std::string& dirPath);
    // The folders of the path made where missing, the path taken as given (not resolved through
    // the search paths). Needs no instance: a thread other than the engine's, which must not use
    // the instance the engine thread may let go, makes its folders with this.
    static bool makeDirectories(const std::string& dirPath);
    virtual bool removeDirectory(const std::string& dirPath);
    virtual bool removeFile(const std::string& filepath);
    // directory + oldName and directory + name, joined without adding a separator.
    virtual bool renameFile(const std::string& path, const std::string& oldname, const std::string& name);
    virtual bool renameFile(const std::string& oldfullpath, const std::string& newfullpath);
    // 0 for a relative name that does not resolve, -1 when the file cannot be examined.
    virtual int64_t getFileSize(const std::string& filepath);

    // A relative path is prefixed with the default resource root path; front puts it first. The
    // cache is kept: names already resolved keep their paths until purgeCachedEntries.
    void addSearchPath(const std::string& path, bool front = false);
    void setDefaultResourceRootPath(const std::string& path) { _defaultResRootPath = path; }
    // The folder that the game's resources come from: the default resource root path.
    virtual std::string getResourceRootFolder() const { return _defaultResRootPath; }
    // File names resolved so far and their full paths (the debug console prints them).
    const std::unordered_map<std::string, std::string>& getFullPathCache() const { return _fullPathCache; }

protected:
    FileUtils();

    virtual bool init();
    virtual std::string getNewFilename(const std::string& filename) const;
    virtual bool isFileExistInternal(const std::string& filename) const = 0;
    virtual bool isDirectoryExistInternal(const std::string& dirPath) const;
    virtual std::string getPathForFilename(const std::string& filename, const std::string& resolutionDirectory,
                                           const std::string& searchPath) const;
    virtual std::string getFullPathForDirectoryAndFilename(const std::string& directory,
                                                           const std::string& filename) const;

    // Removes a tree depth first without following links; report is called with each entry that
    // could not be removed. True when the walk completed, and *failed tells whether any entry failed.
    static bool removeTree(const std::string& path, void (*report)(const char* path), bool* failed);

    ValueMap _filenameLookupDict;
    std::vector<std::string> _searchResolutionsOrderArray;
    std::vector<std::string> _searchPathArray;
    std::string _defaultResRootPath;
    mutable std::unordered_map<std::string, std::string> _fullPathCache;
    std::string _writablePath;

    static FileUtils* s_sharedFileUtils;

private:
    Data getData(const std::string& filename, bool forString);
};

} // namespace vexel
