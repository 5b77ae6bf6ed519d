#pragma once

// Folders that tests write their fixtures into. CTest runs every suite as a process of its own, side
// by side with the others, so a test writes only inside `ownFolder()`: a folder named after the
// running test and its process, which no other test can touch.

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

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
namespace detail {

// The folders this process made, removed when it ends with every test passed (a failing run leaves
// them for a look). A death test's child shares the list but not the process: it leaves them alone.
struct OwnFolders {
    pid_t owner = ::getpid();
    std::vector<std::string> made;
    ~OwnFolders()
    {
        if (owner != ::getpid() || !::testing::UnitTest::GetInstance()->Passed()) return;
        std::error_code error;
        for (const std::string& dir : made) std::filesystem::remove_all(dir, error);
    }
};

inline OwnFolders& ownFolders()
{
    // Made after GoogleTest's own state, so it ends first, while that can still be asked.
    ::testing::UnitTest::GetInstance();
    static OwnFolders folders;
    return folders;
}

} // namespace detail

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
        detail::ownFolders().made.push_back(root);
    }
    if (sub.empty()) return root;
    const std::string dir = root + "/" + sub;
    makeFolder(dir);
    return dir;
}
#endif

} // namespace vexel_test
