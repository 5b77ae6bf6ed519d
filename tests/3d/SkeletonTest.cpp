#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "vexel/3d/VXMeshSkin.h"
#include "vexel/3d/VXSkeleton3D.h"
#include "vexel/core/VXAutoreleasePool.h"

using namespace vexel;

namespace {

Mat4 translation(float x, float y, float z)
{
    Mat4 m;
    Mat4::createTranslation(x, y, z, &m);
    return m;
}

// root -> a -> b, plus a second tree c; every bone placed one unit up from its parent.
struct Chain {
    NodeDatas nodes;
    Chain()
    {
        auto* root = new NodeData();
        root->id = "root";
        auto* a = new NodeData();
        a->id = "a";
        a->transform = translation(0, 1, 0);
        auto* b = new NodeData();
        b->id = "b";
        b->transform = translation(0, 1, 0);
        a->children.push_back(b);
        a->children.push_back(nullptr);
        root->children.push_back(a);
        auto* c = new NodeData();
        c->id = "c";
        nodes.skeleton = {root, nullptr, c};
    }
};

class SkeletonTest : public ::testing::Test {
protected:
    void TearDown() override { PoolManager::getInstance()->getCurrentPool()->clear(); }
};

} // namespace

TEST_F(SkeletonTest, BuildsBonesDescendantsFirstAndLooksThemUp)
{
    Chain chain;
    Skeleton3D* skeleton = Skeleton3D::create(chain.nodes.skeleton);
    ASSERT_EQ(skeleton->getBoneCount(), 4);
    EXPECT_EQ(skeleton->getBoneByIndex(0)->getName(), "b");
    EXPECT_EQ(skeleton->getBoneByIndex(1)->getName(), "a");
    EXPECT_EQ(skeleton->getBoneByIndex(2)->getName(), "root");
    EXPECT_EQ(skeleton->getBoneByIndex(4), nullptr);
    EXPECT_EQ(skeleton->getRootCount(), 2);
    EXPECT_EQ(skeleton->getRootBone(1)->getName(), "c");
    EXPECT_EQ(skeleton->getRootBone(2), nullptr);
    EXPECT_EQ(skeleton->getRootBone(-1), nullptr);
    EXPECT_EQ(skeleton->getBoneIndex(Bone3D::create("root")), -1);
    Bone3D* b = skeleton->getBoneByName("b");
    EXPECT_EQ(b->getParent(), skeleton->getBoneByName("a"));

    skeleton->updateBoneMatrix();
    EXPECT_EQ(b->getWorldMatrix().m[13], 2.0f);

    // A bone added to the list alone is never refreshed.
    Bone3D* loose = Bone3D::create("loose");
    skeleton->addBone(loose);
    const float t[3] = {5, 0, 0};
    loose->setAnimationValue(t, nullptr, nullptr);
    skeleton->updateBoneMatrix();
    EXPECT_EQ(loose->getBlendStates().size(), 1u);
}

