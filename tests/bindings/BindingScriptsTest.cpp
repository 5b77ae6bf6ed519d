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
                                           "events.js", "scene_director.js", "scheduler.js", "native_lookups.js"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             return name.substr(0, name.find('.'));
                         });

// Classes without a script constructor end the running script without an exception a script could
// catch; a class with one constructs as usual.
TEST_F(BindingScriptTest, RefusedConstructorsEndTheScriptUncaught)
{
    bool pending = true;
    EXPECT_FALSE(eval("try { new vx.BaseLight(); } catch (e) { throw new Error('caught'); }", &pending));
    EXPECT_FALSE(pending) << "no exception reached the script";
    EXPECT_FALSE(eval("try { new vx.Director(); } catch (e) { throw new Error('caught'); }", &pending));
    EXPECT_FALSE(pending);
    EXPECT_TRUE(eval("var caught = false; try { new vx.Touch(); } catch (e) { caught = true; } if (caught) throw 1;"));
}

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
    // The engine's own testing functions drive the slices, with budgets counted in work units.
    const uint32_t incremental = JS_GetGCParameter(cx(), JSGC_INCREMENTAL_GC_ENABLED);
    JS_SetGCParameter(cx(), JSGC_INCREMENTAL_GC_ENABLED, 1);
    JSObject* globalObject = ScriptingCore::getInstance()->getGlobalObject();
    JSAutoRealm realm(cx(), globalObject);
    JS::RootedObject gc(cx(), js::GetTestingFunctions(cx()));
    ASSERT_NE(gc.get(), nullptr);
    JS::RootedValueArray<1> budget(cx());
    budget[0].setInt32(100);
    JS::RootedValue result(cx());
    auto inProgress = [&] {
        JS::RootedValue state(cx());
        if (!JS_CallFunctionName(cx(), gc, "gcstate", JS::HandleValueArray::empty(), &state) || !state.isString())
            return false;
        bool idle = true;
        return JS_StringEqualsLiteral(cx(), state.toString(), "NotActive", &idle) && !idle;
    };
    ASSERT_TRUE(JS_CallFunctionName(cx(), gc, "startgc", budget, &result));
    int slices = 0;
    for (; slices < 1000 && inProgress(); ++slices) {
        EXPECT_EQ(JSBBoundShape::last, nullptr) << "after slice " << slices;
        ASSERT_TRUE(eval(warm)) << "a call between slices";
        ASSERT_TRUE(JS_CallFunctionName(cx(), gc, "gcslice", budget, &result));
    }
    if (inProgress()) ASSERT_TRUE(JS_CallFunctionName(cx(), gc, "finishgc", JS::HandleValueArray::empty(), &result));
    JS_SetGCParameter(cx(), JSGC_INCREMENTAL_GC_ENABLED, incremental);
    EXPECT_GT(slices, 0) << "the collection ran in slices with calls between them";
    EXPECT_EQ(JSBBoundShape::last, nullptr) << "the last slice";
    EXPECT_TRUE(eval("if (warmNode.getScaleX() !== 2) throw new Error('the node answers as before');"));
}

} // namespace vexel_test
