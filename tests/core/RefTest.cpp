#include <gtest/gtest.h>

#include <vector>

#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/core/VXRef.h"
#include "vexel/core/VXScriptEngineManager.h"

using namespace vexel;

namespace {

// Records its own destruction in a shared list, and can autorelease others while dying.
struct Tracked : Ref {
    explicit Tracked(std::vector<unsigned>* log, Ref* autoreleaseOnDeath = nullptr)
        : log(log), onDeath(autoreleaseOnDeath) {}
    ~Tracked() override
    {
        log->push_back(getObjectId());
        if (onDeath) onDeath->autorelease();
    }
    std::vector<unsigned>* log;
    Ref* onDeath;
};

struct CountingEngine : ScriptEngineProtocol {
    explicit CountingEngine(int kind, std::vector<Ref*>* released, int* deleted = nullptr)
        : kind(kind), released(released), deleted(deleted) {}
    ~CountingEngine() override { if (deleted) ++*deleted; }
    int32_t getEngineKind() const override { return kind; }
    void releaseScriptObject(Ref* object) override { released->push_back(object); }
    int32_t handleScriptEvent(ScriptEvent* event) override
    {
        if (!event) return 0;
        events.push_back(event->type);
        if (event->type == kNodeEvent) {
            auto* data = static_cast<BasicScriptData*>(event->data);
            actions.push_back(*static_cast<int*>(data->value));
        }
        return answer;
    }
    void setInScriptCall(bool v) override { inScriptCall = v; }
    bool isInScriptCall() const override { return inScriptCall; }

    int kind;
    std::vector<Ref*>* released;
    int* deleted;
    std::vector<int> events;
    std::vector<int> actions;
    int answer = 1;
    bool inScriptCall = false;
};

class RefTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        PoolManager::getInstance()->getCurrentPool()->clear();
        ScriptEngineManager::getInstance()->setScriptEngine(nullptr);
    }
    std::vector<unsigned> deaths;
};

} // namespace

TEST_F(RefTest, FreshObjectsCountOneWithRisingIds)
{
    auto* a = new Tracked(&deaths);
    auto* b = new Tracked(&deaths);
    EXPECT_EQ(a->getReferenceCount(), 1u);
    EXPECT_EQ(b->getObjectId(), a->getObjectId() + 1);
    EXPECT_GE(a->getObjectId(), 1u);
    a->release();
    b->release();
    EXPECT_EQ(deaths.size(), 2u);
}

TEST_F(RefTest, RetainReleaseDeletesAtZero)
{
    auto* a = new Tracked(&deaths);
    a->retain();
    EXPECT_EQ(a->getReferenceCount(), 2u);
    a->release();
    EXPECT_TRUE(deaths.empty());
    a->release();
    EXPECT_EQ(deaths.size(), 1u);
}

TEST_F(RefTest, UnretainedAutoreleasedObjectDiesAtPoolClear)
{
    AutoreleasePool* pool = PoolManager::getInstance()->getCurrentPool();
    EXPECT_EQ(pool->getName(), "vexel autorelease pool");
    auto* a = new Tracked(&deaths);
    EXPECT_EQ(a->autorelease(), a);
    EXPECT_EQ(a->getReferenceCount(), 1u);
    EXPECT_TRUE(deaths.empty());
    pool->clear();
    EXPECT_EQ(deaths.size(), 1u);
}

TEST_F(RefTest, EachPoolEntryCostsOneRelease)
{
    auto* a = new Tracked(&deaths);
    a->retain();
    a->autorelease();
    a->autorelease();
    PoolManager::getInstance()->getCurrentPool()->clear();
    EXPECT_EQ(deaths.size(), 1u);
}

TEST_F(RefTest, ClearReleasesInInsertionOrder)
{
    auto* a = new Tracked(&deaths);
    auto* b = new Tracked(&deaths);
    auto* c = new Tracked(&deaths);
    const std::vector<unsigned> expected = {a->getObjectId(), b->getObjectId(), c->getObjectId()};
    a->autorelease();
    b->autorelease();
    c->autorelease();
    PoolManager::getInstance()->getCurrentPool()->clear();
    EXPECT_EQ(deaths, expected);
}

TEST_F(RefTest, AutoreleasedDuringClearWaitsForNextClear)
{
    auto* late = new Tracked(&deaths);
    auto* dying = new Tracked(&deaths, late);
    const unsigned lateId = late->getObjectId();
    dying->autorelease();
    AutoreleasePool* pool = PoolManager::getInstance()->getCurrentPool();
    pool->clear();
    ASSERT_EQ(deaths.size(), 1u);
    EXPECT_TRUE(pool->contains(late));
    pool->clear();
    ASSERT_EQ(deaths.size(), 2u);
    EXPECT_EQ(deaths[1], lateId);
}

