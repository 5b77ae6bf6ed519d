#pragma once

// Effects written by a test into its own folder (a particle script, its material and its texture,
// in the folders the script system looks in), drawn headless through an orthographic camera that
// maps world x and y in 0 .. 64 one to one onto the frame's pixels, looking down -z.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "extensions/particle3d/VXPUParticleSystem3D.h"
#include "tests/support/DirectorGLTest.h"
#include "tests/support/FileContents.h"
#include "tests/support/ScratchFolder.h"
#include "vexel/platform/VXImage.h"
#include "vexel/scene/VXCamera.h"
#include "vexel/scene/VXScene.h"

namespace vexel_test {

using Rgba = std::array<uint8_t, 4>;

// A picture of 2 x 2 blocks: red top left, green top right, blue bottom left, white bottom right.
inline Rgba quadrantColour(int x, int y, int size)
{
    const bool right = x >= size / 2, bottom = y >= size / 2;
    if (!bottom) return right ? Rgba{0, 255, 0, 255} : Rgba{255, 0, 0, 255};
    return right ? Rgba{255, 255, 255, 255} : Rgba{0, 0, 255, 255};
}

inline bool writeQuadrantPng(const std::string& path, int size = 8)
{
    std::vector<unsigned char> pixels(static_cast<size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const Rgba c = quadrantColour(x, y, size);
            std::copy(c.begin(), c.end(), pixels.begin() + (static_cast<size_t>(y) * size + x) * 4);
        }
    auto* image = new vexel::Image();
    const bool saved = image->initWithRawData(pixels.data(), static_cast<ssize_t>(pixels.size()), size, size, 8,
                                              false) &&
                       image->saveToFile(path, false);
    image->release();
    return saved;
}

inline void expectNear(const vexel::Vec3& actual, const vexel::Vec3& expected, const std::string& what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}

inline void expectNear(const vexel::Vec2& actual, const vexel::Vec2& expected, const std::string& what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
}

class ParticleRenderFrameTest : public DirectorGLTest {
protected:
    static constexpr unsigned short kCameraFlag = 2;

    void SetUp() override
    {
        DirectorGLTest::SetUp();
        if (HasFatalFailure()) return;
        srand(3);
        director->setClearColor(vexel::Color4F(0, 0, 0, 1));
        scene = vexel::Scene::create();
        camera = vexel::Camera::createOrthographic(kViewWidth, kViewHeight, 1, 200);
        camera->setCameraFlag(kCameraFlag);
        camera->setDepth(1);
        camera->setPosition3D(vexel::Vec3(0, 0, 100));
        scene->addChild(camera);
    }

    // Writes <folder>/scripts/<name>.pu, <folder>/materials/<name>.material with a material named
    // <name> whose texture is the quadrant picture <folder>/textures/<name>.png, and loads the script.
    vexel::PUParticleSystem3D* loadEffect(const std::string& name, const std::string& script,
                                          const std::string& materialBody = std::string())
    {
        // The compiler keeps a file's first compilation and the material cache loads a folder once
        // for the whole run: every effect has folders of its own.
        static int serial = 0;
        const std::string folder = ownFolder("fx" + std::to_string(++serial));
        effectFolder = folder;
        makeFolder(folder + "/scripts");
        makeFolder(folder + "/materials");
        makeFolder(folder + "/textures");
        EXPECT_TRUE(writeQuadrantPng(folder + "/textures/" + name + ".png"));
        writeFileContents(folder + "/materials/" + name + ".material",
                          "material " + name + "\n{\n technique\n {\n  pass\n  {\n" + materialBody +
                              "   texture_unit\n   {\n    texture " + name + ".png\n   }\n  }\n }\n}\n");
        const std::string path = folder + "/scripts/" + name + ".pu";
        writeFileContents(path, script);
        testing::internal::CaptureStdout();
        vexel::PUParticleSystem3D* system = vexel::PUParticleSystem3D::create(path);
        testing::internal::GetCapturedStdout();
        EXPECT_NE(system, nullptr);
        return system;
    }

    // A system of one technique: quota, material and renderer lines, then one point emitter that
    // puts `count` still particles of the given size at (x, y, 0) at once, living long.
    static std::string effectScript(const std::string& material, const std::string& renderer, int count,
                                    float size, float x = 32, float y = 32, const std::string& more = std::string())
    {
        return "system s\n{\n technique t\n {\n  visual_particle_quota " + std::to_string(count) +
               "\n" + (material.empty() ? "" : "  material " + material + "\n") + renderer +
               "\n  emitter Point\n  {\n   emission_rate " + std::to_string(count) +
               "\n   force_emission true\n   velocity 0\n   time_to_live 100\n   all_particle_dimensions " +
               std::to_string(size) + "\n   position " + std::to_string(x) + " " + std::to_string(y) + " 0\n  }\n" +
               more + " }\n}\n";
    }

    // The technique of a script with this renderer and `count` particles of size 1 at the origin,
    // emitted and still, not drawn.
    vexel::PUParticleSystem3D* emitted(const std::string& renderer, int count = 1, int quota = 0)
    {
        std::string script = effectScript("", renderer, count, 1, 0, 0);
        if (quota > 0) {
            const std::string from = "visual_particle_quota " + std::to_string(count);
            script.replace(script.find(from), from.size(), "visual_particle_quota " + std::to_string(quota));
        }
        vexel::PUParticleSystem3D* system = loadEffect("plain", script);
        if (!system) return nullptr;
        system->startParticleSystem();
        vexel::PUParticleSystem3D* technique = techniqueOf(system);
        if (technique) technique->update(0.01f);
        return technique;
    }

    static vexel::PUParticle3D* firstParticle(vexel::PUParticleSystem3D* technique)
    {
        auto& active = technique->getPUParticlePool().getActiveParticles();
        return active.empty() ? nullptr : active.front();
    }

    // Starts the system where only the test's camera sees it and draws one frame.
    void show(vexel::PUParticleSystem3D* system)
    {
        system->setCameraMask(kCameraFlag, true);
        scene->addChild(system);
        system->startParticleSystem();
        // The first tick of a scene only makes it the running one.
        if (!director->getRunningScene()) {
            director->runWithScene(scene);
            tick();
        }
        tick();
    }

    static vexel::PUParticleSystem3D* techniqueOf(vexel::PUParticleSystem3D* system)
    {
        for (vexel::Node* child : system->getChildren())
            if (auto* technique = dynamic_cast<vexel::PUParticleSystem3D*>(child)) return technique;
        return nullptr;
    }

    static Rgba at(int x, int y)
    {
        const std::array<uint8_t, 4> p = pixel(x, y);
        return Rgba{p[0], p[1], p[2], 255};
    }

    // Pixels of the last frame that are not the black background.
    static int litPixels()
    {
        const std::vector<uint8_t> rgba = readAll();
        int lit = 0;
        for (size_t i = 0; i < rgba.size(); i += 4)
            if (rgba[i] > 40 || rgba[i + 1] > 40 || rgba[i + 2] > 40) ++lit;
        return lit;
    }

    vexel::Scene* scene = nullptr;
    vexel::Camera* camera = nullptr;
    std::string effectFolder; // of the last effect loaded
};

inline const Rgba kRed{255, 0, 0, 255};
inline const Rgba kGreen{0, 255, 0, 255};
inline const Rgba kBlue{0, 0, 255, 255};
inline const Rgba kWhite{255, 255, 255, 255};
inline const Rgba kBlack{0, 0, 0, 255};

} // namespace vexel_test
