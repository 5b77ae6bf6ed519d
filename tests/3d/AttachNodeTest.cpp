#include <gtest/gtest.h>

#include "tests/support/DirectorGLTest.h"
#include "vexel/3d/VXAttachNode.h"
#include "vexel/3d/VXSkeleton3D.h"
#include "vexel/scene/VXScene.h"

using namespace vexel;

namespace {

class AttachNodeTest : public vexel_test::DirectorGLTest {
protected:
    // A bone whose world matrix is the translation (0, 2, 0).
    Bone3D* raisedBone()
    {
        Bone3D* bone = Bone3D::create("hand");
        Mat4 pose;
        Mat4::createTranslation(0, 2, 0, &pose);
        bone->setInitialPose(pose);
        bone->restoreInitialPose();
        return bone;
    }

    static void expectPoint(const Mat4& m, float x, float y, float z)
    {
        EXPECT_NEAR(m.m[12], x, 1e-5);
        EXPECT_NEAR(m.m[13], y, 1e-5);
        EXPECT_NEAR(m.m[14], z, 1e-5);
    }
};

// Records the model-view matrix it is drawn with.
struct Probe : Node {
    void draw(Renderer*, const Mat4& transform, uint32_t) override { drawnWith = transform; }
    Mat4 drawnWith;
};

} // namespace

TEST_F(AttachNodeTest, FollowsItsBoneBelowTheSprite)
{
    Bone3D* bone = raisedBone();
    AttachNode* attach = AttachNode::create(bone);
    attach->setPosition3D(Vec3(1, 0, 0));
    expectPoint(attach->getNodeToParentTransform(), 1, 2, 0);

    Node* sprite = Node::create();
    sprite->setPosition3D(Vec3(10, 0, 0));
    AttachNode* atOrigin = AttachNode::create(bone);
    sprite->addChild(atOrigin);
    Node* child = Node::create();
    atOrigin->addChild(child);
    expectPoint(child->getNodeToWorldTransform(), 10, 2, 0);

    // World to node is the inverse of node to world: a world point maps back into the node.
    const Mat4 roundTrip = atOrigin->getWorldToNodeTransform() * atOrigin->getNodeToWorldTransform();
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(roundTrip.m[i], Mat4::IDENTITY.m[i], 1e-5) << i;
    Vec3 local;
    atOrigin->getWorldToNodeTransform().transformPoint(Vec3(10, 2, 0), &local);
    EXPECT_NEAR(local.y, 0.0f, 1e-5);
}

TEST_F(AttachNodeTest, ModelViewIsRebuiltEveryVisitAsTheBoneMoves)
{
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    Bone3D* bone = raisedBone();
    AttachNode* attach = AttachNode::create(bone);
    auto* probe = new Probe();
    probe->autorelease();
    attach->addChild(probe);
    scene->addChild(attach);
    tick();
    const float before = probe->drawnWith.m[13];

    // Nothing of the node changes, only the bone: parent flags carry no dirty bit.
    const float lift[3] = {0, 5, 0};
    bone->setAnimationValue(lift, nullptr, nullptr);
    bone->markWorldDirty(true);
    tick();
    EXPECT_NEAR(probe->drawnWith.m[13] - before, 3.0f, 1e-4);
}
