#pragma once

// What the shell's tests share: a bundle folder made by the test, script values read back as text,
// and the end of a launch.

#include <gtest/gtest.h>

#include <js/CompilationAndEvaluation.h>
#include <js/Conversions.h>

#include <fstream>
#include <string>
#include <vector>

#include "hostkit/foundation/Bundle.h"
#include "tests/support/ScratchFolder.h"
#include "vexel/core/VXDirector.h"
#include "vexel/core/VXScriptEngineManager.h"
#include "vexel/platform/VXFileUtils.h"
#include "vexel/platform/ios/VXDirectorCaller.h"
#include "vexel/scripting/js-bindings/manual/ScriptingCore.h"
#include "vexel/scripting/js-bindings/manual/js_manual_conversions.h"

namespace vexel_test {

inline void writeText(const std::string& path, const std::string& text)
{
    makeFolder(std::filesystem::path(path).parent_path().string());
    std::ofstream(path, std::ios::binary) << text;
}

// A fresh bundle folder in the test's own, made the bundle and the file utilities' only search path,
// with a fresh writable folder beside it. Answers the bundle's path (no trailing "/").
inline std::string freshBundle(const std::string& name)
{
    const std::string root = ownFolder("app-" + name);
    freshFolder(root + "/bundle");
    freshFolder(root + "/documents");
    hostkit::Bundle::main().setResourcePath(root + "/bundle");
    vexel::FileUtils* files = vexel::FileUtils::getInstance();
    files->setDefaultResourceRootPath(root + "/bundle/");
    files->setSearchPaths({});
    hostkit::setDocumentsDirectory(root + "/documents");
    files->setWritablePath(root + "/documents/");
    return root + "/bundle";
}

// The value of a script expression as text ("(failed)" when it throws).
inline std::string scriptText(const std::string& expression)
{
    ScriptingCore* core = ScriptingCore::getInstance();
    JSContext* cx = core->getGlobalContext();
    if (!cx) return "(no engine)";
    JSAutoRealm realm(cx, core->getGlobalObject());
    JS::RootedValue value(cx);
    const std::string source = "String(" + expression + ")";
    if (!core->evalString(source.c_str(), &value) || !value.isString()) return "(failed)";
    JSUtf8String text(value, cx);
    return text.get() ? text.get() : "";
}

// Ends what a launch of the shell started: the scripts (before the scenes they hold), the director
// and its display link.
inline void endLaunch()
{
    vexel::ScriptEngineManager::destroyInstance();
    if (vexel::Director* director = vexel::Director::getInstanceIfCreated()) {
        director->end();
        director->mainLoop();
    }
    vexel::VXDirectorCaller::destroy();
}

} // namespace vexel_test
