#include <gtest/gtest.h>

#include <js/CompilationAndEvaluation.h>
#include <js/SourceText.h>

#include <cstring>

#include <string>
#include <vector>

#include "tests/scripting/ScriptHostFixture.h"
#include "vexel/core/VXConfiguration.h"

using vexel_test::ScriptHostTest;

namespace {

std::vector<std::string> s_order;

void firstRegistrar(JSContext* cx, JS::HandleObject global)
{
    JS::RootedValue prepared(cx);
    JS_GetProperty(cx, global, "prepared", &prepared);
    s_order.push_back(prepared.isTrue() ? "first after prepare" : "first before prepare");
}

void secondRegistrar(JSContext*, JS::HandleObject)
{
    s_order.push_back("second");
}

// The application's launch entry as a restart calls it: registers its registrars and starts.
bool relaunch()
{
    ScriptingCore* core = ScriptingCore::getInstance();
    core->addRegistrationCallback(vexel_test::register_script_test_classes);
    core->addRegistrationCallback(firstRegistrar);
    core->addRegistrationCallback(secondRegistrar);
    core->startEngine();
    return true;
}

class ScriptingCoreStartTest : public ScriptHostTest {
protected:
    ScriptingCoreStartTest() { startsEngine = false; }
};

} // namespace

TEST_F(ScriptingCoreStartTest, IsOneInstanceWithTheDefaultRegistrarFirst)
{
    EXPECT_EQ(ScriptingCore::getInstance(), core);
    vexel::ScriptEngineManager::getInstance()->removeScriptEngine();
    core = ScriptingCore::getInstance();
    EXPECT_EQ(core->getRegistrationCallbackCount(), 1u) << "a new host holds only the default registrar";
    vexel::ScriptEngineManager::getInstance()->setScriptEngine(core);
}

TEST_F(ScriptingCoreStartTest, RunsThePrepareScriptThenEveryRegistrarInOrder)
{
    vexel_test::makeFolder(bundle + "script");
    write(bundle + "script/jsb_prepare.js", "var prepared = true; vx = {fromPrepare: 1};");
    s_order.clear();
    core->addRegistrationCallback(firstRegistrar);
    core->addRegistrationCallback(secondRegistrar);
    start();
    EXPECT_EQ(s_order, (std::vector<std::string>{"first after prepare", "second"}));
    EXPECT_EQ(eval("vx.fromPrepare + ',' + typeof __jsc__.garbageCollect"), "1,function")
        << "the default registrar keeps the namespace the prepare script made";
}

TEST_F(ScriptingCoreStartTest, KeepsErrorsOfThePrepareScript)
{
    vexel_test::makeFolder(bundle + "script");
    write(bundle + "script/jsb_prepare.js", "\n\nundefinedFunction();");
    start();
    EXPECT_EQ(lastError(), bundle + "script/jsb_prepare.js:3:ReferenceError: undefinedFunction is not defined\n");
}

TEST_F(ScriptingCoreStartTest, RestartRebuildsTheContextWithEachRegistrarOnce)
{
    jsb_set_launch_entry(relaunch);
    core->prepareRegistration();
    relaunch();
    cx = core->getGlobalContext();
    eval("var survivor = 1;");
    ASSERT_EQ(core->getRegistrationCallbackCount(), 4u);
    s_order.clear();
    vexel::ScriptEvent restart(vexel::kRestartGame, nullptr);
    EXPECT_EQ(core->handleScriptEvent(&restart), 0);
    jsb_set_launch_entry(nullptr);
    cx = core->getGlobalContext();
    ASSERT_TRUE(core->isRunning());
    EXPECT_EQ(core->getRegistrationCallbackCount(), 4u) << "the default and the application's three, once each";
    EXPECT_EQ(s_order, (std::vector<std::string>{"first before prepare", "second"}));
    EXPECT_EQ(eval("typeof survivor"), "undefined") << "a fresh global";
    EXPECT_EQ(eval("typeof TestObject"), "function");
}

