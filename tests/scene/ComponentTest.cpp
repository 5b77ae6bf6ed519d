#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/scene/SceneTestSupport.h"
#include "vexel/core/VXScheduler.h"
#include "vexel/core/VXScriptEngineManager.h"
#include "vexel/core/VXScriptEngineProtocol.h"
#include "vexel/scene/VXComponent.h"
#include "vexel/scene/VXComponentContainer.h"
#include "vexel/scene/VXScene.h"

using namespace vexel;

namespace {

// Records every event it gets in a shared log, as "name:event".
class RecordingComponent : public Component {
public:
    static RecordingComponent* create(const std::string& name, std::vector<std::string>* log)
    {
        auto* component = new RecordingComponent();
        component->setName(name);
        component->_log = log;
        component->autorelease();
        return component;
    }

    void onEnter() override { _log->push_back(getName() + ":enter"); }
    void onExit() override { _log->push_back(getName() + ":exit"); }
    void onAdd() override { _log->push_back(getName() + ":add"); }
    void onRemove() override { _log->push_back(getName() + ":remove"); }
    void update(float) override
    {
        _log->push_back(getName() + ":update");
        if (onUpdate) onUpdate();
    }

    std::function<void()> onUpdate;

private:
    std::vector<std::string>* _log = nullptr;
};

class ComponentTest : public vexel_test::RunningSceneTest {
protected:
    void TearDown() override
    {
        RunningSceneTest::TearDown();
        ScriptEngineManager::destroyInstance();
    }

    std::vector<std::string> take()
    {
        std::vector<std::string> taken;
        taken.swap(log);
        return taken;
    }

    std::vector<std::string> log;
};

} // namespace

TEST_F(ComponentTest, ComponentsAttachByUniqueNameAndDetachByNameOrPointer)
{
    Node* node = Node::create();
    EXPECT_EQ(node->getComponent("a"), nullptr);
    EXPECT_FALSE(node->removeComponent("a")) << "no container: nothing to remove";

    RecordingComponent* a = RecordingComponent::create("a", &log);
    RecordingComponent* b = RecordingComponent::create("b", &log);
    RecordingComponent* twin = RecordingComponent::create("a", &log);
    EXPECT_TRUE(node->addComponent(a));
    EXPECT_TRUE(node->addComponent(b));
    EXPECT_FALSE(node->addComponent(twin));
    EXPECT_EQ(twin->getOwner(), nullptr) << "a refused component is left untouched";
    EXPECT_EQ(a->getOwner(), node);
    EXPECT_EQ(node->getComponent("b"), b);
    EXPECT_EQ(a->getReferenceCount(), 2u);

    EXPECT_TRUE(node->removeComponent("a"));
    EXPECT_EQ(a->getOwner(), nullptr);
    EXPECT_EQ(a->getReferenceCount(), 1u);
    EXPECT_EQ(node->getComponent("a"), nullptr);
    EXPECT_EQ(b->getOwner(), node);
    EXPECT_FALSE(node->removeComponent("a"));
    EXPECT_TRUE(node->removeComponent(twin)) << "a pointer that is not attached still answers true";
    EXPECT_TRUE(node->removeComponent(b));
    EXPECT_EQ(b->getOwner(), nullptr);
    EXPECT_EQ(take(), (std::vector<std::string>{"a:add", "b:add", "a:remove", "b:remove"}));
}

TEST_F(ComponentTest, ComponentsFollowTheirNodesLifecycleAndScheduledUpdate)
{
    Node* node = Node::create();
    node->addComponent(RecordingComponent::create("a", &log));
    take();
    scene->addChild(node);
    EXPECT_EQ(take(), (std::vector<std::string>{"a:enter"}));

    tick();
    EXPECT_TRUE(take().empty()) << "adding a component does not schedule the owner's update";

    node->scheduleUpdate();
    tick();
    tick();
    EXPECT_EQ(take(), (std::vector<std::string>{"a:update", "a:update"}));

    node->retain();
    node->removeFromParentAndCleanup(false);
    EXPECT_EQ(take(), (std::vector<std::string>{"a:exit"}));
    scene->addChild(node);
    node->release();
    take();

    // Removing them all also stops the owner's update: a component added later is not updated.
    node->removeAllComponents();
    EXPECT_EQ(take(), (std::vector<std::string>{"a:remove"}));
    node->addComponent(RecordingComponent::create("b", &log));
    tick();
    EXPECT_EQ(take(), (std::vector<std::string>{"b:add"}));
}

