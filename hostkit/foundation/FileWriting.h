#pragma once

#include <cstddef>
#include <string>

namespace hostkit {

// Writes the bytes to a temporary file beside the target and renames it over the target, so that
// readers see the old file or the whole new one. False when any step fails (a short write, a full
// disk, a failed close or rename); the temporary file is removed then.
bool writeFileAtomically(const std::string& path, const void* bytes, size_t size);

} // namespace hostkit
