#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/ScratchFolder.h"
#include "tests/support/ScriptTestClasses.h"
#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/core/VXScriptEngineManager.h"
#include "vexel/platform/VXFileUtils.h"
#include "vexel/platform/VXLocalStorage.h"
#include "vexel/scripting/js-bindings/manual/ScriptingCore.h"

namespace vexel_test {

// A running script host whose bundle is a scratch folder of the test's own and whose writable path
// is another; each test starts the engine afresh and ends with it shut down.
class ScriptHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = ownFolder("scripting");
        bundle = root + "/bundle/";
        writable = root + "/writable/";
        freshFolder(bundle);
        freshFolder(writable);
        vexel::FileUtils* files = vexel::FileUtils::getInstance();
        files->purgeCachedEntries();
        files->setSearchPaths({bundle});
        files->setWritablePath(writable);
        core = ScriptingCore::getInstance();
        core->prepareRegistration();
        core->addRegistrationCallback(register_script_test_classes);
        vexel::ScriptEngineManager::getInstance()->setScriptEngine(core);
        if (startsEngine) start();
    }

    void TearDown() override
    {
        vexel::PoolManager::getInstance()->getCurrentPool()->clear();
        vexel::ScriptEngineManager::getInstance()->removeScriptEngine();
        vexel::FileUtils::getInstance()->purgeCachedEntries();
    }

    void start()
    {
        core->startEngine();
        ASSERT_TRUE(core->isRunning());
        cx = core->getGlobalContext();
    }

    static void write(const std::string& path, const std::string& text)
    {
        std::ofstream out(path, std::ios::binary);
        out << text;
    }

    std::string lastError()
    {
        std::string text;
        return vexel::localStorageGetItem(kScriptErrorKey, text) ? text : std::string("<none>");
    }

    // The completion value of the text as a string (JSON for objects), "<error>" when it threw.
    std::string eval(const std::string& source)
    {
        JSAutoRealm realm(cx, core->getGlobalObject());
        JS::RootedValue result(cx);
        if (!core->evalString(source.c_str(), &result)) return "<error>";
        std::string text;
        JS::RootedString str(cx, JS::ToString(cx, result));
        JSUtf8String utf8(str, cx);
        return utf8.get();
    }

    bool startsEngine = true;
    std::string root;
    std::string bundle;
    std::string writable;
    ScriptingCore* core = nullptr;
    JSContext* cx = nullptr;
};

// A running host with the test inside the global's realm, for conversions called from C++.
class ScriptConversionTest : public ScriptHostTest {
protected:
    void SetUp() override
    {
        ScriptHostTest::SetUp();
        realm = new JSAutoRealm(cx, core->getGlobalObject());
    }
    void TearDown() override
    {
        JS_ClearPendingException(cx);
        delete realm;
        ScriptHostTest::TearDown();
    }

    JS::Value value(const char* source)
    {
        JS::RootedValue result(cx);
        EXPECT_TRUE(core->evalString(source, &result)) << source;
        return result;
    }

    // The pending exception's message, cleared; "" when none is pending.
    std::string takeException()
    {
        JS::RootedValue exception(cx);
        if (!JS_GetPendingException(cx, &exception)) return "";
        JS_ClearPendingException(cx);
        JS::RootedString text(cx, JS::ToString(cx, exception));
        JSUtf8String utf8(text, cx);
        return utf8.get();
    }

    // Whether the script expression is true of the value, which it sees as "argument".
    bool isTrue(const char* source, JS::HandleValue argument)
    {
        JS::RootedObject global(cx, core->getGlobalObject());
        JS_SetProperty(cx, global, "argument", argument);
        JS::RootedValue result(cx, value(source));
        return result.isTrue();
    }

    // JSON of a value made by a conversion to script.
    std::string json(JS::HandleValue v)
    {
        JS::RootedObject global(cx, core->getGlobalObject());
        JS_SetProperty(cx, global, "argument", v);
        JS::RootedValue text(cx, value("JSON.stringify(argument)"));
        JSUtf8String utf8(text, cx);
        return utf8.get();
    }

    JSAutoRealm* realm = nullptr;
};

} // namespace vexel_test
