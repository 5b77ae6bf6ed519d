// Linked into every test executable. The engine's default writable path is the documents folder below
// XDG_DATA_HOME (or ~/.local/share), one folder for every process of the user: a test that writes
// there without choosing a folder would share it with every test running beside it. Each test process
// gets a data home of its own instead, before any test asks for the documents folder.

#include <cstdlib>

#include "tests/support/ScratchFolder.h"

namespace {

const bool s_ownDataHome = ::setenv("XDG_DATA_HOME", vexel_test::ownFolder("data-home").c_str(), 1) == 0;

} // namespace
