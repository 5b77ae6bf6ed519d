#pragma once

// The real script host over a headless director, as the shipped client registers it (every script
// module), for running one fuzz program at a time. The global "__fz" reaches what a program cannot
// reach from script: frames, touches and keys through the platform input path, the keyboard, and
// collections.

#include <memory>
#include <string>

namespace vexel_fuzz {

// How a child that found something ends: a cost past the budget (a statement or a frame that took
// longer, or grew the heap more, than the limits header allows), or a read-back mismatch.
constexpr int kCostStatus = 125;
constexpr int kFindingStatus = 126;

// The sanitizer build runs the engine several times slower than the Release build the budget is
// written for, and its heap carries red zones beside every block: there the budget's time is this
// many times kBudgetSeconds, and its memory twice kBudgetBytes.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kBudgetScaled = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kBudgetScaled = true;
#else
constexpr bool kBudgetScaled = false;
#endif
#else
constexpr bool kBudgetScaled = false;
#endif
constexpr double kSanitizerTimeFactor = 20;
constexpr double kSanitizerMemoryFactor = 2;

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
    // What the host registers, in the lines tests/fuzz/script/api.js writes; empty when the engine
    // did not start.
    std::string describeApi(const std::string& script);

private:
    struct State;
    std::unique_ptr<State> _state;
};

} // namespace vexel_fuzz
