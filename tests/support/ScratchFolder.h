#pragma once

// Folders that tests write their fixtures into. CTest runs every test as a process of its own, side
// by side with the others, so a test writes only inside `ownFolder()`: a folder named after the
// running test and its process, which no other test can touch.

#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

#ifdef VX_TEST_SCRATCH
#include <gtest/gtest.h>
#endif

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

#ifdef VX_TEST_SCRATCH
// The running test's own folder under the scratch space, "<suite>.<test>-<pid>" (outside a test,
// "process-<pid>"), made empty on the first call of the process; `sub` names a folder inside it,
// made when missing. Every call of one process answers the same folder.
inline std::string ownFolder(const std::string& sub = std::string())
{
    static std::string root;
    static std::string rootTest;
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : "process";
    if (root.empty() || rootTest != name) {
        // A process that runs several tests (a whole executable run by hand) gives each its own.
        std::string safe = name;
        for (char& c : safe)
            if (c == '/') c = '_';
        root = std::string(VX_TEST_SCRATCH) + "/" + safe + "-" + std::to_string(::getpid());
        rootTest = name;
        freshFolder(root);
    }
    if (sub.empty()) return root;
    const std::string dir = root + "/" + sub;
    makeFolder(dir);
    return dir;
}
#endif

} // namespace vexel_test
