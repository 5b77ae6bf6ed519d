#pragma once

// Native calls of the FileUtils table: the file utilities as scripts reach them. Scripts (possibly
// downloaded ones) stay inside the places the engine gave them:
// - files they write, create, rename or remove lie in the writable path (checked on the canonical
//   path, so neither ".." nor a symbolic link leads out of it);
// - files they read are relative names without a ".." component, resolved through the search
//   paths, or absolute paths inside the writable path, the resource root or a search path;
// - the search paths, the resource root and the writable path they set stay inside those places
//   too (a script can narrow the writable path, never widen it past the engine's).
// A refused call logs one line and gives the result of a call that failed on the file system.

#include <cstdint>
#include <string>
#include <vector>

#include "vexel/core/VXData.h"
#include "vexel/core/VXValue.h"

namespace vexel {
class FileUtils;
}

// Whether a script may write the file at the path (inside the writable path, on the canonical path).
bool jsb_files_isWritable(vexel::FileUtils* files, const std::string& path);
// Whether a script may read the named file.
bool jsb_files_isReadable(vexel::FileUtils* files, const std::string& name);

std::string jsb_files_fullPathForFilename(vexel::FileUtils* files, const std::string& name);
// The whole text, zero bytes included.
std::string jsb_files_getStringFromFile(vexel::FileUtils* files, const std::string& name);
vexel::Data jsb_files_getDataFromFile(vexel::FileUtils* files, const std::string& name);
vexel::ValueMap jsb_files_getValueMapFromFile(vexel::FileUtils* files, const std::string& name);
vexel::ValueVector jsb_files_getValueVectorFromFile(vexel::FileUtils* files, const std::string& name);
// The size is clamped to the text's length.
vexel::ValueMap jsb_files_getValueMapFromData(vexel::FileUtils* files, const std::string& text, int size);
void jsb_files_loadFilenameLookup(vexel::FileUtils* files, const std::string& name);
bool jsb_files_isFileExist(vexel::FileUtils* files, const std::string& name);
bool jsb_files_isDirectoryExist(vexel::FileUtils* files, const std::string& name);
int64_t jsb_files_getFileSize(vexel::FileUtils* files, const std::string& name);

bool jsb_files_writeToFile(vexel::FileUtils* files, const vexel::ValueMap& map, const std::string& path);
bool jsb_files_writeValueMapToFile(vexel::FileUtils* files, const vexel::ValueMap& map, const std::string& path);
bool jsb_files_writeValueVectorToFile(vexel::FileUtils* files, const vexel::ValueVector& list,
                                      const std::string& path);
bool jsb_files_writeStringToFile(vexel::FileUtils* files, const std::string& data, const std::string& path);
bool jsb_files_createDirectory(vexel::FileUtils* files, const std::string& path);
bool jsb_files_removeDirectory(vexel::FileUtils* files, const std::string& path);
bool jsb_files_removeFile(vexel::FileUtils* files, const std::string& path);
bool jsb_files_renameFile(vexel::FileUtils* files, const std::string& directory, const std::string& oldName,
                          const std::string& newName);
bool jsb_files_renameFile(vexel::FileUtils* files, const std::string& oldPath, const std::string& newPath);

void jsb_files_setWritablePath(vexel::FileUtils* files, const std::string& path);
void jsb_files_setSearchPaths(vexel::FileUtils* files, const std::vector<std::string>& paths);
void jsb_files_addSearchPath(vexel::FileUtils* files, const std::string& path, bool front);
void jsb_files_setDefaultResourceRootPath(vexel::FileUtils* files, const std::string& path);
void jsb_files_setSearchResolutionsOrder(vexel::FileUtils* files, const std::vector<std::string>& orders);
void jsb_files_addSearchResolutionsOrder(vexel::FileUtils* files, const std::string& order, bool front);

// Scripts cannot replace the file utilities: the current object is a no-op, anything else (null
// included, which would delete the object under the engine) is refused.
void jsb_files_setDelegate(vexel::FileUtils* delegate);
