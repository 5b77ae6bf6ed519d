#pragma once

// Folders that tests write their fixtures into.

#include <filesystem>
#include <string>
#include <system_error>

namespace vexel_test {

// Makes the folder and its parents when missing.
inline void makeFolder(const std::string& dir)
{
    std::error_code error;
    std::filesystem::create_directories(dir, error);
}

// Removes whatever the folder holds (left by an earlier run) and makes it anew, empty.
inline void freshFolder(const std::string& dir)
{
    std::error_code error;
    std::filesystem::remove_all(dir, error);
    makeFolder(dir);
}

} // namespace vexel_test
