// Event dispatch against a plain loop calling the same callbacks, measured in the same run. Each
// benchmark reports ratio_to_baseline = dispatcher time / baseline time.
#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/core/VXEventDispatcher.h"
#include "vexel/core/VXEventKeyboard.h"
#include "vexel/core/VXEventListenerKeyboard.h"
#include "bench/BaselineRatio.h"

namespace {

constexpr int kListeners = 1000;

// A keyboard event to 1k fixed-priority listeners (priorities on both sides of 0, already sorted),
// against a loop calling the same 1k callbacks with the same arguments.
void DispatchToFixedPriorityListeners(benchmark::State& state)
{
    int sink = 0;
    auto onKey = [&sink](vexel::EventKeyboard::KeyCode code, vexel::Event*) { sink += static_cast<int>(code) + 1; };

    auto* dispatcher = vexel::EventDispatcher::create();
    dispatcher->setEnabled(true);
    std::vector<vexel::EventListenerKeyboard::KeyCallback> plain;
    plain.reserve(kListeners);
    for (int i = 0; i < kListeners; ++i) {
        auto* listener = vexel::EventListenerKeyboard::create();
        listener->onKeyPressed = onKey;
        dispatcher->addEventListenerWithFixedPriority(listener, i - kListeners / 2 + (i >= kListeners / 2 ? 1 : 0));
        plain.emplace_back(onKey);
    }
    vexel::PoolManager::getInstance()->getCurrentPool()->clear();
    vexel::EventKeyboard event(vexel::EventKeyboard::KeyCode::KEY_NONE, true);
    dispatcher->dispatchEvent(&event); // the one lazy sort

    vexel_bench::runAgainstBaseline(
        state,
        [&] {
            dispatcher->dispatchEvent(&event);
            benchmark::DoNotOptimize(sink);
        },
        [&] {
            for (auto& f : plain) f(event.getKeyCode(), &event);
            benchmark::DoNotOptimize(sink);
        },
        kListeners);
    dispatcher->release();
}
BENCHMARK(DispatchToFixedPriorityListeners)->UseManualTime();

} // namespace