// The skeleton refreshes its trees in a flat order it keeps until a bone gains a child or a new
// parent; the world matrices are those of the recursive walk (each root's tree marked, then
// refreshed), with bones added later, a bone whose parent is not the bone that lists it (given
// before the first frame or after), and a bone listed twice.
TEST_F(SkeletonTest, TheKeptUpdateOrderGivesTheMatricesOfTheRecursiveWalk)
{
    struct Rig {
        Chain chain;
        Skeleton3D* skeleton = Skeleton3D::create(chain.nodes.skeleton);
        Bone3D* bone(const char* name) { return skeleton->getBoneByName(name); }
    };
    Rig fast, walked;
    const auto recursiveWalk = [](Skeleton3D* skeleton) {
        for (int i = 0; i < skeleton->getRootCount(); ++i) {
            skeleton->getRootBone(i)->markWorldDirty(true);
            skeleton->getRootBone(i)->updateWorldMatrices();
        }
    };
    for (int frame = 0; frame < 4; ++frame) {
        if (frame == 1) {
            // Only a new parent, and one outside every tree: refreshed through its child alone.
            for (Rig* rig : {&fast, &walked}) {
                Bone3D* loose = Bone3D::create("loose");
                rig->skeleton->addBone(loose);
                rig->bone("b")->setParent(loose);
            }
        }
        if (frame == 2) {
            // New bones after frames were drawn: a child of b, one of c whose parent is a, and b
            // listed under c as well.
            for (Rig* rig : {&fast, &walked}) {
                Bone3D* tip = Bone3D::create("tip");
                rig->bone("b")->addChild(tip);
                tip->setParent(rig->bone("b"));
                Bone3D* stray = Bone3D::create("stray");
                rig->bone("c")->addChild(stray);
                stray->setParent(rig->bone("a"));
                rig->bone("c")->addChild(rig->bone("b"));
                // Listed in the first tree, hanging from the second: refreshed before that is marked.
                Bone3D* odd = Bone3D::create("odd");
                rig->bone("a")->addChild(odd);
                odd->setParent(rig->bone("c"));
                rig->skeleton->addBone(odd);
                rig->skeleton->addBone(tip);
                rig->skeleton->addBone(stray);
            }
        }
        const float f = float(frame + 1);
        for (Rig* rig : {&fast, &walked}) {
            for (int i = 0; i < rig->skeleton->getBoneCount(); ++i) {
                const float t[3] = {0.5f * f, f * float(i), -1.0f};
                // A turn of its own for each bone and frame, about an axis off every plane.
                const Quaternion q(Vec3(0.3f * f, 1.0f, -0.2f * float(i)), 0.4f * f + 0.7f * float(i));
                const float r[4] = {q.x, q.y, q.z, q.w};
                const float scale[3] = {1.0f, 1.0f + 0.1f * f, 2.0f};
                rig->skeleton->getBoneByIndex(static_cast<unsigned int>(i))->setAnimationValue(t, r, scale);
            }
        }
        fast.skeleton->updateBoneMatrix();
        recursiveWalk(walked.skeleton);
        ASSERT_EQ(fast.skeleton->getBoneCount(), walked.skeleton->getBoneCount());
        for (int i = 0; i < fast.skeleton->getBoneCount(); ++i) {
            Bone3D* a = fast.skeleton->getBoneByIndex(static_cast<unsigned int>(i));
            Bone3D* b = walked.skeleton->getBoneByIndex(static_cast<unsigned int>(i));
            EXPECT_EQ(a->getBlendStates().size(), b->getBlendStates().size()) << a->getName();
            for (int m = 0; m < 16; ++m) {
                EXPECT_EQ(a->getWorldMatrix().m[m], b->getWorldMatrix().m[m]) << a->getName() << " frame " << frame;
                EXPECT_EQ(a->getLocalMatrix().m[m], b->getLocalMatrix().m[m]) << a->getName() << " frame " << frame;
            }
        }
    }
    // The bone added under b moved with this frame's values.
    EXPECT_NE(fast.bone("tip")->getWorldMatrix().m[13], 0.0f);
}

TEST_F(SkeletonTest, ABoneGivenANewParentOrLosingItHangsWhereItNowIs)
{
    Chain chain;
    Skeleton3D* skeleton = Skeleton3D::create(chain.nodes.skeleton);
    skeleton->retain();
    Bone3D* root = skeleton->getBoneByName("root");
    Bone3D* b = skeleton->getBoneByName("b");
    Bone3D* c = skeleton->getBoneByName("c");
    const float up[3] = {0, 5, 0};
    root->setAnimationValue(up, nullptr, nullptr);
    skeleton->updateBoneMatrix();
    EXPECT_EQ(b->getWorldMatrix().m[13], 7.0f);

    // Moved to a bone before it in its own tree: the kept order is walked with the new parent.
    b->setParent(root);
    skeleton->updateBoneMatrix();
    EXPECT_EQ(b->getWorldMatrix().m[13], 6.0f);

    // Hung from a bone outside the skeleton, which then dies: a root again.
    Bone3D* holder = Bone3D::create("holder");
    holder->addChild(c);
    c->setParent(holder);
    holder->setAnimationValue(up, nullptr, nullptr);
    skeleton->updateBoneMatrix();
    EXPECT_EQ(c->getWorldMatrix().m[13], 5.0f);
    PoolManager::getInstance()->getCurrentPool()->clear();
    ASSERT_EQ(c->getParent(), nullptr);
    skeleton->updateBoneMatrix();
    EXPECT_EQ(c->getWorldMatrix().m[13], 0.0f);
    EXPECT_EQ(b->getWorldMatrix().m[13], 6.0f);
    skeleton->release();
}

