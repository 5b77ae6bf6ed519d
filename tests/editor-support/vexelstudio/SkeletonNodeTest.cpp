// Editor skeletons: bone nodes with skins and racks under a skeleton that draws them in one order,
// with skin groups and batched debug racks (frames read back).
#include <map>
#include <vector>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/DirectorGLTest.h"
#include "vexel/core/VXLimits.h"
#include "vexel/editor-support/vexelstudio/VXBoneNode.h"
#include "vexel/editor-support/vexelstudio/VXSkeletonNode.h"
#include "vexel/renderer/VXTexture2D.h"
#include "vexel/scene/VXScene.h"
#include "vexel/scene/VXSprite.h"

using namespace vexelstudio::timeline;

namespace {

using Pixel = std::array<uint8_t, 4>;

class SkeletonNodeTest : public vexel_test::DirectorGLTest {
protected:
    void SetUp() override
    {
        vexel_test::DirectorGLTest::SetUp();
        scene = vexel::Scene::create();
        director->runWithScene(scene);
        tick();
    }

    // A square skin of one colour, size pixels wide, its anchor at its lower left corner.
    vexel::Sprite* skin(const std::string& name, uint8_t r, uint8_t g, uint8_t b, int size = 8)
    {
        std::vector<uint8_t> pixels(size_t(size) * size * 4);
        for (size_t i = 0; i < pixels.size(); i += 4) {
            pixels[i] = r;
            pixels[i + 1] = g;
            pixels[i + 2] = b;
            pixels[i + 3] = 255;
        }
        auto* texture = new vexel::Texture2D();
        texture->initWithData(pixels.data(), pixels.size(), vexel::Texture2D::PixelFormat::RGBA8888, size, size,
                              vexel::Size(float(size), float(size)));
        texture->autorelease();
        vexel::Sprite* sprite = vexel::Sprite::createWithTexture(texture);
        sprite->setAnchorPoint(vexel::Vec2(0, 0));
        sprite->setName(name);
        return sprite;
    }

    static BoneNode* bone(const std::string& name, float x, float y)
    {
        BoneNode* b = BoneNode::create();
        b->setName(name);
        b->setPosition(x, y);
        return b;
    }

