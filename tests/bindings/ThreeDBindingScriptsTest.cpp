// The scripts of the "jsb" 3D, 3D particle and 3D physics bindings run in the real host over a
// headless director, with those modules and their hand-written bindings registered right after the
// core module, in the application's order. Each script's
// writable folder is a search path holding the fixtures made here: "red.png" (8 x 8, opaque red),
// "height17.png" (a 17 x 17 grey ramp, rising along x), "height10.png" (10 x 10, no usable size),
// "tri.obj" (one triangle), "quad.obj" (a textured 40 x 40 square around its origin, facing +z) and
// "wave.v3t" (a model bundle holding only an animation "wave", 2 s long, of one bone), "rise.v3t"
// (the same bone held two units up, "rise", 1 s long), "limbs.v3t" (one triangle and a skeleton of
// two bones, "hand" and "foot") and "scripts/demo.pu" (a particle script: one technique of billboards from a point emitter).
#include <cstdint>
#include <string>
#include <vector>

#include "hostkit/uikit/ImageEncoding.h"
#include "jsb_vexel_3d_auto.hpp"
#include "jsb_vexel_3d_extension_auto.hpp"
#include "jsb_vexel_physics3d_auto.hpp"
#include "tests/bindings/BindingScriptTest.h"
#include "tests/support/FileContents.h"
#include "tests/support/ScratchFolder.h"
#include "vexel/3d/VXSprite3DCache.h"
#include "vexel/platform/VXFileUtils.h"
#include "vexel/scripting/js-bindings/manual/3d/jsb_vexel_3d_manual.h"
#include "vexel/scripting/js-bindings/manual/physics3d/jsb_vexel_physics3d_manual.h"

namespace vexel_test {

namespace {

void writeImage(const std::string& path, int width, int height, uint8_t (*grey)(int x, int y), bool red)
{
    std::vector<uint8_t> pixels(static_cast<size_t>(width * height * 4));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t* p = &pixels[static_cast<size_t>((y * width + x) * 4)];
            const uint8_t v = grey(x, y);
            p[0] = red ? 255 : v, p[1] = red ? 0 : v, p[2] = red ? 0 : v, p[3] = 255;
        }
    }
    std::vector<uint8_t> png = hostkit::encodePNG(pixels.data(), width, height, 4);
    writeFileContents(path, std::string(png.begin(), png.end()));
}

} // namespace

class ThreeDBindingTest : public BindingScriptTest {
protected:
    void addTestRegistrars(ScriptingCore* core) override
    {
        core->addRegistrationCallback(register_all_vexel_3d);
        core->addRegistrationCallback(register_all_vexel_3d_manual);
        core->addRegistrationCallback(register_all_vexel_3d_extension);
        core->addRegistrationCallback(register_all_vexel_physics3d);
        core->addRegistrationCallback(register_all_vexel_physics3d_manual);
    }

    void SetUp() override
    {
        // Model data cached by an earlier test must not answer for this one's files.
        vexel::Sprite3DCache::destroyInstance();
        BindingScriptTest::SetUp();
        vexel::FileUtils* files = vexel::FileUtils::getInstance();
        const std::string writable = files->getWritablePath();
        writeImage(writable + "red.png", 8, 8, [](int, int) -> uint8_t { return 0; }, true);
        writeImage(writable + "height17.png", 17, 17, [](int x, int) { return static_cast<uint8_t>(x * 15); }, false);
        writeImage(writable + "height10.png", 10, 10, [](int, int) -> uint8_t { return 0; }, false);
        writeFileContents(writable + "tri.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
        writeFileContents(writable + "quad.obj",
                          "v -20 -20 0\nv 20 -20 0\nv 20 20 0\nv -20 20 0\n"
                          "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\nvn 0 0 1\n"
                          "f 1/1/1 2/2/1 3/3/1\nf 1/1/1 3/3/1 4/4/1\n");
        writeFileContents(writable + "wave.v3t",
                          R"({"version": "0.6", "animations": [{"id": "wave", "length": 2.0, "bones": [{"boneId": "tip",)"
                          R"( "keyframes": [{"keytime": 0.0, "translation": [0, 0, 0]},)"
                          R"( {"keytime": 1.0, "translation": [1, 0, 0]}]}]}]})");
        writeFileContents(writable + "rise.v3t",
                          R"({"version": "0.6", "animations": [{"id": "rise", "length": 1.0, "bones": [{"boneId": "tip",)"
                          R"( "keyframes": [{"keytime": 0.0, "translation": [0, 2, 0]},)"
                          R"( {"keytime": 1.0, "translation": [0, 2, 0]}]}]}]})");
        writeFileContents(writable + "limbs.v3t",
                          R"({"version": "0.7", "meshes": [{"attributes": [{"size": 3, "type": "GL_FLOAT",)"
                          R"( "attribute": "VERTEX_ATTRIB_POSITION"}], "vertices": [0, 0, 0, 1, 0, 0, 0, 1, 0],)"
                          R"( "parts": [{"id": "p", "indices": [0, 1, 2]}]}], "materials": [],)"
                          R"( "nodes": [{"id": "body", "parts": [{"meshpartid": "p", "materialid": "m"}]},)"
                          R"( {"id": "hand", "skeleton": true}, {"id": "foot", "skeleton": true}]})");
        makeFolder(writable + "scripts");
        writeFileContents(writable + "scripts/demo.pu",
                          "system demo\n{\n    technique\n    {\n        renderer Billboard\n        {\n        }\n"
                          "        emitter Point\n        {\n            emission_rate 200\n        }\n    }\n}\n");
        std::vector<std::string> paths = files->getSearchPaths();
        paths.push_back(writable);
        files->setSearchPaths(paths);
    }

    void TearDown() override
    {
        BindingScriptTest::TearDown();
        vexel::Sprite3DCache::destroyInstance();
    }
};

class ThreeDBindingScripts : public ThreeDBindingTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ThreeDBindingScripts, Pass)
{
    EXPECT_TRUE(runFile(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Files, ThreeDBindingScripts,
                         ::testing::Values("3d_registration.js", "3d_sprite.js", "3d_animation.js", "3d_terrain.js",
                                           "3d_scenery.js", "3d_bundle.js", "3d_particles.js",
                                           "3d_manual_messages.js", "physics3d_classes.js", "physics3d_world.js",
                                           "physics3d_worlds_apart.js"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             name = name.substr(0, name.find('.'));
                             if (name.rfind("3d_", 0) == 0) return "ThreeD" + name.substr(2);
                             return "ThreeD_" + name;
                         });

// Scripts reach the cache through getInstance only: constructing one is refused with an exception
// the script can catch, and without a message.
TEST_F(ThreeDBindingTest, TheCacheCannotBeConstructed)
{
    EXPECT_TRUE(refusesCatchably("new jsb.Sprite3DCache();"));
}

} // namespace vexel_test
