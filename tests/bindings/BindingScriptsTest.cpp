// Each script of tests/scripts/bindings runs in the real host over a headless director.
#include "tests/bindings/BindingScriptTest.h"

#include <js/GCAPI.h>
#include <js/String.h>
#include <jsfriendapi.h>

#include "vexel/scripting/js-bindings/manual/js_proxy_tables.h"

namespace vexel_test {

class BindingScripts : public BindingScriptTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BindingScripts, Pass)
{
    EXPECT_TRUE(runFile(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Files, BindingScripts,
                         ::testing::Values("texture2d.js", "lights.js", "registry.js", "callbacks.js", "node.js",
                                           "events.js", "scene_director.js", "scheduler.js", "native_lookups.js",
                                           "value_getters.js", "conversion_order.js"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             return name.substr(0, name.find('.'));
                         });

// Classes without a script constructor refuse new with an exception the script can catch; a class
// with one constructs as usual.
TEST_F(BindingScriptTest, RefusedConstructorsRaiseCatchably)
{
    EXPECT_TRUE(refusesCatchably("new vx.BaseLight();"));
    EXPECT_TRUE(refusesCatchably("new vx.Director();"));
    EXPECT_TRUE(eval("var caught = false; try { new vx.Touch(); } catch (e) { caught = true; } if (caught) throw 1;"));
}

// An incremental collection driven slice by slice through the script engine's own testing
// functions, with budgets counted in work units.
class IncrementalCollection {
public:
    explicit IncrementalCollection(JSContext* cx)
        : _cx(cx), _realm(cx, ScriptingCore::getInstance()->getGlobalObject()), _gc(cx, js::GetTestingFunctions(cx)),
          _budget(cx)
    {
        _incremental = JS_GetGCParameter(cx, JSGC_INCREMENTAL_GC_ENABLED);
        JS_SetGCParameter(cx, JSGC_INCREMENTAL_GC_ENABLED, 1);
        _budget[0].setInt32(100);
    }
    ~IncrementalCollection()
    {
        if (running()) call("finishgc", JS::HandleValueArray::empty());
        JS_SetGCParameter(_cx, JSGC_INCREMENTAL_GC_ENABLED, _incremental);
    }
    bool start() { return _gc && call("startgc", _budget); }
    bool slice() { return call("gcslice", _budget); }
    bool running()
    {
        JS::RootedValue state(_cx);
        if (!_gc || !JS_CallFunctionName(_cx, _gc, "gcstate", JS::HandleValueArray::empty(), &state) ||
            !state.isString())
            return false;
        bool idle = true;
        return JS_StringEqualsLiteral(_cx, state.toString(), "NotActive", &idle) && !idle;
    }

private:
    bool call(const char* name, const JS::HandleValueArray& args)
    {
        JS::RootedValue result(_cx);
        return JS_CallFunctionName(_cx, _gc, name, args, &result);
    }

    JSContext* _cx;
    JSAutoRealm _realm;
    JS::RootedObject _gc;
    JS::RootedValueArray<1> _budget;
    uint32_t _incremental = 0;
};

// The look-ups remember the last shape that passed the bound-class check; a collection may free or
// move that shape and put a shape of another class at its address, so every slice forgets it
// before scripts run again, whether the collection is whole or incremental.
TEST_F(BindingScriptTest, EveryCollectionSliceForgetsTheRememberedShape)
{
    const char* warm = "var warmNode = warmNode || vx.Node.create(); warmNode.setScale(2, 3);";
    ASSERT_TRUE(eval(warm));
    EXPECT_NE(JSBBoundShape::last, nullptr);
    JS_GC(cx());
    EXPECT_EQ(JSBBoundShape::last, nullptr) << "a whole collection";

    ASSERT_TRUE(eval(warm));
    ASSERT_NE(JSBBoundShape::last, nullptr);
    IncrementalCollection collection(cx());
    ASSERT_TRUE(collection.start());
    int slices = 0;
    for (; slices < 1000 && collection.running(); ++slices) {
        EXPECT_EQ(JSBBoundShape::last, nullptr) << "after slice " << slices;
        ASSERT_TRUE(eval(warm)) << "a call between slices";
        ASSERT_TRUE(collection.slice());
    }
    EXPECT_GT(slices, 0) << "the collection ran in slices with calls between them";
    EXPECT_EQ(JSBBoundShape::last, nullptr) << "the last slice";
    EXPECT_TRUE(eval("if (warmNode.getScaleX() !== 2) throw new Error('the node answers as before');"));
}

// While an incremental collection runs, a value getter cannot turn its new object into the result
// at once: it defines the properties instead, and the results are the same.
TEST_F(BindingScriptTest, ValueResultsAreTheSameWhileACollectionRuns)
{
    const char* check = R"(
        var getterNode = getterNode || vx.Node.create();
        getterNode.setPosition(7, 8);
        var kept = kept || [];
        for (var i = 0; i < 50; ++i) {
            var p = getterNode.getPosition(), r = getterNode.getBoundingBox();
            var d = Object.getOwnPropertyDescriptor(p, 'y');
            if (p.x !== 7 || p.y !== 8 || Object.keys(p).join() !== 'x,y' || !d.enumerable || !d.writable ||
                d.configurable || Object.keys(r).join() !== 'x,y,width,height')
                throw new Error('a different result: ' + JSON.stringify(p) + ' ' + JSON.stringify(d));
            if (i % 10 === 0) kept.push(p);
        }
        if (!kept.every(function (k) { return k.x === 7 && k.y === 8; })) throw new Error('a kept result changed');
    )";
    ASSERT_TRUE(eval(check)) << "before the collection";
    IncrementalCollection collection(cx());
    ASSERT_TRUE(collection.start());
    int slices = 0;
    for (; slices < 1000 && collection.running(); ++slices) {
        ASSERT_TRUE(eval(check)) << "after slice " << slices;
        ASSERT_TRUE(collection.slice());
    }
    EXPECT_GT(slices, 0);
    EXPECT_TRUE(eval(check)) << "after the collection";
}

} // namespace vexel_test