TEST_F(ScriptHostTest, EvalStringReportsASyntaxErrorAndKeepsIt)
{
    EXPECT_FALSE(core->evalString("var = ;"));
    EXPECT_EQ(lastError(), "ScriptingCore::evalString:1:SyntaxError: missing variable name\n");
    EXPECT_TRUE(core->evalString("var fine = 1;"));
}

TEST_F(ScriptHostTest, ReportsAnErrorWithoutFileNameAndCutsLongTexts)
{
    {
        JSAutoRealm realm(cx, core->getGlobalObject());
        JS::CompileOptions options(cx);
        const char* source = "\n\nthrow new Error('boom');";
        JS::SourceText<mozilla::Utf8Unit> text;
        ASSERT_TRUE(text.init(cx, source, std::strlen(source), JS::SourceOwnership::Borrowed));
        JS::RootedValue result(cx);
        EXPECT_FALSE(JS::Evaluate(cx, options, text, &result));
        EXPECT_TRUE(jsb_report_pending_exception(cx));
    }
    EXPECT_EQ(lastError(), "<no filename=\"filename\">:3:Error: boom\n");

    EXPECT_FALSE(core->evalString(("throw new Error('" + std::string(3000, 'x') + "');").c_str()));
    const std::string stored = lastError();
    EXPECT_EQ(stored.size(), 1023u);
    EXPECT_EQ(stored.substr(0, 34), "ScriptingCore::evalString:1:Error:");
}

TEST_F(ScriptHostTest, ThrownValuesOfAnyKindAreReported)
{
    EXPECT_FALSE(core->evalString("throw 'plain text';"));
    EXPECT_EQ(lastError(), "ScriptingCore::evalString:1:uncaught exception: plain text\n");
    EXPECT_FALSE(core->evalString("throw new RangeError('out');"));
    EXPECT_EQ(lastError(), "ScriptingCore::evalString:1:RangeError: out\n");
    EXPECT_FALSE(JS_IsExceptionPending(cx)) << "nothing stays pending after a report";
}

TEST_F(ScriptHostTest, RefusesRuntimeCodeGenerationUnlessConfigured)
{
    EXPECT_EQ(eval("try { eval('1 + 1'); 'ran'; } catch (e) { e.name; }"), "EvalError");
    EXPECT_EQ(eval("try { new Function('return 2')(); 'ran'; } catch (e) { e.name; }"), "EvalError");
    vexel::Configuration::getInstance()->setValue(kScriptAllowEvalKey, vexel::Value(true));
    EXPECT_EQ(eval("eval('1 + 1')"), "2");
    vexel::Configuration::getInstance()->setValue(kScriptAllowEvalKey, vexel::Value(false));
}

TEST_F(ScriptHostTest, ParseConfigCallsTheScriptHookWhenDefined)
{
    // Called through the engine's protocol, as the engine calls it.
    vexel::ScriptEngineProtocol* engine = core;
    EXPECT_FALSE(engine->onParseConfig(1, "{}")) << "no hook, no call";
    eval("var seen; function __onParseConfig(type, content) { seen = type + ':' + content; }");
    EXPECT_TRUE(engine->onParseConfig(2, "{\"a\":1}"));
    EXPECT_EQ(eval("seen"), "2:{\"a\":1}");
}

TEST_F(ScriptHostTest, CallFunctionOnOwnerCallsOnlyExistingHandlers)
{
    eval("var owner = {calls: 0, handler: function (n) { this.calls += n; }, broken: null};");
    JSAutoRealm realm(cx, core->getGlobalObject());
    JS::RootedValue owner(cx);
    JS::RootedObject global(cx, core->getGlobalObject());
    JS_GetProperty(cx, global, "owner", &owner);
    JS::RootedValueArray<1> args(cx);
    args[0].setInt32(2);
    JS::RootedValue result(cx);
    EXPECT_TRUE(core->callFunctionOnOwner(owner, "handler", args, &result));
    EXPECT_FALSE(core->callFunctionOnOwner(owner, "missing", args, &result));
    EXPECT_FALSE(core->callFunctionOnOwner(owner, "broken", args, &result)) << "null is called and fails";
    EXPECT_NE(lastError().find("TypeError"), std::string::npos);
    EXPECT_EQ(eval("owner.calls"), "2");
}
