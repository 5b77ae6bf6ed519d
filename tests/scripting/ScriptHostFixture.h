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
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root = std::string(VX_TEST_SCRATCH) + "/scripting/" + info->test_suite_name() + "." + info->name();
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

} // namespace vexel_test
