#pragma once

// The real script host over a headless director, as the shipped client registers it (every script
// module), for running one fuzz program at a time. The global "__fz" reaches what a program cannot
// reach from script: frames, touches and keys through the platform input path, the keyboard, and
// collections.

#include <memory>
#include <string>

namespace vexel_fuzz {

struct ProgramResult {
    bool finished = false; // the program reached its own end (__fz.done())
    bool threw = false;    // it ended with an exception it did not catch
    std::string error;     // that exception, as the host reports it
};

class ScriptFuzzHost {
public:
    // `folder` takes the fixtures the programs load (images, skeletons, armatures, a navigation mesh).
    explicit ScriptFuzzHost(const std::string& folder);
    ~ScriptFuzzHost();
    ScriptFuzzHost(const ScriptFuzzHost&) = delete;
    ScriptFuzzHost& operator=(const ScriptFuzzHost&) = delete;

    bool ready() const;
    // Runs `prelude` then `program` in a fresh script engine over a fresh director; the engine and
    // director are ended afterwards, so that nothing of one program reaches the next.
    ProgramResult run(const std::string& prelude, const std::string& program);

private:
    struct State;
    std::unique_ptr<State> _state;
};

} // namespace vexel_fuzz
