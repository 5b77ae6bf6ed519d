#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "vexel/actions/VXActionInterval.h"
#include "vexel/actions/VXActionManager.h"
#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/core/VXDirector.h"
#include "vexel/core/VXScheduler.h"
#include "vexel/core/VXScriptEngineManager.h"
#include "vexel/core/VXLimits.h"
#include "vexel/scene/VXNode.h"
#include "vexel/scene/VXScene.h"
#include "tests/scene/SceneTestSupport.h"

using namespace vexel;
using vexel_test::JournalNode;

namespace {

class NodeTest : public ::testing::Test {
protected:
    void TearDown() override { PoolManager::getInstance()->getCurrentPool()->clear(); }

    std::vector<std::string> journal;
};

void expectNear(const Vec2& actual, float x, float y)
{
    EXPECT_NEAR(actual.x, x, 1e-3f);
    EXPECT_NEAR(actual.y, y, 1e-3f);
}

} // namespace

TEST_F(NodeTest, VisitsNegativeZChildrenFirstThenItselfThenTheRestInArrivalOrder)
{
    JournalNode* parent = JournalNode::create("p", &journal);
    JournalNode* a = JournalNode::create("a", &journal);
    JournalNode* b = JournalNode::create("b", &journal);
    JournalNode* c = JournalNode::create("c", &journal);
    parent->addChild(a, 0);
    parent->addChild(b, -1);
    parent->addChild(c, 0);
    parent->visit();
    EXPECT_EQ(journal, (std::vector<std::string>{"draw b", "draw p", "draw a", "draw c"}));

    // Reordering to the same Z still moves the child behind its equal-Z siblings; setting the
    // same Z through the node changes nothing.
    journal.clear();
    a->setLocalZOrder(0);
    parent->visit();
    EXPECT_EQ(journal, (std::vector<std::string>{"draw b", "draw p", "draw a", "draw c"}));
    journal.clear();
    parent->reorderChild(a, 0);
    parent->visit();
    EXPECT_EQ(journal, (std::vector<std::string>{"draw b", "draw p", "draw c", "draw a"}));
}