TEST_F(SkeletonTest, BlendsContributionsByWeight)
{
    Bone3D* bone = Bone3D::create("bone");
    int first = 0;
    int second = 0;
    const float t1[3] = {4, 0, 0};
    const float t2[3] = {0, 4, 0};
    bone->setAnimationValue(t1, nullptr, nullptr, &first, 1.0f);
    bone->setAnimationValue(t2, nullptr, nullptr, &second, 3.0f);
    bone->updateLocalMatrix();
    EXPECT_FLOAT_EQ(bone->getLocalMatrix().m[12], 1.0f);
    EXPECT_FLOAT_EQ(bone->getLocalMatrix().m[13], 3.0f);
    EXPECT_TRUE(bone->getBlendStates().empty());

    // One contribution is taken as it is, whatever its weight; a second call of the same owner
    // keeps the channels it leaves out and replaces the weight.
    const float half[4] = {0, 0, 0.70710678f, 0.70710678f};
    const float scale[3] = {2, 2, 2};
    bone->setAnimationValue(t2, half, scale, &first, 0.25f);
    bone->setAnimationValue(t1, nullptr, nullptr, &first, 0.5f);
    ASSERT_EQ(bone->getBlendStates().size(), 1u);
    EXPECT_EQ(bone->getBlendStates()[0].weight, 0.5f);
    bone->updateLocalMatrix();
    const Mat4& local = bone->getLocalMatrix();
    EXPECT_FLOAT_EQ(local.m[12], 4.0f);
    EXPECT_NEAR(local.m[1], 2.0f, 1e-5); // x axis turned onto y, doubled
    EXPECT_NEAR(local.m[0], 0.0f, 1e-5);

    // Without new contributions the pose stays.
    bone->updateLocalMatrix();
    EXPECT_FLOAT_EQ(bone->getLocalMatrix().m[12], 4.0f);

    // Two contributors again after frames of two and of one: only this frame's two are blended.
    const float t3[3] = {0, 0, 8};
    bone->setAnimationValue(t1, nullptr, nullptr, &second, 1.0f);
    bone->setAnimationValue(t3, nullptr, nullptr, &first, 1.0f);
    ASSERT_EQ(bone->getBlendStates().size(), 2u);
    EXPECT_EQ(bone->getBlendStates()[1].owner, &first);
    bone->updateLocalMatrix();
    EXPECT_FLOAT_EQ(bone->getLocalMatrix().m[12], 2.0f);
    EXPECT_FLOAT_EQ(bone->getLocalMatrix().m[13], 0.0f);
    EXPECT_FLOAT_EQ(bone->getLocalMatrix().m[14], 4.0f);
}

TEST_F(SkeletonTest, ALocalPoseIsTranslationThenRotationThenScale)
{
    // Each pose's local matrix holds the numbers of the translation x rotation x scale products,
    // unequal scales, a turned axis and parts that are no finite number included: for a bone on
    // its own and for one refreshed by its skeleton's pass.
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    struct Pose {
        Vec3 translate;
        Quaternion rotation;
        Vec3 scale;
    };
    const Pose poses[] = {
        {{3, -2, 0.5f}, {0, 0, 0.38268343f, 0.92387953f}, {2, 0.5f, -1}},
        {{0, 0, 0}, {0.5f, 0.5f, 0.5f, 0.5f}, {1, 3, 1}},
        {{-7, 1, 2}, {0.1f, -0.7f, 0.2f, 0.68f}, {0.25f, 0.25f, 4}},
        {{inf, 0, 0}, {0, 0, 0, 1}, {1, 1, 1}},
        {{0, 0, 0}, {nan, 0, 0, 1}, {2, 1, 1}},
        {{1, 1, 1}, {0, 0, 0, 1}, {nan, 1, 1}},
        {{1, 2, 3}, {0, 0, 0, 1}, {1, 1, -inf}},
    };
    NodeData data;
    data.id = "bone";
    for (const Pose& pose : poses) {
        Bone3D* alone = Bone3D::create("bone");
        Skeleton3D* skeleton = Skeleton3D::create({&data});
        const float t[3] = {pose.translate.x, pose.translate.y, pose.translate.z};
        const float r[4] = {pose.rotation.x, pose.rotation.y, pose.rotation.z, pose.rotation.w};
        const float s[3] = {pose.scale.x, pose.scale.y, pose.scale.z};
        alone->setAnimationValue(t, r, s, this, 1.0f);
        alone->updateLocalMatrix();
        skeleton->getBoneByIndex(0)->setAnimationValue(t, r, s, this, 1.0f);
        skeleton->updateBoneMatrix();
        Mat4 expected;
        Mat4::createTranslation(pose.translate, &expected);
        expected.rotate(pose.rotation);
        expected.scale(pose.scale);
        for (Bone3D* bone : {alone, skeleton->getBoneByIndex(0)}) {
            const Mat4& local = bone->getLocalMatrix();
            for (int i = 0; i < 16; ++i) {
                if (std::isnan(expected.m[i])) {
                    EXPECT_TRUE(std::isnan(local.m[i])) << "entry " << i << " of pose " << (&pose - poses);
                } else {
                    EXPECT_EQ(local.m[i], expected.m[i]) << "entry " << i << " of pose " << (&pose - poses);
                }
            }
        }
    }
}

