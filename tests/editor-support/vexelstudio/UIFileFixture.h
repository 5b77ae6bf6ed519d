#pragma once

// UI files for the tests: JSON written as it stands, the older binary form written from the same
// JSON by our own writer, both in a folder of the running test that is on the search paths, and a
// director drawing headless with a scene running, so that widgets added to it take actions.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "hostkit/uikit/ImageEncoding.h"
#include "tests/editor-support/vexelstudio/BinaryTreeFixture.h"
#include "tests/support/DirectorGLTest.h"
#include "tests/support/FileContents.h"
#include "tests/support/ScratchFolder.h"
#include "vexel/editor-support/vexelstudio/VXActionManagerEx.h"
#include "vexel/platform/VXFileUtils.h"
#include "vexel/scene/VXScene.h"

namespace vexel_test {

template <int kWidth = 64, int kHeight = 48>
class UIFileTestOf : public DirectorGLTestOf<kWidth, kHeight> {
protected:
    using Base = DirectorGLTestOf<kWidth, kHeight>;

    void SetUp() override
    {
        Base::SetUp();
        folder = ownFolder("uifiles");
        freshFolder(folder);
        makeFolder(folder + "/ui");
        searchPaths = vexel::FileUtils::getInstance()->getSearchPaths();
        vexel::FileUtils::getInstance()->addSearchPath(folder, true);
        scene = vexel::Scene::create();
        Base::director->runWithScene(scene);
        Base::tick();
    }

    void TearDown() override
    {
        vexelstudio::ActionManagerEx::destroyInstance();
        vexel::FileUtils::getInstance()->setSearchPaths(searchPaths);
        Base::TearDown();
    }

    // Writes the text under the name (relative to the test's folder) and answers the name.
    std::string writeJson(const std::string& name, const std::string& json)
    {
        writeFileContents(folder + "/" + name, json);
        return name;
    }

    // Writes the JSON tree in the older binary form under the name and answers the name.
    std::string writeBinary(const std::string& name, const std::string& json, bool plain = false)
    {
        writeFileContents(folder + "/" + name, writeBinaryTree(json, plain));
        return name;
    }

    // A plain colour PNG of width x height under the name (relative to the test's folder).
    std::string writeSolidPng(const std::string& name, int width, int height, uint8_t r, uint8_t g, uint8_t b)
    {
        std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
        for (size_t i = 0; i < pixels.size(); i += 4) {
            pixels[i] = r;
            pixels[i + 1] = g;
            pixels[i + 2] = b;
            pixels[i + 3] = 255;
        }
        const std::vector<uint8_t> png = hostkit::encodePNG(pixels.data(), width, height, 4);
        writeFileContents(folder + "/" + name, std::string(png.begin(), png.end()));
        return name;
    }

    // A bitmap font under the name (".fnt" and its white ".png" page) whose letters a to h are
    // 10 x 12 cells advancing 10, in lines 16 high.
    std::string writeGridFont(const std::string& name)
    {
        const std::string stem = name.substr(0, name.size() - 4);
        const std::string page = stem.substr(stem.find_last_of('/') + 1) + ".png";
        writeSolidPng(stem + ".png", 128, 64, 255, 255, 255);
        std::string fnt = "info face=\"Grid\" size=12 padding=0,0,0,0\n"
                          "common lineHeight=16 base=12 scaleW=128 scaleH=64 pages=1\n"
                          "page id=0 file=\"" + page + "\"\nchars count=8\n";
        for (int i = 0; i < 8; ++i)
            fnt += "char id=" + std::to_string('a' + i) + " x=" + std::to_string(i * 12) +
                   " y=0 width=10 height=12 xoffset=0 yoffset=2 xadvance=10 page=0 chnl=15\n";
        writeFileContents(folder + "/" + name, fnt);
        return name;
    }

    // Whether the drawn pixel at (x, y), y up from the bottom row, has about this colour.
    static bool pixelNear(int x, int y, int r, int g, int b, int tolerance = 8)
    {
        const auto p = Base::pixel(x, y);
        const bool near = std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance &&
            std::abs(p[2] - b) <= tolerance;
        if (!near) ADD_FAILURE() << "pixel " << x << "," << y << " is " << int(p[0]) << "," << int(p[1]) << "," << int(p[2]);
        return near;
    }

    std::string folder;
    std::vector<std::string> searchPaths;
    vexel::Scene* scene = nullptr;
};

using UIFileTest = UIFileTestOf<>;

} // namespace vexel_test
