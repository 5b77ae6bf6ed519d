#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/DirectorGLTest.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ScriptTestClasses.h"
#include "vexel/core/VXEventDispatcher.h"
#include "vexel/core/VXEventTouch.h"
#include "vexel/core/VXScriptEngineManager.h"
#include "vexel/core/VXTouch.h"
#include "vexel/platform/VXFileUtils.h"
#include "vexel/scene/VXScene.h"

namespace vexel_test {
// The real host over a real headless director: scripts register handlers, the test drives the
// engine and reads back what the handlers saw.
class ScriptDirectorTest : public DirectorGLTest {
protected:
    void SetUp() override
    {
        DirectorGLTest::SetUp();
        const std::string root = ownFolder("scripting");
        freshFolder(root + "/bundle");
        freshFolder(root + "/writable");
        vexel::FileUtils::getInstance()->purgeCachedEntries();
        vexel::FileUtils::getInstance()->setSearchPaths({root + "/bundle/"});
        vexel::FileUtils::getInstance()->setWritablePath(root + "/writable/");
        core = ScriptingCore::getInstance();
        core->prepareRegistration();
        core->addRegistrationCallback(register_script_test_classes);
        core->addRegistrationCallback(register_script_engine_test_classes);
        vexel::ScriptEngineManager::getInstance()->setScriptEngine(core);
        core->startEngine();
        ASSERT_TRUE(core->isRunning());
        director->runWithScene(vexel::Scene::create());
        tick();
    }

    void TearDown() override
    {
        vexel::ScriptEngineManager::getInstance()->removeScriptEngine();
        DirectorGLTest::TearDown();
    }

    // The completion value as text; "<error>" when the script threw.
    std::string eval(const std::string& source)
    {
        JSContext* cx = core->getGlobalContext();
        JSAutoRealm realm(cx, core->getGlobalObject());
        JS::RootedValue result(cx);
        if (!core->evalString(source.c_str(), &result)) return "<error>";
        JS::RootedString text(cx, JS::ToString(cx, result));
        JSUtf8String utf8(text, cx);
        return utf8.get();
    }

    void dispatchTouches(vexel::EventTouch::EventCode code, const std::vector<vexel::Touch*>& touches)
    {
        vexel::EventTouch event;
        event.setEventCode(code);
        event.setTouches(touches);
        director->getEventDispatcher()->dispatchEvent(&event);
    }

    static vexel::Touch* touchAt(int id, float x, float y)
    {
        auto* touch = new vexel::Touch();
        touch->setTouchInfo(id, x, y);
        touch->autorelease();
        return touch;
    }

    ScriptingCore* core = nullptr;
};


} // namespace vexel_test
