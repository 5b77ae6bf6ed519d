// The scripts of the "jsb" navigation bindings run in the real host over a headless director, with
// the navigation module and its hand-written bindings registered right after the core module. Each
// script's writable folder is a search path holding "mesh.bin", a tile cache of two 20 x 10 floors
// apart by a 4-unit gap in z, and "mesh.geom", the off-mesh link that joins them (x 5, z 9 to 15).
#include <string>
#include <vector>

#include "jsb_vexel_navmesh_auto.hpp"
#include "tests/bindings/BindingScriptTest.h"
#include "tests/navmesh/NavMeshFixture.h"
#include "vexel/platform/VXFileUtils.h"
#include "vexel/scripting/js-bindings/manual/navmesh/jsb_vexel_navmesh_manual.h"

namespace vexel_test {

class NavMeshBindingTest : public BindingScriptTest {
protected:
    void addTestRegistrars(ScriptingCore* core) override
    {
        core->addRegistrationCallback(register_all_vexel_navmesh);
        core->addRegistrationCallback(register_all_vexel_navmesh_manual);
    }

    void SetUp() override
    {
        BindingScriptTest::SetUp();
        vexel::FileUtils* files = vexel::FileUtils::getInstance();
        const std::string mesh = writeBytes("mesh.bin", buildTileCache().bytes());
        writeText("mesh.geom", kGapLink);
        std::vector<std::string> paths = files->getSearchPaths();
        paths.push_back(mesh.substr(0, mesh.find_last_of('/') + 1));
        files->setSearchPaths(paths);
    }
};

class NavMeshBindingScripts : public NavMeshBindingTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(NavMeshBindingScripts, Pass)
{
    EXPECT_TRUE(runFile(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Files, NavMeshBindingScripts, ::testing::Values("navmesh_classes.js", "navmesh_walk.js", "navmesh_callouts.js"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             return name.substr(0, name.find('.'));
                         });

} // namespace vexel_test
