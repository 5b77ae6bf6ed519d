#include <gtest/gtest.h>

#include <string>

#include "vexel/core/VXArray.h"
#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/core/VXCArray.h"
#include "vexel/core/VXDataVisitor.h"
#include "vexel/core/VXDictionary.h"
#include "vexel/core/VXString.h"

using namespace vexel;

namespace {

struct Plain : Ref {
    Plain() = default;
};

// Each test runs inside its own pool, so autoreleased objects die at its end.
class LegacyContainersTest : public ::testing::Test {
protected:
    void TearDown() override { PoolManager::getInstance()->getCurrentPool()->clear(); }
};

struct KindRecorder : DataVisitor {
    void visitObject(const Ref*) override { seen += "object "; }
    void visit(const __String* s) override { seen += std::string("string:") + s->getCString() + " "; }
    void visit(const __Array*) override { seen += "array "; }
    std::string seen;
};

} // namespace

TEST_F(LegacyContainersTest, ArrayGrowsByDoublingAndReleasesInReverse)
{
    vxArray* array = vxArrayNew(0);
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(array->capacity, 7);
    Plain* objects[8];
    for (Plain*& p : objects) {
        p = new Plain();
        vxArrayAppendObjectWithResize(array, p);
    }
    EXPECT_EQ(array->capacity, 14);
    EXPECT_EQ(array->count, 8);
    EXPECT_EQ(array->items[8], nullptr);
    EXPECT_EQ(objects[0]->getReferenceCount(), 2u);
    EXPECT_EQ(vxArrayGetIndexOfObject(array, objects[3]), 3);
    EXPECT_TRUE(vxArrayContainsObject(array, objects[7]));

    vxArrayRemoveObjectAtIndex(array, 0, true);
    EXPECT_EQ(objects[0]->getReferenceCount(), 1u);
    EXPECT_EQ(array->items[0], objects[1]);
    vxArrayRemoveObject(array, objects[2], false);
    EXPECT_EQ(objects[2]->getReferenceCount(), 2u);
    objects[2]->release();
    vxArrayRemoveObject(array, objects[0]); // absent
    vxArrayRemoveObjectAtIndex(array, 99);  // outside the array
    EXPECT_EQ(array->count, 6);

    vxArrayFree(array);
    EXPECT_EQ(array, nullptr);
    vxArrayFree(array);
    for (Plain* p : objects) {
        EXPECT_EQ(p->getReferenceCount(), 1u);
        p->release();
    }
}

TEST_F(LegacyContainersTest, PlainValueArrayGrowsWhenCountReachesCapacity)
{
    vxCArray* array = vxCArrayNew(2);
    vxCArrayInsertValueAtIndex(array, reinterpret_cast<void*>(10), 0);
    EXPECT_EQ(array->capacity, 2);
    vxCArrayInsertValueAtIndex(array, reinterpret_cast<void*>(30), 1);
    EXPECT_EQ(array->capacity, 4);
    vxCArrayInsertValueAtIndex(array, reinterpret_cast<void*>(20), 1);
    vxCArrayInsertValueAtIndex(array, reinterpret_cast<void*>(99), 9); // outside: ignored
    ASSERT_EQ(array->count, 3);
    EXPECT_EQ(reinterpret_cast<intptr_t>(array->items[1]), 20);
    vxCArrayRemoveValueAtIndex(array, 0);
    EXPECT_EQ(reinterpret_cast<intptr_t>(array->items[0]), 20);
    EXPECT_EQ(array->count, 2);
    vxCArrayFree(array);
    vxCArrayFree(nullptr);
}

TEST_F(LegacyContainersTest, StringFormatsComparesAndClones)
{
    __String* s = __String::createWithFormat("%s-%d", "level", 3);
    ASSERT_NE(s, nullptr);
    EXPECT_STREQ(s->getCString(), "level-3");
    EXPECT_EQ(s->compare("level-3"), 0);
    EXPECT_LT(s->compare("level-4"), 0);
    const std::string huge(200000, 'z');
    EXPECT_EQ(__String::createWithFormat("%s", huge.c_str())->length(), 102399);

    __String* copy = s->clone();
    EXPECT_NE(copy, s);
    EXPECT_TRUE(s->isEqual(copy));
    EXPECT_FALSE(s->isEqual(__String::create("level")));
    Plain plain;
    EXPECT_FALSE(s->isEqual(&plain));
    plain.retain(); // stack object: keep its count from reaching zero
}

