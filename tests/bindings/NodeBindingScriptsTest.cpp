// The scripts of the node classes (program states, draw, clipping and atlas nodes, labels, layers,
// menus, motion streaks, grid nodes and particle batches) run in the real host over a headless
// director, after "frame_helpers.js". Their images, fonts, character maps and shaders are written here
// first, into a folder of the test's own that heads the search paths.
#include <filesystem>
#include <fstream>
#include <vector>

#include "hostkit/uikit/ImageEncoding.h"
#include "tests/bindings/BindingScriptTest.h"
#include "tests/support/ScratchFolder.h"
#include "vexel/platform/VXFileUtils.h"
#include "vexel/scripting/js-bindings/manual/ScriptingCore.h"

namespace vexel_test {

namespace {

void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// A width x height image, white where `white(x, y)` holds and transparent black elsewhere.
template <typename Paint>
void writeImage(const std::string& path, int width, int height, Paint white)
{
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (!white(x, y)) continue;
            for (int c = 0; c < 4; ++c) pixels[(static_cast<size_t>(y) * width + x) * 4 + c] = 255;
        }
    }
    const std::vector<uint8_t> png = hostkit::encodePNG(pixels.data(), width, height, 4);
    writeFile(path, std::string(png.begin(), png.end()));
}

// What the scripts load:
// - "white.png": 16 x 16 opaque white;
// - "digits.png": ten 8 x 16 cells of the digits 0 to 9 in one row, only the cell of 9 white;
//   "digits.plist" describes it as a character map starting at '0';
// - "grid.fnt" (with "grid.png", all white): the letters a to h as 10 x 12 cells advancing 10,
//   lines 16 high;
// - "level.vsh" and "level.fsh": a program that draws every pixel grey at the level of its float
//   uniform "u_level" and has a vec2 uniform "u_offset".
void writeResources(const std::string& dir)
{
    writeImage(dir + "/white.png", 16, 16, [](int, int) { return true; });
    writeImage(dir + "/digits.png", 80, 16, [](int x, int) { return x >= 72; });
    writeFile(dir + "/digits.plist",
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
              "<key>textureFilename</key><string>digits.png</string>"
              "<key>itemWidth</key><integer>8</integer><key>itemHeight</key><integer>16</integer>"
              "<key>firstChar</key><integer>48</integer></dict></plist>\n");
    writeImage(dir + "/grid.png", 128, 64, [](int, int) { return true; });
    std::string fnt = "info face=\"Grid\" size=12 padding=0,0,0,0\n"
                      "common lineHeight=16 base=12 scaleW=128 scaleH=64 pages=1\n"
                      "page id=0 file=\"grid.png\"\n"
                      "chars count=9\n"
                      "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=5 page=0 chnl=15\n";
    for (int i = 0; i < 8; ++i) {
        fnt += "char id=" + std::to_string('a' + i) + " x=" + std::to_string(i * 12) +
               " y=0 width=10 height=12 xoffset=0 yoffset=2 xadvance=10 page=0 chnl=15\n";
    }
    writeFile(dir + "/grid.fnt", fnt);
    writeFile(dir + "/level.vsh",
              "attribute vec4 a_position;\n"
              "uniform vec2 u_offset;\n"
              "void main() { gl_Position = VX_PMatrix * (a_position + vec4(u_offset, 0.0, 0.0)); }\n");
    writeFile(dir + "/level.fsh",
              "uniform float u_level;\n"
              "void main() { gl_FragColor = vec4(u_level, u_level, u_level, 1.0); }\n");
}

class NodeBindingScripts : public BindingScriptTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        BindingScriptTest::SetUp();
        const std::string dir = vexel_test::ownFolder("node-bindings");
        writeResources(dir);
        vexel::FileUtils* files = vexel::FileUtils::getInstance();
        std::vector<std::string> paths = files->getSearchPaths();
        paths.insert(paths.begin(), dir + "/");
        files->setSearchPaths(paths);
    }
};

} // namespace

TEST_P(NodeBindingScripts, Pass)
{
    ASSERT_TRUE(ScriptingCore::getInstance()->runScriptFile("frame_helpers.js"));
    EXPECT_TRUE(runFile(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Files, NodeBindingScripts,
                         ::testing::Values("program_state.js", "draw_nodes.js", "labels.js", "older_labels.js",
                                           "layers.js", "menus.js", "streak_grid_batch.js"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             return name.substr(0, name.find('.'));
                         });

} // namespace vexel_test
