#pragma once

// Armature exports for the tests: files written as they stand, or one model written in all three
// export forms by our own writer (tests/fixtures/editor/armature_writer.py), in a folder of the
// running test that is on the search paths; a director ticking headless, so threaded loads complete.

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/DirectorGLTest.h"
#include "tests/support/FileContents.h"
#include "tests/support/ScratchFolder.h"
#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/editor-support/vexelstudio/VXArmatureDataManager.h"
#include "vexel/editor-support/vexelstudio/VXDataReaderHelper.h"
#include "vexel/platform/VXFileUtils.h"
#include "vexel/scene/VXSpriteFrameCache.h"

namespace vexel_test {

class ArmatureFileTest : public DirectorGLTest {
protected:
    void SetUp() override
    {
        DirectorGLTest::SetUp();
        // Not "armatures": images under a path of that name are taken as header-encrypted.
        folder = ownFolder("exports");
        freshFolder(folder);
        searchPaths = vexel::FileUtils::getInstance()->getSearchPaths();
        vexel::FileUtils::getInstance()->addSearchPath(folder, true);
    }

    void TearDown() override
    {
        vexelstudio::ArmatureDataManager::destroyInstance();
        vexel::SpriteFrameCache::getInstance()->removeSpriteFrames();
        vexel::FileUtils::getInstance()->setSearchPaths(searchPaths);
        vexel::FileUtils::getInstance()->purgeCachedEntries();
        DirectorGLTest::TearDown();
    }

    static vexelstudio::ArmatureDataManager* registry() { return vexelstudio::ArmatureDataManager::getInstance(); }

    // Writes the text under the name (relative to the test's folder) and answers the name.
    std::string write(const std::string& name, const std::string& text)
    {
        writeFileContents(folder + "/" + name, text);
        return name;
    }

    // Writes the model (see the writer) as stem.xml, stem.json and stem.vsb in the test's folder.
    void writeAllForms(const std::string& stem, const std::string& model)
    {
        const std::string modelPath = folder + "/" + stem + ".model";
        writeFileContents(modelPath, model);
        const std::string command = VX_TEST_PYTHON " " VX_TEST_FIXTURES "/editor/armature_writer.py " + modelPath +
            " " + folder + "/" + stem;
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }

    // The JSON tree written in the binary form, under the name.
    std::string writeBinary(const std::string& name, const std::string& json)
    {
        const std::string jsonPath = folder + "/" + name + ".tree.json";
        writeFileContents(jsonPath, json);
        const std::string command =
            VX_TEST_PYTHON " " VX_TEST_FIXTURES "/editor/vsbwriter.py " + jsonPath + " " + folder + "/" + name;
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return name;
    }

    std::string folder;
    std::vector<std::string> searchPaths;
};

} // namespace vexel_test