TEST_F(LegacyContainersTest, ArrayClonesOnlyClonableElements)
{
    __Array* array = __Array::create();
    ASSERT_NE(array, nullptr);
    auto* plain = new Plain();
    array->addObject(__String::create("kept"));
    array->addObject(plain);
    EXPECT_EQ(plain->getReferenceCount(), 2u);
    EXPECT_TRUE(array->containsObject(plain));

    __Array* copy = array->clone();
    ASSERT_EQ(copy->count(), 1);
    auto* cloned = dynamic_cast<__String*>(copy->getObjectAtIndex(0));
    ASSERT_NE(cloned, nullptr);
    EXPECT_STREQ(cloned->getCString(), "kept");
    EXPECT_NE(cloned, array->getObjectAtIndex(0));

    KindRecorder recorder;
    array->acceptVisitor(recorder);
    cloned->acceptVisitor(recorder);
    EXPECT_EQ(recorder.seen, "array string:kept ");

    array->removeObject(plain);
    EXPECT_EQ(plain->getReferenceCount(), 1u);
    array->removeAllObjects();
    EXPECT_EQ(array->count(), 0);
    plain->release();

    __Array constructed;
    constructed.retain();
    constructed.addObject(__String::create("late store"));
    EXPECT_EQ(constructed.count(), 1);
}

TEST_F(LegacyContainersTest, DictionaryReplacesReleasingTheOldObjectOnce)
{
    auto* dictionary = new __Dictionary();
    auto* first = new Plain();
    auto* second = new Plain();
    dictionary->setObject(first, "key");
    dictionary->setObject(first, "key");
    EXPECT_EQ(first->getReferenceCount(), 2u);
    dictionary->setObject(second, "key");
    EXPECT_EQ(first->getReferenceCount(), 1u);
    EXPECT_EQ(second->getReferenceCount(), 2u);
    EXPECT_EQ(dictionary->count(), 1u);
    EXPECT_EQ(dictionary->objectForKey("key"), second);
    EXPECT_EQ(dictionary->objectForKey("other"), nullptr);

    dictionary->setObject(first, intptr_t(5)); // an integer key in a string dictionary: refused
    EXPECT_EQ(first->getReferenceCount(), 1u);

    dictionary->removeObjectForKey("key");
    EXPECT_EQ(second->getReferenceCount(), 1u);
    dictionary->setObject(first, "a");
    dictionary->setObject(second, "b");
    dictionary->release();
    EXPECT_EQ(first->getReferenceCount(), 1u);
    EXPECT_EQ(second->getReferenceCount(), 1u);
    first->release();
    second->release();
}

TEST_F(LegacyContainersTest, DictionaryRefusesOverlongKeysAlike)
{
    __Dictionary* dictionary = __Dictionary::create();
    auto* object = new Plain();
    const std::string longest(255, 'k');
    const std::string tooLong(256, 'k');
    dictionary->setObject(object, longest);
    EXPECT_EQ(dictionary->objectForKey(longest), object);
    dictionary->setObject(object, tooLong);
    EXPECT_EQ(dictionary->count(), 1u);
    EXPECT_EQ(dictionary->objectForKey(tooLong), nullptr);
    EXPECT_EQ(dictionary->objectForKey(std::string(1, 'k') + longest.substr(1)), object);
    EXPECT_EQ(object->getReferenceCount(), 2u);
    object->release();
}

TEST_F(LegacyContainersTest, DictionaryClonesUnderTheSameKeys)
{
    __Dictionary* dictionary = __Dictionary::create();
    auto* plain = new Plain();
    dictionary->setObject(__String::create("one"), intptr_t(1));
    dictionary->setObject(plain, intptr_t(2));
    __Dictionary* copy = dictionary->clone();
    EXPECT_EQ(copy->count(), 1u);
    auto* cloned = dynamic_cast<__String*>(copy->objectForKey(intptr_t(1)));
    ASSERT_NE(cloned, nullptr);
    EXPECT_STREQ(cloned->getCString(), "one");
    EXPECT_EQ(copy->getType(), __Dictionary::DictType::INT_KEY);
    plain->release();
}
