#pragma once

// What the project's tools write: to a temporary name and renamed, so a reader (the build, or a
// host loading the file) never sees half a file.
#include <cstddef>
#include <cstdio>
#include <string>

inline bool writeAtomically(const std::string& path, const void* bytes, size_t length)
{
    const std::string temporary = path + ".tmp";
    FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) return false;
    const bool written = length == 0 || std::fwrite(bytes, 1, length, file) == length;
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}
