// The plain objects of value-type results, which after the first of a kind are made from a template:
// each is a new object with its own values and the properties a defined one has, in any realm.
#include <gtest/gtest.h>

#include <js/Array.h>
#include <js/GlobalObject.h>
#include <js/Object.h>

#include "tests/scripting/ScriptHostFixture.h"

using namespace vexel;

namespace {

using ResultObjectsTest = vexel_test::ScriptConversionTest;

} // namespace

TEST_F(ResultObjectsTest, EveryResultIsANewObjectOfItsOwnValues)
{
    JS::RootedObject global(cx, core->getGlobalObject());
    JS::RootedObject results(cx, JS::NewArrayObject(cx, 0));
    ASSERT_TRUE(results);
    for (int i = 0; i < 100; ++i) {
        JS::RootedValue point(cx, Point_to_jsval(cx, Vec2(static_cast<float>(i), static_cast<float>(-i))));
        ASSERT_TRUE(point.isObject());
        ASSERT_TRUE(JS_SetElement(cx, results, i, point));
        if (i == 50) {
            // A moving collection between results: the template follows the objects it shapes.
            JS::RootedValue none(cx);
            ASSERT_TRUE(core->evalString("__test.gc(true)", &none));
        }
    }
    JS::RootedValue list(cx, JS::ObjectValue(*results));
    JS_SetProperty(cx, global, "points", list);
    EXPECT_TRUE(isTrue("points.every(function (p, i) { return p.x === i && p.y === -i; })", list));
    EXPECT_TRUE(isTrue("points[0] !== points[1]", list));
    // A script changing one result changes no later one.
    EXPECT_TRUE(isTrue("points[3].x = 'changed', points[3].z = 1, delete points[3].y, "
                       "Object.keys(points[3]).join() === 'x,y,z' && points[3].x === 'changed'",
                       list));
    JS::RootedValue fresh(cx, Point_to_jsval(cx, Vec2(7, 8)));
    EXPECT_EQ(json(fresh), "{\"x\":7,\"y\":8}");
    EXPECT_TRUE(isTrue("(function (d) { return d.enumerable && d.writable && !d.configurable; })"
                       "(Object.getOwnPropertyDescriptor(argument, 'y')) && "
                       "Object.getPrototypeOf(argument) === Object.prototype",
                       fresh));

    // Other kinds keep their own names and order.
    JS::RootedValue size(cx, Size_to_jsval(cx, Size(3, 4)));
    EXPECT_EQ(json(size), "{\"width\":3,\"height\":4}");
    JS::RootedValue color(cx, Color4B_to_jsval(cx, Color4B(1, 2, 3, 4)));
    JS::RootedValue quaternion(cx, Quaternion_to_jsval(cx, Quaternion(5, 6, 7, 8)));
    EXPECT_EQ(json(color), "{\"r\":1,\"g\":2,\"b\":3,\"a\":4}");
    EXPECT_EQ(json(quaternion), "{\"x\":5,\"y\":6,\"z\":7,\"w\":8}");
    // Fields that are GC things (a string, objects) are defined one by one.
    FontDefinition font;
    font._fontName = "Mono";
    JS::RootedValue fontValue(cx, FontDefinition_to_jsval(cx, font));
    EXPECT_TRUE(isTrue("argument.fontName === 'Mono' && typeof argument.fillStyle === 'object' && "
                       "argument.fillStyle !== argument.strokeStyle",
                       fontValue));
}

TEST_F(ResultObjectsTest, AnotherRealmGetsObjectsOfItsOwn)
{
    JS::RootedValue here(cx, Point_to_jsval(cx, Vec2(1, 2)));
    static const JSClass otherGlobalClass = {"other", JSCLASS_GLOBAL_FLAGS, &JS::DefaultGlobalClassOps,
                                              nullptr,  nullptr, nullptr};
    JS::RealmOptions options;
    JS::RootedObject other(cx, JS_NewGlobalObject(cx, &otherGlobalClass, nullptr, JS::FireOnNewGlobalHook, options));
    ASSERT_TRUE(other);
    JS::RootedValue there(cx);
    {
        JSAutoRealm inOther(cx, other);
        ASSERT_TRUE(JS::InitRealmStandardClasses(cx));
        there = Point_to_jsval(cx, Vec2(3, 4));
        ASSERT_TRUE(there.isObject());
        JS::RootedObject point(cx, &there.toObject());
        EXPECT_EQ(JS::GetNonCCWObjectGlobal(point), other.get());
        JS::RootedObject proto(cx);
        ASSERT_TRUE(JS_GetPrototype(cx, point, &proto));
        JS::RootedObject objectProto(cx, JS::GetRealmObjectPrototype(cx));
        EXPECT_EQ(proto, objectProto);
        JS::RootedValue y(cx);
        ASSERT_TRUE(JS_GetProperty(cx, point, "y", &y));
        EXPECT_EQ(y.toNumber(), 4);
    }
    JS::RootedValue again(cx, Point_to_jsval(cx, Vec2(5, 6)));
    EXPECT_EQ(json(again), "{\"x\":5,\"y\":6}");
    EXPECT_TRUE(isTrue("Object.getPrototypeOf(argument) === Object.prototype", again));
}