TEST_F(SkeletonTest, ABoneOutlivingItsParentBecomesARoot)
{
    Bone3D* child = Bone3D::create("child");
    child->retain();
    {
        Chain chain;
        Skeleton3D* skeleton = Skeleton3D::create(chain.nodes.skeleton);
        Bone3D* parent = skeleton->getBoneByName("a");
        parent->addChild(child);
        child->setParent(parent);
        PoolManager::getInstance()->getCurrentPool()->clear();
    }
    EXPECT_EQ(child->getParent(), nullptr);
    child->markWorldDirty(true);
    EXPECT_EQ(child->getWorldMatrix().m[13], 0.0f);
    child->release();
}

TEST_F(SkeletonTest, SkinPaletteHoldsThreeRowsPerBone)
{
    Chain chain;
    Skeleton3D* skeleton = Skeleton3D::create(chain.nodes.skeleton);
    MeshSkin* skin = MeshSkin::create(skeleton, {"a", "b"}, {translation(0, -1, 0), Mat4::IDENTITY});
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->getMatrixPaletteSize(), 6);
    skeleton->updateBoneMatrix();
    const Vec4* rows = skin->getMatrixPalette();
    // Bone a: world (0, 1, 0) times its inverse bind pose (0, -1, 0) is the identity.
    EXPECT_EQ(rows[0].x, 1.0f);
    EXPECT_EQ(rows[1].w, 0.0f);
    // Bone b: world (0, 2, 0), bind pose identity: the rows end in the translation.
    EXPECT_EQ(rows[3].w, 0.0f);
    EXPECT_EQ(rows[4].w, 2.0f);
    EXPECT_EQ(rows[5].w, 0.0f);
    EXPECT_EQ(rows[4].y, 1.0f);
    // Turned and scaled bones and a bind pose of every kind of term: each row holds the bits of
    // the world matrix times the inverse bind pose.
    Mat4 bind;
    for (int m = 0; m < 16; ++m) bind.m[m] = 0.1f * float(m * m % 11) - 0.3f;
    MeshSkin* turned = MeshSkin::create(skeleton, {"a", "b"}, {bind, translation(0.3f, -1.7f, 0.25f)});
    ASSERT_NE(turned, nullptr);
    const float t[3] = {0.2f, 1.1f, -0.4f};
    const float r[4] = {0.18257419f, 0.36514837f, 0.54772256f, 0.73029674f};
    const float scale[3] = {1.5f, 0.75f, 2.0f};
    skeleton->getBoneByName("a")->setAnimationValue(t, r, scale);
    skeleton->getBoneByName("b")->setAnimationValue(t, r, nullptr);
    skeleton->updateBoneMatrix();
    // Skins given the same poses share one copy of them; poses that differ in one bit keep their own.
    MeshSkin* same = MeshSkin::create(skeleton, {"a", "b"}, {bind, translation(0.3f, -1.7f, 0.25f)});
    Mat4 nudged = translation(0.3f, -1.7f, 0.25f);
    nudged.m[14] = std::nextafter(nudged.m[14], 1.0f);
    MeshSkin* other = MeshSkin::create(skeleton, {"a", "b"}, {bind, nudged});
    ASSERT_TRUE(same && other);
    Bone3D* a = skeleton->getBoneByName("a");
    Bone3D* b = skeleton->getBoneByName("b");
    EXPECT_EQ(&same->getInvBindPose(a), &turned->getInvBindPose(a));
    EXPECT_NE(&other->getInvBindPose(a), &turned->getInvBindPose(a));
    EXPECT_EQ(other->getInvBindPose(b).m[14], nudged.m[14]);
    EXPECT_EQ(turned->getInvBindPose(b).m[14], 0.25f);
    for (MeshSkin* each : {turned, same, other}) {
        const Vec4* rows = each->getMatrixPalette();
        for (int bone = 0; bone < 2; ++bone) {
            Bone3D* skinBone = each->getBoneByIndex(unsigned(bone));
            Mat4 product;
            Mat4::multiply(skinBone->getWorldMatrix(), each->getInvBindPose(skinBone), &product);
            for (int row = 0; row < 3; ++row) {
                const Vec4& got = rows[3 * bone + row];
                const float want[4] = {product.m[row], product.m[4 + row], product.m[8 + row], product.m[12 + row]};
                EXPECT_EQ(got.x, want[0]) << bone << " " << row;
                EXPECT_EQ(got.y, want[1]) << bone << " " << row;
                EXPECT_EQ(got.z, want[2]) << bone << " " << row;
                EXPECT_EQ(got.w, want[3]) << bone << " " << row;
            }
        }
    }
    EXPECT_EQ(skin->getRootBone()->getName(), "a");
    EXPECT_EQ(skin->getInvBindPose(skeleton->getBoneByName("root")).m[13], 0.0f);
    EXPECT_EQ(skin->getInvBindPose(skeleton->getBoneByName("a")).m[13], -1.0f);

    // A name the skeleton lacks, or poses that do not pair with the names, make no skin.
    EXPECT_EQ(MeshSkin::create(skeleton, {"a", "nope"}, {Mat4::IDENTITY, Mat4::IDENTITY}), nullptr);
    EXPECT_EQ(MeshSkin::create(skeleton, {"a", "b"}, {Mat4::IDENTITY}), nullptr);
    // More bones than the programs declare: only the first 60 bones' rows are handed on.
    std::vector<std::string> names(61, "root");
    MeshSkin* large = MeshSkin::create(skeleton, names, std::vector<Mat4>(61));
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(large->getMatrixPaletteSize(), 180);
}

