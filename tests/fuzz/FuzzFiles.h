#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace vexel_fuzz {

// Readers that only take a file name get the input written to a file of this process's own.
inline std::string writeInputFile(const uint8_t* data, size_t size, const std::string& name)
{
    const std::string folder = "/tmp/vexel-fuzz-" + std::to_string(getpid());
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    const std::string path = folder + "/" + name;
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                  static_cast<std::streamsize>(size));
    return path;
}

} // namespace vexel_fuzz
