#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/DirectorGLTest.h"
#include "tests/support/ScratchFolder.h"
#include "vexel/platform/VXImage.h"
#include "vexel/scene/VXScene.h"

namespace vexel_test {

using Rgba = std::array<uint8_t, 4>;

// Colours of the 3 x 3 block picture, row by row from the top of the image.
inline const std::array<Rgba, 9> kBlockColours = {{
    {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255},      // top: red, green, blue
    {255, 255, 0, 255}, {255, 255, 255, 255}, {0, 255, 255, 255}, // middle: yellow, white, cyan
    {255, 0, 255, 255}, {128, 128, 128, 255}, {255, 128, 0, 255}, // bottom: magenta, grey, orange
}};

inline std::string uiScratchPath(const std::string& name)
{
    return vexel_test::ownFolder("ui") + "/" + name;
}

// Writes an RGBA PNG; `colourAt(x, y)` gives the pixel, y counted down from the top row.
template <typename ColourAt>
std::string writePng(const std::string& name, int width, int height, ColourAt colourAt)
{
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Rgba c = colourAt(x, y);
            for (int k = 0; k < 4; ++k) pixels[(static_cast<size_t>(y) * width + x) * 4 + k] = c[k];
        }
    }
    auto* image = new vexel::Image();
    EXPECT_TRUE(image->initWithRawData(pixels.data(), static_cast<ssize_t>(pixels.size()), width, height, 8, false));
    const std::string path = uiScratchPath(name);
    EXPECT_TRUE(image->saveToFile(path, false));
    image->release();
    return path;
}

// A picture of 3 x 3 blocks of `block` pixels each, coloured by kBlockColours.
inline std::string writeBlockPng(const std::string& name, int block)
{
    return writePng(name, block * 3, block * 3,
                    [block](int x, int y) { return kBlockColours[static_cast<size_t>((y / block) * 3 + x / block)]; });
}

// A plain colour image.
inline std::string writeSolidPng(const std::string& name, int width, int height, Rgba colour)
{
    return writePng(name, width, height, [colour](int, int) { return colour; });
}

inline bool near(const Rgba& a, const Rgba& b, int tolerance = 8)
{
    for (int k = 0; k < 3; ++k) {
        if (std::abs(int(a[k]) - int(b[k])) > tolerance) return false;
    }
    return true;
}

// A director drawing headless with touch injection through the GL view's own touch entry.
template <int kWidth = 64, int kHeight = 64>
class UITestOf : public DirectorGLTestOf<kWidth, kHeight> {
protected:
    using Base = DirectorGLTestOf<kWidth, kHeight>;

    // Every test runs one scene, made before the test body so that nodes created there can be
    // added to it before the first frame drains the autorelease pool.
    void SetUp() override
    {
        Base::SetUp();
        scene = vexel::Scene::create();
        Base::director->runWithScene(scene);
    }

    // Touch phases: 0 began, 1 moved, 2 ended, 3 cancelled. Points in GL coordinates (y up).
    void touch(int phase, float x, float y, intptr_t id = 1)
    {
        float xs[] = {x};
        float ys[] = {static_cast<float>(kHeight) - y};
        auto* v = Base::view;
        if (phase == 0) v->handleTouchesBegin(1, &id, xs, ys);
        else if (phase == 1) v->handleTouchesMove(1, &id, xs, ys);
        else if (phase == 2) v->handleTouchesEnd(1, &id, xs, ys);
        else v->handleTouchesCancel(1, &id, xs, ys);
    }
    void tap(float x, float y)
    {
        touch(0, x, y);
        touch(2, x, y);
    }

    vexel::Scene* scene = nullptr;

    static Rgba at(int x, int y)
    {
        auto p = Base::pixel(x, y);
        return {p[0], p[1], p[2], p[3]};
    }
};

using UITest = UITestOf<>;

} // namespace vexel_test
