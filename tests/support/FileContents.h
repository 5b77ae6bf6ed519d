#pragma once

// Whole files read and written by tests, as bytes.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

namespace vexel_test {

// Empty when the file cannot be read.
inline std::string readFileContents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Makes the parent folders when missing.
inline void writeFileContents(const std::string& path, const std::string& bytes)
{
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    std::ofstream(path, std::ios::binary) << bytes;
}

} // namespace vexel_test
