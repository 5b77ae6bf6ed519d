#pragma once

#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/ScratchFolder.h"

namespace vexel_test {

// The models that tests/fixtures/3d/model_bundle_writer.py writes at build time.
inline std::string modelFixture(const std::string& name)
{
    return std::string(VX_TEST_MODELS) + "/" + name;
}

inline std::string readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writes the bytes into this test's own folder and answers the path.
inline std::string writeOwnFile(const std::string& name, const std::string& bytes)
{
    const std::string path = ownFolder() + "/" + name;
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    return path;
}

} // namespace vexel_test
