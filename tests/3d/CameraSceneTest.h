#pragma once

// A director drawing headless, a scene and a perspective camera of its own (flag 2, drawn after the
// scene's default camera): the 3D nodes under test take camera mask 2 so that only it sees them.

#include "tests/support/DirectorGLTest.h"
#include "vexel/scene/VXCamera.h"
#include "vexel/scene/VXScene.h"

namespace vexel_test {

class CameraSceneTest : public DirectorGLTest {
protected:
    static constexpr unsigned short kCameraFlag = 2;

    void SetUp() override
    {
        DirectorGLTest::SetUp();
        if (HasFatalFailure()) return;
        director->setClearColor(vexel::Color4F(0, 0, 0, 1));
        scene = vexel::Scene::create();
        camera = vexel::Camera::createPerspective(60, 1, 0.5f, 500);
        camera->setCameraFlag(kCameraFlag);
        camera->setDepth(1);
        scene->addChild(camera);
    }

    // Adds the node where only the test's camera sees it.
    template <typename NodeType>
    NodeType* addSeen(NodeType* node)
    {
        if (!node) return nullptr;
        node->setCameraMask(kCameraFlag);
        scene->addChild(node);
        return node;
    }

    void run()
    {
        director->runWithScene(scene);
        tick();
    }

    vexel::Scene* scene = nullptr;
    vexel::Camera* camera = nullptr;
};

} // namespace vexel_test
