#pragma once

// What the control tests share: a running scene in a headless director, solid-colour sprites,
// touches injected through the GL view, and a target that records the events it is sent.

#include <gtest/gtest.h>

#include <cstdint>
#include <new>
#include <string>
#include <vector>

#include "extensions/gui/VXControl.h"
#include "tests/support/DirectorGLTest.h"
#include "tests/support/ScratchFolder.h"
#include "vexel/platform/VXImage.h"
#include "vexel/renderer/VXTexture2D.h"
#include "vexel/scene/VXScene.h"
#include "vexel/scene/VXSprite.h"

namespace vexel_test {

// Records every (sender, event) pair it is sent.
class EventRecorder : public vexel::Ref {
public:
    void record(vexel::Ref* sender, vexel::extension::ControlEvent event)
    {
        senders.push_back(sender);
        events.push_back(static_cast<int>(event));
    }
    void other(vexel::Ref*, vexel::extension::ControlEvent event) { others.push_back(static_cast<int>(event)); }

    std::vector<vexel::Ref*> senders;
    std::vector<int> events;
    std::vector<int> others;
};

template <int kWidth = 200, int kHeight = 120>
class ControlGLTestOf : public DirectorGLTestOf<kWidth, kHeight> {
protected:
    using Base = DirectorGLTestOf<kWidth, kHeight>;

    void SetUp() override
    {
        Base::SetUp();
        scene = vexel::Scene::create();
        this->director->runWithScene(scene);
        this->tick();
    }

    // A sprite of one colour over a texture of its own.
    static vexel::Sprite* solidSprite(int width, int height, uint8_t r = 255, uint8_t g = 255, uint8_t b = 255,
                                      uint8_t a = 255)
    {
        std::vector<uint8_t> rgba(static_cast<size_t>(width * height * 4));
        for (size_t i = 0; i < rgba.size(); i += 4) {
            rgba[i] = r;
            rgba[i + 1] = g;
            rgba[i + 2] = b;
            rgba[i + 3] = a;
        }
        auto* texture = new (std::nothrow) vexel::Texture2D();
        texture->initWithData(rgba.data(), rgba.size(), vexel::Texture2D::PixelFormat::RGBA8888, width, height,
                              vexel::Size(static_cast<float>(width), static_cast<float>(height)));
        vexel::Sprite* sprite = vexel::Sprite::createWithTexture(texture);
        texture->release();
        return sprite;
    }

    // A one-colour PNG in the scratch folder of these tests.
    static std::string solidPng(const std::string& name, int width, int height, uint8_t r, uint8_t g, uint8_t b)
    {
        std::vector<uint8_t> rgba(static_cast<size_t>(width * height * 4), 255);
        for (size_t i = 0; i < rgba.size(); i += 4) {
            rgba[i] = r;
            rgba[i + 1] = g;
            rgba[i + 2] = b;
        }
        const std::string dir = vexel_test::ownFolder("extensions");
        const std::string path = dir + "/" + name;
        auto* image = new vexel::Image();
        EXPECT_TRUE(image->initWithRawData(rgba.data(), static_cast<ssize_t>(rgba.size()), width, height, 8, false));
        EXPECT_TRUE(image->saveToFile(path, false));
        image->release();
        return path;
    }

    // Touches in window points, y up from the bottom as the scene sees them.
    enum Phase { Began, Moved, Ended, Cancelled };
    void touch(Phase phase, float x, float y, intptr_t id = 1)
    {
        float xs[] = {x};
        float ys[] = {static_cast<float>(kHeight) - y};
        switch (phase) {
        case Began: this->view->handleTouchesBegin(1, &id, xs, ys); break;
        case Moved: this->view->handleTouchesMove(1, &id, xs, ys); break;
        case Ended: this->view->handleTouchesEnd(1, &id, xs, ys); break;
        case Cancelled: this->view->handleTouchesCancel(1, &id, xs, ys); break;
        }
    }
    void tap(float x, float y)
    {
        touch(Began, x, y);
        touch(Ended, x, y);
    }

    void listen(vexel::extension::Control* control, int events)
    {
        control->addTargetWithActionForControlEvents(&recorder, VX_CONTROL_SELECTOR(EventRecorder::record), events);
    }
    void listen(vexel::extension::Control* control, vexel::extension::ControlEvent event)
    {
        listen(control, static_cast<int>(event));
    }

    vexel::Scene* scene = nullptr;
    EventRecorder recorder;
};

using ControlGLTest = ControlGLTestOf<>;

} // namespace vexel_test