TEST_F(RefTest, NestedPoolsTakeObjectsUntilDestroyed)
{
    auto* outer = new Tracked(&deaths);
    outer->autorelease();
    {
        AutoreleasePool inner("inner");
        EXPECT_EQ(PoolManager::getInstance()->getCurrentPool(), &inner);
        auto* a = new Tracked(&deaths);
        a->autorelease();
        EXPECT_TRUE(PoolManager::getInstance()->isObjectInPools(a));
    }
    EXPECT_EQ(deaths.size(), 1u);
    EXPECT_EQ(PoolManager::getInstance()->getCurrentPool()->getName(), "vexel autorelease pool");
    PoolManager::getInstance()->getCurrentPool()->clear();
    EXPECT_EQ(deaths.size(), 2u);
}

TEST_F(RefTest, DestroyingManagerClearsPoolsTopDown)
{
    auto* bottom = new Tracked(&deaths);
    bottom->autorelease();
    new AutoreleasePool("second");
    auto* top = new Tracked(&deaths);
    top->autorelease();
    const std::vector<unsigned> expected = {top->getObjectId(), bottom->getObjectId()};
    PoolManager::destroyInstance();
    EXPECT_EQ(deaths, expected);
    // The next use brings a fresh manager with its first pool.
    EXPECT_EQ(PoolManager::getInstance()->getPoolCount(), 1u);
}

TEST_F(RefTest, DestructorTellsScriptEngine)
{
    struct Case {
        int kind;
        int scriptId;
        bool told;
    };
    const Case cases[] = {
        {2, 0, true},  // a JavaScript host is told even without a script id
        {2, 7, true},
        {1, 0, false}, // another kind only hears of objects it gave an id
        {1, 7, true},
    };
    for (const Case& c : cases) {
        std::vector<Ref*> released;
        ScriptEngineManager::getInstance()->setScriptEngine(new CountingEngine(c.kind, &released));
        auto* a = new Tracked(&deaths);
        a->_scriptId = c.scriptId;
        a->release();
        EXPECT_EQ(released.size(), c.told ? 1u : 0u) << "kind " << c.kind << " id " << c.scriptId;
        ScriptEngineManager::getInstance()->setScriptEngine(nullptr);
    }
}

TEST_F(RefTest, NoEngineInstalledNothingIsCalled)
{
    ScriptEngineManager::destroyInstance();
    auto* a = new Tracked(&deaths);
    a->release();
    EXPECT_EQ(ScriptEngineManager::getInstanceIfCreated(), nullptr);
}

TEST(ScriptEngineManagerTest, InstallingNewEngineDeletesOldOnce)
{
    std::vector<Ref*> released;
    int deletedA = 0;
    int deletedB = 0;
    auto* a = new CountingEngine(2, &released, &deletedA);
    auto* b = new CountingEngine(2, &released, &deletedB);
    ScriptEngineManager* manager = ScriptEngineManager::getInstance();
    manager->setScriptEngine(a);
    manager->setScriptEngine(a);
    EXPECT_EQ(deletedA, 0);
    manager->setScriptEngine(b);
    EXPECT_EQ(deletedA, 1);
    EXPECT_EQ(manager->getScriptEngine(), b);
    ScriptEngineManager::destroyInstance();
    EXPECT_EQ(deletedB, 1);
    EXPECT_EQ(ScriptEngineManager::getInstanceIfCreated(), nullptr);
    ScriptEngineManager::destroyInstance(); // a second call finds nothing
}

TEST(ScriptEngineManagerTest, NodeEventsHonourTheInScriptCallFlag)
{
    std::vector<Ref*> released;
    auto* engine = new CountingEngine(2, &released);
    ScriptEngineManager::getInstance()->setScriptEngine(engine);
    int node = 0;
    Ref* fakeNode = reinterpret_cast<Ref*>(&node);

    EXPECT_TRUE(ScriptEngineManager::sendNodeEventToScript(fakeNode, kNodeOnEnter));
    EXPECT_EQ(engine->actions, std::vector<int>({kNodeOnEnter}));

    // The script's own handler called the native enter: the base clears the flag, sends nothing.
    engine->inScriptCall = true;
    EXPECT_FALSE(ScriptEngineManager::sendNodeEventToScript(fakeNode, kNodeOnEnter));
    EXPECT_FALSE(engine->inScriptCall);
    EXPECT_EQ(engine->actions.size(), 1u);

    // An overriding class leaves the flag for its base.
    engine->inScriptCall = true;
    EXPECT_FALSE(ScriptEngineManager::sendNodeEventToScriptExtended(fakeNode, kNodeOnExit));
    EXPECT_TRUE(engine->inScriptCall);
    EXPECT_FALSE(ScriptEngineManager::sendNodeEventToScript(fakeNode, kNodeOnExit));
    EXPECT_EQ(engine->actions.size(), 1u);

    engine->answer = 0;
    EXPECT_FALSE(ScriptEngineManager::sendNodeEventToScriptExtended(fakeNode, kNodeOnCleanup));
    EXPECT_EQ(ScriptEngineManager::sendNodeEventUnconditionally(fakeNode, kNodeOnExit), 0);
    EXPECT_EQ(engine->actions, std::vector<int>({kNodeOnEnter, kNodeOnCleanup, kNodeOnExit}));
    ScriptEngineManager::destroyInstance();
}