    vexel::Scene* scene = nullptr;
};

const Pixel kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kClear{0, 0, 0, 255};

TEST_F(SkeletonNodeTest, ASkeletonDrawsTheSkinsOfItsBonesInOneZOrder)
{
    SkeletonNode* skeleton = SkeletonNode::create();
    scene->addChild(skeleton);
    BoneNode* arm = bone("arm", 10, 10);
    BoneNode* hand = bone("hand", 4, 0);
    arm->addSkin(skin("red", 255, 0, 0), true);
    hand->addSkin(skin("green", 0, 255, 0), true);
    skeleton->addChild(arm);
    arm->addChild(hand);
    EXPECT_EQ(skeleton->getBoneNode("arm"), arm);
    EXPECT_EQ(skeleton->getBoneNode("hand"), hand) << "a bone added below a registered one is registered";
    EXPECT_EQ(hand->getRootSkeletonNode(), skeleton);
    tick();
    // The hand (added later, same Z) draws over the arm where they overlap.
    EXPECT_EQ(pixel(11, 11), kRed);
    EXPECT_EQ(pixel(16, 12), kGreen);
    EXPECT_EQ(pixel(20, 20), kClear);

    // Raised above the hand, the arm draws on top whatever its depth.
    arm->setLocalZOrder(5);
    tick();
    EXPECT_EQ(pixel(16, 12), kRed);

    // Hiding the arm hides everything below it.
    arm->setVisible(false);
    tick();
    EXPECT_EQ(pixel(16, 12), kClear);
    EXPECT_EQ(pixel(11, 11), kClear);
    EXPECT_EQ(skeleton->getOrderedBones().size(), 0);
    arm->setVisible(true);
    tick();
    EXPECT_EQ(pixel(11, 11), kRed);
    EXPECT_EQ(skeleton->getOrderedBones().size(), 2);

    // The bounding box covers both skins, in the skeleton's parent space.
    const vexel::Rect box = skeleton->getBoundingBox();
    EXPECT_TRUE(box.equals(vexel::Rect(10, 10, 12, 8))) << box.origin.x << " " << box.origin.y << " " << box.size.width;
    EXPECT_TRUE(SkeletonNode::create()->getBoundingBox().equals(vexel::Rect(0, 0, 0, 0)));
}

TEST_F(SkeletonNodeTest, SkinsSwitchByBoneByNameAndByGroup)
{
    SkeletonNode* skeleton = SkeletonNode::create();
    scene->addChild(skeleton);
    BoneNode* head = bone("head", 0, 0);
    skeleton->addChild(head);
    head->addSkin(skin("plain", 255, 0, 0), true);
    head->addSkin(skin("helmet", 0, 0, 255), false);
    head->addSkin(skin("hat", 0, 255, 0), false, true);
    EXPECT_EQ(head->getVisibleSkins().size(), 0) << "hide others and no display leaves all hidden";
    head->displaySkin("helmet", true);
    tick();
    EXPECT_EQ(pixel(2, 2), kBlue);
    skeleton->addSkinGroup("summer", {{"head", "hat"}, {"nobody", "x"}});
    skeleton->addSkinGroup("summer", {{"head", "plain"}});
    skeleton->changeSkins("summer");
    tick();
    EXPECT_EQ(pixel(2, 2), kGreen) << "the first group of a name stays";
    skeleton->changeSkins(std::map<std::string, std::string>{{"head", "plain"}});
    tick();
    EXPECT_EQ(pixel(2, 2), kRed);
    head->displaySkin("nothing", true);
    EXPECT_EQ(head->getVisibleSkins().size(), 0);
    EXPECT_TRUE(head->getAllSubSkins().empty());

    // Renaming moves the registry entry unless the new name is taken.
    BoneNode* other = bone("other", 0, 0);
    skeleton->addChild(other);
    head->setName("face");
    EXPECT_EQ(skeleton->getBoneNode("face"), head);
    EXPECT_EQ(skeleton->getBoneNode("head"), nullptr);
    other->setName("face");
    EXPECT_EQ(skeleton->getBoneNode("face"), head);
    EXPECT_EQ(skeleton->getBoneNode("other"), other);

    // A subtree whose bone repeats a registered name registers only the others.
    BoneNode* twin = bone("face", 0, 0);
    BoneNode* fresh = bone("fresh", 0, 0);
    twin->addChild(fresh);
    skeleton->addChild(twin);
    EXPECT_EQ(skeleton->getBoneNode("face"), head);
    EXPECT_EQ(skeleton->getBoneNode("fresh"), fresh);
    EXPECT_EQ(twin->getRootSkeletonNode(), skeleton);
    skeleton->removeChild(twin, true);
    EXPECT_EQ(skeleton->getBoneNode("fresh"), nullptr);
    EXPECT_EQ(fresh->getRootSkeletonNode(), nullptr);
}

TEST_F(SkeletonNodeTest, RacksDrawAloneOrBatchedUnderTheSkeleton)
{
    BoneNode* loose = BoneNode::create(35);
    EXPECT_EQ(loose->getDebugDrawLength(), 35);
    EXPECT_EQ(loose->getDebugDrawWidth(), 20);
    loose->setDebugDrawLength(12.9f);
    EXPECT_EQ(loose->getDebugDrawLength(), 12.0f);
    loose->setDebugDrawLength(40);
    loose->setDebugDrawColor(vexel::Color4F(0, 0, 1, 1));
    loose->setBlendFunc({1, 0});
    loose->setPosition(0, 32);
    loose->setDebugDrawEnabled(true);
    scene->addChild(loose);
    tick();
    // The kite runs along x from the anchor, widest (20) a tenth of the way.
    EXPECT_EQ(pixel(6, 32), kBlue);
    EXPECT_EQ(pixel(30, 32), kBlue);
    EXPECT_EQ(pixel(6, 50), kClear);
    EXPECT_TRUE(loose->getVisibleSkinsRect().equals(vexel::Rect(0, 0, 0, 0))) << "a rack alone has no skin box";

    loose->removeFromParent();
    SkeletonNode* skeleton = SkeletonNode::create();
    skeleton->setPosition(32, 32);
    skeleton->setDebugDrawEnabled(true);
    scene->addChild(skeleton);
    BoneNode* parent = skeleton;
    for (int i = 0; i < 30; ++i) {
        BoneNode* next = bone("b" + std::to_string(i), 0, 0);
        next->setDebugDrawLength(1);
        next->setDebugDrawWidth(1);
        parent->addChild(next);
        parent = next;
    }
    BoneNode* shown = skeleton->getBoneNode("b0");
    shown->setDebugDrawLength(30);
    shown->setDebugDrawWidth(10);
    shown->setDebugDrawColor(vexel::Color4F(0, 1, 0, 1));
    tick();
    // The star, white by default, at the skeleton's origin; the first bone's green rack beside it.
    EXPECT_EQ(pixel(32, 36), (Pixel{255, 255, 255, 255}));
    EXPECT_EQ(pixel(56, 32), kGreen);
    EXPECT_EQ(skeleton->getBatchedVertexCount(), 120);
    EXPECT_EQ(skeleton->getBatchCapacity(), 196u);
}

// A bone with many child bones answers each once, in its order, at a cost linear in their number;
// a skeleton takes them all in one registration.
TEST_F(SkeletonNodeTest, AllSubBonesOfAWideTreeAreFoundOnceEachInOrder)
{
    const int count = 50000;
    BoneNode* hub = BoneNode::create();
    std::vector<BoneNode*> children;
    for (int i = 0; i < count; ++i) {
        children.push_back(bone("b" + std::to_string(i), 0, 0));
        hub->addChild(children.back());
    }
    BoneNode* grandchild = bone("grandchild", 0, 0);
    children.front()->addChild(grandchild);
    const vexel::Vector<BoneNode*> all = hub->getAllSubBones();
    ASSERT_EQ(all.size(), count + 1);
    // Depth first, the last child first: the first child and its own child come last.
    EXPECT_EQ(all.at(0), children.back());
    EXPECT_EQ(all.at(count - 1), children.front());
    EXPECT_EQ(all.at(count), grandchild);
    EXPECT_TRUE(hub->getAllSubSkins().empty());

    SkeletonNode* skeleton = SkeletonNode::create();
    skeleton->addChild(hub);
    EXPECT_EQ(skeleton->getAllSubBonesMap().size(), size_t(count + 2)) << "the hub, its children and the grandchild";
    EXPECT_EQ(skeleton->getBoneNode("b7"), children[7]);
    EXPECT_EQ(skeleton->getOrderedBones().size(), count + 2);
    skeleton->removeChild(hub);
    EXPECT_TRUE(skeleton->getAllSubBonesMap().empty());
}

// A chain of bones as deep as a node tree may be (20,000 here before that limit came): built,
// taken in by a skeleton, measured and drawn, and released, each without a level of the stack for
// each bone.
TEST_F(SkeletonNodeTest, ADeepChainOfBonesIsDrawnMeasuredAndReleased)
{
    const int wanted = 20000;
    // Built from the tip up, so that each bone joins a chain of no parent.
    BoneNode* top = bone("b0", 1, 0);
    top->retain();
    int depth = 1;
    // Two levels short of the limit: the skeleton that takes the chain in is a level of its own, and
    // the tip's skin another.
    for (int i = 1; i < wanted && depth < vexel::limits::kMaxNodeDepth - 2; ++i) {
        BoneNode* next = bone("b" + std::to_string(i), 1, 0);
        next->addChild(top);
        if (top->getParent() != next) break; // refused past the depth of a node tree
        top->release();
        top = next;
        top->retain();
        ++depth;
    }
    EXPECT_GE(depth, 10000);
    BoneNode* tip = top;
    while (!tip->getChildBones().empty()) tip = tip->getChildBones().at(0);
    tip->addSkin(skin("tip", 255, 0, 0), true);
    SkeletonNode* skeleton = SkeletonNode::create();
    skeleton->retain();
    skeleton->addChild(top);
    top->release();
    EXPECT_EQ(skeleton->getAllSubBonesMap().size(), size_t(depth));
    EXPECT_EQ(tip->getRootSkeletonNode(), skeleton);
    // Each bone one point right of its parent: the tip's skin lies depth points out, and every bone
    // without a skin counts as its origin (from one point out).
    const vexel::Rect box = skeleton->getBoundingBox();
    EXPECT_NEAR(box.getMinX(), 1, 0.01f);
    EXPECT_NEAR(box.getMaxX(), float(depth + 8), 0.01f);
    vexel::Renderer* renderer = director->getRenderer();
    skeleton->setDebugDrawEnabled(true);
    skeleton->visit(renderer, vexel::Mat4::IDENTITY, 0);
    renderer->clean();
    EXPECT_EQ(skeleton->getOrderedBones().size(), depth);
    skeleton->release();
}

// Skeletons nested in a chain, each drawing only what is its own: a half transparent skin at the
// tip is drawn once, not once more for each skeleton above it, and each skeleton's order holds its
// own bones and stops at the skeleton below.
TEST_F(SkeletonNodeTest, SkeletonsNestedInAChainDrawEachSkinOnce)
{
    const int depth = 3000;
    SkeletonNode* top = SkeletonNode::create();
    scene->addChild(top);
    SkeletonNode* last = top;
    for (int i = 1; i < depth; ++i) {
        SkeletonNode* next = SkeletonNode::create();
        last->addChild(next);
        last = next;
    }
    BoneNode* tip = bone("tip", 4, 4);
    vexel::Sprite* faint = skin("faint", 255, 0, 0);
    faint->setOpacity(128);
    tip->addSkin(faint, true);
    last->addChild(tip);
    BoneNode* beside = bone("beside", 20, 4);
    beside->addSkin(skin("green", 0, 255, 0), true);
    top->addChild(beside);
    // The tip's rack kept off its skin, which the racks would cover.
    tip->setDebugDrawLength(1);
    tip->setDebugDrawWidth(1);
    last->setDebugDrawEnabled(true);
    tick(2);
    // Half red over black once is 128; twice it would be 192, and more for each skeleton above.
    const Pixel tipPixel = pixel(8, 8);
    EXPECT_NEAR(tipPixel[0], 128, 3);
    EXPECT_EQ(tipPixel[1], 0);
    EXPECT_EQ(pixel(22, 6), kGreen);
    EXPECT_EQ(top->getOrderedBones().size(), 1) << "the bone beside the chain only";
    EXPECT_EQ(top->getOrderedBones().at(0), beside);
    EXPECT_EQ(last->getOrderedBones().size(), 1);
    EXPECT_EQ(tip->getRootSkeletonNode(), last);
    EXPECT_EQ(last->getBatchedVertexCount(), 4) << "the tip's rack, batched by its own skeleton";
}

} // namespace
