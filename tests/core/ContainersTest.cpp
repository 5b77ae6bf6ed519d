#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "vexel/core/VXMap.h"
#include "vexel/core/VXRef.h"
#include "vexel/core/VXVector.h"

using vexel::Map;
using vexel::Ref;
using vexel::Vector;

namespace {

struct Item : Ref {
    Item() = default;
};

// Owns its items for the length of a test; each starts with the single count of its creator.
struct Items {
    explicit Items(int n)
    {
        for (int i = 0; i < n; ++i) all.push_back(new Item());
    }
    ~Items()
    {
        for (Item* item : all) item->release();
    }
    Item* operator[](size_t i) const { return all[i]; }
    std::vector<Item*> all;
};

} // namespace

TEST(VectorTest, RetainsOncePerPushAndReleasesOncePerRemoval)
{
    Items items(1);
    Item* a = items[0];
    {
        Vector<Item*> v;
        v.pushBack(a);
        v.pushBack(a);
        EXPECT_EQ(a->getReferenceCount(), 3u);
        v.eraseObject(a, true);
        EXPECT_EQ(a->getReferenceCount(), 1u);
        EXPECT_TRUE(v.empty());
        v.pushBack(a);
        v.pushBack(nullptr);
        EXPECT_EQ(v.size(), 1);
    }
    EXPECT_EQ(a->getReferenceCount(), 1u);
}

TEST(VectorTest, CopyRetainsEachAndDestroyingTheCopyReleases)
{
    Items items(3);
    Vector<Item*> v;
    for (Item* item : items.all) v.pushBack(item);
    {
        Vector<Item*> copy(v);
        for (Item* item : items.all) EXPECT_EQ(item->getReferenceCount(), 3u);
        Vector<Item*> assigned;
        assigned = copy;
        assigned = assigned;
        for (Item* item : items.all) EXPECT_EQ(item->getReferenceCount(), 4u);
    }
    for (Item* item : items.all) EXPECT_EQ(item->getReferenceCount(), 2u);
    Vector<Item*> moved(std::move(v));
    EXPECT_EQ(moved.size(), 3);
    for (Item* item : items.all) EXPECT_EQ(item->getReferenceCount(), 2u);
}

TEST(VectorTest, EditsKeepCountsAndOrder)
{
    Items items(4);
    Item *a = items[0], *b = items[1], *c = items[2], *d = items[3];
    Vector<Item*> v(8);
    EXPECT_GE(v.capacity(), 8);
    v.pushBack(a);
    v.pushBack(c);
    v.insert(1, b);
    v.insert(9, d); // out of range: refused
    EXPECT_EQ(v.size(), 3);
    EXPECT_EQ(v.at(1), b);
    EXPECT_EQ(v.at(3), nullptr);
    EXPECT_EQ(v.getIndex(c), 2);
    EXPECT_EQ(v.getIndex(d), -1);
    EXPECT_TRUE(v.contains(a));
    EXPECT_EQ(v.find(d), v.end());
    EXPECT_EQ(v.front(), a);
    EXPECT_EQ(v.back(), c);

    v.replace(0, d);
    EXPECT_EQ(a->getReferenceCount(), 1u);
    EXPECT_EQ(d->getReferenceCount(), 2u);
    v.swap(0, 2);
    EXPECT_EQ(v.at(0), c);
    v.swap(c, d);
    EXPECT_EQ(v.at(0), d);
    v.reverse();
    EXPECT_EQ(v.at(0), c);
    EXPECT_EQ(v.at(2), d);

    v.erase(1);
    EXPECT_EQ(b->getReferenceCount(), 1u);
    v.popBack();
    EXPECT_EQ(d->getReferenceCount(), 1u);
    v.eraseObject(a); // absent: nothing changes
    EXPECT_EQ(v.size(), 1);
    v.pushBack(a);
    v.pushBack(b);
    v.erase(v.begin(), v.begin() + 2);
    EXPECT_EQ(v.size(), 1);
    EXPECT_EQ(c->getReferenceCount(), 1u);
    v.clear();
    EXPECT_EQ(b->getReferenceCount(), 1u);
    EXPECT_EQ(v.front(), nullptr);
    EXPECT_EQ(v.getRandomObject(), nullptr);
}

TEST(MapTest, RetainsValuesAndReleasesReplacedOnes)
{
    Items items(2);
    Item *a = items[0], *b = items[1];
    {
        Map<std::string, Item*> m;
        m.insert("one", a);
        m.insert("two", a);
        EXPECT_EQ(a->getReferenceCount(), 3u);
        m.insert("one", b);
        EXPECT_EQ(a->getReferenceCount(), 2u);
        EXPECT_EQ(b->getReferenceCount(), 2u);
        m.insert("one", b);
        EXPECT_EQ(b->getReferenceCount(), 2u);
        EXPECT_EQ(m.at("one"), b);
        EXPECT_EQ(m.at("none"), nullptr);
        EXPECT_EQ(m.size(), 2);

        auto keys = m.keys();
        std::sort(keys.begin(), keys.end());
        EXPECT_EQ(keys, (std::vector<std::string>{"one", "two"}));
        EXPECT_EQ(m.keys(a), std::vector<std::string>{"two"});

        Map<std::string, Item*> copy(m);
        EXPECT_EQ(b->getReferenceCount(), 3u);
        copy.clear();
        EXPECT_EQ(b->getReferenceCount(), 2u);

        EXPECT_EQ(m.erase("none"), 0u);
        EXPECT_EQ(m.erase("two"), 1u);
        EXPECT_EQ(a->getReferenceCount(), 1u);
        auto it = m.find("one");
        ASSERT_NE(it, m.end());
        m.erase(it);
        EXPECT_TRUE(m.empty());
        m.insert("three", a);
    }
    EXPECT_EQ(a->getReferenceCount(), 1u);
    EXPECT_EQ(b->getReferenceCount(), 1u);
}