TEST_F(NodeTest, InvisibleNodeHidesItsSubtreeAndVisitKeepsTheStackBalanced)
{
    JournalNode* parent = JournalNode::create("p", &journal);
    JournalNode* child = JournalNode::create("c", &journal);
    parent->addChild(child);
    Director* director = Director::getInstance();
    size_t depth = director->getMatrixStackDepth(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
    parent->setVisible(false);
    parent->visit();
    EXPECT_TRUE(journal.empty());
    parent->setVisible(true);
    parent->visit();
    EXPECT_EQ(journal.size(), 2u);
    EXPECT_EQ(director->getMatrixStackDepth(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW), depth);
}

TEST_F(NodeTest, LooksUpChildrenByTagAndName)
{
    Node* parent = Node::create();
    Node* untagged = Node::create();
    Node* tagged = Node::create();
    Node* named = Node::create();
    parent->addChild(untagged);
    parent->addChild(tagged, 0, 7);
    parent->addChild(named, 0, std::string("hero"));
    EXPECT_EQ(parent->getChildByTag(7), tagged);
    EXPECT_EQ(parent->getChildByTag(Node::INVALID_TAG), untagged);
    EXPECT_EQ(parent->getChildByName("hero"), named);
    EXPECT_EQ(parent->getChildByName("nobody"), nullptr);
    EXPECT_EQ(parent->getChildByTag(99), nullptr);
    parent->removeChildByName("hero");
    parent->removeChildByTag(7);
    parent->removeChildByTag(99);
    EXPECT_EQ(parent->getChildrenCount(), 1);
}

TEST_F(NodeTest, NamePatternsSelectChildrenLevelsAndSubtrees)
{
    // root
    //   a (item1, b)   item22   abc (x)   x
    //   item1 has child x
    Node* root = Node::create();
    auto add = [](Node* parent, const std::string& name) {
        Node* node = Node::create();
        parent->addChild(node, 0, name);
        return node;
    };
    Node* a = add(root, "a");
    Node* item1 = add(a, "item1");
    add(item1, "x");
    add(a, "b");
    add(root, "item22");
    Node* abc = add(root, "abc");
    add(abc, "x");
    add(root, "x");

    auto collect = [&](const std::string& pattern, int stopAfter = 0) {
        std::vector<std::string> seen;
        root->enumerateChildren(pattern, [&](Node* node) {
            std::string path = node->getParent()->getName() + "/" + node->getName();
            seen.push_back(path);
            return stopAfter > 0 && static_cast<int>(seen.size()) >= stopAfter;
        });
        return seen;
    };
    EXPECT_EQ(collect("abc"), (std::vector<std::string>{"/abc"}));
    EXPECT_EQ(collect("item[0-9]+"), (std::vector<std::string>{"/item22"}));
    EXPECT_EQ(collect("a/b"), (std::vector<std::string>{"a/b"}));
    // Depth first: a level's matches before the subtrees below them.
    EXPECT_EQ(collect("//x"), (std::vector<std::string>{"/x", "item1/x", "abc/x"}));
    EXPECT_EQ(collect("//x", 1), (std::vector<std::string>{"/x"}));
    EXPECT_EQ(collect("//item.*"), (std::vector<std::string>{"/item22", "a/item1"}));
}

TEST_F(NodeTest, BadNamePatternIsLoggedAndMatchesNothing)
{
    Node* root = Node::create();
    Node* child = Node::create();
    root->addChild(child, 0, std::string("a"));
    int calls = 0;
    for (const char* pattern : {"[", "a/(", "//*a", "a("}) {
        root->enumerateChildren(pattern, [&](Node*) {
            ++calls;
            return false;
        });
    }
    EXPECT_EQ(calls, 0);
}

TEST_F(NodeTest, LongPatternsAreRefusedAndLongNamesMatchNoPattern)
{
    // The regular expressions nest a call a term and a character: these lengths ran out of stack.
    Node* root = Node::create();
    const std::string longName(200000, 'x');
    root->addChild(Node::create(), 0, longName);
    root->addChild(Node::create(), 0, std::string("x"));
    auto count = [&](const std::string& pattern) {
        int calls = 0;
        root->enumerateChildren(pattern, [&](Node*) {
            ++calls;
            return false;
        });
        return calls;
    };
    EXPECT_EQ(count(std::string(300000, 'x')), 0);
    EXPECT_EQ(count(std::string(vexel::limits::kMaxNamePatternLength + 1, 'x')), 0);
    EXPECT_EQ(count(".*"), 1);
    EXPECT_EQ(count("x+"), 1);
    EXPECT_EQ(count("//x*"), 1);
    EXPECT_EQ(count("x"), 1);
}

TEST_F(NodeTest, ChildOfRunningNodeEntersAtOnceAndLeavesWithExitThenCleanup)
{
    JournalNode* parent = JournalNode::create("p", &journal);
    parent->onEnter();
    parent->onEnterTransitionDidFinish();
    journal.clear();

    JournalNode* child = JournalNode::create("c", &journal);
    child->retain();
    parent->addChild(child);
    EXPECT_TRUE(child->isRunning());
    EXPECT_EQ(journal, (std::vector<std::string>{"enter c", "finish c"}));

    journal.clear();
    parent->removeChild(child, true);
    EXPECT_EQ(journal, (std::vector<std::string>{"exitStart c", "exit c", "cleanup c"}));
    EXPECT_EQ(child->getParent(), nullptr);
    EXPECT_FALSE(child->isRunning());
    child->release();
    parent->onExit();
}

TEST_F(NodeTest, AChildsEnterCallbackMayLetGoOfTheParentItWasAddedTo)
{
    // The parent lives only in a running root; the child's enter callback takes it out.
    Node* root = Node::create();
    root->retain();
    root->onEnter();
    root->onEnterTransitionDidFinish();
    Node* parent = Node::create();
    root->addChild(parent);
    vexel::PoolManager::getInstance()->getCurrentPool()->clear();
    Node* child = Node::create();
    child->setOnEnterCallback([parent] { parent->removeFromParent(); });
    parent->addChild(child); // the sanitizer build reports the parent read after it was freed without the hold
    EXPECT_EQ(root->getChildrenCount(), 0u);
    root->onExit();
    root->release();
}

namespace {

// A parent whose removal of a child goes on after the child has left, as a layout's does, and which
// notes being freed while one runs.
bool s_freedDuringRemoval = false;

class RemovingParent : public Node {
public:
    static RemovingParent* create()
    {
        auto* parent = new RemovingParent();
        parent->init();
        parent->autorelease();
        return parent;
    }
    ~RemovingParent() override
    {
        if (removing) s_freedDuringRemoval = true;
    }
    void removeChild(Node* child, bool cleanup) override
    {
        removing = true;
        Node::removeChild(child, cleanup);
        removing = false;
    }
    bool removing = false;
};

} // namespace

TEST_F(NodeTest, AChildsExitMayLetGoOfTheParentRemovingIt)
{
    Node* root = Node::create();
    root->retain();
    root->onEnter();
    root->onEnterTransitionDidFinish();
    for (bool byTag : {false, true}) {
        s_freedDuringRemoval = false;
        RemovingParent* parent = RemovingParent::create();
        root->addChild(parent);
        Node* child = Node::create();
        child->setTag(7);
        parent->addChild(child);
        vexel::PoolManager::getInstance()->getCurrentPool()->clear();
        // Only the root holds the parent; the child's exit takes it out (once: taking it out makes
        // the child exit again).
        auto taken = std::make_shared<bool>(false);
        child->setOnExitCallback([parent, taken] {
            if (std::exchange(*taken, true)) return;
            parent->removeFromParent();
        });
        if (byTag) {
            parent->removeChildByTag(7);
        } else {
            child->removeFromParent();
        }
        EXPECT_FALSE(s_freedDuringRemoval) << (byTag ? "by tag" : "from the parent");
        EXPECT_EQ(root->getChildrenCount(), 0u);
    }
    root->onExit();
    root->release();
}

TEST_F(NodeTest, RemovalWithoutCleanupKeepsActionsAndSchedulesRegistered)
{
    Node* parent = Node::create();
    parent->onEnter();
    Node* child = Node::create();
    child->retain();
    parent->addChild(child);
    child->runAction(Speed::create(nullptr, 1.0f));
    child->schedule([](float) {}, "tick");

    parent->removeChild(child, false);
    EXPECT_EQ(child->getNumberOfRunningActions(), 1);
    EXPECT_TRUE(child->isScheduled("tick"));

    parent->addChild(child);
    parent->removeChild(child, true);
    EXPECT_EQ(child->getNumberOfRunningActions(), 0);
    EXPECT_FALSE(child->isScheduled("tick"));
    child->release();
    parent->onExit();
}

TEST_F(NodeTest, SchedulesStayPausedUntilTheNodeEnters)
{
    Director* director = Director::getInstance();
    JournalNode* node = JournalNode::create("n", &journal);
    node->scheduleUpdate();
    director->getScheduler()->update(0.016f);
    EXPECT_TRUE(journal.empty());
    node->onEnter();
    journal.clear();
    director->getScheduler()->update(0.016f);
    EXPECT_EQ(journal, (std::vector<std::string>{"update n"}));
    node->onExit();
    journal.clear();
    director->getScheduler()->update(0.016f);
    EXPECT_TRUE(journal.empty());
    node->unscheduleUpdate();
}

TEST_F(NodeTest, GetSceneAnswersTheRootSceneOfNodesBelowIt)
{
    Scene* scene = Scene::create();
    Node* child = Node::create();
    Node* grandchild = Node::create();
    scene->addChild(child);
    child->addChild(grandchild);
    EXPECT_EQ(scene->getScene(), nullptr);
    EXPECT_EQ(grandchild->getScene(), scene);

    Node* plainRoot = Node::create();
    Node* below = Node::create();
    plainRoot->addChild(below);
    EXPECT_EQ(below->getScene(), nullptr);
}

TEST_F(NodeTest, OpacityAndColourCascadeWithTruncation)
{
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    parent->setOpacity(128);
    child->setOpacity(100);
    EXPECT_EQ(child->getDisplayedOpacity(), 50);
    parent->setColor(Color3B(128, 255, 0));
    child->setColor(Color3B(100, 100, 100));
    EXPECT_EQ(child->getDisplayedColor(), Color3B(50, 100, 0));

    parent->setCascadeOpacityEnabled(false);
    EXPECT_EQ(child->getDisplayedOpacity(), 100);
    EXPECT_EQ(parent->getDisplayedOpacity(), 128);
    parent->setCascadeColorEnabled(false);
    EXPECT_EQ(child->getDisplayedColor(), Color3B(100, 100, 100));
    EXPECT_EQ(parent->getDisplayedColor(), Color3B(128, 255, 0));
}

namespace {
// Counts the cascades it takes.
struct CascadeCounter : Node {
    int opacities = 0, colours = 0;
    void updateDisplayedOpacity(uint8_t parentOpacity) override
    {
        ++opacities;
        Node::updateDisplayedOpacity(parentOpacity);
    }
    void updateDisplayedColor(const Color3B& parentColor) override
    {
        ++colours;
        Node::updateDisplayedColor(parentColor);
    }
};
} // namespace

// A cascading node that takes a child passes its colour and opacity to the new child alone while
// they stand; once its parent changed them behind its back, to all its children again.
TEST_F(NodeTest, ACascadingNodeGivesANewChildAloneItsColourAndOpacity)
{
    Node* parent = Node::create();
    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    parent->setOpacity(128);
    parent->setColor(Color3B(128, 255, 0));
    std::vector<CascadeCounter*> children;
    for (int i = 0; i < 3; ++i) {
        children.push_back(new CascadeCounter);
        children.back()->autorelease();
        children.back()->setOpacity(200);
        children.back()->opacities = 0;
        parent->addChild(children.back());
    }
    for (CascadeCounter* child : children) {
        EXPECT_EQ(child->opacities, 1);
        EXPECT_EQ(child->colours, 1);
        EXPECT_EQ(child->getDisplayedOpacity(), 100);
        EXPECT_EQ(child->getDisplayedColor(), Color3B(128, 255, 0));
    }

    // The parent's displayed opacity no longer follows its own: adding a child brings all up to date.
    Node* top = Node::create();
    top->setCascadeOpacityEnabled(true);
    top->setOpacity(51);
    top->addChild(parent);
    parent->setCascadeOpacityEnabled(false);
    parent->setCascadeOpacityEnabled(true);
    top->removeChild(parent, false);
    parent->addChild(Node::create());
    EXPECT_EQ(parent->getDisplayedOpacity(), 128);
    for (CascadeCounter* child : children) EXPECT_EQ(child->getDisplayedOpacity(), 100);
}

TEST_F(NodeTest, UserObjectSetAgainStaysAlive)
{
    Node* node = Node::create();
    Node* object = Node::create();
    object->retain();
    node->setUserObject(object);
    unsigned int held = object->getReferenceCount();
    node->setUserObject(object);
    EXPECT_EQ(object->getReferenceCount(), held);
    node->setUserObject(nullptr);
    EXPECT_EQ(object->getReferenceCount(), held - 1);
    object->release();
}

// Names, user data, callbacks, normalized positions and the inverse matrix live in a record the
// node makes when one is first set: unset, each answers its default; set, it holds its value.
TEST_F(NodeTest, RarelySetFieldsAnswerTheirDefaultsUntilSet)
{
    Node* parent = Node::create();
    Node* fresh = Node::create();
    EXPECT_EQ(fresh->getName(), "");
    EXPECT_EQ(fresh->getUserData(), nullptr);
    EXPECT_EQ(fresh->getUserObject(), nullptr);
    EXPECT_FALSE(fresh->getOnEnterCallback());
    EXPECT_FALSE(fresh->getOnExitCallback());
    EXPECT_FALSE(fresh->getonEnterTransitionDidFinishCallback());
    EXPECT_FALSE(fresh->getonExitTransitionDidStartCallback());
    expectNear(fresh->getNormalizedPosition(), 0, 0);
    EXPECT_EQ(fresh->getComponent("any"), nullptr);
    EXPECT_FALSE(fresh->removeComponent("any"));

    // A child added without a tag takes the empty name, which a look-up for "" then finds; a
    // child added with a tag keeps its (never set) name and is not found.
    Node* tagged = Node::create();
    parent->addChild(tagged, 0, 3);
    EXPECT_EQ(parent->getChildByName(""), nullptr);
    parent->addChild(fresh);
    EXPECT_EQ(parent->getChildByName(""), fresh);
    int entered = 0;
    fresh->setUserData(&entered);
    EXPECT_EQ(parent->getChildByName(""), fresh);

    fresh->setName("hero");
    fresh->setOnEnterCallback([&entered] { ++entered; });
    fresh->setNormalizedPosition(Vec2(0.5f, 0.25f));
    EXPECT_EQ(fresh->getName(), "hero");
    EXPECT_EQ(parent->getChildByName("hero"), fresh);
    EXPECT_EQ(fresh->getUserData(), &entered);
    expectNear(fresh->getNormalizedPosition(), 0.5f, 0.25f);
    fresh->onEnter();
    EXPECT_EQ(entered, 1);
    fresh->onExit();

    fresh->setPosition(10, 20);
    const Mat4& inverse = fresh->getParentToNodeTransform();
    EXPECT_NEAR(inverse.m[12], -10, 1e-4f);
    EXPECT_NEAR(inverse.m[13], -20, 1e-4f);
}

// ---- Transforms

TEST_F(NodeTest, NodeToParentMatrixPutsTheAnchorOnThePosition)
{
    Node* node = Node::create();
    node->setPosition(100, 50);
    node->setContentSize(Size(40, 20));
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->setScale(2);
    const Mat4& m = node->getNodeToParentTransform();
    expectNear(PointApplyTransform(Vec2(20, 10), m), 100, 50);
    expectNear(PointApplyTransform(Vec2(0, 0), m), 60, 30);

    node->ignoreAnchorPointForPosition(true);
    expectNear(PointApplyTransform(Vec2(0, 0), node->getNodeToParentTransform()), 80, 40);
    node->setScale(1);
    expectNear(PointApplyTransform(Vec2(0, 0), node->getNodeToParentTransform()), 100, 50);
}

TEST_F(NodeTest, RotationAnglesAndQuaternionStayInStep)
{
    Node* node = Node::create();
    node->setRotation(30);
    Vec3 angles = node->getRotation3D();
    EXPECT_FLOAT_EQ(angles.z, 30);
    EXPECT_FLOAT_EQ(angles.x, 0);
    // Clockwise on screen: (1, 0) turns towards negative y.
    expectNear(PointApplyTransform(Vec2(1, 0), node->getNodeToParentTransform()), 0.8660254f, -0.5f);

    Node* skewed = Node::create();
    skewed->setRotationSkewX(30);
    EXPECT_FLOAT_EQ(skewed->getRotationQuat().z, 0);
    // A horizontal rotational skew: the node's vertical axis leans, the horizontal one stays.
    expectNear(PointApplyTransform(Vec2(1, 0), skewed->getNodeToParentTransform()), 1, 0);
    expectNear(PointApplyTransform(Vec2(0, 1), skewed->getNodeToParentTransform()), 0.5f, 0.8660254f);

    Node* fromQuat = Node::create();
    fromQuat->setRotationQuat(Quaternion(Vec3(0, 0, 1), 3.14159265f / 2));
    EXPECT_NEAR(fromQuat->getRotation(), -90, 1e-3f);
}

TEST_F(NodeTest, ExplicitMatrixHoldsUntilASetterChangesThePlacement)
{
    Node* node = Node::create();
    Mat4 shifted;
    Mat4::createTranslation(5, 6, 0, &shifted);
    node->setNodeToParentTransform(shifted);
    expectNear(PointApplyTransform(Vec2(0, 0), node->getNodeToParentTransform()), 5, 6);
    node->setPosition(1, 2);
    expectNear(PointApplyTransform(Vec2(0, 0), node->getNodeToParentTransform()), 1, 2);
}

TEST_F(NodeTest, SpaceConversionsRoundTripThroughTheTree)
{
    Node* root = Node::create();
    Node* child = Node::create();
    root->addChild(child);
    root->setPosition(30, 40);
    root->setRotation(25);
    child->setPosition(-7, 12);
    child->setScale(1.5f, 0.5f);
    child->setSkewX(10);
    child->setContentSize(Size(10, 10));
    child->setAnchorPoint(Vec2(0.25f, 0.75f));
    for (Vec2 p : {Vec2(0, 0), Vec2(3, -4), Vec2(100, 250)}) {
        Vec2 back = child->convertToNodeSpace(child->convertToWorldSpace(p));
        expectNear(back, p.x, p.y);
        Vec2 backAR = child->convertToNodeSpaceAR(child->convertToWorldSpaceAR(p));
        expectNear(backAR, p.x, p.y);
    }
    Mat4 world = child->getNodeToWorldTransform();
    Mat4 expected = root->getNodeToParentTransform() * child->getNodeToParentTransform();
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(world.m[i], expected.m[i], 1e-4f);
}

TEST_F(NodeTest, NormalizedPositionFollowsTheParentsContentSize)
{
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setContentSize(Size(200, 100));
    child->setNormalizedPosition(Vec2(0.5f, 0.5f));
    parent->visit();
    expectNear(child->getPosition(), 100, 50);
    parent->setContentSize(Size(400, 300));
    parent->visit();
    expectNear(child->getPosition(), 200, 150);
}

TEST_F(NodeTest, VisitComposesTheModelViewMatrix)
{
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setPosition(10, 20);
    child->setPosition(1, 2);
    parent->visit(nullptr, Mat4::IDENTITY, 0);
    const Mat4& mv = child->getModelViewMatrix();
    EXPECT_FLOAT_EQ(mv.m[12], 11);
    EXPECT_FLOAT_EQ(mv.m[13], 22);
    // Only a changed placement recomputes it.
    parent->setPosition(0, 0);
    parent->visit(nullptr, Mat4::IDENTITY, 0);
    EXPECT_FLOAT_EQ(child->getModelViewMatrix().m[12], 1);
}

// A node's placement, applied to a fresh node.
struct Placement {
    Vec2 position;
    float z;
    float rotation;
    Vec2 scale;
    float scaleZ;
    Vec2 anchor;
    bool ignoresAnchor;
};

Node* placedNode(const Placement& p)
{
    Node* node = Node::create();
    node->setContentSize(Size(40, 24));
    node->setPosition(p.position);
    node->setPositionZ(p.z);
    node->setRotation(p.rotation);
    node->setScale(p.scale.x, p.scale.y);
    node->setScaleZ(p.scaleZ);
    node->setAnchorPoint(p.anchor);
    node->ignoreAnchorPointForPosition(p.ignoresAnchor);
    return node;
}

const Placement kPlacements[] = {
    {{0, 0}, 0, 0, {1, 1}, 1, {0, 0}, false},
    {{100, 50}, 0, 30, {1, 1}, 1, {0.5f, 0.5f}, false},
    {{-7.25f, 12.5f}, 3, -45, {2, 0.5f}, 1, {0.25f, 0.75f}, false},
    {{3, 4}, 0, 90, {-1, 1}, 2, {1, 0}, true},
    {{1e4f, -2e3f}, -1, 359.5f, {0.001f, 300}, 1, {0.5f, 0.5f}, false},
    {{0.1f, 0.2f}, 0, 180, {1, -1}, 1, {0, 1}, false},
    {{5, 6}, 0, 1e-3f, {1.5f, 1.5f}, 1, {0.5f, 0}, true},
};

// A node turned about z alone builds its matrix directly: it must be the matrix of the general
// products, which a node with an identity additional transform goes through.
TEST_F(NodeTest, TurnedNodesMatchTheGeneralMatrixProduct)
{
    for (const Placement& p : kPlacements) {
        Node* node = placedNode(p);
        Node* general = placedNode(p);
        general->setAdditionalTransform(&Mat4::IDENTITY);
        const Mat4& fast = node->getNodeToParentTransform();
        const Mat4& full = general->getNodeToParentTransform();
        for (int i = 0; i < 16; ++i) {
            EXPECT_EQ(fast.m[i], full.m[i]) << "rotation " << p.rotation << ", element " << i;
        }
    }
}

void expectSameMatrix(const Mat4& actual, const Mat4& expected, const std::string& what)
{
    for (int i = 0; i < 16; ++i) EXPECT_EQ(actual.m[i], expected.m[i]) << what << ", element " << i;
}

// A move keeps the rotation-scale part of the matrix and rebuilds the translation. A move, then any
// other change of placement, then another move must give the matrix of a node placed afresh.
TEST_F(NodeTest, MovedNodesMatchFreshlyPlacedOnes)
{
    const std::pair<const char*, std::function<void(Node*)>> changes[] = {
        {"nothing", [](Node*) {}},
        {"rotation", [](Node* n) { n->setRotation(n->getRotation() + 40); }},
        {"rotation skew", [](Node* n) { n->setRotationSkewY(n->getRotation() + 15); }},
        {"tilt", [](Node* n) { n->setRotation3D(Vec3(20, 0, n->getRotation())); }},
        {"quaternion", [](Node* n) { n->setRotationQuat(Quaternion(Vec3(0, 0, 1), 0.5f)); }},
        {"scale", [](Node* n) { n->setScale(0.75f); }},
        {"scale x", [](Node* n) { n->setScaleX(3); }},
        {"scale z", [](Node* n) { n->setScaleZ(4); }},
        {"skew", [](Node* n) { n->setSkewX(12); }},
        {"anchor", [](Node* n) { n->setAnchorPoint(Vec2(0.9f, 0.1f)); }},
        {"content size", [](Node* n) { n->setContentSize(Size(7, 70)); }},
        {"ignore anchor", [](Node* n) { n->ignoreAnchorPointForPosition(!n->isIgnoreAnchorPointForPosition()); }},
        {"additional", [](Node* n) { n->setAdditionalTransform(AffineTransform(1, 0.5f, 0, 1, 3, 4)); }},
    };
    for (const Placement& p : kPlacements) {
        for (const auto& change : changes) {
            const std::string what = std::string(change.first) + ", rotation " + std::to_string(p.rotation);
            Placement moved = p;
            moved.position += Vec2(17.5f, -3.25f);
            moved.z += 2;
            Node* node = placedNode(p);
            node->getNodeToParentTransform();
            node->setPosition(p.position + Vec2(1, 1));
            node->getNodeToParentTransform();
            change.second(node);
            node->getNodeToParentTransform();
            node->setPosition(moved.position);
            node->setPositionZ(moved.z);
            Node* fresh = placedNode(moved);
            change.second(fresh);
            expectSameMatrix(node->getNodeToParentTransform(), fresh->getNodeToParentTransform(), what);
        }
    }
    // An explicit matrix replaces the kept part too: the next move rebuilds all of it.
    Node* node = placedNode(kPlacements[1]);
    node->getNodeToParentTransform();
    Mat4 turned;
    Mat4::createRotation(Quaternion(Vec3(0, 0, 1), 1.0f), &turned);
    node->setNodeToParentTransform(turned);
    Placement moved = kPlacements[1];
    moved.position = Vec2(-4, 9);
    node->setPosition(moved.position);
    expectSameMatrix(node->getNodeToParentTransform(), placedNode(moved)->getNodeToParentTransform(),
                     "explicit matrix");
}

// Model views of 2D placements are multiplied as 2D affines; any other parent (turned out of the
// plane, projected) goes through the full product. Both must give the full product's figures.
TEST_F(NodeTest, VisitedModelViewsMatchTheFullMatrixProduct)
{
    Mat4 perspective;
    Mat4::createPerspective(60, 1.5f, 1, 1000, &perspective);
    const Mat4 parents[] = {Mat4::IDENTITY, placedNode(kPlacements[2])->getNodeToParentTransform(),
                            placedNode(kPlacements[3])->getNodeToParentTransform(), perspective};
    for (const Mat4& parentTransform : parents) {
        for (const Placement& p : kPlacements) {
            for (float tilt : {0.0f, 20.0f}) {
                Node* node = placedNode(p);
                node->setRotation3D(Vec3(tilt, 0, p.rotation));
                node->visit(nullptr, parentTransform, 0);
                Mat4 expected;
                Mat4::multiply(parentTransform, node->getNodeToParentTransform(), &expected);
                for (int i = 0; i < 16; ++i) {
                    EXPECT_EQ(node->getModelViewMatrix().m[i], expected.m[i])
                        << "rotation " << p.rotation << ", tilt " << tilt << ", element " << i;
                }
            }
        }
    }
    // The same products walking up the tree.
    for (float tilt : {0.0f, 20.0f}) {
        Node* parent = placedNode(kPlacements[3]);
        parent->setRotation3D(Vec3(tilt, 0, kPlacements[3].rotation));
        for (const Placement& p : kPlacements) {
            Node* node = placedNode(p);
            parent->addChild(node);
            Mat4 expected;
            Mat4::multiply(parent->getNodeToParentTransform(), node->getNodeToParentTransform(), &expected);
            const Mat4 world = node->getNodeToWorldTransform();
            for (int i = 0; i < 16; ++i) EXPECT_EQ(world.m[i], expected.m[i]) << "tilt " << tilt << ", element " << i;
        }
    }
}

TEST_F(NodeTest, BoundingBoxEnclosesTheTransformedContent)
{
    Node* node = Node::create();
    node->setContentSize(Size(10, 20));
    node->setPosition(5, 5);
    node->setRotation(90);
    Rect box = node->getBoundingBox();
    EXPECT_NEAR(box.origin.x, 5, 1e-4f);
    EXPECT_NEAR(box.origin.y, -5, 1e-4f);
    EXPECT_NEAR(box.size.width, 20, 1e-4f);
    EXPECT_NEAR(box.size.height, 10, 1e-4f);
}

// ---- Script engine

namespace {

class FakeScriptEngine : public ScriptEngineProtocol {
public:
    explicit FakeScriptEngine(int kind, std::vector<int>* actions) : _kind(kind), _actions(actions) {}
    int32_t getEngineKind() const override { return _kind; }
    void releaseScriptObject(Ref*) override {}
    int32_t handleScriptEvent(ScriptEvent* event) override
    {
        if (event->type != kNodeEvent) return 0;
        int action = *static_cast<int*>(static_cast<BasicScriptData*>(event->data)->value);
        _actions->push_back(action);
        return action == kNodeOnEnter ? 1 : 0;
    }
    void setInScriptCall(bool inScriptCall) override { _inScriptCall = inScriptCall; }
    bool isInScriptCall() const override { return _inScriptCall; }

    int _kind;
    std::vector<int>* _actions;
    bool _inScriptCall = false;
};

} // namespace

TEST_F(NodeTest, JavascriptNodesOfferLifecycleEventsToTheScriptFirst)
{
    std::vector<int> actions;
    ScriptEngineManager::getInstance()->setScriptEngine(new FakeScriptEngine(kScriptTypeJavascript, &actions));
    Node* node = Node::create();
    bool enterCallbackRan = false;
    node->setOnEnterCallback([&] { enterCallbackRan = true; });

    // The script takes onEnter: the native work is skipped.
    node->onEnter();
    EXPECT_FALSE(enterCallbackRan);
    EXPECT_FALSE(node->isRunning());

    // A script override calling back into the native method is marked; the native body then runs.
    ScriptEngineManager::getInstance()->getScriptEngine()->setInScriptCall(true);
    node->onEnter();
    EXPECT_TRUE(enterCallbackRan);
    EXPECT_TRUE(node->isRunning());

    node->onExit();
    node->cleanup();
    EXPECT_EQ(actions, (std::vector<int>{kNodeOnEnter, kNodeOnExit, kNodeOnCleanup}));
    ScriptEngineManager::getInstance()->removeScriptEngine();
}

TEST_F(NodeTest, LuaNodesTellTheScriptAfterTheNativeWork)
{
    std::vector<int> actions;
    ScriptEngineManager::getInstance()->setScriptEngine(new FakeScriptEngine(kScriptTypeLua, &actions));
    Node* node = Node::create();
    node->onEnter();
    EXPECT_TRUE(node->isRunning());
    node->onExit();
    EXPECT_EQ(actions, (std::vector<int>{kNodeOnEnter, kNodeOnExit}));
    ScriptEngineManager::getInstance()->removeScriptEngine();
}

namespace {

Node* keptNode()
{
    Node* node = Node::create();
    node->retain();
    PoolManager::getInstance()->getCurrentPool()->clear();
    return node;
}

} // namespace

// A loop in the tree would make every walk to the root endless; a node in two child lists would be
// freed by one while the other still walks it.
TEST_F(NodeTest, RefusesChildrenThatWouldLoopOrHaveTwoParents)
{
    Node* a = keptNode();
    Node* b = keptNode();
    Node* c = keptNode();
    a->addChild(b);
    b->addChild(a);
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_EQ(b->getChildrenCount(), 0);
    a->addChild(a);
    EXPECT_EQ(a->getChildrenCount(), 1);
    c->addChild(b);
    EXPECT_EQ(b->getParent(), a);
    EXPECT_EQ(c->getChildrenCount(), 0);
    a->setParent(b);
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_EQ(b->getScene(), nullptr);
    for (Node* node : {c, b, a}) node->release();
}

// Raw links to a node (a parent set by hand) are forgotten when the node dies.
TEST_F(NodeTest, ForgetsAParentSetByHandThatDies)
{
    Node* child = keptNode();
    Node* parent = keptNode();
    child->setParent(parent);
    parent->release();
    EXPECT_EQ(child->getParent(), nullptr);
    EXPECT_EQ(child->getScene(), nullptr);
    child->release();
}
