#pragma once

// Scripts written by a test into its own folder and compiled there.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "extensions/particle3d/VXPUScriptCompiler.h"
#include "tests/support/FileContents.h"
#include "tests/support/ScratchFolder.h"

namespace vexel_test {

// Writes the text to a new file of the test's folder; every call gets a file of its own, since
// the compiler keeps each file's first compilation for the whole run.
inline std::string writeScriptFile(const std::string& text, const std::string& extension = ".pu",
                                   const std::string& folder = std::string())
{
    static int serial = 0;
    const std::string dir = folder.empty() ? ownFolder("scripts") : folder;
    const std::string path = dir + "/script" + std::to_string(++serial) + extension;
    writeFileContents(path, text);
    return path;
}

inline const vexel::PUAbstractNodeList* compileText(const std::string& text)
{
    testing::internal::CaptureStdout();
    const vexel::PUAbstractNodeList* nodes =
        vexel::PUScriptCompiler::getInstance()->compile(writeScriptFile(text), nullptr);
    testing::internal::GetCapturedStdout();
    return nodes;
}

// The first top-level node of a compiled snippet.
inline vexel::PUAbstractNode* firstNodeOf(const std::string& text)
{
    const vexel::PUAbstractNodeList* nodes = compileText(text);
    return nodes && !nodes->empty() ? nodes->front() : nullptr;
}

} // namespace vexel_test
