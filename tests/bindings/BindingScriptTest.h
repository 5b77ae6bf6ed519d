#pragma once

// Runs JavaScript against the generated "vx" bindings in the real script host, over a headless
// director: tests/scripts/bindings/<name>.js with the assertion helper of tests/scripts/support.
// The global "__bind" reaches what scripts cannot: frames, the autorelease pool, collections, the
// log and a few natives of classes that have no script class.

#include <jsapi.h>

#include <string>
#include <vector>

#include "tests/support/DirectorGLTest.h"
#include "vexel/scripting/js-bindings/manual/ScriptingCore.h"

namespace vexel_test {

class BindingScriptTest : public DirectorGLTestOf<64, 64> {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the file of tests/scripts/bindings; false when it failed (its error is printed).
    bool runFile(const std::string& name);
    // Evaluates a snippet; false when it failed. `pending` tells whether an exception was left.
    bool eval(const std::string& source, bool* pending = nullptr);
    // Whether the statement fails with an exception that the script catches (its catch and its
    // finally run) saying "the call was refused", without a log line, while the statement on its
    // own still fails for the caller.
    bool refusesCatchably(const std::string& statement);

    JSContext* cx() const;

    // Registration callbacks of a test that run between the generated core module and the
    // hand-written core bindings (the application adds those two first and second).
    virtual void addTestRegistrars(ScriptingCore*) {}

public:
    // Lines logged since the script started.
    static std::vector<std::string>& logLines();
};

} // namespace vexel_test
