#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "vexel/core/VXRefLink.h"

using namespace vexel;

namespace {

struct Counted : Ref {
    explicit Counted(int* deaths) : deaths(deaths) {}
    ~Counted() override { ++*deaths; }
    int* deaths;
};

// Calls out through a callback that may release the caller, as a script's listener may.
struct Caller : Ref {
    explicit Caller(int* deaths) : deaths(deaths) {}
    ~Caller() override { ++*deaths; }
    void fire(const std::function<void()>& callback)
    {
        CallOutScope scope(this);
        callback();
        calledBack = true; // after the call: the scope still holds this object
    }
    int* deaths;
    bool calledBack = false;
};

} // namespace

TEST(RefLink, WeakLinksOfEveryKindReadNullOnceTheObjectDies)
{
    int deaths = 0;
    auto* object = new Counted(&deaths);
    WeakLink<Counted> weak(object);
    Counted* field = nullptr;
    RefPointerLink<Counted> fieldLink(&field);
    fieldLink.set(object);
    std::vector<WeakLink<Counted>> copies(3, weak);
    copies.push_back(copies[0]); // grows the vector: every element relinks as it moves
    EXPECT_EQ(weak.get(), object);
    EXPECT_EQ(field, object);
    for (const auto& copy : copies) EXPECT_EQ(copy.get(), object);

    object->release();
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(weak.get(), nullptr);
    EXPECT_EQ(field, nullptr);
    for (const auto& copy : copies) EXPECT_EQ(copy.get(), nullptr);
}

TEST(RefLink, ALinkThatDiesOrMovesFirstLeavesTheObjectsListWhole)
{
    int deaths = 0;
    auto* first = new Counted(&deaths);
    auto* second = new Counted(&deaths);
    WeakLink<Counted> kept(first);
    {
        auto gone = std::make_unique<WeakLink<Counted>>(first);
        WeakLink<Counted> moved(first);
        moved = second;
        EXPECT_EQ(moved.get(), second);
    }
    kept.set(first);
    first->release();
    second->release();
    EXPECT_EQ(deaths, 2);
    EXPECT_EQ(kept.get(), nullptr);
}

TEST(RefLink, ACallOutHoldsItsSenderUntilTheCallReturns)
{
    int deaths = 0;
    auto* caller = new Caller(&deaths);
    WeakLink<Caller> weak(caller);
    caller->fire([&] {
        caller->release(); // the last owner lets go inside the callback
        EXPECT_EQ(deaths, 0);
        EXPECT_EQ(weak.get(), caller);
    });
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(weak.get(), nullptr);
}
