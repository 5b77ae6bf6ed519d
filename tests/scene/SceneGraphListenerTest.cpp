#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/scene/SceneTestSupport.h"
#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/core/VXDirector.h"
#include "vexel/core/VXEventDispatcher.h"
#include "vexel/core/VXEventKeyboard.h"
#include "vexel/core/VXEventListenerKeyboard.h"
#include "vexel/core/VXEventListenerTouch.h"
#include "vexel/core/VXEventTouch.h"
#include "vexel/core/VXTouch.h"
#include "vexel/scene/VXCamera.h"
#include "vexel/scene/VXNode.h"
#include "vexel/scene/VXScene.h"

using namespace vexel;

namespace {

// A running scene driven by the director; each node gets a keyboard and a touch listener that
// record its name.
class SceneGraphListenerTest : public vexel_test::RunningSceneTest {
protected:
    void SetUp() override
    {
        RunningSceneTest::SetUp();
        dispatcher = director->getEventDispatcher();
        dispatcher->setEnabled(true);
    }

    Node* add(Node* parent, const std::string& name, int z)
    {
        Node* node = Node::create();
        parent->addChild(node, z, name);
        auto* keys = EventListenerKeyboard::create();
        keys->onKeyPressed = [this, name](EventKeyboard::KeyCode, Event* event) {
            calls.push_back(name);
            EXPECT_EQ(static_cast<Node*>(event->getCurrentTarget())->getName(), name);
        };
        dispatcher->addEventListenerWithSceneGraphPriority(keys, node);
        auto* touches = EventListenerTouchOneByOne::create();
        touches->onTouchBegan = [this, name](Touch*, Event*) {
            touchCalls.push_back(name);
            return false;
        };
        dispatcher->addEventListenerWithSceneGraphPriority(touches, node);
        return node;
    }

    std::vector<std::string> pressKey()
    {
        calls.clear();
        EventKeyboard event(EventKeyboard::KeyCode::KEY_NONE, true);
        dispatcher->dispatchEvent(&event);
        return calls;
    }

    std::vector<std::string> touch()
    {
        touchCalls.clear();
        Touch t;
        t.setTouchInfo(0, 10, 10);
        EventTouch event;
        event.setEventCode(EventTouch::EventCode::BEGAN);
        event.setTouches({&t});
        dispatcher->dispatchEvent(&event);
        return touchCalls;
    }

    EventDispatcher* dispatcher = nullptr;
    std::vector<std::string> calls;
    std::vector<std::string> touchCalls;
};

} // namespace

TEST_F(SceneGraphListenerTest, NodesDrawnLaterHearFirst)
{
    Node* parent = add(scene, "parent", 0);
    add(parent, "behind", -1);
    add(parent, "front", 1);
    add(scene, "sibling", 2);
    std::vector<std::string> expected{"sibling", "front", "parent", "behind"};
    EXPECT_EQ(pressKey(), expected);
    EXPECT_EQ(touch(), expected);
}

TEST_F(SceneGraphListenerTest, ZOrderChangesReorderAtTheNextDispatch)
{
    Node* a = add(scene, "a", 0);
    add(scene, "b", 1);
    EXPECT_EQ(pressKey(), (std::vector<std::string>{"b", "a"}));
    a->setLocalZOrder(5);
    EXPECT_EQ(pressKey(), (std::vector<std::string>{"a", "b"}));
    // A higher global Z order puts a node in front whatever its place in the tree.
    Node* deep = add(a, "deep", -3);
    EXPECT_EQ(pressKey(), (std::vector<std::string>{"a", "deep", "b"}));
    deep->setGlobalZOrder(10);
    EXPECT_EQ(pressKey(), (std::vector<std::string>{"deep", "a", "b"}));
}

TEST_F(SceneGraphListenerTest, ListenersFollowTheirNodesOnAndOffStage)
{
    Node* stray = Node::create();
    stray->retain();
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [this](EventKeyboard::KeyCode, Event*) { calls.push_back("stray"); };
    dispatcher->addEventListenerWithSceneGraphPriority(keys, stray);
    EXPECT_TRUE(pressKey().empty()) << "a node off stage keeps its listeners paused";

    scene->addChild(stray);
    EXPECT_EQ(pressKey(), (std::vector<std::string>{"stray"}));
    stray->removeFromParentAndCleanup(false);
    EXPECT_TRUE(pressKey().empty());
    // Destroying the node removes its listeners.
    stray->release();
    EXPECT_TRUE(pressKey().empty());
}

TEST_F(SceneGraphListenerTest, TouchesReachSceneGraphListenersOncePerVisibleCameraLastCameraFirst)
{
    Camera* user = Camera::create();
    user->setCameraFlag(2);
    scene->addChild(user);
    Node* node = Node::create();
    scene->addChild(node);
    std::vector<Camera*> visiting;
    auto* touches = EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [&visiting](Touch*, Event*) {
        visiting.push_back(Camera::getVisitingCamera());
        return false;
    };
    dispatcher->addEventListenerWithSceneGraphPriority(touches, node);

    touch();
    EXPECT_EQ(visiting, (std::vector<Camera*>{user, scene->getDefaultCamera()}));
    EXPECT_EQ(Camera::getVisitingCamera(), nullptr);

    visiting.clear();
    user->setVisible(false);
    touch();
    EXPECT_EQ(visiting, (std::vector<Camera*>{scene->getDefaultCamera()}));
}

TEST_F(SceneGraphListenerTest, ACameraThatAListenerRemovesIsOfferedNothingMore)
{
    // The listener, offered the touch through the last camera first, removes the default camera,
    // which the scene alone held (the sanitizer build reports its use after it was freed without
    // the held copy).
    Camera* user = Camera::create();
    user->setCameraFlag(2);
    scene->addChild(user);
    Node* node = Node::create();
    scene->addChild(node);
    vexel::PoolManager::getInstance()->getCurrentPool()->clear();
    std::vector<Camera*> visiting;
    auto* touches = EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [this, &visiting](Touch*, Event*) {
        visiting.push_back(Camera::getVisitingCamera());
        if (Camera* camera = scene->getDefaultCamera()) camera->removeFromParent();
        return false;
    };
    dispatcher->addEventListenerWithSceneGraphPriority(touches, node);
    touch();
    EXPECT_EQ(visiting, (std::vector<Camera*>{user}));
    EXPECT_EQ(Camera::getVisitingCamera(), nullptr);
}