// A skeleton keeps its bones' frame state in arrays of its own; a bone held elsewhere when the
// skeleton lets its bones go (all removed, or the skeleton freed) takes its matrices and the
// contributions it has not used yet with it, and its skin's palette still follows it.
TEST_F(SkeletonTest, ABoneLetGoByItsSkeletonKeepsItsState)
{
    for (const bool freed : {false, true}) {
        Chain chain;
        Skeleton3D* skeleton = Skeleton3D::create(chain.nodes.skeleton);
        skeleton->retain();
        MeshSkin* skin = MeshSkin::create(skeleton, {"a", "b"}, {translation(0, -1, 0), Mat4::IDENTITY});
        ASSERT_NE(skin, nullptr);
        skin->retain();
        Bone3D* a = skeleton->getBoneByName("a");
        Bone3D* b = skeleton->getBoneByName("b");
        const float r[4] = {0.0f, 0.0f, 0.38268343f, 0.92387953f};
        b->setAnimationValue(nullptr, r, nullptr);
        skeleton->updateBoneMatrix();
        const Mat4 local = b->getLocalMatrix();
        const Mat4 world = b->getWorldMatrix();
        skin->getMatrixPalette();
        const float t[3] = {3, 0, 0};
        a->setAnimationValue(t, nullptr, nullptr, this, 0.5f);

        if (freed) {
            // The skin holds the skeleton: the skin goes first, and holds nothing after.
            b->retain();
            a->retain();
            skin->release();
            skin = nullptr;
            skeleton->release();
        } else {
            skeleton->removeAllBones();
            EXPECT_EQ(skeleton->getBoneCount(), 0);
            skeleton->updateBoneMatrix();
        }
        PoolManager::getInstance()->getCurrentPool()->clear();
        for (int m = 0; m < 16; ++m) {
            EXPECT_EQ(b->getLocalMatrix().m[m], local.m[m]) << m;
            EXPECT_EQ(b->getWorldMatrix().m[m], world.m[m]) << m;
        }
        ASSERT_EQ(a->getBlendStates().size(), 1u);
        EXPECT_EQ(a->getBlendStates()[0].weight, 0.5f);
        a->markWorldDirty(true);
        EXPECT_EQ(a->getWorldMatrix().m[12], 3.0f);
        EXPECT_EQ(b->getWorldMatrix().m[12], 3.0f);
        if (skin) {
            // Bone b's rows: its world matrix, a's move included, times the identity.
            const Vec4* rows = skin->getMatrixPalette();
            EXPECT_EQ(rows[3].w, 3.0f);
            EXPECT_EQ(rows[4].w, b->getWorldMatrix().m[13]);
            skin->release();
            skeleton->release();
        } else {
            a->release();
            b->release();
        }
    }
}