TEST_F(ComponentTest, ComponentsMayRemoveComponentsWhileTheyAreUpdated)
{
    Node* node = Node::create();
    scene->addChild(node);
    node->scheduleUpdate();
    std::vector<std::string> names{"a", "b", "c", "d", "e", "f", "g", "h"};
    for (const std::string& name : names) node->addComponent(RecordingComponent::create(name, &log));
    // Whichever updates first takes every component off, itself included.
    for (const std::string& name : names) {
        static_cast<RecordingComponent*>(node->getComponent(name))->onUpdate = [node] { node->removeAllComponents(); };
    }
    take();
    tick();
    std::vector<std::string> events = take();
    ASSERT_EQ(events.size(), 1u + names.size());
    EXPECT_NE(events[0].find(":update"), std::string::npos);
    for (size_t i = 1; i < events.size(); ++i) EXPECT_NE(events[i].find(":remove"), std::string::npos);
    for (const std::string& name : names) EXPECT_EQ(node->getComponent(name), nullptr);

    // One component taking another off by name: the removed one is not updated afterwards.
    RecordingComponent* first = RecordingComponent::create("first", &log);
    RecordingComponent* second = RecordingComponent::create("second", &log);
    node->scheduleUpdate();
    node->addComponent(first);
    node->addComponent(second);
    first->onUpdate = [node] { node->removeComponent("second"); };
    second->onUpdate = [node] { node->removeComponent("first"); };
    take();
    tick();
    EXPECT_EQ(take().size(), 2u) << "one update, one removal";
    EXPECT_TRUE((node->getComponent("first") == nullptr) != (node->getComponent("second") == nullptr));
}

namespace {

// A JavaScript host stand-in that records the component events it receives.
class ComponentScriptEngine : public ScriptEngineProtocol {
public:
    explicit ComponentScriptEngine(std::vector<int>* actions) : _actions(actions) {}
    int32_t getEngineKind() const override { return kScriptTypeJavascript; }
    void releaseScriptObject(Ref*) override {}
    int32_t handleScriptEvent(ScriptEvent* event) override
    {
        if (event->type == kComponentEvent) {
            _actions->push_back(*static_cast<int*>(static_cast<BasicScriptData*>(event->data)->value));
        }
        return 0;
    }
    void setInScriptCall(bool inScriptCall) override { _inScriptCall = inScriptCall; }
    bool isInScriptCall() const override { return _inScriptCall; }

    std::vector<int>* _actions;
    bool _inScriptCall = false;
};

} // namespace

TEST_F(ComponentTest, ScriptMadeComponentsSendTheirEventsToTheScriptHost)
{
    std::vector<int> actions;
    auto* engine = new ComponentScriptEngine(&actions);
    ScriptEngineManager::getInstance()->setScriptEngine(engine);
    Component* component = Component::create();
    component->retain();
    component->setName("script");
    Node* node = Node::create();
    node->addComponent(component);
    scene->addChild(node);
    node->scheduleUpdate();
    tick();
    // A call that came from the script is not sent back to it.
    engine->setInScriptCall(true);
    node->removeComponent("script");
    EXPECT_FALSE(engine->isInScriptCall());
    node->addComponent(component);
    node->removeComponent(component);
    EXPECT_EQ(actions, (std::vector<int>{kComponentOnAdd, kComponentOnEnter, kComponentOnUpdate, kComponentOnAdd,
                                         kComponentOnRemove}));
    component->release();
    ScriptEngineManager::getInstance()->setScriptEngine(nullptr);
}

// An owner set by hand holds no reference: when it dies the component forgets it.
TEST_F(ComponentTest, AComponentForgetsAnOwnerSetByHandThatDies)
{
    Component* component = Component::create();
    component->retain();
    Node* owner = Node::create();
    owner->retain();
    PoolManager::getInstance()->getCurrentPool()->clear();
    component->setOwner(owner);
    owner->release();
    EXPECT_EQ(component->getOwner(), nullptr);
    component->release();
}
