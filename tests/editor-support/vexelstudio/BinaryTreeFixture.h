#pragma once

// Binary UI files for the tests, written from a JSON tree by our own writer
// (tests/fixtures/editor/vsbwriter.py), and a walk of a read tree back into JSON-like text.

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/FileContents.h"
#include "tests/support/ScratchFolder.h"
#include "vexel/editor-support/vexelstudio/VXBinaryTreeReader.h"

namespace vexel_test {

inline std::string writeBinaryTree(const std::string& json, bool plain = false)
{
    static int counter = 0;
    const std::string base = ownFolder("vsb") + "/tree" + std::to_string(++counter);
    writeFileContents(base + ".json", json);
    const std::string command = VX_TEST_PYTHON " " VX_TEST_FIXTURES "/editor/vsbwriter.py " + base + ".json " + base +
        ".vsb" + (plain ? " --plain" : "");
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return readFileContents(base + ".vsb");
}

inline const unsigned char* bytesOf(const std::string& file)
{
    return reinterpret_cast<const unsigned char*>(file.data());
}

// The first child of node named name, or null.
inline const vexelstudio::BinaryTreeNode* childNamed(const vexelstudio::BinaryTreeReader& reader,
                                                     const vexelstudio::BinaryTreeNode* node, const std::string& name)
{
    const vexelstudio::BinaryTreeNode* children = node->getChildArray(reader);
    for (int i = 0; i < node->getChildNum(reader); ++i)
        if (name == children[i].getName(reader)) return &children[i];
    return nullptr;
}

} // namespace vexel_test
