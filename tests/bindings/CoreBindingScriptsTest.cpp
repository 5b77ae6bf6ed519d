// The scripts of the frame, configuration, file and event bindings run in the real host over a
// headless director. Each script writes into a writable folder of its own, which also holds a link
// to the folder above it: scripts must not reach past the writable path through it.
#include <filesystem>
#include <system_error>

#include "tests/bindings/BindingScriptTest.h"
#include "tests/support/ScratchFolder.h"
#include "vexel/platform/VXFileUtils.h"

namespace vexel_test {

class CoreBindingScripts : public BindingScriptTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        BindingScriptTest::SetUp();
        std::string name = GetParam();
        name = name.substr(0, name.find('.'));
        const std::string scratch = vexel_test::ownFolder("bindings-" + name);
        freshFolder(scratch + "/writable");
        std::error_code error;
        std::filesystem::create_directory_symlink(scratch, scratch + "/writable/up", error);
        ASSERT_FALSE(error) << error.message();
        vexel::FileUtils::getInstance()->setWritablePath(scratch + "/writable/");
    }
};

TEST_P(CoreBindingScripts, Pass)
{
    EXPECT_TRUE(runFile(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Files, CoreBindingScripts,
                         ::testing::Values("sprite_frames.js", "configuration.js", "file_utils.js",
                                           "event_dispatcher.js"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             return name.substr(0, name.find('.'));
                         });

// The listener base class and the file utilities have no script constructor: new is refused with
// an exception the script can catch.
TEST_F(BindingScriptTest, ListenerBaseAndFileUtilsCannotBeConstructed)
{
    for (const char* name : {"EventListener", "FileUtils", "Configuration"})
        EXPECT_TRUE(refusesCatchably(std::string("new vx.") + name + "();")) << name;
}

} // namespace vexel_test
