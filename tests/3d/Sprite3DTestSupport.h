#pragma once

#include "tests/3d/ModelFixtures.h"
#include "tests/support/DirectorGLTest.h"
#include "vexel/3d/VXAnimate3D.h"
#include "vexel/3d/VXAnimation3D.h"
#include "vexel/3d/VXSprite3D.h"
#include "vexel/3d/VXSprite3DCache.h"
#include "vexel/platform/VXFileUtils.h"
#include "vexel/scene/VXScene.h"

namespace vexel_test {

// A running scene of 64 x 64 points seen by the default camera, with the model folder on the search
// path, and a model cache that starts empty.
class Sprite3DSceneTest : public DirectorGLTest {
protected:
    void SetUp() override
    {
        DirectorGLTest::SetUp();
        vexel::Sprite3DCache::getInstance()->removeAllSprite3DData();
        vexel::FileUtils::getInstance()->addSearchPath(VX_TEST_MODELS);
        scene = vexel::Scene::create();
        director->runWithScene(scene);
        tick();
    }
    void TearDown() override
    {
        vexel::Sprite3DCache::destroyInstance();
        DirectorGLTest::TearDown();
    }

    // The model placed so that its unit square covers the points 16 to 48.
    vexel::Sprite3D* show(const std::string& path)
    {
        vexel::Sprite3D* sprite = vexel::Sprite3D::create(path);
        if (!sprite) return nullptr;
        place(sprite);
        scene->addChild(sprite);
        return sprite;
    }
    static void place(vexel::Sprite3D* sprite)
    {
        sprite->setPosition3D(vexel::Vec3(16, 16, 0));
        sprite->setRotationQuat(vexel::Quaternion());
        sprite->setScaleX(32);
        sprite->setScaleY(32);
        sprite->setScaleZ(1);
    }

    vexel::Scene* scene = nullptr;
};

} // namespace vexel_test
