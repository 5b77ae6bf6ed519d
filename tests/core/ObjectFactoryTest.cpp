#include <gtest/gtest.h>

#include "vexel/core/VXObjectFactory.h"

using vexel::ObjectFactory;
using vexel::Ref;

namespace {

struct Made : Ref {
    explicit Made(int kind) : kind(kind) {}
    int kind;
};

Ref* makeFirst() { return new Made(1); }
Ref* makeSecond() { return new Made(2); }

// Registered while the test program loads, as the engine's own classes are.
const ObjectFactory::TInfo s_staticRecord("FactoryTestStatic", &makeFirst);

int kindOf(const std::string& name)
{
    Ref* object = ObjectFactory::getInstance()->createObject(name);
    if (!object) return 0;
    int kind = static_cast<Made*>(object)->kind;
    object->release();
    return kind;
}

} // namespace

TEST(ObjectFactory, CreatesClassesRegisteredAtLoadTime)
{
    EXPECT_EQ(kindOf("FactoryTestStatic"), 1);
}

TEST(ObjectFactory, KeepsTheFirstRegistrationOfAName)
{
    ObjectFactory::TInfo first("FactoryTestButton", &makeFirst);
    ObjectFactory::TInfo second("FactoryTestButton", &makeSecond);
    EXPECT_EQ(kindOf("FactoryTestButton"), 1);
}

TEST(ObjectFactory, UnknownNameGivesNullAndDoesNotBlockALaterRegistration)
{
    EXPECT_EQ(ObjectFactory::getInstance()->createObject("FactoryTestLate"), nullptr);
    ObjectFactory::TInfo late("FactoryTestLate", &makeSecond);
    EXPECT_EQ(kindOf("FactoryTestLate"), 2);
}

TEST(ObjectFactory, RecordWithOnlyACallableCreatesThroughIt)
{
    // The factory keeps its copy of the callable after the test, so it captures nothing local.
    static int calls = 0;
    ObjectFactory::TInfo record("FactoryTestCallable", ObjectFactory::InstanceFunc([]() -> Ref* {
        ++calls;
        return new Made(3);
    }));
    EXPECT_EQ(record._fun, nullptr);
    EXPECT_EQ(kindOf("FactoryTestCallable"), 3);
    EXPECT_EQ(calls, 1);
}

TEST(ObjectFactory, EmptyRecordIsReplacedByARealOne)
{
    ObjectFactory::TInfo empty;
    empty._class = "FactoryTestEmpty";
    ObjectFactory::getInstance()->registerType(empty);
    EXPECT_EQ(kindOf("FactoryTestEmpty"), 0);
    ObjectFactory::TInfo real("FactoryTestEmpty", &makeFirst);
    EXPECT_EQ(kindOf("FactoryTestEmpty"), 1);
}
